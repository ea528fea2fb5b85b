#include "support/uCalcs.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "support/DMSConv.h"

namespace {

using Ext = long double;  // x87 extended precision

constexpr Ext FeetInMetres = 0.3048L;

// WGS-84 and the iteration limits of the geodesic inverse.
constexpr double SemiMajorAxis = 6378137.0;          // metres
constexpr double Flattening = 0.003352810664747481;  // 1 / 298.257223563 as stored
constexpr double Tolerance = 5e-16;                  // radians, longitude on the auxiliary sphere
constexpr int MaxIterations = 40;
constexpr Ext Pi = 3.14159265358979323846264338327950288L;

// Snaps one angle (degrees) to the nearest 0.0005 arc second of its
// degrees-minutes-seconds form.
double roundToFasGrid(double v) {
  std::int32_t d = 0;
  std::int32_t m = 0;
  double s = 0;
  DegToDMS(std::fabs(v), d, m, s);
  s = RoundToFive(s * 10000) / 10000;
  const double r = DMSToDeg(d, m, s);
  return v < 0 ? -r : r;
}

}  // namespace

// ---- TWPRec -------------------------------------------------------------------------

void TWPRec::Clear() { *this = TWPRec(); }

void TWPRec::SetDeg(double lat, double lon) {
  FLat = lat;
  FLon = lon;
  FValid = true;
  FRadians = false;
}

bool TWPRec::Assign(const TWPRec& source) {
  *this = source;
  return true;
}

double TWPRec::LatDeg() const { return FRadians ? RadToDeg(FLat) : FLat; }
double TWPRec::LonDeg() const { return FRadians ? RadToDeg(FLon) : FLon; }
double TWPRec::LatRad() const { return FRadians ? FLat : DegToRad(FLat); }
double TWPRec::LonRad() const { return FRadians ? FLon : DegToRad(FLon); }

void TWPRec::RoundSeconds() {
  const double lat = roundToFasGrid(LatDeg());
  const double lon = roundToFasGrid(LonDeg());
  FLat = lat;
  FLon = lon;
  FRadians = false;
}

void TWPRec::DistanceTo(const TWPRec& other, double& azimuth, double& distance) const {
  double backAz = 0;
  GeodesicInverse(LatRad(), LonRad(), other.LatRad(), other.LonRad(), azimuth, backAz, distance);
}

// ---- Units and rounding ------------------------------------------------------------------

double FeetToMetres(double x) { return static_cast<double>(x * FeetInMetres); }

double MetresToFeet(double x) { return static_cast<double>(x / FeetInMetres); }

std::int64_t RoundNearest(double x) {
  // Beyond the 64-bit range the processor's conversion gives the "integer
  // indefinite" value; say so explicitly instead of relying on it.
  if (!(std::fabs(x) < 9223372036854775808.0)) return std::numeric_limits<std::int64_t>::min();
  return std::llrint(x);  // the default rounding mode: halves to even
}

double RoundToFive(double x) {
  const auto n = static_cast<std::int32_t>(RoundNearest(x));
  char buf[16];
  const auto r = std::to_chars(buf, buf + sizeof buf, n);
  switch (r.ptr[-1]) {
    case '0': case '5':
      return n;
    case '1': case '2':
      return RoundDownToStep(10, n);
    case '8': case '9':
      return RoundUpToStep(10, n);
    default: {
      // 3, 4, 6, 7: the last digit becomes 5.
      const std::int64_t tens = n / 10;  // truncates toward zero, keeping the sign
      return static_cast<double>(tens * 10 + (n < 0 ? -5 : 5));
    }
  }
}

double RoundUpToStep(std::int32_t step, double x) {
  if (step <= 0) return std::trunc(x);
  if (!(x > 0)) return 0;
  if (!std::isfinite(x)) return x;
  const double s = step;
  double r = std::ceil(x / s) * s;
  // The quotient and the product each round, which leaves R at most one step
  // off: correct once each way. Loops that stepped until R settled never ended
  // for RoundUpToStep(1, 1e16) and RoundDownToStep(10, 1e18), where R - S
  // rounds back to R; there the step is below the spacing of the doubles, the
  // correction changes nothing and R stands.
  if (r < x) {
    r += s;
  } else if (r - s >= x) {
    r -= s;
  }
  return r;
}

double RoundDownToStep(std::int32_t step, double x) {
  if (step <= 0) return std::trunc(x);
  const double r = RoundUpToStep(step, x) - step;
  return r < 0 ? 0 : r;
}

// ---- Geodesic inverse ---------------------------------------------------------------------

double ArcTan2(double y, double x) { return static_cast<double>(std::atan2(static_cast<Ext>(y), static_cast<Ext>(x))); }

