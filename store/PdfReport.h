#pragma once

#include <QDateTime>

#include <optional>
#include <string>
#include <vector>

#include "store/PdfWriter.h"
#include "support/VersionInfo.h"

class TFASDBInfo;

// The one-page PDF report of a comparison: a header with the program name and
// the title, the results table with differing rows in red, hex dumps of both
// blocks and a footer with creation time, version and page numbers.

struct TReportOptions {
  // "Letter" or "Legal" in any letter case; anything else gives A4.
  std::string PaperSize;
  // Open the written report with OpenDocument.
  bool OpenPDF = false;
  TOpenDocumentFn OpenDocument;
  // The time printed in the footer, as its local date and time; the current
  // time when empty.
  std::optional<QDateTime> Created;
  // A second page with the plan and profile pictures of both blocks.
  bool GeometryPage = false;
};

// The report's title: "%s %s / %s %s" with the airport identifier and runway
// of block A, then of block B.
std::string ReportTitle(const TFASDBInfo& blockA, const TFASDBInfo& blockB);

// Writes the report to FileName (UTF-8 path). HexA and HexB are the editors'
// texts without blanks and line breaks; a text that is not exactly 80
// characters long leaves its hex dump out. Title is "<airport> <runway> /
// <airport> <runway>" of blocks A and B. Rows are the results rows, cells
// separated by "|", empty separator rows included. No rows: nothing is
// created. Writer and file errors propagate (EPdfError, EFileError); an
// existing file is then left as it was.
void MakePDFReport(const std::string& fileName, const std::string& hexA, const std::string& hexB,
                   const std::string& title, const std::vector<std::string>& rows, const TPrgInfo& prg,
                   const TReportOptions& options);

// Drives Writer through the whole report, from page set-up to EndDocument.
// When a step fails, the open paragraph and the document are still ended and
// the first error propagates.
void DrawPDFReport(TPdfWriter& writer, const std::string& fileName, const std::string& hexA, const std::string& hexB,
                   const std::string& title, const std::vector<std::string>& rows, const TPrgInfo& prg,
                   const TReportOptions& options);
