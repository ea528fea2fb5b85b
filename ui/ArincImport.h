#pragma once

#include <QAbstractTableModel>
#include <QDialog>

#include <cstddef>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "compare/CompareEngine.h"
#include "findings/FasFindings.h"
#include "navdata/ArincListing.h"
#include "ui/FileCommands.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

// The import of FAS data blocks from ARINC 424 navigation data: the window's
// "Import ARINC 424..." command reads a file's SBAS path point records and
// lists them in a modal dialog, from which the chosen record's rebuilt block
// goes into editor A or B. Texts are the system's single-byte texts; paths are
// UTF-8.

// ---- What the list holds and shows -------------------------------------------------

// One row of the list: a path point record and what decoding its block says.
struct TArincImportRow {
  TArincEntry Entry;
  // "Decoding and CRC ok", "Error decoding" or "CRC error" for the rebuilt
  // block (the decoder's own message when it refuses the block), or the
  // record's fault.
  std::string Status;
  // The findings of the rebuilt block, checked against the record's fields,
  // and their codes as the list shows them ("E-ARINC-APPROACH-TYPE, W-GPA"),
  // followed by the partner records it could not be checked against ("W-GPA;
  // not checked: PG, PF unreadable"), so that an empty cell means checked,
  // nothing found.
  std::vector<TFinding> Findings;
  std::string FindingCodes;
};

// The row of Entry, its block decoded as the decode command does and checked
// against the record and its partners.
TArincImportRow ArincImportRowOf(TArincEntry entry);

// The row of an approach whose level of service needs a path point record
// that the file lacks: no block, its error E-PF-NO-BLOCK, and the reason as the
// fault that a put tells.
TArincImportRow ArincImportRowOf(const TApproachWithoutPathPoint& approach);

// The path point records of the navigation data file Path, with their
// partners, and the approaches that lack theirs, in file order, read as a
// stream. Throws EFileError ("Cannot open file \"...\". reason") when the
// file cannot be opened or read.
std::vector<TArincImportRow> LoadArincRows(const std::string& path);

// The file dialog of the import: "Import ARINC 424 file", starting in SavePath,
// navigation data files by their usual suffixes, or all files (the FAA's has
// no suffix).
TFileDialogSettings ArincDialogSettings(const std::string& savePath);

// "No SBAS path point records found in \"%s\"." with a file name.
std::string NoPathPointsText(std::string_view fileName);

// Columns of the list, left to right.
enum class TArincColumn { Airport, Approach, Runway, Path, Cycle, Findings, Status };
inline constexpr int ArincColumnCount = 7;

// "Airport", "Approach", "Runway", "Path", "Cycle", "Findings", "Status".
std::string_view ArincColumnTitle(TArincColumn column);
// The text a row shows in Column.
std::string_view ArincCellText(const TArincImportRow& row, TArincColumn column);

// The text of cell Column of list row Row.
using TListCellText = std::function<std::string_view(std::size_t row, int column)>;

// Indexes of the rows 0..RowCount-1 of a list of ColumnCount columns that the
// filter text keeps, in order. A row is kept when every blank-separated word of
// Filter is found, ignoring the case of a..z, in at least one of its cells. An
// empty filter keeps every row.
std::vector<std::size_t> FilterListRows(std::size_t rowCount, int columnCount, const TListCellText& cellText,
                                        std::string_view filter);

// The status line of the list for its current row: "Line 3: KBTV R01 RW01
// W01A, Decoding and CRC ok", or "Cannot be put: " and the fault of a record
// that cannot be rebuilt.
std::string ArincStatusText(const TArincImportRow& row);

// The rows of the import list that the filter text keeps (FilterListRows).
std::vector<std::size_t> FilterArincRows(const std::vector<TArincImportRow>& rows, std::string_view filter);

// Sets View up for a list of Model's records of navigation data: whole rows
// chosen one at a time, no editing, alternating colours, fixed row heights and
// column widths (the first columns Widths wide, in widths of "W" in the view's
// font), the last column stretched.
void SetUpRecordList(QTableView& view, QAbstractItemModel& model, std::initializer_list<int> widths);

