#pragma once

#include <cstdint>
#include <functional>
#include <istream>
#include <string_view>
#include <vector>

#include "navdata/ArincListing.h"
#include "navdata/ArincPartners.h"

// One pass over a navigation data file that hands over every path point
// record with its continuation (TPathPointJoiner) and, when asked for, with
// its partners: the airport, runway and approach records of the same airport
// (navdata/ArincPartners). A file keeps an airport's records together, but a
// path point record comes after its approach's legs and before or after its
// runway, so the entries of an airport are held until its last line: memory
// grows with the records of one airport, never with the file. A path point
// record whose partners stand apart from it (a file that is not ordered by
// airport) gets those partners as missing.

class TArincFileReader {
 public:
  using TOnEntry = std::function<void(TArincEntry&& entry)>;
  using TOnApproach = std::function<void(TApproachWithoutPathPoint&& approach)>;

  // WithPartners: give every entry its Partners and tell the approaches whose
  // level of service needs a path point record that the file lacks (OnApproach,
  // which may be empty). Without, entries go out as TPathPointJoiner hands them
  // over and other records are not looked at. Everything goes out in file order
  // (an approach by the line of its level of service).
  TArincFileReader(bool withPartners, TOnEntry onEntry, TOnApproach onApproach = {});
  // The joiner hands entries to this object.
  TArincFileReader(const TArincFileReader&) = delete;
  TArincFileReader& operator=(const TArincFileReader&) = delete;

  // One line of the file, without its line end.
  void Line(std::string_view line, std::int64_t lineNumber) {
    // Without partners, every line costs no more than the joiner's.
    if (FWithPartners) {
      PartnerLine(line, lineNumber);
    } else {
      FJoiner.Line(line, lineNumber);
    }
  }
  // The end of an input: what is held goes out.
  void Finish();

 private:
  void PartnerLine(std::string_view line, std::int64_t lineNumber);
  void EndAirport();

  bool FWithPartners;
  TOnEntry FOnEntry;
  TOnApproach FOnApproach;
  TPathPointJoiner FJoiner;
  bool FInAirport = false;
  TAirportKey FKey{};
  TAirportPartners FPartners;
  TWaypointPositions FEnrouteWaypoints;  // the en-route waypoints (EA) read so far
  std::vector<TArincEntry> FEntries;     // the path point records of the airport being read
};

// Reads a navigation data file as ScanArincLines does and calls OnEntry for
// each path point primary record (faulty ones included) with its continuation
// and partners, and OnApproach for each approach whose level of service needs
// a path point record it lacks, in file order. Returns the number of lines read.
std::int64_t ScanArincFile(std::istream& in, const TArincFileReader::TOnEntry& onEntry,
                           const TArincFileReader::TOnApproach& onApproach);
