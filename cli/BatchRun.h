#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "cli/CheckInput.h"
#include "cli/StreamIO.h"

// What the streaming batch commands (check, arinc) share: reading every input
// line by line, counting the verdicts, the common parts of the summary, the
// error messages and the exit code.

struct TVerdictCounts {
  std::uint64_t Judged = 0;  // blocks or records given a verdict
  std::uint64_t Ok = 0;
  std::uint64_t Crc = 0;
  std::uint64_t Err = 0;
  std::uint64_t Bad = 0;
  std::uint64_t Unreadable = 0;  // inputs that could not be read

  void Add(TCheckVerdict verdict);
};

// "a OK, b CRC, c ERR, d BAD", followed by ", k files unreadable" when any was.
void AppendVerdictCounts(std::string& out, const TVerdictCounts& counts);

// Adds "OK", "CRC", "ERR", "BAD" and "unreadableFiles" to a JSON summary object.
void AddVerdictCounts(nlohmann::ordered_json& summary, const TVerdictCounts& counts);

// Assigns Text to a JSON string value in place, so that an object kept for a
// whole run allocates nothing new per line.
void SetJsonText(nlohmann::ordered_json& value, std::string_view text);

// One line of input as the run hands it over.
struct TBatchLine {
  const std::string& Input;      // the input as named on the command line, "-" for standard input
  const std::string& ShownName;  // "standard input" or the quoted file name, for messages
  bool Stdin = false;
  std::uint64_t Number = 0;  // line number within its input, from 1
  std::string_view Text;     // without its line end; empty when TooLong
  bool TooLong = false;      // the line did not fit the reader's buffer
  std::size_t Length = 0;    // its length in bytes
};

class TBatchRun {
 public:
  // Command: the command's name, for messages ("check", "arinc").
  TBatchRun(std::string_view command, std::FILE* in, std::FILE* out, std::FILE* err);

  TOutBuffer& Output() { return FOutput; }
  TVerdictCounts& Counts() { return FCounts; }

  // One sentence on the error stream: "quillon-cli <command>: <sentence>".
  void Complain(std::string_view sentence) const;

  // Reads the inputs in order (none, or "-": standard input) and calls OnLine
  // for every line. An input that cannot be opened or read is told and counted.
  void ReadInputs(const std::vector<std::string>& files, const std::function<void(const TBatchLine&)>& onLine);

  // Writes out what is buffered and gives the exit code: 2 when an input could
  // not be read or the output not written, 1 when nothing was judged (after
  // telling NothingJudged) or not everything was OK, else 0.
  int Finish(std::string_view nothingJudged);

 private:
  std::string FCommand;
  std::FILE* FIn;
  std::FILE* FErr;
  TOutBuffer FOutput;
  TVerdictCounts FCounts;
};
