#include "ui/NavDataCompare.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>
#include <numeric>
#include <utility>

#include "store/SafeFile.h"
#include "support/TextFormat.h"
#include "ui/ArincImport.h"
#include "ui/DialogPlacement.h"
#include "ui/QtText.h"

namespace {

const QColor FaultColour(192, 0, 0);

const std::vector<TFindingChange> NoChanges;

// Text for a tool tip's rich text in which a line breaks only at a blank: a
// word joiner after each hyphen keeps a finding's code ("W-GPA") whole.
QString Unbroken(const std::string& text) {
  return ToQt(text).toHtmlEscaped().replace(QLatin1Char('-'), QStringLiteral("-\u2060"));
}

bool DecodesCleanly(const std::optional<TDiffRecord>& record) {
  return !record || !record->Ok() || record->Verdict == VerdictText(TDecodeVerdict::Ok);
}

// Reads one file into the comparison; the file's read errors end it.
void ReadNavDataFile(TArincDiff& diff, TDiffFile file, const std::string& path) {
  TFileInStream in(path);
  diff.Read(file, in);
  in.CheckRead();
}

}  // namespace

// ---- What the list holds and shows ------------------------------------------------------

TNavDataRow NavDataRowOf(TApproachDiff approach) {
  TNavDataRow row;
  row.OldText = DiffRecordText(approach.Old);
  row.NewText = DiffRecordText(approach.New);
  const auto add = [&row](const std::string& part) {
    if (!row.Differences.empty()) row.Differences += ", ";
    row.Differences += part;
  };
  for (const std::string& text : approach.Rows) {
    const std::string name = DiffRowOf(text).Name;
    // The findings row says which findings came or went.
    if (name != DiffFindingsRowName || approach.FindingChanges.empty()) add(name);
    for (const TFindingChange& change : name == DiffFindingsRowName ? approach.FindingChanges : NoChanges)
      add(FindingChangeText(change));
  }
  // An extra record of a duplicate key is no approach added or removed.
  if (approach.Extra) row.Differences = DuplicateNote(approach);
  row.Approach = std::move(approach);
  return row;
}

TNavDataComparison CompareNavDataFiles(const std::string& oldPath, const std::string& newPath) {
  TArincDiff diff;
  ReadNavDataFile(diff, TDiffFile::Old, oldPath);
  ReadNavDataFile(diff, TDiffFile::New, newPath);
  TNavDataComparison c;
  c.Summary = diff.Walk([&c](const TApproachDiff& approach) { c.Rows.push_back(NavDataRowOf(approach)); });
  return c;
}

TFileDialogSettings NavDataDialogSettings(const std::string& folder, TDiffFile file) {
  TFileDialogSettings s = ArincDialogSettings(folder);
  s.Title = file == TDiffFile::Old ? "Old navigation data file" : "New navigation data file";
  return s;
}

TRowTone NavDataRowTone(const TNavDataRow& row) {
  const TApproachDiff& a = row.Approach;
  if (!DecodesCleanly(a.Old) || !DecodesCleanly(a.New)) return TRowTone::Error;
  switch (a.Status) {
    case TDiffStatus::Added: return TRowTone::Added;
    case TDiffStatus::Removed: return TRowTone::Removed;
    case TDiffStatus::Changed: return TRowTone::Changed;
    case TDiffStatus::Same: break;
  }
  return TRowTone::Plain;
}

bool NavDataPuttable(const TNavDataRow& row) {
  const TApproachDiff& a = row.Approach;
  return (a.Old && a.Old->Ok()) || (a.New && a.New->Ok());
}

std::string NavDataStatusText(const TNavDataRow& row) {
  const TApproachDiff& a = row.Approach;
  if (NavDataPuttable(row)) return ApproachLabel(a) + ": " + std::string(DiffStatusText(a.Status));
  std::string text = "Cannot be put: ";
  for (const auto* record : {&a.Old, &a.New}) {
    if (!*record) continue;
    if (text.back() != ' ') text += "; ";
    text += (*record)->Fault;
  }
  return text;
}

