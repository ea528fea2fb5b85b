#include "codec/FasDataBlock.h"

#include <gtest/gtest.h>

#include <array>
#include <cctype>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/BlockCases.h"

namespace {

using blockcases::Worked;

std::vector<std::uint8_t> HexToBytes(std::string_view hex) {
  std::vector<std::uint8_t> bytes;
  for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
    bytes.push_back(static_cast<std::uint8_t>(std::stoul(std::string(hex.substr(i, 2)), nullptr, 16)));
  }
  return bytes;
}

std::string BytesToHex(const std::vector<std::uint8_t>& bytes) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string hex;
  for (const std::uint8_t b : bytes) {
    hex += kDigits[b >> 4];
    hex += kDigits[b & 0x0F];
  }
  return hex;
}

// The block with the pairs from byte First on replaced by Pairs (written
// without blanks, e.g. "2923").
std::string WithBytes(std::string_view block, std::size_t first, std::string_view pairs) {
  std::string text(block);
  text.replace(2 * first, pairs.size(), pairs);
  return text;
}

// The block with its CRC bytes recomputed for its own data bytes 0..35.
std::string WithOwnCrc(std::string_view block) {
  std::vector<std::uint8_t> data = HexToBytes(block.substr(0, 72));
  std::string crc = FasCrcText(data);
  std::erase(crc, ' ');
  return std::string(block.substr(0, 72)) + crc;
}

// The message of the EFASDBError that Create raises for Text ("" when none).
std::string CreateError(std::string_view text) {
  try {
    TFASDBInfo block(text);
  } catch (const EFASDBError& e) {
    return e.what();
  }
  return {};
}

// ---- The worked example ----------------------------------------------------------

TEST(WorkedExample, DecodesEveryField) {
  const TFASDBInfo block(Worked);
  EXPECT_TRUE(block.RoundTrip());
  EXPECT_TRUE(block.CrcOk());
  EXPECT_TRUE(block.DecodedOk());
  EXPECT_TRUE(block.Valid());
  EXPECT_FALSE(block.RangeError());
  EXPECT_FALSE(block.Decoding());
  EXPECT_TRUE(block.LtpValid());
  EXPECT_EQ(block.Provider(), 1);
  EXPECT_EQ(block.OperationType(), 0);
  EXPECT_EQ(block.RestrictHits(), 0);
  EXPECT_EQ(block.AirportIdent(), "ABCD");
  EXPECT_EQ(block.AirportId(), "ABCD");
  EXPECT_EQ(block.RunwayNumber(), "09");
  EXPECT_EQ(block.RunwayLetter(), "R");
  EXPECT_EQ(block.RunwayText(), "09R");
  EXPECT_EQ(block.PerfDesignator(), "0");
  EXPECT_EQ(block.RouteLetter(), "Z");
  EXPECT_EQ(block.RouteIndicator(), "Z");
  EXPECT_EQ(block.PathSelector(), "0");
  EXPECT_EQ(block.PathIdent(), "E09Z");
  EXPECT_DOUBLE_EQ(block.Ltp().LatDeg(), 60.5);
  EXPECT_DOUBLE_EQ(block.Ltp().LonDeg(), 24.25);
  EXPECT_DOUBLE_EQ(block.LtpFas().LatDeg(), 60.5);
  EXPECT_DOUBLE_EQ(block.Fpap().LatDeg(), 60.52);
  EXPECT_DOUBLE_EQ(block.Fpap().LonDeg(), 24.24);
  EXPECT_NEAR(block.FpapDelta().LatDeg(), 0.02, 1e-12);
  EXPECT_NEAR(block.FpapDelta().LonDeg(), -0.01, 1e-12);
  EXPECT_NEAR(block.LtpHeight(), 50.3, 1e-9);
  EXPECT_DOUBLE_EQ(block.Tch(), 50.0);
  EXPECT_TRUE(block.TchInFeet());
  EXPECT_DOUBLE_EQ(block.TchFeet(), 50.0);
  EXPECT_DOUBLE_EQ(block.GlidePathAngle(), 3.0);
  EXPECT_DOUBLE_EQ(block.FullCourseWidth(), 210.0);
  EXPECT_DOUBLE_EQ(block.LengthOffset(), 0.0);
  EXPECT_NEAR(block.Hal(), 40.0, 1e-12);
  EXPECT_NEAR(block.Val(), 50.0, 1e-12);
}

TEST(WorkedExample, TextForms) {
  const TFASDBInfo block(Worked);
  EXPECT_EQ(block.CalcCrc(), "52 CE 1B 7B");
  EXPECT_EQ(block.SuppliedCrc(), "52 CE 1B 7B");
  EXPECT_EQ(block.BlockText(),
            " 10 04 03 02 01 49 D0 00 1A 39 30 05 80 BA F6 19 40 2F 68 0A"
            " F7 15 80 32 02 C0 E6 FE F4 01 2C 01 64 00 C8 FA 52 CE 1B 7B");
  // Three lines of ten pairs, each pair followed by a blank; the last line ends
  // with the supplied CRC and no blank.
  EXPECT_EQ(block.EncodedText(),
            "10 04 03 02 01 49 D0 00 1A 39 \r\n"
            "30 05 80 BA F6 19 40 2F 68 0A \r\n"
            "F7 15 80 32 02 C0 E6 FE F4 01 \r\n"
            "2C 01 64 00 C8 FA 52 CE 1B 7B\r\n");
}

