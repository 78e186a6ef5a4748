#include "framework/Accessibility.h"

#include "framework/Announcer.h"
#include "framework/Controls.h"
#include "framework/DialogTemplate.h"
#include "framework/Resources.h"

#include <QAccessible>
#include <QAccessibleObject>
#include <QAccessibleWidget>
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QWidget>

#include <QElapsedTimer>
#include <QThread>

#include <algorithm>
#include <mutex>
#include <utility>

namespace framework {

namespace {

// Over AT-SPI a notification that shows is spoken by Orca wherever the focus is, and kept in
// its list of notifications; the text of a label without the focus is not (Qt 6.4 has no
// announcement event of its own). It hangs from the application, as a desktop's notifications
// do: under the window, Orca would speak the window's caption before each one.
class AnnouncementInterface final : public QAccessibleObject {
public:
  explicit AnnouncementInterface(Announcement* announcement) : QAccessibleObject(announcement) {}

  QAccessibleInterface* parent() const override {
    return QAccessible::queryAccessibleInterface(qApp);
  }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QString text(QAccessible::Text t) const override {
    return t == QAccessible::Name ? static_cast<Announcement*>(object())->text : QString();
  }
  QAccessible::Role role() const override { return QAccessible::Notification; }
  QAccessible::State state() const override { return {}; }
};

// Qt's interface for a button decides between radio button and check box by autoExclusive,
// which the framework turns off (the dialog keeps each group exclusive itself).
class RadioButtonInterface final : public QAccessibleWidget {
public:
  explicit RadioButtonInterface(AutoRadioButton* button)
      : QAccessibleWidget(button, QAccessible::RadioButton) {}

  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
      return WithoutMnemonics(Button()->text());
    return QAccessibleWidget::text(t);
  }
  QAccessible::State state() const override {
    QAccessible::State state = QAccessibleWidget::state();
    state.checkable = true;
    state.checked = Button()->isChecked();
    return state;
  }
  QStringList actionNames() const override {
    return QStringList(pressAction()) + QAccessibleWidget::actionNames();
  }
  void doAction(const QString& action) override {
    // Pressed as a click, so that the dialog hears of it as of any other.
    if (action == pressAction() && Button()->isEnabled())
      Button()->click();
    else
      QAccessibleWidget::doAction(action);
  }

private:
  AutoRadioButton* Button() const { return static_cast<AutoRadioButton*>(widget()); }
};

// A static text reads as a label. Named by a label of its own (the bit display by "Port Bits:")
// it keeps that name, and its text is what it shows.
class StaticTextInterface final : public QAccessibleWidget, public QAccessibleTextInterface {
public:
  explicit StaticTextInterface(StaticText* label)
      : QAccessibleWidget(label, QAccessible::StaticText) {}

  void* interface_cast(QAccessible::InterfaceType t) override {
    if (t == QAccessible::TextInterface)
      return static_cast<QAccessibleTextInterface*>(this);
    return QAccessibleWidget::interface_cast(t);
  }
  QString text(QAccessible::Text t) const override {
    // Its text is its name, unless a label names it: then it is a display, its text the value.
    const bool named = !widget()->accessibleName().isEmpty();
    if (t == (named ? QAccessible::Value : QAccessible::Name))
      return Shown();
    return QAccessibleWidget::text(t);
  }
  QList<QPair<QAccessibleInterface*, QAccessible::Relation>>
  relations(QAccessible::Relation match) const override {
    auto related = QAccessibleWidget::relations(match);
    if (QWidget* control = Label()->LabelFor(); control && (match & QAccessible::Labelled))
      related.append({QAccessible::queryAccessibleInterface(control), QAccessible::Labelled});
    if (QWidget* parent = widget()->parentWidget(); parent && (match & QAccessible::Label)) {
      // By dynamic type: StaticText has no meta-object of its own for findChildren to go by.
      for (QObject* sibling : parent->children())
        if (auto* other = dynamic_cast<StaticText*>(sibling);
            other && other->LabelFor() == widget())
          related.append({QAccessible::queryAccessibleInterface(other), QAccessible::Label});
    }
    return related;
  }

