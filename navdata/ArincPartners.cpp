#include "navdata/ArincPartners.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <unordered_map>
#include <utility>

#include "support/TextHelpers.h"

namespace {

// The character in Column (1-based); a blank past the end of the line.
char At(std::string_view line, std::size_t column) { return column <= line.size() ? line[column - 1] : ' '; }

// Columns First..Last (1-based, inclusive) as far as the line has them.
std::string_view Columns(std::string_view line, std::size_t first, std::size_t last) {
  if (first > line.size()) return {};
  return line.substr(first - 1, std::min(last, line.size()) - first + 1);
}

// Text without trailing blanks; a character other than printable ASCII reads
// as "?", so that no control character reaches a message or a list.
std::string Printable(std::string_view text) {
  std::string t(TrimTrailingBlanks(text));
  for (char& c : t) {
    if (c < ' ' || c > '~') c = '?';
  }
  return t;
}

// Columns First..Last as Printable text.
std::string Text(std::string_view line, std::size_t first, std::size_t last) {
  return Printable(Columns(line, first, last));
}

// Columns First..Last as an unsigned number: exactly their width of digits.
std::optional<std::int32_t> Digits(std::string_view line, std::size_t first, std::size_t last) {
  if (last > line.size()) return std::nullopt;
  std::int32_t value = 0;
  for (std::size_t i = first - 1; i < last; ++i) {
    const char c = line[i];
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  return value;
}

// An elevation or altitude in feet: all digits, or "-" and digits below sea level.
std::optional<std::int32_t> Feet(std::string_view line, std::size_t first, std::size_t last) {
  if (At(line, first) == '-') {
    const std::optional<std::int32_t> below = Digits(line, first + 1, last);
    return below ? std::optional<std::int32_t>(-*below) : std::nullopt;
  }
  return Digits(line, first, last);
}

// A sign and digits: "+00356", "-00223".
std::optional<std::int32_t> Signed(std::string_view line, std::size_t first, std::size_t last) {
  const char sign = At(line, first);
  if (sign != '+' && sign != '-') return std::nullopt;
  const std::optional<std::int32_t> magnitude = Digits(line, first + 1, last);
  if (!magnitude) return std::nullopt;
  return sign == '-' ? -*magnitude : *magnitude;
}

// A coordinate of 0.01 arc second: "N42211455" (9 columns) or "W071003727" (10),
// hundredths of an arc second, north and east positive.
std::optional<std::int64_t> CentiSeconds(std::string_view line, std::size_t first, bool latitude) {
  const std::size_t degreeDigits = latitude ? 2 : 3;
  const std::size_t last = first + degreeDigits + 6;
  const char hemisphere = At(line, first);
  const char positive = latitude ? 'N' : 'E';
  const char negative = latitude ? 'S' : 'W';
  if (hemisphere != positive && hemisphere != negative) return std::nullopt;
  const auto deg = Digits(line, first + 1, first + degreeDigits);
  const auto min = Digits(line, first + degreeDigits + 1, first + degreeDigits + 2);
  const auto sec = Digits(line, first + degreeDigits + 3, first + degreeDigits + 4);
  const auto hundredths = Digits(line, first + degreeDigits + 5, last);
  if (!deg || !min || !sec || !hundredths || *min > 59 || *sec > 59) return std::nullopt;
  const std::int64_t value = ((std::int64_t{*deg} * 60 + *min) * 60 + *sec) * 100 + *hundredths;
  if (value > std::int64_t{latitude ? 90 : 180} * 3600 * 100) return std::nullopt;
  return hemisphere == negative ? -value : value;
}

// A geodetic datum code (5.197): three capital letters or digits.
bool DatumCode(std::string_view columns) {
  return columns.size() == 3 && std::all_of(columns.begin(), columns.end(),
                                            [](char c) { return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); });
}

// A GNSS/FMS indicator (5.222): blank when not specified, 0 to 5 for the
// overlays, A to D for RNAV procedures and SBAS vertical guidance, G, L, P
// and U.
bool GnssFmsCode(char c) {
  return c == ' ' || (c >= '0' && c <= '5') || (c >= 'A' && c <= 'D') || c == 'G' || c == 'L' || c == 'P' || c == 'U';
}

// A waypoint position that cannot be read, as TWaypointPositions keeps it.
constexpr std::int64_t kUnreadPosition = std::numeric_limits<std::int64_t>::min();

bool IsRecordType(char c) { return c == 'S' || c == 'T'; }
bool IsPrimary(char continuation) { return continuation == '0' || continuation == '1'; }
bool IsContinuation(char c) { return (c >= '2' && c <= '9') || (c >= 'A' && c <= 'Z'); }

}  // namespace

