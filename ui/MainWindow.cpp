#include "ui/MainWindow.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QStyle>
#include <QTabWidget>
#include <QTextCursor>
#include <QToolBar>
#include <QToolButton>
#include <QToolTip>
#include <QVBoxLayout>

#include <algorithm>
#include <exception>

#include "codec/FasDataBlock.h"
#include "geometry/GeometryExport.h"
#include "store/ComparisonFile.h"
#include "store/IniStore.h"
#include "store/SafeFile.h"
#include "store/Settings.h"
#include "support/TextHelpers.h"
#include "ui/AboutBox.h"
#include "ui/ArincImport.h"
#include "ui/BlockBox.h"
#include "ui/BlockValuesDialog.h"
#include "ui/DialogPlacement.h"
#include "ui/FindingsPanel.h"
#include "ui/Fonts.h"
#include "ui/GeometryView.h"
#include "ui/GlsChannelDialog.h"
#include "ui/GuiSystem.h"
#include "ui/HexEditor.h"
#include "ui/Legibility.h"
#include "ui/NavDataCompare.h"
#include "ui/QtText.h"
#include "ui/ResultsList.h"

namespace {

const QColor PanelYellow(255, 255, 0);
const QColor PanelSkyBlue(166, 202, 240);

// Images of the image list by index: 3 Open, 5 Exit, 6 New, 7 Save, 9 PDF;
// any other index (999) is no image.
constexpr int NoImage = 999;

QIcon PdfIcon() {
  QPixmap pm(16, 16);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setPen(QColor(96, 96, 96));
  p.setBrush(Qt::white);
  p.drawRect(2, 0, 11, 15);
  p.fillRect(1, 8, 14, 6, QColor(200, 0, 0));
  p.setPen(Qt::white);
  p.drawLine(3, 10, 12, 10);
  p.drawLine(3, 12, 9, 12);
  return QIcon(pm);
}

QIcon ImageIcon(const QStyle& style, int index) {
  switch (index) {
    case 3: return style.standardIcon(QStyle::SP_DialogOpenButton);
    case 5: return style.standardIcon(QStyle::SP_DialogCloseButton);
    case 6: return style.standardIcon(QStyle::SP_FileIcon);
    case 7: return style.standardIcon(QStyle::SP_DialogSaveButton);
    case 9: return PdfIcon();
    default: return {};
  }
}

QMessageBox::Icon IconOf(TMsgDlgType kind) {
  switch (kind) {
    case TMsgDlgType::mtWarning: return QMessageBox::Warning;
    case TMsgDlgType::mtError: return QMessageBox::Critical;
    case TMsgDlgType::mtInformation: return QMessageBox::Information;
    case TMsgDlgType::mtConfirmation: return QMessageBox::Question;
  }
  return QMessageBox::NoIcon;
}

QString TitleOf(TMsgDlgType kind) {
  switch (kind) {
    case TMsgDlgType::mtWarning: return QStringLiteral("Warning");
    case TMsgDlgType::mtError: return QStringLiteral("Error");
    case TMsgDlgType::mtInformation: return QStringLiteral("Information");
    case TMsgDlgType::mtConfirmation: return QStringLiteral("Confirm");
  }
  return {};
}

QMessageBox::StandardButton ExecMessageBox(QWidget* owner, TMsgDlgType kind, const std::string& text,
                                           QMessageBox::StandardButtons buttons,
                                           QMessageBox::StandardButton defaultButton, QPoint topLeft) {
  QMessageBox box(IconOf(kind), TitleOf(kind), Utf8ToQt(text), buttons, owner);
  if (defaultButton != QMessageBox::NoButton) box.setDefaultButton(defaultButton);
  // Over a window that stays on top (a dialog run by ExecuteDialog) the box
  // must stay on top as well, or it could open behind its own owner.
  if (owner != nullptr && owner->windowFlags().testFlag(Qt::WindowStaysOnTopHint))
    box.setWindowFlag(Qt::WindowStaysOnTopHint, true);
  // Moved before it is shown, so the box keeps this place instead of centring itself.
  box.move(topLeft);
  return static_cast<QMessageBox::StandardButton>(box.exec());
}

char SideLetter(TBlockSide side) { return side == TBlockSide::sdA ? 'A' : 'B'; }

// The wait cursor over the whole application while it lives.
class TWaitCursor {
 public:
  TWaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
  ~TWaitCursor() { QApplication::restoreOverrideCursor(); }
  TWaitCursor(const TWaitCursor&) = delete;
  TWaitCursor& operator=(const TWaitCursor&) = delete;
};

// A push button that runs an action and follows its enabled state and hints.
void LinkButton(QPushButton* button, QAction* action) {
  const auto follow = [button, action] {
    button->setEnabled(action->isEnabled());
    button->setToolTip(action->toolTip());
    button->setStatusTip(action->statusTip());
  };
  follow();
  QObject::connect(action, &QAction::changed, button, follow);
  QObject::connect(button, &QPushButton::clicked, action, &QAction::trigger);
}

}  // namespace

// ---- Construction ------------------------------------------------------------------

TfoMain::TfoMain(QWidget* parent) : QMainWindow(parent) {
  setObjectName(QStringLiteral("foMain"));
  setWindowTitle(QStringLiteral("Compare SBAS FAS Hex Data Blocks"));
  setFont(TahomaFont(11));
  resize(545, 545);
  setMinimumSize(150, 150);
  FMessageBoxRunner = [this](TMsgDlgType kind, const std::string& text, QMessageBox::StandardButtons buttons,
                             QMessageBox::StandardButton defaultButton, QPoint topLeft) {
    return ExecMessageBox(MessageOwner(), kind, text, buttons, defaultButton, topLeft);
  };
  FFileDialogRunner = [this](const TFileDialogSettings& settings) { return RunFileDialog(settings, this); };
  FArincDialogRunner = [this](TfoArincImport& dialog) { ExecuteDialog(dialog, this); };
  FBlockValuesDialogRunner = [this](TfoBlockValues& dialog) { ExecuteDialog(dialog, this); };
  FGlsChannelDialogRunner = [this](TfoGlsChannel& dialog) { ExecuteDialog(dialog, this); };
  FNavDataDialogRunner = [this](TfoNavDataCompare& dialog) { ExecuteDialog(dialog, this); };
  FReportMaker = MakePDFReport;
  FDocumentOpener = ShellOpen;

  CreateActions();
  CreateMenus();
  CreateToolBar();
  CreateBlocks();
  CreateStatusBar();

  // What the window shows at start: both sides neutral, no blocks, no file.
  SetPanel(TBlockSide::sdA, TPanelState::Neutral);
  SetPanel(TBlockSide::sdB, TPanelState::Neutral);
  // The side in use is the one that last had the focus.
  connect(qApp, &QApplication::focusChanged, this, [this](QWidget* /*old*/, QWidget* now) {
    if (now == nullptr) return;
    if (FGbA->isAncestorOf(now)) FLastSide = TBlockSide::sdA;
    if (FGbB->isAncestorOf(now)) FLastSide = TBlockSide::sdB;
  });
  LoadWindowSettings();
  FFileName.clear();

  QPalette tips = QToolTip::palette();
  tips.setColor(QPalette::ToolTipBase, PanelYellow);
  tips.setColor(QPalette::ToolTipText, Qt::black);
  QToolTip::setPalette(tips);
  // Selections and placeholder texts as the style draws them may fall short
  // of a legible contrast (white on Fusion's blue is 3.7:1).
  QApplication::setPalette(LegiblePalette(QApplication::palette()));

  FPrgInfo = ReadPrgInfo(TVersionInfo());
  UpdateCaption();
  FillPlaceholderRows();
}

