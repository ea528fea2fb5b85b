#include "support/CoordinateFormats.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>

#include "support/Angles.h"
#include "support/Position.h"
#include "support/Rounding.h"
#include "support/TextFormat.h"
#include "support/TextHelpers.h"
#include "support/Units.h"

namespace {

// Decimals of a seconds precision kind, or -1 for a kind that has no pattern.
int kindDecimals(std::int32_t kind) {
  if (kind >= 0 && kind <= 5) return kind;
  if (kind == 20) return 20;
  return -1;
}

// The reserved format numbers: each gives the text "Virhe" (error).
constexpr std::array<std::int32_t, 20> ReservedFormats = {11, 12, 13,  14,  21,  22,  23,  24,  35,  36,
                                                          37, 40, 510, 511, 520, 521, 530, 531, 730, 800};

bool isReservedFormat(std::int32_t fmt) {
  return std::find(ReservedFormats.begin(), ReservedFormats.end(), fmt) != ReservedFormats.end();
}

// The parts of a position that the recipes put together.
struct LatLonParts {
  std::int32_t LD = 0, LM = 0, OD = 0, OM = 0;  // whole degrees and minutes
  double LSv = 0, OSv = 0;                      // seconds values
  std::string LS, OS;                           // seconds (or minutes) texts
  std::string LH, OH;                           // hemisphere letters
  bool LNeg = false, ONeg = false;              // south, west

  void seconds(std::int32_t kind) {
    FormatSeconds(kind, LM, LS, LSv);
    FormatSeconds(kind, OM, OS, OSv);
  }
  // Sixty minutes become one more degree.
  void carryMinutes() {
    if (LM == 60) {
      LM = 0;
      ++LD;
    }
    if (OM == 60) {
      OM = 0;
      ++OD;
    }
  }
  void secondsWithCarry(std::int32_t kind) {
    seconds(kind);
    carryMinutes();
  }
  // Degrees with a minus sign for the south or west, after the carry. Written
  // as text: a signed number of whole degrees loses the sign of -0.5.
  std::string signedLD(std::string_view pattern) const { return signedDegrees(pattern, LNeg, LD); }
  std::string signedOD(std::string_view pattern) const { return signedDegrees(pattern, ONeg, OD); }
  static std::string signedDegrees(std::string_view pattern, bool negative, std::int32_t degrees) {
    return (negative ? "-" : "") + FormatText(pattern, {degrees});
  }
  // Minutes rounded to whole minutes, for the formats without seconds.
  void wholeMinutes() {
    LM = static_cast<std::int32_t>(std::llabs(RoundNearest(LM + LSv / 60)));
    OM = static_cast<std::int32_t>(std::llabs(RoundNearest(OM + OSv / 60)));
    carryMinutes();
  }
  // Decimal minutes with two decimals; a text of 60.00 raises the degrees.
  void decimalMinutes() {
    FormatSeconds(2, LD, LS, LM + LSv / 60);
    FormatSeconds(2, OD, OS, OM + OSv / 60);
  }
};

std::string formatParts(std::int32_t fmt, double lat, double lon, double height) {
  LatLonParts p;
  // No carry yet: each recipe carries seconds that show 60 at its own number
  // of decimals (FormatSeconds), then minutes into degrees (carryMinutes).
  const TDMS la = SplitDMS(lat);
  const TDMS lo = SplitDMS(lon);
  p.LD = la.Deg;
  p.LM = la.Min;
  p.LSv = la.Sec;
  p.LNeg = la.Negative;
  p.OD = lo.Deg;
  p.OM = lo.Min;
  p.OSv = lo.Sec;
  p.ONeg = lo.Negative;
  p.LH = p.LNeg ? "S" : "N";
  p.OH = p.ONeg ? "W" : "E";
  const std::string tab = "\t";

  switch (fmt) {
    case 1:
    case 2:
    case 3:
    case 4: {
      static constexpr std::int32_t kinds[] = {0, 0, 1, 2, 4};
      p.secondsWithCarry(kinds[fmt]);
      return FormatText("%2.2d%2.2d%s%s %3.3d%2.2d%s%s", {p.LD, p.LM, p.LS, p.LH, p.OD, p.OM, p.OS, p.OH});
    }
    case 10:
      p.secondsWithCarry(0);
      return FormatText("%2.2d %2.2d %s %s %3.3d %2.2d %s %s", {p.LD, p.LM, p.LS, p.LH, p.OD, p.OM, p.OS, p.OH});
    case 300:
    case 310:
      p.secondsWithCarry(0);
      return FormatText("%2.2d%2.2d%s%s%3.3d%2.2d%s%s", {p.LD, p.LM, p.LS, p.LH, p.OD, p.OM, p.OS, p.OH});
    case 30:
    case 100:
    case 320:
    case 31:
    case 32:
    case 34:
      p.secondsWithCarry(fmt == 31 ? 0 : fmt == 32 ? 2 : 4);
      if (fmt == 34) {
        p.LS = StripTrailingZeros(p.LS);
        p.OS = StripTrailingZeros(p.OS);
      }
      return FormatText("%s %2.2d:%2.2d:%s|%s %3.3d:%2.2d:%s", {p.LH, p.LD, p.LM, p.LS, p.OH, p.OD, p.OM, p.OS});
    case 33:
      p.secondsWithCarry(4);
      return FormatText("%s:%2.2d:%s|%s:%2.2d:%s", {p.signedLD("%2.2d"), p.LM, p.LS, p.signedOD("%3.3d"), p.OM, p.OS});
    case 210:
      p.secondsWithCarry(4);
      return FormatText("%s%%20%0.0d%%20%s%%20%s%%20%0.0d%%20%s",
                        {p.signedLD("%0.0d"), p.LM, p.LS, p.signedOD("%0.0d"), p.OM, p.OS});
    case 50: p.wholeMinutes(); return FormatText("%2.2d%2.2d%s%3.3d%2.2d%s", {p.LD, p.LM, p.LH, p.OD, p.OM, p.OH});
    case 51: p.wholeMinutes(); return FormatText("%s %2.2d:%2.2d|%s %3.3d:%2.2d", {p.LH, p.LD, p.LM, p.OH, p.OD, p.OM});
    case 410: p.decimalMinutes(); return FormatText("%-2s%2.2d %s  %-2s%3.3d %s", {p.LH, p.LD, p.LS, p.OH, p.OD, p.OS});
    case 420: p.decimalMinutes(); return FormatText("%2.2d %s%s  %3.3d %s%s", {p.LD, p.LS, p.LH, p.OD, p.OS, p.OH});
    case 421: p.decimalMinutes(); return FormatText("%2.2d%s%s  %3.3d%s%s", {p.LD, p.LS, p.LH, p.OD, p.OS, p.OH});
    case 423: p.decimalMinutes(); return FormatText("%2.2d %s%s|%3.3d %s%s", {p.LD, p.LS, p.LH, p.OD, p.OS, p.OH});
    case 422:
    case 432:
      p.secondsWithCarry(fmt == 422 ? 2 : 0);
      p.LS = RemoveChars(p.LS, ".");
      p.OS = RemoveChars(p.OS, ".");
      if (fmt == 422)
        return FormatText("%s%2.2d%2.2d%s %s%3.3d%2.2d%s", {p.LH, p.LD, p.LM, p.LS, p.OH, p.OD, p.OM, p.OS});
      return FormatText("%2.2d %2.2d %s %s  %3.3d %2.2d %s %s", {p.LD, p.LM, p.LS, p.LH, p.OD, p.OM, p.OS, p.OH});
    case 500:
      p.secondsWithCarry(5);
      return FormatText("%d:%2.2d:%s%s  %0d:%2.2d:%s%s", {p.LD, p.LM, p.LS, p.LH, p.OD, p.OM, p.OS, p.OH});
    case 600:
    case 601:
    case 602:
    case 603:
    case 604:
    case 605:
      p.secondsWithCarry(fmt - 600);
      return FormatText("%2.2d|%2.2d|%s|%s|%3.3d|%2.2d|%s|%s", {p.LD, p.LM, p.LS, p.LH, p.OD, p.OM, p.OS, p.OH});
    case 901:
    case 903:
    case 905:
      p.secondsWithCarry(fmt - 901);
      return FormatText("%2.2d\xB0%2.2d'%s\"%s %3.3d\xB0%2.2d'%s\"%s (WGS84)",
                        {p.LD, p.LM, p.LS, p.LH, p.OD, p.OM, p.OS, p.OH});
    case 301:
      p.secondsWithCarry(0);
      return FormatText("%s| %2.2d%2.2d%s%s%3.3d%2.2d%s%s%s|%s|%s|%s|| YES%s|",
                        {tab, p.LD, p.LM, p.LS, p.LH, p.OD, p.OM, p.OS, p.OH, tab, tab, tab, tab, tab});
    case 302:
      p.secondsWithCarry(0);
      return FormatText("%s| %2.2d%2.2d%s%s%3.3d%2.2d%s%s%s%s|",
                        {tab, p.LD, p.LM, p.LS, p.LH, p.OD, p.OM, p.OS, p.OH, tab, tab});
    case 71: return CommaToPoint(FormatText("%0.12f@%0.12f", {lat, lon}));
    case 72: return CommaToPoint(FormatText("%0.12f@%0.12f", {lon, lat}));
    case 80: return CommaToPoint(FormatText("POINT (%0.12f %0.12f)", {lon, lat}));
    case 81: return CommaToPoint(FormatText("%0.12f %0.12f", {lon, lat}));
    case 73:
      return CommaToPoint(
          FormatText("%0.12f%s%0.12f%s%s", {lat, tab, lon, tab, FloatToStrDot(2, FeetToMetres(height))}));
    case 710: return CommaToPoint(FormatText("%0.15f%s%0.15f", {lat, " ", lon}));
    default: return isReservedFormat(fmt) ? "Virhe" : "";
  }
}

}  // namespace

