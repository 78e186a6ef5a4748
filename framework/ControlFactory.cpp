/*
 * Turns a dialog template into live child widgets of the window, wired to the dialog's callbacks.
 * BuildControls makes and places the widgets in template order, then makes further passes for
 * stacking, tab order and labels, since these depend on widgets that must already exist. The
 * resulting list pairs each widget with its template entry.
 */
#include "framework/ControlFactory.h"

#include "framework/Accessibility.h"
#include "framework/Controls.h"
#include "framework/Ids.h"
#include "framework/Look.h"
#include "framework/Resources.h"
#include "framework/SystemMetrics.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

namespace framework {
namespace {

QWidget* MakeWidget(const ControlTemplate& c, QWidget* window, BaseUnits units,
                    const ControlEvents& events) {
  const QString text = AfxGetResourceModule().TemplateText(c.text);
  switch (c.kind) {
  case ControlKind::PushButton: {
    auto* button = new QPushButton(text, window);
    button->setDefault(c.styles.testFlag(ControlStyle::DefPushButton));
    // The callback and the id are captured by value, so the connection does not depend on the
    // events object or the template entry after this call.
    QObject::connect(button, &QPushButton::clicked,
                     [clicked = events.clicked, id = c.id] { clicked(id); });
    return button;
  }
  case ControlKind::AutoRadioButton: {
    // On a click the button checks itself and runs this callback before it emits clicked, so a
    // clicked handler already finds the new choice in place.
    auto* radio = new AutoRadioButton(text, window,
                                      [checked = events.radioChecked, id = c.id] { checked(id); });
    QObject::connect(radio, &QRadioButton::clicked,
                     [clicked = events.clicked, id = c.id] { clicked(id); });
    return radio;
  }
  case ControlKind::Edit: {
    auto* edit = new DialogEdit(
        c.styles.testFlag(ControlStyle::Number) ? Typing::DigitsOnly : Typing::Anything, window);
    edit->setFrame(c.styles.testFlag(ControlStyle::Border));
    edit->setText(text);
    return edit;
  }
  case ControlKind::StaticText: {
    // Texts wrap where the rectangle has room for a second line.
    const bool wrap = DluToPixels(c.rect, units).height() >= 2 * units.y;
    // With a vertical base unit of 16, a rectangle 31 pixels high stays on one line and one of 32
    // wraps.
    auto* label = new StaticText(
        {.noPrefix = c.styles.testFlag(ControlStyle::NoPrefix), .wrap = wrap}, window);
    label->SetText(text);
    return label;
  }
  case ControlKind::StaticIcon: {
    auto* label = new QLabel(window);
    const int size = GetSystemMetrics(SM_CXICON);
    label->setPixmap(AfxGetResourceModule().LoadIcon(c.iconId).pixmap(size, size));
    return label;
  }
  case ControlKind::GroupBox: {
    auto* box = new QGroupBox(text, window);
    // Drawn behind the controls it frames, and never in the way of their clicks.
    box->setAttribute(Qt::WA_TransparentForMouseEvents);
    box->setFocusPolicy(Qt::NoFocus);
    box->setStyleSheet(GroupBoxStyleSheet(window->font()));
    return box;
  }
  }
  return nullptr;
}

} // namespace

ControlList BuildControls(const DialogTemplate& dialog, QWidget* window, BaseUnits units,
                          const ControlEvents& events) {
  InstallAccessibleFactory();
  std::vector<Control> controls;
  for (const ControlTemplate& c : dialog.controls) {
    QWidget* widget = MakeWidget(c, window, units, events);
    QRect geometry = DluToPixels(c.rect, units);
    // An icon takes its size from the system metrics, as its pixmap does; the template's rectangle
    // gives only its position.
    if (c.kind == ControlKind::StaticIcon)
      geometry.setSize({GetSystemMetrics(SM_CXICON), GetSystemMetrics(SM_CYICON)});
    widget->setGeometry(geometry);
    UseDialogFont(*widget, window->font());
    widget->setVisible(c.styles.testFlag(ControlStyle::Visible));
    widget->installEventFilter(window);
    // The entry points into the template instead of copying it, so the dialog template must
    // outlive the returned list.
    controls.push_back({&c, widget});
  }
  for (const Control& c : controls)
    if (c.tmpl->kind == ControlKind::GroupBox)
      c.widget->lower();
  // Qt's chain follows the tab stops too, for anything that walks it (accessibility tools).
  QWidget* previous = nullptr;
  // Each tab stop is linked to the one before it: with stops A and C around a plain label B, the
  // single link made is A to C.
  for (const Control& c : controls) {
    if (!c.tmpl->styles.testFlag(ControlStyle::TabStop))
      continue;
    if (previous)
      QWidget::setTabOrder(previous, c.widget);
    previous = c.widget;
  }
  ControlList list(std::move(controls));
  // A label may come before or after the control it names: both exist by now.
  for (const Control& c : list.All())
    DescribeControl(*c.tmpl, c.widget, list.Find(c.tmpl->accessible.labelFor));
  return list;
}

} // namespace framework
