#include "ui/FindingsPanel.h"

#include <QFrame>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <QTextDocumentFragment>
#include <QVBoxLayout>

#include <algorithm>

#include "ui/Legibility.h"
#include "ui/QtText.h"

namespace {

// A text in a colour, escaped for rich text.
QString Coloured(const QString& text, const QColor& colour) {
  return QStringLiteral("<span style=\"color:%1\">%2</span>").arg(colour.name(), text.toHtmlEscaped());
}

QString OnlyMark(char side) { return QStringLiteral("only in %1").arg(QLatin1Char(side)); }

}  // namespace

// ---- What the findings line says ----------------------------------------------------------

QColor FindingColour(TFindingSeverity severity) {
  switch (severity) {
    // Dark enough for 4.5:1 on white, on the window's grey and on the yellow
    // of the tool tips.
    case TFindingSeverity::Error: return {192, 0, 0};
    case TFindingSeverity::Warning: return {150, 80, 0};
    case TFindingSeverity::Note: return {0, 70, 160};
  }
  return Qt::black;
}

int OnlyHereCount(const std::vector<TFinding>& findings, const std::vector<TFinding>* other) {
  if (other == nullptr) return 0;
  return static_cast<int>(std::count_if(findings.begin(), findings.end(),
                                        [other](const TFinding& f) { return !HasFindingCode(*other, f.Code); }));
}

QString FindingsLineText(char side, const std::vector<TFinding>* findings, const std::vector<TFinding>* other) {
  if (findings == nullptr) return {};
  if (findings->empty()) return QStringLiteral("Findings: none");
  const std::array<int, 3> counts = FindingCounts(*findings);
  QStringList parts;
  for (std::size_t i = 0; i < counts.size(); ++i) {
    if (counts[i] == 0) continue;
    const auto severity = static_cast<TFindingSeverity>(i);
    parts.append(Coloured(ToQt(SeverityCountText(severity, counts[i])), FindingColour(severity)));
  }
  QString text = QStringLiteral("Findings: ") + parts.join(QStringLiteral(", "));
  const int only = OnlyHereCount(*findings, other);
  if (only > 0) text += QStringLiteral(" <b>(%1 %2)</b>").arg(only).arg(OnlyMark(side));
  return text;
}

QString FindingsListText(char side, const std::vector<TFinding>& findings, const std::vector<TFinding>* other) {
  QStringList lines;
  for (const TFinding& f : findings) {
    QString line = Coloured(ToQt(FindingLineNamed(f)), FindingColour(f.Severity));
    if (other != nullptr && !HasFindingCode(*other, f.Code)) line += QStringLiteral(" <b>[%1]</b>").arg(OnlyMark(side));
    lines.append(line);
  }
  if (lines.isEmpty()) return {};
  return QStringLiteral("<p style=\"white-space:pre-wrap\">") + lines.join(QStringLiteral("<br>")) +
         QStringLiteral("</p>");
}

// ---- The findings line -----------------------------------------------------------------------

TFindingsLine::TFindingsLine(char side, QWidget* parent) : QLabel(parent), FSide(side) {
  setObjectName(side == 'A' ? QStringLiteral("lbFindingsA") : QStringLiteral("lbFindingsB"));
  setTextFormat(Qt::RichText);
  setFixedHeight(16);
}

void TFindingsLine::SetFindings(const std::vector<TFinding>* findings, const std::vector<TFinding>* other) {
  setText(FindingsLineText(FSide, findings, other));
  FList = findings != nullptr ? FindingsListText(FSide, *findings, other) : QString();
  setToolTip(FList);
  setCursor(FList.isEmpty() ? Qt::ArrowCursor : Qt::PointingHandCursor);
  // Reached by Tab only while there is a list to open.
  setFocusPolicy(FList.isEmpty() ? Qt::NoFocus : Qt::StrongFocus);
  setAccessibleDescription(FList.isEmpty() ? QString() : QTextDocumentFragment::fromHtml(FList).toPlainText());
}

void TFindingsLine::mousePressEvent(QMouseEvent* event) {
  if (FList.isEmpty() || event->button() != Qt::LeftButton) {
    QLabel::mousePressEvent(event);
    return;
  }
  ShowList();
}

