#include "store/PdfPage.h"

#include <string>

namespace {

// Millimetres.
constexpr double TopMargin = 10;
constexpr double BottomMargin = 5;
constexpr double SideMargin = 15;
constexpr double BandHeight = 10;  // header and footer alike

}  // namespace

double SetUpPdfPage(TPdfWriter& w, const std::string& fileName, const std::string& paperSize, bool autoPaginate,
                    bool openAfterCreate) {
  w.SetAutoPaginate(autoPaginate);
  w.SetOpenAfterCreate(openAfterCreate);
  w.SetFileName(fileName);
  TPageSetup setup;
  setup.Paper = PaperSizeOfText(paperSize);
  setup.HeaderHeight = BandHeight;
  setup.FooterHeight = BandHeight;
  setup.TopMargin = TopMargin;
  setup.LeftMargin = SideMargin;
  setup.BottomMargin = BottomMargin;
  setup.RightMargin = SideMargin;
  w.SetPageSetup(setup);
  w.SetFont("Arial", 8);
  w.SetParagraphFormat({TParaAlign::Left, 1.0});
  return w.PageWidth() - w.PageSetup().LeftMargin - w.PageSetup().RightMargin;
}

void DrawPdfBands(TPdfWriter& w, double width, const std::string& productName, const std::string& title,
                  const std::string& created, const std::string& version) {
  w.BeginHeaderBand();
  w.BeginParagraph();
  const double headerRule = w.MeasureTextHeight(productName);
  w.DrawText(0, 0, productName);
  w.DrawText(width - w.MeasureTextWidth(title), 0, title);
  w.DrawLine(0, headerRule, width, headerRule);
  w.EndParagraph();
  w.EndHeaderBand();

  w.BeginFooterBand();
  w.BeginParagraph();
  w.DrawLine(0, 0, width, 0);
  w.DrawText(0, 0, "PDF Created: " + created);
  w.DrawText(width / 2 - w.MeasureTextWidth(version) / 2, 0, version);
  // Placed by a fixed sample so the text does not move with the numbers.
  w.DrawText(width - w.MeasureTextWidth("Page: 0 / 0"), 0,
             std::string("Page: ") + PdfPageNumberVar + " / " + PdfPageCountVar);
  w.EndParagraph();
  w.EndFooterBand();
}
