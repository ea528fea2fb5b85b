#include "ui/BlockValuesDialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "codec/FasDataBlock.h"
#include "common/BlockCases.h"
#include "common/WindowFixture.h"
#include "store/SafeFile.h"
#include "support/TextHelpers.h"
#include "ui/QtText.h"
#include "ui/ResultsList.h"

namespace {

using namespace blockcases;
using TState = TBlockValuesModel::TFieldState;
using TCrc = TBlockValuesModel::TCrcState;

void SendKey(QWidget* target, int key) {
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
  QCoreApplication::sendEvent(target, &press);
  QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
  QCoreApplication::sendEvent(target, &release);
}

// ---- The model ------------------------------------------------------------------------------

TEST(BlockValuesModel, StartsFromTheDecodedBlockAndFollowsEveryChange) {
  TBlockValuesModel m{TFASDBInfo(RealKbtv)};
  EXPECT_EQ(m.Encoding().Hex, RealKbtv);
  EXPECT_EQ(m.CrcState(), TCrc::Matches);
  EXPECT_EQ(m.StatusText(), "Block made, CRC 92BEE55B; the published CRC matches.");

  m.SetText(TFasField::LtpLat,
            "44\xB0"
            "27'51.96651\"N");
  EXPECT_EQ(m.State(TFasField::LtpLat), TState::Rounded);
  EXPECT_EQ(m.Message(TFasField::LtpLat),
            "LTP latitude 44\xB0"
            "27'51.96651\"N rounded to 442751.9665N");
  EXPECT_EQ(m.Encoding().Hex, RealKbtv);

  m.SetText(TFasField::Hal, "60");
  EXPECT_EQ(m.State(TFasField::Hal), TState::Refused);
  EXPECT_EQ(m.Message(TFasField::Hal), "HAL 60 m is outside 0.0..50.8 m");
  EXPECT_TRUE(m.Encoding().Hex.empty());
  EXPECT_EQ(m.CrcState(), TCrc::None);
  EXPECT_EQ(m.StatusText(), "1 value refused.");

  // A published CRC being typed does not take the block away.
  m.SetText(TFasField::Hal, "40");
  m.SetText(TFasField::PublishedCrc, "92BE");
  EXPECT_EQ(m.State(TFasField::PublishedCrc), TState::Refused);
  EXPECT_EQ(m.Encoding().Hex, RealKbtv);
  EXPECT_EQ(m.CrcState(), TCrc::None);
  EXPECT_EQ(m.StatusText(), "Block made, CRC 92BEE55B; 1 value rounded; the published CRC is not 8 hex digits.");

  m.SetText(TFasField::PublishedCrc, "92BEE55B");
  m.SetText(TFasField::LtpHeight, "72.7");
  EXPECT_EQ(m.CrcState(), TCrc::Differs);
  EXPECT_EQ(m.StatusText(),
            "Block made, CRC " + m.Encoding().CalcCrc + "; 1 value rounded; the published CRC differs.");
}

TEST(BlockValuesModel, AnEmptyFormWaitsForItsValuesWithoutRefusingThem) {
  TBlockValuesModel m;
  EXPECT_EQ(m.State(TFasField::OperationType), TState::Ok);
  EXPECT_EQ(m.State(TFasField::Airport), TState::Missing);
  EXPECT_EQ(m.Message(TFasField::Airport), "");
  EXPECT_EQ(m.StatusText(), "15 values missing.");
  m.SetText(TFasField::Airport, "K");
  EXPECT_EQ(m.StatusText(), "14 values missing, 1 value refused.");
}

// ---- The dialog -------------------------------------------------------------------------------

TEST(BlockValuesDialog, ShowsDigitsCrcAndMessagesAsTheUserTypes) {
  TfoBlockValues d(TBlockValuesModel(TFASDBInfo(RealKbtv)), TBlockSide::sdA);
  EXPECT_EQ(d.windowTitle(), "Block values");
  EXPECT_EQ(FromQt(d.edBlock()->text()), RealKbtv);
  EXPECT_EQ(FromQt(d.lbCrc()->text()), "92BEE55B");
  EXPECT_EQ(FromQt(d.Edit(TFasField::LtpLat)->text()), "442751.9665N");
  EXPECT_EQ(d.Combo(TFasField::Provider)->currentText(), "0 (WAAS)");
  EXPECT_EQ(d.Combo(TFasField::TchUnits)->currentText(), "ft");
  const QColor matches = d.Edit(TFasField::PublishedCrc)->palette().color(QPalette::Base);

  // Typed values are read as they come, the typographic primes of a paste too.
  d.Edit(TFasField::LtpLat)
      ->setText(QString::fromUtf8("44\xC2\xB0"
                                  "27\xE2\x80\xB2"
                                  "51.9670\xE2\x80\xB3N"));
  EXPECT_EQ(d.Model().Entry()[TFasField::LtpLat],
            "44\xB0"
            "27'51.9670\"N");
  const std::string moved = d.Model().Encoding().Hex;
  EXPECT_EQ(FromQt(d.edBlock()->text()), moved);
  EXPECT_NE(moved, RealKbtv);
  EXPECT_EQ(FromQt(d.lbCrc()->text()), moved.substr(72));
  EXPECT_NE(d.Edit(TFasField::PublishedCrc)->palette().color(QPalette::Base), matches);

  // The findings of the block made follow the values: KBTV's steep path, then
  // a TCH that reads as metres coded in feet; none while no block is made.
  EXPECT_EQ(FindingCodes(d.Model().Findings()), "W-GPA");
  EXPECT_NE(d.lbFindings()->text().indexOf(QStringLiteral("W-GPA")), -1);
  d.Edit(TFasField::Tch)->setText(QStringLiteral("15"));
  EXPECT_EQ(d.Model().Findings().size(), 2u);
  EXPECT_TRUE(HasFindingCode(d.Model().Findings(), "W-TCH-UNITS"));
  EXPECT_NE(d.lbFindings()->text().indexOf(QStringLiteral("W-TCH-UNITS")), -1);
  d.Edit(TFasField::Tch)->setText(QStringLiteral("30.0"));
  d.Edit(TFasField::Gpa)->setText(QStringLiteral("3"));
  EXPECT_EQ(FromQt(d.lbFindings()->text()), "Findings: none");

  d.Edit(TFasField::Val)->setText(QStringLiteral("51"));
  EXPECT_EQ(FromQt(d.lbMessage(TFasField::Val)->text()), "VAL 51 m is outside 0.0..50.8 m");
  EXPECT_TRUE(d.Model().Findings().empty());
  EXPECT_TRUE(d.lbFindings()->text().isEmpty());
  EXPECT_TRUE(d.edBlock()->text().isEmpty());
  for (QPushButton* b : {d.btPutA(), d.btPutB(), d.btSavePdf(), d.btSaveBin()}) EXPECT_FALSE(b->isEnabled());
  EXPECT_TRUE(d.btClose()->isEnabled());
  EXPECT_EQ(FromQt(d.lbStatus()->text()), "1 value refused.");

  d.Edit(TFasField::Val)->setText(QStringLiteral("50"));
  d.Combo(TFasField::Provider)->setCurrentIndex(1);
  EXPECT_EQ(d.Model().Encoding().Counts.Provider, 1u);
  d.cbNotProvided()->setChecked(true);
  EXPECT_FALSE(d.Edit(TFasField::LengthOffset)->isEnabled());
  EXPECT_EQ(d.Model().Encoding().Bytes[ByteLengthOffset], 0xFF);
  EXPECT_TRUE(d.btPutB()->isEnabled());
}

// The kind chosen decides the fields: a data set opened shows its limits and
// the GBAS meanings, an SBAS block its HAL and VAL; texts typed for one kind
// wait while another is chosen, and the block made is always of the kind shown.
TEST(BlockValuesDialog, TheKindChosenDecidesTheFields) {
  TfoBlockValues d(TBlockValuesModel(TFASDBInfo(GbasDataSet)), TBlockSide::sdA);
  QComboBox* kind = d.Combo(TFasField::Kind);
  EXPECT_EQ(kind->currentText(), "GBAS Type 4 FAS data set");
  EXPECT_EQ(FromQt(d.edBlock()->text()), GbasDataSet);
  EXPECT_EQ(FromQt(d.Edit(TFasField::FasVal)->text()), "10.0");
  EXPECT_EQ(d.Combo(TFasField::Designator)->currentText(), "1 (GAST C)");
  EXPECT_EQ(FromQt(d.lbHint(TFasField::PathSelector)->text()),
            "0 to 48; with the VDB frequency it gives the GLS channel");
  const auto shown = [&d](TFasField field) { return !d.Input(field)->isHidden() && !d.lbHint(field)->isHidden(); };
  EXPECT_TRUE(shown(TFasField::FasLal));
  EXPECT_FALSE(shown(TFasField::Hal));

  kind->setCurrentIndex(1);  // GBAS block: the limits wait, the block loses them
  EXPECT_EQ(d.Model().Kind(), TFasKind::Gbas);
  EXPECT_FALSE(shown(TFasField::FasVal));
  EXPECT_EQ(FromQt(d.edBlock()->text()), Gbas);

  // SBAS: HAL and VAL still to be given, the designator read as SBAS, the
  // GBAS selector refused.
  kind->setCurrentIndex(0);
  EXPECT_TRUE(shown(TFasField::Hal));
  EXPECT_EQ(d.Combo(TFasField::Designator)->currentText(), "1 (Category I)");
  EXPECT_EQ(FromQt(d.lbStatus()->text()), "2 values missing, 1 value refused.");
  EXPECT_EQ(d.Model().State(TFasField::PathSelector), TState::Refused);
  d.Edit(TFasField::PathSelector)->setText(QStringLiteral("0"));
  d.Edit(TFasField::Hal)->setText(QStringLiteral("40"));
  d.Edit(TFasField::Val)->setText(QStringLiteral("50"));
  EXPECT_EQ(HexDigitsOf(TFasKind::Sbas), static_cast<std::size_t>(d.edBlock()->text().size()));

  kind->setCurrentIndex(2);  // back to the data set: the limits as they were, HAL and VAL left out
  d.Edit(TFasField::PathSelector)->setText(QStringLiteral("5"));
  EXPECT_EQ(FromQt(d.edBlock()->text()), GbasDataSet);
  EXPECT_EQ(d.Model().Entry()[TFasField::Hal], "40");
  d.Edit(TFasField::FasVal)->setText(QStringLiteral("do not use"));
  EXPECT_EQ(d.Model().Encoding().Bytes[GbasDataSetBytes - 2], FasLimitDoNotUse);
}

// Tab goes down the fields in order and on to the buttons; Enter puts the
// block beside the one it came from; Esc closes without putting it anywhere.
TEST(BlockValuesDialog, CompleteByKeyboard) {
  TfoBlockValues d(TBlockValuesModel(TFASDBInfo(RealKbtv)), TBlockSide::sdA);
  std::vector<QWidget*> expected;
  for (const TFasField field : TBlockValuesModel::FieldOrder()) {
    if (!FasKindHasField(TFasKind::Sbas, field)) continue;  // hidden: Tab passes them by
    expected.push_back(d.Input(field));
    if (field == TFasField::LengthOffset) expected.push_back(d.cbNotProvided());
  }
  for (QWidget* w :
       std::vector<QWidget*>{d.edBlock(), d.btPutA(), d.btPutB(), d.btSavePdf(), d.btSaveBin(), d.btClose()}) {
    expected.push_back(w);
  }
  std::vector<QWidget*> order{expected.front()};
  for (QWidget* w = expected.front()->nextInFocusChain(); order.size() < expected.size(); w = w->nextInFocusChain()) {
    if ((w->focusPolicy() & Qt::TabFocus) && !w->isHidden()) order.push_back(w);
  }
  EXPECT_EQ(order, expected);

  EXPECT_TRUE(d.btPutB()->isDefault());
  d.show();
  SendKey(d.Edit(TFasField::Hal), Qt::Key_Return);
  EXPECT_EQ(d.result(), QDialog::Accepted);
  EXPECT_EQ(d.PutSide(), TBlockSide::sdB);

  TfoBlockValues empty(TBlockValuesModel(), std::nullopt);
  EXPECT_TRUE(empty.btPutA()->isDefault());
  empty.show();
  SendKey(empty.Edit(TFasField::Airport), Qt::Key_Return);  // nothing to put yet
  EXPECT_TRUE(empty.isVisible());
  SendKey(empty.Edit(TFasField::Airport), Qt::Key_Escape);
  EXPECT_FALSE(empty.isVisible());
  EXPECT_EQ(empty.result(), QDialog::Rejected);
  EXPECT_FALSE(empty.PutSide().has_value());
}

// ---- In the window ------------------------------------------------------------------------------

class BlockValuesInWindow : public TWindowFixture {
 protected:
  void MakeWindow() override {
    TWindowFixture::MakeWindow();
    W->SetBlockValuesDialogRunner([this](TfoBlockValues& dialog) {
      ++Shown;
      dialog.SetFileDialogRunner([this](const TFileDialogSettings& s) {
        Dialogs.push_back(s);
        return Choose;
      });
      dialog.SetQuestionRunner([this](const std::string& q, bool noByDefault) {
        Questions.push_back(q);
        NoByDefault.push_back(noByDefault);
        return Replace;
      });
      dialog.SetWarningRunner([this](const std::string& w) { Warnings.push_back(w); });
      if (Work) Work(dialog);
    });
  }

