#include "store/PdfWriter.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <QTemporaryDir>

#include <array>
#include <cctype>
#include <string>

#include "store/SafeFile.h"
#include "tests/common/PdfTools.h"

namespace {

std::string PageText(const std::string& pdf, int page) {
  const QString p = QString::number(page);
  return RunTool("pdftotext", {"-f", p, "-l", p, QString::fromStdString(pdf), "-"});
}

class PdfWriterTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(FDir.isValid()); }
  std::string Path(const char* name) const { return FDir.filePath(name).toStdString(); }

  QTemporaryDir FDir;
};

// Courier New is monospaced at 0.6 em: ten characters at 8 pt are 48 pt wide.
// Hinted (image surface) metrics would round each advance to whole pixels.
TEST_F(PdfWriterTest, MeasuresUnhintedFontMetricsInMillimetres) {
  auto w = CreateCairoPdfWriter();
  w->SetFont("Courier New", 8);
  EXPECT_NEAR(w->MeasureTextWidth("0123456789"), 48 / 72.0 * 25.4, 0.01);
  EXPECT_NEAR(w->MeasureTextWidth(""), 0, 1e-9);
  // Line height: ascent plus descent of Liberation Mono, about 1.133 em.
  // Windows' font backend takes them from GDI, which rounds them: within 1 %.
#ifdef _WIN32
  constexpr double HeightTolerance = 0.01 * 8 * 1.133 / 72 * 25.4;
#else
  constexpr double HeightTolerance = 0.02;
#endif
  EXPECT_NEAR(w->MeasureTextHeight("Parameter"), 8 * 1.133 / 72 * 25.4, HeightTolerance);
  EXPECT_DOUBLE_EQ(w->MeasureTextHeight("x"), w->MeasureTextHeight("Parameter"));

  // Proportional font: a W is much wider than an i; size scales linearly.
  w->SetFont("Arial", 8);
  const double narrow = w->MeasureTextWidth("iiii");
  const double wide = w->MeasureTextWidth("WWWW");
  EXPECT_GT(wide, 3 * narrow);
  w->SetFont("Arial", 10);
  EXPECT_NEAR(w->MeasureTextWidth("WWWW"), wide * 10 / 8, 1e-6);
  // The degree sign is the single byte 0xB0 and measures as one glyph.
  EXPECT_GT(w->MeasureTextWidth("3.00\xB0"), w->MeasureTextWidth("3.00"));
}

TEST(PdfPaperTest, PortraitSizesInMillimetres) {
  EXPECT_DOUBLE_EQ(PaperSizeMm(TPaperSize::A4).Width, 210);
  EXPECT_DOUBLE_EQ(PaperSizeMm(TPaperSize::A4).Height, 297);
  EXPECT_NEAR(PaperSizeMm(TPaperSize::Letter).Width, 215.9, 1e-9);
  EXPECT_NEAR(PaperSizeMm(TPaperSize::Letter).Height, 279.4, 1e-9);
  EXPECT_NEAR(PaperSizeMm(TPaperSize::Legal).Width, 215.9, 1e-9);
  EXPECT_NEAR(PaperSizeMm(TPaperSize::Legal).Height, 355.6, 1e-9);
}

// Body content past the page body moves on to further pages; header and footer
// repeat on each, with the page variables filled once the count is known.
TEST_F(PdfWriterTest, PaginatesBodyAndRepeatsBandsWithPageNumbers) {
  if (!HaveTool("pdftotext") || !HaveTool("pdfinfo")) GTEST_SKIP() << "poppler-utils not installed";
  for (const bool paginate : {true, false}) {
    SCOPED_TRACE(paginate);
    const std::string file = Path(paginate ? "paged.pdf" : "single.pdf");
    auto w = CreateCairoPdfWriter();
    w->SetAutoPaginate(paginate);
    w->SetFileName(file);
    TPageSetup setup;
    setup.TopMargin = 10;
    setup.BottomMargin = 5;
    setup.HeaderHeight = 10;
    setup.FooterHeight = 10;
    w->SetPageSetup(setup);  // A4: the body is 262 mm high
    w->BeginDocument();
    w->BeginHeaderBand();
    w->DrawText(0, 0, "Top of page");
    w->EndHeaderBand();
    w->BeginFooterBand();
    w->DrawText(0, 0, std::string("Sheet ") + PdfPageNumberVar + " of " + PdfPageCountVar);
    w->EndFooterBand();
    w->BeginParagraph();
    w->DrawText(0, 0, "first body line");
    w->DrawText(0, 260, "crosses the edge");  // its bottom is past 262 mm: moves on
    w->DrawLine(0, 270, 100, 270);
    w->DrawText(0, 520, "third page text");
    w->EndParagraph();
    w->EndDocument();

    const std::string pages = PdfInfoValue(PdfInfo(file), "Pages");
    if (paginate) {
      EXPECT_EQ(pages, "3");
      const std::string p1 = PageText(file, 1), p2 = PageText(file, 2), p3 = PageText(file, 3);
      EXPECT_NE(p1.find("Top of page"), std::string::npos);
      EXPECT_NE(p1.find("first body line"), std::string::npos);
      EXPECT_NE(p1.find("Sheet 1 of 3"), std::string::npos) << p1;
      EXPECT_EQ(p1.find("crosses the edge"), std::string::npos);
      EXPECT_NE(p2.find("Top of page"), std::string::npos);
      EXPECT_NE(p2.find("crosses the edge"), std::string::npos);
      EXPECT_NE(p2.find("Sheet 2 of 3"), std::string::npos) << p2;
      EXPECT_NE(p3.find("third page text"), std::string::npos);
      EXPECT_NE(p3.find("Sheet 3 of 3"), std::string::npos) << p3;
    } else {
      EXPECT_EQ(pages, "1");
      EXPECT_NE(PageText(file, 1).find("Sheet 1 of 1"), std::string::npos);
    }
  }
}

