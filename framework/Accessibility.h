// What assistive technology (screen readers over AT-SPI) learns of a dialog's controls: the
// roles Qt cannot tell from the framework's own widgets, names that labels give to controls,
// descriptions, and the bit of news when a static text changes. Painting and input stay with
// the widgets.
#pragma once

class QString;
class QWidget;

namespace framework {

struct ControlTemplate;

// Lets Qt build the framework's interfaces for its own widget classes. Idempotent; the widgets
// call it as they are made, before anything can ask for their interface.
void InstallAccessibleFactory();

// Applies a control's template: its description (also its tooltip) and, when it is a label
// for another control, that control's name. labelled is the control it names, or null.
void DescribeControl(const ControlTemplate& control, QWidget* widget, QWidget* labelled);

// Tells assistive technology that a static text now shows another text. Call only while
// QAccessible::isActive(), so that nobody listening costs nothing.
void AnnounceTextChange(QWidget* staticText, const QString& before, const QString& after);

} // namespace framework
