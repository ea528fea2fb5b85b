#include "cli/EncodeCommand.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstddef>
#include <cstdio>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <unordered_map>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "cli/BatchRun.h"
#include "cli/CliText.h"
#include "cli/ExitCodes.h"
#include "cli/FindingsOutput.h"
#include "cli/JsonObjectReader.h"
#include "codec/FasDataBlock.h"
#include "codec/FasEncoder.h"
#include "navdata/Arinc424.h"
#include "store/PdfWriter.h"
#include "store/PublicationSheet.h"
#include "store/SafeFile.h"
#include "support/TextFormat.h"
#include "support/TextHelpers.h"

const char* const EncodeHelp =
    "The values come as one JSON object (FILE, or - or nothing for standard input)\n"
    "whose keys are those of the \"fields\" object of decode --json, or as KEY=VALUE\n"
    "arguments with the same keys:\n"
    "  operationType provider airport runway runwayLetter approachPerformanceDesignator\n"
    "  routeIndicator referencePathDataSelector referencePathIdentifier ltpLatDeg\n"
    "  ltpLonDeg ltpHeightM fpapLatDeg fpapLonDeg tch tchInFeet glidePathAngleDeg\n"
    "  courseWidthM lengthOffsetM halM valM\n"
    "and suppliedCrc (or crc): the published CRC remainder, checked when given.\n"
    "Coordinates are decimal degrees or texts (442751.9665N, 44 27 51.9665 N,\n"
    "N4427519665, -73.1511313); runway may carry its letter (09R); tch may carry its\n"
    "unit (50.0 ft) instead of tchInFeet; lengthOffsetM null is \"not provided\";\n"
    "operationType, approachPerformanceDesignator, referencePathDataSelector and\n"
    "routeIndicator default to 0 and blank. tchFeet and calcCrc are ignored, and the\n"
    "whole output of decode --json is read for its \"fields\". A key given twice is\n"
    "refused. The keys approach, areaCode, icaoCode and cycle fill the other columns\n"
    "of the --record line (the approach defaults to R, the runway and the route\n"
    "indicator: R09RZ, R33-Z); a number stands for its digits (\"cycle\": 2205).\n"
    "\n"
    "kind chooses the block: SBAS (the default, 80 hex digits), GBAS (76: no halM\n"
    "and valM, which are refused; operationType 0 to 2, approachPerformanceDesignator\n"
    "0 to 7 and referencePathDataSelector 0 to 48 as given) or \"GBAS Type 4\" (82: a\n"
    "FAS data set, the GBAS block with dataSetLength (41, the default), fasValM (0 to\n"
    "25.4 m in steps of 0.1) and fasLalM (0 to 50.8 m in steps of 0.2) around it;\n"
    "either limit may be \"do not use\", or null). fasValDoNotUse and fasLalDoNotUse\n"
    "are ignored. --record writes SBAS blocks only.\n"
    "\n"
    "Each value is checked against its field's range and put on its grid (nearest,\n"
    "halves away from zero); every rounding is told on standard error (in \"notes\"\n"
    "with --json), every refused value too, naming its key. The output is the hex\n"
    "digits; --json writes {\"hex\", \"calcCrc\", \"crcMatches\", \"notes\"}, led by\n"
    "\"kind\" for a GBAS block (--jsonl too). So\n"
    "  quillon-cli decode --json HEX | quillon-cli encode -\n"
    "prints HEX. --jsonl reads one object per line (blank lines and lines starting\n"
    "with # skipped) and writes one result per line: {\"line\", \"hex\", \"calcCrc\",\n"
    "\"crcMatches\", \"notes\", \"errors\": [{\"key\", \"message\"}], \"file\"}.\n"
    "\n"
    "Exit 0 when encoded (and the published CRC, if given, matches); 1 when a value\n"
    "is refused or the published CRC differs; 2 when an input cannot be read or is\n"
    "not JSON, or a file cannot be written; 64 usage.\n";

