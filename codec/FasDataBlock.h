#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "support/Position.h"

// One final approach segment (FAS) data block, decoded once when the object is
// made, re-encoded to check the round trip, and its CRC-32Q recomputed: an
// SBAS block (40 bytes, 80 hex digits), a GBAS block (38 bytes, 76 digits:
// the SBAS layout without HAL and VAL, its CRC over bytes 0..33 in 34..37) or
// a GBAS Type 4 FAS data set (41 bytes, 82 digits: the data set length, the
// GBAS block, FASVAL and FASLAL; the three outside the CRC). docs/gbas.md
// gives the sources.

// A block text that cannot be decoded: a byte pair that is not two hex digits,
// or an identifier character that cannot be re-encoded. The message names the
// offending text, e.g. "'XX' is not a valid hex byte".
class EFASDBError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Number of parameter rows of a block.
inline constexpr int ParamCount = 24;
// Rows that other parts of the program read by number.
inline constexpr int RowAirport = 2;
inline constexpr int RowDataBlock = 21;    // the 80 hex digits of the input
inline constexpr int RowCalcCrc = 22;      // 8 hex digits
inline constexpr int RowSuppliedCrc = 23;  // 8 hex digits
// Bytes of a block, and the length of its text: two hex digits a byte.
inline constexpr std::size_t BlockBytes = 40;
inline constexpr std::size_t BlockHexDigits = 2 * BlockBytes;
// Row names, index 0 to 23.
extern const std::array<std::string_view, ParamCount> ParamNames;

// ---- Kinds of block ------------------------------------------------------------------

enum class TFasKind { Sbas, Gbas, GbasDataSet };
inline constexpr std::size_t GbasBlockBytes = 38;
inline constexpr std::size_t GbasDataSetBytes = 41;
// The kind of a block text of Digits hex digits (76, 80 or 82); none for another count.
std::optional<TFasKind> FasKindOfDigits(std::size_t digits);
// 80, 76, 82.
std::size_t HexDigitsOf(TFasKind kind);
// "SBAS", "GBAS", "GBAS Type 4".
std::string_view FasKindName(TFasKind kind);
// The first of the four CRC bytes in a block of Kind: 36 of an SBAS block,
// 34 of a GBAS block (no HAL and VAL), 35 of a data set (after its length byte).
std::size_t FasCrcByte(TFasKind kind);
// The highest reference path data selector, which tunes a GBAS approach.
inline constexpr unsigned FasMaxPathSelector = 48;
// The hex digit counts of the three kinds, for messages: "76, 80 or 82".
inline constexpr std::string_view FasDigitCountsText = "76, 80 or 82";
// Whether a digit count is one of a block's (76, 80 or 82).
inline bool IsBlockDigitCount(std::size_t digits) { return FasKindOfDigits(digits).has_value(); }

// The rows of a GBAS Type 4 data set beyond the SBAS block's 24, after them
// so that rows 0..23 keep their numbers; ParamName gives every row's name.
inline constexpr int RowDataSetLength = 24;
inline constexpr int RowFasVal = 25;
inline constexpr int RowFasLal = 26;
inline constexpr int ParamCountAll = 27;
// Rows 19 and 20 (HAL and VAL), which a GBAS block does not have.
inline constexpr int RowHal = 19;
inline constexpr int RowVal = 20;
std::string_view ParamName(int index);
// The FASVAL and FASLAL byte all ones: approach status "do not use", which
// the values of a block write as this text.
inline constexpr unsigned FasLimitDoNotUse = 0xFF;
inline constexpr std::string_view FasLimitDoNotUseText = "do not use";

// Names of the coded values: "0 (WAAS)" .. "15 (any SBAS provider)", the
// operation types "0 (straight-in)" and the designators "0 (APV)"; of a GBAS
// block "2 (missed approach)" and "1 (GAST C)".
std::string FasProviderText(unsigned provider);
std::string FasOperationTypeText(unsigned type, TFasKind kind = TFasKind::Sbas);
std::string FasDesignatorText(unsigned designator, TFasKind kind = TFasKind::Sbas);
// Three CRC-32 digests (8 upper-case hex digits each) of restricted airport
// identifiers, joined by "#".
extern const std::string_view RestrictedDigests;

