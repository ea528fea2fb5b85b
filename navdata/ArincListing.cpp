#include "navdata/ArincListing.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "navdata/Arinc424.h"
#include "support/TextHelpers.h"

namespace {

// A continuation record repeats the primary's columns 1-26.
constexpr std::size_t kKeyLength = 26;

bool IsBlankLine(std::string_view line) {
  for (const char c : line) {
    if (c != ' ' && c != '\t') return false;
  }
  return true;
}

}  // namespace

TArincEntry ReadArincEntry(std::string_view line, std::int64_t lineNumber) {
  TArincEntry e;
  TPathPointRecord r;
  try {
    r = ReadPathPoint(line, lineNumber);
  } catch (const EArincError& fault) {
    r = fault.Record();
    e.Fault = fault.what();
  }
  e.Line = lineNumber;
  e.Airport = std::move(r.Airport);
  e.ApproachId = std::move(r.ApproachId);
  e.Runway = std::move(r.Runway);
  e.PathIdent = std::move(r.PathIdent);
  e.Cycle = std::move(r.Cycle);
  e.BlockHex = std::move(r.BlockHex);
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

TPathPointJoiner::TPathPointJoiner(TOnEntry onEntry) : FOnEntry(std::move(onEntry)) {}

void TPathPointJoiner::Line(std::string_view line, std::int64_t lineNumber) {
  line = WithoutByteOrderMark(line, lineNumber);
  switch (ClassifyArincLine(line)) {
    case TArincLineKind::PathPoint:
      Finish();
      FPending = ReadArincEntry(line, lineNumber);
      FKey.assign(line.substr(0, std::min(line.size(), kKeyLength)));
      // Column 27 "0": no continuation follows.
      if (line.size() > kKeyLength && line[kKeyLength] == '0') Finish();
      break;
    case TArincLineKind::PathPointContinuation:
      if (FPending && !FPending->Continuation && line.substr(0, kKeyLength) == FKey) {
        FPending->Continuation = ReadPathPointContinuation(line);
      }
      break;
    case TArincLineKind::Other: Finish(); break;
  }
}

void TPathPointJoiner::Finish() {
  if (!FPending) return;
  TArincEntry entry = std::move(*FPending);
  FPending.reset();
  FOnEntry(std::move(entry));
}

std::int64_t ScanArincLines(std::istream& in,
                            const std::function<void(std::string_view line, std::int64_t lineNumber)>& onLine) {
  std::streambuf* const buffer = in.rdbuf();
  if (buffer == nullptr) return 0;
  std::int64_t lineNumber = 0;
  std::string line;  // the line being read, which may span pieces of the file
  const auto lineRead = [&] {
    ++lineNumber;
    onLine(line, lineNumber);
    line.clear();
  };
  // The file in pieces, each searched for line ends: a line ends at LF, CR LF
  // or a lone CR (std::getline would take a file with CR line ends for one
  // long line). One buffer a thread, kept: a fresh one would be cleared for
  // every file read.
  thread_local std::vector<char> piece(64 * 1024);
  bool afterCr = false;  // the last piece ended with a CR, whose LF may come next
  for (std::streamsize got; (got = buffer->sgetn(piece.data(), static_cast<std::streamsize>(piece.size()))) > 0;) {
    const char* p = piece.data();
    const char* const end = p + got;
    if (afterCr && *p == '\n') ++p;
    afterCr = false;
    while (p < end) {
      const char* stop = p;
      while (stop < end && *stop != '\n' && *stop != '\r') ++stop;
      line.append(p, stop);
      if (stop == end) break;
      lineRead();
      p = stop + 1;
      if (*stop == '\r') {
        if (p == end) {
          afterCr = true;
        } else if (*p == '\n') {
          ++p;
        }
      }
    }
  }
  if (!line.empty()) lineRead();  // the last line, without a line end
  return lineNumber;
}

std::int64_t ScanArincEntries(std::istream& in, const std::function<void(TArincEntry&& entry)>& onEntry) {
  TPathPointJoiner joiner(onEntry);
  const std::int64_t lines =
      ScanArincLines(in, [&joiner](std::string_view line, std::int64_t lineNumber) { joiner.Line(line, lineNumber); });
  joiner.Finish();
  return lines;
}

std::optional<TArincEntry> PastedPathPoint(std::string_view text) {
  std::optional<TArincEntry> primary;
  std::string_view primaryKey;
  std::string_view continuationKey;                    // the key of the continuations seen, all alike
  std::optional<TPathPointContinuation> continuation;  // the first of application type E
  std::size_t pos = 0;
  while (pos < text.size()) {
    // One line; it ends at LF, CR LF or a lone CR.
    std::size_t end = text.find_first_of("\r\n", pos);
    if (end == std::string_view::npos) end = text.size();
    // Blanks that an editor added after the last column count as missing ones.
    const std::string_view line = TrimTrailingBlanks(text.substr(pos, end - pos));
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
        if (!continuation) continuation = ReadPathPointContinuation(line);
        break;
      case TArincLineKind::Other: return std::nullopt;
    }
  }
  if (!primary || (!continuationKey.empty() && continuationKey != primaryKey)) return std::nullopt;
  primary->Continuation = std::move(continuation);
  return primary;
}
