#pragma once

#include <string>

#include "store/PdfWriter.h"

// The frame that the program's one-page documents share (the comparison
// report and the publication sheet): the page set-up with a header and a
// footer band, and those bands with the product name and title above, the
// creation time, version and page number below.

// Sets the writer up for FileName on the paper of PaperSize ("Letter",
// "Legal", else A4): margins 10 mm at the top, 5 mm at the bottom, 15 mm at
// the sides, bands 10 mm high, Arial 8 pt, plain paragraphs. Returns the
// width of the page body, millimetres.
double SetUpPdfPage(TPdfWriter& writer, const std::string& fileName, const std::string& paperSize, bool autoPaginate,
                    bool openAfterCreate);

// The header band (ProductName left, Title right, a rule) and the footer
// band (a rule, "PDF Created: " and Created left, Version centred, "Page: n /
// m" right), for a page body of Width millimetres.
void DrawPdfBands(TPdfWriter& writer, double width, const std::string& productName, const std::string& title,
                  const std::string& created, const std::string& version);
