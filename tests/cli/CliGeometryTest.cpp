// quillon-cli geometry and report --geometry, run as a program.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "CliRunner.h"
#include "common/BlockCases.h"
#include "common/PdfTools.h"

namespace {

using namespace blockcases;
using Json = nlohmann::ordered_json;

// Gives the member names in the order the ordered_json object holds them, so comparing the result
// with a list checks both which members a command writes and their order.
std::vector<std::string> Keys(const Json& j) {
  std::vector<std::string> keys;
  for (const auto& item : j.items()) keys.push_back(item.key());
  return keys;
}

// Copies of the case blocks as std::string, so they can stand beside the other words in the
// vector<string> argument lists given to RunCli.
const std::string Kbtv(RealKbtv);
const std::string Lsgc(RealLsgc);
// The worked example with both FPAP deltas 0: the FPAP is the LTP.
const std::string FpapAtLtp = "100403020149D0001A39300580BAF619402F680AF715000000000000F4012C016400C8FAD0549111";

// One block's --json has the eight members of a single geometry. Two blocks give a, b and the
// moves between them. The text, GeoJSON, KML and SVG outputs are checked only by parts of their
// text or by their opening and closing lines.
TEST(Geometry, EveryFormatOfOneAndTwoBlocks) {
  const TCliRun one = RunCli({"geometry", "--json", Kbtv});
  ASSERT_EQ(one.Exit, 0) << one.Err;
  EXPECT_EQ(Keys(Json::parse(one.Out)), (std::vector<std::string>{"ltp", "ltpHeightM", "fpap", "garp", "courseDeg",
                                                                  "distanceM", "fullScaleAngleDeg", "glidePath"}));
  const TCliRun two = RunCli({"geometry", "--json", Kbtv, Lsgc});
  ASSERT_EQ(two.Exit, 0) << two.Err;
  const Json pair = Json::parse(two.Out);
  EXPECT_EQ(Keys(pair),
            (std::vector<std::string>{"a", "b", "ltpMoveM", "ltpMoveBearingDeg", "fpapMoveM", "courseChangeDeg"}));
  // The course change is B's course less A's: 234.282581 - 351.423653 = -117.141072 degrees, the
  // number the text output prints below. The 2e-6 tolerance covers the six decimals the two
  // courses are given with.
  EXPECT_NEAR(pair["courseChangeDeg"].get<double>(), 234.282581 - 351.423653, 2e-6);

  const TCliRun text = RunCli({"geometry", Kbtv, Lsgc});
  ASSERT_EQ(text.Exit, 0) << text.Err;
  // Each part is looked for anywhere in the text output, so the runs of spaces inside a part also
  // fix the columns of its line.
  for (const char* part :
       {"Block A  KBTV 01 W01A", "Block B  LSGC 24 E24A", "  Course                  351.423653\xC2\xB0 true",
        "  LTP to FPAP             2750.203 m", "  10    1331.412 m", "Course change             -117.141072\xC2\xB0"})
    EXPECT_NE(text.Out.find(part), std::string::npos) << part << "\n" << text.Out;

  const TCliRun geojson = RunCli({"geometry", "--geojson", Kbtv, Lsgc});
  EXPECT_EQ(geojson.Exit, 0);
  EXPECT_EQ(Json::parse(geojson.Out)["type"], "FeatureCollection");
  const TCliRun kml = RunCli({"geometry", "--kml", Kbtv});
  EXPECT_EQ(kml.Exit, 0);
  EXPECT_TRUE(kml.Out.starts_with(
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<kml xmlns=\"http://www.opengis.net/kml/2.2\">"));
  const TCliRun svg = RunCli({"geometry", "--svg", Kbtv, Lsgc});
  EXPECT_EQ(svg.Exit, 0);
  EXPECT_NE(svg.Out.find("<svg xmlns=\"http://www.w3.org/2000/svg\""), std::string::npos);
  EXPECT_TRUE(svg.Out.ends_with("</svg>\n"));
}

// Each case names the exit code, a part of standard error, and whether standard output gets
// anything. The single text outputs and the usage errors (64) write nothing, while --json and
// --kml still write a pair when one of its blocks has no geometry.
TEST(Geometry, BlocksWithoutAGeometryAndUsageErrors) {
  struct TCase {
    const char* What;
    std::vector<std::string> Args;
    int Exit;
    std::string Err;  // a part of the error message
    bool Output;
  };
  const TCase cases[] = {
      {"not a block",
       {"geometry", "1004"},
       1,
       "quillon-cli geometry: block A \"1004\" is not a FAS data block: wrong length 4 (76, 80 or 82 hex digits "
       "expected).",
       false},
      {"withheld",
       {"geometry", std::string(Restricted)},
       1,
       "block A has no geometry: the block's values are withheld.",
       false},
      {"B withheld, JSON", {"geometry", "--json", Kbtv, std::string(Restricted)}, 1, "block B has no geometry", true},
      {"FPAP at the LTP",
       {"geometry", FpapAtLtp},
       1,
       "quillon-cli geometry: block A has no geometry: the FPAP is the LTP: the course is undefined.\n",
       false},
      {"FPAP at the LTP, JSON", {"geometry", "--json", FpapAtLtp}, 1, "block A has no geometry", true},
      {"B withheld, KML", {"geometry", "--kml", Kbtv, std::string(Restricted)}, 1, "block B has no geometry", true},
      {"two formats", {"geometry", "--kml", "--svg", Kbtv}, 64, "excludes", false},
      {"no block", {"geometry", "--json"}, 64, "HEX is required", false},
      {"three blocks", {"geometry", Kbtv, Kbtv, Kbtv}, 64, "", false},
  };
  for (const TCase& c : cases) {
    const TCliRun run = RunCli(c.Args);
    EXPECT_EQ(run.Exit, c.Exit) << c.What << "\n" << run.Err;
    // An empty part, as in the three-block case, is found in any standard error, so that case
    // checks only its exit code and its empty output.
    EXPECT_NE(run.Err.find(c.Err), std::string::npos) << c.What << "\n" << run.Err;
    EXPECT_EQ(!run.Out.empty(), c.Output) << c.What << "\n" << run.Out;
  }
  // A block without a geometry stands as null under its own letter, whichever side of the pair it
  // is given on.
  EXPECT_TRUE(Json::parse(RunCli({"geometry", "--json", Kbtv, std::string(Restricted)}).Out)["b"].is_null());
  EXPECT_TRUE(Json::parse(RunCli({"geometry", "--json", std::string(Restricted), Kbtv}).Out)["a"].is_null());
}

// A GBAS block and a data set lie where their SBAS twin lies: the same
// positions, TCH, glide path and course width give the same numbers, and a
// pair of them has moved nothing. GeoJSON's LTP carries the rows each has.
TEST(Geometry, GbasBlocksHaveTheirSbasTwinsApproach) {
  // ltpRows reads the properties of the first GeoJSON feature, the LTP's, which hold the rows of
  // the block. The twin has HAL among them; the GBAS kinds must not.
  const std::string twin(GbasTwin);
  const auto ltpRows = [](const std::string& hex) {
    return Json::parse(RunCli({"geometry", "--geojson", hex}).Out)["features"][0]["properties"];
  };
  EXPECT_EQ(ltpRows(twin)["HAL (METERS)"], "40.0");
  for (const std::string& gbas : {std::string(Gbas), std::string(GbasDataSet)}) {
    SCOPED_TRACE(gbas);
    const TCliRun json = RunCli({"geometry", "--json", gbas});
    EXPECT_EQ(json.Exit, 0) << json.Err;
    // The GBAS block's --json must equal the SBAS twin's byte for byte, so no number of the
    // geometry may depend on the kind of block.
    EXPECT_EQ(json.Out, RunCli({"geometry", "--json", twin}).Out);

    const Json rows = ltpRows(gbas);
    EXPECT_FALSE(rows.contains("HAL (METERS)"));
    EXPECT_FALSE(rows.contains("VAL (METERS)"));
    EXPECT_EQ(rows["SERVICE PROVIDER IDENTIFIER"], "14 (GBAS only)");
    // Only the 82-digit data set has the FASVAL row; the 80-digit GBAS block has none.
    EXPECT_EQ(rows.contains("FASVAL/APPROACH STATUS (METERS)"), gbas.size() == 82);

    const TCliRun text = RunCli({"geometry", gbas, twin});
    EXPECT_EQ(text.Exit, 0) << text.Err;
    // Against its twin, the LTP has moved 0.000 m and the course has changed by 0.000000 degrees,
    // although the two blocks' path identifiers differ.
    for (const char* part : {"Block A  ABCD 09R G09Z\n", "Block B  ABCD 09R W09Z\n",
                             "LTP B from LTP A          0.000 m", "Course change             0.000000\xC2\xB0"})
      EXPECT_NE(text.Out.find(part), std::string::npos) << part << "\n" << text.Out;
  }
}

// A block whose FPAP is its LTP still has its LTP, the LTP's height and the
// glide path: written, with null for what needs a course, and exit 1, alone
// and as either block of a pair (whose numbers need both courses).
TEST(Geometry, JsonOfAnFpapAtTheLtpWritesWhatIsKnown) {
  // Worked is the reference, since FpapAtLtp is the worked example with both FPAP deltas 0: its
  // LTP, height and glide path points should match, while every member that needs a course is
  // null.
  const Json worked = Json::parse(RunCli({"geometry", "--json", std::string(Worked)}).Out);
  const auto check = [&worked](const Json& j) {
    ASSERT_TRUE(j.is_object()) << j.dump();
    EXPECT_EQ(Keys(j), Keys(worked));
    EXPECT_EQ(j["ltp"], worked["ltp"]);
    // With both deltas 0 the FPAP lies on the LTP, so its fpap equals the worked example's ltp,
    // not its fpap.
    EXPECT_EQ(j["fpap"], worked["ltp"]);
    EXPECT_EQ(j["ltpHeightM"], worked["ltpHeightM"]);
    for (const char* key : {"garp", "courseDeg", "distanceM", "fullScaleAngleDeg"})
      EXPECT_TRUE(j[key].is_null()) << key;
    ASSERT_EQ(j["glidePath"].size(), worked["glidePath"].size());
    // Point 0, the TCH at the threshold, must match exactly; point 10 is allowed 0.1 m of
    // difference from the worked example's.
    EXPECT_EQ(j["glidePath"][0], worked["glidePath"][0]);  // TCH at the threshold
    EXPECT_NEAR(j["glidePath"][10]["heightM"].get<double>(), worked["glidePath"][10]["heightM"].get<double>(), 0.1);
  };
  const TCliRun one = RunCli({"geometry", "--json", FpapAtLtp});
  EXPECT_EQ(one.Exit, 1);
  EXPECT_EQ(one.Err, "quillon-cli geometry: block A has no geometry: the FPAP is the LTP: the course is undefined.\n");
  check(Json::parse(one.Out));
  // The pair is run in both orders, so the block with its FPAP at the LTP is checked once as a and
  // once as b. The pair's moves, which need both courses, are null either way and the exit is 1.
  for (const auto& [args, key] : {std::pair{std::vector<std::string>{FpapAtLtp, Kbtv}, "a"},
                                  std::pair{std::vector<std::string>{Kbtv, FpapAtLtp}, "b"}}) {
    std::vector<std::string> command{"geometry", "--json"};
    command.insert(command.end(), args.begin(), args.end());
    const TCliRun run = RunCli(command);
    EXPECT_EQ(run.Exit, 1) << key;
    const Json pair = Json::parse(run.Out);
    check(pair[key]);
    EXPECT_TRUE(pair["ltpMoveM"].is_null()) << key;
    EXPECT_TRUE(pair["courseChangeDeg"].is_null()) << key;
  }
}

TEST(Report, GeometryAddsTheSecondPage) {
  // The test skips rather than fails when pdfinfo or pdftotext is absent, since page counts and
  // page text are read only through them.
  if (!HaveTool("pdfinfo") || !HaveTool("pdftotext")) GTEST_SKIP() << "poppler-utils missing";
  const TScratchDir dir;
  const std::string plain = (dir.Path() / "plain.pdf").string();
  const std::string pictures = (dir.Path() / "pictures.pdf").string();
  ASSERT_EQ(RunCli({"report", Kbtv, Lsgc, "-o", plain}).Exit, 0);
  const TCliRun run = RunCli({"report", "--geometry", Kbtv, Lsgc, "-o", pictures});
  ASSERT_EQ(run.Exit, 0) << run.Err;
  // Without --geometry the report has one page; with it, two.
  EXPECT_EQ(PdfInfoValue(PdfInfo(plain), "Pages"), "1");
  EXPECT_EQ(PdfInfoValue(PdfInfo(pictures), "Pages"), "2");
  // With -f 2 -l 2, pdftotext reads only the second page, and -layout keeps its text in columns,
  // so each part is found on a single line.
  const std::string page2 =
      RunTool("pdftotext", {"-f", "2", "-l", "2", "-layout", QString::fromStdString(pictures), "-"});
  for (const char* part : {"Plan (north up, true course)", "Block A KBTV 01 W01A", "Block B LSGC 24 E24A",
                           "Page: 2 / 2", "NM before the threshold"})
    EXPECT_NE(page2.find(part), std::string::npos) << part << "\n" << page2;
  // The first page is the one-page report as it was.
  const std::string page1 =
      RunTool("pdftotext", {"-f", "1", "-l", "1", "-layout", QString::fromStdString(pictures), "-"});
  // The first page now counts two pages and still holds the block rows, such as the glide path
  // angle.
  EXPECT_NE(page1.find("Page: 1 / 2"), std::string::npos);
  EXPECT_NE(page1.find("GLIDEPATH ANGLE (DEGREES)"), std::string::npos);
}

}  // namespace
