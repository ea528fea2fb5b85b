#include "findings/FasFindings.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <numbers>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "codec/FasDataBlock.h"
#include "codec/FasEncoder.h"
#include "findings/FindingBits.h"
#include "findings/PartnerFindings.h"
#include "navdata/ArincListing.h"
#include "support/Geodesic.h"
#include "support/Position.h"
#include "support/Rounding.h"
#include "support/TextFormat.h"
#include "support/Units.h"

namespace {

using findingbits::RawByte;
using findingbits::RowBits;

// ---- Thresholds ----------------------------------------------------------------------
//
// Where each comes from is told in docs/findings.md.

// Alert limits, tenths of a metre.
constexpr std::int64_t kHalTenths = 400;
constexpr std::int64_t kValLpvTenths = 500;
constexpr std::int64_t kValLpv200Tenths = 350;
// LPV glide path angle, hundredths of a degree.
constexpr std::int64_t kGpaMinHundredths = 250;
// FASLAL counts 0.2 m: 40 m, the lateral alert limit of Category I (ICAO Annex 10).
constexpr unsigned kFasLalMaxCount = 200;
constexpr std::int64_t kGpaMaxHundredths = 350;
// TCH of a block with vertical guidance: tenths of a foot and hundredths of a metre.
constexpr std::int64_t kTchMinFeetTenths = 300;
constexpr std::int64_t kTchMaxFeetTenths = 600;
constexpr std::int64_t kTchMinMetreHundredths = 900;
constexpr std::int64_t kTchMaxMetreHundredths = 1800;
// A TCH in feet this low reads as metres, one in metres this high as feet.
constexpr std::int64_t kTchFeetTooLowTenths = 200;
constexpr std::int64_t kTchMetresTooHighHundredths = 2500;
// LTP/FTP ellipsoidal height of a runway on Earth, tenths of a metre.
constexpr std::int64_t kLtpHeightMinTenths = -4200;
constexpr std::int64_t kLtpHeightMaxTenths = 45000;
// Distance from the LTP/FTP to the stop end (LTP to FPAP less the length
// offset), metres.
constexpr double kRunwayMinMetres = 300;
constexpr double kRunwayMaxMetres = 5600;
// True course against ten times the runway number, degrees.
constexpr double kCourseToleranceDeg = 30;
// Full-scale angle at the GARP, 305 m beyond the FPAP, degrees.
constexpr double kGarpBeyondFpapMetres = 305;
constexpr double kFullScaleMaxDeg = 3.05;
// Course widths of the common designs, hundredths of a metre.
constexpr std::int64_t kCourseWidthIcaoHundredths = 10500;
constexpr std::int64_t kCourseWidthFaaHundredths = 10675;
// Geoid separation (ellipsoidal less orthometric height) on Earth, tenths of a metre.
constexpr std::int64_t kGeoidMinTenths = -1100;
constexpr std::int64_t kGeoidMaxTenths = 900;

// ---- The checks --------------------------------------------------------------------------

enum TCheckId : std::size_t {
  ckOperationType,
  ckProvider,
  ckProviderSpare,
  ckAirport,
  ckRunwayNumber,
  ckApd,
  ckRoute,
  ckRpds,
  ckRpiProvider,
  ckRpiProviderNote,
  ckRpiRunway,
  ckLpvGpaZero,
  ckHal,
  ckVal,
  ckApdVal,
  ckGpa,
  ckTchUnits,
  ckTch,
  ckLtpHeight,
  ckFpapAtLtp,
  ckFpapDistance,
  ckCourseRunway,
  ckFullScale,
  ckCourseWidth,
  ckArincRunway,
  ckArincRoute,
  ckArincApproachType,
  ckGeoid,
  ckGbasOperationType,
  ckGbasRpds,
  ckGbasDataSetLength,
  ckGbasFasLal,
  ckGbasVerticalStatus,
  ckGbasApproachStatus,
  ckGbasRpi,
  ckCount
};

using Sev = TFindingSeverity;

constexpr std::array<TFindingCheck, ckCount> kChecks = {{
    {"E-OPERATION-TYPE", Sev::Error, RowBits({0})},
    {"E-PROVIDER", Sev::Error, RowBits({1})},
    {"W-PROVIDER", Sev::Warning, RowBits({1})},
    {"E-AIRPORT", Sev::Error, RowBits({2})},
    {"E-RUNWAY-NUMBER", Sev::Error, RowBits({3})},
    {"E-APD", Sev::Error, RowBits({5})},
    {"E-ROUTE", Sev::Error, RowBits({6})},
    {"W-RPDS", Sev::Warning, RowBits({7})},
    {"W-RPI-PROVIDER", Sev::Warning, RowBits({1, 8})},
    {"N-RPI-PROVIDER", Sev::Note, RowBits({1, 8})},
    {"W-RPI-RUNWAY", Sev::Warning, RowBits({3, 8})},
    {"E-LPV-GPA-ZERO", Sev::Error, RowBits({16, 20})},
    {"W-HAL", Sev::Warning, RowBits({19})},
    {"W-VAL", Sev::Warning, RowBits({20})},
    {"W-APD-VAL", Sev::Warning, RowBits({5, 20})},
    {"W-GPA", Sev::Warning, RowBits({16})},
    {"W-TCH-UNITS", Sev::Warning, RowBits({14, 15})},
    {"W-TCH", Sev::Warning, RowBits({14})},
    {"E-LTP-HEIGHT", Sev::Error, RowBits({11})},
    {"E-FPAP-AT-LTP", Sev::Error, RowBits({9, 10, 12, 13})},
    {"W-FPAP-DISTANCE", Sev::Warning, RowBits({12, 13, 18})},
    {"W-COURSE-RUNWAY", Sev::Warning, RowBits({3, 12, 13})},
    {"W-FULL-SCALE", Sev::Warning, RowBits({12, 13, 17})},
    {"N-COURSE-WIDTH", Sev::Note, RowBits({17})},
    {"E-ARINC-RUNWAY", Sev::Error, RowBits({3, 4})},
    {"W-ARINC-ROUTE", Sev::Warning, RowBits({6})},
    {"E-ARINC-APPROACH-TYPE", Sev::Error, RowBits({20})},
    {"W-GEOID", Sev::Warning, RowBits({11})},
    {"W-GBAS-OPERATION-TYPE", Sev::Warning, RowBits({0})},
    {"E-GBAS-RPDS", Sev::Error, RowBits({7})},
    {"E-GBAS-DATA-SET-LENGTH", Sev::Error, RowBits({RowDataSetLength})},
    {"W-GBAS-FASLAL", Sev::Warning, RowBits({RowFasLal})},
    {"W-GBAS-VERTICAL-STATUS", Sev::Warning, RowBits({16, RowFasVal})},
    {"W-GBAS-APPROACH-STATUS", Sev::Warning, RowBits({RowFasLal})},
    {"N-GBAS-RPI", Sev::Note, RowBits({8})},
}};

// ---- Values of the block -----------------------------------------------------------------

std::int64_t Scaled(double value, double scale) { return RoundNearest(value * scale); }

// Tenths, hundredths: a count as the number it stands for, with its decimals.
std::string Fixed(std::int64_t count, int decimals) {
  return FloatToStrDot(decimals, static_cast<double>(count) / std::pow(10.0, decimals));
}

std::string Metres(double value, int decimals) { return FloatToStrDot(decimals, value) + " m"; }

std::string Degrees(double value) { return FloatToStrDot(2, value) + "\xB0"; }

// "1 (EGNOS)", as the form names the providers.
std::string ProviderText(int provider) { return FasProviderText(static_cast<unsigned>(provider)); }

// "EGNOS": the name alone.
std::string ProviderName(int provider) {
  const std::string text = ProviderText(provider);
  const std::size_t open = text.find('(');
  return text.substr(open + 1, text.size() - open - 2);
}

// The provider whose reference path identifiers start with Letter: W, E, M.
int ProviderOfRpiLetter(char letter) {
  switch (letter) {
    case 'W': return 0;
    case 'E': return 1;
    case 'M': return 2;
    default: return -1;
  }
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The runway number of the block (its row text is always two digits).
int RunwayNumberOf(const TFASDBInfo& b) {
  const std::string& n = b.RunwayNumber();
  return n.size() == 2 && IsDigit(n[0]) && IsDigit(n[1]) ? (n[0] - '0') * 10 + (n[1] - '0') : 0;
}

// "'K BT'": an identifier in quotes, so that its blanks show.
std::string Quoted(std::string_view ident) { return "'" + std::string(ident) + "'"; }

// ---- Collecting ----------------------------------------------------------------------------

class TFindingList {
 public:
  explicit TFindingList(TFindingDetail detail) : FMessages(detail == TFindingDetail::Messages) {}

  bool Messages() const { return FMessages; }

  // Message: makes the finding's sentence, which is made only when messages are wanted.
  template <class F>
  void Add(TCheckId id, F&& message) {
    const TFindingCheck& c = kChecks[id];
    FFindings.push_back(TFinding{c.Severity, c.Code, c.Rows, FMessages ? message() : std::string()});
  }

  std::vector<TFinding> Take() {
    std::stable_sort(FFindings.begin(), FFindings.end(),
                     [](const TFinding& a, const TFinding& b) { return a.Severity < b.Severity; });
    return std::move(FFindings);
  }

 private:
  bool FMessages;
  std::vector<TFinding> FFindings;
};

// ---- Identity and coding -----------------------------------------------------------------

void CheckProvider(const TFASDBInfo& b, TFindingList& out) {
  const int p = b.Provider();
  if (p >= 8 && p <= 13) {
    // ICAO assigns new providers from the spare codes, as it did 4-7.
    out.Add(ckProviderSpare, [&] {
      return std::string("service provider " + std::to_string(p) +
                         " is a spare code (8-13), assigned to no SBAS when this program was made: is the provider "
                         "right?");
    });
  } else if (p == 14) {
    out.Add(ckProvider,
            [&] { return std::string("service provider 14 means GBAS only: the block is not an SBAS block"); });
  }
}

void CheckIdentity(const TFASDBInfo& b, TFindingList& out) {
  const int byte0 = RawByte(b, ByteProvider);
  if (!b.IsGbas() && byte0 >= 0 && (byte0 & 0x0F) != 0) {
    out.Add(ckOperationType, [&] {
      return std::string("operation type " + std::to_string(byte0 & 0x0F) +
                         " is reserved: a final approach segment is 0 (straight-in)");
    });
  }

  const std::string& airport = b.AirportIdent();
  const std::size_t firstBlank = airport.find(' ');
  const std::size_t lastChar = airport.find_last_not_of(' ');
  if (lastChar == std::string::npos) {
    out.Add(ckAirport, [&] { return std::string("airport identifier " + Quoted(airport) + " is blank"); });
  } else if (airport.front() == ' ') {
    out.Add(ckAirport, [&] {
      return std::string("airport identifier " + Quoted(airport) +
                         " starts with a blank: a 3-character identifier ends with the blank instead");
    });
  } else if (firstBlank != std::string::npos && firstBlank < lastChar) {
    out.Add(ckAirport, [&] {
      return std::string("airport identifier " + Quoted(airport) + " has a blank between its characters");
    });
  }

  const int runway = RunwayNumberOf(b);
  if (runway > 36) {
    out.Add(ckRunwayNumber, [&] {
      return std::string("runway number " + b.RunwayNumber() +
                         " does not exist: runways are 01-36 (00 for a helicopter approach)");
    });
  }

  const char apd = b.PerfDesignator().empty() ? '0' : b.PerfDesignator()[0];
  if (b.IsGbas()) {
    if (apd >= '3') {
      out.Add(ckApd, [&] {
        return std::string(std::string("approach performance designator ") + apd +
                           " is a spare code: a GBAS block is 0 (GAST A or B), 1 (GAST C) or 2 (GAST C or D)");
      });
    }
  } else if (apd == '2' || apd == '3') {
    out.Add(ckApd, [&] {
      return std::string(std::string("approach performance designator ") + apd + " is reserved for Category " +
                         (apd == '2' ? "II" : "III") + ": an SBAS block is 0 (APV) or 1 (Category I)");
    });
  } else if (apd >= '4' && apd <= '7') {
    out.Add(ckApd, [&] {
      return std::string(std::string("approach performance designator ") + apd +
                         " is a spare code: an SBAS block is 0 (APV) or 1 (Category I)");
    });
  }

  const std::string& route = b.RouteLetter();
  if (route == "I" || route == "O") {
    out.Add(ckRoute, [&] {
      return std::string("route indicator " + route + " is never used, so that it cannot be taken for " +
                         (route == "I" ? "1" : "0") + ": route indicators are A-Z without I and O");
    });
  }

  const int selector = RawByte(b, BytePathSelector);
  if (!b.IsGbas() && selector > 0) {
    out.Add(ckRpds, [&] {
      return std::string("reference path data selector " + std::to_string(selector) +
                         " tunes a GBAS approach: SBAS blocks carry 0");
    });
  }

  // The first letter of the RPI names the provider: W for WAAS and E for
  // EGNOS by published practice, M for MSAS by one tool's rule alone (a
  // mismatch there is a note); the other providers have no published letter,
  // and only the letter of another provider is noted on their blocks.
  const std::string& rpi = b.PathIdent();
  const int provider = b.Provider();
  if (!b.IsGbas() && !rpi.empty() && provider <= 7) {
    static constexpr char kLetters[] = {'W', 'E', 'M'};
    const char expected = provider <= 2 ? kLetters[provider] : 0;
    const char first = rpi[0];
    const int named = ProviderOfRpiLetter(first);
    if (expected != 0 ? first != expected : named >= 0) {
      out.Add(provider <= 1 ? ckRpiProvider : ckRpiProviderNote, [&] {
        return std::string(named >= 0 ? "RPI " + rpi + " starts with " + first + " (" + ProviderName(named) +
                                            ") but the provider is " + ProviderText(provider)
                                      : "RPI " + rpi + " starts with " + Quoted(std::string(1, first)) + ", not with " +
                                            expected + " as the reference paths of provider " + ProviderText(provider) +
                                            " do");
      });
    }
  }
  if (rpi.size() >= 3 && IsDigit(rpi[1]) && IsDigit(rpi[2]) && rpi.substr(1, 2) != b.RunwayNumber()) {
    out.Add(ckRpiRunway, [&] {
      return std::string("RPI " + rpi + " names runway " + rpi.substr(1, 2) + " but the block is for runway " +
                         b.RunwayText());
    });
  }
}

// ---- Service level and vertical path -------------------------------------------------------

void CheckServiceLevel(const TFASDBInfo& b, TFindingList& out) {
  const std::int64_t val = Scaled(b.Val(), 10);
  const std::int64_t hal = Scaled(b.Hal(), 10);
  const std::int64_t gpa = Scaled(b.GlidePathAngle(), 100);
  const bool vertical = val > 0;

  if (vertical && gpa == 0) {
    out.Add(ckLpvGpaZero, [&] {
      return std::string("VAL " + Fixed(val, 1) +
                         " m asks for vertical guidance (LPV) but the glide path angle is 0.00\xB0");
    });
  }
  if (hal != kHalTenths) {
    out.Add(ckHal, [&] {
      return std::string("HAL " + Fixed(hal, 1) + " m: SBAS approaches use " + Fixed(kHalTenths, 1) + " m");
    });
  }
  if (val != 0 && val != kValLpvTenths && val != kValLpv200Tenths) {
    out.Add(ckVal, [&] {
      return std::string("VAL " + Fixed(val, 1) + " m: LPV uses " + Fixed(kValLpvTenths, 1) + " m (" +
                         Fixed(kValLpv200Tenths, 1) + " m down to 200 ft), LP 0.0 m");
    });
  }
  if (b.PerfDesignator() == "1" && val > kValLpv200Tenths) {
    out.Add(ckApdVal, [&] {
      return std::string("approach performance designator 1 (Category I) with VAL " + Fixed(val, 1) +
                         " m: SBAS service to Category I minima (LPV-200) uses a VAL of " + Fixed(kValLpv200Tenths, 1) +
                         " m or less");
    });
  }
}

void CheckVerticalPath(const TFASDBInfo& b, TFindingList& out) {
  const std::int64_t gpa = Scaled(b.GlidePathAngle(), 100);
  // An SBAS block guides vertically with a VAL (LPV), a GBAS block with a
  // glide path whose approach status does not say otherwise (GLS).
  const bool vertical = b.IsGbas() ? gpa > 0 && !b.FasValDoNotUse() : Scaled(b.Val(), 10) > 0;
  if (vertical && gpa > 0 && (gpa < kGpaMinHundredths || gpa > kGpaMaxHundredths)) {
    out.Add(ckGpa, [&] {
      return std::string((b.IsGbas() ? "GLS" : "LPV") + std::string(" glide path angle ") + Fixed(gpa, 2) +
                         "\xB0 is outside the standard " + Fixed(kGpaMinHundredths, 2) + "-" +
                         Fixed(kGpaMaxHundredths, 2) + "\xB0" +
                         (gpa > kGpaMaxHundredths ? " (a steeper path needs a special approval)" : ""));
    });
  }

  const bool feet = b.TchInFeet();
  const std::int64_t tch = feet ? Scaled(b.Tch(), 10) : Scaled(b.Tch(), 100);
  const auto tchText = [&] { return feet ? Fixed(tch, 1) + " ft" : Fixed(tch, 2) + " m"; };
  bool unitsSuspect = false;
  if (tch > 0 && feet && tch <= kTchFeetTooLowTenths) {
    unitsSuspect = true;
    out.Add(ckTchUnits, [&] {
      return std::string("TCH " + tchText() +
                         " is lower than any threshold crossing height but would be usual in metres (" +
                         FloatToStrDot(1, MetresToFeet(b.Tch())) + " ft): metres coded as feet?");
    });
  } else if (tch > 0 && !feet && tch >= kTchMetresTooHighHundredths) {
    unitsSuspect = true;
    out.Add(ckTchUnits, [&] {
      return std::string("TCH " + tchText() + " (" + FloatToStrDot(1, MetresToFeet(b.Tch())) +
                         " ft) is higher than any threshold crossing height but would be usual in feet: feet coded "
                         "as metres?");
    });
  }
  if (vertical && !unitsSuspect) {
    const std::int64_t lo = feet ? kTchMinFeetTenths : kTchMinMetreHundredths;
    const std::int64_t hi = feet ? kTchMaxFeetTenths : kTchMaxMetreHundredths;
    if (tch < lo || tch > hi) {
      const int decimals = feet ? 1 : 2;
      const std::string unit = feet ? " ft" : " m";
      out.Add(ckTch, [&] {
        return std::string("TCH " + tchText() + " of an approach with vertical guidance is outside the usual " +
                           Fixed(lo, decimals) + "-" + Fixed(hi, decimals) + unit);
      });
    }
  }

  const std::int64_t height = Scaled(b.LtpHeight(), 10);
  if (height < kLtpHeightMinTenths || height > kLtpHeightMaxTenths) {
    out.Add(ckLtpHeight, [&] {
      return std::string("LTP/FTP ellipsoidal height " + Fixed(height, 1) + " m is outside " +
                         Fixed(kLtpHeightMinTenths, 1) + " to " + Fixed(kLtpHeightMaxTenths, 1) +
                         " m, the heights of the runways on Earth");
    });
  }
}

// ---- Lateral geometry ----------------------------------------------------------------------

// Distance (metres) and true course (degrees, 0..360) from the LTP/FTP to the FPAP.
struct TFpapGeometry {
  double Distance = 0;
  double Course = 0;
  // For an estimate: how far from the geodesic's its course may be, degrees,
  // with a margin of ten (0 for the geodesic itself).
  double CourseMarginDeg = 0;
};

// The geodesic on WGS-84 that the comparison measures with.
TFpapGeometry GeodesicGeometry(const TFASDBInfo& b) {
  TFpapGeometry g;
  b.Ltp().DistanceTo(b.Fpap(), g.Course, g.Distance);
  return g;
}

// The same quantities on the plane tangent at the mid-latitude
// (GeodesicPlaneEstimate), nothing for an FPAP beyond its range. A batch
// checks a block with it in a fraction of the geodesic's time; the geodesic
// decides whenever a value comes near a threshold and gives every number a
// message shows.
std::optional<TFpapGeometry> QuickGeometry(const TFASDBInfo& b) {
  TFpapGeometry g;
  if (!GeodesicPlaneEstimate(b.Ltp().LatDeg(), b.Ltp().LonDeg(), b.Fpap().LatDeg(), b.Fpap().LonDeg(), g.Course,
                             g.Distance)) {
    return std::nullopt;
  }
  // The course's error grows with the square of the distance and with the
  // meridians' convergence: below 6e-4 r^2 / cos^2(mid-latitude) degrees for
  // r degrees of arc (1,000,000 random pairs within the estimate's range
  // against the geodesic, 5.9e-4 at most), so that 0.0006 degree at 85
  // degrees and 0.1 degree is its worst.
  const double lat1 = b.Ltp().LatDeg();
  const double lat2 = b.Fpap().LatDeg();
  const double deltaLon = std::remainder(b.Fpap().LonDeg() - b.Ltp().LonDeg(), 360.0);
  const double cosMid = std::cos((lat1 + lat2) / 2 * std::numbers::pi / 180);
  const double arc = std::hypot(lat2 - lat1, deltaLon * cosMid);
  g.CourseMarginDeg = 10 * 6e-4 * arc * arc / (cosMid * cosMid) + 1e-9;
  return g;
}

// What the lateral checks decide from a geometry, and whether a value lies so
// near a threshold that an estimate within Margin (relative distance) and
// MarginDeg (course) could decide it wrongly.
struct TLateralDecision {
  bool Runway = false;   // a runway approach, 01-36
  bool StopEnd = false;  // the stop end is beyond what runways have
  bool Course = false;   // the course is off the runway number
  bool Wide = false;     // the full-scale angle is too wide
  bool Near = false;
  double ToStopEnd = 0;  // metres
  double CourseOff = 0;  // degrees
  double FullScale = 0;  // degrees
  bool Any() const { return StopEnd || Course || Wide; }
};

TLateralDecision DecideLateral(const TFASDBInfo& b, const TFpapGeometry& g, double margin, double marginDeg) {
  TLateralDecision d;
  const int runway = RunwayNumberOf(b);
  // A helicopter approach (runway 00) has its own course widths and no runway length.
  d.Runway = runway >= 1 && runway <= 36;
  if (!d.Runway) return d;
  const double slack = margin * g.Distance;
  if (b.LengthOffsetProvided()) {
    d.ToStopEnd = g.Distance - b.LengthOffset();
    d.StopEnd = d.ToStopEnd < kRunwayMinMetres || d.ToStopEnd > kRunwayMaxMetres;
    d.Near = d.Near || std::fabs(d.ToStopEnd - kRunwayMinMetres) <= slack ||
             std::fabs(d.ToStopEnd - kRunwayMaxMetres) <= slack;
  }
  d.CourseOff = std::fabs(std::remainder(g.Course - 10.0 * runway, 360.0));
  d.Course = d.CourseOff > kCourseToleranceDeg;
  d.Near = d.Near || std::fabs(d.CourseOff - kCourseToleranceDeg) <= marginDeg;
  d.FullScale = std::atan(b.FullCourseWidth() / 2 / (g.Distance + kGarpBeyondFpapMetres)) * 180 / std::numbers::pi;
  d.Wide = d.FullScale > kFullScaleMaxDeg;
  d.Near = d.Near || std::fabs(d.FullScale - kFullScaleMaxDeg) <= margin * d.FullScale;
  return d;
}

// Margins of the quick estimate: ten times its error.
constexpr double kQuickMargin = 3e-4;
constexpr double kQuickMarginDeg = 0.01;

// Whether Value, known within Margin, gives the same text with Decimals
// decimals wherever it lies in that margin: it is not that near a rounding
// boundary.
bool RoundsTheSame(double value, int decimals, double margin) {
  const double scale = std::pow(10.0, decimals);
  const double fraction = value * scale - std::floor(value * scale);
  return std::fabs(fraction - 0.5) > margin * scale;
}

// Whether the messages of the lateral findings Decision raises show the same
// numbers from the quick estimate G as from the geodesic. The course and its
// angle off the runway are shown to 0.1 degree, which the estimate gives
// unless a value lies within its margin of a rounding boundary or the course
// of north; the distances, shown to the metre, are always measured.
bool QuickTextsHold(const TLateralDecision& d, const TFpapGeometry& g) {
  if (d.StopEnd || d.Wide) return false;
  if (!d.Course) return true;
  const double margin = g.CourseMarginDeg;
  return g.Course > margin && g.Course < 360 - margin && RoundsTheSame(g.Course, 1, margin) &&
         RoundsTheSame(d.CourseOff, 1, margin);
}

void CheckLateral(const TFASDBInfo& b, TFindingList& out) {
  bool deltasZero = true;
  for (std::size_t i = ByteDeltaLat; i < ByteTch; ++i) {
    if (RawByte(b, i) != 0) deltasZero = false;
  }
  if (deltasZero) {
    out.Add(ckFpapAtLtp, [] {
      return std::string("the FPAP is the LTP/FTP itself (both deltas 0): the final approach course is undefined");
    });
    return;
  }

  // The quick estimate where it cannot change a decision, nor a number that a
  // message shows.
  const std::optional<TFpapGeometry> quick = QuickGeometry(b);
  TFpapGeometry g = quick ? *quick : GeodesicGeometry(b);
  TLateralDecision d = quick ? DecideLateral(b, g, kQuickMargin, kQuickMarginDeg) : DecideLateral(b, g, 0, 0);
  if (quick && (d.Near || (out.Messages() && !QuickTextsHold(d, g)))) {
    g = GeodesicGeometry(b);
    d = DecideLateral(b, g, 0, 0);
  }
  if (!d.Runway) return;

  if (d.StopEnd) {
    out.Add(ckFpapDistance, [&] {
      return "LTP/FTP to FPAP " + Metres(g.Distance, 0) + " less the length offset " + Metres(b.LengthOffset(), 0) +
             " puts the stop end " + Metres(d.ToStopEnd, 0) + " from the threshold, outside the " +
             Metres(kRunwayMinMetres, 0) + " to " + Metres(kRunwayMaxMetres, 0) + " of runways";
    });
  }
  if (d.Course) {
    out.Add(ckCourseRunway, [&] {
      return "true course " + FloatToStrDot(1, g.Course) + "\xB0 from LTP/FTP to FPAP is " +
             FloatToStrDot(1, d.CourseOff) + "\xB0 off runway " + b.RunwayNumber() + " (" +
             FormatFixed(10.0 * RunwayNumberOf(b), 0, 3) + "\xB0), more than magnetic variation explains (" +
             FloatToStrDot(0, kCourseToleranceDeg) + "\xB0)";
    });
  }
  const double width = b.FullCourseWidth() / 2;
  if (d.Wide) {
    out.Add(ckFullScale, [&] {
      return "course width " + Metres(width, 2) + " with the FPAP " + Metres(g.Distance, 0) +
             " from the LTP/FTP gives a full-scale angle of " + Degrees(d.FullScale) +
             ", wider than the 3.00\xB0 of the widest localizer";
    });
  }
  const std::int64_t widthHundredths = Scaled(width, 100);
  if (widthHundredths != kCourseWidthIcaoHundredths && widthHundredths != kCourseWidthFaaHundredths) {
    out.Add(ckCourseWidth, [&] {
      return "course width " + Metres(width, 2) + " differs from the usual " + Fixed(kCourseWidthIcaoHundredths, 2) +
             " m and " + Fixed(kCourseWidthFaaHundredths, 2) + " m";
    });
  }
}

// ---- The ARINC 424 record ------------------------------------------------------------------

void CheckRecord(const TFASDBInfo& b, const TArincEntry& r, TFindingList& out) {
  const std::string blockRunway = b.RunwayText();
  if (!r.Runway.empty() && r.Runway != "RW" + blockRunway) {
    out.Add(ckArincRunway, [&] {
      return std::string("the record's runway " + r.Runway + " is not runway " + blockRunway + " of the block");
    });
  }
  // The approach identifier of a runway approach: the type, two digits, the
  // runway letter, and the route indicator after a "-" where there is no
  // letter ("R16CY", "R33-Z", "R01").
  const std::string& approach = r.ApproachId;
  if (approach.size() >= 3 && IsDigit(approach[1]) && IsDigit(approach[2])) {
    std::string approachRunway = approach.substr(1, 2);
    std::string_view rest = std::string_view(approach).substr(3);
    if (!rest.empty() && (rest[0] == 'L' || rest[0] == 'C' || rest[0] == 'R')) {
      approachRunway += rest[0];
      rest.remove_prefix(1);
    }
    if (approachRunway != blockRunway) {
      out.Add(ckArincRunway, [&] {
        return "the record's approach " + approach + " is for runway " + approachRunway + ", the block for runway " +
               blockRunway;
      });
    }
    if (!rest.empty() && rest[0] == '-') rest.remove_prefix(1);
    // Only an identifier that ends in one letter (or nothing) names a route.
    if (rest.size() <= 1) {
      const char approachRoute = rest.empty() ? ' ' : rest[0];
      const char blockRoute = b.RouteLetter().empty() ? ' ' : b.RouteLetter()[0];
      if (approachRoute != blockRoute) {
        const auto shown = [](char c) { return c == ' ' ? std::string("blank") : std::string(1, c); };
        out.Add(ckArincRoute, [&] {
          return "the record's approach " + approach + " has route indicator " + shown(approachRoute) +
                 " but the block " + shown(blockRoute);
        });
      }
    }
  }

  if (!r.Continuation) return;
  const TPathPointContinuation& c = *r.Continuation;
  const std::int64_t val = Scaled(b.Val(), 10);
  if (c.ApproachType == "LPV" && val == 0) {
    out.Add(ckArincApproachType, [&] {
      return std::string("the record's approach type is LPV but VAL 0.0 m gives no vertical guidance (LP)");
    });
  } else if (c.ApproachType == "LP" && val > 0) {
    out.Add(ckArincApproachType, [&] {
      return std::string("the record's approach type is LP but VAL " + Fixed(val, 1) +
                         " m gives vertical guidance (LPV)");
    });
  }
  if (c.LtpOrthoHeight) {
    const std::int64_t ellipsoidal = Scaled(b.LtpHeight(), 10);
    const std::int64_t separation = ellipsoidal - *c.LtpOrthoHeight;
    if (separation < kGeoidMinTenths || separation > kGeoidMaxTenths) {
      out.Add(ckGeoid, [&] {
        return std::string("geoid separation " + Fixed(separation, 1) + " m (ellipsoidal " + Fixed(ellipsoidal, 1) +
                           " m less the record's orthometric " + Fixed(*c.LtpOrthoHeight, 1) + " m) is outside the " +
                           Fixed(kGeoidMinTenths, 1) + " to +" + Fixed(kGeoidMaxTenths, 1) + " m of the geoid");
      });
    }
  }
}

// ---- GBAS ------------------------------------------------------------------------------------

// What a GBAS block or Type 4 data set says that an SBAS block cannot: its
// operation type, selector, data set length, alert limits and approach status
// (docs/gbas.md gives the sources).
void CheckGbas(const TFASDBInfo& b, TFindingList& out) {
  const int type = b.OperationType();
  if (type == 1 || type == 2) {
    out.Add(ckGbasOperationType, [&] {
      return "operation type " + FasOperationTypeText(static_cast<unsigned>(type), b.Kind()) +
             " is no final approach segment: a GLS approach is 0 (straight-in)";
    });
  } else if (type > 2) {
    out.Add(ckOperationType, [&] {
      return std::string("operation type " + std::to_string(type) +
                         " is a spare code: a final approach segment is 0 (straight-in)");
    });
  }
  const auto selector = static_cast<unsigned>(RawByte(b, BytePathSelector));
  if (selector > FasMaxPathSelector) {
    out.Add(ckGbasRpds, [&] {
      return std::string("reference path data selector " + std::to_string(selector) +
                         " is beyond 48, the highest a GBAS ground station broadcasts");
    });
  }
  const std::string& rpi = b.PathIdent();
  if (!rpi.empty() && rpi[0] != 'G') {
    out.Add(ckGbasRpi, [&] {
      return std::string("RPI " + rpi + " does not start with G, as the reference paths of GLS approaches do");
    });
  }
  if (b.Kind() != TFasKind::GbasDataSet) return;
  if (b.DataSetLength() != GbasDataSetBytes) {
    out.Add(ckGbasDataSetLength, [&] {
      return std::string("data set length " + std::to_string(b.DataSetLength()) + " is not " +
                         std::to_string(GbasDataSetBytes) + ", the length of a FAS data set with FASVAL and FASLAL");
    });
  }
  if (b.FasLalDoNotUse()) {
    out.Add(ckGbasApproachStatus,
            [&] { return std::string("FASLAL is all ones: the approach status says do not use the approach"); });
  } else if (b.FasLalCount() > kFasLalMaxCount) {
    out.Add(ckGbasFasLal, [&] {
      return std::string("FASLAL " + Fixed(b.FasLalCount() * 2, 1) + " m is above " + Fixed(kFasLalMaxCount * 2, 1) +
                         " m, the lateral alert limit of approaches to Category I minima");
    });
  }
  if (b.FasValDoNotUse() && Scaled(b.GlidePathAngle(), 100) > 0) {
    out.Add(ckGbasVerticalStatus, [&] {
      return std::string(
          "FASVAL is all ones: the approach status says do not use vertical guidance, yet the block "
          "has a glide path angle of " +
          Fixed(Scaled(b.GlidePathAngle(), 100), 2) + "\xB0");
    });
  }
}

}  // namespace

// ---- Public ------------------------------------------------------------------------------------

std::vector<int> TFinding::RowList() const {
  std::vector<int> rows;
  for (int r = 0; r < ParamCountAll; ++r) {
    if (HasRow(r)) rows.push_back(r);
  }
  return rows;
}

std::span<const TFindingCheck> FindingChecks() { return kChecks; }

std::vector<TFinding> FindingsOf(const TFASDBInfo& block, const TArincEntry* record, TFindingDetail detail,
                                 TFindingSource source) {
  // Nothing was decoded, or nothing of a block read from outside may be shown.
  const bool made = source == TFindingSource::Made;
  if (block.BlockText().size() != 3 * (HexDigitsOf(block.Kind()) / 2) || (block.RestrictHits() > 0 && !made)) {
    return {};
  }
  TFindingList out(detail);
  if (block.IsGbas()) {
    // The SBAS rules of provider, HAL, VAL and level of service do not apply,
    // nor a path point record's: it holds an SBAS block.
    CheckIdentity(block, out);
    CheckGbas(block, out);
    CheckVerticalPath(block, out);
    CheckLateral(block, out);
    return out.Take();
  }
  CheckProvider(block, out);
  if (block.Provider() <= 3 || made) {
    CheckIdentity(block, out);
    CheckServiceLevel(block, out);
    CheckVerticalPath(block, out);
    CheckLateral(block, out);
    if (record != nullptr) CheckRecord(block, *record, out);
  }
  std::vector<TFinding> findings = out.Take();
  // The airport, runway and approach records of the record's file.
  if (block.Provider() <= 3 && record != nullptr) AddPartnerFindings(block, *record, detail, findings);
  return findings;
}

std::vector<TFinding> FindingsOfMadeBlock(const TFASDBInfo& block) {
  return FindingsOf(block, nullptr, TFindingDetail::Messages, TFindingSource::Made);
}

std::string_view SeverityText(TFindingSeverity severity) {
  switch (severity) {
    case TFindingSeverity::Error: return "error";
    case TFindingSeverity::Warning: return "warning";
    case TFindingSeverity::Note: return "note";
  }
  return {};
}

std::array<int, 3> FindingCounts(const std::vector<TFinding>& findings) {
  std::array<int, 3> counts{};
  for (const TFinding& f : findings) ++counts[static_cast<std::size_t>(f.Severity)];
  return counts;
}

std::string SeverityCountText(TFindingSeverity severity, int count) {
  static constexpr std::string_view kPlural[] = {"errors", "warnings", "notes"};
  std::string text = std::to_string(count);
  text += ' ';
  text += count == 1 ? SeverityText(severity) : kPlural[static_cast<std::size_t>(severity)];
  return text;
}

std::string FindingCountsText(const std::vector<TFinding>& findings) {
  if (findings.empty()) return "no findings";
  const std::array<int, 3> counts = FindingCounts(findings);
  std::string text;
  for (std::size_t i = 0; i < counts.size(); ++i) {
    if (counts[i] == 0) continue;
    if (!text.empty()) text += ", ";
    text += SeverityCountText(static_cast<TFindingSeverity>(i), counts[i]);
  }
  return text;
}

std::string FindingCodes(const std::vector<TFinding>& findings, std::string_view separator) {
  std::string codes;
  for (const TFinding& f : findings) {
    if (!codes.empty()) codes += separator;
    codes += f.Code;
  }
  return codes;
}

std::string FindingRowsText(const TFinding& finding) {
  const std::vector<int> rows = finding.RowList();
  if (rows.empty()) return {};
  std::string text = rows.size() == 1 ? "row " : "rows ";
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (i > 0) text += ", ";
    text += std::to_string(rows[i]);
  }
  return text;
}

