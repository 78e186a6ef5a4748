// The widgets that template controls become, where Qt's own differ from what a dialog needs.
#pragma once

#include "framework/AutoRadioButton.h"
#include "framework/DialogEdit.h"
#include "framework/StaticText.h"

#include <QString>

class QScreen;
class QWidget;

namespace framework {

// A frame of the screen, in nanoseconds: a picture drawn more often than this is never seen.
qint64 FrameNs(const QScreen* screen);

// A text as shown: "&&" gives one ampersand, "&x" gives x.
QString WithoutMnemonics(const QString& text);

// A control's text as its template or a load gave it. Static texts show an ampersand as the
// mark of a mnemonic unless they have the no-prefix style.
void SetWindowText(QWidget* control, const QString& text);
QString GetWindowText(const QWidget* control);

} // namespace framework
