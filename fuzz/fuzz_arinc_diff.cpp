#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <sstream>
#include <string>
#include <string_view>

#include "FuzzBlocks.h"
#include "cli/ArincDiffCommand.h"
#include "navdiff/ArincDiff.h"

// Two cycles of navigation data, the input split at its first NUL byte into
// the old and the new file: every approach has the records its status says,
// the counts add up, and the arinc-diff command writes any input in both
// output forms without a crash.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const unsigned mode = data[0];
  const std::string_view input(reinterpret_cast<const char*>(data) + 1, size - 1);
  const std::size_t split = input.find('\0');
  const std::string oldText(input.substr(0, split));
  const std::string newText(split == std::string_view::npos ? std::string_view() : input.substr(split + 1));

  TArincDiff diff;
  std::istringstream oldIn(oldText);
  std::istringstream newIn(newText);
  diff.Read(TDiffFile::Old, oldIn);
  diff.Read(TDiffFile::New, newIn);
  std::uint64_t oldRecords = 0;
  std::uint64_t newRecords = 0;
  const TDiffSummary s = diff.Walk([&](const TApproachDiff& a) {
    FUZZ_CHECK(a.Old || a.New);
    FUZZ_CHECK((a.Status == TDiffStatus::Added) == !a.Old);
    FUZZ_CHECK((a.Status == TDiffStatus::Removed) == !a.New);
    FUZZ_CHECK(a.Rows.empty() || (a.Status == TDiffStatus::Changed && !a.Faulty()));
    if (a.Status == TDiffStatus::Changed && !a.Faulty()) FUZZ_CHECK(!a.Rows.empty());
    for (const std::string& row : a.Rows) FUZZ_CHECK(!DiffRowOf(row).Name.empty());
    // An approach without its path point record is no record.
    if (a.Old && !a.Old->NoPathPoint) ++oldRecords;
    if (a.New && !a.New->NoPathPoint) ++newRecords;
    (void)DiffRecordText(a.Old);
    (void)DiffSummaryText({});
  });
  FUZZ_CHECK(oldRecords == diff.RecordCount(TDiffFile::Old));
  FUZZ_CHECK(newRecords == diff.RecordCount(TDiffFile::New));
  FUZZ_CHECK(s.Added + s.Removed + s.Changed + s.Same == s.Approaches);

  // The old cycle through the command, against no new one.
  std::FILE* in = MemoryFile(oldText);
  std::FILE* out = std::fopen("/dev/null", "wb");
  if (in != nullptr && out != nullptr) {
    TArincDiffOptions options;
    options.Json = (mode & 1u) != 0;
    options.ChangedOnly = (mode & 2u) != 0;
    options.OldFile = "-";
    options.NewFile = "/dev/null";
    const int code = RunArincDiff(options, in, out, out);
    FUZZ_CHECK(code == 0 || code == 1);
  }
  if (in != nullptr) std::fclose(in);
  if (out != nullptr) std::fclose(out);
  return 0;
}
