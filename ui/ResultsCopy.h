#pragma once

#include <QObject>

#include <string>
#include <vector>

class QAbstractItemView;
class QAction;
class QMenu;

// Copying rows of the results list for a spreadsheet or a mail.

// The rows as tab-separated text: one line per row with its four cells
// (Parameter, Block A, Block B, Result) without their padding blanks, each line
// ended by a line feed, under the header line "Parameter\tBlock A\tBlock
// B\tResult" when there is more than one row (a table for a spreadsheet; a
// single row is a value to paste). An empty row (the separator) gives an
// empty line; the CRC marks are not copied. Texts stay single-byte
// (Windows-1252).
std::string RowsAsTabText(const std::vector<std::string>& rows);

// Gives a list of row texts (one "|"-separated text per item) its Copy: Ctrl+C
// and the popup menu's "Copy" put the selected rows, top to bottom, on the
// clipboard as RowsAsTabText. Ctrl+C in the list is the list's own, not a
// window shortcut's.
class TRowCopier final : public QObject {
  Q_OBJECT

 public:
  explicit TRowCopier(QAbstractItemView& view);

  QMenu* puRows() const { return FPuRows; }
  QAction* acCopyRows() const { return FAcCopyRows; }

  // The selected rows, top to bottom.
  std::vector<std::string> SelectedRows() const;
  // Puts the selected rows on the clipboard; nothing selected changes nothing.
  void CopyRows();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QAbstractItemView& FView;
  QMenu* FPuRows = nullptr;
  QAction* FAcCopyRows = nullptr;
};
