#include "cli/BatchRun.h"

#include <cerrno>
#include <cstring>
#include <memory>
#include <utility>

#include "cli/CliText.h"
#include "cli/ExitCodes.h"

void TVerdictCounts::Add(TCheckVerdict verdict) {
  ++Judged;
  switch (verdict) {
    case TCheckVerdict::OK: ++Ok; break;
    case TCheckVerdict::CRC: ++Crc; break;
    case TCheckVerdict::ERR: ++Err; break;
    case TCheckVerdict::BAD: ++Bad; break;
  }
}

namespace {

// "a OK, b CRC, c ERR, d BAD", followed by ", k files unreadable" when any was.
void AppendVerdictCounts(std::string& out, const TVerdictCounts& c) {
  AppendDecimal(out, c.Ok);
  out += " OK, ";
  AppendDecimal(out, c.Crc);
  out += " CRC, ";
  AppendDecimal(out, c.Err);
  out += " ERR, ";
  AppendDecimal(out, c.Bad);
  out += " BAD";
  if (c.Unreadable > 0) {
    out += ", ";
    AppendDecimal(out, c.Unreadable);
    out += c.Unreadable == 1 ? " file unreadable" : " files unreadable";
  }
}

// Assigns Text to a JSON string value in place, so that an object kept for a
// whole run allocates nothing new per line.
void SetJsonText(nlohmann::ordered_json& value, std::string_view text) {
  if (value.is_string()) {
    value.get_ref<std::string&>().assign(text);
  } else {
    value = std::string(text);
  }
}

}  // namespace

// ---- TJsonLines ---------------------------------------------------------------------

TJsonLines::TJsonLines(std::initializer_list<const char*> keys) {
  FLine["line"] = 0;
  for (const char* key : keys) FLine[key] = "";
  FLine["file"] = "";
}

void TJsonLines::Set(const char* key, std::string_view text) { SetJsonText(FLine[key], text); }

void TJsonLines::SetNull(const char* key) { FLine[key] = nullptr; }

void TJsonLines::SetValue(const char* key, nlohmann::ordered_json value) { FLine[key] = std::move(value); }

void TJsonLines::Append(std::string& out, std::uint64_t lineNo, std::string_view fileName) {
  FLine["line"] = lineNo;
  if (fileName != FFileName) {
    FFileName = fileName;
    SetJsonText(FLine["file"], InputToUtf8(fileName));
  }
  out += FLine.dump();
}

// ---- TBatchRun ----------------------------------------------------------------------

TBatchRun::TBatchRun(std::string_view command, std::FILE* in, std::FILE* out, std::FILE* err)
    : FCommand(command), FIn(in), FErr(err), FOutput(out) {}

void TBatchRun::Complain(std::string_view sentence) const { WriteError(FErr, FCommand, sentence); }

void TBatchRun::WriteSummary(bool json, std::string_view verb, std::initializer_list<TSummaryCount> counts) {
  std::string& out = FOutput.Text();
  if (json) {
    nlohmann::ordered_json s;
    for (const TSummaryCount& count : counts) s[count.Key] = count.Value;
    s["OK"] = FCounts.Ok;
    s["CRC"] = FCounts.Crc;
    s["ERR"] = FCounts.Err;
    s["BAD"] = FCounts.Bad;
    s["unreadableFiles"] = FCounts.Unreadable;
    nlohmann::ordered_json j;
    j["summary"] = std::move(s);
    out += j.dump();
  } else {
    out += verb;
    const char* separator = " ";
    for (const TSummaryCount& count : counts) {
      out += separator;
      AppendDecimal(out, count.Value);
      out += ' ';
      out += count.Value == 1 ? count.One : count.Many;
      separator = ", ";
    }
    out += ": ";
    AppendVerdictCounts(out, FCounts);
  }
  FOutput.LineDone();
}

void TBatchRun::ReadInputs(const std::vector<std::string>& files,
                           const std::function<void(const TBatchLine&)>& onLine) {
  std::vector<std::string> inputs = files;
  if (inputs.empty()) inputs.emplace_back("-");
  for (const std::string& name : inputs) {
    const bool isStdin = name == "-";
    const std::string shownName = isStdin ? std::string("standard input") : QuoteInput(name, 200);
    std::FILE* file = FIn;
    if (!isStdin) {
      try {
        file = OpenFileForReading(name);
      } catch (const EFileError& e) {
        Complain(FileErrorText(e));
        ++FCounts.Unreadable;
        continue;
      }
    }
    // The reader's buffer is large; it lives on the heap.
    auto reader = std::make_unique<TLineReader>(file, FOutput);
    TBatchLine line{name, shownName, 0, {}, false, 0, -1};
    while (reader->Next(line.Text, line.TooLong, line.Length)) {
      ++line.Number;
      line.TooLongLead = reader->TooLongLead();
      onLine(line);
    }
    if (reader->Error() != 0) {
      Complain("cannot read " + (isStdin ? shownName : "file " + shownName) + ": " + std::strerror(reader->Error()) +
               ".");
      ++FCounts.Unreadable;
    }
    if (!isStdin) std::fclose(file);
  }
}

int TBatchRun::Finish(std::string_view nothingJudged) {
  FOutput.Flush();
  if (FOutput.Error() != 0) {
    Complain(std::string("cannot write the results: ") + std::strerror(FOutput.Error()) + ".");
    return ExitUnreadable;
  }
  if (FCounts.Unreadable > 0) return ExitUnreadable;
  if (FCounts.Judged == 0) {
    Complain(nothingJudged);
    return ExitFailed;
  }
  return FCounts.Judged == FCounts.Ok ? ExitOk : ExitFailed;
}
