#pragma once

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "store/Settings.h"
#include "ui/HexEditor.h"
#include "ui/MainWindow.h"
#include "ui/QtText.h"

// The main window for the widget tests, with its message boxes and file
// dialogs answered by the test.

// A message box the window asked for.
struct TShownBox {
  TMsgDlgType Kind;
  std::string Text;  // UTF-8
  QMessageBox::StandardButtons Buttons;
  QPoint TopLeft;
  QMessageBox::StandardButton Default = QMessageBox::NoButton;  // NoButton: the toolkit's choice
};

// A left click into an editor, as the mouse delivers it (to the viewport).
inline void LeftClick(THexEditor* editor) {
  const QPointF at(5, 5);
  QMouseEvent press(QEvent::MouseButtonPress, at, editor->viewport()->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
  QCoreApplication::sendEvent(editor->viewport(), &press);
  QMouseEvent release(QEvent::MouseButtonRelease, at, editor->viewport()->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                      Qt::NoModifier);
  QCoreApplication::sendEvent(editor->viewport(), &release);
}

// A window made with a clean settings store and an empty clipboard, and a
// temporary folder for the files. Every message box is recorded and answered
// with Answer; every file dialog is recorded and answered with Choose
// (nothing: cancelled).
class TWindowFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(Dir.isValid());
    OpenUserSettings()->clear();
    QGuiApplication::clipboard()->clear();
    MakeWindow();
  }

  // A new window in place of the current one; the recorded boxes and dialogs stay.
  virtual void MakeWindow() {
    W = std::make_unique<TfoMain>();
    W->SetMessageBoxRunner([this](TMsgDlgType kind, const std::string& text, QMessageBox::StandardButtons buttons,
                                  QMessageBox::StandardButton defaultButton, QPoint topLeft) {
      Boxes.push_back({kind, text, buttons, topLeft, defaultButton});
      return Answer;
    });
    W->SetFileDialogRunner([this](const TFileDialogSettings& settings) {
      Dialogs.push_back(settings);
      return Choose;
    });
  }

  QAction* Action(const char* name) const {
    auto* a = W->findChild<QAction*>(QString::fromLatin1(name));
    EXPECT_NE(a, nullptr) << name;
    return a;
  }
  void Trigger(const char* name) const {
    QAction* a = Action(name);
    if (a != nullptr) a->trigger();
  }
  THexEditor* Editor(TBlockSide side) const { return side == TBlockSide::sdA ? W->edBlockA() : W->edBlockB(); }
  std::string Status(int panel) const { return FromQt(W->StatusPanel(panel)->text()); }

  // Clicks into the side's editor and pastes Text through the clipboard command.
  void Paste(TBlockSide side, std::string_view text) {
    LeftClick(Editor(side));
    QGuiApplication::clipboard()->setText(ToQt(text));
    Trigger("acPaste");
  }
  // Pastes Hex into the side's editor and decodes it, as a user does.
  void Decode(TBlockSide side, std::string_view hex) {
    Paste(side, hex);
    Trigger(side == TBlockSide::sdA ? "acDecodeA" : "acDecodeB");
  }

  // Paths in the temporary folder (names and paths are UTF-8); the folder
  // with a trailing separator.
  std::string Path(std::string_view name) const { return QtToUtf8(Dir.filePath(Utf8ToQt(name))); }
  std::string Folder() const { return QtToUtf8(Dir.path()) + "/"; }

  QTemporaryDir Dir;
  std::unique_ptr<TfoMain> W;
  std::vector<TShownBox> Boxes;
  QMessageBox::StandardButton Answer = QMessageBox::Ok;
  std::vector<TFileDialogSettings> Dialogs;
  std::optional<std::string> Choose;
};
