#include "geometry/GeometryPicture.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "support/Angles.h"
#include "support/CoordinateFormats.h"
#include "support/TextFormat.h"
#include "support/Units.h"

namespace {

constexpr char Deg = '\xB0';

// ---- Items -------------------------------------------------------------------------

class TItems {
 public:
  TItems(TGeometryPicture& picture, const TPictureStyle& style) : FPicture(picture), FStyle(style) {}

  void Line(std::vector<TPictureXY> points, TPictureColor color, double width, TDash dash = TDash::Solid) {
    TPictureItem item;
    item.Kind = TItemKind::Path;
    item.Points = std::move(points);
    item.Color = color;
    item.Width = width * FStyle.LineWidth;
    item.Dash = dash;
    FPicture.Items.push_back(std::move(item));
  }
  void Polygon(std::vector<TPictureXY> points, TPictureColor color, bool filled, TPictureColor fill) {
    TPictureItem item;
    item.Kind = TItemKind::Path;
    item.Points = std::move(points);
    item.Closed = true;
    item.Filled = filled;
    item.FillColor = fill;
    item.Color = color;
    item.Width = FStyle.LineWidth;
    FPicture.Items.push_back(std::move(item));
  }
  void Circle(TPictureXY at, double radius, TPictureColor color, bool filled) {
    TPictureItem item;
    item.Kind = TItemKind::Circle;
    item.At = at;
    item.Radius = radius;
    item.Color = color;
    item.Filled = filled;
    item.FillColor = filled ? color : PalettePaper;
    item.Width = 1.5 * FStyle.LineWidth;
    FPicture.Items.push_back(std::move(item));
  }
  // A text; returns its width as the layout takes it.
  double Text(TPictureXY at, std::string text, TPictureColor color, THAlign h = THAlign::Left, TVAlign v = TVAlign::Top,
              bool bold = false, double scale = 1) {
    TPictureItem item;
    item.Kind = TItemKind::Text;
    item.At = at;
    item.Size = FStyle.FontSize * scale;
    item.Text = std::move(text);
    item.Color = color;
    item.HAlign = h;
    item.VAlign = v;
    item.Bold = bold;
    const double w = TextWidth(item.Text, item.Size, FStyle);
    FPicture.Items.push_back(std::move(item));
    return w;
  }
  void Hotspot(TPictureXY at, double radius, std::string text) {
    FPicture.Hotspots.push_back({at, radius, std::move(text)});
  }
  double LineHeight() const { return 1.3 * FStyle.FontSize; }
  double Pen() const { return FStyle.LineWidth; }
  const TPictureStyle& Style() const { return FStyle; }

 private:
  TGeometryPicture& FPicture;
  const TPictureStyle& FStyle;
};

struct TRect {
  double Left = 0, Top = 0, Right = 0, Bottom = 0;
  double Width() const { return Right - Left; }
  double Height() const { return Bottom - Top; }
};

// ---- Texts -------------------------------------------------------------------------

std::string Fixed(double v, int decimals) { return FormatFixed(v, decimals); }
std::string IntText(int n) { return FormatText("%d", {n}); }
std::string Metres(double v) { return Fixed(v, 3) + " m"; }
std::string Angle(double v, int decimals = 3) { return Fixed(v, decimals) + Deg; }
// An azimuth as three whole-degree digits and its decimals: "045.250".
std::string Azimuth(double v) { return FormatFixed(v, 3, 3) + Deg; }
std::string Position(const TGeoPoint& p) { return FormatLatLon(4, p.Lat, p.Lon, 0); }
std::string SideText(char side) { return std::string("Block ") + side; }

// A length for the scale bar: "500 m", "2 km".
std::string ScaleText(double metres) {
  if (metres >= 1000) return Fixed(metres / 1000, metres >= 10000 || std::fmod(metres, 1000) == 0 ? 0 : 1) + " km";
  return Fixed(metres, metres >= 1 ? 0 : 2) + " m";
}

// The largest of 1, 2 and 5 times a power of ten not above Limit (positive).
double NiceBelow(double limit) {
  const double p = std::pow(10.0, std::floor(std::log10(limit)));
  for (const double m : {5.0, 2.0, 1.0})
    if (m * p <= limit) return m * p;
  return p;
}

// ---- Legend ---------------------------------------------------------------------------

// One entry of a legend at Y: a swatch of the entry's line (none when Width
// is 0) and its parts, joined by two blanks after the first and by commas
// after the others, wrapped before a part that would run past the right edge
// of R. Returns the y below it.
double LegendEntry(TItems& items, const TRect& r, double y, TPictureColor c, double width, TDash dash,
                   const std::vector<std::string>& parts) {
  const double lh = items.LineHeight();
  const double s = items.Style().FontSize;
  const double swatch = width > 0 ? 2.2 * s : 0;
  const double left = r.Left + (width > 0 ? swatch + 4 * items.Pen() : 0);
  if (width > 0) items.Line({{r.Left, y + lh / 2}, {r.Left + swatch, y + lh / 2}}, c, width, dash);
  std::string line;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    const std::string joined = line.empty() ? parts[i] : line + (i == 1 ? "  " : ", ") + parts[i];
    if (!line.empty() && left + TextWidth(joined, s, items.Style()) > r.Right) {
      items.Text({left, y + lh / 2}, line + (i == 1 ? "" : ","), c, THAlign::Left, TVAlign::Middle);
      y += lh;
      line = parts[i];
    } else {
      line = joined;
    }
  }
  items.Text({left, y + lh / 2}, line, c, THAlign::Left, TVAlign::Middle);
  return y + lh;
}

