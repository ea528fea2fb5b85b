#include "cli/ArincCommand.h"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string_view>

#include <nlohmann/json.hpp>

#include "cli/CheckInput.h"
#include "cli/CliText.h"
#include "cli/ExitCodes.h"
#include "cli/StreamIO.h"
#include "codec/Arinc424.h"
#include "ui/ArincListing.h"

namespace {

using Json = nlohmann::ordered_json;

struct TCounts {
  std::uint64_t Lines = 0;
  std::uint64_t Records = 0;
  std::uint64_t Ok = 0;
  std::uint64_t Crc = 0;
  std::uint64_t Err = 0;
  std::uint64_t Bad = 0;
  std::uint64_t Unreadable = 0;

  void Add(TCheckVerdict v) {
    ++Records;
    switch (v) {
      case TCheckVerdict::OK: ++Ok; break;
      case TCheckVerdict::CRC: ++Crc; break;
      case TCheckVerdict::ERR: ++Err; break;
      case TCheckVerdict::BAD: ++Bad; break;
    }
  }
};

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
    SetText(FLine["airport"], Win1252ToUtf8(e.Airport));
    SetText(FLine["approach"], Win1252ToUtf8(e.ApproachId));
    SetText(FLine["runway"], Win1252ToUtf8(e.Runway));
    SetText(FLine["refPath"], Win1252ToUtf8(e.PathIdent));
    SetText(FLine["cycle"], Win1252ToUtf8(e.Cycle));
    SetText(FLine["hex"], e.BlockHex);
    SetText(FLine["verdict"], CheckVerdictText(r.Verdict));
    SetText(FLine["calcCrc"], r.CalcCrc);
    SetText(FLine["message"], Win1252ToUtf8(r.Message));
    if (fileName != FFileName) {
      FFileName = fileName;
      SetText(FLine["file"], InputToUtf8(fileName));
    }
    out += FLine.dump();
  }

 private:
  static void SetText(Json& value, std::string_view text) {
    if (value.is_string()) {
      value.get_ref<std::string&>().assign(text);
    } else {
      value = std::string(text);
    }
  }

  Json FLine;
  std::string FFileName;
};

void AppendSummary(std::string& out, const TCounts& c, bool json) {
  if (json) {
    Json s;
    s["lines"] = c.Lines;
    s["records"] = c.Records;
    s["OK"] = c.Ok;
    s["CRC"] = c.Crc;
    s["ERR"] = c.Err;
    s["BAD"] = c.Bad;
    s["unreadableFiles"] = c.Unreadable;
    Json j;
    j["summary"] = std::move(s);
    out += j.dump();
    return;
  }
  out += "Read ";
  AppendDecimal(out, c.Lines);
  out += c.Lines == 1 ? " line, " : " lines, ";
  AppendDecimal(out, c.Records);
  out += c.Records == 1 ? " path point record: " : " path point records: ";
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

void Complain(std::FILE* err, const std::string& sentence) {
  const std::string text = "quillon-cli arinc: " + sentence + "\n";
  std::fwrite(text.data(), 1, text.size(), err);
}

}  // namespace

int RunArinc(const TArincOptions& options, std::FILE* in, std::FILE* out, std::FILE* err) {
  std::vector<std::string> inputs = options.Files;
  if (inputs.empty()) inputs.emplace_back("-");

  TCounts counts;
  TOutBuffer buffer(out);
  TJsonLines jsonLines;
  for (const std::string& name : inputs) {
    const bool isStdin = name == "-";
    const std::string shownName = isStdin ? std::string("standard input") : QuoteInput(name, 200);
    std::FILE* file = isStdin ? in : std::fopen(name.c_str(), "rb");
    if (file == nullptr) {
      Complain(err, "cannot open file " + shownName + ": " + std::strerror(errno) + ".");
      ++counts.Unreadable;
      continue;
    }
    // The reader's buffer is large; it lives on the heap.
    auto reader = std::make_unique<TLineReader>(file, buffer);
    std::string_view line;
    bool tooLong = false;
    std::size_t length = 0;
    std::int64_t lineNo = 0;
    while (reader->Next(line, tooLong, length)) {
      ++lineNo;
      ++counts.Lines;
      // A line too long for the reader's buffer is no 132-character record.
      if (tooLong || ClassifyArincLine(line) != TArincLineKind::PathPoint) continue;
      const TArincEntry entry = ReadArincEntry(line, lineNo);
      const TCheckResult result = Judge(entry);
      counts.Add(result.Verdict);
      if (options.Blocks) {
        // Only blocks go to the output, which `check` reads; a record that
        // gives none is told on the error stream.
        if (!entry.Ok()) {
          Complain(err, shownName + ": " + Win1252ToUtf8(entry.Fault) + ".");
          continue;
        }
        AppendBlockLine(buffer.Text(), entry);
      } else if (options.Json) {
        jsonLines.Append(buffer.Text(), name, entry, result);
      } else {
        AppendTextLine(buffer.Text(), entry, result);
      }
      buffer.LineDone();
    }
    if (reader->Error() != 0) {
      Complain(err, "cannot read " + (isStdin ? shownName : "file " + shownName) + ": " +
                        std::strerror(reader->Error()) + ".");
      ++counts.Unreadable;
    }
    if (!isStdin) std::fclose(file);
  }
  if (!options.Blocks) {
    AppendSummary(buffer.Text(), counts, options.Json);
    buffer.LineDone();
  }
  buffer.Flush();
  if (buffer.Error() != 0) {
    Complain(err, std::string("cannot write the results: ") + std::strerror(buffer.Error()) + ".");
    return ExitUnreadable;
  }

  if (counts.Unreadable > 0) return ExitUnreadable;
  if (counts.Records == 0) {
    Complain(err, "the input holds no SBAS path point record.");
    return ExitFailed;
  }
  return counts.Records == counts.Ok ? ExitOk : ExitFailed;
}
