// quillon-cli encode and decode --bin, run as a program.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "CliRunner.h"
#include "cli/EncodeCommand.h"
#include "codec/FasDataBlock.h"
#include "codec/FasEncoder.h"
#include "common/ArincRecords.h"
#include "common/BlockCases.h"
#include "common/PdfTools.h"
#include "navdata/Arinc424.h"

namespace {

using namespace arincrecords;
using namespace blockcases;
using Json = nlohmann::ordered_json;

// The published values of KBTV RWY 01 as KEY=VALUE arguments, in the forms a
// data house pastes them; HAL and the LTP latitude need rounding.
const std::vector<std::string> KbtvArguments = {
    "encode",
    "provider=0",
    "airport=KBTV",
    "runway=RW01",
    "referencePathIdentifier=W01A",
    "ltpLatDeg=44\xC2\xB0"
    "27\xE2\x80\xB2"
    "51.96651\xE2\x80\xB3N",
    "ltpLonDeg=W07309040730",
    "ltpHeightM=72.6",
    "fpapLatDeg=44 29 20.0680 N",
    "fpapLonDeg=-73.156287361111111",
    "tch=30 ft",
    "glidePathAngleDeg=4",
    "courseWidthM=106.75",
    "lengthOffsetM=1568",
    "halM=40.1",
    "valM=50",
};

// Args with More: a KEY=VALUE of a key Args has replaces its value (a key
// given twice is refused), anything else is added.
std::vector<std::string> With(std::vector<std::string> args, const std::vector<std::string>& more) {
  for (const std::string& m : more) {
    const std::size_t eq = m.find('=');
    const auto same = std::find_if(args.begin(), args.end(), [&](const std::string& a) {
      return eq != std::string::npos && a.compare(0, eq + 1, m, 0, eq + 1) == 0;
    });
    if (same != args.end()) {
      *same = m;
    } else {
      args.push_back(m);
    }
  }
  return args;
}

// The "fields" object of decode --json, as jq .fields gives it.
std::string FieldsOf(std::string_view hex) {
  const TCliRun decoded = RunCli({"decode", "--json", std::string(hex)});
  return Json::parse(decoded.Out)["fields"].dump(2);
}

// What encode tells on standard error of the block's findings: the lines of
// decode's findings section, each as a sentence of its own.
std::string FindingsOnStandardError(std::string_view hex) {
  std::string err;
  bool inSection = false;
  for (const std::string& line : SplitLines(RunCli({"decode", std::string(hex)}).Out)) {
    if (line.starts_with("Findings:")) {
      inSection = true;
    } else if (inSection && line.starts_with("  ")) {
      err += "quillon-cli encode: finding: " + line.substr(2) + ".\n";
    }
  }
  return err;
}

// ---- The round trip -----------------------------------------------------------------------

// decode --json X | jq .fields | encode - prints X, for every block that decodes cleanly.
TEST(Encode, FieldsOfDecodeJsonGiveTheBlockBack) {
  for (const std::string_view hex :
       {Worked, RealKbtv, RealLsgc, GlidePath301, LatitudePlusOneCount, TchMetres, CourseWidth106}) {
    SCOPED_TRACE(hex);
    const TCliRun run = RunCli({"encode", "-"}, FieldsOf(hex));
    EXPECT_EQ(run.Exit, 0);
    EXPECT_EQ(run.Err, FindingsOnStandardError(hex));
    EXPECT_EQ(run.Out, std::string(hex) + "\n");
  }
  // The whole output of decode --json is read for its fields, also from a file.
  const TScratchDir dir;
  const std::string file = dir.Write("kbtv.json", RunCli({"decode", "--json", std::string(RealKbtv)}).Out);
  EXPECT_EQ(RunCli({"encode", file}).Out, std::string(RealKbtv) + "\n");
}

// Blocks whose positions lie at and around 0 and 180 degrees, where decode
// --json writes numbers with exponents (1.3888888888888888e-07 for one count
// of 0.0005 arc second) or just within a half turn (179.99999986111112).
std::vector<std::string> BlocksAtTheZeroesAnd180Degrees() {
  constexpr std::int64_t degree = FasCountsPerDegree;
  constexpr std::int64_t half = 180 * degree;
  // LTP latitude, longitude; FPAP latitude, longitude; in counts.
  const std::int64_t positions[][4] = {
      {0, 0, 1, 1},
      {1, -1, -1, 1},
      {-7, 3, 13, -29},
      {0, half, 2, -half + 3},
      {-1, -half, 0, half - 1},
      {5, half - 1, -5, -half + 1},
      {90 * degree - 1, 17, 90 * degree, -17},
      {-degree / 2, -degree / 2 + 1, degree / 2, degree / 2 - 1},
  };
  std::vector<std::string> blocks;
  for (const auto& p : positions) {
    TFasEntry e = FasEntryOf(TFASDBInfo(blockcases::Worked));
    e[TFasField::PublishedCrc].clear();
    e[TFasField::LtpLat] = FasCoordinateText(p[0], TCoordinateAxis::Latitude);
    e[TFasField::LtpLon] = FasCoordinateText(p[1], TCoordinateAxis::Longitude);
    e[TFasField::FpapLat] = FasCoordinateText(p[2], TCoordinateAxis::Latitude);
    e[TFasField::FpapLon] = FasCoordinateText(p[3], TCoordinateAxis::Longitude);
    const TFasEncoding enc = EncodeFasEntry(e);
    EXPECT_TRUE(enc.Ok()) << e[TFasField::LtpLat] << " " << e[TFasField::LtpLon];
    blocks.push_back(enc.Hex);
  }
  return blocks;
}

// decode --json X | encode - prints X for positions at and around 0 and 180
// degrees, read back exactly from decode's own numbers.
TEST(Encode, DecodeJsonRoundTripsAtTheZeroesAnd180Degrees) {
  const std::vector<std::string> blocks = BlocksAtTheZeroesAnd180Degrees();
  for (const std::string& hex : blocks) {
    SCOPED_TRACE(hex);
    const TCliRun decoded = RunCli({"decode", "--json", hex});
    ASSERT_EQ(decoded.Exit, 0) << decoded.Out;
    const TCliRun run = RunCli({"encode", "-"}, decoded.Out);
    EXPECT_EQ(run.Exit, 0) << run.Err;
    EXPECT_EQ(run.Out, hex + "\n");
    EXPECT_EQ(run.Err.find("note:"), std::string::npos) << run.Err;
  }
  EXPECT_NE(RunCli({"decode", "--json", blocks[0]}).Out.find("1.3888888888888888e-07"), std::string::npos);
}

// ---- Values as arguments ---------------------------------------------------------------------

TEST(Encode, KeyValueArgumentsWithNotesOnStandardError) {
  const TCliRun run = RunCli(KbtvArguments);
  EXPECT_EQ(run.Exit, 0);
  // HAL 40.2 m instead of the published 40.0 m.
  EXPECT_EQ(run.Out, "001614020B010000013130173D0215136E609BE0D6164BB002FD6EFF2C0190016BC4C9FA95214DC3\n");
  EXPECT_EQ(run.Err,
            "quillon-cli encode: note: LTP latitude 44\xC2\xB0"
            "27'51.96651\"N rounded to 442751.9665N.\n"
            "quillon-cli encode: note: HAL 40.1 m rounded to 40.2 m.\n"
            "quillon-cli encode: finding: warning W-HAL (row 19): HAL 40.2 m: SBAS approaches use 40.0 m.\n"
            "quillon-cli encode: finding: warning W-GPA (row 16): LPV glide path angle 4.00\xC2\xB0 is outside the "
            "standard 2.50-3.50\xC2\xB0 (a steeper path needs a special approval).\n");
}

TEST(Encode, JsonGivesHexCrcCheckAndNotes) {
  TCliRun run = RunCli(With(KbtvArguments, {"--json", "halM=40", "crc=92 BE E5 5B"}));
  EXPECT_EQ(run.Exit, 0);
  EXPECT_EQ(run.Err, "");
  Json j = Json::parse(run.Out);
  EXPECT_EQ(j["hex"], RealKbtv);
  EXPECT_EQ(j["calcCrc"], "92BEE55B");
  EXPECT_EQ(j["crcMatches"], true);
  EXPECT_EQ(j["notes"], Json::array({"LTP latitude 44\xC2\xB0"
                                     "27'51.96651\"N rounded to 442751.9665N"}));
  std::vector<std::string> keys;
  for (const auto& item : j.items()) keys.push_back(item.key());
  EXPECT_EQ(keys, (std::vector<std::string>{"hex", "calcCrc", "crcMatches", "notes", "findings"}));
  // The findings of the block made, as decode --json has them.
  EXPECT_EQ(j["findings"], Json::parse(RunCli({"decode", "--json", std::string(RealKbtv)}).Out)["findings"]);

  // Without a published CRC the check is null; a different one fails.
  EXPECT_EQ(Json::parse(RunCli(With(KbtvArguments, {"--json"})).Out)["crcMatches"], nullptr);
  run = RunCli(With(KbtvArguments, {"--json", "halM=40", "suppliedCrc=92BEE55C"}));
  EXPECT_EQ(run.Exit, 1);
  EXPECT_EQ(Json::parse(run.Out)["crcMatches"], false);
  EXPECT_EQ(run.Err, "quillon-cli encode: the calculated CRC 92BEE55B differs from the published CRC 92BEE55C.\n");
}

// Every refusal is told, naming its key; nothing is written.
TEST(Encode, RefusedValuesNameTheirKeys) {
  const TCliRun run = RunCli(
      With(KbtvArguments, {"halM=50.9", "runway=37", "halm=40", "ltpLatDeg=4427.86N", "lengthOffsetM=", "--json"}));
  EXPECT_EQ(run.Exit, 1);
  EXPECT_EQ(run.Out, "");
  EXPECT_EQ(SplitLines(run.Err),
            (std::vector<std::string>{
                "quillon-cli encode: \"halm\" is not a key of a FAS data block.",
                "quillon-cli encode: runway: runway 37 is outside 00..36.",
                "quillon-cli encode: ltpLatDeg: LTP latitude '4427.86N' has 4 digits before the full stop: write "
                "decimal degrees (44.464435), DDMMSS.ssss (442751.9665N) or degrees, minutes and seconds apart (44 "
                "27 51.9665 N).",
                "quillon-cli encode: lengthOffsetM: length offset is missing.",
                "quillon-cli encode: halM: HAL 50.9 m is outside 0.0..50.8 m.",
            }));
}

// A key given twice would keep one of its values silently: refused, naming
// the key, in every form of input.
TEST(Encode, KeysGivenTwiceAreRefused) {
  TCliRun run = RunCli({"encode", "halM=40", "provider=0", "halM=50"});
  EXPECT_EQ(run.Exit, 1);
  EXPECT_EQ(run.Out, "");
  EXPECT_NE(run.Err.find("quillon-cli encode: \"halM\" is given more than once.\n"), std::string::npos) << run.Err;
  // Only the repeat is told for the key, not its value as well.
  EXPECT_EQ(run.Err.find("halM: HAL"), std::string::npos) << run.Err;

  Json fields = Json::parse(FieldsOf(RealKbtv));
  std::string json = fields.dump();
  json.insert(1, "\"valM\": 35, ");
  run = RunCli({"encode"}, json);
  EXPECT_EQ(run.Exit, 1);
  EXPECT_EQ(run.Err, "quillon-cli encode: \"valM\" is given more than once.\n");

  // The published CRC under both of its names.
  run = RunCli(With(KbtvArguments, {"crc=92BEE55B", "suppliedCrc=92BEE55B"}));
  EXPECT_EQ(run.Exit, 1);
  EXPECT_EQ(run.Err,
            "quillon-cli encode: \"suppliedCrc\" is given more than once (the published CRC is given as both \"crc\" "
            "and \"suppliedCrc\").\n");

  // A key of decode's output twice, and keys of the record columns.
  const std::string decoded = RunCli({"decode", "--json", std::string(RealKbtv)}).Out;
  run = RunCli({"encode"}, "{\"fields\": " + FieldsOf(RealKbtv) + ", " + decoded.substr(1));
  EXPECT_EQ(run.Exit, 2);
  EXPECT_EQ(run.Err, "quillon-cli encode: standard input has the key \"fields\" more than once.\n");
  std::vector<std::string> twoCycles = With(KbtvArguments, {"halM=40", "--record", "cycle=2205"});
  twoCycles.push_back("cycle=2206");
  run = RunCli(twoCycles);
  EXPECT_EQ(run.Exit, 1);
  EXPECT_EQ(run.Err, "quillon-cli encode: \"cycle\" is given more than once.\n");

  // Each line of --jsonl on its own.
  const std::string line = fields.dump();
  run = RunCli({"encode", "--jsonl"}, line + "\n{\"halM\": 40, \"halM\": 40}\n" + line + "\n");
  const std::vector<std::string> lines = SplitLines(run.Out);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(Json::parse(lines[0])["hex"], RealKbtv);
  EXPECT_EQ(Json::parse(lines[1])["errors"][0],
            (Json{{"key", "halM"}, {"message", "\"halM\" is given more than once"}}));
  EXPECT_EQ(Json::parse(lines[2])["hex"], RealKbtv);
}

// A JSON number where a text of digits is meant is that text.
TEST(Encode, NumbersStandForTheirDigitsInRecordKeys) {
  Json fields = Json::parse(FieldsOf(RealKbtv));
  fields["cycle"] = 2205;
  fields["areaCode"] = "USA";
  fields["icaoCode"] = "K6";
  TCliRun run = RunCli({"encode", "--record"}, fields.dump());
  EXPECT_EQ(run.Exit, 0) << run.Err;
  const std::vector<std::string> lines = SplitLines(run.Out);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[1].substr(128, 4), "2205");
  fields["cycle"] = true;
  run = RunCli({"encode", "--record"}, fields.dump());
  EXPECT_EQ(run.Exit, 1);
  EXPECT_EQ(run.Err, "quillon-cli encode: cycle is not a text.\n");
}

