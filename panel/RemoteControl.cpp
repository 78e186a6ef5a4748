/*
 * Lets programs on the D-Bus session bus work the motor panel. Register claims the object path and
 * the name; handleMessage then checks each call and queues it, Perform runs it through the panel's
 * own controls, and Answer sends its one reply. While a call runs, calling_ points to it, so that
 * a box or a failed port write can answer it early. The other way, PanelChanged compares the
 * panel's state with sent_ and signals the differences, with a minimum gap between signals. bus_
 * stays empty until Register succeeds, and nothing is accepted or sent before that.
 */
#include "panel/RemoteControl.h"

#include "framework/AppNames.h"
#include "framework/FrameworkTexts.h"
#include "framework/PlainText.h"
#include "res/RemoteInterface.h"
#include "res/Resources.h"
#include "res/Texts.h"
#include "res/resource.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDBusConnectionInterface>
#include <QDBusVariant>
#include <QEvent>
#include <QMessageBox>

#include <algorithm>
#include <cstdio>
#include <limits>

namespace ravelin {
namespace {

using namespace res;

constexpr char kPropertiesInterface[] = "org.freedesktop.DBus.Properties";
constexpr char kInvalidArgs[] = "org.freedesktop.DBus.Error.InvalidArgs";
// PropertiesChanged at most ten times a second: a run at 10 ms changes Pattern a hundred times.
constexpr qint64 kSendGapMs = 100;
// Both ends are allowed: SetInterval takes 10 and 1000 and refuses 9 and 1001.
constexpr int kMinIntervalMs = 10;
constexpr int kMaxIntervalMs = 1000;

// A call the panel takes, with its arguments as a D-Bus signature: u is an unsigned and i a signed
// 32-bit integer, s a string, empty none. handleMessage lets only an exact match through, which is
// why Act reads arguments.front() without checking count or type.
struct Method {
  const char* name;
  const char* signature;
};
constexpr Method kMethods[] = {
    {"SingleStep", ""},   {"ToggleBit", "u"},   {"Reset", ""},         {"Run", ""},   {"Stop", ""},
    {"SetInterval", "u"}, {"SetStepMode", "s"}, {"SetDirection", "s"}, {"Move", "i"},
};

// The radio buttons a word stands for.
struct Word {
  const char* word;
  unsigned control;
};
// A call whose one string argument picks between two radio buttons; refusal is the text for any
// other word, which it takes as %1.
struct Choice {
  const char* member;
  Word words[2];
  std::string_view refusal;
};
// A member listed here needs its entry in kMethods too, with signature s: handleMessage looks
// there first and never queues a call it does not find.
const Choice kChoices[] = {
    {"SetStepMode", {{"half", IDC_HALF_STEP}, {"full", IDC_FULL_STEP}}, kRemoteBadStepMode},
    {"SetDirection", {{"forward", IDC_FORWARD}, {"reverse", IDC_REVERSE}}, kRemoteBadDirection},
};

// Null for a member that takes no word, so Act's chain of cases goes on to the next one.
const Choice* FindChoice(const QString& member) {
  for (const Choice& choice : kChoices)
    if (member == QLatin1String(choice.member))
      return &choice;
  return nullptr;
}

QDBusMessage Signal(const char* interface, const char* member) {
  return QDBusMessage::createSignal(QString::fromLatin1(kRemoteObjectPath),
                                    QString::fromLatin1(interface), QString::fromLatin1(member));
}

const Method* FindMethod(const QString& name) {
  for (const Method& method : kMethods)
    if (name == QLatin1String(method.name))
      return &method;
  return nullptr;
}

// "Move(200)", "SetStepMode("half")": the call as the stderr line shows it.
QString Describe(const QDBusMessage& message) {
  QStringList arguments;
  for (const QVariant& argument : message.arguments()) {
    if (argument.typeId() == QMetaType::QString)
      arguments.push_back(u'"' + framework::Printable(argument.toString(), 40) + u'"');
    else
      arguments.push_back(argument.toString());
  }
  return message.member() + u'(' + arguments.join(QStringLiteral(", ")) + u')';
}

void Say(const QString& line) {
  std::fprintf(stderr, "%s: %s\n", qPrintable(framework::AfxGetAppName()),
               qPrintable(framework::OneLine(line)));
  std::fflush(stderr);
}

QString InterfaceXml() {
  // Qt wraps the interface in the object's node and adds the standard interfaces.
  const QString xml = QString::fromUtf8(kRemoteIntrospection);
  // Cut from the first opening tag to the last closing one, so several interfaces would all stay
  // in. Both tags must be there: sliced() needs a valid range. With from 30 and to 500, the 12
  // characters of the closing tag make the length 482.
  const qsizetype from = xml.indexOf(QStringLiteral("<interface "));
  const QString end = QStringLiteral("</interface>");
  const qsizetype to = xml.lastIndexOf(end);
  return xml.sliced(from, to + end.size() - from) + u'\n';
}

} // namespace

// One method call while it is performed. It lives on Perform's stack, so calling_ may point to it
// only until Act returns; answered keeps the call to a single reply.
struct RemoteControl::Call {
  QDBusMessage message;
  QString described;
  bool answered = false;
};

RemoteControl::RemoteControl(CMotorPanelDlg& panel, QString port)
    : panel_(panel), port_(std::move(port)) {
  // While this timer runs, PanelChanged returns at once, so all changes within the gap go out in
  // one signal.
  sendLater_.setSingleShot(true);
  sendLater_.setTimerType(Qt::PreciseTimer);
  // Checked again when it fires: a timer may fire a little early.
  QObject::connect(&sendLater_, &QTimer::timeout, this, [this] { PanelChanged(); });
}

RemoteControl::~RemoteControl() {
  // Without bus_, Register never succeeded: the panel does not know this object and there is no
  // name or path to give back.
  if (!bus_)
    return;
  // First, so that the panel holds no pointer to an object that is going away.
  panel_.SetRemoteControl(nullptr);
  bus_->unregisterObject(QString::fromLatin1(kRemoteObjectPath));
  bus_->interface()->unregisterService(QString::fromLatin1(kRemoteBusName));
}

// Empty on success, otherwise the text that says why the panel is not on the bus. The object is
// registered before the name, so a client that sees the name appear already finds the object
// behind it.
std::optional<QString> RemoteControl::Register() {
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected())
    return Text(kRemoteNoBus).arg(bus.lastError().message());
  const QString path = QString::fromLatin1(kRemoteObjectPath);
  const QString name = QString::fromLatin1(kRemoteBusName);
  if (!bus.registerVirtualObject(path, this))
    return Text(kRemoteNameTaken).arg(name);
  // Never queued for the name, and never handing it over: a second panel would take the motor.
  const QDBusReply<QDBusConnectionInterface::RegisterServiceReply> reply =
      bus.interface()->registerService(name, QDBusConnectionInterface::DontQueueService,
                                       QDBusConnectionInterface::DontAllowReplacement);
  if (!reply.isValid() || reply.value() != QDBusConnectionInterface::ServiceRegistered) {
    // Without the name the object goes too, so a failed Register leaves nothing behind on the bus.
    bus.unregisterObject(path);
    return Text(kRemoteNameTaken).arg(name);
  }
  // Set only once both path and name are held: from here handleMessage takes calls and Send sends.
  bus_ = bus;
  panel_.SetRemoteControl(this);
  // The starting point for SendChanges: the first signal carries only what has changed since
  // registration.
  sent_ = Properties();
  Say(Text(kRemoteOn).arg(name));
  return std::nullopt;
}

