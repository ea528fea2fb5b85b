#include "navdata/ArincPartners.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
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

bool IsRecordType(char c) { return c == 'S' || c == 'T'; }
bool IsPrimary(char continuation) { return continuation == '0' || continuation == '1'; }
bool IsContinuation(char c) { return (c >= '2' && c <= '9') || (c >= 'A' && c <= 'Z'); }

// Trailing blanks of an identifier do not count: "R04R  " is "R04R".
bool SameIdent(std::string_view a, std::string_view b) { return TrimTrailingBlanks(a) == TrimTrailingBlanks(b); }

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

std::optional<TAirportFacts> ReadAirportRecord(std::string_view line, std::int64_t lineNumber) {
  if (ClassifyPartnerLine(line) != TPartnerLineKind::Airport) return std::nullopt;
  TAirportFacts a;
  a.Line = lineNumber;
  const char direction = At(line, 52);
  if (const std::optional<std::int32_t> tenths = Digits(line, 53, 56)) {
    if (direction == 'E' || direction == 'W') {
      a.VariationTenths = direction == 'W' ? -*tenths : *tenths;
    } else if (direction == 'T') {
      a.VariationTenths = 0;
      a.TrueNorth = true;
    }
  }
  a.ElevationFeet = Feet(line, 57, 61);
  a.Datum = Text(line, 87, 89);
  return a;
}

std::optional<TRunwayFacts> ReadRunwayRecord(std::string_view line, std::int64_t lineNumber) {
  if (ClassifyPartnerLine(line) != TPartnerLineKind::Runway) return std::nullopt;
  TRunwayFacts r;
  r.Line = lineNumber;
  r.Runway = Text(line, 14, 18);
  r.LengthFeet = Digits(line, 23, 27);
  if (At(line, 31) == 'T') {
    if (const std::optional<std::int32_t> degrees = Digits(line, 28, 30)) {
      r.BearingTenths = *degrees * 10;
      r.BearingTrue = true;
    }
  } else {
    r.BearingTenths = Digits(line, 28, 31);
  }
  r.LatCentiSeconds = CentiSeconds(line, 33, true);
  r.LonCentiSeconds = CentiSeconds(line, 42, false);
  r.EllipsoidalTenths = Signed(line, 61, 66);
  r.ElevationFeet = Feet(line, 67, 71);
  r.DisplacementFeet = Digits(line, 72, 75);
  r.TchFeet = Digits(line, 76, 77);
  // Supplement 20 on: three digits in 96-98, and 76-77 blank.
  if (!r.TchFeet && Columns(line, 76, 77) == "  ") r.TchFeet = Digits(line, 96, 98);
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
  // Only a descent is coded, with its "-"; " 000" is "no published angle".
  if (At(line, 103) == '-') {
    const std::optional<std::int32_t> angle = Digits(line, 104, 106);
    if (angle && *angle > 0) l.VerticalAngleHundredths = angle;
  }
  l.AltitudeDescription = At(line, 83);
  l.AltitudeFeet = Feet(line, 85, 89);
  l.Altitude2Feet = Feet(line, 90, 94);
  l.GnssFms = At(line, 117);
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
  w.LatCentiSeconds = CentiSeconds(line, 33, true);
  w.LonCentiSeconds = CentiSeconds(line, 42, false);
  return w;
}

// ---- The partners of one path point record ---------------------------------------------

std::vector<std::string_view> MissingPartners(const TPathPointPartners& partners) {
  std::vector<std::string_view> missing;
  if (!partners.Airport) missing.emplace_back("PA");
  if (!partners.Runway) missing.emplace_back("PG");
  if (!partners.FinalLeg) missing.emplace_back("PF");
  if (!partners.Service) missing.emplace_back("PF-W");
  return missing;
}

