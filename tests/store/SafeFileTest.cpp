#include "store/SafeFile.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>

#include "tests/common/FileFaults.h"

namespace {

class SafeFileTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(dir_.isValid()); }

  std::string path(const std::string& name) const { return (dir_.path() + "/").toStdString() + name; }

  // Names of the files in the folder, to prove no temporary file is left behind.
  QStringList entries() const { return QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden); }

  QTemporaryDir dir_;
};

TEST_F(SafeFileTest, ReplacesTheWholeFile) {
  const std::string target = path("comparison.txt");
  SaveFileAtomic(target, "first version, longer than the second\r\n");
  SaveFileAtomic(target, "second\r\n");
  EXPECT_EQ(LoadFile(target), "second\r\n");
  EXPECT_EQ(entries(), QStringList{"comparison.txt"});
}

TEST_F(SafeFileTest, AWriteThatFailsHalfwayLeavesTheOldFileAsItWas) {
  const std::string target = path("comparison.txt");
  SaveFileAtomic(target, "old content\r\n");
  const TSaveFault fault([](std::size_t written) { return written == 0; });  // fails after the first chunk
  try {
    SaveFileAtomic(target, std::string(200 * 1024, 'x'));
    FAIL() << "the interrupted write reported success";
  } catch (const EFileError& e) {
    EXPECT_EQ(std::string(e.what()), "Cannot create file \"" + target + "\". The write was interrupted.");
  }
  EXPECT_EQ(LoadFile(target), "old content\r\n");
  EXPECT_EQ(entries(), QStringList{"comparison.txt"});
}

TEST_F(SafeFileTest, APathWhoseParentIsAFileIsRefusedWithItsName) {
  const std::string file = path("plain.txt");
  SaveFileAtomic(file, "not a folder");
  const std::string target = file + "/comparison.txt";
  try {
    SaveFileAtomic(target, "data");
    FAIL() << "saving below a file reported success";
  } catch (const EFileError& e) {
    const std::string msg = e.what();
    EXPECT_EQ(msg.rfind("Cannot create file \"" + target + "\". ", 0), 0u) << msg;
    EXPECT_GT(msg.size(), ("Cannot create file \"" + target + "\". ").size()) << "no reason given";
  }
  EXPECT_EQ(LoadFile(file), "not a folder");
}

TEST_F(SafeFileTest, AFolderThatCannotBeWrittenLeavesTheOldFileAsItWas) {
  const std::string target = path("comparison.txt");
  SaveFileAtomic(target, "old content\r\n");
  const TImmutablePath lock(dir_.path().toStdString());
  if (!lock.IsSet()) GTEST_SKIP() << "this file system cannot lock a folder";
  try {
    SaveFileAtomic(target, "new content\r\n");
    FAIL() << "saving into a locked folder reported success";
  } catch (const EFileError& e) {
    const std::string msg = e.what();
    EXPECT_EQ(msg.rfind("Cannot create file \"" + target + "\". ", 0), 0u) << msg;
  }
  EXPECT_EQ(LoadFile(target), "old content\r\n");
}

TEST_F(SafeFileTest, ReadingAMissingFileOrAFolderNamesIt) {
  const std::string missing = path("missing.txt");
  try {
    LoadFile(missing);
    FAIL();
  } catch (const EFileError& e) {
    EXPECT_EQ(std::string(e.what()).rfind("Cannot open file \"" + missing + "\". ", 0), 0u) << e.what();
  }
  EXPECT_THROW(LoadFile(dir_.path().toStdString()), EFileError);
  EXPECT_FALSE(FileExists(missing));
  EXPECT_FALSE(FileExists(dir_.path().toStdString()));
}

TEST(SafeFilePaths, FolderAndFileNameParts) {
  EXPECT_EQ(FolderOf("/data/EFHK 04L.txt"), "/data/");
  EXPECT_EQ(FileNameOf("/data/EFHK 04L.txt"), "EFHK 04L.txt");
  EXPECT_EQ(FolderOf("plain.txt"), "");
#ifdef _WIN32
  EXPECT_EQ(FileNameOf("C:\\Data\\x.y.txt"), "x.y.txt");
#else
  // A backslash is part of a file name here, not a separator.
  EXPECT_EQ(FolderOf("/tmp/a\\b.txt"), "/tmp/");
  EXPECT_EQ(FileNameOf("/tmp/a\\b.txt"), "a\\b.txt");
#endif
}

}  // namespace
