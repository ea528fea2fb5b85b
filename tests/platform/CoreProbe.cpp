// Prints what the core computes for a fixed, seeded set of inputs: the
// parameter rows, CRCs and verdicts of decoded blocks, the comparison rows of
// pairs (with their geodesic distances), raw geodesic results, coordinate texts
// and number texts, the findings of the decoded blocks (alone and against the
// airport, runway and approach records of a real navigation data file), their
// values encoded back into blocks, and their approach geometry with the direct
// geodesics it is built from. Built for each platform from the same sources, the outputs
// must be identical byte for byte: the program's texts may not depend on the
// compiler's C library, its maths functions or the process locale.

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <optional>
#include <span>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

#include "codec/FasDataBlock.h"
#include "codec/FasEncoder.h"
#include "codec/GlsChannel.h"
#include "compare/CompareEngine.h"
#include "findings/FasFindings.h"
#include "geometry/GeometryExport.h"
#include "geometry/GeometrySet.h"
#include "navdata/Arinc424.h"
#include "navdata/ArincFileReader.h"
#include "support/CoordinateFormats.h"
#include "support/Geodesic.h"
#include "support/HexBits.h"
#include "support/Position.h"
#include "support/Rounding.h"
#include "support/TextFormat.h"
#include "support/TextHelpers.h"
#include "support/Units.h"
#include "tests/common/ArincRecords.h"
#include "tests/common/BlockCases.h"
#include "tests/common/PartnerRecords.h"

