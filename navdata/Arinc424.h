#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

class TFASDBInfo;

// SBAS FAS data blocks rebuilt from ARINC 424 airport and heliport "path point"
// records, the form in which navigation databases (e.g. the FAA CIFP file, one
// 132-character record per line) carry every SBAS approach. Each field of the
// primary record maps one to one onto a field of the 40-byte block; its CRC
// remainder is the block's bytes 36..39. Decoding the rebuilt block with
// TFASDBInfo therefore checks the database record exactly as a typed block is
// checked: the remainder against the calculated CRC-32Q, the fields against
// their limits.
//
// Primary record columns (1-based, inclusive) and the block field each becomes:
//
//   columns   record field                      written as                  block field
//   1         record type                       S or T
//   5         section                           P airport, H heliport
//   7-10      airport identifier                "KBTV", "02A "              bytes 1..4
//   13        subsection                        P path point
//   14-19     approach procedure identifier     "R01", "R33-Z"              (none)
//   20-24     runway                            "RW01 ", "RW16L"            byte 5
//   25-26     operation type                    2 digits                    byte 0, bits 0..3
//   27        continuation record number        0 or 1 (1: one follows)
//   28        route indicator                   blank or a letter           byte 6, bits 3..7
//   29-30     SBAS service provider             2 digits                    byte 0, bits 4..7
//   31-32     reference path data selector      2 digits                    byte 7
//   33-36     reference path identifier         "W01A"                      bytes 8..11
//   37        approach performance designator   1 digit                     byte 6, bits 0..2
//   38-48     LTP/FTP latitude                  "N4427519665"               bytes 12..15
//   49-60     LTP/FTP longitude                 "W07309040730"              bytes 16..19
//   61-66     LTP/FTP ellipsoidal height        "+00726", 0.1 m             bytes 20..21
//   67-70     glide path angle                  "0400", 0.01 degree         bytes 30..31
//   71-81     FPAP latitude                     as the LTP/FTP latitude     bytes 22..24 (delta)
//   82-93     FPAP longitude                    as the LTP/FTP longitude    bytes 25..27 (delta)
//   94-98     course width at threshold         "10675", 0.01 m             byte 32
//   99-102    length offset                     "1568", metres              byte 33
//   103-108   threshold crossing height (TCH)   0.1 ft or 0.01 m            bytes 28..29
//   109       TCH units                         F or M                      byte 29, bit 7
//   110-112   HAL                               "400", 0.1 m                byte 34
//   113-115   VAL                               "500", 0.1 m                byte 35
//   116-123   CRC remainder                     8 hex digits                bytes 36..39
//   124-128   file record number
//   129-132   cycle                             "2205"
//
// A coordinate is a hemisphere letter, degrees (2 or 3 digits), minutes, and
// seconds with 4 decimals, no separators. Every conversion is exact integer
// arithmetic on the digit texts: a value that is not on the block's grid, or
// that the block's field cannot hold, is a fault of the record and is never
// rounded. The limits checked here are those of the block's coding (a course
// width byte holds 80.00..143.75 m, a delta FPAP 24 bits); limits the block can
// hold but the codec flags, such as a glide path angle above 90 degrees or a
// non-zero reference path data selector, are left to decoding the rebuilt block.

// Length of an ARINC 424 record, characters.
inline constexpr std::size_t ArincRecordLength = 132;

enum class TArincLineKind {
  PathPoint,              // an SBAS path point primary record (airport or heliport)
  PathPointContinuation,  // its continuation record, which carries no block field
  Other,                  // any other record or text, GBAS path points included
};

// Line LineNumber (from 1) of a navigation data file as its records are
// read: the first line without the UTF-8 byte-order mark that an editor may
// have put at the start of the file, every other line as it is. Whatever
// reads the lines of a file (the import list, arinc, arinc-diff) takes them
// through this.
std::string_view WithoutByteOrderMark(std::string_view line, std::int64_t lineNumber) noexcept;

// The kind of a line of a navigation data file, from its key columns (1, 5, 13
// and 27). A line of any length and content is classified: missing columns
// read as blanks, and a trailing carriage return or line feed is ignored.
// Does not allocate.
TArincLineKind ClassifyArincLine(std::string_view line) noexcept;

