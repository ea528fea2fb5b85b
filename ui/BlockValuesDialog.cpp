#include "ui/BlockValuesDialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollArea>
#include <QStyle>
#include <QVBoxLayout>

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "codec/FasDataBlock.h"
#include "store/PdfWriter.h"
#include "store/SafeFile.h"
#include "support/TextFormat.h"
#include "support/TextHelpers.h"
#include "ui/DialogPlacement.h"
#include "ui/FindingsPanel.h"
#include "ui/Fonts.h"
#include "ui/GuiSystem.h"
#include "ui/Legibility.h"
#include "ui/MainRules.h"
#include "ui/QtText.h"

namespace {

// ---- Choices -----------------------------------------------------------------------------

// The items of a field chosen from a list, and the entry text of each; empty
// for a field typed in.
struct TChoice {
  std::string Item;
  std::string Text;
};

// The items name the values as a block of Kind reads them.
std::vector<TChoice> ChoicesOf(TFasField field, TFasKind kind) {
  std::vector<TChoice> choices;
  switch (field) {
    case TFasField::Kind:
      choices = {{"SBAS block", ""},
                 {"GBAS block", std::string(FasKindName(TFasKind::Gbas))},
                 {"GBAS Type 4 FAS data set", std::string(FasKindName(TFasKind::GbasDataSet))}};
      break;
    case TFasField::OperationType:
      for (unsigned i = 0; i < 16; ++i) choices.push_back({FasOperationTypeText(i, kind), std::to_string(i)});
      break;
    case TFasField::Provider:
      for (unsigned i = 0; i < 16; ++i) choices.push_back({FasProviderText(i), std::to_string(i)});
      break;
    case TFasField::RunwayLetter: choices = {{"none", ""}, {"R", "R"}, {"C", "C"}, {"L", "L"}}; break;
    case TFasField::Designator:
      for (unsigned i = 0; i < 8; ++i) choices.push_back({FasDesignatorText(i, kind), std::to_string(i)});
      break;
    case TFasField::TchUnits: choices = {{"ft", "ft"}, {"m", "m"}}; break;
    default: break;
  }
  return choices;
}

// "edLtpLatDeg", "cbProvider": the widget's kind and the field's key.
QString InputName(TFasField field, bool combo) {
  std::string key(FasFieldInfo(field).Key);
  key[0] = UpperAscii(key[0]);
  return ToQt((combo ? "cb" : "ed") + key);
}

// A text typed in a Qt widget as the system's single-byte text; the
// typographic primes of pasted coordinates become ' and ".
std::string Typed(const QString& text) { return Utf8ToWin1252(QtToUtf8(text)); }

const QColor MessageRed(192, 0, 0);
const QColor NoteBlue(0, 0, 160);
const QColor CrcGreen(200, 240, 200);
const QColor CrcRed(250, 200, 200);

}  // namespace

// ---- The model --------------------------------------------------------------------------------

TBlockValuesModel::TBlockValuesModel() {
  FEntry[TFasField::OperationType] = "0";
  FEntry[TFasField::Designator] = "0";
  FEntry[TFasField::PathSelector] = "0";
  Update();
}

TBlockValuesModel::TBlockValuesModel(const TFASDBInfo& block) : FEntry(FasEntryOf(block)) { Update(); }

const std::array<TFasField, FasFieldCount>& TBlockValuesModel::FieldOrder() {
  using F = TFasField;
  static const std::array<TFasField, FasFieldCount> order = {
      F::Kind,    F::OperationType, F::Provider,  F::Airport, F::Runway,      F::RunwayLetter, F::Designator,
      F::Route,   F::PathSelector,  F::PathIdent, F::LtpLat,  F::LtpLon,      F::LtpHeight,    F::FpapLat,
      F::FpapLon, F::Tch,           F::TchUnits,  F::Gpa,     F::CourseWidth, F::LengthOffset, F::Hal,
      F::Val,     F::DataSetLength, F::FasVal,    F::FasLal,  F::PublishedCrc};
  return order;
}

TFasKind TBlockValuesModel::Kind() const { return FasKindOfEntry(FEntry).value_or(TFasKind::Sbas); }

void TBlockValuesModel::SetText(TFasField field, const std::string& text) {
  FEntry[field] = text;
  Update();
}

