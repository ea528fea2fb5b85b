#include "geometry/GeometryExport.h"

#include <cmath>
#include <limits>
#include <vector>

#include "geometry/GeometryPalette.h"
#include "support/Angles.h"
#include "support/JsonText.h"
#include "support/TextFormat.h"
#include "support/TextHelpers.h"

namespace {

constexpr int DegDecimals = 9;
constexpr int MetreDecimals = 3;
constexpr int AngleDecimals = 6;
constexpr double NoHeight = std::numeric_limits<double>::quiet_NaN();

// ---- Lines -----------------------------------------------------------------------

// A position of a line, with its height above the ellipsoid (metres) or NaN.
struct TPathPoint {
  double Lat = 0;
  double Lon = 0;
  double Height = NoHeight;
};
using TPath = std::vector<TPathPoint>;

TPathPoint At(const TGeoPoint& p, double height = NoHeight) { return {p.Lat, p.Lon, height}; }

// The geodesic from From to To with a point at least every nautical mile.
TPath Geodesic(const TGeoPoint& from, const TGeoPoint& to) {
  const TGeoInverse g = GeoInverse(from, to);
  TPath path{At(from)};
  const int steps = static_cast<int>(std::ceil(g.DistanceM / MetresPerNm));
  for (int i = 1; i < steps; ++i)
    path.push_back(At(GeoDirect(from, g.AzimuthDeg, g.DistanceM * i / static_cast<double>(steps))));
  path.push_back(At(to));
  return path;
}

// The course line: from the range before the threshold, a point a mile,
// through the LTP and the FPAP to the GARP.
TPath CourseLine(const TFasGeometry& g) {
  TPath path;
  const int miles = static_cast<int>(std::lround(g.RangeM / MetresPerNm));
  for (int nm = miles; nm > 0; --nm) path.push_back(At(PointBeforeThreshold(g, nm * MetresPerNm)));
  for (const TGeoPoint& p : {g.Ltp, g.Fpap, g.Garp}) path.push_back(At(p));
  return path;
}

TPath GlidePathLine(const TFasGeometry& g) {
  TPath path;
  for (const TGlidePathMark& m : g.GlidePath)
    path.push_back(At(PointBeforeThreshold(g, m.Nm * MetresPerNm), g.LtpHeightM + m.HeightM));
  return path;
}

// Path cut where it crosses the antimeridian: consecutive longitudes more
// than 180 degrees apart are joined across +-180 instead, with the latitude
// (and height) of the crossing interpolated along the segment.
std::vector<TPath> CutAtAntimeridian(const TPath& path) {
  std::vector<TPath> parts(1);
  for (std::size_t i = 0; i < path.size(); ++i) {
    if (i > 0) {
      const TPathPoint& p = path[i - 1];
      const TPathPoint& q = path[i];
      const double step = q.Lon - p.Lon;
      if (std::fabs(step) > 180) {
        const double edge = step < 0 ? 180 : -180;  // the side p is on
        const double qLon = q.Lon + (step < 0 ? 360 : -360);
        const double t = (edge - p.Lon) / (qLon - p.Lon);
        const double lat = p.Lat + t * (q.Lat - p.Lat);
        const double h = p.Height + t * (q.Height - p.Height);
        parts.back().push_back({lat, edge, h});
        parts.emplace_back();
        parts.back().push_back({lat, -edge, h});
      }
    }
    parts.back().push_back(path[i]);
  }
  return parts;
}

std::string Utf8(std::string_view s) { return Win1252ToUtf8(s); }

// ---- JSON ------------------------------------------------------------------------------

void LatLon(TJsonText& j, const char* key, const TGeoPoint& p) {
  j.Key(key);
  j.BeginObject();
  j.Key("lat");
  j.Number(p.Lat, DegDecimals);
  j.Key("lon");
  j.Number(p.Lon, DegDecimals);
  j.EndObject();
}

void GlidePathJson(TJsonText& j, const std::vector<TGlidePathMark>& marks) {
  j.Key("glidePath");
  j.BeginArray();
  for (const TGlidePathMark& m : marks) {
    j.BeginObject();
    j.Key("nm");
    j.Integer(m.Nm);
    j.Key("heightM");
    j.Number(m.HeightM, MetreDecimals);
    j.EndObject();
  }
  j.EndArray();
}

// A block's approach; for a block whose FPAP is its LTP what is known of it,
// with null for what needs a course; null for a block without either.
void BlockJson(TJsonText& j, const std::optional<TBlockGeometry>& block,
               const std::optional<TThresholdGeometry>& threshold) {
  if (block) {
    const TFasGeometry& g = block->Geometry;
    j.BeginObject();
    LatLon(j, "ltp", g.Ltp);
    j.Key("ltpHeightM");
    j.Number(g.LtpHeightM, MetreDecimals);
    LatLon(j, "fpap", g.Fpap);
    LatLon(j, "garp", g.Garp);
    j.Key("courseDeg");
    j.Number(g.CourseDeg, AngleDecimals);
    j.Key("distanceM");
    j.Number(g.DistanceM, MetreDecimals);
    j.Key("fullScaleAngleDeg");
    j.Number(g.FullScaleAngleDeg, AngleDecimals);
    GlidePathJson(j, g.GlidePath);
    j.EndObject();
  } else if (threshold) {
    j.BeginObject();
    LatLon(j, "ltp", threshold->Ltp);
    j.Key("ltpHeightM");
    j.Number(threshold->LtpHeightM, MetreDecimals);
    LatLon(j, "fpap", threshold->Ltp);
    for (const char* key : {"garp", "courseDeg", "distanceM", "fullScaleAngleDeg"}) {
      j.Key(key);
      j.Null();
    }
    GlidePathJson(j, threshold->GlidePath);
    j.EndObject();
  } else {
    j.Null();
  }
}

void OptionalNumber(TJsonText& j, const char* key, const std::optional<double>& value, int decimals) {
  j.Key(key);
  if (value)
    j.Number(*value, decimals);
  else
    j.Null();
}

// ---- GeoJSON ---------------------------------------------------------------------------

void Position(TJsonText& j, const TPathPoint& p) {
  if (std::isnan(p.Height))
    j.InlineNumbers({p.Lon, p.Lat}, DegDecimals);
  else
    j.InlineNumbers({p.Lon, p.Lat, p.Height}, DegDecimals);
}

// Begins a feature of Block: type, geometry, then its properties "block" and
// "feature"; the caller adds further properties and calls EndFeature.
void BeginFeature(TJsonText& j, char side, const char* feature, const TPath& path, bool line) {
  j.BeginObject();
  j.Key("type");
  j.String("Feature");
  j.Key("geometry");
  j.BeginObject();
  const std::vector<TPath> parts = line ? CutAtAntimeridian(path) : std::vector<TPath>{path};
  j.Key("type");
  j.String(!line ? "Point" : parts.size() > 1 ? "MultiLineString" : "LineString");
  j.Key("coordinates");
  if (!line) {
    Position(j, path.front());
  } else {
    if (parts.size() > 1) j.BeginArray();
    for (const TPath& part : parts) {
      j.BeginArray();
      for (const TPathPoint& p : part) Position(j, p);
      j.EndArray();
    }
    if (parts.size() > 1) j.EndArray();
  }
  j.EndObject();
  j.Key("properties");
  j.BeginObject();
  j.Key("block");
  j.String(std::string(1, side));
  j.Key("feature");
  j.String(feature);
}

void EndFeature(TJsonText& j) {
  j.EndObject();  // properties
  j.EndObject();
}

void Property(TJsonText& j, const char* key, double value, int decimals) {
  j.Key(key);
  j.Number(value, decimals);
}

void BlockFeatures(TJsonText& j, const TBlockGeometry& b) {
  const TFasGeometry& g = b.Geometry;
  const char s = b.Side;
  BeginFeature(j, s, "LTP", {At(g.Ltp, g.LtpHeightM)}, false);
  j.Key("title");
  j.String(Utf8(b.Title));
  for (std::size_t i = 0; i < b.RowNames.size() && i < b.RowTexts.size(); ++i) {
    j.Key(Utf8(b.RowNames[i]));
    j.String(Utf8(Trim(b.RowTexts[i])));
  }
  EndFeature(j);
  BeginFeature(j, s, "FPAP", {At(g.Fpap)}, false);
  Property(j, "distanceM", g.DistanceM, MetreDecimals);
  EndFeature(j);
  BeginFeature(j, s, "GARP", {At(g.Garp)}, false);
  EndFeature(j);
  BeginFeature(j, s, "course", CourseLine(g), true);
  Property(j, "courseDeg", g.CourseDeg, AngleDecimals);
  Property(j, "distanceM", g.DistanceM, MetreDecimals);
  EndFeature(j);
  for (const auto& [name, end] : {std::pair{"left splay", &g.LeftEnd}, std::pair{"right splay", &g.RightEnd}}) {
    BeginFeature(j, s, name, Geodesic(g.Garp, *end), true);
    Property(j, "fullScaleAngleDeg", g.FullScaleAngleDeg, AngleDecimals);
    EndFeature(j);
  }
  BeginFeature(j, s, "course width", {At(g.LeftAtLtp), At(g.Ltp), At(g.RightAtLtp)}, true);
  Property(j, "courseWidthM", g.CourseWidthM, MetreDecimals);
  EndFeature(j);
  if (g.GlidePath.size() > 1) {
    BeginFeature(j, s, "glide path", GlidePathLine(g), true);
    Property(j, "glidePathAngleDeg", g.GlidePathAngleDeg, 2);
    Property(j, "tchM", g.TchM, MetreDecimals);
    EndFeature(j);
  }
}

// ---- KML ----------------------------------------------------------------------------

std::string Xml(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  for (const char c : utf8) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&apos;"; break;
      default:
        // Control characters other than tab and line ends are not XML.
        if (static_cast<unsigned char>(c) < 0x20 && c != '\t' && c != '\n' && c != '\r')
          out += ' ';
        else
          out += c;
    }
  }
  return out;
}

