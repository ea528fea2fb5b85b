#include "ui/GeometryView.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QToolTip>

#include <algorithm>

#include "ui/QtText.h"

namespace {

QColor ToColor(const TPictureColor& c) { return {c.R, c.G, c.B}; }

QPen PenOf(const TPictureItem& item) {
  QPen pen(ToColor(item.Color), item.Width);
  pen.setJoinStyle(Qt::RoundJoin);
  if (item.Dash == TDash::Dashed) pen.setDashPattern({5, 4});
  if (item.Dash == TDash::Dotted) {
    pen.setCapStyle(Qt::RoundCap);
    pen.setDashPattern({0.01, 2.5});
  } else {
    pen.setCapStyle(Qt::FlatCap);
  }
  return pen;
}

}  // namespace

TGeometryView::TGeometryView(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("pbGeometry"));
  setMouseTracking(true);
  setFocusPolicy(Qt::StrongFocus);
  setAccessibleName(QStringLiteral("Approach geometry"));
  setMinimumSize(120, 120);
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void TGeometryView::SetBlocks(const TFASDBInfo* a, const TFASDBInfo* b) {
  FSet = MakeGeometrySet(a, b);
  FLaidOut = false;
  FCurrent = -1;
  update();
}

QString TGeometryView::CurrentText() {
  const std::vector<THotspot>& spots = Picture().Hotspots;
  return FCurrent >= 0 && FCurrent < static_cast<int>(spots.size())
             ? ToQt(spots[static_cast<std::size_t>(FCurrent)].Text)
             : QString();
}

void TGeometryView::StepTo(int index) {
  const auto count = static_cast<int>(Picture().Hotspots.size());
  if (count == 0) {
    FCurrent = -1;
    return;
  }
  FCurrent = std::clamp(index, 0, count - 1);
  const THotspot& spot = Picture().Hotspots[static_cast<std::size_t>(FCurrent)];
  setAccessibleDescription(CurrentText());
  update();
  // Shown beside the point, as hovering shows it.
  const QPoint at(static_cast<int>(spot.At.X + spot.Radius), static_cast<int>(spot.At.Y + spot.Radius));
  QToolTip::showText(mapToGlobal(at), CurrentText(), this);
}

void TGeometryView::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Right:
    case Qt::Key_Down: StepTo(FCurrent + 1); return;
    case Qt::Key_Left:
    case Qt::Key_Up: StepTo(FCurrent < 0 ? 0 : FCurrent - 1); return;
    case Qt::Key_Home: StepTo(0); return;
    case Qt::Key_End: StepTo(static_cast<int>(Picture().Hotspots.size()) - 1); return;
    default: break;
  }
  if (event->matches(QKeySequence::Copy) && FCurrent >= 0) {
    QGuiApplication::clipboard()->setText(CurrentText());
    return;
  }
  QWidget::keyPressEvent(event);
}

void TGeometryView::focusInEvent(QFocusEvent* event) {
  QWidget::focusInEvent(event);
  update();
}

void TGeometryView::focusOutEvent(QFocusEvent* event) {
  QWidget::focusOutEvent(event);
  update();
}

const TGeometryPicture& TGeometryView::Picture() {
  if (!FLaidOut) {
    TPictureStyle style;
    style.FontSize = font().pixelSize() > 0 ? font().pixelSize() : QFontInfo(font()).pixelSize();
    FPicture = LayOutGeometryPicture(FSet, width(), height(), style);
    FLaidOut = true;
  }
  return FPicture;
}

QString TGeometryView::PointerTextAt(QPointF pos) { return ToQt(PointerText(Picture(), pos.x(), pos.y())); }

void TGeometryView::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  PaintPicture(painter, Picture(), font());
  if (hasFocus()) {
    // The keyboard's place: the current point ringed, else the whole page.
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(QPen(palette().color(QPalette::Highlight), 2));
    painter.setBrush(Qt::NoBrush);
    const std::vector<THotspot>& spots = Picture().Hotspots;
    if (FCurrent >= 0 && FCurrent < static_cast<int>(spots.size())) {
      const THotspot& spot = spots[static_cast<std::size_t>(FCurrent)];
      painter.drawEllipse(QPointF(spot.At.X, spot.At.Y), spot.Radius + 2, spot.Radius + 2);
    } else {
      painter.drawRect(rect().adjusted(1, 1, -2, -2));
    }
  }
}

void TGeometryView::resizeEvent(QResizeEvent* event) {
  // The same points are laid out again: the current one stays current.
  FLaidOut = false;
  QWidget::resizeEvent(event);
}

bool TGeometryView::event(QEvent* event) {
  // Ctrl+C copies the current point's values here, not the window's selection.
  if (event->type() == QEvent::ShortcutOverride && static_cast<QKeyEvent*>(event)->matches(QKeySequence::Copy) &&
      FCurrent >= 0) {
    event->accept();
    return true;
  }
  if (event->type() == QEvent::ToolTip) {
    const auto* help = static_cast<QHelpEvent*>(event);
    const QString text = PointerTextAt(help->pos());
    if (text.isEmpty()) {
      QToolTip::hideText();
      event->ignore();
    } else {
      QToolTip::showText(help->globalPos(), text, this);
    }
    return true;
  }
  return QWidget::event(event);
}

void PaintPicture(QPainter& painter, const TGeometryPicture& picture, const QFont& fontBase) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, true);
  painter.setRenderHint(QPainter::TextAntialiasing, true);
  painter.fillRect(QRectF(0, 0, picture.Width, picture.Height), ToColor(PalettePaper));
  for (const TPictureItem& item : picture.Items) {
    switch (item.Kind) {
      case TItemKind::Path: {
        QPolygonF polygon;
        polygon.reserve(static_cast<qsizetype>(item.Points.size()));
        for (const TPictureXY& p : item.Points) polygon << QPointF(p.X, p.Y);
        painter.setPen(PenOf(item));
        if (item.Closed) {
          painter.setBrush(item.Filled ? QBrush(ToColor(item.FillColor)) : QBrush(Qt::NoBrush));
          painter.drawPolygon(polygon);
        } else {
          painter.setBrush(Qt::NoBrush);
          painter.drawPolyline(polygon);
        }
        break;
      }
      case TItemKind::Circle:
        painter.setPen(PenOf(item));
        painter.setBrush(ToColor(item.FillColor));
        painter.drawEllipse(QPointF(item.At.X, item.At.Y), item.Radius, item.Radius);
        break;
      case TItemKind::Text: {
        QFont font = fontBase;
        font.setPixelSize(qMax(1, qRound(item.Size)));
        font.setBold(item.Bold);
        painter.setFont(font);
        const QFontMetricsF metrics(font);
        const QString text = ToQt(item.Text);
        double x = item.At.X;
        double y = item.At.Y;
        const double w = metrics.horizontalAdvance(text);
        if (item.HAlign == THAlign::Centre) x -= w / 2;
        if (item.HAlign == THAlign::Right) x -= w;
        if (item.VAlign == TVAlign::Top) y += metrics.ascent();
        if (item.VAlign == TVAlign::Middle) y += (metrics.ascent() - metrics.descent()) / 2;
        if (item.VAlign == TVAlign::Bottom) y -= metrics.descent();
        painter.setPen(ToColor(item.Color));
        painter.drawText(QPointF(x, y), text);
        break;
      }
    }
  }
  painter.restore();
}