QString RemoteControl::introspect(const QString&) const { return InterfaceXml(); }

// True means that the reply comes from here; false leaves the message to Qt, which is how a
// standard Introspect call ends up in introspect().
bool RemoteControl::handleMessage(const QDBusMessage& message, const QDBusConnection&) {
  if (message.type() != QDBusMessage::MethodCallMessage || !bus_)
    return false;
  if (message.interface() == QLatin1String(kPropertiesInterface)) {
    AnswerProperties(message);
    return true;
  }
  // D-Bus lets a caller leave the interface out; such a call is taken as one of ours.
  if (!message.interface().isEmpty() && message.interface() != QLatin1String(kRemoteInterface))
    return false;
  const Method* method = FindMethod(message.member());
  if (!method)
    return false;
  // Compared exactly, with no conversion: Move sent with a 64-bit integer is answered "Move takes
  // (i), not (x)".
  if (message.signature() != QLatin1String(method->signature)) {
    Send(message.createErrorReply(
        QString::fromLatin1(kInvalidArgs),
        QStringLiteral("%1 takes (%2), not (%3)")
            .arg(message.member(), QLatin1String(method->signature), message.signature())));
    return true;
  }
  // Performed from the event loop, not from inside the bus's dispatch: a call can raise a box,
  // whose loop would dispatch the next call inside this one.
  message.setDelayedReply(true);
  // With this as the timer's context, a call still waiting when the object is destroyed is dropped
  // rather than run on a dead object.
  QTimer::singleShot(0, this, [this, message] { Perform(message); });
  return true;
}

