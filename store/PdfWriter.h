#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// A small PDF document writer: pages with a header and a footer band repeated
// on every page, a body of texts and lines placed at explicit positions, and
// page-number variables filled in once the page count is known. All positions
// and sizes are millimetres, font sizes points. Texts are single-byte
// Windows-1252 strings.
//
// Output is recorded while the document is open and laid out by EndDocument,
// which writes the whole file at once.

// A writer failure other than a file error (file errors are EFileError from
// store/SafeFile.h): a drawing error of the PDF engine, or an operation out of
// order, e.g. DrawText before BeginDocument.
class EPdfError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

enum class TPaperSize { A4, Letter, Legal };

// Width and height of a portrait page, millimetres: A4 210 x 297, Letter
// 8.5 x 11 in, Legal 8.5 x 14 in.
struct TPaperMm {
  double Width = 0;
  double Height = 0;
};
TPaperMm PaperSizeMm(TPaperSize paper);
// The paper of a paper size text: Letter, Legal, else A4 (letter case ignored).
TPaperSize PaperSizeOfText(std::string_view paperSize);

// Page set-up, millimetres. The header band lies below the top margin, the
// footer band above the bottom margin, and the page body between the two.
struct TPageSetup {
  TPaperSize Paper = TPaperSize::A4;
  double TopMargin = 10;
  double BottomMargin = 10;
  double LeftMargin = 10;
  double RightMargin = 10;
  double HeaderHeight = 0;
  double FooterHeight = 0;
};

struct TRgb {
  std::uint8_t R = 0;
  std::uint8_t G = 0;
  std::uint8_t B = 0;
  friend bool operator==(const TRgb&, const TRgb&) = default;
};
inline constexpr TRgb clBlack{0, 0, 0};
// The red of the documents' texts: dark enough for a contrast of 4.5:1 on white.
inline constexpr TRgb clRed{192, 0, 0};

// How DrawShape strokes: colour, pen width (millimetres) and dash pattern.
enum class TLineDash { Solid, Dashed, Dotted };
struct TLineStyle {
  TRgb Color = clBlack;
  double WidthMm = 0.18;
  TLineDash Dash = TLineDash::Solid;
  friend bool operator==(const TLineStyle&, const TLineStyle&) = default;
};

// A point of a shape, millimetres from the current band's origin.
struct TPdfPoint {
  double X = 0;
  double Y = 0;
};

enum class TParaAlign { Left };

// Formatting of the paragraph opened next. The line spacing factor belongs to
// the paragraph; text placed at explicit positions, the only kind this writer
// draws, is not moved by it.
struct TParagraphFormat {
  TParaAlign Align = TParaAlign::Left;
  double LineSpacing = 1.0;
  friend bool operator==(const TParagraphFormat&, const TParagraphFormat&) = default;
};

// Document information of the file. Empty values are left out.
struct TDocumentInfo {
  std::string Title;
  std::string Creator;
  std::string Subject;
  std::string Keywords;
};

// Page-number variables of DrawText: replaced by the page's number and by the
// number of pages when the document is laid out.
inline constexpr const char* PdfPageNumberVar = "<%Pg#%>";
inline constexpr const char* PdfPageCountVar = "<%PgCnt%>";

// The operations a report drives. One document per writer.
class TPdfWriter {
 public:
  virtual ~TPdfWriter() = default;

  // ---- Set-up, before BeginDocument ----
  // On: body content that does not fit the page body goes on to a further
  // page. Off: everything stays on the first page.
  virtual void SetAutoPaginate(bool on) = 0;
  // On: EndDocument hands the written file to the writer's open callback.
  virtual void SetOpenAfterCreate(bool on) = 0;
  // The file EndDocument writes (UTF-8 path). Empty: no file is written.
  virtual void SetFileName(const std::string& path) = 0;
  virtual void SetPageSetup(const TPageSetup& setup) = 0;
  virtual const TPageSetup& PageSetup() const = 0;
  // Page width of the set-up's paper, millimetres.
  virtual double PageWidth() const = 0;

  // ---- Text state: applies to the following texts and measurements ----
  // Name: a font family such as "Arial" or "Courier New"; size in points.
  virtual void SetFont(const std::string& name, double sizePt) = 0;
  virtual void SetFontColor(TRgb color) = 0;
  virtual void SetParagraphFormat(const TParagraphFormat& format) = 0;

  // ---- The document ----
  virtual void SetDocumentInfo(const TDocumentInfo& info) = 0;
  virtual void BeginDocument() = 0;
  // Lays out all pages, writes the file and opens it when asked to.
  virtual void EndDocument() = 0;
  // Output between Begin and End forms the header (footer) of every page;
  // positions are relative to the band's top-left corner.
  virtual void BeginHeaderBand() = 0;
  virtual void EndHeaderBand() = 0;
  virtual void BeginFooterBand() = 0;
  virtual void EndFooterBand() = 0;
  virtual void BeginParagraph() = 0;
  virtual void EndParagraph() = 0;

  // Text with its top-left corner at (X, Y), millimetres from the origin of
  // the current band (the page body outside the header and footer bands).
  virtual void DrawText(double x, double y, const std::string& text) = 0;
  // A straight black line, millimetres from the current band's origin.
  virtual void DrawLine(double x1, double y1, double x2, double y2) = 0;
  // Advance width and line height (ascent plus descent) of Text in the
  // current font, millimetres.
  virtual double MeasureTextWidth(const std::string& text) = 0;
  virtual double MeasureTextHeight(const std::string& text) = 0;

  // ---- Pictures ----
  // The pen of the following shapes (DrawLine keeps its thin black line).
  // A writer that draws no colour ignores it.
  virtual void SetLineStyle(const TLineStyle& style) { (void)style; }
  // A polyline through Points, back to the first when Closed, its inside
  // filled with Fill when given, then stroked with the line style. The
  // writer's default draws the outline through DrawLine.
  virtual void DrawShape(const std::vector<TPdfPoint>& points, bool closed, const std::optional<TRgb>& fill);
  // The body content that follows starts on a new page, its positions
  // measured from that page's body top. Only in the body. A writer that
  // lays out one page only throws EPdfError.
  virtual void NewPage();
};

// Called with the path of a written file when open-after-create is on. Its
// failures are not reported.
using TOpenDocumentFn = std::function<void(const std::string& path)>;

// Runs Body, then Close, also when Body throws. Body's error is the one that
// propagates: an error of Close on that path would only hide its cause. The
// documents end their paragraphs and themselves so.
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

// The writer over cairo's PDF surface: PDF 1.4, fonts embedded as subsets,
// text measured on the PDF surface itself (unhinted). The file is produced in
// memory and written atomically, so a failure leaves an existing file as it
// was. Throws EPdfError when the PDF surface cannot be made.
std::unique_ptr<TPdfWriter> CreateCairoPdfWriter(TOpenDocumentFn openDocument = {});
