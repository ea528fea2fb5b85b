#include "support/Angles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <stdexcept>

namespace {

TEST(AngleConversion, PiAndHalfCircleAreExact) {
  EXPECT_EQ(RadToDeg(std::numbers::pi), 180.0);
  EXPECT_EQ(DegToRad(180.0), std::numbers::pi);
  EXPECT_EQ(DegToRad(90.0), std::numbers::pi / 2);
  EXPECT_EQ(RadToDeg(0.0), 0.0);
}

TEST(AngleConversion, DMSToDegTakesItsSignFromDegreesAlone) {
  EXPECT_EQ(DMSToDeg(-33, 30, 0), -33.5);
  EXPECT_EQ(DMSToDeg(0, 30, 0), 0.5);
  EXPECT_EQ(DMSToDeg(60, 30, 0), 60.5);
  EXPECT_EQ(DMSToDeg(24, 15, 0), 24.25);
  EXPECT_DOUBLE_EQ(DMSToDeg(60, 19, 2.12341), 60.317256502777777);
}

struct DMSCase {
  double x;
  std::int32_t deg, min;
  double secLow, secHigh;  // Sec must lie in [secLow, secHigh]
};

TEST(AngleConversion, DegToDMSCarriesSecondsThatPrintAsSixty) {
  const DMSCase cases[] = {
      {60.5, 60, 30, 0, 0},
      {-60.5, -60, 30, 0, 0},
      {24.9999999999, 25, 0, -0.00005, 0},  // not 24 59 60
      {0.999999999, 1, 0, -0.00005, 0},
      {-0.5, 0, 30, 0, 0},  // the sign cannot be carried by Deg = 0
      {33.946111111, 33, 56, 45.99999, 46.00001},
      {59.99999998889, 60, 0, -0.00005, 0},  // 59 59 59.99996
  };
  for (const auto& c : cases) {
    std::int32_t d = 0, m = 0;
    double s = 0;
    DegToDMS(c.x, d, m, s);
    EXPECT_EQ(d, c.deg) << c.x;
    EXPECT_EQ(m, c.min) << c.x;
    EXPECT_GE(s, c.secLow) << c.x;
    EXPECT_LE(s, c.secHigh) << c.x;
  }
}

// SplitDMS keeps the sign apart and carries nothing: the printer carries
// seconds that show 60 at its own number of decimals.
TEST(AngleConversion, SplitDMSKeepsTheSignAndCarriesNothing) {
  const struct {
    double x;
    bool negative;
    std::int32_t deg, min;
    double secLow, secHigh;
  } cases[] = {
      {-0.5, true, 0, 30, 0, 0},
      {0.5, false, 0, 30, 0, 0},
      {-60.5, true, 60, 30, 0, 0},
      {0.999999999, false, 0, 59, 59.99999, 60},
      {59.99999998889, false, 59, 59, 59.99995, 59.99997},  // 59 59 59.99996
      {-0.0, false, 0, 0, 0, 0},
  };
  for (const auto& c : cases) {
    const TDMS split = SplitDMS(c.x);
    EXPECT_EQ(split.Negative, c.negative) << c.x;
    EXPECT_EQ(split.Deg, c.deg) << c.x;
    EXPECT_EQ(split.Min, c.min) << c.x;
    EXPECT_GE(split.Sec, c.secLow) << c.x;
    EXPECT_LE(split.Sec, c.secHigh) << c.x;
  }
  EXPECT_THROW(SplitDMS(std::numeric_limits<double>::quiet_NaN()), std::out_of_range);
}

TEST(Angles, WrapLongitudeTakesWholeTurnsOffBeyond180) {
  EXPECT_EQ(WrapLongitude(180.02), -179.98);
  EXPECT_EQ(WrapLongitude(-180.02), 179.98);
  EXPECT_EQ(WrapLongitude(-359.97), -359.97 + 360);  // exact: one whole turn added
  EXPECT_EQ(WrapLongitude(180), 180);
  EXPECT_EQ(WrapLongitude(-180), -180);
  EXPECT_EQ(WrapLongitude(24.25), 24.25);
}

TEST(AngleConversion, DegToDMSRefusesAnglesItCannotCount) {
  std::int32_t d = 0, m = 0;
  double s = 0;
  EXPECT_THROW(DegToDMS(std::numeric_limits<double>::quiet_NaN(), d, m, s), std::out_of_range);
  EXPECT_THROW(DegToDMS(std::numeric_limits<double>::infinity(), d, m, s), std::out_of_range);
  EXPECT_THROW(DegToDMS(-1e300, d, m, s), std::out_of_range);
  EXPECT_NO_THROW(DegToDMS(2147483000.0, d, m, s));
}

TEST(Angles, NormalizeAzimuthFoldsInto0To360) {
  EXPECT_EQ(NormalizeAzimuth(-90, 0), 270);
  EXPECT_EQ(NormalizeAzimuth(725, 0), 5);
  EXPECT_EQ(NormalizeAzimuth(360, 0), 360);
  EXPECT_EQ(NormalizeAzimuth(350, 20), 10);
  EXPECT_TRUE(std::isinf(NormalizeAzimuth(std::numeric_limits<double>::infinity(), 0)));
}

}  // namespace
