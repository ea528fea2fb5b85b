#include "store/DateTimeText.h"

#include <QDate>
#include <QTime>

#include "support/TextFormat.h"

std::string DateTimeText(const QDateTime& at) {
  const QDateTime local = at.toLocalTime();
  const QDate d = local.date();
  const QTime t = local.time();
  return FormatText("%.4d-%.2d-%.2d %.2d:%.2d:%.2d", {d.year(), d.month(), d.day(), t.hour(), t.minute(), t.second()});
}