TfoMain::~TfoMain() { SaveWindowSettings(); }

// The bounds are the frame's top-left corner (pos) and the client size, read
// back in the same convention by SaveWindowSettings.
void TfoMain::LoadWindowSettings() {
  TSettings s;
  try {
    const QScreen* primary = QGuiApplication::primaryScreen();
    const int screenHeight = primary != nullptr ? primary->geometry().height() : 0;
    s = LoadSettings(*OpenUserSettings(), TotalScreenWidth(), screenHeight);
  } catch (...) {
    // Errors of the settings store are ignored: the window keeps its design.
    s = TSettings();
  }
  if (s.Opened) {
    FPaperSize = s.PaperSize;
    FOpenPDF = s.OpenPDF;
    FSavePath = s.SavePath;
    FGeometryPage = s.GeometryPage;
    FTbResults->setCurrentIndex(s.ResultsPage);
    move(s.Left, s.Top);
    resize(s.Width, s.Height);
  }
  // Placements are in pixels of the scale they were saved at, and a monitor
  // may have gone since: the default one and a saved one alike are brought
  // onto the work area of the screen that shows most of them.
  KeepOnWorkArea();
}

void TfoMain::KeepOnWorkArea() {
  // Before the first showing the window manager's frame is not known yet: a
  // title bar and a border as the style draws them stand in for it.
  const QMargins frame = FrameEstimate(*this);
  // pos() is the frame's corner (as saved), size() the client's.
  const QRect client(pos() + QPoint(frame.left(), frame.top()), size());
  const QRect area = WorkAreaFor(client.marginsAdded(frame), ScreenWorkAreas());
  if (area.isEmpty()) return;
  const QRect placed = KeepWindowInArea(client, frame, area, minimumSize());
  move(placed.topLeft() - QPoint(frame.left(), frame.top()));
  resize(placed.size());
}

void TfoMain::SaveWindowSettings() noexcept {
  try {
    const std::unique_ptr<QSettings> store = OpenUserSettings();
    SaveSettings(*store, x(), y(), width(), height(), FSavePath);
    SaveViewSettings(*store, FTbResults->currentIndex(), FGeometryPage);
  } catch (...) {  // NOLINT(bugprone-empty-catch): shutdown goes on whatever the store does
  }
}

void TfoMain::CreateActions() {
  struct TActionDef {
    QAction* TfoMain::*Field;
    const char* Name;
    const char* Caption;
    const char* Hint;  // "short|long"
    const char* Shortcut;
    int Image;
    bool Enabled;
    int Tag;
  };
  static const TActionDef Defs[] = {
      {&TfoMain::FAcExit, "acExit", "&Exit", "Close|Close program", "Ctrl+Q", 5, true, 0},
      {&TfoMain::FAcOpen, "acOpen", "&Open...", "Open|Open file", "Ctrl+O", 3, true, 0},
      {&TfoMain::FAcImportArinc, "acImportArinc", "I&mport ARINC 424...",
       "Import|Import FAS data blocks from an ARINC 424 navigation data file", "", NoImage, true, 0},
      {&TfoMain::FAcCompareNavData, "acCompareNavData", "Compare navigation &data...",
       "Compare navigation data|Compare the FAS data blocks of two cycles of ARINC 424 navigation data", "", NoImage,
       true, 0},
      {&TfoMain::FAcSave, "acSave", "&Save", "Save|Save file", "Ctrl+S", 7, true, 0},
      {&TfoMain::FAcSaveAs, "acSaveAs", "Save &As...", "Save as|Save file as", "Ctrl+Shift+S", NoImage, true, 0},
      {&TfoMain::FAcDecodeA, "acDecodeA", "&Decode", "Decode|Decode Hex Block A", "", NoImage, false, 0},
      {&TfoMain::FAcDecodeB, "acDecodeB", "&Decode", "Decode|Decode Hex Block B", "", NoImage, false, 0},
      {&TfoMain::FAcDecodeA2, "acDecodeA2", "&Decode Block A", "Decode|Decode Hex Block A", "", NoImage, false, 0},
      {&TfoMain::FAcDecodeB2, "acDecodeB2", "D&ecode Block B", "Decode|Decode Hex Block B", "", NoImage, false, 0},
      {&TfoMain::FAcClearA, "acClearA", "Clear Block &A", "Clear|Clear Block A", "", NoImage, true, 0},
      {&TfoMain::FAcClearB, "acClearB", "Clear Block &B", "Clear|Clear Block B", "", NoImage, true, 0},
      {&TfoMain::FAcNew, "acNew", "&New Comparison", "New|New Hex Block Comparison", "Ctrl+N", 6, true, 0},
      {&TfoMain::FAcClearA2, "acClearA2", "&Clear", "Clear|Clear Block A", "", NoImage, true, 0},
      {&TfoMain::FAcClearB2, "acClearB2", "&Clear", "Clear|Clear Block B", "", NoImage, true, 0},
      // Alt+A belongs to the group box of block A.
      {&TfoMain::FAcAbout, "acAbout", "Ab&out", "", "", NoImage, true, 0},
      {&TfoMain::FAcDummy, "acDummy", "", "", "", NoImage, false, 0},
      {&TfoMain::FAcClose, "acClose", "&Close comparison", "Close|Close current comparison", "", NoImage, true, 0},
      {&TfoMain::FAcSavePDF, "acSavePDF", "Save as &PDF-file...", "", "", 9, true, 10},
      {&TfoMain::FAcCut, "acCut", "Cu&t", "Cut selected text", "Ctrl+X", NoImage, true, 0},
      {&TfoMain::FAcCopy, "acCopy", "&Copy", "Copy selected text", "Ctrl+C", NoImage, true, 0},
      {&TfoMain::FAcPaste, "acPaste", "&Paste", "Clear block and paste text from clipboard", "Ctrl+V", NoImage, true,
       0},
      {&TfoMain::FAcClear, "acClear", "Clear &Block", "Clear selected block", "", NoImage, true, 0},
      {&TfoMain::FAcDecode, "acDecode", "&Decode Block", "Decode selected Hex Block", "", NoImage, true, 0},
      // The keys of the side buttons, and Ctrl+Enter, on the side in use (ActiveSide).
      {&TfoMain::FAcDecodeSide, "acDecodeSide", "", "", "Alt+D", NoImage, true, 0},
      {&TfoMain::FAcClearSide, "acClearSide", "", "", "Alt+C", NoImage, true, 0},
      // Mnemonics of their own: A and B open Clear Block, D and E Decode Block.
      {&TfoMain::FAcEditValuesA, "acEditValuesA", "Edit &values of Block A...",
       "Values|Make Block A from its values, or change them", "", NoImage, true, 0},
      {&TfoMain::FAcEditValuesB, "acEditValuesB", "Edit value&s of Block B...",
       "Values|Make Block B from its values, or change them", "", NoImage, true, 0},
      {&TfoMain::FAcEditValues, "acEditValues", "Edit &values of Block A...",
       "Make the selected block from its values, or change them", "", NoImage, true, 0},
      {&TfoMain::FAcExportGeometry, "acExportGeometry", "Export &geometry...",
       "Export geometry|Export the approaches as GeoJSON or KML", "", NoImage, true, 0},
      {&TfoMain::FAcGlsChannel, "acGlsChannel", "&GLS channel numbers...",
       "GLS channels|The GLS channel number of each GBAS block on a VDB frequency", "", NoImage, true, 0},
  };
  for (const TActionDef& d : Defs) {
    auto* a = new QAction(ToQt(d.Caption), this);
    a->setObjectName(QString::fromLatin1(d.Name));
    a->setProperty("hint", ToQt(d.Hint));
    if (*d.Hint != '\0') {
      a->setToolTip(ToQt(ShortHint(d.Hint)));
      a->setStatusTip(ToQt(LongHint(d.Hint)));
    }
    if (*d.Shortcut != '\0') a->setShortcut(QKeySequence(QString::fromLatin1(d.Shortcut), QKeySequence::PortableText));
    a->setIcon(ImageIcon(*style(), d.Image));
    a->setEnabled(d.Enabled);
    a->setProperty("tag", d.Tag);
    // Shortcuts work anywhere in the window, also for the popup's actions.
    addAction(a);
    this->*d.Field = a;
  }

  // The clipboard keys act only where the cursor is: the editors take them
  // themselves, and with the focus on a button or a list they do nothing
  // rather than reach the editor that was clicked last.
  for (QAction* a : {FAcCut, FAcCopy, FAcPaste}) a->setShortcutContext(Qt::WidgetShortcut);

  Bind(FAcExit, &TfoMain::acExitExecute);
  Bind(FAcOpen, &TfoMain::acOpenExecute);
  Bind(FAcImportArinc, &TfoMain::acImportArincExecute);
  Bind(FAcCompareNavData, &TfoMain::acCompareNavDataExecute);
  Bind(FAcSave, &TfoMain::acSaveExecute);
  for (QAction* a : {FAcSaveAs, FAcSavePDF})
    connect(a, &QAction::triggered, this, [this, a] { RunCommand([this, a] { acSaveAsExecute(a); }); });
  Bind(FAcDecodeA, &TfoMain::acDecodeAExecute);
  Bind(FAcDecodeA2, &TfoMain::acDecodeAExecute);
  Bind(FAcDecodeB, &TfoMain::acDecodeBExecute);
  Bind(FAcDecodeB2, &TfoMain::acDecodeBExecute);
  Bind(FAcClearA, &TfoMain::acClearAExecute);
  Bind(FAcClearA2, &TfoMain::acClearAExecute);
  Bind(FAcClearB, &TfoMain::acClearBExecute);
  Bind(FAcClearB2, &TfoMain::acClearBExecute);
  Bind(FAcNew, &TfoMain::acNewExecute);
  Bind(FAcClose, &TfoMain::acNewExecute);
  Bind(FAcAbout, &TfoMain::acAboutExecute);
  Bind(FAcDummy, &TfoMain::acDummyExecute);
  Bind(FAcCut, &TfoMain::mnCutClick);
  Bind(FAcCopy, &TfoMain::mnCopyClick);
  Bind(FAcPaste, &TfoMain::mnPasteClick);
  Bind(FAcClear, &TfoMain::mnClearClick);
  Bind(FAcDecode, &TfoMain::acDecodeExecute);
  FAcDecodeSide->setShortcuts({QKeySequence(Qt::ALT | Qt::Key_D), QKeySequence(Qt::CTRL | Qt::Key_Return),
                               QKeySequence(Qt::CTRL | Qt::Key_Enter)});
  Bind(FAcDecodeSide, &TfoMain::acDecodeSideExecute);
  Bind(FAcClearSide, &TfoMain::acClearSideExecute);
  Bind(FAcEditValuesA, &TfoMain::acEditValuesAExecute);
  Bind(FAcEditValuesB, &TfoMain::acEditValuesBExecute);
  Bind(FAcEditValues, &TfoMain::acEditValuesExecute);
  Bind(FAcExportGeometry, &TfoMain::acExportGeometryExecute);
  Bind(FAcGlsChannel, &TfoMain::acGlsChannelExecute);
}

