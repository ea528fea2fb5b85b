#include "support/Geodesic.h"

#include <cmath>
#include <numbers>

#include "support/Angles.h"

namespace {

using Ext = long double;  // x87 extended precision

// WGS-84 and the iteration limits of the geodesic inverse.
constexpr double SemiMajorAxis = 6378137.0;          // metres
constexpr double Flattening = 0.003352810664747481;  // 1 / 298.257223563 as stored
constexpr double Tolerance = 5e-16;                  // radians, longitude on the auxiliary sphere
constexpr int MaxIterations = 40;
constexpr Ext DirectTolerance = 1e-15L;  // radians of arc on the auxiliary sphere, a few nanometres
constexpr Ext Pi = 3.14159265358979323846264338327950288L;

}  // namespace

// Named intermediate values are doubles; each expression is evaluated in
// extended precision and then stored, as the method was first programmed.
void GeodesicInverse(double lat1, double lon1, double lat2, double lon2, double& fwdAz, double& backAz, double& dist) {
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
  dist = static_cast<double>(((((4 * static_cast<Ext>(SY) * SY - 3) * S * CZ * D / 6 - X) * D / 4 + CZ) * SY * D + Y) *
                             C * SemiMajorAxis * R);
}

// The whole computation runs in extended precision; only the results are
// rounded to double. Notation of Vincenty's paper: U reduced latitude, sigma
// arc length on the auxiliary sphere, alpha the azimuth of the geodesic at the
// equator.
void GeodesicDirect(double lat1, double lon1, double fwdAz, double dist, double& lat2, double& lon2, double& az2) {
  if (!std::isfinite(lat1) || !std::isfinite(lon1) || !std::isfinite(fwdAz) || !std::isfinite(dist)) {
    lat2 = lon2 = az2 = std::nan("");
    return;
  }
  const Ext f = Flattening;
  const Ext a = SemiMajorAxis;
  const Ext b = a * (1 - f);
  const Ext alpha1 = static_cast<Ext>(DegToRad(fwdAz));
  const Ext sinAlpha1 = std::sin(alpha1);
  const Ext cosAlpha1 = std::cos(alpha1);
  // The reduced latitude from its sine and cosine rather than a tangent, so
  // that a pole (tan infinite) gives cos U = 0 exactly instead of a huge tangent.
  const Ext phi1 = lat1;
  Ext sinU1 = (1 - f) * std::sin(phi1);
  Ext cosU1 = std::cos(phi1);
  const Ext norm = std::hypot(sinU1, cosU1);
  sinU1 /= norm;
  cosU1 /= norm;
  if (std::fabs(lat1) >= static_cast<double>(Pi / 2)) cosU1 = 0;  // a pole, whatever cos(pi/2) rounds to

  const Ext sigma1 = std::atan2(sinU1, cosU1 * cosAlpha1);
  const Ext sinAlpha = cosU1 * sinAlpha1;
  const Ext cos2Alpha = 1 - sinAlpha * sinAlpha;
  const Ext u2 = cos2Alpha * (a * a - b * b) / (b * b);
  const Ext A = 1 + u2 / 16384 * (4096 + u2 * (-768 + u2 * (320 - 175 * u2)));
  const Ext B = u2 / 1024 * (256 + u2 * (-128 + u2 * (74 - 47 * u2)));

  const Ext s = dist;
  Ext sigma = s / (b * A);
  Ext sinSigma = 0, cosSigma = 0, cos2SigmaM = 0;
  for (int i = 0; i < MaxIterations; ++i) {
    cos2SigmaM = std::cos(2 * sigma1 + sigma);
    sinSigma = std::sin(sigma);
    cosSigma = std::cos(sigma);
    const Ext c2 = cos2SigmaM * cos2SigmaM;
    const Ext deltaSigma =
        B * sinSigma *
        (cos2SigmaM +
         B / 4 * (cosSigma * (-1 + 2 * c2) - B / 6 * cos2SigmaM * (-3 + 4 * sinSigma * sinSigma) * (-3 + 4 * c2)));
    const Ext next = s / (b * A) + deltaSigma;
    const bool done = std::fabs(next - sigma) <= DirectTolerance;
    sigma = next;
    if (done) break;
  }
  cos2SigmaM = std::cos(2 * sigma1 + sigma);
  sinSigma = std::sin(sigma);
  cosSigma = std::cos(sigma);

  const Ext tmp = sinU1 * sinSigma - cosU1 * cosSigma * cosAlpha1;
  const Ext phi2 =
      std::atan2(sinU1 * cosSigma + cosU1 * sinSigma * cosAlpha1, (1 - f) * std::sqrt(sinAlpha * sinAlpha + tmp * tmp));
  const Ext lambda = std::atan2(sinSigma * sinAlpha1, cosU1 * cosSigma - sinU1 * sinSigma * cosAlpha1);
  const Ext C = f / 16 * cos2Alpha * (4 + f * (4 - 3 * cos2Alpha));
  const Ext L = lambda - (1 - C) * f * sinAlpha *
                             (sigma + C * sinSigma * (cos2SigmaM + C * cosSigma * (-1 + 2 * cos2SigmaM * cos2SigmaM)));
  Ext lon = lon1 + L;
  lon = std::remainder(lon, 2 * Pi);  // into -pi..pi
  lat2 = static_cast<double>(phi2);
  lon2 = static_cast<double>(lon);
  az2 = NormalizeAzimuth(RadToDeg(static_cast<double>(std::atan2(sinAlpha, -tmp))), 0);
}

bool GeodesicPlaneEstimate(double lat1Deg, double lon1Deg, double lat2Deg, double lon2Deg, double& fwdAz,
                           double& dist) {
  constexpr double flattening = 1 / 298.257223563;
  constexpr double eccentricity2 = flattening * (2 - flattening);
  constexpr double maxDeltaDeg = 0.1;
  constexpr double maxLatitudeDeg = 85;
  const double deltaLon = std::remainder(lon2Deg - lon1Deg, 360.0);
  const double midLat = (lat1Deg + lat2Deg) / 2 * std::numbers::pi / 180;
  const double cosMid = std::cos(midLat);
  if (std::fabs(lat2Deg - lat1Deg) > maxDeltaDeg || std::fabs(deltaLon) * cosMid > maxDeltaDeg ||
      std::fabs(lat1Deg) > maxLatitudeDeg) {
    return false;
  }
  const double sinMid = std::sin(midLat);
  const double w = std::sqrt(1 - eccentricity2 * sinMid * sinMid);
  const double meridianRadius = SemiMajorAxis * (1 - eccentricity2) / (w * w * w);
  const double normalRadius = SemiMajorAxis / w;
  const double north = meridianRadius * (lat2Deg - lat1Deg) * std::numbers::pi / 180;
  const double east = normalRadius * cosMid * deltaLon * std::numbers::pi / 180;
  dist = std::hypot(north, east);
  fwdAz = std::atan2(east, north) * 180 / std::numbers::pi - deltaLon * sinMid / 2;
  fwdAz = std::fmod(fwdAz + 360, 360.0);
  return true;
}
