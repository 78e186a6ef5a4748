// The names a program goes by, derived from its executable: the caption of its message boxes
// and the path of its help file.
#pragma once

#include <QString>

#include <string>
#include <string_view>

namespace framework {

struct AppNames {
  QString appName;  // the file name without directory and extension
  QString helpFile; // the full path with its extension replaced by ".HLP"
};
AppNames DeriveAppNames(std::string_view executablePath);
// Where the running program was started from (/proc/self/exe).
std::string ExecutablePath();

// The application's name, as the framework set it at start-up; before that, the executable's.
QString AfxGetAppName();
void AfxSetAppName(const QString& name);

} // namespace framework
