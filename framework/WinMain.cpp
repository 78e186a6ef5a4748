#include "framework/WinMain.h"

#include "framework/App.h"
#include "framework/DescriptorReserve.h"
#include "framework/DesktopOpener.h"
#include "framework/FrameworkTexts.h"
#include "framework/KeyRepeat.h"
#include "framework/PlainText.h"
#include "framework/Platform.h"
#include "framework/StartupFailure.h"
#include "framework/Translation.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <unistd.h>

namespace framework {
namespace {

bool HasDisplay() {
  for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"}) {
    const char* value = std::getenv(name);
    if (value && *value)
      return true;
  }
  return false;
}

// What the platform plugin said while the toolkit started: the reason, if it cannot start.
QStringList g_platformMessages;

// While the toolkit starts: a window system that cannot be had is one plain line and an exit,
// not the toolkit's abort and a core dump. Its platform messages are kept for that line.
void StartupMessages(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (type == QtFatalMsg) {
    const QString line = StartupFailureLine(AfxGetAppName(), g_platformMessages, message);
    std::fprintf(stderr, "%s\n", qPrintable(line));
    std::fflush(stderr);
    ::_exit(1);
  }
  if (context.category && QByteArray(context.category).startsWith("qt.qpa")) {
    g_platformMessages.push_back(message);
    return;
  }
  // Qt's words can carry the environment's values.
  std::fprintf(stderr, "%s\n", qPrintable(OneLine(message)));
}

} // namespace

int AfxWinMain(int argc, char** argv) {
  // Before anything is said: the system's texts are in the user's language from the first.
  UseUserLocale();
  CWinApp* app = AfxGetApp();
  if (!app)
    qFatal("no application object");
  const AppNames names = DeriveAppNames(ExecutablePath());
  AfxSetAppName(names.appName);
  // The toolkit names the window's class after it too, not after the command that was typed (a
  // link such as a lower-case name): the desktop matches the window to its entry by it.
  QCoreApplication::setApplicationName(names.appName);
  if (app->HelpFilePath().isEmpty())
    app->SetHelpFilePath(names.helpFile);

  if (!app->TranslationName().isEmpty())
    LoadTranslations(app->TranslationName(), app->TranslationFolders(), MessagesLocale(),
                     app->KnownCatalogues());

  QStringList arguments;
  for (int i = 0; i < argc; ++i)
    arguments.push_back(QString::fromLocal8Bit(argv[i]));
  if (const std::optional<int> exitCode = app->ParseCommandLine(arguments))
    return *exitCode;

  if (!HasDisplay()) {
    std::fprintf(stderr, "%s: %s\n", qPrintable(AfxGetAppName()),
                 qPrintable(texts::Tr(texts::kNoDisplay)));
    return 1;
  }
  // Known before the toolkit starts and before the program takes anything (the port).
  if (const auto few = TooFewDescriptors()) {
    const QString line = texts::Tr(texts::kTooFewDescriptors).arg(few->limit).arg(few->needed);
    std::fprintf(stderr, "%s: %s\n", qPrintable(AfxGetAppName()), qPrintable(line));
    return 1;
  }
  const QtMessageHandler previous = qInstallMessageHandler(StartupMessages);
  // A window this small gains nothing from X shared memory, and with it every paint waits on a
  // round trip to the X server. The operator's own setting stands. Set while the program has
  // one thread, and left so: taking it out again once the toolkit runs its threads would race
  // with their reads of the environment. Programs started later (the help viewer) inherit it;
  // it only changes how a Qt program on X11 hands its images to the server.
  ::setenv("QT_XCB_NO_MITSHM", "1", /*overwrite=*/0);
  QApplication toolkit(argc, argv);
  qInstallMessageHandler(previous);
  // A held F1 asks for help once, not at every repeat.
  KeyRepeatFilter helpKeyRepeats(Qt::Key_F1);
  toolkit.installEventFilter(&helpKeyRepeats);
  g_platformMessages.clear();
  InstallTranslations();

  int exitCode = 0;
  if (app->InitInstance())
    exitCode = toolkit.exec();
  // Nothing is opened once the program ends, and a guide still open stays open.
  LetGoOfDesktopHandlers();
  const int exitInstanceCode = app->ExitInstance();
  return EndBeforeToolkitTeardown(exitCode ? exitCode : exitInstanceCode);
}

} // namespace framework
