#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class TWPRec;

// Small stateless text, number and checksum routines shared by every part of
// Quillon, and the numbered coordinate text formats. Texts are single-byte
// strings in Windows code page 1252 (the degree sign is byte 0xB0).

// ---- Checksums and bits -----------------------------------------------------

// Runs Count bytes of Data through the reflected CRC-32 table (polynomial
// EDB88320), starting from Crc; no inversion. Count <= 0 returns Crc.
std::uint32_t Crc32Buffer(const void* data, std::int32_t count, std::uint32_t crc);
// The standard CRC-32 (zlib, PKZIP) of the bytes of S, as a signed 32-bit value
// with the same bit pattern; 0 for the empty text.
std::int32_t StrCrc32(std::string_view s);
// StrCrc32 as exactly 8 upper-case hex digits; the empty text for an empty S.
std::string StrCrc32Hex(std::string_view s);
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
// Base-2 digits weighted from the right; every "1" adds its weight, any other
// character adds nothing; the low 32 bits as a signed value ("" gives 0).
std::int32_t BinToInt(std::string_view s);

// ---- Characters -------------------------------------------------------------

// The upper-case hex digits: HexDigits[v] is the digit of the value v (0..15).
inline constexpr std::string_view HexDigits = "0123456789ABCDEF";
// C turned to upper case when it is an ASCII letter a..z; every other byte unchanged.
constexpr char UpperAscii(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

// S with each character found in FromChars replaced by the character at the
// position of its first occurrence there in ToChars; S unchanged when the
// two sets differ in length.
std::string ReplaceChars(std::string_view s, std::string_view fromChars, std::string_view toChars);
std::string CommaToPoint(std::string_view s);
// S without every character that occurs in Chars.
std::string RemoveChars(std::string_view s, std::string_view chars);
// S without blanks.
std::string RemoveSpaces(std::string_view s);
// S without blanks, carriage returns and line feeds (tabs are kept).
std::string RemoveWhiteSpace(std::string_view s);
// The characters of RemoveWhiteSpace(S) that are upper-case hex digits, in order.
std::string KeepHexDigits(std::string_view s);
bool CharInStr(std::string_view s, char c);
// True when S is not empty and every character of S occurs in Allowed.
bool AllCharsIn(std::string_view s, std::string_view allowed);
// Hex digits of either case only, and not empty.
bool IsHexText(std::string_view s);
// Decimal digits only, and not empty.
bool IsDigitText(std::string_view s);
// ASCII letters a..z turned to upper case; every other byte unchanged.
std::string UpperCase(std::string_view s);
// S without leading and trailing characters of code 32 or less.
std::string Trim(std::string_view s);
// S without its trailing blanks (tabs and other characters stay).
std::string_view TrimTrailingBlanks(std::string_view s);
// Every byte of S as the Windows-1252 character it stands for, in UTF-8 (for
// terminals, JSON and the PDF writer). The five bytes that code page leaves
// undefined (81, 8D, 8F, 90, 9D) become U+FFFD.
std::string Win1252ToUtf8(std::string_view s);
// Equal when compared without regard to ASCII letter case.
bool SameText(std::string_view a, std::string_view b);

// ---- Words, cells and lists ---------------------------------------------------

// The N-th word of S (counting from 1), words being runs of characters other
// than Delim; leading, trailing and repeated delimiters never make empty
// words. N below 1, above 255 or above the word count gives "".
std::string ExtractWord(int n, std::string_view s, char delim);
// ExtractWord with "|": cell N of a results row.
std::string ExtractCell(int n, std::string_view s);
// Clears List and fills it with the pieces of S that end at each occurrence of
// Delim, plus the text after the last one: "" gives one empty item, "a#b#"
// gives a, b and "". Delim must not be empty (an empty one gives S as one item).
void SplitText(std::vector<std::string>& list, std::string_view s, std::string_view delim);
// S followed by a backslash, unless S is empty or already ends with one.
std::string AddBackslash(std::string_view s);

// ---- Numbers ------------------------------------------------------------------

// Value with exactly Decimals decimals and a full stop, halves away from zero:
// FloatToStrDot(0, 2.5) is "3", FloatToStrDot(2, 2.5) is "2.50".
std::string FloatToStrDot(int decimals, double value);

// ---- Coordinate text formats ----------------------------------------------------

// Seconds (or decimal minutes) text of precision Kind (0..5, 20): |Value| with
// at least two integer digits and the kind's decimals; a text showing a full
// 60 raises Carry by one and becomes zero ("00.00"). Other kinds leave Text as
// it came in.
void FormatSeconds(std::int32_t kind, std::int32_t& carry, std::string& text, double value);
// S without trailing zeros, then without a trailing full stop.
std::string StripTrailingZeros(std::string_view s);
// Lat, Lon: decimal degrees, north and east positive; Height: feet (format 73
// only). The text of coordinate format Fmt: "Virhe" for the reserved numbers,
// "" for unknown ones and for positions that cannot be written (NaN, infinite
// or beyond 2^31 degrees).
std::string FormatLatLon(std::int32_t fmt, double lat, double lon, double height);
// FormatLatLon of the record's position in degrees, height 0.
std::string FormatPosition(std::int32_t fmt, const TWPRec& wp);
