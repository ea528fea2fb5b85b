#include "ui/DialogPlacement.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QGuiApplication>
#include <QObject>
#include <QScreen>
#include <QStyle>
#include <QWidget>

#include <algorithm>

namespace {

// Watches one dialog run: at the dialog's first showing it moves the dialog
// over its owner and stops watching, so the user can move it freely after that.
// The move happens before the dialog's own show handling, which then leaves
// an explicitly moved dialog where it is.
class TFirstShowPlacer final : public QObject {
 public:
  TFirstShowPlacer(QDialog& dialog, QWidget* owner) : FDialog(dialog), FOwner(owner) {
    FDialog.installEventFilter(this);
  }
  ~TFirstShowPlacer() override { FDialog.removeEventFilter(this); }

  TFirstShowPlacer(const TFirstShowPlacer&) = delete;
  TFirstShowPlacer& operator=(const TFirstShowPlacer&) = delete;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == &FDialog && event->type() == QEvent::Show) {
      FDialog.removeEventFilter(this);
      Place();
    }
    return false;
  }

 private:
  void Place() {
    const QScreen* screen = FOwner != nullptr ? FOwner->screen() : FDialog.screen();
    if (screen == nullptr) screen = QGuiApplication::primaryScreen();
    if (screen == nullptr) return;
    const QRect workArea = screen->availableGeometry();
    // A dialog larger than the work area would hide its title bar or buttons.
    const QMargins frame = FrameEstimate(FDialog);
    const QSize room = workArea.size().shrunkBy(frame);
    if (FDialog.width() > room.width() || FDialog.height() > room.height())
      FDialog.resize(FitSize(FDialog.size(), room, FDialog.minimumSize()));
    // Without an owner the dialog is centred on the work area itself.
    const QRect ownerRect = FOwner != nullptr ? FOwner->frameGeometry() : workArea;
    FDialog.move(CenterWindowOver(ownerRect, FDialog.frameGeometry(), workArea));
  }

  QDialog& FDialog;
  QWidget* FOwner;
};

// Keeps the dialog above all other windows for one run and gives the flag
// back afterwards, also when the run ends with an exception.
class TStayOnTop {
 public:
  explicit TStayOnTop(QDialog& dialog)
      : FDialog(dialog), FHadFlag(dialog.windowFlags().testFlag(Qt::WindowStaysOnTopHint)) {
    if (!FHadFlag) FDialog.setWindowFlag(Qt::WindowStaysOnTopHint, true);
  }
  ~TStayOnTop() {
    if (!FHadFlag) FDialog.setWindowFlag(Qt::WindowStaysOnTopHint, false);
  }

  TStayOnTop(const TStayOnTop&) = delete;
  TStayOnTop& operator=(const TStayOnTop&) = delete;

 private:
  QDialog& FDialog;
  bool FHadFlag;
};

}  // namespace

QMargins FrameEstimate(const QWidget& window) {
  const QRect frame = window.frameGeometry();
  const QRect client = window.geometry();
  QMargins m(client.left() - frame.left(), client.top() - frame.top(), frame.right() - client.right(),
             frame.bottom() - client.bottom());
  if (m.isNull()) {
    const int border = window.style()->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, &window);
    const int title = window.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &window);
    m = QMargins(border, title + border, border, border);
  }
  return m;
}

QSize FitSize(QSize size, QSize room, QSize minimum) {
  return {std::max(minimum.width(), std::min(size.width(), room.width())),
          std::max(minimum.height(), std::min(size.height(), room.height()))};
}

QSize DialogSizeOnScreen(const QWidget& dialog, const QWidget* owner, QSize wanted) {
  const QScreen* screen = owner != nullptr ? owner->screen() : QGuiApplication::primaryScreen();
  if (screen == nullptr) return wanted;
  return FitSize(wanted, screen->availableGeometry().size().shrunkBy(FrameEstimate(dialog)), dialog.minimumSize());
}

QPoint KeepInside(QPoint topLeft, QSize size, const QRect& workArea) {
  // Right and bottom are exclusive edges here (QRect::right() is one less).
  const int areaRight = workArea.left() + workArea.width();
  const int areaBottom = workArea.top() + workArea.height();
  // A window larger than the work area ends at its top-left corner, so the
  // max comes last.
  return {std::max(workArea.left(), std::min(topLeft.x(), areaRight - size.width())),
          std::max(workArea.top(), std::min(topLeft.y(), areaBottom - size.height()))};
}

QPoint CenterWindowOver(const QRect& owner, const QRect& wnd, const QRect& workArea) {
  const QPoint centred(owner.left() + (owner.width() - wnd.width()) / 2,
                       owner.top() + (owner.height() - wnd.height()) / 2);
  return KeepInside(centred, wnd.size(), workArea);
}

QRect KeepWindowInArea(const QRect& client, const QMargins& frame, const QRect& workArea, const QSize& minimum) {
  const int roomW = workArea.width() - frame.left() - frame.right();
  const int roomH = workArea.height() - frame.top() - frame.bottom();
  const int w = std::max(minimum.width(), std::min(client.width(), roomW));
  const int h = std::max(minimum.height(), std::min(client.height(), roomH));
  // Bounds of the client's top-left corner; the lower bound wins when the
  // window is larger than the room.
  const int x =
      std::max(workArea.left() + frame.left(), std::min(client.left(), workArea.left() + roomW - w + frame.left()));
  const int y =
      std::max(workArea.top() + frame.top(), std::min(client.top(), workArea.top() + roomH - h + frame.top()));
  return {x, y, w, h};
}

QRect WorkAreaFor(const QRect& frame, const std::vector<QRect>& workAreas) {
  if (workAreas.empty()) return {};
  const QRect* best = &workAreas.front();
  long long bestArea = 0;
  for (const QRect& area : workAreas) {
    const QRect common = area.intersected(frame);
    const long long size = common.isEmpty() ? 0 : static_cast<long long>(common.width()) * common.height();
    if (size > bestArea) {
      bestArea = size;
      best = &area;
    }
  }
  return *best;
}

std::vector<QRect> ScreenWorkAreas() {
  std::vector<QRect> areas;
  const QScreen* primary = QGuiApplication::primaryScreen();
  if (primary != nullptr) areas.push_back(primary->availableGeometry());
  for (const QScreen* screen : QGuiApplication::screens())
    if (screen != primary) areas.push_back(screen->availableGeometry());
  return areas;
}

QWidget* GetDialogOwner() {
  QWidget* modal = QApplication::activeModalWidget();
  if (modal != nullptr && modal->isVisible()) return modal;
  QWidget* active = QApplication::activeWindow();
  if (active != nullptr && active->isVisible()) return active;
  return nullptr;
}

bool ExecuteDialog(QDialog& dialog, QWidget* parent) {
  QWidget* owner = parent != nullptr ? parent->window() : GetDialogOwner();
  const TFirstShowPlacer placer(dialog, owner);
  const TStayOnTop onTop(dialog);
  return dialog.exec() == QDialog::Accepted;
}
