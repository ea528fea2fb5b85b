/*
 * Exercises SaveFileAtomic, LoadFile and the other file helpers. The tests cover a whole-file
 * replace, an old file left intact when a write fails part-way or its folder is locked, error
 * texts that name the action, path and reason, names that are raw bytes, saving through symbolic
 * links, kept permissions, and splitting a path into folder and file name. Each test runs in a
 * fresh temporary folder. entries() lists it with hidden files included, so a temporary file left
 * beside the target makes the listing comparison fail.
 */
#include "store/SafeFile.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/common/FileFaults.h"

namespace {

class SafeFileTest : public ::testing::Test {
 protected:
  // The ASSERT stops the test before any file is written if the temporary folder could not be
  // made.
  void SetUp() override { ASSERT_TRUE(dir_.isValid()); }

  // The name is appended as bytes after the folder is converted, so a name that is not UTF-8
  // reaches the helpers unchanged.
  std::string path(const std::string& name) const { return (dir_.path() + "/").toStdString() + name; }

  // Names of the files in the folder, to prove no temporary file is left behind.
  QStringList entries() const { return QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden); }

  QTemporaryDir dir_;
};

// The second content is shorter, so a leftover tail of the first would show in the comparison.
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
  // The predicate receives the byte count written so far and decides whether that chunk fails.
  const TSaveFault fault([](std::size_t written) { return written == 0; });  // fails after the first chunk
  try {
    // 200 KiB is more than one chunk, so the failure happens with part of the new content already
    // written.
    SaveFileAtomic(target, std::string(200 * 1024, 'x'));
    FAIL() << "the interrupted write reported success";
  } catch (const EFileError& e) {
    // The whole message is fixed: action, quoted path, then the reason for an interrupted write.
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
    // rfind at position 0 is a prefix test; the reason is the system's own text, so only its
    // presence is checked.
    EXPECT_EQ(msg.rfind("Cannot create file \"" + target + "\". ", 0), 0u) << msg;
    EXPECT_GT(msg.size(), ("Cannot create file \"" + target + "\". ").size()) << "no reason given";
  }
  EXPECT_EQ(LoadFile(file), "not a folder");
}

TEST_F(SafeFileTest, AFolderThatCannotBeWrittenLeavesTheOldFileAsItWas) {
  const std::string target = path("comparison.txt");
  SaveFileAtomic(target, "old content\r\n");
  const TImmutablePath lock(dir_.path().toStdString());
  // Some file systems cannot make a folder unwritable, and then the test cannot fail a save.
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
    // MissingFileReason supplies the platform's wording, which also appears as the error's Reason.
    EXPECT_EQ(std::string(e.what()), "Cannot open file \"" + missing + "\". " + MissingFileReason());
    EXPECT_EQ(e.Action(), EFileError::TAction::Open);
    EXPECT_EQ(e.Path(), missing);
    EXPECT_EQ(e.Reason(), MissingFileReason());
  }
  // A folder is refused by LoadFile, by TFileInStream and by OpenFileForReading alike.
  EXPECT_THROW(LoadFile(dir_.path().toStdString()), EFileError);
  EXPECT_THROW(TFileInStream(dir_.path().toStdString()), EFileError);
  try {
    // fclose runs only if OpenFileForReading wrongly returns a handle; the FAIL then reports it.
    std::fclose(OpenFileForReading(dir_.path().toStdString()));
    FAIL() << "a folder opened as a file";
  } catch (const EFileError& e) {
    EXPECT_EQ(e.Reason(), "It is a folder.");
  }
  EXPECT_FALSE(FileExists(missing));
  // FileExists is true only for files: a folder also gives false.
  EXPECT_FALSE(FileExists(dir_.path().toStdString()));
}

#ifndef _WIN32
// A name is its bytes: one that is not valid UTF-8 (Latin-1 here) is written,
// read, found and replaced under exactly that name.
TEST_F(SafeFileTest, NamesThatAreNotUtf8AreUsedAsTheyAre) {
  const std::string name = "caf\xE9 04L.txt";
  const std::string target = path(name);
  SaveFileAtomic(target, "first\r\n");
  SaveFileAtomic(target, "second\r\n");
  EXPECT_EQ(LoadFile(target), "second\r\n");
  EXPECT_TRUE(FileExists(target));
  EXPECT_TRUE(CanReplaceFile(target));
  TFileInStream in(target);
  std::string line;
  std::getline(in, line);
  // getline stops at the newline but keeps the carriage return, which shows the stream reads the
  // bytes untranslated.
  EXPECT_EQ(line, "second\r");
  std::FILE* file = OpenFileForReading(target);
  ASSERT_NE(file, nullptr);
  EXPECT_EQ(std::fgetc(file), 's');
  std::fclose(file);
  // A NUL byte would end the name early: refused, nothing written.
  EXPECT_THROW(SaveFileAtomic(path(std::string("a\0b", 3)), "x"), EFileError);
  EXPECT_THROW(LoadFile(target + std::string(1, '\0')), EFileError);

  // Listed by the system: Qt would show the name with a replacement character.
  std::vector<std::string> names;
  // std::filesystem lists the raw bytes of each name, which the comparison with name needs.
  for (const auto& entry : std::filesystem::directory_iterator(dir_.path().toStdString()))
    names.push_back(entry.path().filename());
  EXPECT_EQ(names, std::vector<std::string>{name});
}

// Saving through a symbolic link replaces the file it points to; the link
// stays a link.
TEST_F(SafeFileTest, SavingThroughALinkReplacesItsTarget) {
  const std::string target = path("target.txt");
  const std::string link = path("link.txt");
  SaveFileAtomic(target, "old");
  // The link's target is relative, so it resolves inside the temporary folder.
  ASSERT_EQ(::symlink("target.txt", link.c_str()), 0);
  SaveFileAtomic(link, "new");
  EXPECT_TRUE(std::filesystem::is_symlink(link));
  EXPECT_EQ(LoadFile(target), "new");
  EXPECT_EQ(LoadFile(link), "new");
  EXPECT_EQ(entries(), (QStringList{"link.txt", "target.txt"}));
}

// A replaced file keeps its permissions; the new content arrives whole.
TEST_F(SafeFileTest, ReplacingKeepsThePermissions) {
  const std::string target = path("comparison.txt");
  SaveFileAtomic(target, "old");
  ASSERT_EQ(::chmod(target.c_str(), 0640), 0);
  SaveFileAtomic(target, "new");
  struct stat st {};
  ASSERT_EQ(::stat(target.c_str(), &st), 0);
  // Masking with 07777 keeps only the permission bits and drops the file type bits of st_mode.
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  EXPECT_EQ(LoadFile(target), "new");
}
#endif

TEST(SafeFilePaths, FolderAndFileNameParts) {
  // FolderOf keeps the trailing separator, and a bare file name has an empty folder.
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