// ---- Codec helpers ---------------------------------------------------------------

// Eight characters "0"/"1", bit 7 first.
std::string ByteToBits(std::uint8_t value);
// The identifier character of a hex byte text: 00 and 20 a blank, 01..1A the
// letters, 30..39 the digits, anything else "?"; "" gives "?". A text with a
// character that is not a hex digit throws EFASDBError.
std::string CodeToChar(std::string_view hexText);
// Two hex digits of an identifier character: blank 20, digits 30..39, letters
// 01..1A, anything else "XX".
std::string CharToCode(char ch);
// The code of an identifier character as CharToCode writes it; -1 for "XX".
int CharCode(char ch);
// The value of a hex digit of either case; -1 for any other character.
int HexValue(char c);
// X snapped to 0.05 (steps at 0.025, 0.075, ...); 0 for X <= 0.
double Quantize005(double x);
// X snapped to 0.25 (steps at 0.125, 0.375, ...); 0 for X <= 0.
double Quantize025(double x);
// X snapped to a multiple of 8, halves up; 0 for X <= 0.
double Quantize8(double x);

// ---- Field decoders --------------------------------------------------------------
//
// Byte layout of the 40-byte block (multi-byte fields little-endian, bit 0 the
// least significant bit of the byte value as its hex pair reads):
//
//   byte    field                         coding
//   0       provider / operation type     bits 4..7 provider 0..15; bits 0..3 not read
//   1..4    airport identifier            one character per byte, byte 1 = last
//   5       runway                        bits 0..5 number 0..63; bits 6..7 letter
//   6       designator / route            bits 0..2 designator 0..7; bits 3..7 route
//   7       reference path data selector  only 00 accepted
//   8..11   reference path identifier     as bytes 1..4
//   12..15  LTP/FTP latitude              int32, 0.0005 arc second, north positive
//   16..19  LTP/FTP longitude             int32, 0.0005 arc second, east positive
//   20..21  LTP/FTP ellipsoidal height    uint16, 0.1 m, offset -512 m
//   22..24  delta FPAP latitude           int24, 0.0005 arc second
//   25..27  delta FPAP longitude          int24, 0.0005 arc second
//   28..29  TCH                           bits 0..14: 0.1 ft, or 0.05 m when bit 15 is set
//   30..31  glide path angle              uint16, 0.01 degree
//   32      course width at threshold     80 m + 0.25 m per count
//   33      length offset                 8 m per count
//   34, 35  HAL, VAL                      0.2 m per count
//   36..39  CRC-32Q                       kept as text
//
// The first byte of each field, as the table gives it:
inline constexpr std::size_t ByteProvider = 0;
inline constexpr std::size_t ByteAirport = 1;
inline constexpr std::size_t ByteRunway = 5;
inline constexpr std::size_t ByteDesignatorRoute = 6;
inline constexpr std::size_t BytePathSelector = 7;
inline constexpr std::size_t BytePathIdent = 8;
inline constexpr std::size_t ByteLtpLat = 12;
inline constexpr std::size_t ByteLtpLon = 16;
inline constexpr std::size_t ByteLtpHeight = 20;
inline constexpr std::size_t ByteDeltaLat = 22;
inline constexpr std::size_t ByteDeltaLon = 25;
inline constexpr std::size_t ByteTch = 28;
inline constexpr std::size_t ByteTchUnits = 29;  // bit 7: metres
inline constexpr std::size_t ByteGpa = 30;
inline constexpr std::size_t ByteCourseWidth = 32;
inline constexpr std::size_t ByteLengthOffset = 33;
// The length offset byte that says that no length offset is provided, and the
// metres it would stand for (8 x 255), which is what LengthOffset() returns.
inline constexpr unsigned LengthOffsetNotProvidedByte = 0xFF;
inline constexpr double LengthOffsetNotProvidedM = 8.0 * LengthOffsetNotProvidedByte;
inline constexpr std::size_t ByteHal = 34;
inline constexpr std::size_t ByteVal = 35;
inline constexpr std::size_t ByteCrc = 36;  // also the number of data bytes
//
// Each decoder takes the hex pairs of its bytes, lowest byte first, separated by
// single blanks ("80 BA F6 19"). A text that, without blanks, does not have the
// field's number of digits gives 0 or the empty text; a pair that is not two hex
// digits throws EFASDBError.

