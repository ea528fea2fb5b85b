#include "codec/FasDataBlock.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "support/Angles.h"
#include "support/Checksums.h"
#include "support/CoordinateFormats.h"
#include "support/HexBits.h"
#include "support/Position.h"
#include "support/Rounding.h"
#include "support/TextFormat.h"
#include "support/TextHelpers.h"
#include "support/Units.h"

// Row names of the parameter table; the index is the row number shared with the
// comparison list and the comparison file.
const std::array<std::string_view, ParamCount> ParamNames = {
    "OPERATION TYPE",
    "SERVICE PROVIDER IDENTIFIER",
    "AIRPORT IDENTIFIER",
    "RUNWAY",
    "RUNWAY LETTER",
    "APPROACH PERFORMANCE DESIGNATOR",
    "ROUTE INDICATOR",
    "REFERENCE PATH DATA SELECTOR",
    "REFERENCE PATH IDENTIFIER (APPROACH ID)",
    "LTP/FTP LATITUDE",
    "LTP/FTP LONGITUDE",
    "LTP/FTP ELLIPSOIDAL HEIGHT (METERS)",
    "FPAP LATITUDE",
    "FPAP LONGITUDE",
    "THRESHOLD CROSSING HEIGHT (TCH)",
    "TCH UNITS SELECTOR (METERS OR FEET)",
    "GLIDEPATH ANGLE (DEGREES)",
    "COURSE WIDTH (METERS)",
    "LENGTH OFFSET (METERS)",
    "HAL (METERS)",
    "VAL (METERS)",
    "DATA BLOCK",
    "CALCULATED CRC VALUE",
    "SUPPLIED CRC VALUE",
};

// StrCrc32Hex of the identifiers (blanks removed) of three airports whose
// approach data is withheld from display.
const std::string_view RestrictedDigests = "B90C8603#2005D7B9#65387A11";

