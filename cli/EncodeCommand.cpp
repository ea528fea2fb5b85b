#include "cli/EncodeCommand.h"

#include <array>
#include <cstddef>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "cli/BatchRun.h"
#include "cli/CliText.h"
#include "cli/ExitCodes.h"
#include "cli/JsonObjectReader.h"
#include "codec/FasDataBlock.h"
#include "codec/FasEncoder.h"
#include "navdata/Arinc424.h"
#include "store/PdfWriter.h"
#include "store/PublicationSheet.h"
#include "store/SafeFile.h"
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
    "whole output of decode --json is read for its \"fields\". The keys approach,\n"
    "areaCode, icaoCode and cycle fill the other columns of the --record line (the\n"
    "approach defaults to R, the runway and the route indicator: R09RZ, R33-Z).\n"
    "\n"
    "Each value is checked against its field's range and put on its grid (nearest,\n"
    "halves away from zero); every rounding is told on standard error (in \"notes\"\n"
    "with --json), every refused value too, naming its key. The output is the 80 hex\n"
    "digits; --json writes {\"hex\", \"calcCrc\", \"crcMatches\", \"notes\"}. So\n"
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

// The keys that give the record's other columns, and those decode --json adds
// for reading only.
enum class TRecordKey { Approach, AreaCode, IcaoCode, Cycle };
constexpr std::array<std::pair<std::string_view, TRecordKey>, 4> kRecordKeys = {{
    {"approach", TRecordKey::Approach},
    {"areaCode", TRecordKey::AreaCode},
    {"icaoCode", TRecordKey::IcaoCode},
    {"cycle", TRecordKey::Cycle},
}};
constexpr std::array<std::string_view, 2> kIgnoredKeys = {"tchFeet", "calcCrc"};

// A problem of one key of the input, or of the input as a whole (empty key).
struct TKeyProblem {
  std::string Key;
  std::string Message;
};

// What one input gives.
struct TInput {
  TFasEntry Entry;
  TPathPointKeys Keys;
  bool HasApproach = false;
  // The key each field was given under, for messages ("crc" or "suppliedCrc").
  std::array<std::string, FasFieldCount> KeyOf;
  std::vector<TKeyProblem> Problems;
  // Fields whose key held no usable value: told once, as Problems.
  std::array<bool, FasFieldCount> Troubled{};

  void Trouble(TFasField field, const std::string& message) {
    Troubled[static_cast<std::size_t>(field)] = true;
    Problems.push_back({KeyName(field), message});
  }

  std::string KeyName(TFasField field) const {
    const std::string& given = KeyOf[static_cast<std::size_t>(field)];
    return given.empty() ? std::string(FasFieldInfo(field).Key) : given;
  }
};

bool IsIgnored(std::string_view key) {
  for (const std::string_view k : kIgnoredKeys) {
    if (k == key) return true;
  }
  return false;
}

// Sets a record column; true when Key is one.
bool TakeRecordKey(TInput& in, std::string_view key, const std::string& text) {
  for (const auto& [name, which] : kRecordKeys) {
    if (name != key) continue;
    switch (which) {
      case TRecordKey::Approach:
        in.Keys.ApproachId = text;
        in.HasApproach = true;
        break;
      case TRecordKey::AreaCode: in.Keys.AreaCode = text; break;
      case TRecordKey::IcaoCode: in.Keys.IcaoCode = text; break;
      case TRecordKey::Cycle: in.Keys.Cycle = text; break;
    }
    return true;
  }
  return false;
}

// The field of Key, or nothing after telling that it is none.
std::optional<TFasField> FieldOf(TInput& in, const std::string& key) {
  const std::optional<TFasField> field = FasFieldOfKey(key);
  if (!field) {
    in.Problems.push_back({key, QuoteInput(key, 40) + " is not a key of a FAS data block"});
    return std::nullopt;
  }
  in.KeyOf[static_cast<std::size_t>(*field)] = key;
  return field;
}