double NormalizeAzimuth(double angle, double delta) {
  double v = angle + delta;
  if (!std::isfinite(v)) return v;
  if (std::fabs(v) > 1e6) v = std::fmod(v, 360.0);  // keeps the loops below short
  while (v < 0) v += 360;
  while (v > 360) v -= 360;
  return v;
}

// Named intermediate values are doubles; each expression is evaluated in
// extended precision and then stored, as the method was first programmed.
void GeodesicInverse(double lat1, double lon1, double lat2, double lon2, double& fwdAz, double& backAz,
                     double& dist) {
  if (lat1 == lat2 && lon1 == lon2) {
    fwdAz = 0;
    backAz = 180;
    dist = 0;
    return;
  }
  const Ext F = Flattening;
  const double R = static_cast<double>(1 - F);
  double TU1 = static_cast<double>(R * std::sin(static_cast<Ext>(lat1)) / std::cos(static_cast<Ext>(lat1)));
  double TU2 = static_cast<double>(R * std::sin(static_cast<Ext>(lat2)) / std::cos(static_cast<Ext>(lat2)));
  const double CU1 = static_cast<double>(1 / std::sqrt(static_cast<Ext>(TU1) * TU1 + 1));
  const double SU1 = static_cast<double>(static_cast<Ext>(CU1) * TU1);
  const double CU2 = static_cast<double>(1 / std::sqrt(static_cast<Ext>(TU2) * TU2 + 1));
  double S = static_cast<double>(static_cast<Ext>(CU1) * CU2);
  double BAZ = static_cast<double>(static_cast<Ext>(S) * TU2);
  double FAZ = static_cast<double>(static_cast<Ext>(BAZ) * TU1);
  double X = static_cast<double>(static_cast<Ext>(lon2) - lon1);

  double SX = 0, CX = 0, SY = 0, CY = 0, Y = 0, SA = 0, C2A = 0, CZ = 0, E = 0, C = 0, D = 0;
  int iterations = 0;
  do {
    SX = static_cast<double>(std::sin(static_cast<Ext>(X)));
    CX = static_cast<double>(std::cos(static_cast<Ext>(X)));
    TU1 = static_cast<double>(static_cast<Ext>(CU2) * SX);
    TU2 = static_cast<double>(BAZ - static_cast<Ext>(SU1) * CU2 * CX);
    SY = static_cast<double>(std::sqrt(static_cast<Ext>(TU1) * TU1 + static_cast<Ext>(TU2) * TU2));
    CY = static_cast<double>(static_cast<Ext>(S) * CX + FAZ);
    Y = ArcTan2(SY, CY);
    SA = static_cast<double>(static_cast<Ext>(S) * SX / SY);
    C2A = static_cast<double>(-static_cast<Ext>(SA) * SA + 1);
    CZ = static_cast<double>(static_cast<Ext>(FAZ) + FAZ);
    if (C2A > 0) CZ = static_cast<double>(-static_cast<Ext>(CZ) / C2A + CY);
    E = static_cast<double>(static_cast<Ext>(CZ) * CZ * 2 - 1);
    C = static_cast<double>(((-3 * static_cast<Ext>(C2A) + 4) * F + 4) * C2A * F / 16);
    D = X;
    X = static_cast<double>(((static_cast<Ext>(E) * CY * C + CZ) * SY * C + Y) * SA);
    X = static_cast<double>((1 - static_cast<Ext>(C)) * X * F + lon2 - lon1);
    ++iterations;
  } while (std::fabs(D - X) > Tolerance && iterations < MaxIterations);

  FAZ = ArcTan2(TU1, TU2);
  BAZ = static_cast<double>(ArcTan2(static_cast<double>(static_cast<Ext>(CU1) * SX),
                                    static_cast<double>(static_cast<Ext>(BAZ) * CX - static_cast<Ext>(SU1) * CU2)) +
                            Pi);
  backAz = NormalizeAzimuth(RadToDeg(BAZ), 0);
  fwdAz = NormalizeAzimuth(RadToDeg(FAZ), 0);

  X = static_cast<double>(std::sqrt((1 / static_cast<Ext>(R) / R - 1) * C2A + 1) + 1);
  X = static_cast<double>((static_cast<Ext>(X) - 2) / X);
  C = static_cast<double>((static_cast<Ext>(X) * X / 4 + 1) / (1 - static_cast<Ext>(X)));
  D = static_cast<double>((0.375L * X * X - 1) * X);
  X = static_cast<double>(static_cast<Ext>(E) * CY);
  S = static_cast<double>(1 - static_cast<Ext>(E) - E);
  dist = static_cast<double>(
      ((((4 * static_cast<Ext>(SY) * SY - 3) * S * CZ * D / 6 - X) * D / 4 + CZ) * SY * D + Y) * C *
      SemiMajorAxis * R);
}