void TBlockValuesModel::SetLengthOffsetNotProvided(bool notProvided) {
  FEntry.LengthOffsetNotProvided = notProvided;
  Update();
}

void TBlockValuesModel::Update() {
  // The texts of the fields the kind does not have wait for it to be chosen again.
  TFasEntry entry = FEntry;
  const TFasKind kind = Kind();
  for (std::size_t i = 0; i < FasFieldCount; ++i) {
    if (!FasKindHasField(kind, static_cast<TFasField>(i))) entry.Texts[i].clear();
  }
  FEncoding = EncodeFasEntry(entry);
  FFindings.clear();
  if (FEncoding.Made()) FFindings = FindingsOfMadeBlock(TFASDBInfo(FEncoding.Hex));
}

TBlockValuesModel::TFieldState TBlockValuesModel::State(TFasField field) const {
  for (const TFasRefusal& r : FEncoding.Refusals) {
    if (r.Field == field) return r.Missing ? TFieldState::Missing : TFieldState::Refused;
  }
  for (const TFasMessage& n : FEncoding.Notes) {
    if (n.Field == field) return TFieldState::Rounded;
  }
  return TFieldState::Ok;
}

std::string TBlockValuesModel::Message(TFasField field) const {
  for (const TFasRefusal& r : FEncoding.Refusals) {
    if (r.Field == field) return r.Missing ? std::string() : r.Text;
  }
  for (const TFasMessage& n : FEncoding.Notes) {
    if (n.Field == field) return n.Text;
  }
  return {};
}

TBlockValuesModel::TCrcState TBlockValuesModel::CrcState() const {
  if (!FEncoding.CrcMatches) return TCrcState::None;
  return *FEncoding.CrcMatches ? TCrcState::Matches : TCrcState::Differs;
}

std::string TBlockValuesModel::StatusText() const {
  const auto count = [](std::size_t n, const char* one, const char* many) {
    return std::to_string(n) + " " + (n == 1 ? one : many);
  };
  if (!FEncoding.Made()) {
    std::size_t missing = 0;
    for (const TFasRefusal& r : FEncoding.Refusals) missing += r.Missing ? 1 : 0;
    const std::size_t refused = FEncoding.Refusals.size() - missing;
    std::string text;
    if (missing > 0) text = count(missing, "value missing", "values missing");
    if (refused > 0) text += (text.empty() ? "" : ", ") + count(refused, "value refused", "values refused");
    return text + ".";
  }
  std::string text = "Block made, CRC " + FEncoding.CalcCrc;
  if (!FEncoding.Notes.empty()) text += "; " + count(FEncoding.Notes.size(), "value rounded", "values rounded");
  if (FEncoding.CrcMatches) {
    text += *FEncoding.CrcMatches ? "; the published CRC matches" : "; the published CRC differs";
  } else if (State(TFasField::PublishedCrc) == TFieldState::Refused) {
    text += "; the published CRC is not 8 hex digits";
  }
  return text + ".";
}

// ---- The dialog ---------------------------------------------------------------------------------

