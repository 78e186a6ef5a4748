// RemoteControl: the panel on the session bus, for scripts. It owns the name org.ravelin.Ravelin
// and answers org.ravelin.Motor1 at /org/ravelin/Ravelin: each method presses the panel's own
// control (or, for Move, runs the drive operation behind Run Motor) and so keeps its rules; a
// call while a box is open on the panel is refused. The properties are read from the drive and
// the motor model, and their changes are sent at most ten times a second, the last always.
// It listens on nothing else: no system bus, no network.
#pragma once

#include "panel/MotorPanelDlg.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QElapsedTimer>
#include <QTimer>
#include <QVariantMap>

#include <optional>

namespace ravelin {

class RemoteControl final : public QDBusVirtualObject, private PanelObserver {
public:
  // port: the device the panel writes to, or empty with none.
  RemoteControl(CMotorPanelDlg& panel, QString port);
  ~RemoteControl() override;

  // Takes the name on the session bus and offers the object; why not, when it cannot. The
  // panel is told once it can be called.
  std::optional<QString> Register();

  QString introspect(const QString& path) const override;
  bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

  // The properties as they are now, by name.
  QVariantMap Properties() const;

private:
  struct Call;
  void Perform(const QDBusMessage& message);
  bool Act(Call& call);
  void Press(unsigned controlId);
  bool BoxOpen() const;
  void Answer(Call& call, const QString& errorName, const QString& text);
  void AnswerProperties(const QDBusMessage& message);

  void PanelChanged() override;
  void MoveEnded(std::int64_t stepsDone) override;
  void PortWriteFailed(const QString& message) override;
  void SendChanges();
  void Send(const QDBusMessage& message);

  CMotorPanelDlg& panel_;
  QString port_;
  std::optional<QDBusConnection> bus_;
  Call* calling_ = nullptr; // the call being performed, answered at the first box it raises
  QVariantMap sent_;        // the properties as last sent
  QElapsedTimer sinceSent_;
  QTimer sendLater_;
};

} // namespace ravelin
