#include "ui/FindingsPanel.h"

#include <QAction>
#include <QApplication>
#include <QFrame>
#include <QImage>
#include <QListView>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <QTextDocument>

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/ArincRecords.h"
#include "common/BlockCases.h"
#include "common/BlockPatch.h"
#include "common/WindowFixture.h"
#include "store/PdfReport.h"
#include "ui/MainWindow.h"
#include "ui/QtText.h"
#include "ui/ResultsList.h"

namespace {

using namespace blockcases;

// What rich text reads as.
std::string Plain(const QString& rich) {
  QTextDocument doc;
  doc.setHtml(rich);
  return FromQt(doc.toPlainText());
}

// A left click on a widget, as the mouse delivers it.
void Click(QWidget* w) {
  const QPointF at(3, 3);
  QMouseEvent press(QEvent::MouseButtonPress, at, w->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(w, &press);
}

// KBTV RWY 01: one warning (W-GPA); KBTV made runway 37: an error as well.
std::vector<TFinding> Kbtv() { return FindingsOf(TFASDBInfo(RealKbtv)); }
std::string Runway37() { return TBlockPatch(RealKbtv).Runway(37).Hex(); }

// ---- What the line says ------------------------------------------------------------------------

TEST(FindingsLineRules, CountsBySeverityAndWhatOnlyThisBlockHas) {
  const std::vector<TFinding> kbtv = Kbtv();
  const std::vector<TFinding> none;
  const std::vector<TFinding> r37 = FindingsOf(TFASDBInfo(Runway37()));

  EXPECT_EQ(FindingsLineText('A', nullptr, &kbtv), QString());
  EXPECT_EQ(Plain(FindingsLineText('A', &none, &kbtv)), "Findings: none");
  EXPECT_EQ(Plain(FindingsLineText('A', &kbtv, nullptr)), "Findings: 1 warning");
  EXPECT_EQ(Plain(FindingsLineText('A', &kbtv, &none)), "Findings: 1 warning (1 only in A)");
  EXPECT_EQ(Plain(FindingsLineText('B', &r37, &kbtv)), "Findings: 1 error, 2 warnings (2 only in B)");
  EXPECT_EQ(Plain(FindingsLineText('A', &kbtv, &r37)), "Findings: 1 warning");
  // Each count in its severity's colour, the one-sided count in bold.
  const QString line = FindingsLineText('B', &r37, &kbtv);
  EXPECT_TRUE(line.contains(FindingColour(TFindingSeverity::Error).name() + QStringLiteral("\">1 error")));
  EXPECT_TRUE(line.contains(FindingColour(TFindingSeverity::Warning).name() + QStringLiteral("\">2 warnings")));
  EXPECT_TRUE(line.contains(QStringLiteral("<b>(2 only in B)</b>")));

  EXPECT_EQ(Plain(FindingsListText('B', r37, &kbtv)),
            "error E-RUNWAY-NUMBER on RUNWAY: runway number 37 does not exist: runways are 01-36 (00 for a helicopter "
            "approach) [only in B]\n"
            "warning W-RPI-RUNWAY on RUNWAY, REFERENCE PATH IDENTIFIER (APPROACH ID): RPI W01A names runway 01 but the "
            "block is for runway 37 [only in B]\n"
            "warning W-GPA on GLIDEPATH ANGLE (DEGREES): LPV glide path angle 4.00\xB0 is outside the standard "
            "2.50-3.50\xB0 (a steeper "
            "path needs a special approval)");
  EXPECT_EQ(FindingsListText('A', none, &kbtv), QString());
}

// ---- The window --------------------------------------------------------------------------------

class FindingsWindow : public TWindowFixture {
 protected:
  void MakeWindow() override {
    TWindowFixture::MakeWindow();
    W->SetReportMaker([this](const std::string&, const TReportBlock&, const TReportBlock&, const std::string&,
                             const std::vector<std::string>&, const TPrgInfo&, const TReportOptions& options) {
      ReportFindings = {FindingCodes(options.FindingsA), FindingCodes(options.FindingsB)};
    });
  }

  std::string Line(TBlockSide side) const {
    return Plain((side == TBlockSide::sdA ? W->lbFindingsA() : W->lbFindingsB())->text());
  }

  std::optional<std::pair<std::string, std::string>> ReportFindings;
};

TEST_F(FindingsWindow, EachBlocksLineAndTheRowsItsFindingsConcern) {
  EXPECT_EQ(Line(TBlockSide::sdA), "");
  Decode(TBlockSide::sdA, RealKbtv);
  // Alone, a block's findings are its own without a comparison.
  EXPECT_EQ(Line(TBlockSide::sdA), "Findings: 1 warning");
  EXPECT_EQ(Line(TBlockSide::sdB), "");

  Decode(TBlockSide::sdB, RealLsgc);
  EXPECT_EQ(Line(TBlockSide::sdA), "Findings: 1 warning (1 only in A)");
  EXPECT_EQ(Line(TBlockSide::sdB), "Findings: none");
  EXPECT_EQ(FindingCodes(W->FindingsA()), "W-GPA");
  EXPECT_TRUE(W->FindingsB().empty());
  EXPECT_EQ(W->lbFindingsA()->toolTip(), W->lbFindingsA()->ListText());
  EXPECT_NE(Plain(W->lbFindingsA()->toolTip()).find("W-GPA on GLIDEPATH ANGLE (DEGREES)"), std::string::npos);
  EXPECT_TRUE(W->lbFindingsB()->toolTip().isEmpty());

  // The glide path row is marked on side A, as A's alone; the row texts are the comparison's.
  const TRowFindings* gpa = W->lbDiff()->RowFindings(16);
  ASSERT_NE(gpa, nullptr);
  EXPECT_TRUE(gpa->A && gpa->OnlyA && !gpa->B);
  EXPECT_FALSE(W->lbDiff()->RowFindings(3)->A);
  const TFASDBInfo a(RealKbtv);
  const TFASDBInfo b(RealLsgc);
  EXPECT_EQ(W->lbDiff()->Rows(), ::CompareBlocks(&a, &b).Rows);

  // The same steep block on both sides: no longer only in A.
  Decode(TBlockSide::sdB, RealKbtv);
  EXPECT_EQ(Line(TBlockSide::sdB), "Findings: 1 warning");
  EXPECT_FALSE(W->lbDiff()->RowFindings(16)->OnlyA);

  // A click shows the whole list until the next click.
  W->show();
  Click(W->lbFindingsA());
  ASSERT_NE(W->lbFindingsA()->Popup(), nullptr);
  EXPECT_TRUE(W->lbFindingsA()->Popup()->isVisible());
  W->lbFindingsA()->Popup()->close();

  // Clearing a side takes its findings and marks away.
  Trigger("acClearA");
  EXPECT_EQ(Line(TBlockSide::sdA), "");
  EXPECT_TRUE(W->FindingsA().empty());
  EXPECT_FALSE(W->lbDiff()->RowFindings(16)->A);
  EXPECT_TRUE(W->lbDiff()->RowFindings(16)->B);
}

// Tab reaches a findings line that has a list, after its side's buttons, and
// Enter or Space opens the list; a line without a list is passed over.
TEST_F(FindingsWindow, TheFindingsLineIsReachedAndOpenedByKeyboard) {
  W->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(W.get()));
  Decode(TBlockSide::sdA, RealKbtv);
  Decode(TBlockSide::sdB, RealLsgc);  // "Findings: none"
  EXPECT_EQ(W->lbFindingsB()->focusPolicy(), Qt::NoFocus);
  auto* decodeA = W->findChild<QPushButton*>(QStringLiteral("btDeA"));
  ASSERT_NE(decodeA, nullptr);
  for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Space}) {
    SCOPED_TRACE(key);
    decodeA->setFocus();
    QTest::keyClick(decodeA, Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), W->lbFindingsA());
    QTest::keyClick(W->lbFindingsA(), key);
    ASSERT_NE(W->lbFindingsA()->Popup(), nullptr);
    EXPECT_TRUE(W->lbFindingsA()->Popup()->isVisible());
    EXPECT_NE(Plain(W->lbFindingsA()->Popup()->findChild<QLabel*>()->text()).find("W-GPA"), std::string::npos);
    W->lbFindingsA()->Popup()->close();
  }
  EXPECT_FALSE(W->lbFindingsA()->accessibleDescription().isEmpty());
}

