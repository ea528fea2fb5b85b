#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "codec/FasDataBlock.h"
#include "support/CoordinateParse.h"
#include "support/DecimalNumber.h"

// A FAS data block made from its values, as procedure data gives them. Every
// value is checked against its field's range before anything is written, then
// put on the field's grid (nearest, halves away from zero) in exact decimal
// arithmetic; every value that changes on the way is reported in a note, and
// every value that cannot be written is refused with a message that names the
// field, the value and the range or form allowed. The FPAP is given as an
// absolute position: both positions are put on the 0.0005 arc second grid
// first and the deltas are the differences of the counts, the longitude delta
// taken the short way across 180 degrees.
//
// Texts are the system's single-byte texts (Windows-1252; the degree sign is
// byte 0xB0); coordinate texts may also hold the UTF-8 symbols that
// support/CoordinateParse reads.

// ---- Fields ---------------------------------------------------------------------------

enum class TFasField : std::uint8_t {
  OperationType,
  Provider,
  Airport,
  Runway,
  RunwayLetter,
  Designator,
  Route,
  PathSelector,
  PathIdent,
  LtpLat,
  LtpLon,
  LtpHeight,
  FpapLat,
  FpapLon,
  Tch,
  TchUnits,
  Gpa,
  CourseWidth,
  LengthOffset,
  Hal,
  Val,
  PublishedCrc,
  // The kind of block, and the bytes of a GBAS Type 4 data set around its block.
  Kind,
  DataSetLength,
  FasVal,
  FasLal,
};
inline constexpr std::size_t FasFieldCount = 26;

struct TFasFieldInfo {
  TFasField Field;
  // The key of the field in the "fields" object of decode --json.
  std::string_view Key;
  // How messages name the field: "LTP latitude", "HAL".
  std::string_view Name;
  // How a form labels it: "LTP/FTP latitude".
  std::string_view Label;
  // Its unit and range, for a form: "m, -512.0 to 6041.5 in steps of 0.1".
  std::string_view Hint;
};

const TFasFieldInfo& FasFieldInfo(TFasField field);
// The hint of a field in a form, for a block of Kind: FasFieldInfo's, but for
// the kind, chosen from a list, and the fields whose values mean something
// else in a GBAS block (operation type, provider, designator, selector).
std::string_view FasFieldHint(TFasField field, TFasKind kind);
// Whether a block of Kind has Field: HAL and VAL only an SBAS block, the
// length, FASVAL and FASLAL only a data set; the kind and every other field all.
bool FasKindHasField(TFasKind kind, TFasField field);
// The field of a key of decode --json's "fields"; nothing for any other text.
std::optional<TFasField> FasFieldOfKey(std::string_view key);

// ---- Values as entered -----------------------------------------------------------------

// One text per field, as typed or read.
//   OperationType, Provider, Designator, PathSelector: whole numbers; the
//     empty text is 0 for all but the provider.
//   Airport: 4 letters or digits, or 3 (a national identifier; a trailing
//     blank is added); a..z are read as A..Z.
//   Runway: "09", "09R", "9R", "RW09R", "RWY 09R"; RunwayLetter: "", "R", "C" or "L"
//     (the letter may be given in either or both, the same).
//   Route: "", a blank, or one letter. PathIdent: 1 to 4 letters or digits.
//   LtpLat, LtpLon, FpapLat, FpapLon: any form ParseCoordinate reads.
//   LtpHeight, Gpa, CourseWidth, LengthOffset, Hal, Val: decimal numbers in
//     metres or degrees.
//   Tch: a decimal number, optionally followed by its unit ("50.0 ft",
//     "15.00m"); TchUnits: "ft" or "m" (needed when Tch names no unit).
//   PublishedCrc: "" or 8 hex digits (blanks between them allowed).
//   Kind: "" or "SBAS", "GBAS", "GBAS Type 4" (any letter case). A GBAS
//     block has no HAL and VAL (given, they are refused); its operation type
//     is 0 to 2, its designator 0 to 7, its selector 0 to 48. Only a data set
//     has DataSetLength (a whole number, 41; empty is 41), FasVal and FasLal
//     (decimal metres, or "do not use"); given for another kind, they are refused.
struct TFasEntry {
  std::array<std::string, FasFieldCount> Texts;
  // The length offset is not provided: the block holds 255, LengthOffset is not read.
  bool LengthOffsetNotProvided = false;

  std::string& operator[](TFasField field) { return Texts[static_cast<std::size_t>(field)]; }
  const std::string& operator[](TFasField field) const { return Texts[static_cast<std::size_t>(field)]; }
};

