#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <istream>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "navdata/ArincListing.h"
#include "navdata/ArincPartners.h"

// One pass over a navigation database that hands over every path point record
// with its continuation (TPathPointJoiner) and, when asked for, with its
// partners: the airport, runway and approach records of the same airport
// (navdata/ArincPartners). The database may come in any order and in several
// inputs (files and standard input, NextInput between them): its partner
// facts are gathered from all of it, and the path point records go out once
// all is read (Finish). Only what the checks need is kept: each path point
// record as its key fields, the 40 bytes of its block and its continuation's
// facts, and of the partner records the facts of navdata/ArincPartners, so
// memory grows with the number of records, not with the text; each record is
// looked up by hash, so time grows with their number.
//
// Only a line that reads as a record takes part: column 1 S or T, a known
// section and subsection, no longer than a record (a path point record of any
// length, so that its fault is listed). A header record (HDR) is skipped; any
// other line is passed over with a note (OnNote), and never ends or splits an
// airport, nor a path point record and its continuation.

// What a line of a navigation data file is to the reader.
enum class TArincRecordKind {
  Record,  // a record: column 1 S or T, a known section and subsection
  Header,  // a header record, "HDR01" to "HDR05"
  Other,   // any other line: a note, a blank line, a broken record
};

// The kind of Line (without its line end); does not allocate.
TArincRecordKind ArincRecordKindOf(std::string_view line) noexcept;

class TArincFileReader {
 public:
  using TOnEntry = std::function<void(TArincEntry&& entry)>;
  using TOnApproach = std::function<void(TApproachWithoutPathPoint&& approach)>;
  // A line that is no record: its number and input (from 0).
  using TOnNote = std::function<void(std::int64_t lineNumber, int input)>;

  // WithPartners: give every entry its Partners and tell the approaches whose
  // level of service needs a path point record that the database lacks
  // (OnApproach, which may be empty); everything goes out at Finish, in the
  // order of the inputs and their lines (an approach by the line of its level
  // of service). Without, entries go out as TPathPointJoiner hands them over
  // and other records are not looked at.
  TArincFileReader(bool withPartners, TOnEntry onEntry, TOnApproach onApproach = {}, TOnNote onNote = {});
  ~TArincFileReader();
  // The joiner hands entries to this object.
  TArincFileReader(const TArincFileReader&) = delete;
  TArincFileReader& operator=(const TArincFileReader&) = delete;

  // Called with each path point record as soon as it is read, before its
  // partners are known (with WithPartners; without, OnEntry is).
  std::function<void(const TArincEntry& entry)> OnRead;

  // One line of the input, without its line end.
  void Line(std::string_view line, std::int64_t lineNumber);
  // The end of one input, when another follows: the line numbers start again.
  void NextInput();
  // The end of the whole input: what is held goes out.
  void Finish();

 private:
  struct TStored;
  void Keep(TArincEntry&& entry);

  bool FWithPartners;
  TOnEntry FOnEntry;
  TOnApproach FOnApproach;
  TOnNote FOnNote;
  TPathPointJoiner FJoiner;
  int FInput = 0;
  // The airport keys of the path point records the joiner has not handed over yet.
  std::deque<TAirportKey> FPendingKeys;
  // The partners of each airport by its key, and the one of the last line.
  std::unordered_map<std::string, TAirportPartners> FAirports;
  TAirportKey FLastKey{};
  TAirportPartners* FLast = nullptr;
  TWaypointPositions FEnrouteWaypoints;  // the en-route waypoints (EA) of the whole input
  std::deque<TStored> FEntries;
  std::vector<std::string> FFaults;  // the faults of the records that cannot be rebuilt
};

// Reads a navigation data file as ScanArincLines does and calls OnEntry for
// each path point primary record (faulty ones included) with its continuation
// and partners, and OnApproach for each approach whose level of service needs
// a path point record it lacks, in file order. Returns the number of lines read.
std::int64_t ScanArincFile(std::istream& in, const TArincFileReader::TOnEntry& onEntry,
                           const TArincFileReader::TOnApproach& onApproach);
