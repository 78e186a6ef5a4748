// The rule by which a dialog reads an integer from a control's text.
#pragma once

#include <QStringView>

#include <optional>

namespace framework {

// Reads at most the first 31 characters: blanks and tabs, an optional sign, decimal digits
// (saturating at the 32-bit limits), then only blanks and tabs. Refuses anything else after
// the number, and a 0 that did not come from a digit 0 (empty text, blanks, a bare sign, "-0").
std::optional<int> ParseDialogInteger(QStringView text);

} // namespace framework