TEST(Encode, LengthOffsetNullIsNotProvided) {
  Json fields = Json::parse(FieldsOf(RealKbtv));
  fields["lengthOffsetM"] = nullptr;
  fields.erase("suppliedCrc");
  const TCliRun run = RunCli({"encode"}, fields.dump());
  EXPECT_EQ(run.Exit, 0);
  EXPECT_EQ(run.Out.substr(2 * ByteLengthOffset, 2), "FF");
  EXPECT_EQ(RunCli(With(KbtvArguments, {"lengthOffsetM=null"})).Out.substr(2 * ByteLengthOffset, 2), "FF");
  // The block decodes as provided by none, and its decode --json gives it back.
  const std::string hex = run.Out.substr(0, 80);
  const TCliRun decoded = RunCli({"decode", "--json", hex});
  EXPECT_EQ(Json::parse(decoded.Out)["verdict"], "Decoding and CRC ok");
  EXPECT_EQ(RunCli({"encode", "-"}, decoded.Out).Out, hex + "\n");
}

// ---- Files ---------------------------------------------------------------------------------------

// --record writes the path point record, which the ARINC 424 reader takes
// back to the same block.
TEST(Encode, RecordIsThePathPointRecordOfTheBlock) {
  TCliRun run = RunCli(With(KbtvArguments, {"halM=40", "--record", "areaCode=USA", "icaoCode=K6", "cycle=2205"}));
  EXPECT_EQ(run.Exit, 0);
  std::vector<std::string> lines = SplitLines(run.Out);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], RealKbtv);
  EXPECT_EQ(lines[1].substr(0, 123), Edited(KbtvRecord, 27, "0").substr(0, 123));
  EXPECT_EQ(ReadPathPoint(lines[1]).BlockHex, RealKbtv);

  // The approach identifier follows the runway letter and the route indicator.
  run = RunCli({"encode", "--json", "--record", "-"}, FieldsOf(Worked));
  const std::string record = Json::parse(run.Out)["record"];
  EXPECT_EQ(record.substr(13, 6), "R09RZ ");
  EXPECT_EQ(ReadPathPoint(record).BlockHex, Worked);
}

