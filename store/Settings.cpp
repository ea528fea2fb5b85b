#include "store/Settings.h"

#include <QByteArray>
#include <QDir>
#include <QMetaType>
#include <QString>
#include <QVariant>

#include <charconv>
#include <cstdint>
#include <limits>
#include <optional>

namespace {

constexpr const char* KeyPaperSize = "1.0/General/PaperSize";
constexpr const char* KeyOpenPDF = "1.0/General/OpenPDF";
constexpr const char* KeyLeft = "1.0/Window/Left";
constexpr const char* KeyTop = "1.0/Window/Top";
constexpr const char* KeyWidth = "1.0/Window/Width";
constexpr const char* KeyHeight = "1.0/Window/Height";
constexpr const char* KeySavePath = "1.0/Files/SavePath";
constexpr const char* KeyResultsPage = "1.0/Window/ResultsPage";
constexpr const char* KeyGeometryPage = "1.0/General/GeometryPage";

constexpr int DefaultLeft = 100;
constexpr int DefaultTop = 100;
constexpr int DefaultWidth = 550;
constexpr int DefaultHeight = 500;
constexpr int MinSize = 100;

std::optional<std::int32_t> DecimalText(const QString& text) {
  const QByteArray bytes = text.toLatin1();
  const char* first = bytes.constData();
  const char* last = first + bytes.size();
  std::int32_t value = 0;
  const auto [end, ec] = std::from_chars(first, last, value);
  if (ec != std::errc() || end != last || first == last) return std::nullopt;
  return value;
}

// A 32-bit integer value, as the registry gives it (a DWORD) or as an INI file
// does (decimal text). Anything else, and numbers beyond 32 bits, give Fallback.
std::int32_t ReadInteger(const QSettings& store, const char* key, std::int32_t fallback) {
  const QVariant v = store.value(key);
  constexpr qint64 lo = std::numeric_limits<std::int32_t>::min();
  constexpr qint64 hi = std::numeric_limits<std::int32_t>::max();
  switch (v.metaType().id()) {
    case QMetaType::Int: return v.toInt();
    case QMetaType::UInt:
      // A DWORD above 2^31 - 1 reads as the signed value of the same bits.
      return static_cast<std::int32_t>(v.toUInt());
    case QMetaType::LongLong: {
      const qint64 n = v.toLongLong();
      return n >= lo && n <= hi ? static_cast<std::int32_t>(n) : fallback;
    }
    case QMetaType::ULongLong: {
      const quint64 n = v.toULongLong();
      return n <= static_cast<quint64>(hi) ? static_cast<std::int32_t>(n) : fallback;
    }
    case QMetaType::QString: return DecimalText(v.toString()).value_or(fallback);
    default: return fallback;
  }
}

// A text value as UTF-8; a value of another kind (a number, or a list that an
// INI file makes of an unquoted text with commas) gives Fallback.
std::string ReadText(const QSettings& store, const char* key, const std::string& fallback) {
  const QVariant v = store.value(key);
  if (v.metaType().id() != QMetaType::QString) return fallback;
  return v.toString().toStdString();
}

}  // namespace

std::unique_ptr<QSettings> OpenUserSettings() {
  auto store = std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Tarnwick"),
                                           QStringLiteral("Quillon"));
  store->setFallbacksEnabled(false);
  return store;
}

TSettings LoadSettings(QSettings& store, int totalScreenWidth, int primaryScreenHeight) {
  TSettings s;
  // A store that exists but cannot be read leaves everything as the window has it.
  // A format error still lets the readable values through.
  if (store.status() == QSettings::AccessError) return s;
  s.Opened = true;
  s.PaperSize = ReadText(store, KeyPaperSize, "A4");
  s.OpenPDF = ReadInteger(store, KeyOpenPDF, 1) != 0;
  // The bounds are compared in 64 bits: a screen size near the int limits must
  // not overflow.
  const std::int64_t left = ReadInteger(store, KeyLeft, DefaultLeft);
  s.Left = left < std::int64_t{totalScreenWidth} - 50 ? static_cast<int>(left) : DefaultLeft;
  const std::int64_t top = ReadInteger(store, KeyTop, DefaultTop);
  s.Top = top < std::int64_t{primaryScreenHeight} - 100 ? static_cast<int>(top) : DefaultTop;
  const int width = ReadInteger(store, KeyWidth, DefaultWidth);
  s.Width = width > MinSize ? width : DefaultWidth;
  const int height = ReadInteger(store, KeyHeight, DefaultHeight);
  s.Height = height > MinSize ? height : DefaultHeight;
  s.SavePath = AddFolderSeparator(ReadText(store, KeySavePath, {}));
  s.ResultsPage = ReadInteger(store, KeyResultsPage, 0) == 1 ? 1 : 0;
  s.GeometryPage = ReadInteger(store, KeyGeometryPage, 0) != 0;
  return s;
}

void SaveSettings(QSettings& store, int left, int top, int width, int height, const std::string& savePath) {
  store.setValue(KeyLeft, left);
  store.setValue(KeyTop, top);
  store.setValue(KeyWidth, width);
  store.setValue(KeyHeight, height);
  store.setValue(KeySavePath, QString::fromStdString(savePath));
  // Errors show only in status(), which is not looked at: saving is silent.
  store.sync();
}

void SaveViewSettings(QSettings& store, int resultsPage, bool geometryPage) {
  store.setValue(KeyResultsPage, resultsPage);
  store.setValue(KeyGeometryPage, geometryPage ? 1 : 0);
  store.sync();
}

std::string AddFolderSeparator(const std::string& path) {
  if (path.empty()) return path;
  // Qt takes "/" on every platform; the native separator is "\\" on Windows.
  const char native = QDir::separator().toLatin1();
  if (path.back() == '/' || path.back() == native) return path;
  return path + native;
}
