#include "store/PdfWriter.h"

#include <cairo-pdf.h>
#include <cairo.h>

#include <algorithm>
#include <string_view>
#include <utility>
#include <vector>

#include "store/SafeFile.h"
#include "support/TextHelpers.h"

namespace {

constexpr double MmPerInch = 25.4;
constexpr double PointsPerMm = 72.0 / MmPerInch;
// Pen width of lines, millimetres (about half a point).
constexpr double LineWidthMm = 0.18;

void ReplaceAll(std::string& s, std::string_view from, std::string_view to) {
  for (std::size_t pos = s.find(from); pos != std::string::npos; pos = s.find(from, pos + to.size()))
    s.replace(pos, from.size(), to);
}

// ---- Recorded output ------------------------------------------------------------

enum class TBand { Body, Header, Footer };

// One text, line or shape, positions in millimetres from its band's origin.
struct TItem {
  bool IsText = false;
  double X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;  // a text: top-left corner in X1/Y1
  double Height = 0;                      // a text: ascent plus descent
  std::string Text;                       // Windows-1252, variables not yet filled
  std::string FontName;
  double SizePt = 0;
  TRgb Color;
  // A shape (Points not empty): its points, pen and fill; X1..Y2 unused.
  std::vector<TPdfPoint> Points;
  bool Closed = false;
  std::optional<TRgb> Fill;
  TLineStyle Pen;
  std::size_t Section = 0;  // body items: the NewPage calls before it

  double Top() const {
    if (!Points.empty())
      return std::min_element(Points.begin(), Points.end(), [](auto& a, auto& b) { return a.Y < b.Y; })->Y;
    return IsText ? Y1 : std::min(Y1, Y2);
  }
  double Bottom() const {
    if (!Points.empty())
      return std::max_element(Points.begin(), Points.end(), [](auto& a, auto& b) { return a.Y < b.Y; })->Y;
    return IsText ? Y1 + Height : std::max(Y1, Y2);
  }
};

struct TSurfaceDeleter {
  void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
struct TContextDeleter {
  void operator()(cairo_t* c) const { cairo_destroy(c); }
};

class TCairoPdfWriter final : public TPdfWriter {
 public:
  explicit TCairoPdfWriter(TOpenDocumentFn openDocument);

  void SetAutoPaginate(bool on) override { FAutoPaginate = on; }
  void SetOpenAfterCreate(bool on) override { FOpenAfterCreate = on; }
  void SetFileName(const std::string& path) override { FFileName = path; }
  void SetPageSetup(const TPageSetup& setup) override;
  const TPageSetup& PageSetup() const override { return FSetup; }
  double PageWidth() const override { return PaperSizeMm(FSetup.Paper).Width; }

  void SetFont(const std::string& name, double sizePt) override;
  void SetFontColor(TRgb color) override { FColor = color; }
  // A paragraph format only spaces the lines of flowing text. This writer
  // places every text at an explicit position, which the format does not
  // move, so it keeps nothing.
  void SetParagraphFormat(const TParagraphFormat& /*format*/) override {}

  void SetDocumentInfo(const TDocumentInfo& info) override { FInfo = info; }
  void BeginDocument() override;
  void EndDocument() override;
  void BeginHeaderBand() override { BeginBand(TBand::Header); }
  void EndHeaderBand() override { EndBand(TBand::Header); }
  void BeginFooterBand() override { BeginBand(TBand::Footer); }
  void EndFooterBand() override { EndBand(TBand::Footer); }
  void BeginParagraph() override;
  void EndParagraph() override;

  void DrawText(double x, double y, const std::string& text) override;
  void DrawLine(double x1, double y1, double x2, double y2) override;
  double MeasureTextWidth(const std::string& text) override;
  double MeasureTextHeight(const std::string& text) override;
  void SetLineStyle(const TLineStyle& style) override { FPen = style; }
  void DrawShape(const std::vector<TPdfPoint>& points, bool closed, const std::optional<TRgb>& fill) override;
  void NewPage() override;

 private:
  enum class TState { Setup, Open, Closed };

