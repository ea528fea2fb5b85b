#pragma once

#include <QSettings>

#include <memory>
#include <string>

// The per-user settings store: window placement, the folder of the file
// dialogs and the PDF preferences.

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
  // The page shown below the blocks: 0 the results list, 1 the geometry.
  int ResultsPage = 0;
  // The PDF report gets the page of approach pictures.
  bool GeometryPage = false;
};

// The per-user store of the program: the registry key
// HKEY_CURRENT_USER\Software\Tarnwick\Quillon on Windows, an INI file under
// ~/.config on Linux. System-wide fallbacks are switched off.
std::unique_ptr<QSettings> OpenUserSettings();

// Reads the settings of the groups 1.0/General, 1.0/Window and 1.0/Files.
// A value that is missing or cannot be read as its kind takes its default
// (PaperSize "A4", OpenPDF 1, Left 100, Top 100, Width 550, Height 500,
// SavePath "", ResultsPage 0, GeometryPage 0); a ResultsPage other than 0 or
// 1 reads as 0. Left must be below TotalScreenWidth - 50 and Top below
// PrimaryScreenHeight - 100 (both in pixels), otherwise 100; Width and Height
// must exceed 100, otherwise 550 and 500. Integers stored as decimal text are
// accepted.
TSettings LoadSettings(QSettings& store, int totalScreenWidth, int primaryScreenHeight);

// Writes the window's bounds (pixels) to 1.0/Window and SavePath (UTF-8) to
// 1.0/Files. PaperSize and OpenPDF are never written. Errors are ignored.
void SaveSettings(QSettings& store, int left, int top, int width, int height, const std::string& savePath);

// Writes the page shown below the blocks (0 or 1) to 1.0/Window/ResultsPage
// and the report's geometry page choice to 1.0/General/GeometryPage. Errors
// are ignored.
void SaveViewSettings(QSettings& store, int resultsPage, bool geometryPage);

// Path followed by the platform's folder separator, unless Path is empty or
// already ends with one ("/" on Linux; "\" or "/" on Windows, which adds "\").
std::string AddFolderSeparator(const std::string& path);
