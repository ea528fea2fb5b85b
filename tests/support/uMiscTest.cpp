#include "support/uMisc.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(Crc32, CheckValues) {
  EXPECT_EQ(StrCrc32Hex(""), "");
  EXPECT_EQ(StrCrc32(""), 0);
  EXPECT_EQ(StrCrc32Hex("123456789"), "CBF43926");
  EXPECT_EQ(StrCrc32Hex("abc"), "352441C2");
  EXPECT_EQ(static_cast<std::uint32_t>(StrCrc32("123456789")), 0xCBF43926u);
  EXPECT_LT(StrCrc32("123456789"), 0);  // same bit pattern, read as signed
  EXPECT_NE(StrCrc32Hex(std::string("a\0b", 3)), StrCrc32Hex("ab"));
}

TEST(Crc32, BufferWithNothingToDoReturnsItsStart) {
  EXPECT_EQ(Crc32Buffer("x", 0, 0x12345678u), 0x12345678u);
  EXPECT_EQ(Crc32Buffer("x", -3, 0x12345678u), 0x12345678u);
  // Running value in two pieces equals one piece.
  const std::uint32_t whole = Crc32Buffer("123456789", 9, 0xFFFFFFFFu);
  EXPECT_EQ(Crc32Buffer("6789", 4, Crc32Buffer("12345", 5, 0xFFFFFFFFu)), whole);
}

TEST(Bits, ReversalSwapAndHexGroups) {
  EXPECT_EQ(ReverseBits8(1), 128);
  EXPECT_EQ(ReverseBits8(240), 15);
  EXPECT_EQ(ReverseBits32(1u), 0x80000000u);
  EXPECT_EQ(ReverseBits32(0x814141ABu), 0xD5828281u);
  EXPECT_EQ(SwapBytes32(0x01020304u), 0x04030201u);
  EXPECT_EQ(HexBytes32(255), "00 00 00 FF");
  EXPECT_EQ(HexBytes32(43981), "00 00 AB CD");
  EXPECT_EQ(HexBytes32(0xFFFFFFFFu), "FF FF FF FF");
}

TEST(Bits, BinToIntWeighsFromTheRightAndCountsOnlyOnes) {
  EXPECT_EQ(BinToInt("101"), 5);
  EXPECT_EQ(BinToInt("1x1"), 5);
  EXPECT_EQ(BinToInt(""), 0);
  EXPECT_EQ(BinToInt(std::string(32, '1')), -1);
  EXPECT_EQ(BinToInt("1" + std::string(31, '0')), INT32_MIN);
  EXPECT_EQ(BinToInt("1" + std::string(32, '0')), 0);  // beyond 32 bits
}

TEST(Characters, ReplaceRemoveKeep) {
  EXPECT_EQ(ReplaceChars("1,5", ",", "."), "1.5");
  EXPECT_EQ(ReplaceChars("1,5", ",;", "."), "1,5");          // sets of different length
  EXPECT_EQ(ReplaceChars("abc", "ab", "ba"), "bac");          // not applied again
  EXPECT_EQ(ReplaceChars("aa", "aa", "xy"), "xx");            // first occurrence decides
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

TEST(Numbers, FloatToStrDot) {
  EXPECT_EQ(FloatToStrDot(2, 2.5), "2.50");
  EXPECT_EQ(FloatToStrDot(0, 2.5), "3");
  EXPECT_EQ(FloatToStrDot(1, -511.95), "-511.9");  // the double is just above -511.95
  EXPECT_EQ(FloatToStrDot(1, 50.3), "50.3");
  EXPECT_EQ(FloatToStrDot(0, 2040), "2040");
  EXPECT_EQ(FloatToStrDot(-1, 2.5), "3");
}

}  // namespace
