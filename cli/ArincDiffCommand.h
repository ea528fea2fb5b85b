#pragma once

#include <cstdio>
#include <functional>
#include <string>
#include <string_view>

#include "navdiff/ArincDiff.h"

// quillon-cli arinc-diff: two cycles of ARINC 424 navigation data compared
// approach by approach (navdiff/ArincDiff). Both files are read as streams and
// only their path point records are kept.

struct TArincDiffOptions {
  bool Json = false;
  // Leaves out the approaches that are the SAME; the summary still counts them.
  bool ChangedOnly = false;
  // The two files; one of them may be "-", standard input.
  std::string OldFile;
  std::string NewFile;
};

// Writes every approach of Diff as arinc-diff does (a line, or a JSON object,
// per approach with its changed rows below it, then the summary) to Text,
// calling LineDone after each line written, and tells each duplicate key once
// through Complain (a sentence). OnApproach, when given, sees each approach
// before it is written (or left out). Returns the counts.
TDiffSummary WriteArincDiff(const TArincDiff& diff, const TArincDiffOptions& options, std::string& text,
                            const std::function<void()>& lineDone,
                            const std::function<void(std::string_view)>& complain,
                            const std::function<void(const TApproachDiff&)>& onApproach = {});

// Reads both files and writes their comparison (WriteArincDiff) to Out;
// messages go to Err. Returns the exit code: 0 when
// every approach is the same, 1 when any was added, removed or changed or when
// neither file holds a path point record, 2 when a file could not be read or
// Out could not be written, 64 when both files are standard input.
int RunArincDiff(const TArincDiffOptions& options, std::FILE* in, std::FILE* out, std::FILE* err);
