#pragma once

#include <QDateTime>

#include <optional>
#include <string>

#include "store/PdfWriter.h"
#include "support/VersionInfo.h"

struct TFasEncoding;

// The publication sheet of a block made from its values: one page with the
// values as they are published (coordinates as row texts, units named), the
// CRC remainder, the 40 bytes in hex grouped by byte with their offsets, and
// whether a published CRC remainder matches; a footer with the creation
// time, the program's version and the page number. Written through the same
// PDF writer as the comparison report.

struct TSheetOptions {
  // "Letter" or "Legal" in any letter case; anything else gives A4.
  std::string PaperSize;
  // Open the written sheet with OpenDocument.
  bool OpenPDF = false;
  TOpenDocumentFn OpenDocument;
  // The time printed in the footer, as its local date and time; the current
  // time when empty.
  std::optional<QDateTime> Created;
};

// "KBTV 01 W01A": airport, runway and reference path identifier, blanks
// trimmed. The sheet's title, and the file name proposed for it.
std::string PublicationSheetTitle(const TFasEncoding& encoding);

// Writes the sheet of Encoding (which must hold a block: Ok()) to FileName
// (UTF-8 path), replacing the file only once it is complete. Writer and file
// errors propagate (EPdfError, EFileError); an existing file is then left as
// it was.
void MakePublicationSheet(const std::string& fileName, const TFasEncoding& encoding, const TPrgInfo& prg,
                          const TSheetOptions& options);

// Drives Writer through the whole sheet, from page set-up to EndDocument.
void DrawPublicationSheet(TPdfWriter& writer, const std::string& fileName, const TFasEncoding& encoding,
                          const TPrgInfo& prg, const TSheetOptions& options);
