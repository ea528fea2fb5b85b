#include "geometry/GeometryPicture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "codec/FasDataBlock.h"
#include "support/Angles.h"
#include "tests/common/BlockCases.h"
#include "tests/common/BlockPatch.h"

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

// ---- Labels and the profile ----------------------------------------------------------------

// KBTV RWY 01 changed as a designer would change it: the whole approach moved
// south by Metres (LTP and FPAP alike), the TCH raised by Feet.
std::string KbtvChanged(double southMetres, int tchFeet) {
  TBlockPatch b(blockcases::RealKbtv);
  // 0.0005 arc second of latitude is 1.5435 cm here.
  const auto counts = static_cast<std::int64_t>(std::lround(southMetres / 0.015435));
  b.Little(ByteLtpLat, std::as_const(b).Little(ByteLtpLat, 4, true) - counts, 4);
  b.TchFeetTenths(std::as_const(b).Little(ByteTch, 2, false) + 10 * tchFeet);
  return b.Hex();
}

struct TTextBox {
  std::string Text;
  double Left, Top, Right, Bottom;
};

// Every text of the picture inside a panel (its frames given), as wide and
// high as the layout takes a text to be, placed by its alignment.
std::vector<TTextBox> TextBoxes(const TGeometryPicture& pic, const TPictureStyle& style, double left, double top,
                                double right, double bottom) {
  std::vector<TTextBox> boxes;
  for (const TPictureItem& item : pic.Items) {
    if (item.Kind != TItemKind::Text) continue;
    if (item.At.X < left || item.At.X > right || item.At.Y < top || item.At.Y > bottom) continue;
    const double w = TextWidth(item.Text, item.Size, style);
    const double h = item.Size;
    double x = item.At.X, y = item.At.Y;
    if (item.HAlign == THAlign::Centre) x -= w / 2;
    if (item.HAlign == THAlign::Right) x -= w;
    if (item.VAlign == TVAlign::Middle) y -= h / 2;
    if (item.VAlign == TVAlign::Bottom) y -= h;
    boxes.push_back({item.Text, x, y, x + w, y + h});
  }
  return boxes;
}

// In the maps of the plan and the close view of the profile no text covers
// another, a marker or the end of a line, and the profiles' height labels
// keep apart, whatever the blocks and the size:
// one block, two that nearly agree (labels of A and B on the same points),
// a threshold moved 300 m, two airports far apart; the window's sizes, the
// PDF page (millimetres) and a cramped area.
TEST(GeometryPicture, LabelsCoverNoOtherLabelMarkerOrLineEnd) {
  const std::string nearly = KbtvChanged(7, 15);
  const std::string moved = KbtvChanged(300, 0);
  struct TSetCase {
    const char* Name;
    TGeometrySet Set;
  };
  const TSetCase sets[] = {
      {"KBTV alone", SetOf(blockcases::RealKbtv)},
      {"KBTV and KBTV moved 7 m, TCH +15 ft", SetOf(blockcases::RealKbtv, nearly)},
      {"KBTV and KBTV moved 300 m", SetOf(blockcases::RealKbtv, moved)},
      {"KBTV and LSGC", SetOf(blockcases::RealKbtv, blockcases::RealLsgc)},
  };
  TPictureStyle page;
  page.FontSize = 2.6;
  page.LineWidth = 0.22;
  struct TSizeCase {
    double Width, Height;
    TPictureStyle Style;
  };
  // The window at 200 %: a wide one, and the default one.
  const TSizeCase sizes[] = {{1400, 560, {}},  {900, 700, {}}, {640, 400, {}}, {800, 330, {}},
                             {180, 245, page}, {940, 300, {}}, {520, 250, {}}};
  for (const TSetCase& c : sets) {
    for (const TSizeCase& z : sizes) {
      SCOPED_TRACE(std::string(c.Name) + ", " + std::to_string(z.Width) + " x " + std::to_string(z.Height));
      const TGeometryPicture pic = LayOutGeometryPicture(c.Set, z.Width, z.Height, z.Style);
      std::vector<std::vector<TTextBox>> panels;
      for (const TPlanFrame& f : pic.Plans) panels.push_back(TextBoxes(pic, z.Style, f.Left, f.Top, f.Right, f.Bottom));
      const TProfileFrame& close = pic.CloseProfile;
      if (close.Valid) panels.push_back(TextBoxes(pic, z.Style, close.Left, close.Top, close.Right, close.Bottom));
      // The height labels left of each profile's axis keep a line apart, however low the plot.
      for (const TProfileFrame* f : {&pic.Profile, &close}) {
        if (!f->Valid) continue;
        double last = -1e9;
        for (const TTextBox& box : TextBoxes(pic, z.Style, f->Left - z.Style.FontSize, f->Top - z.Style.FontSize,
                                             f->Left, f->Bottom + z.Style.FontSize)) {
          if (!box.Text.ends_with(" m")) continue;
          EXPECT_GE(std::fabs(box.Top - last), box.Bottom - box.Top) << box.Text;
          last = box.Top;
        }
      }
      for (const std::vector<TTextBox>& boxes : panels) {
        for (std::size_t i = 0; i < boxes.size(); ++i) {
          const TTextBox& a = boxes[i];
          for (std::size_t k = i + 1; k < boxes.size(); ++k) {
            const TTextBox& b = boxes[k];
            EXPECT_FALSE(a.Left < b.Right && b.Left < a.Right && a.Top < b.Bottom && b.Top < a.Bottom)
                << a.Text << " / " << b.Text;
          }
          for (const TPictureItem& item : pic.Items) {
            std::vector<TPictureXY> ends;
            if (item.Kind == TItemKind::Circle) ends.push_back(item.At);
            if (item.Kind == TItemKind::Path && !item.Closed && !item.Points.empty()) {
              ends.push_back(item.Points.front());
              ends.push_back(item.Points.back());
            }
            for (const TPictureXY& p : ends)
              EXPECT_FALSE(p.X > a.Left && p.X < a.Right && p.Y > a.Top && p.Y < a.Bottom)
                  << a.Text << " covers a line end or marker at " << p.X << ", " << p.Y;
          }
        }
      }
    }
  }
}

