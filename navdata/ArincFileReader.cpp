#include "navdata/ArincFileReader.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>
#include <iterator>
#include <optional>
#include <string_view>
#include <utility>

#include "navdata/Arinc424.h"
#include "support/TextHelpers.h"

namespace {

// The known subsections of each section in ARINC 424 (5.4, 5.5), as a table
// by section and subsection: every line of a file is asked.
struct TKnownSubsections {
  std::array<std::array<bool, 128>, 128> Known{};
  constexpr TKnownSubsections() {
    const auto add = [this](char section, std::string_view subsections) {
      for (const char c : subsections) Known[static_cast<unsigned char>(section)][static_cast<unsigned char>(c)] = true;
    };
    add('A', "S");                  // MORA
    add('D', " B");                 // VHF and NDB navaids
    add('E', "AMPRTUV");            // en route
    add('H', "ACFKPSV");            // heliport
    add('P', "ABCDEFGIKLMNPRSTV");  // airport
    add('R', " A");                 // company routes
    add('T', "CGNV");               // tables
    add('U', "CFR");                // airspace
  }
};
constexpr TKnownSubsections KnownSubsections;

bool KnownSubsection(char section, char subsection) {
  const auto a = static_cast<unsigned char>(section);
  const auto b = static_cast<unsigned char>(subsection);
  return a < 128 && b < 128 && KnownSubsections.Known[a][b];
}

std::string_view KeyText(const TAirportKey& key) { return {key.data(), key.size()}; }

constexpr std::uint32_t NoFault = 0xFFFFFFFFu;

// The widths of the key fields an entry keeps: airport, approach, runway,
// reference path and cycle, the columns they come from.
constexpr std::array<std::size_t, 5> FieldWidths = {4, 6, 5, 4, 4};
constexpr std::size_t FieldsWidth = 23;
constexpr std::size_t ApproachTypeWidth = 10;

std::uint8_t HexDigit(char c) { return static_cast<std::uint8_t>(c <= '9' ? c - '0' : c - 'A' + 10); }

}  // namespace

TArincRecordKind ArincRecordKindOf(std::string_view line) noexcept {
  // A path point record is listed whatever its length, with its fault.
  if (ClassifyArincLine(line) != TArincLineKind::Other) return TArincRecordKind::Record;
  // Trailing blanks beyond a record's length do not count.
  const std::string_view text = line.size() > ArincRecordLength ? TrimTrailingBlanks(line) : line;
  if (text.starts_with("HDR")) return TArincRecordKind::Header;
  if (text.size() < 13 || text.size() > ArincRecordLength || (text[0] != 'S' && text[0] != 'T')) {
    return TArincRecordKind::Other;
  }
  const char section = text[4];
  const char subsection = section == 'P' || section == 'H' ? text[12] : text[5];
  return KnownSubsection(section, subsection) ? TArincRecordKind::Record : TArincRecordKind::Other;
}

// A path point record as kept until the whole input is read: no text of its
// own but a fault's.
struct TArincFileReader::TStored {
  std::int64_t Line = 0;
  int Input = 0;
  std::uint32_t Fault = NoFault;  // index into FFaults
  TAirportKey Key{};
  std::array<char, FieldsWidth> Fields{};
  std::array<std::uint8_t, FieldWidths.size()> Sizes{};
  std::array<std::uint8_t, 40> Block{};
  bool HasContinuation = false;
  std::uint8_t ApproachTypeSize = 0;
  std::array<char, ApproachTypeWidth> ApproachType{};
  std::optional<std::int32_t> FpapOrthoHeight;
  std::optional<std::int32_t> LtpOrthoHeight;
};

TArincFileReader::TArincFileReader(bool withPartners, TOnEntry onEntry, TOnApproach onApproach, TOnNote onNote)
    : FWithPartners(withPartners),
      FOnEntry(std::move(onEntry)),
      FOnApproach(std::move(onApproach)),
      FOnNote(std::move(onNote)),
      FJoiner([this](TArincEntry&& entry) {
        entry.Input = FInput;
        if (FWithPartners) {
          if (OnRead) OnRead(entry);
          Keep(std::move(entry));
        } else {
          FOnEntry(std::move(entry));
        }
      }) {}

