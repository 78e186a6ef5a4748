// What assistive technology (screen readers over AT-SPI) learns of a dialog's controls: the
// roles Qt cannot tell from the framework's own widgets, names that labels give to controls,
// descriptions, and the static texts' interfaces. Painting and input stay with
// the widgets.
#pragma once

class QWidget;

namespace framework {

struct ControlTemplate;

// Lets Qt build the framework's interfaces for its own widget classes. Idempotent; called before
// a dialog's controls are made, so that no interface is asked for before it is in place.
void InstallAccessibleFactory();

// Applies a control's template: its description (also its tooltip) and, when it is a label
// for another control, that control's name. labelled is the control it names, or null.
void DescribeControl(const ControlTemplate& control, QWidget* widget, QWidget* labelled);

} // namespace framework
