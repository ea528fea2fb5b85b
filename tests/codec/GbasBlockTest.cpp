#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "codec/FasDataBlock.h"
#include "codec/GlsChannel.h"
#include "common/BlockCases.h"

// GBAS FAS data blocks and Type 4 FAS data sets, written out byte by byte
// from the field table (docs/gbas.md), not made by the encoder under test.
namespace {

// The block's 34 data bytes, field by field, little-endian.
const std::vector<std::uint8_t> kGbasData = {
    0xE0,                    // provider 14 (GBAS only), operation type 0 (straight-in)
    0x04, 0x03, 0x02, 0x01,  // airport ABCD, last character first
    0x49,                    // runway 09, letter bits 01: R
    0xD1,                    // route 11010 (Z), designator 001 (GAST C)
    0x05,                    // reference path data selector 5
    0x1A, 0x39, 0x30, 0x07,  // reference path identifier G09Z, last character first
    0x80, 0xBA, 0xF6, 0x19,  // LTP latitude 435,600,000 x 0.0005" = 60.5 N
    0x40, 0x2F, 0x68, 0x0A,  // LTP longitude 174,600,000 x 0.0005" = 24.25 E
    0xF7, 0x15,              // height 5623 x 0.1 m - 512 m = 50.3 m
    0x80, 0x32, 0x02,        // delta FPAP latitude 144,000 x 0.0005" = +0.02 degree
    0xC0, 0xE6, 0xFE,        // delta FPAP longitude -72,000 x 0.0005" = -0.01 degree
    0xF4, 0x01,              // TCH 500 x 0.1 ft = 50.0 ft
    0x2C, 0x01,              // glide path angle 300 x 0.01 = 3.00 degrees
    0x64,                    // course width 80 m + 100 x 0.25 m = 105.00 m
    0x00,                    // length offset 0 m
};

// CRC-32Q bit by bit, as the standard defines it: each byte fed least
// significant bit first into the polynomial 814141AB reflected, starting at
// 0, no final XOR; the result written least significant byte first.
std::array<std::uint8_t, 4> ReferenceCrc(const std::vector<std::uint8_t>& bytes) {
  std::uint32_t reflected = 0;
  for (int bit = 0; bit < 32; ++bit) {
    if ((0x814141ABu >> bit) & 1u) reflected |= 1u << (31 - bit);
  }
  std::uint32_t crc = 0;
  for (const std::uint8_t b : bytes) {
    crc ^= b;
    for (int i = 0; i < 8; ++i) crc = (crc & 1u) != 0 ? (crc >> 1) ^ reflected : crc >> 1;
  }
  return {static_cast<std::uint8_t>(crc), static_cast<std::uint8_t>(crc >> 8), static_cast<std::uint8_t>(crc >> 16),
          static_cast<std::uint8_t>(crc >> 24)};
}

std::vector<std::uint8_t> GbasBlock() {
  std::vector<std::uint8_t> block = kGbasData;
  for (const std::uint8_t b : ReferenceCrc(kGbasData)) block.push_back(b);
  return block;
}

// Length 41, the block, FASVAL 10.0 m (100 x 0.1), FASLAL 40.0 m (200 x 0.2).
std::vector<std::uint8_t> DataSet(std::uint8_t fasVal = 100, std::uint8_t fasLal = 200) {
  std::vector<std::uint8_t> set = {41};
  for (const std::uint8_t b : GbasBlock()) set.push_back(b);
  set.push_back(fasVal);
  set.push_back(fasLal);
  return set;
}

}  // namespace

TEST(GbasBlock, TheCrcCoversExactlyTheThirtyFourDataBytes) {
  // Computed apart from this program too (a CRC-32Q over the 34 bytes).
  EXPECT_EQ(FasHexOf(GbasBlock()), "E00403020149D1051A39300780BAF619402F680AF715803202C0E6FEF4012C016400967BED38");
  EXPECT_EQ(FasHexOf(std::array<std::uint8_t, 4>{0x96, 0x7B, 0xED, 0x38}), FasHexOf(ReferenceCrc(kGbasData)));
  const std::vector<std::uint8_t> data(kGbasData.begin(), kGbasData.end());
  EXPECT_EQ(FasCrcText(data), "96 7B ED 38");
}

