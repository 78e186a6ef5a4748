// Where the framework's windows follow the dialog's font and the desktop's look rather than
// Qt's defaults.
#pragma once

#include <QString>

class QFont;
class QMessageBox;
class QStyle;
class QWidget;

namespace framework {

// Gives a control the dialog's font whole. A desktop may have fonts for kinds of widget (push
// buttons, group boxes, ...): what the dialog's font leaves unsaid would come from those, and a
// widget with a style sheet would take all of its font from them.
void UseDialogFont(QWidget& control, const QFont& dialogFont);

// A group box's title on its frame's top line, inside the box's rectangle, measured in the
// dialog's font: a style sheet's "em" would follow the application's font instead.
QString GroupBoxStyleSheet(const QFont& dialogFont);

// Whether dialog buttons carry icons: when the style says so and a desktop's theme is behind
// it (KDE's has a setting; or the user chose a platform theme). Qt's fallback theme for a bare
// window manager says so everywhere, a look no such desktop has.
bool DialogButtonsHaveIcons(const QStyle& style);

// Takes the icons off the box's buttons unless dialog buttons carry icons.
void FollowDialogButtonLook(QMessageBox& box);

} // namespace framework