void TFindingsLine::keyPressEvent(QKeyEvent* event) {
  const int key = event->key();
  if (!FList.isEmpty() && (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space ||
                           key == Qt::Key_Down || key == Qt::Key_F4)) {
    ShowList();
    return;
  }
  QLabel::keyPressEvent(event);
}

void TFindingsLine::paintEvent(QPaintEvent* event) {
  QLabel::paintEvent(event);
  if (!hasFocus()) return;
  // A label draws no focus of its own.
  QPainter painter(this);
  QStyleOptionFocusRect option;
  option.initFrom(this);
  option.backgroundColor = palette().color(QPalette::Window);
  style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
}

void TFindingsLine::ShowList() {
  if (FList.isEmpty()) return;
  // A popup closes itself at the next click anywhere, and at Esc.
  delete FPopup;
  FPopup = new QFrame(this, Qt::Popup);
  FPopup->setObjectName(QStringLiteral("puFindings"));
  FPopup->setFrameStyle(QFrame::Box | QFrame::Plain);
  FPopup->setAttribute(Qt::WA_DeleteOnClose, false);
  auto* list = new QLabel(FList, FPopup);
  list->setObjectName(QStringLiteral("lbFindingsList"));
  list->setFont(font());
  list->setTextFormat(Qt::RichText);
  list->setWordWrap(true);
  // Wide enough for a finding on a line or two, not wider than the screen.
  const QScreen* s = screen();
  const QRect room = s != nullptr ? s->availableGeometry() : QRect();
  list->setFixedWidth(room.isEmpty() ? 560 : std::min(560, room.width() - 24));
  // Arrows and Ctrl+C work in it as the mouse does.
  list->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  list->setFocusPolicy(Qt::StrongFocus);
  auto* layout = new QVBoxLayout(FPopup);
  layout->setContentsMargins(6, 4, 6, 4);
  layout->addWidget(list);
  FPopup->adjustSize();
  // Under the line, or above it near the screen's bottom, kept on the screen.
  QPoint at = mapToGlobal(QPoint(0, height()));
  if (!room.isEmpty()) {
    at.setX(std::max(room.left(), std::min(at.x(), room.right() + 1 - FPopup->width())));
    if (at.y() + FPopup->height() > room.bottom() + 1) at.setY(mapToGlobal(QPoint(0, 0)).y() - FPopup->height());
    at.setY(std::max(room.top(), at.y()));
  }
  FPopup->move(at);
  FPopup->show();
  list->setFocus();
}

// ---- Marks of the results list ----------------------------------------------------------------

QRect SectionRect(const QRect& rowRect, const std::array<int, ResultSections>& widths, int section) {
  int left = rowRect.left() + 2;  // as PlanRow lays out the cells
  for (int k = 0; k < section; ++k) left += std::max(0, widths[static_cast<std::size_t>(k)]);
  const int width = widths[static_cast<std::size_t>(section)];
  if (width <= 0) return {};
  return {left, rowRect.top(), width, rowRect.height()};
}

QColor FindingTint(TFindingSeverity severity, const QColor& base) {
  return Blend(FindingColour(severity), 48.0 / 255, base);
}

void PaintRowFindings(QPainter& painter, const QRect& rowRect, const std::array<int, ResultSections>& widths,
                      const TRowFindings& row, bool selected, const QColor& base) {
  const struct {
    bool Present;
    TFindingSeverity Severity;
    bool Only;
    int Section;
  } sides[] = {{row.A, row.SeverityA, row.OnlyA, 1}, {row.B, row.SeverityB, row.OnlyB, 2}};
  for (const auto& s : sides) {
    if (!s.Present) continue;
    const QRect cell = SectionRect(rowRect, widths, s.Section).adjusted(0, 0, -2, -1);
    if (cell.isEmpty()) continue;
    if (!selected) painter.fillRect(cell, FindingTint(s.Severity, base));
    if (s.Only) {
      // Around the cell, clear of its text, which starts at the section's edge.
      painter.save();
      painter.setPen(QPen(FindingColour(s.Severity), 2));
      painter.setBrush(Qt::NoBrush);
      painter.drawRect(cell.adjusted(-2, 1, 1, -1));
      painter.restore();
    }
  }
}
