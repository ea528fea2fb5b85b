#pragma once

#include <QString>

#include <string>
#include <vector>

// What the program needs of the desktop.

// Width in pixels of the desktop: the primary screen's width with fewer than
// two monitors, else the sum of the widths of all monitors.
int TotalScreenWidth();

// Asks the desktop to open FileName (a UTF-8 document path or a web address) with
// its associated program; false when the request was refused. Never throws.
bool ShellOpen(const std::string& fileName);

// The arguments the program was started with, after its own name, as UTF-8:
// on Windows the desktop's wide command line (Argv holds only what the ANSI
// code page can), elsewhere Argv in the file system's encoding.
std::vector<std::string> ProgramArguments(int argc, char** argv);

// The folder the file dialogs start in before the user has chosen one: the
// user's documents folder (not the working folder, which for a program
// started from a menu may be one the user cannot write to), else the home
// folder when there is no documents folder.
QString DocumentsFolder();