// ---- The records -----------------------------------------------------------------------

TPartnerLineKind ClassifyPartnerLine(std::string_view line) noexcept {
  // Most lines of a file are other records: columns 1, 5 and 13 tell.
  if (line.size() < 13 || !IsRecordType(line[0])) return TPartnerLineKind::Other;
  if (line[4] == 'E') {
    return line[5] == 'A' && IsPrimary(At(line, 22)) ? TPartnerLineKind::Waypoint : TPartnerLineKind::Other;
  }
  if (line[4] != 'P') return TPartnerLineKind::Other;
  switch (line[12]) {
    case 'C': return IsPrimary(At(line, 22)) ? TPartnerLineKind::Waypoint : TPartnerLineKind::Other;
    case 'A': return IsPrimary(At(line, 22)) ? TPartnerLineKind::Airport : TPartnerLineKind::Other;
    case 'G': return IsPrimary(At(line, 22)) ? TPartnerLineKind::Runway : TPartnerLineKind::Other;
    case 'F':
      if (IsPrimary(At(line, 39))) return TPartnerLineKind::ApproachLeg;
      return IsContinuation(At(line, 39)) && At(line, 40) == 'W' ? TPartnerLineKind::ServiceLevel
                                                                 : TPartnerLineKind::Other;
    default: return TPartnerLineKind::Other;
  }
}

std::string_view PartnerFieldName(TPartnerField field) {
  switch (field) {
    case pfVariation: return "magnetic variation";
    case pfAirportElevation: return "airport elevation";
    case pfLength: return "runway length";
    case pfBearing: return "runway bearing";
    case pfLatitude: return "landing threshold latitude";
    case pfLongitude: return "landing threshold longitude";
    case pfEllipsoidal: return "landing threshold ellipsoidal height";
    case pfThresholdElevation: return "landing threshold elevation";
    case pfDisplacement: return "threshold displacement";
    case pfTch: return "threshold crossing height";
    case pfFix: return "fix";
    case pfVerticalAngle: return "vertical angle";
    case pfAltitude: return "altitude";
    case pfAuthorized: return "FAS data block provided";
    case pfService: return "level of service";
    case pfDatum: return "datum";
    case pfAltitude2: return "altitude 2";
    case pfGnssFms: return "GNSS/FMS indicator";
    case pfWaypointLatitude: return "latitude";
    case pfWaypointLongitude: return "longitude";
  }
  return {};
}

std::string PartnerFieldsText(std::uint32_t mask) {
  std::vector<std::string_view> names;
  for (std::uint32_t bit = 1; bit != 0 && bit <= mask; bit <<= 1) {
    if ((mask & bit) != 0) names.push_back(PartnerFieldName(static_cast<TPartnerField>(bit)));
  }
  std::string text;
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (i > 0) text += i + 1 == names.size() ? " and " : ", ";
    text += names[i];
  }
  return text;
}

namespace {

// Whether columns First..Last are all blank (or past the end of the line).
bool Blank(std::string_view line, std::size_t first, std::size_t last) {
  for (std::size_t c = first; c <= last; ++c) {
    if (At(line, c) != ' ') return false;
  }
  return true;
}

// Value, or Field in Unread when there is none.
template <class T>
std::optional<T> Needed(std::optional<T> value, TPartnerField field, std::uint32_t& unread) {
  if (!value) unread |= field;
  return value;
}

// Value, or Field in Unread when there is none although columns First..Last are not blank.
template <class T>
std::optional<T> Optional(std::optional<T> value, std::string_view line, std::size_t first, std::size_t last,
                          TPartnerField field, std::uint32_t& unread) {
  if (!value && !Blank(line, first, last)) unread |= field;
  return value;
}

}  // namespace

std::optional<TAirportFacts> ReadAirportRecord(std::string_view line, std::int64_t lineNumber) {
  if (ClassifyPartnerLine(line) != TPartnerLineKind::Airport) return std::nullopt;
  TAirportFacts a;
  a.Line = lineNumber;
  const char direction = At(line, 52);
  const std::optional<std::int32_t> tenths = Digits(line, 53, 56);
  if (tenths && (direction == 'E' || direction == 'W')) {
    a.VariationTenths = direction == 'W' ? -*tenths : *tenths;
  } else if (direction == 'T') {
    a.VariationTenths = 0;
    a.TrueNorth = true;
  } else {
    a.Unread |= pfVariation;
  }
  a.ElevationFeet = Needed(Feet(line, 57, 61), pfAirportElevation, a.Unread);
  // A datum code is three letters or digits ("WGE", "NAR"); blank when not given.
  a.Datum = Text(line, 87, 89);
  if (!Blank(line, 87, 89) && !DatumCode(Columns(line, 87, 89))) a.Unread |= pfDatum;
  return a;
}

