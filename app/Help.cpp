/*
 * Looks for the user's guide at two places relative to the executable and hands it, with the help
 * topics, to the application.
 */
#include "app/Help.h"

#include "res/HelpPaths.h"
#include "res/HelpTopics.h"

#include <QDir>
#include <QFileInfo>

namespace ravelin {

QString FindGuide(std::string_view executablePath) {
  const QDir folder = QFileInfo(QString::fromUtf8(executablePath)).absoluteDir();
  // The build tree is tried first, so a freshly built program prefers its own guide to an
  // installed one.
  for (const char* relative : {res::kGuideInBuildTree, res::kGuideInstalled}) {
    const QString guide = QDir::cleanPath(folder.absoluteFilePath(QString::fromUtf8(relative)));
    if (QFileInfo(guide).isFile())
      return guide;
  }
  return {};
}

void InstallHelp(framework::CWinApp& app) {
  if (const QString guide = FindGuide(framework::ExecutablePath()); !guide.isEmpty())
    app.SetHelpFilePath(guide);
  app.SetHelpTopics(res::kHelpTopics);
}

} // namespace ravelin
