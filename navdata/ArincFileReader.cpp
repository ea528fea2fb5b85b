#include "navdata/ArincFileReader.h"

#include <cstddef>
#include <optional>
#include <string_view>
#include <utility>

TArincFileReader::TArincFileReader(bool withPartners, TOnEntry onEntry, TOnApproach onApproach)
    : FWithPartners(withPartners),
      FOnEntry(std::move(onEntry)),
      FOnApproach(std::move(onApproach)),
      FJoiner([this](TArincEntry&& entry) {
        if (FWithPartners) {
          FEntries.push_back(std::move(entry));
        } else {
          FOnEntry(std::move(entry));
        }
      }) {}

void TArincFileReader::PartnerLine(std::string_view line, std::int64_t lineNumber) {
  line = WithoutByteOrderMark(line, lineNumber);
  if (!line.empty() && (line[0] == 'S' || line[0] == 'T')) {
    // En-route waypoints lie outside the airports' records: kept for the whole input.
    if (line.size() > 5 && line[4] == 'E' && line[5] == 'A') {
      if (const std::optional<TWaypointFacts> w = ReadWaypointRecord(line, lineNumber)) FEnrouteWaypoints.Add(*w);
    }
    // A record of another airport (or of another section) ends the airport.
    if (!FInAirport || !HasAirportKey(line, FKey)) {
      FJoiner.Finish();
      EndAirport();
      FKey = AirportKeyOf(line);
      FInAirport = true;
    }
    // Most records are of other subsections: only A, C, G and F of an airport can be partners.
    if (line.size() > 12 && line[4] == 'P' &&
        (line[12] == 'A' || line[12] == 'C' || line[12] == 'G' || line[12] == 'F')) {
      FPartners.Line(line, lineNumber);
    }
  }
  FJoiner.Line(line, lineNumber);
}

void TArincFileReader::Finish() {
  FJoiner.Finish();
  EndAirport();
  FInAirport = false;
}

void TArincFileReader::EndAirport() {
  if (FEntries.empty() && FPartners.Empty()) return;
  std::vector<std::string_view> found;
  found.reserve(FEntries.size());
  FEnrouteWaypoints.Sort();
  for (TArincEntry& entry : FEntries) {
    entry.Partners = FPartners.PartnersOf(entry.Runway, entry.ApproachId);
    FEnrouteWaypoints.Locate(*entry.Partners);
    found.emplace_back(entry.ApproachId);
  }
  std::vector<TApproachWithoutPathPoint> approaches;
  if (FOnApproach) approaches = FPartners.WithoutPathPoint(std::string_view(FKey.data() + 4, 4), found);
  FPartners.Clear();

  // Both in file order, merged by line.
  std::vector<TArincEntry> entries = std::move(FEntries);
  FEntries.clear();
  std::size_t a = 0;
  for (TArincEntry& entry : entries) {
    while (a < approaches.size() && approaches[a].Service.Line < entry.Line) FOnApproach(std::move(approaches[a++]));
    FOnEntry(std::move(entry));
  }
  while (a < approaches.size()) FOnApproach(std::move(approaches[a++]));
}

std::int64_t ScanArincFile(std::istream& in, const TArincFileReader::TOnEntry& onEntry,
                           const TArincFileReader::TOnApproach& onApproach) {
  TArincFileReader reader(true, onEntry, onApproach);
  const std::int64_t lines =
      ScanArincLines(in, [&reader](std::string_view line, std::int64_t lineNumber) { reader.Line(line, lineNumber); });
  reader.Finish();
  return lines;
}