// The panel's own window can be the active modal widget too, and that does not count as a box.
bool RemoteControl::BoxOpen() const {
  QWidget* modal = QApplication::activeModalWidget();
  return modal && modal != panel_.Window();
}

void RemoteControl::Perform(const QDBusMessage& message) {
  Call call{message, Describe(message)};
  // A box raised by one call runs its own event loop, in which the next queued call arrives here
  // while the first is still inside Act. Refusing it before calling_ is set keeps calling_ on the
  // first call.
  if (BoxOpen()) {
    Answer(call, QString::fromLatin1(kRemoteErrorBoxOpen), Text(kRemoteBoxOpen));
    return;
  }
  calling_ = &call;
  // On the whole application, since a box does not exist yet when the call starts; only for the
  // length of Act, so boxes the operator raises are left alone.
  qApp->installEventFilter(this);
  Act(call);
  qApp->removeEventFilter(this);
  calling_ = nullptr;
  // Reports success only if nothing has answered yet. The reply depends on call.answered, not on
  // Act's result, so each refusal has to go through Answer before Act returns.
  Answer(call, {}, {});
  PanelChanged();
}

// A box that the call raises is the panel's refusal: the caller hears its text at once, and the
// box stays for the operator to answer.
bool RemoteControl::eventFilter(QObject* watched, QEvent* event) {
  // Only the first box answers; by the next one the call is marked answered.
  if (event->type() == QEvent::Show && calling_ && !calling_->answered) {
    if (auto* box = qobject_cast<QMessageBox*>(watched))
      Answer(*calling_, QString::fromLatin1(kRemoteErrorRefused), box->text());
  }
  // Never swallows the event, so the box still appears.
  return false;
}

void RemoteControl::Press(unsigned controlId) {
  // The control's own click: the panel's event map, handler and rules, as the operator's.
  panel_.Item<QAbstractButton>(controlId)->click();
}