std::optional<TRunwayFacts> ReadRunwayRecord(std::string_view line, std::int64_t lineNumber) {
  if (ClassifyPartnerLine(line) != TPartnerLineKind::Runway) return std::nullopt;
  TRunwayFacts r;
  r.Line = lineNumber;
  r.Runway = Text(line, 14, 18);
  r.LengthFeet = Needed(Digits(line, 23, 27), pfLength, r.Unread);
  if (At(line, 31) == 'T') {
    if (const std::optional<std::int32_t> degrees = Needed(Digits(line, 28, 30), pfBearing, r.Unread)) {
      r.BearingTenths = *degrees * 10;
      r.BearingTrue = true;
    }
  } else {
    r.BearingTenths = Needed(Digits(line, 28, 31), pfBearing, r.Unread);
  }
  r.LatCentiSeconds = Needed(CentiSeconds(line, 33, true), pfLatitude, r.Unread);
  r.LonCentiSeconds = Needed(CentiSeconds(line, 42, false), pfLongitude, r.Unread);
  r.EllipsoidalTenths = Optional(Signed(line, 61, 66), line, 61, 66, pfEllipsoidal, r.Unread);
  r.ElevationFeet = Needed(Feet(line, 67, 71), pfThresholdElevation, r.Unread);
  r.DisplacementFeet = Needed(Digits(line, 72, 75), pfDisplacement, r.Unread);
  // Supplement 20 on: three digits in 96-98, and 76-77 blank.
  if (Blank(line, 76, 77)) {
    r.TchFeet = Optional(Digits(line, 96, 98), line, 96, 98, pfTch, r.Unread);
  } else {
    r.TchFeet = Needed(Digits(line, 76, 77), pfTch, r.Unread);
  }
  r.TchIndicator = At(line, 81);
  return r;
}

std::optional<TApproachLegFacts> ReadApproachLeg(std::string_view line, std::int64_t lineNumber) {
  if (ClassifyPartnerLine(line) != TPartnerLineKind::ApproachLeg) return std::nullopt;
  TApproachLegFacts l;
  l.Line = lineNumber;
  l.ApproachId = Text(line, 14, 19);
  l.RouteType = At(line, 20);
  l.Sequence = Digits(line, 27, 29).value_or(0);
  l.Fix = Text(line, 30, 34);
  l.FixRegion = Text(line, 35, 38);
  l.RunwayFix = At(line, 37) == 'P' && At(line, 38) == 'G';
  l.Description = At(line, 43);
  // Only a descent is coded, with its "-"; " 000" (or blanks) is "no published angle".
  const std::optional<std::int32_t> angle = Digits(line, 104, 106);
  if (At(line, 103) == '-' && angle) {
    if (*angle > 0) l.VerticalAngleHundredths = angle;
  } else if (!Blank(line, 103, 106) && !(At(line, 103) == ' ' && angle == 0)) {
    l.Unread |= pfVerticalAngle;
  }
  l.AltitudeDescription = At(line, 83);
  // A flight level ("FL180") is an altitude too, though none that a check needs.
  l.AltitudeFeet = Feet(line, 85, 89);
  if (!l.AltitudeFeet && Columns(line, 85, 86) != "FL" && !Blank(line, 85, 89)) l.Unread |= pfAltitude;
  l.Altitude2Feet = Feet(line, 90, 94);
  if (!l.Altitude2Feet && Columns(line, 90, 91) != "FL" && !Blank(line, 90, 94)) l.Unread |= pfAltitude2;
  l.GnssFms = At(line, 117);
  if (!GnssFmsCode(l.GnssFms)) l.Unread |= pfGnssFms;
  l.Cycle = Text(line, 129, 132);
  return l;
}

std::optional<TServiceLevelFacts> ReadServiceLevel(std::string_view line, std::int64_t lineNumber) {
  if (ClassifyPartnerLine(line) != TPartnerLineKind::ServiceLevel) return std::nullopt;
  TServiceLevelFacts s;
  s.Line = lineNumber;
  s.ApproachId = Text(line, 14, 19);
  s.Authorized = At(line, 41);
  s.Service = Text(line, 42, 51);
  s.Cycle = Text(line, 129, 132);
  if (s.Authorized != 'A' && s.Authorized != 'N') s.Unread |= pfAuthorized;
  // Provided, the block is for LPV or LP.
  if (s.Authorized == 'A' && s.Service != "LPV" && s.Service != "LP") s.Unread |= pfService;
  return s;
}

