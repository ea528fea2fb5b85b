#include "support/TextFormat.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace {

constexpr int MaxDecimals = 40;

// True when |V| lies exactly halfway between two neighbours at Decimals
// decimals. Such a value is j / 2^(d+1) with j odd (the factor 5^d of 10^d
// must divide the odd numerator), so scaling by 2^(d+1), which is exact,
// gives an odd integer.
bool isExactHalf(double a, int decimals) {
  if (!(a < 9007199254740992.0)) return false;  // 2^53 and above are whole numbers
  const double t = std::ldexp(a, decimals + 1);
  return t == std::floor(t) && std::fmod(t, 2.0) == 1.0;
}

// Adds one unit in the last place to the digits in [first, last), which hold
// digits and at most one full stop; returns true when a carry is left over
// (all nines), for the caller to put a "1" in front.
bool incrementLastDigit(char* first, char* last) {
  for (char* p = last; p-- != first;) {
    if (*p == '.') continue;
    if (*p != '9') {
      ++*p;
      return false;
    }
    *p = '0';
  }
  return true;
}

}  // namespace

void AppendFixed(std::string& out, double value, int decimals, int minIntDigits) {
  decimals = std::clamp(decimals, 0, MaxDecimals);
  if (std::isnan(value)) {
    out += "NAN";
    return;
  }
  if (std::isinf(value)) {
    out += value < 0 ? "-INF" : "INF";
    return;
  }
  const double a = std::fabs(value);
  // One spare place in front for a carry; 309 integer digits, a full stop and
  // the decimals fit after it.
  char buf[1 + 320 + MaxDecimals];
  char* first = buf + 1;
  char* last = nullptr;
  if (isExactHalf(a, decimals)) {
    // to_chars rounds exact halves to even; this system rounds them away
    // from zero. With one more decimal the text is exact and ends in 5.
    last = std::to_chars(first, std::end(buf), a, std::chars_format::fixed, decimals + 1).ptr - 1;
    if (last[-1] == '.') --last;
    if (incrementLastDigit(first, last)) *--first = '1';
  } else {
    last = std::to_chars(first, std::end(buf), a, std::chars_format::fixed, decimals).ptr;
  }
  const std::string_view digits(first, static_cast<std::size_t>(last - first));
  const bool zero = digits.find_first_not_of("0.") == std::string_view::npos;
  if (value < 0 && !zero) out += '-';
  const std::size_t point = digits.find('.');
  const std::size_t intDigits = point == std::string_view::npos ? digits.size() : point;
  if (minIntDigits > 0 && intDigits < static_cast<std::size_t>(minIntDigits))
    out.append(static_cast<std::size_t>(minIntDigits) - intDigits, '0');
  out += digits;
}

std::string FormatFixed(double value, int decimals, int minIntDigits) {
  std::string s;
  AppendFixed(s, value, decimals, minIntDigits);
  return s;
}

namespace {

struct FieldSpec {
  bool leftJustify = false;
  int width = -1;
  int precision = -1;
};

void appendPadded(std::string& out, const std::string& text, const FieldSpec& f) {
  const auto len = static_cast<int>(text.size());
  if (f.width > len && !f.leftJustify) out.append(static_cast<std::size_t>(f.width - len), ' ');
  out += text;
  if (f.width > len && f.leftJustify) out.append(static_cast<std::size_t>(f.width - len), ' ');
}

std::string integerText(std::int64_t v, int precision) {
  char buf[24];
  // Magnitude as unsigned so that the smallest value has no overflow.
  const std::uint64_t mag = v < 0 ? 0 - static_cast<std::uint64_t>(v) : static_cast<std::uint64_t>(v);
  const auto r = std::to_chars(buf, buf + sizeof buf, mag);
  std::string s;
  if (v < 0) s += '-';
  const auto n = static_cast<int>(r.ptr - buf);
  if (precision > n) s.append(static_cast<std::size_t>(precision - n), '0');
  s.append(buf, r.ptr);
  return s;
}

int readNumber(std::string_view p, std::size_t& i) {
  int n = 0;
  bool any = false;
  while (i < p.size() && p[i] >= '0' && p[i] <= '9') {
    n = std::min(n * 10 + (p[i] - '0'), 1000);
    ++i;
    any = true;
  }
  return any ? n : -1;
}

}  // namespace

std::string FormatText(std::string_view pattern, std::initializer_list<TFmtArg> args) {
  std::string out;
  out.reserve(pattern.size() + 16 * args.size());
  auto arg = args.begin();
  std::size_t i = 0;
  while (i < pattern.size()) {
    const char c = pattern[i++];
    if (c != '%') {
      out += c;
      continue;
    }
    if (i < pattern.size() && pattern[i] == '%') {
      out += '%';
      ++i;
      continue;
    }
    FieldSpec f;
    if (i < pattern.size() && pattern[i] == '-') {
      f.leftJustify = true;
      ++i;
    }
    f.width = readNumber(pattern, i);
    if (i < pattern.size() && pattern[i] == '.') {
      ++i;
      f.precision = std::max(readNumber(pattern, i), 0);
    }
    if (i >= pattern.size()) break;
    const char type = pattern[i++];
    const TFmtArg* a = arg != args.end() ? arg++ : nullptr;
    if (a == nullptr) continue;
    switch (type) {
      case 'd':
        if (a->kind() == TFmtArg::Kind::Int) appendPadded(out, integerText(a->asInt(), f.precision), f);
        break;
      case 's':
        if (a->kind() == TFmtArg::Kind::Text) {
          std::string_view t = a->asText();
          if (f.precision >= 0 && t.size() > static_cast<std::size_t>(f.precision))
            t = t.substr(0, static_cast<std::size_t>(f.precision));
          appendPadded(out, std::string(t), f);
        }
        break;
      case 'f':
        if (a->kind() == TFmtArg::Kind::Float)
          appendPadded(out, FormatFixed(a->asFloat(), f.precision < 0 ? 2 : f.precision), f);
        break;
      default:
        break;
    }
  }
  return out;
}
