// The one line a program says when the window system cannot be started. Qt says why in its
// platform messages before it gives up; those decide whether the advice is "no display here" or
// Qt's own reason (a missing platform plugin, say), which no display would mend.
#pragma once

#include <QString>
#include <QStringList>

namespace framework {

QString StartupFailureLine(const QString& appName, const QStringList& platformMessages,
                           const QString& fatalMessage);

} // namespace framework
