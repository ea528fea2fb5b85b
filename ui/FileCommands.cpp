#include "ui/FileCommands.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QMessageBox>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <algorithm>
#include <cstdint>

#include "codec/FasDataBlock.h"
#include "navdata/Arinc424.h"
#include "store/ComparisonFile.h"
#include "store/IniStore.h"
#include "store/SafeFile.h"
#include "support/TextFormat.h"
#include "support/TextHelpers.h"
#include "ui/DialogPlacement.h"
#include "ui/GuiSystem.h"
#include "ui/QtText.h"

namespace {

// The file dialog of the file commands. A typed name is only accepted when its
// folder exists: a name in a folder that is not there is refused with a
// warning and the dialog stays open (Qt's own dialog would accept it). So is
// a name that is not valid UTF-8 (possible on Linux): Qt shows its bytes as
// replacement characters and would read or write another name.
class TFileDialog final : public QFileDialog {
 public:
  explicit TFileDialog(QWidget* parent) : QFileDialog(parent) {}

  void accept() override {
    const QStringList files = selectedFiles();
    if (!files.isEmpty()) {
      if (files.first().contains(QChar::ReplacementCharacter)) {
        QMessageBox::warning(this, windowTitle(),
                             ToQt(NotUtf8NameText(QtToUtf8(QDir::toNativeSeparators(files.first())))));
        return;
      }
      const QFileInfo info(files.first());
      if (!info.isDir() && !info.absoluteDir().exists()) {
        // Qt's own wording for a folder that is not there.
        QMessageBox::warning(this, windowTitle(),
                             QFileDialog::tr("%1\nDirectory not found.\nPlease verify the "
                                             "correct directory name was given.")
                                 .arg(QDir::toNativeSeparators(info.absolutePath())));
        return;
      }
    }
    QFileDialog::accept();
  }
};

}  // namespace

std::string ReplaceQuestionText(std::string_view fileName) { return FormatText("Replace file \"%s\"?", {fileName}); }

namespace {

bool IsKind(std::string_view content, TWrittenKind kind, const TPrgInfo& prg) {
  switch (kind) {
    case TWrittenKind::Comparison: {
      std::string hexA;
      std::string hexB;
      return ReadComparison(SplitFileLines(content), prg, hexA, hexB);
    }
    case TWrittenKind::PdfReport: return content.starts_with("%PDF-");
    case TWrittenKind::Geometry: {
      const std::size_t first = content.find_first_not_of(" \t\r\n");
      return first != std::string_view::npos && (content[first] == '{' || content[first] == '<');
    }
    case TWrittenKind::BinaryBlock: return content.size() == BlockBytes;
  }
  return false;
}

const char* KindName(TWrittenKind kind) {
  switch (kind) {
    case TWrittenKind::Comparison: return "a comparison file";
    case TWrittenKind::PdfReport: return "a PDF document";
    case TWrittenKind::Geometry: return "a GeoJSON or KML file";
    case TWrittenKind::BinaryBlock: return "a binary FAS data block";
  }
  return "";
}

// What Content holds, in words.
std::string ContentText(std::string_view content, const TPrgInfo& prg) {
  for (const TWrittenKind kind : {TWrittenKind::Comparison, TWrittenKind::PdfReport})
    if (IsKind(content, kind, prg)) return KindName(kind);
  if (content.find('\0') != std::string_view::npos)
    return FormatText("binary data of %d bytes", {static_cast<std::int64_t>(content.size())});
  const std::vector<std::string> lines = SplitFileLines(content);
  const auto pathPoints = std::count_if(lines.begin(), lines.end(), [](const std::string& line) {
    return ClassifyArincLine(line) == TArincLineKind::PathPoint;
  });
  if (pathPoints > 0) {
    return FormatText("ARINC 424 navigation data with %d SBAS path point %s",
                      {static_cast<std::int64_t>(pathPoints), pathPoints == 1 ? "record" : "records"});
  }
  return FormatText("text of %d %s", {static_cast<std::int64_t>(lines.size()), lines.size() == 1 ? "line" : "lines"});
}

}  // namespace

TReplaceQuestion ReplaceQuestionOf(std::string_view fileName, std::string_view content, TWrittenKind kind,
                                   const TPrgInfo& prg) {
  if (content.empty() || IsKind(content, kind, prg)) return {ReplaceQuestionText(fileName), false};
  return {FormatText("\"%s\" is not %s: it holds %s.%sReplace it?",
                     {fileName, KindName(kind), ContentText(content, prg), "\r\n"}),
          true};
}

TReplaceQuestion ReplaceQuestionFor(const std::string& path, TWrittenKind kind, const TPrgInfo& prg) {
  std::string content;
  try {
    content = LoadFile(path);
  } catch (const EFileError&) {
    content.clear();
  }
  return ReplaceQuestionOf(FileNameOf(path), content, kind, prg);
}

std::string NotUtf8NameText(const std::string& path) {
  return FormatText("The name of \"%s\" is not valid UTF-8.%sIt cannot be opened or written under this name.",
                    {Utf8ToSystemText(path), "\r\n"});
}

std::string LockedFileText(std::string_view fileName) {
  return FormatText("File \"%s\" is locked.%sReplace failed!", {fileName, "\r\n"});
}

TFileDialogSettings OpenDialogSettings(const std::string& savePath) {
  TFileDialogSettings s;
  s.Kind = TFileDialogKind::Open;
  s.Title = "Open file";
  s.Folder = savePath;
  s.DefaultSuffix = "txt";
  s.Filters = {"TXT-files (*.txt)", "All files (*.*)"};
  return s;
}