QString NavDataToolTip(const TNavDataRow& row) {
  const auto paragraph = [](const QString& html, bool wrap) {
    return QStringLiteral("<p style=\"white-space:%1\">").arg(wrap ? "pre-wrap" : "pre") + html +
           QStringLiteral("</p>");
  };
  QString tip;
  if (!row.Differences.empty()) tip += paragraph(Unbroken(row.Differences), true);
  // The changed rows as the comparison shows them, each on one line that
  // never wraps (a wrapped value would read as a row of its own).
  std::string rows;
  for (const std::string& text : row.Approach.Rows) {
    if (!rows.empty()) rows += '\n';
    rows += DiffRowText(DiffRowOf(text));
  }
  if (!rows.empty()) tip += paragraph(ToQt(rows).toHtmlEscaped(), false);
  // Then the findings that came or went with their messages, and the faults.
  for (const TFindingChange& change : row.Approach.FindingChanges)
    tip += paragraph(Unbroken(FindingChangeText(change) + ": " + change.Message), true);
  for (const auto* record : {&row.Approach.Old, &row.Approach.New}) {
    if (*record && !(*record)->Ok()) tip += paragraph(ToQt((*record)->Fault).toHtmlEscaped(), true);
  }
  return tip;
}

std::string NoApproachesText(std::string_view oldName, std::string_view newName) {
  return FormatText("No SBAS path point records found in \"%s\" or \"%s\".", {oldName, newName});
}

std::string_view NavDataColumnTitle(TNavDataColumn column) {
  switch (column) {
    case TNavDataColumn::Airport: return "Airport";
    case TNavDataColumn::Approach: return "Approach";
    case TNavDataColumn::Runway: return "Runway";
    case TNavDataColumn::Path: return "Path";
    case TNavDataColumn::Status: return "Status";
    case TNavDataColumn::Old: return "Old";
    case TNavDataColumn::New: return "New";
    case TNavDataColumn::Differences: return "Differences";
  }
  return {};
}

std::string_view NavDataCellText(const TNavDataRow& row, TNavDataColumn column) {
  const TApproachDiff& a = row.Approach;
  switch (column) {
    case TNavDataColumn::Airport: return a.Airport;
    case TNavDataColumn::Approach: return a.ApproachId;
    case TNavDataColumn::Runway: return a.Runway;
    case TNavDataColumn::Path: return a.PathIdent;
    case TNavDataColumn::Status: return DiffStatusText(a.Status);
    case TNavDataColumn::Old: return row.OldText;
    case TNavDataColumn::New: return row.NewText;
    case TNavDataColumn::Differences: return row.Differences;
  }
  return {};
}

// ---- The list model ---------------------------------------------------------------------

TNavDataModel::TNavDataModel(std::vector<TNavDataRow> rows, QObject* parent)
    : QAbstractTableModel(parent), FRows(std::move(rows)), FShown(FRows.size()) {
  std::iota(FShown.begin(), FShown.end(), std::size_t{0});
}

int TNavDataModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(FShown.size());
}

int TNavDataModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : NavDataColumnCount; }

QVariant TNavDataModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rowCount() || index.column() >= NavDataColumnCount) return {};
  const TNavDataRow& row = Row(index.row());
  const TRowTone tone = NavDataRowTone(row);
  switch (role) {
    case Qt::DisplayRole: return ToQt(NavDataCellText(row, static_cast<TNavDataColumn>(index.column())));
    case Qt::ToolTipRole: {
      const QString tip = NavDataToolTip(row);
      return tip.isEmpty() ? QVariant() : QVariant(tip);
    }
    case Qt::BackgroundRole: return tone == TRowTone::Plain ? QVariant() : QVariant(RowToneColour(tone));
    case Qt::ForegroundRole: {
      const QPalette palette = QApplication::palette();
      return RowTextColour(row.Approach.Faulty() ? FaultColour : palette.color(QPalette::Text), tone, palette);
    }
    default: return {};
  }
}

