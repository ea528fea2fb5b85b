#include "geometry/FasGeometry.h"

#include <cmath>
#include <numbers>

#include "codec/FasDataBlock.h"
#include "support/Angles.h"
#include "support/Units.h"

namespace {

// WGS-84, as support/Geodesic defines it.
constexpr double SemiMajorAxis = 6378137.0;  // metres
constexpr double Flattening = 1 / 298.257223563;
constexpr double EccentricitySq = Flattening * (2 - Flattening);

// The ellipsoid's radii of curvature at latitude Lat (degrees), metres: in
// the meridian (M) and in the prime vertical (N).
struct TCurvature {
  double Meridian = 0;
  double PrimeVertical = 0;
};
TCurvature CurvatureAt(double lat) {
  const double s = std::sin(DegToRad(lat));
  const double w2 = 1 - EccentricitySq * s * s;
  return {SemiMajorAxis * (1 - EccentricitySq) / (w2 * std::sqrt(w2)), SemiMajorAxis / std::sqrt(w2)};
}

// Radius of curvature in azimuth Az (degrees): 1 / (cos^2 Az / M + sin^2 Az / N).
double CurvatureRadius(double lat, double az) {
  const TCurvature k = CurvatureAt(lat);
  const double ca = std::cos(DegToRad(az));
  const double sa = std::sin(DegToRad(az));
  return 1 / (ca * ca / k.Meridian + sa * sa / k.PrimeVertical);
}

// The glide path's marks out to RangeNm over a surface of radius Rc (see
// TGlidePathMark).
std::vector<TGlidePathMark> GlidePathOf(double rc, double ltpHeightM, double tchM, double gpaDeg, int rangeNm) {
  std::vector<TGlidePathMark> marks;
  if (!(gpaDeg > 0 && gpaDeg < 90)) return marks;
  const double rho = rc + ltpHeightM;
  const double theta = DegToRad(gpaDeg);
  marks.reserve(static_cast<std::size_t>(rangeNm) + 1);
  for (int nm = 0; nm <= rangeNm; ++nm) {
    const double x = nm * MetresPerNm;
    const double c = std::cos(theta + x / rc);
    if (!(c > 0)) break;  // the line has turned vertical: no height beyond
    TGlidePathMark m;
    m.Nm = nm;
    m.HeightM = (rho + tchM) * std::cos(theta) / c - rho;
    marks.push_back(m);
  }
  return marks;
}

double TchMetres(const TFASDBInfo& block) { return block.TchInFeet() ? FeetToMetres(block.Tch()) : block.Tch(); }

bool LatitudeOk(double lat) { return std::isfinite(lat) && std::fabs(lat) <= 90; }

}  // namespace

TGeometryResult ComputeFasGeometry(const TFASDBInfo& block, const TGeometryOptions& options) {
  TGeometryResult r;
  // Whether the block may be shown is decided where its rows are made.
  block.ParamText(0);
  if (!block.Valid()) {
    r.Problem = "the block's values are withheld";
    return r;
  }
  if (!block.LtpValid()) {
    r.Problem = "the block has no decoded position";
    return r;
  }
  TFasGeometry g;
  g.Ltp = {block.LtpFas().LatDeg(), NormalizeLongitude(block.LtpFas().LonDeg())};
  g.Fpap = {block.FpapFas().LatDeg(), NormalizeLongitude(block.FpapFas().LonDeg())};
  if (!LatitudeOk(g.Ltp.Lat) || !LatitudeOk(g.Fpap.Lat) || !std::isfinite(g.Ltp.Lon) || !std::isfinite(g.Fpap.Lon)) {
    r.Problem = "a latitude lies beyond 90 degrees";
    return r;
  }
  const int rangeNm = options.RangeNm < 1 ? 1 : options.RangeNm;
  const TGeoInverse line = GeoInverse(g.Ltp, g.Fpap);
  if (line.DistanceM == 0) {
    r.Problem = "the FPAP is the LTP: the course is undefined";
    TThresholdGeometry t;
    t.Ltp = g.Ltp;
    t.LtpHeightM = block.LtpHeight();
    t.TchM = TchMetres(block);
    t.GlidePathAngleDeg = block.GlidePathAngle();
    const TCurvature k = CurvatureAt(t.Ltp.Lat);
    t.GlidePath =
        GlidePathOf(std::sqrt(k.Meridian * k.PrimeVertical), t.LtpHeightM, t.TchM, t.GlidePathAngleDeg, rangeNm);
    r.Threshold = std::move(t);
    return r;
  }
  g.CourseDeg = line.AzimuthDeg;
  g.DistanceM = line.DistanceM;
  g.Garp = GeoDirect(g.Fpap, line.AzimuthAtEndDeg, GarpBeyondFpapM);
  g.CourseWidthM = block.FullCourseWidth() / 2;
  g.FullScaleAngleDeg = RadToDeg(std::atan(g.CourseWidthM / (g.DistanceM + GarpBeyondFpapM)));
  g.LeftAtLtp = GeoDirect(g.Ltp, NormalizeAzimuth(g.CourseDeg, -90), g.CourseWidthM);
  g.RightAtLtp = GeoDirect(g.Ltp, NormalizeAzimuth(g.CourseDeg, 90), g.CourseWidthM);
  g.RangeM = rangeNm * MetresPerNm;
  g.Start = PointBeforeThreshold(g, g.RangeM);
  const double stretch = (g.DistanceM + GarpBeyondFpapM + g.RangeM) / (g.DistanceM + GarpBeyondFpapM);
  const TGeoInverse left = GeoInverse(g.Garp, g.LeftAtLtp);
  const TGeoInverse right = GeoInverse(g.Garp, g.RightAtLtp);
  g.LeftEnd = GeoDirect(g.Garp, left.AzimuthDeg, left.DistanceM * stretch);
  g.RightEnd = GeoDirect(g.Garp, right.AzimuthDeg, right.DistanceM * stretch);
  g.LtpHeightM = block.LtpHeight();
  g.TchM = TchMetres(block);
  g.GlidePathAngleDeg = block.GlidePathAngle();
  g.GlidePath =
      GlidePathOf(CurvatureRadius(g.Ltp.Lat, g.CourseDeg), g.LtpHeightM, g.TchM, g.GlidePathAngleDeg, rangeNm);
  r.Geometry = std::move(g);
  return r;
}

TGeoPoint PointBeforeThreshold(const TFasGeometry& g, double metres) {
  return metres == 0 ? g.Ltp : GeoDirect(g.Ltp, NormalizeAzimuth(g.CourseDeg, 180), metres);
}

TPairGeometry ComparePairGeometry(const TFasGeometry& a, const TFasGeometry& b) {
  TPairGeometry p;
  const TGeoInverse ltp = GeoInverse(a.Ltp, b.Ltp);
  p.LtpMoveM = ltp.DistanceM;
  if (ltp.DistanceM > 0) p.LtpMoveBearingDeg = ltp.AzimuthDeg;
  const TGeoInverse fpap = GeoInverse(a.Fpap, b.Fpap);
  p.FpapMoveM = fpap.DistanceM;
  if (fpap.DistanceM > 0) p.FpapMoveBearingDeg = fpap.AzimuthDeg;
  p.CourseChangeDeg = NormalizeTurn(b.CourseDeg - a.CourseDeg);
  return p;
}
