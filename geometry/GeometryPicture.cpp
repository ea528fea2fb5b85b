#include "geometry/GeometryPicture.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <optional>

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
  // A plate of paper (see Plate) drawn before the item at At, so that what
  // is drawn from there on stays on top of it.
  void PlateBefore(std::size_t at, double left, double top, double right, double bottom) {
    TPictureItem item;
    item.Kind = TItemKind::Path;
    item.Points = {{left, top}, {right, top}, {right, bottom}, {left, bottom}};
    item.Closed = true;
    item.Filled = true;
    item.FillColor = PalettePaper;
    item.Color = PalettePaper;
    item.Width = FStyle.LineWidth;
    FPicture.Items.insert(FPicture.Items.begin() + static_cast<std::ptrdiff_t>(std::min(at, FPicture.Items.size())),
                          std::move(item));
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

// The smallest of 1, 2 and 5 times a power of ten not below Limit (positive).
double NiceAbove(double limit) {
  const double p = std::pow(10.0, std::floor(std::log10(limit)));
  for (const double m : {1.0, 2.0, 5.0})
    if (m * p >= limit) return m * p;
  return 10 * p;
}

// Where a block's glide path lies against the reference block's (A's, or the
// only one's) threshold: how far before that threshold, along its course, the
// block's own threshold lies (negative: beyond it), and how much higher its
// LTP is. Both paths are drawn against A's threshold, so that a threshold
// moved or raised shows as it is.
struct TPathPlace {
  double BeforeM = 0;
  double RiseM = 0;
};

TPathPlace PathPlaceOf(const TGeometrySet& set, const TBlockGeometry& b) {
  const TBlockGeometry& reference = *set.Shown().front();
  if (&b == &reference || !set.Pair) return {};
  const TPairGeometry& pair = *set.Pair;
  TPathPlace place;
  place.RiseM = b.Geometry.LtpHeightM - reference.Geometry.LtpHeightM;
  if (pair.LtpMoveBearingDeg)
    place.BeforeM = -pair.LtpMoveM * std::cos(DegToRad(*pair.LtpMoveBearingDeg - reference.Geometry.CourseDeg));
  return place;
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
  if (!plan && set.Pair && set.A && set.B && !compact) {
    // Where B's path starts against A's: the threshold along A's course, the LTP's height.
    const TPathPlace place = PathPlaceOf(set, *set.B);
    const double along = std::fabs(place.BeforeM);
    std::string where = "threshold B " + Metres(along) +
                        (along < 0.0005      ? " from"
                         : place.BeforeM > 0 ? " before"
                                             : " beyond") +
                        " threshold A";
    y = LegendEntry(
        items, r, y, PaletteMuted, 0, TDash::Solid,
        {where, "LTP B " + Metres(std::fabs(place.RiseM)) + (place.RiseM < 0 ? " below" : " above") + " LTP A"});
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

// ---- Labels -----------------------------------------------------------------------------

struct TBox {
  double Left = 0, Top = 0, Right = 0, Bottom = 0;
  bool Overlaps(const TBox& o, double pad) const {
    return Left < o.Right + pad && o.Left < Right + pad && Top < o.Bottom + pad && o.Top < Bottom + pad;
  }
  bool Within(const TRect& r) const { return Left >= r.Left && Right <= r.Right && Top >= r.Top && Bottom <= r.Bottom; }
};

TBox BoxAround(TPictureXY p, double r) { return {p.X - r, p.Y - r, p.X + r, p.Y + r}; }

// A plate of paper under a text that lines drawn before it would cross.
void Plate(TItems& items, const TBox& b) {
  items.Polygon({{b.Left, b.Top}, {b.Right, b.Top}, {b.Right, b.Bottom}, {b.Left, b.Bottom}}, PalettePaper, true,
                PalettePaper);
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

// Places the labels of one panel: each inside the panel, clear of every label
// placed before it, of the markers, of the ends of the lines and of what the
// panel keeps for itself (caption, north arrow, scale bar), and across as few
// lines as it can. Labels are placed most important first; one that finds no
// room is left out (its point still has its hotspot).
class TLabelPlacer {
 public:
  TLabelPlacer(TItems& items, const TRect& bounds) : FItems(items), FBounds(bounds) {}

  void Take(const TBox& box) { FTaken.push_back(box); }
  // A marker whose label goes beside it: a label is kept nearer to its own
  // point than to any other marker, so that it names the right one.
  void AddMarker(TPictureXY at) { FMarkers.push_back(at); }
  // The lines of the picture's items from index From on: their segments are
  // avoided where possible, their ends always, those before EndsFrom (a
  // grid's, whose ends are the plot's edges) excepted.
  // A label across grid lines only gets a plate under the lines drawn from
  // EndsFrom on, which stay whole over it.
  void AddLines(const TGeometryPicture& pic, std::size_t from, std::size_t endsFrom = 0) {
    const double end = 0.3 * FItems.Style().FontSize;
    FGridPlateAt = endsFrom;
    for (std::size_t i = from; i < pic.Items.size(); ++i) {
      const TPictureItem& item = pic.Items[i];
      if (item.Kind != TItemKind::Path || item.Points.size() < 2) continue;
      auto& segments = i < endsFrom ? FGridSegments : FSegments;
      for (std::size_t k = 1; k < item.Points.size(); ++k) segments.push_back({item.Points[k - 1], item.Points[k]});
      if (item.Closed) segments.push_back({item.Points.back(), item.Points.front()});
      if (!item.Closed && i >= endsFrom) {
        Take(BoxAround(item.Points.front(), end));
        Take(BoxAround(item.Points.back(), end));
      }
    }
  }

  // The box of Text at Scale times the font size, as the layout reckons it:
  // wider than the estimate of its width, so that a real font's texts keep
  // apart too.
  TBox TextBox(const std::string& text, double scale) const {
    const double s = FItems.Style().FontSize;
    return {0, 0, 1.15 * TextWidth(text, scale * s, FItems.Style()) + 0.3 * s, 1.3 * scale * s};
  }

  // Text near At (a mark of radius Radius), in the first of the directions
  // around it, nearest to Prefer (radians, picture coordinates) first, where
  // it finds room: the text item and its box are added. False when there is
  // no room.
  // With ClearOnly a place where a line passes through the text is no
  // place: the text is then left out.
  bool Place(TPictureXY at, double radius, const std::string& text, TPictureColor colour, double prefer,
             double scale = 0.9, bool clearOnly = false) {
    const TBox size = TextBox(text, scale);
    const double w = size.Right, h = size.Bottom;
    const double s = FItems.Style().FontSize;
    std::vector<double> directions;
    directions.reserve(16);
    for (int k = 0; k < 16; ++k) directions.push_back(prefer + k * std::numbers::pi / 8);
    std::stable_sort(directions.begin(), directions.end(), [prefer](double a, double b) {
      return std::fabs(std::remainder(a - prefer, 2 * std::numbers::pi)) <
             std::fabs(std::remainder(b - prefer, 2 * std::numbers::pi));
    });
    std::optional<TBox> best;
    std::size_t bestCrossings = 0;
    for (const double gap : {radius + 0.25 * s, radius + 1.2 * s, radius + 2.4 * s}) {
      for (const double d : directions) {
        const double cx = std::cos(d), cy = std::sin(d);
        // The box's side or corner that faces the point lies Gap from it.
        const double x = at.X + cx * gap + (std::fabs(cx) < 0.2 ? -w / 2 : cx > 0 ? 0 : -w);
        const double y = at.Y + cy * gap + (std::fabs(cy) < 0.2 ? -h / 2 : cy > 0 ? 0 : -h);
        const TBox box{x, y, x + w, y + h};
        if (!box.Within(FBounds)) continue;
        if (std::any_of(FTaken.begin(), FTaken.end(), [&box, s](const TBox& t) { return box.Overlaps(t, 0.1 * s); }))
          continue;
        if (NearerToAnother(box, at)) continue;
        // A line of the picture counts for many of the grid.
        const std::size_t crossings = 1000 * Crossings(box, FSegments) + Crossings(box, FGridSegments);
        if (clearOnly && crossings > 0) continue;
        if (!best || crossings < bestCrossings) {
          best = box;
          bestCrossings = crossings;
        }
        if (crossings == 0) break;
      }
      if (best && bestCrossings == 0) break;
    }
    if (!best) return false;
    Take(*best);
    // No room clear of every line: the text gets a plate that covers them,
    // or only the grid's when it crosses no other.
    if (bestCrossings >= 1000)
      Plate(FItems, *best);
    else if (bestCrossings > 0)
      FItems.PlateBefore(FGridPlateAt++, best->Left, best->Top, best->Right, best->Bottom);
    FItems.Text({(best->Left + best->Right) / 2, (best->Top + best->Bottom) / 2}, text, colour, THAlign::Centre,
                TVAlign::Middle, false, scale);
    return true;
  }

 private:
  // Whether a marker other than the one at At lies clearly nearer to Box than At.
  bool NearerToAnother(const TBox& box, TPictureXY at) const {
    const auto gap = [&box](TPictureXY p) {
      return std::hypot(std::max({box.Left - p.X, 0.0, p.X - box.Right}),
                        std::max({box.Top - p.Y, 0.0, p.Y - box.Bottom}));
    };
    const double own = gap(at);
    const double margin = 0.25 * FItems.Style().FontSize;
    return std::any_of(FMarkers.begin(), FMarkers.end(), [&](TPictureXY m) {
      return std::hypot(m.X - at.X, m.Y - at.Y) > margin && gap(m) + margin < own;
    });
  }

  // The segments through Box or passing close by it.
  std::size_t Crossings(const TBox& box, const std::vector<std::pair<TPictureXY, TPictureXY>>& segments) const {
    const double near = 0.15 * FItems.Style().FontSize;
    const TRect r{box.Left - near, box.Top - near, box.Right + near, box.Bottom + near};
    return static_cast<std::size_t>(std::count_if(segments.begin(), segments.end(), [&r](const auto& seg) {
      return !ClipPolyline({seg.first, seg.second}, r).empty();
    }));
  }

  TItems& FItems;
  TRect FBounds;
  std::vector<TBox> FTaken;
  std::vector<TPictureXY> FMarkers;
  std::vector<std::pair<TPictureXY, TPictureXY>> FSegments;
  std::vector<std::pair<TPictureXY, TPictureXY>> FGridSegments;
  std::size_t FGridPlateAt = 0;  // where a plate under the picture's lines goes
};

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

// The direction in which a block's labels go first: A to the right of the
// course and B to its left (as flown), half a step back along the approach,
// so that the two blocks' labels keep apart and clear of the threshold's
// course width bar. Radians in picture coordinates.
double LabelDirection(const TBlockGeometry& b) {
  const double course = DegToRad(b.Geometry.CourseDeg);
  const double side = b.Side == 'A' ? 1 : -1;
  return std::atan2(side * std::sin(course) + std::cos(course), side * std::cos(course) - std::sin(course));
}

// The points of a block a map marks: LTP, FPAP, GARP, and the ends of the
// course and the splays (a hotspot only).
struct TMark {
  TPictureXY At;
  int Kind;  // 0 LTP, 1 FPAP, 2 GARP, 3 a line's end
  const char* Label;
  std::string Text;
};

std::vector<TMark> MarksOf(const TBlockGeometry& b, const TPlanMap& map) {
  const TFasGeometry& g = b.Geometry;
  const std::string name = SideText(b.Side) + " " + b.Title;
  const double halfWidth =
      g.CourseWidthM * (g.DistanceM + GarpBeyondFpapM + g.RangeM) / (g.DistanceM + GarpBeyondFpapM);
  const std::string range = Fixed(g.RangeM / MetresPerNm, 0) + " NM before the threshold";
  return {
      {map(g.Ltp), 0, "LTP",
       "LTP, " + name + "\n" + Position(g.Ltp) + "\nellipsoidal height " + Fixed(g.LtpHeightM, 1) +
           " m\ncourse width " + Fixed(g.CourseWidthM, 2) + " m"},
      {map(g.Fpap), 1, "FPAP",
       "FPAP, " + name + "\n" + Position(g.Fpap) + "\n" + Metres(g.DistanceM) + " from the LTP\ncourse " +
           Azimuth(g.CourseDeg) + " true"},
      {map(g.Garp), 2, "GARP",
       "GARP, " + name + "\n" + Position(g.Garp) + "\n305 m beyond the FPAP\nfull-scale angle " +
           Angle(g.FullScaleAngleDeg)},
      {map(g.Start), 3, nullptr, "Course, " + name + "\n" + Position(g.Start) + "\n" + range},
      {map(g.LeftEnd), 3, nullptr,
       "Left splay, " + name + "\n" + Position(g.LeftEnd) + "\n" + range + ", " + Metres(halfWidth) +
           " from the course"},
      {map(g.RightEnd), 3, nullptr,
       "Right splay, " + name + "\n" + Position(g.RightEnd) + "\n" + range + ", " + Metres(halfWidth) +
           " from the course"},
  };
}

// A block's markers and hotspots, drawn over every line; their boxes are kept
// from the labels.
void PlanMarks(TItems& items, const TBlockGeometry& b, const TPlanPanel& panel, TLabelPlacer& labels) {
  const TPictureColor c = SideColor(b.Side);
  const double spot = 0.8 * items.Style().FontSize;
  for (const TMark& m : MarksOf(b, panel.Map)) {
    if (!Contains(panel.Clip, m.At)) continue;
    if (m.Kind < 3) {
      Marker(items, m.At, m.Kind, c);
      labels.Take(BoxAround(m.At, 0.55 * items.Style().FontSize));
      labels.AddMarker(m.At);
    }
    items.Hotspot(m.At, spot, m.Text);
  }
}

// The labels of the blocks' markers, most important first: the LTPs, the
// FPAPs, then the GARPs, A before B.
void PlanLabels(TItems& items, const std::vector<const TBlockGeometry*>& shown, const TPlanPanel& panel,
                TLabelPlacer& labels) {
  const double radius = 0.5 * items.Style().FontSize;
  for (int kind = 0; kind < 3; ++kind) {
    for (const TBlockGeometry* b : shown) {
      const TMark m = MarksOf(*b, panel.Map)[static_cast<std::size_t>(kind)];
      if (!Contains(panel.Clip, m.At)) continue;
      labels.Place(m.At, radius, std::string(m.Label) + " " + b->Side, SideColor(b->Side), LabelDirection(*b));
    }
  }
}

void NorthArrow(TItems& items, const TRect& area) {
  const double s = items.Style().FontSize;
  const TPictureXY tip{area.Right - 1.2 * s, area.Top + 1.6 * s};
  Plate(items, {tip.X - 0.7 * s, tip.Y - 1.4 * s, tip.X + 0.7 * s, tip.Y + 2.3 * s});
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
  const double text = TextWidth(ScaleText(metres), s, items.Style());
  Plate(items, {area.Left + 1, y - 1.8 * s, std::min(area.Right - 1, x + std::max(len, text) + 0.2 * s), y + 0.2 * s});
  items.Line({{x, y - 0.5 * s}, {x, y}, {x + len, y}, {x + len, y - 0.5 * s}}, PaletteInk, 1.5);
  items.Line({{x + len / 2, y - 0.3 * s}, {x + len / 2, y}}, PaletteInk, 1);
  // Over the bar's middle, or from its start when the bar is too short for that.
  if (x + len / 2 - text / 2 >= area.Left + 0.2 * s)
    items.Text({x + len / 2, y - 0.6 * s}, ScaleText(metres), PaletteInk, THAlign::Centre, TVAlign::Bottom);
  else
    items.Text({x, y - 0.6 * s}, ScaleText(metres), PaletteInk, THAlign::Left, TVAlign::Bottom);
}

// One map of the plan in Area, fitted to the points of every block (metres
// east and north of the centre, at least MinExtent across).
void PlanPanel(TItems& items, TGeometryPicture& pic, const TGeometrySet& set, const TRect& area,
               const std::string& caption, bool detail) {
  const double s = items.Style().FontSize;
  const std::vector<const TBlockGeometry*> shown = set.Shown();
  items.Polygon({{area.Left, area.Top}, {area.Right, area.Top}, {area.Right, area.Bottom}, {area.Left, area.Bottom}},
                PaletteGrid, false, PalettePaper);
  // The caption, or its first word when it would run into the north arrow.
  const std::string shortCaption = caption.substr(0, caption.find_first_of(",:"));
  const std::string shownCaption =
      Fitting(items, caption, shortCaption, area.Left + 0.4 * s, area.Right - 2.2 * s, 0.9);
  TPlanPanel panel;
  panel.Area = area;
  panel.Clip = {area.Left + 1, area.Top + 1, area.Right - 1, area.Bottom - 1};
  TPlanMap& map = panel.Map;
  map.Centre = shown.front()->Geometry.Ltp;
  // The extent of the points to fit, in metres east and north of the centre.
  // The runway map shows some of the approach before the threshold too, so
  // that the LTPs and their labels are not pressed against its edge.
  double minE = 0, maxE = 0, minN = 0, maxN = 0;
  for (const TBlockGeometry* b : shown) {
    const TFasGeometry& g = b->Geometry;
    const std::vector<TGeoPoint> fit =
        detail ? std::vector<TGeoPoint>{g.Ltp,        g.Fpap,
                                        g.Garp,       g.LeftAtLtp,
                                        g.RightAtLtp, PointBeforeThreshold(g, 0.15 * (g.DistanceM + GarpBeyondFpapM))}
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

  // Labels stay inside the frame, off the caption, the north arrow and the
  // scale bar.
  TLabelPlacer labels(items, {panel.Clip.Left + 0.2 * s, panel.Clip.Top + 0.2 * s, panel.Clip.Right - 0.2 * s,
                              panel.Clip.Bottom - 0.2 * s});
  labels.Take({area.Left, area.Top, area.Left + 0.6 * s + 1.1 * TextWidth(shownCaption, 0.9 * s, items.Style()),
               area.Top + 1.5 * s});
  labels.Take({area.Right - 2.2 * s, area.Top, area.Right, area.Top + 4.2 * s});
  const double bar = NiceBelow(0.3 * area.Width() / map.Scale) * map.Scale;
  labels.Take({area.Left, area.Bottom - 2.1 * s, area.Left + std::max(bar, 4 * s) + 0.8 * s, area.Bottom});

  // Lines first, the LTP move over them, the markers over everything.
  const std::size_t linesFrom = pic.Items.size();
  for (const TBlockGeometry* b : shown) PlanLines(items, *b, panel);
  const bool moved = set.Pair && set.Pair->LtpMoveM > 0;
  if (moved)
    ClippedLine(items, panel, {map(set.A->Geometry.Ltp), map(set.B->Geometry.Ltp)}, PaletteMove, 1.5, TDash::Dotted);
  labels.AddLines(pic, linesFrom);
  for (const TBlockGeometry* b : shown) PlanMarks(items, *b, panel, labels);
  PlanLabels(items, shown, panel, labels);
  if (moved) {
    const TPictureXY a = map(set.A->Geometry.Ltp);
    const TPictureXY b = map(set.B->Geometry.Ltp);
    // Labelled on the picture once the move is long enough to be seen there,
    // where there is room beside it.
    // where there is room beside it that no line crosses (the legend says
    // it anyway): beside its middle first, then further along it.
    if (std::hypot(b.X - a.X, b.Y - a.Y) >= 2 * s) {
      const double across = std::atan2(b.X - a.X, -(b.Y - a.Y));
      for (const double t : {0.5, 0.35, 0.65, 0.2, 0.8}) {
        const TPictureXY at{a.X + t * (b.X - a.X), a.Y + t * (b.Y - a.Y)};
        if (!Contains(panel.Clip, at)) continue;
        if (labels.Place(at, 0, "LTP moved " + Metres(set.Pair->LtpMoveM), PaletteMove, across, 0.9, true)) break;
      }
    }
  }
  // The caption over the lines, on a plate of its own.
  Plate(items, {area.Left + 0.2 * s, area.Top + 0.15 * s,
                area.Left + 0.6 * s + TextWidth(shownCaption, 0.9 * s, items.Style()), area.Top + 1.45 * s});
  items.Text({area.Left + 0.4 * s, area.Top + 0.3 * s}, shownCaption, PaletteMuted, THAlign::Left, TVAlign::Top, false,
             0.9);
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

// The height of a block's glide path above its own LTP, Metres before its own
// threshold: through the marks of each mile, and beyond the threshold on at
// the slope of the first mile. None without a path.
std::optional<double> PathHeightAt(const TFasGeometry& g, double metres) {
  const std::vector<TGlidePathMark>& marks = g.GlidePath;
  if (marks.size() < 2) return std::nullopt;
  std::size_t k = 0;
  while (k + 2 < marks.size() && marks[k + 1].Nm * MetresPerNm < metres) ++k;
  const double x0 = marks[k].Nm * MetresPerNm;
  const double x1 = marks[k + 1].Nm * MetresPerNm;
  return marks[k].HeightM + (metres - x0) * (marks[k + 1].HeightM - marks[k].HeightM) / (x1 - x0);
}

// Where a block's path meets the ground beyond its threshold, metres before
// its threshold (negative).
double PathGroundM(const TFasGeometry& g) {
  const std::vector<TGlidePathMark>& marks = g.GlidePath;
  const double slope = (marks[1].HeightM - marks[0].HeightM) / ((marks[1].Nm - marks[0].Nm) * MetresPerNm);
  return slope > 0 ? -marks[0].HeightM / slope : 0;
}

// The least height of the close view's plot, in lines of text: room for a
// few heights on its axis and a label at each TCH.
constexpr double CloseViewLines = 6;

// What one plot of the profile shows: metres before the reference threshold
// at its right (negative: beyond) and left edges, heights above the
// reference LTP at its bottom and top, and how it tells distances.
struct TPlotView {
  double NearM = 0;
  double FarM = 0;
  double LowM = 0;
  double HighM = 0;
  bool Metres = false;  // the close view: metres, not nautical miles
};

// One plot of the profile in R: axes, grid, thresholds, both paths, TCH; the
// main view with a dot and a hotspot at each mile, the close view with its
// TCHs labelled. Returns its frame.
TProfileFrame ProfilePlot(TItems& items, TGeometryPicture& pic, const TGeometrySet& set, const TRect& r,
                          const TPlotView& view) {
  const double s = items.Style().FontSize;
  const double lh = items.LineHeight();
  const std::vector<const TBlockGeometry*> shown = set.Shown();
  const bool pair = shown.size() > 1;
  TProfileFrame f;
  const double step = NiceBelow((view.HighM - view.LowM) / 4);
  const double widest = std::max(TextWidth(Fixed(view.HighM, 0) + " m", 0.9 * s, items.Style()),
                                 TextWidth(Fixed(view.LowM, 0) + " m", 0.9 * s, items.Style()));
  const TRect plot{r.Left + widest + s, r.Top + (view.Metres ? lh : 0) + 0.6 * s, r.Right - 0.8 * s,
                   r.Bottom - 2.6 * lh};
  if (plot.Width() <= 0 || plot.Height() <= 0) return f;
  // Beyond the threshold room for its label at least.
  const double room = std::min(0.4, 4.5 * s / plot.Width());
  const double nearM = std::min(view.NearM, -room * view.FarM / (1 - room));
  const double perMetreX = plot.Width() / (view.FarM - nearM);
  f.UnitsPerNm = perMetreX * MetresPerNm;
  f.ThresholdX = plot.Right + nearM * perMetreX;
  f.UnitsPerMetre = plot.Height() / (view.HighM - view.LowM);
  f.GroundY = plot.Bottom + view.LowM * f.UnitsPerMetre;
  f.Left = plot.Left;
  f.Top = plot.Top;
  f.Right = plot.Right;
  f.Bottom = plot.Bottom;
  f.Metres = view.Metres;
  f.Reference = pair ? shown.front()->Side : '\0';
  f.Valid = true;
  const auto at = [&f](double metres, double h) {
    return TPictureXY{f.ThresholdX - metres / MetresPerNm * f.UnitsPerNm, f.GroundY - h * f.UnitsPerMetre};
  };
  const TRect clip{plot.Left, plot.Top, plot.Right, plot.Bottom};
  const auto clipped = [&items, &clip](const std::vector<TPictureXY>& points, TPictureColor c, double width) {
    for (std::vector<TPictureXY>& piece : ClipPolyline(points, clip)) items.Line(std::move(piece), c, width);
  };

  if (view.Metres) {
    const std::string caption = "Close view: the last " + Fixed(view.FarM, 0) + " m";
    items.Text({plot.Left, r.Top}, Fitting(items, caption, "Close view", plot.Left, plot.Right, 0.9), PaletteMuted,
               THAlign::Left, TVAlign::Top, false, 0.9);
  }
  // The labels keep off the grid and the axes where they can, as off the paths.
  const std::size_t gridFrom = pic.Items.size();
  // Grid, axes and their labels; in a low plot only every second or fifth
  // height is labelled, so that the labels keep a line apart.
  double labelStep = step;
  while (labelStep * f.UnitsPerMetre < 1.1 * lh && labelStep < 1e6) labelStep = NiceAbove(labelStep * 1.001);
  // Up to the plot's top and no further: a line above it would run through
  // the close view's caption.
  for (double h = std::ceil(view.LowM / step) * step; h <= view.HighM + 1e-6 * step; h += step) {
    if (h > view.LowM) items.Line({{plot.Left, at(0, h).Y}, {plot.Right, at(0, h).Y}}, PaletteGrid, 1);
    const double steps = h / labelStep;
    if (std::fabs(steps - std::round(steps)) > 1e-6) continue;
    items.Text({plot.Left - 0.4 * s, at(0, h).Y}, Fixed(h, 0) + " m", PaletteMuted, THAlign::Right, TVAlign::Middle,
               false, 0.9);
  }
  const double tick = view.Metres ? NiceBelow(view.FarM / 4) : MetresPerNm;
  // Every tick labelled while the labels have room, else every second or fifth.
  const double unitsPerTick = tick * perMetreX;
  int every = 1;
  while (unitsPerTick * every < 2.4 * s && every < 1000) every = every == 1 ? 2 : every == 2 ? 5 : every * 2;
  const int first = static_cast<int>(std::ceil(std::max(0.0, view.NearM) / tick - 1e-9));
  const int last = static_cast<int>(std::floor(view.FarM / tick + 1e-9));
  for (int k = first; k <= last; ++k) {
    const double x = at(k * tick, 0).X;
    items.Line({{x, plot.Top}, {x, plot.Bottom}}, PaletteGrid, 1);
    items.Line({{x, plot.Bottom}, {x, plot.Bottom + 0.35 * s}}, PaletteInk, 1);
    if (k % every == 0)
      items.Text({x, plot.Bottom + 0.45 * s},
                 IntText(static_cast<int>(std::lround(k * tick / (view.Metres ? 1 : MetresPerNm)))), PaletteInk,
                 THAlign::Centre, TVAlign::Top, false, 0.9);
  }
  const std::string threshold = pair ? "threshold " + std::string(1, shown.front()->Side) : "the threshold";
  items.Text({(plot.Left + plot.Right) / 2, plot.Bottom + 0.45 * s + lh},
             Fitting(items, (view.Metres ? "m before " : "NM before ") + threshold,
                     view.Metres ? "m before" : "NM before", plot.Left, plot.Right, 0.9),
             PaletteMuted, THAlign::Centre, TVAlign::Top, false, 0.9);
  items.Line({{plot.Left, plot.Top}, {plot.Left, plot.Bottom}, {plot.Right, plot.Bottom}}, PaletteInk, 1);
  clipped({at(0, 0), at(nearM, 0)}, PaletteInk, 4);  // the runway

  TLabelPlacer labels(items, {plot.Left + 0.2 * s, plot.Top + 0.2 * s, plot.Right - 0.2 * s, plot.Bottom - 0.2 * s});
  // No label on the runway's bar.
  labels.Take(
      {std::min(at(0, 0).X, plot.Right), at(0, 0).Y - 2.5 * items.Pen(), plot.Right, at(0, 0).Y + 2.5 * items.Pen()});
  const std::size_t linesFrom = pic.Items.size();
  for (const TBlockGeometry* b : shown) {
    const TFasGeometry& g = b->Geometry;
    if (g.GlidePath.size() < 2) continue;
    const TPathPlace place = PathPlaceOf(set, *b);
    const TPictureColor c = SideColor(b->Side);
    std::vector<TPictureXY> line;
    if (view.Metres) line.push_back(at(PathGroundM(g) + place.BeforeM, place.RiseM));
    for (const TGlidePathMark& m : g.GlidePath)
      line.push_back(at(m.Nm * MetresPerNm + place.BeforeM, m.HeightM + place.RiseM));
    clipped(line, c, 1.8);
    // The threshold of a block whose threshold is not the reference's.
    if (pair && b != shown.front() && std::fabs(place.BeforeM * perMetreX) >= 0.5 * s) {
      const TPictureXY thr = at(place.BeforeM, place.RiseM);
      if (Contains(clip, thr)) items.Line({{thr.X, thr.Y - 0.5 * s}, {thr.X, thr.Y + 0.5 * s}}, c, 1.5);
    }
  }
  labels.AddLines(pic, gridFrom, linesFrom);
  for (const TBlockGeometry* b : shown) {
    const TFasGeometry& g = b->Geometry;
    if (g.GlidePath.size() < 2) continue;
    const TPathPlace place = PathPlaceOf(set, *b);
    const TPictureColor c = SideColor(b->Side);
    const std::string name = SideText(b->Side) + " " + b->Title;
    const std::string above = pair && b != shown.front()
                                  ? " above LTP " + std::string(1, b->Side) + ", " + Metres(place.RiseM) +
                                        " from LTP " + std::string(1, shown.front()->Side)
                                  : " above the LTP";
    if (!view.Metres) {
      for (const TGlidePathMark& m : g.GlidePath) {
        const TPictureXY p = at(m.Nm * MetresPerNm + place.BeforeM, m.HeightM + place.RiseM);
        if (!Contains(clip, p)) continue;
        items.Circle(p, 0.22 * s, c, true);
        std::string text = name + ", " + IntText(m.Nm) + " NM before the threshold\n" + Metres(m.HeightM) + " (" +
                           Fixed(MetresToFeet(m.HeightM), 1) + " ft)";
        text += above;
        text += "\n" + Fixed(g.LtpHeightM + m.HeightM, 1) + " m above the ellipsoid";
        items.Hotspot(p, 0.7 * s, std::move(text));
      }
    }
    // TCH: a tick across the block's threshold at its height.
    const TPictureXY tch = at(place.BeforeM, g.TchM + place.RiseM);
    if (!Contains(clip, tch)) continue;
    items.Line({{tch.X - 0.6 * s, tch.Y}, {tch.X + 0.6 * s, tch.Y}}, c, 2.5);
    labels.Take(BoxAround(tch, 0.6 * s));
    items.Hotspot(tch, 0.7 * s,
                  "TCH, " + name + "\n" + Metres(g.TchM) + " (" + Fixed(MetresToFeet(g.TchM), 1) + " ft)");
  }
  // The close view names each TCH, where a few feet show.
  if (view.Metres) {
    for (const TBlockGeometry* b : shown) {
      const TFasGeometry& g = b->Geometry;
      if (g.GlidePath.size() < 2) continue;
      const TPathPlace place = PathPlaceOf(set, *b);
      const TPictureXY tch = at(place.BeforeM, g.TchM + place.RiseM);
      if (!Contains(clip, tch)) continue;
      // Above the runway, where the path has come down: up and to the right.
      labels.Place(tch, 0.6 * s, "TCH " + std::string(1, b->Side) + " " + Fixed(MetresToFeet(g.TchM), 1) + " ft",
                   SideColor(b->Side), -std::numbers::pi / 4);
    }
  }
  // The threshold's name over the runway beyond it.
  labels.Place(at(nearM / 2, 0), 0.3 * s, pair ? "THR " + std::string(1, shown.front()->Side) : "THR", PaletteInk,
               -std::numbers::pi / 2, 0.8);
  return f;
}

void LayOutProfile(TItems& items, TGeometryPicture& pic, const TGeometrySet& set, const TRect& r) {
  const double s = items.Style().FontSize;
  const std::vector<const TBlockGeometry*> shown = set.Shown();
  const bool pair = shown.size() > 1;
  const std::string title = pair ? "Profile (height above LTP A, distance before threshold A)"
                                 : "Profile (height above the LTP, distance before the threshold)";
  items.Text({r.Left, r.Top}, Fitting(items, title, "Profile", r.Left, r.Right), PaletteInk, THAlign::Left,
             TVAlign::Top, true);
  const double below = FittedLegend(items, pic, set, {r.Left, r.Top + items.LineHeight(), r.Right, r.Bottom}, false);
  if (shown.empty()) return;

  // The extent of both paths against the reference threshold.
  TPlotView whole;
  TPlotView close;
  close.Metres = true;
  whole.NearM = -0.4 * MetresPerNm;  // the runway beyond the threshold
  whole.FarM = MetresPerNm;
  close.FarM = 1000;
  double beyond = 150;
  double high = 0, low = 0, closeHigh = 0;
  for (const TBlockGeometry* b : shown) {
    const TFasGeometry& g = b->Geometry;
    const TPathPlace place = PathPlaceOf(set, *b);
    whole.FarM = std::max(whole.FarM, g.RangeM + place.BeforeM);
    whole.NearM = std::min(whole.NearM, place.BeforeM - 0.1 * MetresPerNm);
    low = std::min(low, place.RiseM);
    // A threshold within the last mile stays in the close view.
    if (place.BeforeM > 0) close.FarM = std::max(close.FarM, std::min(MetresPerNm, place.BeforeM + 150));
    beyond = std::max(beyond, -place.BeforeM + 50);
    for (const TGlidePathMark& m : g.GlidePath) high = std::max(high, m.HeightM + place.RiseM);
    if (g.GlidePath.size() >= 2) beyond = std::max(beyond, -(PathGroundM(g) + place.BeforeM) + 50);
  }
  close.NearM = -std::min(beyond, 600.0);
  for (const TBlockGeometry* b : shown) {
    const TPathPlace place = PathPlaceOf(set, *b);
    if (const std::optional<double> h = PathHeightAt(b->Geometry, close.FarM - place.BeforeM))
      closeHigh = std::max(closeHigh, *h + place.RiseM);
    closeHigh = std::max(closeHigh, b->Geometry.TchM + place.RiseM);
  }
  if (!(high > 0)) high = 100;
  if (!(closeHigh > 0)) closeHigh = 20;
  for (auto& [view, top] : {std::pair{&whole, high}, std::pair{&close, closeHigh}}) {
    const double step = NiceBelow((top - low) / 4);
    view->HighM = std::ceil(top * 1.05 / step) * step;
    view->LowM = low < 0 ? std::floor(low / step) * step : 0;
  }

  // The whole path beside its last part in a wide area, above it in a tall
  // one. The close view needs room for a few heights, its TCH labels and its
  // axis caption: where it would be smaller it takes room from the whole
  // profile, as long as that keeps as much; else it is left out, and a note
  // says so.
  const TRect area{r.Left, below + 0.5 * s, r.Right, r.Bottom};
  if (area.Width() <= 0 || area.Height() <= 0) return;
  const double gap = 1.2 * s;
  const double lh = items.LineHeight();
  const double minPlotHeight = CloseViewLines * lh;
  const double minPlotWidth = TextWidth("m before threshold A", 0.9 * s, items.Style()) + s;
  // The plot's size in a panel R (see ProfilePlot).
  const double aside = std::max(TextWidth(Fixed(close.HighM, 0) + " m", 0.9 * s, items.Style()),
                                TextWidth(Fixed(close.LowM, 0) + " m", 0.9 * s, items.Style())) +
                       1.8 * s;
  const auto plotWidth = [aside](const TRect& p) { return p.Width() - aside; };
  const auto plotHeight = [lh, s](const TRect& p, bool metres) {
    return p.Height() - (metres ? lh : 0) - 0.6 * s - 2.6 * lh;
  };
  TRect first = area;
  TRect second = area;
  bool fits = false;
  if (area.Width() >= 1.6 * area.Height()) {
    // The whole profile gets 60 %, or down to half where the close view needs it.
    for (const double share : {0.6, 0.55, 0.5}) {
      first.Right = area.Left + share * area.Width() - gap / 2;
      second.Left = first.Right + gap;
      fits = plotWidth(second) >= minPlotWidth && plotHeight(second, true) >= minPlotHeight;
      if (fits) break;
    }
  }
  if (!fits) {
    first = area;
    second = area;
    first.Bottom = area.Top + 0.55 * area.Height() - gap / 2;
    second.Top = first.Bottom + gap;
    const double missing = minPlotHeight - plotHeight(second, true);
    if (missing > 0) {
      first.Bottom -= missing;
      second.Top -= missing;
    }
    fits = plotHeight(first, false) >= minPlotHeight && plotWidth(second) >= minPlotWidth;
  }
  if (fits) {
    pic.Profile = ProfilePlot(items, pic, set, first, whole);
    pic.CloseProfile = ProfilePlot(items, pic, set, second, close);
    return;
  }
  items.Text(
      {area.Left, area.Bottom},
      Fitting(items, "Close view left out: no room at this size", "Close view left out", area.Left, area.Right, 0.9),
      PaletteMuted, THAlign::Left, TVAlign::Bottom, false, 0.9);
  pic.Profile = ProfilePlot(items, pic, set, {area.Left, area.Top, area.Right, area.Bottom - lh}, whole);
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
  for (const TProfileFrame* f : {&pic.Profile, &pic.CloseProfile}) {
    if (!(f->Valid && Inside(x, y, f->Left, f->Top, f->Right, f->Bottom) && f->UnitsPerNm > 0 && f->UnitsPerMetre > 0))
      continue;
    const double nm = (f->ThresholdX - x) / f->UnitsPerNm;
    const double h = (f->GroundY - y) / f->UnitsPerMetre;
    const std::string reference(f->Reference == '\0' ? "" : std::string(1, f->Reference));
    const std::string distance = f->Metres ? Fixed(nm * MetresPerNm, 0) + " m" : Fixed(nm, 2) + " NM";
    return distance + " before " + (reference.empty() ? "the threshold" : "threshold " + reference) + "\n" +
           Fixed(h, 1) + " m (" + Fixed(MetresToFeet(h), 0) + " ft) above " +
           (reference.empty() ? "the LTP" : "LTP " + reference);
  }
  return {};
}
