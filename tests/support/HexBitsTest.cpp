#include "support/HexBits.h"

#include <gtest/gtest.h>

#include <string>

namespace {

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

TEST(Bits, SpacedHexPairsUpperCasesAndSeparatesEveryPair) {
  EXPECT_EQ(SpacedHexPairs("2c0164"), "2C 01 64");
  EXPECT_EQ(SpacedHexPairs("abc"), "AB C");
  EXPECT_EQ(SpacedHexPairs(""), "");
}

TEST(Bits, BinToIntWeighsFromTheRightAndCountsOnlyOnes) {
  EXPECT_EQ(BinToInt("101"), 5);
  EXPECT_EQ(BinToInt("1x1"), 5);
  EXPECT_EQ(BinToInt(""), 0);
  EXPECT_EQ(BinToInt(std::string(32, '1')), -1);
  EXPECT_EQ(BinToInt("1" + std::string(31, '0')), INT32_MIN);
  EXPECT_EQ(BinToInt("1" + std::string(32, '0')), 0);  // beyond 32 bits
}

}  // namespace
