#include "ui/ArincImport.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>
#include <numeric>
#include <utility>

#include "codec/FasDataBlock.h"
#include "findings/PartnerFindings.h"
#include "navdata/ArincFileReader.h"
#include "store/SafeFile.h"
#include "support/TextFormat.h"
#include "support/TextHelpers.h"
#include "ui/DialogPlacement.h"
#include "ui/FindingsPanel.h"
#include "ui/Legibility.h"
#include "ui/QtText.h"

namespace {

// ---- Filtering ---------------------------------------------------------------------------

// The blank-separated words of a filter text, upper-cased.
std::vector<std::string> FilterWords(std::string_view filter) {
  std::vector<std::string> words;
  std::size_t pos = 0;
  while (pos < filter.size()) {
    while (pos < filter.size() && (filter[pos] == ' ' || filter[pos] == '\t')) ++pos;
    std::size_t end = pos;
    while (end < filter.size() && filter[end] != ' ' && filter[end] != '\t') ++end;
    if (end > pos) words.push_back(UpperCase(filter.substr(pos, end - pos)));
    pos = end;
  }
  return words;
}

// Whether every word (upper case) is found in at least one of the row's cells
// read in upper case.
bool HasAllWords(std::size_t row, int columnCount, const TListCellText& cellText,
                 const std::vector<std::string>& words) {
  if (words.empty()) return true;
  std::vector<std::string> cells(static_cast<std::size_t>(columnCount));
  for (int c = 0; c < columnCount; ++c) cells[static_cast<std::size_t>(c)] = UpperCase(cellText(row, c));
  return std::all_of(words.begin(), words.end(), [&cells](const std::string& word) {
    return std::any_of(cells.begin(), cells.end(),
                       [&word](const std::string& cell) { return cell.find(word) != std::string::npos; });
  });
}

const QColor FaultColour(192, 0, 0);

}  // namespace

QColor RowToneColour(TRowTone tone) {
  switch (tone) {
    case TRowTone::Plain: break;
    case TRowTone::Error: return {255, 244, 160};
    case TRowTone::Fault:
    case TRowTone::Removed: return {255, 222, 222};
    case TRowTone::Added: return {222, 244, 222};
    case TRowTone::Changed: return {255, 230, 196};
  }
  return {};
}

QColor RowTextColour(const QColor& colour, TRowTone tone, const QPalette& palette) {
  if (tone != TRowTone::Plain) return Legible(colour, RowToneColour(tone));
  // Legible on both alternating colours.
  return Legible(Legible(colour, palette.color(QPalette::Base)), palette.color(QPalette::AlternateBase));
}

TRowTone ArincRowTone(const TArincImportRow& row) {
  if (!row.Entry.Ok()) return TRowTone::Fault;
  return row.Status == VerdictText(TDecodeVerdict::Ok) ? TRowTone::Plain : TRowTone::Error;
}

// ---- What the list holds and shows ------------------------------------------------------

TArincImportRow ArincImportRowOf(TArincEntry entry) {
  TArincImportRow row;
  row.Entry = std::move(entry);
  if (!row.Entry.Ok()) {
    row.Status = row.Entry.Fault;
    return row;
  }
  try {
    const TFASDBInfo block(row.Entry.BlockHex);
    row.Status = VerdictText(VerdictOf(block));
    row.Findings = FindingsOf(block, &row.Entry);
    row.FindingCodes = FindingCodes(row.Findings, ", ");
    // The partners that were not there to check against: an empty cell means
    // checked, nothing found.
    if (row.Entry.Partners) {
      const std::string note = PartnersNote(*row.Entry.Partners, ", ");
      if (!note.empty()) row.FindingCodes += (row.FindingCodes.empty() ? "not checked: " : "; not checked: ") + note;
    }
  } catch (const EFASDBError& e) {
    // The decode command would stop with this message.
    row.Status = e.what();
  }
  return row;
}

TArincImportRow ArincImportRowOf(const TApproachWithoutPathPoint& approach) {
  TArincImportRow row;
  TArincEntry& e = row.Entry;
  e.Line = approach.Service.Line;
  e.Airport = approach.Airport;
  e.ApproachId = approach.ApproachId;
  e.Runway = approach.Runway;
  e.Cycle = approach.Service.Cycle;
  // No block to put: the row tells why, as a faulty record does.
  e.Fault = NoPathPointText(approach);
  row.Status = e.Fault;
  row.Findings = {ApproachFindingOf(approach)};
  row.FindingCodes = FindingCodes(row.Findings, ", ");
  return row;
}