namespace {

// SplitMix64: the same sequence on every platform (the distributions of
// <random> are not specified exactly, so they are not used).
class TProbeRandom {
 public:
  explicit TProbeRandom(std::uint64_t seed) : FState(seed) {}
  std::uint64_t Next() {
    std::uint64_t z = (FState += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  // 0 .. n-1
  std::uint32_t Below(std::uint32_t n) { return static_cast<std::uint32_t>(Next() % n); }
  // -range .. range, on a grid of 2^-20 so that values near rounding steps occur.
  double Signed(double range) {
    const double unit = static_cast<double>(Next() >> 11) / 9007199254740992.0;  // [0, 1)
    return std::ldexp(std::round(std::ldexp((2 * unit - 1) * range, 20)), -20);
  }

 private:
  std::uint64_t FState;
};

std::string Out;

void Line(std::string_view text) {
  Out.append(text);
  Out.push_back('\n');
}

// The exact bit pattern of a double, so that results that only round to the
// same text are still told apart.
std::string Bits(double value) {
  const auto bits = std::bit_cast<std::uint64_t>(value);
  std::string text(16, '0');
  for (int i = 0; i < 16; ++i) text[static_cast<std::size_t>(i)] = HexDigits[(bits >> (60 - 4 * i)) & 0xF];
  return text;
}

std::string HexOfBytes(const std::vector<std::uint8_t>& bytes) {
  std::string hex;
  for (const std::uint8_t b : bytes) {
    hex.push_back(HexDigits[b >> 4]);
    hex.push_back(HexDigits[b & 0xF]);
  }
  return hex;
}

std::vector<std::uint8_t> BytesOfHex(std::string_view hex) {
  std::vector<std::uint8_t> bytes;
  for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
    bytes.push_back(static_cast<std::uint8_t>(HexValue(hex[i]) * 16 + HexValue(hex[i + 1])));
  return bytes;
}

// A known block with some data bytes replaced; most variants get the CRC of
// their new data bytes so that decoding goes on past the CRC check.
std::string Variant(TProbeRandom& random, std::string_view base) {
  std::vector<std::uint8_t> bytes = BytesOfHex(base);
  const std::uint32_t changes = 1 + random.Below(4);
  for (std::uint32_t i = 0; i < changes; ++i) {
    // Mostly the number fields (bytes 12..35), sometimes any data byte.
    const std::uint32_t at = random.Below(5) == 0 ? random.Below(36) : 12 + random.Below(24);
    bytes[at] = static_cast<std::uint8_t>(random.Below(256));
  }
  if (random.Below(10) != 0) {
    const std::string crc = RemoveSpaces(FasCrcText(std::span(bytes.data(), ByteCrc)));
    const std::vector<std::uint8_t> crcBytes = BytesOfHex(crc);
    std::copy(crcBytes.begin(), crcBytes.end(), bytes.begin() + ByteCrc);
  }
  return HexOfBytes(bytes);
}

void ProbeBlock(std::string_view hex, std::vector<TFASDBInfo>& decoded) {
  Line("block " + std::string(hex));
  try {
    TFASDBInfo block(hex);
    for (int row = 0; row < ParamCount; ++row) Line("  " + std::to_string(row) + " " + block.ParamText(row));
    Line("  crc " + block.CalcCrc() + " supplied " + block.SuppliedCrc() + " " +
         std::string(VerdictText(VerdictOf(block))));
    Line("  ltp " + Bits(block.Ltp().LatDeg()) + " " + Bits(block.Ltp().LonDeg()) + " fpap " +
         Bits(block.Fpap().LatDeg()) + " " + Bits(block.Fpap().LonDeg()));
    decoded.push_back(block);
  } catch (const std::exception& e) {
    Line(std::string("  error ") + e.what());
  }
}

std::vector<TFASDBInfo> ProbeBlocks(TProbeRandom& random) {
  std::vector<TFASDBInfo> decoded;
  std::vector<std::string> hexes;
  for (const auto& c : blockcases::Blocks) hexes.emplace_back(c.Hex);
  for (const auto& c : blockcases::Pairs) hexes.emplace_back(c.B);
  const std::size_t known = hexes.size();
  for (int i = 0; i < 400; ++i)
    hexes.push_back(Variant(random, hexes[random.Below(static_cast<std::uint32_t>(known))]));
  for (const std::string& hex : hexes) ProbeBlock(hex, decoded);

  Line("pairs");
  for (const auto& c : blockcases::Pairs) {
    const TFASDBInfo a(c.A);
    const TFASDBInfo b(c.B);
    for (const std::string& row : CompareBlocks(&a, &b).Rows) Line("  " + row);
  }
  for (std::size_t i = 0; i + 1 < decoded.size(); ++i) {
    const TCompareRows rows = CompareBlocks(&decoded[i], &decoded[i + 1]);
    Line("  pair " + std::to_string(i) + " crc " + std::to_string(rows.PairCrc));
    for (const std::string& row : rows.Rows) Line("  " + row);
  }
  return decoded;
}

void ProbeGeodesics(TProbeRandom& random) {
  Line("geodesics");
  for (int i = 0; i < 2000; ++i) {
    const double lat1 = random.Signed(90);
    const double lon1 = random.Signed(180);
    // Half the pairs close together, as LTP and FPAP are; the others anywhere.
    const bool near = i % 2 == 0;
    const double lat2 = near ? lat1 + random.Signed(0.05) : random.Signed(90);
    const double lon2 = near ? lon1 + random.Signed(0.05) : random.Signed(180);
    TWPRec from;
    TWPRec to;
    from.SetDeg(lat1, lon1);
    to.SetDeg(lat2, lon2);
    double fwd = 0;
    double back = 0;
    double dist = 0;
    GeodesicInverse(from.LatRad(), from.LonRad(), to.LatRad(), to.LonRad(), fwd, back, dist);
    Line("  " + FormatFixed(dist, 3) + " " + FormatFixed(fwd, 6) + " " + FormatFixed(back, 6) + " " + Bits(dist) + " " +
         Bits(fwd) + " " + Bits(back));
  }
}

void ProbeCoordinateTexts(TProbeRandom& random) {
  Line("coordinates");
  for (int i = 0; i < 60; ++i) {
    TWPRec pos;
    pos.SetDeg(random.Signed(90), random.Signed(180));
    if (i % 3 == 0) pos.RoundSeconds();
    const double height = random.Signed(3000);
    for (std::int32_t fmt = 0; fmt < 1000; ++fmt) {
      const std::string text = FormatLatLon(fmt, pos.LatDeg(), pos.LonDeg(), height);
      if (!text.empty()) Line("  " + std::to_string(fmt) + " " + text);
    }
  }
}

void ProbeNumberTexts(TProbeRandom& random) {
  Line("numbers");
  for (int i = 0; i < 3000; ++i) {
    const double value = random.Signed(i % 2 == 0 ? 10 : 1e6);
    const int decimals = static_cast<int>(random.Below(8));
    Line("  " + FloatToStrDot(decimals, value) + " " + FormatText("%8.3f|%-6.1f|%d", {value, value * 3, i}) + " " +
         std::to_string(RoundNearest(value * 1000)) + " " + FormatFixed(FeetToMetres(value), 4) + " " +
         FormatFixed(MetresToFeet(value), 4));
  }
}

// GLS channel numbers of frequencies typed with 0 to 4 decimals, in and
// around the VDB band, and selectors up to beyond 48.
void ProbeGlsChannels(TProbeRandom& random) {
  Line("gls channels");
  for (int i = 0; i < 500; ++i) {
    const std::string frequency = FloatToStrDot(static_cast<int>(random.Below(5)), 113.0 + random.Signed(5.1));
    const auto selector = static_cast<unsigned>(random.Below(51));
    const TGlsChannel channel = GlsChannelOf(frequency, selector);
    Line("  " + frequency + " " + std::to_string(selector) + " " + channel.FrequencyMHz + " " +
         GlsChannelText(channel));
  }
}

void ReadRecord(std::string_view record) {
  try {
    const TPathPointRecord point = ReadPathPoint(record, 1);
    Line("  read " + point.Airport + " " + point.Runway + " " + point.PathIdent + " " + point.BlockHex);
  } catch (const std::exception& e) {
    Line(std::string("  error ") + e.what());
  }
}

// Every decoded block written as a path point record and read back, so that
// the record's number fields are written and read on each platform.
void ProbeArinc(const std::vector<TFASDBInfo>& decoded) {
  Line("arinc");
  ReadRecord(arincrecords::KbtvRecord);
  ReadRecord(arincrecords::KbtvContinuation);
  const TPathPointKeys keys{"USA", "K6", "R01", "41379", "2205"};
  for (const TFASDBInfo& block : decoded) {
    try {
      const std::string record = WritePathPoint(block, keys);
      Line("  " + record);
      ReadRecord(record);
    } catch (const std::exception& e) {
      Line(std::string("  error ") + e.what());
    }
  }
}

// Each decoded block's findings, its values encoded back into a block (with
// every note and refusal), and the geometry of the block alone and against the
// next one as their JSON texts, whose numbers come from the direct and inverse
// geodesics; then raw direct geodesics.
void ProbeFindingsEncodingGeometry(TProbeRandom& random, const std::vector<TFASDBInfo>& decoded) {
  Line("findings, encoding, geometry");
  for (std::size_t i = 0; i < decoded.size(); ++i) {
    const TFASDBInfo& block = decoded[i];
    Line("  block " + std::to_string(i));
    for (const TFinding& f : FindingsOf(block)) Line("  finding " + FindingLine(f));
    try {
      const TFasEncoding enc = EncodeFasEntry(FasEntryOf(block));
      Line("  encoded " + (enc.Made() ? enc.Hex : std::string("(not made)")));
      for (const TFasMessage& note : enc.Notes) Line("  note " + note.Text);
      for (const TFasRefusal& refusal : enc.Refusals) Line("  refused " + refusal.Text);
    } catch (const std::exception& e) {
      Line(std::string("  error ") + e.what());
    }
    Out += GeometryJsonText(MakeGeometrySet(&block, i + 1 < decoded.size() ? &decoded[i + 1] : nullptr));
  }
  Line("direct geodesics");
  for (int i = 0; i < 1000; ++i) {
    TWPRec from;
    from.SetDeg(random.Signed(89), random.Signed(180));
    const double azimuth = random.Signed(180);  // degrees
    // Mostly approach lengths, sometimes across a continent.
    const double distance = i % 4 == 0 ? std::fabs(random.Signed(5e6)) : std::fabs(random.Signed(3e4));
    double lat2 = 0;
    double lon2 = 0;
    double az2 = 0;
    GeodesicDirect(from.LatRad(), from.LonRad(), azimuth, distance, lat2, lon2, az2);
    Line("  " + Bits(lat2) + " " + Bits(lon2) + " " + Bits(az2));
  }
}

// Every decoded block checked against the records of KBOS RWY 04R, read from
// their lines: the partners' fields are read, and each check decides and words
// its finding, alone and with the plane estimate of a batch that wants codes.
void ProbePartnerFindings(const std::vector<TFASDBInfo>& decoded) {
  Line("partner findings");
  std::istringstream in(partnerrecords::FileOf(partnerrecords::KbosLines()));
  std::optional<TArincEntry> kbos;
  ScanArincFile(in, [&kbos](TArincEntry&& e) { kbos = std::move(e); }, {});
  if (!kbos || !kbos->Partners || !kbos->Partners->Runway) {
    Line("  error: no KBOS record with its partners");
    return;
  }
  for (std::size_t i = 0; i < decoded.size(); ++i) {
    Line("  block " + std::to_string(i) + " " +
         FindingCodes(FindingsOf(decoded[i], &*kbos, TFindingDetail::CodesOnly)));
    for (const TFinding& f : FindingsOf(decoded[i], &*kbos)) Line("  finding " + FindingLine(f));
  }
}

}  // namespace

int main() {
  TProbeRandom random(20260101);
  const std::vector<TFASDBInfo> decoded = ProbeBlocks(random);
  ProbeGeodesics(random);
  ProbeCoordinateTexts(random);
  ProbeNumberTexts(random);
  ProbeGlsChannels(random);
  ProbeArinc(decoded);
  ProbeFindingsEncodingGeometry(random, decoded);
  ProbePartnerFindings(decoded);
#ifdef _WIN32
  // Byte for byte: no CR added before each LF.
  _setmode(_fileno(stdout), _O_BINARY);
#endif
  std::fwrite(Out.data(), 1, Out.size(), stdout);
  return std::fflush(stdout) == 0 ? 0 : 1;
}