namespace {

// Bytes 0..35 carry the fields; 36..39 the CRC. A GBAS block has no HAL and
// VAL: its fields end at byte 33, and 34..37 are its CRC.
constexpr std::size_t kDataBytes = ByteCrc;
constexpr std::size_t kGbasDataBytes = ByteHal;
// A Type 4 FAS data set is 41 bytes: its length byte says so.
constexpr unsigned kDataSetLength = GbasDataSetBytes;
// The names of the data set's rows 24..26.
constexpr std::array<std::string_view, ParamCountAll - ParamCount> kDataSetRowNames = {
    "FAS DATA SET LENGTH (BYTES)",
    "FASVAL/APPROACH STATUS (METERS)",
    "FASLAL/APPROACH STATUS (METERS)",
};
// Re-encoded pairs per line of EncodedText.
constexpr std::size_t kPairsPerLine = 10;

// Positions count 0.0005 arc second: degrees x 3600 x 2000 counts.
constexpr double kSecondsPerDegree = 3600;
constexpr double kCountsPerSecond = 2000;
// 180 degrees in counts.
constexpr std::int64_t kHalfTurnCounts = std::int64_t{180} * 3600 * 2000;

// ---- Hex pairs ---------------------------------------------------------------------

constexpr std::array<std::int8_t, 256> MakeHexValues() {
  std::array<std::int8_t, 256> values{};
  for (auto& v : values) v = -1;
  for (int i = 0; i < 10; ++i) values[static_cast<std::size_t>('0' + i)] = static_cast<std::int8_t>(i);
  for (int i = 0; i < 6; ++i) {
    values[static_cast<std::size_t>('A' + i)] = static_cast<std::int8_t>(10 + i);
    values[static_cast<std::size_t>('a' + i)] = static_cast<std::int8_t>(10 + i);
  }
  return values;
}

constexpr std::array<std::int8_t, 256> kHexValues = MakeHexValues();

[[noreturn]] void ThrowBadHex(std::string_view text) {
  std::string message;
  message.reserve(text.size() + 32);
  message += '\'';
  message.append(text);
  message += "' is not a valid hex byte";
  throw EFASDBError(message);
}

// The value of a two-digit hex pair; anything else throws, naming the pair.
std::uint8_t ParsePair(std::string_view pair) {
  if (pair.size() != 2) ThrowBadHex(pair);
  const int hi = HexValue(pair[0]);
  const int lo = HexValue(pair[1]);
  if (hi < 0 || lo < 0) ThrowBadHex(pair);
  return static_cast<std::uint8_t>(hi * 16 + lo);
}

// The N bytes of a decoder's pairs text ("80 BA F6 19"): false when the text,
// without blanks, does not hold exactly 2 N digits. A pair that is not hex
// throws.
template <std::size_t N>
bool PairsToBytes(std::string_view pairs, std::array<std::uint8_t, N>& bytes) {
  std::array<char, 2 * N> digits{};
  std::size_t count = 0;
  for (const char c : pairs) {
    if (c == ' ') continue;
    if (count == digits.size()) return false;
    digits[count++] = c;
  }
  if (count != digits.size()) return false;
  for (std::size_t i = 0; i < N; ++i) bytes[i] = ParsePair(std::string_view(&digits[2 * i], 2));
  return true;
}

void AppendHexByte(std::string& out, std::uint8_t b) {
  out += HexDigits[b >> 4];
  out += HexDigits[b & 0x0F];
}

// Pairs of Count bytes, single blanks between.
std::string HexGroup(const std::uint8_t* bytes, std::size_t count) {
  std::string text;
  text.reserve(3 * count);
  for (std::size_t i = 0; i < count; ++i) {
    if (i > 0) text += ' ';
    AppendHexByte(text, bytes[i]);
  }
  return text;
}

// ---- Identifier characters ------------------------------------------------------------

// 0 and 32 a blank, 1..26 the letters, 48..57 the digits, anything else "?".
char CodeChar(unsigned value) {
  if (value == 0 || value == 32) return ' ';
  if (value >= 1 && value <= 26) return static_cast<char>('A' + (value - 1));
  if (value >= 48 && value <= 57) return static_cast<char>('0' + (value - 48));
  return '?';
}

// Four identifier bytes, lowest first: the lowest holds the last character.
std::string IdentFromBytes(const std::uint8_t* b) {
  return std::string{CodeChar(b[3]), CodeChar(b[2]), CodeChar(b[1]), CodeChar(b[0])};
}

// ---- Field values from bytes ---------------------------------------------------------

void RunwayFromByte(std::uint8_t b, std::string& number, std::string& letter) {
  const unsigned n = b & 0x3Fu;
  number.assign({static_cast<char>('0' + n / 10), static_cast<char>('0' + n % 10)});
  static constexpr std::string_view kLetters[4] = {"", "R", "C", "L"};
  letter.assign(kLetters[b >> 6]);
}

// Counts of 0.0005 arc second in a position's four bytes, lowest first.
std::int32_t AngleCounts(const std::uint8_t* b) {
  const std::uint32_t u = static_cast<std::uint32_t>(b[0]) | (static_cast<std::uint32_t>(b[1]) << 8) |
                          (static_cast<std::uint32_t>(b[2]) << 16) | (static_cast<std::uint32_t>(b[3]) << 24);
  return static_cast<std::int32_t>(u);
}

double AngleFromBytes(const std::uint8_t* b) {
  return static_cast<double>(AngleCounts(b)) / kSecondsPerDegree / kCountsPerSecond;
}

double HeightFromBytes(const std::uint8_t* b) { return (b[0] + 256.0 * b[1]) / 10 - 512; }

// Counts of 0.0005 arc second in a delta's three bytes, lowest first.
std::int32_t DeltaCounts(const std::uint8_t* b) {
  const std::int32_t u = b[0] | (b[1] << 8) | (b[2] << 16);
  // Bit 7 of the third byte is the sign of the 24-bit value.
  return (u & 0x800000) != 0 ? u - 0x1000000 : u;
}

double DeltaFromBytes(const std::uint8_t* b) {
  return static_cast<double>(DeltaCounts(b)) / kSecondsPerDegree / kCountsPerSecond;
}

double TchFromBytes(const std::uint8_t* b) {
  const double v = b[0] + 256.0 * (b[1] & 0x7F);
  return (b[1] & 0x80) == 0 ? v / 10 : v / 20;
}

double GpaFromBytes(const std::uint8_t* b) { return (b[0] + 256.0 * b[1]) / 100; }
double CourseWidthFromByte(std::uint8_t b) { return b * 0.25 + 80; }
double LengthOffsetFromByte(std::uint8_t b) { return b * 8.0; }
double AlertLimitFromByte(std::uint8_t b) { return b * 0.2; }

// ---- Byte values of the encoders ----------------------------------------------------

// The low Count bytes of a rounded value, lowest first. RoundNearest gives
// INT64_MIN for NaN and values beyond 64 bits, whose low bytes are 0.
template <std::size_t Count>
std::array<std::uint8_t, Count> LowBytes(std::int64_t value) {
  const auto u = static_cast<std::uint64_t>(value);
  std::array<std::uint8_t, Count> bytes{};
  for (std::size_t i = 0; i < Count; ++i) bytes[i] = static_cast<std::uint8_t>(u >> (8 * i));
  return bytes;
}

std::array<std::uint8_t, 4> Angle32Bytes(double degrees) {
  return LowBytes<4>(RoundNearest(degrees * kSecondsPerDegree * kCountsPerSecond));
}
std::array<std::uint8_t, 2> HeightBytes(double metres) { return LowBytes<2>(RoundNearest((metres + 512) * 10)); }
std::array<std::uint8_t, 3> DeltaBytes(double degrees) {
  return LowBytes<3>(RoundNearest(degrees * kSecondsPerDegree * kCountsPerSecond));
}
std::array<std::uint8_t, 2> TchBytes(double value, bool inFeet) {
  if (inFeet) return LowBytes<2>(RoundNearest(value * 10));
  auto bytes = LowBytes<2>(RoundNearest(Quantize005(value * 20)));
  bytes[1] |= 0x80;  // units selector: metres
  return bytes;
}
std::array<std::uint8_t, 2> GpaBytes(double degrees) { return LowBytes<2>(RoundNearest(degrees * 100)); }
std::uint8_t CourseWidthByte(double metres) { return LowBytes<1>(RoundNearest((metres - 80) / 0.25))[0]; }
std::uint8_t LengthOffsetByte(double metres) { return LowBytes<1>(RoundNearest(metres / 8))[0]; }
std::uint8_t AlertLimitByte(double metres) { return LowBytes<1>(RoundNearest(metres / 0.2))[0]; }

// Byte 5 from the runway text ("09R"); false when the number left after
// removing "L", "R" and "C" is empty or not all digits, so that the byte is
// left out.
bool RunwayByte(std::string_view text, std::uint8_t& byte) {
  bool hasL = false;
  bool hasR = false;
  bool hasC = false;
  bool anyDigit = false;
  // Only the low six bits are written; reducing as the digits come keeps a long
  // number text from overflowing.
  unsigned low = 0;
  for (const char c : text) {
    if (c == 'L') {
      hasL = true;
    } else if (c == 'R') {
      hasR = true;
    } else if (c == 'C') {
      hasC = true;
    } else if (c >= '0' && c <= '9') {
      anyDigit = true;
      low = (low * 10 + static_cast<unsigned>(c - '0')) & 0x3Fu;
    } else {
      return false;
    }
  }
  if (!anyDigit) return false;
  const unsigned letter = hasL ? 3 : hasR ? 1 : hasC ? 2 : 0;
  byte = static_cast<std::uint8_t>((letter << 6) | low);
  return true;
}

// Byte 6 from the designator and the route indicator. A route character with no
// code cannot be written and throws.
std::uint8_t DesignatorRouteByte(std::string_view designator, std::string_view route, bool allBits = false) {
  const std::string trimmed = Trim(designator);
  if (trimmed.empty()) return 0;
  // An SBAS block writes only designator 1; a GBAS block every digit 0..7.
  unsigned designatorBits = trimmed == "1" ? 1 : 0;
  if (allBits && trimmed.size() == 1 && trimmed[0] >= '0' && trimmed[0] <= '7') {
    designatorBits = static_cast<unsigned>(trimmed[0] - '0');
  }
  // A blank route indicator is code 0 (its code 20 keeps only the low five bits).
  const int code = CharCode(route.empty() ? ' ' : route[0]);
  if (code < 0) {
    throw EFASDBError("'XX' is not a valid hex byte: the route indicator '" + std::string(route) + "' has no code");
  }
  return static_cast<std::uint8_t>(((static_cast<unsigned>(code) & 0x1Fu) << 3) | designatorBits);
}

// ---- CRC-32Q ------------------------------------------------------------------------

constexpr std::uint32_t kCrc32QPolynomial = 0x814141ABu;

// The block CRC feeds each byte in bit-reversed and reflects the result, which
// is the same as running the reflected polynomial least significant bit first
// over the bytes as they stand. One entry per value of the low byte, built by
// the compiler.
constexpr std::array<std::uint32_t, 256> MakeReflectedCrc32QTable() {
  constexpr std::uint32_t reflected = ReverseBits32(kCrc32QPolynomial);
  std::array<std::uint32_t, 256> table{};
  for (std::uint32_t i = 0; i < 256; ++i) {
    std::uint32_t c = i;
    for (int bit = 0; bit < 8; ++bit) c = (c & 1u) != 0 ? (c >> 1) ^ reflected : c >> 1;
    table[i] = c;
  }
  return table;
}

constexpr std::array<std::uint32_t, 256> kReflectedCrc32QTable = MakeReflectedCrc32QTable();

// The bytes of an encoded block, in byte order. Byte 5 can be missing (an
// unwritable runway), so the count may be below 36; identifiers are at most four
// characters, so it never exceeds 36.
struct TEncodedBytes {
  std::array<std::uint8_t, kDataBytes> b{};
  std::size_t n = 0;

