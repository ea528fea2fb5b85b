#include "store/uSetup.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "codec/uFASDBUnit.h"
#include "store/IniStore.h"
#include "support/uMisc.h"
#include "tests/common/BlockCases.h"

namespace {

using Lines = std::vector<std::string>;

// The worked example block (airport ABCD, runway 09R) and the real KBTV RWY 01
// block.
const std::string HexA(blockcases::Worked);
const std::string HexB(blockcases::RealKbtv);
// CRC-32 of HexA followed by HexB, worked out with zlib.
constexpr const char* PairCrc = "9A026DC5";

TPrgInfo Prg() {
  TPrgInfo p;
  p.PName = "Quillon";
  p.Ver = "1.2.3.4";
  return p;
}

QDateTime SavedAt() { return QDateTime(QDate(2024, 3, 7), QTime(8, 5, 9)); }

Lines Written(const TFASDBInfo* a, const TFASDBInfo* b) {
  Lines lines;
  WriteComparison(a, b, Prg(), lines, SavedAt());
  return lines;
}

// ---- Comparison file ----

TEST(ComparisonFileTest, TwoBlocksGiveTheNineteenLineFileAndReadBack) {
  const TFASDBInfo a(HexA);
  const TFASDBInfo b(HexB);
  Lines lines{"first"};
  WriteComparison(&a, &b, Prg(), lines, SavedAt());
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.front(), "first");  // appended, not cleared
  lines.erase(lines.begin());
  EXPECT_EQ(JoinFileLines(lines), std::string("[General]\r\n"
                                               "Program=Quillon\r\n"
                                               "Version=1.2.3.4\r\n"
                                               "Model=1\r\n"
                                               "CRC=") + PairCrc + "\r\n"
                                      "Saved=2024-03-07 08:05:09\r\n"
                                      "\r\n"
                                      "[DataBlockA]\r\n"
                                      "AD=ABCD\r\n"
                                      "RWY=09R\r\n"
                                      "DB=" + HexA + "\r\n"
                                      "CRC=52CE1B7B\r\n"
                                      "\r\n"
                                      "[DataBlockB]\r\n"
                                      "AD=KBTV\r\n"
                                      "RWY=01\r\n"
                                      "DB=" + HexB + "\r\n"
                                      "CRC=92BEE55B\r\n"
                                      "\r\n");

  std::string hexA;
  std::string hexB;
  ASSERT_TRUE(ReadComparison(SplitFileLines(JoinFileLines(lines)), Prg(), hexA, hexB));
  EXPECT_EQ(hexA, HexA);
  EXPECT_EQ(hexB, HexB);
}

TEST(ComparisonFileTest, OneBlockGivesNoGeneralCrcAndNoOtherBlockSection) {
  const TFASDBInfo b(HexB);
  const Lines lines = Written(nullptr, &b);
  EXPECT_EQ(lines, (Lines{"[General]", "Program=Quillon", "Version=1.2.3.4", "Model=1", "Saved=2024-03-07 08:05:09",
                          "", "[DataBlockB]", "AD=KBTV", "RWY=01", std::string("DB=") + HexB, "CRC=92BEE55B", ""}));
  std::string hexA;
  std::string hexB;
  EXPECT_FALSE(ReadComparison(lines, Prg(), hexA, hexB));
}

// Edits of the file written from HexA and HexB.
Lines Base() {
  return {"[General]",
          "Program=Quillon",
          "Version=1.2.3.4",
          "Model=1",
          std::string("CRC=") + PairCrc,
          "Saved=2024-03-07 08:05:09",
          "",
          "[DataBlockA]",
          "AD=ABCD",
          "RWY=09R",
          std::string("DB=") + HexA,
          "CRC=52CE1B7B",
          "",
          "[DataBlockB]",
          "AD=KBTV",
          "RWY=01",
          std::string("DB=") + HexB,
          "CRC=92BEE55B",
          ""};
}
constexpr std::size_t LineCrc = 4;
constexpr std::size_t LineProgram = 1;
constexpr std::size_t LineModel = 3;
constexpr std::size_t LineSectionA = 7;
constexpr std::size_t LineDbA = 10;

Lines Set(std::size_t index, const std::string& line) {
  Lines l = Base();
  l[index] = line;
  return l;
}