TfoBlockValues::TfoBlockValues(TBlockValuesModel model, std::optional<TBlockSide> openedOver, QWidget* parent)
    : QDialog(parent), FModel(std::move(model)) {
  setObjectName(QStringLiteral("foBlockValues"));
  setWindowTitle(QStringLiteral("Block values"));
  setFont(TahomaFont(11));
  FFileDialogRunner = [this](const TFileDialogSettings& settings) { return RunFileDialog(settings, this); };
  FQuestionRunner = [this](const std::string& question, bool noByDefault) {
    return QMessageBox::question(this, QStringLiteral("Confirm"), Utf8ToQt(question),
                                 QMessageBox::Yes | QMessageBox::No,
                                 noByDefault ? QMessageBox::No : QMessageBox::Yes) == QMessageBox::Yes;
  };
  FErrorRunner = [this](const std::string& message) {
    QMessageBox::critical(this, QStringLiteral("Error"), Utf8ToQt(message));
  };
  FWarningRunner = [this](const std::string& message) {
    QMessageBox::warning(this, QStringLiteral("Warning"), Utf8ToQt(message));
  };
  FDocumentOpener = ShellOpen;

  // The values scroll in a part of their own, with the findings of the block
  // made under them, so that the result and the buttons below always stay on
  // the screen and the dialog keeps its size as messages come and go.
  FSaForm = new QScrollArea(this);
  FSaForm->setObjectName(QStringLiteral("saForm"));
  FSaForm->setFrameShape(QFrame::NoFrame);
  FSaForm->setWidgetResizable(true);
  FSaForm->setFocusPolicy(Qt::NoFocus);
  auto* form = new QWidget(FSaForm);
  form->setObjectName(QStringLiteral("pnForm"));
  auto* grid = new QGridLayout;
  grid->setHorizontalSpacing(8);
  grid->setVerticalSpacing(3);
  CreateInputs(form, grid);
  // The findings of the block made, one line each in its severity's colour.
  FLbFindings = new QLabel(form);
  FLbFindings->setObjectName(QStringLiteral("lbFindings"));
  FLbFindings->setWordWrap(true);
  FLbFindings->setTextFormat(Qt::RichText);
  auto* formLayout = new QVBoxLayout(form);
  formLayout->setContentsMargins(0, 0, 0, 0);
  formLayout->addLayout(grid);
  formLayout->addSpacing(6);
  formLayout->addWidget(FLbFindings);
  formLayout->addStretch(1);
  FSaForm->setWidget(form);
  // A field reached by Tab, its label's letter or a click is scrolled into view.
  connect(qApp, &QApplication::focusChanged, this, [this, form](QWidget* /*old*/, QWidget* now) {
    if (now != nullptr && form->isAncestorOf(now)) FSaForm->ensureWidgetVisible(now);
  });

  // The result: the 80 digits and the calculated CRC, selectable for copying.
  const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  FEdBlock = new QLineEdit(this);
  FEdBlock->setObjectName(QStringLiteral("edBlock"));
  FEdBlock->setReadOnly(true);
  FEdBlock->setFont(fixed);
  // Narrower than the 80 digits it can be scrolled; the dialog opens wide
  // enough for them where the screen allows.
  const int digitsWidth = QFontMetrics(fixed).horizontalAdvance(QString(82, QLatin1Char('0')));
  FEdBlock->setMinimumWidth(digitsWidth / 4);
  FLbCrc = new QLabel(this);
  FLbCrc->setObjectName(QStringLiteral("lbCrc"));
  FLbCrc->setFont(fixed);
  FLbCrc->setTextInteractionFlags(Qt::TextSelectableByMouse);
  // Two lines kept for the status, whatever it says.
  FLbStatus = new QLabel(this);
  FLbStatus->setObjectName(QStringLiteral("lbStatus"));
  FLbStatus->setWordWrap(true);
  FLbStatus->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  FLbStatus->setFixedHeight(2 * fontMetrics().lineSpacing() + 2);
  auto* blockLabel = new QLabel(QStringLiteral("Data block:"), this);
  blockLabel->setBuddy(FEdBlock);
  auto* result = new QGridLayout;
  result->addWidget(blockLabel, 0, 0);
  result->addWidget(FEdBlock, 0, 1);
  auto* crcLabel = new QLabel(QStringLiteral("Calculated CRC:"), this);
  result->addWidget(crcLabel, 1, 0);
  result->addWidget(FLbCrc, 1, 1);
  result->addWidget(FLbStatus, 2, 0, 1, 2);
  result->setColumnStretch(1, 1);

  FBtPutA = new QPushButton(QStringLiteral("Put into Block &A"), this);
  FBtPutA->setObjectName(QStringLiteral("btPutA"));
  FBtPutB = new QPushButton(QStringLiteral("Put into Block &B"), this);
  FBtPutB->setObjectName(QStringLiteral("btPutB"));
  FBtSavePdf = new QPushButton(QStringLiteral("Save as &PDF..."), this);
  FBtSavePdf->setObjectName(QStringLiteral("btSavePdf"));
  FBtSaveBin = new QPushButton(QStringLiteral("Save as b&inary..."), this);
  FBtSaveBin->setObjectName(QStringLiteral("btSaveBin"));
  FBtClose = new QPushButton(QStringLiteral("Close"), this);
  FBtClose->setObjectName(QStringLiteral("btClose"));
  for (QPushButton* b : {FBtPutA, FBtPutB, FBtSavePdf, FBtSaveBin, FBtClose}) b->setAutoDefault(false);
  // Enter anywhere puts the block where the user most likely wants it: next
  // to the block it came from, or into the first editor.
  (openedOver ? FBtPutB : FBtPutA)->setDefault(true);
  auto* buttons = new QHBoxLayout;
  for (QPushButton* b : {FBtPutA, FBtPutB, FBtSavePdf, FBtSaveBin}) buttons->addWidget(b);
  buttons->addStretch(1);
  buttons->addWidget(FBtClose);

  // One line kept for the file last written, so the dialog keeps its size.
  FLbSaved = new QLabel(this);
  FLbSaved->setObjectName(QStringLiteral("lbSaved"));
  FLbSaved->setFixedHeight(fontMetrics().lineSpacing() + 2);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(FSaForm, 1);
  layout->addSpacing(6);
  layout->addLayout(result);
  layout->addSpacing(6);
  layout->addLayout(buttons);
  layout->addWidget(FLbSaved);

  connect(FBtPutA, &QPushButton::clicked, this, [this] { Put(TBlockSide::sdA); });
  connect(FBtPutB, &QPushButton::clicked, this, [this] { Put(TBlockSide::sdB); });
  connect(FBtSavePdf, &QPushButton::clicked, this, &TfoBlockValues::btSavePdfClick);
  connect(FBtSaveBin, &QPushButton::clicked, this, &TfoBlockValues::btSaveBinClick);
  connect(FBtClose, &QPushButton::clicked, this, &QDialog::reject);

  // Tab goes down the fields in their order, then through the buttons.
  QWidget* previous = nullptr;
  const auto chain = [&previous](QWidget* w) {
    if (previous != nullptr) setTabOrder(previous, w);
    previous = w;
  };
  for (const TFasField field : TBlockValuesModel::FieldOrder()) {
    chain(Input(field));
    if (field == TFasField::LengthOffset) chain(FCbNotProvided);
  }
  for (QWidget* w : std::initializer_list<QWidget*>{FEdBlock, FBtPutA, FBtPutB, FBtSavePdf, FBtSaveBin, FBtClose}) {
    chain(w);
  }

  ShowModel();
  Input(TBlockValuesModel::FieldOrder().front())->setFocus();

  // Every value and the 80 digits in view where the screen has the room for
  // them; on a smaller or scaled screen the values scroll.
  setMinimumSize(layout->minimumSize().width(), FLbStatus->height() + 12 * fontMetrics().height());
  const QMargins margins = layout->contentsMargins();
  const int scrollBar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
  const int labels = std::max(blockLabel->sizeHint().width(), crcLabel->sizeHint().width());
  const int wantedWidth =
      std::max(form->sizeHint().width() + scrollBar, labels + result->horizontalSpacing() + digitsWidth + 8) +
      margins.left() + margins.right();
  const int wantedHeight = form->sizeHint().height() + 12 + result->sizeHint().height() + buttons->sizeHint().height() +
                           2 * layout->spacing() + margins.top() + margins.bottom();
  resize(DialogSizeOnScreen(*this, parent, QSize(wantedWidth, wantedHeight)));
}

