#include "support/TextHelpers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(Characters, ReplaceRemoveKeep) {
  EXPECT_EQ(ReplaceChars("1,5", ",", "."), "1.5");
  EXPECT_EQ(ReplaceChars("1,5", ",;", "."), "1,5");   // sets of different length
  EXPECT_EQ(ReplaceChars("abc", "ab", "ba"), "bac");  // not applied again
  EXPECT_EQ(ReplaceChars("aa", "aa", "xy"), "xx");    // first occurrence decides
  EXPECT_EQ(CommaToPoint("1,5,6"), "1.5.6");
  EXPECT_EQ(RemoveChars("09RL", "LRC"), "09");
  EXPECT_EQ(RemoveSpaces(" a b\r\n"), "ab\r\n");
  EXPECT_EQ(RemoveWhiteSpace(" a\tb\r\nc "), "a\tbc");
  EXPECT_EQ(KeepHexDigits("ab CD\r\n12"), "CD12");
  EXPECT_EQ(KeepHexDigits("G\tF0"), "F0");
}

TEST(Characters, Tests) {
  EXPECT_FALSE(IsHexText(""));
  EXPECT_TRUE(IsHexText("0aF"));
  EXPECT_FALSE(IsHexText("0aG"));
  EXPECT_FALSE(IsDigitText(""));
  EXPECT_FALSE(IsDigitText("12a"));
  EXPECT_TRUE(IsDigitText("0123456789"));
  EXPECT_FALSE(AllCharsIn("", "abc"));
  EXPECT_TRUE(CharInStr("abc", 'b'));
  EXPECT_FALSE(CharInStr("abc", 'd'));
  EXPECT_EQ(UpperCase("abz{\xB0"), "ABZ{\xB0");
  EXPECT_EQ(Trim("\t a b \r\n"), "a b");
  EXPECT_EQ(TrimTrailingBlanks(" a b  "), " a b");
  EXPECT_EQ(TrimTrailingBlanks("a\t"), "a\t");
  EXPECT_TRUE(SameText("Quillon", "QUILLON"));
  EXPECT_FALSE(SameText("Quillon", "Quillon "));
}

TEST(Words, LeadingTrailingAndRepeatedDelimitersMakeNoEmptyWords) {
  const std::string s = "  ab  cd ";
  EXPECT_EQ(ExtractWord(1, s, ' '), "ab");
  EXPECT_EQ(ExtractWord(2, s, ' '), "cd");
  EXPECT_EQ(ExtractWord(3, s, ' '), "");
  EXPECT_EQ(ExtractWord(0, s, ' '), "");
  EXPECT_EQ(ExtractWord(-1, s, ' '), "");
  EXPECT_EQ(ExtractWord(1, "whole", ' '), "whole");
  EXPECT_EQ(ExtractWord(1, "", ' '), "");
  EXPECT_EQ(ExtractCell(2, "x||y"), "y");
  EXPECT_EQ(ExtractCell(4, " NAME|a |b |Ok"), "Ok");
  EXPECT_EQ(ExtractCell(3, " NAME| | |"), " ");
  EXPECT_EQ(ExtractWord(1, ".hidden.txt", '.'), "hidden");
  std::string many;
  for (int i = 1; i <= 300; ++i) many += std::to_string(i) + " ";
  EXPECT_EQ(ExtractWord(255, many, ' '), "255");
  EXPECT_EQ(ExtractWord(256, many, ' '), "");
}

TEST(Words, SplitTextEndsAnItemAtEveryDelimiter) {
  std::vector<std::string> list{"old"};
  SplitText(list, "", "#");
  EXPECT_EQ(list, (std::vector<std::string>{""}));
  SplitText(list, "a#b#", "#");
  EXPECT_EQ(list, (std::vector<std::string>{"a", "b", ""}));
  SplitText(list, "a##b", "#");
  EXPECT_EQ(list, (std::vector<std::string>{"a", "", "b"}));
  SplitText(list, "10 04 03", " ");
  EXPECT_EQ(list, (std::vector<std::string>{"10", "04", "03"}));
}

TEST(Paths, AddBackslash) {
  EXPECT_EQ(AddBackslash(""), "");
  EXPECT_EQ(AddBackslash("C:\\"), "C:\\");
  EXPECT_EQ(AddBackslash("C:\\x"), "C:\\x\\");
}

// UTF-8 to UTF-16 for the Windows console: every well-formed character, one
// U+FFFD for each ill-formed piece, and a sequence cut at the end of a piece
// kept for the next one.
TEST(Unicode, Utf8ToUtf16) {
  struct Case {
    std::string in;
    std::u16string out;
  };
  const Case cases[] = {
      {"A \xC2\xB0", u"A \u00B0"},                        // degree sign
      {"\xE2\x80\xB2\xEF\xBF\xBD", u"\u2032\uFFFD"},      // three bytes
      {"\xF0\x9F\x9B\xAB", u"\U0001F6EB"},                // a surrogate pair
      {"\xB0x", u"\uFFFDx"},                              // a lone continuation byte
      {"\xC0\xAF", u"\uFFFD\uFFFD"},                      // overlong
      {"\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},            // a surrogate
      {"\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},  // past U+10FFFF
      {"\xE2\x80x", u"\uFFFDx"},                          // broken off: one U+FFFD
      {"\xE2\x80", u"\uFFFD"},                            // cut short, no rest wanted
  };
  for (const Case& c : cases) EXPECT_EQ(Utf8ToUtf16(c.in), c.out) << c.in;

  std::string rest = "stale";
  EXPECT_EQ(Utf8ToUtf16("a\xF0\x9F", &rest), u"a");
  EXPECT_EQ(rest, "\xF0\x9F");
  EXPECT_EQ(Utf8ToUtf16(rest + "\x9B\xAB", &rest), u"\U0001F6EB");
  EXPECT_EQ(rest, "");
  EXPECT_EQ(Utf8ToUtf16("\xE2x\xE2", &rest), u"\uFFFDx");  // only the end is kept
  EXPECT_EQ(rest, "\xE2");
}

TEST(Unicode, Utf16ToUtf8) {
  EXPECT_EQ(Utf16ToUtf8(u"A\u00B0\u2032\U0001F6EB"), "A\xC2\xB0\xE2\x80\xB2\xF0\x9F\x9B\xAB");
  EXPECT_EQ(Utf16ToUtf8(u"\xDC00"
                        u"a\xD800"),
            "\xEF\xBF\xBD"
            "a"
            "\xEF\xBF\xBD");  // lone surrogates
  std::u16string rest;
  EXPECT_EQ(Utf16ToUtf8(u"a\xD83D", &rest), "a");
  EXPECT_EQ(rest, u"\xD83D");
  EXPECT_EQ(Utf16ToUtf8(rest + u"\xDEEB", &rest), "\xF0\x9F\x9B\xAB");
  EXPECT_TRUE(rest.empty());
}

}  // namespace
