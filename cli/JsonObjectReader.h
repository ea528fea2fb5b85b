#pragma once

#include <functional>
#include <string>
#include <string_view>

// A reader of one JSON object (RFC 8259) that hands each member to a
// callback as it is read, without building a document: the input of
// `encode`, where a whole State's list goes through one line at a time.
// Numbers are handed over as the text they are written with, so that 72.6
// stays the decimal 72.6 (an exponent is moved into the digits: 1.5e2 is
// 150); strings are decoded (escapes, surrogate pairs) to UTF-8.

struct TJsonMember {
  enum class TKind { String, Number, True, False, Null, Object, Array };
  std::string_view Key;  // decoded
  TKind Kind = TKind::Null;
  // String: the decoded text. Number: the plain decimal text ("150", "-0.5").
  // Object and Array: the value's JSON text, as written, to be read again.
  std::string_view Text;
};

// Reads Json, which must be one object and nothing but blanks around it.
// Calls OnMember for each member in order. False, with Problem saying what
// is wrong ("is not JSON: ... at character 12"), when the text is not a JSON
// object; members read before the fault have been handed over.
bool ReadJsonObject(std::string_view json, const std::function<void(const TJsonMember&)>& onMember,
                    std::string& problem);

// Text as a JSON string, quotes included, appended to Out: ", \ and control
// characters escaped as JsonQuoted escapes them (support/JsonText),
// everything else (UTF-8) as it is.
void AppendJsonString(std::string& out, std::string_view text);
