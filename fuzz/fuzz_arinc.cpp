#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string_view>

#include "FuzzBlocks.h"
#include "cli/ArincCommand.h"
#include "findings/FasFindings.h"
#include "navdata/Arinc424.h"
#include "navdata/ArincListing.h"

// ARINC 424 navigation data: any line is classified, any path point record is
// either rebuilt into 80 hex digits that the codec accepts or refused with a
// message, a pasted record's block is checked against the record's fields,
// and any input runs through the arinc command in all three output forms,
// with and without findings, without a crash.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const unsigned mode = data[0] % 3u;
  const std::string_view input(reinterpret_cast<const char*>(data) + 1, size - 1);

  const std::string_view firstLine = input.substr(0, input.find_first_of("\r\n"));
  if (ClassifyArincLine(firstLine) == TArincLineKind::PathPoint) {
    const TArincEntry entry = ReadArincEntry(firstLine, 1);
    if (entry.Ok()) {
      FUZZ_CHECK(entry.BlockHex.size() == 80);
      (void)DecodeOrNull(entry.BlockHex);
    } else {
      FUZZ_CHECK(!entry.Fault.empty());
    }
  }
  if (const auto pasted = PastedPathPoint(input); pasted && pasted->Ok()) {
    if (const auto block = DecodeOrNull(pasted->BlockHex)) (void)FindingsOf(*block, &*pasted);
  }

  std::FILE* in = MemoryFile(input);
  std::FILE* out = std::fopen("/dev/null", "wb");
  if (in != nullptr && out != nullptr) {
    TArincOptions options;
    options.Json = mode == 1;
    options.Blocks = mode == 2;
    options.Findings = mode != 2 && (data[0] & 8u) != 0;
    options.Strict = (data[0] & 16u) != 0;
    const int code = RunArinc(options, in, out, out);
    FUZZ_CHECK(code == 0 || code == 1);
  }
  if (in != nullptr) std::fclose(in);
  if (out != nullptr) std::fclose(out);
  return 0;
}