namespace {

using Json = nlohmann::ordered_json;

constexpr const char* Command = "encode";

// What a key of the input is: a field of the block, a column of the record,
// a key decode --json adds for reading only, or one of the whole output of
// decode --json (whose "fields" are read).
enum class TKeyRole { Field, Record, Ignored, DecodeOutput };
enum class TRecordKey { Approach, AreaCode, IcaoCode, Cycle };
struct TKeyInfo {
  TKeyRole Role = TKeyRole::Field;
  TFasField Field = TFasField::OperationType;
  TRecordKey Record = TRecordKey::Approach;
};

// Every key there is, looked up once a member.
const std::unordered_map<std::string_view, TKeyInfo>& Keys() {
  static const std::unordered_map<std::string_view, TKeyInfo> keys = [] {
    std::unordered_map<std::string_view, TKeyInfo> k;
    for (std::size_t i = 0; i < FasFieldCount; ++i) {
      const auto field = static_cast<TFasField>(i);
      k[FasFieldInfo(field).Key] = {TKeyRole::Field, field};
    }
    k["crc"] = {TKeyRole::Field, TFasField::PublishedCrc};
    const std::initializer_list<std::pair<std::string_view, TRecordKey>> recordKeys = {
        {"approach", TRecordKey::Approach},
        {"areaCode", TRecordKey::AreaCode},
        {"icaoCode", TRecordKey::IcaoCode},
        {"cycle", TRecordKey::Cycle}};
    for (const auto& [name, which] : recordKeys) k[name] = {TKeyRole::Record, TFasField::OperationType, which};
    for (const std::string_view name : {"tchFeet", "calcCrc", "fasValDoNotUse", "fasLalDoNotUse"}) {
      k[name] = {TKeyRole::Ignored};
    }
    for (const std::string_view name : {"verdict", "decodedOk", "crcOk", "rangeError", "rows", "fields"}) {
      k[name] = {TKeyRole::DecodeOutput};
    }
    return k;
  }();
  return keys;
}

// What a key is; null for a key of no FAS data block.
const TKeyInfo* KeyInfo(std::string_view key) {
  const auto it = Keys().find(key);
  return it == Keys().end() ? nullptr : &it->second;
}

// A problem of one key of the input, or of the input as a whole (empty key).
struct TKeyProblem {
  std::string Key;
  std::string Message;
};

// What one input gives; kept from line to line and reset, so that a line
// allocates little.
struct TInput {
  TFasEntry Entry;
  TPathPointKeys Keys;
  bool HasApproach = false;
  // The published CRC was given as "crc".
  bool CrcAsCrc = false;
  std::vector<TKeyProblem> Problems;
  // Fields whose key held no usable value: told once, as Problems.
  std::array<bool, FasFieldCount> Troubled{};
  // The keys given so far (each an entry of Keys()), and the fields.
  std::vector<const TKeyInfo*> Seen;
  std::array<bool, FasFieldCount> Given{};

  void Reset() {
    for (std::string& text : Entry.Texts) text.clear();
    Entry.LengthOffsetNotProvided = false;
    Keys = TPathPointKeys();
    HasApproach = false;
    CrcAsCrc = false;
    Problems.clear();
    Troubled.fill(false);
    Seen.clear();
    Given.fill(false);
  }

  // False, after telling it, when Key was given before: a value given twice
  // is refused rather than one of them silently kept. The published CRC
  // counts once whether given as "crc" or as "suppliedCrc".
  bool FirstTime(const TKeyInfo* info, std::string_view key) {
    if (info == nullptr) return true;  // told as no key at all
    const bool again = std::find(Seen.begin(), Seen.end(), info) != Seen.end();
    const bool field = info->Role == TKeyRole::Field;
    const auto index = static_cast<std::size_t>(info->Field);
    if (!again && !(field && Given[index])) {
      Seen.push_back(info);
      if (field) Given[index] = true;
      return true;
    }
    const std::string name(key);
    std::string message = QuoteInput(name, 40) + " is given more than once";
    if (!again) message += " (the published CRC is given as both \"crc\" and \"suppliedCrc\")";
    if (field) Troubled[index] = true;
    Problems.push_back({name, message});
    return false;
  }

  // The key a field was given under, for messages.
  std::string KeyName(TFasField field) const {
    return field == TFasField::PublishedCrc && CrcAsCrc ? std::string("crc") : std::string(FasFieldInfo(field).Key);
  }

  void Trouble(TFasField field, const std::string& message) {
    Troubled[static_cast<std::size_t>(field)] = true;
    Problems.push_back({KeyName(field), message});
  }