// The legend of a panel at its top-left corner: an entry per block in its
// colour, the pair's numbers, the problems; returns the y below it.
double Legend(TItems& items, const TGeometrySet& set, const TRect& r, bool plan, bool compact = false) {
  double y = r.Top;
  for (const TBlockGeometry* b : set.Shown()) {
    const TFasGeometry& g = b->Geometry;
    std::vector<std::string> parts{SideText(b->Side) + "  " + b->Title};
    if (!compact) {
      if (plan) {
        parts.insert(parts.end(), {"course " + Azimuth(g.CourseDeg), "FPAP " + Metres(g.DistanceM),
                                   "full scale " + Angle(g.FullScaleAngleDeg)});
      } else if (g.GlidePath.empty()) {
        parts.push_back("no glide path (GPA " + Angle(g.GlidePathAngleDeg, 2) + ")");
      } else {
        parts.insert(parts.end(), {"GPA " + Angle(g.GlidePathAngleDeg, 2),
                                   "TCH " + Metres(g.TchM) + " (" + Fixed(MetresToFeet(g.TchM), 1) + " ft)"});
      }
    }
    y = LegendEntry(items, r, y, SideColor(b->Side), 2.5, TDash::Solid, parts);
  }
  if (plan && set.Pair && !compact) {
    const TPairGeometry& p = *set.Pair;
    std::string move = "LTP B from A " + Metres(p.LtpMoveM);
    if (p.LtpMoveBearingDeg) move += " at " + Azimuth(*p.LtpMoveBearingDeg);
    y = LegendEntry(items, r, y, PaletteMove, 1.5, TDash::Dotted,
                    {move, "FPAP " + Metres(p.FpapMoveM),
                     std::string("course ") + (p.CourseChangeDeg > 0 ? "+" : "") + Angle(p.CourseChangeDeg)});
  }
  for (const auto& [side, problem] : {std::pair{'A', &set.ProblemA}, std::pair{'B', &set.ProblemB}}) {
    if (problem->empty() || (side == 'B' && set.Given < 2)) continue;
    y = LegendEntry(items, r, y, PaletteMuted, 0, TDash::Solid, {SideText(side) + ": no geometry, " + *problem});
  }
  return y;
}

// The legend, and when it would leave less than half of R below it, the
// compact legend instead: the blocks' names only, a line each.
double FittedLegend(TItems& items, TGeometryPicture& pic, const TGeometrySet& set, const TRect& r, bool plan) {
  const std::size_t before = pic.Items.size();
  const double y = Legend(items, set, r, plan);
  if (r.Bottom - y >= 0.5 * r.Height()) return y;
  pic.Items.resize(before);
  return Legend(items, set, r, plan, true);
}

// Text if it fits between Left and Right at the font size, else Short.
std::string Fitting(const TItems& items, const std::string& text, const std::string& shorter, double left, double right,
                    double scale = 1) {
  return left + TextWidth(text, scale * items.Style().FontSize, items.Style()) <= right ? text : shorter;
}