// DB A replaced by DbA, with a General CRC that matches it, so that only the
// block text itself can make the file fail.
Lines WithBlockA(const std::string& dbA) {
  Lines l = Set(LineDbA, "DB=" + dbA);
  l[LineCrc] = "CRC=" + StrCrc32Hex(dbA + HexB);
  return l;
}

std::string Lower(std::string s) {
  for (char& c : s) c = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
  return s;
}

TEST(ComparisonFileTest, ReadAcceptsOnlyConsistentFilesOfThisProgram) {
  const std::string hexA = HexA;
  const std::string oneDigitChanged = hexA.substr(0, 20) + "F" + hexA.substr(21);  // 0 -> F, still 80
  const std::string spaced = hexA.substr(0, 2) + " " + hexA.substr(2, 38) + "\r\n" + hexA.substr(40, 20) + "\n " +
                             hexA.substr(60);
  const TFASDBInfo a(HexA);
  const TFASDBInfo b(HexB);
  const TFASDBInfo withheld("4" + HexA.substr(1));  // provider 4: every row reads "???"
  ASSERT_EQ(withheld.ParamText(21), "???");
  Lines withoutCrc = Base();
  withoutCrc.erase(withoutCrc.begin() + LineCrc);
  Lines withoutBlockB = Base();
  withoutBlockB.resize(13);
  Lines keyBeforeSection = Base();
  keyBeforeSection.insert(keyBeforeSection.begin(), "CRC=00000000");
  Lines commentsAndBlanks = Base();
  commentsAndBlanks.insert(commentsAndBlanks.begin() + LineDbA, {"", ";DB=00", "   ", "Extra=x", "no equals sign"});
  commentsAndBlanks.insert(commentsAndBlanks.begin(), "; written by hand");
  Lines firstOfTwoSectionsBad = Base();
  firstOfTwoSectionsBad.insert(firstOfTwoSectionsBad.begin() + LineSectionA, {"[DataBlockA]", "DB=00"});
  Lines lastOfTwoSectionsWithoutDb = Base();
  lastOfTwoSectionsWithoutDb.insert(lastOfTwoSectionsWithoutDb.begin() + LineSectionA + 5,
                                    {"[datablocka]", "AD=ABCD"});

  const struct {
    const char* name;
    Lines lines;
    bool ok;
  } cases[] = {
      {"as written", Base(), true},
      {"one hex digit changed", Set(LineDbA, "DB=" + oneDigitChanged), false},
      {"General CRC missing", withoutCrc, false},
      {"General CRC empty", Set(LineCrc, "CRC="), false},
      {"General CRC of other data", Set(LineCrc, "CRC=9A026DC6"), false},
      {"other program", Set(LineProgram, "Program=Quill"), false},
      {"program missing", Set(LineProgram, "Programme=Quillon"), false},
      {"model 2", Set(LineModel, "Model=2"), false},
      {"DB of 79 characters", WithBlockA(hexA.substr(1)), false},
      {"DB of 81 characters", WithBlockA(hexA + "0"), false},
      {"a tab is not removed", WithBlockA(hexA.substr(0, 40) + "\t" + hexA.substr(40)), false},
      {"block B missing", withoutBlockB, false},
      {"withheld block", Written(&withheld, &b), false},
      {"last of two sections read, keys not merged", lastOfTwoSectionsWithoutDb, false},
      {"DB in lower case", Set(LineDbA, "DB=" + Lower(hexA)), true},
      {"blanks and line breaks inside DB", Set(LineDbA, "DB=" + spaced), true},
      {"program in other letter case", Set(LineProgram, "Program=QUILLON"), true},
      {"General CRC in lower case", Set(LineCrc, std::string("CRC=") + Lower(PairCrc)), true},
      {"comments, blank lines and unknown keys", commentsAndBlanks, true},
      {"blanks around the equals sign", Set(LineDbA, std::string("  DB \t=  ") + HexA + "  "), true},
      {"key before the first section ignored", keyBeforeSection, true},
      {"last of two sections read", firstOfTwoSectionsBad, true},
  };
  for (const auto& c : cases) {
    std::string outA = "stale";
    std::string outB = "stale";
    const bool ok = ReadComparison(c.lines, Prg(), outA, outB);
    EXPECT_EQ(ok, c.ok) << c.name;
    if (!c.ok) {
      EXPECT_EQ(outA, "") << c.name;
      EXPECT_EQ(outB, "") << c.name;
    } else {
      EXPECT_EQ(outA, HexA) << c.name;
      EXPECT_EQ(outB, HexB) << c.name;
    }
  }
}

