// Where the motor view goes so that it never stands in the panel's way: pure arithmetic on
// frames in the desktop's logical pixels, so that any desktop can be played through it.
#pragma once

#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>

#include <optional>

namespace ravelin {

struct MotorViewDesk {
  QList<QRect> workAreas;    // each screen's area for windows, the panel's screen first
  QRect panel;               // the panel's frame
  QList<QRect> panelButtons; // where a click on the panel does something
  QSize view;                // the view's frame
  QSize viewMinimum;         // the least it may be made, scrolling its content; none: as it is
  int scrollBar = 0;         // made shorter, it is this much wider where there is room: its bar
  std::optional<QPoint> was; // where the user last left the view's frame
  bool pairCentred = false;  // both come up together: the pair is centred on the panel's screen
};

struct MotorViewPlace {
  QPoint view;  // the view frame's top left
  QSize size;   // the view frame's size: smaller than asked where that keeps it off the panel
  QPoint panel; // the panel frame's top left: moved only to make room beside it
};

inline constexpr int kMotorViewGap = 8;

// Beside the panel where it fits (where it was, if that still holds); else the pair side by
// side, centred on the panel's screen; else made smaller, beside, below or above the panel;
// else where it covers least of the panel and none of its buttons.
MotorViewPlace PlaceMotorView(const MotorViewDesk& desk);

// How much of the panel the view covers there, in square pixels.
qint64 Covered(const QRect& panel, const QRect& view);

} // namespace ravelin