// One path point primary record read into its identifying fields and the block
// it rebuilds to. Texts are as written in the record, trailing blanks removed.
struct TPathPointRecord {
  std::string Airport;       // "KBTV", "02A"
  std::string ApproachId;    // "R01", "R33-Z"
  std::string Runway;        // "RW01", "RW16L"
  std::string PathIdent;     // "W01A"
  std::string RecordNumber;  // file record number, "41379"
  std::string Cycle;         // "2205"
  std::int64_t Line = 0;     // line number given to ReadPathPoint, 0 when unknown
  std::string BlockHex;      // the rebuilt block, 80 upper-case hex digits
};

// A fault of one record. The message names the record and the field, e.g.
// "KBTV R01 (line 17): course width 106.70 m is not a multiple of 0.25 m".
class EArincError : public std::runtime_error {
 public:
  explicit EArincError(const std::string& message, TPathPointRecord record = {});

  // A fault of ReadPathPoint: the record's fields and line number as far as
  // its columns give them, so that a faulty record can be listed beside the
  // good ones. Texts are the columns as written, trailing blanks removed and
  // bytes other than printable ASCII as "?"; BlockHex is empty. A fault of
  // WritePathPoint: every field empty.
  const TPathPointRecord& Record() const noexcept { return *FRecord; }

 private:
  // Shared, so that copying the exception cannot throw.
  std::shared_ptr<const TPathPointRecord> FRecord;
};

// Reads one path point primary record. Trailing blanks may be missing; a
// trailing carriage return or line feed is ignored. LineNumber (1-based, 0 when
// unknown) only goes into the record and the fault messages.
// Throws EArincError for a line that is not a path point primary record, one
// longer than 132 characters, and for any field that is not written as the
// layout above says or whose value the block cannot hold.
TPathPointRecord ReadPathPoint(std::string_view line, std::int64_t lineNumber = 0);

// The fields of a path point continuation record of application type E
// (column 28) that a FAS data block does not carry but that tell whether it is
// right: the approach type, which must agree with the block's VAL, and the
// orthometric heights, whose difference from the block's ellipsoidal height is
// the geoid separation.
//
//   columns   record field                      written as
//   27        continuation record number        2-9, A-Z
//   28        application type                  E
//   35-40     FPAP orthometric height           "+01015", 0.1 m
//   41-46     LTP/FTP orthometric height        "+01015", 0.1 m
//   47-56     approach type                     "LPV", "LP", left-justified
struct TPathPointContinuation {
  std::string ApproachType;                     // trailing blanks removed; "?" for bytes other than printable ASCII
  std::optional<std::int32_t> FpapOrthoHeight;  // tenths of a metre
  std::optional<std::int32_t> LtpOrthoHeight;   // tenths of a metre
};

// Reads a continuation record (trailing blanks may be missing; a trailing
// carriage return or line feed is ignored). Nothing for a line that is not a
// path point continuation record of application type E. The continuation
// carries no field of the block, so nothing in it is a fault: a height not
// written as a sign and five digits is left out.
std::optional<TPathPointContinuation> ReadPathPointContinuation(std::string_view line);

// The identifying fields of a primary record that a FAS data block does not carry.
struct TPathPointKeys {
  std::string AreaCode;      // columns 2-4, "USA"
  std::string IcaoCode;      // columns 11-12, "K6"
  std::string ApproachId;    // columns 14-19, "R01"
  std::string RecordNumber;  // columns 124-128
  std::string Cycle;         // columns 129-132
};

// The 132-character primary record of a decoded block: a standard airport
// record with no continuation (columns 1, 5 and 27 are "S", "P" and "0"),
// which ReadPathPoint rebuilds to the block's own 80 digits. The record is
// written from the decoded fields, so only a block that passes the round trip
// can be written: for any other, the fields do not give back its bytes (a
// reference path data selector 05 decodes as "1" and would come back as 01).
// Throws EArincError for such a block, when a key is longer than its columns,
// and when the block holds a value the record cannot write (a position beyond
// 90 or 180 degrees, a glide path angle above 99.99 degrees, a CRC that is not
// 8 hex digits).
std::string WritePathPoint(const TFASDBInfo& block, const TPathPointKeys& keys);