TEST(ComparisonFileTest, ReadLeavesTheHexDigitTestToDecoding) {
  const std::string notHex(80, 'G');
  std::string outA;
  std::string outB;
  EXPECT_TRUE(ReadComparison(WithBlockA(notHex), Prg(), outA, outB));
  EXPECT_EQ(outA, notHex);
  EXPECT_EQ(outB, HexB);
}

// ---- Settings store ----

class SettingsTest : public ::testing::Test {
 protected:
  static constexpr int ScreenWidth = 3840;  // two monitors side by side
  static constexpr int ScreenHeight = 1080;

  QString Path(const QString& name = QStringLiteral("settings.ini")) const { return FDir.filePath(name); }

  // The store at Path holding the given values (keys below "1.0/"), written as text.
  static void Put(const QString& path, std::initializer_list<std::pair<const char*, const char*>> values) {
    QSettings s(path, QSettings::IniFormat);
    for (const auto& [key, value] : values) s.setValue(QString("1.0/") + key, QString(value));
  }

  static TSettings Load(const QString& path) {
    QSettings s(path, QSettings::IniFormat);
    return LoadSettings(s, ScreenWidth, ScreenHeight);
  }

  QTemporaryDir FDir;
};

TEST_F(SettingsTest, FirstRunGivesTheDefaults) {
  const TSettings s = Load(Path());
  EXPECT_TRUE(s.Opened);
  EXPECT_EQ(s.PaperSize, "A4");
  EXPECT_TRUE(s.OpenPDF);
  EXPECT_EQ(s.Left, 100);
  EXPECT_EQ(s.Top, 100);
  EXPECT_EQ(s.Width, 550);
  EXPECT_EQ(s.Height, 500);
  EXPECT_EQ(s.SavePath, "");
}

// The loaded value of a stored key, as text.
std::string Loaded(const TSettings& s, std::string_view key) {
  if (key == "Window/Left") return std::to_string(s.Left);
  if (key == "Window/Top") return std::to_string(s.Top);
  if (key == "Window/Width") return std::to_string(s.Width);
  if (key == "Window/Height") return std::to_string(s.Height);
  if (key == "General/OpenPDF") return s.OpenPDF ? "true" : "false";
  if (key == "General/PaperSize") return s.PaperSize;
  if (key == "Files/SavePath") return s.SavePath;
  return "?";
}

TEST_F(SettingsTest, StoredValuesAreBoundedOrReplacedByTheirDefaults) {
  const struct {
    const char* key;
    const char* stored;
    const char* expected;
  } cases[] = {
      {"Window/Left", "3790", "100"},  // TotalScreenWidth - 50
      {"Window/Left", "3789", "3789"},
      {"Window/Left", "-3000", "-3000"},
      {"Window/Left", "-2147483648", "-2147483648"},
      {"Window/Left", "2147483648", "100"},  // beyond 32 bits
      {"Window/Left", "abc", "100"},
      {"Window/Left", "12 px", "100"},
      {"Window/Top", "980", "100"},  // screen height - 100
      {"Window/Top", "979", "979"},
      {"Window/Top", "-20", "-20"},
      {"Window/Width", "100", "550"},
      {"Window/Width", "101", "101"},
      {"Window/Height", "100", "500"},
      {"Window/Height", "101", "101"},
      {"Window/Height", "", "500"},
      {"General/OpenPDF", "0", "false"},
      {"General/OpenPDF", "7", "true"},
      {"General/OpenPDF", "-1", "true"},
      {"General/OpenPDF", "no", "true"},
      {"General/PaperSize", "letter", "letter"},
      {"General/PaperSize", "", ""},
      {"Files/SavePath", "/data", "/data/"},
      {"Files/SavePath", "/data/", "/data/"},
      {"Files/SavePath", "/a, b", "/a, b/"},
  };
  int n = 0;
  for (const auto& c : cases) {
    // A file of its own per case: QSettings caches files by name.
    const QString path = Path(QString("case%1.ini").arg(++n));
    Put(path, {{c.key, c.stored}});
    const TSettings loaded = Load(path);
    ASSERT_TRUE(loaded.Opened);
    EXPECT_EQ(Loaded(loaded, c.key), c.expected) << c.key << "=" << c.stored;
  }
}