// The labels of a pair whose points nearly agree are still there: moved or
// left out, never stacked, and the LTPs keep a label each.
TEST(GeometryPicture, NearlyAgreeingBlocksKeepTheirLtpLabelsAndTheRunwayMapFreesTheLtps) {
  const TGeometrySet set = SetOf(blockcases::RealKbtv, KbtvChanged(7, 15));
  const TGeometryPicture pic = LayOutGeometryPicture(set, 1400, 560);
  ASSERT_EQ(pic.Plans.size(), 2U);
  for (const TPlanFrame& f : pic.Plans) {
    int ltps = 0;
    for (const TPictureItem& item : pic.Items) {
      if (item.Kind == TItemKind::Text && item.At.X > f.Left && item.At.X < f.Right && item.At.Y > f.Top &&
          item.At.Y < f.Bottom)
        ltps += item.Text == "LTP A" || item.Text == "LTP B" ? 1 : 0;
    }
    EXPECT_EQ(ltps, 2);
  }
  // In the runway map the LTP is well inside the frame, with room for its labels.
  const TPlanFrame& runway = pic.Plans[1];
  const THotspot* ltp = nullptr;
  for (const THotspot& h : pic.Hotspots)
    if (h.Text.starts_with("LTP, Block A") && h.At.X > runway.Left) ltp = &h;
  ASSERT_TRUE(ltp);
  EXPECT_GT(runway.Bottom - ltp->At.Y, 0.1 * (runway.Bottom - runway.Top));
}

// Whether the segment P-Q passes through the inside of Box.
bool Crosses(TPictureXY p, TPictureXY q, const TTextBox& box) {
  double t0 = 0, t1 = 1;
  const double dx = q.X - p.X, dy = q.Y - p.Y;
  for (const auto& [den, num] : {std::pair{-dx, p.X - box.Left}, std::pair{dx, box.Right - p.X},
                                 std::pair{-dy, p.Y - box.Top}, std::pair{dy, box.Bottom - p.Y}}) {
    if (den == 0) {
      if (num <= 0) return false;
      continue;
    }
    const double t = num / den;
    if (den < 0)
      t0 = std::max(t0, t);
    else
      t1 = std::min(t1, t);
  }
  return t0 < t1;
}

