#include "support/uCalcs.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

#include "support/DMSConv.h"

namespace {

constexpr double Deg = std::numbers::pi / 180;

TEST(Units, FeetAndMetres) {
  EXPECT_EQ(MetresToFeet(0.3048), 1.0);
  EXPECT_EQ(FeetToMetres(1.0), 0.3048);
  EXPECT_NEAR(MetresToFeet(15.25), 50.0328, 0.0001);
  EXPECT_NEAR(MetresToFeet(40), 131.2336, 0.0001);
}

TEST(Rounding, RoundNearestHalvesToEven) {
  EXPECT_EQ(RoundNearest(2.5), 2);
  EXPECT_EQ(RoundNearest(3.5), 4);
  EXPECT_EQ(RoundNearest(-2.5), -2);
  EXPECT_EQ(RoundNearest(-2.6), -3);
  EXPECT_EQ(RoundNearest(std::numeric_limits<double>::quiet_NaN()), INT64_MIN);
  EXPECT_EQ(RoundNearest(1e300), INT64_MIN);
}

TEST(Rounding, RoundToFiveAndSteps) {
  const std::pair<double, double> five[] = {{12.4, 10}, {13, 15}, {17, 15}, {18, 20}, {2.5, 0},
                                            {0.6, 0},   {0, 0},   {5, 5},   {10, 10}, {599999.6, 600000}};
  for (auto [x, expected] : five) EXPECT_EQ(RoundToFive(x), expected) << x;
  EXPECT_EQ(RoundDownToStep(10, 10), 0);
  EXPECT_EQ(RoundDownToStep(10, 12), 10);
  EXPECT_EQ(RoundDownToStep(10, 3), 0);
  EXPECT_EQ(RoundUpToStep(10, 12), 20);
  EXPECT_EQ(RoundUpToStep(10, 10), 10);
  EXPECT_EQ(RoundUpToStep(10, -5), 0);
  EXPECT_EQ(RoundUpToStep(0, -7.9), -7);
  EXPECT_EQ(RoundDownToStep(-1, 7.9), 7);
  // Large values: still exact below 2^53, and where the step vanishes beside
  // X the result stands instead of stepping forever.
  EXPECT_EQ(RoundUpToStep(7, 1e15), 1000000000000001.0);
  EXPECT_EQ(RoundDownToStep(7, 1e15), 999999999999994.0);
  EXPECT_EQ(RoundUpToStep(1, 1e16), 1e16);
  EXPECT_EQ(RoundDownToStep(10, 1e18), 1e18);
  EXPECT_EQ(RoundUpToStep(10, 1e300), 1e300);
}

TEST(Position, SetAssignClear) {
  TWPRec a;
  EXPECT_FALSE(a.Valid());
  a.SetDeg(60.5, -24.25);
  EXPECT_TRUE(a.Valid());
  EXPECT_FALSE(a.Radians());
  EXPECT_DOUBLE_EQ(a.LatRad(), 60.5 * Deg);
  TWPRec b;
  EXPECT_TRUE(b.Assign(a));
  EXPECT_TRUE(b.Valid());
  EXPECT_EQ(b.LatDeg(), 60.5);
  EXPECT_EQ(b.LonDeg(), -24.25);
  b.Clear();
  EXPECT_FALSE(b.Valid());
  EXPECT_EQ(b.LatDeg(), 0.0);
  TWPRec unset;
  EXPECT_TRUE(b.Assign(unset));
  EXPECT_FALSE(b.Valid());
}

TEST(Position, RoundSecondsSnapsToHalfThousandthsOfASecond) {
  struct Case {
    double lat, lon, expectedLat, expectedLon;
  };
  const Case cases[] = {
      {DMSToDeg(60, 10, 12.00024), -24.5, DMSToDeg(60, 10, 12.0), -24.5},
      {DMSToDeg(60, 10, 12.00026), 0, DMSToDeg(60, 10, 12.0005), 0},
      {-DMSToDeg(33, 56, 45.99976), DMSToDeg(151, 10, 37.99974), -DMSToDeg(33, 56, 46.0),
       DMSToDeg(151, 10, 37.9995)},
      {DMSToDeg(59, 59, 59.99976), 0, 60.0, 0},  // reaching 60 seconds adds a minute
  };
  for (const auto& c : cases) {
    TWPRec p;
    p.SetDeg(c.lat, c.lon);
    p.RoundSeconds();
    EXPECT_EQ(p.LatDeg(), c.expectedLat) << c.lat;
    EXPECT_EQ(p.LonDeg(), c.expectedLon) << c.lon;
    EXPECT_FALSE(p.Radians());
    EXPECT_TRUE(p.Valid());
  }
}

TEST(Geodesic, NormalizeAzimuth) {
  EXPECT_EQ(NormalizeAzimuth(-90, 0), 270);
  EXPECT_EQ(NormalizeAzimuth(725, 0), 5);
  EXPECT_EQ(NormalizeAzimuth(360, 0), 360);
  EXPECT_EQ(NormalizeAzimuth(350, 20), 10);
  EXPECT_TRUE(std::isinf(NormalizeAzimuth(std::numeric_limits<double>::infinity(), 0)));
}

struct GeodesicCase {
  const char* what;
  double lat1, lon1, lat2, lon2;  // degrees
  double fwd, back, dist;         // degrees, metres
};

TEST(Geodesic, KnownLinesToTheMillimetre) {
  const GeodesicCase cases[] = {
      {"equator, one degree east", 0, 0, 0, 1, 90, 270, 111319.491},
      {"meridian, one degree north", 0, 0, 1, 0, 0, 180, 110574.389},
      {"pole to pole", 90, 0, -90, 0, 180, 360, 20003931.459},
      {"one second of latitude at 60N", 60, 0, 60 + 1 / 3600.0, 0, 0, 180, 30.948},
      // Eastwards along a parallel the line starts a hair north of east.
      {"one second of longitude at 60N", 60, 0, 60, 1 / 3600.0, 89.99987972, 270.00012028, 15.500},
  };
  for (const auto& c : cases) {
    double fwd = 0, back = 0, dist = 0;
    GeodesicInverse(c.lat1 * Deg, c.lon1 * Deg, c.lat2 * Deg, c.lon2 * Deg, fwd, back, dist);
    EXPECT_NEAR(dist, c.dist, 0.0005) << c.what;
    EXPECT_NEAR(fwd, c.fwd, 1e-6) << c.what;
    EXPECT_NEAR(back, c.back, 1e-6) << c.what;
  }
}

TEST(Geodesic, CoincidentPointsAndDirections) {
  double fwd = -1, back = -1, dist = -1;
  GeodesicInverse(0.5, 0.2, 0.5, 0.2, fwd, back, dist);
  EXPECT_EQ(fwd, 0);
  EXPECT_EQ(back, 180);
  EXPECT_EQ(dist, 0);
  GeodesicInverse(60 * Deg, 25 * Deg, 60.01 * Deg, 24.99 * Deg, fwd, back, dist);  // north-west
  EXPECT_GT(fwd, 270);
  EXPECT_LT(fwd, 360);
}

TEST(Geodesic, NearlyAntipodalPointsGiveFiniteValues) {
  double fwd = 0, back = 0, dist = 0;
  GeodesicInverse(0, 0, 0.5 * Deg, 179.7 * Deg, fwd, back, dist);
  EXPECT_TRUE(std::isfinite(fwd));
  EXPECT_TRUE(std::isfinite(back));
  EXPECT_TRUE(std::isfinite(dist));
  EXPECT_GT(dist, 19000000);
}

TEST(Geodesic, DistanceToReadsRecordsInDegrees) {
  TWPRec a, b;
  a.SetDeg(0, 0);
  b.SetDeg(0, 1);
  double az = 0, dist = 0;
  a.DistanceTo(b, az, dist);
  EXPECT_NEAR(dist, 111319.491, 0.0005);
  EXPECT_NEAR(az, 90, 1e-9);
}

}  // namespace
