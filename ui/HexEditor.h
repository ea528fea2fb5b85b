#pragma once

#include <QPlainTextEdit>

#include <string>

// The editor of one hex data block. Typed text goes through the key filter;
// text the editor would otherwise take in by itself (its paste keys, a middle
// click, drag and drop) is handed to the window instead, which filters it
// like a paste command. So only hex digits and blanks can reach the editor.

// The key filter for one typed character: a..z become upper case; anything
// that is then not 0..9, A..F or a blank gives 0 (the character is dropped).
char HexKeyFilter(char ch);

// Typed text after the key filter, character by character.
QString FilterTypedText(const QString& text);

class THexEditor final : public QPlainTextEdit {
  Q_OBJECT

 public:
  // Tag: 10 for editor A, 20 for editor B (kept as the "tag" property).
  THexEditor(int tag, QWidget* parent = nullptr);

  // The editor's text as single-byte text; characters outside Latin-1 read as "?".
  std::string Text() const;
  // The selected text as single-byte text, line breaks as "\n".
  std::string SelectedText() const;
  int Tag() const;

 signals:
  // A left click into the editor.
  void clicked();
  // The editor's own paste, copy and cut keys (Ctrl+V, Shift+Insert, ...).
  void pasteKeyPressed();
  void copyKeyPressed();
  void cutKeyPressed();
  // Text offered by the built-in paste, a middle click or a drop; the editor
  // does not insert it itself.
  void insertRequested(const QString& text);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void inputMethodEvent(QInputMethodEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  bool canInsertFromMimeData(const QMimeData* source) const override;
  void insertFromMimeData(const QMimeData* source) override;
};