TEST_F(SettingsTest, ATextWithCommasWrittenByHandIsNotAText) {
  // An unquoted "a, b" reads back as a list, which is not a text value.
  QFile file(Path());
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("[1.0]\nFiles\\SavePath=/a, b\nGeneral\\PaperSize=Letter, Legal\n");
  file.close();
  const TSettings s = Load(Path());
  EXPECT_EQ(s.SavePath, "");
  EXPECT_EQ(s.PaperSize, "A4");
}

TEST_F(SettingsTest, SaveWritesWindowAndFolderButNeverThePdfPreferences) {
  {
    QSettings s(Path(), QSettings::IniFormat);
    SaveSettings(s, -3000, 20, 640, 480, "/home/u/Other/");
  }
  QSettings s(Path(), QSettings::IniFormat);
  EXPECT_EQ(s.value("1.0/Window/Left").toInt(), -3000);
  EXPECT_EQ(s.value("1.0/Window/Top").toInt(), 20);
  EXPECT_EQ(s.value("1.0/Window/Width").toInt(), 640);
  EXPECT_EQ(s.value("1.0/Window/Height").toInt(), 480);
  EXPECT_EQ(s.value("1.0/Files/SavePath").toString(), "/home/u/Other/");
  EXPECT_EQ(s.allKeys().size(), 5);

  const TSettings loaded = LoadSettings(s, ScreenWidth, ScreenHeight);
  EXPECT_EQ(loaded.Left, -3000);
  EXPECT_EQ(loaded.Top, 20);
  EXPECT_EQ(loaded.Width, 640);
  EXPECT_EQ(loaded.Height, 480);
  EXPECT_EQ(loaded.SavePath, "/home/u/Other/");
  EXPECT_EQ(loaded.PaperSize, "A4");
  EXPECT_TRUE(loaded.OpenPDF);
}

TEST_F(SettingsTest, SaveKeepsPdfPreferencesWrittenByHand) {
  Put(Path(), {{"General/PaperSize", "Legal"}, {"General/OpenPDF", "0"}});
  {
    QSettings s(Path(), QSettings::IniFormat);
    SaveSettings(s, 1, 2, 300, 400, "");
  }
  const TSettings s = Load(Path());
  EXPECT_EQ(s.PaperSize, "Legal");
  EXPECT_FALSE(s.OpenPDF);
  EXPECT_EQ(s.SavePath, "");
}

TEST_F(SettingsTest, AStoreThatCannotBeOpenedChangesNothing) {
  // A folder where the store's file should be cannot be read or written.
  ASSERT_TRUE(QDir().mkpath(Path()));
  QSettings s(Path(), QSettings::IniFormat);
  const TSettings loaded = LoadSettings(s, ScreenWidth, ScreenHeight);
  EXPECT_FALSE(loaded.Opened);
  EXPECT_EQ(loaded.PaperSize, "");
  EXPECT_FALSE(loaded.OpenPDF);
  EXPECT_EQ(loaded.SavePath, "");
  SaveSettings(s, 1, 2, 300, 400, "/x/");  // silent
  // Nothing is written anywhere: no file beside the folder, none inside it.
  constexpr auto all = QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden;
  EXPECT_EQ(QDir(FDir.path()).entryList(all).join(' ').toStdString(), "settings.ini");
  EXPECT_TRUE(QDir(Path()).isEmpty(all));
}

TEST_F(SettingsTest, UserStoreIsTheProgramsOwnWithoutFallbacks) {
  QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, FDir.path());
  const auto store = OpenUserSettings();
  EXPECT_EQ(QDir::cleanPath(store->fileName()), QDir::cleanPath(FDir.filePath("Tarnwick/Quillon.conf")));
  EXPECT_FALSE(store->fallbacksEnabled());
}

}  // namespace
