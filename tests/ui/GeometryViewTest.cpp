#include "ui/GeometryView.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "codec/FasDataBlock.h"
#include "store/SafeFile.h"
#include "tests/common/BlockCases.h"
#include "tests/common/WindowFixture.h"
#include "ui/ResultsList.h"

namespace {

class TGeometryWindow : public TWindowFixture {};

TEST_F(TGeometryWindow, TheGeometryPageFollowsEveryChangeOfEitherBlock) {
  ASSERT_NE(W->tbResults(), nullptr);
  EXPECT_EQ(W->tbResults()->tabText(1), QStringLiteral("Geometry"));
  EXPECT_EQ(W->tbResults()->currentWidget(), static_cast<QWidget*>(W->lbDiff()));
  const TGeometrySet& set = W->pbGeometry()->Geometry();
  EXPECT_EQ(set.Given, 0);

  Decode(TBlockSide::sdA, blockcases::RealKbtv);
  ASSERT_TRUE(set.A);
  EXPECT_EQ(set.A->Title, "KBTV 01 W01A");
  Decode(TBlockSide::sdB, blockcases::RealLsgc);
  ASSERT_TRUE(set.B);
  EXPECT_TRUE(set.Pair);
  // Editing block A resets it: its approach goes with it.
  Editor(TBlockSide::sdA)->setPlainText(QStringLiteral("00"));
  EXPECT_FALSE(set.A);
  EXPECT_TRUE(set.B);
  Answer = QMessageBox::No;  // block B alone is given up
  Trigger("acNew");
  EXPECT_TRUE(W->pbGeometry()->Geometry().Shown().empty());
}

// Paints the view at device pixel ratio Ratio and reads the colour at the
// position of a hotspot whose text starts with Prefix.
QColor ColourAt(TGeometryView& view, double ratio, const std::string& prefix) {
  QImage image((view.size() * ratio), QImage::Format_ARGB32_Premultiplied);
  image.setDevicePixelRatio(ratio);
  view.render(&image);
  // The last such spot: the runway map's, where the two LTPs lie apart.
  QColor colour;
  for (const THotspot& h : view.Picture().Hotspots)
    if (h.Text.starts_with(prefix))
      colour = image.pixelColor(static_cast<int>(h.At.X * ratio), static_cast<int>(h.At.Y * ratio));
  return colour;
}

TEST(GeometryView, PaintsFromTheLayoutAtAnyPixelRatio) {
  // KBTV, and KBTV with its LTP 10 arc seconds (309 m) further north and the
  // FPAP further east (its CRC left as it was).
  const TFASDBInfo a(blockcases::RealKbtv);
  const TFASDBInfo b("001614020B010000013130175D5015136E609BE0D6164BB0022DE4FF2C0190016BC4C8FA92BEE55B");
  TGeometryView view;
  view.resize(900, 700);
  view.SetBlocks(&a, &b);
  for (const double ratio : {1.0, 2.0}) {
    // The LTP is a filled circle in the block's colour.
    EXPECT_EQ(ColourAt(view, ratio, "LTP, Block A"), QColor(0, 90, 200)) << ratio;
    EXPECT_EQ(ColourAt(view, ratio, "LTP, Block B"), QColor(180, 90, 0)) << ratio;
  }
  const THotspot& spot = view.Picture().Hotspots.front();
  EXPECT_EQ(view.PointerTextAt({spot.At.X, spot.At.Y}), ToQt(spot.Text));
}

// The values the pointer shows are reached by keyboard as well: the page
// takes the focus, the arrows step through its points, Ctrl+C copies one.
TEST_F(TGeometryWindow, TheArrowKeysStepThroughThePointsThePointerShows) {
  Decode(TBlockSide::sdA, blockcases::RealKbtv);
  W->tbResults()->setCurrentWidget(W->pbGeometry());
  W->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(W.get()));
  TGeometryView* view = W->pbGeometry();
  EXPECT_TRUE(view->focusPolicy() & Qt::TabFocus);
  view->setFocus();
  const std::vector<THotspot>& spots = view->Picture().Hotspots;
  ASSERT_GT(spots.size(), 3u);
  EXPECT_EQ(view->CurrentSpot(), -1);
  QTest::keyClick(view, Qt::Key_Right);
  EXPECT_EQ(view->CurrentSpot(), 0);
  EXPECT_EQ(view->CurrentText(), ToQt(spots[0].Text));
  EXPECT_EQ(view->CurrentText(), view->PointerTextAt({spots[0].At.X, spots[0].At.Y}));
  QTest::keyClick(view, Qt::Key_Down);
  EXPECT_EQ(view->CurrentSpot(), 1);
  QTest::keyClick(view, Qt::Key_End);
  EXPECT_EQ(view->CurrentSpot(), static_cast<int>(spots.size()) - 1);
  QTest::keyClick(view, Qt::Key_Right);  // stays on the last
  EXPECT_EQ(view->CurrentSpot(), static_cast<int>(spots.size()) - 1);
  QTest::keyClick(view, Qt::Key_Up);
  EXPECT_EQ(view->CurrentSpot(), static_cast<int>(spots.size()) - 2);
  QTest::keyClick(view, Qt::Key_Home);
  EXPECT_EQ(view->CurrentSpot(), 0);
  // Ctrl+C is the page's here, not the editors'.
  QGuiApplication::clipboard()->setText(QStringLiteral("before"));
  QTest::keyClick(view, Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(QGuiApplication::clipboard()->text(), ToQt(spots[0].Text));
  EXPECT_EQ(view->accessibleDescription(), ToQt(spots[0].Text));
}

// The layout reckons texts' widths; in the window's own font, measured, the
// labels of the maps still cover none of each other.
TEST(GeometryView, LabelsInTheWindowsFontKeepApart) {
  const TFASDBInfo a(blockcases::RealKbtv);
  const TFASDBInfo b(blockcases::RealLsgc);
  const TFASDBInfo near("001614020B01000001313017100415136E609BE0D61678AE02FD6EFFC20190016BC4C8FA1A5D559D");
  for (const TFASDBInfo* other : {&b, &near}) {
    TGeometryView view;
    view.resize(1100, 460);
    view.SetBlocks(&a, other);
    const TGeometryPicture& pic = view.Picture();
    std::vector<std::pair<std::string, QRectF>> boxes;
    for (const TPictureItem& item : pic.Items) {
      if (item.Kind != TItemKind::Text) continue;
      QFont font = view.font();
      font.setPixelSize(qMax(1, qRound(item.Size)));
      const QFontMetricsF metrics(font);
      const double w = metrics.horizontalAdvance(ToQt(item.Text));
      const double h = metrics.ascent() + metrics.descent();
      double x = item.At.X, y = item.At.Y;
      if (item.HAlign == THAlign::Centre) x -= w / 2;
      if (item.HAlign == THAlign::Right) x -= w;
      if (item.VAlign == TVAlign::Middle) y -= h / 2;
      if (item.VAlign == TVAlign::Bottom) y -= h;
      for (const TPlanFrame& f : pic.Plans)
        if (item.At.X > f.Left && item.At.X < f.Right && item.At.Y > f.Top && item.At.Y < f.Bottom)
          boxes.push_back({item.Text, QRectF(x, y, w, h)});
    }
    for (std::size_t i = 0; i < boxes.size(); ++i)
      for (std::size_t k = i + 1; k < boxes.size(); ++k)
        EXPECT_FALSE(boxes[i].second.intersects(boxes[k].second)) << boxes[i].first << " / " << boxes[k].first;
  }
}

TEST_F(TGeometryWindow, ExportWritesGeoJsonOrKmlByTheChosenName) {
  Trigger("acExportGeometry");
  ASSERT_EQ(Boxes.size(), 1U);
  EXPECT_EQ(Boxes[0].Text, TextNoGeometry);
  EXPECT_TRUE(Dialogs.empty());

  Decode(TBlockSide::sdA, blockcases::RealKbtv);
  for (const auto& [name, start] : {std::pair{"approach.geojson", "{\n  \"type\": \"FeatureCollection\""},
                                    std::pair{"approach.KML", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<kml"}}) {
    Choose = Path(name);
    Trigger("acExportGeometry");
    ASSERT_FALSE(Dialogs.empty());
    EXPECT_EQ(Dialogs.back().Title, "Export geometry");
    EXPECT_TRUE(LoadFile(*Choose).starts_with(start)) << name;
    EXPECT_EQ(FromQt(W->StatusPanel(3)->text()), std::string(" Geometry written to ") + name);
  }
}

TEST_F(TGeometryWindow, SaveAsPdfOffersTheGeometryPageAndRemembersIt) {
  Decode(TBlockSide::sdA, blockcases::RealKbtv);
  Decode(TBlockSide::sdB, blockcases::RealLsgc);
  std::vector<bool> pages;
  W->SetReportMaker([&pages](const std::string&, const TReportBlock&, const TReportBlock&, const std::string&,
                             const std::vector<std::string>&, const TPrgInfo&,
                             const TReportOptions& options) { pages.push_back(options.GeometryPage); });
  W->SetFileDialogRunner([this](const TFileDialogSettings& settings) {
    Dialogs.push_back(settings);
    if (settings.CheckBoxValue != nullptr) *settings.CheckBoxValue = !*settings.CheckBoxValue;  // the user ticks it
    return std::optional<std::string>(Path("report.pdf"));
  });
  EXPECT_FALSE(W->GeometryPage());  // off by default
  Trigger("acSavePDF");
  ASSERT_EQ(Dialogs.size(), 1U);
  EXPECT_EQ(Dialogs[0].CheckBoxText, TextGeometryPageOption);
  ASSERT_EQ(pages, std::vector<bool>{true});
  // Save As of the comparison file has no such box.
  Trigger("acSaveAs");
  EXPECT_EQ(Dialogs.back().CheckBoxValue, nullptr);
  // The choice and the page shown survive the window.
  W->tbResults()->setCurrentIndex(1);
  W.reset();
  MakeWindow();
  EXPECT_TRUE(W->GeometryPage());
  EXPECT_EQ(W->tbResults()->currentIndex(), 1);
}

}  // namespace
