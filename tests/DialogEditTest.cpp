// What a digits-only edit box lets through of each key: digits, and the commands of Ctrl; never
// another character, whatever modifier is held with it.
#include "framework/Controls.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>

namespace framework {
namespace {

TEST(DialogEditTest, ADigitsOnlyBoxTakesDigitsAndNothingElseWhateverTheModifiers) {
  struct Case {
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers mods;
    QString text;  // what the key types
    QString after; // the box's text, "12" before
  } cases[] = {
      {"a digit", Qt::Key_5, {}, "5", "125"},
      {"a digit on the keypad", Qt::Key_5, Qt::KeypadModifier, "5", "125"},
      {"a letter", Qt::Key_X, {}, "x", "12"},
      {"Shift and a letter", Qt::Key_X, Qt::ShiftModifier, "X", "12"},
      {"Alt+x", Qt::Key_X, Qt::AltModifier, "x", "12"},
      {"Alt+.", Qt::Key_Period, Qt::AltModifier, ".", "12"},
      {"Alt+-", Qt::Key_Minus, Qt::AltModifier, "-", "12"},
      {"Meta+x", Qt::Key_X, Qt::MetaModifier, "x", "12"},
      {"AltGr (Ctrl+Alt) types a brace", Qt::Key_BraceLeft, Qt::ControlModifier | Qt::AltModifier,
       "{", "12"},
      {"a zero-width joiner", Qt::Key_unknown, {}, QString(QChar(0x200D)), "12"},
      {"Ctrl+Backspace is a command", Qt::Key_Backspace, Qt::ControlModifier, "\b", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    DialogEdit edit(Typing::DigitsOnly, nullptr);
    edit.setText(QStringLiteral("12"));
    QKeyEvent key(QEvent::KeyPress, c.key, c.mods, c.text);
    QApplication::sendEvent(&edit, &key);
    EXPECT_EQ(edit.text(), c.after);
  }
}

} // namespace
} // namespace framework