void FormatSeconds(std::int32_t kind, std::int32_t& carry, std::string& text, double value) {
  const int decimals = kindDecimals(kind);
  if (decimals >= 0) {
    text = FormatFixed(std::fabs(value), decimals, 2);
    // Exactly "60", or "60." and the kind's zeros: a full minute (or degree).
    const std::size_t fullLength = decimals == 0 ? 2 : 3 + static_cast<std::size_t>(decimals);
    if (text.size() == fullLength && text.compare(0, 2, "60") == 0 &&
        text.find_first_not_of("0.", 2) == std::string::npos) {
      ++carry;
      text[0] = '0';
    }
  }
  std::replace(text.begin(), text.end(), ',', '.');
}

std::string StripTrailingZeros(std::string_view s) {
  while (!s.empty() && s.back() == '0') s.remove_suffix(1);
  if (!s.empty() && s.back() == '.') s.remove_suffix(1);
  return std::string(s);
}

std::string FormatLatLon(std::int32_t fmt, double lat, double lon, double height) {
  try {
    std::string s = formatParts(fmt, lat, lon, height);
    std::replace(s.begin(), s.end(), '@', ',');
    return s;
  } catch (const std::exception&) {
    // A position that cannot be split into degrees, minutes and seconds.
    return {};
  }
}

std::string FormatPosition(std::int32_t fmt, const TWPRec& wp) {
  return FormatLatLon(fmt, wp.LatDeg(), wp.LonDeg(), 0);
}
