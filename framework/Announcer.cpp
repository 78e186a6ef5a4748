/*
 * Keeps the latest text in each of two slots and, when the throttle calls back, raises them as one
 * accessible notification. The announcing methods fill a slot and signal the throttle; TellWaiting
 * empties both slots and sends the events, but only while the application is active.
 */
#include "framework/Announcer.h"

#include "framework/Accessibility.h"

#include <QAccessible>
#include <QGuiApplication>
#include <QWidget>

#include <utility>

namespace framework {

Announcer::Announcer(QWidget* window, std::chrono::milliseconds gap)
    : announcement_(new Announcement(window)), gap_(gap, [this] { TellWaiting(); }) {
  InstallAccessibleFactory();
}

// The window owns the notification as its parent and may have deleted it already; the guarded
// pointer is then null, and deleting null does nothing.
Announcer::~Announcer() { delete announcement_.data(); }

void Announcer::Announce(const QString& text) {
  pending_ = text;
  gap_.Changed();
}

void Announcer::AnnounceFirst(const QString& text) {
  pendingFirst_ = text;
  gap_.Changed();
}

void Announcer::AnnounceControl(QWidget* control) {
  QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(control);
  if (!iface)
    return;
  QString reading = iface->text(QAccessible::Name);
  if (const QString value = iface->text(QAccessible::Value); !value.isEmpty())
    reading += (reading.isEmpty() ? QString() : QStringLiteral(" ")) + value;
  Announce(reading);
}

void Announcer::TellWaiting() {
  // Both slots are emptied before any early return, so a text that cannot be spoken now is
  // dropped, not repeated later.
  const std::optional<QString> first = std::exchange(pendingFirst_, std::nullopt);
  const std::optional<QString> last = std::exchange(pending_, std::nullopt);
  if (!first && !last)
    return;
  const QString text = first && last ? *first + QStringLiteral(". ") + *last
                       : first       ? *first
                                     : *last;
  if (!announcement_)
    return;
  // Set before the events are sent: the accessible name is read from this field.
  announcement_->text = text;
  // Orca speaks a notification whatever program is in front: one from a program the user has
  // left (a motor running on) would talk over the one in use.
  if (!QAccessible::isActive() || QGuiApplication::applicationState() != Qt::ApplicationActive)
    return;
  QAccessibleEvent named(announcement_, QAccessible::NameChanged);
  QAccessible::updateAccessibility(&named);
  QAccessibleEvent shown(announcement_, QAccessible::ObjectShow);
  QAccessible::updateAccessibility(&shown);
}

} // namespace framework
