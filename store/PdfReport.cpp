#include "store/PdfReport.h"

#include <cstddef>
#include <string_view>

#include "codec/FasDataBlock.h"
#include "store/DateTimeText.h"
#include "store/GeometryPage.h"
#include "support/TextFormat.h"
#include "support/TextHelpers.h"

namespace {

// Every length below is millimetres from the origin of the band drawn in.
constexpr double TopMargin = 10;
constexpr double BottomMargin = 5;
constexpr double SideMargin = 15;
constexpr double BandHeight = 10;  // header and footer alike
constexpr double BodyLineSpacing = 0.8;

// Left edges of the table's columns and the right edge of the hex dump labels.
constexpr double ColName = 5;
constexpr double ColBlockA = 80;
constexpr double ColBlockB = 110;
constexpr double ColResult = 140;
constexpr double HeadingsY = 20;
constexpr double DumpRight = 60;

constexpr std::size_t DumpBytesPerLine = 10;

constexpr const char* Keywords = "SBAS, Quillon, WAAS, EGNOS, MSAS, GAGAN";

// Runs Body, then Close, also when Body throws. Body's error is the one that
// propagates: an error of Close on that path would only hide its cause.
template <class Body, class Close>
void RunClosing(Body&& body, Close&& close) {
  try {
    body();
  } catch (...) {
    try {
      close();
    } catch (...) {  // NOLINT(bugprone-empty-catch): the first error is reported below
    }
    throw;
  }
  close();
}

// The paper of a paper size text: Letter, Legal, else A4 (letter case ignored).
TPaperSize PaperFromText(std::string_view paperSize) {
  if (SameText(paperSize, "Letter")) return TPaperSize::Letter;
  if (SameText(paperSize, "Legal")) return TPaperSize::Legal;
  return TPaperSize::A4;
}

// The hex dump of one block below the table: its label line with the block's
// half of the title right-aligned to DumpRight, a rule, the 40 bytes in four
// lines of ten, and a closing rule. Y advances past it.
void DrawHexDump(TPdfWriter& w, double& y, double h, const std::string& caption, const std::string& label,
                 const std::string& hex) {
  y += 2 * h;
  w.DrawText(ColName, y, caption);
  w.DrawText(DumpRight - w.MeasureTextWidth(label), y, label);
  y += h;
  w.DrawLine(ColName, y, DumpRight, y);
  y += h / 2;
  const std::size_t charsPerLine = 2 * DumpBytesPerLine;
  for (std::size_t start = 0; start < BlockHexDigits; start += charsPerLine) {
    std::string line;
    for (std::size_t i = start; i < start + charsPerLine; i += 2) {
      if (!line.empty()) line += ' ';
      line += UpperCase(std::string_view(hex).substr(i, 2));
    }
    w.DrawText(ColName, y, line);
    y += h;
  }
  w.DrawLine(ColName, y, DumpRight, y);
}

void DrawBody(TPdfWriter& w, double width, const std::string& hexA, const std::string& hexB, const std::string& title,
              const std::vector<std::string>& rows, const TPrgInfo& prg) {
  w.SetFont("Arial", 10);
  w.DrawText(0, 5, prg.Desc);

  w.SetFont("Courier New", 8);
  const double h = w.MeasureTextHeight("Parameter");
  double y = HeadingsY;
  w.DrawText(ColName, y, "Parameter");
  w.DrawText(ColBlockA, y, "Block A");
  w.DrawText(ColBlockB, y, "Block B");
  w.DrawText(ColResult, y, "Result");
  y += h;
  w.DrawLine(ColName, y, width, y);
  y += h / 2;

  for (const std::string& row : rows) {
    w.SetFontColor(clBlack);
    // A separator row keeps its line free.
    if (row.empty()) {
      y += h;
      continue;
    }
    const std::string verdict = ExtractCell(4, row);
    const bool differs = verdict.starts_with("Diff");
    w.DrawText(ColName, y, Trim(ExtractCell(1, row)));
    if (differs) w.SetFontColor(clRed);
    w.DrawText(ColBlockA, y, ExtractCell(2, row));
    w.DrawText(ColBlockB, y, ExtractCell(3, row));
    w.DrawText(ColResult, y, verdict);
    y += h;
  }
  w.SetFontColor(clBlack);
  w.DrawLine(ColName, y, width, y);

  if (hexA.size() == BlockHexDigits) DrawHexDump(w, y, h, "Block A", Trim(ExtractWord(1, title, '/')), hexA);
  if (hexB.size() == BlockHexDigits) DrawHexDump(w, y, h, "Block B", Trim(ExtractWord(2, title, '/')), hexB);
}

}  // namespace

