#include "cli/ArincCommand.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "cli/BatchRun.h"
#include "cli/CheckInput.h"
#include "cli/CliText.h"
#include "cli/ExitCodes.h"
#include "cli/FindingsOutput.h"
#include "cli/StreamIO.h"
#include "findings/FasFindings.h"
#include "navdata/Arinc424.h"
#include "navdata/ArincListing.h"

namespace {

// The verdict on a record in the words of `check`: its rebuilt block checked
// as a block line is, or BAD with the record's fault when it cannot be rebuilt.
TCheckResult Judge(const TArincEntry& entry, TCheckFindings withFindings) {
  if (entry.Ok()) return CheckBlock(entry.BlockHex, withFindings, &entry);
  TCheckResult r;
  r.Verdict = TCheckVerdict::BAD;
  r.Message = entry.Fault;
  return r;
}

// A text of the record (single-byte, as the file has it) for the output: in
// UTF-8, control characters as blanks so that none can break the columns.
void AppendField(std::string& out, std::string_view text) {
  const std::size_t from = out.size();
  out += Win1252ToUtf8(text);
  BlankControls(out, from);
}

// One result line, tab-separated: airport, approach, runway, reference path,
// the rebuilt block, verdict, message and, with Findings, the findings' codes.
void AppendTextLine(std::string& out, const TArincEntry& e, const TCheckResult& r, bool findings) {
  for (const std::string* field : {&e.Airport, &e.ApproachId, &e.Runway, &e.PathIdent}) {
    AppendField(out, *field);
    out += '\t';
  }
  out += e.BlockHex;
  out += '\t';
  out += CheckVerdictText(r.Verdict);
  out += '\t';
  AppendField(out, r.Message);
  if (findings) {
    out += '\t';
    out += FindingCodes(r.Findings);  // codes are ASCII
  }
}

// "KBTV R01 RW01 W01A<TAB>001614...": a block line as `check` reads it.
void AppendBlockLine(std::string& out, const TArincEntry& e) {
  AppendField(out, ArincEntryLabel(e));
  out += '\t';
  out += e.BlockHex;
}

// One JSON Lines object: line, airport, approach, runway, refPath, cycle, hex,
// verdict, calcCrc, message, findings (with Findings), file. Input: the input
// the record was read from.
void AppendJsonLine(TJsonLines& json, std::string& out, std::string_view input, const TArincEntry& e,
                    const TCheckResult& r, bool findings) {
  json.Set("airport", Win1252ToUtf8(e.Airport));
  json.Set("approach", Win1252ToUtf8(e.ApproachId));
  json.Set("runway", Win1252ToUtf8(e.Runway));
  json.Set("refPath", Win1252ToUtf8(e.PathIdent));
  json.Set("cycle", Win1252ToUtf8(e.Cycle));
  json.Set("hex", e.BlockHex);
  json.Set("verdict", CheckVerdictText(r.Verdict));
  json.Set("calcCrc", r.CalcCrc);
  json.Set("message", Win1252ToUtf8(r.Message));
  if (findings) json.SetValue("findings", FindingsJson(r.Findings));
  json.Append(out, static_cast<std::uint64_t>(e.Line), input);
}

}  // namespace

int RunArinc(const TArincOptions& options, std::FILE* in, std::FILE* out, std::FILE* err) {
  TBatchRun run("arinc", in, out, err);
  TJsonLines jsonLines =
      options.Findings
          ? TJsonLines({"airport", "approach", "runway", "refPath", "cycle", "hex", "verdict", "calcCrc", "message",
                        "findings"})
          : TJsonLines({"airport", "approach", "runway", "refPath", "cycle", "hex", "verdict", "calcCrc", "message"});
  // Findings are made for --strict as well, which needs them for the exit code;
  // only JSON shows their messages.
  const TCheckFindings withFindings = options.Json && options.Findings     ? TCheckFindings::Full
                                      : options.Findings || options.Strict ? TCheckFindings::Codes
                                                                           : TCheckFindings::None;
  bool errorFinding = false;
  std::uint64_t lines = 0;
  // The input of the record waiting for its continuation, as named and as shown.
  std::string input;
  std::string shownName;

  // A record goes out once the line after it shows that no continuation of it follows.
  TPathPointJoiner joiner([&](TArincEntry&& entry) {
    const TCheckResult result = Judge(entry, withFindings);
    if (HasErrorFinding(result.Findings)) errorFinding = true;
    run.Counts().Add(result.Verdict);
    std::string& text = run.Output().Text();
    if (options.Blocks) {
      // Only blocks go to the output, which `check` reads; a record that
      // gives none is told on the error stream.
      if (!entry.Ok()) {
        run.Complain(shownName + ": " + Win1252ToUtf8(entry.Fault) + ".");
        return;
      }
      AppendBlockLine(text, entry);
    } else if (options.Json) {
      AppendJsonLine(jsonLines, text, input, entry, result, options.Findings);
    } else {
      AppendTextLine(text, entry, result, options.Findings);
    }
    run.Output().LineDone();
  });
  run.ReadInputs(options.Files, [&](const TBatchLine& line) {
    if (line.Number == 1) {
      // A new input: the last record of the one before goes out first.
      joiner.Finish();
      input = line.Input;
      shownName = line.ShownName;
    }
    ++lines;
    // A line too long for the reader's buffer is no 132-character record.
    if (line.TooLong) {
      joiner.Finish();
      return;
    }
    joiner.Line(line.Text, static_cast<std::int64_t>(line.Number));
  });
  joiner.Finish();
  if (!options.Blocks) {
    // Lines read and records found are counted beside the verdicts.
    run.WriteSummary(options.Json, "Read",
                     {{"lines", lines, "line", "lines"},
                      {"records", run.Counts().Judged, "path point record", "path point records"}});
  }
  const int code = run.Finish("the input holds no SBAS path point record.");
  return options.Strict && errorFinding && code == ExitOk ? ExitFailed : code;
}
