#pragma once

// Exit codes of quillon-cli.
enum TExitCode : int {
  ExitOk = 0,          // everything good
  ExitFailed = 1,      // a block or a file fails its checks, or rows differ
  ExitUnreadable = 2,  // an input could not be read or an output not written
  ExitUsage = 64,      // the command line is wrong (EX_USAGE)
};
