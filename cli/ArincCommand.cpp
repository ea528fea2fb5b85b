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
#include "findings/PartnerFindings.h"
#include "navdata/Arinc424.h"
#include "navdata/ArincFileReader.h"
#include "navdata/ArincListing.h"
#include "navdata/ArincPartners.h"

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

// "PG,PF unreadable": the partners the file lacks or that cannot be checked
// in full (navdata/ArincPartners PartnersNote), or "" when they are all there
// or were not looked for.
std::string MissingPartnersText(const TArincEntry& e) {
  if (!e.Partners) return {};
  return PartnersNote(*e.Partners, ",");
}

// {"PA": 1, "PG": 14, "PF": 9, "PF-W": null}: the line of each partner record, or null.
// A heliport's record: "heliport records are not read".
nlohmann::ordered_json PartnersJson(const TArincEntry& e) {
  if (!e.Partners) return nullptr;
  const TPathPointPartners& p = *e.Partners;
  if (p.Heliport) return PartnersNote(p, ",");
  const auto line = [](const auto& facts) -> nlohmann::ordered_json {
    if (!facts) return nullptr;
    return facts->Line;
  };
  return {{"PA", line(p.Airport)}, {"PG", line(p.Runway)}, {"PF", line(p.FinalLeg)}, {"PF-W", line(p.Service)}};
}

// One result line, tab-separated: airport, approach, runway, reference path,
// the rebuilt block, verdict, message and, with Findings, the findings' codes
// and the partners the file lacks.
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
    out += '\t';
    out += MissingPartnersText(e);
  }
}

// The line of an approach without its path point record: the record's
// columns empty, the finding's code in the findings column.
void AppendTextApproach(std::string& out, const TApproachWithoutPathPoint& a, const TFinding& finding) {
  for (const std::string* field : {&a.Airport, &a.ApproachId, &a.Runway}) {
    AppendField(out, *field);
    out += '\t';
  }
  out += "\t\t\t";  // no reference path, block or verdict
  AppendField(out, NoPathPointText(a));
  out += '\t';
  out += finding.Code;
  out += '\t';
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
  if (findings) {
    json.SetValue("findings", FindingsJson(r.Findings));
    json.SetValue("partners", PartnersJson(e));
  }
  json.Append(out, static_cast<std::uint64_t>(e.Line), input);
}

void AppendJsonApproach(TJsonLines& json, std::string& out, std::string_view input, const TApproachWithoutPathPoint& a,
                        const TFinding& finding) {
  json.Set("airport", Win1252ToUtf8(a.Airport));
  json.Set("approach", Win1252ToUtf8(a.ApproachId));
  json.Set("runway", Win1252ToUtf8(a.Runway));
  json.Set("refPath", "");
  json.Set("cycle", Win1252ToUtf8(a.Service.Cycle));
  json.Set("hex", "");
  json.Set("verdict", "");
  json.Set("calcCrc", "");
  json.Set("message", Win1252ToUtf8(NoPathPointText(a)));
  json.SetValue("findings", FindingsJson({finding}));
  json.SetValue("partners", nullptr);
  json.Append(out, static_cast<std::uint64_t>(a.Service.Line), input);
}

}  // namespace

int RunArinc(const TArincOptions& options, std::FILE* in, std::FILE* out, std::FILE* err) {
  TBatchRun run("arinc", in, out, err);
  TJsonLines jsonLines =
      options.Findings
          ? TJsonLines({"airport", "approach", "runway", "refPath", "cycle", "hex", "verdict", "calcCrc", "message",
                        "findings", "partners"})
          : TJsonLines({"airport", "approach", "runway", "refPath", "cycle", "hex", "verdict", "calcCrc", "message"});
  // Findings are made for --strict as well, which needs them for the exit code;
  // only JSON shows their messages.
  const TCheckFindings withFindings = options.Json && options.Findings     ? TCheckFindings::Full
                                      : options.Findings || options.Strict ? TCheckFindings::Codes
                                                                           : TCheckFindings::None;
  bool errorFinding = false;
  std::uint64_t lines = 0;
  // Each input as named and as shown, by its number.
  std::vector<std::string> inputs;
  std::vector<std::string> shownNames;

  // A record goes out once the line after it shows that no continuation of it
  // follows, or, when its findings are made, once the whole input is read, so
  // that it is checked against the records of its airport wherever they are.
  const bool withPartners = options.Findings || options.Strict;
  const auto onEntry = [&](TArincEntry&& entry) {
    const TCheckResult result = Judge(entry, withFindings);
    if (HasErrorFinding(result.Findings)) errorFinding = true;
    run.Counts().Add(result.Verdict);
    std::string& text = run.Output().Text();
    if (options.Blocks) {
      // Only blocks go to the output, which `check` reads; a record that
      // gives none is told on the error stream.
      if (!entry.Ok()) {
        run.Complain(shownNames.at(static_cast<std::size_t>(entry.Input)) + ": " + Win1252ToUtf8(entry.Fault) + ".");
        return;
      }
      AppendBlockLine(text, entry);
    } else if (options.Json) {
      AppendJsonLine(jsonLines, text, inputs.at(static_cast<std::size_t>(entry.Input)), entry, result,
                     options.Findings);
    } else {
      AppendTextLine(text, entry, result, options.Findings);
    }
    run.Output().LineDone();
  };
  // An approach whose FAS data block the file lacks: an error of the file, a
  // line of its own among the records.
  const auto onApproach = [&](TApproachWithoutPathPoint&& approach) {
    const TFinding finding = ApproachFindingOf(approach);
    errorFinding = true;
    if (!options.Findings) return;
    std::string& text = run.Output().Text();
    if (options.Json) {
      AppendJsonApproach(jsonLines, text, inputs.at(static_cast<std::size_t>(approach.Input)), approach, finding);
    } else {
      AppendTextApproach(text, approach, finding);
    }
    run.Output().LineDone();
  };
  // A line that is no record is passed over, and said so.
  const auto onNote = [&](std::int64_t lineNumber, int input) {
    run.Complain(shownNames.at(static_cast<std::size_t>(input)) + ", line " + std::to_string(lineNumber) +
                 ": not an ARINC 424 record, passed over.");
  };
  TArincFileReader reader(withPartners, onEntry, onApproach, onNote);
  run.ReadInputs(options.Files, [&](const TBatchLine& line) {
    if (line.Number == 1) {
      // A new input: one database with the inputs before it.
      if (!inputs.empty()) reader.NextInput();
      inputs.push_back(line.Input);
      shownNames.push_back(line.ShownName);
    }
    ++lines;
    // A line too long for the reader's buffer is no 132-character record.
    reader.Line(line.TooLong ? std::string_view() : line.Text, static_cast<std::int64_t>(line.Number));
  });
  reader.Finish();
  if (!options.Blocks) {
    // Lines read and records found are counted beside the verdicts.
    run.WriteSummary(options.Json, "Read",
                     {{"lines", lines, "line", "lines"},
                      {"records", run.Counts().Judged, "path point record", "path point records"}});
  }
  const int code = run.Finish("the input holds no SBAS path point record.");
  return options.Strict && errorFinding && code == ExitOk ? ExitFailed : code;
}
