// Text from outside the program (a process's name, a file of the kernel's, what was typed, the
// toolkit's own reasons) as it is shown: never as markup, which the message boxes see to, with
// its control characters made visible, since they could move a terminal's cursor or retitle its
// window, and so its format characters and line and paragraph separators, which reorder or break
// the text around them (U+202E, U+2028), and bounded, since whatever was typed is echoed.
#pragma once

#include <QString>

#include <string>
#include <string_view>

namespace framework {

// Each control or format character and each line or paragraph separator as \xHH, \uHHHH or
// \UHHHHHHHH, and at most maxLength characters, the rest marked with an ellipsis.
QString Printable(const QString& outside, qsizetype maxLength = 80);
std::string Printable(std::string_view outsideUtf8, qsizetype maxLength = 80);

// A message on one line, for standard error: each line break, with the blanks around it, is one
// blank, and any other control character is made visible.
QString OneLine(const QString& text);

} // namespace framework