bool RemoteControl::Act(Call& call) {
  const QString member = call.message.member();
  const QList<QVariant> arguments = call.message.arguments();
  const QString refused = QString::fromLatin1(kRemoteErrorRefused);
  const QString invalid = QString::fromLatin1(kInvalidArgs);
  // Read before any press, since the press may change it: the check after ToggleBit and Reset is
  // about the state the call met.
  const bool running = panel_.GetDrive().State().running;

  if (member == QLatin1String("SingleStep")) {
    Press(IDC_SINGLE_STEP);
  } else if (member == QLatin1String("ToggleBit") || member == QLatin1String("Reset")) {
    const bool toggle = member == QLatin1String("ToggleBit");
    // Reset has no argument; 0 takes it through the range check below.
    const uint bit = toggle ? arguments.front().toUInt() : 0;
    if (bit > 3) {
      Answer(call, invalid, Text(kRemoteBadBit).arg(bit));
      return false;
    }
    // Adding bit to IDC_BIT0 relies on the four bit controls having consecutive ids.
    Press(toggle ? IDC_BIT0 + bit : IDC_RESET);
    // The panel ignores them without a word; a script is told.
    if (running) {
      Answer(call, refused, Text(kRemoteIgnoredWhileRunning));
      return false;
    }
  } else if (member == QLatin1String("Run")) {
    Press(IDC_RUN);
  } else if (member == QLatin1String("Stop")) {
    Press(IDC_STOP);
  } else if (member == QLatin1String("SetInterval")) {
    const uint ms = arguments.front().toUInt();
    if (ms < kMinIntervalMs || ms > kMaxIntervalMs) {
      // The panel's own words for a value out of range, without its box: nobody sits at it.
      Answer(call, refused,
             framework::texts::Tr(framework::texts::kParseIntRange)
                 .arg(QString::number(kMinIntervalMs), QString::number(kMaxIntervalMs)));
      return false;
    }
    panel_.EnterInterval(static_cast<int>(ms));
  } else if (const Choice* choice = FindChoice(member)) {
    const QString word = arguments.front().toString();
    // The match is exact, case included: "half" is taken, "Half" is refused.
    const auto picked = std::find_if(std::begin(choice->words), std::end(choice->words),
                                     [&](const Word& w) { return word == QLatin1String(w.word); });
    if (picked == std::end(choice->words)) {
      Answer(call, invalid, Text(choice->refusal).arg(framework::Printable(word, 40)));
      return false;
    }
    Press(picked->control);
  } else if (member == QLatin1String("Move")) {
    // Widened to 64 bits before the sign is dropped below: -2147483648 becomes 2147483648, which a
    // 32-bit int cannot hold.
    const std::int64_t steps = arguments.front().toInt();
    // Zero has no sign to take a direction from.
    if (steps == 0) {
      Answer(call, invalid, Text(kRemoteNoSteps));
      return false;
    }
    // The direction as its radio button's click sets it, then Run Motor's start.
    Press(steps < 0 ? IDC_REVERSE : IDC_FORWARD);
    // Going on would start the motor after the caller had been told that the call was refused.
    if (call.answered)
      return false; // the click's save raised a box
    // The direction is already set, so only the size is passed: Move(-200) presses reverse and
    // starts 200 steps. The reply follows as soon as this returns; the steps done are told
    // separately by MoveEnded.
    if (!panel_.GetDrive().StartMove(steps < 0 ? -steps : steps))
      return false; // its box has answered
  }
  return true;
}

// The first answer wins and later ones are ignored, which lets Perform end with a plain success.
// An empty errorName means success, and text is then unused.
void RemoteControl::Answer(Call& call, const QString& errorName, const QString& text) {
  if (call.answered)
    return;
  call.answered = true;
  const QString caller = call.message.service();
  if (errorName.isEmpty()) {
    Send(call.message.createReply());
    Say(Text(kRemoteCallDone).arg(call.described, caller));
  } else {
    Send(call.message.createErrorReply(errorName, text));
    Say(Text(kRemoteCallRefused).arg(call.described, caller, text));
  }
}

// Answered right inside the bus's dispatch, unlike the methods: reading raises no box, and so it
// also works while one is open. The signature checks guard the indexing of arguments.
void RemoteControl::AnswerProperties(const QDBusMessage& message) {
  const QList<QVariant> arguments = message.arguments();
  const QString member = message.member();
  const QString ours = QString::fromLatin1(kRemoteInterface);
  auto unknownInterface = [&] {
    Send(message.createErrorReply(QStringLiteral("org.freedesktop.DBus.Error.UnknownInterface"),
                                  QStringLiteral("No such interface")));
  };
  if (member == QLatin1String("GetAll") && message.signature() == QLatin1String("s")) {
    if (arguments[0].toString() != ours && !arguments[0].toString().isEmpty())
      return unknownInterface();
    Send(message.createReply(QVariant::fromValue(Properties())));
  } else if (member == QLatin1String("Get") && message.signature() == QLatin1String("ss")) {
    if (arguments[0].toString() != ours && !arguments[0].toString().isEmpty())
      return unknownInterface();
    const QVariantMap now = Properties();
    const auto found = now.find(arguments[1].toString());
    if (found == now.end()) {
      Send(message.createErrorReply(QStringLiteral("org.freedesktop.DBus.Error.UnknownProperty"),
                                    QStringLiteral("No such property")));
      return;
    }
    // Get is declared to return a variant, so the value is wrapped; sent bare, it would go out
    // under its own type.
    Send(message.createReply(QVariant::fromValue(QDBusVariant(*found))));
  } else if (member == QLatin1String("Set")) {
    Send(
        message.createErrorReply(QStringLiteral("org.freedesktop.DBus.Error.PropertyReadOnly"),
                                 QStringLiteral("The properties are read-only: call the methods")));
  } else {
    Send(message.createErrorReply(QString::fromLatin1(kInvalidArgs),
                                  QStringLiteral("Unknown call of the properties")));
  }
}

