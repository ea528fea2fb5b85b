/*
 * Drives the comparison window end to end with GoogleTest and Qt events. The fixture's paste and
 * decode helpers, synthetic key, drag, drop and input-method events, and shortcuts delivered
 * through QTest put blocks into the two hex editors. The tests then read back editor text, panel
 * captions and colours, status-bar panels, result rows, and the message boxes and file dialogs
 * recorded in Boxes and Dialogs, whose replies are steered through Answer and Choose. MainWindow
 * builds the window through TWindowFixture, MainWindowKeys also shows and activates it so that
 * shortcuts fire, and MainWindowSettings clears the user settings store around each test. The last
 * plain tests call the window's rule functions directly, with no window.
 */
#include "ui/MainWindow.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QFontMetricsF>
#include <QGroupBox>
#include <QHeaderView>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPushButton>
#include <QSettings>
#include <QStatusTipEvent>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCursor>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "codec/FasDataBlock.h"
#include "common/BlockCases.h"
#include "common/GermanLocale.h"
#include "common/WindowFixture.h"
#include "store/SafeFile.h"
#include "store/Settings.h"
#include "support/TextHelpers.h"
#include "ui/FindingsPanel.h"
#include "ui/HexEditor.h"
#include "ui/MainRules.h"
#include "ui/QtText.h"
#include "ui/ResultsList.h"

namespace {

using namespace blockcases;

// The window title when no file is open; WindowRules checks that CaptionText returns it unchanged
// for an empty file name.
constexpr const char* Desc = "Compare SBAS FAS Hex Data Blocks";

// Cell numbers are used from 1 by the tests: 2 is block A's text, 3 block B's, 4 the result and 5
// the CRC marks, trimmed of the blanks around the '|' separators.
std::string Cell(const std::string& row, int n) { return Trim(ExtractCell(n, row)); }

// A drag from another program entering the editor and dropping Text.
void Drop(THexEditor* editor, const QString& text) {
  // The mime data lives on the stack, which is enough because both events are sent synchronously
  // and are finished before the function returns.
  QMimeData data;
  data.setText(text);
  // The enter event goes first, as in a real drag, and both events use the same viewport point so
  // the drop lands where the drag entered.
  QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(editor->viewport(), &enter);
  QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(editor->viewport(), &drop);
}

// Press and release are sent straight to Target with sendEvent, not through the window system, so
// only the widget's own key handling sees them; tests that need window shortcuts use
// MainWindowKeys instead.
void SendKey(QWidget* target, int key, const QString& text, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
  QCoreApplication::sendEvent(target, &press);
  QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
  QCoreApplication::sendEvent(target, &release);
}

// The window, its blocks typed in through the paste command.
class MainWindow : public TWindowFixture {
 protected:
  // The caption label under each editor, which shows digit-count hints, "Not ready" or the decode
  // verdict.
  QLabel* Panel(TBlockSide side) const { return side == TBlockSide::sdA ? W->pnA() : W->pnB(); }
  // The results list's rows as strings, one per parameter, cells separated by '|'.
  std::vector<std::string> Rows() const { return W->lbDiff()->Rows(); }

  // A is decoded before B; the modified mark appears only once both sides have decoded well, so
  // the second decode is the one that sets it.
  void DecodePair(std::string_view a, std::string_view b) {
    Decode(TBlockSide::sdA, a);
    Decode(TBlockSide::sdB, b);
  }

  // A right click into Editor: the popup opens and is closed again without a
  // choice. True when it was seen open.
  bool RightClick(THexEditor* editor) const {
    // Captured by reference in the timer lambda, which must run before this function returns.
    bool opened = false;
    QMenu* popup = W->puMemos();
    // A zero timer fires only when an event loop runs, so it sees the popup only if the
    // context-menu handling runs its own loop, as a menu's exec does; it then records visibility
    // and closes the popup so sendEvent can return.
    QTimer::singleShot(0, popup, [popup, &opened] {
      opened = popup->isVisible();
      popup->close();
    });
    const QPoint at(5, 5);
    // The global position is mapped from the viewport point so the popup opens beside the click,
    // as a real right click would place it.
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, editor->viewport()->mapToGlobal(at));
    QCoreApplication::sendEvent(editor->viewport(), &event);
    return opened;
  }
};

// ---- Start-up ---------------------------------------------------------------------------

TEST_F(MainWindow, StartsEmptyWithPlaceholderRowsAndSaveAndDecodeDisabled) {
  // With no file the title is Desc alone, without a bracketed file name.
  EXPECT_EQ(W->windowTitle().toStdString(), Desc);
  EXPECT_EQ(Rows(), PlaceholderRows());
  // Twenty-four rows: the count of a decoded SBAS or GBAS block pair; a GBAS data set gives 27.
  EXPECT_EQ(Rows().size(), 24u);
  // Status panel 0 holds the modified mark: a blank when unmodified, "*" after a pair has decoded
  // well.
  EXPECT_EQ(Status(0), " ");
  for (const char* name : {"acSave", "acDecodeA", "acDecodeB", "acDecodeA2", "acDecodeB2"})
    EXPECT_FALSE(Action(name)->isEnabled()) << name;
  EXPECT_TRUE(W->pnA()->text().isEmpty());
  // The empty panel uses the window's Button colour, the same colour "Not ready" gets later.
  EXPECT_EQ(W->pnA()->palette().color(QPalette::Window), W->palette().color(QPalette::Button));
  EXPECT_EQ(W->BlockA(), nullptr);
  EXPECT_EQ(W->minimumSize(), QSize(150, 150));
  // Tags 10 and 20 are what the popup rules use to tell which editor opened the popup (10 for A,
  // 20 for B).
  EXPECT_EQ(W->edBlockA()->property("tag").toInt(), 10);
  EXPECT_EQ(W->edBlockB()->property("tag").toInt(), 20);
  EXPECT_EQ(Action("acSavePDF")->property("tag").toInt(), 10);
}

TEST_F(MainWindow, ToolBarButtonsFollowTheirActionsAndHintsReachStatusPanel3) {
  // Tool buttons tb1 to tb10 in order, with placeholder acDummy actions in between.
  const std::vector<std::string> expected = {"acDummy",   "acNew",   "acOpen",  "acDummy", "acSave",
                                             "acSavePDF", "acDummy", "acDummy", "acDummy", "acExit"};
  for (std::size_t i = 0; i < expected.size(); ++i) {
    // Button names count from 1 while the index counts from 0, hence i + 1.
    auto* b = W->findChild<QToolButton*>(QStringLiteral("tb%1").arg(i + 1));
    ASSERT_NE(b, nullptr) << i;
    EXPECT_EQ(b->defaultAction()->objectName().toStdString(), expected[i]);
  }
  auto* open = W->findChild<QToolButton*>(QStringLiteral("tb3"));
  // The tool tip is the short hint, the part of "Open|Open file" before the bar, as ShortHint
  // splits it.
  EXPECT_EQ(open->toolTip(), QStringLiteral("Open"));
  // No popup over the tool bar or the menu bar that could hide the tool bar.
  EXPECT_EQ(W->createPopupMenu(), nullptr);
  // tb1 carries acDummy and is expected to stay disabled.
  EXPECT_FALSE(W->findChild<QToolButton*>(QStringLiteral("tb1"))->isEnabled());

  // Hovering sends the button's status tip up to the window.
  QStatusTipEvent hover(open->statusTip());
  // The status tip is the long hint, shown in panel 3 with a leading blank.
  QCoreApplication::sendEvent(open, &hover);
  EXPECT_EQ(Status(3), " Open file");
  // An empty status tip, as sent when the mouse leaves, sets panel 3 back to a single blank.
  QStatusTipEvent leave(QString{});
  QCoreApplication::sendEvent(open, &leave);
  EXPECT_EQ(Status(3), " ");
}

// ---- Editors: typing and pasting ------------------------------------------------------------

TEST_F(MainWindow, KeyFilterLetsOnlyHexDigitsAndBlanksIn) {
  // Each key carries its text; Result is what the editor holds after that one key, starting empty.
  struct TKey {
    int Key;
    const char* Text;
    const char* Result;
  };
  // Lower-case a is upper-cased, while G, minus, tab, both Return keys and a non-ASCII letter are
  // swallowed.
  const TKey cases[] = {
      {Qt::Key_A, "a", "A"},
      {Qt::Key_F, "F", "F"},
      {Qt::Key_7, "7", "7"},
      {Qt::Key_Space, " ", " "},
      {Qt::Key_G, "g", ""},
      {Qt::Key_G, "G", ""},
      {Qt::Key_Minus, "-", ""},
      {Qt::Key_Tab, "\t", ""},
      {Qt::Key_Return, "\r", ""},
      {Qt::Key_Enter, "\r", ""},
      {Qt::Key_Adiaeresis, "\xE4", ""},
  };
  THexEditor* ed = W->edBlockA();
  for (const TKey& c : cases) {
    // Cleared before each key so Result shows the effect of that key alone.
    ed->clear();
    SendKey(ed, c.Key, QString::fromLatin1(c.Text));
    EXPECT_EQ(ed->Text(), c.Result) << "key text '" << c.Text << "'";
  }

  // Editing keys still work.
  ed->clear();
  SendKey(ed, Qt::Key_A, QStringLiteral("a"));
  SendKey(ed, Qt::Key_B, QStringLiteral("b"));
  // Trace: "A", then "AB", Backspace leaves "A", Home puts the caret before it, and "1" gives
  // "1A".
  SendKey(ed, Qt::Key_Backspace, QStringLiteral("\b"));
  SendKey(ed, Qt::Key_Home, QString{});
  SendKey(ed, Qt::Key_1, QStringLiteral("1"));
  EXPECT_EQ(ed->Text(), "1A");
}

