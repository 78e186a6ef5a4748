// A held key's repeats as X11 sends them, a release and a press with one timestamp, marked as
// repeats by Qt or not: none reaches the window; a new press does, and so does every other key.
#include "framework/KeyRepeat.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

namespace framework {
namespace {

class Keys final : public QWidget {
public:
  int presses = 0;

protected:
  void keyPressEvent(QKeyEvent*) override { ++presses; }
};

TEST(KeyRepeatFilterTest, AHeldKeyPressesOnce) {
  struct Step {
    const char* name;
    QEvent::Type type;
    Qt::Key key;
    quint64 timestamp;
    bool repeat;  // as Qt marks it
    bool reaches; // a press: whether the window gets it
  } steps[] = {
      {"pressed", QEvent::KeyPress, Qt::Key_F1, 100, false, true},
      {"its first repeat", QEvent::KeyRelease, Qt::Key_F1, 760, true, false},
      {"", QEvent::KeyPress, Qt::Key_F1, 760, true, false},
      {"a repeat Qt did not mark", QEvent::KeyRelease, Qt::Key_F1, 800, false, false},
      {"", QEvent::KeyPress, Qt::Key_F1, 800, false, false},
      {"another key at that moment", QEvent::KeyPress, Qt::Key_A, 800, false, true},
      {"let go", QEvent::KeyRelease, Qt::Key_F1, 830, false, false},
      {"pressed again", QEvent::KeyPress, Qt::Key_F1, 1500, false, true},
      {"released", QEvent::KeyRelease, Qt::Key_F1, 1600, false, false},
      {"made up with no time, twice", QEvent::KeyRelease, Qt::Key_F1, 0, false, false},
      {"", QEvent::KeyPress, Qt::Key_F1, 0, false, true},
      {"", QEvent::KeyRelease, Qt::Key_F1, 0, false, false},
      {"", QEvent::KeyPress, Qt::Key_F1, 0, false, true},
  };
  KeyRepeatFilter filter(Qt::Key_F1);
  qApp->installEventFilter(&filter);
  Keys window;
  for (const Step& s : steps) {
    SCOPED_TRACE(s.name);
    QKeyEvent event(s.type, s.key, Qt::NoModifier, QString(), s.repeat);
    event.setTimestamp(s.timestamp);
    const int before = window.presses;
    QApplication::sendEvent(&window, &event);
    if (s.type == QEvent::KeyPress) {
      EXPECT_EQ(window.presses - before, s.reaches ? 1 : 0);
    }
  }
  qApp->removeEventFilter(&filter);
}

} // namespace
} // namespace framework
