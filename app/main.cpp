#include <QApplication>
#include <QIcon>
#include <QTimer>

#include <exception>
#include <string>
#include <vector>

#include "QuillonVersion.h"
#include "ui/AboutBox.h"
#include "ui/GuiSystem.h"
#include "ui/MainWindow.h"

namespace {

// The application object with the last line of defence of the general error
// handler: every command catches its own errors, and an error that still
// escapes an event handler is shown here instead of crossing Qt's event loop.
class TQuillonApplication final : public QApplication {
 public:
  TQuillonApplication(int& argc, char** argv) : QApplication(argc, argv) {}

  bool notify(QObject* receiver, QEvent* event) override {
    try {
      return QApplication::notify(receiver, event);
    } catch (const std::exception& e) {
      Report(e.what());
    } catch (...) {
      Report("Unknown error");
    }
    return false;
  }

 private:
  static void Report(const char* message) noexcept {
    try {
      ReportUnhandledError(message);
    } catch (...) {
      // Nothing more can be done without letting the error reach Qt.
    }
  }
};

}  // namespace

int main(int argc, char** argv) {
  // The only argument is a comparison file to open; Qt sees only the
  // program's name, so a file name is never taken for one of Qt's options.
  const std::vector<std::string> arguments = ProgramArguments(argc, argv);
  int qtArgc = argc > 0 ? 1 : 0;
  TQuillonApplication app(qtArgc, argv);
  // The editors' caret blinks at 530 ms per phase.
  QApplication::setCursorFlashTime(2 * 530);
  QIcon icon;
  for (const int size : {16, 32, 48}) icon.addPixmap(ApplicationIcon(size));
  QApplication::setWindowIcon(icon);
  // Lets the desktop match the window to its desktop entry and icon (Wayland).
  QGuiApplication::setDesktopFileName(QString::fromLatin1(quillon::version::AppId));

  TfoMain foMain;
  foMain.show();
  // Once the window is up, so that a message about the file appears over it.
  if (!arguments.empty()) QTimer::singleShot(0, &foMain, [&foMain, &arguments] { foMain.OpenFile(arguments.front()); });
  return QApplication::exec();
}
