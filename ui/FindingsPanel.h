#pragma once

#include <QColor>
#include <QLabel>
#include <QRect>
#include <QString>

#include <array>
#include <string>
#include <vector>

#include "findings/FasFindings.h"
#include "ui/ResultsList.h"

class QFrame;
class QPainter;

// The window's view of the findings (findings/FasFindings): a line under each
// block's verdict panel, the marks of the rows concerned in the results list,
// and the findings column of the import list. What the line says is decided
// by the plain functions below; the widgets only show it.

// ---- What the findings line says ------------------------------------------------------

// The colour of a severity: errors red, warnings dark orange, notes blue.
QColor FindingColour(TFindingSeverity severity);

// The findings line of a side, rich text: "Findings: " and the count of each
// severity in its colour, then " (1 only in A)" in bold when the side has
// findings whose codes the other block lacks. "Findings: none" when there are
// none; empty when the side has no block. Side: 'A' or 'B'. Other: the other
// block's findings, or null when it has no block.
QString FindingsLineText(char side, const std::vector<TFinding>* findings, const std::vector<TFinding>* other);

// The whole list, rich text, for the tool tip and the click: one line per
// finding in its colour ("warning W-GPA (row 16): ..."), those the other block
// lacks marked "only in A" in bold. Empty when there are no findings.
QString FindingsListText(char side, const std::vector<TFinding>& findings, const std::vector<TFinding>* other);

// The number of findings of Findings whose code Other lacks (0 without Other).
int OnlyHereCount(const std::vector<TFinding>& findings, const std::vector<TFinding>* other);

// ---- The findings line ---------------------------------------------------------------------

// lbFindingsA / lbFindingsB: the findings line under a verdict panel. Hovering
// shows the full list as a tool tip; a click shows it in a popup that stays
// until the next click anywhere or Esc. While it has a list the line is in
// the Tab order, and Enter, Space or Down opens the popup by keyboard.
class TFindingsLine final : public QLabel {
  Q_OBJECT

 public:
  // Side: 'A' or 'B'.
  explicit TFindingsLine(char side, QWidget* parent = nullptr);

  // The findings of the side's block, or null without a block; Other as for FindingsLineText.
  void SetFindings(const std::vector<TFinding>* findings, const std::vector<TFinding>* other);
  // The list the tool tip and the popup show.
  const QString& ListText() const { return FList; }
  // The popup of the last click, or null.
  QFrame* Popup() const { return FPopup; }
  // Shows the list in the popup under the line; nothing without a list.
  void ShowList();

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  char FSide;
  QString FList;
  QFrame* FPopup = nullptr;
};

// ---- Marks of the results list ------------------------------------------------------------------

// Paints behind the Block A and Block B cells of a results row the findings
// that concern it: a light tint in the colour of the side's most severe
// finding, and, for a finding the other block lacks, a frame around the cell
// in that colour so that it stands out. Widths: the header's section widths,
// as the row's cells are laid out (ResultsList PlanRow). Selected rows keep
// their highlight and get the frames only. Base: the list's background.
void PaintRowFindings(QPainter& painter, const QRect& rowRect, const std::array<int, ResultSections>& widths,
                      const TRowFindings& row, bool selected, const QColor& base);
// The tint behind a cell with a finding of Severity on Base: opaque, so that
// the text drawn over it can be measured against it.
QColor FindingTint(TFindingSeverity severity, const QColor& base);

// The rectangle of header section Section in a row (the first starts 2 pixels
// in; sections of no width take no room); an empty rectangle for one of no width.
QRect SectionRect(const QRect& rowRect, const std::array<int, ResultSections>& widths, int section);
