#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

class QFileDialog;
class QWidget;
class TFASDBInfo;

// What the file commands of the main window decide without the window: how
// the open and save dialogs are set up, the name proposed for Save As, the
// title of the PDF report, the texts of their messages, and whether an
// existing file may be replaced. Paths are UTF-8; message texts are the
// system's single-byte texts (Windows-1252), except that those naming a file
// are ASCII with the name as given: a UTF-8 name gives a UTF-8 message.

inline constexpr const char* TextBlocksNotReady = "Data Blocks not ready!";
inline constexpr const char* TextFileEmpty = "File empty, not saved!";

// "Replace file \"%s\"?" with a file name (no folder).
std::string ReplaceQuestionText(std::string_view fileName);
// What a command writes, for the question before an existing file is replaced.
enum class TWrittenKind { Comparison, PdfReport, Geometry, BinaryBlock };

// The question before the existing file is replaced by a file of Kind.
struct TReplaceQuestion {
  std::string Text;
  // The file holds something else than what replaces it: No is the answer
  // that a slip of the Enter key gives.
  bool NoByDefault = false;
};
// ReplaceQuestionText(FileName) when Content (the file's) already is a file of
// Kind, or is empty; otherwise "\"NAME\" is not KIND: it holds WHAT.\r\nReplace
// it?", as in "\"nav.txt\" is not a comparison file: it holds ARINC 424
// navigation data with 12 SBAS path point records.", with No by default.
TReplaceQuestion ReplaceQuestionOf(std::string_view fileName, std::string_view content, TWrittenKind kind,
                                   const struct TPrgInfo& prg);
// The same for the existing file Path (UTF-8), read here; a file that cannot
// be read gets the plain question (whether it can be replaced is the
// command's to find out).
TReplaceQuestion ReplaceQuestionFor(const std::string& path, TWrittenKind kind, const TPrgInfo& prg);

// "File \"%s\" is locked.\r\nReplace failed!" with a file name (no folder).
std::string LockedFileText(std::string_view fileName);
// The refusal of a chosen path (UTF-8) whose name Qt could not read as
// UTF-8: "The name of \"%s\" is not valid UTF-8.\r\nIt cannot be opened or
// written under this name.", the path in the system's single-byte text.
std::string NotUtf8NameText(const std::string& path);

// ---- File dialogs ------------------------------------------------------------------

enum class TFileDialogKind { Open, Save };

struct TFileDialogSettings {
  TFileDialogKind Kind = TFileDialogKind::Open;
  std::string Title;                 // "Open file" or "Save file"
  std::string Folder;                // initial folder; empty: DocumentsFolder
  std::string DefaultSuffix;         // "txt" or "pdf", added to a typed name that has no suffix
  std::vector<std::string> Filters;  // in order, the first one selected
  std::string FileName;              // proposed file name without folder; may be empty
  // An option below the file list: a check box with CheckBoxText, shown when
  // CheckBoxValue is given, starting from its value and writing the box's
  // state back to it when the user confirms.
  std::string CheckBoxText;
  bool* CheckBoxValue = nullptr;
};

// The Open dialog: comparison files, starting in SavePath.
TFileDialogSettings OpenDialogSettings(const std::string& savePath);
// The Save As dialog for a comparison file or (Pdf) a PDF report, starting in
// SavePath and proposing the name of CurrentFile up to its first full stop,
// or BlockName (BlockFileName of block A) when there is no current file.
TFileDialogSettings SaveDialogSettings(const std::string& savePath, const std::string& currentFile, bool pdf,
                                       const std::string& blockName = {});

// The file name a block proposes: "AIRPORT RUNWAY" ("KBTV 01", "ABCD 09R"),
// its characters kept to letters, digits and single blanks. Empty for a block
// whose texts are withheld (unknown provider, restricted airport) and for one
// without an airport identifier.
std::string BlockFileName(const TFASDBInfo& block);

// A filter as Qt's own dialog is given it: a final "(*.*)", as in "All files
// (*.*)", becomes "(*)". Qt's dialog takes "*.*" literally and would hide
// every name without a full stop (navigation data files often have none);
// other filters pass unchanged.
std::string QtNameFilter(std::string_view filter);

// The Export geometry dialog: GeoJSON or KML, starting in SavePath and
// proposing the name of CurrentFile up to its first full stop, or BlockName
// when there is no current file.
TFileDialogSettings ExportGeometryDialogSettings(const std::string& savePath, const std::string& currentFile,
                                                 const std::string& blockName = {});
// The check box of the Save as PDF dialog.
inline constexpr const char* TextGeometryPageOption = "Add a page with the plan and profile pictures";
inline constexpr const char* TextNoGeometry = "No approach to export: decode a block whose geometry can be drawn.";

// What Export geometry writes to Path: KML for a name ending in ".kml" (any
// letter case), else GeoJSON.
enum class TGeometryFileKind { GeoJson, Kml };
TGeometryFileKind GeometryFileKindOf(const std::string& path);

// The first word of the file-name part of Path split at full stops: "x.y.txt"
// gives "x", ".hidden.txt" gives "hidden", "" gives "".
std::string ProposedFileName(const std::string& path);

// Applies Settings to Dialog: Qt's own widget dialog (so it can be placed),
// on Windows the system's own one unless it has a check box; no overwrite
// question, a typed name need not exist.
void ConfigureFileDialog(QFileDialog& dialog, const TFileDialogSettings& settings);

// Runs the dialog of Settings over Parent (placed by ExecuteDialog). The chosen
// path, or nothing when the user cancelled. A typed name whose folder does not
// exist is refused by the dialog, which then stays open.
std::optional<std::string> RunFileDialog(const TFileDialogSettings& settings, QWidget* parent);
