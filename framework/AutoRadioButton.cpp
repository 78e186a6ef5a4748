#include "framework/AutoRadioButton.h"

#include <utility>

namespace framework {

AutoRadioButton::AutoRadioButton(const QString& text, QWidget* parent,
                                 std::function<void()> onChecked)
    : QRadioButton(parent), onChecked_(std::move(onChecked)) {
  setAutoExclusive(false);
  connect(this, &QAbstractButton::toggled, this, [this] { Revise(); });
  // Not in the base's constructor: a text change there can have Qt make its interface before
  // this is an AutoRadioButton, and that interface would stay.
  setText(text);
}

void AutoRadioButton::nextCheckState() {
  setChecked(true);
  onChecked_();
}

} // namespace framework
