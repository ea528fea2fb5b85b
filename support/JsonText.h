#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

// JSON text written as it goes, indented by two blanks a level as the command
// line's other JSON output is. The core links no JSON library, so the few
// texts it writes (the geometry and GeoJSON) are made here; the command line's
// streamed result lines quote their strings with JsonQuoted too. Numbers are
// written by support/TextFormat with a fixed number of decimals (a full stop
// in every locale); a NaN or an infinity is written as null, which JSON
// allows where it has no number.
class TJsonText {
 public:
  void BeginObject() { Open('{'); }
  void EndObject() { Close('}'); }
  void BeginArray() { Open('['); }
  void EndArray() { Close(']'); }
  // The name of the next member of the open object.
  void Key(std::string_view name);
  // A text, given in UTF-8; quotes, backslashes and control characters escaped.
  void String(std::string_view utf8);
  void Number(double value, int decimals);
  void Integer(long long value);
  void Bool(bool value);
  void Null();
  // An array of numbers on one line, as a GeoJSON position: [lon, lat].
  void InlineNumbers(std::initializer_list<double> values, int decimals);

  // The text so far, ended by a line feed once every level is closed.
  std::string Text() const;

 private:
  void BeforeValue();
  void Open(char bracket);
  void Close(char bracket);
  void NewLine();

  std::string FText;
  struct TLevel {
    bool Empty = true;
  };
  std::vector<TLevel> FLevels;
  bool FAfterKey = false;
};

// S as a JSON string literal, quotes included.
std::string JsonQuoted(std::string_view utf8);
