#pragma once

#include <optional>
#include <string>
#include <vector>

#include "geometry/GeoPoint.h"

class TFASDBInfo;

// The approach a FAS data block describes, as positions and numbers: the
// threshold (LTP/FTP), the flight path alignment point (FPAP), the course
// between them, the lateral splay of full-scale deflection and the glide path.
// Every position is on WGS-84 and every distance a geodesic one, measured as
// the comparison measures its distances (support/Geodesic).

// The GARP lies this far beyond the FPAP along the course, metres.
inline constexpr double GarpBeyondFpapM = 305;
inline constexpr double MetresPerNm = 1852;

struct TGeometryOptions {
  // How far before the threshold the course, the splays and the glide path
  // are drawn, nautical miles (1 or more).
  int RangeNm = 10;
};

// One nautical-mile mark of the glide path.
struct TGlidePathMark {
  int Nm = 0;  // nautical miles before the threshold, along the course (see PointBeforeThreshold)
  // Height of the glide path above the LTP, metres: the glide path is the
  // straight line in space through the point TCH above the LTP, rising at the
  // glide path angle above the horizontal there, in the vertical plane of the
  // course. Its height is taken above the surface through the LTP, which is
  // modelled over the approach by the sphere of the ellipsoid's radius of
  // curvature Rc in the course direction at the LTP (Euler's formula) raised by
  // the LTP height h: (Rc + h + TCH) cos(GPA) / cos(GPA + x / Rc) - (Rc + h)
  // for the distance x (metres, on the ellipsoid). Beyond the threshold by
  // x, the path is that much higher than TCH + x tan(GPA): 0.27 m at 1 NM,
  // 27 m at 10 NM, as the earth falls away below a straight line.
  double HeightM = 0;
};

struct TFasGeometry {
  TGeoPoint Ltp;   // as the block gives it, on the FAS grid
  TGeoPoint Fpap;  // LTP plus the deltas, longitude folded into -180..180
  // The ground point of the GARP: GarpBeyondFpapM beyond the FPAP on the
  // geodesic from the LTP through the FPAP.
  TGeoPoint Garp;
  double CourseDeg = 0;     // true azimuth of the geodesic LTP to FPAP at the LTP, 0..360
  double DistanceM = 0;     // LTP to FPAP
  double CourseWidthM = 0;  // at the threshold: half the width between full-scale deflections
  // atan(course width / (distance + 305 m)), degrees: the lateral deviation
  // at which the deflection is full scale, seen from the GARP.
  double FullScaleAngleDeg = 0;
  // The threshold's lateral limits: CourseWidthM left and right of the LTP at
  // right angles to the course (left as seen flying the course).
  TGeoPoint LeftAtLtp;
  TGeoPoint RightAtLtp;
  double RangeM = 0;  // options.RangeNm in metres
  // The extended course line RangeM before the threshold (the geodesic
  // through the LTP and the FPAP, continued back beyond the LTP).
  TGeoPoint Start;
  // The splay ends: on the geodesics from the GARP through LeftAtLtp and
  // RightAtLtp, at the distance from the GARP that those points have times
  // (DistanceM + 305 + RangeM) / (DistanceM + 305), so that the splay keeps
  // its angle out to the range.
  TGeoPoint LeftEnd;
  TGeoPoint RightEnd;
  double LtpHeightM = 0;  // ellipsoidal
  double TchM = 0;        // in metres whatever the block's units
  double GlidePathAngleDeg = 0;
  // Marks at 0, 1, ... RangeNm NM; empty when the glide path angle is 0 (no
  // vertical path) or 90 degrees or more. A mark whose height would be
  // infinite (the path turned vertical) is left out.
  std::vector<TGlidePathMark> GlidePath;
};

// What a block whose FPAP is its LTP still tells: the threshold and the glide
// path, whose heights need no course. The earth's curvature under the path is
// then taken as the mean over every direction at the LTP (the Gaussian radius
// sqrt(M N)), which differs from the radius in any course by less than
// 0.4 %: less than 0.1 m of height at 10 NM.
struct TThresholdGeometry {
  TGeoPoint Ltp;
  double LtpHeightM = 0;  // ellipsoidal
  double TchM = 0;
  double GlidePathAngleDeg = 0;
  std::vector<TGlidePathMark> GlidePath;  // as TFasGeometry's
};

// The geometry of a block, or why it has none.
struct TGeometryResult {
  std::optional<TFasGeometry> Geometry;
  std::string Problem;  // empty when there is a geometry
  // Without a geometry because the FPAP is the LTP: what is known all the same.
  std::optional<TThresholdGeometry> Threshold;
};

// The geometry of Block. None, with the reason, when the block's values are
// withheld (unknown provider, restricted airport), when it has no decoded
// position, when a latitude lies beyond 90 degrees, or when the FPAP is the
// LTP (the course is undefined). Longitudes beyond 180 degrees (an FPAP
// across the antimeridian) are folded first.
TGeometryResult ComputeFasGeometry(const TFASDBInfo& block, const TGeometryOptions& options = {});

// The point of the extended course line Metres before the threshold: on the
// geodesic through the LTP and the FPAP, continued back beyond the LTP.
TGeoPoint PointBeforeThreshold(const TFasGeometry& geometry, double metres);

// Two blocks' approaches against each other: how far, and which way, B's
// LTP and FPAP lie from A's, and how B's course turns from A's.
struct TPairGeometry {
  double LtpMoveM = 0;
  // Azimuth at A's LTP towards B's, degrees 0..360; none when they coincide.
  std::optional<double> LtpMoveBearingDeg;
  double FpapMoveM = 0;
  std::optional<double> FpapMoveBearingDeg;
  // B's course minus A's, degrees in -180 .. 180 (positive: B turned clockwise).
  double CourseChangeDeg = 0;
};
TPairGeometry ComparePairGeometry(const TFasGeometry& a, const TFasGeometry& b);
