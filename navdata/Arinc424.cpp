#include "navdata/Arinc424.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "codec/FasDataBlock.h"
#include "support/Rounding.h"
#include "support/TextFormat.h"
#include "support/TextHelpers.h"

namespace {

// ---- Record layout ---------------------------------------------------------------

// A field of the primary record: its columns (1-based, inclusive) and the name
// that fault messages give it.
struct TField {
  std::size_t First;
  std::size_t Last;
  std::string_view Name;
  constexpr std::size_t Width() const { return Last - First + 1; }
};

constexpr TField kAreaCode{2, 4, "area code"};
constexpr TField kAirport{7, 10, "airport identifier"};
constexpr TField kIcaoCode{11, 12, "ICAO code"};
constexpr TField kApproachId{14, 19, "approach procedure identifier"};
constexpr TField kRunway{20, 24, "runway"};
constexpr TField kOperationType{25, 26, "operation type"};
constexpr TField kRoute{28, 28, "route indicator"};
constexpr TField kProvider{29, 30, "SBAS service provider"};
constexpr TField kSelector{31, 32, "reference path data selector"};
constexpr TField kPathIdent{33, 36, "reference path identifier"};
constexpr TField kDesignator{37, 37, "approach performance designator"};
constexpr TField kLtpLat{38, 48, "LTP/FTP latitude"};
constexpr TField kLtpLon{49, 60, "LTP/FTP longitude"};
constexpr TField kHeight{61, 66, "LTP/FTP ellipsoidal height"};
constexpr TField kGpa{67, 70, "glide path angle"};
constexpr TField kFpapLat{71, 81, "FPAP latitude"};
constexpr TField kFpapLon{82, 93, "FPAP longitude"};
constexpr TField kCourseWidth{94, 98, "course width"};
constexpr TField kLengthOffset{99, 102, "length offset"};
constexpr TField kTch{103, 108, "TCH"};
constexpr TField kTchUnits{109, 109, "TCH units"};
constexpr TField kHal{110, 112, "HAL"};
constexpr TField kVal{113, 115, "VAL"};
constexpr TField kCrc{116, 123, "CRC remainder"};
constexpr TField kRecordNumber{124, 128, "file record number"};
constexpr TField kCycle{129, 132, "cycle"};

// Fields of a continuation record of application type E.
constexpr TField kApplication{28, 28, "application type"};
constexpr TField kFpapOrthoHeight{35, 40, "FPAP orthometric height"};
constexpr TField kLtpOrthoHeight{41, 46, "LTP/FTP orthometric height"};
constexpr TField kApproachType{47, 56, "approach type"};

// Key columns that tell the record kind.
constexpr std::size_t kRecordTypeColumn = 1;     // S standard, T tailored
constexpr std::size_t kSectionColumn = 5;        // P airport, H heliport
constexpr std::size_t kSubsectionColumn = 13;    // P path point
constexpr std::size_t kContinuationColumn = 27;  // 0, 1 primary; 2-9, A-Z continuation

// Coordinates: one count of the block is 0.0005 arc second; a record writes
// seconds with 4 decimals, so one count is 5 of the record's units.
constexpr std::int64_t kCountsPerDegree = 3600 * 2000;
constexpr std::int64_t kTicksPerSecond = 10000;
constexpr std::int64_t kTicksPerCount = 5;
// Delta FPAP: 24-bit two's complement counts.
constexpr std::int64_t kDeltaMin = -(std::int64_t{1} << 23);
constexpr std::int64_t kDeltaMax = (std::int64_t{1} << 23) - 1;
// LTP/FTP height: the block counts 0.1 m above -512 m in 16 bits.
constexpr std::int64_t kHeightOffset = 5120;
// TCH: 15 bits of count.
constexpr std::int64_t kTchMaxCount = 0x7FFF;

// A quantity written in 10^-Decimals of Unit, which the block holds as
// (value - Lo) / Grid in one field: it must lie in Lo..Hi and be Lo plus a
// multiple of Grid.
struct TQuantity {
  int Decimals;
  std::string_view Unit;  // " m", " ft", or "" for a bare number
  std::int64_t Grid;
  std::int64_t Lo;
  std::int64_t Hi;
};

constexpr TQuantity kHeightQty{1, " m", 1, -kHeightOffset, 0xFFFF - kHeightOffset};
constexpr TQuantity kCourseWidthQty{2, " m", 25, 8000, 8000 + 25 * 0xFF};
constexpr TQuantity kLengthOffsetQty{0, " m", 8, 0, 8 * 0xFF};
constexpr TQuantity kTchFeetQty{1, " ft", 1, 0, kTchMaxCount};
constexpr TQuantity kTchMetresQty{2, " m", 5, 0, 5 * kTchMaxCount};
constexpr TQuantity kAlertLimitQty{1, " m", 2, 0, 2 * 0xFF};
constexpr TQuantity kNibbleQty{0, "", 1, 0, 15};
constexpr TQuantity kByteQty{0, "", 1, 0, 0xFF};
constexpr TQuantity kRunwayNumberQty{0, "", 1, 0, 63};
constexpr TQuantity kDesignatorQty{0, "", 1, 0, 7};

// ---- Small text helpers ----------------------------------------------------------

// Line without its trailing carriage returns and line feeds.
std::string_view WithoutLineEnd(std::string_view line) {
  while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.remove_suffix(1);
  return line;
}

// The character in Column (1-based); a blank past the end of the line.
char ColumnOf(std::string_view line, std::size_t column) { return column <= line.size() ? line[column - 1] : ' '; }

std::string_view TrimBlanks(std::string_view s) {
  s = TrimTrailingBlanks(s);
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  return s;
}

bool IsUpperLetter(char c) { return c >= 'A' && c <= 'Z'; }

// The value of a text of decimal digits (at most 18, so it cannot overflow).
std::int64_t DigitValue(std::string_view digits) {
  std::int64_t value = 0;
  for (const char c : digits) value = value * 10 + (c - '0');
  return value;
}

void AppendInt(std::string& out, std::int64_t value) {
  std::array<char, 24> buf{};
  const auto res = std::to_chars(buf.data(), buf.data() + buf.size(), value);
  out.append(buf.data(), res.ptr);
}

// Value, a non-negative integer, as exactly Width digits with leading zeros.
std::string ZeroPadded(std::int64_t value, std::size_t width) {
  std::string digits;
  AppendInt(digits, value);
  if (digits.size() < width) digits.insert(0, width - digits.size(), '0');
  return digits;
}

// Value counted in 10^-Decimals, written exactly: (-223, 1) is "-22.3",
// (10670, 2) is "106.70". Integer arithmetic only, so nothing is rounded.
std::string ScaledText(std::int64_t value, int decimals) {
  std::string text;
  if (value < 0) text += '-';
  const std::uint64_t magnitude = value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
  std::string digits = ZeroPadded(static_cast<std::int64_t>(magnitude), static_cast<std::size_t>(decimals) + 1);
  const std::size_t point = digits.size() - static_cast<std::size_t>(decimals);
  text.append(digits, 0, point);
  if (decimals > 0) {
    text += '.';
    text.append(digits, point, std::string::npos);
  }
  return text;
}

// Text as a message quotes it: control characters (a NUL byte among them,
// which would end the message wherever it is read as a C string) as "?".
std::string Shown(std::string_view text) {
  std::string shown(text);
  for (char& c : shown) {
    if ((c >= 0 && c < ' ') || c == 0x7F) c = '?';
  }
  return shown;
}

// Printable ASCII only, so that a line of binary bytes does not put them into
// a message.
bool IsPrintable(std::string_view s) {
  for (const char c : s) {
    if (c < ' ' || c > '~') return false;
  }
  return true;
}

// "KBTV R01 (line 17)", "KBTV R01", "line 17" or "": how fault messages name a
// record. Parts that are blank or not printable are left out.
std::string RecordName(std::string_view airport, std::string_view approach, std::int64_t lineNumber) {
  std::string name;
  for (std::string_view part : {TrimBlanks(airport), TrimBlanks(approach)}) {
    if (part.empty() || !IsPrintable(part)) continue;
    if (!name.empty()) name += ' ';
    name.append(part);
  }
  if (lineNumber > 0) {
    const bool named = !name.empty();
    name += named ? " (line " : "line ";
    AppendInt(name, lineNumber);
    if (named) name += ')';
  }
  return name;
}

[[noreturn]] void ThrowFault(std::string_view recordName, std::string_view what, TPathPointRecord record = {}) {
  std::string message;
  message.reserve(recordName.size() + what.size() + 2);
  if (!recordName.empty()) {
    message.append(recordName);
    message += ": ";
  }
  message.append(what);
  throw EArincError(message, std::move(record));
}

// A coordinate as it reads to a procedure designer: "N44 27 51.9665".
std::string DmsText(char hemisphere, std::int64_t deg, std::int64_t min, std::int64_t sec, std::int64_t frac,
                    std::size_t degreeDigits) {
  std::string text(1, hemisphere);
  text += ZeroPadded(deg, degreeDigits);
  text += ' ';
  text += ZeroPadded(min, 2);
  text += ' ';
  text += ZeroPadded(sec, 2);
  text += '.';
  text += ZeroPadded(frac, 4);
  return text;
}

// ---- Reading a primary record ----------------------------------------------------

class TRecordReader {
 public:
  TRecordReader(std::string_view line, std::int64_t lineNumber) : FLineNumber(lineNumber) {
    FCols.fill(' ');
    for (std::size_t i = 0; i < line.size() && i < FCols.size(); ++i) FCols[i] = line[i];
  }