// ---- Plan ----------------------------------------------------------------------------

struct TPlanMap {
  TGeoPoint Centre;
  TPictureXY CentreAt;
  double Scale = 1;  // units per metre
  TPictureXY operator()(const TGeoPoint& p) const {
    const TLocalXY xy = ProjectLocal(Centre, p);
    return {CentreAt.X + xy.East * Scale, CentreAt.Y - xy.North * Scale};
  }
};

// A marker: LTP filled circle, FPAP open circle, GARP open diamond.
void Marker(TItems& items, TPictureXY at, int kind, TPictureColor c) {
  const double r = 0.38 * items.Style().FontSize;
  if (kind == 2) {
    items.Polygon({{at.X, at.Y - 1.3 * r}, {at.X + 1.3 * r, at.Y}, {at.X, at.Y + 1.3 * r}, {at.X - 1.3 * r, at.Y}}, c,
                  true, PalettePaper);
  } else {
    items.Circle(at, r, c, kind == 0);
  }
}

// Polyline Points cut to the rectangle Clip (Liang-Barsky on each segment):
// the pieces that lie inside, in order.
std::vector<std::vector<TPictureXY>> ClipPolyline(const std::vector<TPictureXY>& points, const TRect& clip) {
  std::vector<std::vector<TPictureXY>> pieces;
  bool open = false;
  for (std::size_t i = 1; i < points.size(); ++i) {
    const TPictureXY p = points[i - 1];
    const TPictureXY q = points[i];
    const double dx = q.X - p.X, dy = q.Y - p.Y;
    double t0 = 0, t1 = 1;
    bool inside = true;
    for (const auto& [den, num] : {std::pair{-dx, p.X - clip.Left}, std::pair{dx, clip.Right - p.X},
                                   std::pair{-dy, p.Y - clip.Top}, std::pair{dy, clip.Bottom - p.Y}}) {
      if (den == 0) {
        if (num < 0) inside = false;
        continue;
      }
      const double t = num / den;
      if (den < 0)
        t0 = std::max(t0, t);
      else
        t1 = std::min(t1, t);
    }
    if (!inside || t0 > t1) {
      open = false;
      continue;
    }
    const TPictureXY a{p.X + t0 * dx, p.Y + t0 * dy};
    const TPictureXY b{p.X + t1 * dx, p.Y + t1 * dy};
    if (!open || t0 > 0) pieces.push_back({a});
    pieces.back().push_back(b);
    open = t1 == 1;
  }
  return pieces;
}

bool Contains(const TRect& r, const TPictureXY& p) {
  return p.X >= r.Left && p.X <= r.Right && p.Y >= r.Top && p.Y <= r.Bottom;
}

// One map of the plan: an area, its projection and what it cuts lines to.
struct TPlanPanel {
  TRect Area;  // the panel, caption included
  TRect Clip;  // where lines may go
  TPlanMap Map;
};

void ClippedLine(TItems& items, const TPlanPanel& panel, const std::vector<TPictureXY>& points, TPictureColor c,
                 double width, TDash dash = TDash::Solid) {
  for (std::vector<TPictureXY>& piece : ClipPolyline(points, panel.Clip)) items.Line(std::move(piece), c, width, dash);
}

// A block's lines: splays, course, course width at the threshold.
void PlanLines(TItems& items, const TBlockGeometry& b, const TPlanPanel& panel) {
  const TPlanMap& map = panel.Map;
  const TFasGeometry& g = b.Geometry;
  const TPictureColor c = SideColor(b.Side);
  const TPictureXY ltp = map(g.Ltp), garp = map(g.Garp);
  ClippedLine(items, panel, {garp, map(g.LeftEnd)}, c, 1, TDash::Dashed);
  ClippedLine(items, panel, {garp, map(g.RightEnd)}, c, 1, TDash::Dashed);
  ClippedLine(items, panel, {map(g.Start), ltp, map(g.Fpap), garp}, c, 1.5);
  ClippedLine(items, panel, {map(g.LeftAtLtp), ltp, map(g.RightAtLtp)}, c, 3);
}

