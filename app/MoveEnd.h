// What ravelin --call Move waits for: the panel's MoveFinished signal.
#pragma once

#include <QEventLoop>
#include <QObject>

#include <optional>

namespace ravelin {

// QtDBus hands a bus signal only to a slot by name; this one holds Move's end.
class MoveEnd final : public QObject {
  Q_OBJECT
public:
  bool armed = false; // after the Move's own reply: an earlier Move's end comes before it
  std::optional<qlonglong> done;
  QEventLoop loop;
public Q_SLOTS:
  void Finished(qlonglong stepsDone) {
    if (!armed)
      return;
    done = stepsDone;
    loop.quit();
  }
};

} // namespace ravelin