void TfoMain::CreateMenus() {
  QMenuBar* bar = menuBar();
  bar->setObjectName(QStringLiteral("mnuMain"));
  const auto separator = [](QMenu* menu, const char* name) { menu->addSeparator()->setObjectName(ToQt(name)); };

  QMenu* file = bar->addMenu(QStringLiteral("&File"));
  file->setObjectName(QStringLiteral("File1"));
  file->addAction(FAcNew);
  separator(file, "N1");
  file->addActions({FAcOpen, FAcImportArinc, FAcCompareNavData});
  separator(file, "N2");
  file->addActions({FAcSave, FAcSaveAs, FAcSavePDF, FAcExportGeometry});
  separator(file, "N3");
  file->addAction(FAcClose);
  separator(file, "N5");
  file->addAction(FAcExit);

  QMenu* edit = bar->addMenu(QStringLiteral("&Edit"));
  edit->setObjectName(QStringLiteral("mnEdit"));
  edit->addActions({FAcClearA, FAcClearB});
  separator(edit, "N6");
  edit->addActions({FAcDecodeA2, FAcDecodeB2});
  separator(edit, "N7");
  edit->addActions({FAcEditValuesA, FAcEditValuesB});
  separator(edit, "N8");
  edit->addAction(FAcGlsChannel);

  bar->addAction(FAcAbout);

  FPuMemos = new QMenu(this);
  FPuMemos->setObjectName(QStringLiteral("puMemos"));
  FPuMemos->addAction(FAcClear);
  separator(FPuMemos, "N9");
  FPuMemos->addActions({FAcCut, FAcCopy, FAcPaste});
  separator(FPuMemos, "N4");
  FPuMemos->addAction(FAcDecode);
  FPuMemos->addAction(FAcEditValues);
}

QMenu* TfoMain::createPopupMenu() {
  // No popup over the tool bar and the menu bar: it could only hide the tool bar.
  return nullptr;
}

void TfoMain::CreateToolBar() {
  FTbarFAS = addToolBar(QStringLiteral("tbarFAS"));
  FTbarFAS->setObjectName(QStringLiteral("tbarFAS"));
  FTbarFAS->setMovable(false);
  FTbarFAS->setFloatable(false);
  FTbarFAS->setFixedHeight(30);
  FTbarFAS->setIconSize(QSize(16, 16));
  // The dummy buttons are disabled and show nothing: they are the gaps.
  const std::array<QAction*, 10> buttons = {FAcDummy,   FAcNew,   FAcOpen,  FAcDummy, FAcSave,
                                            FAcSavePDF, FAcDummy, FAcDummy, FAcDummy, FAcExit};
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    auto* b = new QToolButton(FTbarFAS);
    b->setObjectName(QStringLiteral("tb%1").arg(i + 1));
    b->setDefaultAction(buttons[i]);
    b->setAutoRaise(true);
    b->setToolButtonStyle(Qt::ToolButtonIconOnly);
    b->setIconSize(QSize(16, 16));
    b->installEventFilter(this);
    FTbarFAS->addWidget(b);
  }
}