void TfoBlockValues::CreateInputs(QWidget* form, QGridLayout* grid) {
  const TFasEntry& entry = FModel.Entry();
  // Hints are quieter than the labels, but still legible on the dialog.
  QPalette hintPalette = palette();
  hintPalette.setColor(QPalette::WindowText, Legible(palette().color(QPalette::Disabled, QPalette::WindowText),
                                                     palette().color(QPalette::Window)));
  const int inputWidth = fontMetrics().horizontalAdvance(QStringLiteral("0730904.0730W  (WAAS)")) + 16;
  const TFasKind kind = FModel.Kind();
  int row = 0;
  for (const TFasField field : TBlockValuesModel::FieldOrder()) {
    const auto i = static_cast<std::size_t>(field);
    const TFasFieldInfo& info = FasFieldInfo(field);
    const std::vector<TChoice> choices = ChoicesOf(field, kind);
    QWidget* input = nullptr;
    if (!choices.empty()) {
      auto* combo = new QComboBox(form);
      int current = -1;
      for (std::size_t k = 0; k < choices.size(); ++k) {
        combo->addItem(ToQt(choices[k].Item));
        if (choices[k].Text == Trim(entry[field])) current = static_cast<int>(k);
      }
      combo->setPlaceholderText(QStringLiteral("choose"));
      combo->setCurrentIndex(current);
      connect(combo, &QComboBox::currentIndexChanged, this, [this, field] { InputChange(field); });
      input = combo;
    } else {
      auto* edit = new QLineEdit(ToQt(entry[field]), form);
      connect(edit, &QLineEdit::textChanged, this, [this, field] { InputChange(field); });
      input = edit;
    }
    input->setObjectName(InputName(field, !choices.empty()));
    input->setMinimumWidth(inputWidth);
    input->setToolTip(ToQt(FasFieldHint(field, kind)));

    auto* label = new QLabel(ToQt(std::string(info.Label) + ":"), form);
    label->setBuddy(input);
    // The hint beside the input, wrapped where the dialog is narrow; the
    // message under both, shown only while there is one.
    auto* hint = new QLabel(ToQt(FasFieldHint(field, kind)), form);
    hint->setObjectName(QStringLiteral("lb%1Hint").arg(InputName(field, false).mid(2)));
    hint->setPalette(hintPalette);
    hint->setWordWrap(true);
    auto* message = new QLabel(form);
    message->setObjectName(QStringLiteral("lb%1Message").arg(InputName(field, false).mid(2)));
    message->setWordWrap(true);
    message->hide();

    grid->addWidget(label, row, 0);
    if (field == TFasField::LengthOffset) {
      FCbNotProvided = new QCheckBox(QStringLiteral("not provided"), form);
      FCbNotProvided->setObjectName(QStringLiteral("cbNotProvided"));
      FCbNotProvided->setChecked(entry.LengthOffsetNotProvided);
      connect(FCbNotProvided, &QCheckBox::toggled, this, [this] {
        FModel.SetLengthOffsetNotProvided(FCbNotProvided->isChecked());
        ShowModel();
      });
      auto* box = new QHBoxLayout;
      box->addWidget(input, 1);
      box->addWidget(FCbNotProvided);
      grid->addLayout(box, row, 1);
    } else {
      grid->addWidget(input, row, 1);
    }
    grid->addWidget(hint, row, 2);
    grid->addWidget(message, row + 1, 1, 1, 2);
    row += 2;
    FInputs[i] = input;
    FMessages[i] = message;
    FLabels[i] = label;
    FHints[i] = hint;
  }
  grid->setColumnStretch(2, 1);
}