// KML colour: alpha, blue, green, red as hex pairs.
std::string KmlColor(const TPictureColor& c) {
  static constexpr char Hex[] = "0123456789abcdef";
  std::string s = "ff";
  for (const std::uint8_t v : {c.B, c.G, c.R}) {
    s += Hex[v >> 4];
    s += Hex[v & 15];
  }
  return s;
}

std::string KmlCoordinates(const TPath& path) {
  std::string s;
  for (const TPathPoint& p : path) {
    if (!s.empty()) s += ' ';
    AppendFixed(s, p.Lon, DegDecimals);
    s += ',';
    AppendFixed(s, p.Lat, DegDecimals);
  }
  return s;
}

void KmlPlacemark(std::string& out, const std::string& name, const std::string& style, const std::string& description,
                  const TPath& path, bool line, const std::string& extended = {}) {
  out += "      <Placemark>\n        <name>" + Xml(name) + "</name>\n";
  if (!description.empty()) out += "        <description>" + Xml(description) + "</description>\n";
  out += "        <styleUrl>#" + style + "</styleUrl>\n";
  out += extended;
  if (!line) {
    out += "        <Point><coordinates>" + KmlCoordinates(path) + "</coordinates></Point>\n";
  } else {
    const std::vector<TPath> parts = CutAtAntimeridian(path);
    if (parts.size() > 1) out += "        <MultiGeometry>\n";
    for (const TPath& part : parts)
      out += "        <LineString><tessellate>1</tessellate><coordinates>" + KmlCoordinates(part) +
             "</coordinates></LineString>\n";
    if (parts.size() > 1) out += "        </MultiGeometry>\n";
  }
  out += "      </Placemark>\n";
}

