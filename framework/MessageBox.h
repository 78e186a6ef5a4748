// Message boxes: a text, a caption, one OK button and the exclamation icon or none, modal to
// the whole program and run on their own loop, under which timers of the windows beneath go on.
#pragma once

#include <QString>

#include <optional>

class QWidget;

namespace framework {

enum class BoxIcon { None, Exclamation };

// No caption means the application's name. Returns IDOK.
unsigned RunMessageBox(QWidget* owner, const QString& text, const std::optional<QString>& caption,
                       BoxIcon icon);

} // namespace framework
