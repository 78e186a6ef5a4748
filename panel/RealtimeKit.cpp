#include "panel/RealtimeKit.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QObject>

#include <sys/resource.h>

#include <algorithm>

namespace ravelin {
namespace {

// RealtimeKit grants only to a process whose real-time threads are bounded in the CPU time
// they may take without sleeping; its own default ceiling.
constexpr rlim_t kRealtimeCpuUs = 200'000;

bool BoundRealtimeCpu() {
  rlimit limit{};
  if (getrlimit(RLIMIT_RTTIME, &limit) != 0)
    return false;
  if (limit.rlim_max != RLIM_INFINITY && limit.rlim_max <= kRealtimeCpuUs &&
      limit.rlim_cur == limit.rlim_max)
    return true;
  limit.rlim_cur = limit.rlim_max = std::min(limit.rlim_max, kRealtimeCpuUs);
  return setrlimit(RLIMIT_RTTIME, &limit) == 0;
}

} // namespace

void MakeThreadRealtime(int threadId, int priority, QObject* context,
                        std::function<void(bool granted)> answered) {
  QDBusConnection bus = QDBusConnection::systemBus();
  if (threadId <= 0 || !bus.isConnected() || !BoundRealtimeCpu()) {
    answered(false);
    return;
  }
  QDBusMessage call = QDBusMessage::createMethodCall(
      QStringLiteral("org.freedesktop.RealtimeKit1"), QStringLiteral("/org/freedesktop/RealtimeKit1"),
      QStringLiteral("org.freedesktop.RealtimeKit1"), QStringLiteral("MakeThreadRealtime"));
  call << static_cast<quint64>(threadId) << static_cast<quint32>(priority);
  constexpr int kTimeoutMs = 5000;
  auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call, kTimeoutMs), context);
  QObject::connect(watcher, &QDBusPendingCallWatcher::finished, context,
                   [watcher, answered = std::move(answered)] {
                     answered(!watcher->isError());
                     watcher->deleteLater();
                   });
}

} // namespace ravelin