// A block's markers, their labels and hotspots, drawn over every line.
void PlanMarks(TItems& items, const TBlockGeometry& b, const TPlanPanel& panel) {
  const TPlanMap& map = panel.Map;
  const TFasGeometry& g = b.Geometry;
  const TPictureColor c = SideColor(b.Side);
  const TPictureXY ltp = map(g.Ltp), fpap = map(g.Fpap), garp = map(g.Garp);
  const TPictureXY start = map(g.Start), left = map(g.LeftEnd), right = map(g.RightEnd);

  // Labels beside the course, A on its right and B on its left (as flown),
  // so that the two blocks' labels do not cover each other, and half a step
  // back along the approach, clear of the threshold's course width bar.
  const double course = DegToRad(g.CourseDeg);
  const double side = b.Side == 'A' ? 1 : -1;
  const TPictureXY away{(side * std::cos(course) - std::sin(course)) / std::numbers::sqrt2,
                        (side * std::sin(course) + std::cos(course)) / std::numbers::sqrt2};
  const double off = 0.9 * items.Style().FontSize;
  const THAlign align = away.X >= 0 ? THAlign::Left : THAlign::Right;
  const double spot = 0.8 * items.Style().FontSize;
  const std::string name = SideText(b.Side) + " " + b.Title;
  const double halfWidth =
      g.CourseWidthM * (g.DistanceM + GarpBeyondFpapM + g.RangeM) / (g.DistanceM + GarpBeyondFpapM);
  const std::string range = Fixed(g.RangeM / MetresPerNm, 0) + " NM before the threshold";
  struct TMark {
    TPictureXY At;
    int Kind;  // 0 LTP, 1 FPAP, 2 GARP, 3 a line's end
    const char* Label;
    std::string Text;
  };
  const TMark marks[] = {
      {ltp, 0, "LTP",
       "LTP, " + name + "\n" + Position(g.Ltp) + "\nellipsoidal height " + Fixed(g.LtpHeightM, 1) +
           " m\ncourse width " + Fixed(g.CourseWidthM, 2) + " m"},
      {fpap, 1, "FPAP",
       "FPAP, " + name + "\n" + Position(g.Fpap) + "\n" + Metres(g.DistanceM) + " from the LTP\ncourse " +
           Azimuth(g.CourseDeg) + " true"},
      {garp, 2, "GARP",
       "GARP, " + name + "\n" + Position(g.Garp) + "\n305 m beyond the FPAP\nfull-scale angle " +
           Angle(g.FullScaleAngleDeg)},
      {start, 3, nullptr, "Course, " + name + "\n" + Position(g.Start) + "\n" + range},
      {left, 3, nullptr,
       "Left splay, " + name + "\n" + Position(g.LeftEnd) + "\n" + range + ", " + Metres(halfWidth) +
           " from the course"},
      {right, 3, nullptr,
       "Right splay, " + name + "\n" + Position(g.RightEnd) + "\n" + range + ", " + Metres(halfWidth) +
           " from the course"},
  };
  for (const TMark& m : marks) {
    if (!Contains(panel.Clip, m.At)) continue;
    if (m.Kind < 3) {
      Marker(items, m.At, m.Kind, c);
      items.Text({m.At.X + off * away.X, m.At.Y + off * away.Y}, std::string(m.Label) + " " + b.Side, c, align,
                 TVAlign::Middle, false, 0.9);
    }
    items.Hotspot(m.At, spot, m.Text);
  }
}

void NorthArrow(TItems& items, const TRect& area) {
  const double s = items.Style().FontSize;
  const TPictureXY tip{area.Right - 1.2 * s, area.Top + 1.6 * s};
  items.Line({{tip.X, tip.Y + 2.2 * s}, tip}, PaletteInk, 1.2);
  items.Polygon({tip, {tip.X - 0.4 * s, tip.Y + 0.8 * s}, {tip.X + 0.4 * s, tip.Y + 0.8 * s}}, PaletteInk, true,
                PaletteInk);
  items.Text({tip.X, tip.Y - 0.2 * s}, "N", PaletteInk, THAlign::Centre, TVAlign::Bottom, true);
}