TEST(Encode, BinaryFileRoundTripsThroughDecodeBin) {
  const TScratchDir dir;
  const std::string bin = (dir.Path() / "kbtv.bin").string();
  EXPECT_EQ(RunCli({"encode", "--bin", bin, "-"}, FieldsOf(RealKbtv)).Exit, 0);
  const std::string bytes = ReadWholeFile(bin);
  ASSERT_EQ(bytes.size(), 40u);
  EXPECT_EQ(bytes[1], 0x16);
  const TCliRun decoded = RunCli({"decode", "--bin", bin});
  EXPECT_EQ(decoded.Exit, 0);
  EXPECT_EQ(decoded.Out, RunCli({"decode", std::string(RealKbtv)}).Out);

  const std::string shortFile = dir.Write("short.bin", bytes.substr(0, 39));
  const TCliRun refused = RunCli({"decode", "--bin", shortFile});
  EXPECT_EQ(refused.Exit, 1);
  EXPECT_EQ(refused.Err, "quillon-cli decode: file \"" + shortFile +
                             "\" is not a FAS data block: 39 bytes (38, 40 or 41 expected).\n");
  EXPECT_EQ(RunCli({"decode", "--bin", (dir.Path() / "missing.bin").string()}).Exit, 2);
  EXPECT_EQ(RunCli({"decode", "--bin", bin, std::string(RealKbtv)}).Exit, 64);
  EXPECT_EQ(RunCli({"decode"}).Exit, 64);
}

