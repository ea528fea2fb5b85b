#pragma once

#include <string>
#include <string_view>
#include <vector>

// An in-memory store of sections and keys, read from and written to the lines
// of a comparison file. Names and values are single-byte texts.
//
// Reading the lines:
// - every line is trimmed of leading and trailing characters of code 32 or less;
// - empty lines and lines beginning with ";" are skipped;
// - "[name]" opens a section named by the trimmed text between the brackets;
// - other lines before the first section are ignored;
// - inside a section a line is an entry: the trimmed text before the first "="
//   is its key, the trimmed text after it its value; a line without "=" is
//   kept but no key finds it.
// Lookups ignore ASCII letter case. Of two sections with the same name only the
// last is seen (their keys are not merged); of two equal keys in one section
// the last wins. A missing section or key reads as "".
class TIniStore {
 public:
  TIniStore() = default;

  // Replaces the content with the sections and entries of Lines.
  void LoadLines(const std::vector<std::string>& lines);

  // The value of Key in Section; "" when either is missing.
  std::string ReadString(std::string_view section, std::string_view key) const;

  // Sets Key in Section to Value. A new section is added after the existing
  // ones and a new key after the section's existing entries; an existing key
  // keeps its place and its first spelling.
  void WriteString(std::string_view section, std::string_view key, std::string_view value);

  // Appends the content to Lines, sections in order of first writing: "[name]",
  // then one "key=value" line per entry, then one empty line.
  void AppendLines(std::vector<std::string>& lines) const;

 private:
  struct TEntry {
    std::string Key;
    std::string Value;
    bool HasValue = true;  // false for a line without "=": Key holds the whole line
  };
  struct TSection {
    std::string Name;
    std::vector<TEntry> Entries;
  };

  const TSection* FindSection(std::string_view name) const;
  TSection* FindSection(std::string_view name);

  std::vector<TSection> FSections;
};

// The lines of a file's whole content. Lines end at CR LF, at a lone CR and at
// a lone LF (LF CR is two line ends); a NUL character ends the text. A final
// line end does not start another line: "a\r\n" is one line, "" none. A UTF-8
// byte-order mark at the very start (EF BB BF, which some editors write) is
// not part of the first line.
std::vector<std::string> SplitFileLines(std::string_view content);

// The file content of Lines: every line, the last one included, followed by CR LF.
std::string JoinFileLines(const std::vector<std::string>& lines);