// The line of the picture that passes through Box of the text drawn as item
// Text (the box shrunk a little, so that a line that only touches it is no
// crossing), or null. A line drawn before a plate of paper that lies under
// the whole box is covered by it.
const TPictureItem* LineThrough(const TGeometryPicture& pic, TTextBox box, std::size_t text) {
  const double inset = 0.15 * (box.Bottom - box.Top);
  box = {box.Text, box.Left + inset, box.Top + inset, box.Right - inset, box.Bottom - inset};
  std::size_t covered = 0;  // the items before the last plate under the text
  for (std::size_t i = 0; i < text; ++i) {
    const TPictureItem& p = pic.Items[i];
    if (p.Kind != TItemKind::Path || !p.Closed || !p.Filled || !(p.FillColor == PalettePaper)) continue;
    double left = 1e9, top = 1e9, right = -1e9, bottom = -1e9;
    for (const TPictureXY& q : p.Points) {
      left = std::min(left, q.X);
      top = std::min(top, q.Y);
      right = std::max(right, q.X);
      bottom = std::max(bottom, q.Y);
    }
    if (left <= box.Left && right >= box.Right && top <= box.Top && bottom >= box.Bottom) covered = i;
  }
  for (std::size_t i = covered; i < pic.Items.size(); ++i) {
    const TPictureItem& item = pic.Items[i];
    if (item.Kind != TItemKind::Path || (item.Closed && item.Filled && item.FillColor == PalettePaper)) continue;
    for (std::size_t k = 0; k < item.Points.size(); ++k) {
      const std::size_t next = k + 1 < item.Points.size() ? k + 1 : 0;
      if (next == 0 && !item.Closed) break;
      if (Crosses(item.Points[k], item.Points[next], box)) return &item;
    }
  }
  return nullptr;
}

// What the window at 100 % and 200 % and the PDF page showed: a label on the
// runway's bar, "LTP moved ..." crossed by the move and course lines, "LTP B"
// beside GARP A's diamond away from its own dot, the close view's axis caption
// cut and its title on a grid line, a close view 30 px high without its TCH
// labels. Now no text is crossed by a line, each marker's label lies nearer
// to its own marker than to any other, and the close view is either high
// enough for its heights, TCH labels and whole captions or left out with a
// note.
TEST(GeometryPicture, TextsStayClearOfLinesNameTheirOwnMarkerAndTheCloseViewIsReadableOrLeftOut) {
  TPictureStyle page;
  page.FontSize = 2.6;
  page.LineWidth = 0.22;
  struct TCase {
    const char* Name;
    TGeometrySet Set;
  };
  const TCase sets[] = {
      {"KBTV alone", SetOf(blockcases::RealKbtv)},
      {"KBTV and KBTV moved 7 m, TCH +15 ft", SetOf(blockcases::RealKbtv, KbtvChanged(7, 15))},
      {"KBTV and KBTV moved 300 m", SetOf(blockcases::RealKbtv, KbtvChanged(300, 0))},
      {"KBTV and KBTV moved 2152 m", SetOf(blockcases::RealKbtv, KbtvChanged(2152.5, 0))},
      {"KBTV and LSGC", SetOf(blockcases::RealKbtv, blockcases::RealLsgc)},
  };
  struct TSize {
    double Width, Height;
    TPictureStyle Style;
  };
  const TSize sizes[] = {{1400, 560, {}}, {1080, 610, {}}, {940, 300, {}}, {940, 340, {}},
                         {940, 420, {}},  {520, 240, {}},  {520, 400, {}}, {180, 245, page}};
  const char* const kinds[] = {"LTP", "FPAP", "GARP"};
  for (const TCase& c : sets) {
    for (const TSize& z : sizes) {
      SCOPED_TRACE(std::string(c.Name) + ", " + std::to_string(z.Width) + " x " + std::to_string(z.Height));
      const TGeometryPicture pic = LayOutGeometryPicture(c.Set, z.Width, z.Height, z.Style);
      const std::vector<TTextBox> texts = TextBoxes(pic, z.Style, 0, 0, z.Width, z.Height);
      ASSERT_EQ(texts.size(), static_cast<std::size_t>(std::count_if(
                                  pic.Items.begin(), pic.Items.end(),
                                  [](const TPictureItem& item) { return item.Kind == TItemKind::Text; })));
      for (std::size_t i = 0, t = 0; i < pic.Items.size(); ++i) {
        if (pic.Items[i].Kind != TItemKind::Text) continue;
        const TTextBox& box = texts[t++];
        const TPictureItem* line = LineThrough(pic, box, i);
        EXPECT_EQ(line, nullptr) << "\"" << box.Text << "\" is crossed by a line from " << line->Points.front().X
                                 << ", " << line->Points.front().Y;
      }
      // Each marker label nearer to its own marker than to any other of its map.
      for (const TPlanFrame& f : pic.Plans) {
        for (const TTextBox& box : TextBoxes(pic, z.Style, f.Left, f.Top, f.Right, f.Bottom)) {
          const auto gap = [&box](TPictureXY p) {
            return std::hypot(std::max({box.Left - p.X, 0.0, p.X - box.Right}),
                              std::max({box.Top - p.Y, 0.0, p.Y - box.Bottom}));
          };
          const THotspot* own = nullptr;
          double nearest = 1e9;
          for (const THotspot& h : pic.Hotspots) {
            if (h.At.X < f.Left || h.At.X > f.Right || h.At.Y < f.Top || h.At.Y > f.Bottom) continue;
            for (const char* kind : kinds) {
              if (!h.Text.starts_with(std::string(kind) + ", Block ")) continue;
              if (box.Text == std::string(kind) + " " + h.Text.substr(std::string(kind).size() + 8, 1))
                own = &h;
              else
                nearest = std::min(nearest, gap(h.At));
            }
          }
          if (own == nullptr) continue;
          EXPECT_LE(gap(own->At), nearest + 0.5 * z.Style.FontSize) << box.Text;
        }
      }
      // The close view: high enough, its TCHs and both captions whole; or a note.
      const TProfileFrame& close = pic.CloseProfile;
      const auto has = [&texts](const std::string& text) {
        return std::any_of(texts.begin(), texts.end(), [&text](const TTextBox& b) { return b.Text == text; });
      };
      if (close.Valid) {
        EXPECT_GE(close.Bottom - close.Top, 6 * 1.3 * z.Style.FontSize - 1e-9);
        const bool pair = c.Set.B.has_value();
        EXPECT_TRUE(has(pair ? "m before threshold A" : "m before the threshold"));
        EXPECT_TRUE(has("TCH A 30.0 ft"));
        EXPECT_FALSE(has("Close view left out: no room at this size"));
      } else {
        EXPECT_TRUE(has("Close view left out: no room at this size") || has("Close view left out"));
      }
    }
  }
  // A wide window at 200 % has room for the close view, and so has the PDF
  // page; the default window (550 x 500) has not.
  for (const auto& [w, h, style, shown] :
       {std::tuple{940.0, 340.0, TPictureStyle{}, true}, std::tuple{180.0, 245.0, page, true},
        std::tuple{520.0, 240.0, TPictureStyle{}, false}})
    EXPECT_EQ(LayOutGeometryPicture(sets[1].Set, w, h, style).CloseProfile.Valid, shown) << w << " x " << h;
}

