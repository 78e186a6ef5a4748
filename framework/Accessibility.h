// What assistive technology (screen readers over AT-SPI) learns of a dialog's controls: the
// roles Qt cannot tell from the framework's own widgets, names that labels give to controls,
// descriptions and the static texts' interfaces. Painting and input stay with the widgets.
#pragma once

#include <QString>

class QWidget;

namespace framework {

struct ControlTemplate;

// Lets Qt build the framework's interfaces for its own widget classes. Idempotent; called before
// a dialog's controls are made, so that no interface is asked for before it is in place.
// Also bounds what is queued for the AT-SPI bus: while the bus does not answer (its daemon
// stopped), accessibility events are dropped rather than kept in memory.
void InstallAccessibleFactory();
// Whether the AT-SPI bus is seen not to read what is sent it.
bool AccessibilityBusStalled();

// Applies a control's template: its description (also its tooltip) and, when it is a label
// for another control, that control's name. labelled is the control it names, or null.
void DescribeControl(const ControlTemplate& control, QWidget* widget, QWidget* labelled);

} // namespace framework