  void Put(std::uint8_t value) {
    if (n < b.size()) b[n++] = value;
  }
  template <std::size_t Count>
  void Put(const std::array<std::uint8_t, Count>& values) {
    for (const std::uint8_t v : values) Put(v);
  }
};

// The end of the message for a character with no code, out of line: inlined,
// the compiler copies it from two overlapping 16-byte constants, which lie side
// by side in the binary and read as the misspelt "characteter" there.
[[gnu::noinline]] std::string_view NoCodeTail() { return "' has a character with no code"; }

// Identifier bytes, last character first. A character with no code leaves
// Error set (the first one only) and writes 0 in its place.
void PutIdent(TEncodedBytes& out, std::string_view ident, std::string_view what, std::string& error) {
  for (std::size_t i = ident.size(); i-- > 0;) {
    const int code = CharCode(ident[i]);
    if (code < 0 && error.empty()) {
      error = "'XX' is not a valid hex byte: the " + std::string(what) + " '" + std::string(ident) +
              std::string(NoCodeTail());
    }
    out.Put(static_cast<std::uint8_t>(code < 0 ? 0 : code));
  }
}

// Steps of Quantize005 and Quantize025: the fraction reaching a step adds one
// more grid unit.
constexpr double kSteps005[] = {0.025, 0.075, 0.125, 0.175, 0.225, 0.275, 0.325, 0.375, 0.425, 0.475,
                                0.525, 0.575, 0.625, 0.675, 0.725, 0.775, 0.825, 0.875, 0.925, 0.975};
constexpr double kSteps025[] = {0.125, 0.375, 0.625, 0.875};

template <std::size_t N>
double QuantizeFraction(double x, const double (&steps)[N]) {
  if (x <= 0) return 0;
  const double whole = std::trunc(x);
  const double fraction = x - whole;
  int reached = 0;
  for (const double step : steps) {
    if (fraction < step) break;
    ++reached;
  }
  return whole + reached / static_cast<double>(N);
}

}  // namespace

// ---- Kinds of block ------------------------------------------------------------------

namespace {

// Each kind with its bytes and its name, in the order of TFasKind.
struct TKindInfo {
  TFasKind Kind;
  std::size_t Bytes;
  std::string_view Name;
};
constexpr std::array<TKindInfo, 3> kKinds = {{
    {TFasKind::Sbas, BlockBytes, "SBAS"},
    {TFasKind::Gbas, GbasBlockBytes, "GBAS"},
    {TFasKind::GbasDataSet, GbasDataSetBytes, "GBAS Type 4"},
}};

const TKindInfo& KindInfo(TFasKind kind) { return kKinds[static_cast<std::size_t>(kind)]; }

}  // namespace

std::optional<TFasKind> FasKindOfDigits(std::size_t digits) {
  for (const TKindInfo& k : kKinds) {
    if (digits == 2 * k.Bytes) return k.Kind;
  }
  return std::nullopt;
}

std::size_t HexDigitsOf(TFasKind kind) { return 2 * KindInfo(kind).Bytes; }

std::string_view FasKindName(TFasKind kind) { return KindInfo(kind).Name; }

std::size_t FasCrcByte(TFasKind kind) {
  switch (kind) {
    case TFasKind::Sbas: return kDataBytes;
    case TFasKind::Gbas: return kGbasDataBytes;
    case TFasKind::GbasDataSet: return kGbasDataBytes + 1;
  }
  return kDataBytes;
}

std::string FasProviderText(unsigned provider) {
  static constexpr std::array<std::string_view, 16> kNames = {
      "WAAS",  "EGNOS", "MSAS",  "GAGAN", "SDCM",  "BDSBAS", "KASS",      "A-SBAS",
      "spare", "spare", "spare", "spare", "spare", "spare",  "GBAS only", "any SBAS provider"};
  return std::to_string(provider) + " (" + std::string(kNames[provider & 0x0Fu]) + ")";
}

std::string FasOperationTypeText(unsigned type, TFasKind kind) {
  if (kind == TFasKind::Sbas) return std::to_string(type) + (type == 0 ? " (straight-in)" : " (reserved)");
  static constexpr std::array<std::string_view, 3> kGbas = {"straight-in", "terminal area path", "missed approach"};
  return std::to_string(type) + " (" + std::string(type < kGbas.size() ? kGbas[type] : "spare") + ")";
}

std::string FasDesignatorText(unsigned designator, TFasKind kind) {
  static constexpr std::array<std::string_view, 8> kNames = {
      "APV", "Category I", "reserved, Category II", "reserved, Category III", "spare", "spare", "spare", "spare"};
  static constexpr std::array<std::string_view, 8> kGast = {"GAST A or B", "GAST C", "GAST C or D", "spare",
                                                            "spare",       "spare",  "spare",       "spare"};
  const auto& names = kind == TFasKind::Sbas ? kNames : kGast;
  return std::to_string(designator) + " (" + std::string(names[designator & 0x07u]) + ")";
}