void ScaleBar(TItems& items, const TRect& area, double unitsPerMetre) {
  const double s = items.Style().FontSize;
  const double metres = NiceBelow(0.3 * area.Width() / unitsPerMetre);
  const double len = metres * unitsPerMetre;
  const double y = area.Bottom - 0.4 * s;
  const double x = area.Left + 0.4 * s;
  items.Line({{x, y - 0.5 * s}, {x, y}, {x + len, y}, {x + len, y - 0.5 * s}}, PaletteInk, 1.5);
  items.Line({{x + len / 2, y - 0.3 * s}, {x + len / 2, y}}, PaletteInk, 1);
  items.Text({x + len / 2, y - 0.6 * s}, ScaleText(metres), PaletteInk, THAlign::Centre, TVAlign::Bottom);
}

// One map of the plan in Area, fitted to the points Fit of every block
// (metres east and north of the centre, at least MinExtent across).
void PlanPanel(TItems& items, TGeometryPicture& pic, const TGeometrySet& set, const TRect& area,
               const std::string& caption, bool detail) {
  const double s = items.Style().FontSize;
  const std::vector<const TBlockGeometry*> shown = set.Shown();
  items.Polygon({{area.Left, area.Top}, {area.Right, area.Top}, {area.Right, area.Bottom}, {area.Left, area.Bottom}},
                PaletteGrid, false, PalettePaper);
  // The caption, or its first word when it would run into the north arrow.
  const std::string shortCaption = caption.substr(0, caption.find_first_of(",:"));
  items.Text({area.Left + 0.4 * s, area.Top + 0.3 * s},
             Fitting(items, caption, shortCaption, area.Left + 0.4 * s, area.Right - 2.2 * s, 0.9), PaletteMuted,
             THAlign::Left, TVAlign::Top, false, 0.9);
  TPlanPanel panel;
  panel.Area = area;
  panel.Clip = {area.Left + 1, area.Top + 1, area.Right - 1, area.Bottom - 1};
  TPlanMap& map = panel.Map;
  map.Centre = shown.front()->Geometry.Ltp;
  // The extent of the points to fit, in metres east and north of the centre.
  double minE = 0, maxE = 0, minN = 0, maxN = 0;
  for (const TBlockGeometry* b : shown) {
    const TFasGeometry& g = b->Geometry;
    const std::vector<TGeoPoint> fit =
        detail ? std::vector<TGeoPoint>{g.Ltp, g.Fpap, g.Garp, g.LeftAtLtp, g.RightAtLtp}
               : std::vector<TGeoPoint>{g.Ltp, g.Fpap, g.Garp, g.Start, g.LeftEnd, g.RightEnd};
    for (const TGeoPoint& p : fit) {
      const TLocalXY xy = ProjectLocal(map.Centre, p);
      minE = std::min(minE, xy.East);
      maxE = std::max(maxE, xy.East);
      minN = std::min(minN, xy.North);
      maxN = std::max(maxN, xy.North);
    }
  }
  // A detail of at least 400 m, so that two blocks that agree stay apart from
  // the frame and a short line is not blown up beyond reading.
  const double minExtent = detail ? 400 : 1;
  const double margin = 3 * s;
  const TRect inner{area.Left + margin, area.Top + margin, area.Right - margin, area.Bottom - margin};
  const double extentE = std::max(maxE - minE, minExtent);
  const double extentN = std::max(maxN - minN, minExtent);
  map.Scale = std::min(std::max(inner.Width(), 1.0) / extentE, std::max(inner.Height(), 1.0) / extentN);
  const double midX = (inner.Left + inner.Right) / 2;
  const double midY = (inner.Top + inner.Bottom) / 2;
  map.CentreAt = {midX - (minE + maxE) / 2 * map.Scale, midY + (minN + maxN) / 2 * map.Scale};

  // Lines first, the LTP move over them, the markers over everything.
  for (const TBlockGeometry* b : shown) PlanLines(items, *b, panel);
  const bool moved = set.Pair && set.Pair->LtpMoveM > 0;
  if (moved)
    ClippedLine(items, panel, {map(set.A->Geometry.Ltp), map(set.B->Geometry.Ltp)}, PaletteMove, 1.5, TDash::Dotted);
  for (const TBlockGeometry* b : shown) PlanMarks(items, *b, panel);
  if (moved) {
    const TPictureXY a = map(set.A->Geometry.Ltp);
    const TPictureXY b = map(set.B->Geometry.Ltp);
    // Labelled on the picture once the move is long enough to be seen there.
    const TPictureXY mid{(a.X + b.X) / 2, (a.Y + b.Y) / 2};
    if (std::hypot(b.X - a.X, b.Y - a.Y) >= 2 * s && Contains(panel.Clip, mid))
      items.Text({mid.X + 0.8 * s, mid.Y}, "LTP moved " + Metres(set.Pair->LtpMoveM), PaletteMove, THAlign::Left,
                 TVAlign::Middle, false, 0.9);
  }
  NorthArrow(items, area);
  ScaleBar(items, area, map.Scale);

  TPlanFrame frame;
  frame.Valid = true;
  frame.Left = area.Left;
  frame.Top = area.Top;
  frame.Right = area.Right;
  frame.Bottom = area.Bottom;
  frame.Centre = map.Centre;
  frame.CentreAt = map.CentreAt;
  frame.UnitsPerMetre = map.Scale;
  pic.Plans.push_back(frame);
}

