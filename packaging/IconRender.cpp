// Writes the program's icon, drawn by the same code as the window's own icon:
//   quillon_icons FOLDER SIZE...      writes FOLDER/SIZExSIZE/apps/NAME.png
//                                     (NAME is the desktop entry's icon name)
//   quillon_icons --ico FILE SIZE...  writes one Windows icon file holding
//                                     every size as a PNG image
// Runs without a display.

#include <QBuffer>
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QPixmap>
#include <QString>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "QuillonVersion.h"
#include "ui/AboutBox.h"

namespace {

void AppendLe(QByteArray& out, unsigned value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.append(static_cast<char>((value >> (8 * i)) & 0xFFu));
}

// An .ico file: its header, one directory entry per image, then the images as
// PNG (which Windows reads in icons since Vista). A width or height of 256 is
// written as 0.
QByteArray IcoOf(const std::vector<int>& sizes) {
  std::vector<QByteArray> images;
  for (const int size : sizes) {
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (!ApplicationIcon(size).save(&buffer, "PNG")) return {};
    images.push_back(png);
  }
  QByteArray ico;
  AppendLe(ico, 0, 2);
  AppendLe(ico, 1, 2);
  AppendLe(ico, static_cast<unsigned>(sizes.size()), 2);
  unsigned offset = 6 + 16 * static_cast<unsigned>(sizes.size());
  for (std::size_t i = 0; i < sizes.size(); ++i) {
    const auto side = static_cast<unsigned>(sizes[i] >= 256 ? 0 : sizes[i]);
    AppendLe(ico, side, 1);
    AppendLe(ico, side, 1);
    AppendLe(ico, 0, 2);   // no palette, reserved
    AppendLe(ico, 1, 2);   // colour planes
    AppendLe(ico, 32, 2);  // bits per pixel
    AppendLe(ico, static_cast<unsigned>(images[i].size()), 4);
    AppendLe(ico, offset, 4);
    offset += static_cast<unsigned>(images[i].size());
  }
  for (const QByteArray& image : images) ico.append(image);
  return ico;
}

// The sizes given from argument First on, or an empty list after saying which one is wrong.
std::vector<int> SizesOf(int argc, char** argv, int first, int largest) {
  std::vector<int> sizes;
  for (int i = first; i < argc; ++i) {
    const int size = std::atoi(argv[i]);
    if (size < 16 || size > largest) {
      std::fprintf(stderr, "quillon_icons: size %s is not 16 to %d pixels\n", argv[i], largest);
      return {};
    }
    sizes.push_back(size);
  }
  return sizes;
}

}  // namespace

int main(int argc, char** argv) {
  const bool ico = argc > 1 && QByteArray(argv[1]) == "--ico";
  if (argc < (ico ? 4 : 3)) {
    std::fputs("usage: quillon_icons FOLDER SIZE...\n       quillon_icons --ico FILE SIZE...\n", stderr);
    return 64;
  }
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  if (ico) {
    const std::vector<int> sizes = SizesOf(argc, argv, 3, 256);
    if (sizes.empty()) return 64;
    const QString file = QString::fromLocal8Bit(argv[2]);
    QFile out(file);
    const QByteArray bytes = IcoOf(sizes);
    if (bytes.isEmpty() || !out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.flush()) {
      std::fprintf(stderr, "quillon_icons: cannot write %s\n", qPrintable(file));
      return 2;
    }
    return 0;
  }
  const std::vector<int> sizes = SizesOf(argc, argv, 2, 1024);
  if (sizes.empty()) return 64;
  const QString folder = QString::fromLocal8Bit(argv[1]);
  for (const int size : sizes) {
    const QString dir = QStringLiteral("%1/%2x%2/apps").arg(folder).arg(size);
    const QString file = dir + QLatin1Char('/') + QString::fromLatin1(quillon::version::AppId) + QStringLiteral(".png");
    if (!QDir().mkpath(dir) || !ApplicationIcon(size).save(file, "PNG")) {
      std::fprintf(stderr, "quillon_icons: cannot write %s\n", qPrintable(file));
      return 2;
    }
  }
  return 0;
}
