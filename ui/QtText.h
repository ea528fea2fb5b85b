#pragma once

#include <QString>

#include <string>
#include <string_view>

// Texts at the boundary to Qt. The program's own texts are single-byte
// Windows-1252 strings; all of them are ASCII plus the degree sign 0xB0, which
// Latin-1 maps the same. Paths are UTF-8.

// A single-byte text as Qt text, and back; characters outside Latin-1 become "?".
inline QString ToQt(std::string_view s) { return QString::fromLatin1(s.data(), static_cast<qsizetype>(s.size())); }
inline std::string FromQt(const QString& s) { return s.toLatin1().toStdString(); }

// A UTF-8 text (a path) as Qt text, and back.
inline QString Utf8ToQt(std::string_view utf8) {
  return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}
inline std::string QtToUtf8(const QString& s) { return s.toStdString(); }

// A UTF-8 text (a path, or a message naming one) in the system's single-byte
// code page; characters it cannot hold become "?". Only for texts that must be
// single-byte: the window shows names as UTF-8.
inline std::string Utf8ToSystemText(std::string_view utf8) { return FromQt(Utf8ToQt(utf8)); }

// A single-byte text as UTF-8, to go with a file name in a message: the
// messages that name a file are built from ASCII and the name in UTF-8, so
// that every name shows as it is.
inline std::string SystemTextToUtf8(std::string_view s) { return QtToUtf8(ToQt(s)); }