  static cairo_status_t AppendOutput(void* closure, const unsigned char* data, unsigned int length);
  // Marks the writer failed, so that EndDocument writes nothing, and throws.
  [[noreturn]] void Fail(const std::string& message);
  void CheckCairo(const char* during);
  void RequireOpen(const char* operation);
  void BeginBand(TBand band);
  void EndBand(TBand band);
  std::vector<TItem>& BandItems();
  // Appends Item to the current band, in the current section.
  void Record(TItem item);
  void ApplyFont(const std::string& name, double sizePt);
  double Ascent();
  // Where the body items go on pages whose body is BodyHeight millimetres high.
  struct TPagination {
    std::vector<double> PageStarts;   // body Y at the top of each page
    std::vector<std::size_t> PageOf;  // page index of each body item
  };
  TPagination Paginate(double bodyHeight) const;
  void DrawItem(const TItem& item, double originX, double originY, std::size_t page, std::size_t pageCount);
  void LayOut();

  TOpenDocumentFn FOpenDocument;
  std::string FOutput;  // the PDF as cairo writes it
  std::unique_ptr<cairo_surface_t, TSurfaceDeleter> FSurface;
  std::unique_ptr<cairo_t, TContextDeleter> FCr;

  TState FState = TState::Setup;
  bool FFailed = false;
  bool FAutoPaginate = true;
  bool FOpenAfterCreate = false;
  std::string FFileName;
  TPageSetup FSetup;
  TDocumentInfo FInfo;

  std::string FFontName = "Arial";
  double FFontSize = 10;
  std::string FAppliedFont;  // font currently selected into the cairo context
  double FAppliedSize = -1;
  TRgb FColor = clBlack;
  TLineStyle FPen;
  std::size_t FSection = 0;  // NewPage calls so far
  bool FInParagraph = false;
  TBand FBand = TBand::Body;

