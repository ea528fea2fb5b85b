#include "cli/CheckInput.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "cli/CliText.h"
#include "codec/uFASDBUnit.h"
#include "common/BlockCases.h"
#include "support/uMisc.h"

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
      {"a, b\tc,1004", false, "a, b\tc", "1004"},                          // the last separator ends the label
      {",1004", false, "", "1004"},
      {"label,", false, "label", ""},
      {"1004 # not a comment", false, "", "1004 # not a comment"},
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
// before decoding: blanks, CR and LF dropped, upper-cased, 80 hex digits.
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
  };
  const Case cases[] = {
      {w, ""},
      {spacedLower, ""},
      {"", "wrong length 0"},
      {w.substr(0, 79), "wrong length 79"},
      {w + "0", "wrong length 81"},
      {w.substr(0, 40) + "\t" + w.substr(40), "wrong length 81"},  // a tab counts
      {w.substr(0, 12) + "G" + w.substr(13), "non-hex character at position 13"},
      {"1 0" + w.substr(2, 10) + "x" + w.substr(13, 60) + "-" + w.substr(74),
       "non-hex character at position 13"},  // counted without blanks; the first offender
      {w.substr(0, 12) + "G" + w.substr(13, 60), "wrong length 73"},  // the length is judged first
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const TBlockDigits d = ScreenBlockText(c.text);
    EXPECT_EQ(d.Problem, c.problem);
    const std::string window = UpperCase(RemoveWhiteSpace(c.text));
    EXPECT_EQ(d.Ok(), window.size() == 80 && IsHexText(window));
    if (d.Ok()) {
      EXPECT_EQ(d.View(), window);
    }
  }
}

TEST(CheckBlock, VerdictsOfTheSharedBlocks) {
  for (const TBlockCase& c : Blocks) {
    SCOPED_TRACE(c.Name);
    const TCheckResult r = CheckBlock(c.Hex);
    const std::string_view expected = c.Verdict == "Decoding and CRC ok" ? "OK"
                                      : c.Verdict == "CRC error"         ? "CRC"
                                                                         : "ERR";
    EXPECT_EQ(CheckVerdictText(r.Verdict), expected);
    EXPECT_EQ(r.Message.empty(), expected == "OK") << r.Message;
    const TFASDBInfo block(c.Hex);
    if (c.Withheld) {
      EXPECT_EQ(r.Airport, "???");
      EXPECT_EQ(r.Runway, "???");
      EXPECT_EQ(r.CalcCrc, "???");
    } else {
      EXPECT_EQ(r.Airport, block.AirportId());
      EXPECT_EQ(r.Runway, block.RunwayText());
      EXPECT_EQ(r.CalcCrc, block.ParamText(22));
    }
  }
  EXPECT_EQ(CheckBlock(CrcError).Message, "CRC error: supplied 52CE1B7C");
  EXPECT_EQ(CheckBlock(RoundTripFails).Message, "Error decoding: re-encoded block differs");
  EXPECT_EQ(CheckBlock(OutOfRange).Message, "Error decoding: value out of range");
  EXPECT_EQ(CheckBlock(Restricted).Message, "Error decoding: restricted airport");

  const TCheckResult refused = CheckBlock(BadIdentifier);
  EXPECT_EQ(refused.Verdict, TCheckVerdict::ERR);
  EXPECT_EQ(refused.Message, BadIdentifierMessage);
  EXPECT_EQ(refused.Airport, "");

  const TCheckResult bad = CheckBlock(Worked.substr(1));
  EXPECT_EQ(bad.Verdict, TCheckVerdict::BAD);
  EXPECT_EQ(bad.Message, "wrong length 79");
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

}  // namespace
