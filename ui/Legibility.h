#pragma once

#include <QColor>
#include <QPalette>

// Text that everyone can read: every text colour the window chooses reaches a
// contrast of 4.5:1 on the background it is drawn on (WCAG 2, level AA), in
// whatever palette the desktop gives.

inline constexpr double MinTextContrast = 4.5;

// The relative luminance of an sRGB colour (WCAG 2): 0 for black, 1 for white.
// Alpha is ignored.
double RelativeLuminance(const QColor& colour);
// (L1 + 0.05) / (L2 + 0.05) of the lighter and the darker colour: 1 to 21.
double ContrastRatio(const QColor& a, const QColor& b);

// Top laid over Bottom at opacity Alpha (0..1), as an opaque colour.
QColor Blend(const QColor& top, double alpha, const QColor& bottom);

// Text, moved towards black on a light background or towards white on a dark
// one just far enough to reach MinTextContrast on Background (always possible:
// one of the two reaches 4.58:1 on any colour); Text itself when it already
// does. The result is opaque.
QColor Legible(const QColor& text, const QColor& background);

// Palette with every text role it leaves to the style made legible: the
// selection darkened or lightened until its highlighted text reaches
// MinTextContrast, and placeholder text (which styles draw half transparent)
// made opaque and legible on the base. Disabled texts stay as they are.
QPalette LegiblePalette(QPalette palette);
