#include <benchmark/benchmark.h>

#include <string>

#include "codec/FasDataBlock.h"
#include "geometry/FasGeometry.h"
#include "geometry/GeometryPicture.h"
#include "geometry/GeometrySet.h"
#include "support/Geodesic.h"
#include "tests/common/BlockCases.h"

namespace {

// The geometry of one decoded block: one inverse, some twenty direct problems
// (GARP, threshold limits, splay ends, the eleven glide path marks).
void BM_FasGeometry(benchmark::State& state) {
  const TFASDBInfo block(blockcases::RealKbtv);
  for (auto _ : state) benchmark::DoNotOptimize(ComputeFasGeometry(block));
}
BENCHMARK(BM_FasGeometry)->Unit(benchmark::kMicrosecond);

void BM_GeodesicDirect(benchmark::State& state) {
  double lat = 0, lon = 0, az = 0;
  for (auto _ : state) {
    GeodesicDirect(0.776, -1.2767, 351.4, 2750.2, lat, lon, az);
    benchmark::DoNotOptimize(lat);
  }
}
BENCHMARK(BM_GeodesicDirect);

// Laying out both pictures of two blocks for a full-HD window.
void BM_LayOutPicture(benchmark::State& state) {
  const TFASDBInfo a(blockcases::RealKbtv);
  const TFASDBInfo b(blockcases::Worked);
  const TGeometrySet set = MakeGeometrySet(&a, &b);
  for (auto _ : state) benchmark::DoNotOptimize(LayOutGeometryPicture(set, 1920, 1080));
}
BENCHMARK(BM_LayOutPicture)->Unit(benchmark::kMicrosecond);

}  // namespace