TEST(WorkedExample, ParameterRows) {
  const std::array<std::string_view, ParamCount> expected = {"0",
                                                             "1 (EGNOS)",
                                                             "ABCD",
                                                             "09",
                                                             "1 (RIGHT)",
                                                             "0",
                                                             "Z",
                                                             "0",
                                                             "E09Z",
                                                             "603000.0000N",
                                                             "0241500.0000E",
                                                             "50.3",
                                                             "603112.0000N",
                                                             "0241424.0000E",
                                                             "50.0",
                                                             "0 (feet)",
                                                             "3.00",
                                                             "105.00",
                                                             "0",
                                                             "40.0",
                                                             "50.0",
                                                             Worked,
                                                             "52CE1B7B",
                                                             "52CE1B7B"};
  const TFASDBInfo block(Worked);
  for (int i = 0; i < ParamCount; ++i) {
    EXPECT_EQ(block.ParamText(i), expected[static_cast<std::size_t>(i)]) << "row " << i;
  }
  EXPECT_TRUE(block.Valid());
  EXPECT_EQ(block.ParamText(24), "");
  EXPECT_EQ(block.ParamText(-1), "");
}

TEST(WorkedExample, ParamNames) {
  const std::array<std::string_view, ParamCount> expected = {"OPERATION TYPE",
                                                             "SERVICE PROVIDER IDENTIFIER",
                                                             "AIRPORT IDENTIFIER",
                                                             "RUNWAY",
                                                             "RUNWAY LETTER",
                                                             "APPROACH PERFORMANCE DESIGNATOR",
                                                             "ROUTE INDICATOR",
                                                             "REFERENCE PATH DATA SELECTOR",
                                                             "REFERENCE PATH IDENTIFIER (APPROACH ID)",
                                                             "LTP/FTP LATITUDE",
                                                             "LTP/FTP LONGITUDE",
                                                             "LTP/FTP ELLIPSOIDAL HEIGHT (METERS)",
                                                             "FPAP LATITUDE",
                                                             "FPAP LONGITUDE",
                                                             "THRESHOLD CROSSING HEIGHT (TCH)",
                                                             "TCH UNITS SELECTOR (METERS OR FEET)",
                                                             "GLIDEPATH ANGLE (DEGREES)",
                                                             "COURSE WIDTH (METERS)",
                                                             "LENGTH OFFSET (METERS)",
                                                             "HAL (METERS)",
                                                             "VAL (METERS)",
                                                             "DATA BLOCK",
                                                             "CALCULATED CRC VALUE",
                                                             "SUPPLIED CRC VALUE"};
  EXPECT_EQ(ParamNames, expected);
}

TEST(WorkedExample, LastCrcDigitChangedIsACrcError) {
  std::string text(Worked);
  text.back() = 'C';
  const TFASDBInfo block(text);
  EXPECT_TRUE(block.RoundTrip());
  EXPECT_FALSE(block.CrcOk());
  EXPECT_FALSE(block.DecodedOk());
  EXPECT_EQ(block.CalcCrc(), "52 CE 1B 7B");
  EXPECT_EQ(block.SuppliedCrc(), "52 CE 1B 7C");
  EXPECT_EQ(block.ParamText(23), "52CE1B7C");
}

TEST(WorkedExample, IdentifierByteZeroDecodesAsBlankButFailsTheRoundTrip) {
  const TFASDBInfo block(WithBytes(Worked, 1, "00"));
  EXPECT_EQ(block.AirportIdent(), "ABC ");
  EXPECT_FALSE(block.RoundTrip());
  EXPECT_FALSE(block.DecodedOk());
  EXPECT_EQ(block.EncodedText().substr(0, 6), "10 20 ");
}

TEST(WorkedExample, UnknownProviderWithholdsEveryRow) {
  const TFASDBInfo block(WithBytes(Worked, 0, "40"));
  EXPECT_EQ(block.Provider(), 4);
  EXPECT_FALSE(block.RangeError());
  for (int i = 0; i < ParamCount; ++i) EXPECT_EQ(block.ParamText(i), "???") << "row " << i;
  EXPECT_FALSE(block.Valid());

  const TFASDBInfo five(WithBytes(Worked, 0, "50"));
  EXPECT_EQ(five.Provider(), 5);
  EXPECT_FALSE(five.RangeError());
  EXPECT_EQ(five.ParamText(24), "???");
  EXPECT_EQ(five.ParamText(0), "???");
}

TEST(WorkedExample, ProviderTexts) {
  const std::array<std::string_view, 4> expected = {"0 (WAAS)", "1 (EGNOS)", "2 (MSAS)", "3 (GAGAN)"};
  for (int p = 0; p < 4; ++p) {
    const std::string digit(1, static_cast<char>('0' + p));
    const TFASDBInfo block(WithOwnCrc(WithBytes(Worked, 0, digit + "0")));
    EXPECT_TRUE(block.DecodedOk()) << p;
    EXPECT_EQ(block.ParamText(1), expected[static_cast<std::size_t>(p)]);
    EXPECT_TRUE(block.Valid());
  }
}

// ---- What makes a decode fail ------------------------------------------------------

