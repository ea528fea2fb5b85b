#include "ui/ResultsList.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QImage>
#include <QListView>
#include <QMenu>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "codec/FasDataBlock.h"
#include "ui/FindingsPanel.h"
#include "ui/QtText.h"
#include "ui/ResultsCopy.h"

namespace {

const std::array<int, ResultSections> DesignWidths = {250, 90, 90, 100};
const std::array<Qt::Alignment, ResultSections> AllLeft = {Qt::AlignLeft, Qt::AlignLeft, Qt::AlignLeft, Qt::AlignLeft};
// Every character 6 pixels wide.
const TTextWidth SixPerChar = [](std::string_view t) { return static_cast<int>(t.size()) * 6; };

constexpr const char* DiffRow = " LTP/FTP LATITUDE|603000.0000N |603000.0005N |Diff  0.015 m";
constexpr const char* CrcRowAB = " SUPPLIED CRC VALUE|52CE1B7C |52CE1B7C |Ok |AB";

TEST(CellColour, DiffRowsAreRedFromBlockAOnAndCrcMarksRedTheirBlocksCell) {
  struct TCase {
    const char* Row;
    std::array<TCellColour, 4> Colours;
  };
  constexpr auto W = TCellColour::WindowText;
  constexpr auto R = TCellColour::Red;
  const TCase cases[] = {
      {DiffRow, {W, R, R, R}},
      {" RUNWAY|09 |27 |Diff", {W, R, R, R}},
      {" RUNWAY|09 |09 |Ok", {W, W, W, W}},
      // Only "Diff" as written counts.
      {" RUNWAY|09 |27 |diff", {W, W, W, W}},
      {CrcRowAB, {W, R, R, W}},
      {" CALCULATED CRC VALUE|52CE1B7B |52CE1B7B |Ok |B", {W, W, R, W}},
      {" SUPPLIED CRC VALUE|52CE1B7C | | |A", {W, R, W, W}},
      {" CALCULATED CRC VALUE|52CE1B7B |9D1EF138 |Diff |", {W, R, R, R}},
      // A reset row, a placeholder and the separator have no colours.
      {" RUNWAY|09 | |", {W, W, W, W}},
      {"", {W, W, W, W}},
  };
  for (const TCase& c : cases)
    for (int k = 0; k < 4; ++k)
      EXPECT_EQ(CellColour(c.Row, k), c.Colours[static_cast<std::size_t>(k)]) << c.Row << " section " << k;
}

TEST(CellX, LeftRightAndCentredAlignments) {
  EXPECT_EQ(CellX(10, 2, 90, Qt::AlignLeft, 40), 12);
  EXPECT_EQ(CellX(10, 2, 90, Qt::AlignRight, 40), 10 + 2 + 90 - 40 - 6);
  EXPECT_EQ(CellX(10, 2, 90, Qt::AlignHCenter, 40), 10 + 2 + 45 - 20 - 2);
  // Integer division rounds toward zero: 91 / 2 = 45, 41 / 2 = 20.
  EXPECT_EQ(CellX(0, 0, 91, Qt::AlignHCenter, 41), 45 - 20 - 2);
}

TEST(PlanRow, CellsStartTwoPixelsInAtTheSectionEdgesAndTheMarksAreNeverDrawn) {
  const std::vector<TCellPlan> cells = PlanRow(CrcRowAB, DesignWidths, AllLeft, 5, SixPerChar);
  ASSERT_EQ(cells.size(), 4u);
  const int xs[] = {5 + 2, 5 + 252, 5 + 342, 5 + 432};
  const char* texts[] = {" SUPPLIED CRC VALUE", "52CE1B7C ", "52CE1B7C ", "Ok "};
  for (std::size_t k = 0; k < 4; ++k) {
    EXPECT_EQ(cells[k].Section, static_cast<int>(k));
    EXPECT_EQ(cells[k].X, xs[k]);
    EXPECT_EQ(cells[k].Text, texts[k]);
  }
  EXPECT_EQ(cells[1].Colour, TCellColour::Red);
  EXPECT_EQ(cells[3].Colour, TCellColour::WindowText);
}

TEST(PlanRow, ASectionOfZeroOrLessWidthIsSkippedAndTakesNoRoom) {
  EXPECT_EQ(PlanRow(DiffRow, {250, 90, 90, 0}, AllLeft, 0, SixPerChar).size(), 3u);
  EXPECT_EQ(PlanRow(DiffRow, {250, 90, 90, -40}, AllLeft, 0, SixPerChar).size(), 3u);
  const std::vector<TCellPlan> cells = PlanRow(DiffRow, {250, 0, 90, 100}, AllLeft, 0, SixPerChar);
  ASSERT_EQ(cells.size(), 3u);
  EXPECT_EQ(cells[1].Section, 2);
  EXPECT_EQ(cells[1].X, 252);
  EXPECT_EQ(cells[1].Text, "603000.0005N ");
  EXPECT_EQ(ResultSectionWidth(429, 250, 90, 90), -1);
}

TEST(NameSectionWidth, IsTheDesignWidthOrWhatTheWidestNameNeeds) {
  // " " + 40 characters at 6 pixels, from the indent of 2, with 6 to spare.
  const std::string longest(40, 'X');
  EXPECT_EQ(NameSectionWidth({"RUNWAY", longest, "HAL"}, SixPerChar), 2 + 41 * 6 + 6);
  EXPECT_EQ(NameSectionWidth({"RUNWAY", "HAL"}, SixPerChar), 250);
  EXPECT_EQ(NameSectionWidth({}, SixPerChar), 250);
}

TEST(BlockSectionWidth, IsTheDesignWidthOrWhatTheWidestTextNeeds) {
  EXPECT_EQ(BlockSectionWidth({"0 (WAAS) ", "KBTV "}, SixPerChar), 90);
  EXPECT_EQ(BlockSectionWidth({"0730922.6345W ", "1 (EGNOS) "}, SixPerChar), 2 + 14 * 6 + 6);
  EXPECT_EQ(BlockSectionWidth({}, SixPerChar), 90);
}

TEST(RowsAsTabText, FourTrimmedCellsPerLineWithoutTheCrcMarksUnderAHeaderForSeveralRows) {
  EXPECT_EQ(RowsAsTabText({DiffRow, "", CrcRowAB, " RUNWAY| | |"}),
            "Parameter\tBlock A\tBlock B\tResult\n"
            "LTP/FTP LATITUDE\t603000.0000N\t603000.0005N\tDiff  0.015 m\n"
            "\n"
            "SUPPLIED CRC VALUE\t52CE1B7C\t52CE1B7C\tOk\n"
            "RUNWAY\t\t\t\n");
  EXPECT_EQ(RowsAsTabText({" GLIDEPATH ANGLE (DEGREES)|3.00 |3.01 |Diff  0.010\xB0"}),
            "GLIDEPATH ANGLE (DEGREES)\t3.00\t3.01\tDiff  0.010\xB0\n");
  EXPECT_EQ(RowsAsTabText({}), "");
}

// The list's popup opened on a row and its Copy chosen (or only looked at).
struct TPopupSeen {
  bool Opened = false;
  bool CopyEnabled = false;
};
TPopupSeen RightClickAndCopy(QListView* view, int row) {
  TPopupSeen seen;
  auto* popup = view->findChild<QMenu*>(QStringLiteral("puRows"));
  QTimer::singleShot(0, popup, [popup, &seen] {
    seen.Opened = popup->isVisible();
    QAction* copy = popup->findChild<QAction*>(QStringLiteral("acCopyRows"));
    seen.CopyEnabled = copy->isEnabled();
    if (seen.CopyEnabled) copy->trigger();
    popup->close();
  });
  const QPoint at = view->visualRect(view->model()->index(row, 0)).center();
  QContextMenuEvent event(QContextMenuEvent::Mouse, at, view->viewport()->mapToGlobal(at));
  QCoreApplication::sendEvent(view->viewport(), &event);
  return seen;
}

TEST(ResultsList, SelectedRowsAreCopiedTopToBottomByCtrlCAndThePopup) {
  TResultsList list;
  list.resize(700, 200);
  list.SetRows({DiffRow, " RUNWAY|09 |09 |Ok", CrcRowAB});
  list.show();
  QListView* view = list.List();
  QGuiApplication::clipboard()->setText(QStringLiteral("before"));

  // Nothing selected: the popup offers no Copy, Ctrl+C copies nothing.
  EXPECT_TRUE(RightClickAndCopy(view, 0).Opened);
  EXPECT_FALSE(RightClickAndCopy(view, 0).CopyEnabled);
  QTest::keyClick(view, Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("before"));

  // Ctrl+click extends the selection; the rows are copied in list order.
  QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier,
                    view->visualRect(view->model()->index(2, 0)).center());
  QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::ControlModifier,
                    view->visualRect(view->model()->index(0, 0)).center());
  const std::string expected = RowsAsTabText({DiffRow, CrcRowAB});
  QTest::keyClick(view, Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(FromQt(QGuiApplication::clipboard()->text()), expected);

  QGuiApplication::clipboard()->clear();
  EXPECT_TRUE(RightClickAndCopy(view, 2).CopyEnabled);
  EXPECT_EQ(FromQt(QGuiApplication::clipboard()->text()), expected);
}