TEST(Encode, PublicationSheetIsWritten) {
  const TScratchDir dir;
  const std::string pdf = (dir.Path() / "sheet.pdf").string();
  const TCliRun run = RunCli(With(KbtvArguments, {"halM=40", "--pdf", pdf}));
  EXPECT_EQ(run.Exit, 0);
  if (!HaveTool("pdftotext")) GTEST_SKIP() << "pdftotext not installed";
  const std::string text = RunTool("pdftotext", {QString::fromStdString(pdf), "-"});
  for (const char* expected : {"442751.9665N", "0730922.6345W", "106.75", "CRC remainder: 92BEE55B", "KBTV 01 W01A"}) {
    EXPECT_NE(text.find(expected), std::string::npos) << expected;
  }
  EXPECT_EQ(PdfInfoValue(PdfInfo(pdf), "Pages"), "1");
  // A sheet that cannot be written is exit 2.
  EXPECT_EQ(RunCli(With(KbtvArguments, {"--pdf", (dir.Path() / "no/such/folder.pdf").string()})).Exit, 2);
}

// ---- Input faults and usage ---------------------------------------------------------------------------

TEST(Encode, UnreadableInputAndUsageErrors) {
  const TScratchDir dir;
  const struct {
    std::vector<std::string> Args;
    std::string Stdin;
    int Exit;
    std::string Err;
  } cases[] = {
      {{"encode", (dir.Path() / "none.json").string()}, "", 2, ""},
      {{"encode"},
       "{\"provider\": ",
       2,
       "quillon-cli encode: standard input is not JSON: an unfinished text at character 14.\n"},
      {{"encode", "-"}, "[1, 2]", 2, "quillon-cli encode: standard input is not a JSON object.\n"},
      {{"encode"},
       "{\"fields\": null, \"rows\": []}",
       2,
       "quillon-cli encode: standard input holds the output of decode for a block whose values are withheld.\n"},
      {{"encode", "{\"provider\":[1]}"}, "", 2, ""},
      {{"encode", "a.json", "b.json"},
       "",
       64,
       "quillon-cli encode: give one file, - or KEY=VALUE arguments; see quillon-cli encode --help.\n"},
      {{"encode", "a.json", "halM=40"},
       "",
       64,
       "quillon-cli encode: give one file, - or KEY=VALUE arguments; see quillon-cli encode --help.\n"},
      {{"encode", "--jsonl", "halM=40"},
       "",
       64,
       "quillon-cli encode: --jsonl reads files or standard input, not KEY=VALUE arguments; see quillon-cli encode "
       "--help.\n"},
      {{"encode", "--jsonl", "--bin", "x.bin"},
       "",
       64,
       "quillon-cli encode: --pdf and --bin write one block and do not go with --jsonl; see quillon-cli encode "
       "--help.\n"},
      {{"encode", "--json", "--jsonl"}, "", 64, ""},
  };
  for (const auto& c : cases) {
    const TCliRun run = RunCli(c.Args, c.Stdin);
    EXPECT_EQ(run.Exit, c.Exit) << c.Args.back();
    if (!c.Err.empty()) {
      EXPECT_EQ(run.Err, c.Err) << c.Args.back();
    }
    EXPECT_EQ(run.Out, "");
  }
}

