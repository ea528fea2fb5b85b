#include "cli/CliCommands.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include "cli/ArincCommand.h"
#include "cli/ArincDiffCommand.h"
#include "cli/CheckCommand.h"
#include "cli/CheckInput.h"
#include "cli/CliText.h"
#include "cli/EncodeCommand.h"
#include "cli/ExitCodes.h"
#include "cli/FindingsOutput.h"
#include "cli/GeometryCommand.h"
#include "cli/StreamIO.h"
#include "codec/FasDataBlock.h"
#include "codec/GlsChannel.h"
#include "compare/CompareEngine.h"
#include "findings/FasFindings.h"
#include "store/ComparisonFile.h"
#include "store/IniStore.h"
#include "store/PdfReport.h"
#include "store/PdfWriter.h"
#include "store/SafeFile.h"
#include "support/TextFormat.h"
#include "support/TextHelpers.h"
#include "support/VersionInfo.h"

namespace {

using Json = nlohmann::ordered_json;

// ---- Output -------------------------------------------------------------------

// One sentence on standard error, prefixed with the program and command.
class TReporter {
 public:
  explicit TReporter(std::string command) : FCommand(std::move(command)) {}
  void Error(std::string_view sentence) const { WriteError(stderr, FCommand, sentence); }

 private:
  std::string FCommand;
};

// Hands the output of Command to the system. When it (or anything written to
// standard output before) cannot be written, says so and gives exit code 2
// instead of Code: a full disk must not pass for a good result.
int FinishOutput(TOutBuffer& output, std::string_view command, int code) {
  output.Flush();
  int error = output.Error();
  if (error == 0 && std::ferror(stdout) != 0) error = EIO;
  if (error == 0) return code;
  WriteError(stderr, command, std::string("cannot write the output: ") + std::strerror(error) + ".");
  return ExitUnreadable;
}

// Text of the system (Windows-1252) as a JSON string.
Json Text(std::string_view s) { return Win1252ToUtf8(s); }

// ---- Blocks ---------------------------------------------------------------------

// A block as the window holds it after its decode command: present only when
// the text was 76, 80 or 82 hex digits and decoding did not fail.
struct TBlockInput {
  std::optional<TFASDBInfo> Block;
  std::string Digits;  // the upper-case digits that were decoded
};

// Screens and decodes Text; on failure says why, naming the input as What.
TBlockInput LoadBlock(std::string_view text, const std::string& what, const TReporter& report) {
  TBlockInput in;
  const TBlockDigits digits = ScreenBlockText(text);
  if (!digits.Ok()) {
    report.Error(what + " is not a FAS data block: " + digits.Problem + BlockProblemEnd(digits.Problem));
    return in;
  }
  try {
    in.Block.emplace(digits.View());
    in.Digits.assign(digits.View());
  } catch (const EFASDBError& e) {
    report.Error(what + " cannot be decoded: " + Win1252ToUtf8(e.what()) + ".");
  }
  return in;
}

// The kind of a GBAS block, which its JSON names first; an SBAS block's JSON
// has no "kind", as before GBAS blocks were read.
void PutKind(Json& j, const TFASDBInfo& block) {
  if (block.IsGbas()) j["kind"] = std::string(FasKindName(block.Kind()));
}

bool ReadStdin(std::string& text) {
  char buf[4096];
  std::size_t n = 0;
  while ((n = std::fread(buf, 1, sizeof buf, stdin)) > 0) text.append(buf, n);
  return std::ferror(stdin) == 0;
}

// ---- decode -----------------------------------------------------------------------

// The exit code of a command that found Code, made 1 under --strict when a
// block has an error-level finding.
int StrictCode(int code, bool strict, std::initializer_list<const std::vector<TFinding>*> findings) {
  if (!strict || code != ExitOk) return code;
  for (const std::vector<TFinding>* f : findings) {
    if (HasErrorFinding(*f)) return ExitFailed;
  }
  return code;
}

// VdbFrequency: the text of --vdb-frequency, when given; the block's GLS
// channel number on it is written after the rows.
int Decode(const std::string& input, bool json, bool strict, const std::optional<std::string>& vdbFrequency,
           std::string& out) {
  const TReporter report("decode");
  std::string text = input;
  std::string what = "block " + QuoteInput(input);
  if (input == "-") {
    text.clear();
    what = "the block on standard input";
    if (!ReadStdin(text)) {
      report.Error("cannot read standard input.");
      return ExitUnreadable;
    }
  }
  const TBlockInput in = LoadBlock(text, what, report);
  if (!in.Block) return ExitFailed;
  const TFASDBInfo& block = *in.Block;

  // The rows the block has: an SBAS block 0..23, a GBAS block those without
  // HAL and VAL, a GBAS data set also its length, FASVAL and FASLAL.
  std::vector<int> rowIndexes;
  std::vector<std::string> texts;
  for (int i = 0; i < ParamCountAll; ++i) {
    if (!block.HasRow(i)) continue;
    rowIndexes.push_back(i);
    texts.push_back(block.ParamText(i));
  }
  const bool shown = block.Valid();  // as the row calls left it
  const std::string_view verdict = VerdictText(VerdictOf(block));
  const std::vector<TFinding> findings = FindingsOf(block);
  std::optional<TGlsChannel> channel;
  if (vdbFrequency) channel = GlsChannelOf(Utf8ToWin1252(*vdbFrequency), block);

  if (json) {
    Json j;
    PutKind(j, block);
    j["verdict"] = Text(verdict);
    j["decodedOk"] = block.DecodedOk();
    j["crcOk"] = block.CrcOk();
    j["rangeError"] = block.RangeError();
    Json rows = Json::array();
    for (std::size_t k = 0; k < rowIndexes.size(); ++k) {
      rows.push_back(
          Json{{"index", rowIndexes[k]}, {"name", Text(ParamName(rowIndexes[k]))}, {"text", Text(texts[k])}});
    }
    j["rows"] = std::move(rows);
    if (channel) {
      Json c;
      c["vdbFrequencyMHz"] = channel->FrequencyMHz.empty() ? Json(nullptr) : Json(channel->FrequencyMHz);
      c["number"] = channel->Number ? Json(*channel->Number) : Json(nullptr);
      if (!channel->Number) c["error"] = Text(channel->Error);
      j["glsChannel"] = std::move(c);
    }
    // A block whose rows are withheld gives no values either.
    j["fields"] = shown ? FasFieldsJson(block) : Json(nullptr);
    j["findings"] = FindingsJson(findings);
    out += j.dump(2);
    out += '\n';
  } else {
    std::string listing;
    for (std::size_t k = 0; k < rowIndexes.size(); ++k) {
      listing += FormatText("%2d  %-39s  %s\n", {rowIndexes[k], ParamName(rowIndexes[k]), texts[k]});
    }
    if (channel) {
      const std::string name =
          channel->FrequencyMHz.empty() ? "GLS CHANNEL" : "GLS CHANNEL (VDB " + channel->FrequencyMHz + " MHz)";
      listing += FormatText("    %-39s  %s\n", {name, GlsChannelText(*channel)});
    }
    listing += "\n";
    listing += verdict;
    listing += "\n\n";
    listing += FindingsSection("Findings", findings);
    out += Win1252ToUtf8(listing);
  }
  const bool good = block.DecodedOk() && (!channel || channel->Number);
  return StrictCode(good ? ExitOk : ExitFailed, strict, {&findings});
}

// ---- compare and open ---------------------------------------------------------------

struct TCells {
  std::string Name, A, B, Result, Marks;
};

// The cells of a results row, trimmed; all empty for the separator row.
TCells CellsOf(const std::string& row) {
  return {Trim(ExtractCell(1, row)), Trim(ExtractCell(2, row)), Trim(ExtractCell(3, row)), Trim(ExtractCell(4, row)),
          Trim(ExtractCell(5, row))};
}

Json BlockSummary(const std::optional<TFASDBInfo>& block, const std::vector<TFinding>& findings) {
  if (!block) return nullptr;
  Json j;
  PutKind(j, *block);
  j["verdict"] = Text(VerdictText(VerdictOf(*block)));
  j["decodedOk"] = block->DecodedOk();
  j["crcOk"] = block->CrcOk();
  j["findings"] = FindingsJson(findings);
  return j;
}

// The comparison as the results list shows it. Exit 0 only when both blocks
// decoded with a good CRC and every row says "Ok".
int ShowComparison(const TBlockInput& a, const TBlockInput& b, bool json, bool strict, std::string& out) {
  const TFASDBInfo* pa = a.Block ? &*a.Block : nullptr;
  const TFASDBInfo* pb = b.Block ? &*b.Block : nullptr;
  const TCompareRows compared = CompareBlocks(pa, pb);
  const std::vector<TFinding> findingsA = pa != nullptr ? FindingsOf(*pa) : std::vector<TFinding>();
  const std::vector<TFinding> findingsB = pb != nullptr ? FindingsOf(*pb) : std::vector<TFinding>();

  bool allOk = pa != nullptr && pb != nullptr && pa->DecodedOk() && pb->DecodedOk();
  std::vector<TCells> cells;
  for (const std::string& row : compared.Rows) {
    cells.push_back(CellsOf(row));
    if (!row.empty() && cells.back().Result != "Ok") allOk = false;
  }

  if (json) {
    Json j;
    j["a"] = BlockSummary(a.Block, findingsA);
    j["b"] = BlockSummary(b.Block, findingsB);
    Json rows = Json::array();
    for (const TCells& c : cells) {
      rows.push_back(Json{{"name", Text(c.Name)},
                          {"a", Text(c.A)},
                          {"b", Text(c.B)},
                          {"result", Text(c.Result)},
                          {"marks", Text(c.Marks)}});
    }
    j["rows"] = std::move(rows);
    out += j.dump(2);
    out += '\n';
  } else {
    // Column widths in characters of the single-byte text, so that the
    // degree sign (two bytes once converted) does not shift the columns.
    const TCells header{"Parameter", "Block A", "Block B", "Result", "CRC marks"};
    std::size_t w[4] = {header.Name.size(), header.A.size(), header.B.size(), header.Result.size()};
    for (const TCells& c : cells) {
      w[0] = std::max(w[0], c.Name.size());
      w[1] = std::max(w[1], c.A.size());
      w[2] = std::max(w[2], c.B.size());
      w[3] = std::max(w[3], c.Result.size());
    }
    std::string text;
    const auto line = [&text, &w](const TCells& c) {
      std::string s;
      for (const auto& [cell, width] : {std::pair{&c.Name, w[0]}, {&c.A, w[1]}, {&c.B, w[2]}, {&c.Result, w[3]}}) {
        s += *cell;
        s.append(width - cell->size() + 2, ' ');
      }
      s += c.Marks;
      while (!s.empty() && s.back() == ' ') s.pop_back();
      text += s;
      text += '\n';
    };
    line(header);
    for (const TCells& c : cells) line(c);
    text += '\n';
    for (const auto& [side, block] : {std::pair{"Block A: ", &a.Block}, {"Block B: ", &b.Block}}) {
      text += side;
      text += *block ? VerdictText(VerdictOf(**block)) : std::string_view("not decoded");
      text += '\n';
    }
    // A finding one block has and the other lacks is marked when both decoded.
    const bool both = pa != nullptr && pb != nullptr;
    if (pa != nullptr)
      text += "\n" + FindingsSection("Findings of block A", findingsA, both ? &findingsB : nullptr, "only in A");
    if (pb != nullptr)
      text += "\n" + FindingsSection("Findings of block B", findingsB, both ? &findingsA : nullptr, "only in B");
    out += Win1252ToUtf8(text);
  }
  return StrictCode(allOk ? ExitOk : ExitFailed, strict, {&findingsA, &findingsB});
}

int Compare(const std::string& hexA, const std::string& hexB, bool json, bool strict, std::string& out) {
  const TReporter report("compare");
  const TBlockInput a = LoadBlock(hexA, "block A " + QuoteInput(hexA), report);
  const TBlockInput b = LoadBlock(hexB, "block B " + QuoteInput(hexB), report);
  return ShowComparison(a, b, json, strict, out);
}

// The two blocks of a comparison file, each loaded as LoadBlock loads it, or
// the exit code when the file gives none.
struct TComparisonBlocks {
  int Exit = ExitOk;
  TBlockInput A, B;
};

TComparisonBlocks LoadComparisonBlocks(const std::string& path, const TPrgInfo& prg, const TReporter& report) {
  TComparisonBlocks out;
  std::string content;
  try {
    content = LoadFile(path);
  } catch (const EFileError& e) {
    report.Error(FileErrorText(e));
    out.Exit = ExitUnreadable;
    return out;
  }
  const std::vector<std::string> lines = SplitFileLines(content);
  const std::string shownPath = QuoteInput(path, 200);
  if (lines.empty()) {
    report.Error(shownPath + " is empty: there is no comparison in it.");
    out.Exit = ExitFailed;
    return out;
  }
  std::string hexA;
  std::string hexB;
  if (!ReadComparison(lines, prg, hexA, hexB)) {
    report.Error(shownPath + ": " + NotValidFileText(prg.PName));
    out.Exit = ExitFailed;
    return out;
  }
  out.A = LoadBlock(hexA, "block A of " + shownPath, report);
  out.B = LoadBlock(hexB, "block B of " + shownPath, report);
  return out;
}

int Open(const std::string& path, const TPrgInfo& prg, bool json, bool strict, std::string& out) {
  const TReporter report("open");
  const TComparisonBlocks file = LoadComparisonBlocks(path, prg, report);
  if (file.Exit != ExitOk) return file.Exit;
  return ShowComparison(file.A, file.B, json, strict, out);
}

// ---- report ---------------------------------------------------------------------------

int Report(const std::vector<std::string>& inputs, const std::string& output, const std::string& paper,
           bool geometryPage, const TPrgInfo& prg) {
  const TReporter report("report");
  TBlockInput a;
  TBlockInput b;
  if (inputs.size() == 1) {
    TComparisonBlocks file = LoadComparisonBlocks(inputs[0], prg, report);
    if (file.Exit != ExitOk) return file.Exit;
    a = std::move(file.A);
    b = std::move(file.B);
  } else {
    a = LoadBlock(inputs[0], "block A " + QuoteInput(inputs[0]), report);
    b = LoadBlock(inputs[1], "block B " + QuoteInput(inputs[1]), report);
  }
  // The window writes a report only for two decoded blocks.
  if (!a.Block || !b.Block) {
    report.Error("no report written: both blocks must decode.");
    return ExitFailed;
  }

  const TCompareRows compared = CompareBlocks(&*a.Block, &*b.Block);
  const std::string title = ReportTitle(*a.Block, *b.Block);
  TReportOptions options;
  options.PaperSize = paper;
  options.OpenPDF = false;
  options.FindingsA = FindingsOf(*a.Block);
  options.FindingsB = FindingsOf(*b.Block);
  options.GeometryPage = geometryPage;
  try {
    MakePDFReport(output, {a.Digits, VerdictOf(*a.Block)}, {b.Digits, VerdictOf(*b.Block)}, title, compared.Rows, prg,
                  options);
  } catch (const EFileError& e) {
    report.Error(FileErrorText(e));
    return ExitUnreadable;
  } catch (const EPdfError& e) {
    report.Error("cannot write the report " + QuoteInput(output, 200) + ": " + InputToUtf8(e.what()));
    return ExitUnreadable;
  }
  return ExitOk;
}

// ---- Command line -----------------------------------------------------------------------

constexpr const char* ExitCodesHelp =
    "Exit codes:\n"
    "  0   everything good: every block \"Decoding and CRC ok\", every compared row \"Ok\",\n"
    "      every checked line OK, the report written, the block made from its values\n"
    "  1   a block or a file fails its checks (not 76, 80 or 82 hex digits, cannot be\n"
    "      decoded, error decoding, CRC error, not a valid comparison file, empty\n"
    "      file, nothing to check), or compared rows differ, or a value to encode is\n"
    "      refused\n"
    "  2   an input could not be read (missing file, no permission, a folder) or the\n"
    "      output could not be written\n"
    "  64  usage error (unknown command or option, wrong number of arguments)\n";

constexpr const char* CommandList = "decode, encode, compare, open, report, check, arinc, arinc-diff and geometry";

// A usage error as one sentence for "quillon-cli COMMAND: ...", pointing to
// the help of the command. FirstArgument: the first argument when no command
// was recognised, so that a mistyped command is named (CLI11 reports it only
// as a missing one). Unexpected: the arguments nothing took, in their order;
// they are named before a missing one, which they may have been meant as
// ("decode --jsn" is not a block that is missing).
std::string UsageErrorText(const CLI::ParseError& e, const std::string& command, std::string_view firstArgument,
                           const std::vector<std::string>& unexpected) {
  const std::string help = "; see quillon-cli " + (command.empty() ? std::string() : command + " ") + "--help.";
  if (command.empty() && !firstArgument.empty() && firstArgument.front() != '-') {
    return "unknown command " + QuoteInput(firstArgument) + "; the commands are " + CommandList + help;
  }
  if (!unexpected.empty()) {
    std::string text = unexpected.size() == 1 ? "the following argument was not expected:"
                                              : "the following arguments were not expected:";
    for (const std::string& argument : unexpected) text += " " + QuoteInput(argument, 200);
    return text + help;
  }
  std::string text = e.what();
  if (command.empty() && text == "A subcommand is required")
    text = std::string("a command is required: ") + CommandList;
  while (!text.empty() && (text.back() == '\n' || text.back() == '.')) text.pop_back();
  // CLI11 begins its sentences with a capital ("The following argument was
  // not expected"); a name such as HEX keeps its capitals.
  if (text.size() > 1 && text[0] >= 'A' && text[0] <= 'Z' && text[1] >= 'a' && text[1] <= 'z') {
    text[0] = static_cast<char>(text[0] - 'A' + 'a');
  }
  return InputToUtf8(text) + help;
}

constexpr const char* StrictHelp = "Exit 1 also when a block has an error-level finding";

constexpr const char* FindingsHelp =
    "Findings are what a reviewer sees wrong although the CRC may be right: each has a\n"
    "severity (error: the block cannot be right; warning: unusual, probably a mistake;\n"
    "note: worth knowing), a code such as W-RPI-PROVIDER, the rows it concerns and a\n"
    "sentence with the values. They do not change the exit code unless --strict is given.\n";

constexpr const char* BlockHelp =
    "A block is 80 hex digits (40 bytes: an SBAS block), 76 (38 bytes: a GBAS block,\n"
    "which has no HAL and VAL) or 82 (41 bytes: a GBAS Type 4 FAS data set, the GBAS\n"
    "block between its length byte and its FASVAL and FASLAL). Blanks and line breaks\n"
    "in it are ignored and letters upper-cased, as the window does; a tab or any\n"
    "other character counts.\n";

}  // namespace

