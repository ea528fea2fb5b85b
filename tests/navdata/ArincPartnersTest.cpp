#include "navdata/ArincPartners.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "common/ArincRecords.h"
#include "common/PartnerRecords.h"
#include "navdata/ArincFileReader.h"
#include "navdata/ArincListing.h"

namespace {

using namespace partnerrecords;
using arincrecords::Edited;

// ---- The records -----------------------------------------------------------------------

TEST(PartnerRecords, TheRealRecordsReadAsTheirPublishedValues) {
  const std::optional<TAirportFacts> bos = ReadAirportRecord(KbosAirport, 1);
  ASSERT_TRUE(bos);
  EXPECT_EQ(bos->VariationTenths, -150);  // W0150
  EXPECT_FALSE(bos->TrueNorth);
  EXPECT_EQ(bos->ElevationFeet, 19);
  EXPECT_EQ(ReadAirportRecord(KseaAirport, 1)->VariationTenths, 160);  // E0160

  const std::optional<TRunwayFacts> rw = ReadRunwayRecord(KbosRunway, 14);
  ASSERT_TRUE(rw);
  EXPECT_EQ(rw->Line, 14);
  EXPECT_EQ(rw->Runway, "RW04R");
  EXPECT_EQ(rw->LengthFeet, 10006);
  EXPECT_EQ(rw->BearingTenths, 350);
  EXPECT_FALSE(rw->BearingTrue);
  EXPECT_EQ(rw->LatCentiSeconds, ((42 * 60 + 21) * 60 + 14) * 100 + 55);
  EXPECT_EQ(rw->LonCentiSeconds, -(((71 * 60 + 0) * 60 + 37) * 100 + 27));
  EXPECT_EQ(rw->EllipsoidalTenths, -223);
  EXPECT_EQ(rw->ElevationFeet, 18);
  EXPECT_EQ(rw->DisplacementFeet, 1155);
  EXPECT_EQ(rw->TchFeet, 51);
  EXPECT_EQ(rw->TchIndicator, 'I');
  const std::optional<TRunwayFacts> sea = ReadRunwayRecord(KseaRunway, 2);
  EXPECT_EQ(sea->EllipsoidalTenths, 1079);
  EXPECT_EQ(sea->DisplacementFeet, 0);

  const std::optional<TApproachLegFacts> map = ReadApproachLeg(KbosLegs[6], 8);
  ASSERT_TRUE(map);
  EXPECT_EQ(map->ApproachId, "R04R");
  EXPECT_EQ(map->RouteType, 'R');
  EXPECT_EQ(map->Fix, "RW04R");
  EXPECT_TRUE(map->RunwayFix);
  EXPECT_EQ(map->Description, 'M');
  EXPECT_EQ(map->VerticalAngleHundredths, 300);
  EXPECT_EQ(map->AltitudeDescription, ' ');
  EXPECT_EQ(map->AltitudeFeet, 69);
  EXPECT_EQ(map->Cycle, "2004");
  // The first missed approach leg has no fix and no angle.
  const std::optional<TApproachLegFacts> missed = ReadApproachLeg(KbosLegs[7], 9);
  EXPECT_EQ(missed->Fix, "");
  EXPECT_FALSE(missed->RunwayFix);
  EXPECT_FALSE(missed->VerticalAngleHundredths);

  const std::optional<TServiceLevelFacts> service = ReadServiceLevel(KbosService, 7);
  ASSERT_TRUE(service);
  EXPECT_EQ(service->ApproachId, "R04R");
  EXPECT_EQ(service->Authorized, 'A');
  EXPECT_EQ(service->Service, "LPV");
  EXPECT_TRUE(service->NeedsPathPoint());
}

// The waypoint records (PC, EA) as the FAA writes them, the airport's datum,
// and a leg's altitude 2 and GNSS/FMS indicator.
TEST(PartnerRecords, TheWaypointsAndVerticalPathFieldsReadAsPublished) {
  const std::optional<TWaypointFacts> cesal = ReadWaypointRecord(KbtvWaypoints[0], 3);
  ASSERT_TRUE(cesal);
  EXPECT_EQ(cesal->Ident, "CESAL");
  EXPECT_EQ(cesal->Region, "K6PC");
  EXPECT_EQ(cesal->LatCentiSeconds, ((44 * 60 + 23) * 60 + 7) * 100 + 54);
  EXPECT_EQ(cesal->LonCentiSeconds, -(((73 * 60 + 8) * 60 + 4) * 100 + 26));
  const std::optional<TWaypointFacts> winla = ReadWaypointRecord(WinlaEnroute, 1);
  ASSERT_TRUE(winla);
  EXPECT_EQ(winla->Ident, "WINLA");
  EXPECT_EQ(winla->Region, "K6EA");
  EXPECT_EQ(winla->LatCentiSeconds, ((44 * 60 + 17) * 60 + 31) * 100 + 58);
  EXPECT_EQ(winla->LonCentiSeconds, -(((73 * 60 + 12) * 60 + 6) * 100 + 66));
  EXPECT_EQ(ClassifyPartnerLine(Edited(WinlaEnroute, 22, "2")), TPartnerLineKind::Other);  // a continuation

  EXPECT_EQ(ReadAirportRecord(KbtvAirport, 1)->Datum, "NAR");
  const std::optional<TApproachLegFacts> obrie = ReadApproachLeg(KbtvLegs[3], 13);
  ASSERT_TRUE(obrie);
  EXPECT_EQ(obrie->FixRegion, "K6PC");
  EXPECT_EQ(obrie->AltitudeDescription, 'V');
  EXPECT_EQ(obrie->AltitudeFeet, 1280);
  EXPECT_EQ(obrie->Altitude2Feet, 1283);
  EXPECT_EQ(obrie->GnssFms, 'A');
}

TEST(PartnerRecords, EachKindByItsColumns) {
  struct TCase {
    std::string Line;
    TPartnerLineKind Kind;
  };
  const TCase cases[] = {
      {std::string(KbosAirport), TPartnerLineKind::Airport},
      {Edited(KbosAirport, 22, "2"), TPartnerLineKind::Other},  // an airport continuation
      {std::string(KbosRunway), TPartnerLineKind::Runway},
      {std::string(KbosLegs[4]), TPartnerLineKind::ApproachLeg},  // column 39 "1" is a primary
      {std::string(KbosService), TPartnerLineKind::ServiceLevel},
      {Edited(KbosService, 40, "A"), TPartnerLineKind::Other},  // another application type
      {Edited(KbosRunway, 5, "H"), TPartnerLineKind::Other},    // a heliport's
      {std::string(KbosPathPoint), TPartnerLineKind::Other},
      {"HDR01FAACIFP18", TPartnerLineKind::Other},
      {"", TPartnerLineKind::Other},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Line);
    EXPECT_EQ(ClassifyPartnerLine(c.Line), c.Kind);
  }
}