  std::function<void(TfoBlockValues&)> Work;
  int Shown = 0;
  std::vector<std::string> Questions;
  std::vector<bool> NoByDefault;
  std::vector<std::string> Warnings;
  bool Replace = true;
};

// A designer opens the decoded block, moves the threshold and puts the new
// block into B: the comparison shows what changed, and nothing else.
TEST_F(BlockValuesInWindow, PutIntoBlockBComparesWithTheBlockItCameFrom) {
  Decode(TBlockSide::sdA, RealKbtv);
  Work = [](TfoBlockValues& d) {
    EXPECT_EQ(FromQt(d.edBlock()->text()), RealKbtv);
    d.Edit(TFasField::LtpLat)->setText(QStringLiteral("442752.0000N"));
    d.btPutB()->click();
  };
  Trigger("acEditValuesA");
  EXPECT_EQ(Shown, 1);
  ASSERT_NE(W->BlockB(), nullptr);
  EXPECT_TRUE(W->BlockB()->DecodedOk());
  EXPECT_EQ(W->BlockB()->ParamText(9), "442752.0000N");
  EXPECT_EQ(RemoveWhiteSpace(FromQt(W->edBlockB()->toPlainText())), W->BlockB()->ParamText(RowDataBlock));
  std::vector<std::string> differing;
  for (const std::string& row : W->lbDiff()->Rows()) {
    if (Trim(ExtractCell(4, row)).starts_with("Diff")) differing.push_back(Trim(ExtractCell(1, row)));
  }
  // The FPAP is given as a position, so it stays where it was.
  EXPECT_EQ(differing, (std::vector<std::string>{"LTP/FTP LATITUDE", "CALCULATED CRC VALUE", "SUPPLIED CRC VALUE"}));
}

// The popup names the block it works on; a withheld block gives no values.
TEST_F(BlockValuesInWindow, PopupEntryStartsFromItsOwnBlock) {
  Decode(TBlockSide::sdA, RealKbtv);
  Decode(TBlockSide::sdB, UnknownProvider);
  std::string startedWith;
  Work = [&startedWith](TfoBlockValues& d) { startedWith = FromQt(d.edBlock()->text()); };

  QMenu* popup = W->puMemos();
  QAction* edit = W->findChild<QAction*>(QStringLiteral("acEditValues"));
  ASSERT_NE(edit, nullptr);
  EXPECT_TRUE(popup->actions().contains(edit));
  for (const TBlockSide side : {TBlockSide::sdA, TBlockSide::sdB}) {
    QTimer::singleShot(0, popup, [popup] { popup->close(); });
    const QPoint at(5, 5);
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, Editor(side)->viewport()->mapToGlobal(at));
    QCoreApplication::sendEvent(Editor(side)->viewport(), &event);
    EXPECT_EQ(edit->text().remove(QLatin1Char('&')).toStdString(),
              side == TBlockSide::sdA ? "Edit values of Block A..." : "Edit values of Block B...");
    edit->trigger();
    EXPECT_EQ(startedWith, side == TBlockSide::sdA ? std::string(RealKbtv) : std::string());
  }
  // Closing without a put leaves both blocks as they were.
  EXPECT_EQ(W->BlockA()->ParamText(RowDataBlock), RealKbtv);
  EXPECT_EQ(RemoveSpaces(W->BlockB()->BlockText()), UnknownProvider);
}

