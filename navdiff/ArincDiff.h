#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <istream>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "navdata/Arinc424.h"
#include "navdata/ArincPartners.h"

class TArincFileReader;
struct TArincEntry;

// Two cycles of ARINC 424 navigation data compared approach by approach: what
// changed in every FAS data block between the old file and the new one. The
// SBAS path point primary records of both files are matched by airport,
// approach, runway and reference path identifier; each approach is ADDED,
// REMOVED, CHANGED or SAME, and a changed one carries the rows of the results
// list that differ, built by the same comparison as the window's (CompareBlocks).
// A block's findings, against its record and the airport, runway and approach
// records of its file (findings/), are part of it: a finding that appears or
// disappears makes the approach CHANGED. An approach whose level of service
// needs a FAS data block that its file lacks is an approach of its own, ADDED
// when only the new file lacks the block, REMOVED when only the old one did.
// No widgets, so that the window and the command line list the same approaches.
//
// Only the path point records are kept, each as its key, its line number, the
// 40 bytes of its rebuilt block (or its fault), its continuation and what its
// partner records say: memory grows with the number of approaches, never with
// the text of the files. Texts are single-byte, as the files hold them; the
// row texts are the comparison's (Windows-1252, degree sign 0xB0).

enum class TDiffStatus { Added, Removed, Changed, Same };

// "ADDED", "REMOVED", "CHANGED", "SAME".
std::string_view DiffStatusText(TDiffStatus status);

enum class TDiffFile { Old, New };

// One side of an approach: the path point record of one file.
struct TDiffRecord {
  std::int64_t Line = 0;  // line in its file, from 1
  std::string BlockHex;   // the rebuilt block, 80 upper-case hex digits; empty with a fault
  std::string Fault;      // why the record cannot be rebuilt, naming record, line and field
  // What decoding the block says: "Decoding and CRC ok", "Error decoding",
  // "CRC error", the decoder's message when it refuses the block, or the
  // record's fault.
  std::string Verdict;
  // No path point record: the approach's level of service (Line) needs one,
  // and Fault says so.
  bool NoPathPoint = false;
  // What the record's file gives besides the block, so that a put block is
  // checked as the file's own.
  std::optional<TPathPointContinuation> Continuation;
  std::optional<TPathPointPartners> Partners;

  bool Ok() const { return Fault.empty(); }
};

// The cells of a results row, trimmed.
struct TDiffRow {
  std::string Name, A, B, Result;
};

// The cells of a row text of CompareBlocks.
TDiffRow DiffRowOf(std::string_view rowText);
// "LTP/FTP LATITUDE  442751.9665N  442752.0125N  Diff  1.419 m": the cells
// separated by two blanks, the empty ones at the end left out.
std::string DiffRowText(const TDiffRow& row);

// A finding of one side of an approach whose code the other side lacks.
struct TFindingChange {
  std::string Code;     // "W-GPA"
  std::string Message;  // the finding's message, Windows-1252
  bool Came = false;    // the new block has it, the old one not; else it went
};

// "new finding W-GPA", "finding W-GPA gone".
std::string FindingChangeText(const TFindingChange& change);

// The name of the row of the findings' codes among TApproachDiff::Rows.
inline constexpr std::string_view DiffFindingsRowName = "FINDINGS";

struct TApproachDiff {
  std::string Airport;     // "KBTV", "02A"
  std::string ApproachId;  // "R01", "R33-Z"
  std::string Runway;      // "RW01", "RW16L"
  std::string PathIdent;   // "W01A"
  TDiffStatus Status = TDiffStatus::Same;
  std::optional<TDiffRecord> Old;  // absent for an added approach
  std::optional<TDiffRecord> New;  // absent for a removed one
  // The rows of the comparison of the two blocks that differ, as CompareBlocks
  // writes them (cells separated by "|"): a "Diff" result, or two different
  // texts without a result (a block whose values are withheld beside one that
  // shows them). When no row shows a difference (both blocks withheld, a block
  // the decoder refuses), one row "DATA BLOCK" with both blocks' digits and
  // "Diff". Then, when the findings' codes differ, a row "FINDINGS" with both
  // blocks' codes ("none" for none) and "Diff". Empty unless CHANGED and both
  // records were rebuilt.
  std::vector<std::string> Rows;
  // With the row "FINDINGS": the findings behind it, those that went (the
  // old block's, in its order) then those that came (the new block's).
  std::vector<TFindingChange> FindingChanges;
  // Records of this key in each file. A key found more than once is never
  // merged: its records are paired in file order, the first with the first,
  // and each pair is an approach of its own.
  int OldCount = 0;
  int NewCount = 0;
  // A record of a duplicate key beyond those paired (the key has more records
  // in one file than in the other, or more than one in a file that alone has
  // it): listed as ADDED or REMOVED by the file it is in, but no approach
  // added or removed, and counted only as a duplicate record.
  bool Extra = false;

  bool Duplicate() const { return OldCount > 1 || NewCount > 1; }
  // A record on either side cannot be rebuilt.
  bool Faulty() const {
    const auto faulty = [](const std::optional<TDiffRecord>& r) { return r && !r->Ok() && !r->NoPathPoint; };
    return faulty(Old) || faulty(New);
  }
};

// A record as a list shows it: "line 7: Decoding and CRC ok", or the fault of
// a record that cannot be rebuilt (which names its line); "" for none.
std::string DiffRecordText(const std::optional<TDiffRecord>& record);