TEST(Encode, ValuesOfTheWrongJsonTypeAreRefused) {
  Json fields = Json::parse(FieldsOf(RealKbtv));
  fields["halM"] = Json::array({40});
  fields["glidePathAngleDeg"] = true;
  const TCliRun run = RunCli({"encode"}, fields.dump());
  EXPECT_EQ(run.Exit, 1);
  EXPECT_EQ(SplitLines(run.Err),
            (std::vector<std::string>{
                "quillon-cli encode: glidePathAngleDeg is true or false, not a value of its field.",
                "quillon-cli encode: halM holds a list or an object, not a value.",
            }));
}

// ---- JSON Lines --------------------------------------------------------------------------------------

TEST(Encode, JsonLinesOneResultPerLine) {
  Json refused = Json::parse(FieldsOf(RealLsgc));
  refused["valM"] = 51;
  Json crcDiffers = Json::parse(FieldsOf(Worked));
  crcDiffers["suppliedCrc"] = "52CE1B7C";
  const std::string input = Json::parse(FieldsOf(RealKbtv)).dump() + "\n" +  // 1
                            "# a comment\n" +                                // 2
                            "\n" +                                           // 3
                            refused.dump() + "\r\n" +                        // 4
                            "not json\n" +                                   // 5
                            crcDiffers.dump();                               // 6
  const TCliRun run = RunCli({"encode", "--jsonl"}, input);
  EXPECT_EQ(run.Exit, 2);  // line 5 cannot be read
  EXPECT_EQ(run.Err, "");
  const std::vector<std::string> lines = SplitLines(run.Out);
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0], "{\"line\":1,\"hex\":\"" + std::string(RealKbtv) +
                          "\",\"calcCrc\":\"92BEE55B\",\"crcMatches\":true,\"notes\":[],\"errors\":[],\"file\":\"-\"}");
  EXPECT_EQ(lines[1],
            "{\"line\":4,\"hex\":null,\"calcCrc\":null,\"crcMatches\":null,\"notes\":[],\"errors\":[{\"key\":\"valM\","
            "\"message\":\"valM: VAL 51 m is outside 0.0..50.8 m\"}],\"file\":\"-\"}");
  EXPECT_EQ(lines[2],
            "{\"line\":5,\"hex\":null,\"calcCrc\":null,\"crcMatches\":null,\"notes\":[],\"errors\":[{\"key\":null,"
            "\"message\":\"the line is not JSON: an unknown word at character 1\"}],\"file\":\"-\"}");
  const Json last = Json::parse(lines[3]);
  EXPECT_EQ(last["line"], 6);
  EXPECT_EQ(last["hex"], Worked);
  EXPECT_EQ(last["crcMatches"], false);

  // Without the unreadable line: exit 1 for the refused and the CRC lines.
  EXPECT_EQ(RunCli({"encode", "--jsonl", "-"}, refused.dump() + "\n").Exit, 1);
  EXPECT_EQ(RunCli({"encode", "--jsonl", "--record"}, Json::parse(FieldsOf(RealKbtv)).dump()).Exit, 0);
  const TCliRun empty = RunCli({"encode", "--jsonl"}, "# nothing\n");
  EXPECT_EQ(empty.Exit, 1);
  EXPECT_EQ(empty.Err, "quillon-cli encode: the input holds no values to encode.\n");
}

