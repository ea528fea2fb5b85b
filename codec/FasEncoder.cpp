/*
 * Turns the texts of a final approach segment (FAS) form into the field counts of a block, packs
 * them, and turns a decoded block back into such texts. ParseFasEntry reads each field with a
 * TParser into TFasValues, collecting refusals without stopping. EncodeFasValues then runs a
 * TEncoder over those values: it checks ranges, rounds decimals onto each field's grid (noting
 * each rounding), and adds refusals of its own. Only when no refusal other than one of the
 * published CRC remains does it call PackFasBlock and fill the hex and CRC texts. The kind of
 * block (SBAS, GBAS or GBAS data set) is parsed first and decides which fields are required,
 * forbidden or limited. FasPublishedRows shows the counts again as labelled rows.
 */
#include "codec/FasEncoder.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "support/Rounding.h"
#include "support/TextFormat.h"
#include "support/TextHelpers.h"

namespace {

// ---- The field table ---------------------------------------------------------------------

constexpr std::array<TFasFieldInfo, FasFieldCount> kFields = {{
    {TFasField::OperationType, "operationType", "operation type", "Operation type",
     "0 (straight-in); 1 to 15 are reserved"},
    {TFasField::Provider, "provider", "SBAS provider", "SBAS service provider", "0 to 15"},
    {TFasField::Airport, "airport", "airport identifier", "Airport identifier",
     "4 letters or digits; 3 for a national identifier"},
    {TFasField::Runway, "runway", "runway", "Runway number", "01 to 36; 00 for a helipad"},
    {TFasField::RunwayLetter, "runwayLetter", "runway letter", "Runway letter", "none, R, C or L"},
    {TFasField::Designator, "approachPerformanceDesignator", "approach performance designator",
     "Approach performance designator", "0 APV, 1 Category I; 2 to 7 are not SBAS"},
    {TFasField::Route, "routeIndicator", "route indicator", "Route indicator", "blank or one letter A to Z"},
    {TFasField::PathSelector, "referencePathDataSelector", "reference path data selector",
     "Reference path data selector", "0; 1 to 48 tune GBAS approaches"},
    {TFasField::PathIdent, "referencePathIdentifier", "reference path identifier", "Reference path identifier",
     "1 to 4 letters or digits"},
    {TFasField::LtpLat, "ltpLatDeg", "LTP latitude", "LTP/FTP latitude",
     "442751.9665N, 44 27 51.9665 N or 44.464435; steps of 0.0005\""},
    {TFasField::LtpLon, "ltpLonDeg", "LTP longitude", "LTP/FTP longitude",
     "0730904.0730W, 73 09 04.073 W or -73.151131; steps of 0.0005\""},
    {TFasField::LtpHeight, "ltpHeightM", "LTP height", "LTP/FTP ellipsoidal height",
     "m, -512.0 to 6041.5 in steps of 0.1"},
    {TFasField::FpapLat, "fpapLatDeg", "FPAP latitude", "FPAP latitude", "as the LTP/FTP; within 1\xB0 of it"},
    {TFasField::FpapLon, "fpapLonDeg", "FPAP longitude", "FPAP longitude", "as the LTP/FTP; within 1\xB0 of it"},
    {TFasField::Tch, "tch", "TCH", "Threshold crossing height",
     "ft: 0 to 3276.7 in steps of 0.1; m: 0 to 1638.35 in steps of 0.05"},
    {TFasField::TchUnits, "tchInFeet", "TCH unit", "TCH unit", "ft or m"},
    {TFasField::Gpa, "glidePathAngleDeg", "glide path angle", "Glide path angle",
     "degrees, 0.00 to 90.00 in steps of 0.01"},
    {TFasField::CourseWidth, "courseWidthM", "course width", "Course width at threshold",
     "m, 80.00 to 143.75 in steps of 0.25"},
    {TFasField::LengthOffset, "lengthOffsetM", "length offset", "Length offset",
     "m, 0 to 2032 in steps of 8, or not provided"},
    {TFasField::Hal, "halM", "HAL", "Horizontal alert limit (HAL)", "m, 0.0 to 50.8 in steps of 0.2"},
    {TFasField::Val, "valM", "VAL", "Vertical alert limit (VAL)", "m, 0.0 to 50.8 in steps of 0.2; 0 for LP"},
    {TFasField::PublishedCrc, "suppliedCrc", "published CRC", "Published CRC", "8 hex digits, if known"},
    {TFasField::Kind, "kind", "kind", "Kind of block", "SBAS (the default), GBAS or GBAS Type 4"},
    {TFasField::DataSetLength, "dataSetLength", "data set length", "FAS data set length", "41 bytes"},
    {TFasField::FasVal, "fasValM", "FASVAL", "FAS vertical alert limit (FASVAL)",
     "m, 0.0 to 25.4 in steps of 0.1, or do not use"},
    {TFasField::FasLal, "fasLalM", "FASLAL", "FAS lateral alert limit (FASLAL)",
     "m, 0.0 to 50.8 in steps of 0.2, or do not use"},
}};

// True when each table entry sits at the position of its own TFasField value. Every lookup
// kFields[Index(field)] depends on this, and the static_assert below checks it at compile time.
constexpr bool InFieldOrder() {
  for (std::size_t i = 0; i < kFields.size(); ++i) {
    if (static_cast<std::size_t>(kFields[i].Field) != i) return false;
  }
  return true;
}
static_assert(InFieldOrder(), "the field table follows TFasField");

// Index turns a field into its table position. Name gives the table's lower-case name ("runway",
// "TCH"), which begins most refusal texts.
std::size_t Index(TFasField field) { return static_cast<std::size_t>(field); }
std::string Name(TFasField field) { return std::string(kFields[Index(field)].Name); }

// ---- Grids ------------------------------------------------------------------------------

// A decimal quantity held as a count of steps: the value's unit text, the
// decimals it is shown with, the step and the range in 10^-Decimals of the
// unit, and the count of the lowest value (the field's offset).
struct TGrid {
  // Unit text appended after the shown value, with its own leading blank where one is wanted.
  std::string_view Unit;
  // Decimals also fixes the scale of Step, Lo and Hi: a unit of the grid is 10^-Decimals of the
  // quantity.
  int Decimals;
  // Step, Lo and Hi are in those units; Lo and Hi are multiples of Step, so Lo / Step is the exact
  // offset that Quantity subtracts.
  std::int64_t Step;
  std::int64_t Lo;
  std::int64_t Hi;
};

// Worked grids: height -5120..60415 tenths is -512.0..6041.5 m, so count 0 is -512.0 m and 0.0 m
// is count 5120. TCH in metres steps 5 hundredths (0.05 m). Course width 8000..14375 hundredths in
// steps of 25 gives offset 320, so 80.00 m is count 0 and 143.75 m is count 255.
constexpr TGrid kHeightGrid{" m", 1, 1, -5120, 60415};
constexpr TGrid kTchFeetGrid{" ft", 1, 1, 0, 32767};
constexpr TGrid kTchMetresGrid{" m", 2, 5, 0, 163835};
constexpr TGrid kGpaGrid{"\xB0", 2, 1, 0, 9000};
constexpr TGrid kCourseWidthGrid{" m", 2, 25, 8000, 14375};
// Length offset is whole metres in steps of 8: 0..2032 m gives counts 0..254.
constexpr TGrid kLengthOffsetGrid{" m", 0, 8, 0, 2032};
// Alert limits in tenths, steps of 2 (0.2 m): 0..50.8 m gives counts 0..254.
constexpr TGrid kAlertLimitGrid{" m", 1, 2, 0, 508};
// A data set's limits: count 255 is no limit but the status "do not use".
constexpr TGrid kFasValGrid{" m", 1, 1, 0, 254};
// FASLAL uses the same 0.2 m steps as HAL and VAL.
constexpr TGrid kFasLalGrid{" m", 1, 2, 0, 508};

// Value text with the grid's unit: "40.2 m", "3.00°".
std::string WithUnit(const std::string& value, const TGrid& g) { return value + std::string(g.Unit); }

// Shows a value held in grid units with the grid's decimals; for example 402 units on a 1-decimal
// grid reads as 40.2.
std::string GridText(std::int64_t units, const TGrid& g) { return TDecimal::Scaled(units, g.Decimals).Text(); }

// Coordinates: the block counts 0.0005 arc second.
constexpr std::int64_t kCountsPerDegree = FasCountsPerDegree;
// The 24 bits of a delta reach about 1.165 degrees, but a decoder takes a
// block whose FPAP lies more than 1 degree from its LTP/FTP for out of
// range: the encoder makes no block its own decoder refuses.
constexpr std::int64_t kDeltaMax = kCountsPerDegree;
// The delta range is symmetric: an FPAP may lie up to one degree either side of its LTP/FTP on
// each axis.
constexpr std::int64_t kDeltaMin = -kDeltaMax;

// ---- Small helpers --------------------------------------------------------------------------

// A text for a message: at most 40 characters, control characters as blanks.
std::string Quoted(std::string_view text) {
  // Only the first 40 characters are shown, and control characters become blanks, so a long or odd
  // text cannot break a message line. A 50-character text shows 40 of them followed by "...'".
  std::string shown(text.substr(0, 40));
  for (char& c : shown) {
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = ' ';
  }
  return "'" + shown + (text.size() > 40 ? "...'" : "'");
}

// Only upper-case letters and digits pass; callers upper-case the text before checking it.
bool IsIdentChar(char c) { return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }

// The refusals and values of one parse.
class TParser {
 public:
  // Holds a reference to the values being filled, so those values must outlive the parser; every
  // refusal lands in values.Refusals.
  explicit TParser(TFasValues& values) : FValues(values) {}

