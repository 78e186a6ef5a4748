#include "panel/RealtimeKit.h"

#include "res/Resources.h"
#include "res/Texts.h"

#include <QDBusConnection>
#include <QDBusError>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusVariant>
#include <QObject>
#include <QVariant>

#include <sys/resource.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace ravelin {
namespace {

const QString kService = QStringLiteral("org.freedesktop.RealtimeKit1");
const QString kPath = QStringLiteral("/org/freedesktop/RealtimeKit1");
constexpr int kTimeoutMs = 5000;

// RealtimeKit grants only to a process whose real-time threads are bounded in the CPU time
// they may take without sleeping, at most its RTTimeUSecMax; a step takes microseconds, so a
// tighter bound of our own costs nothing.
constexpr rlim_t kRealtimeCpuUs = 200'000;

// The bound set (soft and hard alike, so the kernel ends a runaway thread), or why not.
QString BoundRealtimeCpu(rlim_t most) {
  rlimit limit{};
  if (getrlimit(RLIMIT_RTTIME, &limit) != 0)
    return QString::fromLocal8Bit(std::strerror(errno));
  if (limit.rlim_max != RLIM_INFINITY && limit.rlim_max <= most && limit.rlim_cur == limit.rlim_max)
    return {};
  limit.rlim_cur = limit.rlim_max = std::min(limit.rlim_max, most);
  if (setrlimit(RLIMIT_RTTIME, &limit) != 0)
    return QString::fromLocal8Bit(std::strerror(errno));
  return {};
}

using Answered = std::function<void(bool granted, const QString& refusal)>;

// Calls then() with the reply to call, on context's thread; never blocks.
void Ask(const QDBusConnection& bus, const QDBusMessage& call, QObject* context,
         std::function<void(const QDBusMessage& reply)> then) {
  auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call, kTimeoutMs), context);
  QObject::connect(watcher, &QDBusPendingCallWatcher::finished, context,
                   [watcher, then = std::move(then)] {
                     watcher->deleteLater();
                     then(watcher->reply());
                   });
}

QString Refusal(const QDBusMessage& reply) {
  const QString message = reply.errorMessage();
  return message.isEmpty() ? reply.errorName() : message;
}

// One of the daemon's properties.
void Property(const QDBusConnection& bus, const QString& name, QObject* context,
              std::function<void(const QDBusMessage& reply)> then) {
  QDBusMessage get = QDBusMessage::createMethodCall(
      kService, kPath, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
  get << kService << name;
  Ask(bus, get, context, std::move(then));
}

// A property's answer that lets the call go on: its value, or a RealtimeKit too old to have it
// (the call itself then says what it allows). Not so when the daemon is not there or does not
// answer.
bool Usable(const QDBusMessage& reply) {
  if (reply.type() == QDBusMessage::ReplyMessage)
    return true;
  const QString error = reply.errorName();
  return error == QLatin1String("org.freedesktop.DBus.Error.UnknownMethod") ||
         error == QLatin1String("org.freedesktop.DBus.Error.UnknownInterface") ||
         error == QLatin1String("org.freedesktop.DBus.Error.UnknownProperty") ||
         error == QLatin1String("org.freedesktop.DBus.Error.InvalidArgs");
}

QVariant Value(const QDBusMessage& reply) {
  if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
    return {};
  return qvariant_cast<QDBusVariant>(reply.arguments().constFirst()).variant();
}

} // namespace

void MakeThreadRealtime(int threadId, int priority, QObject* context, Answered answered) {
  QDBusConnection bus = QDBusConnection::systemBus();
  if (threadId <= 0) {
    answered(false, {});
    return;
  }
  if (!bus.isConnected()) {
    const QString why = bus.lastError().message();
    answered(false, why.isEmpty() ? res::Text(res::kNoSystemBus) : why);
    return;
  }
  // Its limits first: a priority above its most, or a looser CPU bound, is refused outright.
  Property(bus, QStringLiteral("MaxRealtimePriority"), context,
           [bus, threadId, priority, context, answered](const QDBusMessage& most) {
             if (!Usable(most)) {
               answered(false, Refusal(most));
               return;
             }
             bool ok = false;
             const int highest = Value(most).toInt(&ok);
             const int asked = ok && highest > 0 ? std::min(priority, highest) : priority;
             Property(bus, QStringLiteral("RTTimeUSecMax"), context,
                      [bus, threadId, asked, context, answered](const QDBusMessage& rttime) {
                        if (!Usable(rttime)) {
                          answered(false, Refusal(rttime));
                          return;
                        }
                        bool known = false;
                        const qlonglong bound = Value(rttime).toLongLong(&known);
                        const rlim_t cpuUs =
                            known && bound > 0
                                ? std::min(kRealtimeCpuUs, static_cast<rlim_t>(bound))
                                : kRealtimeCpuUs;
                        if (const QString why = BoundRealtimeCpu(cpuUs); !why.isEmpty()) {
                          answered(false, why);
                          return;
                        }
                        QDBusMessage call = QDBusMessage::createMethodCall(
                            kService, kPath, kService, QStringLiteral("MakeThreadRealtime"));
                        call << static_cast<quint64>(threadId) << static_cast<quint32>(asked);
                        Ask(bus, call, context, [answered](const QDBusMessage& made) {
                          if (made.type() == QDBusMessage::ReplyMessage)
                            answered(true, {});
                          else
                            answered(false, Refusal(made));
                        });
                      });
           });
}

} // namespace ravelin