std::vector<TArincImportRow> LoadArincRows(const std::string& path) {
  TFileInStream in(path);
  std::vector<TArincImportRow> rows;
  ScanArincFile(
      in, [&rows](TArincEntry&& entry) { rows.push_back(ArincImportRowOf(std::move(entry))); },
      [&rows](TApproachWithoutPathPoint&& approach) { rows.push_back(ArincImportRowOf(approach)); });
  in.CheckRead();
  return rows;
}

TFileDialogSettings ArincDialogSettings(const std::string& savePath) {
  TFileDialogSettings s;
  s.Kind = TFileDialogKind::Open;
  s.Title = "Import ARINC 424 file";
  s.Folder = savePath;
  // No default suffix, and every file shown first: navigation data files
  // often have no suffix at all ("FAACIFP18").
  s.Filters = {"All files (*)", "ARINC 424 files (*.txt *.dat *.pc)"};
  return s;
}

std::string NoPathPointsText(std::string_view fileName) {
  return FormatText("No SBAS path point records found in \"%s\".", {fileName});
}

std::string_view ArincColumnTitle(TArincColumn column) {
  switch (column) {
    case TArincColumn::Airport: return "Airport";
    case TArincColumn::Approach: return "Approach";
    case TArincColumn::Runway: return "Runway";
    case TArincColumn::Path: return "Path";
    case TArincColumn::Cycle: return "Cycle";
    case TArincColumn::Findings: return "Findings";
    case TArincColumn::Status: return "Status";
  }
  return {};
}

std::string_view ArincCellText(const TArincImportRow& row, TArincColumn column) {
  switch (column) {
    case TArincColumn::Airport: return row.Entry.Airport;
    case TArincColumn::Approach: return row.Entry.ApproachId;
    case TArincColumn::Runway: return row.Entry.Runway;
    case TArincColumn::Path: return row.Entry.PathIdent;
    case TArincColumn::Cycle: return row.Entry.Cycle;
    case TArincColumn::Findings: return row.FindingCodes;
    case TArincColumn::Status: return row.Status;
  }
  return {};
}

std::vector<std::size_t> FilterListRows(std::size_t rowCount, int columnCount, const TListCellText& cellText,
                                        std::string_view filter) {
  const std::vector<std::string> words = FilterWords(filter);
  std::vector<std::size_t> kept;
  kept.reserve(words.empty() ? rowCount : 0);
  for (std::size_t i = 0; i < rowCount; ++i) {
    if (HasAllWords(i, columnCount, cellText, words)) kept.push_back(i);
  }
  return kept;
}

std::vector<std::size_t> FilterArincRows(const std::vector<TArincImportRow>& rows, std::string_view filter) {
  return FilterListRows(
      rows.size(), ArincColumnCount,
      [&rows](std::size_t row, int column) { return ArincCellText(rows[row], static_cast<TArincColumn>(column)); },
      filter);
}

void SetUpRecordList(QTableView& view, QAbstractItemModel& model, std::initializer_list<int> widths) {
  view.setModel(&model);
  view.setSelectionBehavior(QAbstractItemView::SelectRows);
  view.setSelectionMode(QAbstractItemView::SingleSelection);
  view.setEditTriggers(QAbstractItemView::NoEditTriggers);
  view.setAlternatingRowColors(true);
  view.setWordWrap(false);
  // Fixed row heights and column widths: a view that measured every row of a
  // whole navigation database would take longer than reading it.
  view.verticalHeader()->hide();
  view.verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  view.verticalHeader()->setDefaultSectionSize(view.fontMetrics().height() + 6);
  view.horizontalHeader()->setStretchLastSection(true);
  const int unit = view.fontMetrics().horizontalAdvance(QLatin1Char('W'));
  int column = 0;
  for (const int width : widths) view.setColumnWidth(column++, width * unit);
}

// ---- The list model ---------------------------------------------------------------------

TArincRecordModel::TArincRecordModel(std::vector<TArincImportRow> rows, QObject* parent)
    : QAbstractTableModel(parent), FRows(std::move(rows)), FShown(FRows.size()) {
  std::iota(FShown.begin(), FShown.end(), std::size_t{0});
}

int TArincRecordModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(FShown.size());
}

int TArincRecordModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : ArincColumnCount; }

