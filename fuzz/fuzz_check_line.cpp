#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string_view>

#include "FuzzBlocks.h"
#include "cli/CheckCommand.h"
#include "cli/CheckInput.h"
#include "findings/FasFindings.h"

// The batch input of quillon-cli check: any line is taken apart into views of
// itself, any block that decodes gets findings whose codes name their
// severity, and any input stream (long lines, lone CRs, NULs, bytes above
// 0x7F) is checked to the end in both output forms, with and without
// findings, with no crash.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const bool json = (data[0] & 1u) != 0;
  const std::string_view input(reinterpret_cast<const char*>(data) + 1, size - 1);

  const std::string_view firstLine = input.substr(0, input.find('\n'));
  const TCheckLine line = ParseCheckLine(firstLine);
  if (!line.Skip) {
    FUZZ_CHECK(line.Block.find_first_of("\t,") == std::string_view::npos);
    FUZZ_CHECK(line.Block.data() >= firstLine.data() &&
               line.Block.data() + line.Block.size() <= firstLine.data() + firstLine.size());
    const TBlockDigits digits = ScreenBlockText(line.Block);
    if (digits.Ok())
      for (char c : digits.View()) FUZZ_CHECK((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'));
    const TCheckResult result = CheckBlock(line.Block, TCheckFindings::Full);
    FUZZ_CHECK((result.Verdict == TCheckVerdict::OK) == result.Message.empty());
    for (const TFinding& f : result.Findings) {
      FUZZ_CHECK(f.Code.size() > 2 && f.Code[0] == "EWN"[static_cast<int>(f.Severity)] && f.Code[1] == '-');
      FUZZ_CHECK(!f.Message.empty() && f.Rows != 0);
    }
    FUZZ_CHECK(FindingCodes(CheckBlock(line.Block, TCheckFindings::Codes).Findings) == FindingCodes(result.Findings));
  }

  std::FILE* in = MemoryFile(input);
  std::FILE* out = std::fopen("/dev/null", "wb");
  if (in != nullptr && out != nullptr) {
    TCheckOptions options;
    options.Json = json;
    options.Findings = (data[0] & 2u) != 0;
    options.Strict = (data[0] & 4u) != 0;
    const int code = RunCheck(options, in, out, out);
    FUZZ_CHECK(code == 0 || code == 1);
  }
  if (in != nullptr) std::fclose(in);
  if (out != nullptr) std::fclose(out);
  return 0;
}