TFileDialogSettings SaveDialogSettings(const std::string& savePath, const std::string& currentFile, bool pdf,
                                       const std::string& blockName) {
  TFileDialogSettings s;
  s.Kind = TFileDialogKind::Save;
  s.Title = "Save file";
  s.Folder = savePath;
  s.DefaultSuffix = pdf ? "pdf" : "txt";
  s.Filters = {pdf ? "PDF-files (*.pdf)" : "TXT-files (*.txt)", "All files (*.*)"};
  s.FileName = currentFile.empty() ? blockName : ProposedFileName(currentFile);
  return s;
}

std::string BlockFileName(const TFASDBInfo& block) {
  if (block.Provider() > 3 || block.RestrictHits() != 0) return {};
  const std::string airport = Trim(block.AirportId());
  if (airport.empty()) return {};
  std::string name;
  for (const char c : airport + " " + block.RunwayText()) {
    const bool keep =
        (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || (c == ' ' && !name.empty() && name.back() != ' ');
    if (keep) name += c;
  }
  return Trim(name);
}

std::string QtNameFilter(std::string_view filter) {
  constexpr std::string_view AnyName = "(*.*)";
  if (!filter.ends_with(AnyName)) return std::string(filter);
  return std::string(filter.substr(0, filter.size() - AnyName.size())) + "(*)";
}

TFileDialogSettings ExportGeometryDialogSettings(const std::string& savePath, const std::string& currentFile,
                                                 const std::string& blockName) {
  TFileDialogSettings s;
  s.Kind = TFileDialogKind::Save;
  s.Title = "Export geometry";
  s.Folder = savePath;
  s.DefaultSuffix = "geojson";
  s.Filters = {"GeoJSON-files (*.geojson)", "KML-files (*.kml)", "All files (*.*)"};
  s.FileName = currentFile.empty() ? blockName : ProposedFileName(currentFile);
  return s;
}

TGeometryFileKind GeometryFileKindOf(const std::string& path) {
  const std::string name = UpperCase(FileNameOf(path));
  return name.size() > 4 && name.ends_with(".KML") ? TGeometryFileKind::Kml : TGeometryFileKind::GeoJson;
}

std::string ProposedFileName(const std::string& path) { return ExtractWord(1, FileNameOf(path), '.'); }

void ConfigureFileDialog(QFileDialog& dialog, const TFileDialogSettings& settings) {
#ifdef _WIN32
  // The system's own dialog, with the user's places in its side bar; only one
  // with an option below its list stays Qt's own, since only that can hold it.
  dialog.setOption(QFileDialog::DontUseNativeDialog, settings.CheckBoxValue != nullptr);
#else
  dialog.setOption(QFileDialog::DontUseNativeDialog, true);
#endif
  // Replacing an existing file is asked by the command itself.
  dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
  dialog.setWindowTitle(Utf8ToQt(settings.Title));
  dialog.setAcceptMode(settings.Kind == TFileDialogKind::Open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
  // Opening does not require the file to exist: the command reports a
  // missing file when it reads it.
  dialog.setFileMode(QFileDialog::AnyFile);
  QStringList filters;
  for (const std::string& f : settings.Filters) filters << Utf8ToQt(QtNameFilter(f));
  dialog.setNameFilters(filters);
  if (!filters.isEmpty()) dialog.selectNameFilter(filters.first());
  dialog.setDefaultSuffix(Utf8ToQt(settings.DefaultSuffix));
  // A typed name without suffix takes the suffix of the filter chosen
  // ("KML-files (*.kml)" gives .kml); "*.*" keeps the default.
  QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog, settings](const QString& filter) {
    const qsizetype at = filter.indexOf(QStringLiteral("(*."));
    const QString suffix = at < 0 ? QString() : filter.mid(at + 3).section(QLatin1Char(')'), 0, 0);
    dialog.setDefaultSuffix(suffix.isEmpty() || suffix.contains(QLatin1Char('*')) ? Utf8ToQt(settings.DefaultSuffix)
                                                                                  : suffix);
  });
  dialog.setDirectory(settings.Folder.empty() ? DocumentsFolder() : Utf8ToQt(settings.Folder));
  // Qt's own dialog lists only the computer and the root folder in its side
  // bar: the user's own places come first.
  QList<QUrl> places;
  for (const QString& place :
       {QDir::homePath(), DocumentsFolder(), QStandardPaths::writableLocation(QStandardPaths::DesktopLocation)}) {
    const QUrl url = QUrl::fromLocalFile(place);
    if (!place.isEmpty() && QDir(place).exists() && !places.contains(url)) places << url;
  }
  places << QUrl(QStringLiteral("file:"));
  dialog.setSidebarUrls(places);
  if (!settings.FileName.empty()) dialog.selectFile(Utf8ToQt(settings.FileName));
}

std::optional<std::string> RunFileDialog(const TFileDialogSettings& settings, QWidget* parent) {
  TFileDialog dialog(parent);
  ConfigureFileDialog(dialog, settings);
  QCheckBox* option = nullptr;
  if (settings.CheckBoxValue != nullptr) {
    option = new QCheckBox(Utf8ToQt(settings.CheckBoxText), &dialog);
    option->setObjectName(QStringLiteral("cbOption"));
    option->setChecked(*settings.CheckBoxValue);
    // Qt's own dialog lays itself out on a grid: the box goes below it all.
    if (auto* grid = qobject_cast<QGridLayout*>(dialog.layout())) grid->addWidget(option, grid->rowCount(), 0, 1, -1);
  }
  if (!ExecuteDialog(dialog, parent)) return std::nullopt;
  if (option != nullptr) *settings.CheckBoxValue = option->isChecked();
  const QStringList files = dialog.selectedFiles();
  if (files.isEmpty()) return std::nullopt;
  return QtToUtf8(QDir::toNativeSeparators(files.first()));
}