std::string_view ParamName(int index) {
  if (index >= 0 && index < ParamCount) return ParamNames[static_cast<std::size_t>(index)];
  if (index >= ParamCount && index < ParamCountAll)
    return kDataSetRowNames[static_cast<std::size_t>(index - ParamCount)];
  return {};
}

// ---- Codec helpers -----------------------------------------------------------------

int HexValue(char c) { return kHexValues[static_cast<unsigned char>(c)]; }

int CharCode(char ch) {
  if (ch == ' ') return 0x20;
  if (ch >= '0' && ch <= '9') return 0x30 + (ch - '0');
  if (ch >= 'A' && ch <= 'Z') return 0x01 + (ch - 'A');
  return -1;
}

std::string ByteToBits(std::uint8_t value) {
  std::string bits(8, '0');
  for (int i = 0; i < 8; ++i) {
    if ((value & (0x80 >> i)) != 0) bits[static_cast<std::size_t>(i)] = '1';
  }
  return bits;
}

std::string CodeToChar(std::string_view hexText) {
  if (hexText.empty()) return "?";
  unsigned value = 0;
  bool beyondByte = false;
  for (const char c : hexText) {
    const int digit = HexValue(c);
    if (digit < 0) ThrowBadHex(hexText);
    value = value * 16 + static_cast<unsigned>(digit);
    if (value > 0xFF) {
      beyondByte = true;
      value &= 0xFF;
    }
  }
  return std::string(1, beyondByte ? '?' : CodeChar(value));
}

std::string CharToCode(char ch) {
  const int code = CharCode(ch);
  if (code < 0) return "XX";
  std::string text;
  AppendHexByte(text, static_cast<std::uint8_t>(code));
  return text;
}

double Quantize005(double x) { return QuantizeFraction(x, kSteps005); }

double Quantize025(double x) { return QuantizeFraction(x, kSteps025); }

double Quantize8(double x) {
  if (x <= 0) return 0;
  const double q = x / 8;
  double n = std::trunc(q);
  if (q - n >= 0.5) n += 1;
  return 8 * n;
}

// ---- Field decoders ------------------------------------------------------------------

std::string DecodeIdent(std::string_view pairs) {
  std::array<std::uint8_t, 4> b{};
  if (!PairsToBytes(pairs, b)) return {};
  return IdentFromBytes(b.data());
}

std::string DecodeRunway(std::string_view pair) {
  std::array<std::uint8_t, 1> b{};
  if (!PairsToBytes(pair, b)) return {};
  std::string number;
  std::string letter;
  RunwayFromByte(b[0], number, letter);
  return number + letter;
}

void DecodeDesignatorRoute(std::string_view pair, std::string& designator, std::string& route) {
  designator.clear();
  route.clear();
  std::array<std::uint8_t, 1> b{};
  if (!PairsToBytes(pair, b)) return;
  designator.assign(1, static_cast<char>('0' + (b[0] & 0x07)));
  route.assign(1, CodeChar(b[0] >> 3u));
}

std::string DecodePathSelector(std::string_view pair) {
  std::array<std::uint8_t, 1> b{};
  if (!PairsToBytes(pair, b)) return {};
  return b[0] == 0 ? "0" : "1";
}

void DecodeLatLon(std::string_view pairs, double& lat, double& lon) {
  lat = 0;
  lon = 0;
  std::array<std::uint8_t, 8> b{};
  if (!PairsToBytes(pairs, b)) return;
  lat = AngleFromBytes(&b[0]);
  lon = AngleFromBytes(&b[4]);
}

double DecodeHeight(std::string_view pairs) {
  std::array<std::uint8_t, 2> b{};
  return PairsToBytes(pairs, b) ? HeightFromBytes(b.data()) : 0;
}

double DecodeDelta(std::string_view pairs) {
  std::array<std::uint8_t, 3> b{};
  return PairsToBytes(pairs, b) ? DeltaFromBytes(b.data()) : 0;
}

double DecodeTch(std::string_view pairs) {
  std::array<std::uint8_t, 2> b{};
  return PairsToBytes(pairs, b) ? TchFromBytes(b.data()) : 0;
}

double DecodeGpa(std::string_view pairs) {
  std::array<std::uint8_t, 2> b{};
  return PairsToBytes(pairs, b) ? GpaFromBytes(b.data()) : 0;
}

double DecodeCourseWidth(std::string_view pair) {
  std::array<std::uint8_t, 1> b{};
  return PairsToBytes(pair, b) ? CourseWidthFromByte(b[0]) : 0;
}

double DecodeLengthOffset(std::string_view pair) {
  std::array<std::uint8_t, 1> b{};
  return PairsToBytes(pair, b) ? LengthOffsetFromByte(b[0]) : 0;
}

double DecodeAlertLimit(std::string_view pair) {
  std::array<std::uint8_t, 1> b{};
  return PairsToBytes(pair, b) ? AlertLimitFromByte(b[0]) : 0;
}

// ---- Field encoders ------------------------------------------------------------------

std::string EncodeIdent(std::string_view ident) {
  std::string text;
  for (std::size_t i = ident.size(); i-- > 0;) {
    if (!text.empty()) text += ' ';
    text += CharToCode(ident[i]);
  }
  return text;
}

std::string EncodeRunway(std::string_view runwayText) {
  std::uint8_t b = 0;
  return RunwayByte(runwayText, b) ? HexGroup(&b, 1) : std::string();
}

std::string EncodeDesignatorRoute(std::string_view designator, std::string_view route) {
  const std::uint8_t b = DesignatorRouteByte(designator, route);
  return HexGroup(&b, 1);
}

std::string EncodePathSelector() { return "00"; }

std::string EncodeAngle32(double degrees) {
  const auto b = Angle32Bytes(degrees);
  return HexGroup(b.data(), b.size());
}

std::string EncodeHeight(double metres) {
  const auto b = HeightBytes(metres);
  return HexGroup(b.data(), b.size());
}

std::string EncodeDelta(double degrees) {
  const auto b = DeltaBytes(degrees);
  return HexGroup(b.data(), b.size());
}

std::string EncodeTch(double value, bool inFeet) {
  const auto b = TchBytes(value, inFeet);
  return HexGroup(b.data(), b.size());
}

std::string EncodeGpa(double degrees) {
  const auto b = GpaBytes(degrees);
  return HexGroup(b.data(), b.size());
}

std::string EncodeCourseWidth(double metres) {
  const std::uint8_t b = CourseWidthByte(metres);
  return HexGroup(&b, 1);
}

