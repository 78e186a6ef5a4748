// Which keys the dialog manager takes and which it leaves to the focused control, told by its
// answer and by the command it gives.
#include "framework/DialogManager.h"

#include "framework/Ids.h"

#include <gtest/gtest.h>

#include <QKeyEvent>

#include <optional>

namespace framework {
namespace {

// In each case the key is taken exactly when it gives a command. A modifier turns F1, Esc and
// Enter into keys for the control: Esc gives IDCANCEL, Shift+Esc gives nothing.
TEST(DialogManagerTest, AKeyWithAModifierThatGivesNoCommandIsLeftToTheControl) {
  struct Case {
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers mods;
    bool taken;
    std::optional<unsigned> command;
  } cases[] = {
      {"F1 asks for help", Qt::Key_F1, {}, true, ID_HELP},
      {"Shift+F1", Qt::Key_F1, Qt::ShiftModifier, false, std::nullopt},
      {"Ctrl+F1", Qt::Key_F1, Qt::ControlModifier, false, std::nullopt},
      {"Alt+F1", Qt::Key_F1, Qt::AltModifier, false, std::nullopt},
      {"Esc cancels", Qt::Key_Escape, {}, true, IDCANCEL},
      {"Shift+Esc", Qt::Key_Escape, Qt::ShiftModifier, false, std::nullopt},
      {"Enter with no button is OK", Qt::Key_Return, {}, true, IDOK},
      {"Ctrl+Enter", Qt::Key_Return, Qt::ControlModifier, false, std::nullopt},
      {"Ctrl+Tab", Qt::Key_Tab, Qt::ControlModifier, false, std::nullopt},
      {"Alt+F10", Qt::Key_F10, Qt::AltModifier, false, std::nullopt},
  };
  // With no controls and a null focus there is no button for Enter to press, so it falls back to
  // IDOK.
  const ControlList none;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Stays empty unless the callback runs, which tells "no command" apart from every possible id.
    std::optional<unsigned> command;
    bool menu = false;
    const QKeyEvent key(QEvent::KeyPress, c.key, c.mods);
    // The answer and the callbacks are checked separately: a key reported as left to the control
    // must not have given a command on the way.
    EXPECT_EQ(HandleDialogKey(none, nullptr, key,
                              {[&](unsigned id) { command = id; }, [&] { menu = true; }}),
              c.taken);
    EXPECT_EQ(command, c.command);
    EXPECT_FALSE(menu);
  }
}

} // namespace
} // namespace framework