std::string Metres(double v) { return FormatFixed(v, MetreDecimals) + " m"; }
std::string IntText(int n) { return FormatText("%d", {n}); }
std::string Degrees(double v) { return FormatFixed(v, AngleDecimals) + " deg"; }

void KmlBlock(std::string& out, const TBlockGeometry& b) {
  const TFasGeometry& g = b.Geometry;
  const std::string side(1, b.Side);
  const std::string line = "line" + side;
  const std::string point = "point" + side;
  out += "    <Folder>\n      <name>" + Xml(Utf8("Block " + side + ": " + b.Title)) + "</name>\n";
  std::string extended = "        <ExtendedData>\n";
  for (std::size_t i = 0; i < b.RowNames.size() && i < b.RowTexts.size(); ++i)
    extended += "          <Data name=\"" + Xml(Utf8(b.RowNames[i])) + "\"><value>" + Xml(Utf8(Trim(b.RowTexts[i]))) +
                "</value></Data>\n";
  extended += "        </ExtendedData>\n";
  KmlPlacemark(out, "LTP " + side, point, "ellipsoidal height " + Metres(g.LtpHeightM), {At(g.Ltp)}, false, extended);
  KmlPlacemark(out, "FPAP " + side, point, "distance from the LTP " + Metres(g.DistanceM), {At(g.Fpap)}, false);
  KmlPlacemark(out, "GARP " + side, point, "305 m beyond the FPAP", {At(g.Garp)}, false);
  KmlPlacemark(out, "Course " + side, line, "true course " + Degrees(g.CourseDeg), CourseLine(g), true);
  KmlPlacemark(out, "Left splay " + side, line, "full-scale angle " + Degrees(g.FullScaleAngleDeg),
               Geodesic(g.Garp, g.LeftEnd), true);
  KmlPlacemark(out, "Right splay " + side, line, "full-scale angle " + Degrees(g.FullScaleAngleDeg),
               Geodesic(g.Garp, g.RightEnd), true);
  KmlPlacemark(out, "Course width " + side, line, "course width at threshold " + Metres(g.CourseWidthM),
               {At(g.LeftAtLtp), At(g.Ltp), At(g.RightAtLtp)}, true);
  if (!g.GlidePath.empty()) {
    out += "      <Folder>\n        <name>Glide path " + side + "</name>\n";
    for (const TGlidePathMark& m : g.GlidePath)
      KmlPlacemark(out, IntText(m.Nm) + " NM " + side, "mark" + side,
                   "glide path " + Metres(m.HeightM) + " above the LTP, " + Metres(g.LtpHeightM + m.HeightM) +
                       " above the ellipsoid",
                   {At(PointBeforeThreshold(g, m.Nm * MetresPerNm))}, false);
    out += "      </Folder>\n";
  }
  out += "    </Folder>\n";
}