// Bytes 1..4 or 8..11: the four characters, last byte first ("04 03 02 01" is "ABCD").
std::string DecodeIdent(std::string_view pairs);
// Byte 5: the number as two digits followed by "R", "C", "L" or nothing ("49" is "09R").
std::string DecodeRunway(std::string_view pair);
// Byte 6: the designator digit "0".."7" and the route character (blank, A..Z or "?").
void DecodeDesignatorRoute(std::string_view pair, std::string& designator, std::string& route);
// Byte 7: "0" for a zero byte, else "1".
std::string DecodePathSelector(std::string_view pair);
// Bytes 12..19: latitude and longitude, degrees, north and east positive.
void DecodeLatLon(std::string_view pairs, double& lat, double& lon);
// Bytes 20..21: ellipsoidal height, metres (-512 .. 6041.5).
double DecodeHeight(std::string_view pairs);
// Bytes 22..24 or 25..27: an FPAP delta, degrees.
double DecodeDelta(std::string_view pairs);
// Bytes 28..29: TCH in feet, or in metres when bit 7 of byte 29 is set.
double DecodeTch(std::string_view pairs);
// Bytes 30..31: glide path angle, degrees.
double DecodeGpa(std::string_view pairs);
// Byte 32: course width at threshold, metres.
double DecodeCourseWidth(std::string_view pair);
// Byte 33: length offset, metres.
double DecodeLengthOffset(std::string_view pair);
// Byte 34 or 35: an alert limit, metres.
double DecodeAlertLimit(std::string_view pair);

// ---- Field encoders --------------------------------------------------------------
//
// Each returns the hex pairs of its bytes, lowest byte first, single blanks
// between. Round is RoundNearest (halves to even). A value outside its field
// writes the low bits of its rounded count (RangeError flags it).

// CharToCode of the fourth, third, second and first character; "XX" for a
// character with no code.
std::string EncodeIdent(std::string_view ident);
// Number and letter ("09R"): bits 6..7 = 3 for an "L" anywhere, else 1 for "R",
// else 2 for "C"; bits 0..5 = the low six bits of the number left after removing
// "L", "R" and "C". The empty text when that number is empty or not all digits.
std::string EncodeRunway(std::string_view runwayText);
// "00" for a blank designator; else bits 0..2 = 1 for "1" (every other
// designator is written as 0) and bits 3..7 = the route character's code.
// Throws EFASDBError for a route character with no code.
std::string EncodeDesignatorRoute(std::string_view designator, std::string_view route);
// Always "00".
std::string EncodePathSelector();
// Degrees as a 32-bit count of 0.0005 arc second.
std::string EncodeAngle32(double degrees);
// Metres as 0.1 m above -512 m, 16 bits.
std::string EncodeHeight(double metres);
// Degrees as a 24-bit count of 0.0005 arc second.
std::string EncodeDelta(double degrees);
// Feet in 0.1 ft, or metres in 0.05 m with the units bit (bit 7 of byte 29) set.
std::string EncodeTch(double value, bool inFeet);
// Degrees in 0.01 degree, 16 bits.
std::string EncodeGpa(double degrees);
// Course width at threshold (already on the 0.25 m grid), metres.
std::string EncodeCourseWidth(double metres);
// Length offset (already on the 8 m grid), metres.
std::string EncodeLengthOffset(double metres);
// An alert limit, metres, in 0.2 m.
std::string EncodeAlertLimit(double metres);