std::string EncodeLengthOffset(double metres) {
  const std::uint8_t b = LengthOffsetByte(metres);
  return HexGroup(&b, 1);
}

std::string EncodeAlertLimit(double metres) {
  const std::uint8_t b = AlertLimitByte(metres);
  return HexGroup(&b, 1);
}

// ---- CRC-32Q -------------------------------------------------------------------------

std::uint32_t FasCrc(std::span<const std::uint8_t> dataBytes) {
  // The block's bytes are written with the first transmitted bit as bit 0
  // while CRC-32Q runs most significant bit first: CRC-32Q of the bit-reversed
  // bytes, reflected (ReverseBits32). The reflected table gives the reflected
  // value directly.
  std::uint32_t reflected = 0;
  for (const std::uint8_t b : dataBytes) {
    reflected = (reflected >> 8) ^ kReflectedCrc32QTable[(reflected ^ b) & 0xFFu];
  }
  return reflected;
}

// Written lowest byte first (SwapBytes32).
std::string FasCrcText(std::span<const std::uint8_t> dataBytes) { return HexBytes32(SwapBytes32(FasCrc(dataBytes))); }

// ---- Field counts to bytes -------------------------------------------------------------

std::array<std::uint8_t, BlockBytes> PackFasFields(const TFasFieldCounts& c) {
  std::array<std::uint8_t, BlockBytes> b{};
  const auto put = [&b](std::size_t first, std::int64_t value, std::size_t count) {
    const auto bits = static_cast<std::uint64_t>(value);
    for (std::size_t i = 0; i < count; ++i) b[first + i] = static_cast<std::uint8_t>(bits >> (8 * i));
  };
  // Identifiers are held last character first.
  const auto ident = [&b](std::size_t first, const std::array<char, 4>& chars) {
    for (std::size_t i = 0; i < chars.size(); ++i) {
      const int code = CharCode(chars[chars.size() - 1 - i]);
      b[first + i] = static_cast<std::uint8_t>(code < 0 ? 0 : code);
    }
  };
  b[ByteProvider] = static_cast<std::uint8_t>(((c.Provider & 0x0Fu) << 4) | (c.OperationType & 0x0Fu));
  ident(ByteAirport, c.Airport);
  b[ByteRunway] = static_cast<std::uint8_t>(((c.RunwayLetter & 0x03u) << 6) | (c.RunwayNumber & 0x3Fu));
  // A blank route indicator is code 0 (its code 20 keeps only the low five bits).
  const int route = c.Route == ' ' ? 0 : CharCode(c.Route);
  b[ByteDesignatorRoute] =
      static_cast<std::uint8_t>(((static_cast<unsigned>(route < 0 ? 0 : route) & 0x1Fu) << 3) | (c.Designator & 0x07u));
  b[BytePathSelector] = static_cast<std::uint8_t>(c.PathSelector);
  ident(BytePathIdent, c.PathIdent);
  put(ByteLtpLat, c.LtpLat, 4);
  put(ByteLtpLon, c.LtpLon, 4);
  put(ByteLtpHeight, c.LtpHeight, 2);
  put(ByteDeltaLat, c.DeltaLat, 3);
  put(ByteDeltaLon, c.DeltaLon, 3);
  put(ByteTch, (c.Tch & 0x7FFFu) | (c.TchMetres ? 0x8000u : 0u), 2);
  put(ByteGpa, c.Gpa, 2);
  b[ByteCourseWidth] = static_cast<std::uint8_t>(c.CourseWidth);
  b[ByteLengthOffset] = static_cast<std::uint8_t>(c.LengthOffset);
  b[ByteHal] = static_cast<std::uint8_t>(c.Hal);
  b[ByteVal] = static_cast<std::uint8_t>(c.Val);
  return b;
}

std::vector<std::uint8_t> PackFasBlock(const TFasFieldCounts& counts, TFasKind kind) {
  const std::array<std::uint8_t, BlockBytes> fields = PackFasFields(counts);
  // A GBAS block's fields end before HAL and VAL; the CRC follows them.
  const std::size_t crcAt = FasCrcByte(kind);
  std::vector<std::uint8_t> out;
  out.reserve(GbasDataSetBytes);
  if (kind == TFasKind::GbasDataSet) out.push_back(static_cast<std::uint8_t>(counts.DataSetLength));
  const std::size_t first = out.size();
  out.insert(out.end(), fields.begin(), fields.begin() + static_cast<std::ptrdiff_t>(crcAt - first));
  const std::uint32_t crc = FasCrc(std::span<const std::uint8_t>(out.data() + first, crcAt - first));
  for (std::size_t i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(crc >> (8 * i)));
  if (kind == TFasKind::GbasDataSet) {
    out.push_back(static_cast<std::uint8_t>(counts.FasVal));
    out.push_back(static_cast<std::uint8_t>(counts.FasLal));
  }
  return out;
}

std::string FasHexOf(std::span<const std::uint8_t> bytes) {
  std::string hex;
  hex.reserve(2 * bytes.size());
  for (const std::uint8_t b : bytes) AppendHexByte(hex, b);
  return hex;
}

// ---- TFASDBInfo ----------------------------------------------------------------------

TFASDBInfo::TFASDBInfo(std::string_view text) { FRoundTrip = Decode(text); }