  void SetRecordKey(TRecordKey which, std::string_view text) {
    switch (which) {
      case TRecordKey::Approach:
        Keys.ApproachId = text;
        HasApproach = true;
        break;
      case TRecordKey::AreaCode: Keys.AreaCode = text; break;
      case TRecordKey::IcaoCode: Keys.IcaoCode = text; break;
      case TRecordKey::Cycle: Keys.Cycle = text; break;
    }
  }

  // The field of Key, noting the key it came under; nothing after telling
  // that there is none.
  std::optional<TFasField> FieldOf(const TKeyInfo* info, std::string_view key) {
    if (info == nullptr || info->Role != TKeyRole::Field) {
      const std::string name(key);
      Problems.push_back({name, QuoteInput(name, 40) + " is not a key of a FAS data block"});
      return std::nullopt;
    }
    if (info->Field == TFasField::PublishedCrc) CrcAsCrc = key == "crc";
    return info->Field;
  }
};

// FASVAL and FASLAL, whose null is the approach status "do not use".
bool IsDataSetLimit(TFasField field) { return field == TFasField::FasVal || field == TFasField::FasLal; }

void TakeMember(TInput& in, const TJsonMember& m, const TKeyInfo* info) {
  if (!in.FirstTime(info, m.Key)) return;
  if (info != nullptr && info->Role == TKeyRole::Ignored) return;
  if (info != nullptr && info->Role == TKeyRole::Record) {
    // A number stands for its digits ("cycle": 2205).
    if (m.Kind == TJsonMember::TKind::String || m.Kind == TJsonMember::TKind::Number) {
      in.SetRecordKey(info->Record, m.Text);
    } else {
      const std::string name(m.Key);
      in.Problems.push_back({name, name + " is not a text"});
    }
    return;
  }
  const std::optional<TFasField> field = in.FieldOf(info, m.Key);
  if (!field) return;
  std::string& text = in.Entry[*field];
  switch (m.Kind) {
    case TJsonMember::TKind::Null:
      // Null is "not provided" for the length offset, "do not use" for a
      // data set's limits, "none" for the CRC, missing for the others.
      if (*field == TFasField::LengthOffset) in.Entry.LengthOffsetNotProvided = true;
      text = IsDataSetLimit(*field) ? std::string(FasLimitDoNotUseText) : std::string();
      break;
    case TJsonMember::TKind::True:
    case TJsonMember::TKind::False:
      if (*field != TFasField::TchUnits) {
        in.Trouble(*field, std::string(m.Key) + " is true or false, not a value of its field");
      } else {
        text = m.Kind == TJsonMember::TKind::True ? "ft" : "m";
      }
      break;
    case TJsonMember::TKind::Number: text.assign(m.Text); break;
    case TJsonMember::TKind::String: text = Utf8ToWin1252(m.Text); break;
    case TJsonMember::TKind::Object:
    case TJsonMember::TKind::Array:
      in.Trouble(*field, std::string(m.Key) + " holds a list or an object, not a value");
      break;
  }
}

void TakeArgument(TInput& in, const std::string& argument) {
  const std::size_t eq = argument.find('=');
  const std::string key = argument.substr(0, eq);
  const std::string value = argument.substr(eq + 1);
  const TKeyInfo* info = KeyInfo(key);
  if (!in.FirstTime(info, key)) return;
  if (info != nullptr && info->Role == TKeyRole::Ignored) return;
  if (info != nullptr && info->Role == TKeyRole::Record) {
    in.SetRecordKey(info->Record, value);
    return;
  }
  const std::optional<TFasField> field = in.FieldOf(info, key);
  if (!field) return;
  if (value == "null" && *field == TFasField::LengthOffset) {
    in.Entry.LengthOffsetNotProvided = true;
  } else if (value == "null" && IsDataSetLimit(*field)) {
    in.Entry[*field] = FasLimitDoNotUseText;
  } else if (value != "null" || *field != TFasField::PublishedCrc) {
    in.Entry[*field] = Utf8ToWin1252(value);
  }
}

// The input of one JSON text: an object of the fields, or the whole output of
// decode --json. False (with the problem) when the text is not such JSON.
bool InputOfJson(std::string_view text, TInput& in, std::string& problem) {
  bool decodeOutput = false;
  std::optional<std::string> fields;
  const bool read = ReadJsonObject(
      text,
      [&](const TJsonMember& m) {
        const TKeyInfo* info = KeyInfo(m.Key);
        if (info == nullptr || info->Role != TKeyRole::DecodeOutput) {
          TakeMember(in, m, info);
          return;
        }
        decodeOutput = true;
        if (!in.FirstTime(info, m.Key)) return;
        if (m.Key == "fields") fields = m.Kind == TJsonMember::TKind::Object ? std::string(m.Text) : std::string();
      },
      problem);
  if (!read) return false;
  if (!decodeOutput) return true;
  // A key of the output given twice is a problem of the input as a whole.
  for (const TKeyProblem& p : in.Problems) {
    const TKeyInfo* info = KeyInfo(p.Key);
    if (info != nullptr && info->Role == TKeyRole::DecodeOutput) {
      problem = "has the key " + QuoteInput(p.Key, 40) + " more than once";
      return false;
    }
  }
  if (!fields || fields->empty()) {
    problem = "holds the output of decode for a block whose values are withheld";
    return false;
  }
  in.Reset();
  return ReadJsonObject(
      *fields, [&in](const TJsonMember& m) { TakeMember(in, m, KeyInfo(m.Key)); }, problem);
}

// The approach procedure identifier a path point record gets by default: R,
// the runway number, its letter, and the route indicator after the letter or
// a "-" (R01, R16CY, R33-Z).
std::string DefaultApproach(const TFasFieldCounts& c) {
  static constexpr std::array<const char*, 4> kLetters = {"", "R", "C", "L"};
  std::string id = "R";
  if (c.RunwayNumber < 10) id += '0';
  id += std::to_string(c.RunwayNumber);
  id += kLetters[c.RunwayLetter & 3u];
  if (c.Route != ' ') {
    if (c.RunwayLetter == 0) id += '-';
    id += c.Route;
  }
  return id;
}

// The record of an encoded block, or the reason it cannot be written.
bool RecordOf(const TFasEncoding& enc, TInput& in, std::string& record, std::string& problem) {
  if (enc.Kind != TFasKind::Sbas) {
    problem = "only an SBAS block is written as one";
    return false;
  }
  if (!in.HasApproach) in.Keys.ApproachId = DefaultApproach(enc.Counts);
  try {
    record = WritePathPoint(TFASDBInfo(enc.Hex), in.Keys);
    return true;
  } catch (const EArincError& e) {
    problem = e.what();
  } catch (const EFASDBError& e) {
    problem = e.what();
  }
  return false;
}

// Every problem of an input with its key, the message in UTF-8: "halM: HAL
// 50.9 m is outside 0.0..50.8 m", "\"halm\" is not a key of a FAS data block".
std::vector<TKeyProblem> ProblemsOf(const TInput& in, const TFasEncoding& enc) {
  std::vector<TKeyProblem> problems = in.Problems;
  for (const TFasRefusal& r : enc.Refusals) {
    if (in.Troubled[static_cast<std::size_t>(r.Field)]) continue;
    const std::string key = in.KeyName(r.Field);
    problems.push_back({key, key + ": " + Win1252ToUtf8(r.Text)});
  }
  return problems;
}

Json NotesJson(const TFasEncoding& enc) {
  Json notes = Json::array();
  for (const TFasMessage& n : enc.Notes) notes.push_back(Win1252ToUtf8(n.Text));
  return notes;
}

bool ReadAll(std::FILE* file, std::string& text) {
  std::array<char, 4096> buf{};
  std::size_t n = 0;
  while ((n = std::fread(buf.data(), 1, buf.size(), file)) > 0) text.append(buf.data(), n);
  return std::ferror(file) == 0;
}

void Complain(std::string_view sentence) { WriteError(stderr, Command, sentence); }

// Writes Data to Path atomically; false (after telling why) when it cannot.
template <class Write>
bool WriteFile(const std::string& path, Write&& write) {
  try {
    write();
    return true;
  } catch (const EFileError& e) {
    Complain(FileErrorText(e));
  } catch (const EPdfError& e) {
    Complain("cannot write the sheet " + QuoteInput(path, 200) + ": " + InputToUtf8(e.what()));
  }
  return false;
}

}  // namespace