QLineEdit* TfoBlockValues::Edit(TFasField field) const { return qobject_cast<QLineEdit*>(Input(field)); }

QComboBox* TfoBlockValues::Combo(TFasField field) const { return qobject_cast<QComboBox*>(Input(field)); }

void TfoBlockValues::InputChange(TFasField field) {
  if (QComboBox* combo = Combo(field)) {
    const std::vector<TChoice> choices = ChoicesOf(field, FModel.Kind());
    const int index = combo->currentIndex();
    FModel.SetText(field, index >= 0 && index < static_cast<int>(choices.size())
                              ? choices[static_cast<std::size_t>(index)].Text
                              : std::string());
  } else {
    FModel.SetText(field, Typed(Edit(field)->text()));
  }
  ShowModel();
}

void TfoBlockValues::ShowModel() {
  const TFasKind kind = FModel.Kind();
  for (std::size_t i = 0; i < FasFieldCount; ++i) {
    const auto field = static_cast<TFasField>(i);
    // Only the fields of the chosen kind, the values named as it reads them.
    const bool shown = FModel.Shows(field);
    for (QWidget* w : {FInputs[i], static_cast<QWidget*>(FLabels[i]), static_cast<QWidget*>(FHints[i])}) {
      w->setVisible(shown);
    }
    FHints[i]->setText(ToQt(FasFieldHint(field, kind)));
    FInputs[i]->setToolTip(FHints[i]->text());
    if (QComboBox* combo = Combo(field)) {
      const std::vector<TChoice> choices = ChoicesOf(field, kind);
      for (std::size_t k = 0; k < choices.size(); ++k) combo->setItemText(static_cast<int>(k), ToQt(choices[k].Item));
    }
    QLabel* message = FMessages[i];
    message->setText(ToQt(FModel.Message(field)));
    message->setVisible(shown && !message->text().isEmpty());
    QPalette p = message->palette();
    p.setColor(QPalette::WindowText,
               FModel.State(field) == TBlockValuesModel::TFieldState::Refused ? MessageRed : NoteBlue);
    message->setPalette(p);
  }
  Edit(TFasField::LengthOffset)->setEnabled(!FModel.Entry().LengthOffsetNotProvided);

  const TFasEncoding& enc = FModel.Encoding();
  FEdBlock->setText(ToQt(enc.Hex));
  FLbCrc->setText(ToQt(enc.CalcCrc));
  FLbStatus->setText(ToQt(FModel.StatusText()));
  if (!FModel.Encoding().Made()) {
    FLbFindings->clear();
  } else if (FModel.Findings().empty()) {
    FLbFindings->setText(QStringLiteral("Findings: none"));
  } else {
    FLbFindings->setText(FindingsListText('A', FModel.Findings(), nullptr));
  }

  // The published CRC turns green when it matches, red when it does not.
  QLineEdit* crc = Edit(TFasField::PublishedCrc);
  QPalette p = palette();
  switch (FModel.CrcState()) {
    case TBlockValuesModel::TCrcState::None: break;
    case TBlockValuesModel::TCrcState::Matches: p.setColor(QPalette::Base, CrcGreen); break;
    case TBlockValuesModel::TCrcState::Differs: p.setColor(QPalette::Base, CrcRed); break;
  }
  crc->setPalette(p);

  for (QPushButton* b : {FBtPutA, FBtPutB, FBtSavePdf, FBtSaveBin}) b->setEnabled(enc.Made());
}