int RunCli(int argc, char** argv) {
  const TPrgInfo prg = ReadPrgInfo(TVersionInfo());
  CLI::App app(prg.Desc + ": the command-line companion of " + prg.PName + ".", "quillon-cli");
  app.set_version_flag("--version", prg.PName + " " + prg.Ver);
  app.require_subcommand(1);
  app.footer(std::string(BlockHelp) + "\n" + ExitCodesHelp);

  bool json = false;
  bool strict = false;
  std::string hex;
  std::string hexB;
  std::string file;
  std::vector<std::string> inputs;
  std::string pdfOutput;
  std::string paper = "A4";
  TCheckOptions check;
  TArincOptions arinc;
  TEncodeOptions encode;
  std::string binFile;
  std::optional<std::string> vdbFrequency;
  TGeometryCommandOptions geometry;
  bool geometryPage = false;
  TArincDiffOptions arincDiff;

  CLI::App* decode = app.add_subcommand("decode", "Decode one block: its parameter rows and its verdict.");
  decode->add_flag("--json", json, "Write JSON instead of text");
  decode->add_flag("--strict", strict, StrictHelp);
  decode->add_option("HEX", hex, "The block, or - to read it from standard input");
  decode->add_option("--vdb-frequency", vdbFrequency,
                     "A GBAS block's VDB frequency in MHz (108.025 to 117.950): adds the GLS channel number");
  decode->add_option("--bin", binFile, "Read the block from a 38-, 40- or 41-byte binary file (as encode --bin writes)")
      ->excludes(decode->get_option("HEX"));
  decode->footer(std::string(BlockHelp) +
                 "\nRows 0 to 23 are the parameter rows of the window, each with its name and text;\n"
                 "a GBAS block has no rows 19 and 20 (HAL and VAL), and a GBAS Type 4 data set\n"
                 "adds rows 24 to 26 (its length, FASVAL and FASLAL). Row 21 (DATA BLOCK), the\n"
                 "window's empty separator row, shows the block's hex digits. JSON of a GBAS block\n"
                 "starts with \"kind\": \"GBAS\" or \"GBAS Type 4\". An SBAS block of an unknown\n"
                 "service provider, or a block of a restricted airport, shows \"???\" in every\n"
                 "row (and \"fields\": null in JSON). The last line is the verdict:\n"
                 "\"Decoding and CRC ok\", \"Error decoding\" or \"CRC error\"; the block's findings follow\n"
                 "it (\"findings\" in JSON).\n\n"
                 "--vdb-frequency F adds the line GLS CHANNEL after the rows: the channel number\n"
                 "a pilot selects, 20000 + 40 (F - 108.0) + 411 x the reference path data\n"
                 "selector, 20001 to 39999 (\"glsChannel\" in JSON: vdbFrequencyMHz, number and,\n"
                 "when there is none, error). Exit 1 when no channel follows: an SBAS block, a frequency off the\n"
                 "25 kHz grid of 108.025 to 117.950 MHz, or a channel above 39999.\n\n" +
                 FindingsHelp + "\n" + ExitCodesHelp);

  CLI::App* compare = app.add_subcommand("compare", "Compare two blocks row by row, as the results list does.");
  compare->add_flag("--json", json, "Write JSON instead of text");
  compare->add_flag("--strict", strict, StrictHelp);
  compare->add_option("HEXA", hex, "Block A")->required();
  compare->add_option("HEXB", hexB, "Block B")->required();
  compare->footer(std::string(BlockHelp) +
                  "\nThe table has the columns Parameter, Block A, Block B, Result and CRC marks (the\n"
                  "blocks whose supplied CRC is wrong); the empty line stands for the DATA BLOCK row.\n"
                  "A row that only one block has (HAL beside a GBAS block) says \"only in A\" or\n"
                  "\"only in B\"; a GBAS block's summary in JSON has its \"kind\". A block that is\n"
                  "not 76, 80 or 82 hex digits or cannot be decoded is left out of the\n"
                  "comparison (null in JSON) and reported on standard error. The findings of each\n"
                  "block follow the verdicts (a.findings and b.findings in JSON); a finding that one\n"
                  "block has and the other has not is marked \"only in A\" or \"only in B\".\n\n" +
                  FindingsHelp + "\n" + ExitCodesHelp);

  CLI::App* open = app.add_subcommand("open", "Show the comparison saved in a " + prg.PName + " comparison file.");
  open->add_flag("--json", json, "Write JSON instead of text");
  open->add_flag("--strict", strict, StrictHelp);
  open->add_option("FILE", file, "The comparison file")->required();
  open->footer(
      "The output is that of compare for the file's two blocks. A file that the window\n"
      "would refuse gives \"This is not a valid " +
      prg.PName +
      " file!\" (exit 1); an empty file\n"
      "exits 1 as well; a file that cannot be read exits 2.\n\n" +
      std::string(ExitCodesHelp));

  CLI::App* reportCmd = app.add_subcommand("report", "Write the one-page PDF report of a comparison.");
  std::string reportInput;
  std::string reportHexB;
  reportCmd->add_option("FILE|HEXA", reportInput, "A comparison file, or block A when HEXB follows")->required();
  CLI::Option* reportBlockB = reportCmd->add_option("HEXB", reportHexB, "Block B");
  reportCmd->add_option("-o,--output", pdfOutput, "The PDF file to write (replaced when it exists)")
      ->required()
      ->type_name("OUT");
  reportCmd->add_option("--paper", paper, "Paper size: A4 (default), Letter or Legal")
      ->check(CLI::IsMember({"A4", "Letter", "Legal"}, CLI::ignore_case));
  reportCmd->add_flag("--geometry", geometryPage, "Add a second page with the plan and profile pictures");
  reportCmd->footer(
      "The report is the window's Save as PDF, of the comparison file FILE or of the\n"
      "two blocks HEXA and HEXB: the same rows, title and layout. It is written to a\n"
      "temporary file that replaces OUT only once complete, and never\n"
      "opened. Both blocks must decode. Exit 0 once the report is written, whatever the\n"
      "comparison says; 1 when a block or the file fails; 2 when an input cannot be read\n"
      "or the report cannot be written; 64 usage error.\n");

  CLI::App* checkCmd = app.add_subcommand("check", "Check many blocks, one per line, as a stream.");
  checkCmd->add_flag("--json", check.Json, "Write JSON Lines instead of text");
  checkCmd->add_flag("--findings", check.Findings,
                     "Add each block's findings: their codes, or a findings array in JSON");
  checkCmd->add_flag("--strict", check.Strict, StrictHelp);
  checkCmd->add_option("FILE", check.Files, "Input files in order (default: standard input; - for it)");
  checkCmd->footer(
      "Each line holds one block, optionally preceded by a label and a tab or a comma\n"
      "(the last tab or comma ends the label). Blank lines and lines starting with #\n"
      "are skipped. For each block line one line is written, tab-separated:\n"
      "  label (or line number; FILE:line with several inputs), verdict, airport,\n"
      "  runway, calculated CRC, message\n"
      "Verdicts: OK (decoding and CRC ok), CRC (supplied CRC wrong), ERR (error\n"
      "decoding, or the block cannot be decoded), BAD (\"non-hex character 'G' at\n"
      "position N\", N counted without blanks, or \"wrong length N\" for hex digits\n"
      "only, other than 76, 80 and 82). Airport, runway and CRC read \"???\" for\n"
      "blocks whose values are withheld. A JSON line of a GBAS block has its \"kind\"\n"
      "(\"GBAS\" or \"GBAS Type 4\") before the verdict. A summary line ends the output.\n"
      "--findings adds a seventh column, the codes of the block's findings separated by\n"
      "commas (\"findings\" objects in JSON).\n"
      "Exit 0 when every block is OK; 1 when any is not, or there is no block at all;\n"
      "2 when an input cannot be read (the other inputs are still checked); 64 usage.\n"
      "With --strict, a block with an error-level finding also exits 1.\n");

  CLI::App* arincCmd =
      app.add_subcommand("arinc", "Rebuild and check the FAS data blocks of ARINC 424 navigation data, as a stream.");
  CLI::Option* arincJson = arincCmd->add_flag("--json", arinc.Json, "Write JSON Lines instead of text");
  arincCmd->add_flag("--blocks", arinc.Blocks, "Write only \"label<TAB>hex\" lines, which check reads")
      ->excludes(arincJson);
  arincCmd
      ->add_flag("--findings", arinc.Findings,
                 "Add each block's findings, against its record and its airport, runway and approach")
      ->excludes("--blocks");
  arincCmd->add_flag("--strict", arinc.Strict, StrictHelp);
  arincCmd->add_option("FILE", arinc.Files, "Navigation data files in order (default: standard input; - for it)");
  arincCmd->footer(
      "Every SBAS path point primary record (column 1 S or T, 5 P or H, 13 P, 27 0 or 1)\n"
      "is rebuilt into its FAS data block and checked as check checks a block. One line\n"
      "is written per record, in file order, tab-separated:\n"
      "  airport, approach, runway, reference path, the block's 80 hex digits,\n"
      "  verdict, message\n"
      "Verdicts: OK (decoding and CRC ok: the CRC calculated over the rebuilt block\n"
      "equals the record's CRC remainder), CRC (it does not), ERR (error decoding),\n"
      "BAD (the record cannot be rebuilt; the message names record, line and field).\n"
      "A summary line ends the output. Continuation records and other lines are skipped.\n"
      "--blocks writes \"KBTV R01 RW01 W01A<TAB>hex\" lines only, for\n"
      "  quillon-cli arinc --blocks nav.txt | quillon-cli check\n"
      "and reports records that cannot be rebuilt on standard error.\n"
      "--findings adds the codes of each block's findings as an eighth column and the\n"
      "partner records the file lacks (PA, PG, PF, PF-W) as a ninth (\"findings\" and\n"
      "\"partners\" in JSON): the block is checked against its record and continuation\n"
      "and against the airport, runway and approach records of its airport. An\n"
      "approach whose SBAS level of service needs a path point record that the file\n"
      "lacks gets a line of its own (E-PF-NO-BLOCK).\n"
      "Exit 0 when every record is OK; 1 when any is not, or there is no path point\n"
      "record at all; 2 when an input cannot be read (the other inputs are still read);\n"
      "64 usage. With --strict, an error-level finding (of a block, or an approach\n"
      "without its path point record) also exits 1.\n");

  CLI::App* encodeCmd = app.add_subcommand("encode", "Make a block from its values: its hex digits and the CRC.");
  CLI::Option* encodeJson = encodeCmd->add_flag("--json", encode.Json, "Write JSON instead of the digits");
  encodeCmd->add_flag("--jsonl", encode.Jsonl, "Read one JSON object per line, write one result per line")
      ->excludes(encodeJson);
  encodeCmd->add_flag("--record", encode.Record, "Also write the block's ARINC 424 path point record");
  encodeCmd->add_option("--pdf", encode.PdfFile, "Write the block's publication sheet (PDF) to this file");
  encodeCmd->add_option("--bin", encode.BinFile, "Write the block's bytes (40, 38 or 41) to this file");
  encodeCmd->add_option("INPUT", encode.Inputs, "A JSON file, - for standard input, or KEY=VALUE arguments");
  encodeCmd->footer(EncodeHelp);

  CLI::App* geometryCmd = AddGeometryCommand(app, geometry);

  CLI::App* arincDiffCmd = app.add_subcommand(
      "arinc-diff", "Compare two cycles of ARINC 424 navigation data: what changed in every FAS data block.");
  arincDiffCmd->add_flag("--json", arincDiff.Json, "Write JSON Lines instead of text");
  arincDiffCmd->add_flag("--changed-only", arincDiff.ChangedOnly, "Leave out the approaches that are the same");
  arincDiffCmd->add_option("OLD", arincDiff.OldFile, "The old navigation data file (- for standard input)")->required();
  arincDiffCmd->add_option("NEW", arincDiff.NewFile, "The new navigation data file (- for standard input)")->required();
  arincDiffCmd->footer(
      "The SBAS path point records of both files are matched by airport, approach,\n"
      "runway and reference path identifier, and each approach is listed, ordered by\n"
      "that key, with its status: ADDED, REMOVED, CHANGED (the rebuilt blocks differ,\n"
      "or their findings, checked against their records and the airport, runway and\n"
      "approach records of their file) or SAME. One line per approach, tab-separated:\n"
      "  airport, approach, runway, reference path, status, old record, new record\n"
      "(a record as \"line N: verdict\", or its fault when it cannot be rebuilt), then\n"
      "for CHANGED the rows of the comparison that differ, indented, as compare shows\n"
      "them, and a FINDINGS row when the findings' codes differ. An approach whose\n"
      "SBAS level of service needs a path point record that only the new (old) file\n"
      "lacks is ADDED (REMOVED), without a reference path. A key found more than once\n"
      "in a file is reported; its records are paired in file order, and those left\n"
      "over are marked as duplicate records (\"duplicate\" in JSON) and counted only as\n"
      "such. A summary line ends the output.\n"
      "Exit 0 when every approach is the same and no record is a duplicate; 1 when any\n"
      "is not, or neither file holds a path point record; 2 when a file cannot be read;\n"
      "64 usage.\n");

  // What the commands write to standard output; checked once they are done.
  TOutBuffer output(stdout);
  try {
    app.parse(argc, argv);
  } catch (const CLI::Success& e) {
    // --help and --version, written as the commands' output is.
    std::ostringstream shown;
    const int code = app.exit(e, shown, std::cerr);
    output.Text() += shown.str();
    const std::vector<CLI::App*> commands = app.get_subcommands();
    return FinishOutput(output, commands.empty() ? "" : commands.front()->get_name(), code);
  } catch (const CLI::ParseError& e) {
    const std::vector<CLI::App*> commands = app.get_subcommands();
    const std::string command = commands.empty() ? "" : commands.front()->get_name();
    WriteError(stderr, command,
               UsageErrorText(e, command, commands.empty() && argc > 1 ? argv[1] : "", app.remaining(true)));
    return ExitUsage;
  }

  // The batch commands stream their results and check their output themselves.
  if (*arincCmd) return RunArinc(arinc, stdin, stdout, stderr);
  if (*arincDiffCmd) return RunArincDiff(arincDiff, stdin, stdout, stderr);
  if (*checkCmd) return RunCheck(check, stdin, stdout, stderr);
  if (*encodeCmd && encode.Jsonl) return RunEncodeLines(encode, stdin, stdout, stderr);
  std::string& out = output.Text();
  if (*decode && hex.empty() == binFile.empty()) {
    WriteError(stderr, "decode", "give the block, - or --bin FILE; see quillon-cli decode --help.");
    return ExitUsage;
  }
  if (*decode && !binFile.empty()) {
    const int read = ReadBlockFile(binFile, "decode", hex, stderr);
    if (read != ExitOk) return read;
  }
  if (*decode) return FinishOutput(output, "decode", Decode(hex, json, strict, vdbFrequency, out));
  if (*encodeCmd) return FinishOutput(output, "encode", RunEncode(encode, prg, out));
  if (*compare) return FinishOutput(output, "compare", Compare(hex, hexB, json, strict, out));
  if (*open) return FinishOutput(output, "open", Open(file, prg, json, strict, out));
  if (*geometryCmd) return FinishOutput(output, "geometry", RunGeometry(geometry, out));
  inputs.push_back(reportInput);
  if (reportBlockB->count() > 0) inputs.push_back(reportHexB);
  return FinishOutput(output, "report", Report(inputs, pdfOutput, paper, geometryPage, prg));
}