void TfoMain::CreateSide(TBlockSide side) {
  const bool a = side == TBlockSide::sdA;
  auto* box = new TBlockBox(side, FPnBlocs);
  LinkButton(box->ClearButton(), a ? FAcClearA2 : FAcClearB2);
  LinkButton(box->DecodeButton(), a ? FAcDecodeA : FAcDecodeB);
  // Both sides show the same underlined letters; Alt+C and Alt+D are the
  // window's keys for the side in use, not the buttons' own.
  box->ClearButton()->setShortcut(QKeySequence());
  box->DecodeButton()->setShortcut(QKeySequence());

  (a ? FLbFindingsA : FLbFindingsB) = box->Findings();
  (a ? FGbA : FGbB) = box;
  (a ? FEdBlockA : FEdBlockB) = box->Editor();
  (a ? FPnA : FPnB) = box->Verdict();
  ConnectEditor(side);
}

void TfoMain::ConnectEditor(TBlockSide side) {
  THexEditor* editor = Editor(side);
  const bool a = side == TBlockSide::sdA;
  connect(editor, &QPlainTextEdit::textChanged, this,
          [this, a] { RunCommand([this, a] { a ? edBlockAChange() : edBlockBChange(); }); });
  connect(editor, &THexEditor::clicked, this, [this, a] { a ? edBlockAClick() : edBlockBClick(); });
  // The editor's clipboard keys run the commands on this editor directly: the
  // actions may still be disabled by the popup that last opened (no selection,
  // an empty clipboard), and a disabled action ignores trigger().
  connect(editor, &THexEditor::copyKeyPressed, this, [this, side] { RunCommand([this, side] { CopyFrom(side); }); });
  connect(editor, &THexEditor::cutKeyPressed, this, [this, side] { RunCommand([this, side] { CutFrom(side); }); });
  connect(editor, &THexEditor::pasteKeyPressed, this,
          [this, side] { RunCommand([this, side] { PasteClipboard(side); }); });
  connect(editor, &THexEditor::insertRequested, this,
          [this, side](const QString& text) { RunCommand([this, side, &text] { PasteText(FromQt(text), side); }); });
  connect(editor, &QWidget::customContextMenuRequested, this, [this, editor](const QPoint& pos) {
    RunCommand([this, editor] { puMemosPopup(*editor); });
    FPuMemos->exec(editor->viewport()->mapToGlobal(pos));
  });
}

void TfoMain::CreateBlocks() {
  auto* central = new QWidget(this);
  auto* layout = new QVBoxLayout(central);
  layout->setContentsMargins(4, 4, 4, 4);
  layout->setSpacing(0);

  FPnBlocs = new QWidget(central);
  FPnBlocs->setObjectName(QStringLiteral("pnBlocs"));
  FPnBlocs->setFixedHeight(138);  // editors, verdict panels and findings lines
  CreateSide(TBlockSide::sdA);
  CreateSide(TBlockSide::sdB);
  FPnBlocs->installEventFilter(this);

  FGbRes = new QGroupBox(QStringLiteral("&Results"), central);
  FGbRes->setObjectName(QStringLiteral("gbRes"));
  FLbDiff = new TResultsList(FGbRes);
  FTbResults = new QTabWidget(FGbRes);
  FTbResults->setObjectName(QStringLiteral("tbResults"));
  FTbResults->setDocumentMode(true);
  FPbGeometry = new TGeometryView(FTbResults);
  FTbResults->addTab(FLbDiff, QStringLiteral("List"));
  FTbResults->addTab(FPbGeometry, QStringLiteral("Geometry"));
  auto* results = new QVBoxLayout(FGbRes);
  results->setContentsMargins(4, 2, 4, 4);
  results->addWidget(FTbResults);

  layout->addWidget(FPnBlocs);
  layout->addWidget(FGbRes, 1);
  setCentralWidget(central);
}

void TfoMain::CreateStatusBar() {
  FSbFAS = statusBar();
  FSbFAS->setObjectName(QStringLiteral("sbFAS"));
  FSbFAS->setFixedHeight(19);
  constexpr std::array<int, 4> Widths = {20, 60, 60, 50};
  for (std::size_t i = 0; i < FSbPanels.size(); ++i) {
    auto* panel = new QLabel(FSbFAS);
    panel->setObjectName(QStringLiteral("sbPanel%1").arg(i));
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    const bool last = i + 1 == FSbPanels.size();
    panel->setAlignment(last ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignCenter);
    if (last) {
      // The hint panel reaches to the right edge.
      panel->setMinimumWidth(Widths[i]);
      FSbFAS->addWidget(panel, 1);
    } else {
      panel->setFixedWidth(Widths[i]);
      FSbFAS->addWidget(panel);
    }
    FSbPanels[i] = panel;
  }
}

void TfoMain::FillPlaceholderRows() { FLbDiff->SetRows(PlaceholderRows()); }

template <class F>
void TfoMain::RunCommand(F&& command) noexcept {
  try {
    command();
  } catch (const EFileError& e) {
    // File errors name the path in UTF-8, and are shown so.
    RunMessageBox(TMsgDlgType::mtError, e.what(), QMessageBox::Ok);
  } catch (const std::exception& e) {
    ReportError(e.what());
  } catch (...) {
    ReportError("Unknown error");
  }
}

void TfoMain::Bind(QAction* action, void (TfoMain::*handler)()) {
  connect(action, &QAction::triggered, this, [this, handler] { RunCommand([this, handler] { (this->*handler)(); }); });
}

QLabel* TfoMain::StatusPanel(int index) const {
  return index >= 0 && index < static_cast<int>(FSbPanels.size()) ? FSbPanels[static_cast<std::size_t>(index)]
                                                                  : nullptr;
}

// ---- Per side --------------------------------------------------------------------------

THexEditor* TfoMain::Editor(TBlockSide side) const { return side == TBlockSide::sdA ? FEdBlockA : FEdBlockB; }
TBlockBox* TfoMain::Box(TBlockSide side) const { return side == TBlockSide::sdA ? FGbA : FGbB; }
QLabel* TfoMain::SideStatus(TBlockSide side) const { return side == TBlockSide::sdA ? FSbPanels[1] : FSbPanels[2]; }
QAction* TfoMain::DecodeAction(TBlockSide side) const { return side == TBlockSide::sdA ? FAcDecodeA : FAcDecodeB; }
QAction* TfoMain::DecodeAction2(TBlockSide side) const { return side == TBlockSide::sdA ? FAcDecodeA2 : FAcDecodeB2; }
std::unique_ptr<TFASDBInfo>& TfoMain::Block(TBlockSide side) { return side == TBlockSide::sdA ? FBlockA : FBlockB; }
std::optional<TArincEntry>& TfoMain::Record(TBlockSide side) { return side == TBlockSide::sdA ? FRecordA : FRecordB; }
bool& TfoMain::Shown(TBlockSide side) { return side == TBlockSide::sdA ? FBlockAShown : FBlockBShown; }

