// Starts the window on the platform it runs on and uses it as a person would:
// the two blocks typed into their editors and decoded, the comparison saved to
// a file and the PDF report written through the window's own commands (the
// file dialogs answered with the names below, message boxes printed and
// confirmed). It then stays open until told to quit, so that a screenshot can
// be taken of it, and closes like a user closing the window (which stores its
// place in the settings).
//   window_check FOLDER HEXA HEXB [SECONDS]
// Writes FOLDER/comparison.txt and FOLDER/report.pdf, then FOLDER/ready with
// the window's verdict texts; quits when FOLDER/quit appears, or after SECONDS
// (default 120). Exits 0 when every step went as a user would expect.

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QSettings>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "store/Settings.h"
#include "ui/FileCommands.h"
#include "ui/HexEditor.h"
#include "ui/MainWindow.h"
#include "ui/QtText.h"

namespace {

bool WriteText(const QString& path, const std::string& text) {
  QFile f(path);
  return f.open(QIODevice::WriteOnly) &&
         f.write(text.data(), static_cast<qint64>(text.size())) == static_cast<qint64>(text.size());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fputs("usage: window_check FOLDER HEXA HEXB [SECONDS]\n", stderr);
    return 64;
  }
  QApplication app(argc, argv);
  const QDir folder(QString::fromLocal8Bit(argv[1]));
  const int seconds = argc > 4 ? std::atoi(argv[4]) : 120;
  // The report is not opened in a viewer: there is none to close afterwards.
  OpenUserSettings()->setValue(QStringLiteral("1.0/General/OpenPDF"), 0);

  TfoMain window;
  bool failed = false;
  std::vector<std::string> answers = {QtToUtf8(folder.filePath(QStringLiteral("comparison.txt"))),
                                      QtToUtf8(folder.filePath(QStringLiteral("report.pdf")))};
  window.SetFileDialogRunner([&](const TFileDialogSettings& settings) -> std::optional<std::string> {
    std::fprintf(stderr, "file dialog: %s\n", settings.Title.c_str());
    if (answers.empty()) {
      failed = true;
      return std::nullopt;
    }
    std::string chosen = answers.front();
    answers.erase(answers.begin());
    return chosen;
  });
  window.SetMessageBoxRunner([&](TMsgDlgType kind, const std::string& text, QMessageBox::StandardButtons buttons,
                                 QMessageBox::StandardButton, QPoint) {
    std::fprintf(stderr, "message box: %s\n", text.c_str());
    if (kind == TMsgDlgType::mtError || kind == TMsgDlgType::mtWarning) failed = true;
    return (buttons & QMessageBox::Yes) ? QMessageBox::Yes : QMessageBox::Ok;
  });
  window.show();

  const auto trigger = [&](const char* name) {
    auto* action = window.findChild<QAction*>(QString::fromLatin1(name));
    if (action == nullptr) {
      std::fprintf(stderr, "no action %s\n", name);
      failed = true;
      return;
    }
    action->trigger();
  };
  QTimer::singleShot(500, &window, [&] {
    window.edBlockA()->setPlainText(QString::fromLatin1(argv[2]));
    window.edBlockB()->setPlainText(QString::fromLatin1(argv[3]));
    trigger("acDecodeA");
    trigger("acDecodeB");
    trigger("acSaveAs");
    trigger("acSavePDF");
    std::string shown;
    for (QLabel* panel : {window.pnA(), window.pnB()}) shown += QtToUtf8(panel->text()) + "\n";
    for (int i = 0; i < 3; ++i) shown += QtToUtf8(window.StatusPanel(i)->text()) + "\n";
    std::fputs(shown.c_str(), stderr);
    if (!answers.empty() || !WriteText(folder.filePath(QStringLiteral("ready")), shown)) failed = true;
  });
  // Polls for the quit file; closes the window as a user would.
  QTimer poll;
  int waited = 0;
  QObject::connect(&poll, &QTimer::timeout, &window, [&] {
    if (folder.exists(QStringLiteral("quit")) || ++waited > seconds * 4) window.close();
  });
  poll.start(250);
  QObject::connect(&app, &QApplication::lastWindowClosed, &app, &QApplication::quit);
  const int code = QApplication::exec();
  return failed || code != 0 || waited > seconds * 4 ? 1 : 0;
}
