#include "ui/Legibility.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QListView>
#include <QToolTip>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/BlockCases.h"
#include "geometry/GeometryPalette.h"
#include "geometry/GeometryPicture.h"
#include "geometry/GeometrySet.h"
#include "store/PdfReport.h"
#include "store/PdfWriter.h"
#include "ui/ArincImport.h"
#include "ui/BlockValuesDialog.h"
#include "ui/FindingsPanel.h"
#include "ui/MainWindow.h"
#include "ui/ResultsList.h"

namespace {

TEST(Contrast, FollowsTheRelativeLuminanceOfWcag2) {
  struct TCase {
    QColor A, B;
    double Ratio;
  };
  const TCase cases[] = {
      {Qt::black, Qt::white, 21.0},
      {Qt::white, Qt::white, 1.0},
      {QColor(255, 0, 0), Qt::white, 4.0},       // the plain red of a difference: too light on white
      {QColor(48, 140, 198), Qt::white, 3.69},   // Fusion's selection under white text
      {QColor(118, 118, 118), Qt::white, 4.54},  // the lightest grey that reads on white
      {QColor(255, 255, 0), Qt::black, 19.56},   // the tool tips' yellow
  };
  for (const TCase& c : cases) {
    EXPECT_NEAR(ContrastRatio(c.A, c.B), c.Ratio, 0.01) << c.A.name().toStdString();
    EXPECT_NEAR(ContrastRatio(c.B, c.A), c.Ratio, 0.01);
  }
  EXPECT_NEAR(RelativeLuminance(QColor(128, 128, 128)), 0.2159, 1e-4);
}

TEST(Contrast, LegibleMovesATextJustFarEnoughOnAnyBackground) {
  // A colour that reads already stays as it is.
  EXPECT_EQ(Legible(QColor(0, 70, 160), Qt::white), QColor(0, 70, 160));
  // Red on white darkens, red on black lightens, by no more than needed.
  const QColor onWhite = Legible(QColor(255, 0, 0), Qt::white);
  EXPECT_LT(onWhite.red(), 255);
  EXPECT_GT(onWhite.red(), 200);
  EXPECT_GT(Legible(QColor(128, 0, 0), Qt::black).green(), 0);
  // Whatever the pair, the result reaches 4.5:1, also on a mid grey.
  for (int r = 0; r <= 255; r += 51) {
    for (int g = 0; g <= 255; g += 51) {
      for (int b = 0; b <= 255; b += 51) {
        const QColor background(r, g, b);
        for (const QColor& text : {QColor(255, 0, 0), QColor(128, 128, 128), QColor(r, g, b), QColor(0, 0, 128)}) {
          EXPECT_GE(ContrastRatio(Legible(text, background), background), MinTextContrast)
              << text.name().toStdString() << " on " << background.name().toStdString();
        }
      }
    }
  }
}

// Every text colour the window chooses, on the background it is drawn on, in
// the default palette (as the window sets it up).
TEST(Contrast, EveryTextTheWindowColoursReadsOnItsBackground) {
  const TfoMain window;  // sets up the application's palette and the tool tips
  const QPalette app = QApplication::palette();
  const QColor tipBase = QToolTip::palette().color(QPalette::ToolTipBase);
  struct TPair {
    std::string What;
    QColor Text, Background;
  };
  std::vector<TPair> pairs = {
      {"tool tip", QToolTip::palette().color(QPalette::ToolTipText), tipBase},
      {"selection", app.color(QPalette::HighlightedText), app.color(QPalette::Highlight)},
      {"placeholder", app.color(QPalette::PlaceholderText), app.color(QPalette::Base)},
      {"window text", app.color(QPalette::WindowText), app.color(QPalette::Window)},
  };
  for (const TFindingSeverity s : {TFindingSeverity::Error, TFindingSeverity::Warning, TFindingSeverity::Note}) {
    const std::string name = std::string(SeverityText(s));
    pairs.push_back({name + " in a tool tip", FindingColour(s), tipBase});
    pairs.push_back({name + " on the window", FindingColour(s), app.color(QPalette::Window)});
    pairs.push_back({name + " in a list", FindingColour(s), app.color(QPalette::Base)});
    pairs.push_back({name + " in a list's other rows", FindingColour(s), app.color(QPalette::AlternateBase)});
    const TRgb print = FindingPrintColour(s);
    pairs.push_back({name + " in the report", QColor(print.R, print.G, print.B), Qt::white});
  }
  pairs.push_back({"the report's red", QColor(clRed.R, clRed.G, clRed.B), Qt::white});

  // The results list: every kind of cell, selected or not, on a finding's tint or not.
  const char* rows[] = {" LTP/FTP LATITUDE|442751.9665N |470511.0200N |Diff  5941901.412 m", " RUNWAY|01 |01 |Ok",
                        " SUPPLIED CRC VALUE|92BEE55B |92BEE55C |Diff |B"};
  for (const char* row : rows) {
    for (const bool selected : {false, true}) {
      for (const TFindingSeverity s : {TFindingSeverity::Error, TFindingSeverity::Warning, TFindingSeverity::Note}) {
        TRowFindings findings;
        findings.A = findings.B = true;
        findings.SeverityA = findings.SeverityB = s;
        for (int section = 0; section < ResultSections; ++section) {
          const TCellLook look = CellLookOf(row, section, &findings, selected, window.lbDiff()->List()->palette());
          pairs.push_back({std::string(row) + " section " + std::to_string(section) + (selected ? " selected" : ""),
                           look.Text, look.Background});
        }
      }
    }
  }

  // The lists of navigation data: each tone with the texts drawn on it.
  for (const TRowTone tone :
       {TRowTone::Plain, TRowTone::Error, TRowTone::Fault, TRowTone::Added, TRowTone::Removed, TRowTone::Changed}) {
    const QColor background = tone == TRowTone::Plain ? app.color(QPalette::AlternateBase) : RowToneColour(tone);
    for (const QColor& text : {app.color(QPalette::Text), QColor(192, 0, 0), FindingColour(TFindingSeverity::Warning)})
      pairs.push_back(
          {"list row " + std::to_string(static_cast<int>(tone)), RowTextColour(text, tone, app), background});
  }

  // The Block values dialog: hints and messages.
  const TfoBlockValues values{TBlockValuesModel(), std::nullopt};
  for (const char* name : {"lbLtpLatDegHint", "lbLtpLatDegMessage", "lbRunwayHint"}) {
    const auto* label = values.findChild<QLabel*>(QString::fromLatin1(name));
    ASSERT_NE(label, nullptr) << name;
    pairs.push_back({name, label->palette().color(QPalette::WindowText), label->palette().color(QPalette::Window)});
  }

  // The pictures: every text on the paper.
  const TFASDBInfo a(blockcases::RealKbtv);
  const TFASDBInfo b(blockcases::RealLsgc);
  for (const TPictureItem& item : LayOutGeometryPicture(MakeGeometrySet(&a, &b), 900, 500).Items) {
    if (item.Kind != TItemKind::Text) continue;
    pairs.push_back({"picture: " + item.Text, QColor(item.Color.R, item.Color.G, item.Color.B),
                     QColor(PalettePaper.R, PalettePaper.G, PalettePaper.B)});
  }

  for (const TPair& p : pairs) {
    EXPECT_GE(ContrastRatio(p.Text, p.Background), MinTextContrast)
        << p.What << ": " << p.Text.name().toStdString() << " on " << p.Background.name().toStdString();
  }
}

}  // namespace
