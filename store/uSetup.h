#pragma once

#include <QDateTime>
#include <QSettings>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "support/VersInfo.h"

class TFASDBInfo;

// The comparison file and the per-user settings store.

// ---- Comparison file --------------------------------------------------------

// Appends the lines of a comparison file for BlockA and BlockB (either may be
// null) to Lines, without clearing it first:
//   [General]     Program, Version (PNAME and VER of Prg), Model=1, CRC (only
//                 when both blocks are given: CRC-32 of block A's data block
//                 text followed by block B's), Saved (Saved as
//                 "yyyy-mm-dd hh:nn:ss", its local date and time)
//   [DataBlockA]  AD, RWY, DB (80 hex digits), CRC (calculated CRC-32Q),
//                 only when BlockA is given
//   [DataBlockB]  the same for BlockB
// each section followed by one empty line.
void WriteComparison(const TFASDBInfo* blockA, const TFASDBInfo* blockB, const TPrgInfo& prg,
                     std::vector<std::string>& lines, const QDateTime& saved = QDateTime::currentDateTime());

// Checks the lines of a comparison file and gives back its two data block texts,
// each 80 upper-case characters with blanks and line breaks removed. True when
// the file carries a General CRC, names the program PNAME of Prg and layout 1
// (both ignoring letter case), holds two data blocks of 80 characters and its
// CRC (any letter case) matches them. The characters are not checked for being
// hex digits: decoding judges them. On false both texts are empty.
bool ReadComparison(const std::vector<std::string>& lines, const TPrgInfo& prg, std::string& hexA,
                    std::string& hexB);

// The message for a file that ReadComparison refuses: "This is not a valid
// <product name> file!".
std::string NotValidFileText(std::string_view productName);

// ---- Settings store -----------------------------------------------------------

// What LoadSettings read. When the store could not be opened at all, Opened is
// false, the texts are empty, OpenPDF is false and the window keeps its designed
// placement (Left, Top, Width, Height are then 0 and not to be used).
struct TSettings {
  bool Opened = false;
  std::string PaperSize;  // as stored, any letter case; "A4" when missing
  bool OpenPDF = false;   // open a created PDF report at once
  int Left = 0;           // main window left edge, pixels; may be negative
  int Top = 0;            // main window top edge, pixels; may be negative
  int Width = 0;          // main window width, pixels
  int Height = 0;         // main window height, pixels
  std::string SavePath;   // folder of the file dialogs (UTF-8) with a trailing separator, or ""
};

// The per-user store of the program: the registry key
// HKEY_CURRENT_USER\Software\Tarnwick\Quillon on Windows, an INI file under
// ~/.config on Linux. System-wide fallbacks are switched off.
std::unique_ptr<QSettings> OpenUserSettings();

// Reads the settings of the groups 1.0/General, 1.0/Window and 1.0/Files.
// A value that is missing or cannot be read as its kind takes its default
// (PaperSize "A4", OpenPDF 1, Left 100, Top 100, Width 550, Height 500,
// SavePath ""). Left must be below TotalScreenWidth - 50 and Top below
// PrimaryScreenHeight - 100 (both in pixels), otherwise 100; Width and Height
// must exceed 100, otherwise 550 and 500. Integers stored as decimal text are
// accepted.
TSettings LoadSettings(QSettings& store, int totalScreenWidth, int primaryScreenHeight);

// Writes the window's bounds (pixels) to 1.0/Window and SavePath (UTF-8) to
// 1.0/Files. PaperSize and OpenPDF are never written. Errors are ignored.
void SaveSettings(QSettings& store, int left, int top, int width, int height, const std::string& savePath);

// Path followed by the platform's folder separator, unless Path is empty or
// already ends with one ("/" on Linux; "\" or "/" on Windows, which adds "\").
std::string AddFolderSeparator(const std::string& path);
