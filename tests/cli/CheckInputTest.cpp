#include "cli/CheckInput.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "cli/CliText.h"
#include "cli/FindingsOutput.h"
#include "common/BlockCases.h"
#include "common/BlockPatch.h"
#include "support/TextHelpers.h"

namespace {

using namespace blockcases;

TEST(ParseCheckLine, LabelsSeparatorsCommentsAndBlankLines) {
  struct Case {
    std::string_view line;
    bool skip;
    std::string_view label;
    std::string_view block;
  };
  const Case cases[] = {
      {"", true, "", ""},
      {" \t \r", true, "", ""},
      {"# a comment, with a comma", true, "", ""},
      {"  \t# indented comment", true, "", ""},
      {"10 04 03", false, "", "10 04 03"},
      {"EFHK 04L\t1004", false, "EFHK 04L", "1004"},
      {"EFHK 04L,1004", false, "EFHK 04L", "1004"},
      {"  padded label  ,  10 04  \r", false, "padded label", "10 04"},  // CR LF line end
      {"a, b\tc,1004", false, "a, b\tc", "1004"},                        // the last separator ends the label
      {",1004", false, "", "1004"},
      {"label,", false, "label", ""},
      {"1004 # not a comment", false, "", "1004 # not a comment"},
      // Only blanks, tabs and the CR of a CR LF are trimmed: control
      // characters count, as decode counts them.
      {"\x01# c", false, "", "\x01# c"},
      {"\v#", false, "", "\v#"},
      {"x,1004\v", false, "x", "1004\v"},
      {"\fx\f,1004", false, "\fx\f", "1004"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.line));
    const TCheckLine parsed = ParseCheckLine(c.line);
    EXPECT_EQ(parsed.Skip, c.skip);
    EXPECT_EQ(parsed.Label, c.label);
    EXPECT_EQ(parsed.Block, c.block);
  }
}

