#pragma once

#include <QFont>
#include <QString>

// The window's font: Tahoma where it is installed; elsewhere a sans serif of
// similar width (Liberation Sans is metric-compatible with Arial), so that
// texts laid out for Tahoma still fit their places.
inline QFont TahomaFont(int pixelSize) {
  QFont font;
  font.setFamilies({QStringLiteral("Tahoma"), QStringLiteral("Liberation Sans"), QStringLiteral("Arial")});
  font.setStyleHint(QFont::SansSerif);
  font.setPixelSize(pixelSize);
  return font;
}