int RunEncode(const TEncodeOptions& options, const TPrgInfo& prg, std::string& out) {
  std::size_t keyValues = 0;
  for (const std::string& input : options.Inputs) keyValues += input.find('=') != std::string::npos ? 1 : 0;
  const bool arguments = keyValues > 0;
  if ((arguments && keyValues != options.Inputs.size()) || (!arguments && options.Inputs.size() > 1)) {
    Complain("give one file, - or KEY=VALUE arguments; see quillon-cli encode --help.");
    return ExitUsage;
  }

  TInput in;
  if (arguments) {
    for (const std::string& argument : options.Inputs) TakeArgument(in, argument);
  } else {
    const bool isStdin = options.Inputs.empty() || options.Inputs[0] == "-";
    std::string text;
    std::string name = "standard input";
    if (isStdin) {
      if (!ReadAll(stdin, text)) {
        Complain("cannot read standard input.");
        return ExitUnreadable;
      }
    } else {
      name = QuoteInput(options.Inputs[0], 200);
      try {
        text = LoadFile(options.Inputs[0]);
      } catch (const EFileError& e) {
        Complain(FileErrorText(e));
        return ExitUnreadable;
      }
    }
    std::string problem;
    if (!InputOfJson(text, in, problem)) {
      Complain(name + " " + problem + ".");
      return ExitUnreadable;
    }
  }

  const TFasEncoding enc = EncodeFasEntry(in.Entry);
  const std::vector<TKeyProblem> problems = ProblemsOf(in, enc);
  for (const TKeyProblem& p : problems) Complain(p.Message + ".");
  if (!problems.empty()) return ExitFailed;

  int code = ExitOk;
  std::string record;
  if (options.Record) {
    std::string problem;
    if (!RecordOf(enc, in, record, problem)) {
      Complain("no path point record: " + InputToUtf8(problem) + ".");
      code = ExitFailed;
    }
  }
  // What a reviewer would see wrong in the block made (a TCH in the other
  // unit, a VAL that does not go with the glide path): told, not refused.
  const std::vector<TFinding> findings = FindingsOfMadeBlock(TFASDBInfo(enc.Hex));
  if (options.Json) {
    Json j;
    // An SBAS block's result is as it was before GBAS blocks were made.
    if (enc.Kind != TFasKind::Sbas) j["kind"] = std::string(FasKindName(enc.Kind));
    j["hex"] = enc.Hex;
    j["calcCrc"] = enc.CalcCrc;
    j["crcMatches"] = enc.CrcMatches ? Json(*enc.CrcMatches) : Json(nullptr);
    j["notes"] = NotesJson(enc);
    j["findings"] = FindingsJson(findings);
    if (options.Record) j["record"] = record.empty() ? Json(nullptr) : Json(record);
    out += j.dump(2);
    out += '\n';
  } else {
    for (const TFasMessage& n : enc.Notes) Complain("note: " + Win1252ToUtf8(n.Text) + ".");
    for (const TFinding& f : findings) Complain("finding: " + Win1252ToUtf8(FindingLine(f)) + ".");
    out += enc.Hex;
    out += '\n';
    if (!record.empty()) {
      out += record;
      out += '\n';
    }
  }
  if (enc.CrcMatches == false) {
    Complain("the calculated CRC " + enc.CalcCrc + " differs from the published CRC " + enc.PublishedCrc + ".");
    code = ExitFailed;
  }

  if (!options.BinFile.empty() && !WriteFile(options.BinFile, [&] {
        SaveFileAtomic(options.BinFile,
                       std::string_view(reinterpret_cast<const char*>(enc.Bytes.data()), enc.Bytes.size()));
      })) {
    code = ExitUnreadable;
  }
  if (!options.PdfFile.empty() &&
      !WriteFile(options.PdfFile, [&] { MakePublicationSheet(options.PdfFile, enc, prg, TSheetOptions()); })) {
    code = ExitUnreadable;
  }
  return code;
}

