#pragma once

#include "framework/Revised.h"

#include <QLineEdit>

class QFocusEvent;
class QKeyEvent;

namespace framework {

// An edit box as a dialog has it: its selection shows only while it has the focus, and with
// the number-only style typed non-digits are refused while pasted text is let through, left
// for the save to judge.
enum class Typing { Anything, DigitsOnly };

class DialogEdit final : public QLineEdit, public Revised {
public:
  DialogEdit(Typing typing, QWidget* parent);
  bool NumberOnly() const { return numberOnly_; }

protected:
  void keyPressEvent(QKeyEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

private:
  bool numberOnly_;
};

} // namespace framework
