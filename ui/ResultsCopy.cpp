#include "ui/ResultsCopy.h"

#include <QAbstractItemView>
#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QMenu>

#include <algorithm>

#include "support/TextHelpers.h"
#include "ui/QtText.h"

std::string RowsAsTabText(const std::vector<std::string>& rows) {
  std::string text = rows.size() > 1 ? "Parameter\tBlock A\tBlock B\tResult\n" : "";
  for (const std::string& row : rows) {
    if (!row.empty()) {
      for (int cell = 1; cell <= 4; ++cell) {
        if (cell > 1) text += '\t';
        text += Trim(ExtractCell(cell, row));
      }
    }
    text += '\n';
  }
  return text;
}

TRowCopier::TRowCopier(QAbstractItemView& view) : QObject(&view), FView(view) {
  FPuRows = new QMenu(&view);
  FPuRows->setObjectName(QStringLiteral("puRows"));
  FAcCopyRows = FPuRows->addAction(QStringLiteral("&Copy"));
  FAcCopyRows->setObjectName(QStringLiteral("acCopyRows"));
  // Shown in the menu only: the key itself is handled by the event filter.
  FAcCopyRows->setShortcut(QKeySequence::Copy);
  FAcCopyRows->setShortcutContext(Qt::WidgetShortcut);
  connect(FAcCopyRows, &QAction::triggered, this, &TRowCopier::CopyRows);

  FView.setContextMenuPolicy(Qt::CustomContextMenu);
  connect(&FView, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
    FAcCopyRows->setEnabled(!SelectedRows().empty());
    FPuRows->exec(FView.viewport()->mapToGlobal(pos));
  });
  FView.installEventFilter(this);
}

std::vector<std::string> TRowCopier::SelectedRows() const {
  std::vector<std::string> rows;
  const QItemSelectionModel* selection = FView.selectionModel();
  if (selection == nullptr) return rows;
  QModelIndexList selected = selection->selectedRows();
  std::sort(selected.begin(), selected.end(),
            [](const QModelIndex& a, const QModelIndex& b) { return a.row() < b.row(); });
  rows.reserve(static_cast<std::size_t>(selected.size()));
  for (const QModelIndex& index : selected) rows.push_back(FromQt(index.data(Qt::DisplayRole).toString()));
  return rows;
}

void TRowCopier::CopyRows() {
  const std::vector<std::string> rows = SelectedRows();
  if (!rows.empty()) QGuiApplication::clipboard()->setText(ToQt(RowsAsTabText(rows)));
}

bool TRowCopier::eventFilter(QObject* watched, QEvent* event) {
  if (watched == &FView) {
    // Claimed before any window shortcut on the same key, then handled here
    // (the view's own Ctrl+C would copy the current row's raw text).
    const bool override = event->type() == QEvent::ShortcutOverride;
    if ((override || event->type() == QEvent::KeyPress) &&
        static_cast<QKeyEvent*>(event)->matches(QKeySequence::Copy)) {
      event->accept();
      if (!override) CopyRows();
      return true;
    }
  }
  return QObject::eventFilter(watched, event);
}
