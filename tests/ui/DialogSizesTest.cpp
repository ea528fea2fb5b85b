#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "common/BlockCases.h"
#include "common/NavDataCycles.h"
#include "store/SafeFile.h"
#include "store/Settings.h"
#include "ui/AboutBox.h"
#include "ui/ArincImport.h"
#include "ui/BlockValuesDialog.h"
#include "ui/DialogPlacement.h"
#include "ui/FileCommands.h"
#include "ui/MainWindow.h"
#include "ui/NavDataCompare.h"
#include "ui/QtText.h"

// Every window opens inside the available screen area with its buttons on
// the screen, whatever the screen and its scale. CTest runs these tests a
// second time at 200 % on a 1920 x 1080 screen (QT_SCALE_FACTOR=2 and an
// offscreen screen of that size), where a dialog sized by its content alone
// ran off the screen.

namespace {

struct TSeen {
  std::string Name;
  QRect Frame;  // the window with the frame a window manager would draw
  std::vector<std::pair<std::string, QRect>> Buttons;
};

TSeen Look(QWidget& window, const std::string& name) {
  TSeen seen{name, window.geometry().marginsAdded(FrameEstimate(window)), {}};
  for (const QPushButton* b : window.findChildren<QPushButton*>()) {
    if (b->isVisibleTo(&window))
      seen.Buttons.push_back({FromQt(b->text()), QRect(b->mapToGlobal(QPoint()), b->size())});
  }
  return seen;
}

// Dialog run as the window runs it, looked at once it is up.
TSeen RunAndLook(QDialog& dialog, QWidget* owner, const std::string& name) {
  TSeen seen;
  QTimer::singleShot(0, &dialog, [&] {
    seen = Look(dialog, name);
    dialog.reject();
  });
  ExecuteDialog(dialog, owner);
  return seen;
}

void ExpectOnScreen(const TSeen& seen, const QRect& area) {
  SCOPED_TRACE(seen.Name);
  EXPECT_TRUE(area.contains(seen.Frame)) << seen.Frame.x() << "," << seen.Frame.y() << " " << seen.Frame.width() << "x"
                                         << seen.Frame.height() << " on " << area.width() << "x" << area.height();
  EXPECT_FALSE(seen.Buttons.empty());
  for (const auto& [text, rect] : seen.Buttons) EXPECT_TRUE(area.contains(rect)) << text;
}

class DialogSizes : public ::testing::Test {
 protected:
  void SetUp() override {
    OpenUserSettings()->clear();
    Area = QGuiApplication::primaryScreen()->availableGeometry();
    // At 200 % the screen of 1920 x 1080 pixels is 960 x 540 wide and high.
    if (qEnvironmentVariable("QT_SCALE_FACTOR") == QStringLiteral("2")) {
      ASSERT_EQ(Area.size(), QSize(960, 540));
    }
  }

