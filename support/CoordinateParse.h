#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "support/DecimalNumber.h"

// Latitudes and longitudes in the forms people paste, read exactly, and the
// row text of a position on the FAS grid.
//
// Accepted forms (blanks and tabs around and between the parts are free):
//   - the block's row text and its compact relatives: 442751.9665N,
//     0730904.0730W, N442751.9665, 442751N (DDMMSS or DDDMMSS before the full
//     stop, seconds after it);
//   - the ARINC 424 column text: N4427519665, W07309040730 (hemisphere letter,
//     then 10 or 11 digits with four decimals of seconds and no full stop);
//   - degrees, minutes and seconds with symbols, blanks or colons:
//     44°27'51.9665"N, 44 27 51.9665 N, N 44:27:51.9665, -44 27 51.9665;
//     the symbols may be typographic ones (° º, ' ’ ´, " ” '');
//   - degrees and decimal minutes: 44 27.866108 N, 44°27.866108';
//   - decimal degrees: 44.464435, -73.1511313, 44.464435°N.
// The hemisphere letter (N, S, E, W in either case) may come first or last,
// or a sign may be given; decimal degrees without either are north or east.
// Only the last number may have decimals. The parts may also be separated by
// no-break spaces. Texts are Windows-1252 (Utf8ToWin1252 makes the prime and
// double prime of UTF-8 texts ' and ", the minus sign -, and the narrow
// no-break space a no-break space).
//
// Refused, with the reason: degrees and minutes (with or without seconds)
// that have neither a hemisphere letter nor a sign, a sign together with a
// hemisphere letter, a letter of the other axis, minutes or seconds of 60 or
// more, a decimal comma, a symbol out of order, more than three numbers, a
// single number whose digits before the full stop (4, 5, 8, 9, ...) do not
// say whether they are degrees or degrees-minutes-seconds, and more digits
// than can be counted exactly.

enum class TCoordinateAxis { Latitude, Longitude };

// A coordinate read from a text.
struct TParsedCoordinate {
  // Arc seconds, north and east positive, exactly as entered.
  TDecimal Seconds;
  // The value as messages show it: degrees-minutes-seconds with symbols and
  // the entered decimals (44°27'51.96651"N), degrees and decimal minutes
  // (44°27.866108'N), or decimal degrees as entered (-73.1511313°, 44.46°N).
  // Made only when a message needs it.
  std::string Entered() const;

  // The entered numbers (degrees, minutes, seconds; Count of them), and how
  // the text gave the hemisphere.
  std::array<TDecimal, 3> Parts;
  int Count = 0;
  bool DecimalDegrees = false;
  bool Minus = false;     // a minus sign
  char Letter = 0;        // the hemisphere letter, 0 when none
  char Hemisphere = 'N';  // the hemisphere of the value
};

// Reads Text as a coordinate of Axis. On failure returns false and sets
// Reason to the end of a sentence that begins with the field's name and the
// quoted text, e.g. "has minutes above 59", "has both a sign and a hemisphere
// letter".
bool ParseCoordinate(std::string_view text, TCoordinateAxis axis, TParsedCoordinate& out, std::string& reason);

// Counts of 0.0005 arc second in one degree.
inline constexpr std::int64_t FasCountsPerDegree = 3600 * 2000;

// The row text of a position of Count units of 0.0005 arc second, north or
// east positive: "442751.9665N", "0730904.0730W" (format 4 of the coordinate
// formats), written from the integer count, so nothing is rounded.
std::string FasCoordinateText(std::int64_t count, TCoordinateAxis axis);
