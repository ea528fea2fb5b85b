#include "support/DecimalNumber.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

namespace {

constexpr std::array<TDecimalDigits, 39> MakePowersOfTen() {
  std::array<TDecimalDigits, 39> p{};
  p[0] = 1;
  for (std::size_t i = 1; i < p.size(); ++i) p[i] = p[i - 1] * 10;
  return p;
}

constexpr std::array<TDecimalDigits, 39> kPowersOfTen = MakePowersOfTen();

bool Fits64(TDecimalDigits v) { return (v >> 64) == 0; }

// A x B, or false when the product does not fit 128 bits.
bool MultiplyFits(TDecimalDigits a, TDecimalDigits b, TDecimalDigits& product) {
  return !__builtin_mul_overflow(a, b, &product);
}

// Quotient and remainder; in 64 bits when both fit, which is the common case
// and many times faster than the 128-bit division.
void DivMod(TDecimalDigits n, TDecimalDigits d, TDecimalDigits& q, TDecimalDigits& r) {
  if (Fits64(n) && Fits64(d)) {
    const auto n64 = static_cast<std::uint64_t>(n);
    const auto d64 = static_cast<std::uint64_t>(d);
    q = n64 / d64;
    r = n64 % d64;
  } else {
    q = n / d;
    r = n % d;
  }
}

}  // namespace

TDecimalDigits PowerOfTen(int n) { return kPowersOfTen[static_cast<std::size_t>(std::clamp(n, 0, 38))]; }

TDecimal TDecimal::Scaled(std::int64_t units, int decimals) {
  TDecimal d;
  d.FNegative = units < 0;
  d.FDigits = units < 0 ? 0 - static_cast<std::uint64_t>(units) : static_cast<std::uint64_t>(units);
  d.FDecimals = std::clamp(decimals, 0, MaxDecimals);
  return d;
}

std::optional<TDecimal> TDecimal::Parse(std::string_view text) {
  TDecimal d;
  std::size_t i = 0;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    d.FNegative = text[i] == '-';
    ++i;
  }
  int digits = 0;
  int decimals = 0;
  bool point = false;
  bool anyDigit = false;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '.') {
      if (point) return std::nullopt;
      point = true;
      continue;
    }
    if (c < '0' || c > '9') return std::nullopt;
    anyDigit = true;
    if (point) ++decimals;
    // Zeros before the first other digit carry none: 0.000000138 has 3.
    if (d.FDigits != 0 || c != '0') ++digits;
    if (digits > MaxDigits || decimals > MaxDecimals) return std::nullopt;
    d.FDigits = d.FDigits * 10 + static_cast<unsigned>(c - '0');
  }
  if (!anyDigit) return std::nullopt;
  d.FDecimals = decimals;
  if (d.FDigits == 0) d.FNegative = false;
  return d;
}

std::string TDecimal::Text() const {
  std::string digits;
  TDecimalDigits v = FDigits;
  do {
    digits += static_cast<char>('0' + static_cast<int>(v % 10));
    v /= 10;
  } while (v != 0);
  while (static_cast<int>(digits.size()) <= FDecimals) digits += '0';
  std::reverse(digits.begin(), digits.end());
  std::string text;
  if (FNegative && FDigits != 0) text += '-';
  const std::size_t point = digits.size() - static_cast<std::size_t>(FDecimals);
  text.append(digits, 0, point);
  if (FDecimals > 0) {
    text += '.';
    text.append(digits, point, std::string::npos);
  }
  return text;
}

TDecimal TDecimal::Abs() const {
  TDecimal d = *this;
  d.FNegative = false;
  return d;
}

TDecimal TDecimal::WithSign(bool negative) const {
  TDecimal d = *this;
  d.FNegative = negative && FDigits != 0;
  return d;
}

std::optional<TDecimal> TDecimal::Times(std::uint32_t factor) const {
  TDecimal d = *this;
  if (!MultiplyFits(FDigits, factor, d.FDigits)) return std::nullopt;
  if (d.FDigits == 0) d.FNegative = false;
  return d;
}

