/*
 * Tests LoadSettings and SaveSettings on INI stores in a temporary folder. The cases cover
 * defaults on first run, stored values that are bounded or replaced, hand-written lists, the keys
 * a save writes and keeps, a store that cannot be opened, and where OpenUserSettings places the
 * user store. Put writes text values under the "1.0/" group. Load reads a store with a fixed
 * screen size, from which the position bounds derive. Loaded turns a key into its loaded field as
 * text, so a single case table can check every key.
 */
#include "store/Settings.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include <initializer_list>
#include <string>
#include <utility>

namespace {

class SettingsTest : public ::testing::Test {
 protected:
  // These sizes set the bounds in the table: Left must stay below 3840 - 50 = 3790 and Top below
  // 1080 - 100 = 980.
  static constexpr int ScreenWidth = 3840;  // two monitors side by side
  static constexpr int ScreenHeight = 1080;

  QString Path(const QString& name = QStringLiteral("settings.ini")) const { return FDir.filePath(name); }

  // The store at Path holding the given values (keys below "1.0/"), written as text.
  static void Put(const QString& path, std::initializer_list<std::pair<const char*, const char*>> values) {
    QSettings s(path, QSettings::IniFormat);
    // Every value is stored as a string, so LoadSettings has to parse text such as "12 px" or
    // "abc".
    for (const auto& [key, value] : values) s.setValue(QString("1.0/") + key, QString(value));
  }

  // A fresh QSettings per call reads the file as it is on disk at that moment.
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
  // An unknown key yields "?", which never equals an expected value, so a typo in the table fails
  // its case.
  return "?";
}

#ifdef _WIN32
// A macro rather than a constant so it can be joined to the neighbouring string literals in the
// table.
#define NativeSeparator "\\"
#else
#define NativeSeparator "/"
#endif

TEST_F(SettingsTest, StoredValuesAreBoundedOrReplacedByTheirDefaults) {
  // Each case gives a key, the text stored for it and the text expected after loading. Left and
  // Top have only an upper bound, so large negative values stay. 2147483648 is one past the 32-bit
  // maximum and falls back to the default. Width and Height must exceed 100. OpenPDF is false only
  // for "0", even "no" loads as true. PaperSize is taken as stored, including empty text.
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
      // A folder without a separator at its end gets the platform's own.
      {"Files/SavePath", "/data", "/data" NativeSeparator},
      {"Files/SavePath", "/data/", "/data/"},
      {"Files/SavePath", "/a, b", "/a, b" NativeSeparator},
  };
  int n = 0;
  for (const auto& c : cases) {
    // A file of its own per case: QSettings caches files by name.
    const QString path = Path(QString("case%1.ini").arg(++n));
    Put(path, {{c.key, c.stored}});
    const TSettings loaded = Load(path);
    // ASSERT ends the loop at once if a case's store could not be opened.
    ASSERT_TRUE(loaded.Opened);
    EXPECT_EQ(Loaded(loaded, c.key), c.expected) << c.key << "=" << c.stored;
  }
}

TEST_F(SettingsTest, ATextWithCommasWrittenByHandIsNotAText) {
  // An unquoted "a, b" reads back as a list, which is not a text value.
  QFile file(Path());
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  // Written by hand with backslash key separators. Unquoted commas make both values lists, so
  // SavePath falls back to "" and PaperSize to "A4".
  file.write("[1.0]\nFiles\\SavePath=/a, b\nGeneral\\PaperSize=Letter, Legal\n");
  file.close();
  const TSettings s = Load(Path());
  EXPECT_EQ(s.SavePath, "");
  EXPECT_EQ(s.PaperSize, "A4");
}

TEST_F(SettingsTest, SaveWritesWindowAndFolderButNeverThePdfPreferences) {
  {
    QSettings s(Path(), QSettings::IniFormat);
    // Arguments are left, top, width, height and the save folder.
    SaveSettings(s, -3000, 20, 640, 480, "/home/u/Other/");
  }
  QSettings s(Path(), QSettings::IniFormat);
  EXPECT_EQ(s.value("1.0/Window/Left").toInt(), -3000);
  EXPECT_EQ(s.value("1.0/Window/Top").toInt(), 20);
  EXPECT_EQ(s.value("1.0/Window/Width").toInt(), 640);
  EXPECT_EQ(s.value("1.0/Window/Height").toInt(), 480);
  EXPECT_EQ(s.value("1.0/Files/SavePath").toString(), "/home/u/Other/");
  // Five keys: the four window values and the folder, with no paper size or PDF preference.
  EXPECT_EQ(s.allKeys().size(), 5);

  // With the PDF keys absent, loading gives their defaults, A4 and true.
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
  // An empty folder stays empty on loading; no separator is added to it.
  EXPECT_EQ(s.SavePath, "");
}

TEST_F(SettingsTest, AStoreThatCannotBeOpenedChangesNothing) {
  // A folder where the store's file should be cannot be read or written.
  ASSERT_TRUE(QDir().mkpath(Path()));
  QSettings s(Path(), QSettings::IniFormat);
  const TSettings loaded = LoadSettings(s, ScreenWidth, ScreenHeight);
  // Unlike a first run, an unopened store gives empty and false fields rather than the defaults,
  // with Opened false.
  EXPECT_FALSE(loaded.Opened);
  EXPECT_EQ(loaded.PaperSize, "");
  EXPECT_FALSE(loaded.OpenPDF);
  EXPECT_EQ(loaded.SavePath, "");
  SaveSettings(s, 1, 2, 300, 400, "/x/");  // silent
  // Nothing is written anywhere: no file beside the folder, none inside it.
  constexpr auto all = QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden;
  // The folder is the only entry, so the save left no file beside it.
  EXPECT_EQ(QDir(FDir.path()).entryList(all).join(' ').toStdString(), "settings.ini");
  EXPECT_TRUE(QDir(Path()).isEmpty(all));
}

TEST_F(SettingsTest, UserStoreIsTheProgramsOwnWithoutFallbacks) {
  // Points the user-scope native store at the temporary folder so the test never touches the real
  // user settings.
  QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, FDir.path());
  const auto store = OpenUserSettings();
#ifdef _WIN32
  // The registry: the native store has no file to move.
  EXPECT_EQ(QDir::cleanPath(store->fileName()), "/HKEY_CURRENT_USER/Software/Tarnwick/Quillon");
#else
  EXPECT_EQ(QDir::cleanPath(store->fileName()), QDir::cleanPath(FDir.filePath("Tarnwick/Quillon.conf")));
#endif
  // Without fallbacks, values come only from this store and never from system-wide settings.
  EXPECT_FALSE(store->fallbacksEnabled());
}

}  // namespace