// "KBTV R01 RW01 W01A": airport, approach, runway and reference path, the
// empty ones left out.
std::string ApproachLabel(const TApproachDiff& approach);

// What a list says of an approach of a duplicate key: "duplicate key: 2
// records in old, 1 record in new" for a pair, "duplicate record: its key has
// 2 records in old, 1 record in new" for an extra record; "" for any other.
std::string DuplicateNote(const TApproachDiff& approach);

struct TDiffSummary {
  // Approaches, each counted once by its status; the extra records of
  // duplicate keys are counted only in Duplicates.
  std::uint64_t Approaches = 0;
  std::uint64_t Added = 0;
  std::uint64_t Removed = 0;
  std::uint64_t Changed = 0;
  std::uint64_t Same = 0;
  std::uint64_t Duplicates = 0;  // extra records of duplicate keys
  std::uint64_t Faulty = 0;      // approaches with a record that cannot be rebuilt

  void Add(const TApproachDiff& approach);
  // Every approach the SAME and no duplicate record.
  bool NoChange() const { return Same == Approaches && Duplicates == 0; }
};

// "3 approaches: 1 added, 0 removed, 1 changed, 1 same", followed by "; 2
// duplicate records, 1 with a faulty record" for those there are.
std::string DiffSummaryText(const TDiffSummary& summary);

class TArincDiff {
 public:
  TArincDiff();
  ~TArincDiff();
  TArincDiff(TArincDiff&&) noexcept;
  TArincDiff& operator=(TArincDiff&&) noexcept;

  // Length of the kept key: airport (4), approach (6), runway (5) and
  // reference path (4) columns.
  static constexpr std::size_t KeyLength = 19;
  // Length of the airport and approach columns at the start of the key.
  static constexpr std::size_t ApproachKeyLength = 10;
  // The 40 bytes of a rebuilt block.
  using TBlock = std::array<unsigned char, 40>;

  // Told of a line of a file that is no record (TArincFileReader), which is passed over.
  std::function<void(TDiffFile file, std::int64_t lineNumber)> OnNote;

  // One line of a file, without its line end; an SBAS path point primary
  // record (faulty ones included) is kept once the whole file is read, with
  // the records of its airport wherever they stand.
  void AddLine(TDiffFile file, std::string_view line, std::int64_t lineNumber);
  // The end of a file read by AddLine: its last airport is kept.
  void EndFile(TDiffFile file);
  // A whole file read as a stream (ScanArincLines); returns the lines read.
  std::int64_t Read(TDiffFile file, std::istream& in);
  // Path point records kept of a file.
  std::size_t RecordCount(TDiffFile file) const;

  // Calls OnApproach for every approach of both files, ordered by airport,
  // approach, runway and reference path (bytewise), the records of a duplicate
  // key in file order. Each approach is built when it is handed over, so that
  // a caller that writes it out keeps only one at a time. Returns the counts.
  TDiffSummary Walk(const std::function<void(const TApproachDiff& approach)>& onApproach) const;

 private:
  using TKey = std::array<char, KeyLength>;

  static constexpr std::uint32_t NoFault = 0xFFFFFFFFu;

  // One record, no text of its own: the rebuilt block as its 40 bytes, its
  // continuation and partners. A record that cannot be rebuilt is rare; its
  // texts are kept apart. So is an approach without its path point record,
  // whose key has a reference path no record can have.
  struct TKept {
    TKey Key{};
    TBlock Block{};
    std::uint32_t Fault = NoFault;  // index into FFaults for a record that cannot be rebuilt
    std::int64_t Line = 0;
    bool NoPathPoint = false;
    std::optional<TPathPointContinuation> Continuation;
    std::optional<TPathPointPartners> Partners;
  };

  struct TFault {
    std::string Message;  // why the record cannot be rebuilt
    std::string Record;   // its columns 1-123, to tell whether it changed
  };

  // The columns 1-123 of a path point record whose entry has not come yet
  // (it waits for the rest of its airport's records).
  struct TRecordColumns {
    std::int64_t Line = 0;
    std::string Columns;
  };

  std::vector<TKept>& Kept(TDiffFile file) { return file == TDiffFile::Old ? FOld : FNew; }
  TArincFileReader& Reader(TDiffFile file);
  void Keep(TDiffFile file, TArincEntry&& entry);
  void Keep(TDiffFile file, const TApproachWithoutPathPoint& approach);

  static std::vector<std::size_t> Sorted(const std::vector<TKept>& kept);
  TApproachDiff Pair(const TKept* older, const TKept* newer) const;
  TDiffRecord Side(const TKept& kept) const;

  std::vector<TKept> FOld;
  std::vector<TKept> FNew;
  std::size_t FOldRecords = 0;  // path point records among FOld
  std::size_t FNewRecords = 0;
  std::vector<TFault> FFaults;  // of both files
  std::unique_ptr<TArincFileReader> FOldReader;
  std::unique_ptr<TArincFileReader> FNewReader;
  // The columns of the path point records whose entries are not read yet,
  // and those of the records that cannot be rebuilt until they are kept.
  std::deque<TRecordColumns> FOldColumns;
  std::deque<TRecordColumns> FNewColumns;
  std::map<std::pair<TDiffFile, std::int64_t>, std::string> FFaultColumns;
};