// Runs once, from the constructor, on the initial values of every field.
bool TFASDBInfo::Decode(std::string_view text) {
  // The text without blanks, carriage returns and line feeds must be 76, 80
  // or 82 characters, which tell its kind; tabs and anything else count.
  const std::string input = RemoveWhiteSpace(text);
  const std::optional<TFasKind> kind = FasKindOfDigits(input.size());
  if (!kind) return false;
  FKind = *kind;
  const bool gbas = FKind != TFasKind::Sbas;
  const std::size_t inputBytes = input.size() / 2;
  // A data set's block starts after its length byte.
  const std::size_t first = FKind == TFasKind::GbasDataSet ? 1 : 0;
  const std::size_t dataBytes = gbas ? kGbasDataBytes : kDataBytes;

  FDecoding = true;
  // Decoding ends on every way out, an exception included.
  struct TDecodingReset {
    bool& flag;
    ~TDecodingReset() { flag = false; }
  } decodingReset{FDecoding};

  // A pair as the caller wrote it, so that an error names it so: byte I of
  // the input, and byte I of the block.
  const auto inputPair = [&input](std::size_t i) { return std::string_view(input).substr(2 * i, 2); };
  const auto pair = [&inputPair, first](std::size_t i) { return inputPair(first + i); };

  FBlockText.resize(3 * inputBytes);
  for (std::size_t i = 0; i < inputBytes; ++i) {
    FBlockText[3 * i] = ' ';
    FBlockText[3 * i + 1] = UpperAscii(input[2 * i]);
    FBlockText[3 * i + 2] = UpperAscii(input[2 * i + 1]);
  }

  // Every digit a field is read from must be hex, and the first bad pair is
  // the one named: a data set's length byte, byte 0's first digit (when the
  // pair, trimmed, keeps both characters), then bytes 1..35 (1..33 of a GBAS
  // block), then a data set's FASVAL and FASLAL. An SBAS block's byte 0 second
  // digit is never read and the CRC bytes are kept as text, so nothing there
  // can fail; a GBAS block's operation type is that digit.
  if (FKind == TFasKind::GbasDataSet) FDataSetLength = ParsePair(inputPair(0));
  SetProvider(pair(ByteProvider));
  if (gbas) FOperationType = ParsePair(pair(ByteProvider)) & 0x0F;
  std::array<std::uint8_t, kDataBytes> b{};
  for (std::size_t i = ByteAirport; i < dataBytes; ++i) b[i] = ParsePair(pair(i));
  if (FKind == TFasKind::GbasDataSet) {
    FFasVal = ParsePair(inputPair(inputBytes - 2));
    FFasLal = ParsePair(inputPair(inputBytes - 1));
    if (FDataSetLength != kDataSetLength) FRangeError = true;
  }

  FAirportIdent = IdentFromBytes(&b[ByteAirport]);
  RestrictTest();
  RunwayFromByte(b[ByteRunway], FRunwayNumber, FRunwayLetter);
  FPerfDesignator.assign(1, static_cast<char>('0' + (b[ByteDesignatorRoute] & 0x07)));
  FRouteLetter.assign(1, CodeChar(b[ByteDesignatorRoute] >> 3u));
  if (gbas) {
    // A GBAS block's selector is a number 0..48 that picks the approach.
    FPathSelector = std::to_string(b[BytePathSelector]);
    if (b[BytePathSelector] > FasMaxPathSelector) FRangeError = true;
  } else {
    SetPathSelector(pair(BytePathSelector));
  }
  FPathIdent = IdentFromBytes(&b[BytePathIdent]);

  TWPRec scratch;
  scratch.SetDeg(AngleFromBytes(&b[ByteLtpLat]), AngleFromBytes(&b[ByteLtpLon]));
  SetLtpHeight(HeightFromBytes(&b[ByteLtpHeight]));
  SetLtp(scratch, true);
  // The FPAP is the LTP as decoded (not rounded) plus the deltas, its
  // longitude taken across 180 degrees: an LTP at 179.99 E with a delta of
  // +0.03 degree has its FPAP at 179.98 W, not at 180.02 E. Whether the sum
  // passes 180 is decided on the counts, so that an FPAP on the meridian
  // itself stays at 180 E or W, whichever way the sum of the doubles rounds.
  const double deltaLat = DeltaFromBytes(&b[ByteDeltaLat]);
  const double deltaLon = DeltaFromBytes(&b[ByteDeltaLon]);
  const std::int64_t fpapLonCounts = std::int64_t{AngleCounts(&b[ByteLtpLon])} + DeltaCounts(&b[ByteDeltaLon]);
  double fpapLon = FLtp.LonDeg() + deltaLon;
  // One turn is enough: 32 bits reach about 298 degrees, a delta 1.17. The
  // difference is exact (a sum between 180 and 720 less 360).
  if (fpapLonCounts > kHalfTurnCounts) {
    fpapLon -= 360;
  } else if (fpapLonCounts < -kHalfTurnCounts) {
    fpapLon += 360;
  }
  scratch.SetDeg(FLtp.LatDeg() + deltaLat, fpapLon);
  SetFpap(scratch);

  SetTch(pair(ByteTchUnits), TchFromBytes(&b[ByteTch]));
  SetGlidePathAngle(GpaFromBytes(&b[ByteGpa]));
  SetCourseWidth(2 * CourseWidthFromByte(b[ByteCourseWidth]));
  SetLengthOffset(LengthOffsetFromByte(b[ByteLengthOffset]));
  if (!gbas) {
    FHal = AlertLimitFromByte(b[ByteHal]);
    FVal = AlertLimitFromByte(b[ByteVal]);
  }
  if (FHal < 0 || FVal < 0 || FRestrictHits > 0) FRangeError = true;

  // The four CRC bytes as they stand in BlockText, which has their blanks between.
  FSuppliedCrc.assign(FBlockText, 3 * (first + dataBytes) + 1, 3 * 4 - 1);

  FDecoding = false;
  Encode();

  // The re-encoded pairs and the supplied CRC against the input as written.
  const bool same = RemoveWhiteSpace(FEncodedText) == input;
  FDecodedOk = !FAirportIdent.empty() && FValid && CrcOk() && same;
  return same;
}

void TFASDBInfo::RestrictTest() {
  FRestrictHits = 0;
  const std::string digest = StrCrc32Hex(RemoveSpaces(FAirportIdent));
  if (!digest.empty()) {
    const std::size_t at = RestrictedDigests.find(digest);
    if (at != std::string_view::npos) FRestrictHits = static_cast<int>(at) + 1;
  }
  if (FRestrictHits != 0 || FAirportIdent.size() < 2) return;

  // Identifiers of whole regions by their first two letters (codes U, X and Y).
  const int first = CharCode(FAirportIdent[0]);
  const int second = CharCode(FAirportIdent[1]);
  const auto oneOf = [second](std::initializer_list<int> codes) {
    for (const int c : codes) {
      if (c == second) return true;
    }
    return false;
  };
  if (first == 0x15 &&
      oneOf({0x01, 0x02, 0x04, 0x05, 0x08, 0x09, 0x0C, 0x0D, 0x0E, 0x0F, 0x12, 0x13, 0x14, 0x15, 0x17})) {
    ++FRestrictHits;
  } else if (first == 0x18 && oneOf({0x0C, 0x12, 0x15, 0x17})) {
    ++FRestrictHits;
  } else if (first == 0x19 && second == 0x18) {
    ++FRestrictHits;
  }
}