void TfoMain::SetPanel(TBlockSide side, TPanelState state) {
  QColor colour = palette().color(QPalette::Button);
  switch (PanelColour(state)) {
    case TPanelColour::ButtonFace: break;
    case TPanelColour::Yellow: colour = PanelYellow; break;
    case TPanelColour::SkyBlue: colour = PanelSkyBlue; break;
  }
  // A neutral panel tells how many digits the editor lacks or has too many.
  Box(side)->SetVerdict(
      ToQt(state == TPanelState::Neutral ? DigitCountText(Editor(side)->Text()) : PanelCaption(state)), colour);
}

// ---- Comparison and refresh ---------------------------------------------------------------

void TfoMain::CompareBlocks() {
  // What the status said about the blocks before ("Report written to ...",
  // "Block B is missing ...") no longer holds.
  FSbPanels[3]->clear();
  const TRepaintSuspender suspended(*FLbDiff);
  FBlockAShown = false;
  FBlockBShown = false;
  const TCompareRows rows = ::CompareBlocks(FBlockA.get(), FBlockB.get());
  FLbDiff->SetRows(rows.Rows);
  FComparison.AfterCompare(rows);
  UpdateStatus();
  FBlockAShown = rows.BlockAShown;
  FBlockBShown = rows.BlockBShown;
  FPbGeometry->SetBlocks(FBlockA.get(), FBlockB.get());
  UpdateFindings();
}

void TfoMain::UpdateFindings() {
  const auto check = [](const std::unique_ptr<TFASDBInfo>& block, const std::optional<TArincEntry>& record) {
    if (block == nullptr) return std::vector<TFinding>();
    const bool fromRecord = record && RemoveSpaces(block->BlockText()) == record->BlockHex;
    return FindingsOf(*block, fromRecord ? &*record : nullptr);
  };
  FFindingsA = check(FBlockA, FRecordA);
  FFindingsB = check(FBlockB, FRecordB);
  const std::vector<TFinding>* a = FBlockA != nullptr ? &FFindingsA : nullptr;
  const std::vector<TFinding>* b = FBlockB != nullptr ? &FFindingsB : nullptr;
  FLbFindingsA->SetFindings(a, b);
  FLbFindingsB->SetFindings(b, a);
  FLbDiff->SetFindings(a, b);
}

void TfoMain::ResetBlock(TBlockSide side) {
  FSbPanels[3]->clear();
  FComparison.AfterReset();
  {
    const TRepaintSuspender suspended(*FLbDiff);
    FLbDiff->SetRows(ResetRows(FLbDiff->Rows(), side));
  }
  if (side != TBlockSide::sdB) {
    FBlockA.reset();
    FBlockAShown = false;
    FRecordA.reset();
  }
  if (side != TBlockSide::sdA) {
    FBlockB.reset();
    FBlockBShown = false;
    FRecordB.reset();
  }
  ForgetFile();
  FPbGeometry->SetBlocks(FBlockA.get(), FBlockB.get());
  UpdateCaption();
  UpdateFindings();
}

void TfoMain::UpdateCaption() {
  setWindowTitle(Utf8ToQt(CaptionText(SystemTextToUtf8(FPrgInfo.Desc), FFileName)));
  UpdateStatus();
}

void TfoMain::UpdateStatus() {
  const TComparisonState::TStatus status = FComparison.UpdateStatus(FBlockA != nullptr, FBlockB != nullptr);
  FSbPanels[0]->setText(ToQt(status.Mark));
  FAcSave->setEnabled(status.SaveEnabled);
}

// ---- Editors and decode commands -----------------------------------------------------------

void TfoMain::EditorChange(TBlockSide side) {
  const std::string text = Editor(side)->Text();
  const TEditorChange change = EditorChangeOf(text, Shown(side));
  DecodeAction(side)->setEnabled(change.DecodeEnabled);
  for (QAction* decode : {DecodeAction(side), DecodeAction2(side)}) decode->setToolTip(ToQt(DecodeToolTip(text)));
  SetPanel(side, change.Panel);
  SideStatus(side)->clear();
  if (change.Reset) ResetBlock(side);
  DecodeAction2(side)->setEnabled(DecodeAction(side)->isEnabled());
}

void TfoMain::edBlockAChange() { EditorChange(TBlockSide::sdA); }
void TfoMain::edBlockBChange() { EditorChange(TBlockSide::sdB); }

void TfoMain::edBlockAClick() {
  FTargetA = true;
  FTargetB = false;
}

void TfoMain::edBlockBClick() {
  FTargetA = false;
  FTargetB = true;
}

void TfoMain::Decode(TBlockSide side) {
  THexEditor* editor = Editor(side);
  const std::string text = BlockTextOf(editor->Text());
  std::unique_ptr<TFASDBInfo>& block = Block(side);
  block.reset();
  SideStatus(side)->clear();
  if (IsBlockDigitCount(text.size())) {
    // A text that cannot be decoded throws here: the command ends with the
    // block absent, the panel as it was and the list not rebuilt.
    block = std::make_unique<TFASDBInfo>(text);
    {
      // The editor shows the block as spaced pairs without running its change handling.
      const QSignalBlocker detached(editor);
      editor->clear();
      editor->setPlainText(ToQt(Trim(block->BlockText())));
    }
    const TDecodeOutcome outcome = DecodeOutcomeOf(*block, SideLetter(side));
    SetPanel(side, outcome.Panel);
    SideStatus(side)->setText(ToQt(outcome.Status));
  } else {
    SetPanel(side, TPanelState::NotReady);
  }
  CompareBlocks();
}

void TfoMain::acDecodeAExecute() { Decode(TBlockSide::sdA); }
void TfoMain::acDecodeBExecute() { Decode(TBlockSide::sdB); }

void TfoMain::acDecodeExecute() {
  if (const auto side = Target()) Decode(*side);
}

TBlockSide TfoMain::ActiveSide() const {
  const QWidget* focus = focusWidget();
  if (focus != nullptr && FGbA->isAncestorOf(focus)) return TBlockSide::sdA;
  if (focus != nullptr && FGbB->isAncestorOf(focus)) return TBlockSide::sdB;
  return FLastSide;
}

void TfoMain::acDecodeSideExecute() {
  // As the side's Decode button: only while it is enabled.
  const TBlockSide side = ActiveSide();
  if (DecodeAction(side)->isEnabled()) Decode(side);
}

void TfoMain::acClearSideExecute() { ClearSide(ActiveSide()); }

void TfoMain::ClearSide(TBlockSide side) {
  PutEditorText(side, "");
  ResetBlock(side);
}

void TfoMain::acClearAExecute() { ClearSide(TBlockSide::sdA); }
void TfoMain::acClearBExecute() { ClearSide(TBlockSide::sdB); }

void TfoMain::mnClearClick() {
  if (const auto side = Target()) ClearSide(*side);
}

std::optional<TBlockSide> TfoMain::Target() const {
  if (FTargetA) return TBlockSide::sdA;
  if (FTargetB) return TBlockSide::sdB;
  return std::nullopt;
}

void TfoMain::SetEditorText(TBlockSide side, const std::string& text) {
  PutEditorText(side, "");
  PutEditorText(side, text);
  // The caret stays after the pasted text, as after typing it.
  Editor(side)->moveCursor(QTextCursor::End);
}

void TfoMain::PutEditorText(TBlockSide side, const std::string& text) {
  {
    const QSignalBlocker quiet(Editor(side));
    Editor(side)->setPlainText(ToQt(text));
  }
  EditorChange(side);
}

