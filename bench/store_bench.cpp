#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include <string>
#include <vector>

#include "store/PdfReport.h"
#include "tests/common/BlockCases.h"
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
  TReportOptions options;
  options.PaperSize = "A4";
  const TReportBlock blockA{std::string(blockcases::Worked), TDecodeVerdict::Ok};
  const TReportBlock blockB{reportcase::HexB, TDecodeVerdict::CrcError};
  const TPrgInfo prg = reportcase::Program();
  for (auto _ : state) MakePDFReport(file, blockA, blockB, reportcase::Title, rows, prg, options);
}
BENCHMARK(BM_MakePDFReport)->Unit(benchmark::kMillisecond);

}  // namespace
