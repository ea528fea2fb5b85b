// quillon-cli decode, compare, open and report, run as a program.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "CliRunner.h"
#include "codec/FasDataBlock.h"
#include "common/BlockCases.h"
#include "common/BlockPatch.h"
#include "common/PdfTools.h"
#include "compare/CompareEngine.h"
#include "findings/FasFindings.h"
#include "store/ComparisonFile.h"
#include "store/IniStore.h"
#include "support/Checksums.h"
#include "support/TextHelpers.h"
#include "support/VersionInfo.h"

namespace {

using namespace blockcases;
using Json = nlohmann::ordered_json;

// The message of KBTV RWY 01's steep glide path, in UTF-8.
const std::string KbtvGpaMessage =
    "LPV glide path angle 4.00\u00B0 is outside the standard 2.50-3.50\u00B0 (a steeper path needs a special approval)";

// The exit codes these tests expect: 0 for success, 1 for a block that fails or a usage-free
// failure of the command's own check, 2 for a file that cannot be opened or created and for output
// that cannot be written, and 64 for a usage error.
constexpr int ExitOk = 0;
constexpr int ExitFailed = 1;
constexpr int ExitUnreadable = 2;
constexpr int ExitUsage = 64;

// Returns the object's keys in the order they stand; since Json is the ordered variant, that is
// the order in which the program wrote them, so comparing these vectors checks key order as well
// as key names.
std::vector<std::string> Keys(const Json& j) {
  std::vector<std::string> keys;
  for (const auto& item : j.items()) keys.push_back(item.key());
  return keys;
}

// Turns each byte into one UTF-8 character: bytes below 0x80 stay as they are, and any other byte
// b becomes 0xC0|(b>>6) followed by 0x80|(b&0x3F). For the degree sign 0xB0, b>>6 is 2, which
// gives 0xC2, and b&0x3F is 0x30, which gives 0xB0, so the output is C2 B0. The tests use it to
// compare the library's single-byte texts with the UTF-8 text the program prints.
std::string Latin1ToUtf8(std::string_view s) {
  std::string out;
  for (const char c : s) {
    const auto b = static_cast<unsigned char>(c);
    if (b < 0x80) {
      out += c;
    } else {
      out += static_cast<char>(0xC0 | (b >> 6));
      out += static_cast<char>(0x80 | (b & 0x3F));
    }
  }
  return out;
}

// Takes cell n of one of the comparison engine's rows and trims its blanks. The tests pass n from
// 1 to 5, matching the five columns of the compare table and the five JSON keys of a row.
std::string Cell(int n, const std::string& row) { return Trim(ExtractCell(n, row)); }

// The lines of a findings section as decode and compare print them.
std::vector<std::string> FindingsSectionLines(const std::string& title, const std::vector<TFinding>& findings) {
  // The first line is the title followed by either "none" or the finding counts. Each finding then
  // follows on its own line, indented two blanks and converted to UTF-8. For KBTV this gives
  // "Findings: 1 warning" and then "  warning W-GPA (row 16): ...".
  std::vector<std::string> lines = {title + ": " + (findings.empty() ? "none" : FindingCountsText(findings))};
  for (const TFinding& f : findings) lines.push_back(Latin1ToUtf8("  " + FindingLine(f)));
  return lines;
}

// KBTV RWY 01 with runway number 37: decoded, CRC right, and an error-level
// finding.
std::string RunwayThirtySeven() { return TBlockPatch(RealKbtv).Runway(37).Hex(); }

// The comparison file the window writes for two blocks.
std::string ComparisonFile(std::string_view hexA, std::string_view hexB) {
  // Both blocks are decoded here and written through WriteComparison with the program information
  // from TVersionInfo, then joined into one file text. The open and report tests read this text as
  // a saved comparison.
  const TFASDBInfo a(hexA);
  const TFASDBInfo b(hexB);
  std::vector<std::string> lines;
  WriteComparison(&a, &b, ReadPrgInfo(TVersionInfo()), lines);
  return JoinFileLines(lines);
}

// ---- decode ----------------------------------------------------------------------

TEST(Decode, PrintsTheRowsAndVerdictOfEverySharedBlock) {
  // Each shared block case is run through decode. The expected exit is 0 only for the verdict
  // "Decoding and CRC ok" and 1 for every other verdict, whatever the findings are.
  for (const TBlockCase& c : Blocks) {
    SCOPED_TRACE(c.Name);
    const TCliRun run = RunCli({"decode", std::string(c.Hex)});
    EXPECT_EQ(run.Exit, c.Verdict == "Decoding and CRC ok" ? ExitOk : ExitFailed);
    EXPECT_EQ(run.Err, "");
    const std::vector<std::string> lines = SplitLines(run.Out);
    const TFASDBInfo block(c.Hex);
    const std::vector<std::string> findings = FindingsSectionLines("Findings", FindingsOf(block));
    // Twenty-seven lines are expected: the 24 parameter rows, then a blank line, the verdict and
    // another blank line. The findings section, worked out from the library for the same block,
    // follows them.
    ASSERT_EQ(lines.size(), 27u + findings.size());
    for (int i = 0; i < ParamCount; ++i) {
      const std::string& line = lines[static_cast<std::size_t>(i)];
      // A row puts its index in columns 0-1, its name in columns 4-42 and its text from column 45
      // on. The 45-character minimum lets both substr calls run without throwing, even when a
      // row's text is empty.
      ASSERT_GE(line.size(), 45u) << line;
      EXPECT_EQ(std::stoi(line.substr(0, 2)), i);
      EXPECT_EQ(Trim(line.substr(4, 39)), ParamNames[static_cast<std::size_t>(i)]);
      // The text is compared untrimmed, so any padding that ParamText puts into a value must reach
      // the output unchanged.
      EXPECT_EQ(line.substr(45), block.ParamText(i)) << "row " << i;  // exact, blanks included
    }
    EXPECT_EQ(lines[24], "");
    EXPECT_EQ(lines[25], c.Verdict);
    EXPECT_EQ(lines[26], "");
    EXPECT_EQ(std::vector<std::string>(lines.begin() + 27, lines.end()), findings);
  }
}

TEST(Decode, FindingsFollowTheVerdict) {
  const std::vector<std::string> lines = SplitLines(RunCli({"decode", std::string(RealKbtv)}).Out);
  // 29 lines are the 27 of the row block, plus the findings title, plus KBTV's one finding.
  ASSERT_EQ(lines.size(), 29u);
  EXPECT_EQ(lines[27], "Findings: 1 warning");
  EXPECT_EQ(lines[28],
            "  warning W-GPA (row 16): LPV glide path angle 4.00\u00B0 is outside the standard 2.50-3.50\u00B0 (a "
            "steeper path needs a special approval)");
  // LSGC has no finding, so the output's last line is the title with "none".
  EXPECT_EQ(SplitLines(RunCli({"decode", std::string(RealLsgc)}).Out).back(), "Findings: none");

  const Json j = Json::parse(RunCli({"decode", "--json", std::string(RealKbtv)}).Out);
  EXPECT_EQ(
      j["findings"],
      Json::array({Json{{"severity", "warning"}, {"code", "W-GPA"}, {"rows", {16}}, {"message", KbtvGpaMessage}}}));
}

// Findings change the exit code only under --strict, and only an error does.
TEST(Decode, StrictExitsOneOnAnErrorFinding) {
  // The block decodes with a right CRC but carries an error finding. Plain decode exits 0 because
  // findings alone leave the exit code alone. Under --strict, in text or JSON, it exits 1. KBTV's
  // warning still gives 0 under --strict, while a CRC error gives 1 through its verdict.
  const std::string error = RunwayThirtySeven();
  const TCliRun plain = RunCli({"decode", error});
  EXPECT_EQ(plain.Exit, ExitOk);
  EXPECT_NE(plain.Out.find("error E-RUNWAY-NUMBER (row 3): runway number 37 does not exist"), std::string::npos);
  EXPECT_EQ(RunCli({"decode", "--strict", error}).Exit, ExitFailed);
  EXPECT_EQ(RunCli({"decode", "--strict", "--json", error}).Exit, ExitFailed);
  EXPECT_EQ(RunCli({"decode", "--strict", std::string(RealKbtv)}).Exit, ExitOk);  // a warning
  EXPECT_EQ(RunCli({"decode", "--strict", std::string(CrcError)}).Exit, ExitFailed);
}

TEST(Decode, JsonShape) {
  for (const TBlockCase& c : Blocks) {
    SCOPED_TRACE(c.Name);
    const TCliRun run = RunCli({"decode", "--json", std::string(c.Hex)});
    const Json j = Json::parse(run.Out);
    // The top-level key order of an SBAS block's JSON is fixed. GBAS blocks add "kind" in front of
    // it, as the GBAS test further on checks.
    EXPECT_EQ(Keys(j),
              (std::vector<std::string>{"verdict", "decodedOk", "crcOk", "rangeError", "rows", "fields", "findings"}));
    const TFASDBInfo block(c.Hex);
    EXPECT_EQ(j["verdict"], c.Verdict);
    EXPECT_EQ(j["decodedOk"], block.DecodedOk());
    EXPECT_EQ(j["crcOk"], block.CrcOk());
    EXPECT_EQ(j["rangeError"], block.RangeError());
    // Every shared block case lists all 24 rows. A GBAS block lists fewer, as GbasRows shows.
    ASSERT_EQ(j["rows"].size(), 24u);
    for (int i = 0; i < ParamCount; ++i) {
      const Json& row = j["rows"][static_cast<std::size_t>(i)];
      EXPECT_EQ(Keys(row), (std::vector<std::string>{"index", "name", "text"}));
      EXPECT_EQ(row["index"], i);
      EXPECT_EQ(row["name"], ParamNames[static_cast<std::size_t>(i)]);
      EXPECT_EQ(row["text"], block.ParamText(i));
    }
    // Withheld blocks give no values.
    EXPECT_EQ(j["fields"].is_null(), c.Withheld);
    const std::vector<TFinding> findings = FindingsOf(block);
    ASSERT_EQ(j["findings"].size(), findings.size());
    for (std::size_t i = 0; i < findings.size(); ++i) {
      const Json& f = j["findings"][i];
      EXPECT_EQ(Keys(f), (std::vector<std::string>{"severity", "code", "rows", "message"}));
      EXPECT_EQ(f["severity"], SeverityText(findings[i].Severity));
      EXPECT_EQ(f["code"], findings[i].Code);
      EXPECT_EQ(f["rows"], Json(findings[i].RowList()));
      EXPECT_EQ(f["message"], Latin1ToUtf8(findings[i].Message));
    }
  }

  // The decoded values of the worked example. The coordinates are compared as doubles, and the
  // remaining values must match exactly.
  const Json worked = Json::parse(RunCli({"decode", "--json", std::string(Worked)}).Out)["fields"];
  EXPECT_EQ(worked["provider"], 1);
  EXPECT_EQ(worked["airport"], "ABCD");
  EXPECT_EQ(worked["runway"], "09R");
  EXPECT_EQ(worked["routeIndicator"], "Z");
  EXPECT_EQ(worked["referencePathIdentifier"], "E09Z");
  EXPECT_DOUBLE_EQ(worked["ltpLatDeg"].get<double>(), 60.5);
  EXPECT_DOUBLE_EQ(worked["ltpLonDeg"].get<double>(), 24.25);
  EXPECT_DOUBLE_EQ(worked["fpapLatDeg"].get<double>(), 60.52);
  EXPECT_DOUBLE_EQ(worked["fpapLonDeg"].get<double>(), 24.24);
  EXPECT_EQ(worked["ltpHeightM"], 50.3);  // at the field's resolution, not 50.29999...
  EXPECT_EQ(worked["tchFeet"], 50.0);
  EXPECT_EQ(worked["tchInFeet"], true);
  EXPECT_EQ(worked["glidePathAngleDeg"], 3.0);
  EXPECT_EQ(worked["courseWidthM"], 105.0);
  EXPECT_EQ(worked["lengthOffsetM"], 0.0);
  EXPECT_EQ(worked["halM"], 40.0);
  EXPECT_EQ(worked["valM"], 50.0);
  EXPECT_EQ(worked["calcCrc"], "52CE1B7B");

  const Json lsgc = Json::parse(RunCli({"decode", "--json", std::string(RealLsgc)}).Out)["fields"];
  // LSGC gives its TCH in metres. The raw value 15 stays in "tch" and tchInFeet is false, while
  // "tchFeet" is converted: 15 / 0.3048 is about 49.2126 ft, checked to within 1e-9.
  EXPECT_EQ(lsgc["tch"], 15.0);
  EXPECT_EQ(lsgc["tchInFeet"], false);
  EXPECT_NEAR(lsgc["tchFeet"].get<double>(), 15 / 0.3048, 1e-9);

  // Byte 255: no length offset is provided, which encode reads back from null.
  const Json notProvided = Json::parse(RunCli({"decode", "--json", std::string(LengthOffsetNotProvided)}).Out);
  EXPECT_TRUE(notProvided["fields"]["lengthOffsetM"].is_null());
  EXPECT_EQ(notProvided["rows"][18]["text"], "not provided");
}

// An FPAP across the 180 degree meridian: the row and the JSON value follow
// the wrapped longitude (LTP 60.5 N 179.99 E, deltas +0.02 and +0.03 degree).
TEST(Decode, FpapLongitudeAcrossTheMeridian) {
  // Keeps Worked's digits 0-31, 40-43 and 56-71 and splices new digits into the three gaps, which
  // gives 72 digits. The sums this block is meant to carry are given in the comment above.
  std::string hex = std::string(Worked.substr(0, 32)) + "C04A3E4D" + std::string(Worked.substr(40, 4)) + "803202" +
                    "C04B03" + std::string(Worked.substr(56, 16));
  hex += RemoveSpaces(TFASDBInfo(hex + "00000000").CalcCrc());
  const TCliRun run = RunCli({"decode", "--json", hex});
  EXPECT_EQ(run.Exit, ExitOk) << run.Err;
  const Json j = Json::parse(run.Out);
  // Row 13, the FPAP longitude row, shows the longitude wrapped to the west. In JSON, 179.99 +
  // 0.03 = 180.02, which wraps to 180.02 - 360 = -179.98, while the LTP stays at 179.99 east.
  EXPECT_EQ(j["rows"][13]["text"], "1795848.0000W");
  EXPECT_NEAR(j["fields"]["fpapLonDeg"].get<double>(), -179.98, 1e-9);
  EXPECT_NEAR(j["fields"]["ltpLonDeg"].get<double>(), 179.99, 1e-9);
}

TEST(Decode, StandardInputIsReadLikeTheWindowsEditor) {
  std::string typed;
  // Builds the block as a person might type it: lower-case digit pairs split by blanks, and a CR
  // LF plus two blanks before every tenth byte, the first included. The text therefore begins with
  // a line break.
  for (std::size_t i = 0; i < Worked.size(); i += 2) {
    typed += (i % 20 == 0) ? "\r\n  " : " ";
    typed += static_cast<char>(std::tolower(Worked[i]));
    typed += static_cast<char>(std::tolower(Worked[i + 1]));
  }
  // The block is given once as an argument and once on standard input after "-". Both runs must
  // print the same text.
  const TCliRun fromArgument = RunCli({"decode", std::string(Worked)});
  const TCliRun fromStdin = RunCli({"decode", "-"}, typed + "\n");
  EXPECT_EQ(fromStdin.Exit, ExitOk);
  EXPECT_EQ(fromStdin.Out, fromArgument.Out);
}

TEST(Decode, FailuresAndUsageErrors) {
  const std::string w(Worked);
  struct Case {
    const char* what;
    std::vector<std::string> args;
    std::string stdinText;
    int exit;
    std::string_view errorHas;
  };
  // Positions in the messages count from 1. The G replaces index 12 and is reported at position
  // 13, and the tab inserted after 40 digits is reported as 0x09 at position 41. Lengths are
  // counted in characters, so 79 and 81 digits both fail.
  const Case cases[] = {
      {"79 digits", {"decode", w.substr(1)}, "", ExitFailed, "wrong length 79 (76, 80 or 82 hex digits expected)"},
      {"81 digits", {"decode", w + "0"}, "", ExitFailed, "wrong length 81"},
      {"non-hex",
       {"decode", w.substr(0, 12) + "G" + w.substr(13)},
       "",
       ExitFailed,
       "non-hex character 'G' at position 13."},
      {"a tab counts", {"decode", w.substr(0, 40) + "\t" + w.substr(40)}, "", ExitFailed, "0x09 at position 41."},
      {"identifier byte with no character",
       {"decode", std::string(BadIdentifier)},
       "",
       ExitFailed,
       BadIdentifierMessage},
      {"empty standard input", {"decode", "-"}, "", ExitFailed, "the block on standard input"},
      {"no block", {"decode"}, "", ExitUsage, "give the block, - or --bin FILE"},
      {"two blocks", {"decode", w, w}, "", ExitUsage, "not expected"},
      {"unknown option", {"decode", "--xml", w}, "", ExitUsage, "--xml"},
      {"unknown command", {"encrypt", w}, "", ExitUsage, "unknown command \"encrypt\""},
      {"no command", {}, "", ExitUsage, "a command is required"},
  };
  // Every failure and usage error here leaves standard output empty and puts its reason on
  // standard error.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const TCliRun run = RunCli(c.args, c.stdinText);
    EXPECT_EQ(run.Exit, c.exit);
    EXPECT_EQ(run.Out, "");
    EXPECT_NE(run.Err.find(c.errorHas), std::string::npos) << run.Err;
  }
  // The sentence names the input.
  EXPECT_EQ(RunCli({"decode", "1234"}).Err,
            "quillon-cli decode: block \"1234\" is not a FAS data block: wrong length 4 (76, 80 or 82 hex digits "
            "expected).\n");
}

