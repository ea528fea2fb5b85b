#pragma once

#include <cstdint>

// Angle conversions: radians and degrees, decimal degrees and
// degrees-minutes-seconds; the four-quadrant arc tangent and azimuth folding.
// The conversion factors are held in x87 extended precision (long double) and
// each result is rounded to double.

// X: radians. Result: degrees.
double RadToDeg(double x);
// X: degrees. Result: radians.
double DegToRad(double x);
// |Deg| + Min/60 + Sec/3600 in extended precision, negated when Deg is
// negative; the sign comes from Deg alone.
double DMSToDeg(std::int32_t deg, std::int32_t min, double sec);
// An angle split into whole degrees, whole minutes and seconds, with its sign
// kept apart so that an angle within one degree of zero keeps it: -0.5 degrees
// is Negative, 0 degrees, 30 minutes, 0 seconds.
struct TDMS {
  bool Negative = false;  // the angle is below zero
  std::int32_t Deg = 0;   // whole degrees of the magnitude
  std::int32_t Min = 0;   // whole minutes, 0..59
  double Sec = 0;         // seconds, 0 up to 60 (60 itself only when the last product rounds up)
};
// Splits X (degrees) without any carry: seconds that print as 60 at some
// number of decimals are for the printer to carry at its own precision.
// Carried here at four decimals, 59 59 59.99996 printed with five decimals
// came out as 60 00 00.00004. Throws std::out_of_range for a NaN, an infinity
// or |X| of 2^31 degrees or more.
TDMS SplitDMS(double x);
// Splits |X| into whole degrees, whole minutes and seconds. Seconds that print
// as 60.0000 at four decimals are carried into the minutes (leaving Sec at most
// 0.00005 below zero), 60 minutes into the degrees. Deg is negated for a
// negative X; the sign is carried by Deg alone, so callers pass magnitudes
// (SplitDMS keeps the sign of an angle within one degree of zero). Used to
// snap positions to the FAS grid, where the carry keeps the seconds below 60.
// Throws std::out_of_range for a NaN, an infinity or |X| of 2^31 degrees or more.
void DegToDMS(double x, std::int32_t& deg, std::int32_t& min, double& sec);
// Angle of the point (X, Y), radians in -pi..pi, all four quadrants.
double ArcTan2(double y, double x);
// Angle + Delta folded into 0..360 degrees (360 itself stays 360).
double NormalizeAzimuth(double angle, double delta);
// Longitude, degrees, east positive: a value beyond -180..180 is brought back
// into that range by whole turns (exactly: 180.02 gives -179.98); a value
// within it, -180 and 180 included, is returned unchanged.
double WrapLongitude(double lon);
