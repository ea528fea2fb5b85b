#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Small stateless text routines shared by every part of Quillon: character
// classes and conversions, words, cells and lists. Texts are single-byte
// strings in Windows code page 1252 (the degree sign is byte 0xB0).

// ---- Characters -------------------------------------------------------------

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
// A text of decimal digits only as its number; nothing for any other text
// and for a number beyond the range of unsigned.
std::optional<unsigned> UnsignedOf(std::string_view s);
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
// UTF-8 text (as the command line and the clipboard give it) as Windows-1252:
// each character the code page has becomes its byte, the prime and double
// prime (U+2032, U+2033) become ' and ", the minus sign (U+2212) -, the narrow
// no-break space and the figure space (U+202F, U+2007) the no-break space
// A0, any other character "?"; a byte that
// does not begin a UTF-8 sequence of two or three bytes is kept as it is.
std::string Utf8ToWin1252(std::string_view s);
// One step through UTF-8 text at S[I] (I < S.size()): a well-formed sequence
// (Valid, its code point and its length in Bytes), or a broken one (not Valid;
// Bytes covers the lead byte and the continuation bytes that fit it, at least
// one). CutShort: a valid beginning of a sequence that S ends in.
struct TUtf8Step {
  char32_t CodePoint = 0;
  std::size_t Bytes = 1;
  bool Valid = false;
  bool CutShort = false;
};
TUtf8Step Utf8StepAt(std::string_view s, std::size_t i);

// UTF-8 text as UTF-16 code units (for the Windows console). A byte that
// begins no well-formed sequence, or the valid beginning of one that breaks
// off, becomes one U+FFFD. With Rest, a sequence cut short by the end of S is
// not converted but left in Rest, for the caller to put before the next piece.
std::u16string Utf8ToUtf16(std::string_view s, std::string* rest = nullptr);
// UTF-16 code units as UTF-8 (for text files written as UTF-16); a surrogate
// without its partner becomes U+FFFD. With Rest, a high surrogate at the end
// of S is left in Rest, as in Utf8ToUtf16.
std::string Utf16ToUtf8(std::u16string_view s, std::u16string* rest = nullptr);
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
