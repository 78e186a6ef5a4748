// The colours the motor view paints with, worked out from the desktop's palette so that each
// stands out enough from what it is painted on, in light, dark and high-contrast themes alike.
#pragma once

#include <QColor>

class QPalette;

namespace ravelin {

// The contrast of two colours as the web's guidelines reckon it: 1 to 21.
double ContrastRatio(const QColor& a, const QColor& b);
// colour made lighter or darker, as little as it takes, until it stands ratio or more against
// background; its hue kept.
QColor Standing(const QColor& colour, const QColor& background, double ratio);
// The colours the view paints with, from the palette: each at least 3:1 against what it stands on.
struct MotorColours {
  QColor warning;     // the current warning's text and the plot's marks, on the window
  QColor listWarning; // a warning in the list, on its base
  QColor lit;         // a lit coil and the field's mark, on the window
  QColor pointer;     // the shaft's pointer, on the rotor (the base)
  QColor plotLine;    // the rotor's position, on the plot's base
};
MotorColours ColoursOf(const QPalette& palette);
// ColoursOf(palette), worked out again only when the palette changes.
const MotorColours& Colours(const QPalette& palette);

} // namespace ravelin
