#pragma once

#include <cstdio>
#include <string>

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

// Writes one line (or JSON object) per approach, its changed rows below it,
// then a summary, to Out; messages go to Err. Returns the exit code: 0 when
// every approach is the same, 1 when any was added, removed or changed or when
// neither file holds a path point record, 2 when a file could not be read or
// Out could not be written, 64 when both files are standard input.
int RunArincDiff(const TArincDiffOptions& options, std::FILE* in, std::FILE* out, std::FILE* err);