// A writer that failed part-way writes nothing at EndDocument, so an existing
// file keeps its content; without a file name nothing is written at all.
TEST_F(PdfWriterTest, FailedOrNamelessDocumentWritesNoFile) {
  const std::string file = Path("old.pdf");
  SaveFileAtomic(file, "old content");
  bool opened = false;
  auto w = CreateCairoPdfWriter([&](const std::string&) { opened = true; });
  w->SetFileName(file);
  w->SetOpenAfterCreate(true);
  w->BeginDocument();
  w->DrawText(0, 0, "partial");
  EXPECT_THROW(w->EndFooterBand(), EPdfError);  // no footer band was begun
  w->EndDocument();
  EXPECT_EQ(LoadFile(file), "old content");
  EXPECT_FALSE(opened);
  EXPECT_THROW(w->BeginDocument(), EPdfError);  // one document per writer

  auto nameless = CreateCairoPdfWriter([&](const std::string&) { opened = true; });
  nameless->SetOpenAfterCreate(true);
  nameless->BeginDocument();
  nameless->DrawText(0, 0, "x");
  EXPECT_NO_THROW(nameless->EndDocument());
  EXPECT_FALSE(opened);
}

TEST_F(PdfWriterTest, UnwritableTargetRaisesFileError) {
  auto w = CreateCairoPdfWriter();
  w->SetFileName(Path("no such folder/report.pdf"));
  w->BeginDocument();
  w->DrawText(0, 0, "x");
  EXPECT_THROW(w->EndDocument(), EFileError);
}

}  // namespace

namespace {

// The colour at (X, Y) millimetres of page Page, rendered at 50 dots per inch
// by pdftoppm (a binary PPM read here, so that no image library is needed).
std::array<int, 3> PixelAt(const std::string& pdf, int page, double x, double y) {
  const QString p = QString::number(page);
  const std::string ppm = RunTool("pdftoppm", {"-r", "50", "-f", p, "-l", p, QString::fromStdString(pdf)});
  // "P6\n<width> <height>\n255\n" and then three bytes a pixel.
  std::size_t at = 0;
  std::string fields[4];
  for (std::string& f : fields) {
    while (at < ppm.size() && std::isspace(static_cast<unsigned char>(ppm[at]))) ++at;
    while (at < ppm.size() && !std::isspace(static_cast<unsigned char>(ppm[at]))) f += ppm[at++];
  }
  ++at;
  if (fields[0] != "P6") return {-1, -1, -1};
  const int width = std::stoi(fields[1]);
  const auto px = static_cast<std::size_t>(x / 25.4 * 50);
  const auto py = static_cast<std::size_t>(y / 25.4 * 50);
  const std::size_t offset = at + 3 * (py * static_cast<std::size_t>(width) + px);
  if (offset + 2 >= ppm.size()) return {-1, -1, -1};
  return {static_cast<unsigned char>(ppm[offset]), static_cast<unsigned char>(ppm[offset + 1]),
          static_cast<unsigned char>(ppm[offset + 2])};
}

TEST_F(PdfWriterTest, NewPageStartsASectionAndShapesKeepTheirColours) {
  if (!HaveTool("pdftotext") || !HaveTool("pdfinfo") || !HaveTool("pdftoppm")) GTEST_SKIP() << "poppler-utils missing";
  for (const bool paginate : {true, false}) {
    SCOPED_TRACE(paginate);
    const std::string file = Path(paginate ? "sections.pdf" : "sections-single.pdf");
    auto w = CreateCairoPdfWriter();
    w->SetAutoPaginate(paginate);
    w->SetFileName(file);
    TPageSetup setup;  // A4, 10 mm margins, no bands: the body starts 10 mm from the top
    w->SetPageSetup(setup);
    w->BeginDocument();
    w->BeginParagraph();
    w->DrawText(0, 0, "first page");
    w->DrawText(0, 280, "runs over");  // past the 277 mm body: paginated, the second page
    w->NewPage();
    w->DrawText(0, 0, "after the break");
    w->SetLineStyle({TRgb{0, 90, 200}, 1.0, TLineDash::Dashed});
    w->DrawShape({{20, 30}, {60, 30}, {60, 70}, {20, 70}}, true, TRgb{230, 120, 0});
    w->EndParagraph();
    w->EndDocument();

    const int last = paginate ? 3 : 2;
    EXPECT_EQ(PdfInfoValue(PdfInfo(file), "Pages"), std::to_string(last));
    EXPECT_NE(PageText(file, last).find("after the break"), std::string::npos);
    EXPECT_EQ(PageText(file, last).find("first page"), std::string::npos);
    // Inside the fill (page coordinates: the body plus the 10 mm margins).
    EXPECT_EQ(PixelAt(file, last, 50, 60), (std::array<int, 3>{230, 120, 0}));
    // The first dash of the outline, along the top edge from its first point.
    const std::array<int, 3> pen = PixelAt(file, last, 32, 40);
    EXPECT_GT(pen[2], pen[0] + 80) << pen[0] << " " << pen[1] << " " << pen[2];
  }
  // A page break belongs to the body; asked for in a band it fails the document.
  auto w = CreateCairoPdfWriter();
  w->BeginDocument();
  w->BeginHeaderBand();
  EXPECT_THROW(w->NewPage(), EPdfError);
}

}  // namespace
