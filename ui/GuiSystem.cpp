#include "ui/GuiSystem.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QStandardPaths>
#include <QString>
#include <QUrl>

#include "ui/QtText.h"

#ifdef _WIN32
#include <windows.h>
// windows.h first: shellapi.h needs its types.
#include <shellapi.h>
#endif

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

std::vector<std::string> ProgramArguments(int argc, char** argv) {
  std::vector<std::string> arguments;
#ifdef _WIN32
  (void)argc;
  (void)argv;
  int count = 0;
  LPWSTR* wide = CommandLineToArgvW(GetCommandLineW(), &count);
  if (wide == nullptr) return arguments;
  for (int i = 1; i < count; ++i) arguments.push_back(QtToUtf8(QString::fromWCharArray(wide[i])));
  LocalFree(wide);
#else
  for (int i = 1; i < argc; ++i) arguments.push_back(QtToUtf8(QFile::decodeName(argv[i])));
#endif
  return arguments;
}

QString DocumentsFolder() {
  QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  if (!documents.isEmpty() && QDir(documents).exists()) return documents;
  return QDir::homePath();
}