  std::string_view Text(const TField& f) const { return {FCols.data() + f.First - 1, f.Width()}; }

  // The record's fields other than its block, trailing blanks removed. With
  // Printable, bytes other than printable ASCII become "?", so that a damaged
  // line puts no control characters into a list or an output line.
  TPathPointRecord Fields(bool printable) const {
    const auto text = [this, printable](const TField& f) {
      std::string t(TrimTrailingBlanks(Text(f)));
      if (printable) {
        for (char& c : t) {
          if (c < ' ' || c > '~') c = '?';
        }
      }
      return t;
    };
    TPathPointRecord r;
    r.Airport = text(kAirport);
    r.ApproachId = text(kApproachId);
    r.Runway = text(kRunway);
    r.PathIdent = text(kPathIdent);
    r.RecordNumber = text(kRecordNumber);
    r.Cycle = text(kCycle);
    r.Line = FLineNumber;
    return r;
  }

  // The record's name is made only for a fault, so a clean record costs no text.
  [[noreturn]] void Fail(std::string_view what) const {
    ThrowFault(RecordName(Text(kAirport), Text(kApproachId), FLineNumber), what, Fields(true));
  }

  // "glide path angle '04O0'": a field with its text as written.
  std::string Quoted(const TField& f) const {
    std::string s(f.Name);
    s += " '";
    s += Shown(Text(f));
    s += '\'';
    return s;
  }