TEST(ResultsList, KeepsRowTextsAsBytesAndUsesFixedRowHeight) {
  TResultsList list;
  const std::vector<std::string> rows = {" GLIDEPATH ANGLE (DEGREES)|3.00 |3.01 |Diff  0.010\xB0", "",
                                         " RUNWAY|09 |09 |Ok"};
  list.SetRows(rows);
  EXPECT_EQ(list.Rows(), rows);
  EXPECT_EQ(list.List()->model()->rowCount(), 3);
  EXPECT_EQ(list.List()->visualRect(list.List()->model()->index(1, 0)).height(), ResultItemHeight);
  EXPECT_FALSE(list.Header()->sectionsClickable());
  // The first column holds the longest name in the list's font.
  const QFontMetrics metrics(list.List()->font());
  EXPECT_GE(list.Header()->sectionSize(0), 2 + metrics.horizontalAdvance(QStringLiteral(" ") + ToQt(ParamNames[8])));
  EXPECT_GE(list.Header()->sectionSize(0), 250);
  EXPECT_EQ(list.Header()->sectionSize(1), 90);
  EXPECT_EQ(list.Header()->sectionSize(2), 90);

  // A block text wider than its column widens it, and the Result column gives the room.
  const std::string wide = " LTP/FTP LONGITUDE|0730904.0730W |" + std::string(30, 'W') + " |Diff";
  list.SetRows({wide});
  EXPECT_EQ(list.Header()->sectionSize(1),
            std::max(90, 2 + metrics.horizontalAdvance(QStringLiteral("0730904.0730W ")) + 6));
  EXPECT_EQ(list.Header()->sectionSize(2), 2 + metrics.horizontalAdvance(ToQt(std::string(30, 'W') + " ")) + 6);
}

