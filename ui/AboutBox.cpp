#include "ui/AboutBox.h"

#include <QtWidgets/qdrawutil.h>
#include <QColor>
#include <QFont>
#include <QLabel>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPushButton>
#include <QRadialGradient>
#include <QScreen>
#include <QStyle>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "QuillonVersion.h"
#include "ui/DialogPlacement.h"
#include "ui/Fonts.h"
#include "ui/GuiSystem.h"
#include "ui/Legibility.h"
#include "ui/QtText.h"

namespace {

// Layout of the box, pixels. Positions inside the picture panel are relative
// to the panel's top-left corner.
constexpr int ClientWidth = 292;
constexpr int ClientHeight = 301;
constexpr int PanelHeight = 269;
constexpr int PanelBorder = 4;
constexpr int PictureWidth = 280;
constexpr int PictureHeight = 255;

const QColor White(255, 255, 255);
const QColor Silver(192, 192, 192);
const QColor Navy(0, 0, 128);

void SetTextColour(QWidget* w, const QColor& colour) {
  QPalette p = w->palette();
  p.setColor(QPalette::WindowText, colour);
  w->setPalette(p);
}

// A panel with a raised outer bevel, a border and a lowered inner bevel.
class TBevelPanel final : public QWidget {
 public:
  using QWidget::QWidget;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    qDrawShadeRect(&p, rect(), palette(), false, 1);
    const int inset = 1 + PanelBorder;
    qDrawShadeRect(&p, rect().adjusted(inset, inset, -inset, -inset), palette(), true, 1);
  }
};

// A label that reports a click of the left mouse button released over it.
class TLinkLabel final : public QLabel {
 public:
  TLinkLabel(QWidget* parent, std::function<void()> onClick) : QLabel(parent), FOnClick(std::move(onClick)) {}

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && FOnClick) {
      FOnClick();
      event->accept();
      return;
    }
    QLabel::mouseReleaseEvent(event);
  }

 private:
  std::function<void()> FOnClick;
};

QLabel* MakeLabel(QWidget* parent, const QRect& geometry, int pixelSize, const QColor& colour,
                  Qt::Alignment alignment) {
  auto* label = new QLabel(parent);
  label->setGeometry(geometry);
  label->setFont(TahomaFont(pixelSize));
  label->setAlignment(alignment);
  SetTextColour(label, colour);
  return label;
}

// The darkest and the lightest colour of Image over Rect (image coordinates),
// the part outside the image left out.
struct TColourRange {
  QColor Darkest = Qt::black;
  QColor Lightest = Qt::black;
};
TColourRange ColourRange(const QImage& image, const QRect& rect) {
  const QRect inside = rect.intersected(image.rect());
  TColourRange range;
  double low = 2, high = -1;
  for (int y = inside.top(); y <= inside.bottom(); ++y) {
    for (int x = inside.left(); x <= inside.right(); ++x) {
      const QColor c = image.pixelColor(x, y);
      const double l = RelativeLuminance(c);
      if (l < low) {
        low = l;
        range.Darkest = c;
      }
      if (l > high) {
        high = l;
        range.Lightest = c;
      }
    }
  }
  return range;
}

bool ReadsOn(const QColor& text, const TColourRange& range) {
  return ContrastRatio(text, range.Darkest) >= MinTextContrast &&
         ContrastRatio(text, range.Lightest) >= MinTextContrast;
}

// Text moved just far enough to read on every colour of Range (a text
// colour that reads on the darkest and the lightest reads on all between);
// none when the range is too wide for any colour.
std::optional<QColor> LegibleOnAll(const QColor& text, const TColourRange& range) {
  for (const QColor& on : {range.Lightest, range.Darkest}) {
    const QColor c = Legible(text, on);
    if (ReadsOn(c, range)) return c;
  }
  return std::nullopt;
}

// A plate of its own behind a label on the picture.
void SetPlate(QLabel* label, const QColor& plate) {
  QPalette p = label->palette();
  p.setColor(QPalette::Window, plate);
  label->setPalette(p);
  label->setAutoFillBackground(true);
}

// A small deterministic generator, so that the stars sit in the same places
// every time the picture is drawn.
class TStarField {
 public:
  double Next() {
    FState = FState * 1664525u + 1013904223u;
    return static_cast<double>(FState >> 8) / 16777216.0;
  }

 private:
  std::uint32_t FState = 20260117u;
};