std::optional<TWaypointFacts> ReadWaypointRecord(std::string_view line, std::int64_t lineNumber) {
  if (ClassifyPartnerLine(line) != TPartnerLineKind::Waypoint) return std::nullopt;
  TWaypointFacts w;
  w.Line = lineNumber;
  w.Ident = Text(line, 14, 18);
  // Terminal waypoints carry their section and subsection in columns 5 and 13,
  // en-route ones in 5 and 6.
  w.Region = Text(line, 20, 21) + (line[4] == 'E' ? "EA" : "PC");
  w.LatCentiSeconds = Needed(CentiSeconds(line, 33, true), pfWaypointLatitude, w.Unread);
  w.LonCentiSeconds = Needed(CentiSeconds(line, 42, false), pfWaypointLongitude, w.Unread);
  return w;
}

// ---- The partners of one path point record ---------------------------------------------

std::vector<std::string_view> MissingPartners(const TPathPointPartners& partners) {
  std::vector<std::string_view> missing;
  if (partners.Heliport) return missing;
  if (!partners.Airport) missing.emplace_back("PA");
  if (!partners.Runway) missing.emplace_back("PG");
  if (!partners.FinalLeg) missing.emplace_back("PF");
  if (!partners.Service) missing.emplace_back("PF-W");
  return missing;
}

std::string PartnersNote(const TPathPointPartners& partners, std::string_view separator) {
  if (partners.Heliport) return "heliport records are not read";
  std::string note;
  const auto add = [&note, separator](std::string_view name, const auto& facts) {
    std::string_view state;
    if (!facts) {
      state = "";
    } else if (facts->Unread != 0) {
      state = " unreadable";
    } else if (facts->DuplicateLine != 0) {
      state = " duplicate";
    } else {
      return;
    }
    if (!note.empty()) note += separator;
    note += name;
    note += state;
  };
  add("PA", partners.Airport);
  add("PG", partners.Runway);
  add("PF", partners.FinalLeg);
  add("PF-W", partners.Service);
  return note;
}

TPathPointPartners WithoutLines(TPathPointPartners partners) {
  // A record's place in its file: its line, that of a second record of its
  // key, and the cycle of a leg or level of service record.
  const auto forget = [](auto& facts) {
    facts.Line = 0;
    facts.DuplicateLine = 0;
    if constexpr (requires { facts.Cycle.clear(); }) facts.Cycle.clear();
  };
  if (partners.Airport) forget(*partners.Airport);
  if (partners.Runway) forget(*partners.Runway);
  // Of the other runways, only the other end's threshold decides a check
  // whenever the block is right; another runway's changes are not this approach's.
  const std::string opposite = partners.Runway ? OppositeRunway(partners.Runway->Runway) : std::string();
  std::erase_if(partners.OtherRunways, [&opposite](const TRunwayFacts& r) { return r.Runway != opposite; });
  for (TRunwayFacts& r : partners.OtherRunways) forget(r);
  for (TFinalSegmentLeg& l : partners.FinalSegment) {
    forget(l.Leg);
    if (l.Waypoint) l.Waypoint->Line = 0;
  }
  if (partners.FinalLeg) forget(*partners.FinalLeg);
  if (partners.Service) forget(*partners.Service);
  return partners;
}

std::string NoPathPointText(const TApproachWithoutPathPoint& approach) {
  return approach.Airport + " " + approach.ApproachId + " (line " + std::to_string(approach.Service.Line) +
         "): no path point record, although the level of service says " + approach.Service.Service;
}

std::string OppositeRunway(std::string_view runway) {
  if (runway.size() < 4 || runway.size() > 5 || !runway.starts_with("RW")) return {};
  if (runway[2] < '0' || runway[2] > '9' || runway[3] < '0' || runway[3] > '9') return {};
  const int number = (runway[2] - '0') * 10 + (runway[3] - '0');
  if (number < 1 || number > 36) return {};
  const int opposite = (number + 17) % 36 + 1;
  std::string text = "RW";
  text += static_cast<char>('0' + opposite / 10);
  text += static_cast<char>('0' + opposite % 10);
  if (runway.size() == 5) {
    switch (runway[4]) {
      case 'L': text += 'R'; break;
      case 'R': text += 'L'; break;
      case 'C': text += 'C'; break;
      default: return {};
    }
  }
  return text;
}

TWaypointPositions::TKey TWaypointPositions::KeyOf(std::string_view ident, std::string_view region) {
  TKey key;
  key.fill(' ');
  for (std::size_t i = 0; i < 5 && i < ident.size(); ++i) key[i] = ident[i];
  for (std::size_t i = 0; i < 4 && i < region.size(); ++i) key[5 + i] = region[i];
  return key;
}