// ---- GBAS blocks and data sets -------------------------------------------------------------

// Err without the findings of the made block (the test blocks' course is off
// their runway number, W-COURSE-RUNWAY, as the worked example's is).
std::string WithoutFindings(const std::string& err) {
  std::string kept;
  std::size_t at = 0;
  while (at < err.size()) {
    const std::size_t end = err.find('\n', at);
    const std::string line = err.substr(at, end == std::string::npos ? std::string::npos : end + 1 - at);
    if (line.find("quillon-cli encode: finding: ") != 0) kept += line;
    if (end == std::string::npos) break;
    at = end + 1;
  }
  return kept;
}

// decode --json X | encode - prints X for every kind, the whole output or its
// fields, and --json and --jsonl name the kind of a GBAS block first.
TEST(Encode, DecodeJsonOfEveryKindGivesTheBlockBack) {
  for (const std::string_view hex : {Gbas, GbasMissedApproach, GbasDataSet, GbasDataSetDoNotUse}) {
    SCOPED_TRACE(hex);
    const std::string decoded = RunCli({"decode", "--json", std::string(hex)}).Out;
    for (const std::string& input : {decoded, FieldsOf(hex)}) {
      const TCliRun run = RunCli({"encode", "-"}, input);
      EXPECT_EQ(run.Exit, 0);
      EXPECT_EQ(WithoutFindings(run.Err), "");
      EXPECT_EQ(run.Out, std::string(hex) + "\n");
    }
    const std::string kind = hex.size() == 82 ? "GBAS Type 4" : "GBAS";
    const Json j = Json::parse(RunCli({"encode", "--json", "-"}, decoded).Out);
    EXPECT_EQ(j.begin().key(), "kind");
    EXPECT_EQ(j["kind"], kind);
    EXPECT_EQ(j["hex"], hex);
    EXPECT_EQ(RunCli({"encode", "--jsonl"}, Json::parse(FieldsOf(hex)).dump()).Out,
              "{\"line\":1,\"kind\":\"" + kind + "\",\"hex\":\"" + std::string(hex) + "\",\"calcCrc\":\"" +
                  std::string(hex.substr(hex.size() == 82 ? 70 : 68, 8)) +
                  "\",\"crcMatches\":true,\"notes\":[],\"errors\":[],\"file\":\"-\"}\n");
  }
  // An SBAS block's result has no kind.
  EXPECT_FALSE(Json::parse(RunCli({"encode", "--json", "-"}, FieldsOf(RealKbtv)).Out).contains("kind"));
}