void DrawSolarPanel(QPainter& p, const QRectF& r) {
  QLinearGradient g(r.topLeft(), r.bottomRight());
  g.setColorAt(0, QColor(40, 70, 150));
  g.setColorAt(0.5, QColor(22, 40, 105));
  g.setColorAt(1, QColor(55, 95, 175));
  p.setPen(QPen(QColor(150, 160, 180), 0.8));
  p.setBrush(g);
  p.drawRect(r);
  p.setPen(QPen(QColor(95, 125, 190, 200), 0.5));
  for (int i = 1; i < 5; ++i) {
    const double x = r.left() + r.width() * i / 5.0;
    p.drawLine(QPointF(x, r.top()), QPointF(x, r.bottom()));
  }
  p.drawLine(QPointF(r.left(), r.center().y()), QPointF(r.right(), r.center().y()));
}

// A navigation satellite: a gold-foiled body with a nadir antenna panel and
// two solar wings on booms, centred on the origin, about 130 x 40 units.
void DrawSatellite(QPainter& p) {
  p.setPen(QPen(QColor(170, 170, 180), 1.2));
  p.drawLine(QPointF(-34, 0), QPointF(-12, 0));
  p.drawLine(QPointF(12, 0), QPointF(34, 0));
  DrawSolarPanel(p, QRectF(-66, -9, 32, 18));
  DrawSolarPanel(p, QRectF(34, -9, 32, 18));

  QLinearGradient foil(QPointF(-12, -11), QPointF(12, 11));
  foil.setColorAt(0, QColor(250, 220, 120));
  foil.setColorAt(0.45, QColor(205, 160, 50));
  foil.setColorAt(1, QColor(120, 85, 20));
  p.setPen(QPen(QColor(90, 65, 15), 0.8));
  p.setBrush(foil);
  p.drawRect(QRectF(-12, -11, 24, 22));
  p.setPen(QPen(QColor(140, 105, 35, 180), 0.5));
  p.drawLine(QPointF(-12, -3), QPointF(12, -3));
  p.drawLine(QPointF(-4, -11), QPointF(-4, 11));

  // Antenna panel facing the Earth, with its array of helix elements.
  p.setPen(QPen(QColor(120, 120, 130), 0.8));
  p.setBrush(QColor(215, 215, 220));
  p.drawRect(QRectF(-9, 11, 18, 4));
  p.setBrush(QColor(240, 240, 245));
  for (int i = -1; i <= 1; ++i) p.drawEllipse(QPointF(i * 5.5, 17.5), 1.8, 1.8);
  // A small dish on the upper side.
  p.setBrush(QColor(230, 230, 235));
  p.drawChord(QRectF(-6, -17, 12, 8), 0, 180 * 16);
}

}  // namespace

