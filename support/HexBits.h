#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Hex digits and bit and byte order helpers, used by the block codec's CRC-32Q
// and by the texts that show 32-bit values as hex pairs.

// The upper-case hex digits: HexDigits[v] is the digit of the value v (0..15).
inline constexpr std::string_view HexDigits = "0123456789ABCDEF";

// Bit i becomes bit 31 - i. Constexpr so that CRC tables can be built by the
// compiler.
constexpr std::uint32_t ReverseBits32(std::uint32_t x) {
  std::uint32_t r = 0;
  for (int i = 0; i < 32; ++i, x >>= 1) r = (r << 1) | (x & 1u);
  return r;
}
// Byte order reversed: 11223344 becomes 44332211.
std::uint32_t SwapBytes32(std::uint32_t x);
// Bit i becomes bit 7 - i.
std::uint8_t ReverseBits8(std::uint8_t b);
// Four upper-case two-digit hex groups, most significant first, single blanks
// between: 43981 gives "00 00 AB CD", -1 gives "FF FF FF FF".
std::string HexBytes32(std::uint32_t x);
// The pairs of Hex, a text of hex digits, upper-cased and with single blanks
// between them: "2c0164" gives "2C 01 64". A last odd digit stands alone.
std::string SpacedHexPairs(std::string_view hex);
// Base-2 digits weighted from the right; every "1" adds its weight, any other
// character adds nothing; the low 32 bits as a signed value ("" gives 0).
std::int32_t BinToInt(std::string_view s);
