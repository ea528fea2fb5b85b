#include "geometry/GeometryPicture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "codec/FasDataBlock.h"
#include "support/Angles.h"
#include "tests/common/BlockCases.h"

namespace {

TGeometrySet SetOf(std::string_view hexA, std::string_view hexB = {}) {
  const TFASDBInfo a(hexA);
  if (hexB.empty()) return MakeGeometrySet(&a, nullptr);
  const TFASDBInfo b(hexB);
  return MakeGeometrySet(&a, &b);
}

const THotspot* Spot(const TGeometryPicture& pic, const std::string& prefix) {
  for (const THotspot& h : pic.Hotspots)
    if (h.Text.starts_with(prefix)) return &h;
  return nullptr;
}

// Every point the picture draws, texts by their anchors.
std::vector<TPictureXY> Anchors(const TGeometryPicture& pic) {
  std::vector<TPictureXY> points;
  for (const TPictureItem& item : pic.Items) {
    if (item.Kind == TItemKind::Path) points.insert(points.end(), item.Points.begin(), item.Points.end());
    if (item.Kind == TItemKind::Circle) {
      points.push_back({item.At.X - item.Radius, item.At.Y - item.Radius});
      points.push_back({item.At.X + item.Radius, item.At.Y + item.Radius});
    }
    if (item.Kind == TItemKind::Text) points.push_back(item.At);
  }
  return points;
}

TEST(GeometryPicture, StaysInsideEverySize) {
  const TGeometrySet set = SetOf(blockcases::RealKbtv, blockcases::Worked);
  for (const auto& [w, h] : {std::pair{1920.0, 1080.0}, {600.0, 900.0}, {320.0, 240.0}, {180.0, 250.0}}) {
    const TGeometryPicture pic = LayOutGeometryPicture(set, w, h);
    ASSERT_EQ(pic.Plans.size(), 2U) << w << "x" << h;
    for (const TPictureXY& p : Anchors(pic)) {
      EXPECT_GE(p.X, 0) << w << "x" << h;
      EXPECT_LE(p.X, w) << w << "x" << h;
      EXPECT_GE(p.Y, 0) << w << "x" << h;
      EXPECT_LE(p.Y, h) << w << "x" << h;
    }
  }
}

TEST(GeometryPicture, PlanIsNorthUpAtOneScale) {
  const TGeometrySet set = SetOf(blockcases::RealLsgc);
  const TGeometryPicture pic = LayOutGeometryPicture(set, 1200, 800);
  const TFasGeometry& g = set.A->Geometry;
  const THotspot* ltp = Spot(pic, "LTP, Block A");
  const THotspot* fpap = Spot(pic, "FPAP, Block A");
  ASSERT_TRUE(ltp && fpap);
  // The course as drawn: x east, y down.
  const double dx = fpap->At.X - ltp->At.X;
  const double dy = fpap->At.Y - ltp->At.Y;
  EXPECT_NEAR(NormalizeAzimuth(RadToDeg(std::atan2(dx, -dy)), 0), g.CourseDeg, 1e-6);
  ASSERT_EQ(pic.Plans.size(), 2U);
  EXPECT_NEAR(std::hypot(dx, dy) / pic.Plans[0].UnitsPerMetre, g.DistanceM, 1e-6);
  // The LTP is the projection's centre.
  EXPECT_NEAR(ltp->At.X, pic.Plans[0].CentreAt.X, 1e-9);
  EXPECT_NEAR(ltp->At.Y, pic.Plans[0].CentreAt.Y, 1e-9);
  // The runway map is the larger scale.
  EXPECT_GT(pic.Plans[1].UnitsPerMetre, 3 * pic.Plans[0].UnitsPerMetre);
  // Each scale bar's text says how long its bar is on one of the maps.
  int bars = 0;
  for (const TPictureItem& item : pic.Items) {
    if (item.Kind != TItemKind::Text || !(item.Text.ends_with(" km") || item.Text.ends_with(" m"))) continue;
    if (item.At.X > pic.Plans[1].Right) continue;  // the profile's height labels
    const double metres = std::stod(item.Text) * (item.Text.ends_with(" km") ? 1000 : 1);
    bool found = false;
    for (const TPictureItem& bar : pic.Items)
      if (bar.Kind == TItemKind::Path && bar.Points.size() == 4 && std::fabs(bar.Points[1].Y - bar.Points[2].Y) < 1e-9)
        for (const TPlanFrame& f : pic.Plans)
          found = found || std::fabs((bar.Points[2].X - bar.Points[1].X) / f.UnitsPerMetre - metres) < 1e-6;
    EXPECT_TRUE(found) << item.Text;
    ++bars;
  }
  EXPECT_EQ(bars, 2);
}

TEST(GeometryPicture, PointerShowsHotspotsPositionsAndHeights) {
  const TGeometrySet set = SetOf(blockcases::RealKbtv);
  const TGeometryPicture pic = LayOutGeometryPicture(set, 1600, 900);
  const THotspot* ltp = Spot(pic, "LTP, Block A");
  ASSERT_TRUE(ltp);
  EXPECT_EQ(PointerText(pic, ltp->At.X + 1, ltp->At.Y), ltp->Text);
  EXPECT_NE(ltp->Text.find("442751.9665N 0730904.0730W"), std::string::npos) << ltp->Text;

  // Elsewhere in the plan: the position under the pointer, from the LTP.
  const double metre = pic.Plans[0].UnitsPerMetre;
  const std::string east = PointerText(pic, ltp->At.X + 1000 * metre, ltp->At.Y);
  EXPECT_NE(east.find("1000 m from LTP A, bearing 090.0\xB0"), std::string::npos) << east;

  // The profile: a mark's height on its hotspot, the distance and height elsewhere.
  const THotspot* five = Spot(pic, "Block A KBTV 01 W01A, 5 NM before the threshold");
  ASSERT_TRUE(five);
  EXPECT_NE(five->Text.find("663.475 m (2176.8 ft) above the LTP"), std::string::npos) << five->Text;
  const TProfileFrame& f = pic.Profile;
  EXPECT_EQ(PointerText(pic, f.ThresholdX - 2.5 * f.UnitsPerNm, f.GroundY - 100 * f.UnitsPerMetre),
            "2.50 NM before the threshold\n100.0 m (328 ft) above the LTP");
  EXPECT_EQ(PointerText(pic, -5, -5), "");
}

TEST(GeometryPicture, TwoBlocksShowTheMoveAndTheProblems) {
  const TGeometryPicture pair =
      LayOutGeometryPicture(SetOf(blockcases::Worked, blockcases::LatitudePlusOneCount), 800, 600);
  bool legend = false;
  for (const TPictureItem& item : pair.Items)
    legend = legend || (item.Kind == TItemKind::Text && item.Text.starts_with("LTP B from A 0.015 m at 000.000\xB0"));
  EXPECT_TRUE(legend);

  const TGeometryPicture half = LayOutGeometryPicture(SetOf(blockcases::Worked, blockcases::Restricted), 800, 600);
  bool problem = false;
  for (const TPictureItem& item : half.Items)
    problem = problem || item.Text == "Block B: no geometry, the block's values are withheld";
  EXPECT_TRUE(problem);

  const TGeometryPicture none = LayOutGeometryPicture(MakeGeometrySet(nullptr, nullptr), 800, 600);
  ASSERT_EQ(none.Items.size(), 1U);
  EXPECT_EQ(none.Items[0].Text, "No approach to draw: decode a block");
  EXPECT_TRUE(none.Plans.empty());
}

}  // namespace
