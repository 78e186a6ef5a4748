// The widgets that template controls become, where Qt's own differ from what a dialog needs.
#pragma once

#include <QLineEdit>
#include <QRadioButton>

#include <functional>

class QFocusEvent;
class QKeyEvent;
class QLabel;
class QWidget;

namespace framework {

// An edit box as a dialog has it: its selection shows only while it has the focus, and with
// the number-only style typed non-digits are refused while pasted text is let through, left
// for the save to judge.
class DialogEdit final : public QLineEdit {
public:
  DialogEdit(bool numberOnly, QWidget* parent) : QLineEdit(parent), numberOnly_(numberOnly) {}
  bool NumberOnly() const { return numberOnly_; }

protected:
  void keyPressEvent(QKeyEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

private:
  bool numberOnly_;
};

// A click always checks it; the dialog clears the others of its group. Qt's own exclusivity
// is off, as it would join every radio button of the dialog into one set.
class AutoRadioButton final : public QRadioButton {
public:
  AutoRadioButton(const QString& text, QWidget* parent, std::function<void()> onChecked);

protected:
  void nextCheckState() override;

private:
  std::function<void()> onChecked_;
};

QLabel* MakeStaticText(const QString& text, bool noPrefix, QWidget* parent);

// A control's text as its template or a load gave it. Static texts show an ampersand as the
// mark of a mnemonic unless they have the no-prefix style.
void SetWindowText(QWidget* control, const QString& text);
QString GetWindowText(const QWidget* control);

} // namespace framework
