#pragma once

#include <cstdint>
#include <functional>
#include <istream>
#include <optional>
#include <string>
#include <string_view>

// The SBAS path point records of ARINC 424 navigation data as the window's
// import dialog, its paste command and `quillon-cli arinc` list them: one entry
// per primary record, with the FAS data block it rebuilds to or the fault that
// keeps it from rebuilding. No widgets, so that every front end lists the same
// entries. Texts are single-byte strings as the file holds them.

struct TArincEntry {
  std::int64_t Line = 0;   // line in the file, from 1; 0 when not known (pasted text)
  std::string Airport;     // columns 7-10, "KBTV", "02A"
  std::string ApproachId;  // columns 14-19, "R01", "R33-Z"
  std::string Runway;      // columns 20-24, "RW01", "RW16L"
  std::string PathIdent;   // columns 33-36, "W01A"
  std::string Cycle;       // columns 129-132, "2205"
  std::string BlockHex;    // the rebuilt block, 80 upper-case hex digits; empty with a fault
  std::string Fault;       // why the record cannot be rebuilt, naming record, line and field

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

// Reads a navigation data file in pieces into one reused line buffer, so that
// memory stays flat whatever the file's size, and calls OnLine for every line,
// without its line end, with its number from 1. A line ends at LF, CR LF or a
// lone CR, as for `quillon-cli arinc`. Returns the number of lines read. Reads
// the stream's buffer directly, so the stream's state flags are left as they
// were.
std::int64_t ScanArincLines(std::istream& in,
                            const std::function<void(std::string_view line, std::int64_t lineNumber)>& onLine);

// Reads a navigation data file as ScanArincLines does and calls OnEntry for
// each path point primary record, faulty ones included, in file order.
// Continuation records and every other line are skipped. Returns the number of
// lines read.
std::int64_t ScanArincEntries(std::istream& in, const std::function<void(TArincEntry&& entry)>& onEntry);

// The path point record that a pasted text holds: exactly one primary record,
// optionally with continuation records of the same key (columns 1-26), lines
// ending in LF, CR LF or CR, trailing blanks possibly missing or added, blank
// lines ignored. Nothing for any other text, which is then pasted as hex digits.
std::optional<TArincEntry> PastedPathPoint(std::string_view text);
