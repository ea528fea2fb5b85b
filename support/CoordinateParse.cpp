#include "support/CoordinateParse.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace {

// ---- Tokens ----------------------------------------------------------------------------

enum class TMark { None, Degree, Minute, Second };

struct TToken {
  enum class Kind { Number, Mark, Letter, Sign } Kind;
  std::string_view Text;  // the number's digits, or the sign
  TMark Mark = TMark::None;
  char Letter = 0;  // upper-case hemisphere letter
};

// A symbol at the start of S: its mark and its length in bytes, or length 0.
struct TSymbol {
  TMark Mark = TMark::None;
  std::size_t Length = 0;
};

TSymbol SymbolAt(std::string_view s) {
  struct TEntry {
    std::string_view Bytes;
    TMark Mark;
  };
  // Two apostrophes are a second sign, so they are tried before one.
  static constexpr std::array<TEntry, 8> kSymbols = {{
      {"''", TMark::Second},
      {"\xB0", TMark::Degree},  // degree sign
      {"\xBA", TMark::Degree},  // masculine ordinal, often typed for it
      {"\xB4", TMark::Minute},  // acute accent
      {"\x92", TMark::Minute},  // right single quotation mark
      {"\x94", TMark::Second},  // right double quotation mark
      {"'", TMark::Minute},
      {"\"", TMark::Second},
  }};
  for (const TEntry& e : kSymbols) {
    if (s.starts_with(e.Bytes)) return {e.Mark, e.Bytes.size()};
  }
  return {};
}

char UpperLetter(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The tokens of Text, or false with the reason for a character that belongs
// to no coordinate.
// At most this many tokens: three numbers with their symbols, a sign and a letter.
constexpr std::size_t MaxTokens = 8;

// A short list without allocation.
struct TTokens {
  std::array<TToken, MaxTokens> Items{};
  std::size_t Count = 0;
  bool Overflow = false;

  void push_back(const TToken& t) {
    if (Count < Items.size()) {
      Items[Count++] = t;
    } else {
      Overflow = true;
    }
  }
  std::size_t size() const { return Count; }
  const TToken& operator[](std::size_t i) const { return Items[i]; }
};

bool Tokenize(std::string_view text, TTokens& tokens, std::string& reason) {
  std::size_t i = 0;
  while (i < text.size()) {
    const char c = text[i];
    // Blanks, tabs, colons and the no-break space of Windows-1252 (which a
    // PDF or a word processor puts between the parts; Utf8ToWin1252 makes the
    // narrow one and the figure space this one too).
    if (c == ' ' || c == '\t' || c == ':' || c == '\xA0') {
      ++i;
      continue;
    }
    if (IsDigit(c) || c == '.') {
      const std::size_t start = i;
      while (i < text.size() && (IsDigit(text[i]) || text[i] == '.')) ++i;
      tokens.push_back({TToken::Kind::Number, text.substr(start, i - start)});
      continue;
    }
    if (c == '+' || c == '-') {
      tokens.push_back({TToken::Kind::Sign, text.substr(i, 1)});
      ++i;
      continue;
    }
    const char letter = UpperLetter(c);
    if (letter == 'N' || letter == 'S' || letter == 'E' || letter == 'W') {
      tokens.push_back({TToken::Kind::Letter, text.substr(i, 1), TMark::None, letter});
      ++i;
      continue;
    }
    const TSymbol symbol = SymbolAt(text.substr(i));
    if (symbol.Length > 0) {
      tokens.push_back({TToken::Kind::Mark, text.substr(i, symbol.Length), symbol.Mark});
      i += symbol.Length;
      continue;
    }
    reason = c == ',' ? "has a comma: decimals follow a full stop" : "is not a coordinate";
    return false;
  }
  return true;
}

// ---- Values ------------------------------------------------------------------------------

// One number of the text and the unit it stands for.
struct TPart {
  std::string_view Text;
  TMark Unit = TMark::None;
};

// Lists of at most MaxTokens items, without allocation.
template <class T>
struct TSmallList {
  std::array<T, MaxTokens> Items{};
  std::size_t Count = 0;
  void push_back(const T& t) { Items[Count++] = t; }
  std::size_t size() const { return Count; }
  bool empty() const { return Count == 0; }
  T& back() { return Items[Count - 1]; }
  T& operator[](std::size_t i) { return Items[i]; }
};
using TParts = TSmallList<TPart>;
using TMarks = TSmallList<TMark>;

std::string TwoDigits(const TDecimal& value) {
  std::string text = value.Text();
  const std::size_t whole = text.find('.') == std::string::npos ? text.size() : text.find('.');
  if (whole < 2) text.insert(0, 2 - whole, '0');
  return text;
}

// The parts of a single number of digits only before its full stop, split as
// DDMMSS (6 digits), DDDMMSS (7), or the ARINC 424 column form of 10 or 11
// digits and no full stop. False when the digits say neither.
bool SplitCompact(std::string_view number, TCoordinateAxis axis, bool lettered, std::array<std::string, 3>& parts,
                  std::string& reason) {
  const std::size_t point = number.find('.');
  const std::size_t whole = point == std::string_view::npos ? number.size() : point;
  const std::size_t arincDigits = axis == TCoordinateAxis::Latitude ? 10 : 11;
  if (point == std::string_view::npos && whole == arincDigits && lettered) {
    const std::size_t d = whole - 8;
    parts = {std::string(number.substr(0, d)), std::string(number.substr(d, 2)),
             std::string(number.substr(d + 2, 2)) + "." + std::string(number.substr(d + 4, 4))};
    return true;
  }
  if (whole == 6 || whole == 7) {
    const std::size_t d = whole - 4;
    parts = {std::string(number.substr(0, d)), std::string(number.substr(d, 2)), std::string(number.substr(d + 2))};
    return true;
  }
  reason = "has " + std::to_string(whole) +
           " digits before the full stop: write decimal degrees (44.464435), DDMMSS.ssss (442751.9665N) "
           "or degrees, minutes and seconds apart (44 27 51.9665 N)";
  return false;
}

}  // namespace