void TfoMain::PasteText(const std::string& text, std::optional<TBlockSide> side) {
  const TPasteResult paste = PasteResultOf(text);
  if (!paste.Error.empty()) {
    ShowMsg(paste.Error, TMsgDlgType::mtError);
    return;
  }
  if (side) {
    SetEditorText(*side, paste.Digits);
    // Emptying the editor first reset the side: the record comes after.
    Record(*side) = paste.Record;
  }
}

void TfoMain::puMemosPopup(const THexEditor& opener) {
  const QMimeData* clip = QGuiApplication::clipboard()->mimeData();
  TPopupInput in;
  in.ClipboardHasText = clip != nullptr && clip->hasText();
  in.Tag = opener.Tag();
  in.TextA = FEdBlockA->Text();
  in.SelectionA = FEdBlockA->textCursor().hasSelection();
  in.TextB = FEdBlockB->Text();
  in.SelectionB = FEdBlockB->textCursor().hasSelection();
  in.ClearEnabled = FAcClear->isEnabled();
  const TPopupState s = PopupStateOf(in);
  FTargetA = s.TargetA;
  FTargetB = s.TargetB;
  FAcPaste->setEnabled(s.Paste);
  FAcCopy->setEnabled(s.Copy);
  FAcCut->setEnabled(s.Cut);
  FAcClear->setEnabled(s.Clear);
  FAcDecode->setEnabled(s.Decode);
  FAcEditValues->setText(s.TargetB ? QStringLiteral("Edit &values of Block B...")
                                   : QStringLiteral("Edit &values of Block A..."));
  FAcEditValues->setEnabled(s.TargetA || s.TargetB);
}

void TfoMain::mnCopyClick() {
  if (const auto side = Target()) CopyFrom(*side);
}

void TfoMain::mnCutClick() {
  if (const auto side = Target()) CutFrom(*side);
}

void TfoMain::mnPasteClick() { PasteClipboard(Target()); }

void TfoMain::CopyFrom(TBlockSide side) {
  const std::string selected = Editor(side)->SelectedText();
  if (!selected.empty()) QGuiApplication::clipboard()->setText(ToQt(selected));
}

void TfoMain::CutFrom(TBlockSide side) {
  THexEditor* editor = Editor(side);
  const std::string selected = editor->SelectedText();
  if (selected.empty()) return;
  QGuiApplication::clipboard()->setText(ToQt(selected));
  {
    const QSignalBlocker quiet(editor);
    QTextCursor cursor = editor->textCursor();
    cursor.removeSelectedText();
    editor->setTextCursor(cursor);
  }
  EditorChange(side);
}

void TfoMain::PasteClipboard(std::optional<TBlockSide> side) {
  const QMimeData* clip = QGuiApplication::clipboard()->mimeData();
  if (clip == nullptr || !clip->hasText()) return;
  PasteText(FromQt(clip->text()), side);
}

void TfoMain::pnBlocsResize() {
  const TBlocsSplit split = SplitBlocs(FPnBlocs->width());
  const int h = FPnBlocs->height();
  FGbA->setGeometry(0, 0, split.WidthA, h);
  FGbB->setGeometry(split.WidthA, 0, split.WidthB, h);
}

// ---- Window commands ---------------------------------------------------------------------

void TfoMain::acNewExecute() {
  if (!CloseQuery()) return;
  for (const TBlockSide side : {TBlockSide::sdA, TBlockSide::sdB}) PutEditorText(side, "");
  ResetBlock(TBlockSide::sdBoth);
  ForgetFile();
  FComparison.ClearModified();
  setWindowTitle(ToQt(FPrgInfo.Desc));
}

void TfoMain::acExitExecute() { close(); }

void TfoMain::acAboutExecute() { ShowAbout(this, FPrgInfo); }

void TfoMain::acDummyExecute() {}

void TfoMain::apEventsHint(const QString& longHint) { FSbPanels[3]->setText(QLatin1Char(' ') + longHint); }

// ---- File commands -------------------------------------------------------------------------

void TfoMain::acOpenExecute() {
  // An opened file replaces the comparison as a new one does.
  if (!CloseQuery()) return;
  const std::optional<std::string> chosen = FFileDialogRunner(OpenDialogSettings(FSavePath));
  if (!chosen) return;
  OpenComparison(*chosen);
}

void TfoMain::OpenFile(const std::string& path) {
  RunCommand([this, &path] {
    if (CloseQuery()) OpenComparison(path);
  });
}

