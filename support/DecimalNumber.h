#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Exact decimal numbers as people write them ("72.60", "-0.05", "51.96651"),
// for values that must be put on a grid without the detour through binary
// doubles: 0.3 m is 1.5 steps of 0.2 m, and rounds away from zero to 0.4 m,
// where 0.3 / 0.2 in doubles gives 1.4999999999999998 and rounds down.

// The integer type of the digits and of the quantising arithmetic.
__extension__ typedef unsigned __int128 TDecimalDigits;

class TDecimal {
 public:
  // At most this many significant digits (zeros before the first other digit
  // not counted, on either side of the full stop), and at most this many
  // digits after the full stop: the smallest grid step in decimal degrees
  // written as a double, 1.3888888888888888e-07, has 23. Every product the
  // grids need then fits 128 bits.
  static constexpr int MaxDigits = 19;
  static constexpr int MaxDecimals = 28;

  TDecimal() = default;

  // Units x 10^-Decimals: (-223, 1) is -22.3. Decimals 0..MaxDecimals.
  static TDecimal Scaled(std::int64_t units, int decimals);
  // "[+|-]digits[.digits]" (digits on at least one side of the full stop), no
  // blanks, no exponent, no decimal comma; nothing for any other text and for
  // more digits than MaxDigits / MaxDecimals.
  static std::optional<TDecimal> Parse(std::string_view text);

  bool Negative() const { return FNegative; }
  bool IsZero() const { return FDigits == 0; }
  // Digits after the full stop, as written (trailing zeros kept).
  int Decimals() const { return FDecimals; }

  // The number as written, sign normalised: a minus sign only for a value
  // below zero, no leading zeros before the units digit, every decimal kept
  // ("+072.60" gives "72.60", "-0.0" gives "0.0").
  std::string Text() const;

  // The value without its sign, and with the sign Negative (zero stays without one).
  TDecimal Abs() const;
  TDecimal WithSign(bool negative) const;
  // The value times a non-negative Factor; nothing when the product does not
  // fit the digits' 128 bits (a text of 19 digits times 3600 always does).
  std::optional<TDecimal> Times(std::uint32_t factor) const;
  // The sum of two values of the same sign (the sign of the first is kept);
  // nothing when it does not fit the digits' 128 bits at the finer scale of
  // the two.
  std::optional<TDecimal> PlusMagnitude(const TDecimal& other) const;

  // -1, 0 or 1 as A is below, equal to or above B.
  friend int Compare(const TDecimal& a, const TDecimal& b);
  friend bool operator==(const TDecimal& a, const TDecimal& b) { return Compare(a, b) == 0; }

  // The value counted in steps of StepNum / StepDen (both above 0), rounded to
  // the nearest whole count, halves away from zero.
  struct TQuantized {
    std::int64_t Count = 0;
    // False when the count does not fit a 64-bit integer (Count is then 0).
    bool Fits = true;
    // The distance from the value to Count steps, in steps, as the fraction
    // ResidualNum / ResidualDen (both without sign; 0 / D when exact).
    TDecimalDigits ResidualNum = 0;
    TDecimalDigits ResidualDen = 1;
    bool Exact() const { return ResidualNum == 0; }
  };
  TQuantized Quantize(std::uint32_t stepNum, std::uint32_t stepDen) const;

 private:
  TDecimalDigits FDigits = 0;  // the value is FDigits x 10^-FDecimals
  int FDecimals = 0;
  bool FNegative = false;
};

// 10 to the power N (0..38).
TDecimalDigits PowerOfTen(int n);