TfoAbout::TfoAbout(QWidget* owner, const TPrgInfo& prgInfo) : QDialog(owner) {
  setWindowTitle(QStringLiteral("About..."));
  setFixedSize(ClientWidth, ClientHeight);
  setFont(TahomaFont(11));
  setSizeGripEnabled(false);

  auto* pnImg = new TBevelPanel(this);
  pnImg->setGeometry(0, 0, ClientWidth, PanelHeight);

  auto* imgA = new QLabel(pnImg);
  imgA->setGeometry((ClientWidth - PictureWidth) / 2, (PanelHeight - PictureHeight) / 2, PictureWidth, PictureHeight);
  imgA->setAlignment(Qt::AlignCenter);
  const QPixmap picture = AboutPicture();
  imgA->setPixmap(picture);

  // Labels are made after the picture so that they lie over it; QLabel draws
  // no background of its own, so the picture shows through.
  FLbPrg = MakeLabel(pnImg, QRect(14, 12, 260, 20), 16, White, Qt::AlignHCenter | Qt::AlignTop);
  FLbPrg->setWordWrap(true);
  FLbVer = MakeLabel(pnImg, QRect(87, 34, 110, 16), 13, White, Qt::AlignHCenter | Qt::AlignTop);
  FLbCop = MakeLabel(pnImg, QRect(27, 198, 140, 14), 11, White, Qt::AlignHCenter | Qt::AlignTop);

  auto* link = new TLinkLabel(pnImg, [this] { Label2Click(); });
  FLabel2 = link;
  QFont linkFont = TahomaFont(11);
  linkFont.setUnderline(true);
  link->setFont(linkFont);
  link->setCursor(Qt::PointingHandCursor);
  link->setText(QString::fromLatin1(quillon::version::WebSite));
  // The label sizes itself to the address, like an auto-sized label, but is
  // kept clear of the panel's inner border when the address is long.
  const int linkWidth = std::max(69, link->sizeHint().width() + 2);
  const int linkLeft = std::min(203, AboutInnerRight - AboutBorderGap - linkWidth);
  link->setGeometry(linkLeft, 220, linkWidth, std::max(13, link->sizeHint().height()));
  // Silver, and navy once visited, each made legible on every pixel of the
  // picture behind it. Where the picture there is too light in one place and
  // too dark in another for any colour, the link gets a plate of its own: the
  // picture's darkest colour there, darkened until silver reads on it.
  const TColourRange behind = ColourRange(picture.toImage(), link->geometry().translated(-imgA->pos()));
  const std::optional<QColor> linkColour = LegibleOnAll(Silver, behind);
  const std::optional<QColor> visitedColour = LegibleOnAll(Navy, behind);
  if (linkColour && visitedColour) {
    FLinkColour = *linkColour;
    FVisitedColour = *visitedColour;
  } else {
    const QColor plate = Legible(behind.Darkest, Silver);
    FLinkColour = Legible(Silver, plate);
    FVisitedColour = Legible(Navy, plate);
    SetPlate(link, plate);
  }
  SetTextColour(link, FLinkColour);

  // The libraries whose licences come with the program (README.md,
  // "Licences"), below the link.
  FLbLicences = MakeLabel(pnImg, QRect(10, 240, ClientWidth - 20, 13), 10, White, Qt::AlignHCenter | Qt::AlignTop);
  FLbLicences->setText(QStringLiteral("With Qt 6 (LGPLv3), cairo, pixman and zlib"));
  FLbLicences->setToolTip(
      QStringLiteral("Their licences and notices come with the program: in the licenses folder beside it on "
                     "Windows, in /usr/share/doc on Linux. README.md names them."));
  // White made legible on every pixel behind it, as the link is.
  const TColourRange licencesBehind = ColourRange(picture.toImage(), FLbLicences->geometry().translated(-imgA->pos()));
  if (const std::optional<QColor> colour = LegibleOnAll(White, licencesBehind)) {
    SetTextColour(FLbLicences, *colour);
  } else {
    const QColor plate = Legible(licencesBehind.Darkest, White);
    SetTextColour(FLbLicences, Legible(White, plate));
    SetPlate(FLbLicences, plate);
  }

  auto* image1 = new QLabel(pnImg);
  image1->setGeometry(229, 184, 32, 32);
  image1->setPixmap(ApplicationIcon(32));

  auto* btOk = new QPushButton(QStringLiteral("OK"), this);
  btOk->setGeometry(102, 272, 80, 25);
  btOk->setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));
  // Enter presses the default button; Esc rejects the dialog, which closes it too.
  btOk->setDefault(true);
  btOk->setAutoDefault(true);
  connect(btOk, &QPushButton::clicked, this, &QDialog::accept);

  FLbVer->setText(QStringLiteral("Version ") + ToQt(prgInfo.Ver));
  FLbPrg->setText(ToQt(prgInfo.Desc));
  FLbCop->setText(ToQt(prgInfo.Crgt));

  // The description is laid out for Tahoma; with a wider substitute font it
  // would wrap onto a second line that the label's height hides. It may then
  // widen about its own centre up to the panel's inner border instead.
  const int descWidth = FLbPrg->fontMetrics().horizontalAdvance(FLbPrg->text()) + 4;
  if (descWidth > FLbPrg->width()) {
    const int innerWidth = ClientWidth - 2 * (PanelBorder + 2);
    const int width = std::min(descWidth, innerWidth);
    const int centre = FLbPrg->geometry().center().x();
    const int left = std::clamp(centre - width / 2, PanelBorder + 2, ClientWidth - PanelBorder - 2 - width);
    FLbPrg->setGeometry(left, FLbPrg->y(), width, FLbPrg->height());
  }
}

void TfoAbout::Label2Click() {
  // The colour of a visited link, whether or not the address can be opened.
  SetTextColour(FLabel2, FVisitedColour);
  ShellOpen(QtToUtf8(FLabel2->text()));
}

QPoint AboutBoxPosition(QPoint mainTopLeft, QSize mainClient) {
  return {mainClient.width() / 2 + mainTopLeft.x() - 150, mainClient.height() / 2 + mainTopLeft.y() - 100};
}

void ShowAbout(QWidget* main, const TPrgInfo& prgInfo) {
  TfoAbout box(main, prgInfo);
  if (main != nullptr) {
    const QWidget* window = main->window();
    QPoint at = AboutBoxPosition(window->pos(), window->size());
    // Kept on the screen of a window near its edge.
    if (const QScreen* screen = window->screen())
      at = KeepInside(at, box.size().grownBy(FrameEstimate(box)), screen->availableGeometry());
    box.move(at);
  }
  box.exec();
}

