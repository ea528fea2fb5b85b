#pragma once

#include <QMainWindow>
#include <QMessageBox>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "compare/CompareEngine.h"
#include "findings/FasFindings.h"
#include "navdata/ArincListing.h"
#include "store/PdfReport.h"
#include "support/VersionInfo.h"
#include "ui/BlockBox.h"
#include "ui/FileCommands.h"
#include "ui/MainRules.h"

class QAction;
class QLabel;
class QMenu;
class QPushButton;
class QStatusBar;
class QTabWidget;
class QToolBar;
class TFASDBInfo;
class TfoArincImport;
class TfoBlockValues;
class TfoGlsChannel;
class TFindingsLine;
class TGeometryView;
class TfoNavDataCompare;
class THexEditor;
struct TApproachDiff;
class TResultsList;

// Kinds of message box, each with the toolkit's own title and icon.
enum class TMsgDlgType { mtWarning, mtError, mtInformation, mtConfirmation };

// Runs a modal message box of a kind with the given buttons and Text (UTF-8), DefaultButton
// the one Enter presses (NoButton: the toolkit's choice), its top-left corner
// at TopLeft (screen coordinates), and returns the button pressed.
using TMessageBoxRunner = std::function<QMessageBox::StandardButton(
    TMsgDlgType kind, const std::string& text, QMessageBox::StandardButtons buttons,
    QMessageBox::StandardButton defaultButton, QPoint topLeft)>;

// Runs the open or save dialog of a file command and returns the chosen path
// (UTF-8), or nothing when the user cancelled.
using TFileDialogRunner = std::function<std::optional<std::string>(const TFileDialogSettings& settings)>;

// Runs the modal list of an imported file's path point records.
using TArincDialogRunner = std::function<void(TfoArincImport& dialog)>;

// Runs the modal "Block values" dialog.
using TBlockValuesDialogRunner = std::function<void(TfoBlockValues& dialog)>;
// Runs the modal "GLS channel numbers" dialog.
using TGlsChannelDialogRunner = std::function<void(TfoGlsChannel& dialog)>;
// Runs the modal list of two compared navigation data files.
using TNavDataDialogRunner = std::function<void(TfoNavDataCompare& dialog)>;

// Asks the desktop to show a written document (ShellOpen); false when it could not.
using TDocumentOpener = std::function<bool(const std::string& path)>;

// Writes the PDF report; MakePDFReport's arguments.
using TReportMaker = std::function<void(
    const std::string& fileName, const TReportBlock& blockA, const TReportBlock& blockB, const std::string& title,
    const std::vector<std::string>& rows, const TPrgInfo& prg, const TReportOptions& options)>;

// The one main window: two hex block editors with their side panels above the
// results list, the actions with their menus and tool bar, and the status bar.
class TfoMain final : public QMainWindow {
  Q_OBJECT

 public:
  explicit TfoMain(QWidget* parent = nullptr);
  ~TfoMain() override;

  // ---- Components ----
  THexEditor* edBlockA() const { return FEdBlockA; }
  THexEditor* edBlockB() const { return FEdBlockB; }
  QLabel* pnA() const { return FPnA; }
  QLabel* pnB() const { return FPnB; }
  TFindingsLine* lbFindingsA() const { return FLbFindingsA; }
  TFindingsLine* lbFindingsB() const { return FLbFindingsB; }
  TBlockBox* gbA() const { return FGbA; }
  TBlockBox* gbB() const { return FGbB; }
  QWidget* pnBlocs() const { return FPnBlocs; }
  TResultsList* lbDiff() const { return FLbDiff; }
  // The pages below the blocks: the results list and the geometry pictures.
  QTabWidget* tbResults() const { return FTbResults; }
  TGeometryView* pbGeometry() const { return FPbGeometry; }
  QMenu* puMemos() const { return FPuMemos; }
  // Status bar panels 0..3.
  QLabel* StatusPanel(int index) const;

  // ---- State ----
  const TFASDBInfo* BlockA() const { return FBlockA.get(); }
  const TFASDBInfo* BlockB() const { return FBlockB.get(); }
  bool BlockAShown() const { return FBlockAShown; }
  bool BlockBShown() const { return FBlockBShown; }
  // The findings of each block, as the findings lines show them.
  const std::vector<TFinding>& FindingsA() const { return FFindingsA; }
  const std::vector<TFinding>& FindingsB() const { return FFindingsB; }
  bool Modified() const { return FComparison.Modified(); }
  std::int32_t PairCrc() const { return FComparison.PairCrc(); }
  bool TargetA() const { return FTargetA; }
  bool TargetB() const { return FTargetB; }
  const std::string& FileName() const { return FFileName; }
  const std::string& SavePath() const { return FSavePath; }
  const std::string& PaperSize() const { return FPaperSize; }
  bool OpenPDF() const { return FOpenPDF; }
  bool GeometryPage() const { return FGeometryPage; }
  const TPrgInfo& PrgInfo() const { return FPrgInfo; }

