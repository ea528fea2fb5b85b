#include "support/JsonText.h"

#include <cmath>

#include "support/TextFormat.h"

std::string JsonQuoted(std::string_view utf8) {
  static constexpr char Hex[] = "0123456789abcdef";
  std::string out;
  out.reserve(utf8.size() + 2);
  out += '"';
  for (const char ch : utf8) {
    const auto c = static_cast<unsigned char>(ch);
    switch (ch) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        if (c < 0x20) {
          out += "\\u00";
          out += Hex[c >> 4];
          out += Hex[c & 15];
        } else {
          out += ch;
        }
    }
  }
  out += '"';
  return out;
}

void TJsonText::NewLine() {
  FText += '\n';
  FText.append(2 * FLevels.size(), ' ');
}

void TJsonText::BeforeValue() {
  if (FAfterKey) {
    FAfterKey = false;
    return;
  }
  if (FLevels.empty()) return;
  if (!FLevels.back().Empty) FText += ',';
  FLevels.back().Empty = false;
  NewLine();
}

void TJsonText::Key(std::string_view name) {
  BeforeValue();
  FText += JsonQuoted(name);
  FText += ": ";
  FAfterKey = true;
}

void TJsonText::Open(char bracket) {
  BeforeValue();
  FText += bracket;
  FLevels.push_back({});
}

void TJsonText::Close(char bracket) {
  if (FLevels.empty()) return;
  const bool empty = FLevels.back().Empty;
  FLevels.pop_back();
  if (!empty) NewLine();
  FText += bracket;
}

void TJsonText::String(std::string_view utf8) {
  BeforeValue();
  FText += JsonQuoted(utf8);
}

void TJsonText::Number(double value, int decimals) {
  BeforeValue();
  if (std::isfinite(value))
    AppendFixed(FText, value, decimals);
  else
    FText += "null";
}

void TJsonText::Integer(long long value) {
  BeforeValue();
  FText += FormatText("%d", {value});
}

void TJsonText::Bool(bool value) {
  BeforeValue();
  FText += value ? "true" : "false";
}

void TJsonText::Null() {
  BeforeValue();
  FText += "null";
}

void TJsonText::InlineNumbers(std::initializer_list<double> values, int decimals) {
  BeforeValue();
  FText += '[';
  bool first = true;
  for (const double v : values) {
    if (!first) FText += ", ";
    first = false;
    if (std::isfinite(v))
      AppendFixed(FText, v, decimals);
    else
      FText += "null";
  }
  FText += ']';
}

std::string TJsonText::Text() const { return FLevels.empty() ? FText + '\n' : FText; }