void TfoBlockValues::Put(TBlockSide side) {
  if (!FModel.Encoding().Made()) return;
  FPutSide = side;
  accept();
}

std::optional<std::string> TfoBlockValues::ChooseFile(const TFileDialogSettings& settings, TWrittenKind kind) {
  std::optional<std::string> chosen = FFileDialogRunner(settings);
  if (!chosen) return std::nullopt;
  FSaveFolder = FolderOf(*chosen);
  if (FileExists(*chosen)) {
    const TReplaceQuestion question = ReplaceQuestionFor(*chosen, kind, ReadPrgInfo(TVersionInfo()));
    if (!FQuestionRunner(question.Text, question.NoByDefault)) return std::nullopt;
  }
  return chosen;
}

std::optional<std::string> TfoBlockValues::SaveBlockFile(
    const char* title, const char* suffix, const char* filter, const char* what, TWrittenKind kind,
    const std::function<void(const std::string& path, const TFasEncoding& enc)>& write) {
  const TFasEncoding& enc = FModel.Encoding();
  if (!enc.Made()) return std::nullopt;
  TFileDialogSettings s;
  s.Kind = TFileDialogKind::Save;
  s.Title = title;
  s.Folder = FSaveFolder;
  s.DefaultSuffix = suffix;
  s.Filters = {filter, "All files (*)"};
  s.FileName = PublicationSheetTitle(enc);
  std::optional<std::string> chosen = ChooseFile(s, kind);
  if (!chosen) return std::nullopt;
  try {
    write(*chosen, enc);
  } catch (const EFileError& e) {
    FErrorRunner(e.what());
    return std::nullopt;
  } catch (const EPdfError& e) {
    FErrorRunner(SystemTextToUtf8(e.what()));
    return std::nullopt;
  }
  FLbSaved->setText(Utf8ToQt(WrittenText(what, FileNameOf(*chosen))));
  return chosen;
}

void TfoBlockValues::btSavePdfClick() {
  bool opened = true;
  TSheetOptions options = FSheetOptions;
  options.OpenDocument = [this, &opened](const std::string& path) { opened = FDocumentOpener(path); };
  const std::optional<std::string> written =
      SaveBlockFile("Save publication sheet", "pdf", "PDF-files (*.pdf)", "Publication sheet", TWrittenKind::PdfReport,
                    [&options](const std::string& path, const TFasEncoding& enc) {
                      MakePublicationSheet(path, enc, ReadPrgInfo(TVersionInfo()), options);
                    });
  if (written && !opened) FWarningRunner(NotOpenedText("publication sheet", FileNameOf(*written)));
}

void TfoBlockValues::btSaveBinClick() {
  SaveBlockFile("Save binary block", "bin", "Binary files (*.bin)", "Binary block", TWrittenKind::BinaryBlock,
                [](const std::string& path, const TFasEncoding& enc) {
                  SaveFileAtomic(path,
                                 std::string_view(reinterpret_cast<const char*>(enc.Bytes.data()), enc.Bytes.size()));
                });
}
