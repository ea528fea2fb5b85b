#pragma once

#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

#include "support/uCalcs.h"

// One SBAS final approach segment (FAS) data block: 40 bytes written as 80 hex
// digits, decoded once when the object is made, re-encoded to check the round
// trip, and its CRC-32Q recomputed.

// A block text that cannot be decoded: a byte pair that is not two hex digits,
// or an identifier character that cannot be re-encoded. The message names the
// offending text, e.g. "'XX' is not a valid hex byte".
class EFASDBError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Number of parameter rows of a block.
inline constexpr int ParamCount = 24;
// Row names, index 0 to 23.
extern const std::array<std::string_view, ParamCount> ParamNames;
// Three CRC-32 digests (8 upper-case hex digits each) of restricted airport
// identifiers, joined by "#".
extern const std::string_view RestrictedDigests;

// ---- Codec helpers ---------------------------------------------------------------

// Eight characters "0"/"1", bit 7 first.
std::string ByteToBits(std::uint8_t value);
// The identifier character of a hex byte text: 00 and 20 a blank, 01..1A the
// letters, 30..39 the digits, anything else "?"; "" gives "?".
std::string CodeToChar(std::string_view hexText);
// Two hex digits of an identifier character: blank 20, digits 30..39, letters
// 01..1A, anything else "XX".
std::string CharToCode(char ch);
// X snapped to 0.05 (steps at 0.025, 0.075, ...); 0 for X <= 0.
double Quantize005(double x);
// X snapped to 0.25 (steps at 0.125, 0.375, ...); 0 for X <= 0.
double Quantize025(double x);
// X snapped to a multiple of 8, halves up; 0 for X <= 0.
double Quantize8(double x);

// ---- The decoded block ---------------------------------------------------------------

class TFASDBInfo {
 public:
  // Create: decodes Text (blanks, carriage returns and line feeds are ignored).
  // A text that is not 80 characters long gives an object with every field at
  // its cleared value. Throws EFASDBError when a byte pair is not two hex
  // digits or an identifier cannot be re-encoded: no object results.
  explicit TFASDBInfo(std::string_view text);

  TFASDBInfo(const TFASDBInfo&) = default;
  TFASDBInfo& operator=(const TFASDBInfo&) = default;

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
  const TWPRec& Ltp() const { return FLtp; }            // LTP/FTP as decoded, degrees
  const TWPRec& Fpap() const { return FFpap; }          // LTP plus the decoded deltas
  const TWPRec& FpapDelta() const { return FFpapDelta; }  // Fpap - Ltp on the FAS grid
  const TWPRec& LtpFas() const { return FLtpFas; }      // Ltp on the FAS grid
  const TWPRec& FpapFas() const { return FFpapFas; }    // Fpap on the FAS grid
  double LtpHeight() const { return FLtpHeight; }        // metres
  double Tch() const { return FTch; }                    // feet or metres, as TchInFeet
  bool TchInFeet() const { return FTchInFeet; }
  double GlidePathAngle() const { return FGlidePathAngle; }    // degrees
  double FullCourseWidth() const { return FFullCourseWidth; }  // metres, twice the course width
  double LengthOffset() const { return FLengthOffset; }        // metres
  double Hal() const { return FHal; }                          // metres
  double Val() const { return FVal; }                          // metres

  // ---- Texts ----
  const std::string& CalcCrc() const { return FCalcCrc; }        // "52 CE 1B 7B"
  const std::string& SuppliedCrc() const { return FSuppliedCrc; }
  const std::string& BlockText() const { return FBlockText; }    // " 10 04 03 ..."
  const std::string& EncodedText() const { return FEncodedText; }

  // ---- Flags ----
  bool Valid() const { return FValid; }
  bool RangeError() const { return FRangeError; }
  bool Decoding() const { return FDecoding; }
  bool DecodedOk() const { return FDecodedOk; }
  bool LtpValid() const { return FLtpValid; }
  // What Decode returned: the re-encoded block equals the input text.
  bool RoundTrip() const { return FRoundTrip; }

  // ---- Setters used while decoding; each may raise RangeError ----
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
  void Clear();
  bool Decode(std::string_view text);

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
};