void TWaypointPositions::Add(const TWaypointFacts& waypoint) {
  FWaypoints.push_back(TPosition{KeyOf(waypoint.Ident, waypoint.Region), waypoint.Line,
                                 waypoint.LatCentiSeconds.value_or(kUnreadPosition),
                                 waypoint.LonCentiSeconds.value_or(kUnreadPosition)});
}

void TWaypointPositions::Sort() {
  if (FSorted == FWaypoints.size()) return;
  // The first record of a key stays: what was added is sorted stably by key
  // and merged after what was sorted before.
  const auto byKey = [](const TPosition& a, const TPosition& b) { return a.Key < b.Key; };
  const auto middle = FWaypoints.begin() + static_cast<std::ptrdiff_t>(FSorted);
  std::stable_sort(middle, FWaypoints.end(), byKey);
  std::inplace_merge(FWaypoints.begin(), middle, FWaypoints.end(), byKey);
  FWaypoints.erase(std::unique(FWaypoints.begin(), FWaypoints.end(),
                               [](const TPosition& a, const TPosition& b) { return a.Key == b.Key; }),
                   FWaypoints.end());
  FSorted = FWaypoints.size();
}

void TWaypointPositions::Locate(TPathPointPartners& partners) const {
  if (FWaypoints.empty()) return;
  const auto sortedEnd = FWaypoints.begin() + static_cast<std::ptrdiff_t>(FSorted);
  for (TFinalSegmentLeg& l : partners.FinalSegment) {
    if (l.Waypoint || l.Leg.Fix.empty()) continue;
    const TKey key = KeyOf(l.Leg.Fix, l.Leg.FixRegion);
    auto found = std::lower_bound(FWaypoints.begin(), sortedEnd, key,
                                  [](const TPosition& p, const TKey& k) { return p.Key < k; });
    if (found == sortedEnd || found->Key != key) {
      // Not sorted yet (an airport's few terminal waypoints): looked through.
      found = std::find_if(sortedEnd, FWaypoints.end(), [&key](const TPosition& p) { return p.Key == key; });
      if (found == FWaypoints.end()) continue;
    }
    TWaypointFacts w;
    w.Line = found->Line;
    w.Ident = l.Leg.Fix;
    w.Region = l.Leg.FixRegion;
    if (found->Lat != kUnreadPosition) {
      w.LatCentiSeconds = found->Lat;
    } else {
      w.Unread |= pfWaypointLatitude;
    }
    if (found->Lon != kUnreadPosition) {
      w.LonCentiSeconds = found->Lon;
    } else {
      w.Unread |= pfWaypointLongitude;
    }
    l.Waypoint = std::move(w);
  }
}

TAirportKey AirportKeyOf(std::string_view line) noexcept {
  TAirportKey key;
  for (std::size_t i = 0; i < 4; ++i) key[i] = At(line, 2 + i);      // area and section
  for (std::size_t i = 0; i < 6; ++i) key[4 + i] = At(line, 7 + i);  // airport and ICAO code
  return key;
}

bool HasAirportKey(std::string_view line, const TAirportKey& key) noexcept {
  // Every line is asked: the columns are compared in place, as words.
  if (line.size() < 12) return AirportKeyOf(line) == key;
  std::uint32_t areaLine = 0;
  std::uint32_t areaKey = 0;
  std::uint64_t airportLine = 0;
  std::uint64_t airportKey = 0;
  std::memcpy(&areaLine, line.data() + 1, 4);
  std::memcpy(&areaKey, key.data(), 4);
  std::memcpy(&airportLine, line.data() + 6, 6);
  std::memcpy(&airportKey, key.data() + 4, 6);
  return areaLine == areaKey && airportLine == airportKey;
}

// The fields in which two records of one key differ (TPartnerField bits); an
// unread field differs from a read one.
std::uint32_t DifferingFields(const TAirportFacts& a, const TAirportFacts& b) {
  std::uint32_t d = (a.Unread ^ b.Unread);
  if (a.VariationTenths != b.VariationTenths || a.TrueNorth != b.TrueNorth) d |= pfVariation;
  if (a.ElevationFeet != b.ElevationFeet) d |= pfAirportElevation;
  if (a.Datum != b.Datum) d |= pfDatum;
  return d;
}

