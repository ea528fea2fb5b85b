#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>

#include "codec/FasDataBlock.h"
#include "tests/common/BlockCases.h"
#include "ui/Fonts.h"
#include "ui/GeometryView.h"

namespace {

// One redraw of the geometry view at 1920 x 1080 into an image: the layout
// is kept between paints, as the window keeps it while its size stays.
void BM_GeometryViewRedraw(benchmark::State& state) {
  const TFASDBInfo a(blockcases::RealKbtv);
  const TFASDBInfo b(blockcases::Worked);
  TGeometryView view;
  view.setFont(TahomaFont(11));
  view.resize(1920, 1080);
  view.SetBlocks(&a, &b);
  QImage image(1920, 1080, QImage::Format_ARGB32_Premultiplied);
  for (auto _ : state) {
    view.render(&image);
    benchmark::DoNotOptimize(image.bits());
  }
}
BENCHMARK(BM_GeometryViewRedraw)->Unit(benchmark::kMillisecond);

// The same with a new layout every time, as after a resize or a new block.
void BM_GeometryViewRelayoutAndRedraw(benchmark::State& state) {
  const TFASDBInfo a(blockcases::RealKbtv);
  const TFASDBInfo b(blockcases::Worked);
  TGeometryView view;
  view.setFont(TahomaFont(11));
  view.resize(1920, 1080);
  QImage image(1920, 1080, QImage::Format_ARGB32_Premultiplied);
  for (auto _ : state) {
    view.SetBlocks(&a, &b);
    view.render(&image);
    benchmark::DoNotOptimize(image.bits());
  }
}
BENCHMARK(BM_GeometryViewRelayoutAndRedraw)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