// A field not written as the layout says is left out; so is one a short line lacks.
TEST(PartnerRecords, FieldsNotWrittenAsTheLayoutSaysAreLeftOut) {
  EXPECT_FALSE(ReadAirportRecord(Edited(KbosAirport, 52, "X0150"), 1)->VariationTenths);
  EXPECT_FALSE(ReadAirportRecord(Edited(KbosAirport, 57, "0001 "), 1)->ElevationFeet);
  EXPECT_EQ(ReadAirportRecord(Edited(KbosAirport, 57, "-0012"), 1)->ElevationFeet, -12);
  // T: the airport's elements are referenced to true north.
  const std::optional<TAirportFacts> trueNorth = ReadAirportRecord(Edited(KbosAirport, 52, "T0000"), 1);
  EXPECT_TRUE(trueNorth->TrueNorth);
  EXPECT_EQ(trueNorth->VariationTenths, 0);

  EXPECT_FALSE(ReadRunwayRecord(Edited(KbosRunway, 33, "N42216055"), 1)->LatCentiSeconds);  // 60 seconds
  EXPECT_FALSE(ReadRunwayRecord(Edited(KbosRunway, 42, "X071003727"), 1)->LonCentiSeconds);
  EXPECT_FALSE(ReadRunwayRecord(Edited(KbosRunway, 61, " 00223"), 1)->EllipsoidalTenths);
  EXPECT_FALSE(ReadRunwayRecord(KbosRunway.substr(0, 60), 1)->EllipsoidalTenths);
  // A true bearing: three digits and T.
  const std::optional<TRunwayFacts> trueBearing = ReadRunwayRecord(Edited(KbosRunway, 28, "020T"), 1);
  EXPECT_EQ(trueBearing->BearingTenths, 200);
  EXPECT_TRUE(trueBearing->BearingTrue);
  // Supplement 20 on: the TCH in 96-98, 76-77 blank.
  EXPECT_EQ(ReadRunwayRecord(Edited(Edited(KbosRunway, 76, "  "), 96, "052"), 1)->TchFeet, 52);
  EXPECT_FALSE(ReadRunwayRecord(Edited(KbosRunway, 76, "  "), 1)->TchFeet);

  // " 000" is no published angle, not a level path.
  EXPECT_FALSE(ReadApproachLeg(Edited(KbosLegs[6], 103, " 000"), 1)->VerticalAngleHundredths);
  EXPECT_FALSE(ReadApproachLeg(Edited(KbosLegs[6], 85, "FL180"), 1)->AltitudeFeet);
}

