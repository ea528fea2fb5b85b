#pragma once

// quillon-cli: the command-line companion of the Quillon window. It decodes,
// compares, opens, reports on and batch-checks FAS data blocks with the same
// codec, comparison rows, comparison file reader and PDF report as the window,
// and needs no display.

// Runs the program with its command line; returns the exit code (ExitCodes.h).
int RunCli(int argc, char** argv);
