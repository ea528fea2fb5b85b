#pragma once

#include <string>

// What the program needs of the desktop.

// Width in pixels of the desktop: the primary screen's width with fewer than
// two monitors, else the sum of the widths of all monitors.
int TotalScreenWidth();

// Asks the desktop to open FileName (a UTF-8 document path or a web address) with
// its associated program; false when the request was refused. Never throws.
bool ShellOpen(const std::string& fileName);