// ---- CRC-32Q -------------------------------------------------------------------------

// The CRC text of a block's data bytes (normally bytes 0..35): CRC-32Q
// (polynomial 814141AB, initial value 0, most significant bit first, no final
// XOR; "123456789" gives 3010BF7F) of the bytes with their bit order reversed,
// then ReverseBits32, SwapBytes32 and HexBytes32 ("52 CE 1B 7B").
std::string FasCrcText(std::span<const std::uint8_t> dataBytes);
// The same CRC as a number whose bytes, lowest first, are the block's bytes
// 36..39: HexBytes32(SwapBytes32(FasCrc(b))) is FasCrcText(b).
std::uint32_t FasCrc(std::span<const std::uint8_t> dataBytes);

// ---- Field counts to bytes -----------------------------------------------------------

// Every field of a block as the whole number its bits hold (byte layout above).
struct TFasFieldCounts {
  unsigned OperationType = 0;                       // 0..15
  unsigned Provider = 0;                            // 0..15
  std::array<char, 4> Airport{' ', ' ', ' ', ' '};  // characters, first to last
  unsigned RunwayNumber = 0;                        // 0..63
  unsigned RunwayLetter = 0;                        // 0 none, 1 R, 2 C, 3 L
  unsigned Designator = 0;                          // 0..7
  char Route = ' ';                                 // a blank or A..Z
  unsigned PathSelector = 0;                        // 0..255
  std::array<char, 4> PathIdent{' ', ' ', ' ', ' '};
  std::int32_t LtpLat = 0;    // 0.0005 arc second, north positive
  std::int32_t LtpLon = 0;    // 0.0005 arc second, east positive
  unsigned LtpHeight = 0;     // 0.1 m above -512 m
  std::int32_t DeltaLat = 0;  // FPAP - LTP/FTP, 0.0005 arc second, 24 bits
  std::int32_t DeltaLon = 0;
  unsigned Tch = 0;  // 0.1 ft, or 0.05 m with TchMetres; 15 bits
  bool TchMetres = false;
  unsigned Gpa = 0;           // 0.01 degree
  unsigned CourseWidth = 0;   // 0.25 m above 80 m
  unsigned LengthOffset = 0;  // 8 m; 255 when not provided
  unsigned Hal = 0;           // 0.2 m; an SBAS block's only
  unsigned Val = 0;           // 0.2 m; an SBAS block's only
  // A GBAS Type 4 data set's own bytes, around its GBAS block.
  unsigned DataSetLength = GbasDataSetBytes;
  unsigned FasVal = 0;  // 0.1 m; FasLimitDoNotUse for "do not use"
  unsigned FasLal = 0;  // 0.2 m; FasLimitDoNotUse for "do not use"
};

// The 40 bytes of a block holding Counts, its CRC bytes 36..39 left 0. Each
// count keeps only the bits of its field; an identifier character without a
// code (CharCode -1) is written as 0.
std::array<std::uint8_t, BlockBytes> PackFasFields(const TFasFieldCounts& counts);
// The bytes of a block of Kind holding Counts, its CRC calculated: an SBAS
// block's 40 (PackFasFields, the CRC over bytes 0..35 in 36..39), a GBAS
// block's 38 (no HAL and VAL: the CRC over bytes 0..33 in 34..37), or a data
// set's 41 (the length byte, the GBAS block, FASVAL and FASLAL).
std::vector<std::uint8_t> PackFasBlock(const TFasFieldCounts& counts, TFasKind kind);
// The upper-case hex digits of Bytes, two a byte, without blanks.
std::string FasHexOf(std::span<const std::uint8_t> bytes);

// ---- The decoded block ---------------------------------------------------------------