  // Missing marks a refusal of an empty field, as opposed to one of text that was given but is
  // wrong.
  void Refuse(TFasField field, std::string text, bool missing = false) {
    FValues.Refusals.push_back({field, std::move(text), missing});
  }

  // The trimmed text of a field that must be given; nothing after refusing
  // it as missing.
  std::optional<std::string> Required(const TFasEntry& entry, TFasField field) {
    // The trimmed text is returned, so callers never see leading or trailing blanks.
    std::string text = Trim(entry[field]);
    if (text.empty()) {
      Refuse(field, Name(field) + " is missing", true);
      return std::nullopt;
    }
    return text;
  }

  // A whole number of at most 9 digits; the empty text is Default when one is given.
  void Whole(const TFasEntry& entry, TFasField field, std::int64_t& out, std::optional<std::int64_t> byDefault) {
    // When the field is refused, Out keeps whatever value it had.
    std::string text = Trim(entry[field]);
    if (text.empty() && byDefault) {
      out = *byDefault;
      return;
    }
    if (text.empty()) {
      Refuse(field, Name(field) + " is missing", true);
      return;
    }
    // The 9-digit limit keeps std::stoll far from overflow, and any sign or decimal point is
    // refused along with other non-digits.
    if (!IsDigitText(text) || text.size() > 9) {
      Refuse(field, Name(field) + ' ' + Quoted(text) + " is not a whole number");
      return;
    }
    out = std::stoll(text);
  }

  // A field that a block of this kind does not have: refused when given,
  // saying why (Why follows "is given, but ").
  void Absent(const TFasEntry& entry, TFasField field, std::string_view why) {
    // Only presence is checked; the text itself is never parsed, because the kind has no such
    // field.
    if (!Trim(entry[field]).empty()) Refuse(field, Name(field) + " is given, but " + std::string(why));
  }

  // A decimal number; Unit, when given, may follow it ("50.0 ft").
  std::optional<TDecimal> Number(TFasField field, const std::string& text) {
    // The comma test below only chooses the message; text with a comma is refused either way.
    const std::optional<TDecimal> value = TDecimal::Parse(text);
    if (value) return value;
    if (text.find(',') != std::string::npos) {
      Refuse(field, Name(field) + ' ' + Quoted(text) + " has a comma: decimals follow a full stop");
    } else {
      Refuse(field, Name(field) + ' ' + Quoted(text) + " is not a number");
    }
    return std::nullopt;
  }

  void Decimal(const TFasEntry& entry, TFasField field, TDecimal& out) {
    // Out is left unchanged when the field is missing or not a number, and the refusal is already
    // recorded.
    if (const auto text = Required(entry, field)) {
      if (const auto value = Number(field, *text)) out = *value;
    }
  }

  void Coordinate(const TFasEntry& entry, TFasField field, TCoordinateAxis axis, TParsedCoordinate& out) {
    const auto text = Required(entry, field);
    if (!text) return;
    std::string reason;
    // ParseCoordinate gives the reason text, which is appended after the quoted entry.
    if (!ParseCoordinate(*text, axis, out, reason)) Refuse(field, Name(field) + ' ' + Quoted(*text) + ' ' + reason);
  }