void LayOutPlan(TItems& items, TGeometryPicture& pic, const TGeometrySet& set, const TRect& r) {
  const double s = items.Style().FontSize;
  items.Text({r.Left, r.Top}, Fitting(items, "Plan (north up, true course)", "Plan", r.Left, r.Right), PaletteInk,
             THAlign::Left, TVAlign::Top, true);
  const double legendTop = r.Top + items.LineHeight();
  const double below = FittedLegend(items, pic, set, {r.Left, legendTop, r.Right, r.Bottom}, true);
  const TRect area{r.Left, below + 0.5 * s, r.Right, r.Bottom};
  const std::vector<const TBlockGeometry*> shown = set.Shown();
  if (shown.empty() || area.Height() <= 0 || area.Width() <= 0) return;
  pic.ReferenceLtp = shown.front()->Geometry.Ltp;
  pic.ReferenceSide = shown.front()->Side;
  // The whole approach, and the runway's surroundings at a larger scale,
  // side by side in a wide area, one above the other in a tall one.
  const double gap = 0.5 * s;
  const std::string range = Fixed(shown.front()->Geometry.RangeM / MetresPerNm, 0) + " NM";
  TRect whole = area;
  TRect detail = area;
  if (area.Width() >= area.Height()) {
    whole.Right = (area.Left + area.Right - gap) / 2;
    detail.Left = whole.Right + gap;
  } else {
    whole.Bottom = (area.Top + area.Bottom - gap) / 2;
    detail.Top = whole.Bottom + gap;
  }
  PlanPanel(items, pic, set, whole, "Approach, " + range + " before the threshold", false);
  PlanPanel(items, pic, set, detail, "Runway: LTP, FPAP and GARP", true);
}

// ---- Profile -----------------------------------------------------------------------