TEST(GbasBlock, TheKindFollowsTheLength) {
  EXPECT_EQ(FasKindOfDigits(76), TFasKind::Gbas);
  EXPECT_EQ(FasKindOfDigits(80), TFasKind::Sbas);
  EXPECT_EQ(FasKindOfDigits(82), TFasKind::GbasDataSet);
  for (const std::size_t other : {0, 74, 78, 81, 84}) EXPECT_FALSE(FasKindOfDigits(other).has_value()) << other;
  EXPECT_EQ(TFASDBInfo(FasHexOf(GbasBlock())).Kind(), TFasKind::Gbas);
  EXPECT_EQ(TFASDBInfo(FasHexOf(DataSet())).Kind(), TFasKind::GbasDataSet);
  // A length between the kinds decodes nothing.
  const TFASDBInfo odd(FasHexOf(GbasBlock()) + "00");
  EXPECT_FALSE(odd.DecodedOk());
  EXPECT_EQ(odd.Kind(), TFasKind::Sbas);
}

TEST(GbasBlock, DecodesEveryRowWithItsGbasMeaning) {
  const TFASDBInfo b(FasHexOf(GbasBlock()));
  EXPECT_TRUE(b.DecodedOk());
  EXPECT_TRUE(b.CrcOk());
  EXPECT_TRUE(b.RoundTrip());
  const std::vector<std::pair<int, std::string>> rows = {
      {0, "0"},
      {1, "14 (GBAS only)"},
      {2, "ABCD"},
      {3, "09"},
      {4, "1 (RIGHT)"},
      {5, "1 (GAST C)"},
      {6, "Z"},
      {7, "5"},
      {8, "G09Z"},
      {11, "50.3"},
      {14, "50.0"},
      {15, "0 (feet)"},
      {16, "3.00"},
      {17, "105.00"},
      {18, "0"},
      {RowHal, ""},
      {RowVal, ""},
      {RowDataBlock, FasHexOf(GbasBlock())},
      {RowCalcCrc, "967BED38"},
      {RowSuppliedCrc, "967BED38"},
      {RowFasVal, ""},
  };
  for (const auto& [row, text] : rows) EXPECT_EQ(b.ParamText(row), text) << ParamName(row);
  EXPECT_DOUBLE_EQ(b.Ltp().LatDeg(), 60.5);
  EXPECT_DOUBLE_EQ(b.Ltp().LonDeg(), 24.25);
  EXPECT_NEAR(b.Fpap().LatDeg(), 60.52, 1e-12);
  EXPECT_NEAR(b.Fpap().LonDeg(), 24.24, 1e-12);
  EXPECT_FALSE(b.HasRow(RowHal));
  EXPECT_FALSE(b.HasRow(RowFasVal));
  EXPECT_TRUE(b.HasRow(RowSuppliedCrc));
}

TEST(GbasBlock, ADataSetAddsItsLengthAndLimitsOutsideTheCrc) {
  const TFASDBInfo set(FasHexOf(DataSet()));
  EXPECT_TRUE(set.DecodedOk());
  EXPECT_TRUE(set.RoundTrip());
  EXPECT_EQ(set.ParamText(RowDataSetLength), "41");
  EXPECT_EQ(set.ParamText(RowFasVal), "10.0");
  EXPECT_EQ(set.ParamText(RowFasLal), "40.0");
  EXPECT_EQ(set.ParamText(RowCalcCrc), "967BED38");
  EXPECT_EQ(set.ParamText(8), "G09Z");
  // Other limits leave the CRC as it is.
  const TFASDBInfo other(FasHexOf(DataSet(25, 50)));
  EXPECT_TRUE(other.DecodedOk());
  EXPECT_EQ(other.ParamText(RowFasVal), "2.5");
  EXPECT_EQ(other.ParamText(RowFasLal), "10.0");
  // All ones: the approach status says do not use.
  const TFASDBInfo doNotUse(FasHexOf(DataSet(0xFF, 0xFF)));
  EXPECT_TRUE(doNotUse.DecodedOk());
  EXPECT_TRUE(doNotUse.FasValDoNotUse());
  EXPECT_TRUE(doNotUse.FasLalDoNotUse());
  EXPECT_EQ(doNotUse.ParamText(RowFasVal), "do not use vertical guidance (FF)");
  EXPECT_EQ(doNotUse.ParamText(RowFasLal), "do not use the approach (FF)");
  // A length byte other than 41 is no FAS data set.
  std::vector<std::uint8_t> wrongLength = DataSet();
  wrongLength[0] = 39;
  const TFASDBInfo wrong(FasHexOf(wrongLength));
  EXPECT_TRUE(wrong.CrcOk());
  EXPECT_FALSE(wrong.DecodedOk());
  EXPECT_EQ(wrong.ParamText(RowDataSetLength), "39");
}

