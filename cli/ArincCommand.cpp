#include "cli/ArincCommand.h"

#include <cstdint>
#include <string_view>

#include <nlohmann/json.hpp>

#include "cli/BatchRun.h"
#include "cli/CheckInput.h"
#include "cli/CliText.h"
#include "cli/ExitCodes.h"
#include "cli/StreamIO.h"
#include "codec/Arinc424.h"
#include "codec/ArincListing.h"

namespace {

using Json = nlohmann::ordered_json;

// The verdict on a record in the words of `check`: its rebuilt block checked
// as a block line is, or BAD with the record's fault when it cannot be rebuilt.
TCheckResult Judge(const TArincEntry& entry) {
  if (entry.Ok()) return CheckBlock(entry.BlockHex);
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
  for (std::size_t i = from; i < out.size(); ++i) {
    if (static_cast<unsigned char>(out[i]) < 0x20 || out[i] == 0x7F) out[i] = ' ';
  }
}

// One result line, tab-separated: airport, approach, runway, reference path,
// the rebuilt block, verdict, message.
void AppendTextLine(std::string& out, const TArincEntry& e, const TCheckResult& r) {
  for (const std::string* field : {&e.Airport, &e.ApproachId, &e.Runway, &e.PathIdent}) {
    AppendField(out, *field);
    out += '\t';
  }
  out += e.BlockHex;
  out += '\t';
  out += CheckVerdictText(r.Verdict);
  out += '\t';
  AppendField(out, r.Message);
}

// "KBTV R01 RW01 W01A<TAB>001614...": a block line as `check` reads it.
void AppendBlockLine(std::string& out, const TArincEntry& e) {
  AppendField(out, ArincEntryLabel(e));
  out += '\t';
  out += e.BlockHex;
}

// The JSON Lines writer: one object kept for the whole run whose values are
// assigned in place, as in `check`.
class TJsonLines {
 public:
  TJsonLines() {
    FLine["line"] = 0;
    for (const char* key :
         {"airport", "approach", "runway", "refPath", "cycle", "hex", "verdict", "calcCrc", "message", "file"}) {
      FLine[key] = "";
    }
  }

  void Append(std::string& out, std::string_view fileName, const TArincEntry& e, const TCheckResult& r) {
    FLine["line"] = e.Line;
    SetJsonText(FLine["airport"], Win1252ToUtf8(e.Airport));
    SetJsonText(FLine["approach"], Win1252ToUtf8(e.ApproachId));
    SetJsonText(FLine["runway"], Win1252ToUtf8(e.Runway));
    SetJsonText(FLine["refPath"], Win1252ToUtf8(e.PathIdent));
    SetJsonText(FLine["cycle"], Win1252ToUtf8(e.Cycle));
    SetJsonText(FLine["hex"], e.BlockHex);
    SetJsonText(FLine["verdict"], CheckVerdictText(r.Verdict));
    SetJsonText(FLine["calcCrc"], r.CalcCrc);
    SetJsonText(FLine["message"], Win1252ToUtf8(r.Message));
    if (fileName != FFileName) {
      FFileName = fileName;
      SetJsonText(FLine["file"], InputToUtf8(fileName));
    }
    out += FLine.dump();
  }

 private:
  Json FLine;
  std::string FFileName;
};

// Lines read and records found are counted beside the verdicts.
void AppendSummary(std::string& out, std::uint64_t lines, const TVerdictCounts& c, bool json) {
  if (json) {
    Json s;
    s["lines"] = lines;
    s["records"] = c.Judged;
    AddVerdictCounts(s, c);
    Json j;
    j["summary"] = std::move(s);
    out += j.dump();
    return;
  }
  out += "Read ";
  AppendDecimal(out, lines);
  out += lines == 1 ? " line, " : " lines, ";
  AppendDecimal(out, c.Judged);
  out += c.Judged == 1 ? " path point record: " : " path point records: ";
  AppendVerdictCounts(out, c);
}

}  // namespace

int RunArinc(const TArincOptions& options, std::FILE* in, std::FILE* out, std::FILE* err) {
  TBatchRun run("arinc", in, out, err);
  TJsonLines jsonLines;
  std::uint64_t lines = 0;
  run.ReadInputs(options.Files, [&](const TBatchLine& line) {
    ++lines;
    // A line too long for the reader's buffer is no 132-character record.
    if (line.TooLong || ClassifyArincLine(line.Text) != TArincLineKind::PathPoint) return;
    const TArincEntry entry = ReadArincEntry(line.Text, static_cast<std::int64_t>(line.Number));
    const TCheckResult result = Judge(entry);
    run.Counts().Add(result.Verdict);
    std::string& text = run.Output().Text();
    if (options.Blocks) {
      // Only blocks go to the output, which `check` reads; a record that
      // gives none is told on the error stream.
      if (!entry.Ok()) {
        run.Complain(line.ShownName + ": " + Win1252ToUtf8(entry.Fault) + ".");
        return;
      }
      AppendBlockLine(text, entry);
    } else if (options.Json) {
      jsonLines.Append(text, line.Input, entry, result);
    } else {
      AppendTextLine(text, entry, result);
    }
    run.Output().LineDone();
  });
  if (!options.Blocks) {
    AppendSummary(run.Output().Text(), lines, run.Counts(), options.Json);
    run.Output().LineDone();
  }
  return run.Finish("the input holds no SBAS path point record.");
}
