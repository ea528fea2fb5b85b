#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "store/SafeFile.h"
#include "support/TextHelpers.h"  // Win1252ToUtf8

// Text conversions at the edge of the command-line program. The system's own
// texts are single-byte Windows-1252 (the degree sign is byte 0xB0); terminals
// and JSON want UTF-8.

// True when S is well-formed UTF-8 (no overlong forms, no surrogates, nothing
// above U+10FFFF).
bool IsUtf8(std::string_view s);

// Text that came from outside (labels, file names, arguments): kept as it is
// when it is already UTF-8, else read as Windows-1252.
std::string InputToUtf8(std::string_view s);

// Input text quoted for an error message: control characters shown as blanks,
// at most MaxChars bytes of it followed by "..." when longer, in UTF-8.
std::string QuoteInput(std::string_view s, std::size_t maxChars = 24);

// Turns the control characters (codes below 32, and 127) of Text from byte
// From on into blanks, so that none can break a column or a line of output.
void BlankControls(std::string& text, std::size_t from = 0);

// A file that cannot be read or written, in the words of every command:
// "cannot open file \"NAME\": REASON." or "cannot create file ...".
std::string FileErrorText(const EFileError& e);

// One sentence on the error stream Err: "quillon-cli <command>: <sentence>",
// or "quillon-cli: <sentence>" when Command is empty.
void WriteError(std::FILE* err, std::string_view command, std::string_view sentence);

// Appends the decimal digits of Value.
void AppendDecimal(std::string& out, std::uint64_t value);

// Appends UTF-8 Text as a JSON string, quotes included, escaped exactly as
// nlohmann-json's dump() escapes it (\", \\, \b, \f, \n, \r, \t, other control
// characters as \u00xx, everything else as it is), so that a line written
// directly reads byte for byte as one written through the library.
void AppendJsonText(std::string& out, std::string_view utf8);
// The same for a Windows-1252 text of the system, converted on the way.
void AppendJsonWin1252(std::string& out, std::string_view text);
