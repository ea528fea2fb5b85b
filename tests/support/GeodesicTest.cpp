#include "support/Geodesic.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

#include "support/Angles.h"
#include "support/Position.h"
#include "tests/common/GeometryCases.h"

namespace {

constexpr double Deg = std::numbers::pi / 180;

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

// ---- The direct problem -------------------------------------------------------------

namespace direct {

// Metres between two positions (degrees), by the inverse.
double Gap(double lat1, double lon1, double lat2, double lon2) {
  double fwd = 0, back = 0, dist = 0;
  GeodesicInverse(lat1 * Deg, lon1 * Deg, lat2 * Deg, lon2 * Deg, fwd, back, dist);
  return dist;
}

double AngleGap(double a, double b) { return std::fabs(std::remainder(a - b, 360.0)); }

TEST(GeodesicDirect, IndependentLinesToTheMillimetre) {
  for (const geometrycases::TDirectCase& c : geometrycases::DirectCases) {
    double lat = 0, lon = 0, az = 0;
    GeodesicDirect(c.Lat1 * Deg, c.Lon1 * Deg, c.Az1, c.Dist, lat, lon, az);
    EXPECT_LT(Gap(lat / Deg, lon / Deg, c.Lat2, c.Lon2), 0.001) << c.Name;
    EXPECT_LT(AngleGap(az, c.Az2), 1e-9) << c.Name;
    EXPECT_GE(az, 0) << c.Name;
    EXPECT_LT(az, 360) << c.Name;
    EXPECT_LE(std::fabs(lon), std::numbers::pi) << c.Name;
  }
}

// Out and back through the inverse, over latitudes, azimuths and distances
// from a metre to half the earth (short of the antipodal region, where the
// inverse may not converge).
TEST(GeodesicDirect, TheInverseLeadsBackToTheSameLine) {
  for (double lat1 : {-89.5, -45.0, 0.0, 30.0, 60.5, 89.9})
    for (double az1 : {0.0, 37.5, 90.0, 179.0, 271.25})
      for (double dist : {1.0, 305.0, 18520.0, 1.0e6, 1.5e7}) {
        double lat2 = 0, lon2 = 0, az2 = 0;
        GeodesicDirect(lat1 * Deg, 0.3, az1, dist, lat2, lon2, az2);
        double fwd = 0, back = 0;
        double s = 0;
        GeodesicInverse(lat1 * Deg, 0.3, lat2, lon2, fwd, back, s);
        EXPECT_NEAR(s, dist, 1e-4) << lat1 << " " << az1 << " " << dist;
        // The inverse keeps its intermediates in doubles: a metre's line a
        // tenth of a degree from the pole comes back within 1.4e-8 degree.
        EXPECT_LT(AngleGap(fwd, az1), 1e-7) << lat1 << " " << az1 << " " << dist;
        EXPECT_LT(AngleGap(back + 180, az2), 1e-7) << lat1 << " " << az1 << " " << dist;
      }
}

TEST(GeodesicDirect, DegenerateInputs) {
  double lat = 1, lon = 1, az = 1;
  // No distance: the same point, the azimuth folded.
  GeodesicDirect(0.5, 3.5, -90, 0, lat, lon, az);
  EXPECT_DOUBLE_EQ(lat, 0.5);
  EXPECT_NEAR(lon, 3.5 - 2 * std::numbers::pi, 1e-15);
  EXPECT_DOUBLE_EQ(az, 270);
  // Backwards and forwards are the same line.
  double latB = 0, lonB = 0, azB = 0;
  GeodesicDirect(0.7, 0.1, 200, -5000, lat, lon, az);
  GeodesicDirect(0.7, 0.1, 20, 5000, latB, lonB, azB);
  EXPECT_NEAR(lat, latB, 1e-15);
  EXPECT_NEAR(lon, lonB, 1e-15);
  EXPECT_NEAR(AngleGap(az, azB + 180), 0, 1e-9);
  // From the south pole, azimuth A leaves along the meridian Lon1 + A.
  GeodesicDirect(-90 * Deg, 0, 30, 100000, lat, lon, az);
  EXPECT_NEAR(lon / Deg, 30, 1e-9);
  EXPECT_NEAR(az, 0, 1e-9);
  GeodesicDirect(std::nan(""), 0, 30, 1, lat, lon, az);
  EXPECT_TRUE(std::isnan(lat) && std::isnan(lon) && std::isnan(az));
  GeodesicDirect(0, 0, 30, std::numeric_limits<double>::infinity(), lat, lon, az);
  EXPECT_TRUE(std::isnan(lat));
}

}  // namespace direct

}  // namespace