std::optional<TDecimal> TDecimal::PlusMagnitude(const TDecimal& other) const {
  TDecimal d = *this;
  const int decimals = std::max(FDecimals, other.FDecimals);
  TDecimalDigits mine = 0;
  TDecimalDigits theirs = 0;
  if (!MultiplyFits(FDigits, PowerOfTen(decimals - FDecimals), mine) ||
      !MultiplyFits(other.FDigits, PowerOfTen(decimals - other.FDecimals), theirs) ||
      __builtin_add_overflow(mine, theirs, &d.FDigits)) {
    return std::nullopt;
  }
  d.FDecimals = decimals;
  return d;
}

int Compare(const TDecimal& a, const TDecimal& b) {
  const bool aNeg = a.FNegative && a.FDigits != 0;
  const bool bNeg = b.FNegative && b.FDigits != 0;
  if (aNeg != bNeg) return aNeg ? -1 : 1;
  // Magnitudes: whole parts first, then the fractions at the finer scale, so
  // that no product grows beyond 10^38.
  const TDecimalDigits aScale = PowerOfTen(a.FDecimals);
  const TDecimalDigits bScale = PowerOfTen(b.FDecimals);
  int magnitude = 0;
  TDecimalDigits aWhole = 0;
  TDecimalDigits aRest = 0;
  TDecimalDigits bWhole = 0;
  TDecimalDigits bRest = 0;
  DivMod(a.FDigits, aScale, aWhole, aRest);
  DivMod(b.FDigits, bScale, bWhole, bRest);
  if (aWhole != bWhole) {
    magnitude = aWhole < bWhole ? -1 : 1;
  } else {
    const int decimals = std::max(a.FDecimals, b.FDecimals);
    const TDecimalDigits aFraction = aRest * PowerOfTen(decimals - a.FDecimals);
    const TDecimalDigits bFraction = bRest * PowerOfTen(decimals - b.FDecimals);
    if (aFraction != bFraction) magnitude = aFraction < bFraction ? -1 : 1;
  }
  return aNeg ? -magnitude : magnitude;
}

TDecimal::TQuantized TDecimal::Quantize(std::uint32_t stepNum, std::uint32_t stepDen) const {
  // |value| / (StepNum / StepDen) = Digits x StepDen / (StepNum x 10^Decimals),
  // taken as Whole x StepDen / StepNum plus Fraction x StepDen / (StepNum x
  // 10^Decimals) for Digits = Whole x 10^Decimals + Fraction, so that no
  // product passes 128 bits: the denominator and both parts of the second
  // sum stay below 2^32 x 10^MaxDecimals.
  TQuantized q;
  const TDecimalDigits scale = PowerOfTen(FDecimals);
  const TDecimalDigits denominator = TDecimalDigits{stepNum} * scale;
  TDecimalDigits whole = 0;
  TDecimalDigits fraction = 0;
  DivMod(FDigits, scale, whole, fraction);
  TDecimalDigits wholeSteps = 0;
  if (!MultiplyFits(whole, stepDen, wholeSteps)) {
    // At least 2^96 steps.
    q.Fits = false;
    return q;
  }
  TDecimalDigits count = 0;
  TDecimalDigits left = 0;  // below StepNum
  DivMod(wholeSteps, stepNum, count, left);
  TDecimalDigits more = 0;
  TDecimalDigits remainder = 0;
  DivMod(left * scale + fraction * stepDen, denominator, more, remainder);
  count += more;
  q.ResidualDen = denominator;
  if (2 * remainder >= denominator) {
    ++count;
    q.ResidualNum = denominator - remainder;
  } else {
    q.ResidualNum = remainder;
  }
  if (count > static_cast<TDecimalDigits>(std::numeric_limits<std::int64_t>::max())) {
    q.Fits = false;
    return q;
  }
  const auto magnitude = static_cast<std::int64_t>(count);
  q.Count = FNegative ? -magnitude : magnitude;
  return q;
}