TEST_F(MainWindow, PasteKeepsOnlyHexDigitsOrReportsAndChangesNothing) {
  // Blanks and the line break are dropped and the letters upper-cased, leaving the six digits
  // "ABCD12".
  Paste(TBlockSide::sdA, "ab CD\n12");
  EXPECT_EQ(W->edBlockA()->Text(), "ABCD12");
  EXPECT_EQ(W->edBlockA()->textCursor().position(), 6) << "the caret stays after the pasted text";
  EXPECT_TRUE(Boxes.empty());

  // Text with no hex digit at all is refused with one error box and the editor keeps what it had.
  Paste(TBlockSide::sdA, "xyz");
  EXPECT_EQ(W->edBlockA()->Text(), "ABCD12");
  ASSERT_EQ(Boxes.size(), 1u);
  EXPECT_EQ(Boxes[0].Kind, TMsgDlgType::mtError);
  EXPECT_EQ(Boxes[0].Text, "Only Hex characters allowed!");
  EXPECT_EQ(Boxes[0].Buttons, QMessageBox::Ok);
  // The box is placed at the window frame's top-left corner plus 100 pixels in each direction, as
  // the real box test also checks.
  EXPECT_EQ(Boxes[0].TopLeft, W->frameGeometry().topLeft() + QPoint(100, 100));
  EXPECT_TRUE(W->edBlockB()->Text().empty());
}

TEST_F(MainWindow, PasteWithoutTargetChecksTheClipboardButPastesNowhere) {
  // No editor has been clicked, so the paste command has no target side.
  QGuiApplication::clipboard()->setText(QStringLiteral("12"));
  Action("acPaste")->trigger();
  EXPECT_TRUE(W->edBlockA()->Text().empty());
  EXPECT_TRUE(W->edBlockB()->Text().empty());
  EXPECT_TRUE(Boxes.empty());

  // The clipboard is checked even without a target, so non-hex text still gets the error box.
  QGuiApplication::clipboard()->setText(QStringLiteral("xyz"));
  Action("acPaste")->trigger();
  ASSERT_EQ(Boxes.size(), 1u);
  EXPECT_EQ(Boxes[0].Text, "Only Hex characters allowed!");
}

TEST_F(MainWindow, EditorsOwnWaysOfInsertingTextAreFilteredLikeThePasteCommand) {
  THexEditor* ed = W->edBlockB();
  // The left click makes B the target side of the clipboard commands.
  LeftClick(ed);

  // The built-in paste slot.
  QGuiApplication::clipboard()->setText(QStringLiteral("de-ad\tbeef"));
  // The editor's own paste slot goes through the same filter: minus and tab are dropped,
  // "DEADBEEF" is kept.
  ed->paste();
  EXPECT_EQ(ed->Text(), "DEADBEEF");

  // Shift+Insert and Ctrl+V typed into the editor run the paste command.
  QGuiApplication::clipboard()->setText(QStringLiteral("0a 0b"));
  // Each paste replaces the whole block text, so "0A0B" is followed by "C1" alone rather than
  // appended.
  SendKey(ed, Qt::Key_Insert, QString{}, Qt::ShiftModifier);
  EXPECT_EQ(ed->Text(), "0A0B");
  QGuiApplication::clipboard()->setText(QStringLiteral("c1"));
  // "\x16" is the control character a keyboard produces for Ctrl+V.
  SendKey(ed, Qt::Key_V, QStringLiteral("\x16"), Qt::ControlModifier);
  EXPECT_EQ(ed->Text(), "C1");

  // A drop from another program replaces the block like a paste.
  Drop(ed, QStringLiteral("xx 12 zz 34"));
  EXPECT_EQ(ed->Text(), "1234");

  // Text committed by an input method goes through the key filter.
  ed->moveCursor(QTextCursor::End);
  QInputMethodEvent composed;
  // Filtered key by key: a becomes A, minus and g are swallowed, 9 is kept, giving "1234A9".
  composed.setCommitString(QStringLiteral("a-g9"));
  QCoreApplication::sendEvent(ed, &composed);
  EXPECT_EQ(ed->Text(), "1234A9");

  // A drop with no hex digit at all is refused like a paste.
  Drop(ed, QStringLiteral("xyz"));
  EXPECT_EQ(ed->Text(), "1234A9");
  ASSERT_EQ(Boxes.size(), 1u);
  EXPECT_EQ(Boxes[0].Text, "Only Hex characters allowed!");
  EXPECT_TRUE(W->edBlockA()->Text().empty());
}

TEST_F(MainWindow, CutRemovesExactlyTheSelectionAndTheSideFollowsTheRest) {
  // Worked is an 80-digit SBAS block, so Decode is enabled before the cut.
  Paste(TBlockSide::sdA, Worked);
  ASSERT_TRUE(Action("acDecodeA")->isEnabled());
  QTextCursor c = W->edBlockA()->textCursor();
  // Five digits, so that what is left is no block's length (76 is a GBAS block's).
  c.setPosition(2);
  c.setPosition(7, QTextCursor::KeepAnchor);
  W->edBlockA()->setTextCursor(c);

  // Copy leaves the editor unchanged; only the clipboard gets the selection.
  Action("acCopy")->trigger();
  EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("04030"));
  EXPECT_EQ(W->edBlockA()->Text(), std::string(Worked));

  Action("acCut")->trigger();
  EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("04030"));
  // The first two digits "10" stay, followed by everything from position 7 on.
  EXPECT_EQ(W->edBlockA()->Text(), "10" + std::string(Worked.substr(7)));
  // The side drops back to not decodable, for both the menu and the second decode action.
  EXPECT_FALSE(Action("acDecodeA")->isEnabled());
  EXPECT_FALSE(Action("acDecodeA2")->isEnabled());
}

TEST_F(MainWindow, ClipboardKeysStillWorkAfterAPopupWithNothingToCopyOrPaste) {
  THexEditor* ed = W->edBlockA();
  Paste(TBlockSide::sdA, "1234");
  // An empty clipboard and no selection make the popup disable Copy, Cut and Paste.
  QGuiApplication::clipboard()->clear();
  // No selection and an empty clipboard: the popup offers no Copy, Cut or Paste.
  ASSERT_TRUE(RightClick(ed));
  // These actions stay disabled after the popup closes, so the keys below must work without them.
  ASSERT_FALSE(Action("acCopy")->isEnabled());
  ASSERT_FALSE(Action("acCut")->isEnabled());
  ASSERT_FALSE(Action("acPaste")->isEnabled());

  QTextCursor c = ed->textCursor();
  c.setPosition(0);
  c.setPosition(2, QTextCursor::KeepAnchor);
  ed->setTextCursor(c);
  // "\x03" and "\x18" are the control characters produced by Ctrl+C and Ctrl+X.
  SendKey(ed, Qt::Key_C, QStringLiteral("\x03"), Qt::ControlModifier);
  EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("12"));

  c.setPosition(2);
  c.setPosition(4, QTextCursor::KeepAnchor);
  ed->setTextCursor(c);
  SendKey(ed, Qt::Key_X, QStringLiteral("\x18"), Qt::ControlModifier);
  EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("34"));
  EXPECT_EQ(ed->Text(), "12");

  QGuiApplication::clipboard()->setText(QStringLiteral("ab"));
  // Ctrl+V replaces the remaining "12" with the clipboard's "AB", upper-cased.
  SendKey(ed, Qt::Key_V, QStringLiteral("\x16"), Qt::ControlModifier);
  EXPECT_EQ(ed->Text(), "AB");
  EXPECT_TRUE(Boxes.empty());
}

// ---- Keys ------------------------------------------------------------------------------------

// The window shown and active, so that keys reach it as the window system
// delivers them, shortcuts included.
class MainWindowKeys : public MainWindow {
 protected:
  // The window is shown and activated and the test stops if it never becomes active, because QTest
  // key clicks reach shortcuts only through an active window.
  void SetUp() override {
    MainWindow::SetUp();
    W->show();
    W->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(W.get()));
  }
  void Key(QWidget* focus, Qt::Key key, Qt::KeyboardModifiers modifiers) {
    // Focus is set first so the key lands on that widget and the window knows which side is in
    // use.
    focus->setFocus();
    QTest::keyClick(focus, key, modifiers);
  }
};