// What a row of a list of navigation data says at a glance, as the colour
// behind it: a block whose decoding or CRC fails (yellow, as the verdict
// panel), a record that cannot be rebuilt (red), an approach added (green),
// removed (red) or changed (amber); Plain rows keep the list's alternating
// colours.
enum class TRowTone { Plain, Error, Fault, Added, Removed, Changed };
// The light background of a tone (invalid for Plain).
QColor RowToneColour(TRowTone tone);
// The text colour Colour on the row's background: Legible on the tone's
// colour, or on the list's base and alternate base for a plain row.
QColor RowTextColour(const QColor& colour, TRowTone tone, const QPalette& palette);

// The tone of a row of the import list: Fault for a record that cannot be
// rebuilt, Error for a block that does not decode cleanly, else Plain.
TRowTone ArincRowTone(const TArincImportRow& row);

// ---- The list model ------------------------------------------------------------------

// The records of one file with a filter and a sort order over them. The
// records are held once, as plain rows; the view asks only for what it shows.
class TArincRecordModel final : public QAbstractTableModel {
  Q_OBJECT

 public:
  explicit TArincRecordModel(std::vector<TArincImportRow> rows, QObject* parent = nullptr);

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  // Column -1 restores the file's order. Equal cells keep the file's order.
  void sort(int column, Qt::SortOrder order) override;

  // Shows the rows the filter text keeps (FilterArincRows), in the current order.
  void SetFilter(std::string_view filter);
  // Number of records, shown or not.
  int TotalCount() const;
  // The record shown in ViewRow, 0 <= ViewRow < rowCount().
  const TArincImportRow& Row(int viewRow) const;
  // Index in the file's order of the record shown in ViewRow, and the row that
  // shows the record of index Record (-1 when it is filtered out).
  std::size_t RecordOf(int viewRow) const;
  int ViewRowOf(std::size_t record) const;

 private:
  void Order();

  std::vector<TArincImportRow> FRows;
  std::vector<std::size_t> FShown;  // indexes into FRows, in the order shown
  int FSortColumn = -1;
  Qt::SortOrder FSortOrder = Qt::AscendingOrder;
};

// ---- The dialog ----------------------------------------------------------------------

// Puts the record's block into the editor of Side (the window's decision).
using TArincPutHandler = std::function<void(TBlockSide side, const TArincEntry& entry)>;

// The modal list of a file's path point records: a filter box, the list, a
// status line, and the buttons "Put into Block A", "Put into Block B" and
// "Close". It stays open after a put, so that A and B can both be filled from
// one file. Enter (in the filter box or the list) and a double click put the
// current record with the default button, which is "Put into Block A" and
// after each put the other one; a record that cannot be rebuilt cannot be put.
class TfoArincImport final : public QDialog {
  Q_OBJECT

 public:
  // FileName (UTF-8, no folder) goes into the title.
  TfoArincImport(std::vector<TArincImportRow> rows, const std::string& fileName, QWidget* parent = nullptr);

  void SetPutHandler(TArincPutHandler handler);

  QLineEdit* edFilter() const { return FEdFilter; }
  QTableView* tvRecords() const { return FTvRecords; }
  QLabel* lbCount() const { return FLbCount; }
  // Says why the current record cannot be put, or which line it is.
  QLabel* lbStatus() const { return FLbStatus; }
  QPushButton* btPutA() const { return FBtPutA; }
  QPushButton* btPutB() const { return FBtPutB; }
  QPushButton* btClose() const { return FBtClose; }
  TArincRecordModel* Model() const { return FModel; }

  // The record of the current row of the list, or null when there is none.
  const TArincImportRow* CurrentRow() const;

 private:
  void edFilterChange();
  void Put(TBlockSide side);
  // Makes the row of Record current, or the first row when it is filtered out.
  void SelectRecord(std::size_t record);
  void UpdateControls();

  TArincRecordModel* FModel = nullptr;
  TArincPutHandler FPutHandler;
  std::size_t FKeptRecord = 0;  // the current record while the list is rebuilt
  QLineEdit* FEdFilter = nullptr;
  QTableView* FTvRecords = nullptr;
  QLabel* FLbCount = nullptr;
  QLabel* FLbStatus = nullptr;
  QPushButton* FBtPutA = nullptr;
  QPushButton* FBtPutB = nullptr;
  QPushButton* FBtClose = nullptr;
};
