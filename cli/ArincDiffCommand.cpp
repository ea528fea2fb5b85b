#include "cli/ArincDiffCommand.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "cli/BatchRun.h"
#include "cli/CliText.h"
#include "cli/ExitCodes.h"
#include "cli/StreamIO.h"
#include "navdiff/ArincDiff.h"

namespace {

using Json = nlohmann::ordered_json;

// A text of a record (single-byte, as the file has it) for the output: in
// UTF-8, control characters as blanks so that none can break the columns.
std::string OutputText(std::string_view text) {
  std::string out = Win1252ToUtf8(text);
  BlankControls(out);
  return out;
}

// "2 records in old, 1 in new": the records of a duplicate key.
std::string DuplicateText(const TApproachDiff& a) {
  const auto records = [](int count) { return std::to_string(count) + (count == 1 ? " record" : " records"); };
  return records(a.OldCount) + " in old, " + records(a.NewCount) + " in new";
}

// The approach's line, tab-separated: airport, approach, runway, reference
// path, status, the old and the new record, and for a duplicate key a note;
// then each changed row on a line of its own, indented.
void AppendTextApproach(std::string& out, const TApproachDiff& a) {
  for (const std::string* field : {&a.Airport, &a.ApproachId, &a.Runway, &a.PathIdent}) {
    out += OutputText(*field);
    out += '\t';
  }
  out += DiffStatusText(a.Status);
  out += '\t';
  out += OutputText(DiffRecordText(a.Old));
  out += '\t';
  out += OutputText(DiffRecordText(a.New));
  if (a.Duplicate()) {
    out += '\t';
    out += DuplicateNote(a);
  }
  for (const std::string& row : a.Rows) {
    out += "\n  ";
    out += Win1252ToUtf8(DiffRowText(DiffRowOf(row)));
  }
  // After the rows, the findings that came or went.
  for (const TFindingChange& change : a.FindingChanges) {
    out += "\n    ";
    out += Win1252ToUtf8(FindingChangeText(change) + ": " + change.Message);
  }
}

// A record's side as a JSON value: null, or {"line", "verdict", "hex"}.
void AppendSideJson(std::string& out, const std::optional<TDiffRecord>& record) {
  if (!record) {
    out += "null";
    return;
  }
  out += "{\"line\":";
  if (record->Line < 0) out += '-';
  AppendDecimal(out, static_cast<std::uint64_t>(record->Line < 0 ? -record->Line : record->Line));
  out += ",\"verdict\":";
  AppendJsonText(out, OutputText(record->Verdict));
  out += ",\"hex\":";
  AppendJsonText(out, record->BlockHex);
  out += '}';
}

// One approach as a JSON object, written directly, byte for byte as
// nlohmann-json's dump() writes it: a cycle has tens of thousands.
void AppendJsonApproach(std::string& out, const TApproachDiff& a) {
  out += "{\"airport\":";
  AppendJsonText(out, OutputText(a.Airport));
  out += ",\"approach\":";
  AppendJsonText(out, OutputText(a.ApproachId));
  out += ",\"runway\":";
  AppendJsonText(out, OutputText(a.Runway));
  out += ",\"refPath\":";
  AppendJsonText(out, OutputText(a.PathIdent));
  out += ",\"status\":\"";
  out += DiffStatusText(a.Status);
  out += a.Extra ? "\",\"duplicate\":true,\"old\":" : "\",\"duplicate\":false,\"old\":";
  AppendSideJson(out, a.Old);
  out += ",\"new\":";
  AppendSideJson(out, a.New);
  out += ",\"rows\":[";
  for (std::size_t i = 0; i < a.Rows.size(); ++i) {
    const TDiffRow cells = DiffRowOf(a.Rows[i]);
    out += i == 0 ? "{\"name\":" : ",{\"name\":";
    AppendJsonWin1252(out, cells.Name);
    out += ",\"a\":";
    AppendJsonWin1252(out, cells.A);
    out += ",\"b\":";
    AppendJsonWin1252(out, cells.B);
    out += ",\"result\":";
    AppendJsonWin1252(out, cells.Result);
    out += '}';
  }
  out += "]}";
}

void AppendJsonSummary(std::string& out, const TDiffSummary& s) {
  const Json j{{"summary",
                {{"approaches", s.Approaches},
                 {"added", s.Added},
                 {"removed", s.Removed},
                 {"changed", s.Changed},
                 {"same", s.Same},
                 {"duplicates", s.Duplicates},
                 {"faulty", s.Faulty}}}};
  out += j.dump();
}

// Whether two approaches have the same key.
bool SameKey(const TApproachDiff& a, const TApproachDiff& b) {
  return a.Airport == b.Airport && a.ApproachId == b.ApproachId && a.Runway == b.Runway && a.PathIdent == b.PathIdent;
}

}  // namespace

