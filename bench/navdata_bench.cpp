// The join of a navigation database: every path point record with the
// airport, runway and approach records of its airport, whatever their order.
// Time must grow linearly with the records and approaches: the per-approach
// time of one airport with 80,000 approaches is at most about that of 20,000
// (the counter "approaches" gives the rate).

#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "navdata/ArincFileReader.h"
#include "navdata/ArincListing.h"

namespace {

// The real KBTV RWY 01 path point record and its continuation (FAA CIFP), and
// a level of service LPV of the same key, each under many approach identifiers.
constexpr std::string_view Primary =
    "SUSAP KBTVK6PR01   RW01 001 0000W01A0N4427519665W07309040730+007260400N4429200680W07309226345"
    "106751568000300F40050092BEE55B413792205";
constexpr std::string_view Continuation =
    "SUSAP KBTVK6PR01   RW01 002E      +01015+01015LPV       58044                                 "
    "                             413802205";
constexpr std::string_view Service =
    "SUSAP KBTVK6FR01   R      020MILTTK6PC2WALPV       ALNAV/VNAV ALNAV                         "
    "                          JS   392492004";

// "R" and five base-36 digits in columns 14-19.
std::string WithIdent(std::string_view record, std::size_t n) {
  static constexpr char Digits[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
  std::string line(record);
  line[13] = 'R';
  for (std::size_t i = 0; i < 5; ++i) {
    line[18 - i] = Digits[n % 36];
    n /= 36;
  }
  return line;
}

// One airport of Approaches approaches: with PartnersLast, every path point
// record first and the levels of service after them.
std::string OneAirport(std::size_t approaches, bool partnersLast) {
  std::string pathPoints;
  std::string services;
  for (std::size_t n = 0; n < approaches; ++n) {
    services += WithIdent(Service, n) + "\n";
    pathPoints += WithIdent(Primary, n) + "\n" + WithIdent(Continuation, n) + "\n";
  }
  return partnersLast ? pathPoints + services : services + pathPoints;
}

void BM_JoinOneAirport(benchmark::State& state) {
  const auto approaches = static_cast<std::size_t>(state.range(0));
  const std::string file = OneAirport(approaches, state.range(1) != 0);
  for (auto _ : state) {
    std::istringstream in(file);
    std::size_t entries = 0;
    ScanArincFile(
        in, [&entries](TArincEntry&& entry) { entries += entry.Partners ? 1 : 0; }, [](TApproachWithoutPathPoint&&) {});
    benchmark::DoNotOptimize(entries);
  }
  state.counters["approaches"] =
      benchmark::Counter(static_cast<double>(approaches), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_JoinOneAirport)
    ->ArgsProduct({{20000, 80000}, {0, 1}})
    ->ArgNames({"approaches", "partnersLast"})
    ->Unit(benchmark::kMillisecond);

}  // namespace
