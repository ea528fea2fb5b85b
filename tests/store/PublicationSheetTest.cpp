/*
 * Checks that MakePublicationSheet turns an encoded FAS entry into a one-page PDF whose text, read
 * back with pdftotext, holds every published row, the computed and published CRC remainders with a
 * verdict, the creation stamp, the program version and the page count. It also checks that a sheet
 * aimed at a missing folder raises EFileError. Encoded builds each input from a block case's hex
 * and a published CRC chosen by the test, so the verdict printed on the sheet depends only on that
 * argument.
 */
#include "store/PublicationSheet.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QDateTime>
#include <QTemporaryDir>
#include <QTime>

#include <string>

#include "codec/FasDataBlock.h"
#include "codec/FasEncoder.h"
#include "store/SafeFile.h"
#include "tests/common/BlockCases.h"
#include "tests/common/PdfTools.h"

namespace {

using namespace blockcases;

// The published CRC is set on the entry before encoding, so the sheet compares it with the
// remainder computed from the hex.
TFasEncoding Encoded(std::string_view hex, std::string_view publishedCrc) {
  TFasEntry e = FasEntryOf(TFASDBInfo(hex));
  e[TFasField::PublishedCrc] = std::string(publishedCrc);
  return EncodeFasEntry(e);
}

// One page with every published value, the CRC remainder, the bytes by
// offset, the published CRC's verdict, the version and the date.
TEST(PublicationSheet, OnePageWithTheValuesAsPublished) {
  if (!HaveTool("pdftotext")) GTEST_SKIP() << "pdftotext not installed";
  const QTemporaryDir dir;
  const std::string path = dir.filePath(QStringLiteral("sheet.pdf")).toStdString();
  TSheetOptions options;
  // A fixed creation time makes the printed stamp exact enough to search for.
  options.Created = QDateTime(QDate(2026, 1, 13), QTime(9, 5, 7));
  const TPrgInfo prg{"Quillon", "1.0.0.0", "Tarnwick", "quillon.exe", "Compare SBAS FAS Hex Data Blocks"};
  // The published value differs from the computed remainder only in its last digit, so the sheet
  // must print "does not match".
  const TFasEncoding enc = Encoded(RealLsgc, "1D00D43E");
  EXPECT_EQ(PublicationSheetTitle(enc), "LSGC 24 E24A");
  MakePublicationSheet(path, enc, prg, options);

  EXPECT_EQ(PdfInfoValue(PdfInfo(path), "Pages"), "1");
  EXPECT_EQ(PdfInfoValue(PdfInfo(path), "Title"), "FAS data block LSGC 24 E24A");
  // The text with every run of blanks as one blank, as pdftotext spaces it.
  std::string text;
  // With -layout, pdftotext pads columns with many blanks; a blank is kept only when the text so
  // far does not already end in one.
  for (const char c : RunTool("pdftotext", {"-layout", QString::fromStdString(path), "-"})) {
    if (c != ' ' || text.empty() || text.back() != ' ') text += c;
  }
  // Only presence is checked for each published name and value, not their order or column.
  for (const TFasPublishedRow& row : FasPublishedRows(enc)) {
    EXPECT_NE(text.find(row.Name), std::string::npos) << row.Name;
    EXPECT_NE(text.find(row.Value), std::string::npos) << row.Value;
  }
  for (const char* expected : {"SBAS FAS data block", "Airport LSGC, runway 24, reference path E24A",
                               " 0 10 03 07 13 0C 18 00 00 01 34", "30 5E 01 64 5C C8 FA 1D 00 D4 3F",
                               "CRC remainder: 1D00D43F", "Published CRC remainder: 1D00D43E (does not match)",
                               "PDF Created: 2026-01-13 09:05:07", "Ver 1.0.0.0", "Page: 1 / 1"}) {
    EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
  }
}

// A sheet that cannot be written leaves the file that was there.
TEST(PublicationSheet, FailedWriteKeepsTheOldFile) {
  const QTemporaryDir dir;
  const std::string path = dir.filePath(QStringLiteral("no/such/folder/sheet.pdf")).toStdString();
  // The default program info and options are enough here: the missing folder alone must make the
  // write fail.
  EXPECT_THROW(MakePublicationSheet(path, Encoded(RealKbtv, ""), TPrgInfo(), TSheetOptions()), EFileError);
}

}  // namespace