void TfoMain::OpenComparison(const std::string& path) {
  FSavePath = FolderOf(path);
  const std::vector<std::string> lines = SplitFileLines(LoadFile(path));
  if (lines.empty()) return;
  std::string hexA;
  std::string hexB;
  if (!ReadComparison(lines, FPrgInfo, hexA, hexB)) {
    // Navigation data opened by mistake: the same box offers its import.
    const auto pathPoints = static_cast<int>(std::count_if(lines.begin(), lines.end(), [](const std::string& line) {
      return ClassifyArincLine(line) == TArincLineKind::PathPoint;
    }));
    if (pathPoints == 0) {
      ShowMsg(NotValidFileText(FPrgInfo.PName), TMsgDlgType::mtError);
      return;
    }
    const std::string text =
        OfferImportText(SystemTextToUtf8(NotValidFileText(FPrgInfo.PName)), FileNameOf(path), pathPoints);
    if (RunMessageBox(TMsgDlgType::mtConfirmation, text, QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes)
      ImportArincFile(path);
    return;
  }
  // The texts go down the same road as typed ones. A text that cannot be
  // decoded ends the command here, with the editors as far as they were filled.
  PutEditorText(TBlockSide::sdA, hexA);
  acDecodeAExecute();
  PutEditorText(TBlockSide::sdB, hexB);
  acDecodeBExecute();
  RememberFile(path);
  FComparison.ClearModified();
  UpdateCaption();
}

void TfoMain::acImportArincExecute() {
  const std::optional<std::string> chosen = FFileDialogRunner(ArincDialogSettings(FSavePath));
  if (!chosen) return;
  FSavePath = FolderOf(*chosen);
  ImportArincFile(*chosen);
}

void TfoMain::ImportArincFile(const std::string& path) {
  std::vector<TArincImportRow> rows;
  {
    const TWaitCursor busy;
    rows = LoadArincRows(path);
  }
  const std::string name = FileNameOf(path);
  if (rows.empty()) {
    ShowUtf8Msg(NoPathPointsText(name), TMsgDlgType::mtInformation);
    return;
  }
  TfoArincImport dialog(std::move(rows), name, this);
  dialog.SetPutHandler([this](TBlockSide side, const TArincEntry& entry) {
    RunCommand([this, side, &entry] { PutArincRecord(side, entry); });
  });
  FArincDialogRunner(dialog);
}

void TfoMain::PutArincRecord(TBlockSide side, const TArincEntry& entry) {
  if (!entry.Ok()) {
    ShowMsg(entry.Fault, TMsgDlgType::mtError);
    return;
  }
  PutBlock(side, entry.BlockHex, entry);
}

void TfoMain::PutBlock(TBlockSide side, const std::string& hex, const std::optional<TArincEntry>& record) {
  // Down the road of an opened file: the text in one change, then the side's
  // decode command, which compares.
  PutEditorText(side, hex);
  Record(side) = record;
  // Another block is a new comparison: the current file is forgotten, so that
  // the next Save asks for a name instead of overwriting it.
  ForgetFile();
  UpdateCaption();
  Decode(side);
}

void TfoMain::EditValues(TBlockSide side) {
  const TFASDBInfo* block = Block(side).get();
  // A block whose rows are withheld ("???") gives no values.
  const bool fromBlock = block != nullptr && block->ParamText(RowAirport) != "???";
  TfoBlockValues dialog(fromBlock ? TBlockValuesModel(*block) : TBlockValuesModel(),
                        fromBlock ? std::optional<TBlockSide>(side) : std::nullopt, this);
  TSheetOptions sheet;
  sheet.PaperSize = FPaperSize;
  sheet.OpenPDF = FOpenPDF;
  dialog.SetSheetOptions(std::move(sheet));
  dialog.SetDocumentOpener(FDocumentOpener);
  dialog.SetSaveFolder(FSavePath);
  FBlockValuesDialogRunner(dialog);
  FSavePath = dialog.SaveFolder();
  if (const std::optional<TBlockSide> to = dialog.PutSide()) PutBlock(*to, dialog.Model().Encoding().Hex, std::nullopt);
}

void TfoMain::acGlsChannelExecute() {
  TfoGlsChannel dialog(Block(TBlockSide::sdA).get(), Block(TBlockSide::sdB).get(), FGlsFrequency, this);
  FGlsChannelDialogRunner(dialog);
  FGlsFrequency = dialog.Frequency();
}

void TfoMain::acEditValuesAExecute() { EditValues(TBlockSide::sdA); }
void TfoMain::acEditValuesBExecute() { EditValues(TBlockSide::sdB); }

void TfoMain::acEditValuesExecute() {
  if (const auto side = Target()) EditValues(*side);
}

void TfoMain::acCompareNavDataExecute() {
  const std::optional<std::string> older = FFileDialogRunner(NavDataDialogSettings(FSavePath, TDiffFile::Old));
  if (!older) return;
  FSavePath = FolderOf(*older);
  const std::optional<std::string> newer = FFileDialogRunner(NavDataDialogSettings(FSavePath, TDiffFile::New));
  if (!newer) return;
  FSavePath = FolderOf(*newer);
  TNavDataComparison comparison;
  {
    const TWaitCursor busy;
    comparison = CompareNavDataFiles(*older, *newer);
  }
  const std::string oldName = FileNameOf(*older);
  const std::string newName = FileNameOf(*newer);
  if (comparison.Rows.empty()) {
    ShowUtf8Msg(NoApproachesText(oldName, newName), TMsgDlgType::mtInformation);
    return;
  }
  TfoNavDataCompare dialog(std::move(comparison), oldName, newName, this);
  dialog.SetPutHandler([this](const TApproachDiff& approach) { PutNavDataApproach(approach); });
  FNavDataDialogRunner(dialog);
}

void TfoMain::PutNavDataApproach(const TApproachDiff& approach) {
  std::string faults;  // of both sides, told once both are done
  for (const TBlockSide side : {TBlockSide::sdA, TBlockSide::sdB}) {
    const std::optional<TDiffRecord>& record = side == TBlockSide::sdA ? approach.Old : approach.New;
    // Each side on its own: a block that cannot be decoded on one side leaves
    // the other side's put as it is.
    RunCommand([this, side, &record, &approach, &faults] {
      if (!record || !record->Ok()) {
        // No block of the other cycle may stay beside this one.
        ClearSide(side);
        if (record) faults += (faults.empty() ? "" : "\r\n") + record->Fault;
        return;
      }
      TArincEntry entry;
      entry.Line = record->Line;
      entry.Airport = approach.Airport;
      entry.ApproachId = approach.ApproachId;
      entry.Runway = approach.Runway;
      entry.PathIdent = approach.PathIdent;
      entry.BlockHex = record->BlockHex;
      // The block is checked against its file's records, as one put from the import list.
      entry.Continuation = record->Continuation;
      entry.Partners = record->Partners;
      PutArincRecord(side, entry);
    });
  }
  if (!faults.empty()) ShowMsg(faults, TMsgDlgType::mtError);
}

void TfoMain::acSaveExecute() {
  if (FFileName.empty()) {
    SaveAs(false);
    return;
  }
  if (FBlockA == nullptr || FBlockB == nullptr) {
    ShowNotReady();
    return;
  }
  std::vector<std::string> lines;
  WriteComparison(FBlockA.get(), FBlockB.get(), FPrgInfo, lines);
  if (lines.empty()) {
    ShowMsg(TextFileEmpty, TMsgDlgType::mtError);
    return;
  }
  // The current file is replaced only once the new one is complete.
  SaveFileAtomic(FFileName, JoinFileLines(lines));
  RememberFile(FFileName);
  FComparison.ClearModified();
  UpdateStatus();
}

void TfoMain::acSaveAsExecute(const QObject* sender) {
  // The PDF report is written exactly when the invoking component carries tag 10.
  SaveAs(sender != nullptr && sender->property("tag").toInt() == 10);
}

void TfoMain::ShowNotReady() {
  // The box keeps its short text; the status bar says what is missing.
  apEventsHint(ToQt(MissingBlocksText(BlockReadinessOf(FBlockA != nullptr, FEdBlockA->Text()),
                                      BlockReadinessOf(FBlockB != nullptr, FEdBlockB->Text()))));
  ShowMsg(TextBlocksNotReady, TMsgDlgType::mtInformation);
}

bool TfoMain::SaveAs(bool pdf) {
  if (FBlockA == nullptr || FBlockB == nullptr) {
    ShowNotReady();
    return false;
  }
  std::vector<std::string> lines;
  if (pdf)
    lines = FLbDiff->Rows();
  else
    WriteComparison(FBlockA.get(), FBlockB.get(), FPrgInfo, lines);
  if (lines.empty()) {
    ShowMsg(TextFileEmpty, TMsgDlgType::mtInformation);
    return false;
  }
  TFileDialogSettings dialog = SaveDialogSettings(FSavePath, FFileName, pdf, BlockFileName(*FBlockA));
  bool geometryPage = FGeometryPage;
  if (pdf) {
    dialog.CheckBoxText = TextGeometryPageOption;
    dialog.CheckBoxValue = &geometryPage;
  }
  const std::optional<std::string> chosen = FFileDialogRunner(dialog);
  if (!chosen) return false;
  FGeometryPage = geometryPage;
  FSavePath = FolderOf(*chosen);
  if (!ConfirmReplace(*chosen, pdf ? TWrittenKind::PdfReport : TWrittenKind::Comparison)) return false;

  if (pdf) {
    // The hex dumps show the editors' texts as they are now, which may have
    // been edited since the blocks were decoded.
    TReportOptions options;
    options.PaperSize = FPaperSize;
    options.OpenPDF = FOpenPDF;
    options.FindingsA = FFindingsA;
    options.FindingsB = FFindingsB;
    bool opened = true;
    options.OpenDocument = [this, &opened](const std::string& path) { opened = FDocumentOpener(path); };
    options.GeometryPage = FGeometryPage;
    FReportMaker(*chosen, {RemoveWhiteSpace(FEdBlockA->Text()), VerdictOf(*FBlockA), FBlockA->Kind()},
                 {RemoveWhiteSpace(FEdBlockB->Text()), VerdictOf(*FBlockB), FBlockB->Kind()},
                 ReportTitle(*FBlockA, *FBlockB), lines, FPrgInfo, options);
    FComparison.ClearModified();
    UpdateCaption();
    const std::string name = FileNameOf(*chosen);
    apEventsHint(Utf8ToQt(ReportWrittenText(name)));
    if (!opened) ShowUtf8Msg(ReportNotOpenedText(name), TMsgDlgType::mtWarning);
    return true;
  }
  SaveFileAtomic(*chosen, JoinFileLines(lines));
  RememberFile(*chosen);
  FComparison.ClearModified();
  UpdateCaption();
  return true;
}

bool TfoMain::ConfirmReplace(const std::string& fileName, TWrittenKind kind) {
  if (!FileExists(fileName)) return true;
  const std::string name = FileNameOf(fileName);
  TReplaceQuestion question;
  {
    const TWaitCursor busy;
    question = ReplaceQuestionFor(fileName, kind, FPrgInfo);
  }
  const QMessageBox::StandardButton answer = RunMessageBox(
      TMsgDlgType::mtConfirmation, question.Text, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
      question.NoByDefault ? QMessageBox::No : QMessageBox::NoButton);
  if (answer != QMessageBox::Yes) return false;
  // The old file stays until the new one is complete; here it is only checked
  // that it can be replaced at all.
  if (!CanReplaceFile(fileName)) {
    ShowUtf8Msg(LockedFileText(name), TMsgDlgType::mtError);
    return false;
  }
  return true;
}

void TfoMain::acExportGeometryExecute() {
  const TGeometrySet& set = FPbGeometry->Geometry();
  if (set.Shown().empty()) {
    ShowMsg(TextNoGeometry, TMsgDlgType::mtInformation);
    return;
  }
  const TFASDBInfo* named = FBlockA != nullptr ? FBlockA.get() : FBlockB.get();
  const std::optional<std::string> chosen = FFileDialogRunner(
      ExportGeometryDialogSettings(FSavePath, FFileName, named != nullptr ? BlockFileName(*named) : std::string()));
  if (!chosen) return;
  FSavePath = FolderOf(*chosen);
  if (!ConfirmReplace(*chosen, TWrittenKind::Geometry)) return;
  SaveFileAtomic(*chosen, GeometryFileKindOf(*chosen) == TGeometryFileKind::Kml ? KmlText(set) : GeoJsonText(set));
  apEventsHint(Utf8ToQt(WrittenText("Geometry", FileNameOf(*chosen))));
}

// ---- Messages and window events -------------------------------------------------------------

QWidget* TfoMain::MessageOwner() {
  QWidget* owner = GetDialogOwner();
  return owner != nullptr ? owner : this;
}

QMessageBox::StandardButton TfoMain::RunMessageBox(TMsgDlgType kind, const std::string& text,
                                                   QMessageBox::StandardButtons buttons,
                                                   QMessageBox::StandardButton defaultButton) {
  // A message raised while a dialog is up (the import list) belongs to that
  // dialog and is placed over it.
  return FMessageBoxRunner(kind, text, buttons, defaultButton,
                           MessageOwner()->frameGeometry().topLeft() + QPoint(100, 100));
}

void TfoMain::ShowMsg(const std::string& msg, TMsgDlgType dlgType) { ShowUtf8Msg(SystemTextToUtf8(msg), dlgType); }

void TfoMain::ShowUtf8Msg(const std::string& msg, TMsgDlgType dlgType) { RunMessageBox(dlgType, msg, QMessageBox::Ok); }

void TfoMain::ReportError(const std::string& message) { ShowMsg(message, TMsgDlgType::mtError); }

void TfoMain::SetMessageBoxRunner(TMessageBoxRunner runner) { FMessageBoxRunner = std::move(runner); }

void TfoMain::SetFileDialogRunner(TFileDialogRunner runner) { FFileDialogRunner = std::move(runner); }

void TfoMain::SetReportMaker(TReportMaker maker) { FReportMaker = std::move(maker); }

void TfoMain::SetArincDialogRunner(TArincDialogRunner runner) { FArincDialogRunner = std::move(runner); }

void TfoMain::SetGlsChannelDialogRunner(TGlsChannelDialogRunner runner) { FGlsChannelDialogRunner = std::move(runner); }

void TfoMain::SetBlockValuesDialogRunner(TBlockValuesDialogRunner runner) {
  FBlockValuesDialogRunner = std::move(runner);
}
void TfoMain::SetNavDataDialogRunner(TNavDataDialogRunner runner) { FNavDataDialogRunner = std::move(runner); }

void TfoMain::SetDocumentOpener(TDocumentOpener opener) { FDocumentOpener = std::move(opener); }

void TfoMain::RememberFile(const std::string& fileName) {
  FFileName = fileName;
  FSavedTextA = BlockTextOf(FEdBlockA->Text());
  FSavedTextB = BlockTextOf(FEdBlockB->Text());
}

void TfoMain::ForgetFile() {
  FFileName.clear();
  FSavedTextA.clear();
  FSavedTextB.clear();
}

bool TfoMain::event(QEvent* event) {
  // The long part of the current hint goes to status panel 3 (the short part
  // is the tool tip), never to the status bar's temporary message.
  if (event->type() == QEvent::StatusTip) {
    apEventsHint(static_cast<QStatusTipEvent*>(event)->tip());
    return true;
  }
  return QMainWindow::event(event);
}

bool TfoMain::CloseQuery() {
  if (!CloseQuestionNeeded(Modified(), FEdBlockA->Text(), FEdBlockB->Text(), FSavedTextA, FSavedTextB)) return true;
  const QMessageBox::StandardButton button =
      RunMessageBox(TMsgDlgType::mtConfirmation, SystemTextToUtf8(TextCloseQuestion),
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
  const TCloseAnswer answer = button == QMessageBox::Yes  ? TCloseAnswer::Yes
                              : button == QMessageBox::No ? TCloseAnswer::No
                                                          : TCloseAnswer::Cancel;
  // The question saves the comparison file, not the PDF report.
  return CloseAllowed(answer, answer == TCloseAnswer::Yes && SaveAs(false));
}

void TfoMain::closeEvent(QCloseEvent* event) {
  bool canClose = false;
  RunCommand([this, &canClose] { canClose = CloseQuery(); });
  event->setAccepted(canClose);
}

bool TfoMain::eventFilter(QObject* watched, QEvent* event) {
  if (watched == FPnBlocs && event->type() == QEvent::Resize) pnBlocsResize();
  // A tool button whose action has no hint shows no tool tip (Qt would make
  // one from the caption).
  if (event->type() == QEvent::ToolTip) {
    const auto* button = qobject_cast<QToolButton*>(watched);
    if (button != nullptr && button->defaultAction() != nullptr &&
        button->defaultAction()->property("hint").toString().isEmpty())
      return true;
  }
  return QMainWindow::eventFilter(watched, event);
}

void ReportUnhandledError(const std::string& message) {
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (auto* main = qobject_cast<TfoMain*>(w)) {
      main->ReportError(message);
      return;
    }
  }
  QMessageBox::critical(nullptr, TitleOf(TMsgDlgType::mtError), ToQt(message));
}