// The block text is judged exactly as the window judges its editor's text
// before decoding: blanks, CR and LF dropped, upper-cased, 76, 80 or 82 hex
// digits, whose count gives the kind.
TEST(ScreenBlockText, ProblemsAndTheWindowsNormalisation) {
  std::string spacedLower;
  for (std::size_t i = 0; i < Worked.size(); i += 2) {
    spacedLower += (i % 20 == 0) ? "\r\n " : " ";
    spacedLower += Worked.substr(i, 2);
  }
  for (char& c : spacedLower) c = static_cast<char>(c >= 'A' && c <= 'F' ? c - 'A' + 'a' : c);
  const std::string w(Worked);
  struct Case {
    std::string text;
    std::string_view problem;
    TFasKind kind = TFasKind::Sbas;
  };
  const Case cases[] = {
      {w, ""},
      {spacedLower, ""},
      {"", "wrong length 0"},
      {w.substr(0, 79), "wrong length 79"},
      {w + "0", "wrong length 81"},
      {w.substr(0, 76), "", TFasKind::Gbas},
      {" " + w + " 0\r\n0", "", TFasKind::GbasDataSet},
      {w.substr(0, 75), "wrong length 75"},
      {w.substr(0, 77), "wrong length 77"},
      {w + "000", "wrong length 83"},
      {w.substr(0, 40) + "\t" + w.substr(40), "non-hex character 0x09 at position 41"},  // a tab counts
      {w.substr(0, 12) + "G" + w.substr(13), "non-hex character 'G' at position 13"},
      {"1 0" + w.substr(2, 10) + "x" + w.substr(13, 60) + "-" + w.substr(74),
       "non-hex character 'x' at position 13"},  // counted without blanks; the first offender
      // The character is named before the length: a label that did not end at
      // a tab or a comma shows where the block text went wrong.
      {w.substr(0, 12) + "G" + w.substr(13, 60), "non-hex character 'G' at position 13"},
      {"EFHK 04L;" + w, "non-hex character 'H' at position 3"},
      {"EFHK 04L " + w.substr(1), "non-hex character 'H' at position 3"},
      {w + "\xC3\xA9", "non-hex character 0xC3 at position 81"},
      {"\x7F", "non-hex character 0x7F at position 1"},
      {std::string(200, '0'), "wrong length 200"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const TBlockDigits d = ScreenBlockText(c.text);
    EXPECT_EQ(d.Problem, c.problem);
    const std::string window = UpperCase(RemoveWhiteSpace(c.text));
    EXPECT_EQ(d.Ok(), IsBlockDigitCount(window.size()) && IsHexText(window));
    if (d.Ok()) {
      EXPECT_EQ(d.View(), window);
      EXPECT_EQ(d.Kind(), c.kind);
    }
  }
}

TEST(CheckBlock, VerdictAirportRunwayCrcAndMessage) {
  struct Case {
    std::string_view name;
    std::string hex;
    std::string_view verdict;
    std::string_view airport;
    std::string_view runway;
    std::string_view calcCrc;
    std::string_view message;
  };
  // The unknown provider's block with its last CRC digit changed.
  std::string withheldCrcError(UnknownProvider);
  withheldCrcError.back() = 'F';
  const Case cases[] = {
      {"worked example", std::string(Worked), "OK", "ABCD", "09R", "52CE1B7B", ""},
      {"real block KBTV 01", std::string(RealKbtv), "OK", "KBTV", "01", "92BEE55B", ""},
      {"real block LSGC 24", std::string(RealLsgc), "OK", "LSGC", "24", "1D00D43F", ""},
      {"supplied CRC wrong", std::string(CrcError), "CRC", "ABCD", "09R", "52CE1B7B", "CRC error: supplied 52CE1B7C"},
      {"round trip fails", std::string(RoundTripFails), "ERR", "ABCD", "09R", "52CE1B7B",
       "Error decoding: re-encoded block differs"},
      {"value out of range", std::string(OutOfRange), "ERR", "ABCD", "09R", "720EDB37",
       "Error decoding: value out of range"},
      {"length offset not provided", std::string(LengthOffsetNotProvided), "OK", "ABCD", "09R", "2326B3E3", ""},
      // Nothing of a withheld block leaks, not even through the CRC message.
      {"restricted airport", std::string(Restricted), "ERR", "???", "???", "???", "Error decoding: restricted airport"},
      {"unknown provider", std::string(UnknownProvider), "OK", "???", "???", "???", ""},
      {"unknown provider, supplied CRC wrong", withheldCrcError, "CRC", "???", "???", "???", "CRC error: supplied ???"},
      {"refused by the decoder", std::string(BadIdentifier), "ERR", "", "", "", BadIdentifierMessage},
      {"79 digits", std::string(Worked.substr(1)), "BAD", "", "", "", "wrong length 79"},
      {"GBAS block", std::string(Gbas), "OK", "ABCD", "09R", "967BED38", ""},
      {"GBAS data set", std::string(GbasDataSet), "OK", "ABCD", "09R", "967BED38", ""},
      {"GBAS data set, do not use", std::string(GbasDataSetDoNotUse), "OK", "ABCD", "09R", "967BED38", ""},
      // The length byte lies outside the CRC: a wrong one is a decoding error.
      {"GBAS data set of length 39", "27" + std::string(GbasDataSet.substr(2)), "ERR", "ABCD", "09R", "967BED38",
       "Error decoding: value out of range"},
      {"GBAS block, supplied CRC wrong", std::string(Gbas.substr(0, 74)) + "39", "CRC", "ABCD", "09R", "967BED38",
       "CRC error: supplied 967BED39"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const TCheckResult r = CheckBlock(c.hex);
    EXPECT_EQ(CheckVerdictText(r.Verdict), c.verdict);
    EXPECT_EQ(r.Airport, c.airport);
    EXPECT_EQ(r.Runway, c.runway);
    EXPECT_EQ(r.CalcCrc, c.calcCrc);
    EXPECT_EQ(r.Message, c.message);
  }
}

TEST(TextConversion, Windows1252AndUtf8) {
  EXPECT_EQ(Win1252ToUtf8("Diff  0.010\xB0"), "Diff  0.010\u00B0");
  EXPECT_EQ(Win1252ToUtf8("\x80\x8A\x9F"), "\u20AC\u0160\u0178");
  EXPECT_EQ(Win1252ToUtf8("\x81\x8D\x8F\x90\x9D"), "\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD");
  EXPECT_EQ(Win1252ToUtf8("\xA0\xFF"), "\u00A0\u00FF");

  // Outside text is kept when it already is UTF-8, else read as Windows-1252.
  EXPECT_EQ(InputToUtf8("Z\u00FCrich"), "Z\u00FCrich");
  EXPECT_EQ(InputToUtf8("Z\xFCrich"), "Z\u00FCrich");
  for (const std::string_view broken : {"\xC3", "\xC0\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80", "\x80"})
    EXPECT_FALSE(IsUtf8(broken)) << broken.size();
  EXPECT_TRUE(IsUtf8("\xF0\x9F\x98\x80"));
}

// The batch lines are written without the JSON library, byte for byte as it
// writes them: every byte of a text, and the findings with their messages.
TEST(TextConversion, JsonWrittenDirectlyIsTheLibrarysDump) {
  std::string all;
  for (int c = 0; c < 256; ++c) all += static_cast<char>(c);
  std::string out;
  AppendJsonWin1252(out, all);
  EXPECT_EQ(out, nlohmann::json(Win1252ToUtf8(all)).dump());
  for (const std::string_view utf8 :
       {"", "a\"b\\c/d", "\b\f\n\r\t\x01\x1f\x7f", "Z\u00FCrich \u00B0 \xF0\x9F\x98\x80"}) {
    out.clear();
    AppendJsonText(out, utf8);
    EXPECT_EQ(out, nlohmann::json(std::string(utf8)).dump());
  }

  TBlockPatch p(Worked);
  p.CourseWidthHundredths(10650).HalTenths(380).OperationType(2).Ident(BytePathIdent, "W09Z");
  const std::vector<TFinding> findings = FindingsOf(TFASDBInfo(p.Hex()));
  ASSERT_GE(findings.size(), 4u);
  out.clear();
  AppendFindingsJson(out, findings);
  EXPECT_EQ(out, FindingsJson(findings).dump());
  out.clear();
  AppendFindingsJson(out, {});
  EXPECT_EQ(out, "[]");
}

}  // namespace
