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

// Radius of curvature of the ellipsoid at latitude Lat in azimuth Az (both
// degrees), metres: 1 / (cos^2 Az / M + sin^2 Az / N).
double CurvatureRadius(double lat, double az) {
  const double s = std::sin(DegToRad(lat));
  const double w2 = 1 - EccentricitySq * s * s;
  const double meridian = SemiMajorAxis * (1 - EccentricitySq) / (w2 * std::sqrt(w2));
  const double primeVertical = SemiMajorAxis / std::sqrt(w2);
  const double ca = std::cos(DegToRad(az));
  const double sa = std::sin(DegToRad(az));
  return 1 / (ca * ca / meridian + sa * sa / primeVertical);
}

std::vector<TGlidePathMark> GlidePathOf(const TFasGeometry& g, int rangeNm) {
  std::vector<TGlidePathMark> marks;
  if (!(g.GlidePathAngleDeg > 0 && g.GlidePathAngleDeg < 90)) return marks;
  const double rc = CurvatureRadius(g.Ltp.Lat, g.CourseDeg);
  const double rho = rc + g.LtpHeightM;
  const double theta = DegToRad(g.GlidePathAngleDeg);
  marks.reserve(static_cast<std::size_t>(rangeNm) + 1);
  for (int nm = 0; nm <= rangeNm; ++nm) {
    const double x = nm * MetresPerNm;
    const double c = std::cos(theta + x / rc);
    if (!(c > 0)) break;  // the line has turned vertical: no height beyond
    TGlidePathMark m;
    m.Nm = nm;
    m.HeightM = (rho + g.TchM) * std::cos(theta) / c - rho;
    marks.push_back(m);
  }
  return marks;
}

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
  const TGeoInverse line = GeoInverse(g.Ltp, g.Fpap);
  if (line.DistanceM == 0) {
    r.Problem = "the FPAP is the LTP: the course is undefined";
    return r;
  }
  const int rangeNm = options.RangeNm < 1 ? 1 : options.RangeNm;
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
  g.TchM = block.TchInFeet() ? FeetToMetres(block.Tch()) : block.Tch();
  g.GlidePathAngleDeg = block.GlidePathAngle();
  g.GlidePath = GlidePathOf(g, rangeNm);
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