std::string ReportTitle(const TFASDBInfo& blockA, const TFASDBInfo& blockB) {
  return FormatText("%s %s / %s %s",
                    {blockA.AirportId(), blockA.RunwayText(), blockB.AirportId(), blockB.RunwayText()});
}

void DrawPDFReport(TPdfWriter& w, const std::string& fileName, const std::string& hexA, const std::string& hexB,
                   const std::string& title, const std::vector<std::string>& rows, const TPrgInfo& prg,
                   const TReportOptions& options) {
  w.SetAutoPaginate(true);
  w.SetOpenAfterCreate(options.OpenPDF);
  w.SetFileName(fileName);
  TPageSetup setup;
  setup.Paper = PaperFromText(options.PaperSize);
  setup.HeaderHeight = BandHeight;
  setup.FooterHeight = BandHeight;
  setup.TopMargin = TopMargin;
  setup.LeftMargin = SideMargin;
  setup.BottomMargin = BottomMargin;
  setup.RightMargin = SideMargin;
  w.SetPageSetup(setup);
  const double width = w.PageWidth() - w.PageSetup().LeftMargin - w.PageSetup().RightMargin;

  w.SetFont("Arial", 8);
  w.SetParagraphFormat({TParaAlign::Left, 1.0});
  const std::string created = DateTimeText(options.Created.value_or(QDateTime::currentDateTime()));

  w.BeginDocument();
  RunClosing(
      [&] {
        w.SetDocumentInfo({title, prg.PName + " Ver " + prg.Ver, prg.Desc, Keywords});

        w.BeginHeaderBand();
        w.BeginParagraph();
        const double headerRule = w.MeasureTextHeight(prg.PName);
        w.DrawText(0, 0, prg.PName);
        w.DrawText(width - w.MeasureTextWidth(title), 0, title);
        w.DrawLine(0, headerRule, width, headerRule);
        w.EndParagraph();
        w.EndHeaderBand();

        w.BeginFooterBand();
        w.BeginParagraph();
        w.DrawLine(0, 0, width, 0);
        w.DrawText(0, 0, "PDF Created: " + created);
        const std::string version = "Ver " + prg.Ver;
        w.DrawText(width / 2 - w.MeasureTextWidth(version) / 2, 0, version);
        // Placed by a fixed sample so the text does not move with the numbers.
        w.DrawText(width - w.MeasureTextWidth("Page: 0 / 0"), 0,
                   std::string("Page: ") + PdfPageNumberVar + " / " + PdfPageCountVar);
        w.EndParagraph();
        w.EndFooterBand();

        w.SetParagraphFormat({TParaAlign::Left, BodyLineSpacing});
        w.BeginParagraph();
        RunClosing(
            [&] {
              DrawBody(w, width, hexA, hexB, title, rows, prg);
              if (options.GeometryPage) DrawGeometryPage(w, hexA, hexB);
            },
            [&] { w.EndParagraph(); });
      },
      [&] { w.EndDocument(); });
}

void MakePDFReport(const std::string& fileName, const std::string& hexA, const std::string& hexB,
                   const std::string& title, const std::vector<std::string>& rows, const TPrgInfo& prg,
                   const TReportOptions& options) {
  if (rows.empty()) return;
  const std::unique_ptr<TPdfWriter> writer = CreateCairoPdfWriter(options.OpenDocument);
  DrawPDFReport(*writer, fileName, hexA, hexB, title, rows, prg, options);
}
