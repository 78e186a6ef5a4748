// Announcements of changes away from the focus, for a screen reader.
#pragma once

#include "framework/ThrottledCall.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <chrono>
#include <optional>

namespace framework {

// What a screen reader hears an announcement from: no widget, nothing drawn, only an accessible
// notification. It goes with the window it belongs to.
class Announcement final : public QObject {
public:
  explicit Announcement(QWidget* window) : QObject(window) {}
  QString text;
};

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

  QPointer<Announcement> announcement_;
  std::optional<QString> pending_;      // the last text not yet told
  std::optional<QString> pendingFirst_; // the last of AnnounceFirst's not yet told
  ThrottledCall gap_;
};

} // namespace framework
