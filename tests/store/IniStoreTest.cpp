#include "store/IniStore.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

struct TLookupCase {
  const char* name;
  Lines lines;
  const char* section;
  const char* key;
  const char* expected;
};

TEST(IniStoreTest, ParsingRulesDecideWhatALookupFinds) {
  const TLookupCase cases[] = {
      {"plain entry", {"[General]", "Model=1"}, "General", "Model", "1"},
      {"names ignore letter case", {"[general]", "MODEL=1"}, "GENERAL", "model", "1"},
      {"blanks and control characters trimmed",
       {" \t[ General ]\x01", "  Model \t=\t 1 \x1f"},
       "General",
       "Model",
       "1"},
      {"byte 0xB0 is not trimmed", {"[General]", "Unit=5\xB0"}, "General", "Unit", "5\xB0"},
      {"value split at the first equals sign", {"[General]", "Key=a=b"}, "General", "Key", "a=b"},
      {"empty value", {"[General]", "Key="}, "General", "Key", ""},
      {"comment lines skipped", {"[General]", ";Model=2", "  ;x", "Model=1"}, "General", "Model", "1"},
      {"comment inside a section does not end it", {"[General]", ";[Other]", "Model=1"}, "General", "Model", "1"},
      {"key before the first section ignored", {"Model=1", "[General]"}, "General", "Model", ""},
      {"line without equals sign never found", {"[General]", "Model"}, "General", "Model", ""},
      {"line without equals sign does not hide a key", {"[General]", "Model=1", "Model"}, "General", "Model", "1"},
      {"last of two equal keys wins", {"[General]", "Model=1", "model=2"}, "General", "Model", "2"},
      {"last of two sections wins", {"[A]", "K=1", "[a]", "K=2"}, "A", "K", "2"},
      {"repeated section does not merge keys", {"[A]", "K=1", "[A]", "J=2"}, "A", "K", ""},
      {"an earlier section stays hidden after another", {"[A]", "K=1", "[B]", "[A]"}, "A", "K", ""},
      {"bracket alone is an entry", {"[A]", "[", "K=1"}, "A", "K", "1"},
      {"empty section name", {"[ ]", "K=1"}, "", "K", "1"},
      {"missing section", {"[A]", "K=1"}, "B", "K", ""},
      {"missing key", {"[A]", "K=1"}, "A", "J", ""},
  };
  for (const TLookupCase& c : cases) {
    TIniStore ini;
    ini.LoadLines(c.lines);
    EXPECT_EQ(ini.ReadString(c.section, c.key), c.expected) << c.name;
  }
}

TEST(IniStoreTest, WritesSectionsAndKeysInOrderOfFirstWriting) {
  TIniStore ini;
  ini.WriteString("General", "Program", "Quillon");
  ini.WriteString("DataBlockA", "DB", "00");
  ini.WriteString("general", "CRC", "1234ABCD");
  ini.WriteString("General", "PROGRAM", "Other");
  ini.WriteString("Empty", "Key", "");
  Lines lines{"kept"};
  ini.AppendLines(lines);
  EXPECT_EQ(lines, (Lines{"kept", "[General]", "Program=Other", "CRC=1234ABCD", "", "[DataBlockA]", "DB=00", "",
                          "[Empty]", "Key=", ""}));
}

TEST(IniStoreTest, LoadingReplacesContentAndWritesBackEntriesAsRead) {
  TIniStore ini;
  ini.WriteString("Old", "K", "1");
  ini.LoadLines({"junk", "[A]", " K = 1 ", "note", "[A]", "J=2"});
  ini.WriteString("A", "K", "3");  // goes to the last [A], the one lookups see
  EXPECT_EQ(ini.ReadString("Old", "K"), "");
  EXPECT_EQ(ini.ReadString("A", "K"), "3");
  Lines lines;
  ini.AppendLines(lines);
  EXPECT_EQ(lines, (Lines{"[A]", "K=1", "note", "", "[A]", "J=2", "K=3", ""}));
}

TEST(IniStoreTest, SplitFileLinesBreaksAtEveryLineEndAndStopsAtNul) {
  using namespace std::string_literals;
  const struct {
    std::string text;
    Lines expected;
  } cases[] = {
      {"", {}},
      {"a", {"a"}},
      {"a\r\nb\r\n", {"a", "b"}},
      {"a\rb\nc", {"a", "b", "c"}},
      {"a\n\rb", {"a", "", "b"}},
      {"a\r\n\r\n", {"a", ""}},
      {"\r\n", {""}},
      {"a\r\nb\0c\r\nd"s, {"a", "b"}},
      {"\0a"s, {}},
      // A UTF-8 byte-order mark at the very start only.
      {"\xEF\xBB\xBF[General]\r\n", {"[General]"}},
      {"\xEF\xBB\xBF", {}},
      {"\xEF\xBB\xBF\xEF\xBB\xBF"
       "a",
       {"\xEF\xBB\xBF"
        "a"}},
      {"a\r\n\xEF\xBB\xBF"
       "b",
       {"a",
        "\xEF\xBB\xBF"
        "b"}},
  };
  for (const auto& c : cases) EXPECT_EQ(SplitFileLines(c.text), c.expected) << '"' << c.text << '"';
}

TEST(IniStoreTest, JoinFileLinesEndsEveryLineWithCrLf) {
  EXPECT_EQ(JoinFileLines({}), "");
  EXPECT_EQ(JoinFileLines({"[A]", "K=1", ""}), "[A]\r\nK=1\r\n\r\n");
  const Lines lines{"[A]", "K=1", "", "[B]", ""};
  EXPECT_EQ(SplitFileLines(JoinFileLines(lines)), lines);
}

}  // namespace