  // ---- Comparison and refresh ----
  void CompareBlocks();
  void ResetBlock(TBlockSide side);
  // Checks both blocks (a block put from a path point record against that
  // record's fields too) and shows the findings in the findings lines and on
  // the rows of the results list.
  void UpdateFindings();
  void UpdateCaption();
  void UpdateStatus();

  // Opens the comparison file Path (UTF-8) as File > Open does once a file is
  // chosen: the file named on the command line. Errors are shown, not thrown.
  void OpenFile(const std::string& path);

  // ---- Messages ----
  // Msg (single-byte text) in a modal box of the kind with one OK button, at
  // the window's top-left corner + (100, 100).
  void ShowMsg(const std::string& msg, TMsgDlgType dlgType);
  // The same for a UTF-8 message: one that names a file.
  void ShowUtf8Msg(const std::string& msg, TMsgDlgType dlgType);
  // The general error report: an error that ended a command, in an error box.
  void ReportError(const std::string& message);
  // Replaces how message boxes are run (tests answer them without a user).
  void SetMessageBoxRunner(TMessageBoxRunner runner);
  // Replaces how the file dialogs are run (tests choose a file without a user).
  void SetFileDialogRunner(TFileDialogRunner runner);
  // Replaces how the PDF report is written (tests look at what it is given).
  void SetReportMaker(TReportMaker maker);
  // Replaces how the import list is run (tests work it without a user).
  void SetArincDialogRunner(TArincDialogRunner runner);
  // Replaces how the "Block values" dialog is run.
  void SetBlockValuesDialogRunner(TBlockValuesDialogRunner runner);
  // Replaces how the "GLS channel numbers" dialog is run.
  void SetGlsChannelDialogRunner(TGlsChannelDialogRunner runner);
  // Replaces how the list of compared navigation data is run.
  void SetNavDataDialogRunner(TNavDataDialogRunner runner);
  // Replaces how written reports and sheets are shown.
  void SetDocumentOpener(TDocumentOpener opener);

  // No popup menu over the tool bar and the menu bar.
  QMenu* createPopupMenu() override;

