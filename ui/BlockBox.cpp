#include "ui/BlockBox.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/FindingsPanel.h"
#include "ui/HexEditor.h"

TBlockBox::TBlockBox(TBlockSide side, QWidget* parent)
    : QGroupBox(side == TBlockSide::sdA ? QStringLiteral("Hex Data Block &A") : QStringLiteral("Hex Data Block &B"),
                parent) {
  const bool a = side == TBlockSide::sdA;
  setObjectName(a ? QStringLiteral("gbA") : QStringLiteral("gbB"));

  FEditor = new THexEditor(a ? 10 : 20, this);
  FEditor->setObjectName(a ? QStringLiteral("edBlockA") : QStringLiteral("edBlockB"));

  FVerdict = new QLabel(this);
  FVerdict->setObjectName(a ? QStringLiteral("pnA") : QStringLiteral("pnB"));
  FVerdict->setFixedHeight(22);
  FVerdict->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  FVerdict->setAlignment(Qt::AlignCenter);
  FVerdict->setAutoFillBackground(true);

  FClear = new QPushButton(QStringLiteral("&Clear"), FVerdict);
  FClear->setObjectName(a ? QStringLiteral("btClearA") : QStringLiteral("btClearB"));
  FClear->setFixedSize(40, 20);
  FDecode = new QPushButton(QStringLiteral("&Decode"), FVerdict);
  FDecode->setObjectName(a ? QStringLiteral("btDeA") : QStringLiteral("btDeB"));
  FDecode->setFixedSize(50, 20);
  auto* buttons = new QHBoxLayout(FVerdict);
  buttons->setContentsMargins(1, 1, 1, 1);
  buttons->addWidget(FClear);
  buttons->addStretch(1);
  buttons->addWidget(FDecode);

  // The findings of the side's block, under its verdict.
  FFindings = new TFindingsLine(a ? 'A' : 'B', this);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(4, 2, 4, 4);
  layout->setSpacing(2);
  layout->addWidget(FEditor, 1);
  layout->addWidget(FVerdict);
  layout->addWidget(FFindings);
}

void TBlockBox::SetVerdict(const QString& text, const QColor& colour) {
  FVerdict->setText(text);
  QPalette p = FVerdict->palette();
  p.setColor(QPalette::Window, colour);
  FVerdict->setPalette(p);
}

bool TBlockBox::event(QEvent* event) {
  // The only shortcut a group box holds is the letter of its title.
  if (event->type() == QEvent::Shortcut) {
    FEditor->setFocus(Qt::ShortcutFocusReason);
    return true;
  }
  return QGroupBox::event(event);
}