TEST_F(MainWindowKeys, AltDAltCAndCtrlEnterWorkOnTheSideInUse) {
  // A holds a good block and B one with a CRC error, so the two status panels tell the sides
  // apart.
  Paste(TBlockSide::sdA, Worked);
  Paste(TBlockSide::sdB, CrcError);
  struct TCase {
    const char* Name;
    QWidget* Focus;
    Qt::Key Key;
    Qt::KeyboardModifiers Modifiers;
    const char* StatusA;
    const char* StatusB;
  };
  // Alt+D decodes the focused side, Ctrl+Enter in A decodes A, and Alt+C on B's Decode button
  // clears B, emptying its status.
  const TCase cases[] = {
      {"Alt+D in B", W->edBlockB(), Qt::Key_D, Qt::AltModifier, "", "B = CRC"},
      {"Ctrl+Enter in A", W->edBlockA(), Qt::Key_Return, Qt::ControlModifier, "A = Ok", "B = CRC"},
      {"Alt+C on B's Decode button", W->findChild<QPushButton*>(QStringLiteral("btDeB")), Qt::Key_C, Qt::AltModifier,
       "A = Ok", ""},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    Key(c.Focus, c.Key, c.Modifiers);
    EXPECT_EQ(Status(1), c.StatusA);
    EXPECT_EQ(Status(2), c.StatusB);
  }
  EXPECT_TRUE(W->edBlockB()->Text().empty());

  // Outside the sides the keys go to the side that had the focus last: B.
  Paste(TBlockSide::sdB, Worked);
  // Ctrl with the keypad Enter in the results list decodes B, the side that had the focus last.
  Key(W->lbDiff()->List(), Qt::Key_Enter, Qt::ControlModifier | Qt::KeypadModifier);
  EXPECT_EQ(Status(2), "B = Ok");
  // Alt+C from the list clears B, again the last used side, and leaves A alone.
  Key(W->lbDiff()->List(), Qt::Key_C, Qt::AltModifier);
  EXPECT_TRUE(W->edBlockB()->Text().empty());
  EXPECT_FALSE(W->edBlockA()->Text().empty());
  EXPECT_TRUE(Boxes.empty());
}

// A GBAS block and a data set typed in as hex digits (lower case, blanks
// between) are named by length, decoded by Ctrl+Enter and shown as the
// bytes they hold.
TEST_F(MainWindowKeys, GbasBlocksAndDataSetsTypedInAreDecoded) {
  struct TCase {
    std::string_view Hex;
    TBlockSide Side;
    const char* Hint;
    TFasKind Kind;
    std::size_t Rows;
    const char* FasVal;  // the side's text in the FASVAL row, when there is one
  };
  const TCase cases[] = {
      {Gbas, TBlockSide::sdA, "76 hex digits: GBAS block", TFasKind::Gbas, 24, nullptr},
      {GbasDataSet, TBlockSide::sdB, "82 hex digits: GBAS data set", TFasKind::GbasDataSet, 27, "10.0"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Hint);
    THexEditor* editor = Editor(c.Side);
    editor->setFocus();
    std::string typed;
    // Each pair of digits is typed in lower case with a blank after it; the key filter upper-cases
    // them.
    for (std::size_t i = 0; i < c.Hex.size(); i += 2) typed += ToQt(c.Hex.substr(i, 2)).toLower().toStdString() + " ";
    QTest::keyClicks(editor, ToQt(typed));
    // The hint names the block kind from the digit count alone, before any decode.
    EXPECT_EQ(FromQt(Panel(c.Side)->text()), c.Hint);
    EXPECT_TRUE(Action(c.Side == TBlockSide::sdA ? "acDecodeA" : "acDecodeB")->isEnabled());

    // Ctrl+Enter in the editor decodes that side through the window's shortcut.
    Key(editor, Qt::Key_Return, Qt::ControlModifier);
    const TFASDBInfo* block = c.Side == TBlockSide::sdA ? W->BlockA() : W->BlockB();
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(block->Kind(), c.Kind);
    EXPECT_EQ(FromQt(Panel(c.Side)->text()), "Decoding and CRC ok");
    EXPECT_EQ(Status(c.Side == TBlockSide::sdA ? 1 : 2), c.Side == TBlockSide::sdA ? "A = Ok" : "B = Ok");
    const std::string shown = editor->Text();
    // Shown as pairs with single blanks between: 76 digits become 38 pairs, 38 * 3 - 1 = 113
    // characters; 82 digits give 122.
    EXPECT_EQ(shown.size(), c.Hex.size() / 2 * 3 - 1);
    EXPECT_EQ(RemoveSpaces(shown), c.Hex);
    // A GBAS block pair keeps 24 rows, a data set brings the list to 27.
    ASSERT_EQ(Rows().size(), c.Rows);
    if (c.FasVal != nullptr) {
      // B's FASVAL is in column 3, A's would be in column 2.
      EXPECT_EQ(Cell(Rows()[RowFasVal], c.Side == TBlockSide::sdA ? 2 : 3), c.FasVal);
    }
  }
  EXPECT_TRUE(Boxes.empty());
}