namespace {

// "warning W-GPA" + Where + ": <message>".
std::string FindingLineWith(const TFinding& finding, const std::string& where) {
  std::string line(SeverityText(finding.Severity));
  line += ' ';
  line += finding.Code;
  line += where;
  line += ": ";
  line += finding.Message;
  return line;
}

}  // namespace

std::string FindingLine(const TFinding& finding) {
  const std::string rows = FindingRowsText(finding);
  return FindingLineWith(finding, rows.empty() ? std::string() : " (" + rows + ")");
}

std::string FindingRowNames(const TFinding& finding) {
  std::string names;
  for (const int row : finding.RowList()) {
    if (!names.empty()) names += ", ";
    names += ParamName(row);
  }
  return names;
}

std::string FindingLineNamed(const TFinding& finding) {
  const std::string names = FindingRowNames(finding);
  return FindingLineWith(finding, names.empty() ? std::string() : " on " + names);
}

bool HasErrorFinding(const std::vector<TFinding>& findings) {
  return std::any_of(findings.begin(), findings.end(),
                     [](const TFinding& f) { return f.Severity == TFindingSeverity::Error; });
}

bool HasFindingCode(const std::vector<TFinding>& findings, std::string_view code) {
  return std::any_of(findings.begin(), findings.end(), [code](const TFinding& f) { return f.Code == code; });
}

std::array<TRowFindings, ParamCount> RowFindingsOf(const std::vector<TFinding>& a, const std::vector<TFinding>& b) {
  std::array<TRowFindings, ParamCount> rows{};
  const auto mark = [&rows](const std::vector<TFinding>& own, const std::vector<TFinding>& other, bool sideA) {
    for (const TFinding& f : own) {
      const bool only = !HasFindingCode(other, f.Code);
      for (int r = 0; r < ParamCount; ++r) {
        if (!f.HasRow(r)) continue;
        TRowFindings& row = rows[static_cast<std::size_t>(r)];
        bool& present = sideA ? row.A : row.B;
        TFindingSeverity& severity = sideA ? row.SeverityA : row.SeverityB;
        if (!present || f.Severity < severity) severity = f.Severity;
        present = true;
        if (only) (sideA ? row.OnlyA : row.OnlyB) = true;
      }
    }
  };
  mark(a, b, true);
  mark(b, a, false);
  return rows;
}
