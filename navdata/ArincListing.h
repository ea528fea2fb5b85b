#pragma once

#include <cstdint>
#include <functional>
#include <istream>
#include <optional>
#include <string>
#include <string_view>

#include "navdata/Arinc424.h"
#include "navdata/ArincPartners.h"

// The SBAS path point records of ARINC 424 navigation data as the window's
// import dialog, its paste command and `quillon-cli arinc` list them: one entry
// per primary record, with the FAS data block it rebuilds to or the fault that
// keeps it from rebuilding. No widgets, so that every front end lists the same
// entries. Texts are single-byte strings as the file holds them.

struct TArincEntry {
  std::int64_t Line = 0;   // line in the file, from 1; 0 when not known (pasted text)
  int Input = 0;           // the input of the line (TArincFileReader), from 0
  std::string Airport;     // columns 7-10, "KBTV", "02A"
  std::string ApproachId;  // columns 14-19, "R01", "R33-Z"
  std::string Runway;      // columns 20-24, "RW01", "RW16L"
  std::string PathIdent;   // columns 33-36, "W01A"
  std::string Cycle;       // columns 129-132, "2205"
  std::string BlockHex;    // the rebuilt block, 80 upper-case hex digits; empty with a fault
  std::string Fault;       // why the record cannot be rebuilt, naming record, line and field
  // The continuation record of application type E that follows the primary
  // with the same key (columns 1-26), when there is one.
  std::optional<TPathPointContinuation> Continuation;
  // The airport, runway and approach records the file gives for the record
  // (TArincFileReader), when they were looked for.
  std::optional<TPathPointPartners> Partners;

  bool Ok() const { return Fault.empty(); }
};

// Reads one line that ClassifyArincLine finds a path point primary record. A
// record that reads cleanly gives its block; a faulty one gives its fault
// message, and its key fields are then the columns as written (trailing blanks
// removed, characters other than printable ASCII as "?"), so that it can be
// listed and found beside the good ones.
TArincEntry ReadArincEntry(std::string_view line, std::int64_t lineNumber);

// "KBTV R01 RW01 W01A": the airport, approach, runway and reference path of the
// entry, the empty ones left out.
std::string ArincEntryLabel(const TArincEntry& entry);

// Joins each path point primary record with the continuation records that
// follow it, line by line as a file is read: an entry goes to OnEntry once the
// line after its records shows that none follows (at once for a primary whose
// column 27 is 0, which announces no continuation), or at Finish. A
// continuation whose key (columns 1-26) differs from its primary's is ignored;
// the first continuation of application type E gives the entry its
// Continuation. Entries go out in file order, faulty ones included.
class TPathPointJoiner {
 public:
  using TOnEntry = std::function<void(TArincEntry&& entry)>;
  explicit TPathPointJoiner(TOnEntry onEntry);

  // One line of the file, without its line end.
  void Line(std::string_view line, std::int64_t lineNumber);
  // The end of an input (or a line that is no record): the entry waiting for
  // continuations goes out.
  void Finish();

 private:
  TOnEntry FOnEntry;
  std::optional<TArincEntry> FPending;
  std::string FKey;  // columns 1-26 of the pending primary, as written
};

// Reads a navigation data file in pieces into one reused line buffer, so that
// memory stays flat whatever the file's size, and calls OnLine for every line,
// without its line end, with its number from 1. A line ends at LF, CR LF or a
// lone CR, as for `quillon-cli arinc`. Returns the number of lines read. Reads
// the stream's buffer directly, so the stream's state flags are left as they
// were.
std::int64_t ScanArincLines(std::istream& in,
                            const std::function<void(std::string_view line, std::int64_t lineNumber)>& onLine);

// Reads a navigation data file as ScanArincLines does and calls OnEntry for
// each path point primary record, faulty ones included, in file order, with
// its continuation (TPathPointJoiner). Every other line is skipped. Returns the
// number of lines read.
std::int64_t ScanArincEntries(std::istream& in, const std::function<void(TArincEntry&& entry)>& onEntry);

// The path point record that a pasted text holds: exactly one primary record,
// optionally with continuation records of the same key (columns 1-26), lines
// ending in LF, CR LF or CR, trailing blanks possibly missing or added, blank
// lines ignored. Nothing for any other text, which is then pasted as hex digits.
// The first continuation of application type E gives the entry its Continuation.
std::optional<TArincEntry> PastedPathPoint(std::string_view text);
