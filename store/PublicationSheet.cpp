#include "store/PublicationSheet.h"

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "codec/FasEncoder.h"
#include "store/DateTimeText.h"
#include "store/PdfPage.h"
#include "support/HexBits.h"
#include "support/TextFormat.h"
#include "support/TextHelpers.h"

namespace {

// Left edges of the table's columns and the top of the table, millimetres
// from the origin of the page body.
constexpr double ColName = 5;
constexpr double ColValue = 80;
constexpr double ColUnit = 118;
constexpr double TableTop = 24;

constexpr std::size_t BytesPerLine = 10;
const TRgb clGreen{0, 128, 0};

constexpr const char* Keywords = "SBAS, FAS data block, CRC, Quillon";

void DrawBody(TPdfWriter& w, double width, const TFasEncoding& enc, const std::string& title) {
  w.SetFont("Arial", 14);
  const bool dataSet = enc.Kind == TFasKind::GbasDataSet;
  w.DrawText(
      0, 2, dataSet ? std::string("GBAS Type 4 FAS data set") : std::string(FasKindName(enc.Kind)) + " FAS data block");
  w.SetFont("Arial", 10);
  const TFasFieldCounts& c = enc.Counts;
  w.DrawText(0, 11,
             FormatText("Airport %s, runway %s, reference path %s",
                        {Trim(std::string(c.Airport.data(), c.Airport.size())), ExtractWord(2, title, ' '),
                         Trim(std::string(c.PathIdent.data(), c.PathIdent.size()))}));

  // The published values.
  w.SetFont("Courier New", 9);
  const double h = w.MeasureTextHeight("Parameter");
  double y = TableTop;
  w.DrawText(ColName, y, "Parameter");
  w.DrawText(ColValue, y, "Value");
  w.DrawText(ColUnit, y, "Unit");
  y += h;
  w.DrawLine(ColName, y, width, y);
  y += h / 2;
  for (const TFasPublishedRow& row : FasPublishedRows(enc)) {
    w.DrawText(ColName, y, row.Name);
    w.DrawText(ColValue, y, row.Value);
    w.DrawText(ColUnit, y, row.Unit);
    y += h;
  }
  w.DrawLine(ColName, y, width, y);

  // The bytes, ten a line, each line led by the number of its first byte; the
  // CRC remainder is the four bytes before a data set's FASVAL and FASLAL, or
  // a block's last four.
  y += 2 * h;
  const std::size_t crcAt = FasCrcByte(enc.Kind);
  w.DrawText(ColName, y,
             FormatText("%s (%d bytes, hex; bytes %d to %d are the CRC remainder)",
                        {dataSet ? "Data set" : "Data block", static_cast<int>(enc.Bytes.size()),
                         static_cast<int>(crcAt), static_cast<int>(crcAt + 3)}));
  y += h;
  w.DrawLine(ColName, y, width, y);
  y += h / 2;
  w.SetFont("Courier New", 11);
  const double lineHeight = w.MeasureTextHeight("00");
  for (std::size_t start = 0; start < enc.Bytes.size(); start += BytesPerLine) {
    w.DrawText(ColName, y,
               FormatText("%2d  ", {static_cast<int>(start)}) +
                   SpacedHexPairs(std::string_view(enc.Hex).substr(2 * start, 2 * BytesPerLine)));
    y += lineHeight;
  }
  w.SetFont("Courier New", 9);
  w.DrawLine(ColName, y, width, y);

  y += 2 * h;
  w.SetFont("Arial", 12);
  w.DrawText(ColName, y, "CRC remainder: " + enc.CalcCrc);
  if (enc.CrcMatches.has_value()) {
    y += w.MeasureTextHeight("CRC") + h / 2;
    w.SetFont("Arial", 10);
    w.SetFontColor(*enc.CrcMatches ? clGreen : clRed);
    w.DrawText(ColName, y,
               "Published CRC remainder: " + enc.PublishedCrc + (*enc.CrcMatches ? " (matches)" : " (does not match)"));
    w.SetFontColor(clBlack);
  }
}

}  // namespace

std::string PublicationSheetTitle(const TFasEncoding& enc) {
  const TFasFieldCounts& c = enc.Counts;
  std::string runway = FormatText("%2.2d", {static_cast<int>(c.RunwayNumber)});
  static constexpr const char* kLetters[4] = {"", "R", "C", "L"};
  runway += kLetters[c.RunwayLetter & 3u];
  return Trim(std::string(c.Airport.data(), c.Airport.size())) + " " + runway + " " +
         Trim(std::string(c.PathIdent.data(), c.PathIdent.size()));
}

void DrawPublicationSheet(TPdfWriter& w, const std::string& fileName, const TFasEncoding& enc, const TPrgInfo& prg,
                          const TSheetOptions& options) {
  const double width = SetUpPdfPage(w, fileName, options.PaperSize, false, options.OpenPDF);
  const std::string title = PublicationSheetTitle(enc);
  const std::string created = DateTimeText(options.Created.value_or(QDateTime::currentDateTime()));

  w.BeginDocument();
  RunClosing(
      [&] {
        w.SetDocumentInfo({"FAS data block " + title, prg.PName + " Ver " + prg.Ver, prg.Desc, Keywords});
        DrawPdfBands(w, width, prg.PName, title, created, "Ver " + prg.Ver);
        w.BeginParagraph();
        RunClosing([&] { DrawBody(w, width, enc, title); }, [&] { w.EndParagraph(); });
      },
      [&] { w.EndDocument(); });
}

void MakePublicationSheet(const std::string& fileName, const TFasEncoding& encoding, const TPrgInfo& prg,
                          const TSheetOptions& options) {
  const std::unique_ptr<TPdfWriter> writer = CreateCairoPdfWriter(options.OpenDocument);
  DrawPublicationSheet(*writer, fileName, encoding, prg, options);
}