// ---- Setters -------------------------------------------------------------------------
//
// The numeric setters do nothing for a value equal to the stored one; otherwise
// they store it, re-encode and then check it. A failed check raises RangeError,
// which nothing clears.

void TFASDBInfo::SetProvider(std::string_view byteText) {
  FOperationType = 0;
  FProvider = 1;
  const std::string trimmed = Trim(byteText);
  if (trimmed.size() == 2) {
    const int digit = HexValue(trimmed[0]);
    if (digit < 0) ThrowBadHex(byteText);
    FProvider = digit;
  }
  Encode();
}

void TFASDBInfo::SetPathSelector(std::string_view byteText) {
  FPathSelector = DecodePathSelector(byteText);
  if (FPathSelector != "0") FRangeError = true;
  Encode();
}

void TFASDBInfo::SetLtp(const TWPRec& pos, bool posValid) {
  FLtp.Assign(pos);
  FLtpFas.Assign(FLtp);
  FLtpFas.RoundSeconds();
  FLtpTextsSet = false;
  FLtpValid = posValid;
  Encode();
  // 32 bits hold latitudes and longitudes of up to about 298 degrees. Judged
  // on the FAS grid, as shown and encoded.
  if (!FLtpValid || std::fabs(FLtpFas.LatDeg()) > 90 || std::fabs(FLtpFas.LonDeg()) > 180) FRangeError = true;
}

void TFASDBInfo::SetFpap(const TWPRec& pos) {
  FFpap.Assign(pos);
  FFpapFas.Assign(FFpap);
  FFpapFas.RoundSeconds();
  FFpapTextsSet = false;
  Encode();
  // An LTP near a pole plus a delta can pass it (the longitude was taken
  // across 180 degrees by the caller). Judged on the FAS grid, where 89.98
  // plus 0.02 degree is 90 exactly and not a rounding above it.
  if (std::fabs(FFpapFas.LatDeg()) > 90) FRangeError = true;
}

void TFASDBInfo::SetLtpHeight(double value) {
  if (value == FLtpHeight) return;
  FLtpHeight = value;
  Encode();
  if (FLtpHeight < -512 || FLtpHeight > 6041.5) FRangeError = true;
}

void TFASDBInfo::SetTch(std::string_view byteText, double value) {
  // The units come from bit 7 of byte 29 even when the value is unchanged.
  std::array<std::uint8_t, 1> b{};
  if (!PairsToBytes(byteText, b)) ThrowBadHex(byteText);
  FTchInFeet = (b[0] & 0x80) == 0;
  if (value == FTch) return;
  FTch = value;
  Encode();
  // The largest 15-bit counts: 32767 x 0.1 ft and 32767 x 0.05 m.
  if (FTch < 0 || FTch > (FTchInFeet ? 3276.7 : 1638.35)) FRangeError = true;
}

void TFASDBInfo::SetGlidePathAngle(double value) {
  if (value == FGlidePathAngle) return;
  FGlidePathAngle = value;
  Encode();
  if (FGlidePathAngle < 0 || FGlidePathAngle > 90) FRangeError = true;
}

void TFASDBInfo::SetLengthOffset(double value) {
  if (value == FLengthOffset) return;
  FLengthOffset = value;
  Encode();
  // Byte 255 (2040 m) is no length offset but says that none is provided.
  const double quantized = Quantize8(FLengthOffset);
  if (quantized < 0 || (quantized > 2032 && quantized != LengthOffsetNotProvidedM)) FRangeError = true;
}

void TFASDBInfo::SetCourseWidth(double fullWidth) {
  if (fullWidth == FFullCourseWidth) return;
  FFullCourseWidth = fullWidth;
  Encode();
  const double width = Quantize025(FFullCourseWidth / 2);
  if (width < 80 || width > 143.75) FRangeError = true;
}

// ---- Encoding and CRC ----------------------------------------------------------------

void TFASDBInfo::Encode() {
  if (FDecoding) return;
  FCalcCrc.clear();
  FValid = false;
  FEncodedText.clear();
  if (!FLtp.Valid() || !FFpap.Valid() || !FLtpFas.Valid() || !FFpapFas.Valid()) return;

  // The longitude delta taken across 180 degrees, as the FPAP was.
  FFpapDelta.SetDeg(FFpap.LatDeg() - FLtp.LatDeg(), WrapLongitude(FFpap.LonDeg() - FLtp.LonDeg()));
  FFpapDelta.RoundSeconds();
  if (std::fabs(FFpapDelta.LatDeg()) > 1 || std::fabs(FFpapDelta.LonDeg()) > 1) FRangeError = true;

  // An identifier character with no code is reported once every field has
  // been written, after a route indicator that cannot be written.
  std::string identError;
  TEncodedBytes out;
  const bool gbas = FKind != TFasKind::Sbas;
  out.Put(static_cast<std::uint8_t>(((FProvider & 0x0F) << 4) | (FOperationType & 0x0F)));
  PutIdent(out, FAirportIdent, "airport identifier", identError);
  std::uint8_t runway = 0;
  if (RunwayByte(RunwayText(), runway)) out.Put(runway);
  out.Put(DesignatorRouteByte(FPerfDesignator, FRouteLetter, gbas));
  // The reference path data selector: an SBAS block's is 0, a GBAS block's its number.
  out.Put(gbas ? static_cast<std::uint8_t>(std::strtoul(FPathSelector.c_str(), nullptr, 10) & 0xFFu) : std::uint8_t{0});
  PutIdent(out, FPathIdent, "reference path identifier", identError);
  out.Put(Angle32Bytes(FLtpFas.LatDeg()));
  out.Put(Angle32Bytes(FLtpFas.LonDeg()));
  out.Put(HeightBytes(FLtpHeight));
  out.Put(DeltaBytes(FFpapDelta.LatDeg()));
  out.Put(DeltaBytes(FFpapDelta.LonDeg()));
  out.Put(TchBytes(FTch, FTchInFeet));
  out.Put(GpaBytes(FGlidePathAngle));
  out.Put(CourseWidthByte(Quantize025(FFullCourseWidth / 2)));
  out.Put(LengthOffsetByte(Quantize8(FLengthOffset)));
  if (!gbas) {
    out.Put(AlertLimitByte(FHal));
    out.Put(AlertLimitByte(FVal));
  }
  if (!identError.empty()) throw EFASDBError(identError);

  FCalcCrc = FasCrcText(std::span<const std::uint8_t>(out.b.data(), out.n));
  FValid = !FRangeError && !FCalcCrc.empty();

  // Lines of ten pairs, each pair followed by a blank; the supplied CRC ends the
  // last line, so the round trip covers the data bytes only (and a data set's
  // length byte before them, its FASVAL and FASLAL after the CRC).
  std::array<char, 3 * (kDataBytes + 1) + 2 * ((kDataBytes + 1) / kPairsPerLine)> pairs{};
  std::size_t length = 0;
  std::size_t onLine = 0;
  const auto putPair = [&](std::uint8_t byte) {
    pairs[length++] = HexDigits[byte >> 4];
    pairs[length++] = HexDigits[byte & 0x0F];
    pairs[length++] = ' ';
    if (++onLine == kPairsPerLine) {
      pairs[length++] = '\r';
      pairs[length++] = '\n';
      onLine = 0;
    }
  };
  const bool dataSet = FKind == TFasKind::GbasDataSet;
  if (dataSet) putPair(static_cast<std::uint8_t>(FDataSetLength));
  for (std::size_t i = 0; i < out.n; ++i) putPair(out.b[i]);
  FEncodedText.reserve(length + FSuppliedCrc.size() + 8);
  FEncodedText.assign(pairs.data(), length);
  FEncodedText += FSuppliedCrc;
  if (dataSet) {
    for (const unsigned limit : {FFasVal, FFasLal}) {
      FEncodedText += ' ';
      AppendHexByte(FEncodedText, static_cast<std::uint8_t>(limit));
    }
  }
  if (onLine > 0 || !FSuppliedCrc.empty()) FEncodedText += "\r\n";
}