TArincFileReader::~TArincFileReader() = default;

void TArincFileReader::Line(std::string_view line, std::int64_t lineNumber) {
  line = WithoutByteOrderMark(line, lineNumber);
  switch (ArincRecordKindOf(line)) {
    case TArincRecordKind::Record: break;
    case TArincRecordKind::Header: return;
    case TArincRecordKind::Other:
      if (FOnNote) FOnNote(lineNumber, FInput);
      return;
  }
  if (FWithPartners) {
    // En-route waypoints lie outside the airports' records: kept for the whole input.
    if (line[4] == 'E' && line[5] == 'A') {
      if (const std::optional<TWaypointFacts> w = ReadWaypointRecord(line, lineNumber)) FEnrouteWaypoints.Add(*w);
    }
    if (line[4] == 'P' && line.size() > 12) {
      // Only A, C, G and F records of an airport can be partners.
      const char subsection = line[12];
      if (subsection == 'A' || subsection == 'C' || subsection == 'G' || subsection == 'F') {
        if (FLast == nullptr || !HasAirportKey(line, FLastKey)) {
          FLastKey = AirportKeyOf(line);
          FLast = &FAirports[std::string(KeyText(FLastKey))];
        }
        FLast->Line(line, lineNumber, FInput);
      }
    }
    if (line[12] == 'P' && ClassifyArincLine(line) == TArincLineKind::PathPoint) {
      FPendingKeys.push_back(AirportKeyOf(line));
    }
  }
  FJoiner.Line(line, lineNumber);
}

void TArincFileReader::NextInput() {
  FJoiner.Finish();
  ++FInput;
}

void TArincFileReader::Keep(TArincEntry&& entry) {
  TStored s;
  s.Line = entry.Line;
  s.Input = entry.Input;
  if (!FPendingKeys.empty()) {
    s.Key = FPendingKeys.front();
    FPendingKeys.pop_front();
  }
  std::size_t at = 0;
  const std::array<const std::string*, 5> fields = {&entry.Airport, &entry.ApproachId, &entry.Runway, &entry.PathIdent,
                                                    &entry.Cycle};
  for (std::size_t i = 0; i < fields.size(); ++i) {
    const std::size_t size = std::min(fields[i]->size(), FieldWidths[i]);
    std::memcpy(s.Fields.data() + at, fields[i]->data(), size);
    s.Sizes[i] = static_cast<std::uint8_t>(size);
    at += FieldWidths[i];
  }
  if (entry.Ok()) {
    for (std::size_t i = 0; i < s.Block.size() && 2 * i + 1 < entry.BlockHex.size(); ++i) {
      s.Block[i] =
          static_cast<std::uint8_t>(HexDigit(entry.BlockHex[2 * i]) * 16 + HexDigit(entry.BlockHex[2 * i + 1]));
    }
  } else {
    s.Fault = static_cast<std::uint32_t>(FFaults.size());
    FFaults.push_back(std::move(entry.Fault));
  }
  if (entry.Continuation) {
    s.HasContinuation = true;
    const std::string& type = entry.Continuation->ApproachType;
    s.ApproachTypeSize = static_cast<std::uint8_t>(std::min(type.size(), ApproachTypeWidth));
    std::memcpy(s.ApproachType.data(), type.data(), s.ApproachTypeSize);
    s.FpapOrthoHeight = entry.Continuation->FpapOrthoHeight;
    s.LtpOrthoHeight = entry.Continuation->LtpOrthoHeight;
  }
  FEntries.push_back(s);
}