// At the window's default size long results are cut at the list's edge: the
// cell's tool tip shows the whole text; a cell that fits shows none.
TEST(ResultsList, ACutCellShowsItsWholeTextInItsToolTip) {
  TResultsList list;
  list.resize(505, 200);
  const std::string cut = " LTP/FTP LATITUDE|442751.9665N |470511.0200N |Diff  5941901.412 m";
  list.SetRows({cut, " RUNWAY|09 |09 |Ok"});
  list.show();
  QApplication::processEvents();
  const QRect row0 = list.List()->visualRect(list.List()->model()->index(0, 0));
  const QRect row1 = list.List()->visualRect(list.List()->model()->index(1, 0));
  const int result = SectionRect(row0, list.SectionWidths(), 2).right() + 10;
  ASSERT_LT(result, list.List()->viewport()->width());
  EXPECT_EQ(list.ToolTipAt({result, row0.center().y()}),
            QStringLiteral("<p style=\"white-space:pre-wrap\">Diff  5941901.412 m</p>"));
  EXPECT_EQ(list.ToolTipAt({result, row1.center().y()}), QString());
  EXPECT_EQ(list.ToolTipAt({5, row0.center().y()}), QString());
  EXPECT_EQ(list.ToolTipAt({5, row1.bottom() + 40}), QString());
}

