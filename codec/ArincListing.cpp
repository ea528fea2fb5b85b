#include "codec/ArincListing.h"

#include <cstddef>
#include <string>
#include <utility>

#include "codec/Arinc424.h"

namespace {

// Key columns of a path point record (1-based, inclusive).
struct TColumns {
  std::size_t First;
  std::size_t Last;
};
constexpr TColumns kAirport{7, 10};
constexpr TColumns kApproachId{14, 19};
constexpr TColumns kRunway{20, 24};
constexpr TColumns kPathIdent{33, 36};
constexpr TColumns kCycle{129, 132};
// A continuation record repeats the primary's columns 1-26.
constexpr std::size_t kKeyLength = 26;

std::string_view WithoutLineEnd(std::string_view line) {
  while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.remove_suffix(1);
  return line;
}

std::string_view TrimRight(std::string_view s) {
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

bool IsBlankLine(std::string_view line) {
  for (const char c : line) {
    if (c != ' ' && c != '\t') return false;
  }
  return true;
}

// The columns of a record as written, trailing blanks removed. Bytes that are
// not printable ASCII become "?", so that a damaged line puts no control
// characters into a list or an output line.
std::string ColumnText(std::string_view line, const TColumns& c) {
  if (line.size() < c.First) return {};
  std::string text(TrimRight(line.substr(c.First - 1, c.Last - c.First + 1)));
  for (char& ch : text) {
    if (ch < ' ' || ch > '~') ch = '?';
  }
  return text;
}

}  // namespace

TArincEntry ReadArincEntry(std::string_view line, std::int64_t lineNumber) {
  TArincEntry e;
  e.Line = lineNumber;
  try {
    TPathPointRecord r = ReadPathPoint(line, lineNumber);
    e.Airport = std::move(r.Airport);
    e.ApproachId = std::move(r.ApproachId);
    e.Runway = std::move(r.Runway);
    e.PathIdent = std::move(r.PathIdent);
    e.Cycle = std::move(r.Cycle);
    e.BlockHex = std::move(r.BlockHex);
  } catch (const EArincError& fault) {
    line = WithoutLineEnd(line);
    e.Airport = ColumnText(line, kAirport);
    e.ApproachId = ColumnText(line, kApproachId);
    e.Runway = ColumnText(line, kRunway);
    e.PathIdent = ColumnText(line, kPathIdent);
    e.Cycle = ColumnText(line, kCycle);
    e.Fault = fault.what();
  }
  return e;
}

std::string ArincEntryLabel(const TArincEntry& entry) {
  std::string label;
  for (const std::string* part : {&entry.Airport, &entry.ApproachId, &entry.Runway, &entry.PathIdent}) {
    if (part->empty()) continue;
    if (!label.empty()) label += ' ';
    label += *part;
  }
  return label;
}

std::int64_t ScanArincEntries(std::istream& in, const std::function<void(TArincEntry&& entry)>& onEntry) {
  std::string line;
  std::int64_t lineNumber = 0;
  while (std::getline(in, line)) {
    ++lineNumber;
    if (ClassifyArincLine(line) != TArincLineKind::PathPoint) continue;
    onEntry(ReadArincEntry(line, lineNumber));
  }
  return lineNumber;
}

std::optional<TArincEntry> PastedPathPoint(std::string_view text) {
  std::optional<TArincEntry> primary;
  std::string_view primaryKey;
  std::string_view continuationKey;  // the key of the continuations seen, all alike
  std::size_t pos = 0;
  while (pos < text.size()) {
    // One line; it ends at LF, CR LF or a lone CR.
    std::size_t end = text.find_first_of("\r\n", pos);
    if (end == std::string_view::npos) end = text.size();
    // Blanks that an editor added after the last column count as missing ones.
    const std::string_view line = TrimRight(text.substr(pos, end - pos));
    pos = end;
    if (pos < text.size() && text[pos] == '\r') ++pos;
    if (pos < text.size() && text[pos] == '\n') ++pos;

    if (IsBlankLine(line)) continue;
    switch (ClassifyArincLine(line)) {
      case TArincLineKind::PathPoint:
        if (primary) return std::nullopt;  // two records
        primary = ReadArincEntry(line, 0);
        primaryKey = line.substr(0, kKeyLength);
        break;
      case TArincLineKind::PathPointContinuation:
        if (!continuationKey.empty() && line.substr(0, kKeyLength) != continuationKey) return std::nullopt;
        continuationKey = line.substr(0, kKeyLength);
        break;
      case TArincLineKind::Other:
        return std::nullopt;
    }
  }
  if (!primary || (!continuationKey.empty() && continuationKey != primaryKey)) return std::nullopt;
  return primary;
}