  [[noreturn]] void FailNotANumber(const TField& f) const { Fail(Quoted(f) + " is not a number"); }

  // The field's digits as a number.
  std::int64_t Number(const TField& f) const {
    const std::string_view text = Text(f);
    if (!IsDigitText(text)) FailNotANumber(f);
    return DigitValue(text);
  }

  // Value of field F (in 10^-Decimals of the unit) checked against Q: the
  // block's count, (value - Lo) / Grid.
  std::int64_t Count(const TField& f, std::int64_t value, const TQuantity& q) const {
    if (value < q.Lo || value > q.Hi) {
      Fail(std::string(f.Name) + ' ' + ScaledText(value, q.Decimals) + std::string(q.Unit) + " is outside " +
           ScaledText(q.Lo, q.Decimals) + ".." + ScaledText(q.Hi, q.Decimals) + std::string(q.Unit));
    }
    if ((value - q.Lo) % q.Grid != 0) {
      Fail(std::string(f.Name) + ' ' + ScaledText(value, q.Decimals) + std::string(q.Unit) + " is not a multiple of " +
           ScaledText(q.Grid, q.Decimals) + std::string(q.Unit));
    }
    return (value - q.Lo) / q.Grid;
  }

  std::int64_t NumberCount(const TField& f, const TQuantity& q) const { return Count(f, Number(f), q); }