QVariant TArincRecordModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rowCount() || index.column() >= ArincColumnCount) return {};
  const TArincImportRow& row = Row(index.row());
  const TRowTone tone = ArincRowTone(row);
  // The findings column: coloured by the most severe, the whole list as its tip.
  if (index.column() == static_cast<int>(TArincColumn::Findings) && !row.Findings.empty()) {
    if (role == Qt::ForegroundRole)
      return RowTextColour(FindingColour(row.Findings.front().Severity), tone, QApplication::palette());
    if (role == Qt::ToolTipRole) return FindingsListText('A', row.Findings, nullptr);
  }
  switch (role) {
    case Qt::DisplayRole: return ToQt(ArincCellText(row, static_cast<TArincColumn>(index.column())));
    case Qt::ToolTipRole:
      // A faulty record tells its fault wherever the pointer rests on it.
      return row.Entry.Ok() ? ToQt(FormatText("Line %d: %s", {row.Entry.Line, row.Entry.BlockHex}))
                            : ToQt(row.Entry.Fault);
    case Qt::BackgroundRole: return tone == TRowTone::Plain ? QVariant() : QVariant(RowToneColour(tone));
    case Qt::ForegroundRole: {
      const QPalette palette = QApplication::palette();
      return RowTextColour(row.Entry.Ok() ? palette.color(QPalette::Text) : FaultColour, tone, palette);
    }
    default: return {};
  }
}

QVariant TArincRecordModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= ArincColumnCount) return {};
  return ToQt(ArincColumnTitle(static_cast<TArincColumn>(section)));
}

void TArincRecordModel::sort(int column, Qt::SortOrder order) {
  beginResetModel();
  FSortColumn = column >= 0 && column < ArincColumnCount ? column : -1;
  FSortOrder = order;
  Order();
  endResetModel();
}

void TArincRecordModel::SetFilter(std::string_view filter) {
  beginResetModel();
  FShown = FilterArincRows(FRows, filter);
  Order();
  endResetModel();
}

void TArincRecordModel::Order() {
  std::sort(FShown.begin(), FShown.end());
  if (FSortColumn < 0) return;
  const auto column = static_cast<TArincColumn>(FSortColumn);
  const auto cell = [this, column](std::size_t i) { return ArincCellText(FRows[i], column); };
  if (FSortOrder == Qt::AscendingOrder) {
    std::stable_sort(FShown.begin(), FShown.end(), [&cell](std::size_t a, std::size_t b) { return cell(a) < cell(b); });
  } else {
    std::stable_sort(FShown.begin(), FShown.end(), [&cell](std::size_t a, std::size_t b) { return cell(b) < cell(a); });
  }
}

int TArincRecordModel::TotalCount() const { return static_cast<int>(FRows.size()); }

const TArincImportRow& TArincRecordModel::Row(int viewRow) const { return FRows[RecordOf(viewRow)]; }

std::size_t TArincRecordModel::RecordOf(int viewRow) const { return FShown.at(static_cast<std::size_t>(viewRow)); }

int TArincRecordModel::ViewRowOf(std::size_t record) const {
  const auto it = std::find(FShown.begin(), FShown.end(), record);
  return it == FShown.end() ? -1 : static_cast<int>(it - FShown.begin());
}

// ---- The dialog -------------------------------------------------------------------------

