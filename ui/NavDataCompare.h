#pragma once

#include <QAbstractTableModel>
#include <QDialog>

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "navdiff/ArincDiff.h"
#include "ui/ArincImport.h"
#include "ui/FileCommands.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

// The window's "Compare navigation data..." command: two cycles of ARINC 424
// navigation data compared approach by approach (navdiff/ArincDiff) and listed
// in a modal dialog, from which the chosen approach's old block goes into
// editor A and its new block into editor B. Texts are the system's single-byte
// texts; paths are UTF-8.

// ---- What the list holds and shows -------------------------------------------------

// One row of the list: an approach with the texts its cells show.
struct TNavDataRow {
  TApproachDiff Approach;
  std::string OldText;  // DiffRecordText of the old record
  std::string NewText;  // and of the new one
  // The names of the changed rows, separated by ", "; in place of the
  // findings row the findings that came or went ("new finding W-GPA").
  std::string Differences;
};

TNavDataRow NavDataRowOf(TApproachDiff approach);

// Two files compared: every approach in key order and the counts.
struct TNavDataComparison {
  std::vector<TNavDataRow> Rows;
  TDiffSummary Summary;
};

// Reads the navigation data files OldPath and NewPath as streams and compares
// them. Throws EFileError ("Cannot open file \"...\". reason") when either
// cannot be opened or read.
TNavDataComparison CompareNavDataFiles(const std::string& oldPath, const std::string& newPath);

// The file dialog of the old file ("Old navigation data file") or the new one
// ("New navigation data file"), starting in Folder; every file is shown first,
// as for the import.
TFileDialogSettings NavDataDialogSettings(const std::string& folder, TDiffFile file);

// "No SBAS path point records found in \"%s\" or \"%s\"." with both file names.
std::string NoApproachesText(std::string_view oldName, std::string_view newName);

// Columns of the list, left to right.
enum class TNavDataColumn { Airport, Approach, Runway, Path, Status, Old, New, Differences };
inline constexpr int NavDataColumnCount = 8;

// The tone of a row (ArincImport's TRowTone): Error when a record's block
// does not decode cleanly, else by the approach's status (ADDED, REMOVED,
// CHANGED; SAME is plain).
TRowTone NavDataRowTone(const TNavDataRow& row);
// Whether the approach has a block to put: a record of either cycle that was rebuilt.
bool NavDataPuttable(const TNavDataRow& row);
// The status line of the list for its current row: the approach and its
// status, or "Cannot be put: " and the faults when neither record can be
// rebuilt.
std::string NavDataStatusText(const TNavDataRow& row);
// The tool tip of a row: the whole Differences text, then each changed row
// as the comparison shows it on a line that never wraps, each finding that
// came or went with its message, then the faults; rich text, "" for a row with
// nothing to tell. Lines break only at blanks, never inside a code.
QString NavDataToolTip(const TNavDataRow& row);

// "Airport", "Approach", "Runway", "Path", "Status", "Old", "New", "Differences".
std::string_view NavDataColumnTitle(TNavDataColumn column);
// The text a row shows in Column.
std::string_view NavDataCellText(const TNavDataRow& row, TNavDataColumn column);

// ---- The list model ------------------------------------------------------------------

// The approaches of one comparison with a filter over them, in key order.
class TNavDataModel final : public QAbstractTableModel {
  Q_OBJECT

 public:
  explicit TNavDataModel(std::vector<TNavDataRow> rows, QObject* parent = nullptr);

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

  // Shows the rows the filter text keeps, as the import list's filter does.
  void SetFilter(std::string_view filter);
  // Number of approaches, shown or not.
  int TotalCount() const;
  // The approach shown in ViewRow, 0 <= ViewRow < rowCount().
  const TNavDataRow& Row(int viewRow) const;
  // Index in key order of the approach shown in ViewRow, and the row that
  // shows the approach of index Approach (-1 when it is filtered out).
  std::size_t ApproachOf(int viewRow) const;
  int ViewRowOf(std::size_t approach) const;

 private:
  std::vector<TNavDataRow> FRows;
  std::vector<std::size_t> FShown;  // indexes into FRows, in order
};

// ---- The dialog ----------------------------------------------------------------------

// Puts the approach's old block into editor A and its new one into editor B
// (the window's decision).
using TNavDataPutHandler = std::function<void(const TApproachDiff& approach)>;

// The modal list of the approaches of two files: the file names and the
// summary, a filter box, the list, a status line, and the buttons "Put into
// Blocks A and B" (the default button: Enter in the filter box or the list
// puts the current approach) and "Close". A double click on an approach puts
// it as well; an approach without a record that can be rebuilt cannot be put.
// The dialog stays open after a put, so that one approach after another can
// be looked at.
class TfoNavDataCompare final : public QDialog {
  Q_OBJECT

 public:
  // OldName and NewName (UTF-8, no folder) are shown above the list.
  TfoNavDataCompare(TNavDataComparison comparison, const std::string& oldName, const std::string& newName,
                    QWidget* parent = nullptr);

  void SetPutHandler(TNavDataPutHandler handler);

  QLabel* lbFiles() const { return FLbFiles; }
  QLabel* lbSummary() const { return FLbSummary; }
  QLineEdit* edFilter() const { return FEdFilter; }
  QTableView* tvApproaches() const { return FTvApproaches; }
  QLabel* lbCount() const { return FLbCount; }
  QLabel* lbStatus() const { return FLbStatus; }
  QPushButton* btPut() const { return FBtPut; }
  QPushButton* btClose() const { return FBtClose; }
  TNavDataModel* Model() const { return FModel; }

  // The approach of the current row of the list, or null when there is none.
  const TNavDataRow* CurrentRow() const;

 private:
  void edFilterChange();
  void Put();
  // Makes the row of Approach current, or the first row when it is filtered out.
  void SelectApproach(std::size_t approach);
  void UpdateControls();

  TNavDataModel* FModel = nullptr;
  TNavDataPutHandler FPutHandler;
  std::size_t FKeptApproach = 0;  // the current approach while the list is rebuilt
  QLabel* FLbFiles = nullptr;
  QLabel* FLbSummary = nullptr;
  QLineEdit* FEdFilter = nullptr;
  QTableView* FTvApproaches = nullptr;
  QLabel* FLbCount = nullptr;
  QLabel* FLbStatus = nullptr;
  QPushButton* FBtPut = nullptr;
  QPushButton* FBtClose = nullptr;
};
