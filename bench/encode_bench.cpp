#include <benchmark/benchmark.h>

#include "codec/FasDataBlock.h"
#include "codec/FasEncoder.h"

namespace {

// The published values of KBTV RWY 01, as a data house types them.
TFasEntry KbtvEntry() {
  TFasEntry e;
  e[TFasField::Provider] = "0";
  e[TFasField::Airport] = "KBTV";
  e[TFasField::Runway] = "01";
  e[TFasField::PathIdent] = "W01A";
  e[TFasField::LtpLat] = "442751.9665N";
  e[TFasField::LtpLon] = "0730904.0730W";
  e[TFasField::LtpHeight] = "72.6";
  e[TFasField::FpapLat] = "442920.0680N";
  e[TFasField::FpapLon] = "0730922.6345W";
  e[TFasField::Tch] = "30.0";
  e[TFasField::TchUnits] = "ft";
  e[TFasField::Gpa] = "4.00";
  e[TFasField::CourseWidth] = "106.75";
  e[TFasField::LengthOffset] = "1568";
  e[TFasField::Hal] = "40.0";
  e[TFasField::Val] = "50.0";
  e[TFasField::PublishedCrc] = "92BEE55B";
  return e;
}

// Encoding parsed values: ranges, grids, deltas, the 40 bytes, the CRC and
// the 80 digits. Goal: at most 1 microsecond a block.
void BM_EncodeParsedValues(benchmark::State& state) {
  const TFasValues values = ParseFasEntry(KbtvEntry());
  for (auto _ : state) {
    const TFasEncoding enc = EncodeFasValues(values);
    benchmark::DoNotOptimize(enc.Hex.data());
  }
}
BENCHMARK(BM_EncodeParsedValues);

// The same values in degrees-minutes-seconds and decimal degrees, two of
// them rounded: the notes are made too.
void BM_EncodeParsedValuesWithNotes(benchmark::State& state) {
  TFasEntry e = KbtvEntry();
  e[TFasField::LtpLat] =
      "44\xB0"
      "27'51.96651\"N";
  e[TFasField::FpapLon] = "-73.156287361111111";
  e[TFasField::Hal] = "40.1";
  const TFasValues values = ParseFasEntry(e);
  for (auto _ : state) {
    const TFasEncoding enc = EncodeFasValues(values);
    benchmark::DoNotOptimize(enc.Hex.data());
  }
}
BENCHMARK(BM_EncodeParsedValuesWithNotes);

// From the texts: parsing every value, then encoding.
void BM_EncodeFromTexts(benchmark::State& state) {
  const TFasEntry e = KbtvEntry();
  for (auto _ : state) {
    const TFasEncoding enc = EncodeFasEntry(e);
    benchmark::DoNotOptimize(enc.Hex.data());
  }
}
BENCHMARK(BM_EncodeFromTexts);

// A decoded block's values, encoded again (the round trip of the property test).
void BM_DecodeThenEncode(benchmark::State& state) {
  for (auto _ : state) {
    const TFASDBInfo block("001614020B010000013130173D0215136E609BE0D6164BB002FD6EFF2C0190016BC4C8FA92BEE55B");
    const TFasEncoding enc = EncodeFasEntry(FasEntryOf(block));
    benchmark::DoNotOptimize(enc.Hex.data());
  }
}
BENCHMARK(BM_DecodeThenEncode);

}  // namespace