// Every usage error is one sentence on one line, "quillon-cli COMMAND: ...",
// pointing to the command's help; nothing goes to standard output.
TEST(UsageErrors, OneSentenceNamingTheCommand) {
  // Each expected message is matched in full, down to its final line end. The shared tail is built
  // once in "see".
  const std::string w(Worked);
  const std::string see = "; see quillon-cli ";
  struct Case {
    std::vector<std::string> args;
    std::string err;
  };
  const Case cases[] = {
      {{"decode"}, "quillon-cli decode: give the block, - or --bin FILE" + see + "decode --help.\n"},
      {{"decode", "--xml", w},
       "quillon-cli decode: the following argument was not expected: \"--xml\"" + see + "decode --help.\n"},
      // An argument nothing took is named rather than the block it left missing.
      {{"decode", "--jsn"},
       "quillon-cli decode: the following argument was not expected: \"--jsn\"" + see + "decode --help.\n"},
      {{"decode", w, "--paper", "A4"},
       "quillon-cli decode: the following arguments were not expected: \"--paper\" \"A4\"" + see + "decode --help.\n"},
      {{"compare", w}, "quillon-cli compare: HEXB is required" + see + "compare --help.\n"},
      {{"open"}, "quillon-cli open: FILE is required" + see + "open --help.\n"},
      {{"report", w, w}, "quillon-cli report: --output is required" + see + "report --help.\n"},
      {{"report", w, w, "x", "-o", "r.pdf"},
       "quillon-cli report: the following argument was not expected: \"x\"" + see + "report --help.\n"},
      {{"report", w, w, "-o", "r.pdf", "--paper", "A3"},
       "quillon-cli report: --paper: A3 not in {A4,Letter,Legal}" + see + "report --help.\n"},
      {{"check", "--csv"},
       "quillon-cli check: the following argument was not expected: \"--csv\"" + see + "check --help.\n"},
      {{"encrypt", w},
       "quillon-cli: unknown command \"encrypt\"; the commands are decode, encode, compare, open, report, check, "
       "arinc, arinc-diff and geometry" +
           see + "--help.\n"},
      {{},
       "quillon-cli: a command is required: decode, encode, compare, open, report, check, arinc, arinc-diff and "
       "geometry" +
           see + "--help.\n"},
  };
  // Every case must exit 64, print nothing to standard output and match its message on standard
  // error exactly.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.err);
    const TCliRun run = RunCli(c.args);
    EXPECT_EQ(run.Exit, ExitUsage);
    EXPECT_EQ(run.Out, "");
    EXPECT_EQ(run.Err, c.err);
  }
}