// ---- One pass over a file -------------------------------------------------------------

struct TScan {
  std::vector<TArincEntry> Entries;
  std::vector<TApproachWithoutPathPoint> Approaches;
  std::vector<std::string> Order;  // "entry 17", "approach 7", in the order handed over
};

TScan Scan(const std::vector<std::string>& lines) {
  TScan scan;
  std::istringstream in(FileOf(lines));
  ScanArincFile(
      in,
      [&scan](TArincEntry&& e) {
        scan.Order.push_back("entry " + std::to_string(e.Line));
        scan.Entries.push_back(std::move(e));
      },
      [&scan](TApproachWithoutPathPoint&& a) {
        scan.Order.push_back("approach " + std::to_string(a.Service.Line));
        scan.Approaches.push_back(std::move(a));
      });
  return scan;
}

// Each partner is the one of the record's airport, runway and approach, found
// whether it comes before or after the path point record.
TEST(ArincFileReader, JoinsEachPathPointRecordWithItsAirportRunwayAndApproach) {
  std::vector<std::string> lines = KbosLines();  // PA, PF..., PG, PP
  const std::vector<std::string> kbos = lines;
  for (const std::string& line : KseaLines()) lines.push_back(line);
  const TScan scan = Scan(lines);
  ASSERT_EQ(scan.Entries.size(), 2u);
  const TArincEntry& bos = scan.Entries[0];
  ASSERT_TRUE(bos.Partners);
  EXPECT_EQ(bos.Partners->Airport->Line, 1);
  EXPECT_EQ(bos.Partners->Runway->Line, 14);
  EXPECT_EQ(bos.Partners->FinalLeg->Line, 9);  // the missed approach point, not the runway's other legs
  EXPECT_EQ(bos.Partners->Service->Line, 7);
  EXPECT_TRUE(MissingPartners(*bos.Partners).empty());
  ASSERT_TRUE(bos.Continuation);
  EXPECT_EQ(bos.Continuation->LtpOrthoHeight, 57);
  // KSEA's records give an airport and a runway, no approach legs: KBOS's are not taken.
  const TArincEntry& sea = scan.Entries[1];
  EXPECT_EQ(sea.Partners->Airport->VariationTenths, 160);
  EXPECT_EQ(sea.Partners->Runway->Runway, "RW16C");
  EXPECT_EQ(MissingPartners(*sea.Partners), (std::vector<std::string_view>{"PF", "PF-W"}));
  EXPECT_TRUE(scan.Approaches.empty());

  // The runway before the legs, the path point record first: the same partners.
  const std::vector<std::string> reordered = {kbos[14], kbos[15], kbos[13], kbos[0], kbos[8], kbos[5], kbos[6]};
  const TScan other = Scan(reordered);
  ASSERT_EQ(other.Entries.size(), 1u);
  EXPECT_TRUE(MissingPartners(*other.Entries[0].Partners).empty());
  EXPECT_EQ(other.Entries[0].Partners->FinalLeg->Fix, "RW04R");
}