std::uint32_t DifferingFields(const TRunwayFacts& a, const TRunwayFacts& b) {
  std::uint32_t d = (a.Unread ^ b.Unread);
  if (a.LengthFeet != b.LengthFeet) d |= pfLength;
  if (a.BearingTenths != b.BearingTenths || a.BearingTrue != b.BearingTrue) d |= pfBearing;
  if (a.LatCentiSeconds != b.LatCentiSeconds) d |= pfLatitude;
  if (a.LonCentiSeconds != b.LonCentiSeconds) d |= pfLongitude;
  if (a.EllipsoidalTenths != b.EllipsoidalTenths) d |= pfEllipsoidal;
  if (a.ElevationFeet != b.ElevationFeet) d |= pfThresholdElevation;
  if (a.DisplacementFeet != b.DisplacementFeet) d |= pfDisplacement;
  if (a.TchFeet != b.TchFeet || a.TchIndicator != b.TchIndicator) d |= pfTch;
  return d;
}

std::uint32_t DifferingFields(const TApproachLegFacts& a, const TApproachLegFacts& b) {
  std::uint32_t d = (a.Unread ^ b.Unread);
  if (a.Fix != b.Fix || a.RunwayFix != b.RunwayFix) d |= pfFix;
  if (a.VerticalAngleHundredths != b.VerticalAngleHundredths) d |= pfVerticalAngle;
  if (a.AltitudeFeet != b.AltitudeFeet || a.AltitudeDescription != b.AltitudeDescription) d |= pfAltitude;
  if (a.Altitude2Feet != b.Altitude2Feet) d |= pfAltitude2;
  if (a.GnssFms != b.GnssFms) d |= pfGnssFms;
  return d;
}

std::uint32_t DifferingFields(const TServiceLevelFacts& a, const TServiceLevelFacts& b) {
  std::uint32_t d = (a.Unread ^ b.Unread);
  if (a.Authorized != b.Authorized) d |= pfAuthorized;
  if (a.Service != b.Service) d |= pfService;
  return d;
}

namespace {

// The facts as the checks take them: a field in which a second record
// differs is not known.
TAirportFacts Resolved(TAirportFacts a) {
  if ((a.Differing & pfVariation) != 0) {
    a.VariationTenths.reset();
    a.TrueNorth = false;
  }
  if ((a.Differing & pfAirportElevation) != 0) a.ElevationFeet.reset();
  if ((a.Differing & pfDatum) != 0) a.Datum.clear();
  return a;
}

TRunwayFacts Resolved(TRunwayFacts r) {
  const std::uint32_t d = r.Differing;
  if ((d & pfLength) != 0) r.LengthFeet.reset();
  if ((d & pfBearing) != 0) r.BearingTenths.reset();
  if ((d & pfLatitude) != 0) r.LatCentiSeconds.reset();
  if ((d & pfLongitude) != 0) r.LonCentiSeconds.reset();
  if ((d & pfEllipsoidal) != 0) r.EllipsoidalTenths.reset();
  if ((d & pfThresholdElevation) != 0) r.ElevationFeet.reset();
  if ((d & pfDisplacement) != 0) r.DisplacementFeet.reset();
  if ((d & pfTch) != 0) {
    r.TchFeet.reset();
    r.TchIndicator = ' ';
  }
  return r;
}

TApproachLegFacts Resolved(TApproachLegFacts l) {
  const std::uint32_t d = l.Differing;
  if ((d & pfFix) != 0) {
    l.Fix.clear();
    l.RunwayFix = false;
  }
  if ((d & pfVerticalAngle) != 0) l.VerticalAngleHundredths.reset();
  if ((d & pfAltitude) != 0) l.AltitudeFeet.reset();
  if ((d & pfAltitude2) != 0) l.Altitude2Feet.reset();
  if ((d & pfGnssFms) != 0) l.GnssFms = ' ';
  return l;
}

TServiceLevelFacts Resolved(TServiceLevelFacts s) {
  if ((s.Differing & pfAuthorized) != 0) s.Authorized = ' ';
  if ((s.Differing & pfService) != 0) s.Service.clear();
  return s;
}

template <class T>
std::optional<T> Resolved(const std::optional<T>& facts) {
  if (!facts) return std::nullopt;
  return Resolved(*facts);
}

// Facts of a second record of the key of Kept: kept when there is none yet;
// told in Kept when they differ (the first one that differs is named).
template <class T>
void Merge(std::optional<T>& kept, std::optional<T>&& second) {
  if (!second) return;
  if (!kept) {
    kept = std::move(second);
    return;
  }
  const std::uint32_t differing = DifferingFields(*kept, *second);
  if (differing == 0) return;
  if (kept->DuplicateLine == 0) kept->DuplicateLine = second->Line;
  kept->Differing |= differing;
}

// Hashes a string key by its view, so that a line's columns are looked up without a copy.
struct TViewHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>{}(s); }
};
using TIndex = std::unordered_map<std::string, std::size_t, TViewHash, std::equal_to<>>;

}  // namespace

