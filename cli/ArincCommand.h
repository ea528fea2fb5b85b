#pragma once

#include <cstdio>
#include <string>
#include <vector>

// quillon-cli arinc: the FAS data blocks of ARINC 424 navigation data. Each
// SBAS path point primary record is rebuilt into its block and checked as
// `check` checks a block, in file order, as a stream: memory does not grow
// with the input.

struct TArincOptions {
  bool Json = false;
  // Only "label<TAB>hex" lines, which `check` reads; faulty records go to the
  // error stream instead.
  bool Blocks = false;
  // Each block's findings, the record's own fields included: their codes in an
  // eighth column, or a "findings" array in JSON.
  bool Findings = false;
  // An error-level finding makes the exit code 1.
  bool Strict = false;
  // Inputs in order; "-" or no file at all means standard input.
  std::vector<std::string> Files;
};

// Lists every path point record of the inputs to Out (one line or JSON object
// per record, then a summary) and error messages to Err. Returns the exit
// code: 0 when every record is OK, 1 when any is not or when the inputs hold
// no path point record at all (or, with Strict, a block has an error-level
// finding), 2 when an input could not be read or Out could not be written.
int RunArinc(const TArincOptions& options, std::FILE* in, std::FILE* out, std::FILE* err);