class TFASDBInfo {
 public:
  // Create: decodes Text (blanks, carriage returns and line feeds are ignored),
  // its kind found from its length (76, 80 or 82 characters).
  // A text of another length gives an SBAS object with every field at
  // its initial value below: provider 1, TCH in feet, every other number 0,
  // every text empty, every position and flag unset. Throws EFASDBError when a
  // byte pair is not two hex digits or an identifier cannot be re-encoded: no
  // object results.
  explicit TFASDBInfo(std::string_view text);

  TFASDBInfo(const TFASDBInfo&) = default;
  TFASDBInfo& operator=(const TFASDBInfo&) = default;

  // ---- Kind ----
  TFasKind Kind() const { return FKind; }
  bool IsGbas() const { return FKind != TFasKind::Sbas; }
  // Whether the block has row Index (0..ParamCountAll-1): an SBAS block rows
  // 0..23, a GBAS block those without HAL and VAL (19, 20), a data set also 24..26.
  bool HasRow(int index) const;

  // ---- Decoded fields ----
  int OperationType() const { return FOperationType; }
  int Provider() const { return FProvider; }
  int RestrictHits() const { return FRestrictHits; }
  const std::string& AirportIdent() const { return FAirportIdent; }
  const std::string& RunwayNumber() const { return FRunwayNumber; }
  const std::string& RunwayLetter() const { return FRunwayLetter; }
  const std::string& PerfDesignator() const { return FPerfDesignator; }
  const std::string& RouteLetter() const { return FRouteLetter; }
  const std::string& PathSelector() const { return FPathSelector; }
  const std::string& PathIdent() const { return FPathIdent; }
  const TWPRec& Ltp() const { return FLtp; }              // LTP/FTP as decoded, degrees
  const TWPRec& Fpap() const { return FFpap; }            // LTP plus the decoded deltas
  const TWPRec& FpapDelta() const { return FFpapDelta; }  // Fpap - Ltp on the FAS grid
  const TWPRec& LtpFas() const { return FLtpFas; }        // Ltp on the FAS grid
  const TWPRec& FpapFas() const { return FFpapFas; }      // Fpap on the FAS grid
  double LtpHeight() const { return FLtpHeight; }         // metres
  double Tch() const { return FTch; }                     // feet or metres, as TchInFeet
  bool TchInFeet() const { return FTchInFeet; }
  double GlidePathAngle() const { return FGlidePathAngle; }    // degrees
  double FullCourseWidth() const { return FFullCourseWidth; }  // metres, twice the course width
  double LengthOffset() const { return FLengthOffset; }        // metres; 2040 when not provided
  // False for the length offset byte 255, which says that none is provided.
  bool LengthOffsetProvided() const { return FLengthOffset != LengthOffsetNotProvidedM; }
  double Hal() const { return FHal; }  // metres; 0 for a GBAS block
  double Val() const { return FVal; }  // metres; 0 for a GBAS block
  // A Type 4 data set's length byte, FASVAL (0.1 m) and FASLAL (0.2 m)
  // counts; 0 for a block. A limit of FasLimitDoNotUse is an approach status.
  unsigned DataSetLength() const { return FDataSetLength; }
  unsigned FasValCount() const { return FFasVal; }
  unsigned FasLalCount() const { return FFasLal; }
  double FasVal() const { return FFasVal * 0.1; }  // metres
  double FasLal() const { return FFasLal * 0.2; }  // metres
  bool FasValDoNotUse() const { return FKind == TFasKind::GbasDataSet && FFasVal == FasLimitDoNotUse; }
  bool FasLalDoNotUse() const { return FKind == TFasKind::GbasDataSet && FFasLal == FasLimitDoNotUse; }

  // ---- Texts ----
  const std::string& CalcCrc() const { return FCalcCrc; }  // "52 CE 1B 7B"
  const std::string& SuppliedCrc() const { return FSuppliedCrc; }
  const std::string& BlockText() const { return FBlockText; }  // " 10 04 03 ..."
  const std::string& EncodedText() const { return FEncodedText; }