  QRect Area;
};

TEST_F(DialogSizes, EveryWindowOpensOnTheScreenWithItsButtons) {
  TfoMain main;
  main.show();
  ExpectOnScreen(Look(main, "main window"), Area);

  TfoBlockValues values(TBlockValuesModel(TFASDBInfo(blockcases::RealKbtv)), TBlockSide::sdA, &main);
  ExpectOnScreen(RunAndLook(values, &main, "Block values"), Area);

  std::vector<TArincImportRow> rows;
  rows.push_back(ArincImportRowOf(ReadArincEntry(arincrecords::KbtvRecord, 1)));
  TfoArincImport import(std::move(rows), "FAACIFP18", &main);
  ExpectOnScreen(RunAndLook(import, &main, "Import ARINC 424"), Area);

  QTemporaryDir dir;
  const std::string oldFile = QtToUtf8(dir.filePath(QStringLiteral("old")));
  const std::string newFile = QtToUtf8(dir.filePath(QStringLiteral("new")));
  SaveFileAtomic(oldFile, navcycles::OldCycle());
  SaveFileAtomic(newFile, navcycles::NewCycle());
  TfoNavDataCompare compare(CompareNavDataFiles(oldFile, newFile), "old", "new", &main);
  ExpectOnScreen(RunAndLook(compare, &main, "Compare navigation data"), Area);

  // The About box at its place over a window at the screen's bottom right.
  main.move(Area.right() - 200, Area.bottom() - 150);
  QTimer::singleShot(0, &main, [&] {
    if (auto* about = qobject_cast<TfoAbout*>(QApplication::activeModalWidget())) {
      ExpectOnScreen(Look(*about, "About"), Area);
      about->reject();
    } else {
      ADD_FAILURE() << "no About box";
    }
  });
  ShowAbout(&main, TPrgInfo());

  // Qt's own file dialog, as the file commands run it.
  bool fileDialogSeen = false;
  QTimer::singleShot(0, &main, [&] {
    if (auto* files = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
      fileDialogSeen = true;
      ExpectOnScreen(Look(*files, "file dialog"), Area);
      files->reject();
    }
  });
  RunFileDialog(SaveDialogSettings(QtToUtf8(dir.path()) + "/", "", true, "KBTV 01"), &main);
  EXPECT_TRUE(fileDialogSeen);
}

// A placement saved at another scale or on a monitor that has gone comes back
// inside the work area, and closing saves it as it is now.
TEST_F(DialogSizes, TheMainWindowComesBackOnTheScreenWhereverItWasSaved) {
  struct TCase {
    const char* what;
    int left, top, width, height;
  };
  const TCase cases[] = {
      {"saved at 100 % on a larger screen", 100, 100, 1100, 900},
      {"saved on a monitor left of this one", -1500, 200, 550, 500},
      {"saved far below", 100, 4000, 550, 500},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.what);
    {
      const std::unique_ptr<QSettings> store = OpenUserSettings();
      store->setValue(QStringLiteral("1.0/Window/Left"), c.left);
      store->setValue(QStringLiteral("1.0/Window/Top"), c.top);
      store->setValue(QStringLiteral("1.0/Window/Width"), c.width);
      store->setValue(QStringLiteral("1.0/Window/Height"), c.height);
    }
    {
      TfoMain main;
      main.show();
      QApplication::processEvents();
      ExpectOnScreen(Look(main, "main window"), Area);
    }
    const std::unique_ptr<QSettings> store = OpenUserSettings();
    EXPECT_TRUE(Area.contains(QPoint(store->value(QStringLiteral("1.0/Window/Left")).toInt(),
                                     store->value(QStringLiteral("1.0/Window/Top")).toInt())));
    EXPECT_LE(store->value(QStringLiteral("1.0/Window/Width")).toInt(), Area.width());
  }
}

// The values scroll; messages that come and go change neither the dialog's
// size nor the place of its buttons and result.
TEST_F(DialogSizes, BlockValuesKeepTheirSizeAsMessagesAppear) {
  TfoBlockValues d(TBlockValuesModel(TFASDBInfo(blockcases::RealKbtv)), TBlockSide::sdA);
  d.show();
  QApplication::processEvents();
  const QSize size = d.size();
  const QRect put = d.btPutA()->geometry();
  const QRect digits = d.edBlock()->geometry();
  EXPECT_LE(d.frameGeometry().height(), Area.height());
  for (const TFasField field : TBlockValuesModel::FieldOrder()) {
    if (!d.Model().Shows(field)) continue;
    if (QLineEdit* edit = d.Edit(field)) edit->setText(QStringLiteral("9999999 is far too much"));
    QApplication::processEvents();
    SCOPED_TRACE(static_cast<int>(field));
    EXPECT_EQ(d.size(), size);
    EXPECT_EQ(d.btPutA()->geometry(), put);
    EXPECT_EQ(d.edBlock()->geometry(), digits);
  }
  EXPECT_FALSE(d.lbMessage(TFasField::LtpLat)->text().isEmpty());
  // Tab to a field below the part in view scrolls it into view.
  d.Edit(TFasField::Val)->setFocus();
  QApplication::processEvents();
  const QWidget* val = d.Edit(TFasField::Val);
  const QRect inView(val->mapTo(d.saForm()->viewport(), QPoint()), val->size());
  EXPECT_TRUE(d.saForm()->viewport()->rect().intersects(inView));
}

}  // namespace