void KmlStyles(std::string& out, char side) {
  const std::string s(1, side);
  const std::string color = KmlColor(SideColor(side));
  out +=
      "    <Style id=\"line" + s + "\"><LineStyle><color>" + color + "</color><width>2</width></LineStyle></Style>\n";
  out += "    <Style id=\"point" + s + "\"><IconStyle><color>" + color +
         "</color><scale>0.8</scale></IconStyle></Style>\n";
  out += "    <Style id=\"mark" + s + "\"><IconStyle><color>" + color +
         "</color><scale>0.4</scale></IconStyle><LabelStyle><scale>0.6</scale></LabelStyle></Style>\n";
}

}  // namespace

std::string GeometryJsonText(const TGeometrySet& set) {
  TJsonText j;
  if (set.Given < 2) {
    BlockJson(j, set.A, set.ThresholdA);
    return j.Text();
  }
  j.BeginObject();
  j.Key("a");
  BlockJson(j, set.A, set.ThresholdA);
  j.Key("b");
  BlockJson(j, set.B, set.ThresholdB);
  const std::optional<TPairGeometry>& p = set.Pair;
  OptionalNumber(j, "ltpMoveM", p ? std::optional(p->LtpMoveM) : std::nullopt, MetreDecimals);
  OptionalNumber(j, "ltpMoveBearingDeg", p ? p->LtpMoveBearingDeg : std::nullopt, AngleDecimals);
  OptionalNumber(j, "fpapMoveM", p ? std::optional(p->FpapMoveM) : std::nullopt, MetreDecimals);
  OptionalNumber(j, "courseChangeDeg", p ? std::optional(p->CourseChangeDeg) : std::nullopt, AngleDecimals);
  j.EndObject();
  return j.Text();
}

std::string GeoJsonText(const TGeometrySet& set) {
  TJsonText j;
  j.BeginObject();
  j.Key("type");
  j.String("FeatureCollection");
  j.Key("features");
  j.BeginArray();
  for (const TBlockGeometry* b : set.Shown()) BlockFeatures(j, *b);
  if (set.Pair) {
    BeginFeature(j, 'B', "LTP move", {At(set.A->Geometry.Ltp), At(set.B->Geometry.Ltp)}, true);
    Property(j, "ltpMoveM", set.Pair->LtpMoveM, MetreDecimals);
    j.Key("ltpMoveBearingDeg");
    if (set.Pair->LtpMoveBearingDeg)
      j.Number(*set.Pair->LtpMoveBearingDeg, AngleDecimals);
    else
      j.Null();
    EndFeature(j);
  }
  j.EndArray();
  j.EndObject();
  return j.Text();
}

