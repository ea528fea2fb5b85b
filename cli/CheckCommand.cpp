#include "cli/CheckCommand.h"

#include <cstdint>
#include <string_view>

#include <nlohmann/json.hpp>

#include "cli/BatchRun.h"
#include "cli/CheckInput.h"
#include "cli/CliText.h"
#include "cli/ExitCodes.h"
#include "cli/StreamIO.h"

namespace {

using Json = nlohmann::ordered_json;

// A label for the text output: tabs and other control characters would break
// the columns, so they become blanks.
std::string TextLabel(std::string_view label) {
  std::string s = InputToUtf8(label);
  for (char& c : s) {
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = ' ';
  }
  return s;
}

// One result line of the text output, tab-separated:
// label, verdict, airport, runway, calculated CRC, message.
void AppendTextLine(std::string& out, std::string_view label, std::string_view inputName, std::size_t lineNo,
                    const TCheckResult& r) {
  if (!label.empty()) {
    out += TextLabel(label);
  } else {
    if (!inputName.empty()) {
      out += TextLabel(inputName);
      out += ':';
    }
    AppendDecimal(out, lineNo);
  }
  out += '\t';
  out += CheckVerdictText(r.Verdict);
  out += '\t';
  out += r.Airport;  // identifiers and CRCs are ASCII by construction
  out += '\t';
  out += r.Runway;
  out += '\t';
  out += r.CalcCrc;
  out += '\t';
  out += Win1252ToUtf8(r.Message);
}

// The JSON Lines writer. One object is kept for the whole run and only its
// values change from line to line: string values are assigned in place, so a
// line allocates no keys or objects. Against a fresh object per line this
// takes a third off the writer's instructions (callgrind, 100,000 lines).
class TJsonLines {
 public:
  TJsonLines() {
    FLine["line"] = 0;
    FLine["label"] = nullptr;
    for (const char* key : {"verdict", "airport", "runway", "calcCrc", "message", "file"}) FLine[key] = "";
  }

  void Append(std::string& out, std::string_view label, std::string_view fileName, std::size_t lineNo,
              const TCheckResult& r) {
    FLine["line"] = lineNo;
    if (label.empty()) {
      FLine["label"] = nullptr;
    } else {
      SetJsonText(FLine["label"], InputToUtf8(label));
    }
    SetJsonText(FLine["verdict"], CheckVerdictText(r.Verdict));
    SetJsonText(FLine["airport"], r.Airport);  // identifiers and CRCs are ASCII by construction
    SetJsonText(FLine["runway"], r.Runway);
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

void AppendSummary(std::string& out, const TVerdictCounts& c, bool json) {
  if (json) {
    Json s;
    s["blocks"] = c.Judged;
    AddVerdictCounts(s, c);
    Json j;
    j["summary"] = std::move(s);
    out += j.dump();
    return;
  }
  out += "Checked ";
  AppendDecimal(out, c.Judged);
  out += c.Judged == 1 ? " block: " : " blocks: ";
  AppendVerdictCounts(out, c);
}

}  // namespace

int RunCheck(const TCheckOptions& options, std::FILE* in, std::FILE* out, std::FILE* err) {
  // Line-number labels name their file only when there is more than one input.
  const bool nameInputs = options.Files.size() > 1;
  TBatchRun run("check", in, out, err);
  TJsonLines jsonLines;
  run.ReadInputs(options.Files, [&](const TBatchLine& line) {
    TCheckResult result;
    TCheckLine parsed;
    if (line.TooLong) {
      result.Message = "line too long (" + std::to_string(line.Length) + " characters)";
    } else {
      parsed = ParseCheckLine(line.Text);
      if (parsed.Skip) return;
      result = CheckBlock(parsed.Block);
    }
    run.Counts().Add(result.Verdict);
    std::string& text = run.Output().Text();
    if (options.Json) {
      jsonLines.Append(text, parsed.Label, line.Input, line.Number, result);
    } else {
      AppendTextLine(text, parsed.Label, nameInputs ? std::string_view(line.Input) : "", line.Number, result);
    }
    run.Output().LineDone();
  });
  AppendSummary(run.Output().Text(), run.Counts(), options.Json);
  run.Output().LineDone();
  return run.Finish("the input holds no block to check.");
}