// ---- compare and open ----------------------------------------------------------------

// The table cut at the header's column starts, in characters.
std::vector<std::vector<std::string>> TableCells(const std::string& out, std::size_t rows) {
  // The output is first converted back to single bytes, so that each character takes one byte. The
  // column starts found in the header line, where the cells begin at 0 and at the titles "Block
  // A", "Block B", "Result" and "CRC marks", then also work as byte offsets into the rows, which
  // may hold a degree sign.
  const std::vector<std::string> lines = SplitLines(Utf8ToLatin1(out));
  EXPECT_GT(lines.size(), rows);
  const std::string& header = lines[0];
  const std::size_t starts[] = {0, header.find("Block A"), header.find("Block B"), header.find("Result"),
                                header.find("CRC marks")};
  std::vector<std::vector<std::string>> table;
  for (std::size_t r = 1; r <= rows && r < lines.size(); ++r) {
    std::vector<std::string> cells;
    for (std::size_t k = 0; k < 5; ++k) {
      const std::size_t from = starts[k];
      const std::size_t to = k + 1 < 5 ? starts[k + 1] : std::string::npos;
      // A line that ends before a column's start gives an empty cell instead of a substr out of
      // range. The last column runs on to the end of the line.
      cells.push_back(from < lines[r].size() ? Trim(lines[r].substr(from, to - from)) : "");
    }
    table.push_back(cells);
  }
  return table;
}

TEST(Compare, TableShowsTheEnginesRowsForEverySharedPair) {
  // Every shared pair is run through compare. The exit is 0 only when the pair case is marked
  // AllOk.
  for (const TPairCase& p : Pairs) {
    SCOPED_TRACE(p.Name);
    const TCliRun run = RunCli({"compare", std::string(p.A), std::string(p.B)});
    EXPECT_EQ(run.Exit, p.AllOk ? ExitOk : ExitFailed);
    const TFASDBInfo a(p.A);
    const TFASDBInfo b(p.B);
    const std::vector<std::string> rows = CompareBlocks(&a, &b).Rows;
    const auto table = TableCells(run.Out, rows.size());
    ASSERT_EQ(table.size(), rows.size());
    for (std::size_t r = 0; r < rows.size(); ++r) {
      // The table's column k-1 is checked against the engine's cell k, for k from 1 to 5.
      for (int k = 1; k <= 5; ++k) EXPECT_EQ(table[r][static_cast<std::size_t>(k - 1)], Cell(k, rows[r])) << rows[r];
    }
    const std::vector<std::string> lines = SplitLines(run.Out);
    const std::size_t verdicts = rows.size() + 2;  // the header, the rows, a blank line
    ASSERT_GE(lines.size(), verdicts + 2);
    EXPECT_EQ(lines[verdicts], "Block A: " + std::string(VerdictText(VerdictOf(a))));
    EXPECT_EQ(lines[verdicts + 1], "Block B: " + std::string(VerdictText(VerdictOf(b))));
    EXPECT_EQ(lines[verdicts + 2], "");
    EXPECT_EQ(lines[verdicts + 3].substr(0, 21), "Findings of block A: ");
  }
}

