#pragma once

#include <QDialog>
#include <QPoint>
#include <QSize>

#include "support/VersionInfo.h"

class QLabel;
class QPixmap;

// The About box: description, version and copyright over a picture, the
// program's icon, a link to the maker's web site, and the libraries the
// program comes with.
class TfoAbout final : public QDialog {
  Q_OBJECT

 public:
  TfoAbout(QWidget* owner, const TPrgInfo& prgInfo);

  QLabel* lbPrg() const { return FLbPrg; }
  QLabel* lbVer() const { return FLbVer; }
  QLabel* lbCop() const { return FLbCop; }
  QLabel* Label2() const { return FLabel2; }
  // The libraries the program is built with, by name and licence.
  QLabel* lbLicences() const { return FLbLicences; }
  // The link's colours before and after a click (silver and navy, made
  // legible on the picture behind the link).
  QColor LinkColour() const { return FLinkColour; }
  QColor VisitedColour() const { return FVisitedColour; }

 private:
  void Label2Click();

  QColor FLinkColour;
  QColor FVisitedColour;

  QLabel* FLbPrg = nullptr;
  QLabel* FLbVer = nullptr;
  QLabel* FLbCop = nullptr;
  QLabel* FLabel2 = nullptr;
  QLabel* FLbLicences = nullptr;
};

// The inner edge of the picture panel's border (its lowered bevel) on the
// right, and the room kept between it and the texts, pixels.
inline constexpr int AboutInnerRight = 292 - 6;
inline constexpr int AboutBorderGap = 4;

// Top-left corner of the About box for a main window whose frame's top-left
// corner is MainTopLeft and whose client area has the size MainClient:
// (client width div 2 + left - 150, client height div 2 + top - 100).
QPoint AboutBoxPosition(QPoint mainTopLeft, QSize mainClient);

// Shows the About box modally over Main and returns when it is closed.
void ShowAbout(QWidget* main, const TPrgInfo& prgInfo);

// The program's icon and the About picture, drawn at run time (no image files).
QPixmap ApplicationIcon(int size);
QPixmap AboutPicture();
