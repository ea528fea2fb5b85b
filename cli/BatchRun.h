#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <initializer_list>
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

// The JSON Lines writer of a batch command: one object per judged line, with
// "line" first, then the command's own keys, then "file". One object is kept
// for the whole run and only its values change from line to line: string
// values are assigned in place, so a line allocates no keys or objects.
// Against a fresh object per line this takes a third off the writer's
// instructions (callgrind, 100,000 lines).
class TJsonLines {
 public:
  // Keys: the command's keys in output order, between "line" and "file".
  explicit TJsonLines(std::initializer_list<const char*> keys);

  // Sets the value of Key (one of the keys) to the UTF-8 Text, or to null.
  void Set(const char* key, std::string_view text);
  void SetNull(const char* key);
  // Sets the value of Key to a JSON value (an array of findings).
  void SetValue(const char* key, nlohmann::ordered_json value);

  // Appends the object of line LineNo of the input named FileName (as on the
  // command line, "-" for standard input).
  void Append(std::string& out, std::uint64_t lineNo, std::string_view fileName);

 private:
  nlohmann::ordered_json FLine;
  std::string FFileName;
};

// A count that a summary gives before the verdict counts: its JSON key, its
// value and its noun in the text ("line"/"lines").
struct TSummaryCount {
  const char* Key;
  std::uint64_t Value;
  const char* One;
  const char* Many;
};

// One line of input as the run hands it over.
struct TBatchLine {
  const std::string& Input;      // the input as named on the command line, "-" for standard input
  const std::string& ShownName;  // "standard input" or the quoted file name, for messages
  std::uint64_t Number = 0;      // line number within its input, from 1
  std::string_view Text;         // without its line end; empty when TooLong
  bool TooLong = false;          // the line is longer than TLineReader::MaxLine
  std::size_t Length = 0;        // its length in bytes
  int TooLongLead = -1;          // when TooLong: its first byte other than a blank or tab, -1 when none
};

class TBatchRun {
 public:
  // Command: the command's name, for messages ("check", "arinc").
  TBatchRun(std::string_view command, std::FILE* in, std::FILE* out, std::FILE* err);

  TOutBuffer& Output() { return FOutput; }
  TVerdictCounts& Counts() { return FCounts; }

  // One sentence on the error stream: "quillon-cli <command>: <sentence>".
  void Complain(std::string_view sentence) const;

  // Writes the summary line. Text: Verb, the counts ("Read 8 lines, 5 path
  // point records"), then ": a OK, b CRC, c ERR, d BAD" and ", k files
  // unreadable" when any was. JSON: {"summary":{<counts>, "OK":a, "CRC":b,
  // "ERR":c, "BAD":d, "unreadableFiles":k}}.
  void WriteSummary(bool json, std::string_view verb, std::initializer_list<TSummaryCount> counts);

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