// What one block has and the other has not is marked.
TEST(Compare, FindingsOfEachBlockAfterTheVerdicts) {
  // The output ends in four lines: A's findings title, its one finding marked "[only in A]", a
  // blank line, and B's findings title with "none".
  const TCliRun run = RunCli({"compare", std::string(RealKbtv), std::string(RealLsgc)});
  const std::vector<std::string> lines = SplitLines(run.Out);
  EXPECT_EQ(lines[lines.size() - 4], "Findings of block A: 1 warning");
  EXPECT_EQ(lines[lines.size() - 3],
            "  warning W-GPA (row 16): LPV glide path angle 4.00\u00B0 is outside the standard 2.50-3.50\u00B0 (a "
            "steeper path needs a special approval) [only in A]");
  EXPECT_EQ(lines[lines.size() - 2], "");
  EXPECT_EQ(lines.back(), "Findings of block B: none");
  // Both steep: no longer only in A.
  const std::string kbtv(RealKbtv);
  // When both sides are the same block, every finding is on both sides, so no line carries an
  // "[only in" mark.
  EXPECT_EQ(RunCli({"compare", kbtv, kbtv}).Out.find("[only in"), std::string::npos);

  const Json j = Json::parse(RunCli({"compare", "--json", kbtv, std::string(RealLsgc)}).Out);
  EXPECT_EQ(j["a"]["findings"][0]["code"], "W-GPA");
  EXPECT_EQ(j["b"]["findings"], Json::array());
  // --strict: the error of block B.
  EXPECT_EQ(RunCli({"compare", kbtv, kbtv}).Exit, ExitOk);
  EXPECT_EQ(RunCli({"compare", "--strict", kbtv, kbtv}).Exit, ExitOk);
  EXPECT_EQ(RunCli({"compare", "--strict", RunwayThirtySeven(), RunwayThirtySeven()}).Exit, ExitFailed);
}

TEST(Compare, JsonRowsAreTheEnginesCellsInUtf8) {
  for (const TPairCase& p : Pairs) {
    SCOPED_TRACE(p.Name);
    // A decimal-comma locale changes nothing.
    const TCliRun run = RunCli({"compare", "--json", std::string(p.A), std::string(p.B)}, "", {"LC_ALL=de_DE.UTF-8"});
    const Json j = Json::parse(run.Out);
    EXPECT_EQ(Keys(j), (std::vector<std::string>{"a", "b", "rows"}));
    const TFASDBInfo a(p.A);
    const TFASDBInfo b(p.B);
    // A block's summary holds only the verdict, the two flags and its findings. The GBAS test
    // further on adds "kind" for GBAS blocks.
    EXPECT_EQ(Keys(j["a"]), (std::vector<std::string>{"verdict", "decodedOk", "crcOk", "findings"}));
    EXPECT_EQ(j["a"]["verdict"], VerdictText(VerdictOf(a)));
    EXPECT_EQ(j["a"]["decodedOk"], a.DecodedOk());
    EXPECT_EQ(j["a"]["crcOk"], a.CrcOk());
    EXPECT_EQ(j["a"]["findings"].size(), FindingsOf(a).size());
    EXPECT_EQ(j["b"]["verdict"], VerdictText(VerdictOf(b)));
    const std::vector<std::string> rows = CompareBlocks(&a, &b).Rows;
    ASSERT_EQ(j["rows"].size(), rows.size());
    for (std::size_t r = 0; r < rows.size(); ++r) {
      const Json& row = j["rows"][r];
      EXPECT_EQ(Keys(row), (std::vector<std::string>{"name", "a", "b", "result", "marks"}));
      EXPECT_EQ(row["name"], Cell(1, rows[r]));
      // The cells that can carry a degree sign or other non-ASCII text are compared in their UTF-8
      // form, while the name and the marks are compared as the engine gives them.
      EXPECT_EQ(row["a"], Latin1ToUtf8(Cell(2, rows[r])));
      EXPECT_EQ(row["b"], Latin1ToUtf8(Cell(3, rows[r])));
      EXPECT_EQ(row["result"], Latin1ToUtf8(Cell(4, rows[r])));
      EXPECT_EQ(row["marks"], Cell(5, rows[r]));
    }
  }
  // Rows 16 and 14 are the glide path angle and TCH rows. The results keep the engine's two blanks
  // after "Diff" and its unit.
  const Json gpa = Json::parse(RunCli({"compare", "--json", std::string(Worked), std::string(GlidePath301)}).Out);
  EXPECT_EQ(gpa["rows"][16]["result"], "Diff  0.010\u00B0");
  const Json tch = Json::parse(RunCli({"compare", "--json", std::string(Worked), std::string(TchMetres)}).Out);
  EXPECT_EQ(tch["rows"][14]["result"], "Diff  0.033 ft");
}

TEST(Compare, ABlockThatDoesNotDecodeIsLeftOut) {
  // Dropping the first two digits leaves 78, which does not decode. The program still exits 1,
  // names block A and the reason on standard error, and prints a table in which block A is null.
  // The rows are then the engine's rows for a missing A: column A is empty and the result is
  // empty, as row 2 shows.
  const TCliRun run = RunCli({"compare", "--json", std::string(Worked.substr(2)), std::string(Worked)});
  EXPECT_EQ(run.Exit, ExitFailed);
  EXPECT_NE(run.Err.find("block A \""), std::string::npos) << run.Err;
  EXPECT_NE(run.Err.find("wrong length 78"), std::string::npos) << run.Err;
  const Json j = Json::parse(run.Out);
  EXPECT_TRUE(j["a"].is_null());
  const TFASDBInfo b(Worked);
  const std::vector<std::string> rows = CompareBlocks(nullptr, &b).Rows;
  ASSERT_EQ(j["rows"].size(), rows.size());
  EXPECT_EQ(j["rows"][2]["a"], "");
  EXPECT_EQ(j["rows"][2]["b"], "ABCD");
  EXPECT_EQ(j["rows"][2]["result"], "");

  // A block that fails on its identifier gets the same treatment, and the text output says "not
  // decoded" for B.
  const TCliRun bad = RunCli({"compare", std::string(Worked), std::string(BadIdentifier)});
  EXPECT_EQ(bad.Exit, ExitFailed);
  EXPECT_NE(bad.Err.find("block B \""), std::string::npos) << bad.Err;
  EXPECT_NE(bad.Out.find("Block B: not decoded"), std::string::npos);
}

TEST(Open, ShowsTheSavedComparisonAsCompareDoes) {
  const TScratchDir dir;
  // Three of the shared pairs are checked. For each, open on the saved file and compare on the two
  // blocks are run with the same options, in text and in JSON, and their exit codes and output
  // must be identical.
  for (const TPairCase& p : {Pairs[0], Pairs[1], Pairs[5]}) {
    SCOPED_TRACE(p.Name);
    const std::string file = dir.Write("saved.txt", ComparisonFile(p.A, p.B));
    for (const std::vector<std::string>& json : {std::vector<std::string>{}, {"--json"}}) {
      std::vector<std::string> openArgs{"open"};
      std::vector<std::string> compareArgs{"compare"};
      openArgs.insert(openArgs.end(), json.begin(), json.end());
      compareArgs.insert(compareArgs.end(), json.begin(), json.end());
      openArgs.push_back(file);
      compareArgs.insert(compareArgs.end(), {std::string(p.A), std::string(p.B)});
      const TCliRun opened = RunCli(openArgs);
      const TCliRun compared = RunCli(compareArgs);
      EXPECT_EQ(opened.Exit, compared.Exit);
      EXPECT_EQ(opened.Out, compared.Out);
      EXPECT_EQ(opened.Err, "");
    }
  }
}

