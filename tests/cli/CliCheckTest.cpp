// quillon-cli check, run as a program.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "CliRunner.h"
#include "common/BlockCases.h"
#include "common/BlockPatch.h"
#include "support/TextHelpers.h"

namespace {

using namespace blockcases;
using Json = nlohmann::ordered_json;

// The message of KBTV RWY 01's steep glide path, in UTF-8.
const std::string KbtvGpaMessage =
    "LPV glide path angle 4.00\u00B0 is outside the standard 2.50-3.50\u00B0 (a steeper path needs a special approval)";

const std::string W(Worked);

// One line of every kind the batch reader meets.
std::string MixedInput() {
  std::string spaced;
  for (std::size_t i = 0; i < W.size(); i += 2) spaced += W.substr(i, 2) + " ";
  return "# blocks of the week\n"
         "\n"
         "EFHK 04L\t" +
         W + "\n" + "LSGC 24," + std::string(RealLsgc) + "\r\n" +  // CR LF line end
         std::string(CrcError) + "\n" +                            // no label: the line number stands in
         "   \t \n" + "x, with comma\t" + std::string(RoundTripFails) + "\n" + "withheld," +
         std::string(UnknownProvider) + "\n" + "short," + W.substr(2) + "\n" + "g," + W.substr(0, 12) + "G" +
         W.substr(13) + "\n" + "id," + std::string(BadIdentifier) + "\n" + "spaced, " + spaced + "\n" + "last\t" +
         W;  // no final line end
}

TEST(Check, OneTabSeparatedLinePerBlockThenTheSummary) {
  const TCliRun run = RunCli({"check"}, MixedInput());
  EXPECT_EQ(run.Exit, 1);
  EXPECT_EQ(run.Err, "");
  const std::vector<std::string> expected = {
      "EFHK 04L\tOK\tABCD\t09R\t52CE1B7B\t",
      "LSGC 24\tOK\tLSGC\t24\t1D00D43F\t",
      "5\tCRC\tABCD\t09R\t52CE1B7B\tCRC error: supplied 52CE1B7C",
      "x, with comma\tERR\tABCD\t09R\t52CE1B7B\tError decoding: re-encoded block differs",
      "withheld\tOK\t???\t???\t???\t",
      "short\tBAD\t\t\t\twrong length 78",
      "g\tBAD\t\t\t\tnon-hex character 'G' at position 13",
      "id\tERR\t\t\t\t" + std::string(BadIdentifierMessage),
      "spaced\tOK\tABCD\t09R\t52CE1B7B\t",
      "last\tOK\tABCD\t09R\t52CE1B7B\t",
      "Checked 10 blocks: 5 OK, 1 CRC, 2 ERR, 2 BAD",
  };
  EXPECT_EQ(SplitLines(run.Out), expected);
}

// Text as UTF-16 bytes with the byte-order mark, little- or big-endian.
std::string Utf16File(const std::string& utf8, bool littleEndian) {
  std::string bytes = littleEndian ? "\xFF\xFE" : "\xFE\xFF";
  for (const char16_t unit : Utf8ToUtf16(utf8)) {
    const char low = static_cast<char>(unit & 0xFF);
    const char high = static_cast<char>(unit >> 8);
    bytes += littleEndian ? std::string{low, high} : std::string{high, low};
  }
  return bytes;
}

// Text files as Windows programs write them, with a UTF-8 byte-order mark or
// as UTF-16 with its mark (Windows PowerShell 5.1's ">"), are read as the
// same text: from a file and from standard input, the mark in no label.
TEST(Check, ByteOrderMarksAndUtf16AreReadAsTheSameText) {
  const std::string text = "Z\u00FCrich 14\t" + W + "\n" + MixedInput() + "\n\U0001F6EB," + W;
  const TCliRun plain = RunCli({"check"}, text);
  ASSERT_EQ(plain.Exit, 1);
  ASSERT_TRUE(plain.Out.starts_with("Z\u00FCrich 14\tOK")) << plain.Out;
  const TScratchDir dir;
  struct Case {
    const char* name;
    std::string bytes;
  };
  const Case cases[] = {
      {"UTF-8 with its mark", "\xEF\xBB\xBF" + text},
      {"UTF-16 little-endian", Utf16File(text, true)},
      {"UTF-16 big-endian", Utf16File(text, false)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (const TCliRun& run : {RunCli({"check", dir.Write("in.txt", c.bytes)}), RunCli({"check"}, c.bytes)}) {
      EXPECT_EQ(run.Exit, plain.Exit);
      EXPECT_EQ(run.Err, plain.Err);
      EXPECT_EQ(run.Out, plain.Out);
    }
  }
}

TEST(Check, JsonLinesAndSummaryObject) {
  const TCliRun run = RunCli({"check", "--json", "-"}, MixedInput());
  EXPECT_EQ(run.Exit, 1);
  const std::vector<std::string> lines = SplitLines(run.Out);
  ASSERT_EQ(lines.size(), 11u);
  const Json first = Json::parse(lines[0]);
  EXPECT_EQ(first, (Json{{"line", 3},
                         {"label", "EFHK 04L"},
                         {"verdict", "OK"},
                         {"airport", "ABCD"},
                         {"runway", "09R"},
                         {"calcCrc", "52CE1B7B"},
                         {"message", ""},
                         {"file", "-"}}));
  const Json unlabelled = Json::parse(lines[2]);
  EXPECT_EQ(unlabelled["line"], 5);
  EXPECT_TRUE(unlabelled["label"].is_null());
  EXPECT_EQ(unlabelled["verdict"], "CRC");
  const Json bad = Json::parse(lines[5]);
  EXPECT_EQ(bad["verdict"], "BAD");
  EXPECT_EQ(bad["airport"], "");
  EXPECT_EQ(bad["message"], "wrong length 78");
  EXPECT_EQ(
      Json::parse(lines[10]),
      (Json{{"summary", {{"blocks", 10}, {"OK", 5}, {"CRC", 1}, {"ERR", 2}, {"BAD", 2}, {"unreadableFiles", 0}}}}));
}

// One file may hold SBAS blocks, GBAS blocks and GBAS data sets, each known
// by its length; JSON names the kind of the GBAS lines only, before the
// verdict, so that an SBAS line reads as it did. The test blocks' course is
// off their runway number (W-COURSE-RUNWAY) as the worked example's is.
TEST(Check, AFileOfEveryKind) {
  const std::string input = "sbas," + W + "\ngbas," + std::string(Gbas) + "\nset\t" + std::string(GbasDataSet) +
                            "\nstatus," + std::string(GbasDataSetDoNotUse) + "\ngbas crc," +
                            std::string(Gbas.substr(0, 74)) + "39\nodd," + std::string(Gbas) + "0\n";
  const TCliRun run = RunCli({"check", "--findings"}, input);
  EXPECT_EQ(run.Exit, 1);
  EXPECT_EQ(run.Err, "");
  EXPECT_EQ(SplitLines(run.Out),
            (std::vector<std::string>{
                "sbas\tOK\tABCD\t09R\t52CE1B7B\t\tW-COURSE-RUNWAY",
                "gbas\tOK\tABCD\t09R\t967BED38\t\tW-COURSE-RUNWAY",
                "set\tOK\tABCD\t09R\t967BED38\t\tW-COURSE-RUNWAY",
                "status\tOK\tABCD\t09R\t967BED38\t\tW-GBAS-APPROACH-STATUS,W-GBAS-VERTICAL-STATUS,W-COURSE-RUNWAY",
                "gbas crc\tCRC\tABCD\t09R\t967BED38\tCRC error: supplied 967BED39\tW-COURSE-RUNWAY",
                "odd\tBAD\t\t\t\twrong length 77\t",
                "Checked 6 blocks: 4 OK, 1 CRC, 0 ERR, 1 BAD",
            }));

  const std::vector<std::string> lines = SplitLines(RunCli({"check", "--json"}, input).Out);
  ASSERT_EQ(lines.size(), 7u);
  const std::vector<std::string> sbasKeys = {"line",   "label",   "verdict", "airport",
                                             "runway", "calcCrc", "message", "file"};
  std::vector<std::string> gbasKeys = sbasKeys;
  gbasKeys.insert(gbasKeys.begin() + 2, "kind");
  const struct {
    std::size_t line;
    const char* kind;  // null: no "kind"
  } kinds[] = {{0, nullptr}, {1, "GBAS"}, {2, "GBAS Type 4"}, {3, "GBAS Type 4"}, {4, "GBAS"}, {5, nullptr}};
  for (const auto& k : kinds) {
    SCOPED_TRACE(lines[k.line]);
    const Json j = Json::parse(lines[k.line]);
    std::vector<std::string> keys;
    for (const auto& item : j.items()) keys.push_back(item.key());
    EXPECT_EQ(keys, k.kind != nullptr ? gbasKeys : sbasKeys);
    if (k.kind != nullptr) {
      EXPECT_EQ(j["kind"], k.kind);
    }
  }
}

// KBTV RWY 01 (a 4.00 degree LPV path), LSGC RWY 24 (no finding) and KBTV
// made runway 37 (an error).
TEST(Check, FindingsAddTheirCodesOrObjects) {
  const std::string r37 = TBlockPatch(RealKbtv).Runway(37).Hex();
  const std::string input = "KBTV," + std::string(RealKbtv) + "\nLSGC," + std::string(RealLsgc) + "\nR37," + r37 + "\n";
  const TCliRun run = RunCli({"check", "--findings"}, input);
  EXPECT_EQ(run.Exit, 0);
  const std::vector<std::string> lines = SplitLines(run.Out);
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0], "KBTV\tOK\tKBTV\t01\t92BEE55B\t\tW-GPA");
  EXPECT_EQ(lines[1], "LSGC\tOK\tLSGC\t24\t1D00D43F\t\t");
  EXPECT_EQ(lines[2].substr(0, 15), "R37\tOK\tKBTV\t37\t");
  EXPECT_TRUE(lines[2].ends_with("\t\tE-RUNWAY-NUMBER,W-RPI-RUNWAY,W-GPA")) << lines[2];
  EXPECT_EQ(lines[3], "Checked 3 blocks: 3 OK, 0 CRC, 0 ERR, 0 BAD");

