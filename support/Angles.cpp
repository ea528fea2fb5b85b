#include "support/Angles.h"

#include <cmath>
#include <stdexcept>

#include "support/TextFormat.h"

namespace {

// The factors in x87 extended precision: the long double nearest each exact value.
constexpr long double DegPerRad = 57.29577951308232087679815481410517033240547246656432L;
constexpr long double RadPerDeg = 0.01745329251994329576923690768488612713442871888541725L;
constexpr long double OneSixtieth = 1.0L / 60.0L;
constexpr long double OneThirtySixHundredth = 1.0L / 3600.0L;

// Whole degrees must fit a 32-bit count, with room for the two carries.
constexpr double MaxDegrees = 2147483645.0;

}  // namespace

double RadToDeg(double x) { return static_cast<double>(x * DegPerRad); }

double DegToRad(double x) { return static_cast<double>(x * RadPerDeg); }

double DMSToDeg(std::int32_t deg, std::int32_t min, double sec) {
  const long double whole = std::fabs(static_cast<long double>(deg));
  const auto r = static_cast<double>(whole + min * OneSixtieth + sec * OneThirtySixHundredth);
  return deg < 0 ? -r : r;
}

TDMS SplitDMS(double x) {
  const double a = std::fabs(x);
  if (!(a <= MaxDegrees)) throw std::out_of_range("angle cannot be written in degrees, minutes and seconds");
  TDMS out;
  out.Negative = x < 0;
  const double wholeDeg = std::trunc(a);
  out.Deg = static_cast<std::int32_t>(wholeDeg);
  const double b = (a - wholeDeg) * 60;
  const double wholeMin = std::trunc(b);
  out.Min = static_cast<std::int32_t>(wholeMin);
  out.Sec = (b - wholeMin) * 60;
  return out;
}

void DegToDMS(double x, std::int32_t& deg, std::int32_t& min, double& sec) {
  const TDMS split = SplitDMS(x);
  deg = split.Deg;
  min = split.Min;
  sec = split.Sec;
  // Seconds that would print as 60.0000 belong to the next minute; the
  // remainder is then a hair below zero (0.999999999 degrees would otherwise
  // print as 0 59 60.0000).
  // Below 59.9999 the four-decimal text cannot begin with 60.
  if (sec >= 59.9999 && (sec >= 60 || FormatFixed(sec, 4).compare(0, 2, "60") == 0)) {
    sec -= 60;
    ++min;
  }
  if (min >= 60) {
    min -= 60;
    ++deg;
  }
  if (split.Negative) deg = -deg;
}

double ArcTan2(double y, double x) {
  return static_cast<double>(std::atan2(static_cast<long double>(y), static_cast<long double>(x)));
}

double NormalizeAzimuth(double angle, double delta) {
  double v = angle + delta;
  if (!std::isfinite(v)) return v;
  if (std::fabs(v) > 1e6) v = std::fmod(v, 360.0);  // keeps the loops below short
  while (v < 0) v += 360;
  while (v > 360) v -= 360;
  return v;
}

double WrapLongitude(double lon) {
  // remainder is exact: the result is the input less a whole number of turns.
  return std::fabs(lon) > 180 ? std::remainder(lon, 360.0) : lon;
}