TEST(Open, RefusedEmptyAndUnreadableFiles) {
  const TScratchDir dir;
  std::string changedDigit = ComparisonFile(Worked, RealKbtv);
  // The two characters after "DB=", the first two digits of a stored block, are overwritten with
  // "11". The rest of the file, its CRC line included, is left as it was.
  changedDigit.replace(changedDigit.find("DB=1004") + 3, 2, "11");
  // ReadComparison leaves hex digits to decoding: 80 characters with a G and
  // a matching CRC pass the file check and fail when decoded.
  std::string g(Worked);
  // Index 12 becomes the G, which the last check expects at position 13.
  g[12] = 'G';
  // Builds a comparison file by hand, with CR LF line ends. Its CRC line is the CRC of both
  // blocks' digits joined, so only the decoding of block A can reject it.
  const std::string withG = "[General]\r\nProgram=Quillon\r\nModel=1\r\nCRC=" + StrCrc32Hex(g + std::string(Worked)) +
                            "\r\n[DataBlockA]\r\nDB=" + g + "\r\n[DataBlockB]\r\nDB=" + std::string(Worked) + "\r\n";
  struct Case {
    const char* what;
    std::string path;
    int exit;
    std::string_view errorHas;
  };
  // Files that open but are refused exit 1. A missing path or a folder exits 2.
  const Case cases[] = {
      {"a digit changed", dir.Write("changed.txt", changedDigit), ExitFailed, "This is not a valid Quillon file!"},
      {"another program", dir.Write("other.txt", "[General]\r\nProgram=Other\r\n"), ExitFailed,
       "This is not a valid Quillon file!"},
      {"empty", dir.Write("empty.txt", ""), ExitFailed, "is empty"},
      {"non-hex block", dir.Write("g.txt", withG), ExitFailed, "block A of \""},
      {"missing", (dir.Path() / "missing.txt").string(), ExitUnreadable, "cannot open file"},
      {"a folder", dir.Path().string(), ExitUnreadable, "cannot open file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const TCliRun run = RunCli({"open", c.path});
    EXPECT_EQ(run.Exit, c.exit);
    EXPECT_NE(run.Err.find(c.errorHas), std::string::npos) << run.Err;
    // Whatever the reason, the message names the file by at least its last component.
    EXPECT_NE(run.Err.find(std::filesystem::path(c.path).filename().string()), std::string::npos) << run.Err;
  }
  EXPECT_NE(RunCli({"open", dir.Path().string() + "/g.txt"}).Err.find("non-hex character 'G' at position 13"),
            std::string::npos);
}

// Some editors start a file with a UTF-8 byte-order mark; the file opens as
// it would without one.
TEST(Open, FileWithAByteOrderMark) {
  const TScratchDir dir;
  const std::string plain = dir.Write("plain.txt", ComparisonFile(Worked, RealKbtv));
  const std::string marked = dir.Write("marked.txt", "\xEF\xBB\xBF" + ComparisonFile(Worked, RealKbtv));
  const TCliRun withMark = RunCli({"open", marked});
  EXPECT_EQ(withMark.Err, "");
  EXPECT_EQ(withMark.Out, RunCli({"open", plain}).Out);
  EXPECT_EQ(withMark.Exit, ExitFailed);  // the two blocks differ
}

// Every command words a file it cannot read or write the same way.
TEST(FileErrors, WordedTheSameInEveryCommand) {
  const TScratchDir dir;
  const std::string w(Worked);
  const std::string missing = (dir.Path() / "missing.txt").string();
  const std::string folder = dir.Path().string();
  // A PDF path inside a folder that does not exist, so report cannot create it.
  const std::string noFolder = (dir.Path() / "no" / "r.pdf").string();
  const std::string gone = ": No such file or directory.\n";
  const std::string isFolder = ": It is a folder.\n";
  struct Case {
    std::vector<std::string> args;
    std::string err;
  };
  const Case cases[] = {
      {{"open", missing}, "quillon-cli open: cannot open file \"" + missing + "\"" + gone},
      {{"open", folder}, "quillon-cli open: cannot open file \"" + folder + "\"" + isFolder},
      {{"report", missing, "-o", "r.pdf"}, "quillon-cli report: cannot open file \"" + missing + "\"" + gone},
      {{"report", w, w, "-o", noFolder}, "quillon-cli report: cannot create file \"" + noFolder + "\"" + gone},
      {{"report", w, w, "-o", folder}, "quillon-cli report: cannot create file \"" + folder + "\"" + isFolder},
      {{"check", missing}, "quillon-cli check: cannot open file \"" + missing + "\"" + gone},
      {{"check", folder}, "quillon-cli check: cannot open file \"" + folder + "\"" + isFolder},
      {{"arinc", missing}, "quillon-cli arinc: cannot open file \"" + missing + "\"" + gone},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.err);
    const TCliRun run = RunCli(c.args);
    EXPECT_EQ(run.Exit, ExitUnreadable);
    // Only the first line of standard error, with its line end, is compared.
    const std::string first = run.Err.substr(0, run.Err.find('\n') + 1);
#ifdef _WIN32
    // A missing file or folder: the system's own words, which differ between
    // Windows versions and Wine.
    if (c.err.ends_with(gone)) {
      // On Windows, for the missing-file cases, the comparison keeps the expected text through the
      // ": " after the closing quote. Since gone is 29 characters long, end is the expected length
      // minus 27. The system's own wording must then add at least a few characters.
      const std::size_t end = c.err.size() - gone.size() + 2;
      EXPECT_EQ(first.substr(0, end), c.err.substr(0, end));
      EXPECT_GT(first.size(), end + 2);
      continue;
    }
#endif
    EXPECT_EQ(first, c.err);
  }
}

// A file name with characters beyond ASCII is read and written under exactly
// that name, never under another one: on Linux one that is not even valid
// UTF-8 (bytes of Latin-1 here), which the system takes as it is; on Windows,
// whose names are UTF-16, a UTF-8 one, whatever the system's code page.
TEST(FileNames, NamesBeyondAsciiAreUsedAsTheyAre) {
#ifdef _WIN32
  // The three non-ASCII letters are given as two-byte UTF-8 sequences on Windows and as single
  // Latin-1 bytes elsewhere, so that on Linux the names are not valid UTF-8.
  const std::string e = "\xC3\xA9", o = "\xC3\xB6", c = "\xC3\xA7";
#else
  const std::string e = "\xE9", o = "\xF6", c = "\xE7";
#endif
  const TScratchDir dir;
  const std::string saved = dir.Write("caf" + e + ".txt", ComparisonFile(Worked, GlidePath301));
  const std::string blocks = dir.Write("bl" + o + "cke.txt", std::string(Worked) + "\n");
  // Only the path is taken here; the file itself is written by the report command below.
  const std::string report = dir.PathOf("r" + e + "sultat.pdf");
  const std::string hex(Worked);

  const TCliRun opened = RunCli({"open", saved});
  EXPECT_EQ(opened.Err, "");
  EXPECT_EQ(opened.Out, RunCli({"compare", hex, std::string(GlidePath301)}).Out);
  const TCliRun checked = RunCli({"check", blocks});
  EXPECT_EQ(checked.Exit, ExitOk) << checked.Err;

  const TCliRun written = RunCli({"report", saved, "-o", report});
  EXPECT_EQ(written.Exit, ExitOk) << written.Err;
  // The program writes a real PDF, which starts with the header "%PDF-1.4".
  EXPECT_EQ(ReadWholeFile(report).substr(0, 8), "%PDF-1.4");
  // Nothing was written under another name.
  std::vector<std::string> names = dir.Names();
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"bl" + o + "cke.txt", "caf" + e + ".txt", "r" + e + "sultat.pdf"}));

  // A missing one is named in the error, shown as UTF-8 text.
  const TCliRun missing = RunCli({"open", dir.PathOf("fa" + c + "ade.txt")});
  EXPECT_EQ(missing.Exit, ExitUnreadable);
#ifdef _WIN32
  const std::string gone = ": ";  // the system's own words follow
#else
  const std::string gone = ": No such file or directory.";
#endif
  EXPECT_NE(missing.Err.find("fa\u00E7"
                             "ade.txt\"" +
                             gone),
            std::string::npos)
      << missing.Err;
}

// ---- report --------------------------------------------------------------------------------