TPathPointPartners WithoutLines(TPathPointPartners partners) {
  if (partners.Airport) partners.Airport->Line = 0;
  if (partners.Runway) partners.Runway->Line = 0;
  // Of the other runways, only the other end's threshold decides a check
  // whenever the block is right; another runway's changes are not this approach's.
  const std::string opposite = partners.Runway ? OppositeRunway(partners.Runway->Runway) : std::string();
  std::erase_if(partners.OtherRunways, [&opposite](const TRunwayFacts& r) { return r.Runway != opposite; });
  for (TRunwayFacts& r : partners.OtherRunways) r.Line = 0;
  for (TFinalSegmentLeg& l : partners.FinalSegment) {
    l.Leg.Line = 0;
    l.Leg.Cycle.clear();
    if (l.Waypoint) l.Waypoint->Line = 0;
  }
  if (partners.FinalLeg) {
    partners.FinalLeg->Line = 0;
    partners.FinalLeg->Cycle.clear();
  }
  if (partners.Service) {
    partners.Service->Line = 0;
    partners.Service->Cycle.clear();
  }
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
  if (!waypoint.LatCentiSeconds || !waypoint.LonCentiSeconds) return;
  FWaypoints.push_back(TPosition{KeyOf(waypoint.Ident, waypoint.Region), waypoint.Line, *waypoint.LatCentiSeconds,
                                 *waypoint.LonCentiSeconds});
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
    w.LatCentiSeconds = found->Lat;
    w.LonCentiSeconds = found->Lon;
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

TAirportPartners::TApproach& TAirportPartners::ApproachOf(std::string_view id) {
  id = TrimTrailingBlanks(id);
  if (FLastApproach < FApproaches.size() && FApproaches[FLastApproach].Id == id) return FApproaches[FLastApproach];
  for (std::size_t i = 0; i < FApproaches.size(); ++i) {
    if (FApproaches[i].Id == id) {
      FLastApproach = i;
      return FApproaches[i];
    }
  }
  FLastApproach = FApproaches.size();
  FApproaches.emplace_back().Id = std::string(id);
  return FApproaches.back();
}

void TAirportPartners::Line(std::string_view line, std::int64_t lineNumber) {
  switch (ClassifyPartnerLine(line)) {
    case TPartnerLineKind::Airport:
      if (!FAirport) FAirport = ReadAirportRecord(line, lineNumber);
      break;
    case TPartnerLineKind::Runway:
      if (std::optional<TRunwayFacts> r = ReadRunwayRecord(line, lineNumber)) {
        const bool known = std::any_of(FRunways.begin(), FRunways.end(),
                                       [&r](const TRunwayFacts& k) { return k.Runway == r->Runway; });
        if (!known) FRunways.push_back(std::move(*r));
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
      if (segmentLeg) {
        if (std::optional<TApproachLegFacts> leg = ReadApproachLeg(line, lineNumber)) {
          ApproachOf(Columns(line, 14, 19)).SegmentLegs.push_back(std::move(*leg));
        }
      }
      if (description != 'M' && !runwayFix) break;
      TApproach& approach = ApproachOf(Columns(line, 14, 19));
      std::optional<TApproachLegFacts>& kept = description == 'M' ? approach.MissedApproachPoint : approach.RunwayLeg;
      if (!kept) kept = ReadApproachLeg(line, lineNumber);
      break;
    }
    case TPartnerLineKind::ServiceLevel: {
      TApproach& approach = ApproachOf(Columns(line, 14, 19));
      if (!approach.Service) approach.Service = ReadServiceLevel(line, lineNumber);
      break;
    }
    case TPartnerLineKind::Waypoint:
      if (const std::optional<TWaypointFacts> w = ReadWaypointRecord(line, lineNumber)) FWaypoints.Add(*w);
      break;
    case TPartnerLineKind::Other: break;
  }
}

// The final segment among an approach's Legs: from the first final approach
// fix, in the order of the sequence numbers, to the missed approach point.
static std::vector<TFinalSegmentLeg> FinalSegmentOf(std::vector<TApproachLegFacts> legs) {
  std::stable_sort(legs.begin(), legs.end(),
                   [](const TApproachLegFacts& a, const TApproachLegFacts& b) { return a.Sequence < b.Sequence; });
  std::vector<TFinalSegmentLeg> segment;
  for (TApproachLegFacts& l : legs) {
    if (segment.empty() && l.Description != 'F') continue;
    const bool last = l.Description == 'M';
    segment.push_back(TFinalSegmentLeg{std::move(l), std::nullopt});
    if (last) break;
  }
  return segment;
}

TPathPointPartners TAirportPartners::PartnersOf(std::string_view runway, std::string_view approachId) const {
  TPathPointPartners p;
  p.Airport = FAirport;
  for (const TRunwayFacts& r : FRunways) {
    if (!p.Runway && SameIdent(r.Runway, runway)) {
      p.Runway = r;
    } else {
      p.OtherRunways.push_back(r);
    }
  }
  for (const TApproach& a : FApproaches) {
    if (!SameIdent(a.Id, approachId)) continue;
    p.FinalLeg = a.MissedApproachPoint ? a.MissedApproachPoint : a.RunwayLeg;
    p.Service = a.Service;
    p.FinalSegment = FinalSegmentOf(a.SegmentLegs);
    break;
  }
  FWaypoints.Locate(p);
  return p;
}

std::vector<TApproachWithoutPathPoint> TAirportPartners::WithoutPathPoint(
    std::string_view airport, const std::vector<std::string_view>& found) const {
  std::vector<TApproachWithoutPathPoint> missing;
  for (const TApproach& a : FApproaches) {
    if (!a.Service || !a.Service->NeedsPathPoint()) continue;
    if (std::any_of(found.begin(), found.end(), [&a](std::string_view id) { return SameIdent(id, a.Id); })) continue;
    TApproachWithoutPathPoint w;
    w.Airport = Printable(airport);
    w.ApproachId = Printable(a.Id);
    const std::optional<TApproachLegFacts>& leg = a.MissedApproachPoint ? a.MissedApproachPoint : a.RunwayLeg;
    if (leg && leg->RunwayFix) w.Runway = leg->Fix;
    w.Service = *a.Service;
    missing.push_back(std::move(w));
  }
  std::sort(missing.begin(), missing.end(), [](const TApproachWithoutPathPoint& a, const TApproachWithoutPathPoint& b) {
    return a.Service.Line < b.Service.Line;
  });
  return missing;
}

void TAirportPartners::Clear() {
  FAirport.reset();
  FRunways.clear();
  FApproaches.clear();
  FWaypoints.Clear();
  FLastApproach = 0;
}
