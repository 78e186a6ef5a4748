#include "framework/App.h"

#include "framework/Dialog.h"
#include "framework/FrameworkTexts.h"

#include <QApplication>
#include <QFileInfo>
#include <QProcess>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <unistd.h>

namespace framework {
namespace {

CWinApp* g_app = nullptr;

bool HasDisplay() {
  for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"}) {
    const char* value = std::getenv(name);
    if (value && *value)
      return true;
  }
  return false;
}

void NoDisplay() {
  std::fprintf(stderr, "%s: %s\n", qPrintable(AfxGetAppName()), texts::kNoDisplay);
}

// While the toolkit starts: a display that cannot be reached is one plain line and an exit,
// not the toolkit's abort and a core dump.
void StartupMessages(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (type == QtFatalMsg) {
    NoDisplay();
    std::fflush(stderr);
    ::_exit(1);
  }
  if (context.category && QByteArray(context.category).startsWith("qt.qpa"))
    return;
  std::fprintf(stderr, "%s\n", qPrintable(message));
}

} // namespace

AppNames DeriveAppNames(std::string_view executablePath) {
  const QString path = QString::fromUtf8(executablePath.data(), static_cast<qsizetype>(executablePath.size()));
  const qsizetype slash = path.lastIndexOf(u'/');
  const QString file = path.mid(slash + 1);
  const qsizetype dot = file.lastIndexOf(u'.');
  const bool hasExtension = dot > 0;
  const QString stem = hasExtension ? file.left(dot) : file;
  const QString directory = path.left(slash + 1);
  return {stem, directory + stem + QStringLiteral(".HLP")};
}

std::string ExecutablePath() {
  std::error_code error;
  return std::filesystem::read_symlink("/proc/self/exe", error).string();
}

CWinApp::CWinApp() {
  if (g_app)
    qFatal("a program has one application object");
  g_app = this;
}

CWinApp::~CWinApp() {
  if (g_app == this)
    g_app = nullptr;
}

CWinApp* AfxGetApp() { return g_app; }

QString AfxGetAppName() {
  if (g_app && !g_app->m_pszAppName.isEmpty())
    return g_app->m_pszAppName;
  return DeriveAppNames(ExecutablePath()).appName;
}

CDialog* AfxGetMainWnd() { return g_app ? g_app->m_pMainWnd : nullptr; }

int AfxMessageBox(const QString& text, BoxIcon icon) {
  CDialog* main = AfxGetMainWnd();
  return RunMessageBox(main ? main->Window() : nullptr, text, std::nullopt, icon);
}

void CWinApp::OnHelp() {
  // The dialog in front answers: a modal box over the panel has its own help.
  QWidget* front = QApplication::activeModalWidget();
  if (!front)
    front = QApplication::focusWidget();
  if (!front)
    front = QApplication::activeWindow();
  CDialog* dialog = CDialog::FromWidget(front);
  if (!dialog)
    dialog = m_pMainWnd;
  if (dialog)
    WinHelp(dialog->HelpContext());
}

void CWinApp::WinHelp(unsigned context) {
  // Linux has no viewer that opens such a file at a context; when a help file is there, the
  // desktop's own handler for it is the nearest, and the context cannot be passed on.
  (void)context;
  if (QFileInfo::exists(m_pszHelpFilePath) &&
      QProcess::startDetached(QStringLiteral("xdg-open"), {m_pszHelpFilePath}))
    return;
  AfxMessageBox(texts::kFailedToLaunchHelp, BoxIcon::Exclamation);
}

int AfxWinMain(int argc, char** argv) {
  CWinApp* app = AfxGetApp();
  if (!app)
    qFatal("no application object");
  const AppNames names = DeriveAppNames(ExecutablePath());
  app->m_pszAppName = names.appName;
  app->m_pszHelpFilePath = names.helpFile;

  QStringList arguments;
  for (int i = 0; i < argc; ++i)
    arguments.push_back(QString::fromLocal8Bit(argv[i]));
  if (const std::optional<int> exitCode = app->ParseCommandLine(arguments))
    return *exitCode;

  if (!HasDisplay()) {
    NoDisplay();
    return 1;
  }
  const QtMessageHandler previous = qInstallMessageHandler(StartupMessages);
  // A window this small gains nothing from X shared memory, and with it every paint waits on a
  // round trip to the X server. The operator's own setting stands; programs started later
  // (the help viewer) get the environment as it was.
  const bool noShm = !qEnvironmentVariableIsSet("QT_XCB_NO_MITSHM") && qputenv("QT_XCB_NO_MITSHM", "1");
  QApplication toolkit(argc, argv);
  if (noShm)
    qunsetenv("QT_XCB_NO_MITSHM");
  qInstallMessageHandler(previous);

  int exitCode = 0;
  if (app->InitInstance())
    exitCode = toolkit.exec();
  const int exitInstanceCode = app->ExitInstance();
  return exitCode ? exitCode : exitInstanceCode;
}

} // namespace framework