  const std::vector<std::string> json = SplitLines(RunCli({"check", "--json", "--findings"}, input).Out);
  ASSERT_EQ(json.size(), 4u);
  const Json kbtv = Json::parse(json[0]);
  EXPECT_EQ(
      kbtv["findings"],
      Json::array({Json{{"severity", "warning"}, {"code", "W-GPA"}, {"rows", {16}}, {"message", KbtvGpaMessage}}}));
  std::vector<std::string> keys;
  for (const auto& item : kbtv.items()) keys.push_back(item.key());
  EXPECT_EQ(keys, (std::vector<std::string>{"line", "label", "verdict", "airport", "runway", "calcCrc", "message",
                                            "findings", "file"}));
  EXPECT_EQ(Json::parse(json[1])["findings"], Json::array());
  EXPECT_EQ(Json::parse(json[2])["findings"][0]["severity"], "error");

  // Without --findings nothing changes; --strict fails on the error alone.
  EXPECT_EQ(SplitLines(RunCli({"check"}, input).Out)[0], "KBTV\tOK\tKBTV\t01\t92BEE55B\t");
  EXPECT_EQ(RunCli({"check", "--strict"}, input).Exit, 1);
  EXPECT_EQ(RunCli({"check", "--strict", "--findings", "--json"}, input).Exit, 1);
  EXPECT_EQ(RunCli({"check", "--strict"}, "KBTV," + std::string(RealKbtv) + "\n").Exit, 0);
}