TEST_F(FindingsWindow, TheReportGetsBothBlocksFindings) {
  Decode(TBlockSide::sdA, Runway37());
  Decode(TBlockSide::sdB, RealLsgc);
  Choose = Path("report.pdf");
  Trigger("acSavePDF");
  ASSERT_TRUE(ReportFindings.has_value());
  EXPECT_EQ(ReportFindings->first, "E-RUNWAY-NUMBER,W-RPI-RUNWAY,W-GPA");
  EXPECT_EQ(ReportFindings->second, "");
}

// A block put from a path point record is checked against the record while
// its digits are the record's.
TEST_F(FindingsWindow, ARecordsFieldsCheckItsBlock) {
  using namespace arincrecords;
  const std::string lp = Edited(KbtvContinuation, 47, "LP ");
  Paste(TBlockSide::sdA, std::string(KbtvRecord) + "\n" + lp + "\n");
  Trigger("acDecodeA");
  EXPECT_EQ(FindingCodes(W->FindingsA()), "E-ARINC-APPROACH-TYPE,W-GPA");
  EXPECT_EQ(Line(TBlockSide::sdA), "Findings: 1 error, 1 warning");

  // Another block typed over it: the record no longer speaks for it.
  Decode(TBlockSide::sdA, RealLsgc);
  EXPECT_EQ(FindingCodes(W->FindingsA()), "");
  Decode(TBlockSide::sdA, RealKbtv);
  EXPECT_EQ(FindingCodes(W->FindingsA()), "W-GPA");
}

