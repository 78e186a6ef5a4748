// CWinApp: the one application object. It names the program after its executable, runs
// InitInstance, routes the commands that no window takes (help), and ends the program.
#pragma once

#include <QString>
#include <QStringList>

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace framework {

class CDialog;
enum class BoxIcon;

struct AppNames {
  QString appName;  // the file name without directory and extension
  QString helpFile; // the full path with its extension replaced by ".HLP"
};
AppNames DeriveAppNames(std::string_view executablePath);
// Where the running program was started from (/proc/self/exe).
std::string ExecutablePath();

// A help context and the section of the help file that answers it (an HTML anchor).
struct HelpTopic {
  unsigned context;
  const char* anchor;
};

class CWinApp {
public:
  CWinApp();
  virtual ~CWinApp();
  CWinApp(const CWinApp&) = delete;
  CWinApp& operator=(const CWinApp&) = delete;

  // Reads the command line before the toolkit starts, so that --help and --version need no
  // display. A value ends the program at once with that exit status.
  virtual std::optional<int> ParseCommandLine(const QStringList& arguments) {
    (void)arguments;
    return std::nullopt;
  }
  // Returning false ends the program without the application's own message loop.
  virtual bool InitInstance() { return false; }
  virtual int ExitInstance() { return 0; }
  // A command that no dialog took; false when the application has none for it either.
  virtual bool OnCommand(int id) { (void)id; return false; }

  // Asks the help viewer for the help of the dialog that has the focus.
  void OnHelp();
  // Opens the help file with the desktop's handler, at the section of the context when it has
  // one; says so when the file is missing or nothing can open it.
  virtual void WinHelp(unsigned context);

  QString m_pszAppName;
  // Derived from the executable unless the application names its own help file first.
  QString m_pszHelpFilePath;
  std::span<const HelpTopic> m_helpTopics;
  CDialog* m_pMainWnd = nullptr;
};

CWinApp* AfxGetApp();
// The application's name; before an application object exists, the executable's.
QString AfxGetAppName();
CDialog* AfxGetMainWnd();
// A message box owned by the main window, captioned with the application's name.
int AfxMessageBox(const QString& text, BoxIcon icon);

// Creates the toolkit, names the application and runs InitInstance. Without a display it
// says so on standard error and returns non-zero.
int AfxWinMain(int argc, char** argv);

} // namespace framework
