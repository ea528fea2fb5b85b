#include "ui/AboutBox.h"

#include <QApplication>
#include <QDesktopServices>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QObject>
#include <QUrl>

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "QuillonVersion.h"
#include "ui/GuiSystem.h"
#include "ui/Legibility.h"

// Stands in for the desktop's URL service: records what it is asked to open,
// so that no browser or viewer starts during the tests.
class TUrlRecorder final : public QObject {
  Q_OBJECT

 public:
  std::vector<QUrl> Urls;

 public slots:
  void open(const QUrl& url) { Urls.push_back(url); }
};

namespace {

// Routes the given schemes to Receiver's Method while it lives. A method the
// receiver does not have makes the desktop service report a failure.
class TUrlHandlers {
 public:
  TUrlHandlers(std::vector<QString> schemes, QObject* receiver, const char* method) : FSchemes(std::move(schemes)) {
    for (const QString& scheme : FSchemes) QDesktopServices::setUrlHandler(scheme, receiver, method);
  }
  ~TUrlHandlers() {
    for (const QString& scheme : FSchemes) QDesktopServices::unsetUrlHandler(scheme);
  }
  TUrlHandlers(const TUrlHandlers&) = delete;
  TUrlHandlers& operator=(const TUrlHandlers&) = delete;

 private:
  std::vector<QString> FSchemes;
};

TPrgInfo SampleInfo() {
  TPrgInfo info;
  info.PName = "Quillon";
  info.Ver = "1.0.0.0";
  info.Crgt = "(C) 2026 Tarnwick";
  info.OfName = "Quillon";
  info.Desc = "Compare SBAS FAS Hex Data Blocks";
  return info;
}

void Click(QWidget* w) {
  const QPointF local(w->width() / 2.0, w->height() / 2.0);
  const QPointF global = w->mapToGlobal(local);
  QMouseEvent press(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(w, &press);
  QMouseEvent release(QEvent::MouseButtonRelease, local, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(w, &release);
}

TEST(AboutBox, PositionIsOffsetFromTheMainWindowsCentre) {
  EXPECT_EQ(AboutBoxPosition(QPoint(100, 50), QSize(529, 479)), QPoint(214, 189));
  // A main window on a monitor left of the primary one.
  EXPECT_EQ(AboutBoxPosition(QPoint(-1500, -30), QSize(301, 201)), QPoint(-1500, -30));
}

TEST(AboutBox, ShowsTheProgramInformation) {
  TfoAbout box(nullptr, SampleInfo());
  EXPECT_EQ(box.windowTitle(), "About...");
  EXPECT_EQ(box.minimumSize(), QSize(292, 301));
  EXPECT_EQ(box.maximumSize(), QSize(292, 301));
  EXPECT_EQ(box.lbPrg()->text(), "Compare SBAS FAS Hex Data Blocks");
  EXPECT_EQ(box.lbVer()->text(), "Version 1.0.0.0");
  EXPECT_EQ(box.lbCop()->text(), "(C) 2026 Tarnwick");
  EXPECT_EQ(box.Label2()->text(), QString::fromLatin1(quillon::version::WebSite));
  // The address stays clear of the panel's inner border, whole.
  const QRect link = box.Label2()->geometry();
  EXPECT_LE(link.right(), AboutInnerRight - AboutBorderGap - 1);
  EXPECT_GE(link.width(), box.Label2()->fontMetrics().horizontalAdvance(box.Label2()->text()));
}

// The libraries that come with the program are named with their licence,
// whole, inside the picture panel.
TEST(AboutBox, NamesTheLibrariesAndTheirLicence) {
  TfoAbout box(nullptr, SampleInfo());
  const QLabel* label = box.lbLicences();
  for (const char* name : {"Qt 6", "LGPLv3", "cairo", "pixman", "zlib"})
    EXPECT_TRUE(label->text().contains(QLatin1String(name))) << name;
  EXPECT_GE(label->width(), label->fontMetrics().horizontalAdvance(label->text()));
  EXPECT_LE(label->geometry().right(), AboutInnerRight - 1);
  EXPECT_GT(label->y(), box.Label2()->geometry().bottom());
  EXPECT_TRUE(label->toolTip().contains(QLatin1String("licenses")));
}

TEST(AboutBox, EnterAndEscClose) {
  const struct {
    int key;
    int result;
  } cases[] = {{Qt::Key_Return, QDialog::Accepted}, {Qt::Key_Escape, QDialog::Rejected}};
  for (const auto& c : cases) {
    TfoAbout box(nullptr, SampleInfo());
    box.show();
    QKeyEvent key(QEvent::KeyPress, c.key, Qt::NoModifier);
    QApplication::sendEvent(&box, &key);
    EXPECT_FALSE(box.isVisible()) << c.key;
    EXPECT_EQ(box.result(), c.result) << c.key;
  }
}

TEST(AboutBox, LinkTurnsToItsVisitedColourEvenWhenTheAddressCannotBeOpened) {
  TUrlRecorder recorder;
  const TUrlHandlers failing({QStringLiteral("http"), QStringLiteral("https")}, &recorder, "noSuchSlot");
  ASSERT_FALSE(ShellOpen(quillon::version::WebSite)) << "the desktop service should refuse here";

  TfoAbout box(nullptr, SampleInfo());
  box.show();
  EXPECT_EQ(box.Label2()->palette().color(QPalette::WindowText), box.LinkColour());
  ASSERT_NE(box.LinkColour(), box.VisitedColour());
  Click(box.Label2());
  EXPECT_EQ(box.Label2()->palette().color(QPalette::WindowText), box.VisitedColour());
  EXPECT_TRUE(box.isVisible());
  // Navy, lightened until it reads on the dark picture behind it.
  EXPECT_GT(box.VisitedColour().blue(), box.VisitedColour().red());
}

// The link reads on every pixel behind it, in both its colours: the picture
// there as the box draws it (a plate of the link's own included), the
// link's text left out.
TEST(AboutBox, LinkReadsOnEveryPixelBehindIt) {
  TfoAbout box(nullptr, SampleInfo());
  box.show();
  QLabel* link = box.Label2();
  const QRect at = link->geometry();
  link->setText(QString());
  const QImage behind = link->parentWidget()->grab(at).toImage();
  ASSERT_EQ(behind.size(), at.size());
  double worst = 21;
  for (int y = 0; y < behind.height(); ++y) {
    for (int x = 0; x < behind.width(); ++x) {
      for (const QColor& text : {box.LinkColour(), box.VisitedColour()})
        worst = std::min(worst, ContrastRatio(text, behind.pixelColor(x, y)));
    }
  }
  EXPECT_GE(worst, MinTextContrast);
}

TEST(ShellOpen, HandsAddressesAndPathsToTheDesktopAsUrls) {
  TUrlRecorder recorder;
  const TUrlHandlers handlers({QStringLiteral("https"), QStringLiteral("file")}, &recorder, "open");
  EXPECT_TRUE(ShellOpen("https://www.tarnwick.example/quillon"));
  EXPECT_TRUE(ShellOpen("/tmp/Report 1.pdf"));
  EXPECT_FALSE(ShellOpen(""));
  ASSERT_EQ(recorder.Urls.size(), 2u);
  EXPECT_EQ(recorder.Urls[0], QUrl(QStringLiteral("https://www.tarnwick.example/quillon")));
  EXPECT_EQ(recorder.Urls[1], QUrl::fromLocalFile(QStringLiteral("/tmp/Report 1.pdf")));
}

}  // namespace

#include "AboutBoxTest.moc"