// Both paths are drawn against A's threshold: a threshold moved 300 m before
// it starts B's path 300 m out, and a TCH 15 ft higher, invisible over ten
// miles, stands clear of A's in the close view.
TEST(GeometryPicture, TheProfileDrawsBothPathsAgainstThresholdAAndShowsATchChangeUpClose) {
  const TGeometrySet moved = SetOf(blockcases::RealKbtv, KbtvChanged(300, 0));
  const TGeometryPicture pic = LayOutGeometryPicture(moved, 1400, 560);
  const THotspot* b0 = Spot(pic, "Block B KBTV 01 W01A, 0 NM before the threshold");
  ASSERT_TRUE(b0);
  const TProfileFrame& f = pic.Profile;
  // 300 m south along a course of 351 degrees: 297 m before A's threshold.
  EXPECT_NEAR((f.ThresholdX - b0->At.X) / f.UnitsPerNm * MetresPerNm, 296.6, 1.0);
  EXPECT_NE(b0->Text.find("from LTP A"), std::string::npos) << b0->Text;
  EXPECT_EQ(PointerText(pic, f.ThresholdX - 1.5 * f.UnitsPerNm, f.GroundY - 100 * f.UnitsPerMetre),
            "1.50 NM before threshold A\n100.0 m (328 ft) above LTP A");

  const TGeometrySet raised = SetOf(blockcases::RealKbtv, KbtvChanged(0, 15));
  for (const auto& [w, h] : {std::pair{1400.0, 560.0}, {900.0, 700.0}}) {
    const TGeometryPicture p = LayOutGeometryPicture(raised, w, h);
    const TProfileFrame& close = p.CloseProfile;
    ASSERT_TRUE(close.Valid);
    EXPECT_TRUE(close.Metres);
    // 15 ft (4.57 m) apart at the threshold: half a font size and more in
    // the close view, where the whole profile has them a pixel apart.
    EXPECT_GE(4.572 * close.UnitsPerMetre, 0.5 * 11) << w << " x " << h;
    EXPECT_LT(4.572 * p.Profile.UnitsPerMetre, 1.5) << w << " x " << h;
    // Each TCH named there.
    int named = 0;
    for (const TPictureItem& item : p.Items)
      named += item.Kind == TItemKind::Text && (item.Text == "TCH A 30.0 ft" || item.Text == "TCH B 45.0 ft");
    EXPECT_EQ(named, 2);
    EXPECT_EQ(PointerText(p, close.ThresholdX - 500 * close.UnitsPerNm / MetresPerNm,
                          close.GroundY - 10 * close.UnitsPerMetre),
              "500 m before threshold A\n10.0 m (33 ft) above LTP A");
  }
}

}  // namespace
