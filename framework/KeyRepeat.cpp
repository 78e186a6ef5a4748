#include "framework/KeyRepeat.h"

#include <QKeyEvent>

namespace framework {

bool KeyRepeatFilter::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (type != QEvent::KeyPress && type != QEvent::KeyRelease)
    return QObject::eventFilter(watched, event);
  const auto* key = static_cast<const QKeyEvent*>(event);
  if (key->key() != key_)
    return QObject::eventFilter(watched, event);
  if (type == QEvent::KeyRelease) {
    releasedAt_ = key->timestamp();
    return false;
  }
  // Seen again as the press goes on to a parent window: the same answer each time.
  return key->isAutoRepeat() || (releasedAt_ != 0 && key->timestamp() == releasedAt_);
}

} // namespace framework
