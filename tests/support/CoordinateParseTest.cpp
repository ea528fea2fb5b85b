#include "support/CoordinateParse.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "support/DecimalNumber.h"
#include "support/TextHelpers.h"

namespace {

constexpr auto Lat = TCoordinateAxis::Latitude;
constexpr auto Lon = TCoordinateAxis::Longitude;

// ---- Exact decimals -----------------------------------------------------------------------

TDecimal D(std::string_view text) {
  const std::optional<TDecimal> d = TDecimal::Parse(text);
  EXPECT_TRUE(d.has_value()) << text;
  return d.value_or(TDecimal());
}

TEST(Decimal, ReadsWrittenNumbersAndWritesThemBackAsEntered) {
  struct TCase {
    std::string_view In, Text;
  } cases[] = {
      {"72.60", "72.60"}, {"+072.6", "72.6"}, {"-0.0", "0.0"}, {"-22.3", "-22.3"},
      {".5", "0.5"},      {"7.", "7"},        {"0", "0"},      {"1234567890123456789", "1234567890123456789"},
  };
  for (const TCase& c : cases) EXPECT_EQ(D(c.In).Text(), c.Text) << c.In;
  for (std::string_view bad : {"", ".", "-", "1.2.3", "1,5", "1e3", " 1", "0x10", "12345678901234567890",
                               "0.12345678901234567890", "0.00000000000000000000000000001"}) {
    EXPECT_FALSE(TDecimal::Parse(bad).has_value()) << bad;
  }
  // Zeros before the first other digit are not digits, on either side of the
  // full stop: the smallest grid step in degrees as a double writes
  // 1.3888888888888888e-07, which has 17 digits and 23 decimals.
  EXPECT_TRUE(TDecimal::Parse("0000000000000000000001.5").has_value());
  EXPECT_EQ(D("0.00000013888888888888888").Text(), "0.00000013888888888888888");
  EXPECT_EQ(D("-0.0000000000000000000000000001").Decimals(), 28);
  EXPECT_FALSE(TDecimal::Parse("0.000000138888888888888888888").has_value());
}

// Products that do not fit the digits' 128 bits are refused, not wrapped
// round to a small value.
TEST(Decimal, ArithmeticThatWouldOverflowGivesNothing) {
  const TDecimal big = D("9452287970026112");
  const std::optional<TDecimal> seconds = big.Times(3600);
  ASSERT_TRUE(seconds.has_value());
  EXPECT_EQ(seconds->Text(), "34028236692094003200");
  EXPECT_FALSE(seconds->PlusMagnitude(D("0.0000000000000000001")).has_value());
  EXPECT_EQ(seconds->PlusMagnitude(D("0.000000000000000001"))->Text(), "34028236692094003200.000000000000000001");
  EXPECT_EQ(D("-0.5").Times(0)->Text(), "0.0");
  std::optional<TDecimal> product = D("9999999999999999999");
  for (int i = 0; i < 4 && product; ++i) product = product->Times(4'000'000'000u);
  EXPECT_FALSE(product.has_value());
}

TEST(Decimal, ComparesExactly) {
  EXPECT_EQ(Compare(D("50.8"), D("50.80")), 0);
  EXPECT_LT(Compare(D("50.8"), D("50.800000000000001")), 0);
  EXPECT_GT(Compare(D("-512.0"), D("-512.1")), 0);
  EXPECT_LT(Compare(D("-0.5"), D("0")), 0);
  EXPECT_EQ(Compare(D("-0"), D("0.00")), 0);
  EXPECT_GT(Compare(D("100000000000000"), D("99999999999999.99999")), 0);
}

// Halves go away from zero on the decimal value as written, not on the
// nearest double: 0.3 m is 1.5 steps of 0.2 m and becomes 2.
TEST(Decimal, QuantisesHalvesAwayFromZero) {
  struct TCase {
    std::string_view Value;
    std::uint32_t Num, Den;
    std::int64_t Count;
    bool Exact;
  } cases[] = {
      {"0.3", 1, 5, 2, false},
      {"0.1", 1, 5, 1, false},
      {"-0.3", 1, 5, -2, false},
      {"0.05", 1, 10, 1, false},
      {"-0.05", 1, 10, -1, false},
      {"0.0499999", 1, 10, 0, false},
      {"4", 8, 1, 1, false},
      {"12", 8, 1, 2, false},
      {"11.999", 8, 1, 1, false},
      {"106.75", 1, 4, 427, true},
      {"51.96651", 1, 2000, 103933, false},
      {"51.96675", 1, 2000, 103934, false},
      {"1.005", 1, 100, 101, false},
      // 1.3888888888888888e-07 degree in seconds is a hair below one count.
      {"0.000499999999999999968", 1, 2000, 1, false},
      {"-0.00025", 1, 2000, -1, false},
      {"0.000249999999999999999", 1, 2000, 0, false},
      {"9999999999999999999", 8, 1, 1250000000000000000, false},
  };
  for (const TCase& c : cases) {
    const TDecimal::TQuantized q = D(c.Value).Quantize(c.Num, c.Den);
    EXPECT_EQ(q.Count, c.Count) << c.Value;
    EXPECT_EQ(q.Exact(), c.Exact) << c.Value;
  }
  EXPECT_FALSE(D("9999999999999999999").Quantize(1, 2000).Fits);  // beyond 64 bits of counts
  // A product of the arithmetic, far beyond 64 bits of digits.
  const TDecimal::TQuantized q = D("179.9999999999999999").Times(3600)->Quantize(1, 2000);
  EXPECT_EQ(q.Count, 1296000000);
  EXPECT_TRUE(q.Fits);
}

// ---- Coordinates -------------------------------------------------------------------------------

struct TAccepted {
  std::string_view Text;
  TCoordinateAxis Axis;
  std::string_view Seconds;  // exact signed arc seconds
  std::string_view Entered;
};

// Every form the parser reads, with the exact value it reads and how
// messages show it.
TEST(CoordinateParse, ReadsEveryPastedForm) {
  const TAccepted cases[] = {
      // The block's row text and its compact relatives.
      {"442751.9665N", Lat, "160071.9665",
       "44\xB0"
       "27'51.9665\"N"},
      {"0730904.0730W", Lon, "-263344.0730",
       "73\xB0"
       "09'04.0730\"W"},
      {"N442751.9665", Lat, "160071.9665",
       "44\xB0"
       "27'51.9665\"N"},
      {"442751S", Lat, "-160071",
       "44\xB0"
       "27'51\"S"},
      {"-0730904.073", Lon, "-263344.073",
       "73\xB0"
       "09'04.073\"W"},
      {"730904.073W", Lon, "-263344.073",
       "73\xB0"
       "09'04.073\"W"},
      // ARINC 424 columns.
      {"N4427519665", Lat, "160071.9665",
       "44\xB0"
       "27'51.9665\"N"},
      {"W07309040730", Lon, "-263344.0730",
       "73\xB0"
       "09'04.0730\"W"},
      // Degrees, minutes and seconds with symbols, blanks or colons, letter first or last, or a sign.
      {"44\xB0"
       "27'51.96651\"N",
       Lat, "160071.96651",
       "44\xB0"
       "27'51.96651\"N"},
      {"44 27 51.9665 N", Lat, "160071.9665",
       "44\xB0"
       "27'51.9665\"N"},
      {"n 44:27:51.9665", Lat, "160071.9665",
       "44\xB0"
       "27'51.9665\"N"},
      {"-44 27 51.9665", Lat, "-160071.9665",
       "44\xB0"
       "27'51.9665\"S"},
      {"  073\xB0 09' 04.073''  w ", Lon, "-263344.073",
       "73\xB0"
       "09'04.073\"W"},
      {"44\xBA"
       "27\x92"
       "51.9665\x94"
       "N",
       Lat, "160071.9665",
       "44\xB0"
       "27'51.9665\"N"},
      {"44\xB0"
       "27\xB4"
       "51.9665\"N",
       Lat, "160071.9665",
       "44\xB0"
       "27'51.9665\"N"},
      // No-break spaces between the parts, as a PDF or a word processor pastes them.
      {"44\xA0"
       "27\xA0"
       "51.9665\xA0N",
       Lat, "160071.9665",
       "44\xB0"
       "27'51.9665\"N"},
      {"0 30 00 W", Lon, "-1800",
       "0\xB0"
       "30'00\"W"},
      {"-0 0 0.0005", Lat, "-0.0005",
       "0\xB0"
       "00'00.0005\"S"},
      // Degrees and decimal minutes.
      {"44 27.866108 N", Lat, "160071.96648",
       "44\xB0"
       "27.866108'N"},
      {"44\xB0"
       "27.5'N",
       Lat, "160050.0",
       "44\xB0"
       "27.5'N"},
      // Decimal degrees.
      {"44.464435", Lat, "160071.9660", "44.464435\xB0"},
      {"-73.1511313", Lon, "-263344.07268", "-73.1511313\xB0"},
      {"44.5\xB0N", Lat, "160200.0", "44.5\xB0N"},
      {"+180", Lon, "648000", "180\xB0"},
      {"090", Lat, "324000", "90\xB0"},
  };
  for (const TAccepted& c : cases) {
    TParsedCoordinate out;
    std::string reason;
    ASSERT_TRUE(ParseCoordinate(c.Text, c.Axis, out, reason)) << c.Text << ": " << reason;
    EXPECT_EQ(out.Seconds, D(c.Seconds)) << c.Text << " read as " << out.Seconds.Text();
    EXPECT_EQ(out.Entered(), c.Entered) << c.Text;
  }
}

// Anything that could be read more than one way, or not at all, is refused
// with the reason.
TEST(CoordinateParse, RefusesAmbiguousAndMalformedTexts) {
  const struct {
    std::string_view Text;
    TCoordinateAxis Axis;
    std::string_view Reason;
  } cases[] = {
      {"-44.5N", Lat, "has both a sign and a hemisphere letter"},
      {"44.5E", Lat, "has E or W, which a latitude cannot have"},
      {"73.2 N", Lon, "has N or S, which a longitude cannot have"},
      {"44 60 00 N", Lat, "has minutes above 59"},
      {"44 27 60 N", Lat, "has seconds of 60 or more"},
      {"44 27 59.99999999 N", Lat, ""},  // just below 60: accepted
      {"44,4644", Lat, "has a comma: decimals follow a full stop"},
      {"4427.8661N", Lat,
       "has 4 digits before the full stop: write decimal degrees (44.464435), DDMMSS.ssss (442751.9665N) or "
       "degrees, minutes and seconds apart (44 27 51.9665 N)"},
      {"4427519665", Lat, "has 10 digits before the full stop"},  // the ARINC form needs its letter
      {"N44275196650", Lat, "has 11 digits before the full stop"},
      {"44.5 27 51", Lat, "has decimals in a number other than the last"},
      {"44 27 51 10", Lat, "has more than three numbers"},
      {"44\"27'", Lat, "has a degree, minute or second symbol out of order"},
      {"44\xB0 51.9\"", Lat, "has a degree, minute or second symbol out of order"},
      {"'44", Lat, "has a degree, minute or second symbol without its number"},
      {"N 44 S", Lat, "has more than one hemisphere letter"},
      {"44 N 27", Lat, "has its hemisphere letter between the numbers"},
      {"44 -27", Lat, "has a sign that is not in front"},
      {"N", Lat, "has no number"},
      {"", Lat, "has no number"},
      {"44.4.4", Lat, "has a number that is not one or has too many digits"},
      {"44 27 51.12345678901234567890", Lat, "has a number that is not one or has too many digits"},
      {"abc", Lat, "is not a coordinate"},
      // Degrees and minutes that lost their hemisphere; decimal degrees keep the sign convention.
      {"0730904.0730", Lon, "has no hemisphere: add E or W (or a sign)"},
      {"442751.9665", Lat, "has no hemisphere: add N or S (or a sign)"},
      {"44 27 51.9665", Lat, "has no hemisphere"},
      {"44\xB0"
       "27.5'",
       Lat, "has no hemisphere"},
      {"44.5", Lat, ""},
      {"+0730904.0730", Lon, ""},
      // Degrees of so many digits that their seconds overflow.
      {"9452287970026112 00 00.0000000000000000001 N", Lat, "has more digits than a coordinate can have"},
      {"44\xC2\xB0"
       "27'",
       Lat, "is not a coordinate"},  // UTF-8 reaches the core only converted
  };
  for (const auto& c : cases) {
    TParsedCoordinate out;
    std::string reason;
    const bool ok = ParseCoordinate(c.Text, c.Axis, out, reason);
    if (c.Reason.empty()) {
      EXPECT_TRUE(ok) << c.Text << ": " << reason;
    } else {
      EXPECT_FALSE(ok) << c.Text;
      EXPECT_TRUE(reason.starts_with(c.Reason)) << c.Text << ": " << reason;
    }
  }
}

// Symbols, blanks and the minus sign of UTF-8 texts (pasted from a PDF or a
// word processor) reach the parser as their Windows-1252 stand-ins.
TEST(CoordinateParse, TypographicSymbolsOfUtf8TextsReachItConverted) {
  const struct {
    const char* Utf8;
    std::string_view Seconds;
  } cases[] = {
      {"44\xC2\xB0"
       "27\xE2\x80\xB2"
       "51.9665\xE2\x80\xB3N",
       "160071.9665"},
      {"44\xC2\xA0"
       "27\xC2\xA0"
       "51.9665\xC2\xA0N",
       "160071.9665"},  // no-break spaces
      {"44\xE2\x80\xAF"
       "27\xE2\x80\xAF"
       "51.9665\xE2\x80\xAFN",
       "160071.9665"},  // narrow no-break spaces
      {"\xE2\x88\x92"
       "44 27 51.9665",
       "-160071.9665"},  // minus sign
      {"\xE2\x88\x92"
       "44.5",
       "-160200.0"},
  };
  for (const auto& c : cases) {
    TParsedCoordinate out;
    std::string reason;
    const std::string text = Utf8ToWin1252(c.Utf8);
    ASSERT_TRUE(ParseCoordinate(text, Lat, out, reason)) << c.Utf8 << ": " << reason;
    EXPECT_EQ(out.Seconds, D(c.Seconds)) << c.Utf8;
  }
  // A minus sign shows as one in a message, not as "?".
  EXPECT_EQ(Win1252ToUtf8(Utf8ToWin1252("\xE2\x88\x92"
                                        "44 60 N")),
            "-44 60 N");
}

TEST(CoordinateParse, RowTextOfACountIsFormat4) {
  EXPECT_EQ(FasCoordinateText(320143933, Lat), "442751.9665N");
  EXPECT_EQ(FasCoordinateText(-526688146, Lon), "0730904.0730W");
  EXPECT_EQ(FasCoordinateText(0, Lat), "000000.0000N");
  EXPECT_EQ(FasCoordinateText(0, Lon), "0000000.0000E");
  EXPECT_EQ(FasCoordinateText(-1, Lat), "000000.0005S");
  EXPECT_EQ(FasCoordinateText(180 * FasCountsPerDegree, Lon), "1800000.0000E");
  EXPECT_EQ(FasCoordinateText(-90 * FasCountsPerDegree, Lat), "900000.0000S");
  // One count short of a full minute carries nothing.
  EXPECT_EQ(FasCoordinateText(60 * 2000 - 1, Lat), "000059.9995N");
}

}  // namespace
