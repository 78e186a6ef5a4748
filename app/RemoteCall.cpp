/*
 * Carries out one command-line call to a running panel over D-Bus and turns its outcome into
 * output and an exit status. CallRemotePanel checks the name and argument against the tables
 * before it touches the bus, so a misspelt call is a usage error even when no panel runs. A
 * property is read with a blocking call; a method goes through Wait, which runs an event loop
 * until the reply, the panel's departure or, for Move, its end. Results go to standard output,
 * failures through Fail to standard error.
 */
#include "app/RemoteCall.h"

#include "app/MoveEnd.h"

#include "framework/AppNames.h"
#include "framework/PlainText.h"
#include "res/RemoteInterface.h"
#include "res/Resources.h"
#include "res/Texts.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusServiceWatcher>
#include <QDBusVariant>
#include <QObject>

#include <cstdio>
#include <optional>

namespace ravelin {

namespace {

using namespace res;

// Also the status when there is no session bus, and when a Move ends short of the steps asked for.
constexpr int kRefused = 1;
constexpr int kUsage = 2;

struct Method {
  const char* name;
  char argument; // 0, 'u', 'i' or 's'
};
constexpr Method kMethods[] = {
    {"SingleStep", 0},    {"ToggleBit", 'u'},   {"Reset", 0},          {"Run", 0},    {"Stop", 0},
    {"SetInterval", 'u'}, {"SetStepMode", 's'}, {"SetDirection", 's'}, {"Move", 'i'},
};
// In the interface's order, which Properties prints.
constexpr const char* kProperties[] = {"Pattern",     "Running", "IntervalMs", "StepMode",
                                       "Direction",   "Port",    "Steps",      "AngleDegrees",
                                       "StepsPerRev", "Warnings"};

void Out(const QString& text) { std::fputs(qPrintable(text), stdout); }

// Hands the status back so that a caller can report and leave in one return statement.
int Fail(int status, const QString& line) {
  std::fprintf(stderr, "%s: %s\n", qPrintable(framework::AfxGetAppName()),
               qPrintable(framework::OneLine(line)));
  return status;
}

// Plain, and the same in every language, for scripts: true, 2047, 3.6.
QString Plain(const QVariant& value) {
  if (value.typeId() == QMetaType::Bool)
    return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
  // Twelve significant digits hide binary rounding: 0.30000000000000004 prints as 0.3.
  if (value.typeId() == QMetaType::Double)
    return QString::number(value.toDouble(), 'g', 12);
  if (value.typeId() == QMetaType::UChar)
    return QString::number(value.value<uchar>());
  return value.toString();
}

QDBusMessage MethodCall(const QString& interface, const QString& member) {
  return QDBusMessage::createMethodCall(QString::fromLatin1(kRemoteBusName),
                                        QString::fromLatin1(kRemoteObjectPath), interface, member);
}

// steps is set only for Move and makes the wait go on past the reply. The signal is connected
// before the call is sent, so that an end following closely on the reply is not missed.
int Wait(QDBusConnection& bus, const QDBusMessage& call, std::optional<qlonglong> steps) {
  MoveEnd end;
  if (steps)
    bus.connect(QString::fromLatin1(kRemoteBusName), QString::fromLatin1(kRemoteObjectPath),
                QString::fromLatin1(kRemoteInterface), QStringLiteral("MoveFinished"), &end,
                SLOT(Finished(qlonglong)));
  // The wait for MoveFinished has no time limit of its own, so this watcher is what ends the loop
  // if the panel goes away in the middle of a Move.
  QDBusServiceWatcher gone(QString::fromLatin1(kRemoteBusName), bus,
                           QDBusServiceWatcher::WatchForUnregistration);
  QObject::connect(&gone, &QDBusServiceWatcher::serviceUnregistered, &end.loop, &QEventLoop::quit);

  QDBusPendingCallWatcher pending(bus.asyncCall(call));
  QDBusMessage reply;
  QObject::connect(&pending, &QDBusPendingCallWatcher::finished, [&] {
    reply = pending.reply();
    end.armed = true;
    // A refused Move is over with its reply, as no signal will follow. An accepted one leaves the
    // loop running until Finished quits it.
    if (!steps || reply.type() == QDBusMessage::ErrorMessage)
      end.loop.quit();
  });
  end.loop.exec();
  // The loop ended without a reply, so it was the panel's name leaving the bus that ended it.
  if (!end.armed)
    return Fail(kRefused, Text(kCallPanelGone));
  if (reply.type() == QDBusMessage::ErrorMessage) {
    // The panel can still leave between the caller's check for its name and this call; the bus
    // then answers with this error.
    if (reply.errorName() == QLatin1String("org.freedesktop.DBus.Error.ServiceUnknown"))
      return Fail(kRefused, Text(kCallNoPanel));
    return Fail(kRefused, reply.errorMessage());
  }
  if (!steps)
    return 0;
  if (!end.done)
    return Fail(kRefused, Text(kCallPanelGone));
  // Printed before the check, so a script gets the count even when the Move fell short.
  Out(QString::number(*end.done) + u'\n');
  // Move -200 asks for 200 steps: 200 done returns 0, 150 done returns 1. The value is already 64
  // bits wide, so negating the smallest int does not overflow.
  const qlonglong asked = *steps < 0 ? -*steps : *steps;
  if (*end.done < asked)
    return Fail(kRefused, Text(kCallMoveEndedEarly).arg(*end.done).arg(asked));
  return 0;
}

} // namespace

int CallRemotePanel(const CallRemote& call, const QString& command) {
  if (call.method.isEmpty() || call.method == QLatin1String("help") ||
      call.method == QLatin1String("--help")) {
    Out(Text(kCallHelp).arg(command));
    return 0;
  }
  const Method* method = nullptr;
  for (const Method& m : kMethods)
    if (call.method == QLatin1String(m.name))
      method = &m;
  bool property = call.method == QLatin1String("Properties");
  for (const char* name : kProperties)
    property = property || call.method == QLatin1String(name);
  if (!method && !property)
    return Fail(kUsage, Text(kCallUnknown).arg(framework::Printable(call.method, 40)));

  QVariant argument;
  if (method && method->argument) {
    // Exactly one argument is needed, and toUInt and toInt clear ok for text that is no number or
    // is out of range: -5 fails for SetInterval but is fine for Move. A word is passed on as
    // typed.
    bool ok = call.arguments.size() == 1;
    if (ok && method->argument == 'u')
      argument = QVariant::fromValue(call.arguments[0].toUInt(&ok));
    else if (ok && method->argument == 'i')
      argument = QVariant::fromValue(call.arguments[0].toInt(&ok));
    else if (ok)
      argument = call.arguments[0];
    if (!ok)
      return Fail(kUsage,
                  Text(kCallArguments)
                      .arg(call.method, Text(method->argument == 's' ? kCallWordArgument
                                                                     : kCallNumberArgument)));
  } else if (!call.arguments.isEmpty()) {
    // Properties come here too, so an argument after a property name is a usage error.
    return Fail(kUsage, Text(kCallArguments).arg(call.method, Text(kCallNoArgument)));
  }

  // QtDBus wants an application object: a core one, without the window system.
  static int argc = 1;
  // QCoreApplication keeps referring to argc and argv for as long as it lives, hence the static
  // storage.
  static char name[] = "ravelin";
  static char* argv[] = {name, nullptr};
  QCoreApplication core(argc, argv);
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected())
    return Fail(kRefused, Text(kCallNoBus).arg(bus.lastError().message()));
  if (!bus.interface()->isServiceRegistered(QString::fromLatin1(kRemoteBusName)))
    return Fail(kRefused, Text(kCallNoPanel));

