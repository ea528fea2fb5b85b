#include "ui/GuiSystem.h"

#include <QDesktopServices>
#include <QGuiApplication>
#include <QScreen>
#include <QString>
#include <QUrl>

#include "ui/QtText.h"

int TotalScreenWidth() {
  const QList<QScreen*> screens = QGuiApplication::screens();
  if (screens.size() < 2) {
    const QScreen* primary = QGuiApplication::primaryScreen();
    return primary != nullptr ? primary->geometry().width() : 0;
  }
  // Monitor positions are not looked at: the widths are simply added up.
  int total = 0;
  for (const QScreen* screen : screens) total += screen->geometry().width();
  return total;
}

bool ShellOpen(const std::string& fileName) {
  try {
    // Paths come from the file dialogs and the settings as UTF-8; web
    // addresses are ASCII, which UTF-8 reads the same.
    const QString text = Utf8ToQt(fileName);
    if (text.trimmed().isEmpty()) return false;
    const bool web = text.startsWith(QLatin1String("http://"), Qt::CaseInsensitive) ||
                     text.startsWith(QLatin1String("https://"), Qt::CaseInsensitive);
    const QUrl url = web ? QUrl(text, QUrl::TolerantMode) : QUrl::fromLocalFile(text);
    if (!url.isValid()) return false;
    // Handed to the desktop's URL service: no shell and no command line is built.
    return QDesktopServices::openUrl(url);
  } catch (...) {
    return false;
  }
}
