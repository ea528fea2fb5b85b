/*
 * Tests the ARINC 424 path point reader and writer. ReadPathPoint turns a 132-column SBAS path
 * point primary record into a TPathPointRecord whose BlockHex holds the 80 hex digits of a FAS
 * data block. WritePathPoint builds such a record back from a decoded TFASDBInfo and a set of
 * keys. Most cases start from the real KBTV record, overwrite fields at 1-based columns with
 * Edited, and compare the resulting block or EArincError text exactly. Round trips go from block
 * through the codec to a record and back to BlockHex, and ClassifyArincLine is checked on lines of
 * each kind.
 */
#include "navdata/Arinc424.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "codec/FasDataBlock.h"
#include "common/ArincRecords.h"
#include "common/BlockCases.h"

namespace {

using namespace arincrecords;
using blockcases::RealKbtv;
using blockcases::RealLsgc;

// The message ReadPathPoint throws for Line ("" when it reads cleanly).
std::string ReadFault(std::string_view line, std::int64_t lineNumber) {
  // Only EArincError is caught, so any other exception fails the test. A clean read returns "",
  // which no expected message equals, so an unexpected success still shows up as a mismatch.
  try {
    ReadPathPoint(line, lineNumber);
  } catch (const EArincError& e) {
    return e.what();
  }
  return "";
}

TEST(ArincRecord, RealRecordRebuildsToThePublishedBlock) {
  // The two-argument form stores the given line number in r.Line. The calls below without a line
  // number are checked for the block alone.
  const TPathPointRecord r = ReadPathPoint(KbtvRecord, 17);
  EXPECT_EQ(r.BlockHex, RealKbtv);
  EXPECT_EQ(r.Airport, "KBTV");
  EXPECT_EQ(r.ApproachId, "R01");
  EXPECT_EQ(r.Runway, "RW01");
  EXPECT_EQ(r.PathIdent, "W01A");
  EXPECT_EQ(r.RecordNumber, "41379");
  EXPECT_EQ(r.Cycle, "2205");
  EXPECT_EQ(r.Line, 17);

  // Decoding the rebuilt digits shows that the reader produced a block the codec accepts. The CRC
  // it computes matches the remainder that the record carries in columns 116..123.
  const TFASDBInfo block(r.BlockHex);
  EXPECT_TRUE(block.DecodedOk());
  EXPECT_EQ(block.CalcCrc(), "92 BE E5 5B");

  // A line end left on the line, and trailing columns cut off, change nothing
  // of the block.
  EXPECT_EQ(ReadPathPoint(std::string(KbtvRecord) + "\r\n").BlockHex, RealKbtv);
  // Keeping 123 columns ends the line just after the 8-digit CRC remainder at columns 116..123.
  // The block is still whole, while the record number and cycle, which lie beyond it, come back
  // empty. Cutting to 122 columns is a fault, as FaultsNameTheRecordAndTheField shows.
  const TPathPointRecord cut = ReadPathPoint(KbtvRecord.substr(0, 123));
  EXPECT_EQ(cut.BlockHex, RealKbtv);
  EXPECT_EQ(cut.RecordNumber, "");
  EXPECT_EQ(cut.Cycle, "");
}

// Edits is a list of (column, text) pairs applied together by Edited. Block is the whole 80-digit
// result the reader must produce.
struct TRebuildCase {
  const char* Name;
  TEdits Edits;
  std::string_view Block;
  bool CodecRoundTrip;  // the codec re-encodes the rebuilt block to the same digits
};

// Each conversion, on records made from the real one by changing fields. The
// CRC remainder stays that of the real record: these blocks are judged by
// their bytes 0..35.
TEST(ArincRecord, EachFieldConvertsToItsBlockBits) {
  // Limits here match the fault messages below. For example, course width 08000 is 80.00 m and
  // 14375 is 143.75 m. Column 5 set to H (heliport) leaves the block identical to the real one.
  const std::vector<TRebuildCase> cases = {
      {"runway 36L: number 36, letter code 3",
       {{20, "RW36L"}},
       "001614020BE40000013130173D0215136E609BE0D6164BB002FD6EFF2C0190016BC4C8FA92BEE55B",
       true},
      {"runway 01R: letter code 1",
       {{20, "RW01R"}},
       "001614020B410000013130173D0215136E609BE0D6164BB002FD6EFF2C0190016BC4C8FA92BEE55B",
       true},
      {"runway 01C: letter code 2",
       {{20, "RW01C"}},
       "001614020B810000013130173D0215136E609BE0D6164BB002FD6EFF2C0190016BC4C8FA92BEE55B",
       true},
      {"route Z (26) above designator 1",
       {{14, "R01-Z "}, {28, "Z"}, {37, "1"}},
       "001614020B01D100013130173D0215136E609BE0D6164BB002FD6EFF2C0190016BC4C8FA92BEE55B",
       true},
      {"south latitudes and east longitudes are negative and positive counts",
       {{38, "S3352123455"}, {49, "E15112345670"}, {71, "S3351000000"}, {82, "E15113000000"}},
       "001614020B010000013130178DEB76F10E62E440D616333502B2C6002C0190016BC4C8FA92BEE55B",
       true},
      {"negative ellipsoidal height",
       {{61, "-00223"}},
       "001614020B010000013130173D0215136E609BE021134BB002FD6EFF2C0190016BC4C8FA92BEE55B",
       true},
      {"TCH 15.00 m: 300 counts with the units bit",
       {{103, "001500M"}},
       "001614020B010000013130173D0215136E609BE0D6164BB002FD6EFF2C8190016BC4C8FA92BEE55B",
       true},
      {"smallest values: height -512 m, course width 80 m, length offset 0, VAL 000 as on LP",
       {{61, "-05120"}, {67, "0000"}, {94, "08000"}, {99, "0000"}, {103, "000000F"}, {110, "000"}, {113, "000"}},
       "001614020B010000013130173D0215136E609BE000004BB002FD6EFF000000000000000092BEE55B",
       true},
      {"largest values of every count",
       {{29, "15"},
        {20, "RW63L"},
        {61, "+60415"},
        {67, "9999"},
        {94, "14375"},
        {99, "2040"},
        {103, "032767F"},
        {110, "510"},
        {113, "510"}},
       "F01614020BFF0000013130173D0215136E609BE0FFFF4BB002FD6EFFFF7F0F27FFFFFFFF92BEE55B",
       true},
      {"largest metric TCH",
       {{103, "163835M"}},
       "001614020B010000013130173D0215136E609BE0D6164BB002FD6EFFFFFF90016BC4C8FA92BEE55B",
       true},
      {"3-character airport identifier ends with a blank (20)",
       {{7, "02A "}},
       "0020013230010000013130173D0215136E609BE0D6164BB002FD6EFF2C0190016BC4C8FA92BEE55B",
       true},
      {"provider 2 in the high nibble of byte 0",
       {{29, "02"}},
       "201614020B010000013130173D0215136E609BE0D6164BB002FD6EFF2C0190016BC4C8FA92BEE55B",
       true},
      {"approach across the 180 degree meridian eastwards: delta longitude +2 seconds",
       {{49, "E17959590000"}, {82, "W17959590000"}},
       "001614020B010000013130173D021513305C3F4DD6164BB002A00F002C0190016BC4C8FA92BEE55B",
       true},
      {"approach across the 180 degree meridian westwards: delta longitude -2 seconds",
       {{49, "W17959590000"}, {82, "E17959590000"}},
       "001614020B010000013130173D021513D0A3C0B2D6164BB00260F0FF2C0190016BC4C8FA92BEE55B",
       true},
      {"delta FPAP at both ends of 24 bits",
       {{71, "N4537462700"}, {82, "W07418583770"}},
       "001614020B010000013130173D0215136E609BE0D616FFFF7F0000802C0190016BC4C8FA92BEE55B",
       true},
      {"operation type, selector and designator kept as written though the codec refuses them",
       {{25, "15"}, {31, "99"}, {37, "7"}},
       "0F1614020B010763013130173D0215136E609BE0D6164BB002FD6EFF2C0190016BC4C8FA92BEE55B",
       false},
      {"heliport path point", {{5, "H"}}, RealKbtv, true},
  };
  for (const TRebuildCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // Read without a line number, since only the block is compared.
    const TPathPointRecord r = ReadPathPoint(Edited(KbtvRecord, c.Edits));
    EXPECT_EQ(r.BlockHex, c.Block);
    const TFASDBInfo block(r.BlockHex);
    // RoundTrip is false only for the case whose operation type, selector and designator fall
    // outside what the codec takes. The reader still packs those values into the block as written.
    EXPECT_EQ(block.RoundTrip(), c.CodecRoundTrip);
    // What the codec accepts, the writer writes back to the same block.
    if (c.CodecRoundTrip) {
      // The keys carry no record number or cycle, and only BlockHex is compared after reading
      // back. So the approach key need not match each edited record's approach identifier.
      EXPECT_EQ(ReadPathPoint(WritePathPoint(block, {"USA", "K6", "R01", "", ""})).BlockHex, c.Block);
    }
  }
}

TEST(ArincRecord, FaultsNameTheRecordAndTheField) {
  // Message is the whole text of what(). With LineNumber 0 the "(line N)" part is dropped, and a
  // line that is not a path point has no airport/approach prefix at all.
  struct TFaultCase {
    std::string Line;
    std::int64_t LineNumber;
    std::string_view Message;
  };
  // The first case shows that 133 characters is a fault for the reader, though ClassifyArincLine
  // still calls such a line a path point.
  const std::vector<TFaultCase> cases = {
      {std::string(KbtvRecord) + "X", 17, "KBTV R01 (line 17): record has 133 characters, more than 132"},
      {std::string(RunwayRecord), 17, "line 17: not an SBAS path point primary record"},
      {std::string(RunwayRecord), 0, "not an SBAS path point primary record"},
      {std::string(KbtvContinuation), 17, "KBTV R01 (line 17): a path point continuation record, not a primary record"},
      // Texts that are not written as the layout says.
      {Edited(KbtvRecord, 7, " BTV"), 17,
       "BTV R01 (line 17): airport identifier ' BTV' is not letters and digits followed by blanks"},
      {Edited(KbtvRecord, 20, "RW1L "), 17,
       "KBTV R01 (line 17): runway 'RW1L ' is not RW, two digits and L, C, R or a blank"},
      {Edited(KbtvRecord, 28, "5"), 17, "KBTV R01 (line 17): route indicator '5' is not a letter or a blank"},
      {Edited(KbtvRecord, 33, "W0 A"), 17,
       "KBTV R01 (line 17): reference path identifier 'W0 A' is not letters and digits followed by blanks"},
      {Edited(KbtvRecord, 38, "E4427519665"), 17,
       "KBTV R01 (line 17): LTP/FTP latitude 'E4427519665' does not begin with N or S"},
      {Edited(KbtvRecord, 61, "007260"), 17, "KBTV R01 (line 17): LTP/FTP ellipsoidal height '007260' is not a number"},
      {Edited(KbtvRecord, 67, "04O0"), 17, "KBTV R01 (line 17): glide path angle '04O0' is not a number"},
      {Edited(KbtvRecord, 109, "X"), 17, "KBTV R01 (line 17): TCH units 'X' is neither F (feet) nor M (metres)"},
      // A control character is shown, and a NUL byte does not end the message.
      {Edited(KbtvRecord, 67,
              std::string("04\0"
                          "0",
                          4)),
       17, "KBTV R01 (line 17): glide path angle '04?0' is not a number"},
      {Edited(KbtvRecord, 28, "\t"), 17, "KBTV R01 (line 17): route indicator '?' is not a letter or a blank"},
      // A line cut short says so, before any field that its end left blank.
      {std::string(KbtvRecord.substr(0, 100)), 17,
       "KBTV R01 (line 17): the line is cut short: 100 characters, where a record has 132"},
      {std::string(KbtvRecord.substr(0, 122)), 0,
       "KBTV R01: the line is cut short: 122 characters, where a record has 132"},
      {Edited(KbtvRecord, 116, "92BEE55G"), 17, "KBTV R01 (line 17): CRC remainder '92BEE55G' is not 8 hex digits"},
      // Values off the block's grid.
      {Edited(KbtvRecord, 38, "N4427519663"), 17,
       "KBTV R01 (line 17): LTP/FTP latitude N44 27 51.9663 is not a multiple of 0.0005 seconds"},
      {Edited(KbtvRecord, 82, "W07309226341"), 17,
       "KBTV R01 (line 17): FPAP longitude W073 09 22.6341 is not a multiple of 0.0005 seconds"},
      {Edited(KbtvRecord, 94, "10670"), 17, "KBTV R01 (line 17): course width 106.70 m is not a multiple of 0.25 m"},
      {Edited(KbtvRecord, 99, "1570"), 17, "KBTV R01 (line 17): length offset 1570 m is not a multiple of 8 m"},
      {Edited(KbtvRecord, 103, "001502M"), 17, "KBTV R01 (line 17): TCH 15.02 m is not a multiple of 0.05 m"},
      {Edited(KbtvRecord, 110, "401"), 17, "KBTV R01 (line 17): HAL 40.1 m is not a multiple of 0.2 m"},
      {Edited(KbtvRecord, 113, "499"), 0, "KBTV R01: VAL 49.9 m is not a multiple of 0.2 m"},
      // Values outside what the field can hold.
      {Edited(KbtvRecord, 20, "RW64 "), 17, "KBTV R01 (line 17): runway number 64 is outside 0..63"},
      {Edited(KbtvRecord, 29, "16"), 17, "KBTV R01 (line 17): SBAS service provider 16 is outside 0..15"},
      {Edited(KbtvRecord, 37, "8"), 17, "KBTV R01 (line 17): approach performance designator 8 is outside 0..7"},
      {Edited(KbtvRecord, 38, "N4460000000"), 17,
       "KBTV R01 (line 17): LTP/FTP latitude N44 60 00.0000 has minutes above 59"},
      {Edited(KbtvRecord, 49, "W07309600000"), 17,
       "KBTV R01 (line 17): LTP/FTP longitude W073 09 60.0000 has seconds above 59"},
      {Edited(KbtvRecord, 38, "N9000000005"), 17,
       "KBTV R01 (line 17): LTP/FTP latitude N90 00 00.0005 is beyond 90 degrees"},
      {Edited(KbtvRecord, 61, "+60416"), 17,
       "KBTV R01 (line 17): LTP/FTP ellipsoidal height 6041.6 m is outside -512.0..6041.5 m"},
      {Edited(KbtvRecord, 61, "-05121"), 17,
       "KBTV R01 (line 17): LTP/FTP ellipsoidal height -512.1 m is outside -512.0..6041.5 m"},
      {Edited(KbtvRecord, 71, "N4537462705"), 17,
       "KBTV R01 (line 17): FPAP latitude is 4194.3040 seconds from the LTP/FTP latitude, outside "
       "-4194.3040..4194.3035 seconds"},
      {Edited(KbtvRecord, 94, "14400"), 17, "KBTV R01 (line 17): course width 144.00 m is outside 80.00..143.75 m"},
      {Edited(KbtvRecord, 94, "07975"), 17, "KBTV R01 (line 17): course width 79.75 m is outside 80.00..143.75 m"},
      {Edited(KbtvRecord, 99, "2048"), 17, "KBTV R01 (line 17): length offset 2048 m is outside 0..2040 m"},
      {Edited(KbtvRecord, 103, "032768F"), 17, "KBTV R01 (line 17): TCH 3276.8 ft is outside 0.0..3276.7 ft"},
      {Edited(KbtvRecord, 103, "163840M"), 17, "KBTV R01 (line 17): TCH 1638.40 m is outside 0.00..1638.35 m"},
      {Edited(KbtvRecord, 110, "512"), 17, "KBTV R01 (line 17): HAL 51.2 m is outside 0.0..51.0 m"},
  };
  for (const TFaultCase& c : cases) {
    // The trace shows the offending line itself, which for the control-character cases holds the
    // raw bytes.
    SCOPED_TRACE(c.Line);
    EXPECT_EQ(ReadFault(c.Line, c.LineNumber), c.Message);
  }
}

TEST(ArincRecord, FaultCarriesTheRecordFieldsAsWritten) {
  try {
    // Edited here takes a list of edits. The approach gets an unprintable byte while VAL is made
    // off-grid, so the fault comes from a later field after the approach was already read.
    ReadPathPoint(Edited(KbtvRecord, {{14, "R\x01-Z"}, {113, "499"}}), 17);
    // Reached only if ReadPathPoint returns; FAIL ends the test there.
    FAIL() << "no fault";
  } catch (const EArincError& e) {
    // The approach is left out of the message, not being printable.
    EXPECT_STREQ(e.what(), "KBTV (line 17): VAL 49.9 m is not a multiple of 0.2 m");
    // Record() holds the fields read before the fault. The unprintable byte shows as '?', and
    // BlockHex stays empty because no block was built.
    const TPathPointRecord& r = e.Record();
    EXPECT_EQ(r.Airport, "KBTV");
    EXPECT_EQ(r.ApproachId, "R?-Z");
    EXPECT_EQ(r.Runway, "RW01");
    EXPECT_EQ(r.PathIdent, "W01A");
    EXPECT_EQ(r.RecordNumber, "41379");
    EXPECT_EQ(r.Cycle, "2205");
    EXPECT_EQ(r.Line, 17);
    EXPECT_EQ(r.BlockHex, "");
  }
}

TEST(ArincRecord, LinesOfEveryKindAreClassified) {
  // Each byte value 0..255 appears once, so the classifier must cope with NULs, control bytes and
  // high bytes without calling the line a record.
  std::string allBytes;
  for (int b = 0; b < 256; ++b) allBytes += static_cast<char>(b);
  // Column 27 decides between primary and continuation: 0 or a blank-free digit is primary, A is a
  // continuation, a blank is neither. Extra trailing characters, up to 400 here (132 + 268), do
  // not change the kind.
  const std::vector<std::pair<std::string, TArincLineKind>> cases = {
      {std::string(KbtvRecord), TArincLineKind::PathPoint},
      {Edited(KbtvRecord, 27, "0"), TArincLineKind::PathPoint},  // no continuation follows
      {Edited(KbtvRecord, 5, "H"), TArincLineKind::PathPoint},   // heliport
      {Edited(KbtvRecord, 1, "T"), TArincLineKind::PathPoint},   // tailored
      {std::string(KbtvRecord) + "\r\n", TArincLineKind::PathPoint},
      {std::string(KbtvRecord) + std::string(268, 'X'), TArincLineKind::PathPoint},  // 400 characters
      {std::string(KbtvContinuation), TArincLineKind::PathPointContinuation},
      {Edited(KbtvRecord, 27, "A"), TArincLineKind::PathPointContinuation},
      {Edited(KbtvRecord, 27, " "), TArincLineKind::Other},
      {std::string(RunwayRecord), TArincLineKind::Other},
      {"HDR01FAACIFP18      001P013203974022205  05-MAY-202209:21:18  U.S.A. DOT FAA", TArincLineKind::Other},
      {std::string(KbtvRecord.substr(0, 26)), TArincLineKind::Other},  // cut before column 27
      {"", TArincLineKind::Other},
      {std::string(400, ' '), TArincLineKind::Other},
      {allBytes, TArincLineKind::Other},
  };
  for (const auto& [line, kind] : cases) {
    // Only the first 40 characters go to the trace, to keep long and binary lines short.
    SCOPED_TRACE(line.substr(0, 40));
    EXPECT_EQ(ClassifyArincLine(line), kind);
  }
}

// Every real block, decoded by the codec and written as a record, rebuilds to
// the same 80 digits.
TEST(ArincWrite, RealBlocksRoundTripThroughARecord) {
  // The third key is the approach identifier, the fourth the record number and the fifth the
  // cycle, matching the fields ReadPathPoint returns.
  const std::vector<std::pair<std::string_view, TPathPointKeys>> cases = {
      {RealKbtv, {"USA", "K6", "R01", "41379", "2205"}},
      {RealLsgc, {"EUR", "LS", "R24", "00001", "2205"}},
  };
  for (const auto& [hex, keys] : cases) {
    SCOPED_TRACE(hex);
    const TFASDBInfo block(hex);
    // ASSERT stops the test for a block the codec cannot decode, since writing it would test
    // nothing.
    ASSERT_TRUE(block.DecodedOk());
    const std::string record = WritePathPoint(block, keys);
    // Every written record has the full record length, 132 characters as the fault messages state,
    // even with empty keys.
    EXPECT_EQ(record.size(), ArincRecordLength);
    EXPECT_EQ(ReadPathPoint(record).BlockHex, hex);
  }
  // The written KBTV record is the database's own, but for the continuation
  // that the database has and the writer does not write.
  EXPECT_EQ(WritePathPoint(TFASDBInfo(RealKbtv), {"USA", "K6", "R01", "41379", "2205"}), Edited(KbtvRecord, 27, "0"));
}

TEST(ArincWrite, ValuesARecordCannotHoldAreFaults) {
  // Same pattern as ReadFault but for the writer: "" means the write succeeded.
  const auto writeFault = [](std::string_view hex, const TPathPointKeys& keys) -> std::string {
    try {
      WritePathPoint(TFASDBInfo(hex), keys);
    } catch (const EArincError& e) {
      return e.what();
    }
    return "";
  };
  // The approach key is 7 characters, one more than the 6-column field holds. The message names it
  // as given.
  EXPECT_EQ(writeFault(RealKbtv, {"USA", "K6", "R01-ZZZ", "", ""}),
            "KBTV R01-ZZZ: approach procedure identifier 'R01-ZZZ' is longer than 6 characters");
  // Glide path angle bytes FF FF: 655.35 degrees, more than four digits hold.
  std::string steep(RealKbtv);
  // Hex digit offset 60 is block byte 30; its two bytes set to FFFF give 65535 hundredths, or
  // 655.35 degrees, which does not fit the four-digit field of at most 99.99.
  steep.replace(60, 4, "FFFF");
  EXPECT_EQ(writeFault(steep, {"USA", "K6", "R01", "", ""}),
            "KBTV R01: glide path angle 655.35 degrees is above 99.99 degrees");
}

// The writer works from the decoded fields, which do not give back the bytes of
// a block that fails the round trip: selector 05 decodes as "1" and would be
// written as 01, operation type 1 would be written as 0.
TEST(ArincWrite, BlockThatFailsTheRoundTripIsRefused) {
  std::string selector05(RealKbtv);
  // BytePathSelector is a byte index; doubling it gives the offset in hex digits, two per byte.
  selector05.replace(2 * BytePathSelector, 2, "05");
  const std::pair<std::string_view, std::string_view> cases[] = {
      {selector05, "KBTV R01: the block does not re-encode to its own digits"},
      {blockcases::RoundTripFails, "ABCD R01: the block does not re-encode to its own digits"},
  };
  for (const auto& [hex, message] : cases) {
    SCOPED_TRACE(hex);
    const TFASDBInfo block(hex);
    // A precondition of the case: each block must fail the codec round trip before the writer is
    // tried, or the refusal would mean nothing.
    ASSERT_FALSE(block.RoundTrip());
    try {
      WritePathPoint(block, {"USA", "K6", "R01", "", ""});
      // ADD_FAILURE, unlike FAIL, lets the loop go on to the next case.
      ADD_FAILURE() << "written";
    } catch (const EArincError& e) {
      // The airport in the message, ABCD for the second case, comes from the block itself. The
      // approach comes from the keys.
      EXPECT_EQ(e.what(), message);
    }
  }
}

}  // namespace
