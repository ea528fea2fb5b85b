#pragma once

#include <QWidget>

#include "geometry/GeometryPicture.h"
#include "geometry/GeometrySet.h"

class QPainter;
class TFASDBInfo;

// The "Geometry" page beside the results list: the plan and profile pictures
// of the blocks, laid out by geometry/GeometryPicture for the widget's size
// and painted item by item. Hovering shows what the layout says is under the
// pointer. By keyboard the page takes the focus (Tab); the arrow keys, Home
// and End step through the points that have values (the hotspots), each
// ringed and its values shown as the pointer would show them, and Ctrl+C
// copies them. Sizes are logical pixels, so the picture keeps its proportions
// at any device pixel ratio.
class TGeometryView final : public QWidget {
  Q_OBJECT

 public:
  explicit TGeometryView(QWidget* parent = nullptr);

  // Takes the geometry of the blocks present (nullptr = absent) and repaints.
  void SetBlocks(const TFASDBInfo* a, const TFASDBInfo* b);
  const TGeometrySet& Geometry() const { return FSet; }
  // The picture as laid out for the current size.
  const TGeometryPicture& Picture();
  // The text the pointer at Pos (widget coordinates) shows.
  QString PointerTextAt(QPointF pos);
  // The hotspot reached by keyboard (an index into the picture's hotspots),
  // or -1; its text, or "".
  int CurrentSpot() const { return FCurrent; }
  QString CurrentText();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  bool event(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  // Makes hotspot Index current (kept within the hotspots) and shows its text.
  void StepTo(int index);
  TGeometrySet FSet;
  TGeometryPicture FPicture;
  bool FLaidOut = false;
  int FCurrent = -1;
};

// Paints Picture's items in order with Painter, one picture unit a logical
// pixel, on a white ground; FontBase supplies the family of the texts.
void PaintPicture(QPainter& painter, const TGeometryPicture& picture, const QFont& fontBase);