TEST_F(BlockValuesInWindow, SavesThePublicationSheetAndTheBinaryBlock) {
  Decode(TBlockSide::sdA, RealLsgc);
  // Each file written is told in the dialog, and a sheet no viewer could show as well.
  std::vector<std::string> opened;
  W->SetDocumentOpener([&opened](const std::string& path) {
    opened.push_back(path);
    return false;
  });
  std::vector<std::string> saved;
  Work = [&saved](TfoBlockValues& d) {
    EXPECT_TRUE(d.lbSaved()->text().isEmpty());
    d.btSavePdf()->click();
    saved.push_back(FromQt(d.lbSaved()->text()));
    d.btSaveBin()->click();
    saved.push_back(FromQt(d.lbSaved()->text()));
  };
  Choose = Path("sheet.pdf");
  Trigger("acEditValuesA");
  EXPECT_EQ(saved,
            (std::vector<std::string>{"Publication sheet written to sheet.pdf", "Binary block written to sheet.pdf"}));
  EXPECT_EQ(opened, std::vector<std::string>{Path("sheet.pdf")});
  EXPECT_EQ(Warnings, std::vector<std::string>{"The publication sheet was written to \"sheet.pdf\", but no program "
                                               "could be started to open it."});
  ASSERT_EQ(Dialogs.size(), 2u);
  EXPECT_EQ(Dialogs[0].FileName, "LSGC 24 E24A");
  EXPECT_EQ(Dialogs[0].DefaultSuffix, "pdf");
  EXPECT_EQ(Dialogs[1].DefaultSuffix, "bin");
  // The sheet was written first, then replaced by the 40 bytes after the
  // question, which says what the file held and has No as its default.
  EXPECT_EQ(Questions, std::vector<std::string>{"\"sheet.pdf\" is not a binary FAS data block: it holds a PDF "
                                                "document.\r\nReplace it?"});
  EXPECT_EQ(NoByDefault, std::vector<bool>{true});
  EXPECT_EQ(LoadFile(Path("sheet.pdf")).size(), 40u);

  // A block over a block: the plain question.
  Questions.clear();
  NoByDefault.clear();
  Work = [](TfoBlockValues& d) { d.btSaveBin()->click(); };
  Trigger("acEditValuesA");
  EXPECT_EQ(Questions, std::vector<std::string>{"Replace file \"sheet.pdf\"?"});
  EXPECT_EQ(NoByDefault, std::vector<bool>{false});

  Dialogs.clear();
  Replace = false;
  Choose = Path("block.bin");
  SaveFileAtomic(Path("block.bin"), "old");
  Trigger("acEditValuesA");
  EXPECT_EQ(LoadFile(Path("block.bin")), "old");
  EXPECT_EQ(W->SavePath(), Folder());
}

}  // namespace
