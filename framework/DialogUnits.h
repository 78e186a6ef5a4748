// Dialog units and the font they are measured in: templates give rectangles in units of the
// dialog's font, and this turns them into pixels.
#pragma once

#include "framework/DialogTemplate.h"

#include <QFont>
#include <QRect>

namespace framework {

struct BaseUnits {
  // The average width is kept unrounded: rounded down, it would shrink every rectangle of a
  // substitute face below what its texts need.
  double x = 0; // average width of A-Z and a-z in pixels
  int y = 0;    // character height in pixels
};

// The rule itself: the advance of the 52 letters A-Z and a-z written out in a row, in pixels,
// over 52 across, and the font's height down.
BaseUnits BaseUnitsFrom(int alphabetAdvancePx, int heightPx);
// The units of font as measured on this system.
BaseUnits BaseUnitsOf(const QFont& font);
// x * baseX / 4 across and y * baseY / 8 down, each rounded to the nearest pixel.
QRect DluToPixels(const DluRect& rect, BaseUnits units);
// The template's face where the system has it, else one of close width; at the template's size,
// or the desktop's font size where that is larger.
QFont DialogFont(const DialogTemplate& dialog);

} // namespace framework
