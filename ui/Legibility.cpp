#include "ui/Legibility.h"

#include <algorithm>
#include <cmath>

namespace {

double Linear(int channel) {
  const double c = channel / 255.0;
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

}  // namespace

double RelativeLuminance(const QColor& colour) {
  const QColor c = colour.toRgb();
  return 0.2126 * Linear(c.red()) + 0.7152 * Linear(c.green()) + 0.0722 * Linear(c.blue());
}

double ContrastRatio(const QColor& a, const QColor& b) {
  const double la = RelativeLuminance(a);
  const double lb = RelativeLuminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor Blend(const QColor& top, double alpha, const QColor& bottom) {
  const QColor t = top.toRgb();
  const QColor b = bottom.toRgb();
  const auto mix = [alpha](int over, int under) {
    return static_cast<int>(std::lround(over * alpha + under * (1 - alpha)));
  };
  return {mix(t.red(), b.red()), mix(t.green(), b.green()), mix(t.blue(), b.blue())};
}

QColor Legible(const QColor& text, const QColor& background) {
  QColor opaque = text.toRgb();
  opaque.setAlpha(255);
  if (ContrastRatio(opaque, background) >= MinTextContrast) return opaque;
  // The end that gives the more contrast on this background.
  const QColor end = ContrastRatio(Qt::black, background) >= ContrastRatio(Qt::white, background) ? QColor(Qt::black)
                                                                                                  : QColor(Qt::white);
  constexpr int Steps = 64;
  for (int i = 1; i < Steps; ++i) {
    const QColor moved = Blend(end, static_cast<double>(i) / Steps, opaque);
    if (ContrastRatio(moved, background) >= MinTextContrast) return moved;
  }
  return end;
}

QPalette LegiblePalette(QPalette palette) {
  for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
    // The selection is the background here: it moves, its text keeps its colour.
    const QColor text = palette.color(group, QPalette::HighlightedText);
    palette.setColor(group, QPalette::Highlight, Legible(palette.color(group, QPalette::Highlight), text));
    const QColor base = palette.color(group, QPalette::Base);
    const QColor placeholder = palette.color(group, QPalette::PlaceholderText);
    palette.setColor(group, QPalette::PlaceholderText, Legible(Blend(placeholder, placeholder.alphaF(), base), base));
  }
  return palette;
}
