#include "support/uMisc.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>

#include "support/DMSConv.h"
#include "support/TextFormat.h"
#include "support/uCalcs.h"

namespace {

// The reflected CRC-32 table (IEEE 802.3, polynomial EDB88320), computed
// once by the compiler.
constexpr std::array<std::uint32_t, 256> makeCrcTable() {
  std::array<std::uint32_t, 256> t{};
  for (std::uint32_t n = 0; n < 256; ++n) {
    std::uint32_t c = n;
    for (int k = 0; k < 8; ++k) c = (c & 1u) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    t[n] = c;
  }
  return t;
}
constexpr std::array<std::uint32_t, 256> CrcTable = makeCrcTable();
static_assert(CrcTable[1] == 0x77073096u && CrcTable[255] == 0x2D02EF8Du);

constexpr char32_t Replacement = 0xFFFD;

// Code points of the bytes 80..9F in Windows-1252; 0 where the code page
// defines no character.
constexpr std::array<char32_t, 32> High1252 = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  //
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,       //
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  //
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {  // the code page never goes beyond the basic plane
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

constexpr bool isWhiteSpace(char c) { return c == ' ' || c == '\r' || c == '\n'; }

// One flag per byte value: 1 for a character that a copy keeps, 0 for one it drops.
using TKeptChars = std::array<unsigned char, 256>;

template <class TKeep>
constexpr TKeptChars keptChars(TKeep keep) {
  TKeptChars kept{};
  for (std::size_t b = 0; b < kept.size(); ++b) kept[b] = keep(static_cast<char>(b)) ? 1 : 0;
  return kept;
}

constexpr TKeptChars NotBlank = keptChars([](char c) { return c != ' '; });
constexpr TKeptChars NotWhiteSpace = keptChars([](char c) { return !isWhiteSpace(c); });
constexpr TKeptChars UpperHexDigit = keptChars([](char c) { return HexDigits.find(c) != std::string_view::npos; });

// The characters of S that Kept flags, in order. The text is sized once and
// each character written through a plain pointer, then kept or overwritten by
// the next as its flag says: appending them one by one, or testing each
// against a list, took half as long again, and the block decoder removes white
// space from its input, its re-encoded text and its data block row every time.
std::string copyKept(std::string_view s, const TKeptChars& kept) {
  std::string out(s.size(), '\0');
  char* const data = out.data();
  std::size_t n = 0;
  for (const char c : s) {
    data[n] = c;
    n += kept[static_cast<unsigned char>(c)];
  }
  out.resize(n);
  return out;
}

}  // namespace

// ---- Checksums and bits -----------------------------------------------------

std::uint32_t Crc32Buffer(const void* data, std::int32_t count, std::uint32_t crc) {
  const auto* p = static_cast<const unsigned char*>(data);
  for (std::int32_t i = 0; i < count; ++i) crc = CrcTable[(crc ^ p[i]) & 0xFFu] ^ (crc >> 8);
  return crc;
}

std::int32_t StrCrc32(std::string_view s) {
  if (s.empty()) return 0;
  std::uint32_t crc = 0xFFFFFFFFu;
  // Texts longer than 2^31 bytes are fed in pieces.
  while (!s.empty()) {
    const std::size_t n = std::min<std::size_t>(s.size(), 0x40000000u);
    crc = Crc32Buffer(s.data(), static_cast<std::int32_t>(n), crc);
    s.remove_prefix(n);
  }
  return static_cast<std::int32_t>(~crc);
}

std::string StrCrc32Hex(std::string_view s) {
  if (s.empty()) return {};
  const auto v = static_cast<std::uint32_t>(StrCrc32(s));
  std::string out(8, '0');
  for (int i = 7, shift = 0; i >= 0; --i, shift += 4) out[static_cast<std::size_t>(i)] = HexDigits[(v >> shift) & 0xFu];
  return out;
}

std::uint32_t SwapBytes32(std::uint32_t x) {
  return (x >> 24) | ((x >> 8) & 0xFF00u) | ((x << 8) & 0xFF0000u) | (x << 24);
}

std::uint8_t ReverseBits8(std::uint8_t b) {
  unsigned r = 0;
  for (int i = 0; i < 8; ++i, b = static_cast<std::uint8_t>(b >> 1)) r = (r << 1) | (b & 1u);
  return static_cast<std::uint8_t>(r);
}

std::string HexBytes32(std::uint32_t x) {
  std::string out = "00 00 00 00";
  for (int byte = 0; byte < 4; ++byte) {
    const unsigned v = (x >> (24 - 8 * byte)) & 0xFFu;
    out[static_cast<std::size_t>(3 * byte)] = HexDigits[v >> 4];
    out[static_cast<std::size_t>(3 * byte + 1)] = HexDigits[v & 0xFu];
  }
  return out;
}

std::int32_t BinToInt(std::string_view s) {
  std::uint32_t v = 0;
  std::uint32_t weight = 1;
  for (std::size_t i = s.size(); i-- > 0; weight <<= 1) {
    if (weight == 0) break;  // weights beyond 2^31 fall outside the 32 bits
    if (s[i] == '1') v += weight;
  }
  return static_cast<std::int32_t>(v);
}

// ---- Characters -------------------------------------------------------------

std::string ReplaceChars(std::string_view s, std::string_view fromChars, std::string_view toChars) {
  std::string out(s);
  if (fromChars.size() != toChars.size()) return out;
  for (char& c : out) {
    const std::size_t k = fromChars.find(c);
    if (k != std::string_view::npos) c = toChars[k];
  }
  return out;
}

std::string CommaToPoint(std::string_view s) { return ReplaceChars(s, ",", "."); }

std::string RemoveChars(std::string_view s, std::string_view chars) {
  TKeptChars kept;
  kept.fill(1);
  for (const char c : chars) kept[static_cast<unsigned char>(c)] = 0;
  return copyKept(s, kept);
}

std::string RemoveSpaces(std::string_view s) { return copyKept(s, NotBlank); }

std::string RemoveWhiteSpace(std::string_view s) { return copyKept(s, NotWhiteSpace); }

std::string KeepHexDigits(std::string_view s) { return copyKept(s, UpperHexDigit); }

bool CharInStr(std::string_view s, char c) { return s.find(c) != std::string_view::npos; }

bool AllCharsIn(std::string_view s, std::string_view allowed) {
  if (s.empty()) return false;
  for (char c : s)
    if (allowed.find(c) == std::string_view::npos) return false;
  return true;
}

bool IsHexText(std::string_view s) { return AllCharsIn(UpperCase(s), HexDigits); }

bool IsDigitText(std::string_view s) { return AllCharsIn(s, "0123456789"); }

std::string Win1252ToUtf8(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  for (const char c : s) {
    const auto b = static_cast<unsigned char>(c);
    if (b < 0x80) {
      out += c;
    } else if (b < 0xA0) {
      const char32_t cp = High1252[b - 0x80u];
      AppendUtf8(out, cp != 0 ? cp : Replacement);
    } else {
      AppendUtf8(out, b);  // A0..FF are the Latin-1 code points
    }
  }
  return out;
}

std::string UpperCase(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = UpperAscii(c);
  return out;
}

std::string Trim(std::string_view s) {
  std::size_t b = 0;
  std::size_t e = s.size();
  while (b < e && static_cast<unsigned char>(s[b]) <= 32) ++b;
  while (e > b && static_cast<unsigned char>(s[e - 1]) <= 32) --e;
  return std::string(s.substr(b, e - b));
}

std::string_view TrimTrailingBlanks(std::string_view s) {
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

bool SameText(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (UpperAscii(a[i]) != UpperAscii(b[i])) return false;
  return true;
}

// ---- Words, cells and lists ---------------------------------------------------

std::string ExtractWord(int n, std::string_view s, char delim) {
  // The word counter of the original routine is a byte: N above 255 never matches.
  if (n < 1 || n > 255) return {};
  int count = 0;
  std::size_t i = 0;
  while (i < s.size()) {
    while (i < s.size() && s[i] == delim) ++i;
    if (i >= s.size()) break;
    const std::size_t start = i;
    while (i < s.size() && s[i] != delim) ++i;
    if (++count == n) return std::string(s.substr(start, i - start));
  }
  return {};
}

std::string ExtractCell(int n, std::string_view s) { return ExtractWord(n, s, '|'); }

void SplitText(std::vector<std::string>& list, std::string_view s, std::string_view delim) {
  list.clear();
  if (delim.empty()) {
    // An empty delimiter would never consume the text.
    list.emplace_back(s);
    return;
  }
  std::size_t start = 0;
  for (;;) {
    const std::size_t k = s.find(delim, start);
    if (k == std::string_view::npos) {
      list.emplace_back(s.substr(start));
      return;
    }
    list.emplace_back(s.substr(start, k - start));
    start = k + delim.size();
  }
}

std::string AddBackslash(std::string_view s) {
  std::string out(s);
  if (!out.empty() && out.back() != '\\') out += '\\';
  return out;
}

// ---- Numbers ------------------------------------------------------------------

std::string FloatToStrDot(int decimals, double value) { return FormatFixed(value, std::max(decimals, 0)); }

// ---- Coordinate text formats ----------------------------------------------------

namespace {

// Decimals of a seconds precision kind, or -1 for a kind that has no pattern.
int kindDecimals(std::int32_t kind) {
  if (kind >= 0 && kind <= 5) return kind;
  if (kind == 20) return 20;
  return -1;
}

bool isReservedFormat(std::int32_t fmt) {
  switch (fmt) {
    case 11: case 12: case 13: case 14:
    case 21: case 22: case 23: case 24:
    case 35: case 36: case 37: case 40:
    case 510: case 511: case 520: case 521: case 530: case 531:
    case 730: case 800:
      return true;
    default:
      return false;
  }
}

// The parts of a position that the recipes put together.
struct LatLonParts {
  std::int32_t LD = 0, LM = 0, OD = 0, OM = 0;  // whole degrees and minutes
  double LSv = 0, OSv = 0;                       // seconds values
  std::string LS, OS;                            // seconds (or minutes) texts
  std::string LH, OH;                            // hemisphere letters

  void seconds(std::int32_t kind) {
    FormatSeconds(kind, LM, LS, LSv);
    FormatSeconds(kind, OM, OS, OSv);
  }
  // Sixty minutes become one more degree.
  void carryMinutes() {
    if (LM == 60) {
      LM = 0;
      ++LD;
    }
    if (OM == 60) {
      OM = 0;
      ++OD;
    }
  }
  void secondsWithCarry(std::int32_t kind) {
    seconds(kind);
    carryMinutes();
  }
  std::int32_t signedLD() const { return LH == "S" ? -LD : LD; }
  std::int32_t signedOD() const { return OH == "W" ? -OD : OD; }
  // Minutes rounded to whole minutes, for the formats without seconds.
  void wholeMinutes() {
    LM = static_cast<std::int32_t>(std::llabs(RoundNearest(LM + LSv / 60)));
    OM = static_cast<std::int32_t>(std::llabs(RoundNearest(OM + OSv / 60)));
    carryMinutes();
  }
  // Decimal minutes with two decimals; a text of 60.00 raises the degrees.
  void decimalMinutes() {
    FormatSeconds(2, LD, LS, LM + LSv / 60);
    FormatSeconds(2, OD, OS, OM + OSv / 60);
  }
};

std::string formatParts(std::int32_t fmt, double lat, double lon, double height) {
  LatLonParts p;
  DegToDMS(std::fabs(lat), p.LD, p.LM, p.LSv);
  DegToDMS(std::fabs(lon), p.OD, p.OM, p.OSv);
  p.LH = lat >= 0 ? "N" : "S";
  p.OH = lon >= 0 ? "E" : "W";
  const std::string tab = "\t";

  switch (fmt) {
    case 1: case 2: case 3: case 4: {
      static constexpr std::int32_t kinds[] = {0, 0, 1, 2, 4};
      p.secondsWithCarry(kinds[fmt]);
      return FormatText("%2.2d%2.2d%s%s %3.3d%2.2d%s%s", {p.LD, p.LM, p.LS, p.LH, p.OD, p.OM, p.OS, p.OH});
    }
    case 10:
      p.secondsWithCarry(0);
      return FormatText("%2.2d %2.2d %s %s %3.3d %2.2d %s %s", {p.LD, p.LM, p.LS, p.LH, p.OD, p.OM, p.OS, p.OH});
    case 300: case 310:
      p.secondsWithCarry(0);
      return FormatText("%2.2d%2.2d%s%s%3.3d%2.2d%s%s", {p.LD, p.LM, p.LS, p.LH, p.OD, p.OM, p.OS, p.OH});
    case 30: case 100: case 320: case 31: case 32: case 34:
      p.secondsWithCarry(fmt == 31 ? 0 : fmt == 32 ? 2 : 4);
      if (fmt == 34) {
        p.LS = StripTrailingZeros(p.LS);
        p.OS = StripTrailingZeros(p.OS);
      }
      return FormatText("%s %2.2d:%2.2d:%s|%s %3.3d:%2.2d:%s", {p.LH, p.LD, p.LM, p.LS, p.OH, p.OD, p.OM, p.OS});
    case 33:
      p.secondsWithCarry(4);
      return FormatText("%2.2d:%2.2d:%s|%3.3d:%2.2d:%s", {p.signedLD(), p.LM, p.LS, p.signedOD(), p.OM, p.OS});
    case 210:
      p.secondsWithCarry(4);
      return FormatText("%0.0d%%20%0.0d%%20%s%%20%0.0d%%20%0.0d%%20%s",
                        {p.signedLD(), p.LM, p.LS, p.signedOD(), p.OM, p.OS});
    case 50:
      p.wholeMinutes();
      return FormatText("%2.2d%2.2d%s%3.3d%2.2d%s", {p.LD, p.LM, p.LH, p.OD, p.OM, p.OH});
    case 51:
      p.wholeMinutes();
      return FormatText("%s %2.2d:%2.2d|%s %3.3d:%2.2d", {p.LH, p.LD, p.LM, p.OH, p.OD, p.OM});
    case 410:
      p.decimalMinutes();
      return FormatText("%-2s%2.2d %s  %-2s%3.3d %s", {p.LH, p.LD, p.LS, p.OH, p.OD, p.OS});
    case 420:
      p.decimalMinutes();
      return FormatText("%2.2d %s%s  %3.3d %s%s", {p.LD, p.LS, p.LH, p.OD, p.OS, p.OH});
    case 421:
      p.decimalMinutes();
      return FormatText("%2.2d%s%s  %3.3d%s%s", {p.LD, p.LS, p.LH, p.OD, p.OS, p.OH});
    case 423:
      p.decimalMinutes();
      return FormatText("%2.2d %s%s|%3.3d %s%s", {p.LD, p.LS, p.LH, p.OD, p.OS, p.OH});
    case 422: case 432:
      p.secondsWithCarry(fmt == 422 ? 2 : 0);
      p.LS = RemoveChars(p.LS, ".");
      p.OS = RemoveChars(p.OS, ".");
      if (fmt == 422)
        return FormatText("%s%2.2d%2.2d%s %s%3.3d%2.2d%s", {p.LH, p.LD, p.LM, p.LS, p.OH, p.OD, p.OM, p.OS});
      return FormatText("%2.2d %2.2d %s %s  %3.3d %2.2d %s %s", {p.LD, p.LM, p.LS, p.LH, p.OD, p.OM, p.OS, p.OH});
    case 500:
      p.secondsWithCarry(5);
      return FormatText("%d:%2.2d:%s%s  %0d:%2.2d:%s%s", {p.LD, p.LM, p.LS, p.LH, p.OD, p.OM, p.OS, p.OH});
    case 600: case 601: case 602: case 603: case 604: case 605:
      p.secondsWithCarry(fmt - 600);
      return FormatText("%2.2d|%2.2d|%s|%s|%3.3d|%2.2d|%s|%s", {p.LD, p.LM, p.LS, p.LH, p.OD, p.OM, p.OS, p.OH});
    case 901: case 903: case 905:
      p.secondsWithCarry(fmt - 901);
      return FormatText("%2.2d\xB0%2.2d'%s\"%s %3.3d\xB0%2.2d'%s\"%s (WGS84)",
                        {p.LD, p.LM, p.LS, p.LH, p.OD, p.OM, p.OS, p.OH});
    case 301:
      p.secondsWithCarry(0);
      return FormatText("%s| %2.2d%2.2d%s%s%3.3d%2.2d%s%s%s|%s|%s|%s|| YES%s|",
                        {tab, p.LD, p.LM, p.LS, p.LH, p.OD, p.OM, p.OS, p.OH, tab, tab, tab, tab, tab});
    case 302:
      p.secondsWithCarry(0);
      return FormatText("%s| %2.2d%2.2d%s%s%3.3d%2.2d%s%s%s%s|",
                        {tab, p.LD, p.LM, p.LS, p.LH, p.OD, p.OM, p.OS, p.OH, tab, tab});
    case 71:
      return CommaToPoint(FormatText("%0.12f@%0.12f", {lat, lon}));
    case 72:
      return CommaToPoint(FormatText("%0.12f@%0.12f", {lon, lat}));
    case 80:
      return CommaToPoint(FormatText("POINT (%0.12f %0.12f)", {lon, lat}));
    case 81:
      return CommaToPoint(FormatText("%0.12f %0.12f", {lon, lat}));
    case 73:
      return CommaToPoint(
          FormatText("%0.12f%s%0.12f%s%s", {lat, tab, lon, tab, FloatToStrDot(2, FeetToMetres(height))}));
    case 710:
      return CommaToPoint(FormatText("%0.15f%s%0.15f", {lat, " ", lon}));
    default:
      return isReservedFormat(fmt) ? "Virhe" : "";
  }
}

}  // namespace

void FormatSeconds(std::int32_t kind, std::int32_t& carry, std::string& text, double value) {
  const int decimals = kindDecimals(kind);
  if (decimals >= 0) {
    text = FormatFixed(std::fabs(value), decimals, 2);
    // Exactly "60", or "60." and the kind's zeros: a full minute (or degree).
    const std::size_t fullLength = decimals == 0 ? 2 : 3 + static_cast<std::size_t>(decimals);
    if (text.size() == fullLength && text.compare(0, 2, "60") == 0 &&
        text.find_first_not_of("0.", 2) == std::string::npos) {
      ++carry;
      text[0] = '0';
    }
  }
  std::replace(text.begin(), text.end(), ',', '.');
}

std::string StripTrailingZeros(std::string_view s) {
  while (!s.empty() && s.back() == '0') s.remove_suffix(1);
  if (!s.empty() && s.back() == '.') s.remove_suffix(1);
  return std::string(s);
}

std::string FormatLatLon(std::int32_t fmt, double lat, double lon, double height) {
  try {
    std::string s = formatParts(fmt, lat, lon, height);
    std::replace(s.begin(), s.end(), '@', ',');
    return s;
  } catch (const std::exception&) {
    // A position that cannot be split into degrees, minutes and seconds.
    return {};
  }
}

std::string FormatPosition(std::int32_t fmt, const TWPRec& wp) { return FormatLatLon(fmt, wp.LatDeg(), wp.LonDeg(), 0); }