TEST(Check, SeveralFilesInOrderAndUnreadableOnes) {
  const TScratchDir dir;
  const std::string one = dir.Write("one.txt", W + "\n" + "B," + W + "\n");
  const std::string two = dir.Write("two.txt", "# only a comment\n" + W + "\n");
  const std::string missing = (dir.Path() / "missing.txt").string();
  const TCliRun run = RunCli({"check", one, missing, "-", two}, "from stdin," + W + "\n" + W + "\n");
  EXPECT_EQ(run.Exit, 2);  // every readable input is still checked
  EXPECT_NE(run.Err.find("cannot open file \"" + missing + "\""), std::string::npos) << run.Err;
  const std::vector<std::string> expected = {
      one + ":1\tOK\tABCD\t09R\t52CE1B7B\t",   "B\tOK\tABCD\t09R\t52CE1B7B\t",
      "from stdin\tOK\tABCD\t09R\t52CE1B7B\t", "-:2\tOK\tABCD\t09R\t52CE1B7B\t",
      two + ":2\tOK\tABCD\t09R\t52CE1B7B\t",   "Checked 5 blocks: 5 OK, 0 CRC, 0 ERR, 0 BAD, 1 file unreadable",
  };
  EXPECT_EQ(SplitLines(run.Out), expected);

  const TCliRun good = RunCli({"check", one, two});
  EXPECT_EQ(good.Exit, 0);
  EXPECT_EQ(good.Err, "");
}

TEST(Check, InputWithoutBlocks) {
  for (const std::string_view input : {std::string_view(""), std::string_view("# nothing\n\n  \n")}) {
    const TCliRun run = RunCli({"check"}, input);
    EXPECT_EQ(run.Exit, 1);
    EXPECT_EQ(run.Out, "Checked 0 blocks: 0 OK, 0 CRC, 0 ERR, 0 BAD\n");
    EXPECT_NE(run.Err.find("no block"), std::string::npos) << run.Err;
  }
}

TEST(Check, LineTooLongIsReportedWithoutHoldingIt) {
  const std::string huge(200 * 1024, 'A');
  const TCliRun run = RunCli({"check"}, W + "\n" + huge + "\r\n" + W + "\n");
  EXPECT_EQ(run.Exit, 1);
  const std::vector<std::string> expected = {
      "1\tOK\tABCD\t09R\t52CE1B7B\t",
      "2\tBAD\t\t\t\tline too long (204800 characters)",
      "3\tOK\tABCD\t09R\t52CE1B7B\t",
      "Checked 3 blocks: 2 OK, 0 CRC, 0 ERR, 1 BAD",
  };
  EXPECT_EQ(SplitLines(run.Out), expected);
}

