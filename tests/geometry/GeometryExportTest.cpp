#include "geometry/GeometryExport.h"

#include <gtest/gtest.h>

#include <QString>
#include <QXmlStreamReader>

#include <cmath>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "codec/FasDataBlock.h"
#include "tests/common/BlockCases.h"
#include "tests/common/GeometryCases.h"

namespace {

using Json = nlohmann::ordered_json;

std::vector<std::string> Keys(const Json& object) {
  std::vector<std::string> keys;
  for (const auto& [key, value] : object.items()) keys.push_back(key);
  return keys;
}

TGeometrySet SetOf(std::string_view hexA, std::string_view hexB = {}) {
  const TFASDBInfo a(hexA);
  if (hexB.empty()) return MakeGeometrySet(&a, nullptr);
  const TFASDBInfo b(hexB);
  return MakeGeometrySet(&a, &b);
}

const std::string_view Across = geometrycases::GeometryCases[3].Hex;

TEST(GeometryJson, OneBlockHasExactlyTheDocumentedShape) {
  const TGeometrySet set = SetOf(blockcases::RealKbtv);
  const Json j = Json::parse(GeometryJsonText(set));
  EXPECT_EQ(Keys(j), (std::vector<std::string>{"ltp", "ltpHeightM", "fpap", "garp", "courseDeg", "distanceM",
                                               "fullScaleAngleDeg", "glidePath"}));
  for (const char* point : {"ltp", "fpap", "garp"}) EXPECT_EQ(Keys(j[point]), (std::vector<std::string>{"lat", "lon"}));
  const TFasGeometry& g = set.A->Geometry;
  EXPECT_NEAR(j["ltp"]["lat"].get<double>(), 44.464435138889, 5e-10);
  EXPECT_NEAR(j["ltp"]["lon"].get<double>(), -73.151131388889, 5e-10);
  EXPECT_NEAR(j["courseDeg"].get<double>(), g.CourseDeg, 5e-7);
  EXPECT_NEAR(j["distanceM"].get<double>(), 2750.203, 1e-9);
  EXPECT_NEAR(j["fullScaleAngleDeg"].get<double>(), 2.001123, 1e-9);
  ASSERT_EQ(j["glidePath"].size(), 11U);
  EXPECT_EQ(Keys(j["glidePath"][0]), (std::vector<std::string>{"nm", "heightM"}));
  EXPECT_EQ(j["glidePath"][0]["heightM"].get<double>(), 9.144);
  EXPECT_EQ(j["glidePath"][10]["nm"].get<int>(), 10);
}

TEST(GeometryJson, TwoBlocksAddTheMoves) {
  const Json j = Json::parse(GeometryJsonText(SetOf(blockcases::Worked, blockcases::LatitudePlusOneCount)));
  EXPECT_EQ(Keys(j),
            (std::vector<std::string>{"a", "b", "ltpMoveM", "ltpMoveBearingDeg", "fpapMoveM", "courseChangeDeg"}));
  EXPECT_EQ(j["ltpMoveM"].get<double>(), 0.015);
  EXPECT_EQ(j["ltpMoveBearingDeg"].get<double>(), 0);
  EXPECT_EQ(j["courseChangeDeg"].get<double>(), 0);

  // The same block twice: no bearing. A withheld block: null, and no moves.
  EXPECT_TRUE(
      Json::parse(GeometryJsonText(SetOf(blockcases::Worked, blockcases::Worked)))["ltpMoveBearingDeg"].is_null());
  const Json half = Json::parse(GeometryJsonText(SetOf(blockcases::Worked, blockcases::Restricted)));
  EXPECT_TRUE(half["a"].is_object());
  EXPECT_TRUE(half["b"].is_null());
  for (const char* key : {"ltpMoveM", "ltpMoveBearingDeg", "fpapMoveM", "courseChangeDeg"})
    EXPECT_TRUE(half[key].is_null());
}

// Every position of a GeoJSON geometry, as [lon, lat(, h)] arrays.
void Positions(const Json& geometry, std::vector<std::vector<Json>>& lines) {
  const std::string type = geometry["type"];
  const Json& c = geometry["coordinates"];
  if (type == "Point") lines.push_back({c});
  if (type == "LineString") lines.push_back(std::vector<Json>(c.begin(), c.end()));
  if (type == "MultiLineString")
    for (const Json& part : c) lines.push_back(std::vector<Json>(part.begin(), part.end()));
}

const Json* Feature(const Json& collection, const std::string& side, const std::string& name) {
  for (const Json& f : collection["features"])
    if (f["properties"]["block"] == side && f["properties"]["feature"] == name) return &f;
  return nullptr;
}

TEST(GeoJson, AFeatureCollectionWithLongitudeFirst) {
  const TGeometrySet set = SetOf(blockcases::RealKbtv, blockcases::RealLsgc);
  const Json j = Json::parse(GeoJsonText(set));
  EXPECT_EQ(j["type"], "FeatureCollection");
  std::vector<std::string> names;
  for (const Json& f : j["features"]) {
    EXPECT_EQ(f["type"], "Feature");
    names.push_back(f["properties"]["block"].get<std::string>() + " " + f["properties"]["feature"].get<std::string>());
    std::vector<std::vector<Json>> lines;
    Positions(f["geometry"], lines);
    ASSERT_FALSE(lines.empty()) << names.back();
    for (const std::vector<Json>& line : lines)
      for (const Json& p : line) {
        ASSERT_GE(p.size(), 2U);
        EXPECT_LE(std::fabs(p[0].get<double>()), 180);
        EXPECT_LE(std::fabs(p[1].get<double>()), 90);
      }
  }
  EXPECT_EQ(names, (std::vector<std::string>{"A LTP", "A FPAP", "A GARP", "A course", "A left splay", "A right splay",
                                             "A course width", "A glide path", "B LTP", "B FPAP", "B GARP", "B course",
                                             "B left splay", "B right splay", "B course width", "B glide path",
                                             "B LTP move"}));
  // KBTV: longitude -73.15, latitude 44.46, ellipsoidal height 72.6 m.
  const Json& ltp = (*Feature(j, "A", "LTP"))["geometry"]["coordinates"];
  EXPECT_NEAR(ltp[0].get<double>(), -73.151131389, 1e-9);
  EXPECT_NEAR(ltp[1].get<double>(), 44.464435139, 1e-9);
  EXPECT_NEAR(ltp[2].get<double>(), 72.6, 1e-9);
  // The rows, named as the results list names them.
  const Json& props = (*Feature(j, "A", "LTP"))["properties"];
  EXPECT_EQ(props["AIRPORT IDENTIFIER"], "KBTV");
  EXPECT_EQ(props["REFERENCE PATH IDENTIFIER (APPROACH ID)"], "W01A");
  EXPECT_EQ(props["GLIDEPATH ANGLE (DEGREES)"].get<std::string>().substr(0, 4), "4.00");
  // The glide path climbs, its heights above the ellipsoid.
  const Json& glide = (*Feature(j, "A", "glide path"))["geometry"]["coordinates"];
  ASSERT_EQ(glide.size(), 11U);
  EXPECT_NEAR(glide[0][2].get<double>(), 72.6 + 9.144, 1e-9);
  EXPECT_NEAR(glide[10][2].get<double>(), 72.6 + 1331.412, 0.0011);
}

TEST(GeoJson, LinesAcrossTheAntimeridianAreCutThere) {
  const Json j = Json::parse(GeoJsonText(SetOf(Across)));
  int cut = 0;
  for (const Json& f : j["features"]) {
    std::vector<std::vector<Json>> lines;
    Positions(f["geometry"], lines);
    for (const std::vector<Json>& line : lines)
      for (std::size_t i = 1; i < line.size(); ++i)
        EXPECT_LT(std::fabs(line[i][0].get<double>() - line[i - 1][0].get<double>()), 1) << f["properties"]["feature"];
    if (f["geometry"]["type"] != "MultiLineString") continue;
    ++cut;
    const Json& parts = f["geometry"]["coordinates"];
    ASSERT_EQ(parts.size(), 2U);
    const Json& end = parts[0].back();
    const Json& start = parts[1].front();
    EXPECT_EQ(std::fabs(end[0].get<double>()), 180);
    EXPECT_EQ(end[0].get<double>(), -start[0].get<double>());
    EXPECT_EQ(end[1], start[1]);
  }
  // The course line and both splays cross; the FPAP lies east of 180.
  EXPECT_EQ(cut, 3);
  EXPECT_LT((*Feature(j, "A", "FPAP"))["geometry"]["coordinates"][0].get<double>(), -179);
}

// The KML parsed: placemark names and every coordinate tuple.
struct TKml {
  QString Namespace;
  std::vector<std::string> Names;
  std::vector<std::pair<double, double>> Coordinates;  // lon, lat
  bool Ok = false;
};

TKml ReadKml(const std::string& text) {
  TKml kml;
  QXmlStreamReader xml(QString::fromStdString(text));
  QString element;
  while (!xml.atEnd()) {
    xml.readNext();
    if (xml.isStartElement()) {
      element = xml.name().toString();
      if (element == QStringLiteral("kml")) kml.Namespace = xml.namespaceUri().toString();
    }
    if (xml.isCharacters() && !xml.isWhitespace()) {
      if (element == QStringLiteral("name")) kml.Names.push_back(xml.text().toString().toStdString());
      if (element == QStringLiteral("coordinates")) {
        for (const QString& tuple : xml.text().toString().split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
          const QStringList v = tuple.split(QLatin1Char(','));
          kml.Coordinates.emplace_back(v.value(0).toDouble(), v.value(1).toDouble());
        }
      }
    }
  }
  kml.Ok = !xml.hasError();
  return kml;
}

TEST(Kml, AWellFormedKml22Document) {
  const TKml kml = ReadKml(KmlText(SetOf(blockcases::RealKbtv, blockcases::RealLsgc)));
  ASSERT_TRUE(kml.Ok);
  EXPECT_EQ(kml.Namespace, QStringLiteral("http://www.opengis.net/kml/2.2"));
  for (const char* name : {"LTP A", "FPAP A", "GARP A", "Course A", "Left splay A", "Right splay A", "Course width A",
                           "10 NM A", "LTP B", "Course B", "LTP move"})
    EXPECT_NE(std::find(kml.Names.begin(), kml.Names.end(), name), kml.Names.end()) << name;
  ASSERT_FALSE(kml.Coordinates.empty());
  // Longitude first: the first point is KBTV's LTP.
  EXPECT_NEAR(kml.Coordinates.front().first, -73.151131389, 1e-9);
  EXPECT_NEAR(kml.Coordinates.front().second, 44.464435139, 1e-9);
  for (const auto& [lon, lat] : kml.Coordinates) {
    EXPECT_LE(std::fabs(lon), 180);
    EXPECT_LE(std::fabs(lat), 90);
  }
}

TEST(Kml, TextsAreEscaped) {
  TGeometrySet set = SetOf(blockcases::Worked);
  set.A->Title = "A&B <x> \"q\"";
  EXPECT_TRUE(ReadKml(KmlText(set)).Ok);
  EXPECT_NE(KmlText(set).find("A&amp;B &lt;x&gt; &quot;q&quot;"), std::string::npos);
}

TEST(Svg, AWellFormedPictureWithItsTexts) {
  const TGeometrySet set = SetOf(blockcases::RealKbtv, blockcases::RealLsgc);
  const TGeometryPicture pic = LayOutGeometryPicture(set, 1000, 1200);
  const std::string svg = SvgText(pic);
  QXmlStreamReader xml(QString::fromStdString(svg));
  int texts = 0, titles = 0;
  QString root;
  while (!xml.atEnd()) {
    xml.readNext();
    if (!xml.isStartElement()) continue;
    if (root.isEmpty()) root = xml.name().toString();
    if (xml.name() == QStringLiteral("text")) ++texts;
    if (xml.name() == QStringLiteral("title")) ++titles;
  }
  ASSERT_FALSE(xml.hasError()) << xml.errorString().toStdString();
  EXPECT_EQ(root, QStringLiteral("svg"));
  std::size_t pictureTexts = 0;
  for (const TPictureItem& item : pic.Items) pictureTexts += item.Kind == TItemKind::Text ? 1 : 0;
  EXPECT_EQ(static_cast<std::size_t>(texts), pictureTexts);
  EXPECT_EQ(static_cast<std::size_t>(titles), pic.Hotspots.size());
  // The degree sign arrives as UTF-8.
  EXPECT_NE(svg.find("\xC2\xB0"), std::string::npos);
}

}  // namespace
