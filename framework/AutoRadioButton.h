#pragma once

#include "framework/Revised.h"

#include <QRadioButton>

#include <functional>

namespace framework {

// A click always checks it; the dialog clears the others of its group. Qt's own exclusivity
// is off, as it would join every radio button of the dialog into one set.
class AutoRadioButton final : public QRadioButton, public Revised {
public:
  AutoRadioButton(const QString& text, QWidget* parent, std::function<void()> onChecked);

protected:
  void nextCheckState() override;

private:
  std::function<void()> onChecked_;
};

} // namespace framework
