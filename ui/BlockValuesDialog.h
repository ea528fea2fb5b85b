#pragma once

#include <QDialog>

#include <array>
#include <functional>
#include <optional>
#include <string>

#include "codec/FasEncoder.h"
#include "compare/CompareEngine.h"
#include "findings/FasFindings.h"
#include "store/PublicationSheet.h"
#include "ui/FileCommands.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class TFASDBInfo;

// The "Block values" dialog: a FAS data block (SBAS, GBAS, or a GBAS Type 4
// data set, as the kind chosen) made from its values as the user types them,
// with its digits and the CRC updated at every change,
// a message beside each field whose value is refused or rounded, a published
// CRC that turns green or red, "Put into Block A" / "Put into Block B", and
// the publication sheet and the binary block file. Texts are the system's
// single-byte texts; paths are UTF-8.

// ---- The form without widgets -----------------------------------------------------------

// The values of the form and what they give; the dialog shows it, tests drive it.
class TBlockValuesModel {
 public:
  enum class TFieldState { Ok, Rounded, Missing, Refused };
  enum class TCrcState { None, Matches, Differs };

  // An empty form: operation type, designator and selector 0, no runway
  // letter, every other value still to be entered.
  TBlockValuesModel();
  // The values of a decoded block (FasEntryOf).
  explicit TBlockValuesModel(const TFASDBInfo& block);

  // The fields of the form, top to bottom: the kind, the fields of every
  // block, HAL and VAL, the data set's length and limits, the published CRC.
  static const std::array<TFasField, FasFieldCount>& FieldOrder();

  // The texts as typed, also those of fields the chosen kind does not have:
  // they are kept for when the kind is chosen again, but not encoded.
  const TFasEntry& Entry() const { return FEntry; }
  // The kind chosen (TFasField::Kind: "" SBAS, "GBAS", "GBAS Type 4").
  TFasKind Kind() const;
  // Whether the chosen kind has Field, so that the form shows it.
  bool Shows(TFasField field) const { return FasKindHasField(Kind(), field); }
  const TFasEncoding& Encoding() const { return FEncoding; }
  // The findings of the block made (findings/FasFindings), so that a value
  // that is in range but probably wrong (a TCH in the other unit, a VAL that
  // does not go with the glide path) shows while it is typed; empty while no
  // block is made.
  const std::vector<TFinding>& Findings() const { return FFindings; }

  // A field's text as typed (Windows-1252), and whether the length offset is
  // not provided; each change encodes the form again.
  void SetText(TFasField field, const std::string& text);
  void SetLengthOffsetNotProvided(bool notProvided);

  TFieldState State(TFasField field) const;
  // What shows beside a field: its refusal, or its rounding note; "" when
  // its value is written as entered or still missing.
  std::string Message(TFasField field) const;
  TCrcState CrcState() const;
  // One line about the whole form: "Block made, CRC 92BEE55B." with the
  // rounded values and the published CRC's verdict, or what is still missing
  // or refused: "2 values missing, 1 refused."
  std::string StatusText() const;

 private:
  void Update();

  TFasEntry FEntry;
  TFasEncoding FEncoding;
  std::vector<TFinding> FFindings;
};

// ---- The dialog ------------------------------------------------------------------------------

class TfoBlockValues final : public QDialog {
  Q_OBJECT

 public:
  using TFileDialogRunner = std::function<std::optional<std::string>(const TFileDialogSettings& settings)>;
  // A yes/no question; NoByDefault: Enter answers No.
  using TQuestionRunner = std::function<bool(const std::string& question, bool noByDefault)>;
  using TErrorRunner = std::function<void(const std::string& message)>;
  // Asks the desktop to show a written sheet; false when it could not.
  using TDocumentOpener = std::function<bool(const std::string& path)>;

  // OpenedOver: the side whose block gave the values, if any; then Enter puts
  // the block into Block B (to compare with what it was), else into Block A.
  TfoBlockValues(TBlockValuesModel model, std::optional<TBlockSide> openedOver, QWidget* parent = nullptr);

  const TBlockValuesModel& Model() const { return FModel; }
  // The side chosen with "Put into Block A/B" (the dialog then closes), if any.
  std::optional<TBlockSide> PutSide() const { return FPutSide; }