// Alt+A and Alt+B put the cursor into the block's editor, whatever part of
// its panel was used last, and a paste goes only where the cursor is.
TEST_F(MainWindowKeys, AfterAltBAPasteGoesIntoBlockBAndNeverIntoTheOneClickedBefore) {
  Paste(TBlockSide::sdA, Worked);
  Paste(TBlockSide::sdB, CrcError);
  const std::string a = W->edBlockA()->Text();
  // Panel B's Decode button and findings line were used last in B.
  for (QWidget* last : {static_cast<QWidget*>(W->findChild<QPushButton*>(QStringLiteral("btDeB"))),
                        static_cast<QWidget*>(W->lbFindingsB())}) {
    // StrongFocus lets each widget take the focus, which a label normally does not.
    last->setFocusPolicy(Qt::StrongFocus);
    last->setFocus();
    QGuiApplication::clipboard()->setText(ToQt(Worked));
    // With the focus on the button the clipboard keys do nothing.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(W->edBlockA()->Text(), a);
    EXPECT_EQ(RemoveWhiteSpace(W->edBlockB()->Text()), CrcError);

    // Clicking A makes A the side last clicked, so the paste below must follow the focus, not the
    // click.
    LeftClick(W->edBlockA());
    W->edBlockA()->setFocus();
    QTest::keyClick(W->edBlockA(), Qt::Key_B, Qt::AltModifier);
    ASSERT_EQ(QApplication::focusWidget(), W->edBlockB());
    // Ctrl+A selects all of B, so Ctrl+V replaces the whole CRC-error block with Worked.
    QTest::keyClick(W->edBlockB(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(W->edBlockB(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(W->edBlockA()->Text(), a);
    EXPECT_EQ(RemoveWhiteSpace(W->edBlockB()->Text()), Worked);
    // B gets its CRC-error block back so the next pass starts from the same state.
    Paste(TBlockSide::sdB, CrcError);
  }
  EXPECT_TRUE(Boxes.empty());
}

TEST_F(MainWindowKeys, AltAIsBlockAAndAboutHasItsOwnLetter) {
  Key(W->lbDiff()->List(), Qt::Key_A, Qt::AltModifier);
  EXPECT_EQ(QApplication::focusWidget(), W->edBlockA());
  Key(W->lbDiff()->List(), Qt::Key_B, Qt::AltModifier);
  EXPECT_EQ(QApplication::focusWidget(), W->edBlockB());
  // Alt+R moves the focus to the results list.
  Key(W->edBlockB(), Qt::Key_R, Qt::AltModifier);
  EXPECT_EQ(QApplication::focusWidget(), W->lbDiff()->List());
  // The menu bar's own letter for About, shared with nothing else.
  EXPECT_EQ(QKeySequence::mnemonic(Action("acAbout")->text()), QKeySequence(Qt::ALT | Qt::Key_O));
}

// Every command of the menus is reached by Alt and letters: each item has an
// underlined letter of its own in its menu, wide enough for its underline to
// be seen (not an I or an l).
TEST_F(MainWindowKeys, EveryMenuItemHasALetter) {
  // Checks one menu level: separators are skipped, and each other item needs a mnemonic not
  // already used at that level.
  const auto letters = [](const QList<QAction*>& actions, const QFont& font, const std::string& where) {
    const QFontMetricsF metrics(font);
    std::vector<QKeySequence> seen;
    for (const QAction* a : actions) {
      if (a->isSeparator()) continue;
      SCOPED_TRACE(where + ": " + a->text().toStdString());
      const QKeySequence letter = QKeySequence::mnemonic(a->text());
      EXPECT_FALSE(letter.isEmpty());
      EXPECT_EQ(std::count(seen.begin(), seen.end(), letter), 0);
      seen.push_back(letter);
      // The letter after the first '&' is the underlined one, so its width is measured.
      const qsizetype at = a->text().indexOf(QLatin1Char('&'));
      ASSERT_GE(at, 0);
      // It must be at least 0.4 of an M's width: with an M 10 pixels wide the letter needs 4
      // pixels or more.
      EXPECT_GE(metrics.horizontalAdvance(a->text().at(at + 1)), 0.4 * metrics.horizontalAdvance(QLatin1Char('M')));
    }
  };
  // The menu bar's titles are checked as one level, then each submenu separately.
  letters(W->menuBar()->actions(), W->menuBar()->font(), "menu bar");
  for (const QAction* menu : W->menuBar()->actions()) {
    if (menu->menu() != nullptr) letters(menu->menu()->actions(), menu->menu()->font(), menu->text().toStdString());
  }
  EXPECT_EQ(Action("acSaveAs")->text(), QStringLiteral("Save &As..."));
  EXPECT_EQ(Action("acExportGeometry")->text(), QStringLiteral("Export &geometry..."));
}

TEST_F(MainWindowKeys, StandardKeysOfTheFileCommands) {
  // No is given to the question Open asks about the modified pair, so the pair is discarded and
  // the dialog still opens.
  Answer = QMessageBox::No;  // Open asks first about the modified pair
  Decode(TBlockSide::sdA, Worked);
  Decode(TBlockSide::sdB, RealLsgc);
  struct TCase {
    Qt::Key Key;
    Qt::KeyboardModifiers Modifiers;
    TFileDialogKind Dialog;
    const char* Title;
  };
  const TCase cases[] = {
      {Qt::Key_O, Qt::ControlModifier, TFileDialogKind::Open, "Open file"},
      {Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier, TFileDialogKind::Save, "Save file"},
      {Qt::Key_S, Qt::ControlModifier, TFileDialogKind::Save, "Save file"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Title);
    // Cleared per case so exactly the one dialog of this key is counted.
    Dialogs.clear();
    // Ctrl+S also opens the "Save file" dialog here, like Ctrl+Shift+S.
    Key(W->edBlockA(), c.Key, c.Modifiers);
    ASSERT_EQ(Dialogs.size(), 1u);
    EXPECT_EQ(Dialogs[0].Kind, c.Dialog);
    EXPECT_EQ(Dialogs[0].Title, c.Title);
  }
  // Ctrl+Q closes the window, through the close question.
  Boxes.clear();
  // Answer is still No, so the close question is answered without saving and the window hides.
  Key(W->edBlockA(), Qt::Key_Q, Qt::ControlModifier);
  EXPECT_FALSE(W->isVisible());
  ASSERT_EQ(Boxes.size(), 1u);
  EXPECT_EQ(Boxes[0].Text, "Save comparison file before closing?");
}

TEST_F(MainWindowKeys, CtrlCInTheResultsListCopiesItsRowsNotTheEditorsSelection) {
  DecodePair(Worked, GlidePath301);
  QTextCursor c = W->edBlockA()->textCursor();
  c.setPosition(0);
  c.setPosition(2, QTextCursor::KeepAnchor);
  W->edBlockA()->setTextCursor(c);
  QListView* list = W->lbDiff()->List();
  // Rows 16 and 2 are selected in reverse order; the copy lists them in list order with a header
  // line.
  list->selectionModel()->select(list->model()->index(16, 0), QItemSelectionModel::Select);
  list->selectionModel()->select(list->model()->index(2, 0), QItemSelectionModel::Select);

  Key(list, Qt::Key_C, Qt::ControlModifier);
  // Row 2 is the airport identifier and row 16 the glide path angle; cells are tab separated and
  // each line ends with a line break.
  EXPECT_EQ(FromQt(QGuiApplication::clipboard()->text()),
            "Parameter\tBlock A\tBlock B\tResult\n"
            "AIRPORT IDENTIFIER\tABCD\tABCD\tOk\n"
            "GLIDEPATH ANGLE (DEGREES)\t3.00\t3.01\tDiff  0.010\xB0\n");

  // In the editor Ctrl+C is still the editor's.
  Key(W->edBlockA(), Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("10"));
}

// ---- Decoding --------------------------------------------------------------------------------

TEST_F(MainWindow, DecodeShowsTheOutcomeOnThePanelAndInTheStatusBar) {
  struct TCase {
    std::string_view Hex;
    TBlockSide Side;
    const char* Caption;
    QColor Colour;
    const char* Status;
  };
  // A good decode gets a light blue panel, a CRC or decode error a yellow one.
  const TCase cases[] = {
      {Worked, TBlockSide::sdA, "Decoding and CRC ok", QColor(166, 202, 240), "A = Ok"},
      {CrcError, TBlockSide::sdB, "CRC error", QColor(255, 255, 0), "B = CRC"},
      {RoundTripFails, TBlockSide::sdA, "Error decoding", QColor(255, 255, 0), "A = Err"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Caption);
    Paste(c.Side, c.Hex);
    // A full 80-digit block gives no count hint before it is decoded.
    EXPECT_TRUE(Panel(c.Side)->text().isEmpty());
    Decode(c.Side, c.Hex);
    EXPECT_EQ(Panel(c.Side)->text().toStdString(), c.Caption);
    EXPECT_EQ(Panel(c.Side)->palette().color(QPalette::Window), c.Colour);
    EXPECT_EQ(Status(c.Side == TBlockSide::sdA ? 1 : 2), c.Status);
    // The editor shows 40 pairs separated by single blanks.
    const std::string shown = Editor(c.Side)->Text();
    // Forty pairs with single blanks: 40 * 3 - 1 = 119 characters.
    EXPECT_EQ(shown.size(), 119u);
    EXPECT_EQ(RemoveSpaces(shown), c.Hex);
    EXPECT_EQ(shown.substr(0, 6), std::string(c.Hex.substr(0, 2)) + " " + std::string(c.Hex.substr(2, 2)) + " ");
  }
  EXPECT_TRUE(Boxes.empty());
}

TEST_F(MainWindow, DecodeOfTextNotOf80CharactersIsNotReady) {
  // 78 digits are short of any block length, so the generic decode command reports "Not ready" and
  // decodes nothing.
  Paste(TBlockSide::sdA, Worked.substr(0, 78));
  LeftClick(W->edBlockA());
  Action("acDecode")->trigger();
  EXPECT_EQ(W->pnA()->text(), QStringLiteral("Not ready"));
  EXPECT_EQ(W->pnA()->palette().color(QPalette::Window), W->palette().color(QPalette::Button));
  EXPECT_EQ(W->BlockA(), nullptr);
  EXPECT_EQ(Status(1), "");
}

TEST_F(MainWindow, ATextOfTheWrongLengthSaysHowManyDigitsItHolds) {
  struct TCase {
    std::string Text;
    const char* Panel;
    const char* ToolTip;
    bool Decodable;
  };
  const std::string block(Worked);
  // Only 76, 80 and 82 digits enable decoding; 80 needs no hint and the button's tool tip is plain
  // "Decode".
  const TCase cases[] = {
      {block.substr(0, 78), "78 of 76, 80 or 82 hex digits", "Decode: 78 of 76, 80 or 82 hex digits", false},
      {block + "1", "81 of 76, 80 or 82 hex digits", "Decode: 81 of 76, 80 or 82 hex digits", false},
      {block + "12", "82 hex digits: GBAS data set", "Decode GBAS data set", true},
      {block + "123", "83 of 76, 80 or 82 hex digits", "Decode: 83 of 76, 80 or 82 hex digits", false},
      {"1", "1 of 76, 80 or 82 hex digits", "Decode: 1 of 76, 80 or 82 hex digits", false},
      {block.substr(0, 76), "76 hex digits: GBAS block", "Decode GBAS block", true},
      {block, "", "Decode", true},
  };
  // Both sides run every case, checking each side's own Decode button.
  for (const TBlockSide side : {TBlockSide::sdA, TBlockSide::sdB}) {
    const char* button = side == TBlockSide::sdA ? "btDeA" : "btDeB";
    for (const TCase& c : cases) {
      SCOPED_TRACE(c.Panel);
      Paste(side, c.Text);
      EXPECT_EQ(FromQt(Panel(side)->text()), c.Panel);
      const QPushButton* decode = W->findChild<QPushButton*>(QString::fromLatin1(button));
      EXPECT_EQ(FromQt(decode->toolTip()), c.ToolTip);
      EXPECT_EQ(decode->isEnabled(), c.Decodable);
    }
  }
  // Emptied, the panel says nothing; decoded, it gives the verdict.
  Trigger("acClearA");
  EXPECT_TRUE(W->pnA()->text().isEmpty());
  Decode(TBlockSide::sdB, Worked);
  EXPECT_EQ(W->pnB()->text(), QStringLiteral("Decoding and CRC ok"));
}

// The panel under an editor centres its hint between its Clear and Decode
// buttons: at the window's first size no hint runs under either of them.
TEST_F(MainWindow, DigitCountHintsFitBetweenThePanelsButtons) {
  W->show();
  // The window manager may refuse the size, so the width is asserted before measuring.
  W->resize(545, 545);  // the designed first size
  QApplication::processEvents();
  ASSERT_EQ(W->width(), 545);
  const std::string block(Worked);
  for (const TBlockSide side : {TBlockSide::sdA, TBlockSide::sdB}) {
    const bool a = side == TBlockSide::sdA;
    const QPushButton* clear = W->findChild<QPushButton*>(a ? QStringLiteral("btClearA") : QStringLiteral("btClearB"));
    const QPushButton* decode = W->findChild<QPushButton*>(a ? QStringLiteral("btDeA") : QStringLiteral("btDeB"));
    for (const std::string& text : {std::string(Gbas), std::string(GbasDataSet), block.substr(0, 78), block + "123"}) {
      Paste(side, text);
      const QLabel* panel = Panel(side);
      SCOPED_TRACE(FromQt(panel->text()));
      // The hint is centred in the label's contents, so its left edge is the centre minus half the
      // text width.
      const int width = QFontMetrics(panel->font()).horizontalAdvance(panel->text());
      const int left = panel->contentsRect().center().x() - width / 2;
      // The hint must start right of the Clear button and end left of the Decode button.
      EXPECT_GT(left, clear->geometry().right());
      EXPECT_LT(left + width, decode->geometry().left());
    }
  }
}

// A GBAS block or data set beside the SBAS block of the same threshold: the
// list says which rows only one of them has, a data set's rows come after the
// CRC rows without finding marks, and they go with the data set.
TEST_F(MainWindow, GbasBlocksBesideTheirSbasTwinSayWhichRowsOnlyOneHas) {
  struct TCase {
    const char* Name;
    std::string_view A;
    std::string_view B;
    std::size_t Rows;
    std::vector<std::pair<int, const char*>> Results;  // row, result
  };
  // Each case lists row indices with their expected result; a data set's extra rows come after the
  // CRC rows.
  const TCase cases[] = {
      {"GBAS block and SBAS twin", Gbas, GbasTwin, 24, {{18, "Ok"}, {19, "only in B"}, {20, "only in B"}}},
      {"data set and SBAS twin",
       GbasDataSet,
       GbasTwin,
       27,
       {{19, "only in B"}, {24, "only in A"}, {25, "only in A"}, {26, "only in A"}}},
      {"SBAS twin and data set", GbasTwin, GbasDataSet, 27, {{20, "only in A"}, {25, "only in B"}}},
      {"data set and its block", GbasDataSet, Gbas, 27, {{19, ""}, {22, "Ok"}, {26, "only in A"}}},
      {"two data sets, FASVAL do not use", GbasDataSet, GbasDataSetNoVertical, 27, {{25, "Diff"}, {26, "Ok"}}},
  };
  // The window is shown so the list has a real viewport to paint and to measure tool tips in.
  W->resize(545, 545);
  W->show();
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    DecodePair(c.A, c.B);
    EXPECT_EQ(Status(1), "A = Ok");
    EXPECT_EQ(Status(2), "B = Ok");
    const std::vector<std::string> rows = Rows();
    ASSERT_EQ(rows.size(), c.Rows);
    for (const auto& [row, result] : c.Results) EXPECT_EQ(Cell(rows[row], 4), result) << rows[row];
    // Finding marks stay on the block's own rows; painting every row and
    // asking for its tool tips does not trip over the rows after them.
    EXPECT_NE(W->lbDiff()->RowFindings(19), nullptr);
    for (int row = ParamCount; row < ParamCountAll; ++row) EXPECT_EQ(W->lbDiff()->RowFindings(row), nullptr);
    QListView* list = W->lbDiff()->List();
    // Scrolling to the bottom and grabbing the viewport paints the last rows; the tool tips of the
    // last row's sections 1 to 3 are asked for only to see that nothing fails.
    list->scrollToBottom();
    EXPECT_FALSE(list->viewport()->grab().isNull());
    const QRect last = list->visualRect(list->model()->index(static_cast<int>(c.Rows) - 1, 0));
    for (const int section : {1, 2, 3})
      (void)W->lbDiff()->ToolTipAt(
          {SectionRect(last, W->lbDiff()->SectionWidths(), section).left() + 2, last.center().y()});
  }

  // Block A dropped: the data set's rows keep B's texts until the next
  // comparison, which has no data set and so no such rows.
  DecodePair(GbasTwin, GbasDataSet);
  W->edBlockA()->moveCursor(QTextCursor::End);
  SendKey(W->edBlockA(), Qt::Key_Backspace, QStringLiteral("\b"));
  ASSERT_EQ(W->BlockA(), nullptr);
  ASSERT_EQ(Rows().size(), 27u);
  // The 27 rows stay, holding B's FASVAL text in column 3.
  EXPECT_EQ(Rows()[25], " FASVAL/APPROACH STATUS (METERS)| |10.0 |");
  // Decoding a GBAS block in B makes a new comparison with no data set, so the list returns to 24
  // rows and HAL is empty.
  Decode(TBlockSide::sdB, Gbas);
  EXPECT_EQ(Rows().size(), 24u);
  EXPECT_EQ(Rows()[19], " HAL (METERS)| | |");
}

TEST_F(MainWindow, DecodeErrorIsReportedAndLeavesTheBlockAbsentAndTheListAsItWas) {
  // B is decoded first so the list has rows that the failed decode of A must leave alone.
  Decode(TBlockSide::sdB, Worked);
  Paste(TBlockSide::sdA, BadIdentifier);
  ASSERT_TRUE(Action("acDecodeA")->isEnabled());
  const std::vector<std::string> before = Rows();

  // The decode raises one error box and leaves the side as if it had never been decoded.
  Action("acDecodeA")->trigger();
  ASSERT_EQ(Boxes.size(), 1u);
  EXPECT_EQ(Boxes[0].Kind, TMsgDlgType::mtError);
  EXPECT_EQ(Boxes[0].Text, BadIdentifierMessage);
  EXPECT_EQ(W->BlockA(), nullptr);
  EXPECT_EQ(Status(1), "");
  EXPECT_TRUE(W->pnA()->text().isEmpty());
  EXPECT_EQ(Rows(), before);
  // The editor keeps the pasted text unformatted, without the blanks a successful decode adds.
  EXPECT_EQ(W->edBlockA()->Text(), std::string(BadIdentifier));

  // The program goes on: the next decode brings the side back in line.
  Decode(TBlockSide::sdA, Worked);
  EXPECT_EQ(Status(1), "A = Ok");
  EXPECT_EQ(Cell(Rows()[2], 4), "Ok");
}

// ---- Results through the window ------------------------------------------------------------

TEST_F(MainWindow, ResultRowsOfTypicalPairs) {
  struct TCase {
    const char* Name;
    std::string_view A;
    std::string_view B;
    int Row;
    const char* Result;
    const char* Marks;
  };
  // Row 9 is the latitude, 14 the TCH, 16 the glide path, 17 the course width; column 5 names the
  // sides whose CRC is wrong.
  const TCase cases[] = {
      {"identical good blocks", Worked, Worked, 9, "Ok", ""},
      {"latitude differs by one count", Worked, LatitudePlusOneCount, 9, "Diff  0.015 m", ""},
      {"only the latitude row carries the distance", Worked, LatitudePlusOneCount, 10, "Ok", ""},
      {"TCH in feet against metres", Worked, TchMetres, 14, "Diff  0.033 ft", ""},
      {"course width 105 against 106", Worked, CourseWidth106, 17, "Diff  2.000 m", ""},
      {"glide path with degree sign", Worked, GlidePath301, 16, "Diff  0.010\xB0", ""},
      {"same wrong CRC in both", CrcError, CrcError, 23, "Ok", "AB"},
      {"wrong CRC in B only", Worked, CrcError, 22, "Ok", "B"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    DecodePair(c.A, c.B);
    const std::vector<std::string> rows = Rows();
    ASSERT_EQ(rows.size(), 24u);
    EXPECT_EQ(Cell(rows[static_cast<std::size_t>(c.Row)], 4), c.Result);
    EXPECT_EQ(Cell(rows[static_cast<std::size_t>(c.Row)], 5), c.Marks);
  }
}

TEST_F(MainWindow, IdenticalGoodBlocksAreOkInEveryRow) {
  DecodePair(RealLsgc, RealLsgc);
  const std::vector<std::string> rows = Rows();
  ASSERT_EQ(rows.size(), 24u);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    // Row 21 is skipped: in a 24-row SBAS list it is an empty string.
    if (i == 21) continue;
    EXPECT_EQ(Cell(rows[i], 4), "Ok") << rows[i];
  }
  EXPECT_EQ(rows[21], "");
}

TEST_F(MainWindow, RestrictedBlockBesideANormalOneGetsNoVerdicts) {
  DecodePair(Worked, Restricted);
  for (const std::string& row : Rows()) {
    if (row.empty()) continue;
    EXPECT_EQ(Cell(row, 4), "") << row;
    EXPECT_FALSE(Cell(row, 2).empty()) << row;
    EXPECT_EQ(Cell(row, 3), "???") << row;
  }
}

TEST_F(MainWindow, NumbersKeepTheFullStopUnderACommaLocale) {
  std::vector<std::string> rows;
  std::vector<std::string> tch;
  {
    // The German locale is active only inside this scope; the rows are copied out before it ends
    // and checked afterwards.
    const TGermanLocale german;
    ASSERT_TRUE(german.Active()) << GermanLocaleMissing;
    DecodePair(Worked, LatitudePlusOneCount);
    rows = Rows();
    DecodePair(Worked, TchMetres);
    tch = Rows();
  }

  // The numbers keep a full stop, not a comma, for distances, latitude and TCH.
  EXPECT_EQ(Cell(rows[9], 4), "Diff  0.015 m");
  EXPECT_EQ(Cell(rows[11], 2), "50.3");
  EXPECT_EQ(Cell(tch[14], 3), "15.25");
  EXPECT_EQ(Cell(tch[14], 4), "Diff  0.033 ft");
}

// ---- Reset, modified mark, closing -----------------------------------------------------------

TEST_F(MainWindow, ResetOfSideAKeepsOnlyBlockBsTexts) {
  DecodePair(Worked, CourseWidth106);
  // Both sides decoded well, so the modified mark is set before the reset.
  ASSERT_EQ(Status(0), "*");
  // Resetting A leaves B's values in column 3 and clears the mark, the save action, the title's
  // file name and the pair CRC.
  W->ResetBlock(TBlockSide::sdA);

  EXPECT_EQ(W->BlockA(), nullptr);
  EXPECT_NE(W->BlockB(), nullptr);
  EXPECT_FALSE(W->BlockAShown());
  const std::vector<std::string> rows = Rows();
  ASSERT_EQ(rows.size(), 24u);
  EXPECT_EQ(rows[17], " COURSE WIDTH (METERS)| |106.00 |");
  // Row 21 now holds empty cells rather than the empty string of a full list.
  EXPECT_EQ(rows[21], " | | |");
  EXPECT_EQ(rows[23], " SUPPLIED CRC VALUE| |E0142506 |");
  EXPECT_EQ(W->windowTitle().toStdString(), Desc);
  EXPECT_EQ(Status(0), " ");
  EXPECT_FALSE(Action("acSave")->isEnabled());
  EXPECT_EQ(W->PairCrc(), 0);
}

TEST_F(MainWindow, DeletingOneDigitOfADecodedBlockDropsThatSide) {
  DecodePair(Worked, Worked);
  THexEditor* ed = W->edBlockA();
  ed->moveCursor(QTextCursor::End);
  // One digit fewer than 80 drops A at once: its block, status and column 2 are emptied.
  SendKey(ed, Qt::Key_Backspace, QStringLiteral("\b"));

  EXPECT_EQ(W->BlockA(), nullptr);
  EXPECT_EQ(W->pnA()->text(), QStringLiteral("79 of 76, 80 or 82 hex digits"));
  EXPECT_EQ(Status(1), "");
  EXPECT_EQ(Cell(Rows()[2], 2), "");
  EXPECT_EQ(Cell(Rows()[2], 3), "ABCD");
  EXPECT_FALSE(Action("acSave")->isEnabled());

  // Back to 80 digits: decode is offered again, but nothing resets or decodes by itself.
  SendKey(ed, Qt::Key_B, QStringLiteral("B"));
  EXPECT_TRUE(Action("acDecodeA")->isEnabled());
  EXPECT_EQ(W->BlockA(), nullptr);
}

TEST_F(MainWindow, ModifiedMarkFollowsNewPairsAndEnablesSave) {
  // One side alone does not mark the pair as modified.
  Decode(TBlockSide::sdA, Worked);
  EXPECT_EQ(Status(0), " ");
  Decode(TBlockSide::sdB, Worked);
  EXPECT_EQ(Status(0), "*");
  EXPECT_TRUE(W->Modified());
  EXPECT_TRUE(Action("acSave")->isEnabled());

  // Pasting over B drops it first; a pair that did not both decode well is
  // not a modified comparison.
  Decode(TBlockSide::sdB, CrcError);
  EXPECT_EQ(Status(0), " ");
  EXPECT_FALSE(Action("acSave")->isEnabled());
  Decode(TBlockSide::sdB, Worked);
  EXPECT_EQ(Status(0), "*");

  EXPECT_TRUE(Boxes.empty());
  // Answer No discards the pair when New asks, so exactly one box is recorded.
  Answer = QMessageBox::No;  // discarded when asked
  Action("acNew")->trigger();
  EXPECT_EQ(Boxes.size(), 1u);
  EXPECT_EQ(Status(0), " ");
  EXPECT_FALSE(Action("acSave")->isEnabled());
  EXPECT_TRUE(W->edBlockA()->Text().empty());
  EXPECT_TRUE(W->edBlockB()->Text().empty());
  EXPECT_EQ(W->windowTitle().toStdString(), Desc);

  // After a reset the same pair counts as new again.
  DecodePair(Worked, Worked);
  EXPECT_EQ(Status(0), "*");
}

TEST_F(MainWindow, ClosingAsksOnlyForAModifiedPairAndYesClosesOnlyOnceTheFileIsWritten) {
  const std::string file = Path("closing.txt");
  struct TCase {
    const char* Name;
    QMessageBox::StandardButton Answer;
    std::optional<std::string> Chosen;  // the Save As dialog's answer
    bool Closes;
  };
  // The cases run in order on the same pair: Cancel and Yes with a cancelled dialog keep the
  // window, No closes without saving, Yes with a chosen file writes and closes.
  const TCase cases[] = {
      {"cancel", QMessageBox::Cancel, file, false},
      {"yes, dialog cancelled", QMessageBox::Yes, std::nullopt, false},
      {"no", QMessageBox::No, file, true},
      {"yes, file written", QMessageBox::Yes, file, true},
  };
  DecodePair(Worked, GlidePath301);
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    Boxes.clear();
    Answer = c.Answer;
    Choose = c.Chosen;
    // close returns whether the window accepted closing; every case first asks the one question.
    EXPECT_EQ(W->close(), c.Closes);
    ASSERT_EQ(Boxes.size(), 1u);
    EXPECT_EQ(Boxes[0].Kind, TMsgDlgType::mtConfirmation);
    EXPECT_EQ(Boxes[0].Text, "Save comparison file before closing?");
    EXPECT_EQ(Boxes[0].Buttons, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    // Only the Yes that closes has written the comparison file.
    EXPECT_EQ(FileExists(file), c.Closes && c.Answer == QMessageBox::Yes);
  }
  EXPECT_EQ(W->FileName(), file);
  EXPECT_FALSE(W->Modified());
}

TEST_F(MainWindow, NewAndCloseComparisonAskAsClosingTheWindowDoes) {
  struct TCase {
    QMessageBox::StandardButton Answer;
    bool DialogChooses;  // the Save As dialog's answer: a file, or cancelled
    bool Discarded;
  };
  const TCase cases[] = {
      {QMessageBox::Cancel, true, false},
      {QMessageBox::Yes, false, false},
      {QMessageBox::No, true, true},
      {QMessageBox::Yes, true, true},
  };
  // Every case writes to its own numbered file so FileExists does not see an earlier case's file.
  int n = 0;
  for (const char* command : {"acNew", "acClose"}) {
    for (const TCase& c : cases) {
      const std::string file = Path("pair" + std::to_string(++n) + ".txt");
      SCOPED_TRACE(std::string(command) + " answered " + std::to_string(c.Answer) + ", " + file);
      DecodePair(Worked, GlidePath301);
      ASSERT_TRUE(W->Modified());
      Boxes.clear();
      Answer = c.Answer;
      // Choose is what the Save As dialog returns; nullopt stands for a cancelled dialog.
      Choose = c.DialogChooses ? std::optional<std::string>(file) : std::nullopt;
      Trigger(command);
      ASSERT_EQ(Boxes.size(), 1u);
      EXPECT_EQ(Boxes[0].Kind, TMsgDlgType::mtConfirmation);
      EXPECT_EQ(Boxes[0].Text, "Save comparison file before closing?");
      EXPECT_EQ(Boxes[0].Buttons, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
      // A file is written only when the answer is Yes and the dialog chose one.
      EXPECT_EQ(FileExists(file), c.Answer == QMessageBox::Yes && c.DialogChooses);
      if (c.Discarded) {
        EXPECT_EQ(W->BlockA(), nullptr);
        EXPECT_TRUE(W->edBlockB()->Text().empty());
        EXPECT_FALSE(W->Modified());
        EXPECT_EQ(W->windowTitle().toStdString(), Desc);
      } else {
        EXPECT_NE(W->BlockA(), nullptr);
        EXPECT_EQ(RemoveSpaces(W->edBlockB()->Text()), GlidePath301);
        EXPECT_TRUE(W->Modified());
        EXPECT_EQ(Status(0), "*");
      }
    }
  }
  // An unmodified pair is closed without a question.
  DecodePair(Worked, GlidePath301);
  // After Save As the editors match the file, so Close needs no question.
  Choose = Path("saved.txt");
  Trigger("acSaveAs");
  Boxes.clear();
  Trigger("acClose");
  EXPECT_TRUE(Boxes.empty());
  EXPECT_EQ(W->BlockA(), nullptr);
}

// Whatever an editor holds that the current file does not is asked about:
// one block alone, or text that was only typed.
TEST_F(MainWindow, ClosingAsksAboutAnyTextTheFileDoesNotHold) {
  struct TCase {
    const char* Name;
    std::function<void()> Fill;
    bool Asks;
  };
  // Each case fills a fresh window; Asks says whether Exit or New must ask before closing.
  const TCase cases[] = {
      {"nothing typed", [] {}, false},
      {"block A alone", [this] { Decode(TBlockSide::sdA, Worked); }, true},
      {"block B alone", [this] { Decode(TBlockSide::sdB, Worked); }, true},
      {"digits typed into B, not decoded", [this] { Paste(TBlockSide::sdB, "0016"); }, true},
      {"a saved pair",
       [this] {
         DecodePair(Worked, GlidePath301);
         Choose = Path("saved.txt");
         Trigger("acSaveAs");
       },
       false},
      {"a saved pair, one digit typed since",
       [this] {
         DecodePair(Worked, GlidePath301);
         Choose = Path("saved.txt");
         Trigger("acSaveAs");
         Editor(TBlockSide::sdB)->moveCursor(QTextCursor::End);
         SendKey(Editor(TBlockSide::sdB), Qt::Key_Backspace, QString());
       },
       true},
  };
  for (const TCase& c : cases) {
    for (const char* command : {"acExit", "acNew"}) {
      SCOPED_TRACE(std::string(c.Name) + ", " + command);
      // A fresh window per case and command so no text from the last pass counts.
      MakeWindow();
      // Yes while filling lets a Save As replace the file written by an earlier case.
      Answer = QMessageBox::Yes;  // a file of the last case is replaced
      c.Fill();
      Boxes.clear();
      // Cancel answers the close question so the window stays and the boxes can be counted.
      Answer = QMessageBox::Cancel;
      Trigger(command);
      ASSERT_EQ(Boxes.size(), c.Asks ? 1u : 0u);
      if (c.Asks) {
        EXPECT_EQ(Boxes[0].Text, "Save comparison file before closing?");
      }
    }
  }
  // Yes with one block cannot write a comparison file: the window stays open.
  MakeWindow();
  W->show();
  Decode(TBlockSide::sdA, Worked);
  Answer = QMessageBox::Yes;
  Boxes.clear();
  EXPECT_FALSE(W->close());
  // The first box is the close question, the second says the blocks are not ready, and the window
  // stays open with A kept.
  ASSERT_EQ(Boxes.size(), 2u);
  EXPECT_EQ(Boxes[1].Text, "Data Blocks not ready!");
  EXPECT_NE(W->BlockA(), nullptr);
}

// ---- Settings ----------------------------------------------------------------------------------

// The window's settings through the test's settings store (a temporary
// folder for the whole test run).
class MainWindowSettings : public ::testing::Test {
 protected:
  // The store is cleared before each test so no earlier test's values are read, and after each so
  // none are left behind.
  void SetUp() override { OpenUserSettings()->clear(); }
  void TearDown() override { OpenUserSettings()->clear(); }

  // The store is synced so that a window built afterwards reads the value.
  static void Store(const char* key, const QVariant& value) {
    const std::unique_ptr<QSettings> store = OpenUserSettings();
    store->setValue(QString::fromLatin1(key), value);
    store->sync();
  }
};

TEST_F(MainWindowSettings, StoredPlacementFolderAndReportPreferencesAreApplied) {
  Store("1.0/Window/Left", 30);
  Store("1.0/Window/Top", 40);
  Store("1.0/Window/Width", 600);
  Store("1.0/Window/Height", 480);
  Store("1.0/General/PaperSize", "Legal");
  Store("1.0/General/OpenPDF", 0);
  Store("1.0/Files/SavePath", "/data/fas");
  const TfoMain w;
  // The test screen has room for it (placements off the screen: DialogSizes).
  ASSERT_GE(QGuiApplication::primaryScreen()->availableGeometry().height(), 40 + 480 + 60);
  EXPECT_EQ(w.pos(), QPoint(30, 40));
  EXPECT_EQ(w.size(), QSize(600, 480));
  EXPECT_EQ(w.PaperSize(), "Legal");
  EXPECT_FALSE(w.OpenPDF());
  // The folder ends with the platform's own separator.
#ifdef _WIN32
  EXPECT_EQ(w.SavePath(), "/data/fas\\");
#else
  // The stored folder gets the platform's separator added at its end.
  EXPECT_EQ(w.SavePath(), "/data/fas/");
#endif
}

TEST_F(MainWindowSettings, FirstRunTakesTheDefaults) {
  // With an empty store the window takes its defaults: position 100,100, size 550 by 500, A4
  // paper, OpenPDF on and no folder.
  const TfoMain w;
  // The test screen has room for them (a small or scaled one: KeepWindowInArea).
  ASSERT_GE(QGuiApplication::primaryScreen()->availableGeometry().height(), 100 + 500 + 60);
  EXPECT_EQ(w.pos(), QPoint(100, 100));
  EXPECT_EQ(w.size(), QSize(550, 500));
  EXPECT_EQ(w.PaperSize(), "A4");
  EXPECT_TRUE(w.OpenPDF());
  EXPECT_EQ(w.SavePath(), "");
}

TEST_F(MainWindowSettings, AStoreThatCannotBeReadLeavesTheDesign) {
#ifdef _WIN32
  // On Windows GTEST_SKIP returns from the test, so nothing below runs there.
  GTEST_SKIP() << "the store is the registry, whose key only an access list could make unreadable";
#endif
  // A folder where the store's file should be cannot be read as one.
  const QString file = OpenUserSettings()->fileName();
  // The store's file is replaced by a folder of the same name, which cannot be read as settings.
  QFile::remove(file);
  ASSERT_TRUE(QDir().mkpath(file));
  {
    const TfoMain w;
    // The window keeps its designed 545 by 545 and empty preferences, unlike the defaults of a
    // first run.
    EXPECT_EQ(w.size(), QSize(545, 545));
    EXPECT_EQ(w.PaperSize(), "");
    EXPECT_FALSE(w.OpenPDF());
    EXPECT_EQ(w.SavePath(), "");
  }  // closing without a readable store is silent
  // The folder is removed again so later tests can use the store's file.
  ASSERT_TRUE(QDir().rmdir(file));
}

TEST_F(MainWindowSettings, ClosingWritesPlacementAndLastFolderOnly) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const std::string empty = dir.filePath(QStringLiteral("empty.txt")).toStdString();
  // An empty file, so opening it changes no block, only the dialogs' folder.
  SaveFileAtomic(empty, "");
  {
    TfoMain w;
    // A negative left edge is written back as it is.
    w.move(-20, 35);
    w.resize(640, 470);
    // Opening an empty file changes nothing but the folder of the dialogs.
    w.SetFileDialogRunner([&empty](const TFileDialogSettings&) { return std::optional<std::string>(empty); });
    w.findChild<QAction*>(QStringLiteral("acOpen"))->trigger();
    // The folder of the opened file, with a trailing slash, becomes the save path.
    ASSERT_EQ(w.SavePath(), dir.path().toStdString() + "/");
  }
  // Read after the window's destruction, which is when the settings are written.
  const std::unique_ptr<QSettings> store = OpenUserSettings();
  EXPECT_EQ(store->value(QStringLiteral("1.0/Window/Left")).toInt(), -20);
  EXPECT_EQ(store->value(QStringLiteral("1.0/Window/Top")).toInt(), 35);
  EXPECT_EQ(store->value(QStringLiteral("1.0/Window/Width")).toInt(), 640);
  EXPECT_EQ(store->value(QStringLiteral("1.0/Window/Height")).toInt(), 470);
  EXPECT_EQ(store->value(QStringLiteral("1.0/Files/SavePath")).toString().toStdString(),
            dir.path().toStdString() + "/");
  // Paper size and OpenPDF are not written at closing.
  EXPECT_FALSE(store->contains(QStringLiteral("1.0/General/PaperSize")));
  EXPECT_FALSE(store->contains(QStringLiteral("1.0/General/OpenPDF")));
}

// ---- Layout and the real message box ----------------------------------------------------------

TEST_F(MainWindow, BlockGroupBoxesShareTheWidthAndANarrowWindowHidesTheResultColumn) {
  W->show();
  // 601 pixels wide: the client width splits with A getting half rounded down and B the rest.
  W->resize(601, 500);
  QApplication::processEvents();
  const int client = W->pnBlocs()->width();
  EXPECT_EQ(W->gbA()->width(), client / 2);
  EXPECT_EQ(W->gbB()->width(), client - client / 2);
  EXPECT_GT(W->lbDiff()->SectionWidths()[3], 0);

  // At 400 pixels the results list has no room for the result column, so its width is zero.
  W->resize(400, 500);
  QApplication::processEvents();
  EXPECT_LE(W->lbDiff()->SectionWidths()[3], 0);
  EXPECT_EQ(W->lbDiff()->Header()->sectionSize(3), 0);

  W->resize(700, 500);
  QApplication::processEvents();
  // At 700 pixels the result column takes the viewport width minus section 0 and 180 pixels.
  EXPECT_EQ(W->lbDiff()->SectionWidths()[3],
            W->lbDiff()->List()->viewport()->width() - W->lbDiff()->Header()->sectionSize(0) - 180);
}

TEST(MainWindowMessageBox, IsModalAtTheWindowsCornerPlus100) {
  TfoMain w;
  w.move(60, 40);
  w.show();
  QPoint seen;
  QString text;
  // The zero timer fires inside ShowMsg's modal loop, records the box's position and text, and
  // accepts it so ShowMsg returns.
  QTimer::singleShot(0, [&] {
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
      seen = box->pos();
      text = box->text();
      box->accept();
    }
  });
  w.ShowMsg("Data Blocks not ready!", TMsgDlgType::mtInformation);
  EXPECT_EQ(text, QStringLiteral("Data Blocks not ready!"));
  // The real box sits at the window frame's corner plus 100 pixels, as the recorded boxes do.
  EXPECT_EQ(seen, w.frameGeometry().topLeft() + QPoint(100, 100));
}

// ---- Rules behind the window ------------------------------------------------------------------

TEST(EditorChangeRules, OnlyABlocksLengthOfHexDigitsEnablesDecodeAndOnlyOtherLengthsReset) {
  const std::string block(Worked);
  // The 80 digits spread over line breaks and blanks, which do not count as characters.
  std::string spread = block.substr(0, 40) + "\r\n " + block.substr(40, 20) + "  \n" + block.substr(60);
  std::string withTab = spread;
  // A tab does count, so this text is 81 characters and resets a shown side.
  withTab.insert(10, "\t");
  std::string withG = block;
  withG[5] = 'G';
  std::string lower = block;
  lower[0] = 'a';
  std::string gbasWithG(Gbas);
  gbasWithG[3] = 'G';
  struct TCase {
    const char* Name;
    std::string Text;
    bool Shown;
    bool Decode;
    TPanelState Panel;
    bool Reset;
  };
  // Reset happens only for a shown side whose text is no block length; a G makes the panel NonHex
  // without reset, and lower case still decodes.
  const TCase cases[] = {
      {"80 digits over lines and blanks", spread, true, true, TPanelState::Neutral, false},
      {"lower-case digits", lower, false, true, TPanelState::Neutral, false},
      {"a tab counts as a character", withTab, true, false, TPanelState::Neutral, true},
      {"80 characters with a G", withG, true, false, TPanelState::NonHex, false},
      {"79 digits, side shown", block.substr(1), true, false, TPanelState::Neutral, true},
      {"79 digits, side not shown", block.substr(1), false, false, TPanelState::Neutral, false},
      {"empty", "", false, false, TPanelState::Neutral, false},
      {"76 digits: a GBAS block", std::string(Gbas), true, true, TPanelState::Neutral, false},
      {"82 digits: a GBAS data set", std::string(GbasDataSet), true, true, TPanelState::Neutral, false},
      {"76 characters with a G", gbasWithG, true, false, TPanelState::NonHex, false},
      {"77 digits, side shown", std::string(Gbas) + "0", true, false, TPanelState::Neutral, true},
      {"83 digits, side shown", std::string(GbasDataSet) + "0", true, false, TPanelState::Neutral, true},
  };
  for (const TCase& c : cases) {
    const TEditorChange r = EditorChangeOf(c.Text, c.Shown);
    EXPECT_EQ(r.DecodeEnabled, c.Decode) << c.Name;
    EXPECT_EQ(r.Panel, c.Panel) << c.Name;
    EXPECT_EQ(r.Reset, c.Reset) << c.Name;
  }
  EXPECT_EQ(PanelCaption(TPanelState::NonHex), "Non-Hex characters");

  // What the count says is what a decode would see: blanks and line breaks do not count.
  EXPECT_EQ(DigitCountText(spread.substr(0, 50)), "47 of 76, 80 or 82 hex digits");
  EXPECT_EQ(DigitCountText(spread), "");
  EXPECT_EQ(DigitCountText(" \r\n"), "");
  EXPECT_EQ(DigitCountText(withTab), "81 of 76, 80 or 82 hex digits");
  // Blanks and line breaks inside a data set still leave 82 digits, so the hint names the kind.
  EXPECT_EQ(DigitCountText(std::string(GbasDataSet).insert(40, " \r\n")), "82 hex digits: GBAS data set");
  EXPECT_EQ(PanelColour(TPanelState::NonHex), TPanelColour::Yellow);
}

TEST(PopupRules, TargetAndEnabledCommandsFollowTheOpeningEditor) {
  const std::string block(Worked);
  TPopupInput rightClickB;
  // Tag 20 is B's editor, so the popup targets B; A's selection does not enable Copy or Cut.
  rightClickB.Tag = 20;
  rightClickB.TextA = "12";
  rightClickB.SelectionA = true;
  rightClickB.TextB = block;
  TPopupState s = PopupStateOf(rightClickB);
  EXPECT_TRUE(s.TargetB);
  EXPECT_FALSE(s.TargetA);
  EXPECT_FALSE(s.Copy);
  EXPECT_FALSE(s.Cut);
  EXPECT_FALSE(s.Paste);
  // Clear and Decode follow B's 80 characters.
  EXPECT_TRUE(s.Clear);
  EXPECT_TRUE(s.Decode);

  // Decode Block tests the length only, not the digits.
  rightClickB.TextB = std::string(80, 'Z');
  rightClickB.SelectionB = true;
  rightClickB.ClipboardHasText = true;
  s = PopupStateOf(rightClickB);
  EXPECT_TRUE(s.Decode);
  EXPECT_TRUE(s.Copy);
  EXPECT_TRUE(s.Cut);
  EXPECT_TRUE(s.Paste);

  // A GBAS block's and a data set's lengths too, and no length between.
  for (const std::size_t length : {75, 76, 77, 81, 82, 83}) {
    rightClickB.TextB = std::string(length, '0');
    EXPECT_EQ(PopupStateOf(rightClickB).Decode, length == 76 || length == 82) << length;
  }

  TPopupInput emptyA;
  emptyA.Tag = 10;
  emptyA.SelectionA = true;
  // A selection in an empty A enables neither Copy, Clear nor Decode.
  s = PopupStateOf(emptyA);
  EXPECT_TRUE(s.TargetA);
  EXPECT_FALSE(s.Copy);
  EXPECT_FALSE(s.Clear);
  EXPECT_FALSE(s.Decode);

  // Opened from elsewhere: no target, Clear keeps its state.
  TPopupInput elsewhere;
  // Opened from elsewhere, no side is targeted and Clear stays as the window had it.
  elsewhere.ClearEnabled = false;
  s = PopupStateOf(elsewhere);
  EXPECT_FALSE(s.TargetA || s.TargetB || s.Copy || s.Decode || s.Clear);
}

TEST(WindowRules, HintsTitleSplitAndClosing) {
  // The hint splits at the first bar: the short part before it, the long part after; without a bar
  // the long hint is the whole text.
  EXPECT_EQ(ShortHint("Open|Open file"), "Open");
  EXPECT_EQ(LongHint("Open|Open file"), "Open file");
  EXPECT_EQ(LongHint("Cut selected text"), "Cut selected text");
  EXPECT_EQ(ShortHint("a|b|c"), "a");
  EXPECT_EQ(LongHint("a|b|c"), "b|c");

  EXPECT_EQ(CaptionText(Desc, ""), Desc);
  // The title adds the file's name in brackets, without its folder.
  EXPECT_EQ(CaptionText(Desc, "/home/u/EFHK 04L.txt"), std::string(Desc) + " [EFHK 04L.txt]");
#ifdef _WIN32
  EXPECT_EQ(CaptionText(Desc, "C:\\Data\\x.y.txt"), std::string(Desc) + " [x.y.txt]");
#else
  // A backslash is part of a file name here, not a folder separator.
  EXPECT_EQ(CaptionText(Desc, "/home/u/a\\b.txt"), std::string(Desc) + " [a\\b.txt]");
#endif

  // 529 pixels split as 264 for A and 265 for B, the odd pixel going to B.
  EXPECT_EQ(SplitBlocs(529).WidthA, 264);
  EXPECT_EQ(SplitBlocs(529).WidthB, 265);

  struct TCloseCase {
    bool Modified;
    const char* TextA;
    const char* TextB;
    const char* SavedA;
    const char* SavedB;
    bool Asks;
  };
  // Without the modified mark, the question is asked whenever an editor's text, with blanks and
  // line breaks dropped and upper-cased, differs from the saved text.
  const TCloseCase closing[] = {
      {false, "", "", "", "", false},                 // nothing at all
      {true, "AB", "CD", "AB", "CD", true},           // a pair that changed
      {false, "00 16", "", "", "", true},             // one block, no file
      {false, "", "0016", "", "", true},              // typed into B
      {false, "ab cd\n", "12", "ABCD", "12", false},  // the file's texts, as the editor shows them
      {false, "ABCE", "12", "ABCD", "12", true},      // a digit changed since
      {false, "", "12", "ABCD", "12", true},          // A emptied since
  };
  for (const TCloseCase& c : closing) {
    EXPECT_EQ(CloseQuestionNeeded(c.Modified, c.TextA, c.TextB, c.SavedA, c.SavedB), c.Asks)
        << c.TextA << "|" << c.TextB << "|" << c.SavedA << "|" << c.SavedB;
  }
  // Yes allows closing only once the file was written, No always allows it, Cancel never.
  EXPECT_TRUE(CloseAllowed(TCloseAnswer::Yes, true));
  EXPECT_FALSE(CloseAllowed(TCloseAnswer::Yes, false));
  EXPECT_TRUE(CloseAllowed(TCloseAnswer::No, false));
  EXPECT_FALSE(CloseAllowed(TCloseAnswer::Cancel, true));
}

}  // namespace
