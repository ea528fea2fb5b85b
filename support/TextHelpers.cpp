#include "support/TextHelpers.h"

#include <array>
#include <charconv>
#include <system_error>

#include "support/HexBits.h"

namespace {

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
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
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

std::optional<unsigned> UnsignedOf(std::string_view s) {
  unsigned value = 0;
  const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), value);
  if (!IsDigitText(s) || error != std::errc() || end != s.data() + s.size()) return std::nullopt;
  return value;
}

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

std::string Utf8ToWin1252(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  std::size_t i = 0;
  while (i < s.size()) {
    const auto b = static_cast<unsigned char>(s[i]);
    // The length and the bits of a two- or three-byte sequence; a byte that
    // starts none, or a sequence cut short, stands for itself.
    const std::size_t extra = (b & 0xE0u) == 0xC0u ? 1 : (b & 0xF0u) == 0xE0u ? 2 : 0;
    char32_t cp = extra == 1 ? (b & 0x1Fu) : (b & 0x0Fu);
    bool sequence = extra > 0 && s.size() - i > extra;
    for (std::size_t k = 1; sequence && k <= extra; ++k) {
      const auto c = static_cast<unsigned char>(s[i + k]);
      sequence = (c & 0xC0u) == 0x80u;
      cp = (cp << 6) | (c & 0x3Fu);
    }
    if (!sequence) {
      out += s[i++];
      continue;
    }
    i += extra + 1;
    char mapped = '?';
    if (cp >= 0xA0 && cp <= 0xFF) {
      mapped = static_cast<char>(cp);
    } else if (cp == 0x2032 || cp == 0x2033) {
      mapped = cp == 0x2032 ? '\'' : '"';  // prime and double prime
    } else if (cp == 0x2212) {
      mapped = '-';  // minus sign
    } else if (cp == 0x202F || cp == 0x2007) {
      mapped = '\xA0';  // narrow no-break space, figure space: a no-break space
    } else {
      for (std::size_t k = 0; k < High1252.size(); ++k) {
        if (High1252[k] != 0 && High1252[k] == cp) mapped = static_cast<char>(0x80 + k);
      }
    }
    out += mapped;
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

TUtf8Step Utf8StepAt(std::string_view s, std::size_t i) {
  TUtf8Step step;
  const auto b = static_cast<unsigned char>(s[i]);
  if (b < 0x80) {
    step.CodePoint = b;
    step.Valid = true;
    return step;
  }
  // The length of the sequence B begins and the range of its second byte,
  // which excludes overlong forms, surrogates and code points past U+10FFFF.
  std::size_t length = 0;
  unsigned low = 0x80;
  unsigned high = 0xBF;
  if (b >= 0xC2 && b <= 0xDF) {
    length = 2;
  } else if (b >= 0xE0 && b <= 0xEF) {
    length = 3;
    if (b == 0xE0) low = 0xA0;
    if (b == 0xED) high = 0x9F;
  } else if (b >= 0xF0 && b <= 0xF4) {
    length = 4;
    if (b == 0xF0) low = 0x90;
    if (b == 0xF4) high = 0x8F;
  }
  if (length == 0) return step;
  char32_t cp = b & (0x7Fu >> length);
  std::size_t k = 1;
  for (; k < length && i + k < s.size(); ++k) {
    const auto c = static_cast<unsigned char>(s[i + k]);
    if (c < (k == 1 ? low : 0x80u) || c > (k == 1 ? high : 0xBFu)) break;
    cp = (cp << 6) | (c & 0x3Fu);
  }
  step.Bytes = k;
  step.Valid = k == length;
  step.CutShort = !step.Valid && i + k == s.size();
  if (step.Valid) step.CodePoint = cp;
  return step;
}

std::u16string Utf8ToUtf16(std::string_view s, std::string* rest) {
  std::u16string out;
  out.reserve(s.size());
  std::size_t i = 0;
  while (i < s.size()) {
    const TUtf8Step step = Utf8StepAt(s, i);
    if (step.Valid) {
      const char32_t cp = step.CodePoint;
      if (cp < 0x10000) {
        out += static_cast<char16_t>(cp);
      } else {
        out += static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10));
        out += static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF));
      }
    } else if (step.CutShort && rest != nullptr) {
      rest->assign(s.substr(i));  // cut short by the end of this piece
      return out;
    } else {
      out += static_cast<char16_t>(Replacement);
    }
    i += step.Bytes;
  }
  if (rest != nullptr) rest->clear();
  return out;
}

std::string Utf16ToUtf8(std::u16string_view s, std::u16string* rest) {
  std::string out;
  out.reserve(s.size());
  for (std::size_t i = 0; i < s.size(); ++i) {
    const char16_t u = s[i];
    if (u < 0xD800 || u > 0xDFFF) {
      AppendUtf8(out, u);
    } else if (u <= 0xDBFF && i + 1 < s.size() && s[i + 1] >= 0xDC00 && s[i + 1] <= 0xDFFF) {
      AppendUtf8(out, 0x10000 + ((static_cast<char32_t>(u) - 0xD800) << 10) + (s[i + 1] - 0xDC00u));
      ++i;
    } else if (u <= 0xDBFF && i + 1 == s.size() && rest != nullptr) {
      rest->assign(1, u);
      return out;
    } else {
      AppendUtf8(out, Replacement);
    }
  }
  if (rest != nullptr) rest->clear();
  return out;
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
