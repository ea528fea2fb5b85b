#include "ui/GeometryView.h"

#include <QImage>
#include <QTabWidget>

#include <gtest/gtest.h>

#include <string>

#include "codec/FasDataBlock.h"
#include "store/SafeFile.h"
#include "tests/common/BlockCases.h"
#include "tests/common/WindowFixture.h"
#include "ui/ResultsList.h"

namespace {

class TGeometryWindow : public TWindowFixture {
 protected:
  void Decode(TBlockSide side, std::string_view hex) {
    Paste(side, hex);
    Trigger(side == TBlockSide::sdA ? "acDecodeA" : "acDecodeB");
  }
};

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
