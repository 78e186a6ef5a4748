// gtest prints Qt's strings as their text, not as dumps of their UTF-16 units. Included in every
// test of the Qt test programs (tests/CMakeLists.txt), so that each one prints them alike.
#pragma once

#include <QString>

#include <ostream>

inline void PrintTo(const QString& text, std::ostream* os) {
  *os << '"' << text.toStdString() << '"';
}
