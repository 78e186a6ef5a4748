/*
 * Splits an executable's path into the application name and a help file path beside it; a name set
 * explicitly takes precedence.
 */
#include "framework/AppNames.h"

#include <filesystem>

namespace framework {
namespace {
QString g_appName;
}

AppNames DeriveAppNames(std::string_view executablePath) {
  const QString path = QString::fromUtf8(executablePath);
  const qsizetype slash = path.lastIndexOf(u'/');
  const QString file = path.mid(slash + 1);
  const qsizetype dot = file.lastIndexOf(u'.');
  // A dot in first place starts a hidden file's name, not an extension: ".tool" stays whole, while
  // "/opt/tool.bin" gives "tool" and "/opt/tool.HLP".
  const bool hasExtension = dot > 0;
  const QString stem = hasExtension ? file.left(dot) : file;
  const QString directory = path.left(slash + 1);
  return {stem, directory + stem + QStringLiteral(".HLP")};
}

std::string ExecutablePath() {
  std::error_code error;
  return std::filesystem::read_symlink("/proc/self/exe", error).string();
}

QString AfxGetAppName() {
  if (!g_appName.isEmpty())
    return g_appName;
  return DeriveAppNames(ExecutablePath()).appName;
}

void AfxSetAppName(const QString& name) { g_appName = name; }

} // namespace framework
