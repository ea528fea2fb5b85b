#include "geometry/FasGeometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "codec/FasDataBlock.h"
#include "tests/common/BlockCases.h"
#include "tests/common/GeometryCases.h"

namespace {

using geometrycases::TPoint;

// Metres between a computed and an expected position.
double Gap(const TGeoPoint& p, const TPoint& expected) { return GeoInverse(p, {expected.Lat, expected.Lon}).DistanceM; }

// The worked example with the hex digits from Offset (counted in digits)
// replaced; the CRC is left as it is, which the geometry does not read.
std::string Patched(std::size_t offset, const std::string& digits) {
  std::string hex(blockcases::Worked);
  hex.replace(offset, digits.size(), digits);
  return hex;
}

TEST(FasGeometry, RealBlocksAgainstAnIndependentComputation) {
  for (const geometrycases::TGeometryCase& c : geometrycases::GeometryCases) {
    const TFASDBInfo block(c.Hex);
    const TGeometryResult r = ComputeFasGeometry(block);
    ASSERT_TRUE(r.Geometry) << c.Name << ": " << r.Problem;
    const TFasGeometry& g = *r.Geometry;
    EXPECT_LT(Gap(g.Ltp, c.Ltp), 0.001) << c.Name;
    EXPECT_LT(Gap(g.Fpap, c.Fpap), 0.001) << c.Name;
    EXPECT_LT(Gap(g.Garp, c.Garp), 0.001) << c.Name;
    EXPECT_LT(Gap(g.Start, c.Start), 0.001) << c.Name;
    EXPECT_LT(Gap(g.LeftEnd, c.LeftEnd), 0.001) << c.Name;
    EXPECT_LT(Gap(g.RightEnd, c.RightEnd), 0.001) << c.Name;
    EXPECT_NEAR(g.CourseDeg, c.CourseDeg, 1e-6) << c.Name;
    EXPECT_NEAR(g.DistanceM, c.DistanceM, 0.001) << c.Name;
    EXPECT_NEAR(g.FullScaleAngleDeg, c.FullScaleAngleDeg, 1e-6) << c.Name;
    ASSERT_EQ(g.GlidePath.size(), c.HeightsM.size()) << c.Name;
    for (std::size_t i = 0; i < c.HeightsM.size(); ++i) {
      EXPECT_EQ(g.GlidePath[i].Nm, static_cast<int>(i));
      EXPECT_NEAR(g.GlidePath[i].HeightM, c.HeightsM[i], 0.001) << c.Name << " at " << i << " NM";
      // Each mark stands on the extended course, i NM before the LTP.
      const TGeoPoint ground = PointBeforeThreshold(g, 1852.0 * static_cast<double>(i));
      EXPECT_NEAR(GeoInverse(g.Ltp, ground).DistanceM, 1852.0 * static_cast<double>(i), 0.001);
    }
    // The longitudes are folded, also for an FPAP across the antimeridian.
    for (const TGeoPoint& p : {g.Ltp, g.Fpap, g.Garp, g.Start, g.LeftEnd, g.RightEnd}) {
      EXPECT_GE(p.Lon, -180) << c.Name;
      EXPECT_LT(p.Lon, 180) << c.Name;
    }
  }
}

TEST(FasGeometry, ThresholdLimitsLieAtRightAnglesToTheCourse) {
  const TFasGeometry g = *ComputeFasGeometry(TFASDBInfo(blockcases::RealKbtv)).Geometry;
  EXPECT_NEAR(g.CourseWidthM, 106.75, 1e-9);
  const TGeoInverse left = GeoInverse(g.Ltp, g.LeftAtLtp);
  const TGeoInverse right = GeoInverse(g.Ltp, g.RightAtLtp);
  EXPECT_NEAR(left.DistanceM, 106.75, 1e-6);
  EXPECT_NEAR(right.DistanceM, 106.75, 1e-6);
  EXPECT_NEAR(NormalizeTurn(left.AzimuthDeg - g.CourseDeg), -90, 1e-9);
  EXPECT_NEAR(NormalizeTurn(right.AzimuthDeg - g.CourseDeg), 90, 1e-9);
  // The glide path crosses the threshold at TCH (30 ft).
  EXPECT_NEAR(g.GlidePath.front().HeightM, 9.144, 1e-9);
}

TEST(FasGeometry, BlocksWithoutAGeometrySayWhy) {
  struct TCase {
    std::string Name;
    std::string Hex;
    std::string Problem;
  };
  const TCase cases[] = {
      {"restricted airport", std::string(blockcases::Restricted), "the block's values are withheld"},
      {"unknown provider", std::string(blockcases::UnknownProvider), "the block's values are withheld"},
      {"not a whole block", "1004", "the block has no decoded position"},
      {"FPAP deltas zero", Patched(44, "000000000000"), "the FPAP is the LTP: the course is undefined"},
      // 0x2F000000 counts of 0.0005 arc second: about 109 degrees north.
      {"latitude beyond the pole", Patched(24, "0000002F"), "a latitude lies beyond 90 degrees"},
  };
  for (const TCase& c : cases) {
    const TGeometryResult r = ComputeFasGeometry(TFASDBInfo(c.Hex));
    EXPECT_FALSE(r.Geometry) << c.Name;
    EXPECT_EQ(r.Problem, c.Problem) << c.Name;
    // Only an FPAP at the LTP leaves something known.
    EXPECT_EQ(r.Threshold.has_value(), c.Name == "FPAP deltas zero") << c.Name;
  }
}

// With the FPAP at the LTP the threshold and the glide path are still known:
// the heights of the same block with its FPAP in place, within the 0.1 m the
// course's part in the earth's curvature makes at 10 NM.
TEST(FasGeometry, AnFpapAtTheLtpKeepsTheThresholdAndTheGlidePath) {
  const TFasGeometry whole = *ComputeFasGeometry(TFASDBInfo(blockcases::Worked)).Geometry;
  const TGeometryResult r = ComputeFasGeometry(TFASDBInfo(Patched(44, "000000000000")));
  ASSERT_TRUE(r.Threshold);
  const TThresholdGeometry& t = *r.Threshold;
  EXPECT_EQ(t.Ltp.Lat, whole.Ltp.Lat);
  EXPECT_EQ(t.Ltp.Lon, whole.Ltp.Lon);
  EXPECT_EQ(t.LtpHeightM, whole.LtpHeightM);
  EXPECT_EQ(t.TchM, whole.TchM);
  ASSERT_EQ(t.GlidePath.size(), whole.GlidePath.size());
  EXPECT_NEAR(t.GlidePath.front().HeightM, whole.TchM, 1e-9);
  for (std::size_t i = 0; i < t.GlidePath.size(); ++i) {
    EXPECT_EQ(t.GlidePath[i].Nm, whole.GlidePath[i].Nm);
    EXPECT_NEAR(t.GlidePath[i].HeightM, whole.GlidePath[i].HeightM, 0.1) << t.GlidePath[i].Nm;
  }
}

TEST(FasGeometry, GlidePathMarksFollowTheAngleAndRange) {
  // Glide path angle 0 (an LP approach without vertical path): no marks.
  EXPECT_TRUE(ComputeFasGeometry(TFASDBInfo(Patched(60, "0000"))).Geometry->GlidePath.empty());
  // 89.99 degrees: the path turns vertical within a tenth of a mile.
  const TFasGeometry steep = *ComputeFasGeometry(TFASDBInfo(Patched(60, "2723"))).Geometry;
  EXPECT_NEAR(steep.GlidePathAngleDeg, 89.99, 1e-9);
  ASSERT_EQ(steep.GlidePath.size(), 1U);
  const TGeometryOptions three{3};
  const TFasGeometry g = *ComputeFasGeometry(TFASDBInfo(blockcases::Worked), three).Geometry;
  EXPECT_EQ(g.GlidePath.size(), 4U);
  EXPECT_NEAR(g.RangeM, 3 * 1852.0, 0);
  EXPECT_NEAR(GeoInverse(g.Ltp, g.Start).DistanceM, 3 * 1852.0, 1e-6);
}

TEST(FasGeometry, PairsMeasureHowBMovedFromA) {
  const TFasGeometry worked = *ComputeFasGeometry(TFASDBInfo(blockcases::Worked)).Geometry;
  const TPairGeometry same = ComparePairGeometry(worked, worked);
  EXPECT_EQ(same.LtpMoveM, 0);
  EXPECT_FALSE(same.LtpMoveBearingDeg);
  EXPECT_FALSE(same.FpapMoveBearingDeg);
  EXPECT_EQ(same.CourseChangeDeg, 0);

  // One count (0.0005 arc second) further north: 15.5 mm due north; the FPAP
  // (LTP plus the same deltas) moves with it.
  const TFasGeometry north = *ComputeFasGeometry(TFASDBInfo(blockcases::LatitudePlusOneCount)).Geometry;
  const TPairGeometry moved = ComparePairGeometry(worked, north);
  EXPECT_NEAR(moved.LtpMoveM, 0.0155, 0.0001);
  EXPECT_NEAR(*moved.LtpMoveBearingDeg, 0, 1e-6);
  EXPECT_NEAR(moved.FpapMoveM, 0.0155, 0.0001);

  const TFasGeometry kbtv = *ComputeFasGeometry(TFASDBInfo(blockcases::RealKbtv)).Geometry;
  const TFasGeometry lsgc = *ComputeFasGeometry(TFASDBInfo(blockcases::RealLsgc)).Geometry;
  const TPairGeometry far = ComparePairGeometry(kbtv, lsgc);
  EXPECT_NEAR(far.CourseChangeDeg, lsgc.CourseDeg - kbtv.CourseDeg, 1e-12);  // -117.1: within -180..180 already
  EXPECT_NEAR(ComparePairGeometry(lsgc, kbtv).CourseChangeDeg, -far.CourseChangeDeg, 1e-12);
  EXPECT_NEAR(far.LtpMoveM, GeoInverse(kbtv.Ltp, lsgc.Ltp).DistanceM, 0);
}

TEST(FasGeometry, TurnsAndLongitudesFold) {
  EXPECT_EQ(NormalizeLongitude(180), -180);
  EXPECT_EQ(NormalizeLongitude(540.5), -179.5);
  EXPECT_EQ(NormalizeLongitude(-180.25), 179.75);
  EXPECT_EQ(NormalizeTurn(-180), 180);
  EXPECT_EQ(NormalizeTurn(350), -10);
  EXPECT_EQ(NormalizeTurn(-360), 0);
  EXPECT_FALSE(std::signbit(NormalizeTurn(-360)));
}

}  // namespace