bool ParseCoordinate(std::string_view text, TCoordinateAxis axis, TParsedCoordinate& out, std::string& reason) {
  const bool latitude = axis == TCoordinateAxis::Latitude;
  TTokens tokens;
  if (!Tokenize(text, tokens, reason)) return false;
  if (tokens.Overflow) {
    reason = "has too many parts";
    return false;
  }

  // The sign, the hemisphere letter and the numbers with their marks.
  std::optional<char> sign;
  std::optional<char> letter;
  TParts parts;
  TMarks marks;  // the mark after each number, None when there is none
  for (std::size_t i = 0; i < tokens.size(); ++i) {
    const TToken& t = tokens[i];
    switch (t.Kind) {
      case TToken::Kind::Sign:
        if (i != 0) {
          reason = "has a sign that is not in front";
          return false;
        }
        sign = t.Text[0];
        break;
      case TToken::Kind::Letter:
        if (letter) {
          reason = "has more than one hemisphere letter";
          return false;
        }
        if (i != 0 && i + 1 != tokens.size()) {
          reason = "has its hemisphere letter between the numbers";
          return false;
        }
        letter = t.Letter;
        break;
      case TToken::Kind::Number:
        parts.push_back({t.Text});
        marks.push_back(TMark::None);
        break;
      case TToken::Kind::Mark:
        if (marks.empty() || marks.back() != TMark::None || tokens[i - 1].Kind != TToken::Kind::Number) {
          reason = "has a degree, minute or second symbol without its number";
          return false;
        }
        marks.back() = t.Mark;
        break;
    }
  }
  if (sign && letter) {
    reason = "has both a sign and a hemisphere letter";
    return false;
  }
  if (letter && (latitude ? (*letter == 'E' || *letter == 'W') : (*letter == 'N' || *letter == 'S'))) {
    reason = latitude ? "has E or W, which a latitude cannot have" : "has N or S, which a longitude cannot have";
    return false;
  }
  if (parts.empty()) {
    reason = "has no number";
    return false;
  }
  if (parts.size() > 3) {
    reason = "has more than three numbers";
    return false;
  }
  // Each number stands for the unit of its place (degrees, minutes, seconds);
  // a symbol must agree with that place.
  constexpr std::array<TMark, 3> kPlaces = {TMark::Degree, TMark::Minute, TMark::Second};
  for (std::size_t i = 0; i < parts.size(); ++i) {
    if (marks[i] != TMark::None && marks[i] != kPlaces[i]) {
      reason = "has a degree, minute or second symbol out of order";
      return false;
    }
    parts[i].Unit = kPlaces[i];
    if (i + 1 < parts.size() && parts[i].Text.find('.') != std::string_view::npos) {
      reason = "has decimals in a number other than the last";
      return false;
    }
  }

  // The numbers as degrees, minutes and seconds texts; a single number
  // without a degree sign is split when its digits say DDMMSS.
  std::array<std::string, 3> dms;
  std::size_t count = parts.size();
  for (std::size_t i = 0; i < count; ++i) dms[i] = std::string(parts[i].Text);
  bool decimalDegrees = false;
  if (count == 1) {
    const std::string_view number = parts[0].Text;
    const std::size_t point = number.find('.');
    const std::size_t whole = point == std::string_view::npos ? number.size() : point;
    if (marks[0] == TMark::Degree || whole <= 3) {
      decimalDegrees = true;
    } else {
      if (!SplitCompact(number, axis, letter.has_value(), dms, reason)) return false;
      count = 3;
    }
  }

  std::array<TDecimal, 3> value;
  for (std::size_t i = 0; i < count; ++i) {
    const std::optional<TDecimal> v = TDecimal::Parse(dms[i]);
    if (!v) {
      reason = "has a number that is not one or has too many digits";
      return false;
    }
    value[i] = *v;
  }
  const TDecimal sixty = TDecimal::Scaled(60, 0);
  if (count >= 2 && Compare(value[1], sixty) >= 0) {
    reason = "has minutes above 59";
    return false;
  }
  if (count == 3 && Compare(value[2], sixty) >= 0) {
    reason = "has seconds of 60 or more";
    return false;
  }

  // Signed decimal degrees are north and east when positive, by convention;
  // degrees and minutes without a letter or a sign have lost their
  // hemisphere (0730904.0730 copied without its W), and are not guessed.
  if (!decimalDegrees && !sign && !letter) {
    reason = latitude ? "has no hemisphere: add N or S (or a sign)" : "has no hemisphere: add E or W (or a sign)";
    return false;
  }
  // The arc seconds, exactly; degrees of so many digits that they do not fit
  // once counted in seconds at the scale of the decimals are no coordinate.
  std::optional<TDecimal> seconds = value[0].Times(3600);
  if (seconds && count >= 2) {
    const std::optional<TDecimal> minutes = value[1].Times(60);
    seconds = minutes ? seconds->PlusMagnitude(*minutes) : std::nullopt;
  }
  if (seconds && count == 3) seconds = seconds->PlusMagnitude(value[2]);
  if (!seconds) {
    reason = "has more digits than a coordinate can have";
    return false;
  }
  const bool negative = sign == '-' || letter == 'S' || letter == 'W';
  out.Seconds = seconds->WithSign(negative);

  out.Parts = value;
  out.Count = static_cast<int>(count);
  out.DecimalDegrees = decimalDegrees;
  out.Minus = sign == '-';
  out.Letter = letter.value_or(0);
  out.Hemisphere = negative ? (latitude ? 'S' : 'W') : (latitude ? 'N' : 'E');
  return true;
}

