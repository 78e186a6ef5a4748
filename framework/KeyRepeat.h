// Drops the repeats of one held key before any window sees them, so that holding it acts once.
// Under X11 each repeat comes as a release and a press with the same timestamp, and Qt marks
// only some of those as repeats: the timestamps tell them all.
#pragma once

#include <QObject>

namespace framework {

class KeyRepeatFilter final : public QObject {
public:
  // Installed on the application: it sees every key event first.
  explicit KeyRepeatFilter(Qt::Key key, QObject* parent = nullptr) : QObject(parent), key_(key) {}

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  Qt::Key key_;
  quint64 releasedAt_ = 0; // the timestamp of the key's last release; 0 when none is known
};

} // namespace framework