struct TAirportPartners::TState {
  struct TApproach {
    std::string Id;
    std::optional<TApproachLegFacts> MissedApproachPoint;
    std::optional<TApproachLegFacts> RunwayLeg;  // the first leg to a runway fix
    std::optional<TServiceLevelFacts> Service;
    int ServiceInput = 0;
    bool HasPathPoint = false;
    // The legs of the final approach route that its final segment is made of
    // (the final approach fix, the fixes on the vertical path, the missed
    // approach point), in the order read.
    std::vector<TApproachLegFacts> SegmentLegs;
  };

  std::optional<TAirportFacts> Airport;
  // Vectors, found by index: an empty one takes no memory, and a national
  // file has thousands of airports with few runways and approaches each. An
  // approach is large and an airport may have tens of thousands: each is
  // kept where it was made, so that growing the vector moves only pointers.
  std::vector<TRunwayFacts> Runways;
  TIndex RunwayIndex;
  std::vector<std::unique_ptr<TApproach>> Approaches;
  TIndex ApproachIndex;
  std::size_t LastApproach = 0;  // the approach of the last leg: legs of one approach come together
  TWaypointPositions Waypoints;  // the airport's terminal waypoints (PC)

  TApproach& ApproachOf(std::string_view id) {
    id = TrimTrailingBlanks(id);
    if (LastApproach < Approaches.size() && Approaches[LastApproach]->Id == id) return *Approaches[LastApproach];
    const auto found = ApproachIndex.find(id);
    if (found != ApproachIndex.end()) {
      LastApproach = found->second;
    } else {
      LastApproach = Approaches.size();
      Approaches.push_back(std::make_unique<TApproach>());
      Approaches.back()->Id = std::string(id);
      ApproachIndex.emplace(std::string(id), LastApproach);
    }
    return *Approaches[LastApproach];
  }

  const TApproach* FindApproach(std::string_view id) const {
    const auto found = ApproachIndex.find(TrimTrailingBlanks(id));
    return found == ApproachIndex.end() ? nullptr : Approaches[found->second].get();
  }

  const TRunwayFacts* FindRunway(std::string_view runway) const {
    const auto found = RunwayIndex.find(TrimTrailingBlanks(runway));
    return found == RunwayIndex.end() ? nullptr : &Runways[found->second];
  }
};

TAirportPartners::TAirportPartners() : FState(std::make_unique<TState>()) {}
TAirportPartners::~TAirportPartners() = default;
TAirportPartners::TAirportPartners(TAirportPartners&&) noexcept = default;
TAirportPartners& TAirportPartners::operator=(TAirportPartners&&) noexcept = default;

void TAirportPartners::Line(std::string_view line, std::int64_t lineNumber, int input) {
  TState& s = *FState;
  switch (ClassifyPartnerLine(line)) {
    case TPartnerLineKind::Airport: Merge(s.Airport, ReadAirportRecord(line, lineNumber)); break;
    case TPartnerLineKind::Runway:
      if (std::optional<TRunwayFacts> r = ReadRunwayRecord(line, lineNumber)) {
        const auto found = s.RunwayIndex.find(std::string_view(r->Runway));
        if (found == s.RunwayIndex.end()) {
          s.RunwayIndex.emplace(r->Runway, s.Runways.size());
          s.Runways.push_back(std::move(*r));
        } else {
          std::optional<TRunwayFacts> kept = std::move(s.Runways[found->second]);
          Merge(kept, std::move(r));
          s.Runways[found->second] = std::move(*kept);
        }
      }
      break;
    case TPartnerLineKind::ApproachLeg: {
      // Only the legs of the final approach route: an approach transition
      // (route type A) ends where the final approach begins.
      if (At(line, 20) == 'A') break;
      const char description = At(line, 43);
      const bool runwayFix = At(line, 37) == 'P' && At(line, 38) == 'G';
      // The legs the final segment's checks look at: the final approach fix,
      // a fix coded on the vertical angle, a leg with a vertical angle, the
      // missed approach point. Put in order of their sequence numbers when
      // asked for, so that the order of the lines does not matter.
      const char altitude = At(line, 83);
      const bool segmentLeg = description == 'F' || description == 'M' || altitude == 'V' || altitude == 'X' ||
                              altitude == 'Y' || At(line, 103) == '-';
      const bool finalLeg = description == 'M' || runwayFix;
      if (!segmentLeg && !finalLeg) break;
      std::optional<TApproachLegFacts> leg = ReadApproachLeg(line, lineNumber);
      if (!leg) break;
      TState::TApproach& approach = s.ApproachOf(Columns(line, 14, 19));
      if (segmentLeg) {
        if (!finalLeg) {
          approach.SegmentLegs.push_back(std::move(*leg));
          break;
        }
        approach.SegmentLegs.push_back(*leg);
      }
      Merge(description == 'M' ? approach.MissedApproachPoint : approach.RunwayLeg, std::move(leg));
      break;
    }
    case TPartnerLineKind::ServiceLevel: {
      TState::TApproach& approach = s.ApproachOf(Columns(line, 14, 19));
      if (!approach.Service) approach.ServiceInput = input;
      Merge(approach.Service, ReadServiceLevel(line, lineNumber));
      break;
    }
    case TPartnerLineKind::Waypoint:
      if (const std::optional<TWaypointFacts> w = ReadWaypointRecord(line, lineNumber)) s.Waypoints.Add(*w);
      break;
    case TPartnerLineKind::Other: break;
  }
}

