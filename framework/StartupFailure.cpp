/*
 * Builds the line from the platform messages first: one that tells of a missing display wins,
 * wherever it stands in the list.
 */
#include "framework/StartupFailure.h"

#include "framework/FrameworkTexts.h"
#include "framework/PlainText.h"

namespace framework {
namespace {

bool SaysNoDisplay(const QString& message) {
  return message.contains(QStringLiteral("could not connect to display"), Qt::CaseInsensitive) ||
         message.contains(QStringLiteral("Failed to create wl_display"), Qt::CaseInsensitive);
}

} // namespace

QString StartupFailureLine(const QString& appName, const QStringList& platformMessages,
                           const QString& fatalMessage) {
  for (const QString& message : platformMessages)
    if (SaysNoDisplay(message))
      return appName + QStringLiteral(": ") + texts::Tr(texts::kNoDisplay);
  // With no such message, the first platform message is the reason; the fatal message serves only
  // when the list is empty.
  const QString reason = platformMessages.isEmpty() ? fatalMessage : platformMessages.first();
  return appName + QStringLiteral(": ") + texts::Tr(texts::kCannotStartWindowSystem) +
         Printable(OneLine(reason), 400);
}

} // namespace framework