  // An identifier of the block: letters and digits, left-justified, blanks
  // after.
  std::array<char, 4> Ident(const TField& f) const {
    const std::string_view text = Text(f);
    bool blankSeen = false;
    bool ok = text.front() != ' ';
    for (const char c : text) {
      if (c == ' ') {
        blankSeen = true;
      } else if (blankSeen || CharCode(c) < 0) {
        ok = false;
      }
    }
    if (!ok) Fail(Quoted(f) + " is not letters and digits followed by blanks");
    std::array<char, 4> chars{};
    for (std::size_t i = 0; i < chars.size(); ++i) chars[i] = text[i];
    return chars;
  }

  // A coordinate field as a signed count of 0.0005 arc second, north and east
  // positive. DegreeDigits is 2 for a latitude, 3 for a longitude.
  std::int64_t Coordinate(const TField& f, std::size_t degreeDigits) const {
    const bool latitude = degreeDigits == 2;
    const char positive = latitude ? 'N' : 'E';
    const char negative = latitude ? 'S' : 'W';
    const std::int64_t maxDegrees = latitude ? 90 : 180;
    const std::string_view text = Text(f);
    const char hemisphere = text.front();
    if (hemisphere != positive && hemisphere != negative) {
      Fail(Quoted(f) + " does not begin with " + positive + " or " + negative);
    }
    const std::string_view digits = text.substr(1);
    if (!IsDigitText(digits)) FailNotANumber(f);
    const std::int64_t deg = DigitValue(digits.substr(0, degreeDigits));
    const std::int64_t min = DigitValue(digits.substr(degreeDigits, 2));
    const std::int64_t sec = DigitValue(digits.substr(degreeDigits + 2, 2));
    const std::int64_t frac = DigitValue(digits.substr(degreeDigits + 4, 4));
    const auto dms = [&] { return std::string(f.Name) + ' ' + DmsText(hemisphere, deg, min, sec, frac, degreeDigits); };
    if (min > 59) Fail(dms() + " has minutes above 59");
    if (sec > 59) Fail(dms() + " has seconds above 59");
    const std::int64_t ticks = ((deg * 60 + min) * 60 + sec) * kTicksPerSecond + frac;
    if (ticks > maxDegrees * 3600 * kTicksPerSecond) {
      Fail(dms() + " is beyond " + std::to_string(maxDegrees) + " degrees");
    }
    if (ticks % kTicksPerCount != 0) Fail(dms() + " is not a multiple of 0.0005 seconds");
    const std::int64_t count = ticks / kTicksPerCount;
    return hemisphere == negative ? -count : count;
  }

  // The delta FPAP count of field F (the FPAP coordinate) from the LTP/FTP
  // coordinate of field Ref. Longitudes are taken the short way round, so an
  // approach across the 180 degree meridian has a small delta.
  std::int64_t Delta(const TField& f, std::int64_t fpap, const TField& ref, std::int64_t ltp, bool longitude) const {
    std::int64_t delta = fpap - ltp;
    if (longitude) {
      if (delta > 180 * kCountsPerDegree) delta -= 360 * kCountsPerDegree;
      if (delta < -180 * kCountsPerDegree) delta += 360 * kCountsPerDegree;
    }
    if (delta < kDeltaMin || delta > kDeltaMax) {
      Fail(std::string(f.Name) + " is " + ScaledText(delta * kTicksPerCount, 4) + " seconds from the " +
           std::string(ref.Name) + ", outside " + ScaledText(kDeltaMin * kTicksPerCount, 4) + ".." +
           ScaledText(kDeltaMax * kTicksPerCount, 4) + " seconds");
    }
    return delta;
  }

