#include "store/IniStore.h"

#include <cstddef>

#include "support/TextHelpers.h"

void TIniStore::LoadLines(const std::vector<std::string>& lines) {
  FSections.clear();
  for (const std::string& raw : lines) {
    const std::string line = Trim(raw);
    if (line.empty() || line.front() == ';') continue;
    if (line.size() >= 2 && line.front() == '[' && line.back() == ']') {
      FSections.push_back({Trim(std::string_view(line).substr(1, line.size() - 2)), {}});
      continue;
    }
    if (FSections.empty()) continue;
    std::vector<TEntry>& entries = FSections.back().Entries;
    const std::size_t eq = line.find('=');
    if (eq == std::string::npos) {
      entries.push_back({line, {}, false});
    } else {
      const std::string_view text(line);
      entries.push_back({Trim(text.substr(0, eq)), Trim(text.substr(eq + 1)), true});
    }
  }
}

const TIniStore::TSection* TIniStore::FindSection(std::string_view name) const {
  // Searched from the end: a repeated section hides the earlier ones.
  for (auto it = FSections.rbegin(); it != FSections.rend(); ++it) {
    if (SameText(it->Name, name)) return &*it;
  }
  return nullptr;
}

TIniStore::TSection* TIniStore::FindSection(std::string_view name) {
  return const_cast<TSection*>(static_cast<const TIniStore*>(this)->FindSection(name));
}

std::string TIniStore::ReadString(std::string_view section, std::string_view key) const {
  const TSection* sec = FindSection(section);
  if (sec == nullptr) return {};
  for (auto it = sec->Entries.rbegin(); it != sec->Entries.rend(); ++it) {
    if (it->HasValue && SameText(it->Key, key)) return it->Value;
  }
  return {};
}

void TIniStore::WriteString(std::string_view section, std::string_view key, std::string_view value) {
  TSection* sec = FindSection(section);
  if (sec == nullptr) {
    FSections.push_back({std::string(section), {}});
    sec = &FSections.back();
  }
  for (auto it = sec->Entries.rbegin(); it != sec->Entries.rend(); ++it) {
    if (it->HasValue && SameText(it->Key, key)) {
      it->Value = std::string(value);
      return;
    }
  }
  sec->Entries.push_back({std::string(key), std::string(value), true});
}

void TIniStore::AppendLines(std::vector<std::string>& lines) const {
  for (const TSection& sec : FSections) {
    lines.push_back("[" + sec.Name + "]");
    for (const TEntry& e : sec.Entries) lines.push_back(e.HasValue ? e.Key + "=" + e.Value : e.Key);
    lines.emplace_back();
  }
}

std::vector<std::string> SplitFileLines(std::string_view content) {
  // Left in, the mark would hide the first section: "\xEF\xBB\xBF[General]".
  constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";
  if (content.starts_with(ByteOrderMark)) content.remove_prefix(ByteOrderMark.size());
  const std::size_t nul = content.find('\0');
  if (nul != std::string_view::npos) content = content.substr(0, nul);
  std::vector<std::string> lines;
  std::size_t pos = 0;
  while (pos < content.size()) {
    std::size_t end = content.find_first_of("\r\n", pos);
    if (end == std::string_view::npos) end = content.size();
    lines.emplace_back(content.substr(pos, end - pos));
    pos = end;
    if (pos < content.size() && content[pos] == '\r') ++pos;
    if (pos < content.size() && content[pos] == '\n') ++pos;
  }
  return lines;
}

std::string JoinFileLines(const std::vector<std::string>& lines) {
  std::size_t size = 0;
  for (const std::string& line : lines) size += line.size() + 2;
  std::string text;
  text.reserve(size);
  for (const std::string& line : lines) {
    text += line;
    text += "\r\n";
  }
  return text;
}