void LayOutProfile(TItems& items, TGeometryPicture& pic, const TGeometrySet& set, const TRect& r) {
  const double s = items.Style().FontSize;
  items.Text(
      {r.Left, r.Top},
      Fitting(items, "Profile (height above the LTP, distance before the threshold)", "Profile", r.Left, r.Right),
      PaletteInk, THAlign::Left, TVAlign::Top, true);
  const double below = FittedLegend(items, pic, set, {r.Left, r.Top + items.LineHeight(), r.Right, r.Bottom}, false);
  const std::vector<const TBlockGeometry*> shown = set.Shown();
  if (shown.empty()) return;

  double rangeNm = 1;
  double maxHeight = 0;
  for (const TBlockGeometry* b : shown) {
    rangeNm = std::max(rangeNm, b->Geometry.RangeM / MetresPerNm);
    for (const TGlidePathMark& m : b->Geometry.GlidePath) maxHeight = std::max(maxHeight, m.HeightM);
  }
  if (!(maxHeight > 0)) maxHeight = 100;
  const double beyond = 0.4;  // NM drawn past the threshold: the runway
  // Axis labels: heights on the left, miles below.
  const std::string widest = Fixed(maxHeight, 0) + " m";
  const TRect plot{r.Left + TextWidth(widest, s, items.Style()) + s, below + 0.8 * s, r.Right - 0.8 * s,
                   r.Bottom - 2.6 * items.LineHeight()};
  if (plot.Width() <= 0 || plot.Height() <= 0) return;

  TProfileFrame& f = pic.Profile;
  f.UnitsPerNm = plot.Width() / (rangeNm + beyond);
  f.ThresholdX = plot.Right - beyond * f.UnitsPerNm;
  const double step = NiceBelow(maxHeight / 4);
  const double top = std::ceil(maxHeight * 1.05 / step) * step;
  f.UnitsPerMetre = plot.Height() / top;
  f.GroundY = plot.Bottom;
  f.Left = plot.Left;
  f.Top = plot.Top;
  f.Right = plot.Right;
  f.Bottom = plot.Bottom;
  f.Valid = true;
  const auto at = [&f](double nm, double h) {
    return TPictureXY{f.ThresholdX - nm * f.UnitsPerNm, f.GroundY - h * f.UnitsPerMetre};
  };

  // Grid, axes and their labels.
  for (double h = step; h <= top + step / 2; h += step) {
    items.Line({{plot.Left, at(0, h).Y}, {plot.Right, at(0, h).Y}}, PaletteGrid, 1);
    items.Text({plot.Left - 0.4 * s, at(0, h).Y}, Fixed(h, 0) + " m", PaletteMuted, THAlign::Right, TVAlign::Middle,
               false, 0.9);
  }
  const int miles = static_cast<int>(std::floor(rangeNm + 1e-9));
  // Every mile labelled while the labels have room, else every second or fifth.
  int every = 1;
  while (every < miles && f.UnitsPerNm * every < 2.2 * s) every = every == 1 ? 2 : every == 2 ? 5 : every * 2;
  for (int nm = 0; nm <= miles; ++nm) {
    const double x = at(nm, 0).X;
    items.Line({{x, plot.Top}, {x, plot.Bottom}}, PaletteGrid, 1);
    items.Line({{x, plot.Bottom}, {x, plot.Bottom + 0.35 * s}}, PaletteInk, 1);
    if (nm % every == 0)
      items.Text({x, plot.Bottom + 0.45 * s}, IntText(nm), PaletteInk, THAlign::Centre, TVAlign::Top, false, 0.9);
  }
  items.Text({(plot.Left + plot.Right) / 2, plot.Bottom + 0.45 * s + items.LineHeight()}, "NM before the threshold",
             PaletteMuted, THAlign::Centre, TVAlign::Top, false, 0.9);
  items.Line({{plot.Left, plot.Top}, {plot.Left, plot.Bottom}, {plot.Right, plot.Bottom}}, PaletteInk, 1);
  items.Line({at(0, 0), at(-beyond, 0)}, PaletteInk, 4);  // the runway
  items.Text({at(0, 0).X + 0.3 * s, plot.Bottom - 0.3 * s}, "THR", PaletteInk, THAlign::Left, TVAlign::Bottom, false,
             0.8);

  for (const TBlockGeometry* b : shown) {
    const TFasGeometry& g = b->Geometry;
    if (g.GlidePath.empty()) continue;
    const TPictureColor c = SideColor(b->Side);
    std::vector<TPictureXY> line;
    for (const TGlidePathMark& m : g.GlidePath) line.push_back(at(m.Nm, m.HeightM));
    items.Line(line, c, 1.8);
    const std::string name = SideText(b->Side) + " " + b->Title;
    for (const TGlidePathMark& m : g.GlidePath) {
      const TPictureXY p = at(m.Nm, m.HeightM);
      items.Circle(p, 0.22 * s, c, true);
      items.Hotspot(p, 0.7 * s,
                    name + ", " + IntText(m.Nm) + " NM before the threshold\n" + Metres(m.HeightM) + " (" +
                        Fixed(MetresToFeet(m.HeightM), 1) + " ft) above the LTP\n" +
                        Fixed(g.LtpHeightM + m.HeightM, 1) + " m above the ellipsoid");
    }
    // TCH: a tick across the threshold at its height, labelled to the left of it.
    const TPictureXY tch = at(0, g.TchM);
    items.Line({{tch.X - 0.6 * s, tch.Y}, {tch.X + 0.6 * s, tch.Y}}, c, 2.5);
    items.Hotspot(tch, 0.7 * s,
                  "TCH, " + name + "\n" + Metres(g.TchM) + " (" + Fixed(MetresToFeet(g.TchM), 1) + " ft)");
  }
}