  // ---- Flags ----
  bool Valid() const { return FValid; }
  bool RangeError() const { return FRangeError; }
  bool Decoding() const { return FDecoding; }
  bool DecodedOk() const { return FDecodedOk; }
  bool LtpValid() const { return FLtpValid; }
  // The re-encoded block, without blanks and line breaks, equals the input
  // text without them, letter case included.
  bool RoundTrip() const { return FRoundTrip; }

  // ---- Setters used while decoding; each may raise RangeError ----
  // (SetLtp: a position marked invalid, a latitude beyond 90 or a longitude
  // beyond 180 degrees either way; SetFpap: a latitude beyond 90 degrees.)
  void SetProvider(std::string_view byteText);
  void SetPathSelector(std::string_view byteText);
  void SetLtp(const TWPRec& pos, bool posValid);
  void SetFpap(const TWPRec& pos);
  void SetLtpHeight(double value);
  void SetTch(std::string_view byteText, double value);
  void SetGlidePathAngle(double value);
  void SetLengthOffset(double value);
  void SetCourseWidth(double fullWidth);

  // Rebuilds FpapDelta, CalcCrc, EncodedText and Valid from the fields.
  void Encode();
  // The calculated CRC equals the supplied one, ignoring blanks and letter case.
  bool CrcOk() const;

  // Display text of parameter row Index (0..23); "???" in every row of a block
  // that may not be shown (provider above 3 or a restricted airport). Sets
  // Valid to whether the block may be shown.
  std::string ParamText(int index) const;
  // TCH in feet whatever its units.
  double TchFeet() const;
  std::string AirportId() const { return FAirportIdent; }
  // Runway number followed by its letter: "09R", "27".
  std::string RunwayText() const { return FRunwayNumber + FRunwayLetter; }
  std::string RouteIndicator() const { return FRouteLetter; }

 private:
  bool Decode(std::string_view text);
  void RestrictTest();
  // The text of a GBAS row whose meaning differs from the SBAS block's (0, 1,
  // 5 and the data set's 24..26); "" for the others.
  std::string GbasParamText(int index) const;
  // Text of parameter rows 9, 10, 12 or 13 (format 4 of the FAS positions).
  std::string PositionText(int index) const;

  TFasKind FKind = TFasKind::Sbas;
  unsigned FDataSetLength = 0;
  unsigned FFasVal = 0;
  unsigned FFasLal = 0;
  int FOperationType = 0;
  int FProvider = 1;
  int FRestrictHits = 0;
  std::string FAirportIdent;
  std::string FRunwayNumber;
  std::string FRunwayLetter;
  std::string FPerfDesignator;
  std::string FRouteLetter;
  std::string FPathSelector;
  std::string FPathIdent;
  TWPRec FLtp;
  TWPRec FFpap;
  TWPRec FFpapDelta;
  TWPRec FLtpFas;
  TWPRec FFpapFas;
  double FLtpHeight = 0;
  double FTch = 0;
  bool FTchInFeet = true;
  double FGlidePathAngle = 0;
  double FFullCourseWidth = 0;
  double FLengthOffset = 0;
  double FHal = 0;
  double FVal = 0;
  std::string FCalcCrc;
  std::string FSuppliedCrc;
  std::string FBlockText;
  std::string FEncodedText;
  mutable bool FValid = false;
  bool FRangeError = false;
  bool FDecoding = false;
  bool FDecodedOk = false;
  bool FLtpValid = false;
  bool FRoundTrip = false;
  // Latitude and longitude words of format 4 of LtpFas and FpapFas, made on
  // the first request for a position row and kept; setting the position
  // again drops them. Formatting one position costs about a third of decoding
  // the whole block: kept, it is made once for its two rows, and once for all
  // the comparisons of a block the window keeps while the other one is edited.
  // A batch check never asks for them, so decoding does not make them.
  mutable bool FLtpTextsSet = false;
  mutable bool FFpapTextsSet = false;
  mutable std::string FLtpLatText;
  mutable std::string FLtpLonText;
  mutable std::string FFpapLatText;
  mutable std::string FFpapLonText;
};