TEST(ResultsList, ResultSectionFillsTheClientWidthAndVanishesWhenTooNarrow) {
  TResultsList list;
  list.resize(700, 300);
  list.show();
  QApplication::processEvents();
  const int names = list.Header()->sectionSize(0);
  EXPECT_EQ(list.SectionWidths()[3], list.List()->viewport()->width() - names - 180);
  EXPECT_EQ(list.Header()->sectionSize(3), list.SectionWidths()[3]);

  list.resize(300, 300);
  QApplication::processEvents();
  EXPECT_LT(list.SectionWidths()[3], 0);
  EXPECT_EQ(list.Header()->sectionSize(3), 0);

  // A first section dragged narrower gives the room back to Result.
  list.resize(700, 300);
  list.Header()->resizeSection(0, 200);
  QApplication::processEvents();
  EXPECT_EQ(list.SectionWidths()[3], list.List()->viewport()->width() - 380);
}

bool Reddish(QRgb p) { return qRed(p) > 200 && qGreen(p) < 90 && qBlue(p) < 90; }

// Whether any pixel of the rectangle is drawn in the red of a difference.
bool AnyRed(const QImage& img, const QRect& r) {
  for (int y = r.top(); y <= r.bottom(); ++y)
    for (int x = r.left(); x <= r.right(); ++x)
      if (Reddish(img.pixel(x, y))) return true;
  return false;
}

TEST(ResultsList, PaintsDifferencesRedAndSelectedRowsOnALightHighlight) {
  TResultsList list;
  list.resize(700, 200);
  list.SetRows({DiffRow, " RUNWAY|09 |09 |Ok", CrcRowAB});
  list.Header()->resizeSection(0, 250);  // the design widths
  list.show();
  QApplication::processEvents();
  QListView* view = list.List();
  view->setCurrentIndex(view->model()->index(1, 0));
  QApplication::processEvents();

  const QImage img = view->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
  const auto cell = [&](int row, int x0, int x1) {
    const QRect r = view->visualRect(view->model()->index(row, 0));
    return QRect(x0, r.top(), x1 - x0, r.height());
  };
  EXPECT_FALSE(AnyRed(img, cell(0, 0, 250)));
  EXPECT_TRUE(AnyRed(img, cell(0, 252, 340)));
  EXPECT_TRUE(AnyRed(img, cell(0, 342, 430)));
  EXPECT_TRUE(AnyRed(img, cell(0, 432, 520)));
  EXPECT_FALSE(AnyRed(img, cell(1, 0, 600)));
  EXPECT_TRUE(AnyRed(img, cell(2, 252, 340)));
  EXPECT_TRUE(AnyRed(img, cell(2, 342, 430)));
  EXPECT_FALSE(AnyRed(img, cell(2, 432, 600)));

  // The selected row's background is the palette's highlight, laid lightly over the base.
  const QRect selected = view->visualRect(view->model()->index(1, 0));
  EXPECT_EQ(img.pixel(selected.right() - 2, selected.center().y()), SelectedRowColour(view->palette()).rgb());
}

}  // namespace
