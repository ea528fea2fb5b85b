#pragma once

// Points on the WGS-84 ellipsoid in degrees, and the geodesic problems and the
// local plane of the approach pictures on them. A thin layer over
// support/Geodesic, which works in radians.

// A position: latitude and longitude in degrees, north and east positive.
struct TGeoPoint {
  double Lat = 0;
  double Lon = 0;
};

// A longitude (degrees, any value) folded into -180 (included) .. 180
// (excluded): 180 gives -180, 540.5 gives -179.5. NaN stays NaN.
double NormalizeLongitude(double lon);

// An angle difference (degrees) folded into -180 (excluded) .. 180 (included).
double NormalizeTurn(double angle);

// The geodesic from From to To: distance (metres), the azimuth at From towards
// To and the azimuth of the line at To in the direction of travel (degrees
// clockwise from true north, 0..360). Longitudes on either side of 180 degrees
// are measured the short way round. Coincident points give 0, 0, 0.
struct TGeoInverse {
  double DistanceM = 0;
  double AzimuthDeg = 0;
  double AzimuthAtEndDeg = 0;
};
TGeoInverse GeoInverse(const TGeoPoint& from, const TGeoPoint& to);

// The point DistanceM metres from From along the geodesic leaving with
// AzimuthDeg (degrees from true north; negative distances go backwards).
// The longitude comes back folded by NormalizeLongitude. AzimuthAtEnd, when
// given, receives the azimuth of the line there (degrees, 0..360).
TGeoPoint GeoDirect(const TGeoPoint& from, double azimuthDeg, double distanceM, double* azimuthAtEnd = nullptr);

// A point of the local plane of a picture: metres east and north of its
// centre on the azimuthal equidistant projection (distance and azimuth from
// the centre are true; over the 40 km of an approach picture the scale
// elsewhere is off by less than 1e-5).
struct TLocalXY {
  double East = 0;
  double North = 0;
};
TLocalXY ProjectLocal(const TGeoPoint& centre, const TGeoPoint& p);
// The position of a point of the local plane: the inverse of ProjectLocal.
TGeoPoint UnprojectLocal(const TGeoPoint& centre, const TLocalXY& xy);