// The final segment of an approach, from its final approach fix to its missed
// approach point, each fix with its waypoint record: a terminal waypoint of the
// airport, or an en-route waypoint read before the airport.
TEST(ArincFileReader, GivesTheFinalSegmentWithItsFixesAndTheOtherRunways) {
  const TScan scan = Scan(KbtvLines());
  ASSERT_EQ(scan.Entries.size(), 3u);
  const TPathPointPartners& r01 = *scan.Entries[0].Partners;
  ASSERT_EQ(r01.FinalSegment.size(), 3u);
  EXPECT_EQ(r01.FinalSegment[0].Leg.Fix, "CESAL");
  EXPECT_EQ(r01.FinalSegment[0].Waypoint->Line, 2);
  EXPECT_EQ(r01.FinalSegment[1].Leg.Fix, "OBRIE");
  EXPECT_EQ(r01.FinalSegment[1].Waypoint->Line, 7);
  EXPECT_EQ(r01.FinalSegment[2].Leg.Fix, "RW01");
  EXPECT_FALSE(r01.FinalSegment[2].Waypoint);
  ASSERT_EQ(r01.OtherRunways.size(), 3u);
  EXPECT_EQ(r01.OtherRunways[1].Runway, "RW19");

  // OBRIE as an en-route waypoint: found in the en-route records before the airport.
  std::vector<std::string> lines = EditedLine(KbtvLines(), "SUSAP KBTVK6FR01   R      021", 35, "K6EA");
  std::erase_if(lines, [](const std::string& l) { return l.starts_with("SUSAP KBTVK6COBRIE"); });
  lines.insert(lines.begin(), Edited(Edited(WinlaEnroute, 14, "OBRIE"), 33, "N44254344W073083702"));
  const TScan enroute = Scan(lines);
  const TFinalSegmentLeg& obrie = enroute.Entries[0].Partners->FinalSegment[1];
  ASSERT_TRUE(obrie.Waypoint);
  EXPECT_EQ(obrie.Waypoint->Region, "K6EA");
  EXPECT_EQ(obrie.Waypoint->Line, 1);
}

// What the checks get of an entry, lines aside: its key, block, continuation and partners.
std::string Facts(const TArincEntry& e) {
  std::string text = ArincEntryLabel(e) + " " + e.BlockHex + " " + e.Fault;
  if (e.Continuation) text += " " + e.Continuation->ApproachType + std::to_string(*e.Continuation->LtpOrthoHeight);
  if (e.Partners) {
    const TPathPointPartners p = WithoutLines(*e.Partners);
    text += " [" + PartnersNote(p, ",") + "]";
    if (p.Runway) text += " " + p.Runway->Runway + std::to_string(*p.Runway->LatCentiSeconds);
    if (p.FinalLeg) text += " " + p.FinalLeg->Fix;
    if (p.Service) text += " " + p.Service->Service;
  }
  return text;
}

// The facts of every entry and approach that a reader hands over for Inputs,
// one input after the other, sorted.
std::vector<std::string> JoinedFacts(const std::vector<std::vector<std::string>>& inputs) {
  std::vector<std::string> facts;
  TArincFileReader reader(
      true, [&facts](TArincEntry&& e) { facts.push_back(Facts(e)); },
      [&facts](TApproachWithoutPathPoint&& a) { facts.push_back("no path point " + a.ApproachId + " " + a.Runway); });
  for (std::size_t i = 0; i < inputs.size(); ++i) {
    if (i > 0) reader.NextInput();
    for (std::size_t n = 0; n < inputs[i].size(); ++n) reader.Line(inputs[i][n], static_cast<std::int64_t>(n + 1));
  }
  reader.Finish();
  std::sort(facts.begin(), facts.end());
  return facts;
}

