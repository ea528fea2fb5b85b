#pragma once

#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

#include <string>

// Poppler's command-line tools (pdfinfo, pdftotext, pdffonts), for checking
// written PDF files.

// Standard output of Tool run with Args; empty when it cannot run.
inline std::string RunTool(const QString& tool, const QStringList& args) {
  QProcess process;
  process.start(tool, args);
  if (!process.waitForFinished(30000)) return {};
  return process.readAllStandardOutput().toStdString();
}

inline bool HaveTool(const char* name) {
  return !QStandardPaths::findExecutable(QString::fromLatin1(name)).isEmpty();
}