// ---- Pointer ---------------------------------------------------------------------------

bool Inside(double x, double y, double left, double top, double right, double bottom) {
  return x >= left && x <= right && y >= top && y <= bottom;
}

}  // namespace

double TextWidth(const std::string& text, double size, const TPictureStyle& style) {
  return static_cast<double>(text.size()) * size * style.CharWidth;
}

TGeometryPicture LayOutGeometryPicture(const TGeometrySet& set, double width, double height, const TPictureStyle& style,
                                       TPictureParts parts) {
  TGeometryPicture pic;
  pic.Width = std::max(width, 0.0);
  pic.Height = std::max(height, 0.0);
  TItems items(pic, style);
  const double s = style.FontSize;
  if (set.Shown().empty()) {
    std::string text = "No approach to draw: decode a block";
    if (set.Given > 0) {
      text = SideText('A') + ": " + (set.ProblemA.empty() ? "no block" : set.ProblemA);
      if (set.Given > 1) text += "; " + SideText('B') + ": " + set.ProblemB;
    }
    items.Text({pic.Width / 2, pic.Height / 2}, text, PaletteMuted, THAlign::Centre, TVAlign::Middle);
    return pic;
  }
  const double pad = 0.6 * s;
  const TRect all{pad, pad, pic.Width - pad, pic.Height - pad};
  if (parts == TPictureParts::PlanOnly) {
    LayOutPlan(items, pic, set, all);
  } else if (parts == TPictureParts::ProfileOnly) {
    LayOutProfile(items, pic, set, all);
  } else if (pic.Width >= 1.5 * pic.Height) {
    const double split = all.Left + 0.55 * all.Width();
    LayOutPlan(items, pic, set, {all.Left, all.Top, split - pad, all.Bottom});
    items.Line({{split, all.Top}, {split, all.Bottom}}, PaletteGrid, 1);
    LayOutProfile(items, pic, set, {split + pad, all.Top, all.Right, all.Bottom});
  } else {
    const double split = all.Top + 0.6 * all.Height();
    LayOutPlan(items, pic, set, {all.Left, all.Top, all.Right, split - pad});
    items.Line({{all.Left, split}, {all.Right, split}}, PaletteGrid, 1);
    LayOutProfile(items, pic, set, {all.Left, split + pad, all.Right, all.Bottom});
  }
  return pic;
}

std::string PointerText(const TGeometryPicture& pic, double x, double y) {
  const THotspot* best = nullptr;
  double bestGap = std::numeric_limits<double>::infinity();
  for (const THotspot& h : pic.Hotspots) {
    const double gap = std::hypot(h.At.X - x, h.At.Y - y);
    if (gap <= h.Radius && gap < bestGap) {
      best = &h;
      bestGap = gap;
    }
  }
  if (best != nullptr) return best->Text;
  for (const TPlanFrame& p : pic.Plans) {
    if (!(p.Valid && Inside(x, y, p.Left, p.Top, p.Right, p.Bottom) && p.UnitsPerMetre > 0)) continue;
    const TLocalXY xy{(x - p.CentreAt.X) / p.UnitsPerMetre, (p.CentreAt.Y - y) / p.UnitsPerMetre};
    const TGeoPoint at = UnprojectLocal(p.Centre, xy);
    const TGeoInverse from = GeoInverse(pic.ReferenceLtp, at);
    std::string text = Position(at) + "\n" + Fixed(from.DistanceM, 0) + " m from LTP " + pic.ReferenceSide;
    if (from.DistanceM > 0) text += ", bearing " + FormatFixed(from.AzimuthDeg, 1, 3) + Deg;
    return text;
  }
  const TProfileFrame& f = pic.Profile;
  if (f.Valid && Inside(x, y, f.Left, f.Top, f.Right, f.Bottom) && f.UnitsPerNm > 0 && f.UnitsPerMetre > 0) {
    const double nm = (f.ThresholdX - x) / f.UnitsPerNm;
    const double h = (f.GroundY - y) / f.UnitsPerMetre;
    return Fixed(nm, 2) + " NM before the threshold\n" + Fixed(h, 1) + " m (" + Fixed(MetresToFeet(h), 0) +
           " ft) above the LTP";
  }
  return {};
}