  // How file dialogs, questions and errors are run (tests answer them); by
  // default over this dialog. Questions and messages are UTF-8: they may name
  // a file.
  void SetFileDialogRunner(TFileDialogRunner runner) { FFileDialogRunner = std::move(runner); }
  void SetQuestionRunner(TQuestionRunner runner) { FQuestionRunner = std::move(runner); }
  void SetErrorRunner(TErrorRunner runner) { FErrorRunner = std::move(runner); }
  // Warnings, as the sheet that was written but could not be shown.
  void SetWarningRunner(TErrorRunner runner) { FWarningRunner = std::move(runner); }
  // How a written sheet is shown (ShellOpen unless replaced).
  void SetDocumentOpener(TDocumentOpener opener) { FDocumentOpener = std::move(opener); }
  // Paper, opening and creation time of the publication sheet; its
  // OpenDocument is the dialog's own, which tells when no viewer started.
  void SetSheetOptions(TSheetOptions options) { FSheetOptions = std::move(options); }
  // The folder the file dialogs start in, with a trailing separator; it
  // follows the files saved.
  void SetSaveFolder(const std::string& folder) { FSaveFolder = folder; }
  const std::string& SaveFolder() const { return FSaveFolder; }

  // ---- Components ----
  // The input of a field: a QLineEdit, or a QComboBox for the kind, the
  // operation type, provider, runway letter, designator and TCH unit. The
  // fields the chosen kind does not have are hidden with their labels.
  QWidget* Input(TFasField field) const { return FInputs[static_cast<std::size_t>(field)]; }
  QLineEdit* Edit(TFasField field) const;
  QComboBox* Combo(TFasField field) const;
  QLabel* lbMessage(TFasField field) const { return FMessages[static_cast<std::size_t>(field)]; }
  QLabel* lbHint(TFasField field) const { return FHints[static_cast<std::size_t>(field)]; }
  QCheckBox* cbNotProvided() const { return FCbNotProvided; }
  QLineEdit* edBlock() const { return FEdBlock; }
  QLabel* lbCrc() const { return FLbCrc; }
  QLabel* lbStatus() const { return FLbStatus; }
  QLabel* lbFindings() const { return FLbFindings; }
  // The last file written ("Publication sheet written to NAME").
  QLabel* lbSaved() const { return FLbSaved; }
  // The values and the findings, scrolled where the screen is small.
  QScrollArea* saForm() const { return FSaForm; }
  QPushButton* btPutA() const { return FBtPutA; }
  QPushButton* btPutB() const { return FBtPutB; }
  QPushButton* btSavePdf() const { return FBtSavePdf; }
  QPushButton* btSaveBin() const { return FBtSaveBin; }
  QPushButton* btClose() const { return FBtClose; }

 private:
  void CreateInputs(QWidget* form, class QGridLayout* grid);
  void ShowModel();
  void InputChange(TFasField field);
  void Put(TBlockSide side);
  void btSavePdfClick();
  void btSaveBinClick();
  // Asks for a file named after the block (Title, Suffix, Filter), writes it
  // (a file of Kind) with Write and says "WHAT written to NAME"; a file or PDF
  // error is told over the dialog. The path written, or nothing.
  std::optional<std::string> SaveBlockFile(
      const char* title, const char* suffix, const char* filter, const char* what, TWrittenKind kind,
      const std::function<void(const std::string& path, const TFasEncoding& enc)>& write);
  // The chosen path for a file of Settings, asked to replace an existing
  // file (ReplaceQuestionFor Kind); nothing when the user cancelled.
  std::optional<std::string> ChooseFile(const TFileDialogSettings& settings, TWrittenKind kind);

  TBlockValuesModel FModel;
  std::optional<TBlockSide> FPutSide;
  TFileDialogRunner FFileDialogRunner;
  TQuestionRunner FQuestionRunner;
  TErrorRunner FErrorRunner;
  TErrorRunner FWarningRunner;
  TDocumentOpener FDocumentOpener;
  TSheetOptions FSheetOptions;
  std::string FSaveFolder;

  QScrollArea* FSaForm = nullptr;
  std::array<QWidget*, FasFieldCount> FInputs{};
  std::array<QLabel*, FasFieldCount> FMessages{};
  std::array<QLabel*, FasFieldCount> FLabels{};
  std::array<QLabel*, FasFieldCount> FHints{};
  QCheckBox* FCbNotProvided = nullptr;
  QLineEdit* FEdBlock = nullptr;
  QLabel* FLbCrc = nullptr;
  QLabel* FLbStatus = nullptr;
  QLabel* FLbFindings = nullptr;
  QLabel* FLbSaved = nullptr;
  QPushButton* FBtPutA = nullptr;
  QPushButton* FBtPutB = nullptr;
  QPushButton* FBtSavePdf = nullptr;
  QPushButton* FBtSaveBin = nullptr;
  QPushButton* FBtClose = nullptr;
};