std::string TParsedCoordinate::Entered() const {
  if (DecimalDegrees) {
    std::string text = (Minus ? "-" : "") + Parts[0].Text() + "\xB0";
    if (Letter != 0) text += Letter;
    return text;
  }
  std::string text = Parts[0].Text() + "\xB0" + TwoDigits(Parts[1]);
  text += Count == 3 ? "'" + TwoDigits(Parts[2]) + "\"" : std::string("'");
  text += Hemisphere;
  return text;
}

std::string FasCoordinateText(std::int64_t count, TCoordinateAxis axis) {
  const bool latitude = axis == TCoordinateAxis::Latitude;
  const std::uint64_t magnitude = count < 0 ? 0 - static_cast<std::uint64_t>(count) : static_cast<std::uint64_t>(count);
  // One count is 5 units of 0.0001 arc second.
  const std::uint64_t ticks = magnitude * 5;
  const std::uint64_t seconds = ticks / 10000;
  const std::uint64_t parts[4] = {seconds / 3600, seconds / 60 % 60, seconds % 60, ticks % 10000};
  const int widths[4] = {latitude ? 2 : 3, 2, 2, 4};
  std::string text;
  for (int i = 0; i < 4; ++i) {
    std::string digits = std::to_string(parts[i]);
    if (static_cast<int>(digits.size()) < widths[i]) {
      digits.insert(0, static_cast<std::size_t>(widths[i]) - digits.size(), '0');
    }
    if (i == 3) text += '.';
    text += digits;
  }
  text += latitude ? (count < 0 ? 'S' : 'N') : (count < 0 ? 'W' : 'E');
  return text;
}