TfoArincImport::TfoArincImport(std::vector<TArincImportRow> rows, const std::string& fileName, QWidget* parent)
    : QDialog(parent) {
  setObjectName(QStringLiteral("foArincImport"));
  setWindowTitle(Utf8ToQt("Import ARINC 424 - " + fileName));
  resize(DialogSizeOnScreen(*this, parent, QSize(820, 420)));

  FModel = new TArincRecordModel(std::move(rows), this);

  auto* filterLabel = new QLabel(QStringLiteral("&Filter:"), this);
  FEdFilter = new QLineEdit(this);
  FEdFilter->setObjectName(QStringLiteral("edFilter"));
  FEdFilter->setPlaceholderText(QStringLiteral("airport, approach, runway, path, cycle, finding or status"));
  FEdFilter->setClearButtonEnabled(true);
  filterLabel->setBuddy(FEdFilter);
  FLbCount = new QLabel(this);
  FLbCount->setObjectName(QStringLiteral("lbCount"));

  FTvRecords = new QTableView(this);
  FTvRecords->setObjectName(QStringLiteral("tvRecords"));
  SetUpRecordList(*FTvRecords, *FModel, {6, 7, 6, 6, 5, 10});  // the status column stretches
  QHeaderView* header = FTvRecords->horizontalHeader();
  // The file's order first; a click on a column heading sorts by it.
  header->setSortIndicator(-1, Qt::AscendingOrder);
  FTvRecords->setSortingEnabled(true);

  FLbStatus = new QLabel(this);
  FLbStatus->setObjectName(QStringLiteral("lbStatus"));
  FLbStatus->setTextFormat(Qt::PlainText);
  FLbStatus->setWordWrap(true);
  FLbStatus->setTextInteractionFlags(Qt::TextSelectableByMouse);

  FBtPutA = new QPushButton(QStringLiteral("Put into Block &A"), this);
  FBtPutA->setObjectName(QStringLiteral("btPutA"));
  FBtPutA->setToolTip(QStringLiteral("Enter puts the record with the default button"));
  FBtPutB = new QPushButton(QStringLiteral("Put into Block &B"), this);
  FBtPutB->setObjectName(QStringLiteral("btPutB"));
  FBtPutB->setToolTip(FBtPutA->toolTip());
  FBtClose = new QPushButton(QStringLiteral("Close"), this);
  FBtClose->setObjectName(QStringLiteral("btClose"));
  // Enter goes to the default button wherever the focus is, not to the
  // button that had the focus last.
  for (QPushButton* b : {FBtPutA, FBtPutB, FBtClose}) b->setAutoDefault(false);
  FBtPutA->setDefault(true);

  auto* top = new QHBoxLayout;
  top->addWidget(filterLabel);
  top->addWidget(FEdFilter, 1);
  top->addWidget(FLbCount);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(FBtPutA);
  buttons->addWidget(FBtPutB);
  buttons->addStretch(1);
  buttons->addWidget(FBtClose);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addWidget(FTvRecords, 1);
  layout->addWidget(FLbStatus);
  layout->addLayout(buttons);

  connect(FEdFilter, &QLineEdit::textChanged, this, &TfoArincImport::edFilterChange);
  connect(FBtPutA, &QPushButton::clicked, this, [this] { Put(TBlockSide::sdA); });
  connect(FBtPutB, &QPushButton::clicked, this, [this] { Put(TBlockSide::sdB); });
  connect(FTvRecords, &QAbstractItemView::doubleClicked, this,
          [this] { Put(FBtPutA->isDefault() ? TBlockSide::sdA : TBlockSide::sdB); });
  connect(FBtClose, &QPushButton::clicked, this, &QDialog::accept);
  connect(FTvRecords->selectionModel(), &QItemSelectionModel::currentRowChanged, this, &TfoArincImport::UpdateControls);

  // A new filter or order rebuilds the list; the record that was current stays
  // current while it is still shown.
  connect(FModel, &QAbstractItemModel::modelAboutToBeReset, this, [this] {
    const QModelIndex current = FTvRecords->currentIndex();
    FKeptRecord = current.isValid() ? FModel->RecordOf(current.row()) : 0;
  });
  connect(FModel, &QAbstractItemModel::modelReset, this, [this] { SelectRecord(FKeptRecord); });

  SelectRecord(0);
  FEdFilter->setFocus();
}

void TfoArincImport::SetPutHandler(TArincPutHandler handler) { FPutHandler = std::move(handler); }

const TArincImportRow* TfoArincImport::CurrentRow() const {
  const QModelIndex current = FTvRecords->currentIndex();
  return current.isValid() ? &FModel->Row(current.row()) : nullptr;
}

void TfoArincImport::edFilterChange() { FModel->SetFilter(FromQt(FEdFilter->text())); }

void TfoArincImport::Put(TBlockSide side) {
  const TArincImportRow* row = CurrentRow();
  if (row == nullptr || !row->Entry.Ok() || !FPutHandler) return;
  // A copy: the handler may run message boxes while the list stays open.
  const TArincEntry entry = row->Entry;
  // The next Enter fills the other block: two records, then compared.
  (side == TBlockSide::sdA ? FBtPutB : FBtPutA)->setDefault(true);
  FPutHandler(side, entry);
}

void TfoArincImport::SelectRecord(std::size_t record) {
  int row = FModel->ViewRowOf(record);
  if (row < 0 && FModel->rowCount() > 0) row = 0;
  if (row >= 0) {
    FTvRecords->setCurrentIndex(FModel->index(row, 0));
    FTvRecords->scrollTo(FModel->index(row, 0));
  }
  UpdateControls();
}

void TfoArincImport::UpdateControls() {
  const TArincImportRow* row = CurrentRow();
  const bool puttable = row != nullptr && row->Entry.Ok();
  FBtPutA->setEnabled(puttable);
  FBtPutB->setEnabled(puttable);
  FLbCount->setText(ToQt(FormatText("%d of %d records", {FModel->rowCount(), FModel->TotalCount()})));
  FLbStatus->setText(row == nullptr ? QString() : ToQt(ArincStatusText(*row)));
}

std::string ArincStatusText(const TArincImportRow& row) {
  if (!row.Entry.Ok()) return "Cannot be put: " + row.Entry.Fault;
  return FormatText("Line %d: %s, %s", {row.Entry.Line, ArincEntryLabel(row.Entry), row.Status});
}