// ---- The marks in the results list ------------------------------------------------------------

TEST(RowFindingMarks, TintTheBlockCellFrameWhatOnlyOneSideHasAndTellItInTheToolTip) {
  TResultsList list;
  list.resize(700, 200);
  list.SetRows({" OPERATION TYPE|0 |0 |Ok", " SERVICE PROVIDER IDENTIFIER|0 (WAAS) |0 (WAAS) |Ok"});
  // Row 0: a warning of A's alone. Row 1: an error of B's that A has on another row.
  const std::vector<TFinding> a = {{TFindingSeverity::Warning, "W-ONE", 1u << 0, "one"},
                                   {TFindingSeverity::Error, "E-TWO", 1u << 5, "two"}};
  const std::vector<TFinding> b = {{TFindingSeverity::Error, "E-TWO", 1u << 1, "two"}};
  list.SetFindings(&a, &b);
  list.show();
  QApplication::processEvents();

  QListView* view = list.List();
  const QImage img = view->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
  const QRect row0 = view->visualRect(view->model()->index(0, 0));
  const QRect row1 = view->visualRect(view->model()->index(1, 0));
  const QRgb base = view->palette().color(QPalette::Base).rgb();
  // The cells of a row as the list lays them out; X: a point inside, clear of
  // the text at the left and of a frame at the right.
  const auto x = [&list, &row0](int section) { return SectionRect(row0, list.SectionWidths(), section).right() - 8; };
  // Block A's cell of row 0: tinted inside, framed at its edge.
  const QRgb inside = img.pixel(x(1), row0.center().y());
  EXPECT_NE(inside, base);
  EXPECT_GT(qRed(inside), qBlue(inside));  // orange, faint
  const QRgb frame = FindingColour(TFindingSeverity::Warning).rgb();
  EXPECT_TRUE(img.pixel(x(1), row0.top() + 1) == frame || img.pixel(x(1), row0.top() + 2) == frame);
  // Block B's cell of row 0 and the name cells stay plain.
  EXPECT_EQ(img.pixel(x(2), row0.center().y()), base);
  EXPECT_EQ(img.pixel(x(0), row0.center().y()), base);
  // Row 1: B's cell tinted, without a frame (its finding is not B's alone), A's plain.
  EXPECT_NE(img.pixel(x(2), row1.center().y()), base);
  EXPECT_EQ(img.pixel(x(2), row1.top() + 1), img.pixel(x(2), row1.center().y()));
  EXPECT_EQ(img.pixel(x(1), row1.center().y()), base);

  // Each marked cell tells its own side's findings of that row; the others tell nothing.
  const auto tip = [&list](int section, const QRect& row) {
    return Plain(list.ToolTipAt({SectionRect(row, list.SectionWidths(), section).left() + 20, row.center().y()}));
  };
  EXPECT_EQ(tip(1, row0), "warning W-ONE on OPERATION TYPE: one [only in A]");
  EXPECT_EQ(tip(2, row0), "");
  EXPECT_EQ(tip(2, row1), "error E-TWO on SERVICE PROVIDER IDENTIFIER: two");
  EXPECT_EQ(tip(1, row1), "");
  EXPECT_EQ(tip(0, row0), "");

  EXPECT_EQ(SectionRect(QRect(10, 0, 700, 16), {250, 90, 90, 100}, 1), QRect(262, 0, 90, 16));
  EXPECT_TRUE(SectionRect(QRect(0, 0, 700, 16), {250, 0, 90, 100}, 1).isEmpty());
  EXPECT_EQ(SectionRect(QRect(0, 0, 700, 16), {250, 0, 90, 100}, 2), QRect(252, 0, 90, 16));
}

}  // namespace
