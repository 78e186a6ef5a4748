// What assistive technology (screen readers over AT-SPI) learns of a dialog's controls: the
// roles Qt cannot tell from the framework's own widgets, names that labels give to controls,
// descriptions, the static texts' interfaces, and announcements of changes away from the
// focus. Painting and input stay with the widgets.
#pragma once

#include <QPointer>
#include <QString>

#include "framework/ThrottledCall.h"

#include <chrono>
#include <optional>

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

class Notice;

// Tells a screen reader of a change away from the focus (a display that a button changed): it
// speaks a notification whatever control has the focus, while this program is in front. Texts
// that come faster than one a gap are merged into the last, so a display that changes every few
// milliseconds is heard about once a gap, never as a flood.
class Announcer {
public:
  // window: where the notification belongs; it may go before the announcer does.
  Announcer(QWidget* window, std::chrono::milliseconds gap);
  ~Announcer();
  Announcer(const Announcer&) = delete;
  Announcer& operator=(const Announcer&) = delete;

  void Announce(const QString& text);
  // As Announce, but a later plain text within the gap does not replace it: both are told.
  void AnnounceFirst(const QString& text);
  // What a screen reader reads of the control: its name and its value ("Port Bits: 0 0 1 1").
  void AnnounceControl(QWidget* control);

private:
  void TellWaiting();

  QPointer<Notice> notice_;
  std::optional<QString> pending_; // the last text not yet told
  std::optional<QString> pendingFirst_; // the last of AnnounceFirst's not yet told
  ThrottledCall gap_;
};

} // namespace framework