  if (property) {
    const QString interface = QString::fromLatin1(kRemoteInterface);
    const bool all = call.method == QLatin1String("Properties");
    QDBusMessage get = MethodCall(QStringLiteral("org.freedesktop.DBus.Properties"),
                                  all ? QStringLiteral("GetAll") : QStringLiteral("Get"));
    // Get takes the interface and a property name, GetAll the interface alone.
    get << interface;
    if (!all)
      get << call.method;
    const QDBusMessage reply = bus.call(get);
    if (reply.type() == QDBusMessage::ErrorMessage)
      return Fail(kRefused, reply.errorMessage());
    if (!all) {
      // Get wraps its value in a D-Bus variant, which has to be opened before Plain can see the
      // type inside.
      Out(Plain(reply.arguments().value(0).value<QDBusVariant>().variant()) + u'\n');
      return 0;
    }
    const QVariantMap values = qdbus_cast<QVariantMap>(reply.arguments().value(0));
    // Goes by the table because a QVariantMap is sorted by key. A property the reply lacks is
    // still listed, with nothing after the colon.
    for (const char* name : kProperties)
      Out(QStringLiteral("%1: %2\n")
              .arg(QLatin1String(name), Plain(values.value(QLatin1String(name)))));
    return 0;
  }

  QDBusMessage message = MethodCall(QString::fromLatin1(kRemoteInterface), call.method);
  // The type stored in the variant sets the D-Bus signature, which is why the argument was
  // converted above and not sent as text.
  if (argument.isValid())
    message << argument;
  std::optional<qlonglong> steps;
  if (call.method == QLatin1String("Move"))
    steps = argument.toInt();
  return Wait(bus, message, steps);
}

} // namespace ravelin
