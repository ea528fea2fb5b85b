#include "support/HexBits.h"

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

std::string SpacedHexPairs(std::string_view hex) {
  std::string out;
  out.reserve(hex.size() + hex.size() / 2);
  for (std::size_t i = 0; i < hex.size(); i += 2) {
    if (!out.empty()) out += ' ';
    for (const char c : hex.substr(i, 2)) out += c >= 'a' && c <= 'f' ? static_cast<char>(c - 'a' + 'A') : c;
  }
  return out;
}