// The GBAS values of the worked example as KEY=VALUE arguments.
const std::vector<std::string> GbasArguments = {
    "encode",
    "kind=GBAS",
    "provider=14",
    "airport=ABCD",
    "runway=09R",
    "approachPerformanceDesignator=1",
    "routeIndicator=Z",
    "referencePathDataSelector=5",
    "referencePathIdentifier=G09Z",
    "ltpLatDeg=60.5",
    "ltpLonDeg=24.25",
    "ltpHeightM=50.3",
    "fpapLatDeg=60.52",
    "fpapLonDeg=24.24",
    "tch=50 ft",
    "glidePathAngleDeg=3",
    "courseWidthM=105",
    "lengthOffsetM=0",
};

// The kind is chosen by its key; each kind takes the fields it has and
// refuses, by key, those it has not.
TEST(Encode, KindChoosesTheFieldsAsArguments) {
  const std::vector<std::string> set = With(GbasArguments, {"kind=GBAS Type 4", "fasValM=10", "fasLalM=40.0"});
  const struct {
    const char* what;
    std::vector<std::string> args;
    int exit;
    std::string out;
    std::string err;
  } cases[] = {
      {"GBAS block", GbasArguments, 0, std::string(Gbas) + "\n", ""},
      {"data set", set, 0, std::string(GbasDataSet) + "\n", ""},
      {"data set, do not use", With(set, {"fasValM=null", "fasLalM=DO NOT USE", "dataSetLength=41"}), 0,
       std::string(GbasDataSetDoNotUse) + "\n", ""},
      {"limit rounded", With(set, {"fasValM=9.95"}), 0, std::string(GbasDataSet.substr(0, 78)) + "64C8\n",
       "quillon-cli encode: note: FASVAL 9.95 m rounded to 10.0 m.\n"},
      {"HAL and VAL for GBAS", With(GbasArguments, {"halM=40", "valM=50"}), 1, "",
       "quillon-cli encode: halM: HAL is given, but a GBAS block has none: HAL and VAL belong to an SBAS block.\n"
       "quillon-cli encode: valM: VAL is given, but a GBAS block has none: HAL and VAL belong to an SBAS block.\n"},
      {"limits of a data set for a block", With(GbasArguments, {"fasValM=10"}), 1, "",
       "quillon-cli encode: fasValM: FASVAL is given, but a GBAS block has none: it belongs to a GBAS Type 4 FAS data "
       "set.\n"},
      {"data set without limits", With(GbasArguments, {"kind=GBAS Type 4"}), 1, "",
       "quillon-cli encode: fasValM: FASVAL is missing.\nquillon-cli encode: fasLalM: FASLAL is missing.\n"},
      {"unknown kind", With(GbasArguments, {"kind=GLS"}), 1, "",
       "quillon-cli encode: kind: kind 'GLS' is not SBAS, GBAS or GBAS Type 4.\n"},
      {"SBAS rules without the kind", With(KbtvArguments, {"halM=40", "referencePathDataSelector=5"}), 1, "",
       "quillon-cli encode: referencePathDataSelector: reference path data selector 5 tunes a GBAS approach: an SBAS "
       "block carries 0.\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const TCliRun run = RunCli(c.args);
    EXPECT_EQ(run.Exit, c.exit);
    EXPECT_EQ(run.Out, c.out);
    EXPECT_EQ(WithoutFindings(run.Err), c.err);
  }
}

// A data set as a JSON object: "kind" is a member, a null limit is "do not
// use", and the flags decode writes beside the limits are not read.
TEST(Encode, DataSetFromJsonAndItsFiles) {
  Json fields = Json::parse(FieldsOf(GbasDataSet));
  fields["fasLalM"] = nullptr;
  fields["fasValDoNotUse"] = true;  // ignored: fasValM says 10.0
  fields.erase("suppliedCrc");
  const TCliRun run = RunCli({"encode", "-"}, fields.dump());
  EXPECT_EQ(run.Exit, 0) << run.Err;
  EXPECT_EQ(run.Out, std::string(GbasDataSet.substr(0, 78)) + "64FF\n");
  fields["kind"] = "GBAS";
  EXPECT_NE(
      RunCli({"encode", "-"}, fields.dump()).Err.find("dataSetLength: data set length is given, but a GBAS block"),
      std::string::npos);

  // The data set's 41 bytes to a file and back; no path point record for it.
  const TScratchDir dir;
  const std::string bin = (dir.Path() / "set.bin").string();
  EXPECT_EQ(RunCli({"encode", "--bin", bin, "-"}, FieldsOf(GbasDataSet)).Exit, 0);
  EXPECT_EQ(ReadWholeFile(bin).size(), 41u);
  EXPECT_EQ(RunCli({"decode", "--bin", bin}).Out, RunCli({"decode", std::string(GbasDataSet)}).Out);
  const TCliRun record = RunCli({"encode", "--record", "-"}, FieldsOf(GbasDataSet));
  EXPECT_EQ(record.Exit, 1);
  EXPECT_EQ(record.Out, std::string(GbasDataSet) + "\n");
  EXPECT_EQ(WithoutFindings(record.Err),
            "quillon-cli encode: no path point record: only an SBAS block is written as one.\n");

  const std::string pdf = (dir.Path() / "set.pdf").string();
  EXPECT_EQ(RunCli({"encode", "--pdf", pdf, "-"}, FieldsOf(GbasDataSet)).Exit, 0);
  if (!HaveTool("pdftotext")) GTEST_SKIP() << "pdftotext not installed";
  const std::string text = RunTool("pdftotext", {QString::fromStdString(pdf), "-"});
  for (const char* expected :
       {"GBAS Type 4 FAS data set", "Data set (41 bytes, hex; bytes 35 to 38 are the CRC remainder)",
        "FAS vertical alert limit (FASVAL)", "CRC remainder: 967BED38"}) {
    EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
  }
  EXPECT_EQ(text.find("HAL"), std::string::npos);
}

}  // namespace