 private:
  std::array<char, ArincRecordLength> FCols{};
  std::int64_t FLineNumber;
};

// ---- Writing a primary record ----------------------------------------------------

class TRecordWriter {
 public:
  explicit TRecordWriter(std::string name) : FRecord(ArincRecordLength, ' '), FName(std::move(name)) {}

  [[noreturn]] void Fail(std::string_view what) const { ThrowFault(FName, what); }

  // Text left-justified in the field's columns.
  void Put(const TField& f, std::string_view text) {
    if (text.size() > f.Width()) {
      Fail(std::string(f.Name) + " '" + Shown(text) + "' is longer than " + std::to_string(f.Width()) + " characters");
    }
    FRecord.replace(f.First - 1, text.size(), text);
  }

  void PutColumn(std::size_t column, char c) { FRecord[column - 1] = c; }

  // Value as the field's width of digits with leading zeros.
  void PutDigits(const TField& f, std::int64_t value) {
    const std::string digits = ZeroPadded(value, f.Width());
    if (value < 0 || digits.size() > f.Width()) {
      Fail(std::string(f.Name) + ' ' + std::to_string(value) + " does not fit in " + std::to_string(f.Width()) +
           " digits");
    }
    Put(f, digits);
  }

  // Count (0.0005 arc second, north or east positive) as a coordinate field.
  void PutCoordinate(const TField& f, std::int64_t count, std::size_t degreeDigits) {
    const bool latitude = degreeDigits == 2;
    const std::int64_t maxDegrees = latitude ? 90 : 180;
    const std::int64_t magnitude = count < 0 ? -count : count;
    if (magnitude > maxDegrees * kCountsPerDegree) {
      Fail(std::string(f.Name) + ' ' + FormatFixed(static_cast<double>(count) / kCountsPerDegree, 6) +
           " degrees is beyond " + std::to_string(maxDegrees) + " degrees");
    }
    const std::int64_t ticks = magnitude * kTicksPerCount;
    const std::int64_t seconds = ticks / kTicksPerSecond;
    const char hemisphere = latitude ? (count < 0 ? 'S' : 'N') : (count < 0 ? 'W' : 'E');
    std::string text =
        DmsText(hemisphere, seconds / 3600, seconds / 60 % 60, seconds % 60, ticks % kTicksPerSecond, degreeDigits);
    std::erase(text, ' ');
    std::erase(text, '.');
    Put(f, text);
  }

  // A decoded double as the integer count it stands for, Value x Scale. The
  // decoded values are exact multiples of 1 / Scale, so rounding only removes
  // binary noise. A value no block field can hold (NaN, or beyond 2^40 counts)
  // is refused before it reaches integer arithmetic.
  std::int64_t Count(double value, double scale, std::string_view name) const {
    const double scaled = value * scale;
    if (!(std::fabs(scaled) < 0x1p40)) Fail(std::string(name) + " cannot be written");
    return RoundNearest(scaled);
  }

  const std::string& Record() const { return FRecord; }

 private:
  std::string FRecord;
  std::string FName;
};

}  // namespace

// ---- Faults ----------------------------------------------------------------------

EArincError::EArincError(const std::string& message, TPathPointRecord record)
    : std::runtime_error(message), FRecord(std::make_shared<const TPathPointRecord>(std::move(record))) {}

// ---- Classification --------------------------------------------------------------

std::string_view WithoutByteOrderMark(std::string_view line, std::int64_t lineNumber) noexcept {
  constexpr std::string_view kMark = "\xEF\xBB\xBF";
  if (lineNumber == 1 && line.starts_with(kMark)) line.remove_prefix(kMark.size());
  return line;
}

