// Where a dialog goes when it opens: centred on the work area of its screen, or over its owner
// and then kept inside the work area.
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

#include <optional>

namespace framework {

// The top left of a frame of the given size. Right and bottom edges are exclusive, and the
// divisions round toward zero. Only a dialog over an owner is moved in to the work area's edges.
QPoint CentredPosition(const QRect& workArea, QSize frame, const std::optional<QRect>& ownerFrame);

} // namespace framework
