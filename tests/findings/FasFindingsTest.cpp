#include "findings/FasFindings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "codec/FasDataBlock.h"
#include "common/BlockCases.h"
#include "common/BlockPatch.h"
#include "common/RealRecords.h"
#include "navdata/Arinc424.h"
#include "navdata/ArincListing.h"
#include "support/TextFormat.h"

namespace {

using realrecords::Records;

// The entry of a real record with its continuation, as a navigation data file gives it.
TArincEntry EntryOf(const realrecords::TRealRecord& r) {
  std::optional<TArincEntry> entry;
  TPathPointJoiner joiner([&entry](TArincEntry&& e) { entry = std::move(e); });
  joiner.Line(r.Primary, 1);
  if (!r.Continuation.empty()) joiner.Line(r.Continuation, 2);
  joiner.Finish();
  return *entry;
}

// KBTV R15: a published LPV block that raises no finding, the base of the cases.
const std::string& Kbtv15() {
  static const std::string hex = EntryOf(Records[1]).BlockHex;
  return hex;
}

std::vector<TFinding> FindingsOfHex(const std::string& hex, const TArincEntry* record = nullptr) {
  return FindingsOf(TFASDBInfo(hex), record);
}

// The message of the finding with Code, or "" when there is none.
std::string MessageOf(const std::vector<TFinding>& findings, std::string_view code) {
  for (const TFinding& f : findings) {
    if (f.Code == code) return f.Message;
  }
  return {};
}

// Distance from the LTP/FTP to the FPAP of a block, metres.
double FpapDistance(const TBlockPatch& p) {
  const TFASDBInfo block(p.Hex());
  double course = 0;
  double distance = 0;
  block.Ltp().DistanceTo(block.Fpap(), course, distance);
  return distance;
}

// The FPAP moved along the course to Factor times its distance.
void ScaleFpap(TBlockPatch& p, double factor) {
  p.Deltas(std::llround(static_cast<double>(p.DeltaLat()) * factor),
           std::llround(static_cast<double>(p.DeltaLon()) * factor));
}

// ---- Every check: a block that just triggers it, one that just does not ----------------

using TPatch = std::function<void(TBlockPatch&)>;

struct TCheckCase {
  std::string_view Name;
  std::string_view Code;
  TPatch Triggers;
  TPatch DoesNot;
};

const std::vector<TCheckCase>& CheckCases() {
  static const std::vector<TCheckCase> cases = {
      {"operation type 1", "E-OPERATION-TYPE", [](TBlockPatch& p) { p.OperationType(1); },
       [](TBlockPatch& p) { p.OperationType(0); }},
      {"provider 8 (spare) against 7", "W-PROVIDER", [](TBlockPatch& p) { p.Provider(8); },
       [](TBlockPatch& p) { p.Provider(7); }},
      {"provider 13 (spare) against 14", "W-PROVIDER", [](TBlockPatch& p) { p.Provider(13); },
       [](TBlockPatch& p) { p.Provider(14); }},
      {"provider 14 (GBAS only) against 15 (any SBAS)", "E-PROVIDER", [](TBlockPatch& p) { p.Provider(14); },
       [](TBlockPatch& p) { p.Provider(15); }},
      {"airport with a leading blank", "E-AIRPORT", [](TBlockPatch& p) { p.Ident(ByteAirport, " BTV"); },
       [](TBlockPatch& p) { p.Ident(ByteAirport, "BTV "); }},
      {"airport with an inner blank", "E-AIRPORT", [](TBlockPatch& p) { p.Ident(ByteAirport, "K TV"); },
       [](TBlockPatch& p) { p.Ident(ByteAirport, "KBTV"); }},
      {"runway 37", "E-RUNWAY-NUMBER", [](TBlockPatch& p) { p.Runway(37); }, [](TBlockPatch& p) { p.Runway(36); }},
      {"designator 2 (Category II)", "E-APD", [](TBlockPatch& p) { p.Designator(2); },
       [](TBlockPatch& p) { p.Designator(1); }},
      {"designator 7 (spare)", "E-APD", [](TBlockPatch& p) { p.Designator(7); },
       [](TBlockPatch& p) { p.Designator(0); }},
      {"route I", "E-ROUTE", [](TBlockPatch& p) { p.Route('I'); }, [](TBlockPatch& p) { p.Route('H'); }},
      {"route O", "E-ROUTE", [](TBlockPatch& p) { p.Route('O'); }, [](TBlockPatch& p) { p.Route('P'); }},
      {"reference path data selector 1", "W-RPDS", [](TBlockPatch& p) { p.Byte(BytePathSelector, 1); },
       [](TBlockPatch& p) { p.Byte(BytePathSelector, 0); }},
      {"WAAS block with an EGNOS RPI", "W-RPI-PROVIDER", [](TBlockPatch& p) { p.Ident(BytePathIdent, "E15A"); },
       [](TBlockPatch& p) { p.Ident(BytePathIdent, "W15B"); }},
      {"EGNOS block with a WAAS RPI", "W-RPI-PROVIDER", [](TBlockPatch& p) { p.Provider(1); },
       [](TBlockPatch& p) { p.Provider(1).Ident(BytePathIdent, "E15A"); }},
      {"WAAS block with an MSAS RPI", "W-RPI-PROVIDER", [](TBlockPatch& p) { p.Ident(BytePathIdent, "M15A"); },
       [](TBlockPatch& p) { p.Ident(BytePathIdent, "W15A"); }},
      {"MSAS block with a WAAS RPI: no published rule, a note", "N-RPI-PROVIDER", [](TBlockPatch& p) { p.Provider(2); },
       [](TBlockPatch& p) { p.Provider(2).Ident(BytePathIdent, "M15A"); }},
      {"GAGAN block: only the letter of another provider is noted", "N-RPI-PROVIDER",
       [](TBlockPatch& p) { p.Provider(3); }, [](TBlockPatch& p) { p.Provider(3).Ident(BytePathIdent, "G15A"); }},
      {"RPI of runway 16 on runway 15", "W-RPI-RUNWAY", [](TBlockPatch& p) { p.Ident(BytePathIdent, "W16A"); },
       [](TBlockPatch& p) { p.Ident(BytePathIdent, "W15Z"); }},
      {"VAL set, glide path 0.00", "E-LPV-GPA-ZERO", [](TBlockPatch& p) { p.GpaHundredths(0); },
       [](TBlockPatch& p) { p.GpaHundredths(0).ValTenths(0); }},
      {"smallest VAL, glide path 0.00", "E-LPV-GPA-ZERO", [](TBlockPatch& p) { p.GpaHundredths(0).ValTenths(2); },
       [](TBlockPatch& p) { p.GpaHundredths(1).ValTenths(2); }},
      {"HAL 40.2 m", "W-HAL", [](TBlockPatch& p) { p.HalTenths(402); }, [](TBlockPatch& p) { p.HalTenths(400); }},
      {"HAL 39.8 m", "W-HAL", [](TBlockPatch& p) { p.HalTenths(398); }, [](TBlockPatch& p) { p.HalTenths(400); }},
      {"VAL 49.8 m", "W-VAL", [](TBlockPatch& p) { p.ValTenths(498); }, [](TBlockPatch& p) { p.ValTenths(500); }},
      {"VAL 35.2 m", "W-VAL", [](TBlockPatch& p) { p.ValTenths(352); }, [](TBlockPatch& p) { p.ValTenths(350); }},
      {"Category I with VAL 35.2 m", "W-APD-VAL", [](TBlockPatch& p) { p.Designator(1).ValTenths(352); },
       [](TBlockPatch& p) { p.Designator(1).ValTenths(350); }},
      {"LPV glide path 3.51", "W-GPA", [](TBlockPatch& p) { p.GpaHundredths(351); },
       [](TBlockPatch& p) { p.GpaHundredths(350); }},
      {"LPV glide path 2.49", "W-GPA", [](TBlockPatch& p) { p.GpaHundredths(249); },
       [](TBlockPatch& p) { p.GpaHundredths(250); }},
      {"LP advisory path 4.00: LP has no LPV path", "W-GPA", [](TBlockPatch& p) { p.GpaHundredths(400); },
       [](TBlockPatch& p) { p.GpaHundredths(400).ValTenths(0); }},
      {"TCH 20.0 ft reads as metres", "W-TCH-UNITS", [](TBlockPatch& p) { p.TchFeetTenths(200); },
       [](TBlockPatch& p) { p.TchFeetTenths(201); }},
      {"TCH 25.00 m reads as feet", "W-TCH-UNITS", [](TBlockPatch& p) { p.TchMetreHundredths(2500); },
       [](TBlockPatch& p) { p.TchMetreHundredths(2495); }},
      {"LP without a path has TCH 0 ft", "W-TCH-UNITS", [](TBlockPatch& p) { p.TchFeetTenths(10); },
       [](TBlockPatch& p) { p.TchFeetTenths(0).GpaHundredths(0).ValTenths(0); }},
      {"LPV TCH 60.1 ft", "W-TCH", [](TBlockPatch& p) { p.TchFeetTenths(601); },
       [](TBlockPatch& p) { p.TchFeetTenths(600); }},
      {"LPV TCH 29.9 ft", "W-TCH", [](TBlockPatch& p) { p.TchFeetTenths(299); },
       [](TBlockPatch& p) { p.TchFeetTenths(300); }},
      {"LPV TCH 18.05 m", "W-TCH", [](TBlockPatch& p) { p.TchMetreHundredths(1805); },
       [](TBlockPatch& p) { p.TchMetreHundredths(1800); }},
      {"LPV TCH 8.95 m", "W-TCH", [](TBlockPatch& p) { p.TchMetreHundredths(895); },
       [](TBlockPatch& p) { p.TchMetreHundredths(900); }},
      {"LP advisory TCH 70 ft", "W-TCH", [](TBlockPatch& p) { p.TchFeetTenths(700); },
       [](TBlockPatch& p) { p.TchFeetTenths(700).ValTenths(0); }},
      {"LTP height 4500.1 m", "E-LTP-HEIGHT", [](TBlockPatch& p) { p.HeightTenths(45001); },
       [](TBlockPatch& p) { p.HeightTenths(45000); }},
      {"LTP height -420.1 m", "E-LTP-HEIGHT", [](TBlockPatch& p) { p.HeightTenths(-4201); },
       [](TBlockPatch& p) { p.HeightTenths(-4200); }},
      {"FPAP at the LTP", "E-FPAP-AT-LTP", [](TBlockPatch& p) { p.Deltas(0, 0); },
       [](TBlockPatch& p) { p.Deltas(0, 1); }},
      {"stop end under 300 m from the threshold", "W-FPAP-DISTANCE",
       [](TBlockPatch& p) {
         ScaleFpap(p, 0.2);
         p.LengthOffset(8 * static_cast<std::int64_t>(std::floor((FpapDistance(p) - 300) / 8) + 1));
       },
       [](TBlockPatch& p) {
         ScaleFpap(p, 0.2);
         p.LengthOffset(8 * static_cast<std::int64_t>(std::floor((FpapDistance(p) - 300) / 8)));
       }},
      {"stop end over 5600 m from the threshold", "W-FPAP-DISTANCE",
       [](TBlockPatch& p) {
         ScaleFpap(p, 2.1);
         p.LengthOffset(8 * static_cast<std::int64_t>(std::ceil((FpapDistance(p) - 5600) / 8) - 1));
       },
       [](TBlockPatch& p) {
         ScaleFpap(p, 2.1);
         p.LengthOffset(8 * static_cast<std::int64_t>(std::ceil((FpapDistance(p) - 5600) / 8)));
       }},
      // The true course is 130.8 degrees: 30.8 degrees off runway 10, 29.2 off runway 16.
      {"course 30.8 degrees off the runway", "W-COURSE-RUNWAY", [](TBlockPatch& p) { p.Runway(10); },
       [](TBlockPatch& p) { p.Runway(16); }},
      {"reciprocal runway", "W-COURSE-RUNWAY", [](TBlockPatch& p) { p.Runway(33); },
       [](TBlockPatch& p) { p.Runway(15); }},
      {"full-scale angle over 3.05 degrees", "W-FULL-SCALE",
       [](TBlockPatch& p) {
         ScaleFpap(p, 0.6);
         const double limit = (FpapDistance(p) + 305) * std::tan(3.05 * std::numbers::pi / 180);
         p.CourseWidthHundredths(25 * static_cast<std::int64_t>(std::floor(limit * 4) + 1));
       },
       [](TBlockPatch& p) {
         ScaleFpap(p, 0.6);
         const double limit = (FpapDistance(p) + 305) * std::tan(3.05 * std::numbers::pi / 180);
         p.CourseWidthHundredths(25 * static_cast<std::int64_t>(std::floor(limit * 4)));
       }},
      {"course width 106.50 m", "N-COURSE-WIDTH", [](TBlockPatch& p) { p.CourseWidthHundredths(10650); },
       [](TBlockPatch& p) { p.CourseWidthHundredths(10500); }},
      {"helicopter approach (runway 00): no runway geometry", "N-COURSE-WIDTH",
       [](TBlockPatch& p) { p.CourseWidthHundredths(10650); },
       [](TBlockPatch& p) { p.CourseWidthHundredths(10650).Runway(0); }},
  };
  return cases;
}

TEST(FindingChecks, EachJustTriggersAndJustDoesNot) {
  for (const TCheckCase& c : CheckCases()) {
    SCOPED_TRACE(c.Name);
    TBlockPatch triggers(Kbtv15());
    c.Triggers(triggers);
    TBlockPatch doesNot(Kbtv15());
    c.DoesNot(doesNot);
    const std::vector<TFinding> found = FindingsOfHex(triggers.Hex());
    EXPECT_TRUE(HasFindingCode(found, c.Code)) << FindingCodes(found);
    EXPECT_FALSE(HasFindingCode(FindingsOfHex(doesNot.Hex()), c.Code)) << FindingCodes(FindingsOfHex(doesNot.Hex()));
    // Codes alone, as a batch asks for them, decide the same at the boundary.
    for (const TBlockPatch* p : {&triggers, &doesNot}) {
      const TFASDBInfo block(p->Hex());
      EXPECT_EQ(FindingCodes(FindingsOf(block, nullptr, TFindingDetail::CodesOnly)), FindingCodes(FindingsOf(block)));
    }
  }
}

// The plane estimate of a codes-only check decides as the geodesic does, for
// courses all round and FPAPs from far too near to far too far.
TEST(FindingChecks, CodesOnlyDecideAsTheGeodesicDoes) {
  int differing = 0;
  int lateral = 0;
  for (unsigned runway = 1; runway <= 36; ++runway) {
    for (const double factor : {0.1, 0.15, 0.2, 0.6, 1.0, 1.7, 2.05, 2.1, 3.0, 20.0}) {
      TBlockPatch p(Kbtv15());
      ScaleFpap(p, factor);
      p.Runway(runway).CourseWidthHundredths(8000 + 25 * ((runway * 37) % 256));
      const TFASDBInfo block(p.Hex());
      const std::vector<TFinding> full = FindingsOf(block);
      if (HasFindingCode(full, "W-COURSE-RUNWAY") || HasFindingCode(full, "W-FULL-SCALE") ||
          HasFindingCode(full, "W-FPAP-DISTANCE")) {
        ++lateral;
      }
      if (FindingCodes(FindingsOf(block, nullptr, TFindingDetail::CodesOnly)) != FindingCodes(full)) ++differing;
      for (const TFinding& f : FindingsOf(block, nullptr, TFindingDetail::CodesOnly)) EXPECT_EQ(f.Message, "");
    }
  }
  EXPECT_EQ(differing, 0);
  EXPECT_GT(lateral, 100);
}

// A message shows the numbers of the geodesic, whether they were measured or
// estimated from the plane: 3000 courses all round.
TEST(FindingChecks, MessagesShowTheGeodesicsNumbers) {
  const TFASDBInfo base(Kbtv15());
  const double lat = base.Ltp().LatDeg() * std::numbers::pi / 180;
  int courses = 0;
  for (int i = 0; i < 3000; ++i) {
    const double angle = i * 0.1237 * std::numbers::pi / 180;
    TBlockPatch p(Kbtv15());
    // About 7.4 km out (where the estimate errs most), the stop end 5.5 km from
    // the threshold: only the course is off.
    p.Deltas(std::llround(480000 * std::cos(angle)), std::llround(480000 * std::sin(angle) / std::cos(lat)));
    p.LengthOffset(8 * std::llround((FpapDistance(p) - 5500) / 8));
    const TFASDBInfo block(p.Hex());
    const std::vector<TFinding> found = FindingsOf(block);
    EXPECT_FALSE(HasFindingCode(found, "W-FPAP-DISTANCE") || HasFindingCode(found, "W-FULL-SCALE"));
    const std::string message = MessageOf(found, "W-COURSE-RUNWAY");
    if (message.empty()) continue;
    ++courses;
    double course = 0;
    double distance = 0;
    block.Ltp().DistanceTo(block.Fpap(), course, distance);
    const double off = std::fabs(std::remainder(course - 150.0, 360.0));
    EXPECT_TRUE(message.starts_with("true course " + FloatToStrDot(1, course) + "\xB0 from LTP/FTP to FPAP is " +
                                    FloatToStrDot(1, off) + "\xB0 off runway 15"))
        << message << " at " << course;
  }
  EXPECT_GT(courses, 2000);
}

// ---- Checks against the ARINC 424 record ----------------------------------------------

using TRecordPatch = std::function<void(TArincEntry&, TBlockPatch&)>;

struct TRecordCase {
  std::string_view Name;
  std::string_view Code;
  TRecordPatch Triggers;
  TRecordPatch DoesNot;
};

TEST(FindingChecks, RecordFieldsAgainstTheBlock) {
  const std::vector<TRecordCase> cases = {
      {"record runway RW15L", "E-ARINC-RUNWAY", [](TArincEntry& e, TBlockPatch&) { e.Runway = "RW15L"; },
       [](TArincEntry& e, TBlockPatch&) { e.Runway = "RW15"; }},
      {"approach for runway 15R", "E-ARINC-RUNWAY", [](TArincEntry& e, TBlockPatch&) { e.ApproachId = "R15R"; },
       [](TArincEntry& e, TBlockPatch&) { e.ApproachId = "R15-Z"; }},
      {"approach R15LY against route Z", "W-ARINC-ROUTE",
       [](TArincEntry& e, TBlockPatch& p) {
         e.ApproachId = "R15LY";
         e.Runway = "RW15L";
         p.Byte(ByteRunway, 0xC0 | 15).Route('Z');
       },
       [](TArincEntry& e, TBlockPatch& p) {
         e.ApproachId = "R15LY";
         e.Runway = "RW15L";
         p.Byte(ByteRunway, 0xC0 | 15).Route('Y');
       }},
      {"approach R15-Z against a blank route", "W-ARINC-ROUTE",
       [](TArincEntry& e, TBlockPatch&) { e.ApproachId = "R15-Z"; },
       [](TArincEntry& e, TBlockPatch& p) {
         e.ApproachId = "R15-Z";
         p.Route('Z');
       }},
      {"LP record with VAL 50 m", "E-ARINC-APPROACH-TYPE",
       [](TArincEntry& e, TBlockPatch&) { e.Continuation->ApproachType = "LP"; },
       [](TArincEntry& e, TBlockPatch& p) {
         e.Continuation->ApproachType = "LP";
         p.ValTenths(0);
       }},
      {"LPV record with VAL 0 m", "E-ARINC-APPROACH-TYPE", [](TArincEntry&, TBlockPatch& p) { p.ValTenths(0); },
       [](TArincEntry&, TBlockPatch& p) { p.ValTenths(2); }},
      // Ellipsoidal 64.2 m.
      {"geoid separation -110.1 m", "W-GEOID",
       [](TArincEntry& e, TBlockPatch&) { e.Continuation->LtpOrthoHeight = 1743; },
       [](TArincEntry& e, TBlockPatch&) { e.Continuation->LtpOrthoHeight = 1742; }},
      {"geoid separation +90.1 m", "W-GEOID",
       [](TArincEntry& e, TBlockPatch&) { e.Continuation->LtpOrthoHeight = -259; },
       [](TArincEntry& e, TBlockPatch&) { e.Continuation->LtpOrthoHeight = -258; }},
  };
  for (const TRecordCase& c : cases) {
    SCOPED_TRACE(c.Name);
    for (const bool trigger : {true, false}) {
      TArincEntry entry = EntryOf(Records[1]);
      TBlockPatch block(entry.BlockHex);
      (trigger ? c.Triggers : c.DoesNot)(entry, block);
      const std::vector<TFinding> found = FindingsOfHex(block.Hex(), &entry);
      EXPECT_EQ(HasFindingCode(found, c.Code), trigger) << FindingCodes(found);
    }
  }
}

TEST(FindingChecks, RecordChecksNeedTheRecord) {
  TArincEntry entry = EntryOf(Records[1]);
  entry.Runway = "RW33";
  entry.Continuation->ApproachType = "LP";
  EXPECT_TRUE(HasFindingCode(FindingsOfHex(entry.BlockHex, &entry), "E-ARINC-RUNWAY"));
  EXPECT_TRUE(FindingsOfHex(entry.BlockHex).empty());
  // Without a continuation only the primary's fields are checked.
  entry.Continuation.reset();
  EXPECT_EQ(FindingCodes(FindingsOfHex(entry.BlockHex, &entry)), "E-ARINC-RUNWAY");
}

// ---- Real data ---------------------------------------------------------------------------

TEST(FindingsOfRealData, NoErrorAndOnlyTheSteepPathWarns) {
  // KBTV RWY 01 is an LPV approach with a published 4.00 degree glide path:
  // steeper than the 3.50 degrees above which a path needs special approval.
  const std::vector<std::pair<std::string_view, std::string_view>> expected = {
      {"KBTV R01", "W-GPA"}, {"KBTV R15", ""}, {"KBTV R33-Z", ""}, {"KSEA R16CY", ""},
      {"KBOS R04R", ""},     {"PAAQ R10", ""}, {"02A R08", ""},
  };
  ASSERT_EQ(expected.size(), Records.size());
  for (std::size_t i = 0; i < Records.size(); ++i) {
    SCOPED_TRACE(Records[i].Name);
    EXPECT_EQ(Records[i].Name, expected[i].first);
    const TArincEntry entry = EntryOf(Records[i]);
    ASSERT_TRUE(entry.Ok()) << entry.Fault;
    const TFASDBInfo block(entry.BlockHex);
    ASSERT_TRUE(block.DecodedOk());
    EXPECT_EQ(FindingCodes(FindingsOf(block, &entry)), expected[i].second);
  }
  EXPECT_EQ(FindingCodes(FindingsOfHex(std::string(blockcases::RealKbtv))), "W-GPA");
  EXPECT_EQ(FindingCodes(FindingsOfHex(std::string(blockcases::RealLsgc))), "");
}

// ---- What the findings say -----------------------------------------------------------------

TEST(FindingTexts, MessagesCarryTheValuesAndTheReason) {
  // LSGC is an EGNOS block; its RPI made a WAAS one.
  TBlockPatch lsgc(blockcases::RealLsgc);
  lsgc.Ident(BytePathIdent, "W24A");
  const std::vector<TFinding> rpi = FindingsOfHex(lsgc.Hex());
  ASSERT_EQ(rpi.size(), 1u);
  EXPECT_EQ(rpi[0].Message, "RPI W24A starts with W (WAAS) but the provider is 1 (EGNOS)");
  EXPECT_EQ(FindingLine(rpi[0]),
            "warning W-RPI-PROVIDER (rows 1, 8): RPI W24A starts with W (WAAS) but the provider is 1 (EGNOS)");
  // Where rows are not numbered (the window, the report) they are named.
  EXPECT_EQ(FindingLineNamed(rpi[0]),
            "warning W-RPI-PROVIDER on SERVICE PROVIDER IDENTIFIER, REFERENCE PATH IDENTIFIER (APPROACH ID): RPI "
            "W24A starts with W (WAAS) but the provider is 1 (EGNOS)");

  const std::vector<TFinding> kbtv = FindingsOfHex(std::string(blockcases::RealKbtv));
  ASSERT_EQ(kbtv.size(), 1u);
  EXPECT_EQ(FindingLine(kbtv[0]),
            "warning W-GPA (row 16): LPV glide path angle 4.00\xB0 is outside the standard 2.50-3.50\xB0 "
            "(a steeper path needs a special approval)");

  TBlockPatch tch(Kbtv15());
  tch.TchFeetTenths(150);
  EXPECT_EQ(MessageOf(FindingsOfHex(tch.Hex()), "W-TCH-UNITS"),
            "TCH 15.0 ft is lower than any threshold crossing height but would be usual in metres (49.2 ft): "
            "metres coded as feet?");

  TBlockPatch course(Kbtv15());
  course.Runway(33);
  EXPECT_EQ(MessageOf(FindingsOfHex(course.Hex()), "W-COURSE-RUNWAY"),
            "true course 130.8\xB0 from LTP/FTP to FPAP is 160.8\xB0 off runway 33 (330\xB0), more than magnetic "
            "variation explains (30\xB0)");
}

TEST(FindingTexts, MostSevereFirstAndCounted) {
  TBlockPatch p(Kbtv15());
  p.CourseWidthHundredths(10650).HalTenths(380).OperationType(2);
  const std::vector<TFinding> found = FindingsOfHex(p.Hex());
  EXPECT_EQ(FindingCodes(found), "E-OPERATION-TYPE,W-HAL,N-COURSE-WIDTH");
  EXPECT_EQ(FindingCountsText(found), "1 error, 1 warning, 1 note");
  EXPECT_TRUE(HasErrorFinding(found));
  EXPECT_EQ(FindingCounts(found), (std::array<int, 3>{1, 1, 1}));
  p.HalTenths(300).ValTenths(300);
  EXPECT_EQ(FindingCountsText(FindingsOfHex(p.Hex())), "1 error, 2 warnings, 1 note");
  EXPECT_EQ(FindingCountsText({}), "no findings");
  EXPECT_FALSE(HasErrorFinding({}));
}

TEST(FindingChecks, CodesAreUniqueAndNameTheirSeverity) {
  std::set<std::string_view> codes;
  for (const TFindingCheck& c : FindingChecks()) {
    SCOPED_TRACE(c.Code);
    EXPECT_TRUE(codes.insert(c.Code).second);
    EXPECT_EQ(c.Code.substr(0, 2), std::string(1, "EWN"[static_cast<int>(c.Severity)]) + "-");
    EXPECT_NE(c.Rows, 0u);
  }
}

// ---- Withheld blocks ------------------------------------------------------------------------

TEST(FindingsOfWithheldBlocks, ShowNothingWithheld) {
  // A restricted airport: nothing, although the block's identifier has a blank inside.
  EXPECT_TRUE(FindingsOfHex(std::string(blockcases::Restricted)).empty());
  // Provider 4: a valid provider whose values are withheld.
  EXPECT_TRUE(FindingsOfHex(std::string(blockcases::UnknownProvider)).empty());
  // Provider 9 with other faults: only the provider is told.
  TBlockPatch spare(Kbtv15());
  spare.Provider(9).HalTenths(300).OperationType(1);
  EXPECT_EQ(FindingCodes(FindingsOfHex(spare.Hex())), "W-PROVIDER");
  EXPECT_TRUE(FindingsOf(TFASDBInfo("")).empty());
}

// The values of a block being made are the user's own: every check is made,
// whatever the provider or the airport.
TEST(FindingsOfMadeBlocks, CheckEveryValueWhateverTheProvider) {
  TBlockPatch anySbas(Kbtv15());
  anySbas.Provider(15).GpaHundredths(0);
  EXPECT_EQ(FindingCodes(FindingsOfHex(anySbas.Hex())), "");
  EXPECT_EQ(FindingCodes(FindingsOfMadeBlock(TFASDBInfo(anySbas.Hex()))), "E-LPV-GPA-ZERO");

  TBlockPatch kass(Kbtv15());
  kass.Provider(6).HalTenths(300);
  const std::vector<TFinding> found = FindingsOfMadeBlock(TFASDBInfo(kass.Hex()));
  EXPECT_EQ(FindingCodes(found), "W-HAL,N-RPI-PROVIDER");
  EXPECT_EQ(MessageOf(found, "N-RPI-PROVIDER"), "RPI W15A starts with W (WAAS) but the provider is 6 (KASS)");

  TBlockPatch spare(Kbtv15());
  spare.Provider(9).OperationType(1);
  EXPECT_EQ(FindingCodes(FindingsOfMadeBlock(TFASDBInfo(spare.Hex()))), "E-OPERATION-TYPE,W-PROVIDER");
  EXPECT_EQ(MessageOf(FindingsOfMadeBlock(TFASDBInfo(spare.Hex())), "W-PROVIDER"),
            "service provider 9 is a spare code (8-13), assigned to no SBAS when this program was made: is the "
            "provider right?");

  EXPECT_FALSE(FindingsOfMadeBlock(TFASDBInfo(std::string(blockcases::Restricted))).empty());
}

// ---- Rows for the comparison ------------------------------------------------------------------

TEST(RowFindings, MarkEachSideAndWhatOnlyOneSideHas) {
  const std::vector<TFinding> a = FindingsOfHex(std::string(blockcases::RealKbtv));  // W-GPA
  TBlockPatch steepWide(Kbtv15());
  steepWide.GpaHundredths(400).CourseWidthHundredths(10650).OperationType(1);  // W-GPA, N-COURSE-WIDTH, E-...
  const std::vector<TFinding> b = FindingsOfHex(steepWide.Hex());
  const auto rows = RowFindingsOf(a, b);

  // Both have W-GPA on row 16: marked on both sides, on neither as its own.
  EXPECT_TRUE(rows[16].A && rows[16].B);
  EXPECT_FALSE(rows[16].OnlyA || rows[16].OnlyB);
  EXPECT_EQ(rows[16].SeverityA, TFindingSeverity::Warning);
  // Only B has findings on rows 0 and 17.
  EXPECT_TRUE(rows[17].B && rows[17].OnlyB && !rows[17].A);
  EXPECT_EQ(rows[17].SeverityB, TFindingSeverity::Note);
  EXPECT_EQ(rows[0].SeverityB, TFindingSeverity::Error);
  EXPECT_FALSE(rows[5].A || rows[5].B);
}

}  // namespace