int RunEncodeLines(const TEncodeOptions& options, std::FILE* in, std::FILE* out, std::FILE* err) {
  TBatchRun run(Command, in, out, err);
  bool unreadableLine = false;
  for (const std::string& input : options.Inputs) {
    if (input.find('=') != std::string::npos) {
      run.Complain("--jsonl reads files or standard input, not KEY=VALUE arguments; see quillon-cli encode --help.");
      return ExitUsage;
    }
  }
  if (!options.PdfFile.empty() || !options.BinFile.empty()) {
    run.Complain("--pdf and --bin write one block and do not go with --jsonl; see quillon-cli encode --help.");
    return ExitUsage;
  }

  TInput input;
  run.ReadInputs(options.Inputs, [&](const TBatchLine& line) {
    input.Reset();
    std::string problem;
    bool read = false;
    if (line.TooLong) {
      problem = "line too long (" + std::to_string(line.Length) + " characters)";
    } else {
      const std::size_t first = line.Text.find_first_not_of(" \t");
      if (first == std::string_view::npos || line.Text[first] == '#') return;
      read = InputOfJson(line.Text, input, problem);
      if (!read) problem = "the line " + problem;
    }
    TFasEncoding enc;
    std::vector<TKeyProblem> problems;
    if (read) {
      enc = EncodeFasEntry(input.Entry);
      problems = ProblemsOf(input, enc);
    } else {
      unreadableLine = true;
      problems.push_back({"", problem});
    }
    const bool encoded = problems.empty();
    std::string record;
    if (options.Record && encoded) {
      std::string recordProblem;
      if (!RecordOf(enc, input, record, recordProblem)) {
        problems.push_back({"", "no path point record: " + InputToUtf8(recordProblem)});
      }
    }

    // {"line", ("kind"), "hex", "calcCrc", "crcMatches", "notes", "errors", ("record"), "file"}
    std::string& text = run.Output().Text();
    text += "{\"line\":";
    AppendDecimal(text, line.Number);
    if (encoded && enc.Kind != TFasKind::Sbas) {
      text += ",\"kind\":";
      AppendJsonString(text, FasKindName(enc.Kind));
    }
    text += ",\"hex\":";
    if (encoded) {
      AppendJsonString(text, enc.Hex);
      text += ",\"calcCrc\":";
      AppendJsonString(text, enc.CalcCrc);
    } else {
      text += "null,\"calcCrc\":null";
    }
    text += ",\"crcMatches\":";
    text += encoded && enc.CrcMatches ? (*enc.CrcMatches ? "true" : "false") : "null";
    text += ",\"notes\":[";
    for (std::size_t i = 0; i < enc.Notes.size(); ++i) {
      if (i > 0) text += ',';
      AppendJsonString(text, Win1252ToUtf8(enc.Notes[i].Text));
    }
    text += "],\"errors\":[";
    for (std::size_t i = 0; i < problems.size(); ++i) {
      text += i > 0 ? ",{\"key\":" : "{\"key\":";
      if (problems[i].Key.empty()) {
        text += "null";
      } else {
        AppendJsonString(text, InputToUtf8(problems[i].Key));
      }
      text += ",\"message\":";
      AppendJsonString(text, problems[i].Message);
      text += '}';
    }
    text += ']';
    if (options.Record) {
      text += ",\"record\":";
      if (record.empty()) {
        text += "null";
      } else {
        AppendJsonString(text, record);
      }
    }
    text += ",\"file\":";
    AppendJsonString(text, InputToUtf8(line.Input));
    text += '}';

    const bool ok = problems.empty() && enc.CrcMatches != false;
    run.Counts().Add(ok ? TCheckVerdict::OK : !encoded ? TCheckVerdict::BAD : TCheckVerdict::CRC);
    run.Output().LineDone();
  });
  const int code = run.Finish("the input holds no values to encode.");
  return unreadableLine && code != ExitUsage ? ExitUnreadable : code;
}

