/*
 * Checks EncodeFasEntry, which turns a TFasEntry of field texts into the hex digits, bytes, grid
 * counts and CRC of an SBAS block, a GBAS block or a GBAS Type 4 FAS data set. Most tests take a
 * known block from BlockCases, decode it with TFASDBInfo, turn it into an entry with FasEntryOf,
 * change one or more field texts and encode again. The result reports three things: notes for each
 * value moved onto its grid, refusals naming the field that could not be encoded, and whether the
 * published CRC matches. Encoded hex is often fed back to TFASDBInfo, so encoder and decoder must
 * agree. FasPublishedRows turns an encoding into the named rows a reader sees.
 */
#include "codec/FasEncoder.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "codec/FasDataBlock.h"
#include "common/BlockCases.h"
#include "support/CoordinateParse.h"

namespace {

using namespace blockcases;

// The values of a decoded block, ready to be changed one by one.
TFasEntry EntryOf(std::string_view hex) { return FasEntryOf(TFASDBInfo(hex)); }

// Collects only the texts of the notes so that a whole list can be compared with one EXPECT_EQ, in
// the order the encoder gave them.
std::vector<std::string> Texts(const std::vector<TFasMessage>& messages) {
  std::vector<std::string> texts;
  for (const TFasMessage& m : messages) texts.push_back(m.Text);
  return texts;
}

// Same as the note overload, for refusals; the field and Missing flag of each refusal are dropped,
// so tests that need them read the refusals directly.
std::vector<std::string> Texts(const std::vector<TFasRefusal>& refusals) {
  std::vector<std::string> texts;
  for (const TFasRefusal& r : refusals) texts.push_back(r.Text);
  return texts;
}

// ---- The round trip ----------------------------------------------------------------------

// Every block that decodes cleanly gives back its own 80 digits from its
// decoded values, without a note, and its supplied CRC is the published one.
TEST(FasEncoder, DecodedValuesOfEveryCleanBlockGiveTheSameDigits) {
  // Each block here decodes without error, so its entry carries every field the block has and
  // nothing needs rounding.
  for (const std::string_view hex :
       {Worked, RealKbtv, RealLsgc, GlidePath301, LatitudePlusOneCount, TchMetres, CourseWidth106, UnknownProvider}) {
    SCOPED_TRACE(hex);
    const TFASDBInfo block(hex);
    ASSERT_TRUE(block.DecodedOk());
    const TFasEncoding enc = EncodeFasEntry(FasEntryOf(block));
    // GoogleTest builds the streamed message only when the check fails; the empty check keeps a
    // failing Ok() without refusals from indexing an empty vector.
    EXPECT_TRUE(enc.Ok()) << (enc.Refusals.empty() ? "" : enc.Refusals[0].Text);
    EXPECT_EQ(enc.Hex, hex);
    // The 80 digits are 40 bytes and the last 8 digits are the 4 CRC bytes, so the calculated CRC
    // must equal the tail of the input.
    EXPECT_EQ(enc.CalcCrc, hex.substr(72));
    EXPECT_EQ(enc.CrcMatches, true);
    EXPECT_TRUE(enc.Notes.empty());
  }
}

// The published KBTV values, as the procedure gives them, make the block the
// FAA publishes, CRC 92BEE55B.
TEST(FasEncoder, PublishedValuesOfKbtv01MakeItsBlock) {
  // Built from an empty entry rather than a decoded block, so fields not set here, such as
  // operation type and designator, are left blank and must be accepted that way.
  TFasEntry e;
  e[TFasField::Provider] = "0";
  e[TFasField::Airport] = "KBTV";
  e[TFasField::Runway] = "RW01";
  e[TFasField::PathIdent] = "W01A";
  // The coordinates mix forms on purpose: hemisphere letter first with packed digits,
  // degrees-minutes-seconds with blanks, and a degree sign with minute and second marks. All must
  // reach the same counts.
  e[TFasField::LtpLat] = "N4427519665";
  e[TFasField::LtpLon] = "W07309040730";
  e[TFasField::LtpHeight] = "72.6";
  e[TFasField::FpapLat] = "44 29 20.0680 N";
  // The literal is split after the hex escape because a hex escape takes every following hex
  // digit, so the degrees' digits would otherwise be swallowed into it.
  e[TFasField::FpapLon] =
      "73\xB0"
      "09'22.6345\"W";
  e[TFasField::Tch] = "30 ft";
  e[TFasField::Gpa] = "4";
  e[TFasField::CourseWidth] = "106.75";
  e[TFasField::LengthOffset] = "1568";
  e[TFasField::Hal] = "40";
  e[TFasField::Val] = "50";
  // The published CRC is accepted with blanks between bytes and in lower case.
  e[TFasField::PublishedCrc] = "92 be e5 5b";
  const TFasEncoding enc = EncodeFasEntry(e);
  ASSERT_TRUE(enc.Ok()) << enc.Refusals[0].Text;
  EXPECT_EQ(enc.Hex, RealKbtv);
  EXPECT_EQ(enc.CrcMatches, true);
  EXPECT_TRUE(enc.Notes.empty());
}

// ---- Grids and notes ------------------------------------------------------------------------

TEST(FasEncoder, EveryRoundingIsANoteAndHalvesGoAwayFromZero) {
  // Every edited field lies between two grid values or on a half, so each one yields exactly one
  // note, in field order.
  TFasEntry e = EntryOf(RealKbtv);
  e[TFasField::LtpLat] =
      "44\xB0"
      "27'51.96651\"N";
  // A half goes away from zero: -0.05 on the 0.1 m grid becomes -0.1, not 0.0, and 3.005 on the
  // 0.01 degree grid becomes 3.01.
  e[TFasField::LtpHeight] = "-0.05";
  e[TFasField::Tch] = "30.04";
  e[TFasField::Gpa] = "3.005";
  e[TFasField::CourseWidth] = "106.7";
  e[TFasField::LengthOffset] = "1572";
  e[TFasField::Hal] = "40.1";
  e[TFasField::Val] = "0.3";
  // An empty published CRC means nothing to compare, so CrcMatches stays unset rather than false.
  e[TFasField::PublishedCrc] = "";
  const TFasEncoding enc = EncodeFasEntry(e);
  ASSERT_TRUE(enc.Ok());
  const std::vector<std::string> expected = {
      "LTP latitude 44\xB0"
      "27'51.96651\"N rounded to 442751.9665N",
      "LTP height -0.05 m rounded to -0.1 m",
      "TCH 30.04 ft rounded to 30.0 ft",
      "glide path angle 3.005\xB0 rounded to 3.01\xB0",
      "course width 106.7 m rounded to 106.75 m",
      "length offset 1572 m rounded to 1576 m",
      "HAL 40.1 m rounded to 40.2 m",
      "VAL 0.3 m rounded to 0.4 m",
  };
  EXPECT_EQ(Texts(enc.Notes), expected);
  // Counts are offsets on each field's grid. For the height, (-0.1 - (-512.0)) / 0.1 = 5119; for
  // the angle, 3.01 / 0.01 = 301; for the length offset, 1576 / 8 = 197; for VAL, 0.4 / 0.2 = 2.
  EXPECT_EQ(enc.Counts.LtpHeight, 5119u);
  EXPECT_EQ(enc.Counts.Gpa, 301u);
  EXPECT_EQ(enc.Counts.LengthOffset, 197u);
  EXPECT_EQ(enc.Counts.Val, 2u);
  EXPECT_FALSE(enc.CrcMatches.has_value());
  // The rounded block decodes to the rounded values.
  const TFASDBInfo back(enc.Hex);
  EXPECT_TRUE(back.DecodedOk());
  // ParamText indexes follow the published row order: 11 is the LTP height, 16 the glide path
  // angle, 14 the TCH and 12 the FPAP latitude.
  EXPECT_EQ(back.ParamText(11), "-0.1");
  EXPECT_EQ(back.ParamText(16), "3.01");
}

// With the unit field blank, a unit written after the value decides it. 15.025 m is a half between
// 15.00 and 15.05 on the 0.05 m grid, so it goes up to 15.05, count 301.
TEST(FasEncoder, MetricTchKeepsItsUnitAndGrid) {
  TFasEntry e = EntryOf(RealKbtv);
  e[TFasField::TchUnits] = "";
  e[TFasField::Tch] = "15.025m";
  const TFasEncoding enc = EncodeFasEntry(e);
  ASSERT_TRUE(enc.Ok());
  EXPECT_EQ(Texts(enc.Notes), std::vector<std::string>{"TCH 15.025 m rounded to 15.05 m"});
  EXPECT_TRUE(enc.Counts.TchMetres);
  EXPECT_EQ(enc.Counts.Tch, 301u);
  EXPECT_EQ(TFASDBInfo(enc.Hex).ParamText(14), "15.05");
}

// A decimal-degree text that a program wrote for a grid value (a double)
// is that value; any other one is rounded and says so.
TEST(FasEncoder, DecimalDegreesOfAGridValueNeedNoNote) {
  // Decimal degrees are signed, with a minus for west. A double that prints exactly as a grid
  // value encodes to the same block without a note.
  TFasEntry e = EntryOf(RealKbtv);
  e[TFasField::LtpLat] = "44.46443513888889";
  e[TFasField::LtpLon] = "-73.15113138888889";
  EXPECT_TRUE(EncodeFasEntry(e).Notes.empty());
  EXPECT_EQ(EncodeFasEntry(e).Hex, RealKbtv);
  // Two decimal places fewer move the value off the grid, so the same result now carries a note.
  e[TFasField::LtpLat] = "44.46443514";
  EXPECT_EQ(Texts(EncodeFasEntry(e).Notes),
            std::vector<std::string>{"LTP latitude 44.46443514\xB0 rounded to 442751.9665N"});
}

// Quantising the difference of unquantised positions would give a delta of
// one count and an FPAP 0.0005" from the one published.
TEST(FasEncoder, PositionsAreQuantisedBeforeTheirDifference) {
  // Worked is edited only in latitude. LTP 0.0002" rounds down to count 0 and FPAP 0.0008" rounds
  // up to 0.0010", count 2, so the delta is 2. Differencing first would give 0.0006", one count,
  // an FPAP of 0.0005".
  TFasEntry e = EntryOf(Worked);
  e[TFasField::LtpLat] = "000000.0002N";
  e[TFasField::FpapLat] = "000000.0008N";
  const TFasEncoding enc = EncodeFasEntry(e);
  ASSERT_TRUE(enc.Ok());
  EXPECT_EQ(enc.Counts.LtpLat, 0);
  EXPECT_EQ(enc.Counts.DeltaLat, 2);
  EXPECT_EQ(Texts(enc.Notes), (std::vector<std::string>{"LTP latitude 0\xB0"
                                                        "00'00.0002\"N rounded to 000000.0000N",
                                                        "FPAP latitude 0\xB0"
                                                        "00'00.0008\"N rounded to 000000.0010N"}));
  EXPECT_EQ(TFASDBInfo(enc.Hex).ParamText(12), "000000.0010N");
}

TEST(FasEncoder, LongitudeDeltaGoesTheShortWayAcross180Degrees) {
  TFasEntry e = EntryOf(Worked);
  e[TFasField::LtpLon] = "1795924.0000E";   // 179.99 E
  e[TFasField::FpapLon] = "1795848.0000W";  // 180.02 E
  TFasEncoding enc = EncodeFasEntry(e);
  ASSERT_TRUE(enc.Ok()) << enc.Refusals[0].Text;
  EXPECT_EQ(enc.Counts.DeltaLon, 216000);  // +0.03 degree
  // The FPAP count keeps its own sign: -179.98 x 7,200,000 = -1295856000, so its row is printed as
  // west again.
  EXPECT_EQ(enc.FpapLonCount, -1295856000);
  EXPECT_EQ(FasPublishedRows(enc)[13].Value, "1795848.0000W");

  // The mirror case: from 179.98 W to 179.99 E is -359.97 + 360... taken the other way, -0.03
  // degree, so the delta is negative.
  e[TFasField::LtpLon] = "179.98 W";
  e[TFasField::FpapLon] = "179.99 E";
  enc = EncodeFasEntry(e);
  ASSERT_TRUE(enc.Ok()) << enc.Refusals[0].Text;
  EXPECT_EQ(enc.Counts.DeltaLon, -216000);
}

TEST(FasEncoder, LengthOffsetNotProvidedIsByte255) {
  // With the flag set, the length offset text is ignored, even though "not read" would otherwise
  // be refused as not a number.
  TFasEntry e = EntryOf(RealKbtv);
  e[TFasField::LengthOffset] = "not read";
  e.LengthOffsetNotProvided = true;
  const TFasEncoding enc = EncodeFasEntry(e);
  ASSERT_TRUE(enc.Ok());
  EXPECT_EQ(enc.Bytes[ByteLengthOffset], 0xFF);
  // Row 18 is the length offset; the all-ones byte is shown as words rather than as a distance.
  EXPECT_EQ(FasPublishedRows(enc)[18].Value, "not provided");
  // And a decoded block with that byte opens as not provided.
  EXPECT_TRUE(EntryOf(enc.Hex).LengthOffsetNotProvided);
}

TEST(FasEncoder, PublishedCrcIsCheckedAgainstTheCalculatedOne) {
  // The comparison ignores letter case, but PublishedCrc keeps the text as entered.
  TFasEntry e = EntryOf(RealKbtv);
  e[TFasField::PublishedCrc] = "92BEE55C";
  EXPECT_EQ(EncodeFasEntry(e).CrcMatches, false);
  EXPECT_EQ(EncodeFasEntry(e).PublishedCrc, "92BEE55C");
  e[TFasField::PublishedCrc] = "92bee55b";
  EXPECT_EQ(EncodeFasEntry(e).CrcMatches, true);
  // Seven digits cannot be compared. It is refused, yet Hex is still made because the CRC is
  // checked after the block rather than being part of it, unlike the range refusals below, which
  // leave Hex empty.
  e[TFasField::PublishedCrc] = "92BEE55";
  const TFasEncoding enc = EncodeFasEntry(e);
  EXPECT_EQ(Texts(enc.Refusals), std::vector<std::string>{"published CRC '92BEE55' is not 8 hex digits"});
  // It is no value of the block, which is made all the same.
  EXPECT_FALSE(enc.Ok());
  EXPECT_EQ(enc.Hex, RealKbtv);
  EXPECT_FALSE(enc.CrcMatches.has_value());
}

// ---- Ranges and forms --------------------------------------------------------------------------

struct TEdit {
  // One row of a table test: the field to overwrite on a fresh decoded entry, the text to put
  // there and the single refusal text expected.
  TFasField Field;
  std::string_view Text;
  std::string_view Refusal;  // empty: accepted
};

// The ends of every range are accepted and the first value beyond is refused,
// naming the field, the value and the range. Values that fit a field but that
// no SBAS block carries (the decoder would read the block as a CRC error) are
// refused with the reason.
TEST(FasEncoder, RangesAreCheckedOnTheValueAsEntered) {
  // Each pair puts a value at the end of a range and then just past it. Gaps in encodable codes
  // are refused with their meaning: operation type 1 and designators 2 to 7 fit their bits, but an
  // SBAS block does not use them.
  const TEdit edits[] = {
      {TFasField::OperationType, "0", ""},
      {TFasField::OperationType, "1",
       "operation type 1 is reserved: an SBAS final approach segment is 0 (straight-in)"},
      {TFasField::OperationType, "16", "operation type 16 is outside 0..15"},
      {TFasField::Provider, "15", ""},
      {TFasField::Provider, "16", "SBAS provider 16 is outside 0..15"},
      {TFasField::Runway, "00", ""},
      {TFasField::Runway, "36", ""},
      {TFasField::Runway, "37", "runway 37 is outside 00..36"},
      {TFasField::Designator, "1", ""},
      {TFasField::Designator, "2",
       "approach performance designator 2 is not SBAS: 0 is APV and 1 Category I (2 and 3 are reserved for Category "
       "II and III, 4 to 7 are spare)"},
      {TFasField::Designator, "8", "approach performance designator 8 is outside 0..7"},
      {TFasField::PathSelector, "0", ""},
      {TFasField::PathSelector, "48", "reference path data selector 48 tunes a GBAS approach: an SBAS block carries 0"},
      {TFasField::PathSelector, "49", "reference path data selector 49 is outside 0..48"},
      {TFasField::LtpHeight, "-512.0", ""},
      {TFasField::LtpHeight, "-512.01", "LTP height -512.01 m is outside -512.0..6041.5 m"},
      {TFasField::LtpHeight, "6041.5", ""},
      {TFasField::LtpHeight, "6041.51", "LTP height 6041.51 m is outside -512.0..6041.5 m"},
      {TFasField::Tch, "3276.7", ""},
      {TFasField::Tch, "3276.71", "TCH 3276.71 ft is outside 0.0..3276.7 ft"},
      {TFasField::Gpa, "90", ""},
      {TFasField::Gpa, "90.001", "glide path angle 90.001\xB0 is outside 0.00..90.00\xB0"},
      {TFasField::Gpa, "-0.01", "glide path angle -0.01\xB0 is outside 0.00..90.00\xB0"},
      {TFasField::CourseWidth, "80", ""},
      {TFasField::CourseWidth, "79.99", "course width 79.99 m is outside 80.00..143.75 m"},
      {TFasField::CourseWidth, "143.75", ""},
      {TFasField::CourseWidth, "143.8", "course width 143.8 m is outside 80.00..143.75 m"},
      {TFasField::LengthOffset, "2032", ""},
      {TFasField::LengthOffset, "2040", "length offset 2040 m is outside 0..2032 m"},
      {TFasField::Hal, "50.8", ""},
      {TFasField::Hal, "50.9", "HAL 50.9 m is outside 0.0..50.8 m"},
      {TFasField::Val, "-0", ""},
  };
  for (const TEdit& edit : edits) {
    // Starting each row from the same clean KBTV entry means only the edited field can cause a
    // refusal, so exactly one is expected and its Field must be the edited one.
    TFasEntry e = EntryOf(RealKbtv);
    e[edit.Field] = std::string(edit.Text);
    const TFasEncoding enc = EncodeFasEntry(e);
    if (edit.Refusal.empty()) {
      EXPECT_TRUE(enc.Ok()) << edit.Text << ": " << enc.Refusals[0].Text;
    } else {
      ASSERT_EQ(enc.Refusals.size(), 1u) << edit.Text;
      EXPECT_EQ(enc.Refusals[0].Text, edit.Refusal);
      EXPECT_EQ(enc.Refusals[0].Field, edit.Field);
      EXPECT_TRUE(enc.Hex.empty());
    }
  }
  // Metres have their own range.
  TFasEntry e = EntryOf(RealLsgc);
  e[TFasField::Tch] = "1638.35";
  EXPECT_TRUE(EncodeFasEntry(e).Ok());
  e[TFasField::Tch] = "1638.4";
  EXPECT_EQ(Texts(EncodeFasEntry(e).Refusals), std::vector<std::string>{"TCH 1638.4 m is outside 0.00..1638.35 m"});
}

// Positions beyond the poles or the 180 degree meridian are refused, also
// where the FPAP sits with the LTP/FTP.
TEST(FasEncoder, PositionsBeyond90Or180DegreesAreRefused) {
  // Each case gives the same text to LTP and FPAP, so the delta is zero and only the absolute
  // range is tested; every refusal therefore comes twice, LTP first.
  const struct {
    std::string_view Lat, Lon;
    std::vector<std::string> Refusals;
  } cases[] = {
      {"90 00 00 S", "-180", {}},
      {"900000.0000N", "1800000.0000E", {}},
      {"90 00 00.0001 N",
       "0",
       {"LTP latitude 90\xB0"
        "00'00.0001\"N is beyond 90 degrees",
        "FPAP latitude 90\xB0"
        "00'00.0001\"N is beyond 90 degrees"}},
      {"0",
       "180.0000001",
       {"LTP longitude 180.0000001\xB0 is beyond 180 degrees", "FPAP longitude 180.0000001\xB0 is beyond 180 degrees"}},
      // Seconds that overflow 128 bits once counted would wrap round to a
      // latitude in range (433413.6625N): refused instead.
      {"9452287970026112 00 00.0000000000000000001 N",
       "0",
       {"LTP latitude '9452287970026112 00 00.00000000000000000...' has more digits than a coordinate can have",
        "FPAP latitude '9452287970026112 00 00.00000000000000000...' has more digits than a coordinate can have"}},
  };
  for (const auto& c : cases) {
    TFasEntry e = EntryOf(Worked);
    e[TFasField::LtpLat] = e[TFasField::FpapLat] = std::string(c.Lat);
    e[TFasField::LtpLon] = e[TFasField::FpapLon] = std::string(c.Lon);
    EXPECT_EQ(Texts(EncodeFasEntry(e).Refusals), c.Refusals) << c.Lat << " " << c.Lon;
  }
}

// The 24 bits of a delta reach 1.165 degrees, but the decoder refuses an FPAP
// more than 1 degree from its LTP/FTP: the encoder refuses exactly those,
// wherever the LTP/FTP is, and its decoder takes every other.
TEST(FasEncoder, FpapBeyondWhatTheDecoderAcceptsIsRefused) {
  // One degree in counts, the unit for positions and deltas in the loops below.
  constexpr std::int64_t degree = FasCountsPerDegree;
  // LTP positions as (latitude, longitude) counts, chosen to sit at the equator, one count off
  // zero, near each pole and at or beside the 180 degree meridian.
  const std::int64_t ltps[][2] = {
      {0, 0},
      {-1, 1},
      {60 * degree + 12345, 24 * degree},
      {-45 * degree, -180 * degree + 7},
      {88 * degree, 179 * degree},
      {-89 * degree - 3, 180 * degree},
      {1, -1},
  };
  for (const auto& ltp : ltps) {
    for (const bool latitude : {true, false}) {
      // One degree each way must pass; one count more (0.0005") must fail.
      for (const std::int64_t delta : {degree, -degree, degree + 1, -degree - 1}) {
        std::int64_t fpapLat = ltp[0] + (latitude ? delta : 0);
        std::int64_t fpapLon = ltp[1] + (latitude ? 0 : delta);
        // An FPAP beyond a pole cannot be written as a latitude, so that case is skipped rather
        // than wrapped.
        if (fpapLat > 90 * degree || fpapLat < -90 * degree) continue;
        // Longitudes are wrapped back into -180..180 because the encoder takes the short way
        // across the meridian, so the delta stays the intended one.
        if (fpapLon > 180 * degree) fpapLon -= 360 * degree;
        if (fpapLon < -180 * degree) fpapLon += 360 * degree;
        SCOPED_TRACE(testing::Message() << ltp[0] << " " << ltp[1] << (latitude ? " latitude " : " longitude ")
                                        << delta);
        TFasEntry e = EntryOf(Worked);
        e[TFasField::PublishedCrc].clear();
        // FasCoordinateText writes the counts as text, so the test goes through the same parsing
        // as a user's entry.
        e[TFasField::LtpLat] = FasCoordinateText(ltp[0], TCoordinateAxis::Latitude);
        e[TFasField::LtpLon] = FasCoordinateText(ltp[1], TCoordinateAxis::Longitude);
        e[TFasField::FpapLat] = FasCoordinateText(fpapLat, TCoordinateAxis::Latitude);
        e[TFasField::FpapLon] = FasCoordinateText(fpapLon, TCoordinateAxis::Longitude);
        const TFasEncoding enc = EncodeFasEntry(e);
        if (delta == degree || delta == -degree) {
          ASSERT_TRUE(enc.Ok()) << enc.Refusals[0].Text;
          EXPECT_TRUE(TFASDBInfo(enc.Hex).DecodedOk());
        } else {
          // Refusal text reports the delta in seconds: one degree is 3600 seconds and one count
          // 0.0005 more.
          const std::string sign = delta > 0 ? "" : "-";
          EXPECT_EQ(
              Texts(enc.Refusals),
              std::vector<std::string>{std::string(latitude ? "FPAP latitude" : "FPAP longitude") + " is " + sign +
                                       "3600.0005 seconds from the " + (latitude ? "LTP latitude" : "LTP longitude") +
                                       ", outside -3600.0000..3600.0000 seconds (1 degree)"});
          // The decoder agrees: a block carrying that delta is out of range.
          TFasFieldCounts counts = enc.Counts;
          (latitude ? counts.DeltaLat : counts.DeltaLon) = static_cast<std::int32_t>(delta);
          std::array<std::uint8_t, BlockBytes> bytes = PackFasFields(counts);
          EXPECT_TRUE(TFASDBInfo(FasHexOf(bytes)).RangeError());
        }
      }
    }
  }
}

// Identifiers, runway, route and units in the forms designers write them,
// and what is refused.
TEST(FasEncoder, IdentifiersAndCodesInTheirForms) {
  // Identifiers are taken in lower case and may have a trailing blank, but not a leading one;
  // runways may carry an RW or RWY prefix, blanks, and a letter.
  const TEdit edits[] = {
      {TFasField::Airport, "02a", ""},
      {TFasField::Airport, "02A ", ""},
      {TFasField::Airport, "KB",
       "airport identifier 'KB' is not 4 letters or digits (3 and a blank for a national "
       "identifier)"},
      {TFasField::Airport, " 02A",
       "airport identifier ' 02A' is not 4 letters or digits (3 and a blank for a "
       "national identifier)"},
      {TFasField::Airport, "K-TV",
       "airport identifier 'K-TV' is not 4 letters or digits (3 and a blank for a "
       "national identifier)"},
      {TFasField::Airport, "", "airport identifier is missing"},
      {TFasField::PathIdent, "E1", ""},
      {TFasField::PathIdent, "W01AB", "reference path identifier 'W01AB' is not 1 to 4 letters or digits"},
      {TFasField::Runway, "9", ""},
      {TFasField::Runway, "rw09", ""},
      {TFasField::Runway, "RWY 01", ""},
      {TFasField::Runway, "RWY01L", ""},
      {TFasField::Runway, "rwy 9 r", ""},
      {TFasField::Runway, "RUNWAY 09", "runway 'RUNWAY 09' is not a runway number (01 to 36) and letter"},
      {TFasField::Runway, "09X", "runway '09X' is not a runway number (01 to 36) and letter"},
      {TFasField::Runway, "9.5", "runway '9.5' is not a runway number (01 to 36) and letter"},
      {TFasField::RunwayLetter, "x", "runway letter 'X' is not R, C, L or none"},
      {TFasField::Route, "z", ""},
      {TFasField::Route, " ", ""},
      {TFasField::Route, "ZZ", "route indicator 'ZZ' is not a blank or one letter"},
      {TFasField::OperationType, "", ""},
      {TFasField::OperationType, "1.0", "operation type '1.0' is not a whole number"},
      {TFasField::Provider, "", "SBAS provider is missing"},
      {TFasField::LtpHeight, "72,6", "LTP height '72,6' has a comma: decimals follow a full stop"},
      {TFasField::LtpHeight, "seventy", "LTP height 'seventy' is not a number"},
      {TFasField::Tch, "30 yd", "TCH '30 yd' has a unit that is neither ft nor m"},
      {TFasField::Tch, "9 m", "TCH '9 m' is not in the TCH unit given (ft)"},
      {TFasField::TchUnits, "inch", "TCH unit 'inch' is neither ft nor m"},
      {TFasField::LtpLat, "4427.8661N",
       "LTP latitude '4427.8661N' has 4 digits before the full stop: write decimal "
       "degrees (44.464435), DDMMSS.ssss (442751.9665N) or degrees, minutes and "
       "seconds apart (44 27 51.9665 N)"},
  };
  for (const TEdit& edit : edits) {
    TFasEntry e = EntryOf(RealKbtv);
    e[edit.Field] = std::string(edit.Text);
    // Starting from the KBTV entry each time, a refusal row expects that refusal and nothing else.
    const TFasEncoding enc = EncodeFasEntry(e);
    if (edit.Refusal.empty()) {
      EXPECT_TRUE(enc.Ok()) << edit.Text << ": " << enc.Refusals[0].Text;
    } else {
      EXPECT_EQ(Texts(enc.Refusals), std::vector<std::string>{std::string(edit.Refusal)}) << edit.Text;
    }
  }

  // Round trip of the tolerant forms: the decoder reads back upper case, identifiers padded with
  // blanks to 4 characters and the runway number padded to two digits.
  TFasEntry e = EntryOf(RealKbtv);
  e[TFasField::Airport] = "02a";
  e[TFasField::PathIdent] = "e1";
  e[TFasField::Runway] = "9R";
  e[TFasField::RunwayLetter] = "";
  e[TFasField::Route] = "z";
  TFasEncoding enc = EncodeFasEntry(e);
  ASSERT_TRUE(enc.Ok());
  const TFASDBInfo back(enc.Hex);
  EXPECT_EQ(back.AirportIdent(), "02A ");
  EXPECT_EQ(back.PathIdent(), "E1  ");
  EXPECT_EQ(back.RunwayText(), "09R");
  EXPECT_EQ(back.RouteIndicator(), "Z");

  // The letter may be given in both places when they agree.
  e[TFasField::RunwayLetter] = "R";
  EXPECT_TRUE(EncodeFasEntry(e).Ok());
  e[TFasField::RunwayLetter] = "L";
  EXPECT_EQ(Texts(EncodeFasEntry(e).Refusals),
            std::vector<std::string>{"runway letter 'L' differs from the letter of runway '9R'"});

  // Without a unit anywhere the TCH is not guessed.
  e = EntryOf(RealKbtv);
  e[TFasField::TchUnits] = "";
  enc = EncodeFasEntry(e);
  ASSERT_EQ(enc.Refusals.size(), 1u);
  EXPECT_EQ(enc.Refusals[0].Text, "TCH unit is missing (ft or m)");
  EXPECT_TRUE(enc.Refusals[0].Missing);
}

// Every refusal is told, each on its own field, in field order.
TEST(FasEncoder, EveryRefusalIsToldAtOnce) {
  // Only the provider and two latitudes are given. Every missing required field is refused, each
  // with Missing set, in field order. Fields that may be blank, such as operation type, do not
  // appear.
  TFasEntry e;
  e[TFasField::Provider] = "1";
  e[TFasField::LtpLat] = "44.5";
  e[TFasField::FpapLat] = "44.51";
  const TFasEncoding enc = EncodeFasEntry(e);
  std::vector<TFasField> fields;
  for (const TFasRefusal& r : enc.Refusals) {
    fields.push_back(r.Field);
    EXPECT_TRUE(r.Missing) << r.Text;
  }
  EXPECT_EQ(fields,
            (std::vector<TFasField>{TFasField::Airport, TFasField::Runway, TFasField::PathIdent, TFasField::LtpLon,
                                    TFasField::LtpHeight, TFasField::FpapLon, TFasField::Tch, TFasField::Gpa,
                                    TFasField::CourseWidth, TFasField::LengthOffset, TFasField::Hal, TFasField::Val}));
}

TEST(FasEncoder, FieldKeysAreThoseOfDecodeJson) {
  // Every field's key maps back to that field, so JSON from the decoder can be read into an entry.
  for (std::size_t i = 0; i < FasFieldCount; ++i) {
    const TFasFieldInfo& info = FasFieldInfo(static_cast<TFasField>(i));
    EXPECT_EQ(FasFieldOfKey(info.Key), info.Field);
  }
  // The decoder's "crc" key is also accepted as the published CRC, while a key that names no field
  // gives no value.
  EXPECT_EQ(FasFieldOfKey("crc"), TFasField::PublishedCrc);
  EXPECT_FALSE(FasFieldOfKey("tchFeet").has_value());
}

TEST(FasEncoder, PublishedRowsAreTheValuesOnTheirGrids) {
  const std::vector<TFasPublishedRow> rows = FasPublishedRows(EncodeFasEntry(EntryOf(RealLsgc)));
  // An SBAS block has 22 rows: 19 shared fields, then HAL, VAL and the CRC.
  ASSERT_EQ(rows.size(), 22u);
  const std::vector<std::vector<std::string>> expected = {
      {"Operation type", "0 (straight-in)", ""},
      {"SBAS service provider", "1 (EGNOS)", ""},
      {"Airport identifier", "LSGC", ""},
      {"Runway number", "24", ""},
      {"Runway letter", "0 (none)", ""},
      {"Approach performance designator", "0 (APV)", ""},
      {"Route indicator", "blank", ""},
      {"Reference path data selector", "0", ""},
      {"Reference path identifier", "E24A", ""},
      {"LTP/FTP latitude", "470511.0200N", ""},
      {"LTP/FTP longitude", "0064752.8800E", ""},
      {"LTP/FTP ellipsoidal height", "1068.6", "m"},
      {"FPAP latitude", "470438.9720N", ""},
      {"FPAP longitude", "0064647.6460E", ""},
      {"Threshold crossing height", "15.00", "m"},
      {"TCH units selector", "1 (metres)", ""},
      {"Glide path angle", "3.50", "\xB0"},
      {"Course width at threshold", "105.00", "m"},
      {"Length offset", "736", "m"},
      {"Horizontal alert limit (HAL)", "40.0", "m"},
      {"Vertical alert limit (VAL)", "50.0", "m"},
      {"CRC remainder", "1D00D43F", ""},
  };
  for (std::size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ((std::vector<std::string>{rows[i].Name, rows[i].Value, rows[i].Unit}), expected[i]);
  }
  // The coordinate rows are the decoder's own row texts.
  const TFASDBInfo block(RealLsgc);
  EXPECT_EQ(rows[9].Value, block.ParamText(9));
  EXPECT_EQ(rows[13].Value, block.ParamText(13));
}

// ---- GBAS blocks and data sets -----------------------------------------------------------

// Each kind gives back its own digits from its decoded values, and its CRC
// is that of the block's bytes, whatever a data set's limits say.
TEST(GbasEncoder, DecodedValuesOfEveryKindGiveTheSameDigits) {
  // Each kind has its own byte count, so Bytes must be half the hex length of its own block. The
  // data set shares its CRC with the plain GBAS block because the CRC ends before FASVAL and
  // FASLAL.
  const struct {
    std::string_view hex;
    TFasKind kind;
    std::string_view crc;
  } cases[] = {
      {Gbas, TFasKind::Gbas, "967BED38"},
      {GbasMissedApproach, TFasKind::Gbas, "D9EC0EB6"},
      {GbasDataSet, TFasKind::GbasDataSet, "967BED38"},
      {GbasDataSetDoNotUse, TFasKind::GbasDataSet, "967BED38"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.hex);
    const TFasEncoding enc = EncodeFasEntry(EntryOf(c.hex));
    EXPECT_TRUE(enc.Ok()) << (enc.Refusals.empty() ? "" : enc.Refusals[0].Text);
    EXPECT_EQ(enc.Kind, c.kind);
    EXPECT_EQ(enc.Hex, c.hex);
    EXPECT_EQ(enc.Bytes.size(), c.hex.size() / 2);
    EXPECT_EQ(enc.CalcCrc, c.crc);
    EXPECT_EQ(enc.CrcMatches, true);
    EXPECT_TRUE(enc.Notes.empty());
  }
}

// The values of the SBAS twin, made GBAS, give the block written out byte by
// byte: the same fields without HAL and VAL, the CRC over 34 bytes.
TEST(GbasEncoder, TheSbasTwinsValuesMadeGbas) {
  // Starting from the SBAS twin, HAL, VAL and the CRC are cleared because a GBAS block has no HAL
  // or VAL and the CRC changes; the GBAS codes are then set.
  TFasEntry e = EntryOf(GbasTwin);
  e[TFasField::Kind] = "gbas";  // any letter case
  e[TFasField::Hal].clear();
  e[TFasField::Val].clear();
  e[TFasField::PublishedCrc].clear();
  e[TFasField::Provider] = "14";
  e[TFasField::Designator] = "1";
  e[TFasField::PathSelector] = "5";
  e[TFasField::PathIdent] = "G09Z";
  EXPECT_EQ(EncodeFasEntry(e).Hex, Gbas);
  // The same values plus the two limits, with the kind switched to the data set, give the data set
  // block.
  e[TFasField::Kind] = "GBAS Type 4";
  e[TFasField::FasVal] = "10";
  e[TFasField::FasLal] = "40";
  EXPECT_EQ(EncodeFasEntry(e).Hex, GbasDataSet);  // the data set length defaults to 41
}

// Each kind checks the fields it has and refuses those it has not.
TEST(GbasEncoder, EachKindChecksItsOwnFields) {
  const std::string gbasHas = " is given, but a GBAS block has none: ";
  const struct {
    std::string_view block;
    TEdit edit;
  } cases[] = {
      {Gbas, {TFasField::OperationType, "2", ""}},
      {Gbas,
       {TFasField::OperationType, "3",
        "operation type 3 is spare: a GBAS final approach segment is 0 (straight-in), 1 (terminal area path) or 2 "
        "(missed approach)"}},
      {Gbas, {TFasField::Designator, "7", ""}},
      {Gbas, {TFasField::Designator, "8", "approach performance designator 8 is outside 0..7"}},
      {Gbas, {TFasField::PathSelector, "48", ""}},
      {Gbas, {TFasField::PathSelector, "49", "reference path data selector 49 is outside 0..48"}},
      {Gbas, {TFasField::Hal, "40", "HAL is given, but a GBAS block has none: HAL and VAL belong to an SBAS block"}},
      {Gbas, {TFasField::Val, " ", ""}},  // blanks are nothing given
      {Gbas,
       {TFasField::FasVal, "10",
        "FASVAL is given, but a GBAS block has none: it belongs to a GBAS Type 4 FAS data set"}},
      {Gbas,
       {TFasField::DataSetLength, "41",
        "data set length is given, but a GBAS block has none: it belongs to a GBAS Type 4 FAS data set"}},
      {GbasDataSet,
       {TFasField::Val, "50", "VAL is given, but a GBAS block has none: HAL and VAL belong to an SBAS block"}},
      {GbasDataSet, {TFasField::FasVal, "25.4", ""}},
      {GbasDataSet, {TFasField::FasVal, "25.45", "FASVAL 25.45 m is outside 0.0..25.4 m"}},
      {GbasDataSet, {TFasField::FasVal, "-0.1", "FASVAL -0.1 m is outside 0.0..25.4 m"}},
      {GbasDataSet, {TFasField::FasVal, "Do Not Use", ""}},
      {GbasDataSet, {TFasField::FasVal, "", "FASVAL is missing"}},
      {GbasDataSet, {TFasField::FasLal, "50.8", ""}},
      {GbasDataSet, {TFasField::FasLal, "50.9", "FASLAL 50.9 m is outside 0.0..50.8 m"}},
      {GbasDataSet, {TFasField::FasLal, "ten", "FASLAL 'ten' is not a number"}},
      {GbasDataSet, {TFasField::DataSetLength, "", ""}},
      {GbasDataSet,
       {TFasField::DataSetLength, "39",
        "data set length 39 is not 41: a FAS data set of a block, FASVAL and FASLAL is 41 bytes"}},
      {Worked,
       {TFasField::FasLal, "40",
        "FASLAL is given, but an SBAS block has none: it belongs to a GBAS Type 4 FAS data set"}},
      {Worked, {TFasField::Kind, "sbas", ""}},
      // An unknown kind is the only refusal: which fields belong is not known.
      {Worked, {TFasField::Kind, "GLS", "kind 'GLS' is not SBAS, GBAS or GBAS Type 4"}},
      {GbasDataSet, {TFasField::Kind, "GBAS Type 3", "kind 'GBAS Type 3' is not SBAS, GBAS or GBAS Type 4"}},
  };
  for (const auto& c : cases) {
    const TEdit& edit = c.edit;
    // The first four hex digits tell the blocks apart in a failure trace.
    SCOPED_TRACE(std::string(c.block.substr(0, 4)) + " " + std::string(edit.Text));
    TFasEntry e = EntryOf(c.block);
    e[edit.Field] = std::string(edit.Text);
    const TFasEncoding enc = EncodeFasEntry(e);
    if (edit.Refusal.empty()) {
      EXPECT_TRUE(enc.Ok()) << enc.Refusals[0].Text;
      // An accepted edit keeps the kind, so the length of the hex matches the block's own.
      EXPECT_EQ(enc.Hex.size(), c.block.size());
    } else {
      // ASSERT because the Field check below reads the first refusal.
      ASSERT_EQ(Texts(enc.Refusals), std::vector<std::string>{std::string(edit.Refusal)});
      EXPECT_EQ(enc.Refusals[0].Field, edit.Field);
      EXPECT_TRUE(enc.Hex.empty());
    }
  }
}

// FASVAL and FASLAL go on their grids with a note; "do not use" is all ones.
// Neither changes the block's CRC, which lies before them.
TEST(GbasEncoder, LimitsOnTheirGridsOrDoNotUse) {
  // FASVAL 10.05 is a half on the 0.1 m grid and goes up to 10.1; FASLAL 40.1 lies between values
  // of the 0.2 m grid and rounds up to 40.2. Only the last two bytes, four hex digits, change.
  TFasEntry e = EntryOf(GbasDataSet);
  e[TFasField::PublishedCrc].clear();
  e[TFasField::FasVal] = "10.05";
  e[TFasField::FasLal] = "40.1";
  const TFasEncoding rounded = EncodeFasEntry(e);
  EXPECT_EQ(Texts(rounded.Notes),
            (std::vector<std::string>{"FASVAL 10.05 m rounded to 10.1 m", "FASLAL 40.1 m rounded to 40.2 m"}));
  EXPECT_EQ(rounded.Hex, std::string(GbasDataSet.substr(0, 78)) + "65C9");
  // The CRC stays that of the block, since the limits lie after the bytes it covers.
  EXPECT_EQ(rounded.CalcCrc, "967BED38");

  e[TFasField::FasVal] = "0";
  // "Do not use" is read with any case and surrounding blanks and becomes the all-ones byte.
  e[TFasField::FasLal] = " do not use ";
  EXPECT_EQ(EncodeFasEntry(e).Hex, std::string(GbasDataSet.substr(0, 78)) + "00FF");

  // The published rows name the GBAS meanings and the data set's own rows.
  const std::vector<TFasPublishedRow> rows = FasPublishedRows(EncodeFasEntry(EntryOf(GbasDataSetDoNotUse)));
  std::vector<std::vector<std::string>> shown;
  for (const TFasPublishedRow& r : rows) shown.push_back({r.Name, r.Value, r.Unit});
  // A data set has 23 rows: the 19 shared ones, then data set length, FASVAL, FASLAL and the CRC.
  // A plain GBAS block has 20: the shared ones and the CRC.
  ASSERT_EQ(shown.size(), 23u);
  EXPECT_EQ(shown[0], (std::vector<std::string>{"Operation type", "0 (straight-in)", ""}));
  // The same designator code is named by its GBAS meaning rather than the SBAS one.
  EXPECT_EQ(shown[5], (std::vector<std::string>{"Approach performance designator", "1 (GAST C)", ""}));
  EXPECT_EQ(shown[18][0], "Length offset");
  EXPECT_EQ(std::vector<std::vector<std::string>>(shown.begin() + 19, shown.end()),
            (std::vector<std::vector<std::string>>{{"FAS data set length", "41", "bytes"},
                                                   {"FAS vertical alert limit (FASVAL)", "do not use", ""},
                                                   {"FAS lateral alert limit (FASLAL)", "do not use", ""},
                                                   {"CRC remainder", "967BED38", ""}}));
  // Row 20 is FASVAL, shown on its 0.1 m grid.
  EXPECT_EQ(FasPublishedRows(EncodeFasEntry(EntryOf(GbasDataSet)))[20].Value, "10.0");
  EXPECT_EQ(FasPublishedRows(EncodeFasEntry(EntryOf(Gbas))).size(), 20u);  // no HAL, VAL or data set rows
}

}  // namespace