QVariant TNavDataModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= NavDataColumnCount) {
    return {};
  }
  return ToQt(NavDataColumnTitle(static_cast<TNavDataColumn>(section)));
}

void TNavDataModel::SetFilter(std::string_view filter) {
  beginResetModel();
  FShown = FilterListRows(
      FRows.size(), NavDataColumnCount,
      [this](std::size_t row, int column) { return NavDataCellText(FRows[row], static_cast<TNavDataColumn>(column)); },
      filter);
  endResetModel();
}

int TNavDataModel::TotalCount() const { return static_cast<int>(FRows.size()); }

const TNavDataRow& TNavDataModel::Row(int viewRow) const { return FRows[ApproachOf(viewRow)]; }

std::size_t TNavDataModel::ApproachOf(int viewRow) const { return FShown.at(static_cast<std::size_t>(viewRow)); }

int TNavDataModel::ViewRowOf(std::size_t approach) const {
  const auto it = std::lower_bound(FShown.begin(), FShown.end(), approach);
  return it == FShown.end() || *it != approach ? -1 : static_cast<int>(it - FShown.begin());
}

// ---- The dialog -------------------------------------------------------------------------

TfoNavDataCompare::TfoNavDataCompare(TNavDataComparison comparison, const std::string& oldName,
                                     const std::string& newName, QWidget* parent)
    : QDialog(parent) {
  setObjectName(QStringLiteral("foNavDataCompare"));
  setWindowTitle(QStringLiteral("Compare navigation data"));
  resize(DialogSizeOnScreen(*this, parent, QSize(1100, 520)));

  FModel = new TNavDataModel(std::move(comparison.Rows), this);

  FLbFiles = new QLabel(Utf8ToQt(FormatText("Old: %s     New: %s", {oldName, newName})), this);
  FLbFiles->setObjectName(QStringLiteral("lbFiles"));
  FLbFiles->setTextFormat(Qt::PlainText);
  FLbFiles->setWordWrap(true);
  FLbSummary = new QLabel(ToQt(DiffSummaryText(comparison.Summary)), this);
  FLbSummary->setObjectName(QStringLiteral("lbSummary"));
  FLbSummary->setTextFormat(Qt::PlainText);
  FLbSummary->setWordWrap(true);

  auto* filterLabel = new QLabel(QStringLiteral("&Filter:"), this);
  FEdFilter = new QLineEdit(this);
  FEdFilter->setObjectName(QStringLiteral("edFilter"));
  FEdFilter->setPlaceholderText(QStringLiteral("airport, approach, runway, path, status or changed row"));
  FEdFilter->setClearButtonEnabled(true);
  filterLabel->setBuddy(FEdFilter);
  FLbCount = new QLabel(this);
  FLbCount->setObjectName(QStringLiteral("lbCount"));

  FTvApproaches = new QTableView(this);
  FTvApproaches->setObjectName(QStringLiteral("tvApproaches"));
  SetUpRecordList(*FTvApproaches, *FModel, {6, 7, 6, 6, 7});  // the key and the status
  const int unit = fontMetrics().horizontalAdvance(QLatin1Char('W'));
  // A record's text in full as long as its line has six digits.
  const int recordWidth = fontMetrics().horizontalAdvance(QStringLiteral("line 000000: Decoding and CRC ok")) + unit;
  FTvApproaches->setColumnWidth(static_cast<int>(TNavDataColumn::Old), recordWidth);
  FTvApproaches->setColumnWidth(static_cast<int>(TNavDataColumn::New), recordWidth);

  FLbStatus = new QLabel(this);
  FLbStatus->setObjectName(QStringLiteral("lbStatus"));
  FLbStatus->setTextFormat(Qt::PlainText);
  FLbStatus->setWordWrap(true);
  FLbStatus->setTextInteractionFlags(Qt::TextSelectableByMouse);

  FBtPut = new QPushButton(QStringLiteral("&Put into Blocks A and B"), this);
  FBtPut->setObjectName(QStringLiteral("btPut"));
  FBtPut->setToolTip(QStringLiteral("The old block into Block A, the new block into Block B (Enter)"));
  FBtClose = new QPushButton(QStringLiteral("Close"), this);
  FBtClose->setObjectName(QStringLiteral("btClose"));
  // Enter goes to Put wherever the focus is.
  for (QPushButton* b : {FBtPut, FBtClose}) b->setAutoDefault(false);
  FBtPut->setDefault(true);

  auto* top = new QHBoxLayout;
  top->addWidget(filterLabel);
  top->addWidget(FEdFilter, 1);
  top->addWidget(FLbCount);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(FBtPut);
  buttons->addStretch(1);
  buttons->addWidget(FBtClose);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(FLbFiles);
  layout->addWidget(FLbSummary);
  layout->addLayout(top);
  layout->addWidget(FTvApproaches, 1);
  layout->addWidget(FLbStatus);
  layout->addLayout(buttons);

  connect(FEdFilter, &QLineEdit::textChanged, this, &TfoNavDataCompare::edFilterChange);
  connect(FBtPut, &QPushButton::clicked, this, &TfoNavDataCompare::Put);
  connect(FTvApproaches, &QAbstractItemView::doubleClicked, this, &TfoNavDataCompare::Put);
  connect(FBtClose, &QPushButton::clicked, this, &QDialog::accept);
  connect(FTvApproaches->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
          &TfoNavDataCompare::UpdateControls);

  // A new filter rebuilds the list; the approach that was current stays
  // current while it is still shown.
  connect(FModel, &QAbstractItemModel::modelAboutToBeReset, this, [this] {
    const QModelIndex current = FTvApproaches->currentIndex();
    FKeptApproach = current.isValid() ? FModel->ApproachOf(current.row()) : 0;
  });
  connect(FModel, &QAbstractItemModel::modelReset, this, [this] { SelectApproach(FKeptApproach); });

  SelectApproach(0);
  FEdFilter->setFocus();
}