TEST(Report, WritesTheWindowsPdfFromBlocksOrAFile) {
  const TScratchDir dir;
  // Two PDFs and the saved file make the three entries that the folder must hold at the end.
  const std::string fromBlocks = (dir.Path() / "blocks.pdf").string();
  const std::string fromFile = (dir.Path() / "file.pdf").string();
  const std::string saved = dir.Write("saved.txt", ComparisonFile(Worked, GlidePath301));
  // Lower case and blanks are accepted; the report dumps the upper-case digits.
  std::string lowerA(Worked);
  // Block A is given in lower case. The dump checked below is still in upper case.
  for (char& c : lowerA) c = static_cast<char>(std::tolower(c));
  const TCliRun a = RunCli({"report", lowerA, std::string(GlidePath301), "-o", fromBlocks});
  // The paper name is given in lower case and accepted, and the long form --output is used for the
  // second run.
  const TCliRun b = RunCli({"report", saved, "--output", fromFile, "--paper", "letter"});
  // Both runs must exit 0, print nothing to standard output and leave a file that starts with the
  // PDF header.
  for (const auto& [run, path] : {std::pair{&a, fromBlocks}, {&b, fromFile}}) {
    SCOPED_TRACE(path);
    EXPECT_EQ(run->Exit, ExitOk) << run->Err;
    EXPECT_EQ(run->Out, "");
    EXPECT_EQ(ReadWholeFile(path).substr(0, 8), "%PDF-1.4");
  }
  // Nothing but the report is left in the folder (no temporary file).
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 3);

  // Without pdftotext the test is skipped here, after the writing and the folder have already been
  // checked.
  if (!HaveTool("pdftotext")) GTEST_SKIP() << "poppler-utils missing: PDF text not checked";
  const std::string text = RunTool("pdftotext", {"-layout", QString::fromStdString(fromBlocks), "-"});
  EXPECT_NE(text.find("ABCD 09R / ABCD 09R"), std::string::npos) << text;
  EXPECT_NE(text.find("GLIDEPATH ANGLE (DEGREES)"), std::string::npos);
  EXPECT_NE(text.find("0.010"), std::string::npos);
  EXPECT_NE(text.find("10 04 03 02 01 49 D0 00 1A 39"), std::string::npos);  // hex dump of block A
  EXPECT_NE(text.find("Decoding and CRC ok"), std::string::npos);
  // 612 x 792 points is the Letter size as reported by pdfinfo.
  EXPECT_NE(RunTool("pdfinfo", {QString::fromStdString(fromFile)}).find("612 x 792"), std::string::npos);  // Letter
}

// Each block's verdict stands beside its hex dump, whatever the report's
// exit code says.
TEST(Report, PrintsEachBlocksVerdict) {
  if (!HaveTool("pdftotext")) GTEST_SKIP() << "poppler-utils missing: PDF text not checked";
  const TScratchDir dir;
  const std::string out = (dir.Path() / "r.pdf").string();
  // Neither block is ok, yet the report exits 0. A's error verdict must come before B's CRC
  // verdict in the text, no ok verdict may appear, and the report fits on one page.
  const TCliRun run = RunCli({"report", std::string(OutOfRange), std::string(CrcError), "-o", out});
  EXPECT_EQ(run.Exit, ExitOk) << run.Err;
  const std::string text = RunTool("pdftotext", {"-layout", QString::fromStdString(out), "-"});
  const std::size_t a = text.find("Error decoding");
  const std::size_t b = text.find("CRC error");
  ASSERT_NE(a, std::string::npos) << text;
  ASSERT_NE(b, std::string::npos) << text;
  EXPECT_LT(a, b);
  EXPECT_EQ(text.find("Decoding and CRC ok"), std::string::npos);
  EXPECT_EQ(PdfInfoValue(PdfInfo(out), "Pages"), "1");
}

