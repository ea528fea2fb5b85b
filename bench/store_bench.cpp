#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include <string>
#include <vector>

#include "store/uPDFPages.h"
#include "tests/common/ReportRows.h"

namespace {

// One whole report: layout, PDF generation with two embedded font subsets,
// and the atomic write of the file.
void BM_MakePDFReport(benchmark::State& state) {
  QTemporaryDir dir;
  if (!dir.isValid()) {
    state.SkipWithError("no temporary folder");
    return;
  }
  const std::string file = dir.filePath("report.pdf").toStdString();
  const std::vector<std::string> rows = FullRows();
  TPrgInfo prg;
  prg.PName = "Quillon";
  prg.Ver = "1.0.0.0";
  prg.Desc = "Compare SBAS FAS Hex Data Blocks";
  TReportOptions options;
  options.PaperSize = "A4";
  const std::string hexA = "100403020149D0001A39300580BAF619402F680AF715803202C0E6FEF4012C016400C8FA52CE1B7B";
  const std::string hexB = "100403020149D0001A39300580BAF619402F680AF715803202C0E6FEF4012C016400C8FA0A1B2C3D";
  for (auto _ : state) MakePDFReport(file, hexA, hexB, "ABCD 09R / EFGH 27", rows, prg, options);
}
BENCHMARK(BM_MakePDFReport)->Unit(benchmark::kMillisecond);

}  // namespace
