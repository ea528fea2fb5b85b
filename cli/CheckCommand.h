#pragma once

#include <cstdio>
#include <string>
#include <vector>

// quillon-cli check: a batch of blocks, one per line, checked as a stream.
// Reads a line, writes a line; memory does not grow with the input.

struct TCheckOptions {
  bool Json = false;
  // Each block's findings: their codes in a seventh column, or a "findings" array in JSON.
  bool Findings = false;
  // An error-level finding makes the exit code 1.
  bool Strict = false;
  // Inputs in order; "-" or no file at all means standard input.
  std::vector<std::string> Files;
};

// Checks every block of the inputs, writing one result per block line and a
// summary to Out, and error messages to Err. Returns the exit code: 0 when
// every block is OK, 1 when any is not or when the inputs hold no block at
// all (or, with Strict, a block has an error-level finding), 2 when an input
// could not be read or Out could not be written.
int RunCheck(const TCheckOptions& options, std::FILE* in, std::FILE* out, std::FILE* err);