// A line of 65,536 characters, its line end not counted, is read whatever the
// line end; one character more is too long.
TEST(Check, LineOf64KibIsReadWithEitherLineEnd) {
  const std::string longest(64 * 1024, 'A');
  const TCliRun run = RunCli(
      {"check"}, longest + "\n" + longest + "\r\n" + longest + "\r" + longest + "A\n" + longest + "A\r\n" + W + "\n");
  EXPECT_EQ(run.Exit, 1);
  const std::vector<std::string> expected = {
      "1\tBAD\t\t\t\twrong length 65536",
      "2\tBAD\t\t\t\twrong length 65536",
      "3\tBAD\t\t\t\twrong length 65536",
      "4\tBAD\t\t\t\tline too long (65537 characters)",
      "5\tBAD\t\t\t\tline too long (65537 characters)",
      "6\tOK\tABCD\t09R\t52CE1B7B\t",
      "Checked 6 blocks: 1 OK, 0 CRC, 0 ERR, 5 BAD",
  };
  EXPECT_EQ(SplitLines(run.Out), expected);
}

// A blank or comment line is skipped however long it is; a long line with
// anything else in it is reported, its content found after the first 64 KiB
// as well.
TEST(Check, LongBlankAndCommentLinesAreSkipped) {
  const std::string blanks(70000, ' ');
  const std::string input = W + "\n" +                                    // 1
                            blanks + "\t\n" +                             // 2: blank
                            blanks + "# " + blanks + "\r\n" +             // 3: a comment, its "#" past the first 64 KiB
                            "# " + std::string(200 * 1024, 'A') + "\n" +  // 4: a comment
                            blanks + "A\n" +                              // 5: content at its end
                            "\t" + blanks + "\r" +                        // 6: blank, CR line end
                            W;                                            // 7, no final line end
  const TCliRun run = RunCli({"check"}, input);
  EXPECT_EQ(run.Exit, 1);
  const std::vector<std::string> expected = {
      "1\tOK\tABCD\t09R\t52CE1B7B\t",
      "5\tBAD\t\t\t\tline too long (70001 characters)",
      "7\tOK\tABCD\t09R\t52CE1B7B\t",
      "Checked 3 blocks: 2 OK, 0 CRC, 0 ERR, 1 BAD",
  };
  EXPECT_EQ(SplitLines(run.Out), expected);
}

// Only blanks, tabs and the CR of a CR LF surround a label or a block: a
// control character before "#" makes no comment, and one after the block
// counts as decode counts it.
TEST(Check, ControlCharactersCountAsInDecode) {
  const TCliRun run = RunCli({"check"}, "\x01# c\r\nx," + W + "\v\r\n y\t" + W + " \t\r\n");
  EXPECT_EQ(run.Exit, 1);
  const std::vector<std::string> expected = {
      "1\tBAD\t\t\t\tnon-hex character 0x01 at position 1",
      "x\tBAD\t\t\t\tnon-hex character 0x0B at position 81",
      "y\tOK\tABCD\t09R\t52CE1B7B\t",
      "Checked 3 blocks: 1 OK, 0 CRC, 0 ERR, 2 BAD",
  };
  EXPECT_EQ(SplitLines(run.Out), expected);
}

// A result is written as soon as its line is read, not when the input ends:
// a line is written to the program's input and its result must come back
// while the input is still open.
TEST(Check, AnswersEachLineWhileTheInputIsStillOpen) {
  TCliProcess cli({"check"});
  for (const char* label : {"first", "second"}) {
    ASSERT_TRUE(cli.Write(std::string(label) + "," + W + "\n"));
    EXPECT_EQ(cli.ReadLine(20000), std::string(label) + "\tOK\tABCD\t09R\t52CE1B7B\t\n");
  }
  cli.CloseInput();
  EXPECT_EQ(cli.ReadLine(20000), "Checked 2 blocks: 2 OK, 0 CRC, 0 ERR, 0 BAD\n");
  EXPECT_EQ(cli.Wait(), 0);
}

TEST(Check, UnknownOptionIsAUsageError) {
  const TCliRun run = RunCli({"check", "--csv"}, W + "\n");
  EXPECT_EQ(run.Exit, 64);
  EXPECT_EQ(run.Out, "");
  EXPECT_EQ(run.Err,
            "quillon-cli check: the following argument was not expected: \"--csv\"; see quillon-cli check --help.\n");
}

}  // namespace
