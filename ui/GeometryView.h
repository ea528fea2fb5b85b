#pragma once

#include <QWidget>

#include "geometry/GeometryPicture.h"
#include "geometry/GeometrySet.h"

class QPainter;
class TFASDBInfo;

// The "Geometry" page beside the results list: the plan and profile pictures
// of the blocks, laid out by geometry/GeometryPicture for the widget's size
// and painted item by item. Hovering shows what the layout says is under the
// pointer. Sizes are logical pixels, so the picture keeps its proportions at
// any device pixel ratio.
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

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  bool event(QEvent* event) override;

 private:
  TGeometrySet FSet;
  TGeometryPicture FPicture;
  bool FLaidOut = false;
};

// Paints Picture's items in order with Painter, one picture unit a logical
// pixel, on a white ground; FontBase supplies the family of the texts.
void PaintPicture(QPainter& painter, const TGeometryPicture& picture, const QFont& fontBase);