void TfoNavDataCompare::SetPutHandler(TNavDataPutHandler handler) { FPutHandler = std::move(handler); }

const TNavDataRow* TfoNavDataCompare::CurrentRow() const {
  const QModelIndex current = FTvApproaches->currentIndex();
  return current.isValid() ? &FModel->Row(current.row()) : nullptr;
}

void TfoNavDataCompare::edFilterChange() { FModel->SetFilter(FromQt(FEdFilter->text())); }

void TfoNavDataCompare::Put() {
  const TNavDataRow* row = CurrentRow();
  if (row == nullptr || !NavDataPuttable(*row) || !FPutHandler) return;
  // A copy: the handler may run message boxes while the list stays open.
  const TApproachDiff approach = row->Approach;
  FPutHandler(approach);
}

void TfoNavDataCompare::SelectApproach(std::size_t approach) {
  int row = FModel->ViewRowOf(approach);
  if (row < 0 && FModel->rowCount() > 0) row = 0;
  if (row >= 0) {
    FTvApproaches->setCurrentIndex(FModel->index(row, 0));
    FTvApproaches->scrollTo(FModel->index(row, 0));
  }
  UpdateControls();
}

void TfoNavDataCompare::UpdateControls() {
  const TNavDataRow* row = CurrentRow();
  FBtPut->setEnabled(row != nullptr && NavDataPuttable(*row));
  FLbStatus->setText(row == nullptr ? QString() : ToQt(NavDataStatusText(*row)));
  FLbCount->setText(ToQt(FormatText("%d of %d approaches", {FModel->rowCount(), FModel->TotalCount()})));
}