  // The text as read, without selection or caret: a static text has neither.
  void selection(int, int* startOffset, int* endOffset) const override {
    *startOffset = *endOffset = 0;
  }
  int selectionCount() const override { return 0; }
  void addSelection(int, int) override {}
  void removeSelection(int) override {}
  void setSelection(int, int, int) override {}
  int cursorPosition() const override { return 0; }
  void setCursorPosition(int) override {}
  QString text(int startOffset, int endOffset) const override {
    return Shown().mid(startOffset, endOffset - startOffset);
  }
  int characterCount() const override { return static_cast<int>(Shown().size()); }
  QRect characterRect(int offset) const override {
    // One line from the top left, as the text is painted; good enough to point at.
    const QString shown = Shown();
    if (offset < 0 || offset >= shown.size())
      return {};
    const QFontMetrics metrics(widget()->font());
    const QPoint origin = widget()->mapToGlobal(QPoint(0, 0));
    const int x = metrics.horizontalAdvance(shown.left(offset));
    return {origin.x() + x, origin.y(), metrics.horizontalAdvance(shown.at(offset)),
            metrics.height()};
  }
  int offsetAtPoint(const QPoint& point) const override {
    for (int i = 0; i < characterCount(); ++i)
      if (characterRect(i).contains(point))
        return i;
    return -1;
  }
  void scrollToSubstring(int, int) override {}
  QString attributes(int offset, int* startOffset, int* endOffset) const override {
    *startOffset = *endOffset = offset;
    return {};
  }

private:
  StaticText* Label() const { return static_cast<StaticText*>(widget()); }
  QString Shown() const { return Label()->ShownText(); }
};

QAccessibleInterface* FrameworkInterface(const QString&, QObject* object) {
  // Asked once for each class name up the chain; the dynamic type settles it.
  if (auto* radio = dynamic_cast<AutoRadioButton*>(object))
    return new RadioButtonInterface(radio);
  if (auto* label = dynamic_cast<StaticText*>(object))
    return new StaticTextInterface(label);
  if (auto* announcement = dynamic_cast<Announcement*>(object))
    return new AnnouncementInterface(announcement);
  return nullptr;
}

// Qt sends each accessibility event to the AT-SPI bus as it comes, and what the bus does not
// take is kept in memory without bound: with the bus's daemon stopped, a motor view's readouts
// grew the program by 25 KB a second for good. The bus is asked for its id now and then, one
// question at a time; while an answer is overdue the events are dropped instead of queued.
class BusWatch final : public QObject {
public:
  static BusWatch& Instance() {
    static BusWatch* watch = new BusWatch(qApp);
    return *watch;
  }
  bool Stalled() const { return stalled_; }
  void Ask() {
    if (asking_)
      return;
    // The toolkit's own connection to the bus: the one whose queue grows.
    QDBusConnection bus(QStringLiteral("a11y"));
    if (!bus.isConnected())
      return;
    asking_ = true;
    asked_.start();
    const auto call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
        QStringLiteral("org.freedesktop.DBus"), QStringLiteral("GetId"));
    auto* answer = new QDBusPendingCallWatcher(bus.asyncCall(call, kGiveUpMs), this);
    connect(answer, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* w) {
      w->deleteLater();
      asking_ = false;
      // No answer at all: asked again, less often, so that the questions queue no faster than
      // about a hundred bytes a minute.
      if (w->isError() &&
          (w->error().type() == QDBusError::NoReply || w->error().type() == QDBusError::Timeout)) {
        giveUp_ = std::min(giveUp_ * 2, kLongestWaitMs);
        QTimer::singleShot(giveUp_, this, [this] { Ask(); });
        return;
      }
      stalled_ = false;
      giveUp_ = kGiveUpMs;
    });
  }
  // Called for each event: an answer overdue is a bus that does not read.
  void Look() {
    if (!asking_ && !stalled_ &&
        (!sinceAnswer_.isValid() || sinceAnswer_.elapsed() >= kAskEveryMs)) {
      sinceAnswer_.start();
      Ask();
    }
    if (asking_ && asked_.elapsed() >= kOverdueMs)
      stalled_ = true;
  }

private:
  explicit BusWatch(QObject* parent) : QObject(parent) {}

  static constexpr int kAskEveryMs = 1000;
  static constexpr qint64 kOverdueMs = 2000;
  static constexpr int kGiveUpMs = 25'000;
  static constexpr int kLongestWaitMs = 60'000;
  bool stalled_ = false;
  bool asking_ = false;
  int giveUp_ = kGiveUpMs;
  QElapsedTimer asked_, sinceAnswer_;
};

void UpdateUnlessStalled(QAccessibleEvent* event) {
  if (!qApp || QThread::currentThread() != qApp->thread())
    return;
  BusWatch& watch = BusWatch::Instance();
  watch.Look();
  if (watch.Stalled())
    return;
  // The toolkit's own way to the bus, with this handler out of it for the one event.
  QAccessible::installUpdateHandler(nullptr);
  QAccessible::updateAccessibility(event);
  QAccessible::installUpdateHandler(&UpdateUnlessStalled);
}

} // namespace

void InstallAccessibleFactory() {
  static std::once_flag installed;
  std::call_once(installed, [] {
    QAccessible::installFactory(&FrameworkInterface);
    QAccessible::installUpdateHandler(&UpdateUnlessStalled);
  });
}

bool AccessibilityBusStalled() { return BusWatch::Instance().Stalled(); }

void DescribeControl(const ControlTemplate& control, QWidget* widget, QWidget* labelled) {
  if (!control.accessible.description.empty()) {
    const QString description = AfxGetResourceModule().TemplateText(control.accessible.description);
    widget->setAccessibleDescription(description);
    widget->setToolTip(description);
  }
  if (auto* label = dynamic_cast<StaticText*>(widget); label && labelled) {
    label->SetLabelFor(labelled);
    labelled->setAccessibleName(label->ShownText());
  }
}

} // namespace framework