// "out" never exists afterwards, whether the run fails before writing or writes elsewhere, so no
// failing run leaves a partial report at that path.
TEST(Report, FailuresWriteNothing) {
  const TScratchDir dir;
  const std::string out = (dir.Path() / "r.pdf").string();
  const std::string w(Worked);
  struct Case {
    const char* what;
    std::vector<std::string> args;
    int exit;
    std::string_view errorHas;
  };
  const Case cases[] = {
      {"block B does not decode", {"report", w, w.substr(1), "-o", out}, ExitFailed, "both blocks must decode"},
      {"missing file", {"report", (dir.Path() / "none.txt").string(), "-o", out}, ExitUnreadable, "cannot open file"},
      {"folder of OUT missing",
       {"report", w, w, "-o", (dir.Path() / "no" / "r.pdf").string()},
       ExitUnreadable,
       "cannot create file"},
      {"no output", {"report", w, w}, ExitUsage, "--output is required"},
      {"three inputs", {"report", w, w, w, "-o", out}, ExitUsage, "not expected"},
      {"unknown paper", {"report", w, w, "-o", out, "--paper", "A3"}, ExitUsage, "A3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const TCliRun run = RunCli(c.args);
    EXPECT_EQ(run.Exit, c.exit);
    EXPECT_NE(run.Err.find(c.errorHas), std::string::npos) << run.Err;
    EXPECT_FALSE(std::filesystem::exists(out));
  }
}

// ---- GBAS blocks and data sets ------------------------------------------------------------

// The rows a GBAS block has: no HAL and VAL (19, 20); a data set adds 24..26.
std::vector<int> GbasRows(bool dataSet) {
  // Rows run up to ParamCount for a block and up to ParamCountAll for a data set, and RowHal and
  // RowVal are left out of both.
  std::vector<int> rows;
  for (int i = 0; i < (dataSet ? ParamCountAll : ParamCount); ++i) {
    if (i != RowHal && i != RowVal) rows.push_back(i);
  }
  return rows;
}

// Decode lists exactly the rows the block has, text and JSON alike, and JSON
// names the kind first.
TEST(Decode, GbasBlocksShowTheRowsTheyHave) {
  struct Case {
    std::string_view hex;
    std::string_view kind;
    std::vector<std::pair<int, std::string>> texts;  // rows whose GBAS text is checked
  };
  const Case cases[] = {
      {Gbas, "GBAS", {{1, "14 (GBAS only)"}, {5, "1 (GAST C)"}, {7, "5"}, {RowDataBlock, std::string(Gbas)}}},
      {GbasMissedApproach, "GBAS", {{0, "2 (missed approach)"}, {5, "2 (GAST C or D)"}, {7, "48"}}},
      {GbasDataSet, "GBAS Type 4", {{RowDataBlock, std::string(GbasDataSet)}, {24, "41"}, {25, "10.0"}, {26, "40.0"}}},
      {GbasDataSetDoNotUse,
       "GBAS Type 4",
       {{25, "do not use vertical guidance (FF)"}, {26, "do not use the approach (FF)"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hex);
    const TFASDBInfo block(c.hex);
    // A data set is recognised by its 82 hex digits, the longest of the three lengths in decode's
    // length message.
    const std::vector<int> rows = GbasRows(c.hex.size() == 82);

    const TCliRun text = RunCli({"decode", std::string(c.hex)});
    EXPECT_EQ(text.Exit, ExitOk);
    EXPECT_EQ(text.Err, "");
    std::vector<std::string> expected;
    for (const int i : rows) {
      const std::string name(ParamName(i));
      // Rows below 10 get a leading blank so that the index takes two columns. Two blanks follow,
      // then the name padded to 41 characters, so the text starts at column 45, as it does for an
      // SBAS block.
      expected.push_back((i < 10 ? " " : "") + std::to_string(i) + "  " + name + std::string(41 - name.size(), ' ') +
                         block.ParamText(i));
    }
    expected.insert(expected.end(), {"", "Decoding and CRC ok", ""});
    // The findings follow (the GBAS rules: tests/findings/GbasFindingsTest).
    std::vector<std::string> out = SplitLines(text.Out);
    ASSERT_GT(out.size(), expected.size());
    // The line straight after the verdict's blank line must start with "Findings: ". The output is
    // then cut back to the row part, so that only that part is compared in full.
    EXPECT_EQ(out[expected.size()].rfind("Findings: ", 0), 0u) << out[expected.size()];
    out.resize(expected.size());
    EXPECT_EQ(out, expected);

    const Json j = Json::parse(RunCli({"decode", "--json", std::string(c.hex)}).Out);
    // A GBAS block's JSON puts "kind" first and otherwise keeps the SBAS order.
    EXPECT_EQ(Keys(j), (std::vector<std::string>{"kind", "verdict", "decodedOk", "crcOk", "rangeError", "rows",
                                                 "fields", "findings"}));
    EXPECT_EQ(j["kind"], c.kind);
    ASSERT_EQ(j["rows"].size(), rows.size());
    for (std::size_t k = 0; k < rows.size(); ++k) {
      EXPECT_EQ(j["rows"][k]["index"], rows[k]);
      EXPECT_EQ(j["rows"][k]["name"], ParamName(rows[k]));
      EXPECT_EQ(j["rows"][k]["text"], block.ParamText(rows[k]));
    }
    // These row texts are checked against the library directly. They are the values the CLI output
    // above had to reproduce.
    for (const auto& [row, shown] : c.texts) EXPECT_EQ(block.ParamText(row), shown) << "row " << row;
  }
}

// The fields of decode --json: an SBAS block's keep their keys; a GBAS
// block's name the kind and leave out HAL and VAL, a data set's add its own.
TEST(Decode, GbasFieldsNameTheKindAndTheirOwnValues) {
  // Runs decode --json on a block and keeps only its "fields" object.
  const auto fields = [](std::string_view hex) {
    return Json::parse(RunCli({"decode", "--json", std::string(hex)}).Out)["fields"];
  };
  const std::vector<std::string> common = {"operationType",
                                           "provider",
                                           "airport",
                                           "runway",
                                           "runwayLetter",
                                           "approachPerformanceDesignator",
                                           "routeIndicator",
                                           "referencePathDataSelector",
                                           "referencePathIdentifier",
                                           "ltpLatDeg",
                                           "ltpLonDeg",
                                           "ltpHeightM",
                                           "fpapLatDeg",
                                           "fpapLonDeg",
                                           "tch",
                                           "tchInFeet",
                                           "tchFeet",
                                           "glidePathAngleDeg",
                                           "courseWidthM",
                                           "lengthOffsetM"};
  // Builds the expected key order: the keys given before, the twenty common ones, the keys given
  // after, and then calcCrc and suppliedCrc last.
  const auto keys = [&common](std::vector<std::string> before, std::vector<std::string> after) {
    before.insert(before.end(), common.begin(), common.end());
    before.insert(before.end(), after.begin(), after.end());
    before.insert(before.end(), {"calcCrc", "suppliedCrc"});
    return before;
  };
  // The SBAS twin keeps halM and valM, has no "kind" in its fields, and has none at the top level
  // either.
  EXPECT_EQ(Keys(fields(GbasTwin)), keys({}, {"halM", "valM"}));
  EXPECT_TRUE(Json::parse(RunCli({"decode", "--json", std::string(GbasTwin)}).Out)["kind"].is_null());

  const Json gbas = fields(Gbas);
  EXPECT_EQ(Keys(gbas), keys({"kind"}, {}));
  EXPECT_EQ(gbas["kind"], "GBAS");
  EXPECT_EQ(gbas["provider"], 14);
  EXPECT_EQ(gbas["approachPerformanceDesignator"], 1);
  EXPECT_EQ(gbas["referencePathDataSelector"], 5);
  EXPECT_EQ(gbas["referencePathIdentifier"], "G09Z");
  EXPECT_EQ(gbas["calcCrc"], "967BED38");
  // Numbers above 9, which a one-digit SBAS row never has.
  const Json missed = fields(GbasMissedApproach);
  EXPECT_EQ(missed["operationType"], 2);
  EXPECT_EQ(missed["approachPerformanceDesignator"], 2);
  EXPECT_EQ(missed["referencePathDataSelector"], 48);

  const std::vector<std::string> dataSetKeys =
      keys({"kind"}, {"dataSetLength", "fasValM", "fasValDoNotUse", "fasLalM", "fasLalDoNotUse"});
  const Json set = fields(GbasDataSet);
  EXPECT_EQ(Keys(set), dataSetKeys);
  EXPECT_EQ(set["kind"], "GBAS Type 4");
  EXPECT_EQ(set["dataSetLength"], 41);
  EXPECT_EQ(set["fasValM"], 10.0);
  EXPECT_EQ(set["fasValDoNotUse"], false);
  EXPECT_EQ(set["fasLalM"], 40.0);
  EXPECT_EQ(set["fasLalDoNotUse"], false);
  EXPECT_EQ(set["calcCrc"], "967BED38");  // the block's CRC: the limits lie outside it
  const Json doNotUse = fields(GbasDataSetDoNotUse);
  EXPECT_EQ(Keys(doNotUse), dataSetKeys);
  // When a limit is marked do-not-use, its value is null and its flag is true. The key set stays
  // the same as for a usable data set.
  EXPECT_TRUE(doNotUse["fasValM"].is_null());
  EXPECT_EQ(doNotUse["fasValDoNotUse"], true);
  EXPECT_TRUE(doNotUse["fasLalM"].is_null());
  EXPECT_EQ(doNotUse["fasLalDoNotUse"], true);
}

// The GLS channel on a VDB frequency, after the rows; exit 1 where none follows.
TEST(Decode, GlsChannelFromTheVdbFrequency) {
  // "113.55" is accepted and printed with three decimals. The channel line comes after the last
  // data-set row and before the blank line and the verdict.
  const TCliRun text = RunCli({"decode", "--vdb-frequency", "113.55", std::string(GbasDataSet)});
  EXPECT_EQ(text.Exit, 0);
  EXPECT_NE(text.Out.find("\n26  FASLAL/APPROACH STATUS (METERS)          40.0\n"
                          "    GLS CHANNEL (VDB 113.550 MHz)            22277\n\nDecoding and CRC ok\n"),
            std::string::npos)
      << text.Out;
  // The frequency may also carry " MHz". In JSON it is a string with three decimals and the
  // channel is a number. Without the option, "glsChannel" is null.
  const Json json = Json::parse(RunCli({"decode", "--json", "--vdb-frequency", "113.550 MHz", std::string(Gbas)}).Out);
  EXPECT_EQ(json["glsChannel"], Json::parse(R"({"vdbFrequencyMHz": "113.550", "number": 22277})"));
  EXPECT_TRUE(Json::parse(RunCli({"decode", "--json", std::string(Gbas)}).Out)["glsChannel"].is_null());

  // An SBAS block has no channel. The text row says so and the exit is 1, although the block
  // itself decodes with a right CRC.
  const TCliRun sbas = RunCli({"decode", "--vdb-frequency", "113.550", std::string(GbasTwin)});
  EXPECT_EQ(sbas.Exit, 1);
  EXPECT_NE(
      sbas.Out.find("    GLS CHANNEL                              none: an SBAS block has no GLS channel number\n"),
      std::string::npos);
  // 113.56 lies 10 kHz above 113.550 and 15 kHz below 113.575, so it is not on the grid. The
  // frequency and number are null and an error text is given.
  const Json off = Json::parse(RunCli({"decode", "--json", "--vdb-frequency", "113.56", std::string(Gbas)}).Out);
  EXPECT_EQ(off["glsChannel"], Json::parse(R"({"vdbFrequencyMHz": null, "number": null,
                            "error": "VDB frequency 113.56 MHz is not on the 25 kHz channel grid"})"));
  EXPECT_EQ(RunCli({"decode", "--vdb-frequency", "117.950", std::string(GbasMissedApproach)}).Exit, 1);
}

// A GBAS block beside its SBAS twin: the rows only one kind has are said to
// be so, from either side, and only the GBAS summary has a kind.
TEST(Compare, GbasBlocksBesideTheirSbasTwin) {
  struct Case {
    std::string_view a, b;
    std::vector<std::pair<std::string, std::string>> results;  // row name, result
  };
  // The expected results are given per row name, because the two kinds do not have the same rows
  // at the same positions. "only in A" or "only in B" marks a row that just one kind has.
  const Case cases[] = {
      {Gbas,
       GbasTwin,
       {{"SERVICE PROVIDER IDENTIFIER", "Diff"},
        {"REFERENCE PATH DATA SELECTOR", "Diff"},
        {"LTP/FTP LATITUDE", "Ok"},
        {"HAL (METERS)", "only in B"},
        {"VAL (METERS)", "only in B"}}},
      {GbasTwin,
       GbasDataSet,
       {{"HAL (METERS)", "only in A"},
        {"CALCULATED CRC VALUE", "Diff"},
        {"FAS DATA SET LENGTH (BYTES)", "only in B"},
        {"FASVAL/APPROACH STATUS (METERS)", "only in B"},
        {"FASLAL/APPROACH STATUS (METERS)", "only in B"}}},
      {GbasDataSet, GbasDataSetDoNotUse, {{"CALCULATED CRC VALUE", "Ok"}, {"FASVAL/APPROACH STATUS (METERS)", "Diff"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.a) + " / " + std::string(c.b));
    const TFASDBInfo a(c.a);
    const TFASDBInfo b(c.b);
    const std::vector<std::string> rows = CompareBlocks(&a, &b).Rows;

    const TCliRun text = RunCli({"compare", std::string(c.a), std::string(c.b)});
    // Every pair here differs in at least one row, so compare exits 1.
    EXPECT_EQ(text.Exit, ExitFailed);
    const auto table = TableCells(text.Out, rows.size());
    ASSERT_EQ(table.size(), rows.size());
    for (std::size_t r = 0; r < rows.size(); ++r) {
      EXPECT_EQ(table[r], (std::vector<std::string>{Cell(1, rows[r]), Cell(2, rows[r]), Cell(3, rows[r]),
                                                    Cell(4, rows[r]), Cell(5, rows[r])}));
    }

    const Json j = Json::parse(RunCli({"compare", "--json", std::string(c.a), std::string(c.b)}).Out);
    // A GBAS side names its kind. An SBAS side keeps exactly the four keys it has when compared
    // with another SBAS block.
    for (const auto& [side, block] : {std::pair{"a", &a}, {"b", &b}}) {
      if (block->IsGbas()) {
        EXPECT_EQ(j[side]["kind"], FasKindName(block->Kind()));
      } else {
        EXPECT_EQ(Keys(j[side]), (std::vector<std::string>{"verdict", "decodedOk", "crcOk", "findings"}));
      }
    }
    ASSERT_EQ(j["rows"].size(), rows.size());
    for (const auto& [name, result] : c.results) {
      // Rows are looked up by name, since the index of a row depends on which kinds are being
      // compared.
      const auto row =
          std::find_if(j["rows"].begin(), j["rows"].end(), [&](const Json& r) { return r["name"] == name; });
      ASSERT_NE(row, j["rows"].end()) << name;
      EXPECT_EQ((*row)["result"], result) << name;
    }
  }
}

// A comparison file of GBAS blocks opens as compare shows them, and the
// report dumps every byte of a data set.
TEST(Open, GbasBlocksInAComparisonFileAndTheReport) {
  const TScratchDir dir;
  // A saved file of a GBAS block and a data set opens to the same JSON as compare gives, and side
  // B is named as the data set.
  const std::string file = dir.Write("saved.txt", ComparisonFile(Gbas, GbasDataSet));
  const TCliRun opened = RunCli({"open", "--json", file});
  EXPECT_EQ(opened.Err, "");
  EXPECT_EQ(opened.Out, RunCli({"compare", "--json", std::string(Gbas), std::string(GbasDataSet)}).Out);
  EXPECT_EQ(Json::parse(opened.Out)["b"]["kind"], "GBAS Type 4");

  const std::string pdf = (dir.Path() / "r.pdf").string();
  const TCliRun report = RunCli({"report", file, "-o", pdf});
  EXPECT_EQ(report.Exit, ExitOk) << report.Err;
  if (!HaveTool("pdftotext")) GTEST_SKIP() << "poppler-utils missing: PDF text not checked";
  const std::string text = RunTool("pdftotext", {"-layout", QString::fromStdString(pdf), "-"});
  EXPECT_NE(text.find("FASLAL/APPROACH STATUS (METERS)"), std::string::npos) << text;
  EXPECT_NE(text.find("29 E0 04 03 02 01 49 D1 05 1A"), std::string::npos) << text;  // the data set's first line
  // The CRC and FASVAL end the fourth line; FASLAL stands alone on the fifth.
  const std::size_t fourth = text.find("01 2C 01 64 00 96 7B ED 38 64");
  ASSERT_NE(fourth, std::string::npos) << text;
  // The fifth dump line starts after the line end that follows the fourth line's match. Trimmed,
  // it must hold only the data set's last byte.
  const std::size_t fifth = text.find('\n', fourth) + 1;
  EXPECT_EQ(Trim(text.substr(fifth, text.find('\n', fifth) - fifth)), "C8") << text;
}

// ---- output that cannot be written ------------------------------------------------------

// A full disk must not pass for a good result: every command says that its
// output could not be written and exits 2.
TEST(Output, UnwritableOutputExitsWithTwo) {
  const TScratchDir dir;
  const std::string saved = dir.Write("saved.txt", ComparisonFile(Worked, Worked));
  const std::string w(Worked);
  // FullOutputReason is the reason text that the full-output mode gives the program. Every command
  // but check uses the wording "cannot write the output".
  const std::string full = ": cannot write the output: " + FullOutputReason + ".\n";
  struct Case {
    std::vector<std::string> args;
    std::string stdinText;
    std::string err;
  };
  const Case cases[] = {
      {{"decode", w}, "", "quillon-cli decode" + full},
      {{"decode", "--json", "-"}, w, "quillon-cli decode" + full},
      {{"compare", w, w}, "", "quillon-cli compare" + full},
      {{"open", saved}, "", "quillon-cli open" + full},
      {{"open", "--help"}, "", "quillon-cli open" + full},
      {{"--version"}, "", "quillon-cli" + full},
      {{"check"}, w + "\n", "quillon-cli check: cannot write the results: " + FullOutputReason + ".\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args.front() + " " + c.args.back());
    // The fourth argument runs the program with its standard output full. Every case must then
    // exit 2 and print exactly its one-line message.
    const TCliRun run = RunCli(c.args, c.stdinText, {}, FullOutput);
    EXPECT_EQ(run.Exit, ExitUnreadable);
    EXPECT_EQ(run.Err, c.err);
  }
}

// A reader that has gone (`quillon-cli check FILE | head -1`) ends the
// program quietly: nothing is said about the output it no longer wants.
TEST(Output, ClosedPipeEndsTheProgramQuietly) {
  const std::string w(Worked);
  for (const std::vector<std::string>& args : {std::vector<std::string>{"check"}, {"decode", w}, {"--version"}}) {
    SCOPED_TRACE(args.front());
    // With the pipe already closed, the program must end with ClosedPipeExit and say nothing on
    // standard error, for check, decode and --version alike.
    const TCliRun run = RunCli(args, w + "\n", {}, ClosedPipe);
    EXPECT_EQ(run.Exit, ClosedPipeExit);
    EXPECT_EQ(run.Err, "");
  }
}

// ---- help and version -------------------------------------------------------------------------

TEST(HelpAndVersion, VersionAndExitCodesAreDocumented) {
  // The version line is the program name and version from TVersionInfo, separated by one blank.
  const TPrgInfo prg = ReadPrgInfo(TVersionInfo());
  const TCliRun version = RunCli({"--version"});
  EXPECT_EQ(version.Exit, ExitOk);
  EXPECT_EQ(version.Out, prg.PName + " " + prg.Ver + "\n");
  // The help of each command must mention its exit codes, with 64 at least among them.
  for (const char* command : {"decode", "compare", "open", "report", "check", "arinc"}) {
    SCOPED_TRACE(command);
    const TCliRun help = RunCli({command, "--help"});
    EXPECT_EQ(help.Exit, ExitOk);
    EXPECT_NE(help.Out.find("Exit"), std::string::npos);
    EXPECT_NE(help.Out.find("64"), std::string::npos);
  }
  EXPECT_NE(RunCli({"decode", "--help"}).Out.find("Row 21 (DATA BLOCK)"), std::string::npos);
}

// report takes a comparison file or two blocks, and the file to write.
TEST(HelpAndVersion, ReportShowsItsArguments) {
  const std::string help = RunCli({"report", "--help"}).Out;
  // The usage line names FILE|HEXA as required and HEXB as optional. No "(1x)" count may appear
  // beside an argument.
  EXPECT_NE(help.find("Usage: quillon-cli report [OPTIONS] FILE|HEXA [HEXB]\n"), std::string::npos) << help;
  EXPECT_NE(help.find("  FILE|HEXA TEXT REQUIRED"), std::string::npos) << help;
  EXPECT_NE(help.find("  HEXB TEXT "), std::string::npos) << help;
  EXPECT_NE(help.find("  -o,--output OUT REQUIRED "), std::string::npos) << help;
  EXPECT_EQ(help.find("(1x)"), std::string::npos) << help;
}

}  // namespace