TDiffSummary WriteArincDiff(const TArincDiff& diff, const TArincDiffOptions& options, std::string& text,
                            const std::function<void()>& lineDone,
                            const std::function<void(std::string_view)>& complain,
                            const std::function<void(const TApproachDiff&)>& onApproach) {
  TApproachDiff previous;  // only its key
  bool first = true;
  const TDiffSummary summary = diff.Walk([&](const TApproachDiff& a) {
    if (onApproach) onApproach(a);
    // A duplicate key with records left unpaired is told once, at its first
    // pair; one whose records are all paired is no more than its lines say.
    if (a.Duplicate() && a.OldCount != a.NewCount && (first || !SameKey(a, previous))) {
      complain(OutputText(ApproachLabel(a)) + " is not one approach: its key has " + DuplicateText(a) +
               "; the records are paired in file order.");
    }
    first = false;
    previous.Airport = a.Airport;
    previous.ApproachId = a.ApproachId;
    previous.Runway = a.Runway;
    previous.PathIdent = a.PathIdent;
    if (options.ChangedOnly && a.Status == TDiffStatus::Same) return;
    if (options.Json) {
      AppendJsonApproach(text, a);
    } else {
      AppendTextApproach(text, a);
    }
    lineDone();
  });
  if (options.Json) {
    AppendJsonSummary(text, summary);
  } else {
    text += DiffSummaryText(summary);
  }
  lineDone();
  return summary;
}

int RunArincDiff(const TArincDiffOptions& options, std::FILE* in, std::FILE* out, std::FILE* err) {
  TBatchRun run("arinc-diff", in, out, err);
  if (options.OldFile == "-" && options.NewFile == "-") {
    run.Complain("OLD and NEW cannot both be standard input; see quillon-cli arinc-diff --help.");
    return ExitUsage;
  }

  TArincDiff diff;
  const std::array<std::pair<TDiffFile, const std::string*>, 2> files = {
      {{TDiffFile::Old, &options.OldFile}, {TDiffFile::New, &options.NewFile}}};
  // A line that is no record is passed over, and said so.
  diff.OnNote = [&run, &options](TDiffFile file, std::int64_t lineNumber) {
    const std::string& name = file == TDiffFile::Old ? options.OldFile : options.NewFile;
    const std::string shown = name == "-" ? std::string("standard input") : QuoteInput(name, 200);
    run.Complain((file == TDiffFile::Old ? "OLD " : "NEW ") + shown + ", line " + std::to_string(lineNumber) +
                 ": not an ARINC 424 record, passed over.");
  };
  for (const auto& [file, name] : files) {
    run.ReadInputs({*name}, [&diff, file = file](const TBatchLine& line) {
      // A line too long for the reader's buffer is no 132-character record.
      diff.AddLine(file, line.TooLong ? std::string_view() : line.Text, static_cast<std::int64_t>(line.Number));
    });
    diff.EndFile(file);
  }
  // A diff against a file that was not read would show every approach of the
  // other one as added or removed.
  if (run.Counts().Unreadable > 0) return ExitUnreadable;

  const std::size_t oldCount = diff.RecordCount(TDiffFile::Old);
  const std::size_t newCount = diff.RecordCount(TDiffFile::New);
  if (oldCount == 0 && newCount == 0) {
    run.Complain("neither input holds an SBAS path point record.");
  } else {
    for (const auto& [file, name] : files) {
      if (diff.RecordCount(file) > 0) continue;
      const std::string shown = *name == "-" ? std::string("standard input") : QuoteInput(*name, 200);
      run.Complain((file == TDiffFile::Old ? "OLD " : "NEW ") + shown + " holds no SBAS path point record.");
    }
  }

  const TDiffSummary summary = WriteArincDiff(
      diff, options, run.Output().Text(), [&run] { run.Output().LineDone(); },
      [&run](std::string_view sentence) { run.Complain(sentence); });

  run.Output().Flush();
  if (run.Output().Error() != 0) {
    run.Complain(std::string("cannot write the results: ") + std::strerror(run.Output().Error()) + ".");
    return ExitUnreadable;
  }
  if (summary.Approaches == 0) return ExitFailed;
  return summary.NoChange() ? ExitOk : ExitFailed;
}