  // An identifier of Min to 4 letters or digits (a..z read as A..Z), blanks after it.
  void Ident(const TFasEntry& entry, TFasField field, std::size_t min, std::array<char, 4>& out) {
    // Only trailing blanks are removed, so a leading blank fails IsIdentChar and is refused. For
    // example "kbtv" becomes KBTV; with Min 3, "ABC" is kept as "ABC ".
    const std::string& raw = entry[field];
    const std::string text = UpperCase(TrimTrailingBlanks(raw));
    if (text.empty()) {
      Refuse(field, Name(field) + " is missing", true);
      return;
    }
    bool ok = text.size() >= min && text.size() <= out.size();
    for (const char c : text) ok = ok && IsIdentChar(c);
    if (!ok) {
      // The message follows Min: 3 is the airport's wording, any other value the path identifier's
      // wording.
      Refuse(field, Name(field) + ' ' + Quoted(raw) + " is not " +
                        (min == 3 ? "4 letters or digits (3 and a blank for a national identifier)"
                                  : "1 to 4 letters or digits"));
      return;
    }
    // Unused positions are blanks, so a 3-character identifier always fills four characters.
    out.fill(' ');
    for (std::size_t i = 0; i < text.size(); ++i) out[i] = text[i];
  }

 private:
  TFasValues& FValues;
};

// Runway "09", "9R", "RW09R", "RWY 09R", and its letter given apart.
void ParseRunway(TParser& p, const TFasEntry& entry, TFasValues& v) {
  // The letter field is checked before the runway, so a bad letter is reported even when the
  // runway is missing. "none" in any case counts as no letter.
  std::string letterText = UpperCase(Trim(entry[TFasField::RunwayLetter]));
  if (letterText == "NONE") letterText.clear();
  const bool letterOk = letterText.empty() || letterText == "R" || letterText == "C" || letterText == "L";
  if (!letterOk) p.Refuse(TFasField::RunwayLetter, "runway letter " + Quoted(letterText) + " is not R, C, L or none");

  const auto runway = p.Required(entry, TFasField::Runway);
  if (!runway) return;
  std::string text = UpperCase(*runway);
  // The prefix of the ARINC 424 runway (RW) and of charts (RWY).
  for (const std::string_view prefix : {"RWY", "RW"}) {
    if (text.starts_with(prefix)) {
      text = Trim(std::string_view(text).substr(prefix.size()));
      break;
    }
  }
  char letter = 0;
  // A letter at the end of the runway text is split off before the digits are checked.
  if (!text.empty() && (text.back() == 'R' || text.back() == 'C' || text.back() == 'L')) {
    letter = text.back();
    text.pop_back();
    text = Trim(text);
  }
  // At most two digits are accepted here; the 0..36 range is checked later by the encoder.
  if (text.empty() || text.size() > 2 || !IsDigitText(text)) {
    p.Refuse(TFasField::Runway, "runway " + Quoted(*runway) + " is not a runway number (01 to 36) and letter");
    return;
  }
  v.RunwayNumber = std::stoll(text);
  // A valid letter field must agree with any letter written in the runway text, and it supplies
  // the letter when the text has none. A refused letter field leaves the runway's own letter in
  // use.
  if (letterOk && !letterText.empty()) {
    if (letter != 0 && letter != letterText[0]) {
      p.Refuse(TFasField::RunwayLetter,
               "runway letter " + Quoted(letterText) + " differs from the letter of runway " + Quoted(*runway));
      return;
    }
    letter = letterText[0];
  }
  v.RunwayLetter = letter;
}

void ParseTch(TParser& p, const TFasEntry& entry, TFasValues& v) {
  // The unit may come from the TCH unit field, from letters after the number ("50.0 ft"), or from
  // both, in which case they must agree. "true" and "false" are accepted as well, matching the
  // tchInFeet key.
  std::string unitsText = Trim(entry[TFasField::TchUnits]);
  std::optional<bool> feet;
  const auto unitOf = [](std::string_view unit) -> std::optional<bool> {
    if (SameText(unit, "ft") || SameText(unit, "feet") || SameText(unit, "true")) return true;
    if (SameText(unit, "m") || SameText(unit, "metres") || SameText(unit, "meters") || SameText(unit, "false")) {
      return false;
    }
    return std::nullopt;
  };
  if (!unitsText.empty()) {
    feet = unitOf(unitsText);
    if (!feet) p.Refuse(TFasField::TchUnits, "TCH unit " + Quoted(unitsText) + " is neither ft nor m");
  }
  const auto text = p.Required(entry, TFasField::Tch);
  if (!text) return;
  // A unit written after the number.
  std::size_t end = text->size();
  // Scanning back over letters and blanks splits "50.0 ft" into "50.0" and "ft". The scan stops at
  // the first character that is neither.
  const auto letterOrBlank = [](char ch) { return (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z') || ch == ' '; };
  while (end > 0 && letterOrBlank((*text)[end - 1])) --end;
  std::string number = Trim(text->substr(0, end));
  const std::string written = Trim(text->substr(end));
  if (!written.empty()) {
    const std::optional<bool> own = unitOf(written);
    if (!own) {
      p.Refuse(TFasField::Tch, "TCH " + Quoted(*text) + " has a unit that is neither ft nor m");
      return;
    }
    if (feet && *feet != *own) {
      p.Refuse(TFasField::Tch,
               "TCH " + Quoted(*text) + " is not in the TCH unit given (" + std::string(*feet ? "ft" : "m") + ")");
      return;
    }
    feet = own;
  }
  // No unit from either place. The field is refused as missing only when it was empty, because a
  // wrong unit text was already refused above.
  if (!feet) {
    if (unitsText.empty()) p.Refuse(TFasField::TchUnits, "TCH unit is missing (ft or m)", true);
    return;
  }
  v.TchInFeet = *feet;
  // The number is parsed only once the unit is settled, so a refused unit leaves v.Tch unchanged.
  if (const auto value = p.Number(TFasField::Tch, number)) v.Tch = *value;
}

// The kind of block; nothing after refusing a text that names none.
std::optional<TFasKind> ParseKind(TParser& p, const TFasEntry& entry) {
  // An empty kind text counts as SBAS; only a text that names no kind is refused.
  const std::optional<TFasKind> kind = FasKindOfEntry(entry);
  if (!kind)
    p.Refuse(TFasField::Kind, "kind " + Quoted(Trim(entry[TFasField::Kind])) + " is not SBAS, GBAS or GBAS Type 4");
  return kind;
}

// FASVAL or FASLAL of a data set: metres, or "do not use" (nothing).
std::optional<TDecimal> ParseLimit(TParser& p, const TFasEntry& entry, TFasField field) {
  // A missing field is refused and also returns nothing, exactly like "do not use". The recorded
  // refusal is what keeps such an entry from being packed.
  const auto text = p.Required(entry, field);
  if (!text || SameText(*text, FasLimitDoNotUseText)) return std::nullopt;
  return p.Number(field, *text);
}

// The fields that only one kind of block has: an SBAS block's HAL and VAL, a
// data set's length and limits. A kind that was refused leaves them alone.
void ParseKindFields(TParser& p, const TFasEntry& entry, std::optional<TFasKind> kind, TFasValues& v) {
  // With the kind refused it is not known which of these fields belong, so none of them is checked
  // or read.
  if (!kind) return;
  const std::string block = *kind == TFasKind::Sbas ? "an SBAS block" : "a GBAS block";
  // First pass: every kind-only field that this kind lacks is refused if given. For example, HAL
  // on a GBAS block is refused as belonging to SBAS.
  for (const TFasField field :
       {TFasField::Hal, TFasField::Val, TFasField::DataSetLength, TFasField::FasVal, TFasField::FasLal}) {
    if (FasKindHasField(*kind, field)) continue;
    const bool alertLimit = field == TFasField::Hal || field == TFasField::Val;
    p.Absent(entry, field,
             block + " has none: " +
                 (alertLimit ? "HAL and VAL belong to an SBAS block" : "it belongs to a GBAS Type 4 FAS data set"));
  }
  if (FasKindHasField(*kind, TFasField::Hal)) {
    p.Decimal(entry, TFasField::Hal, v.Hal);
    p.Decimal(entry, TFasField::Val, v.Val);
  }
  if (FasKindHasField(*kind, TFasField::FasVal)) {
    // An empty data set length takes GbasDataSetBytes; any other value is refused later by the
    // encoder.
    p.Whole(entry, TFasField::DataSetLength, v.DataSetLength, static_cast<std::int64_t>(GbasDataSetBytes));
    v.FasVal = ParseLimit(p, entry, TFasField::FasVal);
    v.FasLal = ParseLimit(p, entry, TFasField::FasLal);
  }
}

void ParseCrc(TParser& p, const TFasEntry& entry, TFasValues& v) {
  // Blanks anywhere are removed, so "12 34 56 78" is accepted as eight hex digits.
  const std::string text = RemoveSpaces(Trim(entry[TFasField::PublishedCrc]));
  if (text.empty()) return;
  if (text.size() != 8 || !IsHexText(text)) {
    p.Refuse(TFasField::PublishedCrc,
             "published CRC " + Quoted(entry[TFasField::PublishedCrc]) + " is not 8 hex digits");
    return;
  }
  // Bytes 36..39 as written, lowest byte first.
  std::uint32_t crc = 0;
  // The first digit pair becomes the lowest byte: "12345678" gives 0x78563412, the same byte order
  // in which EncodeFasValues reads the computed CRC back.
  for (std::size_t i = 0; i < 4; ++i) {
    const auto byte = static_cast<std::uint32_t>(HexValue(text[2 * i]) * 16 + HexValue(text[2 * i + 1]));
    crc |= byte << (8 * i);
  }
  v.PublishedCrc = crc;
}

// ---- Encoding -------------------------------------------------------------------------------

class TEncoder {
 public:
  TEncoder(const TFasValues& values, TFasEncoding& out) : FOut(out) {
    // Fields already refused while parsing are marked bad, so the checks below skip them and never
    // add a second refusal for the same field.
    for (const TFasRefusal& r : values.Refusals) FBad[Index(r.Field)] = true;
  }

  // Every check that returns a count gives 0 for a bad field, and Delta also gives 0 when its
  // reference field is bad.
  bool Bad(TFasField field) const { return FBad[Index(field)]; }

  // Marking the field bad makes later checks that depend on it, such as a delta on a refused
  // coordinate, give 0 without another message.
  void Refuse(TFasField field, std::string text) {
    FBad[Index(field)] = true;
    FOut.Refusals.push_back({field, std::move(text), false});
  }

  // Notes report roundings only; unlike refusals they never stop the block from being packed.
  void Note(TFasField field, std::string text) { FOut.Notes.push_back({field, std::move(text)}); }

  // A whole number within Lo..Hi.
  unsigned Whole(TFasField field, std::int64_t value, std::int64_t lo, std::int64_t hi, int digits = 1) {
    if (Bad(field)) return 0;
    if (value < lo || value > hi) {
      const auto padded = [digits](std::int64_t v) {
        std::string t = std::to_string(v);
        if (static_cast<int>(t.size()) < digits) t.insert(0, static_cast<std::size_t>(digits) - t.size(), '0');
        return t;
      };
      Refuse(field, Name(field) + ' ' + std::to_string(value) + " is outside " + padded(lo) + ".." + padded(hi));
      return 0;
    }
    return static_cast<unsigned>(value);
  }

  // A whole number within Lo..Hi that is also at most Kept: the values above
  // it fit the field but are reserved or belong to other systems, and the
  // decoder writes them back as if they were not there, so a block made with
  // one would read as a CRC error. Why: the reason told after the value.
  unsigned WholeKept(TFasField field, std::int64_t value, std::int64_t lo, std::int64_t hi, std::int64_t kept,
                     const char* why) {
    // Whole runs first, so a value outside Lo..Hi gets only the range message. Example: an SBAS
    // operation type of 3 lies within 0..15 but above Kept 0, and is refused with Why.
    const unsigned count = Whole(field, value, lo, hi);
    if (Bad(field) || value <= kept) return count;
    Refuse(field, Name(field) + ' ' + std::to_string(value) + why);
    return 0;
  }

  // A decimal quantity checked against its range, then counted in steps of
  // the grid (nearest, halves away from zero): the field's count, which
  // starts at 0 for the grid's lowest value.
  unsigned Quantity(TFasField field, const TDecimal& value, const TGrid& g) {
    if (Bad(field)) return 0;
    if (Compare(value, TDecimal::Scaled(g.Lo, g.Decimals)) < 0 ||
        Compare(value, TDecimal::Scaled(g.Hi, g.Decimals)) > 0) {
      Refuse(field, Name(field) + ' ' + WithUnit(value.Text(), g) + " is outside " + GridText(g.Lo, g) + ".." +
                        WithUnit(GridText(g.Hi, g), g));
      return 0;
    }
    // Example: course width 105.1 m, with step 25 at scale 100, quantizes to 420 quarter-metres
    // (105.00 m). Since it is not exact, a note says "rounded to 105.00 m", and the returned count
    // is 420 - 320 = 100.
    const auto q =
        value.Quantize(static_cast<std::uint32_t>(g.Step), static_cast<std::uint32_t>(PowerOfTen(g.Decimals)));
    if (!q.Exact()) {
      Note(field,
           Name(field) + ' ' + WithUnit(value.Text(), g) + " rounded to " + WithUnit(GridText(q.Count * g.Step, g), g));
    }
    return static_cast<unsigned>(q.Count - g.Lo / g.Step);
  }

  // A position checked against 90 or 180 degrees, then counted in 0.0005 arc
  // second. A value within 10^-12 degree of a count is taken as that count:
  // the decimal-degree texts of most counts never end, and a program that
  // writes a count as a double leaves that much.
  std::int64_t Coordinate(TFasField field, const TParsedCoordinate& c, TCoordinateAxis axis) {
    // The limit is compared in arc seconds: 324000 for latitude, 648000 for longitude.
    if (Bad(field)) return 0;
    const bool latitude = axis == TCoordinateAxis::Latitude;
    const std::int64_t limitSeconds = (latitude ? 90 : 180) * 3600;
    if (Compare(c.Seconds.Abs(), TDecimal::Scaled(limitSeconds, 0)) > 0) {
      Refuse(field, Name(field) + ' ' + c.Entered() + " is beyond " + (latitude ? "90" : "180") + " degrees");
      return 0;
    }
    // Step 1 at scale 2000 counts 0.0005 arc second: 1 second is 2000 counts, 1 degree 7,200,000.
    const auto q = c.Seconds.Quantize(1, 2000);
    // Residual (in counts) <= 10^-12 degree = 7.2e-6 counts.
    if (q.ResidualNum * 10'000'000 > q.ResidualDen * 72) {
      Note(field, Name(field) + ' ' + c.Entered() + " rounded to " + FasCoordinateText(q.Count, axis));
    }
    return q.Count;
  }

  // The delta of an FPAP count from the LTP/FTP count, the longitude taken
  // the short way round; it must be within 1 degree.
  std::int32_t Delta(TFasField field, TFasField ref, std::int64_t fpap, std::int64_t ltp, bool longitude) {
    // A delta is only meaningful when both positions were counted, so either refusal yields 0 with
    // no message.
    if (Bad(field) || Bad(ref)) return 0;
    std::int64_t delta = fpap - ltp;
    // Example: LTP at 179.9 E and FPAP at 179.9 W give a raw delta of -359.8 degrees; adding 360
    // leaves +0.2 degree, which is accepted.
    if (longitude) {
      if (delta > 180 * kCountsPerDegree) delta -= 360 * kCountsPerDegree;
      if (delta < -180 * kCountsPerDegree) delta += 360 * kCountsPerDegree;
    }
    if (delta < kDeltaMin || delta > kDeltaMax) {
      // One count is 0.0005 second, i.e. 5 in units of 10^-4 second, so the limit 7,200,000 counts
      // reads 3600.0000 seconds.
      const auto seconds = [](std::int64_t counts) { return TDecimal::Scaled(counts * 5, 4).Text(); };
      Refuse(field, Name(field) + " is " + seconds(delta) + " seconds from the " + Name(ref) + ", outside " +
                        seconds(kDeltaMin) + ".." + seconds(kDeltaMax) + " seconds (1 degree)");
      return 0;
    }
    // Within one degree the delta fits easily in 32 bits.
    return static_cast<std::int32_t>(delta);
  }

 private:
  TFasEncoding& FOut;
  // One flag per field, indexed like kFields; set from parse refusals and by Refuse.
  std::array<bool, FasFieldCount> FBad{};
};

// Count as a text with the decimals of its grid.
std::string CountText(std::int64_t count, const TGrid& g) { return GridText((count + g.Lo / g.Step) * g.Step, g); }

}  // namespace

// ---- Fields ----------------------------------------------------------------------------------

const TFasFieldInfo& FasFieldInfo(TFasField field) { return kFields[Index(field)]; }

// The Kind hint is the same for every kind. GBAS kinds replace four hints whose meaning differs
// from SBAS; every other field uses the table's hint.
std::string_view FasFieldHint(TFasField field, TFasKind kind) {
  // A form chooses the kind from a list: its hint says what each one gives.
  if (field == TFasField::Kind) return "SBAS 80 hex digits; GBAS block 76; GBAS data set 82 (41 bytes)";
  if (kind != TFasKind::Sbas) {
    switch (field) {
      case TFasField::OperationType: return "0 straight-in, 1 terminal area path, 2 missed approach";
      case TFasField::Provider: return "14 for GBAS only; 0 to 15";
      case TFasField::Designator: return "0 GAST A or B, 1 GAST C, 2 GAST C or D; 3 to 7 spare";
      case TFasField::PathSelector: return "0 to 48; with the VDB frequency it gives the GLS channel";
      default: break;
    }
  }
  return FasFieldInfo(field).Hint;
}

// HAL and VAL belong only to SBAS, and data set length, FASVAL and FASLAL only to the GBAS data
// set; every other field belongs to every kind.
bool FasKindHasField(TFasKind kind, TFasField field) {
  switch (field) {
    case TFasField::Hal:
    case TFasField::Val: return kind == TFasKind::Sbas;
    case TFasField::DataSetLength:
    case TFasField::FasVal:
    case TFasField::FasLal: return kind == TFasKind::GbasDataSet;
    default: return true;
  }
}

// The text is compared with each kind's name using SameText; an empty text means SBAS, and text
// naming no kind gives nothing.
std::optional<TFasKind> FasKindOfEntry(const TFasEntry& entry) {
  const std::string text = Trim(entry[TFasField::Kind]);
  if (text.empty()) return TFasKind::Sbas;
  for (const TFasKind kind : {TFasKind::Sbas, TFasKind::Gbas, TFasKind::GbasDataSet}) {
    if (SameText(text, FasKindName(kind))) return kind;
  }
  return std::nullopt;
}

// Keys must match exactly; "crc" is accepted as a second key for the published CRC.
std::optional<TFasField> FasFieldOfKey(std::string_view key) {
  for (const TFasFieldInfo& f : kFields) {
    if (f.Key == key) return f.Field;
  }
  if (key == "crc") return TFasField::PublishedCrc;
  return std::nullopt;
}

// ---- Values of a decoded block -----------------------------------------------------------------

TFasEntry FasEntryOf(const TFASDBInfo& block) {
  // Degrees are rounded to the nearest count before becoming text, so a decoded double turns back
  // into the same count when the entry is encoded again.
  TFasEntry e;
  const auto count = [](double degrees) { return RoundNearest(degrees * static_cast<double>(kCountsPerDegree)); };
  e[TFasField::OperationType] = std::to_string(block.OperationType());
  e[TFasField::Provider] = std::to_string(block.Provider());
  e[TFasField::Airport] = block.AirportIdent();
  e[TFasField::Runway] = block.RunwayNumber();
  e[TFasField::RunwayLetter] = block.RunwayLetter();
  e[TFasField::Designator] = block.PerfDesignator();
  e[TFasField::Route] = block.RouteLetter();
  e[TFasField::PathSelector] = block.PathSelector();
  e[TFasField::PathIdent] = block.PathIdent();
  e[TFasField::LtpLat] = FasCoordinateText(count(block.LtpFas().LatDeg()), TCoordinateAxis::Latitude);
  e[TFasField::LtpLon] = FasCoordinateText(count(block.LtpFas().LonDeg()), TCoordinateAxis::Longitude);
  e[TFasField::LtpHeight] = FormatFixed(block.LtpHeight(), 1);
  // Only the FPAP longitude is brought into -180..180 degrees; the LTP/FTP longitude is written as
  // counted.
  std::int64_t fpapLon = count(block.FpapFas().LonDeg());
  if (fpapLon > 180 * kCountsPerDegree) fpapLon -= 360 * kCountsPerDegree;
  if (fpapLon < -180 * kCountsPerDegree) fpapLon += 360 * kCountsPerDegree;
  e[TFasField::FpapLat] = FasCoordinateText(count(block.FpapFas().LatDeg()), TCoordinateAxis::Latitude);
  e[TFasField::FpapLon] = FasCoordinateText(fpapLon, TCoordinateAxis::Longitude);
  // TCH is shown with 1 decimal in feet and 2 in metres, matching the two TCH grids.
  e[TFasField::Tch] = FormatFixed(block.Tch(), block.TchInFeet() ? 1 : 2);
  e[TFasField::TchUnits] = block.TchInFeet() ? "ft" : "m";
  e[TFasField::Gpa] = FormatFixed(block.GlidePathAngle(), 2);
  // The entry holds half of FullCourseWidth, the value that kCourseWidthGrid checks.
  e[TFasField::CourseWidth] = FormatFixed(block.FullCourseWidth() / 2, 2);
  e.LengthOffsetNotProvided = !block.LengthOffsetProvided();
  // The length offset text is written only when provided; otherwise the flag alone carries it.
  if (!e.LengthOffsetNotProvided) e[TFasField::LengthOffset] = FormatFixed(block.LengthOffset(), 0);
  // HAL and VAL texts exist only for SBAS blocks and the limits only for data sets, so re-parsing
  // does not refuse them as absent.
  if (!block.IsGbas()) {
    e[TFasField::Hal] = FormatFixed(block.Hal(), 1);
    e[TFasField::Val] = FormatFixed(block.Val(), 1);
  }
  e[TFasField::PublishedCrc] = RemoveSpaces(block.SuppliedCrc());
  // SBAS blocks leave the kind empty, which FasKindOfEntry reads as SBAS.
  if (block.IsGbas()) e[TFasField::Kind] = FasKindName(block.Kind());
  if (block.Kind() == TFasKind::GbasDataSet) {
    e[TFasField::DataSetLength] = std::to_string(block.DataSetLength());
    e[TFasField::FasVal] = block.FasValDoNotUse() ? std::string(FasLimitDoNotUseText) : FormatFixed(block.FasVal(), 1);
    e[TFasField::FasLal] = block.FasLalDoNotUse() ? std::string(FasLimitDoNotUseText) : FormatFixed(block.FasLal(), 1);
  }
  return e;
}

// ---- Parsing ------------------------------------------------------------------------------------

TFasValues ParseFasEntry(const TFasEntry& entry) {
  // Every field is parsed even after refusals, so one pass gathers all the refusals of an entry.
  TFasValues v;
  TParser p(v);
  // The kind first: the fields a block has follow from it.
  const std::optional<TFasKind> kind = ParseKind(p, entry);
  // A refused kind still sets SBAS here; the encoder tells this case apart through the kind's
  // refusal.
  v.Kind = kind.value_or(TFasKind::Sbas);
  // Operation type, designator and path selector default to 0 when empty; the provider has no
  // default and must be given.
  p.Whole(entry, TFasField::OperationType, v.OperationType, 0);
  p.Whole(entry, TFasField::Provider, v.Provider, std::nullopt);
  p.Ident(entry, TFasField::Airport, 3, v.Airport);
  ParseRunway(p, entry, v);
  p.Whole(entry, TFasField::Designator, v.Designator, 0);

  // On refusal v.Route keeps its default value.
  const std::string route = UpperCase(entry[TFasField::Route]);
  const std::string routeTrimmed = Trim(route);
  if (routeTrimmed.empty()) {
    v.Route = ' ';
  } else if (routeTrimmed.size() == 1 && routeTrimmed[0] >= 'A' && routeTrimmed[0] <= 'Z') {
    v.Route = routeTrimmed[0];
  } else {
    p.Refuse(TFasField::Route, "route indicator " + Quoted(entry[TFasField::Route]) + " is not a blank or one letter");
  }

  p.Whole(entry, TFasField::PathSelector, v.PathSelector, 0);
  p.Ident(entry, TFasField::PathIdent, 1, v.PathIdent);
  p.Coordinate(entry, TFasField::LtpLat, TCoordinateAxis::Latitude, v.LtpLat);
  p.Coordinate(entry, TFasField::LtpLon, TCoordinateAxis::Longitude, v.LtpLon);
  p.Decimal(entry, TFasField::LtpHeight, v.LtpHeight);
  p.Coordinate(entry, TFasField::FpapLat, TCoordinateAxis::Latitude, v.FpapLat);
  p.Coordinate(entry, TFasField::FpapLon, TCoordinateAxis::Longitude, v.FpapLon);
  ParseTch(p, entry, v);
  p.Decimal(entry, TFasField::Gpa, v.Gpa);
  p.Decimal(entry, TFasField::CourseWidth, v.CourseWidth);
  // A local value is used because Decimal leaves it unchanged on failure; storing it only when no
  // refusal was added keeps a default from passing as a given offset.
  if (!entry.LengthOffsetNotProvided) {
    TDecimal lengthOffset;
    const std::size_t before = v.Refusals.size();
    p.Decimal(entry, TFasField::LengthOffset, lengthOffset);
    if (v.Refusals.size() == before) v.LengthOffset = lengthOffset;
  }
  // The kind from ParseKind is passed on, not v.Kind, so a refused kind skips the kind-only fields
  // instead of treating them as SBAS.
  ParseKindFields(p, entry, kind, v);
  ParseCrc(p, entry, v);
  return v;
}

// ---- Encoding ------------------------------------------------------------------------------------

TFasEncoding EncodeFasValues(const TFasValues& v) {
  // Parse refusals are copied first; the encoder adds its own after them and sorts everything at
  // the end.
  TFasEncoding out;
  out.Refusals = v.Refusals;
  TEncoder e(v, out);
  TFasFieldCounts& c = out.Counts;
  out.Kind = v.Kind;
  // An SBAS block keeps its own rules; a GBAS block writes every designator
  // and selector as given. With no kind known (its text was refused) only
  // the fields' own ranges are checked.
  const bool kindKnown = !e.Bad(TFasField::Kind);
  // SBAS rules apply only when the kind is SBAS and was not refused, since a refused kind also
  // leaves v.Kind as SBAS.
  const bool sbas = v.Kind == TFasKind::Sbas && kindKnown;
  if (sbas) {
    c.OperationType = e.WholeKept(TFasField::OperationType, v.OperationType, 0, 15, 0,
                                  " is reserved: an SBAS final approach segment is 0 (straight-in)");
  } else {
    // A known GBAS kind keeps 0..2; with the kind unknown, Kept 15 accepts the full field range.
    c.OperationType = e.WholeKept(TFasField::OperationType, v.OperationType, 0, 15, kindKnown ? 2 : 15,
                                  " is spare: a GBAS final approach segment is 0 (straight-in), 1 (terminal area "
                                  "path) or 2 (missed approach)");
  }
  c.Provider = e.Whole(TFasField::Provider, v.Provider, 0, 15);
  c.Airport = v.Airport;
  c.RunwayNumber = e.Whole(TFasField::Runway, v.RunwayNumber, 0, 36, 2);
  // R, C and L become 1, 2 and 3; any other letter, including none, becomes 0.
  c.RunwayLetter = v.RunwayLetter == 'R' ? 1 : v.RunwayLetter == 'C' ? 2 : v.RunwayLetter == 'L' ? 3 : 0;
  // For SBAS, designators above 1 are refused; GBAS kinds accept the full range 0..7.
  c.Designator = e.WholeKept(TFasField::Designator, v.Designator, 0, 7, sbas ? 1 : 7,
                             " is not SBAS: 0 is APV and 1 Category I (2 and 3 are reserved for Category II "
                             "and III, 4 to 7 are spare)");
  c.Route = v.Route;
  // An SBAS block must carry 0; GBAS kinds take any selector in range.
  c.PathSelector = e.WholeKept(TFasField::PathSelector, v.PathSelector, 0, FasMaxPathSelector,
                               sbas ? 0 : FasMaxPathSelector, " tunes a GBAS approach: an SBAS block carries 0");
  c.PathIdent = v.PathIdent;

  // Both positions on the grid first; the deltas are differences of counts.
  const std::int64_t ltpLat = e.Coordinate(TFasField::LtpLat, v.LtpLat, TCoordinateAxis::Latitude);
  const std::int64_t ltpLon = e.Coordinate(TFasField::LtpLon, v.LtpLon, TCoordinateAxis::Longitude);
  c.LtpHeight = e.Quantity(TFasField::LtpHeight, v.LtpHeight, kHeightGrid);
  const std::int64_t fpapLat = e.Coordinate(TFasField::FpapLat, v.FpapLat, TCoordinateAxis::Latitude);
  const std::int64_t fpapLon = e.Coordinate(TFasField::FpapLon, v.FpapLon, TCoordinateAxis::Longitude);
  // Within 180 degrees a count is at most 1,296,000,000, which fits in 32 bits.
  c.LtpLat = static_cast<std::int32_t>(ltpLat);
  c.LtpLon = static_cast<std::int32_t>(ltpLon);
  c.DeltaLat = e.Delta(TFasField::FpapLat, TFasField::LtpLat, fpapLat, ltpLat, false);
  c.DeltaLon = e.Delta(TFasField::FpapLon, TFasField::LtpLon, fpapLon, ltpLon, true);
  // The absolute FPAP counts are kept for display, since the block itself holds only the deltas.
  out.FpapLatCount = fpapLat;
  out.FpapLonCount = fpapLon;

  c.TchMetres = !v.TchInFeet;
  // The grid follows the unit: tenths of a foot or 0.05 m.
  c.Tch = e.Quantity(TFasField::Tch, v.Tch, v.TchInFeet ? kTchFeetGrid : kTchMetresGrid);
  c.Gpa = e.Quantity(TFasField::Gpa, v.Gpa, kGpaGrid);
  c.CourseWidth = e.Quantity(TFasField::CourseWidth, v.CourseWidth, kCourseWidthGrid);
  // Whether the offset was provided comes from the parsed value; when it was not, the field
  // carries LengthOffsetNotProvidedByte.
  out.LengthOffsetProvided = v.LengthOffset.has_value();
  c.LengthOffset = v.LengthOffset ? e.Quantity(TFasField::LengthOffset, *v.LengthOffset, kLengthOffsetGrid)
                                  : LengthOffsetNotProvidedByte;
  // HAL and VAL are counted only for a known SBAS kind; other kinds leave those counts at their
  // defaults.
  if (sbas) {
    c.Hal = e.Quantity(TFasField::Hal, v.Hal, kAlertLimitGrid);
    c.Val = e.Quantity(TFasField::Val, v.Val, kAlertLimitGrid);
  }
  if (v.Kind == TFasKind::GbasDataSet) {
    c.DataSetLength = static_cast<unsigned>(GbasDataSetBytes);
    // The length is always written as GbasDataSetBytes; a different entered value is refused
    // rather than written.
    if (!e.Bad(TFasField::DataSetLength) && v.DataSetLength != c.DataSetLength) {
      e.Refuse(TFasField::DataSetLength, "data set length " + std::to_string(v.DataSetLength) +
                                             " is not 41: a FAS data set of a block, FASVAL and FASLAL is 41 bytes");
    }
    // No value means "do not use", written as FasLimitDoNotUse instead of a count.
    c.FasVal = v.FasVal ? e.Quantity(TFasField::FasVal, *v.FasVal, kFasValGrid) : FasLimitDoNotUse;
    c.FasLal = v.FasLal ? e.Quantity(TFasField::FasLal, *v.FasLal, kFasLalGrid) : FasLimitDoNotUse;
  }

  // Refusals of parsing and of checking, in field order.
  std::stable_sort(out.Refusals.begin(), out.Refusals.end(),
                   [](const TFasRefusal& a, const TFasRefusal& b) { return a.Field < b.Field; });
  // The published CRC is no value of the block: the block is made without it.
  for (const TFasRefusal& r : out.Refusals) {
    // Any refusal other than the published CRC's stops here with no bytes, so a badly written
    // published CRC still lets the block be made, just with no comparison.
    if (r.Field != TFasField::PublishedCrc) return out;
  }
  out.Bytes = PackFasBlock(c, v.Kind);
  out.Hex = FasHexOf(out.Bytes);
  const std::size_t crcAt = FasCrcByte(v.Kind);
  std::uint32_t crc = 0;
  // The CRC is read lowest byte first from FasCrcByte onward, the same order ParseCrc builds, so
  // the two compare directly; CalcCrc is those bytes' hex as they appear in the block.
  for (std::size_t i = 0; i < 4; ++i) crc |= static_cast<std::uint32_t>(out.Bytes[crcAt + i]) << (8 * i);
  out.CalcCrc = out.Hex.substr(2 * crcAt, 8);
  if (v.PublishedCrc) {
    out.CrcMatches = *v.PublishedCrc == crc;
    std::array<std::uint8_t, 4> published{};
    // The published value is split back into bytes, lowest first, so its hex reads in the same
    // order as CalcCrc.
    for (std::size_t i = 0; i < 4; ++i) published[i] = static_cast<std::uint8_t>(*v.PublishedCrc >> (8 * i));
    out.PublishedCrc = FasHexOf(published);
  }
  return out;
}

TFasEncoding EncodeFasEntry(const TFasEntry& entry) { return EncodeFasValues(ParseFasEntry(entry)); }

// ---- Published form ----------------------------------------------------------------------------------

std::vector<TFasPublishedRow> FasPublishedRows(const TFasEncoding& enc) {
  // Rows are built from the counts whatever the refusals: a refused field shows the value of count
  // 0, and the CRC row is empty when nothing was packed.
  const TFasFieldCounts& c = enc.Counts;
  const auto chars = [](const std::array<char, 4>& a) { return std::string(a.data(), a.size()); };
  // The mask keeps the index within the four entries of kLetters.
  static constexpr std::array<std::string_view, 4> kLetters = {"0 (none)", "1 (R)", "2 (C)", "3 (L)"};
  // Runway numbers are shown with two digits: 9 becomes "09".
  std::string runway = std::to_string(c.RunwayNumber);
  if (runway.size() < 2) runway.insert(0, "0");
  // The grid follows the stored TCH unit flag so that the count is read back at the right scale.
  const TGrid& tchGrid = c.TchMetres ? kTchMetresGrid : kTchFeetGrid;
  std::vector<TFasPublishedRow> rows = {
      {"Operation type", FasOperationTypeText(c.OperationType, enc.Kind), ""},
      {"SBAS service provider", FasProviderText(c.Provider), ""},
      {"Airport identifier", chars(c.Airport), ""},
      {"Runway number", runway, ""},
      {"Runway letter", std::string(kLetters[c.RunwayLetter & 3u]), ""},
      {"Approach performance designator", FasDesignatorText(c.Designator, enc.Kind), ""},
      {"Route indicator", c.Route == ' ' ? "blank" : std::string(1, c.Route), ""},
      {"Reference path data selector", std::to_string(c.PathSelector), ""},
      {"Reference path identifier", chars(c.PathIdent), ""},
      {"LTP/FTP latitude", FasCoordinateText(c.LtpLat, TCoordinateAxis::Latitude), ""},
      {"LTP/FTP longitude", FasCoordinateText(c.LtpLon, TCoordinateAxis::Longitude), ""},
      {"LTP/FTP ellipsoidal height", CountText(c.LtpHeight, kHeightGrid), "m"},
      {"FPAP latitude", FasCoordinateText(enc.FpapLatCount, TCoordinateAxis::Latitude), ""},
      {"FPAP longitude", FasCoordinateText(enc.FpapLonCount, TCoordinateAxis::Longitude), ""},
      {"Threshold crossing height", CountText(c.Tch, tchGrid), c.TchMetres ? "m" : "ft"},
      {"TCH units selector", c.TchMetres ? "1 (metres)" : "0 (feet)", ""},
      {"Glide path angle", CountText(c.Gpa, kGpaGrid), "\xB0"},
      {"Course width at threshold", CountText(c.CourseWidth, kCourseWidthGrid), "m"},
      {"Length offset", enc.LengthOffsetProvided ? CountText(c.LengthOffset, kLengthOffsetGrid) : "not provided",
       enc.LengthOffsetProvided ? "m" : ""},
  };
  // Kind-only rows come after the common ones, as the fields do in the block.
  if (enc.Kind == TFasKind::Sbas) {
    rows.push_back({"Horizontal alert limit (HAL)", CountText(c.Hal, kAlertLimitGrid), "m"});
    rows.push_back({"Vertical alert limit (VAL)", CountText(c.Val, kAlertLimitGrid), "m"});
  }
  if (enc.Kind == TFasKind::GbasDataSet) {
    // Count FasLimitDoNotUse shows the "do not use" text with no unit; any other count shows as
    // metres on its grid.
    const auto limit = [](const char* name, unsigned count, const TGrid& g) {
      return count == FasLimitDoNotUse ? TFasPublishedRow{name, std::string(FasLimitDoNotUseText), ""}
                                       : TFasPublishedRow{name, CountText(count, g), "m"};
    };
    rows.push_back({"FAS data set length", std::to_string(c.DataSetLength), "bytes"});
    rows.push_back(limit("FAS vertical alert limit (FASVAL)", c.FasVal, kFasValGrid));
    rows.push_back(limit("FAS lateral alert limit (FASLAL)", c.FasLal, kFasLalGrid));
  }
  // The CRC row is always last, after whichever kind-only rows were added.
  rows.push_back({"CRC remainder", enc.CalcCrc, ""});
  return rows;
}