TArincLineKind ClassifyArincLine(std::string_view line) noexcept {
  line = WithoutLineEnd(line);
  const char recordType = ColumnOf(line, kRecordTypeColumn);
  const char section = ColumnOf(line, kSectionColumn);
  if ((recordType != 'S' && recordType != 'T') || (section != 'P' && section != 'H') ||
      ColumnOf(line, kSubsectionColumn) != 'P') {
    return TArincLineKind::Other;
  }
  const char continuation = ColumnOf(line, kContinuationColumn);
  if (continuation == '0' || continuation == '1') return TArincLineKind::PathPoint;
  if ((continuation >= '2' && continuation <= '9') || IsUpperLetter(continuation)) {
    return TArincLineKind::PathPointContinuation;
  }
  return TArincLineKind::Other;
}

// ---- Reading ---------------------------------------------------------------------

TPathPointRecord ReadPathPoint(std::string_view line, std::int64_t lineNumber) {
  line = WithoutLineEnd(line);
  const TRecordReader r(line, lineNumber);
  const TArincLineKind kind = ClassifyArincLine(line);
  if (kind == TArincLineKind::Other) {
    ThrowFault(RecordName({}, {}, lineNumber), "not an SBAS path point primary record", r.Fields(true));
  }
  if (kind == TArincLineKind::PathPointContinuation) {
    r.Fail("a path point continuation record, not a primary record");
  }
  if (line.size() > ArincRecordLength) {
    r.Fail("record has " + std::to_string(line.size()) + " characters, more than " + std::to_string(ArincRecordLength));
  }
  // Trailing blanks may be missing, but the CRC remainder never is blank: a
  // line that ends before it was cut short, whatever its fields would say.
  if (line.size() < kCrc.Last) {
    r.Fail("the line is cut short: " + std::to_string(line.size()) + " characters, where a record has " +
           std::to_string(ArincRecordLength));
  }

  // The fields as the counts of the block, packed once all are read.
  TFasFieldCounts c;
  c.Airport = r.Ident(kAirport);

  const std::string_view runway = r.Text(kRunway);
  const char letter = runway[4];
  if (runway.substr(0, 2) != "RW" || !IsDigitText(runway.substr(2, 2)) ||
      (letter != 'L' && letter != 'C' && letter != 'R' && letter != ' ')) {
    r.Fail(r.Quoted(kRunway) + " is not RW, two digits and L, C, R or a blank");
  }
  const std::int64_t runwayNumber = r.Count(TField{kRunway.First + 2, kRunway.First + 3, "runway number"},
                                            DigitValue(runway.substr(2, 2)), kRunwayNumberQty);
  const int letterCode = letter == 'R' ? 1 : letter == 'C' ? 2 : letter == 'L' ? 3 : 0;
  c.RunwayNumber = static_cast<unsigned>(runwayNumber);
  c.RunwayLetter = static_cast<unsigned>(letterCode);

  c.OperationType = static_cast<unsigned>(r.NumberCount(kOperationType, kNibbleQty));

  const char route = r.Text(kRoute).front();
  if (route != ' ' && !IsUpperLetter(route)) r.Fail(r.Quoted(kRoute) + " is not a letter or a blank");
  c.Route = route;

  c.Provider = static_cast<unsigned>(r.NumberCount(kProvider, kNibbleQty));
  c.PathSelector = static_cast<unsigned>(r.NumberCount(kSelector, kByteQty));
  c.PathIdent = r.Ident(kPathIdent);
  c.Designator = static_cast<unsigned>(r.NumberCount(kDesignator, kDesignatorQty));

  const std::int64_t ltpLat = r.Coordinate(kLtpLat, 2);
  const std::int64_t ltpLon = r.Coordinate(kLtpLon, 3);
  // Within 90 and 180 degrees, so within 32 bits.
  c.LtpLat = static_cast<std::int32_t>(ltpLat);
  c.LtpLon = static_cast<std::int32_t>(ltpLon);

  const std::string_view height = r.Text(kHeight);
  if ((height.front() != '+' && height.front() != '-') || !IsDigitText(height.substr(1))) r.FailNotANumber(kHeight);
  const std::int64_t heightValue = (height.front() == '-' ? -1 : 1) * DigitValue(height.substr(1));
  c.LtpHeight = static_cast<unsigned>(r.Count(kHeight, heightValue, kHeightQty));

  c.Gpa = static_cast<unsigned>(r.Number(kGpa));

  const std::int64_t fpapLat = r.Coordinate(kFpapLat, 2);
  const std::int64_t fpapLon = r.Coordinate(kFpapLon, 3);
  c.DeltaLat = static_cast<std::int32_t>(r.Delta(kFpapLat, fpapLat, kLtpLat, ltpLat, false));
  c.DeltaLon = static_cast<std::int32_t>(r.Delta(kFpapLon, fpapLon, kLtpLon, ltpLon, true));

  c.CourseWidth = static_cast<unsigned>(r.NumberCount(kCourseWidth, kCourseWidthQty));
  c.LengthOffset = static_cast<unsigned>(r.NumberCount(kLengthOffset, kLengthOffsetQty));

  // The units decide how the TCH digits read, so they are checked first.
  const char units = r.Text(kTchUnits).front();
  if (units != 'F' && units != 'M') r.Fail(r.Quoted(kTchUnits) + " is neither F (feet) nor M (metres)");
  const bool metres = units == 'M';
  c.Tch = static_cast<unsigned>(r.NumberCount(kTch, metres ? kTchMetresQty : kTchFeetQty));
  c.TchMetres = metres;

  c.Hal = static_cast<unsigned>(r.NumberCount(kHal, kAlertLimitQty));
  c.Val = static_cast<unsigned>(r.NumberCount(kVal, kAlertLimitQty));

  // The record's CRC remainder stands as bytes 36..39, whatever it is.
  std::array<std::uint8_t, BlockBytes> block = PackFasFields(c);

  const std::string_view crc = r.Text(kCrc);
  for (std::size_t i = 0; i < 4; ++i) {
    const int high = HexValue(crc[2 * i]);
    const int low = HexValue(crc[2 * i + 1]);
    if (high < 0 || low < 0) r.Fail(r.Quoted(kCrc) + " is not 8 hex digits");
    block[ByteCrc + i] = static_cast<std::uint8_t>(high * 16 + low);
  }

  TPathPointRecord record = r.Fields(false);
  record.BlockHex = FasHexOf(block);
  return record;
}

