#include "navdata/ArincListing.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "common/ArincRecords.h"
#include "common/BlockCases.h"

namespace {

using namespace arincrecords;

// What the scan gives for Text: each entry as "line: label: block or fault",
// and the number of lines read.
std::vector<std::string> Scanned(const std::string& text, std::int64_t& lines) {
  std::istringstream in(text);
  std::vector<std::string> entries;
  lines = ScanArincEntries(in, [&entries](TArincEntry&& e) {
    entries.push_back(std::to_string(e.Line) + ": " + ArincEntryLabel(e) + " " + e.Cycle + ": " +
                      (e.Ok() ? e.BlockHex : e.Fault));
  });
  return entries;
}

// A header, a record, its continuation, a runway record, a faulty record and a
// heliport record, joined by LineEnd.
std::string NavFile(std::string_view lineEnd) {
  const std::string lines[] = {
      "HDR01FAACIFP18",
      std::string(KbtvRecord),
      std::string(KbtvContinuation),
      std::string(RunwayRecord),
      Edited(KbtvRecord, 113, "499"),
      Edited(KbtvRecord, {{5, "H"}, {7, "KJRA"}, {14, "R10   "}}),
  };
  std::string file;
  for (const std::string& line : lines) {
    if (!file.empty()) file += lineEnd;
    file += line;
  }
  return file;
}

// Faulty records are listed with their key fields beside the good ones.
TEST(ArincScan, ListsEveryPrimaryRecordWithItsLineNumber) {
  const std::vector<std::string> expected = {
      "2: KBTV R01 RW01 W01A 2205: " + std::string(blockcases::RealKbtv),
      "5: KBTV R01 RW01 W01A 2205: KBTV R01 (line 5): VAL 49.9 m is not a multiple of 0.2 m",
      "6: KJRA R10 RW01 W01A 2205: 0001120A0B010000013130173D0215136E609BE0D6164BB002FD6EFF2C0190016BC4C8FA92BEE55B",
  };
  std::int64_t lines = 0;
  EXPECT_EQ(Scanned(NavFile("\r\n"), lines), expected);
  EXPECT_EQ(lines, 6);
  EXPECT_EQ(Scanned(NavFile("\n") + "\n", lines), expected);
  EXPECT_EQ(lines, 6);
}

// A UTF-8 byte-order mark that an editor put before the first record hid it.
TEST(ArincScan, ByteOrderMarkAtTheStartOfTheFileIsSkipped) {
  std::int64_t lines = 0;
  const std::string kbtv = "KBTV R01 RW01 W01A 2205: " + std::string(blockcases::RealKbtv);
  EXPECT_EQ(Scanned("\xEF\xBB\xBF" + std::string(KbtvRecord) + "\n" + std::string(KbtvRecord), lines),
            (std::vector<std::string>{"1: " + kbtv, "2: " + kbtv}));
  // Anywhere else the bytes are part of a line, which is then no record.
  EXPECT_EQ(Scanned("\n\xEF\xBB\xBF" + std::string(KbtvRecord), lines), std::vector<std::string>{});
}

// A file with a carriage return alone after each line was read as one line,
// of which only the first record was found.
TEST(ArincScan, CarriageReturnAloneEndsALine) {
  std::int64_t lines = 0;
  const std::vector<std::string> lf = Scanned(NavFile("\n"), lines);
  ASSERT_EQ(lf.size(), 3u);
  EXPECT_EQ(Scanned(NavFile("\r"), lines), lf);
  EXPECT_EQ(lines, 6);
  EXPECT_EQ(Scanned(NavFile("\r") + "\r", lines), lf);
  EXPECT_EQ(lines, 6);
  // Blank lines count, whichever end they have.
  EXPECT_EQ(Scanned("\r\r\n\n" + std::string(KbtvRecord) + "\r", lines),
            std::vector<std::string>{"4: KBTV R01 RW01 W01A 2205: " + std::string(blockcases::RealKbtv)});
  EXPECT_EQ(lines, 4);
}

// The file is read 64 KiB at a time: a line end split across two pieces ends
// one line, not two.
TEST(ArincScan, LineEndAcrossTwoPiecesOfTheFile) {
  const std::vector<std::string> expected = {"2: KBTV R01 RW01 W01A 2205: " + std::string(blockcases::RealKbtv)};
  for (const std::size_t length : {65534u, 65535u, 65536u}) {
    for (const std::string_view lineEnd : {"\r\n", "\r"}) {
      SCOPED_TRACE(testing::Message() << length << (lineEnd.size() == 2 ? " CR LF" : " CR"));
      std::int64_t lines = 0;
      EXPECT_EQ(Scanned(std::string(length, 'X') + std::string(lineEnd) + std::string(KbtvRecord), lines), expected);
      EXPECT_EQ(lines, 2);
    }
  }
}

// ---- Continuation records ----------------------------------------------------

TEST(ArincContinuation, ApproachTypeAndOrthometricHeights) {
  const auto c = ReadPathPointContinuation(KbtvContinuation);
  ASSERT_TRUE(c.has_value());
  EXPECT_EQ(c->ApproachType, "LPV");
  EXPECT_EQ(c->FpapOrthoHeight, 1015);
  EXPECT_EQ(c->LtpOrthoHeight, 1015);

  // Trailing blanks missing, a negative height, a height not written as a number.
  const auto edited = ReadPathPointContinuation(Edited(KbtvContinuation.substr(0, 50), {{35, "-00123+01O15LP "}}));
  ASSERT_TRUE(edited.has_value());
  EXPECT_EQ(edited->ApproachType, "LP");
  EXPECT_EQ(edited->FpapOrthoHeight, -123);
  EXPECT_FALSE(edited->LtpOrthoHeight.has_value());

  // Another application type, a primary record, a runway record: nothing.
  EXPECT_FALSE(ReadPathPointContinuation(Edited(KbtvContinuation, 28, "W")).has_value());
  EXPECT_FALSE(ReadPathPointContinuation(KbtvRecord).has_value());
  EXPECT_FALSE(ReadPathPointContinuation(RunwayRecord).has_value());
}

// What the scan joins to each entry: "line: approach type" or "line: -".
std::vector<std::string> Continuations(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> found;
  ScanArincEntries(in, [&found](TArincEntry&& e) {
    found.push_back(std::to_string(e.Line) + ": " + (e.Continuation ? e.Continuation->ApproachType : "-"));
  });
  return found;
}

TEST(ArincScan, JoinsEachPrimaryWithTheContinuationOfItsKey) {
  EXPECT_EQ(Continuations(NavFile("\n")), (std::vector<std::string>{"2: LPV", "5: -", "6: -"}));
  const std::string record(KbtvRecord);
  const std::string continuation(KbtvContinuation);
  // The last line of the file; another airport's continuation; a primary that
  // announces none (column 27 "0"); a continuation after another line.
  EXPECT_EQ(Continuations(record + "\n" + continuation), std::vector<std::string>{"1: LPV"});
  EXPECT_EQ(Continuations(record + "\n" + Edited(continuation, 7, "KBTW")), std::vector<std::string>{"1: -"});
  EXPECT_EQ(Continuations(Edited(record, 27, "0") + "\n" + continuation), std::vector<std::string>{"1: -"});
  EXPECT_EQ(Continuations(record + "\n" + std::string(RunwayRecord) + "\n" + continuation),
            std::vector<std::string>{"1: -"});
  // The first continuation of application type E counts.
  EXPECT_EQ(Continuations(record + "\n" + Edited(continuation, 28, "W") + "\n" +
                          Edited(Edited(continuation, 27, "3"), 47, "LP ")),
            std::vector<std::string>{"1: LP"});
}

TEST(ArincPaste, ARecordWithItsContinuation) {
  const auto both = PastedPathPoint(std::string(KbtvRecord) + "\r\n" + std::string(KbtvContinuation) + "\r\n");
  ASSERT_TRUE(both.has_value());
  EXPECT_EQ(both->BlockHex, blockcases::RealKbtv);
  ASSERT_TRUE(both->Continuation.has_value());
  EXPECT_EQ(both->Continuation->LtpOrthoHeight, 1015);
  const auto alone = PastedPathPoint(KbtvRecord);
  ASSERT_TRUE(alone.has_value());
  EXPECT_FALSE(alone->Continuation.has_value());
}

}  // namespace