// The values of a decoded block as texts that give back its fields: positions
// as row texts (the FPAP longitude within 180 degrees), numbers with the
// decimals of their grid, the supplied CRC as the published one. A GBAS
// block's kind is its FasKindName and its HAL and VAL are empty; an SBAS
// block's kind is empty.
TFasEntry FasEntryOf(const TFASDBInfo& block);
// The kind an entry names (an empty text: SBAS); nothing for a text that names none.
std::optional<TFasKind> FasKindOfEntry(const TFasEntry& entry);

// ---- Parsed values -------------------------------------------------------------------------

// A message about one field.
struct TFasMessage {
  TFasField Field;
  std::string Text;
};

// A value that cannot be written. Missing: the text was empty.
struct TFasRefusal {
  TFasField Field;
  std::string Text;
  bool Missing = false;
};

// The entry read into numbers: whole numbers, exact decimals, exact
// coordinates. Ranges and grids are not checked yet.
struct TFasValues {
  std::int64_t OperationType = 0;
  std::int64_t Provider = 0;
  std::array<char, 4> Airport{' ', ' ', ' ', ' '};
  std::int64_t RunwayNumber = 0;
  char RunwayLetter = 0;  // 0, 'R', 'C' or 'L'
  std::int64_t Designator = 0;
  char Route = ' ';
  std::int64_t PathSelector = 0;
  std::array<char, 4> PathIdent{' ', ' ', ' ', ' '};
  TParsedCoordinate LtpLat, LtpLon, FpapLat, FpapLon;
  TDecimal LtpHeight;
  TDecimal Tch;
  bool TchInFeet = true;
  TDecimal Gpa;
  TDecimal CourseWidth;
  std::optional<TDecimal> LengthOffset;  // nothing: not provided
  TDecimal Hal;                          // an SBAS block's only
  TDecimal Val;
  std::optional<std::uint32_t> PublishedCrc;  // as FasCrc gives it
  TFasKind Kind = TFasKind::Sbas;
  // A data set's: its length, and its limits (nothing: "do not use").
  std::int64_t DataSetLength = GbasDataSetBytes;
  std::optional<TDecimal> FasVal, FasLal;
  // Texts that are not values; their fields are left out of the checks.
  std::vector<TFasRefusal> Refusals;
};

TFasValues ParseFasEntry(const TFasEntry& entry);

// ---- The block -------------------------------------------------------------------------------

struct TFasEncoding {
  // Every refused value, in field order. The block is made when there is none
  // but for the published CRC, which is no value of the block.
  std::vector<TFasRefusal> Refusals;
  // Every value put on its grid with a change ("HAL 40.1 m rounded to 40.2 m"), in field order.
  std::vector<TFasMessage> Notes;
  TFasFieldCounts Counts;
  TFasKind Kind = TFasKind::Sbas;
  std::vector<std::uint8_t> Bytes;  // PackFasBlock's 40, 38 or 41 bytes, CRC included; empty when not made
  std::string Hex;                  // their 80, 76 or 82 upper-case digits; empty when not made
  std::string CalcCrc;              // the 8 digits of the CRC bytes; empty when refused
  // Whether CalcCrc equals the published CRC; nothing when none was given.
  std::optional<bool> CrcMatches;
  // The published CRC as 8 upper-case digits; empty when none was given.
  std::string PublishedCrc;
  // The absolute FPAP as written (LTP/FTP plus the deltas, longitude within 180 degrees).
  std::int64_t FpapLatCount = 0;
  std::int64_t FpapLonCount = 0;
  bool LengthOffsetProvided = true;

  // No refusal at all.
  bool Ok() const { return Refusals.empty(); }
  // The block is made (Bytes, Hex and CalcCrc are set).
  bool Made() const { return !Hex.empty(); }
};

// Checks, quantises and writes Values (which carry the refusals of parsing).
TFasEncoding EncodeFasValues(const TFasValues& values);
// ParseFasEntry, then EncodeFasValues.
TFasEncoding EncodeFasEntry(const TFasEntry& entry);

// ---- Published form ----------------------------------------------------------------------------

// One line of the values as they are published: "LTP/FTP latitude",
// "442751.9665N", ""; "Glide path angle", "3.00", "\xB0".
struct TFasPublishedRow {
  std::string Name;
  std::string Value;
  std::string Unit;
};

// The published rows of an encoded block, from operation type to the CRC
// remainder, written from its counts: 22 of an SBAS block; a GBAS block's
// without HAL and VAL, a data set's with its length, FASVAL and FASLAL
// before the CRC remainder.
std::vector<TFasPublishedRow> FasPublishedRows(const TFasEncoding& encoding);
