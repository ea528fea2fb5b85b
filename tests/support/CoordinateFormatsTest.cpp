#include <gtest/gtest.h>

#include <limits>

#include "support/Angles.h"
#include "support/CoordinateFormats.h"
#include "support/Position.h"
#include "support/TextHelpers.h"

namespace {

// 60 19 02.12341 N, 24 57 48.5 W
const double SampleLat = DMSToDeg(60, 19, 2.12341);
const double SampleLon = -DMSToDeg(24, 57, 48.5);

struct FormatCase {
  std::int32_t fmt;
  const char* expected;
};

TEST(FormatLatLon, EveryRecipeOnTheSamplePosition) {
  const FormatCase cases[] = {
      {1, "601902N 0245749W"},
      {2, "601902.1N 0245748.5W"},
      {3, "601902.12N 0245748.50W"},
      {4, "601902.1234N 0245748.5000W"},
      {10, "60 19 02 N 024 57 49 W"},
      {300, "601902N0245749W"},
      {310, "601902N0245749W"},
      {30, "N 60:19:02.1234|W 024:57:48.5000"},
      {100, "N 60:19:02.1234|W 024:57:48.5000"},
      {320, "N 60:19:02.1234|W 024:57:48.5000"},
      {31, "N 60:19:02|W 024:57:49"},
      {32, "N 60:19:02.12|W 024:57:48.50"},
      {34, "N 60:19:02.1234|W 024:57:48.5"},
      {33, "60:19:02.1234|-024:57:48.5000"},
      {210, "60%2019%2002.1234%20-24%2057%2048.5000"},
      {50, "6019N02458W"},
      {51, "N 60:19|W 024:58"},
      {410, "N 60 19.04  W 024 57.81"},
      {420, "60 19.04N  024 57.81W"},
      {421, "6019.04N  02457.81W"},
      {423, "60 19.04N|024 57.81W"},
      {422, "N60190212 W024574850"},
      {432, "60 19 02 N  024 57 49 W"},
      {500, "60:19:02.12341N  24:57:48.50000W"},
      {600, "60|19|02|N|024|57|49|W"},
      {604, "60|19|02.1234|N|024|57|48.5000|W"},
      {605, "60|19|02.12341|N|024|57|48.50000|W"},
      {903,
       "60\xB0"
       "19'02.12\"N 024\xB0"
       "57'48.50\"W (WGS84)"},
      {301, "\t| 601902N0245749W\t|\t|\t|\t|| YES\t|"},
      {302, "\t| 601902N0245749W\t\t|"},
      {71, "60.317256502778,-24.963472222222"},
      {72, "-24.963472222222,60.317256502778"},
      {80, "POINT (-24.963472222222 60.317256502778)"},
      {81, "-24.963472222222 60.317256502778"},
      {710, "60.317256502777781 -24.963472222222222"},
      {12, "Virhe"},
      {800, "Virhe"},
      {7, ""},
      {-1, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(FormatLatLon(c.fmt, SampleLat, SampleLon, 0), c.expected) << "format " << c.fmt;
}

TEST(FormatLatLon, SecondsThatRoundToSixtyCarryIntoMinutesAndDegrees) {
  EXPECT_EQ(FormatLatLon(4, DMSToDeg(59, 59, 59.99996), 0, 0), "600000.0000N 0000000.0000E");
  EXPECT_EQ(FormatLatLon(1, DMSToDeg(59, 59, 59.6), 0, 0), "600000N 0000000E");
  EXPECT_EQ(FormatLatLon(32, DMSToDeg(10, 59, 59.996), 0, 0), "N 11:00:00.00|E 000:00:00.00");
  EXPECT_EQ(FormatLatLon(410, DMSToDeg(10, 59, 59.9), 0, 0), "N 11 00.00  E 000 00.00");
  EXPECT_EQ(FormatLatLon(50, DMSToDeg(10, 59, 40), 0, 0), "1100N00000E");
}

// Five decimals show 59.99996 seconds as they are: only a text that shows 60
// is carried, at the precision it is printed with.
TEST(FormatLatLon, FiveDecimalsCarryOnlyWhatPrintsAsSixty) {
  const FormatCase cases[] = {
      {500, "59:59:59.99996N  0:00:00.00000E"},
      {605, "59|59|59.99996|N|000|00|00.00000|E"},
      {604, "60|00|00.0000|N|000|00|00.0000|E"},
      {905,
       "60\xB0"
       "00'00.0000\"N 000\xB0"
       "00'00.0000\"E (WGS84)"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FormatLatLon(c.fmt, DMSToDeg(59, 59, 59.99996), 0, 0), c.expected) << "format " << c.fmt;
  }
  EXPECT_EQ(FormatLatLon(500, DMSToDeg(59, 59, 59.999996), 0, 0), "60:00:00.00000N  0:00:00.00000E");
  EXPECT_EQ(FormatLatLon(605, -DMSToDeg(0, 59, 59.999996), 0, 0), "01|00|00.00000|S|000|00|00.00000|E");
}

// The signed formats keep the sign of a value within one degree of zero.
TEST(FormatLatLon, SignedDegreesKeepTheSignBelowOneDegree) {
  const struct {
    std::int32_t fmt;
    double lat, lon;
    const char* expected;
  } cases[] = {
      {33, -0.5, -0.5, "-00:30:00.0000|-000:30:00.0000"},
      {33, 0.5, 0.5, "00:30:00.0000|000:30:00.0000"},
      {33, -0.99999999999, -1.5, "-01:00:00.0000|-001:30:00.0000"},
      {210, -0.5, -0.5, "-0%2030%2000.0000%20-0%2030%2000.0000"},
      {210, -10.25, 0.25, "-10%2015%2000.0000%200%2015%2000.0000"},
      {4, -0.5, -0.5, "003000.0000S 0003000.0000W"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FormatLatLon(c.fmt, c.lat, c.lon, 0), c.expected) << "format " << c.fmt << " " << c.lat;
  }
}

TEST(FormatLatLon, HemispheresAndTheCodecsFormat) {
  EXPECT_EQ(FormatLatLon(4, -33.946111111, 151.177222222, 0), "335646.0000S 1511038.0000E");
  EXPECT_EQ(ExtractWord(1, FormatLatLon(4, -33.946111111, 151.177222222, 0), ' '), "335646.0000S");
  EXPECT_EQ(ExtractWord(2, FormatLatLon(4, -33.946111111, 151.177222222, 0), ' '), "1511038.0000E");
  EXPECT_EQ(FormatLatLon(4, 0, -0.5, 0), "000000.0000N 0003000.0000W");
  EXPECT_EQ(FormatLatLon(4, 60.5, 24.25, 0), "603000.0000N 0241500.0000E");
}

TEST(FormatLatLon, HeightOnlyInFormat73) {
  EXPECT_EQ(FormatLatLon(73, 1.5, -2.25, 100), "1.500000000000\t-2.250000000000\t30.48");
  TWPRec p;
  p.SetDeg(1.5, -2.25);
  EXPECT_EQ(FormatPosition(73, p), "1.500000000000\t-2.250000000000\t0.00");
  EXPECT_EQ(FormatPosition(4, p), "013000.0000N 0021500.0000W");
}

TEST(FormatLatLon, PositionsThatCannotBeWrittenGiveTheEmptyText) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  for (std::int32_t fmt : {4, 71, 12, 7}) {
    EXPECT_EQ(FormatLatLon(fmt, nan, 0, 0), "") << fmt;
    EXPECT_EQ(FormatLatLon(fmt, 0, inf, 0), "") << fmt;
    EXPECT_EQ(FormatLatLon(fmt, 1e300, 0, 0), "") << fmt;
  }
}

TEST(FormatSeconds, KindsAndTheFullMinute) {
  std::int32_t carry = 7;
  std::string text = "unchanged";
  FormatSeconds(0, carry, text, 2.5);
  EXPECT_EQ(text, "03");
  FormatSeconds(20, carry, text, 1.0);
  EXPECT_EQ(text, "01.00000000000000000000");
  FormatSeconds(2, carry, text, -59.996);
  EXPECT_EQ(text, "00.00");
  EXPECT_EQ(carry, 8);
  text = "kept";
  FormatSeconds(6, carry, text, 1.0);
  EXPECT_EQ(text, "kept");
  FormatSeconds(2, carry, text, 600.0);  // not a full minute, only looks like one
  EXPECT_EQ(text, "600.00");
  EXPECT_EQ(carry, 8);
  EXPECT_EQ(StripTrailingZeros("48.5000"), "48.5");
  EXPECT_EQ(StripTrailingZeros("48.0000"), "48");
  EXPECT_EQ(StripTrailingZeros("400"), "4");
}

}  // namespace
