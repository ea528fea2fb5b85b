#pragma once

#include <QDateTime>

#include <string>

// "yyyy-mm-dd hh:nn:ss" of At in local time, as the comparison file's Saved
// value and the report's footer print it: a 24-hour clock, every field
// zero-padded.
std::string DateTimeText(const QDateTime& at);