std::optional<TPathPointContinuation> ReadPathPointContinuation(std::string_view line) {
  line = WithoutLineEnd(line);
  if (ClassifyArincLine(line) != TArincLineKind::PathPointContinuation) return std::nullopt;
  const TRecordReader r(line, 0);
  if (r.Text(kApplication).front() != 'E') return std::nullopt;
  TPathPointContinuation c;
  c.ApproachType = TrimTrailingBlanks(r.Text(kApproachType));
  for (char& ch : c.ApproachType) {
    if (ch < ' ' || ch > '~') ch = '?';
  }
  // A sign and five digits, tenths of a metre; anything else is left out.
  const auto height = [&r](const TField& f) -> std::optional<std::int32_t> {
    const std::string_view text = r.Text(f);
    if ((text.front() != '+' && text.front() != '-') || !IsDigitText(text.substr(1))) return std::nullopt;
    const auto value = static_cast<std::int32_t>(DigitValue(text.substr(1)));
    return text.front() == '-' ? -value : value;
  };
  c.FpapOrthoHeight = height(kFpapOrthoHeight);
  c.LtpOrthoHeight = height(kLtpOrthoHeight);
  return c;
}

// ---- Writing ---------------------------------------------------------------------

std::string WritePathPoint(const TFASDBInfo& block, const TPathPointKeys& keys) {
  TRecordWriter w(RecordName(block.AirportIdent(), keys.ApproachId, 0));
  // A block that passes the round trip has every field decoded, identifiers
  // and route of characters that have codes, and bytes that its fields give
  // back.
  if (!block.RoundTrip()) w.Fail("the block does not re-encode to its own digits");

  w.PutColumn(kRecordTypeColumn, 'S');
  w.Put(kAreaCode, keys.AreaCode);
  w.PutColumn(kSectionColumn, 'P');
  w.Put(kAirport, block.AirportIdent());
  w.Put(kIcaoCode, keys.IcaoCode);
  w.PutColumn(kSubsectionColumn, 'P');
  w.Put(kApproachId, keys.ApproachId);
  w.Put(kRunway, "RW" + block.RunwayNumber() + (block.RunwayLetter().empty() ? " " : block.RunwayLetter()));
  w.PutDigits(kOperationType, block.OperationType());
  w.PutColumn(kContinuationColumn, '0');
  w.Put(kRoute, block.RouteLetter());
  w.PutDigits(kProvider, block.Provider());
  w.Put(kSelector, "0" + block.PathSelector());
  w.Put(kPathIdent, block.PathIdent());
  w.Put(kDesignator, block.PerfDesignator());

  // Bytes 12..19 are written from the snapped LTP/FTP and bytes 22..27 from the
  // snapped delta, so the FPAP is written as LTP/FTP plus delta, count for count.
  const std::int64_t ltpLat = w.Count(block.LtpFas().LatDeg(), kCountsPerDegree, kLtpLat.Name);
  const std::int64_t ltpLon = w.Count(block.LtpFas().LonDeg(), kCountsPerDegree, kLtpLon.Name);
  w.PutCoordinate(kLtpLat, ltpLat, 2);
  w.PutCoordinate(kLtpLon, ltpLon, 3);

  const std::int64_t height = w.Count(block.LtpHeight(), 10, kHeight.Name);
  w.Put(kHeight, std::string(1, height < 0 ? '-' : '+') + ZeroPadded(height < 0 ? -height : height, 5));

  const std::int64_t gpa = w.Count(block.GlidePathAngle(), 100, kGpa.Name);
  if (gpa < 0 || gpa > 9999) {
    w.Fail("glide path angle " + FormatFixed(block.GlidePathAngle(), 2) + " degrees is above 99.99 degrees");
  }
  w.PutDigits(kGpa, gpa);

  std::int64_t fpapLon = ltpLon + w.Count(block.FpapDelta().LonDeg(), kCountsPerDegree, kFpapLon.Name);
  // Back into -180..180 degrees for an approach across the 180 degree meridian.
  if (fpapLon > 180 * kCountsPerDegree) fpapLon -= 360 * kCountsPerDegree;
  if (fpapLon < -180 * kCountsPerDegree) fpapLon += 360 * kCountsPerDegree;
  w.PutCoordinate(kFpapLat, ltpLat + w.Count(block.FpapDelta().LatDeg(), kCountsPerDegree, kFpapLat.Name), 2);
  w.PutCoordinate(kFpapLon, fpapLon, 3);

  w.PutDigits(kCourseWidth, w.Count(block.FullCourseWidth(), 50, kCourseWidth.Name));  // half the full width, in 0.01 m
  w.PutDigits(kLengthOffset, w.Count(block.LengthOffset(), 1, kLengthOffset.Name));
  if (block.TchInFeet()) {
    w.PutDigits(kTch, w.Count(block.Tch(), 10, kTch.Name));
    w.Put(kTchUnits, "F");
  } else {
    w.PutDigits(kTch, w.Count(block.Tch(), 20, kTch.Name) * 5);  // 0.05 m counts as 0.01 m
    w.Put(kTchUnits, "M");
  }
  w.PutDigits(kHal, w.Count(block.Hal(), 10, kHal.Name));
  w.PutDigits(kVal, w.Count(block.Val(), 10, kVal.Name));

  const std::string crc = UpperCase(RemoveSpaces(block.SuppliedCrc()));
  if (crc.size() != 8 || !IsHexText(crc)) w.Fail("CRC '" + block.SuppliedCrc() + "' is not 8 hex digits");
  w.Put(kCrc, crc);
  w.Put(kRecordNumber, keys.RecordNumber);
  w.Put(kCycle, keys.Cycle);
  return w.Record();
}