namespace {

// The final segment among an approach's Legs: from the first final approach
// fix, in the order of the sequence numbers, to the missed approach point.
std::vector<TFinalSegmentLeg> FinalSegmentOf(const std::vector<TApproachLegFacts>& legs) {
  // Sorted by reference: only the legs of the segment are copied.
  std::vector<const TApproachLegFacts*> order;
  order.reserve(legs.size());
  for (const TApproachLegFacts& l : legs) order.push_back(&l);
  std::stable_sort(order.begin(), order.end(),
                   [](const TApproachLegFacts* a, const TApproachLegFacts* b) { return a->Sequence < b->Sequence; });
  std::vector<TFinalSegmentLeg> segment;
  for (const TApproachLegFacts* l : order) {
    if (segment.empty() && l->Description != 'F') continue;
    segment.push_back(TFinalSegmentLeg{*l, std::nullopt});
    if (l->Description == 'M') break;
  }
  return segment;
}

}  // namespace

TPathPointPartners TAirportPartners::PartnersOf(std::string_view runway, std::string_view approachId) const {
  const TState& s = *FState;
  TPathPointPartners p;
  p.Airport = Resolved(s.Airport);
  const TRunwayFacts* r = s.FindRunway(runway);
  // A runway whose record is referenced to true north carries a "T" the block cannot code.
  if (r == nullptr) r = s.FindRunway(std::string(TrimTrailingBlanks(runway)) + "T");
  if (r != nullptr) p.Runway = Resolved(*r);
  for (const TRunwayFacts& other : s.Runways) {
    if (&other != r) p.OtherRunways.push_back(Resolved(other));
  }
  if (const TState::TApproach* a = s.FindApproach(approachId)) {
    p.FinalLeg = Resolved(a->MissedApproachPoint ? a->MissedApproachPoint : a->RunwayLeg);
    p.Service = Resolved(a->Service);
    p.FinalSegment = FinalSegmentOf(a->SegmentLegs);
  }
  s.Waypoints.Locate(p);
  return p;
}

void TAirportPartners::PathPointOf(std::string_view approachId) { FState->ApproachOf(approachId).HasPathPoint = true; }

std::vector<TApproachWithoutPathPoint> TAirportPartners::WithoutPathPoint(std::string_view airport) const {
  std::vector<TApproachWithoutPathPoint> missing;
  for (const std::unique_ptr<TState::TApproach>& approach : FState->Approaches) {
    const TState::TApproach& a = *approach;
    if (a.HasPathPoint || !a.Service) continue;
    const TServiceLevelFacts service = Resolved(*a.Service);
    if (!service.NeedsPathPoint()) continue;
    TApproachWithoutPathPoint w;
    w.Airport = Printable(airport);
    w.ApproachId = Printable(a.Id);
    const std::optional<TApproachLegFacts> leg = Resolved(a.MissedApproachPoint ? a.MissedApproachPoint : a.RunwayLeg);
    if (leg && leg->RunwayFix) w.Runway = leg->Fix;
    w.Service = service;
    w.Input = a.ServiceInput;
    missing.push_back(std::move(w));
  }
  std::sort(missing.begin(), missing.end(), [](const TApproachWithoutPathPoint& a, const TApproachWithoutPathPoint& b) {
    return a.Input != b.Input ? a.Input < b.Input : a.Service.Line < b.Service.Line;
  });
  return missing;
}

bool TAirportPartners::Empty() const {
  return !FState->Airport && FState->Runways.empty() && FState->Approaches.empty() && FState->Waypoints.Empty();
}

void TAirportPartners::Clear() { *FState = TState{}; }