void TakeMember(TInput& in, const TJsonMember& m) {
  const std::string key(m.Key);
  if (IsIgnored(key)) return;
  if (m.Kind == TJsonMember::TKind::String && TakeRecordKey(in, key, std::string(m.Text))) return;
  const std::optional<TFasField> field = FieldOf(in, key);
  if (!field) return;
  std::string& text = in.Entry[*field];
  switch (m.Kind) {
    case TJsonMember::TKind::Null:
      // Null is "not provided" for the length offset, "none" for the CRC,
      // missing for the others.
      if (*field == TFasField::LengthOffset) in.Entry.LengthOffsetNotProvided = true;
      text.clear();
      break;
    case TJsonMember::TKind::True:
    case TJsonMember::TKind::False:
      if (*field != TFasField::TchUnits) {
        in.Trouble(*field, key + " is true or false, not a value of its field");
      } else {
        text = m.Kind == TJsonMember::TKind::True ? "ft" : "m";
      }
      break;
    case TJsonMember::TKind::Number: text.assign(m.Text); break;
    case TJsonMember::TKind::String: text = Utf8ToWin1252(m.Text); break;
    case TJsonMember::TKind::Object:
    case TJsonMember::TKind::Array: in.Trouble(*field, key + " holds a list or an object, not a value"); break;
  }
}

void TakeArgument(TInput& in, const std::string& argument) {
  const std::size_t eq = argument.find('=');
  const std::string key = argument.substr(0, eq);
  const std::string value = argument.substr(eq + 1);
  if (IsIgnored(key) || TakeRecordKey(in, key, value)) return;
  const std::optional<TFasField> field = FieldOf(in, key);
  if (!field) return;
  if (value == "null" && *field == TFasField::LengthOffset) {
    in.Entry.LengthOffsetNotProvided = true;
  } else if (value != "null" || *field != TFasField::PublishedCrc) {
    in.Entry[*field] = Utf8ToWin1252(value);
  }
}

// The keys of the whole output of decode --json, whose "fields" are read.
bool IsDecodeOutputKey(std::string_view key) {
  static constexpr std::array<std::string_view, 6> kKeys = {"verdict",    "decodedOk", "crcOk",
                                                            "rangeError", "rows",      "fields"};
  for (const std::string_view k : kKeys) {
    if (k == key) return true;
  }
  return false;
}

// The input of one JSON text: an object of the fields, or the whole output of
// decode --json. False (with the problem) when the text is not such JSON.
bool InputOfJson(std::string_view text, TInput& in, std::string& problem) {
  bool decodeOutput = false;
  std::optional<std::string> fields;
  const bool read = ReadJsonObject(
      text,
      [&](const TJsonMember& m) {
        if (!IsDecodeOutputKey(m.Key)) {
          TakeMember(in, m);
          return;
        }
        decodeOutput = true;
        if (m.Key == "fields") fields = m.Kind == TJsonMember::TKind::Object ? std::string(m.Text) : std::string();
      },
      problem);
  if (!read) return false;
  if (!decodeOutput) return true;
  if (!fields || fields->empty()) {
    problem = "holds the output of decode for a block whose values are withheld";
    return false;
  }
  in = TInput();
  return ReadJsonObject(
      *fields, [&in](const TJsonMember& m) { TakeMember(in, m); }, problem);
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
    Complain(InputToUtf8(e.what()));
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
    Complain("give one file, - or KEY=VALUE arguments.");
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
        Complain(InputToUtf8(e.what()));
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
  if (options.Json) {
    Json j;
    j["hex"] = enc.Hex;
    j["calcCrc"] = enc.CalcCrc;
    j["crcMatches"] = enc.CrcMatches ? Json(*enc.CrcMatches) : Json(nullptr);
    j["notes"] = NotesJson(enc);
    if (options.Record) j["record"] = record.empty() ? Json(nullptr) : Json(record);
    out += j.dump(2);
    out += '\n';
  } else {
    for (const TFasMessage& n : enc.Notes) Complain("note: " + Win1252ToUtf8(n.Text) + ".");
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
      run.Complain("--jsonl reads files or standard input, not KEY=VALUE arguments.");
      return ExitUsage;
    }
  }
  if (!options.PdfFile.empty() || !options.BinFile.empty()) {
    run.Complain("--pdf and --bin write one block; they do not go with --jsonl.");
    return ExitUsage;
  }

  run.ReadInputs(options.Inputs, [&](const TBatchLine& line) {
    TInput input;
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

    // {"line", "hex", "calcCrc", "crcMatches", "notes", "errors", ("record"), "file"}
    std::string& text = run.Output().Text();
    text += "{\"line\":";
    AppendDecimal(text, line.Number);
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
    WriteError(err, command, InputToUtf8(e.what()));
    return ExitUnreadable;
  }
  if (bytes.size() != BlockBytes) {
    WriteError(err, command,
               "file " + QuoteInput(path, 200) + " is not a FAS data block: " + std::to_string(bytes.size()) +
                   " bytes (40 expected).");
    return ExitFailed;
  }
  hex = FasHexOf(std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
  return ExitOk;
}
