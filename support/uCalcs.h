#pragma once

#include <cstdint>

// Positions on the WGS-84 ellipsoid, unit conversions, rounding helpers and the
// geodesic inverse.

// A latitude/longitude pair, north and east positive, held in degrees or in
// radians as FRadians says. Readers convert, so callers never look at the unit.
class TWPRec {
 public:
  TWPRec() = default;

  // Both flags false, both angles 0.
  void Clear();
  // Latitude and longitude in degrees; the record becomes valid, in degrees.
  void SetDeg(double lat, double lon);
  // Copies both angles and both flags; always true.
  bool Assign(const TWPRec& source);

  double LatDeg() const;  // latitude, degrees, north positive
  double LonDeg() const;  // longitude, degrees, east positive
  double LatRad() const;  // latitude, radians
  double LonRad() const;  // longitude, radians

  // Snaps both angles to the nearest 0.0005 arc second of their
  // degrees-minutes-seconds form and stores them in degrees.
  void RoundSeconds();

  // Geodesic from this position to Other: forward azimuth (degrees, 0..360)
  // and distance (metres).
  void DistanceTo(const TWPRec& other, double& azimuth, double& distance) const;

  bool Valid() const { return FValid; }
  bool Radians() const { return FRadians; }

 private:
  bool FRadians = false;
  bool FValid = false;
  double FLat = 0;
  double FLon = 0;
};

// X: feet. Result: metres (factor 0.3048 in extended precision).
double FeetToMetres(double x);
// X: metres. Result: feet (divisor 0.3048 in extended precision).
double MetresToFeet(double x);
// Nearest integer, halves to the even neighbour (2.5 gives 2, -2.5 gives -2).
// NaN and values beyond the 64-bit range give INT64_MIN, as the processor does.
std::int64_t RoundNearest(double x);
// The multiple of 5 nearest to RoundNearest(X) for X >= 0 (12.4 gives 10, 13
// gives 15, 2.5 gives 0).
double RoundToFive(double x);
// Largest multiple of Step strictly below X but not below 0; X truncated when
// Step <= 0. Beyond 2^53 Step, where not every multiple is a double, the result
// is the nearest double the arithmetic gives, which can be X itself
// (RoundDownToStep(10, 1e18) is 1e18).
double RoundDownToStep(std::int32_t step, double x);
// Smallest of 0, Step, 2 Step ... not below X; X truncated when Step <= 0.
// Beyond 2^53 Step, as RoundDownToStep.
double RoundUpToStep(std::int32_t step, double x);

// Geodesic inverse on WGS-84 (Vincenty 1975, Rainsford's iteration with
// Helmert's elliptical terms). Lat1, Lon1, Lat2, Lon2: radians, north and
// east positive. FwdAz: azimuth at point 1 towards point 2, BackAz: azimuth at
// point 2 towards point 1, both degrees clockwise from north in 0..360.
// Dist: metres. Coincident points give 0, 180 and 0. Near-antipodal points
// that do not converge in 40 iterations give the 40th iteration's values.
void GeodesicInverse(double lat1, double lon1, double lat2, double lon2, double& fwdAz,
                     double& backAz, double& dist);
// Angle of the point (X, Y), radians in -pi..pi, all four quadrants.
double ArcTan2(double y, double x);
// Angle + Delta folded into 0..360 degrees (360 itself stays 360).
double NormalizeAzimuth(double angle, double delta);