// The database is the whole input, whatever its order and however many inputs
// carry it: the real KBOS, KSEA and KBTV records give every path point record
// the same partners, and tell the same approach without its block (a level of
// service LPV for R22L, made up), grouped by airport, with the partners after
// the path point records, split over two inputs within an airport, and with a
// line that is no record between an airport's records and between a path
// point record and its continuation.
TEST(ArincFileReader, TheDatabaseIsTheWholeInputInAnyOrder) {
  std::vector<std::string> grouped = KbosLines();
  grouped.insert(grouped.begin() + 7, Edited(std::string(KbosService), 14, "R22L  "));
  for (const std::string& line : KseaLines()) grouped.push_back(line);
  for (std::size_t i = 0; i < 3; ++i) {
    grouped.emplace_back(realrecords::Records[i].Primary);
    grouped.emplace_back(realrecords::Records[i].Continuation);
  }
  const std::vector<std::string> expected = JoinedFacts({grouped});
  ASSERT_EQ(expected.size(), 6u);
  EXPECT_EQ(expected.back(), "no path point R22L ");  // no legs of its own
  EXPECT_TRUE(expected[0].starts_with("KBOS R04R RW04R")) << expected[0];
  EXPECT_NE(expected[0].find("[] RW04R"), std::string::npos) << expected[0];

  std::vector<std::string> pathPoints;
  std::vector<std::string> partners;
  for (const std::string& line : grouped) (line[12] == 'P' ? pathPoints : partners).push_back(line);
  std::vector<std::string> partnersAfter = pathPoints;
  partnersAfter.insert(partnersAfter.end(), partners.begin(), partners.end());
  std::vector<std::string> withNotes = grouped;
  const std::string note = "Supplementary note: the legs of R04R follow";
  withNotes.insert(withNotes.begin() + 3, note);
  const auto continuation = std::find(withNotes.begin(), withNotes.end(), std::string(KbosContinuation));
  withNotes.insert(continuation, note);  // between KBOS's path point record and its continuation

  EXPECT_EQ(JoinedFacts({partnersAfter}), expected);
  EXPECT_EQ(JoinedFacts({pathPoints, partners}), expected);
  EXPECT_EQ(JoinedFacts({partners, pathPoints}), expected);
  EXPECT_EQ(JoinedFacts({{grouped.begin(), grouped.begin() + 5}, {grouped.begin() + 5, grouped.end()}}), expected);
  EXPECT_EQ(JoinedFacts({withNotes}), expected);
}

// Only a line that reads as a record takes part; each other line is told once
// by its number, a header record not at all.
TEST(ArincFileReader, PassesOverLinesThatAreNoRecords) {
  EXPECT_EQ(ArincRecordKindOf(KbosAirport), TArincRecordKind::Record);
  EXPECT_EQ(ArincRecordKindOf(KbosPathPoint), TArincRecordKind::Record);
  EXPECT_EQ(ArincRecordKindOf("SUSAEAENRT ABBOT K30    0W     N41000000W073000000"), TArincRecordKind::Record);
  EXPECT_EQ(ArincRecordKindOf("HDR01FAACIFP18      001P013203"), TArincRecordKind::Header);
  for (const std::string_view other :
       {std::string_view("Supplementary note: KBOS"), std::string_view("Tailored by the data house"),
        std::string_view(""), std::string_view("SUSAP KBOSK6X"), std::string_view("SUSAP KBOS"),
        std::string_view("XUSAP KBOSK6ABOS     0     100YHN42214660W071002300W015000019")}) {
    EXPECT_EQ(ArincRecordKindOf(other), TArincRecordKind::Other) << other;
  }
  EXPECT_EQ(ArincRecordKindOf(std::string(KbosAirport) + "X"), TArincRecordKind::Other);  // 133 columns

  std::vector<std::int64_t> noted;
  TArincFileReader reader(
      true, [](TArincEntry&&) {}, {}, [&noted](std::int64_t line, int input) { noted.push_back(line * 10 + input); });
  reader.Line("HDR01FAACIFP18", 1);
  reader.Line(KbosAirport, 2);
  reader.Line("Supplementary note", 3);
  reader.NextInput();
  reader.Line("", 1);
  reader.Finish();
  EXPECT_EQ(noted, (std::vector<std::int64_t>{30, 11}));
}