  std::vector<TItem> FHeader;
  std::vector<TItem> FFooter;
  std::vector<TItem> FBody;
};

TCairoPdfWriter::TCairoPdfWriter(TOpenDocumentFn openDocument) : FOpenDocument(std::move(openDocument)) {
  const TPaperMm paper = PaperSizeMm(FSetup.Paper);
  FSurface.reset(cairo_pdf_surface_create_for_stream(&TCairoPdfWriter::AppendOutput, this, paper.Width * PointsPerMm,
                                                     paper.Height * PointsPerMm));
  if (cairo_surface_status(FSurface.get()) != CAIRO_STATUS_SUCCESS)
    throw EPdfError(std::string("Cannot create the PDF document. ") +
                    cairo_status_to_string(cairo_surface_status(FSurface.get())));
  cairo_pdf_surface_restrict_to_version(FSurface.get(), CAIRO_PDF_VERSION_1_4);
  FCr.reset(cairo_create(FSurface.get()));
  if (cairo_status(FCr.get()) != CAIRO_STATUS_SUCCESS)
    throw EPdfError(std::string("Cannot create the PDF document. ") + cairo_status_to_string(cairo_status(FCr.get())));
  // User space in millimetres from here on, for measuring and drawing alike.
  cairo_scale(FCr.get(), PointsPerMm, PointsPerMm);
  ApplyFont(FFontName, FFontSize);
}

cairo_status_t TCairoPdfWriter::AppendOutput(void* closure, const unsigned char* data, unsigned int length) {
  try {
    static_cast<TCairoPdfWriter*>(closure)->FOutput.append(reinterpret_cast<const char*>(data), length);
  } catch (const std::exception&) {
    // Out of memory: cairo turns this into the surface's error status.
    return CAIRO_STATUS_WRITE_ERROR;
  }
  return CAIRO_STATUS_SUCCESS;
}

void TCairoPdfWriter::Fail(const std::string& message) {
  FFailed = true;
  throw EPdfError(message);
}

void TCairoPdfWriter::CheckCairo(const char* during) {
  const cairo_status_t status = cairo_status(FCr.get());
  if (status != CAIRO_STATUS_SUCCESS)
    Fail(std::string("PDF error while ") + during + ": " + cairo_status_to_string(status));
}

void TCairoPdfWriter::RequireOpen(const char* operation) {
  if (FState != TState::Open) Fail(std::string(operation) + " outside the PDF document");
}

void TCairoPdfWriter::SetPageSetup(const TPageSetup& setup) {
  if (FState == TState::Closed) Fail("Page set-up after the PDF document was written");
  // The surface takes the paper size in LayOut, where all drawing happens.
  FSetup = setup;
}

void TCairoPdfWriter::ApplyFont(const std::string& name, double sizePt) {
  if (name == FAppliedFont && sizePt == FAppliedSize) return;
  // The toy font API goes through fontconfig, which maps Arial and Courier New
  // to their metric-compatible Liberation faces.
  cairo_select_font_face(FCr.get(), name.c_str(), CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(FCr.get(), sizePt / PointsPerMm);
  CheckCairo("selecting a font");
  FAppliedFont = name;
  FAppliedSize = sizePt;
}

void TCairoPdfWriter::SetFont(const std::string& name, double sizePt) {
  if (!(sizePt > 0 && sizePt < 1000)) Fail("Font size out of range");
  FFontName = name;
  FFontSize = sizePt;
  ApplyFont(FFontName, FFontSize);
}

double TCairoPdfWriter::Ascent() {
  cairo_font_extents_t fe;
  cairo_font_extents(FCr.get(), &fe);
  return fe.ascent;
}

double TCairoPdfWriter::MeasureTextWidth(const std::string& text) {
  ApplyFont(FFontName, FFontSize);
  cairo_text_extents_t te;
  cairo_text_extents(FCr.get(), Win1252ToUtf8(text).c_str(), &te);
  CheckCairo("measuring text");
  return te.x_advance;
}

double TCairoPdfWriter::MeasureTextHeight(const std::string& /*text*/) {
  // The line height of the font, the same for every text, so that rows of
  // different texts line up.
  ApplyFont(FFontName, FFontSize);
  cairo_font_extents_t fe;
  cairo_font_extents(FCr.get(), &fe);
  CheckCairo("measuring text");
  return fe.ascent + fe.descent;
}

void TCairoPdfWriter::BeginDocument() {
  if (FState != TState::Setup) Fail("A PDF writer makes one document only");
  FState = TState::Open;
}

void TCairoPdfWriter::BeginBand(TBand band) {
  RequireOpen("A header or footer band");
  if (FBand != TBand::Body) Fail("Header and footer bands cannot be nested");
  FBand = band;
}

void TCairoPdfWriter::EndBand(TBand band) {
  RequireOpen("A header or footer band");
  if (FBand != band) Fail("End of a header or footer band that was not begun");
  FBand = TBand::Body;
}

void TCairoPdfWriter::BeginParagraph() {
  RequireOpen("BeginParagraph");
  if (FInParagraph) Fail("Paragraphs cannot be nested");
  FInParagraph = true;
}

void TCairoPdfWriter::EndParagraph() {
  RequireOpen("EndParagraph");
  if (!FInParagraph) Fail("EndParagraph without BeginParagraph");
  FInParagraph = false;
}

void TCairoPdfWriter::Record(TItem item) {
  item.Section = FSection;
  BandItems().push_back(std::move(item));
}

std::vector<TItem>& TCairoPdfWriter::BandItems() {
  switch (FBand) {
    case TBand::Header: return FHeader;
    case TBand::Footer: return FFooter;
    case TBand::Body: break;
  }
  return FBody;
}

void TCairoPdfWriter::DrawText(double x, double y, const std::string& text) {
  RequireOpen("DrawText");
  if (text.empty()) return;
  TItem item;
  item.IsText = true;
  item.X1 = x;
  item.Y1 = y;
  item.Height = MeasureTextHeight(text);  // also selects the current font
  item.Text = text;
  item.FontName = FFontName;
  item.SizePt = FFontSize;
  item.Color = FColor;
  Record(std::move(item));
}

void TCairoPdfWriter::DrawLine(double x1, double y1, double x2, double y2) {
  RequireOpen("DrawLine");
  TItem item;
  item.X1 = x1;
  item.Y1 = y1;
  item.X2 = x2;
  item.Y2 = y2;
  Record(std::move(item));
}

void TCairoPdfWriter::DrawShape(const std::vector<TPdfPoint>& points, bool closed, const std::optional<TRgb>& fill) {
  RequireOpen("DrawShape");
  if (points.empty()) return;
  TItem item;
  item.Points = points;
  item.Closed = closed;
  item.Fill = fill;
  item.Pen = FPen;
  Record(std::move(item));
}

void TCairoPdfWriter::NewPage() {
  RequireOpen("NewPage");
  if (FBand != TBand::Body) Fail("NewPage in a header or footer band");
  ++FSection;
}

TCairoPdfWriter::TPagination TCairoPdfWriter::Paginate(double bodyHeight) const {
  TPagination p;
  p.PageStarts.assign(1, 0.0);
  p.PageOf.reserve(FBody.size());
  // Each NewPage begins a section on a page of its own, its positions
  // measured from that page's top; First is the first page of the section.
  std::size_t section = 0;
  std::size_t first = 0;
  const auto nextSection = [&] {
    ++section;
    p.PageStarts.push_back(0.0);
    first = p.PageStarts.size() - 1;
  };
  for (const TItem& item : FBody) {
    while (section < item.Section) nextSection();
    if (!FAutoPaginate || !(bodyHeight > 0)) {
      p.PageOf.push_back(first);
      continue;
    }
    // The last page of the section that starts at or above the item's top:
    // items drawn back up the page stay with the page they belong to.
    const auto begin = p.PageStarts.begin() + static_cast<std::ptrdiff_t>(first);
    const auto after = std::upper_bound(begin, p.PageStarts.end(), item.Top());
    std::size_t page = after == begin ? first : static_cast<std::size_t>(after - p.PageStarts.begin()) - 1;
    // An item that runs past the body of the last page starts a new page at
    // its own top. One that already starts a page stays there, however tall.
    if (page + 1 == p.PageStarts.size() && item.Bottom() > p.PageStarts[page] + bodyHeight &&
        item.Top() > p.PageStarts[page]) {
      p.PageStarts.push_back(item.Top());
      page = p.PageStarts.size() - 1;
    }
    p.PageOf.push_back(page);
  }
  while (section < FSection) nextSection();  // a page begun and left empty
  return p;
}

void TCairoPdfWriter::DrawItem(const TItem& item, double originX, double originY, std::size_t page,
                               std::size_t pageCount) {
  cairo_t* cr = FCr.get();
  if (item.IsText) {
    std::string text = item.Text;
    ReplaceAll(text, PdfPageNumberVar, std::to_string(page + 1));
    ReplaceAll(text, PdfPageCountVar, std::to_string(pageCount));
    ApplyFont(item.FontName, item.SizePt);
    cairo_set_source_rgb(cr, item.Color.R / 255.0, item.Color.G / 255.0, item.Color.B / 255.0);
    // The position is the text's top-left corner; cairo places the baseline.
    cairo_move_to(cr, originX + item.X1, originY + item.Y1 + Ascent());
    cairo_show_text(cr, Win1252ToUtf8(text).c_str());
  } else if (!item.Points.empty()) {
    cairo_new_path(cr);
    for (const TPdfPoint& pt : item.Points) cairo_line_to(cr, originX + pt.X, originY + pt.Y);
    if (item.Closed) cairo_close_path(cr);
    if (item.Fill) {
      cairo_set_source_rgb(cr, item.Fill->R / 255.0, item.Fill->G / 255.0, item.Fill->B / 255.0);
      cairo_fill_preserve(cr);
    }
    const TLineStyle& pen = item.Pen;
    const double w = pen.WidthMm;
    const double dashed[] = {5 * w, 4 * w};
    const double dotted[] = {0, 2.5 * w};  // round caps make the dots
    cairo_set_dash(cr, pen.Dash == TLineDash::Dashed ? dashed : dotted, pen.Dash == TLineDash::Solid ? 0 : 2, 0);
    cairo_set_line_cap(cr, pen.Dash == TLineDash::Dotted ? CAIRO_LINE_CAP_ROUND : CAIRO_LINE_CAP_BUTT);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_source_rgb(cr, pen.Color.R / 255.0, pen.Color.G / 255.0, pen.Color.B / 255.0);
    cairo_set_line_width(cr, w);
    cairo_stroke(cr);
    cairo_set_dash(cr, nullptr, 0, 0);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
  } else {
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_set_line_width(cr, LineWidthMm);
    cairo_move_to(cr, originX + item.X1, originY + item.Y1);
    cairo_line_to(cr, originX + item.X2, originY + item.Y2);
    cairo_stroke(cr);
  }
}

void TCairoPdfWriter::LayOut() {
  const TPaperMm paper = PaperSizeMm(FSetup.Paper);
  cairo_pdf_surface_set_size(FSurface.get(), paper.Width * PointsPerMm, paper.Height * PointsPerMm);

  const std::pair<cairo_pdf_metadata_t, const std::string*> metadata[] = {
      {CAIRO_PDF_METADATA_TITLE, &FInfo.Title},
      {CAIRO_PDF_METADATA_CREATOR, &FInfo.Creator},
      {CAIRO_PDF_METADATA_SUBJECT, &FInfo.Subject},
      {CAIRO_PDF_METADATA_KEYWORDS, &FInfo.Keywords}};
  for (const auto& [key, value] : metadata)
    if (!value->empty()) cairo_pdf_surface_set_metadata(FSurface.get(), key, Win1252ToUtf8(*value).c_str());

  const TPagination pages =
      Paginate(paper.Height - FSetup.TopMargin - FSetup.HeaderHeight - FSetup.FooterHeight - FSetup.BottomMargin);
  const std::size_t pageCount = pages.PageStarts.size();
  const double left = FSetup.LeftMargin;
  const double headerTop = FSetup.TopMargin;
  const double bodyTop = FSetup.TopMargin + FSetup.HeaderHeight;
  const double footerTop = paper.Height - FSetup.BottomMargin - FSetup.FooterHeight;
  for (std::size_t page = 0; page < pageCount; ++page) {
    for (const TItem& item : FHeader) DrawItem(item, left, headerTop, page, pageCount);
    for (std::size_t i = 0; i < FBody.size(); ++i)
      if (pages.PageOf[i] == page) DrawItem(FBody[i], left, bodyTop - pages.PageStarts[page], page, pageCount);
    for (const TItem& item : FFooter) DrawItem(item, left, footerTop, page, pageCount);
    cairo_show_page(FCr.get());
    CheckCairo("drawing a page");
  }
  cairo_surface_finish(FSurface.get());
  const cairo_status_t status = cairo_surface_status(FSurface.get());
  if (status != CAIRO_STATUS_SUCCESS)
    Fail(std::string("PDF error while writing the document: ") + cairo_status_to_string(status));
}

void TCairoPdfWriter::EndDocument() {
  if (FState != TState::Open) Fail("EndDocument without BeginDocument");
  FState = TState::Closed;
  FBand = TBand::Body;
  FInParagraph = false;
  // After a failed operation the recorded output is incomplete: nothing is
  // written, so an existing file keeps its content.
  if (FFailed) return;
  LayOut();
  if (FFileName.empty()) return;
  try {
    SaveFileAtomic(FFileName, FOutput);
  } catch (...) {
    FFailed = true;
    throw;
  }
  if (FOpenAfterCreate && FOpenDocument) {
    try {
      FOpenDocument(FFileName);
    } catch (const std::exception&) {
      // A missing viewer is not an error of the report: the file is written.
    }
  }
}

}  // namespace

void TPdfWriter::DrawShape(const std::vector<TPdfPoint>& points, bool closed, const std::optional<TRgb>& fill) {
  (void)fill;
  for (std::size_t i = 1; i < points.size(); ++i) DrawLine(points[i - 1].X, points[i - 1].Y, points[i].X, points[i].Y);
  if (closed && points.size() > 2) DrawLine(points.back().X, points.back().Y, points.front().X, points.front().Y);
}

void TPdfWriter::NewPage() { throw EPdfError("This PDF writer lays out one page only"); }

TPaperMm PaperSizeMm(TPaperSize paper) {
  switch (paper) {
    case TPaperSize::Letter: return {8.5 * MmPerInch, 11 * MmPerInch};
    case TPaperSize::Legal: return {8.5 * MmPerInch, 14 * MmPerInch};
    case TPaperSize::A4: break;
  }
  return {210, 297};
}

TPaperSize PaperSizeOfText(std::string_view paperSize) {
  if (SameText(paperSize, "Letter")) return TPaperSize::Letter;
  if (SameText(paperSize, "Legal")) return TPaperSize::Legal;
  return TPaperSize::A4;
}

std::unique_ptr<TPdfWriter> CreateCairoPdfWriter(TOpenDocumentFn openDocument) {
  return std::make_unique<TCairoPdfWriter>(std::move(openDocument));
}
