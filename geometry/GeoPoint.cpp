#include "geometry/GeoPoint.h"

#include <cmath>

#include "support/Angles.h"
#include "support/Geodesic.h"

double NormalizeLongitude(double lon) {
  if (!std::isfinite(lon)) return lon;
  double r = std::fmod(lon + 180, 360.0);
  if (r < 0) r += 360;
  // fmod is exact, but the sum before it may round up to 360 itself.
  if (r >= 360) r -= 360;
  return r - 180;
}

double NormalizeTurn(double angle) {
  const double r = -NormalizeLongitude(-angle);  // -180 excluded, 180 included
  return r == 0 ? 0 : r;                         // never -0
}

TGeoInverse GeoInverse(const TGeoPoint& from, const TGeoPoint& to) {
  TGeoInverse g;
  if (from.Lat == to.Lat && NormalizeLongitude(from.Lon) == NormalizeLongitude(to.Lon)) return g;
  // The second longitude within 180 degrees of the first, so that the
  // difference the iteration starts from is the short way round.
  const double lon2 = from.Lon + NormalizeLongitude(to.Lon - from.Lon);
  double backAz = 0;
  GeodesicInverse(DegToRad(from.Lat), DegToRad(from.Lon), DegToRad(to.Lat), DegToRad(lon2), g.AzimuthDeg, backAz,
                  g.DistanceM);
  g.AzimuthAtEndDeg = NormalizeAzimuth(backAz, 180);
  if (g.AzimuthAtEndDeg == 360) g.AzimuthAtEndDeg = 0;
  if (g.AzimuthDeg == 360) g.AzimuthDeg = 0;
  return g;
}

TGeoPoint GeoDirect(const TGeoPoint& from, double azimuthDeg, double distanceM, double* azimuthAtEnd) {
  double lat = 0;
  double lon = 0;
  double az = 0;
  GeodesicDirect(DegToRad(from.Lat), DegToRad(from.Lon), azimuthDeg, distanceM, lat, lon, az);
  if (azimuthAtEnd != nullptr) *azimuthAtEnd = az == 360 ? 0 : az;
  return {RadToDeg(lat), NormalizeLongitude(RadToDeg(lon))};
}

TLocalXY ProjectLocal(const TGeoPoint& centre, const TGeoPoint& p) {
  const TGeoInverse g = GeoInverse(centre, p);
  const double az = DegToRad(g.AzimuthDeg);
  return {g.DistanceM * std::sin(az), g.DistanceM * std::cos(az)};
}

TGeoPoint UnprojectLocal(const TGeoPoint& centre, const TLocalXY& xy) {
  const double d = std::hypot(xy.East, xy.North);
  if (d == 0) return centre;
  return GeoDirect(centre, RadToDeg(std::atan2(xy.East, xy.North)), d);
}