// A block for runway 01 whose runway record is referenced to true north
// ("RW01T", which the block cannot code) is joined to it when the file has no RW01.
TEST(ArincFileReader, JoinsATrueBearingRunway) {
  const std::string runway = Edited(std::string(KbosRunway), 14, "RW04T");
  const std::string pathPoint = Edited(std::string(KbosPathPoint), 20, "RW04 ");
  const TScan scan = Scan({runway, pathPoint});
  ASSERT_EQ(scan.Entries.size(), 1u);
  ASSERT_TRUE(scan.Entries[0].Partners->Runway);
  EXPECT_EQ(scan.Entries[0].Partners->Runway->Runway, "RW04T");
  // Its own record first.
  const TScan both = Scan({runway, Edited(std::string(KbosRunway), 14, "RW04 "), pathPoint});
  EXPECT_EQ(both.Entries[0].Partners->Runway->Runway, "RW04");
}

// An approach whose level of service needs a FAS data block, without a path
// point record of its identifier, goes out by the line of its level of service.
TEST(ArincFileReader, TellsApproachesWithoutTheirPathPointRecord) {
  std::vector<std::string> lines = EditedLine(KbosLines(), "SUSAP KBOSK6PR04R", 14, "R04L  ");
  const TScan scan = Scan(lines);
  ASSERT_EQ(scan.Approaches.size(), 1u);
  EXPECT_EQ(scan.Order, (std::vector<std::string>{"approach 7", "entry 15"}));
  const TApproachWithoutPathPoint& a = scan.Approaches[0];
  EXPECT_EQ(a.Airport, "KBOS");
  EXPECT_EQ(a.ApproachId, "R04R");
  EXPECT_EQ(a.Runway, "RW04R");
  EXPECT_EQ(a.Service.Service, "LPV");
  EXPECT_EQ(NoPathPointText(a), "KBOS R04R (line 7): no path point record, although the level of service says LPV");
  // The record of approach R04L finds no legs of its own.
  EXPECT_EQ(MissingPartners(*scan.Entries[0].Partners), (std::vector<std::string_view>{"PF", "PF-W"}));

  // LNAV service only (N), or a path point record of its own: nothing to tell.
  EXPECT_TRUE(Scan(EditedLine(lines, "SUSAP KBOSK6FR04R  R      020MILTTK6PC2", 41, "N")).Approaches.empty());
  EXPECT_TRUE(Scan(KbosLines()).Approaches.empty());
}

// Without partners, the reader hands each entry over as the joiner does: at
// once, with no partners looked for.
TEST(ArincFileReader, WithoutPartnersEntriesGoOutAsSoonAsTheyAreKnown) {
  std::vector<std::string> handed;
  TArincFileReader reader(false, [&handed](TArincEntry&& e) {
    EXPECT_FALSE(e.Partners);
    handed.push_back(e.Airport);
  });
  reader.Line(KseaPathPoint, 1);  // column 27 "1": a continuation may follow
  EXPECT_TRUE(handed.empty());
  reader.Line(KseaRunway, 2);
  EXPECT_EQ(handed, std::vector<std::string>{"KSEA"});
  reader.Finish();
}

}  // namespace