int ReadBlockFile(const std::string& path, const char* command, std::string& hex, std::FILE* err) {
  std::string bytes;
  try {
    bytes = LoadFile(path);
  } catch (const EFileError& e) {
    WriteError(err, command, FileErrorText(e));
    return ExitUnreadable;
  }
  if (!IsBlockDigitCount(2 * bytes.size())) {
    WriteError(err, command,
               "file " + QuoteInput(path, 200) + " is not a FAS data block: " + std::to_string(bytes.size()) +
                   " bytes (38, 40 or 41 expected).");
    return ExitFailed;
  }
  hex = FasHexOf(std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
  return ExitOk;
}

// ---- The values of a block as JSON --------------------------------------------------------

namespace {

// A one-digit field text as its number; null for anything else.
Json DigitValue(std::string_view text) {
  if (text.size() == 1 && text[0] >= '0' && text[0] <= '9') return text[0] - '0';
  return nullptr;
}

// A field text of digits only as its number; null for anything else.
Json NumberValue(std::string_view text) {
  const std::optional<unsigned> value = UnsignedOf(text);
  return value ? Json(*value) : Json(nullptr);
}

Json Text(std::string_view s) { return Win1252ToUtf8(s); }

}  // namespace

nlohmann::ordered_json FasFieldsJson(const TFASDBInfo& b) {
  // Values at the resolution of their field, so that 50.3 m reads 50.3 rather
  // than the nearest binary double's long expansion.
  const auto at = [](double value, int decimals) {
    const std::string text = FormatFixed(value, decimals);
    double parsed = 0;
    std::from_chars(text.data(), text.data() + text.size(), parsed);
    return parsed;
  };
  Json f;
  // An SBAS block's fields are as they were before GBAS blocks were read.
  if (b.IsGbas()) f["kind"] = std::string(FasKindName(b.Kind()));
  f["operationType"] = b.OperationType();
  f["provider"] = b.Provider();
  f["airport"] = Text(b.AirportId());
  f["runway"] = Text(b.RunwayText());
  f["runwayLetter"] = Text(b.RunwayLetter());
  f["approachPerformanceDesignator"] = DigitValue(b.PerfDesignator());
  f["routeIndicator"] = Text(b.RouteIndicator());
  // An SBAS block's selector row reads "0" or "1"; a GBAS block's is its number 0..255.
  f["referencePathDataSelector"] = b.IsGbas() ? NumberValue(b.PathSelector()) : DigitValue(b.PathSelector());
  f["referencePathIdentifier"] = Text(b.PathIdent());
  f["ltpLatDeg"] = b.LtpFas().LatDeg();
  f["ltpLonDeg"] = b.LtpFas().LonDeg();
  f["ltpHeightM"] = at(b.LtpHeight(), 1);
  f["fpapLatDeg"] = b.FpapFas().LatDeg();
  f["fpapLonDeg"] = b.FpapFas().LonDeg();
  f["tch"] = at(b.Tch(), 2);
  f["tchInFeet"] = b.TchInFeet();
  f["tchFeet"] = b.TchFeet();
  f["glidePathAngleDeg"] = at(b.GlidePathAngle(), 2);
  f["courseWidthM"] = at(b.FullCourseWidth() / 2, 2);
  // Byte 255 says that no length offset is provided, which encode reads back from null.
  f["lengthOffsetM"] = b.LengthOffsetProvided() ? Json(at(b.LengthOffset(), 0)) : Json(nullptr);
  if (!b.IsGbas()) {
    f["halM"] = at(b.Hal(), 1);
    f["valM"] = at(b.Val(), 1);
  }
  if (b.Kind() == TFasKind::GbasDataSet) {
    // A limit of all ones is the approach status "do not use", which encode
    // reads back from null; the flags say it for readers of the values.
    f["dataSetLength"] = b.DataSetLength();
    f["fasValM"] = b.FasValDoNotUse() ? Json(nullptr) : Json(at(b.FasVal(), 1));
    f["fasValDoNotUse"] = b.FasValDoNotUse();
    f["fasLalM"] = b.FasLalDoNotUse() ? Json(nullptr) : Json(at(b.FasLal(), 1));
    f["fasLalDoNotUse"] = b.FasLalDoNotUse();
  }
  f["calcCrc"] = Text(RemoveSpaces(b.CalcCrc()));
  f["suppliedCrc"] = Text(RemoveSpaces(b.SuppliedCrc()));
  return f;
}

TFasEncoding EncodeJsonText(std::string_view json, std::vector<std::string>& problems) {
  problems.clear();
  TInput in;
  std::string problem;
  if (!InputOfJson(json, in, problem)) {
    problems.push_back(problem);
    return {};
  }
  TFasEncoding enc = EncodeFasEntry(in.Entry);
  for (const TKeyProblem& p : ProblemsOf(in, enc)) problems.push_back(p.Message);
  return enc;
}
