#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <string_view>

#include "FuzzBlocks.h"
#include "cli/ArincDiffCommand.h"
#include "navdiff/ArincDiff.h"

// Two cycles of navigation data, the input split at its first NUL byte into
// the old and the new file: every approach has the records its status says,
// the extra records of a duplicate key stand beside their approach, the
// counts add up, and the arinc-diff command writes the comparison in the
// form the first byte asks for (text or JSON Lines, with or without the SAME
// approaches): a line for each approach written and its rows, then the
// summary, every JSON line an object. The checks see the approaches as the
// command writes them, so that each input is read and compared once, in
// memory: running the command through files per input, and comparing the
// cycles twice, cost more than everything else.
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
  TArincDiffOptions options;
  options.Json = (mode & 1u) != 0;
  options.ChangedOnly = (mode & 2u) != 0;
  std::uint64_t oldRecords = 0;
  std::uint64_t newRecords = 0;
  std::uint64_t extras = 0;
  std::uint64_t expectedLines = 1;  // the summary
  const auto check = [&](const TApproachDiff& a) {
    FUZZ_CHECK(a.Old || a.New);
    // A side without a record is added or removed; so is a side that has lost
    // its path point record while its level of service still asks for one.
    if (!a.Old) FUZZ_CHECK(a.Status == TDiffStatus::Added);
    if (!a.New) FUZZ_CHECK(a.Status == TDiffStatus::Removed);
    if (a.Status == TDiffStatus::Added) FUZZ_CHECK(a.New && (!a.Old || a.Old->NoPathPoint));
    if (a.Status == TDiffStatus::Removed) FUZZ_CHECK(a.Old && (!a.New || a.New->NoPathPoint));
    FUZZ_CHECK(a.Rows.empty() || (a.Status == TDiffStatus::Changed && !a.Faulty()));
    if (a.Status == TDiffStatus::Changed && !a.Faulty()) FUZZ_CHECK(!a.Rows.empty());
    for (const std::string& row : a.Rows) FUZZ_CHECK(!DiffRowOf(row).Name.empty());
    // An extra record has no partner, and its key is found more than once.
    if (a.Extra) {
      FUZZ_CHECK(!a.Old || !a.New);
      FUZZ_CHECK(a.Duplicate());
      ++extras;
    }
    // An approach without its path point record is no record.
    if (a.Old && !a.Old->NoPathPoint) ++oldRecords;
    if (a.New && !a.New->NoPathPoint) ++newRecords;
    (void)DiffRecordText(a.Old);
    if (!options.ChangedOnly || a.Status != TDiffStatus::Same)
      expectedLines += options.Json ? 1 : 1 + a.Rows.size() + a.FindingChanges.size();
  };

  // The command's output, written from the approaches the checks see.
  std::string out;
  const TDiffSummary s = WriteArincDiff(
      diff, options, out, [&] { out += '\n'; }, [](std::string_view sentence) { FUZZ_CHECK(!sentence.empty()); },
      check);
  FUZZ_CHECK(oldRecords == diff.RecordCount(TDiffFile::Old));
  FUZZ_CHECK(newRecords == diff.RecordCount(TDiffFile::New));
  FUZZ_CHECK(s.Added + s.Removed + s.Changed + s.Same == s.Approaches);
  FUZZ_CHECK(s.Duplicates == extras);
  (void)DiffSummaryText(s);
  std::uint64_t lines = 0;
  std::size_t start = 0;
  for (std::size_t end; (end = out.find('\n', start)) != std::string::npos; start = end + 1) {
    ++lines;
    if (options.Json) FUZZ_CHECK(end > start + 1 && out[start] == '{' && out[end - 1] == '}');
  }
  FUZZ_CHECK(start == out.size());
  FUZZ_CHECK(lines == expectedLines);
  return 0;
}