TEST(GbasBlock, ADamagedBlockIsSaidSo) {
  std::vector<std::uint8_t> damaged = GbasBlock();
  damaged[16] ^= 0x01;  // one bit of the LTP longitude
  const TFASDBInfo crc(FasHexOf(damaged));
  EXPECT_FALSE(crc.CrcOk());
  EXPECT_FALSE(crc.DecodedOk());
  EXPECT_EQ(crc.ParamText(RowSuppliedCrc), "967BED38");
  // A selector beyond 48 is out of range, though its CRC is right.
  std::vector<std::uint8_t> data = kGbasData;
  data[BytePathSelector] = 49;
  for (const std::uint8_t b : ReferenceCrc(data)) data.push_back(b);
  const TFASDBInfo selector(FasHexOf(data));
  EXPECT_TRUE(selector.CrcOk());
  EXPECT_TRUE(selector.RangeError());
  EXPECT_FALSE(selector.DecodedOk());
  // A pair that is not hex is named, in the data set's limits too.
  std::string text = FasHexOf(DataSet());
  text.replace(78, 2, "G1");
  EXPECT_THROW(TFASDBInfo{text}, EFASDBError);
}

// The channel from the VDB frequency and the selector, at the band's edges,
// the highest selector and the texts people type; each refusal says why.
TEST(GlsChannel, FollowsFromTheFrequencyAndTheSelector) {
  struct TCase {
    const char* Frequency;
    unsigned Selector;
    int Channel;  // 0: none
    const char* Text;
  };
  const TCase cases[] = {
      {"113.550", 5, 22277, "22277"},
      {" 113.55 MHz", 5, 22277, "22277"},
      {"108.025", 0, 20001, "20001"},
      {"117.950", 0, 20398, "20398"},
      {"114.775", 48, 39999, "39999"},
      {"114.8mhz", 48, 0,
       "none: 20000 + 40 (114.800 - 108.0) + 411 x 48 gives 40000, above 39999: selector 48 cannot be used on "
       "114.800 MHz"},
      {"108.000", 1, 0, "none: VDB frequency 108.000 MHz is outside the VDB band, 108.025 to 117.950 MHz"},
      {"108.02", 1, 0, "none: VDB frequency 108.02 MHz is outside the VDB band, 108.025 to 117.950 MHz"},
      {"117.975", 0, 0, "none: VDB frequency 117.975 MHz is outside the VDB band, 108.025 to 117.950 MHz"},
      {"113.56", 0, 0, "none: VDB frequency 113.56 MHz is not on the 25 kHz channel grid"},
      {"113,550", 0, 0, "none: VDB frequency \"113,550\" is not a number of MHz"},
      {"", 0, 0, "none: VDB frequency \"\" is not a number of MHz"},
      {"113.550", 49, 0, "none: reference path data selector 49 is above 48"},
  };
  for (const TCase& c : cases) {
    const TGlsChannel channel = GlsChannelOf(c.Frequency, c.Selector);
    EXPECT_EQ(GlsChannelText(channel), c.Text) << c.Frequency;
    EXPECT_EQ(channel.Number.value_or(0), c.Channel) << c.Frequency;
  }
  EXPECT_EQ(GlsChannelOf("113.55", 5).FrequencyMHz, "113.550");

  // A decoded block gives its own selector; an SBAS block has no channel.
  EXPECT_EQ(GlsChannelOf("113.550", TFASDBInfo(FasHexOf(GbasBlock()))).Number, 22277);
  EXPECT_EQ(GlsChannelOf("113.550", TFASDBInfo(FasHexOf(DataSet()))).Number, 22277);
  EXPECT_EQ(GlsChannelText(GlsChannelOf("113.550", TFASDBInfo(blockcases::RealKbtv))),
            "none: an SBAS block has no GLS channel number");
}