TEST(DecodeVerdicts, ConditionsTable) {
  std::string lower(Worked);
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  std::string crcChanged(Worked);
  crcChanged.back() = 'C';

  struct Case {
    const char* what;
    std::string text;
    bool roundTrip;
    bool rangeError;
    bool crcOk;
  };
  // A normalised field (operation type, selector, designator 2..7) re-encodes
  // to the worked example's bytes, so the worked example's CRC still matches.
  const std::vector<Case> cases = {
      {"worked example", std::string(Worked), true, false, true},
      {"79 digits", std::string(Worked.substr(0, 79)), false, false, true},
      {"81 digits", std::string(Worked) + "0", false, false, true},
      {"operation type 1", WithBytes(Worked, 0, "11"), false, false, true},
      {"operation type F", WithBytes(Worked, 0, "1F"), false, false, true},
      {"path data selector 01", WithBytes(Worked, 7, "01"), false, true, true},
      {"path data selector FF", WithBytes(Worked, 7, "FF"), false, true, true},
      {"designator 2", WithBytes(Worked, 6, "D2"), false, false, true},
      {"designator 7", WithBytes(Worked, 6, "D7"), false, false, true},
      {"identifier byte 00 (input CRC fits the input)", WithOwnCrc(WithBytes(Worked, 1, "00")), false, false, false},
      {"lower-case input", lower, false, false, true},
      {"glide path 90.01", WithOwnCrc(WithBytes(Worked, 30, "2923")), true, true, true},
      {"length offset FF (not provided)", WithOwnCrc(WithBytes(Worked, 33, "FF")), true, false, true},
      {"delta latitude 7200001 counts", WithOwnCrc(WithBytes(Worked, 22, "01DD6D")), true, true, true},
      {"restricted airport UUAA", WithOwnCrc(WithBytes(Worked, 1, "01011515")), true, true, true},
      {"supplied CRC differs", crcChanged, true, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const TFASDBInfo block(c.text);
    EXPECT_EQ(block.RoundTrip(), c.roundTrip);
    EXPECT_EQ(block.RangeError(), c.rangeError);
    EXPECT_EQ(block.CrcOk(), c.crcOk);
    EXPECT_EQ(block.DecodedOk(), c.roundTrip && !c.rangeError && c.crcOk);
  }
}

TEST(DecodeVerdicts, WrongLengthLeavesEveryFieldCleared) {
  for (const std::string& text :
       {std::string(), std::string(Worked.substr(0, 79)), std::string(Worked) + "0", std::string(Worked) + "\t"}) {
    SCOPED_TRACE(text.size());
    const TFASDBInfo block(text);
    EXPECT_FALSE(block.RoundTrip());
    EXPECT_FALSE(block.DecodedOk());
    EXPECT_FALSE(block.RangeError());
    EXPECT_FALSE(block.Valid());
    EXPECT_TRUE(block.CrcOk());  // both CRC texts empty
    EXPECT_EQ(block.Provider(), 1);
    EXPECT_TRUE(block.TchInFeet());
    EXPECT_EQ(block.AirportIdent(), "");
    EXPECT_EQ(block.BlockText(), "");
    EXPECT_EQ(block.SuppliedCrc(), "");
    EXPECT_EQ(block.CalcCrc(), "");
    EXPECT_EQ(block.EncodedText(), "");
    EXPECT_FALSE(block.Ltp().Valid());
    EXPECT_FALSE(block.FpapDelta().Valid());
    // Rows of a cleared block: provider 1 may be shown; the unset positions are 0, 0.
    EXPECT_EQ(block.ParamText(1), "1 (EGNOS)");
    EXPECT_EQ(block.ParamText(2), "");
    EXPECT_EQ(block.ParamText(9), "000000.0000N");
    EXPECT_EQ(block.ParamText(13), "0000000.0000E");
    EXPECT_EQ(block.ParamText(17), "0.00");
    EXPECT_EQ(block.ParamText(21), "");
  }
}

// ---- CRC-32Q over the worked example -------------------------------------------------

// Every single-bit error in bytes 0..35 changes the CRC of those bytes. Through
// Create, a flip either makes the block undecodable (an identifier or route byte
// that gets no character: Create throws) or gives DecodedOk false. The CRC is
// taken over the re-encoded bytes, so a flip that the encoder normalises back
// (operation type digit, selector byte, designator 2 or 4) keeps CrcOk true and
// is caught by the round trip instead; every flip that survives the round trip
// has CrcOk false.
TEST(Crc32Q, EverySingleBitFlipIsCaught) {
  const std::vector<std::uint8_t> original = HexToBytes(Worked);
  const std::set<std::size_t> identOrRouteBytes = {1, 2, 3, 4, 6, 8, 9, 10, 11};
  std::set<std::pair<std::size_t, int>> normalised;
  int thrown = 0;
  for (std::size_t byte = 0; byte < 36; ++byte) {
    for (int bit = 0; bit < 8; ++bit) {
      SCOPED_TRACE(testing::Message() << "byte " << byte << " bit " << bit);
      std::vector<std::uint8_t> flipped = original;
      flipped[byte] = static_cast<std::uint8_t>(flipped[byte] ^ (1u << bit));
      EXPECT_NE(FasCrcText(std::span(flipped.data(), 36)), "52 CE 1B 7B");

      const std::string text = BytesToHex(flipped);
      const std::string error = CreateError(text);
      if (!error.empty()) {
        ++thrown;
        EXPECT_TRUE(identOrRouteBytes.contains(byte));
        EXPECT_EQ(error.rfind("'XX' is not a valid hex byte", 0), 0u) << error;
        continue;
      }
      const TFASDBInfo block(text);
      EXPECT_FALSE(block.DecodedOk());
      if (block.RoundTrip()) {
        EXPECT_FALSE(block.CrcOk());
      } else if (block.CrcOk()) {
        normalised.insert({byte, bit});
      }
    }
  }
  std::set<std::pair<std::size_t, int>> expected = {{0, 0}, {0, 1}, {0, 2}, {0, 3}, {6, 1}, {6, 2}};
  for (int bit = 0; bit < 8; ++bit) expected.insert({7, bit});
  EXPECT_EQ(normalised, expected);
  EXPECT_GT(thrown, 0);
}

// ---- Restricted airports ---------------------------------------------------------------

TEST(RestrictedAirports, RegionsAndDigests) {
  EXPECT_EQ(RestrictedDigests.size(), 26u);
  EXPECT_EQ(RestrictedDigests[8], '#');
  EXPECT_EQ(RestrictedDigests[17], '#');

  struct Case {
    std::string_view ident;
    int hits;
  };
  const Case cases[] = {
      {"UUAA", 1},
      {"UAAA", 1},
      {"UWAA", 1},
      {"UKAA", 0},
      {"UCAA", 0},
      {"U AA", 0},
      {"KUAA", 0},
      {"XLAB", 1},
      {"XRAB", 1},
      {"XUAB", 1},
      {"XWAB", 1},
      {"XAAB", 0},
      {"XXAB", 0},
      {"YXAB", 1},
      {"YAAB", 0},
      {"YYAB", 0},
      {"LSGC", 0},
      // Digests of the identifier without blanks; the hit count is its
      // position in the digest list.
      {"QXRA", 1},
      {"QXRB", 10},
      {"QXR ", 19},
      {"QXRC", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ident);
    std::string pairs;
    for (std::size_t i = 4; i-- > 0;) pairs += CharToCode(c.ident[i]);
    const TFASDBInfo block(WithOwnCrc(WithBytes(Worked, 1, pairs)));
    EXPECT_EQ(block.AirportIdent(), c.ident);
    EXPECT_EQ(block.RestrictHits(), c.hits);
    EXPECT_EQ(block.RangeError(), c.hits > 0);
    EXPECT_TRUE(block.RoundTrip());
    EXPECT_TRUE(block.CrcOk());
    EXPECT_EQ(block.DecodedOk(), c.hits == 0);
    EXPECT_EQ(block.ParamText(2), c.hits > 0 ? std::string("???") : std::string(c.ident));
    EXPECT_EQ(block.Valid(), c.hits == 0);
    EXPECT_EQ(block.ParamText(1), c.hits > 0 ? "???" : "1 (EGNOS)");
  }
}

// ---- Field ranges through whole blocks -----------------------------------------------------

TEST(FieldRanges, TchUnits) {
  struct Case {
    std::string_view pairs;  // bytes 28..29
    double tch;
    bool inFeet;
    std::string_view row14;
    std::string_view row15;
  };
  const Case cases[] = {
      {"2083", 40.0, false, "40.00", "1 (metres)"}, {"2183", 40.05, false, "40.05", "1 (metres)"},
      {"0080", 0.0, false, "0.00", "1 (metres)"},   {"FFFF", 1638.35, false, "1638.35", "1 (metres)"},
      {"FF7F", 3276.7, true, "3276.7", "0 (feet)"}, {"F401", 50.0, true, "50.0", "0 (feet)"},
      {"0000", 0.0, true, "0.0", "0 (feet)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pairs);
    const TFASDBInfo block(WithOwnCrc(WithBytes(Worked, 28, c.pairs)));
    EXPECT_DOUBLE_EQ(block.Tch(), c.tch);
    EXPECT_EQ(block.TchInFeet(), c.inFeet);
    EXPECT_EQ(block.ParamText(14), c.row14);
    EXPECT_EQ(block.ParamText(15), c.row15);
    EXPECT_FALSE(block.RangeError());
    EXPECT_TRUE(block.DecodedOk());  // the units bit is written back
  }
  const TFASDBInfo metres(WithOwnCrc(WithBytes(Worked, 28, "2083")));
  EXPECT_NEAR(metres.TchFeet(), 131.2336, 1e-4);
  EXPECT_DOUBLE_EQ(metres.TchFeet(), 40 / 0.3048);
}

TEST(FieldRanges, FpapDeltas) {
  struct Case {
    std::size_t first;       // 22 latitude, 25 longitude
    std::string_view pairs;  // 24-bit count, lowest byte first
    double degrees;
    bool rangeError;
  };
  const Case cases[] = {
      {22, "00DD6D", 1.0, false},        // +7200000 counts: exactly 1 degree
      {22, "01DD6D", 1.0000001, true},   // +7200001
      {22, "002392", -1.0, false},       // -7200000
      {22, "FF2292", -1.0000001, true},  // -7200001
      {25, "00DD6D", 1.0, false},
      {25, "01DD6D", 1.0000001, true},
      {22, "000080", -8388608 / 7.2e6, true},  // most negative, about -1.16508
      {22, "FFFF7F", 8388607 / 7.2e6, true},   // most positive
      {25, "0000F0", -1048576 / 7.2e6, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.first << " " << c.pairs);
    const TFASDBInfo block(WithOwnCrc(WithBytes(Worked, c.first, c.pairs)));
    const double delta = c.first == 22 ? block.FpapDelta().LatDeg() : block.FpapDelta().LonDeg();
    EXPECT_NEAR(delta, c.degrees, 1e-7);
    EXPECT_EQ(block.RangeError(), c.rangeError);
    EXPECT_TRUE(block.RoundTrip());
    EXPECT_TRUE(block.CrcOk());
    EXPECT_EQ(block.DecodedOk(), !c.rangeError);
  }
}

// Counts of 0.0005 arc second as Bytes hex pairs, lowest byte first.
std::string CountPairs(std::int64_t counts, std::size_t bytes) {
  std::vector<std::uint8_t> b;
  for (std::size_t i = 0; i < bytes; ++i)
    b.push_back(static_cast<std::uint8_t>(static_cast<std::uint64_t>(counts) >> (8 * i)));
  return BytesToHex(b);
}

// Degrees in counts of 0.0005 arc second.
std::int64_t Counts(double degrees) { return std::llround(degrees * 7200000); }

// The worked example with the LTP and the FPAP deltas given in counts, and its own CRC.
std::string WithPositions(std::int64_t ltpLat, std::int64_t ltpLon, std::int64_t deltaLat, std::int64_t deltaLon) {
  std::string text = WithBytes(Worked, 12, CountPairs(ltpLat, 4) + CountPairs(ltpLon, 4));
  text = WithBytes(text, 22, CountPairs(deltaLat, 3) + CountPairs(deltaLon, 3));
  return WithOwnCrc(text);
}

// A position off the earth cannot be right: its block is a range error, while
// the poles and the 180 degree meridian themselves are in range. Counts are
// exact here; one count (0.0005 arc second) beyond a limit is out.
TEST(FieldRanges, PositionsBeyondThePolesAndTheMeridian) {
  struct Case {
    const char* what;
    std::int64_t ltpLat, ltpLon, deltaLat, deltaLon;
    std::string_view row9, row10, row12;
    bool rangeError;
  };
  const std::int64_t lon = Counts(24.25);
  const std::int64_t north = Counts(90);
  const std::int64_t east = Counts(180);
  const Case cases[] = {
      {"LTP at 97.5 N", Counts(97.5), lon, 0, 0, "973000.0000N", "0241500.0000E", "973000.0000N", true},
      {"LTP at the north pole", north, lon, -Counts(0.02), 0, "900000.0000N", "0241500.0000E", "895848.0000N", false},
      {"LTP one count beyond 90 N", north + 1, lon, -Counts(0.02), 0, "900000.0005N", "0241500.0000E", "895848.0005N",
       true},
      {"LTP one count beyond 90 S", -north - 1, lon, Counts(0.02), 0, "900000.0005S", "0241500.0000E", "895848.0005S",
       true},
      {"LTP at 180 E", Counts(60.5), east, 0, -Counts(0.01), "603000.0000N", "1800000.0000E", "603000.0000N", false},
      {"LTP at 180 W", Counts(60.5), -east, 0, Counts(0.01), "603000.0000N", "1800000.0000W", "603000.0000N", false},
      {"LTP one count beyond 180 E", Counts(60.5), east + 1, 0, -Counts(0.01), "603000.0000N", "1800000.0005E",
       "603000.0000N", true},
      {"LTP one count beyond 180 W", Counts(60.5), -east - 1, 0, Counts(0.01), "603000.0000N", "1800000.0005W",
       "603000.0000N", true},
      // 89.98 + 0.02 is 90 exactly on the FAS grid, whatever the sum of the doubles.
      {"FPAP at the north pole", Counts(89.98), lon, Counts(0.02), 0, "895848.0000N", "0241500.0000E", "900000.0000N",
       false},
      {"FPAP beyond 90 N", Counts(89.99), lon, Counts(0.02), 0, "895924.0000N", "0241500.0000E", "900036.0000N", true},
      {"FPAP beyond 90 S", -Counts(89.99), lon, -Counts(0.02), 0, "895924.0000S", "0241500.0000E", "900036.0000S",
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const TFASDBInfo block(WithPositions(c.ltpLat, c.ltpLon, c.deltaLat, c.deltaLon));
    EXPECT_EQ(block.ParamText(9), c.row9);
    EXPECT_EQ(block.ParamText(10), c.row10);
    EXPECT_EQ(block.ParamText(12), c.row12);
    EXPECT_EQ(block.RangeError(), c.rangeError);
    EXPECT_TRUE(block.RoundTrip());
    EXPECT_TRUE(block.CrcOk());
    EXPECT_EQ(block.DecodedOk(), !c.rangeError);
  }
}

// An approach across the 180 degree meridian: the FPAP longitude is taken
// across it, and the delta written back is the one decoded.
TEST(FieldRanges, FpapLongitudeAcrossTheMeridian) {
  struct Case {
    const char* what;
    std::int64_t ltpLon, deltaLon;
    std::string_view row13;
    double fpapLon;
  };
  const Case cases[] = {
      {"179.99 E + 0.03", Counts(179.99), Counts(0.03), "1795848.0000W", -179.98},
      {"179.99 W - 0.03", -Counts(179.99), -Counts(0.03), "1795848.0000E", 179.98},
      {"179.99 E + 0.01 ends on the meridian", Counts(179.99), Counts(0.01), "1800000.0000E", 180},
      {"179.99 W - 0.01 ends on the meridian", -Counts(179.99), -Counts(0.01), "1800000.0000W", -180},
      {"179.99 E - 0.03 stays east", Counts(179.99), -Counts(0.03), "1795736.0000E", 179.96},
      // A delta of over one degree (range error) across the meridian.
      {"179.5 E + 1.1", Counts(179.5), Counts(1.1), "1792400.0000W", -179.4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const TFASDBInfo block(WithPositions(Counts(60.5), c.ltpLon, Counts(0.02), c.deltaLon));
    EXPECT_EQ(block.ParamText(13), c.row13);
    EXPECT_NEAR(block.FpapFas().LonDeg(), c.fpapLon, 1e-9);
    EXPECT_NEAR(block.FpapDelta().LonDeg(), static_cast<double>(c.deltaLon) / 7200000, 1e-9);
    EXPECT_TRUE(block.RoundTrip());
    EXPECT_EQ(block.DecodedOk(), std::llabs(c.deltaLon) <= Counts(1));
  }
}

TEST(FieldRanges, AngleWidthOffsetAndLimits) {
  struct Case {
    std::size_t first;
    std::string_view pairs;
    int row;
    std::string_view text;
    bool rangeError;
  };
  const Case cases[] = {
      {30, "2923", 16, "90.01", true},   {30, "2823", 16, "90.00", false},  {33, "FF", 18, "not provided", false},
      {33, "FE", 18, "2032", false},     {33, "01", 18, "8", false},        {32, "00", 17, "80.00", false},
      {32, "FF", 17, "143.75", false},   {34, "FF", 19, "51.0", false},     {35, "00", 20, "0.0", false},
      {20, "FFFF", 11, "6041.5", false}, {20, "0000", 11, "-512.0", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.first << " " << c.pairs);
    const TFASDBInfo block(WithOwnCrc(WithBytes(Worked, c.first, c.pairs)));
    EXPECT_EQ(block.ParamText(c.row), c.text);
    EXPECT_EQ(block.RangeError(), c.rangeError);
    EXPECT_TRUE(block.RoundTrip());
    EXPECT_EQ(block.DecodedOk(), !c.rangeError);
  }
}

TEST(FieldRanges, AllZeroBlock) {
  const std::string zeros(80, '0');
  const TFASDBInfo block(zeros);
  EXPECT_EQ(block.Provider(), 0);
  EXPECT_EQ(block.AirportIdent(), "    ");
  EXPECT_EQ(block.RunwayNumber(), "00");
  EXPECT_EQ(block.RunwayLetter(), "");
  EXPECT_EQ(block.PerfDesignator(), "0");
  EXPECT_EQ(block.RouteLetter(), " ");
  EXPECT_EQ(block.PathSelector(), "0");
  EXPECT_EQ(block.PathIdent(), "    ");
  EXPECT_DOUBLE_EQ(block.LtpHeight(), -512.0);
  EXPECT_DOUBLE_EQ(block.Tch(), 0.0);
  EXPECT_TRUE(block.TchInFeet());
  EXPECT_DOUBLE_EQ(block.GlidePathAngle(), 0.0);
  EXPECT_DOUBLE_EQ(block.FullCourseWidth(), 160.0);
  EXPECT_DOUBLE_EQ(block.LengthOffset(), 0.0);
  EXPECT_DOUBLE_EQ(block.Hal(), 0.0);
  EXPECT_DOUBLE_EQ(block.Val(), 0.0);
  EXPECT_FALSE(block.RangeError());
  EXPECT_EQ(block.RestrictHits(), 0);
  // The blanks are written back as 20.
  EXPECT_FALSE(block.RoundTrip());
  EXPECT_FALSE(block.DecodedOk());
  EXPECT_EQ(block.EncodedText().substr(0, 32), "00 20 20 20 20 00 00 00 20 20 \r\n");
  // The CRC covers the re-encoded bytes, not the 36 zero bytes of the input
  // (whose CRC is 00 00 00 00).
  EXPECT_NE(block.CalcCrc(), "00 00 00 00");
  EXPECT_EQ(block.CalcCrc(), FasCrcText(HexToBytes("002020202000000020202020" + std::string(48, '0'))));
  EXPECT_EQ(block.ParamText(1), "0 (WAAS)");
  EXPECT_EQ(block.ParamText(9), "000000.0000N");
  EXPECT_EQ(block.ParamText(10), "0000000.0000E");
  EXPECT_EQ(block.ParamText(11), "-512.0");
  EXPECT_EQ(block.ParamText(14), "0.0");
  EXPECT_EQ(block.ParamText(17), "80.00");
  EXPECT_EQ(block.ParamText(18), "0");
}

TEST(FieldRanges, BlankRouteWithDesignatorOne) {
  const TFASDBInfo block(WithOwnCrc(WithBytes(Worked, 6, "01")));
  EXPECT_TRUE(block.DecodedOk());
  EXPECT_EQ(block.EncodedText().substr(18, 3), "01 ");
  EXPECT_EQ(block.ParamText(5), "1");
  EXPECT_EQ(block.ParamText(6), " ");
}

// ---- Real blocks -----------------------------------------------------------------------------

TEST(RealBlocks, DecodeWithTheirPublishedValues) {
  struct Case {
    std::string_view hex;
    std::array<std::string_view, ParamCount> rows;
  };
  const Case cases[] = {
      {blockcases::RealKbtv,
       {"0",
        "0 (WAAS)",
        "KBTV",
        "01",
        "0 (NONE)",
        "0",
        " ",
        "0",
        "W01A",
        "442751.9665N",
        "0730904.0730W",
        "72.6",
        "442920.0680N",
        "0730922.6345W",
        "30.0",
        "0 (feet)",
        "4.00",
        "106.75",
        "1568",
        "40.0",
        "50.0",
        blockcases::RealKbtv,
        "92BEE55B",
        "92BEE55B"}},
      {blockcases::RealLsgc,
       {"0",
        "1 (EGNOS)",
        "LSGC",
        "24",
        "0 (NONE)",
        "0",
        " ",
        "0",
        "E24A",
        "470511.0200N",
        "0064752.8800E",
        "1068.6",
        "470438.9720N",
        "0064647.6460E",
        "15.00",
        "1 (metres)",
        "3.50",
        "105.00",
        "736",
        "40.0",
        "50.0",
        blockcases::RealLsgc,
        "1D00D43F",
        "1D00D43F"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hex);
    const TFASDBInfo block(c.hex);
    EXPECT_TRUE(block.DecodedOk());
    for (int i = 0; i < ParamCount; ++i) {
      EXPECT_EQ(block.ParamText(i), c.rows[static_cast<std::size_t>(i)]) << "row " << i;
    }
  }
}

// ---- Malformed input -------------------------------------------------------------------------

TEST(MalformedInput, BlanksAndLineBreaksBetweenPairsAreIgnored) {
  std::string spaced;
  for (std::size_t i = 0; i < Worked.size(); i += 2) {
    spaced += "  ";
    spaced += Worked.substr(i, 2);
    if (i % 20 == 18) spaced += "\r\n";
  }
  const TFASDBInfo block(spaced);
  const TFASDBInfo plain(Worked);
  EXPECT_TRUE(block.DecodedOk());
  EXPECT_EQ(block.BlockText(), plain.BlockText());
  EXPECT_EQ(block.EncodedText(), plain.EncodedText());
}

TEST(MalformedInput, BadPairThrowsNamingThePair) {
  // The pair is named as the caller wrote it, before upper-casing.
  struct Case {
    std::size_t byte;
    std::string_view pair;
  };
  const Case cases[] = {
      {0, "G0"},
      {1, "G4"},
      {2, "0G"},
      {5, "4G"},
      {6, "DG"},
      {7, "0G"},
      {8, "g1"},
      {12, "8x"},
      {28, "-1"},
      {29, "0G"},
      {33, "+0"},
      {35, "F\t"},
      {21,
       "\xFF"
       "5"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.byte);
    EXPECT_EQ(CreateError(WithBytes(Worked, c.byte, c.pair)), "'" + std::string(c.pair) + "' is not a valid hex byte");
  }
}

TEST(MalformedInput, DigitsThatAreNeverParsed) {
  // Byte 0's second digit and the CRC bytes are only carried as text.
  struct Case {
    const char* what;
    std::string text;
    bool roundTrip;
    bool crcOk;
  };
  const Case cases[] = {
      {"G as operation type", WithBytes(Worked, 0, "1G"), false, true},
      {"tab before the provider digit", WithBytes(Worked, 0, "\t0"), false, true},
      {"G in the CRC", WithBytes(Worked, 39, "7G"), true, false},
      {"tab in the CRC", WithBytes(Worked, 39, "7\t"), true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const TFASDBInfo block(c.text);
    EXPECT_EQ(block.RoundTrip(), c.roundTrip);
    EXPECT_EQ(block.CrcOk(), c.crcOk);
    EXPECT_FALSE(block.DecodedOk());
  }
  // A pair trimmed to one character keeps the default provider.
  EXPECT_EQ(TFASDBInfo(WithBytes(Worked, 0, "\t0")).Provider(), 1);
  EXPECT_EQ(TFASDBInfo(WithBytes(Worked, 39, "7G")).SuppliedCrc(), "52 CE 1B 7G");
}

TEST(MalformedInput, LowerCase) {
  std::string lower(Worked);
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  const TFASDBInfo block(lower);
  EXPECT_FALSE(block.RoundTrip());
  EXPECT_TRUE(block.CrcOk());
  EXPECT_FALSE(block.DecodedOk());
  EXPECT_EQ(block.AirportIdent(), "ABCD");
  EXPECT_EQ(block.BlockText(), TFASDBInfo(Worked).BlockText());
  EXPECT_EQ(block.ParamText(21), Worked);
  EXPECT_EQ(block.SuppliedCrc(), "52 CE 1B 7B");

  // Only the CRC in lower case: it still matches, but the round trip compares
  // with the text as written.
  const TFASDBInfo crcOnly(WithBytes(Worked, 36, "52ce1b7b"));
  EXPECT_TRUE(crcOnly.CrcOk());
  EXPECT_FALSE(crcOnly.RoundTrip());
}

TEST(MalformedInput, CharacterWithNoCodeCannotBeEncoded) {
  struct Case {
    std::size_t byte;
    std::string_view pair;
    std::string_view names;
  };
  const Case cases[] = {
      {3, "1B", "airport identifier 'A?CD'"},
      {4, "FF", "airport identifier '?BCD'"},
      {8, "3A", "reference path identifier 'E09?'"},
      {11, "2F", "reference path identifier '?09Z'"},
      {6, "D8", "route indicator '?'"},
      {6, "F8", "route indicator '?'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.byte);
    const std::string error = CreateError(WithBytes(Worked, c.byte, c.pair));
    EXPECT_EQ(error.rfind("'XX' is not a valid hex byte", 0), 0u) << error;
    EXPECT_NE(error.find(c.names), std::string::npos) << error;
  }
}

// Any 80-character text ends in a block or in EFASDBError, never anything else;
// a block that survives the round trip carries the CRC of its input bytes.
TEST(MalformedInput, RandomTextsEndInABlockOrTheError) {
  std::mt19937 random(20260101);
  constexpr std::string_view kAlphabet = "0123456789ABCDEF0123456789ABCDEFabcdefGgXx\t\x01\xFF\xB0";
  std::uniform_int_distribution<std::size_t> anyChar(0, kAlphabet.size() - 1);
  std::uniform_int_distribution<int> anyDigit(0, 15);
  for (int round = 0; round < 3000; ++round) {
    std::string text(80, '0');
    const bool hexOnly = round % 2 == 0;
    for (char& c : text) c = hexOnly ? "0123456789ABCDEF"[anyDigit(random)] : kAlphabet[anyChar(random)];
    try {
      const TFASDBInfo block(text);
      for (int i = -1; i <= ParamCount; ++i) (void)block.ParamText(i);
      if (block.RoundTrip()) {
        const std::vector<std::uint8_t> bytes = HexToBytes(std::string_view(text).substr(0, 72));
        EXPECT_EQ(block.CalcCrc(), FasCrcText(bytes)) << text;
      }
    } catch (const EFASDBError&) {
    }
  }
}

// ---- Setters after decoding --------------------------------------------------------------

TEST(Setters, StoredValueIsIgnoredEvenWhenOutOfRange) {
  TFASDBInfo cleared("");
  cleared.SetCourseWidth(0);  // the cleared width; Quantize025(0) is below 80
  EXPECT_FALSE(cleared.RangeError());
  cleared.SetCourseWidth(1);
  EXPECT_TRUE(cleared.RangeError());
  // Without all positions Encode writes nothing.
  EXPECT_EQ(cleared.EncodedText(), "");
  EXPECT_FALSE(cleared.Valid());
  TWPRec pos;
  pos.SetDeg(60.5, 24.25);
  cleared.SetLtp(pos, true);
  EXPECT_EQ(cleared.EncodedText(), "");
  EXPECT_EQ(cleared.CalcCrc(), "");
  cleared.SetFpap(pos);
  EXPECT_EQ(cleared.EncodedText().substr(0, 6), "10 00 ");
}

TEST(Setters, StoredValueDoesNotReEncode) {
  TFASDBInfo block(Worked);
  block.SetGlidePathAngle(95);
  ASSERT_TRUE(block.RangeError());
  ASSERT_TRUE(block.Valid());  // a new Encode would now make it false
  block.SetGlidePathAngle(95);
  block.SetLtpHeight(block.LtpHeight());
  block.SetTch("01", 50);
  block.SetLengthOffset(0);
  block.SetCourseWidth(210);
  EXPECT_TRUE(block.Valid());
}

TEST(Setters, CheckFollowsTheEncodeAndRangeErrorStays) {
  TFASDBInfo block(Worked);
  block.SetGlidePathAngle(95);
  EXPECT_TRUE(block.RangeError());
  // Encode ran before the check, so Valid still says no range error.
  EXPECT_TRUE(block.Valid());
  EXPECT_NE(block.EncodedText().find("\r\n1C 25 64 00"), std::string::npos);
  block.SetGlidePathAngle(3);
  EXPECT_TRUE(block.RangeError());
  EXPECT_FALSE(block.Valid());
  EXPECT_NE(block.EncodedText().find("\r\n2C 01 64 00"), std::string::npos);

  // The selector is checked before its Encode.
  TFASDBInfo selector(Worked);
  selector.SetPathSelector("01");
  EXPECT_EQ(selector.PathSelector(), "1");
  EXPECT_TRUE(selector.RangeError());
  EXPECT_FALSE(selector.Valid());
}

TEST(Setters, TchUnitsChangeEvenForTheStoredValue) {
  TFASDBInfo block(Worked);
  const std::string before = block.EncodedText();
  block.SetTch("80", 50);
  EXPECT_FALSE(block.TchInFeet());
  EXPECT_EQ(block.EncodedText(), before);  // equal value: no Encode
  EXPECT_EQ(block.ParamText(14), "50.00");
  EXPECT_EQ(block.ParamText(15), "1 (metres)");
  block.SetTch("80", 1638.4);
  EXPECT_TRUE(block.RangeError());
}

TEST(Setters, LtpMarkedInvalidRaisesRangeError) {
  TFASDBInfo block(Worked);
  TWPRec pos;
  pos.SetDeg(61.25, 25.5);
  block.SetLtp(pos, false);
  EXPECT_FALSE(block.LtpValid());
  EXPECT_TRUE(block.RangeError());
  EXPECT_EQ(block.ParamText(9), "611500.0000N");
  EXPECT_EQ(block.ParamText(10), "0253000.0000E");
}

}  // namespace
