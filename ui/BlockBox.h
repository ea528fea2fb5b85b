#pragma once

#include <QGroupBox>

#include "compare/CompareEngine.h"

class QColor;
class QLabel;
class QPushButton;
class TFindingsLine;
class THexEditor;

// The panel of one block: the group box "Hex Data Block A" (or B) with the
// block's hex editor, the verdict panel holding the Clear and Decode buttons,
// and the findings line. The window owns the commands; the panel only lays
// out its parts and keeps the box's letter to the editor.
class TBlockBox final : public QGroupBox {
  Q_OBJECT

 public:
  TBlockBox(TBlockSide side, QWidget* parent = nullptr);

  THexEditor* Editor() const { return FEditor; }
  QLabel* Verdict() const { return FVerdict; }
  QPushButton* ClearButton() const { return FClear; }
  QPushButton* DecodeButton() const { return FDecode; }
  TFindingsLine* Findings() const { return FFindings; }

  // The verdict panel's text on a background of Colour.
  void SetVerdict(const QString& text, const QColor& colour);

 protected:
  // The box's letter (Alt+A, Alt+B) puts the cursor into its editor, not onto
  // whatever part of the panel had the focus last, so that a paste after it
  // goes into this block.
  bool event(QEvent* event) override;

 private:
  THexEditor* FEditor = nullptr;
  QLabel* FVerdict = nullptr;
  QPushButton* FClear = nullptr;
  QPushButton* FDecode = nullptr;
  TFindingsLine* FFindings = nullptr;
};