// The one source for Get, GetAll and the change signal. The C++ type of each value decides its
// D-Bus type, uchar giving y and uint giving u, so a changed cast changes what clients receive.
QVariantMap RemoteControl::Properties() const {
  const DriveState& state = panel_.GetDrive().State();
  const MotorModel& model = panel_.Model();
  QVariantMap properties;
  properties[QStringLiteral("Pattern")] = QVariant::fromValue(static_cast<uchar>(state.portByte));
  properties[QStringLiteral("Running")] = state.running;
  // Cut off at 0 before the cast, which would turn -1 into 4294967295.
  properties[QStringLiteral("IntervalMs")] =
      QVariant::fromValue(static_cast<uint>(std::max(0, state.intervalMs)));
  // As the drive reads them: anything but half step is full, anything but forward reverse.
  properties[QStringLiteral("StepMode")] =
      state.stepMode == kHalfStep ? QStringLiteral("half") : QStringLiteral("full");
  properties[QStringLiteral("Direction")] =
      state.direction == kForward ? QStringLiteral("forward") : QStringLiteral("reverse");
  properties[QStringLiteral("Port")] = port_.isEmpty() ? QStringLiteral("none") : port_;
  properties[QStringLiteral("Steps")] = model.Steps();
  properties[QStringLiteral("AngleDegrees")] = model.AngleDegrees();
  properties[QStringLiteral("StepsPerRev")] =
      QVariant::fromValue(static_cast<uint>(model.StepsPerRev()));
  // Stops at the largest uint instead of wrapping round to a small count.
  properties[QStringLiteral("Warnings")] = QVariant::fromValue(static_cast<uint>(
      std::min<std::uint64_t>(model.Warnings(), std::numeric_limits<uint>::max())));
  return properties;
}

// Sends at once if the last signal is at least kSendGapMs old, otherwise when the gap is over. A
// change 30 ms after a signal starts the timer for the other 70 ms.
void RemoteControl::PanelChanged() {
  if (!bus_ || sendLater_.isActive())
    return;
  // Before the first signal the clock is not valid, and the gap counts as over.
  const qint64 since = sinceSent_.isValid() ? sinceSent_.elapsed() : kSendGapMs;
  if (since >= kSendGapMs)
    SendChanges();
  else
    sendLater_.start(static_cast<int>(kSendGapMs - since));
}

// Compares with what was last sent, so a value that changed and went back within the gap is not
// reported.
void RemoteControl::SendChanges() {
  const QVariantMap now = Properties();
  QVariantMap changed;
  for (auto it = now.begin(); it != now.end(); ++it)
    if (sent_.value(it.key()) != it.value())
      changed.insert(it.key(), it.value());
  // Leaves sinceSent_ alone, so a call that found nothing new does not hold up the next real
  // change.
  if (changed.isEmpty())
    return;
  QDBusMessage signal = Signal(kPropertiesInterface, "PropertiesChanged");
  // The last list names properties changed without giving their value; it is empty because changed
  // carries every new value.
  signal << QString::fromLatin1(kRemoteInterface) << changed << QStringList();
  Send(signal);
  sent_ = now;
  sinceSent_.start();
}

void RemoteControl::MoveEnded(std::int64_t stepsDone) {
  QDBusMessage signal = Signal(kRemoteInterface, "MoveFinished");
  // The cast fixes the D-Bus type as x, whichever built-in type std::int64_t is on the platform.
  signal << QVariant::fromValue(static_cast<qlonglong>(stepsDone));
  Send(signal);
  Say(Text(kRemoteMoveEnded).arg(stepsDone));
}

void RemoteControl::PortWriteFailed(const QString& message) {
  QDBusMessage signal = Signal(kRemoteInterface, "PortWriteFailed");
  signal << message;
  Send(signal);
  // Every listener gets the signal, but only a failure during a call also answers that call, ahead
  // of the success at the end of Perform.
  if (calling_ && !calling_->answered)
    Answer(*calling_, QString::fromLatin1(kRemoteErrorPortWrite), message);
}

void RemoteControl::Send(const QDBusMessage& message) {
  // Does not wait for delivery, and without a registration the message is dropped.
  if (bus_)
    bus_->send(message);
}

} // namespace ravelin
