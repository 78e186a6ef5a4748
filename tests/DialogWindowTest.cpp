// What the window behind a dialog hands on to its dialog, and how often.
#include "framework/DialogWindow.h"

#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>

#include <vector>

namespace framework {
namespace {

// Keeps the code of each key it is handed, in order and with repeats, so a key delivered twice
// shows up as two entries.
class KeyLog final : public DialogWindowEvents {
public:
  std::vector<int> keys;
  bool OnDialogKey(QWidget*, const QKeyEvent& key) override {
    keys.push_back(key.key());
    return false; // every key is left to the control
  }
  void OnWindowCommand(unsigned) override {}
  void OnWindowSysCommand(unsigned) override {}
  void OnWindowPaint() override {}
  void OnWindowSystemMenu(QPoint) override {}
};

TEST(DialogWindowTest, EachKeyReachesTheDialogOnceWhetherAControlTakesItOrNot) {
  KeyLog log;
  DialogWindow window(log, nullptr);
  auto* edit = new QLineEdit(&window);
  // The window sees the edit box's keys first, as its event filter; Qt then passes a key the box
  // ignores up to its parent, the same window, a second time.
  edit->installEventFilter(&window);
  window.show();
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  edit->setFocus();
  struct Case {
    const char* name;
    QWidget* to;
    Qt::Key key;
  } cases[] = {
      {"a key the edit box takes", edit, Qt::Key_A},
      {"a key the edit box ignores, which comes on to the window", edit, Qt::Key_Up},
      {"a key sent to the window itself", &window, Qt::Key_F2},
      {"the same key again", edit, Qt::Key_Up},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    log.keys.clear();
    QTest::keyClick(c.to, c.key);
    // A click is a press and a release, yet one entry must result: Key_Up logged on both paths
    // would give two and fail, a lost key none.
    EXPECT_EQ(log.keys, std::vector<int>{c.key});
  }
}

} // namespace
} // namespace framework
