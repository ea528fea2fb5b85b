#pragma once

#include <QString>

#include <string>
#include <string_view>

// The program's texts are single-byte Windows-1252 strings; all of its own are
// ASCII plus the degree sign 0xB0, which Latin-1 maps the same. These convert
// at the boundary to Qt. (Paths are UTF-8 and are converted with fromUtf8.)

inline QString ToQt(std::string_view s) { return QString::fromLatin1(s.data(), static_cast<qsizetype>(s.size())); }

inline std::string FromQt(const QString& s) { return s.toLatin1().toStdString(); }