void TArincFileReader::Finish() {
  FJoiner.Finish();
  if (!FWithPartners) return;
  FPendingKeys.clear();
  FEnrouteWaypoints.Sort();
  const auto partnersOf = [this](const TAirportKey& key) -> TAirportPartners* {
    const auto found = FAirports.find(std::string(KeyText(key)));
    return found == FAirports.end() ? nullptr : &found->second;
  };
  const auto field = [](const TStored& s, std::size_t i) {
    std::size_t at = 0;
    for (std::size_t k = 0; k < i; ++k) at += FieldWidths[k];
    return std::string(s.Fields.data() + at, s.Sizes[i]);
  };
  // Every approach that has a path point record, before those that lack one are told.
  for (const TStored& s : FEntries) {
    if (TAirportPartners* partners = partnersOf(s.Key)) partners->PathPointOf(field(s, 1));
  }
  std::vector<TApproachWithoutPathPoint> approaches;
  if (FOnApproach) {
    for (const auto& [key, partners] : FAirports) {
      std::vector<TApproachWithoutPathPoint> lacking = partners.WithoutPathPoint(std::string_view(key).substr(4, 4));
      std::move(lacking.begin(), lacking.end(), std::back_inserter(approaches));
    }
    std::sort(approaches.begin(), approaches.end(),
              [](const TApproachWithoutPathPoint& a, const TApproachWithoutPathPoint& b) {
                return a.Input != b.Input ? a.Input < b.Input : a.Service.Line < b.Service.Line;
              });
  }

  // Both in input order, merged by line.
  static constexpr char Hex[] = "0123456789ABCDEF";
  std::size_t a = 0;
  const auto before = [](const TApproachWithoutPathPoint& approach, const TStored& s) {
    return approach.Input != s.Input ? approach.Input < s.Input : approach.Service.Line < s.Line;
  };
  while (!FEntries.empty()) {
    const TStored s = FEntries.front();
    FEntries.pop_front();
    while (a < approaches.size() && before(approaches[a], s)) FOnApproach(std::move(approaches[a++]));
    TArincEntry e;
    e.Line = s.Line;
    e.Input = s.Input;
    e.Airport = field(s, 0);
    e.ApproachId = field(s, 1);
    e.Runway = field(s, 2);
    e.PathIdent = field(s, 3);
    e.Cycle = field(s, 4);
    if (s.Fault == NoFault) {
      e.BlockHex.reserve(2 * s.Block.size());
      for (const std::uint8_t b : s.Block) {
        e.BlockHex += Hex[b >> 4];
        e.BlockHex += Hex[b & 0xFu];
      }
    } else {
      e.Fault = std::move(FFaults[s.Fault]);
    }
    if (s.HasContinuation) {
      e.Continuation = TPathPointContinuation{std::string(s.ApproachType.data(), s.ApproachTypeSize), s.FpapOrthoHeight,
                                              s.LtpOrthoHeight};
    }
    if (s.Key[3] == 'H') {
      e.Partners = TPathPointPartners{};
      e.Partners->Heliport = true;
    } else if (const TAirportPartners* partners = partnersOf(s.Key)) {
      e.Partners = partners->PartnersOf(e.Runway, e.ApproachId);
      FEnrouteWaypoints.Locate(*e.Partners);
    } else {
      e.Partners = TPathPointPartners{};
    }
    FOnEntry(std::move(e));
  }
  while (a < approaches.size()) FOnApproach(std::move(approaches[a++]));
  FAirports.clear();
  FEnrouteWaypoints.Clear();
  FLast = nullptr;
  FFaults.clear();
  FInput = 0;
}

std::int64_t ScanArincFile(std::istream& in, const TArincFileReader::TOnEntry& onEntry,
                           const TArincFileReader::TOnApproach& onApproach) {
  TArincFileReader reader(true, onEntry, onApproach);
  const std::int64_t lines =
      ScanArincLines(in, [&reader](std::string_view line, std::int64_t lineNumber) { reader.Line(line, lineNumber); });
  reader.Finish();
  return lines;
}