 protected:
  bool event(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // ---- Construction ----
  void CreateActions();
  void CreateMenus();
  void CreateToolBar();
  void CreateBlocks();
  void CreateStatusBar();
  void CreateSide(TBlockSide side);
  void ConnectEditor(TBlockSide side);
  void FillPlaceholderRows();
  // Window placement, last folder and PDF preferences from the settings store;
  // the designed placement stays when the store cannot be opened.
  void LoadWindowSettings();
  // Window placement and last folder back to the settings store; errors are ignored.
  void SaveWindowSettings() noexcept;
  // Moves and if need be shrinks the window so that it lies, frame and all,
  // on the work area of the screen that shows most of it, else of the primary
  // screen (WorkAreaFor, KeepWindowInArea).
  void KeepOnWorkArea();

  // A command handler: an error escaping it is shown by ReportError and the
  // program goes on.
  template <class F>
  void RunCommand(F&& command) noexcept;
  void Bind(QAction* action, void (TfoMain::*handler)());

  // ---- Per side ----
  THexEditor* Editor(TBlockSide side) const;
  TBlockBox* Box(TBlockSide side) const;
  QLabel* SideStatus(TBlockSide side) const;
  QAction* DecodeAction(TBlockSide side) const;
  QAction* DecodeAction2(TBlockSide side) const;
  std::unique_ptr<TFASDBInfo>& Block(TBlockSide side);
  std::optional<TArincEntry>& Record(TBlockSide side);
  bool& Shown(TBlockSide side);
  void SetPanel(TBlockSide side, TPanelState state);

  // ---- Editors and decode commands ----
  void EditorChange(TBlockSide side);
  void edBlockAChange();
  void edBlockBChange();
  void edBlockAClick();
  void edBlockBClick();
  void Decode(TBlockSide side);
  void acDecodeAExecute();
  void acDecodeBExecute();
  void acDecodeExecute();
  // The side whose editor or buttons have the focus, else the one that had it
  // last (A at start): the side of Alt+D, Ctrl+Enter and Alt+C.
  TBlockSide ActiveSide() const;
  void acDecodeSideExecute();
  void acClearSideExecute();
  void ClearSide(TBlockSide side);
  void acClearAExecute();
  void acClearBExecute();
  void mnClearClick();
  // Replaces a side's text as a paste does: emptied first, then the new text.
  void SetEditorText(TBlockSide side, const std::string& text);
  // Replaces a side's text in one change, as a file being opened does.
  void PutEditorText(TBlockSide side, const std::string& text);
  // Paste of Text into the editor of Side, or nowhere without a side: the
  // block of an ARINC 424 path point record, else the text upper-cased and
  // reduced to hex digits; a faulty record or no digit at all is an error.
  void PasteText(const std::string& text, std::optional<TBlockSide> side);
  void puMemosPopup(const THexEditor& opener);
  // The popup's clipboard commands, on the editor of Target().
  void mnCopyClick();
  void mnCutClick();
  void mnPasteClick();
  // Copy and Cut of the selection of Side's editor, and Paste of the clipboard
  // text into Side's editor (no side: the text is checked, pasted nowhere).
  // They act on the selection and the clipboard as they are now; the enabled
  // states the popup left on its actions play no part.
  void CopyFrom(TBlockSide side);
  void CutFrom(TBlockSide side);
  void PasteClipboard(std::optional<TBlockSide> side);
  // The editor the popup's commands and their shortcuts work on, if any: the
  // one last clicked into or right-clicked.
  std::optional<TBlockSide> Target() const;
  void pnBlocsResize();

  // ---- Window commands ----
  void acNewExecute();
  void acExitExecute();
  void acAboutExecute();
  void acDummyExecute();
  void apEventsHint(const QString& longHint);

  // ---- File commands ----
  void acOpenExecute();
  // Open... once the file is chosen: the comparison file Path into the
  // editors, or the offer to import navigation data opened by mistake.
  void OpenComparison(const std::string& path);
  // Import ARINC 424...: lists a navigation data file's path point records.
  void acImportArincExecute();
  // Lists the path point records of the navigation data file Path.
  void ImportArincFile(const std::string& path);
  // The block of a listed record into the editor of Side, decoded as typed
  // text is; a faulty record only shows its fault.
  void PutArincRecord(TBlockSide side, const TArincEntry& entry);
  // A block put into the editor of Side from a list or the "Block values"
  // dialog (Record: the path point record it was rebuilt from), decoded as
  // typed text is; the comparison no longer has a file.
  void PutBlock(TBlockSide side, const std::string& hex, const std::optional<TArincEntry>& record);
  // Edit values of Block A/B...: the "Block values" dialog, starting from the
  // side's decoded block when its values may be shown; its block goes into
  // the editor it is put into and is decoded as typed text is.
  void EditValues(TBlockSide side);
  void acEditValuesAExecute();
  void acEditValuesBExecute();
  void acEditValuesExecute();
  // Compare navigation data...: two files compared approach by approach.
  void acCompareNavDataExecute();
  // The approach's old block into editor A and its new block into editor B,
  // each as PutArincRecord puts it; a side without a block is cleared, and the
  // faults of records that cannot be rebuilt are shown in one box.
  void PutNavDataApproach(const TApproachDiff& approach);
  void acSaveExecute();
  void acSaveAsExecute(const QObject* sender);
  // Save As of the comparison file, or (Pdf) Save as PDF-file; true when the
  // file was written.
  bool SaveAs(bool pdf);
  // "Data Blocks not ready!", with the missing block named in status panel 3.
  void ShowNotReady();
  // The current comparison file and the editors' texts it holds (RememberFile,
  // after an open or a save), or none (ForgetFile).
  void RememberFile(const std::string& fileName);
  void ForgetFile();
  // True when saving a file of Kind to FileName may go on: no such file, or
  // the user agreed to replace it (ReplaceQuestionOf) and it can be replaced.
  // Nothing is deleted here: the new file replaces the old one only once it
  // is complete.
  bool ConfirmReplace(const std::string& fileName, TWrittenKind kind);
  // Asks TextCloseQuestion before a modified comparison is closed, replaced
  // or the window closes; true when it may go: No, or Yes and the comparison
  // file was written, or nothing to ask.
  bool CloseQuery();
  // Export geometry...: the approaches of both blocks as GeoJSON or KML.
  void acExportGeometryExecute();
  void acGlsChannelExecute();

  // The window a message box belongs to: the dialog that is up (GetDialogOwner), else this window.
  QWidget* MessageOwner();
  // Text is UTF-8.
  QMessageBox::StandardButton RunMessageBox(TMsgDlgType kind, const std::string& text,
                                            QMessageBox::StandardButtons buttons,
                                            QMessageBox::StandardButton defaultButton = QMessageBox::NoButton);

  // ---- Fields ----
  std::unique_ptr<TFASDBInfo> FBlockA;
  std::unique_ptr<TFASDBInfo> FBlockB;
  bool FBlockAShown = false;
  bool FBlockBShown = false;
  // The path point record each side's text was put or pasted from; it checks
  // the side's block while the block's digits are the record's.
  std::optional<TArincEntry> FRecordA;
  std::optional<TArincEntry> FRecordB;
  std::vector<TFinding> FFindingsA;
  std::vector<TFinding> FFindingsB;
  TComparisonState FComparison;  // FModified and FPairCrc
  bool FTargetA = false;
  bool FTargetB = false;
  TBlockSide FLastSide = TBlockSide::sdA;
  bool FOpenPDF = false;
  // The PDF report gets the page of approach pictures.
  bool FGeometryPage = false;
  std::string FSavePath;   // folder of the file dialogs (UTF-8) with a trailing separator, or ""
  std::string FPaperSize;  // paper size name of the PDF report
  std::string FFileName;   // full path (UTF-8) of the current comparison file, or ""
  // The editors' texts as the current file holds them (BlockTextOf), or "".
  std::string FSavedTextA;
  std::string FSavedTextB;
  TPrgInfo FPrgInfo;
  TMessageBoxRunner FMessageBoxRunner;
  TFileDialogRunner FFileDialogRunner;
  TReportMaker FReportMaker;
  TArincDialogRunner FArincDialogRunner;
  TBlockValuesDialogRunner FBlockValuesDialogRunner;
  TGlsChannelDialogRunner FGlsChannelDialogRunner;
  // The VDB frequency last typed in the GLS channel dialog, for the next time.
  std::string FGlsFrequency;
  TNavDataDialogRunner FNavDataDialogRunner;
  TDocumentOpener FDocumentOpener;

  // ---- Components ----
  QAction* FAcExit = nullptr;
  QAction* FAcOpen = nullptr;
  QAction* FAcImportArinc = nullptr;
  QAction* FAcCompareNavData = nullptr;
  QAction* FAcSave = nullptr;
  QAction* FAcSaveAs = nullptr;
  QAction* FAcDecodeA = nullptr;
  QAction* FAcDecodeB = nullptr;
  QAction* FAcDecodeA2 = nullptr;
  QAction* FAcDecodeB2 = nullptr;
  QAction* FAcClearA = nullptr;
  QAction* FAcClearB = nullptr;
  QAction* FAcNew = nullptr;
  QAction* FAcClearA2 = nullptr;
  QAction* FAcClearB2 = nullptr;
  QAction* FAcAbout = nullptr;
  QAction* FAcDummy = nullptr;
  QAction* FAcClose = nullptr;
  QAction* FAcSavePDF = nullptr;
  QAction* FAcCut = nullptr;
  QAction* FAcCopy = nullptr;
  QAction* FAcPaste = nullptr;
  QAction* FAcClear = nullptr;
  QAction* FAcDecode = nullptr;
  QAction* FAcDecodeSide = nullptr;
  QAction* FAcClearSide = nullptr;
  QAction* FAcEditValuesA = nullptr;
  QAction* FAcEditValuesB = nullptr;
  QAction* FAcEditValues = nullptr;
  QAction* FAcExportGeometry = nullptr;
  QAction* FAcGlsChannel = nullptr;

  QToolBar* FTbarFAS = nullptr;
  QWidget* FPnBlocs = nullptr;
  TBlockBox* FGbA = nullptr;
  TBlockBox* FGbB = nullptr;
  THexEditor* FEdBlockA = nullptr;
  THexEditor* FEdBlockB = nullptr;
  QLabel* FPnA = nullptr;
  QLabel* FPnB = nullptr;
  TFindingsLine* FLbFindingsA = nullptr;
  TFindingsLine* FLbFindingsB = nullptr;
  QGroupBox* FGbRes = nullptr;
  TResultsList* FLbDiff = nullptr;
  QTabWidget* FTbResults = nullptr;
  TGeometryView* FPbGeometry = nullptr;
  QStatusBar* FSbFAS = nullptr;
  std::array<QLabel*, 4> FSbPanels{};
  QMenu* FPuMemos = nullptr;
};

// The last line of defence of the application object: an error that escaped
// every command handler, shown in an error box over the main window.
void ReportUnhandledError(const std::string& message);