bool TFASDBInfo::CrcOk() const { return SameText(RemoveSpaces(FCalcCrc), RemoveSpaces(FSuppliedCrc)); }

// ---- Parameter rows ------------------------------------------------------------------

std::string TFASDBInfo::PositionText(int index) const {
  const bool ltp = index == 9 || index == 10;
  const bool latitude = index == 9 || index == 12;
  // Formatted on the first request and kept (see the members for why).
  bool& set = ltp ? FLtpTextsSet : FFpapTextsSet;
  std::string& latText = ltp ? FLtpLatText : FFpapLatText;
  std::string& lonText = ltp ? FLtpLonText : FFpapLonText;
  if (!set) {
    const std::string text = FormatPosition(4, ltp ? FLtpFas : FFpapFas);
    latText = ExtractWord(1, text, ' ');
    lonText = ExtractWord(2, text, ' ');
    set = true;
  }
  return latitude ? latText : lonText;
}

std::string TFASDBInfo::ParamText(int index) const {
  // Only the four known providers of an SBAS block, and no restricted
  // airport, may be shown.
  FValid = (FKind != TFasKind::Sbas || FProvider <= 3) && FRestrictHits == 0;
  if (!FValid) return "???";
  if (!HasRow(index)) return {};
  if (FKind != TFasKind::Sbas) {
    std::string text = GbasParamText(index);
    if (!text.empty()) return text;
  }
  switch (index) {
    case 0: return "0";
    case 1: {
      static constexpr std::string_view kProviders[4] = {"0 (WAAS)", "1 (EGNOS)", "2 (MSAS)", "3 (GAGAN)"};
      return std::string(kProviders[static_cast<std::size_t>(FProvider)]);  // 0..3, checked above
    }
    case 2: return FAirportIdent;
    case 3: return FRunwayNumber;
    case 4:
      if (FRunwayLetter == "R") return "1 (RIGHT)";
      if (FRunwayLetter == "C") return "2 (CENTRE)";
      if (FRunwayLetter == "L") return "3 (LEFT)";
      return "0 (NONE)";
    case 5: return FPerfDesignator;
    case 6: return RouteIndicator();
    case 7: return FPathSelector;
    case 8: return FPathIdent;
    case 9:
    case 10:
    case 12:
    case 13: return PositionText(index);
    case 11: return FloatToStrDot(1, FLtpHeight);
    case 14: return FloatToStrDot(FTchInFeet ? 1 : 2, FTch);
    case 15: return FTchInFeet ? "0 (feet)" : "1 (metres)";
    case 16: return FloatToStrDot(2, FGlidePathAngle);
    case 17: return FloatToStrDot(2, Quantize025(FFullCourseWidth / 2));
    case 18: return LengthOffsetProvided() ? FloatToStrDot(0, Quantize8(FLengthOffset)) : "not provided";
    case 19: return FloatToStrDot(1, FHal);
    case 20: return FloatToStrDot(1, FVal);
    case RowDataBlock: return RemoveSpaces(FBlockText);
    case RowCalcCrc: return RemoveSpaces(FCalcCrc);
    case RowSuppliedCrc: return RemoveSpaces(FSuppliedCrc);
    default: return {};
  }
}

bool TFASDBInfo::HasRow(int index) const {
  if (index < 0 || index >= ParamCountAll) return false;
  if (index < ParamCount) return FKind == TFasKind::Sbas || (index != RowHal && index != RowVal);
  return FKind == TFasKind::GbasDataSet;
}

std::string TFASDBInfo::GbasParamText(int index) const {
  switch (index) {
    // Operation type 0 reads as an SBAS block's, so that twins compare equal.
    case 0: return FOperationType == 0 ? "0" : FasOperationTypeText(static_cast<unsigned>(FOperationType), FKind);
    case 1: return FasProviderText(static_cast<unsigned>(FProvider));
    case 5:
      return FasDesignatorText(FPerfDesignator.empty() ? 0 : static_cast<unsigned>(FPerfDesignator[0] - '0'), FKind);
    case RowDataSetLength: return std::to_string(FDataSetLength);
    case RowFasVal:
      return FFasVal == FasLimitDoNotUse ? "do not use vertical guidance (FF)" : FloatToStrDot(1, FasVal());
    case RowFasLal: return FFasLal == FasLimitDoNotUse ? "do not use the approach (FF)" : FloatToStrDot(1, FasLal());
    default: return {};
  }
}

double TFASDBInfo::TchFeet() const { return FTchInFeet ? FTch : MetresToFeet(FTch); }
