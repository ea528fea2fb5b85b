#include "ui/DialogPlacement.h"

#include <QDialog>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace {

struct PlaceCase {
  const char* what;
  QRect owner;
  QSize wnd;
  QRect workArea;
  QPoint expected;
};

TEST(CenterWindowOver, CentresThenKeepsInsideTheWorkArea) {
  const QRect primary(0, 0, 1920, 1040);      // task bar below
  const QRect right(1920, 0, 1280, 984);      // second monitor to the right
  const QRect left(-1280, -200, 1280, 1024);  // second monitor to the left, higher up
  const PlaceCase cases[] = {
      {"centred", {100, 100, 800, 600}, {400, 300}, primary, {300, 250}},
      {"odd spare pixel rounds down", {0, 0, 801, 601}, {400, 300}, primary, {200, 150}},
      // Negative halves round toward zero: -101 div 2 is -50.
      {"dialog wider than its owner", {500, 400, 300, 200}, {401, 301}, primary, {450, 350}},
      {"owner off the left edge", {-700, 100, 800, 600}, {400, 300}, primary, {0, 250}},
      {"owner off the right edge", {1700, 100, 800, 600}, {400, 300}, primary, {1520, 250}},
      {"owner off the top edge", {100, -500, 800, 600}, {400, 300}, primary, {300, 0}},
      // The work area's bottom edge is exclusive: 1040 - 300.
      {"owner off the bottom edge", {100, 900, 800, 600}, {400, 300}, primary, {300, 740}},
      {"dialog larger than the work area", {1700, 800, 800, 600}, {2000, 1200}, primary, {0, 0}},
      {"owner on the right monitor", {2100, 200, 800, 600}, {400, 300}, right, {2300, 350}},
      {"owner off the right monitor's edge", {2900, 200, 800, 600}, {400, 300}, right, {2800, 350}},
      {"owner on the left monitor, partly off", {-1500, -500, 800, 600}, {400, 300}, left, {-1280, -200}},
  };
  for (const PlaceCase& c : cases)
    EXPECT_EQ(CenterWindowOver(c.owner, QRect(QPoint(777, 555), c.wnd), c.workArea), c.expected) << c.what;
}

TEST(KeepWindowInArea, MovesAndShrinksOnlyWhatDoesNotFit) {
  struct TCase {
    const char* what;
    QRect client;
    QRect workArea;
    QRect expected;
  };
  const QMargins frame(4, 24, 4, 4);
  const QSize minimum(150, 150);
  // A 1600 x 1000 display scaled by 2, its task bar of 40 pixels below.
  const QRect scaled(0, 0, 800, 480);
  const TCase cases[] = {
      {"fits", {104, 124, 300, 200}, scaled, {104, 124, 300, 200}},
      {"default placement on the scaled display", {104, 124, 550, 500}, scaled, {104, 24, 550, 452}},
      {"too wide and off the right edge", {700, 124, 900, 200}, scaled, {4, 124, 792, 200}},
      {"off the left and top edges", {-50, -10, 300, 200}, scaled, {4, 24, 300, 200}},
      {"area smaller than the minimum", {104, 124, 550, 500}, {0, 0, 120, 100}, {4, 24, 150, 150}},
      {"on a monitor left of the primary one", {-500, 124, 550, 500}, {-1280, 0, 1280, 1024}, {-554, 124, 550, 500}},
  };
  for (const TCase& c : cases) EXPECT_EQ(KeepWindowInArea(c.client, frame, c.workArea, minimum), c.expected) << c.what;
}

TEST(WorkAreaFor, TheScreenShowingMostOfTheWindowElseThePrimaryOne) {
  const QRect primary(0, 0, 1920, 1040);
  const QRect left(-1280, -200, 1280, 1024);
  const QRect right(1920, 0, 1280, 984);
  const std::vector<QRect> three = {primary, left, right};
  struct TCase {
    const char* what;
    QRect frame;
    std::vector<QRect> areas;
    QRect expected;
  };
  const TCase cases[] = {
      {"on the primary screen", {100, 100, 550, 500}, three, primary},
      {"on the left monitor", {-1500, 100, 550, 500}, three, left},
      {"mostly on the right monitor", {1700, 100, 550, 500}, three, right},
      {"mostly on the primary screen", {1500, 100, 550, 500}, three, primary},
      // The monitor the window was saved on has gone.
      {"left monitor unplugged", {-1500, 100, 550, 500}, {primary, right}, primary},
      {"far below every screen", {100, 5000, 550, 500}, three, primary},
      {"no screen at all", {100, 100, 550, 500}, {}, QRect()},
  };
  for (const TCase& c : cases) EXPECT_EQ(WorkAreaFor(c.frame, c.areas), c.expected) << c.what;
}

// Runs Dialog through ExecuteDialog, noting where it is when the event loop
// first runs, then closing it with Accept or reject.
struct TRunResult {
  bool confirmed = false;
  QRect shownAt;
  bool onTop = false;
};

TRunResult RunAndClose(QDialog& dialog, QWidget* parent, bool accept) {
  TRunResult r;
  QTimer::singleShot(0, &dialog, [&] {
    r.shownAt = dialog.frameGeometry();
    r.onTop = dialog.windowFlags().testFlag(Qt::WindowStaysOnTopHint);
    if (accept)
      dialog.accept();
    else
      dialog.reject();
  });
  r.confirmed = ExecuteDialog(dialog, parent);
  return r;
}

TEST(ExecuteDialog, CentresTheDialogOverItsParentAtFirstShow) {
  QWidget parent;
  parent.setGeometry(100, 80, 500, 360);
  parent.show();
  QDialog dialog(&parent);
  dialog.resize(220, 120);

  const TRunResult cancelled = RunAndClose(dialog, &parent, false);
  EXPECT_FALSE(cancelled.confirmed);
  EXPECT_TRUE(cancelled.onTop);
  const QPoint parentCentre = parent.frameGeometry().center();
  EXPECT_LE(std::abs(cancelled.shownAt.center().x() - parentCentre.x()), 1) << cancelled.shownAt.x();
  EXPECT_LE(std::abs(cancelled.shownAt.center().y() - parentCentre.y()), 1) << cancelled.shownAt.y();
  EXPECT_FALSE(dialog.windowFlags().testFlag(Qt::WindowStaysOnTopHint)) << "the flag is given back after the run";

  // Moved away by the user, the next run places it over the parent again.
  dialog.move(0, 0);
  const TRunResult confirmed = RunAndClose(dialog, &parent, true);
  EXPECT_TRUE(confirmed.confirmed);
  EXPECT_EQ(confirmed.shownAt.topLeft(), cancelled.shownAt.topLeft());
}

TEST(ExecuteDialog, KeepsTheDialogInsideTheWorkAreaOfAParentPartlyOffScreen) {
  const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
  QWidget parent;
  parent.setGeometry(area.left() + area.width() - 150, area.top() + 40, 400, 300);
  parent.show();
  QDialog dialog(&parent);
  dialog.resize(260, 140);

  const TRunResult r = RunAndClose(dialog, &parent, false);
  EXPECT_EQ(r.shownAt.left() + r.shownAt.width(), area.left() + area.width());
  EXPECT_LE(std::abs(r.shownAt.center().y() - parent.frameGeometry().center().y()), 1);
}

}  // namespace