QPixmap ApplicationIcon(int size) {
  QPixmap pixmap(size, size);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  // Drawn on a 32-unit grid and scaled, so 16 and 32 pixels show the same shapes.
  p.scale(size / 32.0, size / 32.0);

  QLinearGradient sky(QPointF(0, 0), QPointF(0, 32));
  sky.setColorAt(0, QColor(52, 120, 215));
  sky.setColorAt(1, QColor(12, 44, 110));
  p.setPen(Qt::NoPen);
  p.setBrush(sky);
  p.drawRoundedRect(QRectF(0.5, 0.5, 31, 31), 6, 6);

  // The glide path: a wedge coming down from the upper left to the threshold.
  QPainterPath wedge;
  wedge.moveTo(3, 7);
  wedge.lineTo(22, 24);
  wedge.lineTo(3, 15);
  wedge.closeSubpath();
  p.setBrush(QColor(255, 210, 60, 200));
  p.drawPath(wedge);
  p.setPen(QPen(QColor(255, 245, 200), 1.6, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(3, 11), QPointF(22, 24));

  // The ground with the runway threshold.
  p.setPen(QPen(Qt::white, 2.4, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(5, 26), QPointF(28, 26));

  // A small satellite in the upper right corner.
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(230, 235, 245));
  p.drawRect(QRectF(19, 5, 10, 3));
  p.setBrush(QColor(255, 200, 70));
  p.drawRect(QRectF(22.5, 4, 3, 5));
  return pixmap;
}

QPixmap AboutPicture() {
  QPixmap pixmap(PictureWidth, PictureHeight);
  pixmap.fill(Qt::black);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  const double w = PictureWidth;
  const double h = PictureHeight;

  // Night sky, a little lighter towards the horizon.
  QLinearGradient sky(QPointF(0, 0), QPointF(0, h));
  sky.setColorAt(0, QColor(2, 4, 14));
  sky.setColorAt(0.6, QColor(8, 16, 44));
  sky.setColorAt(1, QColor(16, 34, 78));
  p.fillRect(QRectF(0, 0, w, h), sky);

  TStarField stars;
  p.setPen(Qt::NoPen);
  for (int i = 0; i < 90; ++i) {
    const QPointF at(stars.Next() * w, stars.Next() * h * 0.8);
    const double radius = 0.35 + stars.Next() * stars.Next() * 1.1;
    const int alpha = 90 + static_cast<int>(stars.Next() * 165);
    p.setBrush(QColor(235, 240, 255, alpha));
    p.drawEllipse(at, radius, radius);
  }

  // The Earth: a large disc whose limb crosses the lower part of the picture,
  // lit from the right, with a thin atmosphere glow along the limb.
  const QPointF centre(w * 0.2, h + 520);
  const double radius = 600;
  const double glow = 16;
  QRadialGradient atmosphere(centre, radius + glow);
  const double limb = radius / (radius + glow);
  atmosphere.setColorAt(0, Qt::transparent);
  atmosphere.setColorAt(limb - 0.004, QColor(90, 170, 255, 0));
  atmosphere.setColorAt(limb, QColor(140, 200, 255, 210));
  atmosphere.setColorAt(limb + (1 - limb) * 0.35, QColor(70, 140, 240, 90));
  atmosphere.setColorAt(1, QColor(30, 80, 200, 0));
  p.setBrush(atmosphere);
  p.drawEllipse(centre, radius + glow, radius + glow);

  QRadialGradient earth(centre, radius, QPointF(centre.x() + 330, centre.y() - 520));
  earth.setColorAt(0, QColor(60, 130, 200));
  earth.setColorAt(0.35, QColor(22, 70, 130));
  earth.setColorAt(0.7, QColor(8, 32, 70));
  earth.setColorAt(1, QColor(3, 12, 30));
  p.setBrush(earth);
  p.drawEllipse(centre, radius, radius);

  // Sunrise on the limb at the right.
  const QPointF sun(w * 0.86, centre.y() - std::sqrt(radius * radius - std::pow(w * 0.86 - centre.x(), 2)) - 1);
  QRadialGradient glare(sun, 60);
  glare.setColorAt(0, QColor(255, 250, 230, 230));
  glare.setColorAt(0.12, QColor(255, 230, 170, 140));
  glare.setColorAt(1, QColor(255, 200, 120, 0));
  p.setBrush(glare);
  p.drawEllipse(sun, 60, 60);

  // A faint orbit through the satellite.
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(QColor(160, 190, 255, 60), 1, Qt::DashLine));
  p.drawEllipse(QPointF(w * 0.5, h * 0.62), w * 0.62, h * 0.3);

  p.translate(w * 0.52, h * 0.38);
  p.rotate(-18);
  p.scale(0.95, 0.95);
  DrawSatellite(p);
  return pixmap;
}