std::string KmlText(const TGeometrySet& set) {
  std::string out =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<kml xmlns=\"http://www.opengis.net/kml/2.2\">\n"
      "  <Document>\n";
  std::string name = "FAS approach geometry";
  for (const TBlockGeometry* b : set.Shown()) name += (b->Side == 'A' ? ": " : " / ") + Utf8(b->Title);
  out += "    <name>" + Xml(name) + "</name>\n";
  for (const char side : {'A', 'B'}) KmlStyles(out, side);
  out += "    <Style id=\"move\"><LineStyle><color>" + KmlColor(PaletteMove) +
         "</color><width>2</width></LineStyle></Style>\n";
  for (const TBlockGeometry* b : set.Shown()) KmlBlock(out, *b);
  if (set.Pair) {
    KmlPlacemark(out, "LTP move", "move", "LTP B from LTP A: " + Metres(set.Pair->LtpMoveM),
                 {At(set.A->Geometry.Ltp), At(set.B->Geometry.Ltp)}, true);
  }
  out += "  </Document>\n</kml>\n";
  return out;
}

std::string SvgText(const TGeometryPicture& picture) {
  const auto num = [](double v) { return FormatFixed(v, 2); };
  const auto rgb = [](const TPictureColor& c) { return FormatText("rgb(%d,%d,%d)", {int{c.R}, int{c.G}, int{c.B}}); };
  std::string out =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"" +
      num(picture.Width) + "\" height=\"" + num(picture.Height) + "\" viewBox=\"0 0 " + num(picture.Width) + " " +
      num(picture.Height) + "\">\n";
  out += "<rect x=\"0\" y=\"0\" width=\"" + num(picture.Width) + "\" height=\"" + num(picture.Height) + "\" fill=\"" +
         rgb(PalettePaper) + "\"/>\n";
  out +=
      "<g font-family=\"Liberation Sans, Arial, Helvetica, sans-serif\" stroke-linecap=\"round\" "
      "stroke-linejoin=\"round\">\n";
  for (const TPictureItem& item : picture.Items) {
    switch (item.Kind) {
      case TItemKind::Path: {
        std::string points;
        for (const TPictureXY& p : item.Points) {
          if (!points.empty()) points += ' ';
          points += num(p.X) + "," + num(p.Y);
        }
        out += std::string(item.Closed ? "<polygon" : "<polyline") + " points=\"" + points + "\" fill=\"" +
               (item.Filled ? rgb(item.FillColor) : std::string("none")) + "\" stroke=\"" + rgb(item.Color) +
               "\" stroke-width=\"" + num(item.Width) + "\"";
        if (item.Dash == TDash::Dashed)
          out += " stroke-dasharray=\"" + num(5 * item.Width) + " " + num(4 * item.Width) + "\"";
        if (item.Dash == TDash::Dotted)
          out += " stroke-dasharray=\"" + num(item.Width) + " " + num(2.5 * item.Width) + "\"";
        out += "/>\n";
        break;
      }
      case TItemKind::Circle:
        out += "<circle cx=\"" + num(item.At.X) + "\" cy=\"" + num(item.At.Y) + "\" r=\"" + num(item.Radius) +
               "\" fill=\"" + rgb(item.FillColor) + "\" stroke=\"" + rgb(item.Color) + "\" stroke-width=\"" +
               num(item.Width) + "\"/>\n";
        break;
      case TItemKind::Text: {
        // The baseline of the anchor: the ascent of a sans-serif font is
        // about 0.9 of its size, the descent 0.2.
        double y = item.At.Y;
        if (item.VAlign == TVAlign::Top) y += 0.9 * item.Size;
        if (item.VAlign == TVAlign::Middle) y += 0.35 * item.Size;
        if (item.VAlign == TVAlign::Bottom) y -= 0.2 * item.Size;
        const char* anchor = item.HAlign == THAlign::Left ? "start" : item.HAlign == THAlign::Centre ? "middle" : "end";
        out += "<text x=\"" + num(item.At.X) + "\" y=\"" + num(y) + "\" font-size=\"" + num(item.Size) +
               "\" text-anchor=\"" + anchor + "\" fill=\"" + rgb(item.Color) + "\"" +
               (item.Bold ? " font-weight=\"bold\"" : "") + ">" + Xml(Utf8(item.Text)) + "</text>\n";
        break;
      }
    }
  }
  for (const THotspot& h : picture.Hotspots)
    out += "<circle cx=\"" + num(h.At.X) + "\" cy=\"" + num(h.At.Y) + "\" r=\"" + num(h.Radius) +
           "\" fill=\"transparent\" stroke=\"none\"><title>" + Xml(Utf8(h.Text)) + "</title></circle>\n";
  out += "</g>\n</svg>\n";
  return out;
}
