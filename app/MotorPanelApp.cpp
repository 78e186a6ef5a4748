/*
 * Connects the command line, the port and the panel. ParseCommandLine stores the options in
 * members or returns an exit status; InitInstance then opens the output those members select and
 * runs the panel as a modal dialog. The two openers here return a writer even when refused: a
 * DroppingPortWriter with the message, so the panel still appears and can say why. They are held
 * as functions, which lets a caller of the other constructors replace them. ParseCommandLine has
 * to run before InitInstance, or the options have no effect.
 */
#include "app/MotorPanelApp.h"

#include "app/CommandLine.h"
#include "app/GpioMessages.h"
#include "app/Help.h"
#include "app/PortMessages.h"
#include "app/RemoteCall.h"
#include "framework/Ids.h"
#include "framework/PlainText.h"
#include "panel/MotorPanelDlg.h"
#include "panel/RemoteControl.h"
#include "res/Resources.h"
#include "res/Texts.h"
#include "res/TranslationPaths.h"
#include "res/version.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>

#include <cstdio>

namespace ravelin {
namespace {

// Where the catalogues of translations lie from the program's folder: in the build tree, and
// as installed.
QStringList CatalogueFolders(const std::string& executablePath) {
  // Both folders are returned whether or not they exist, the build tree's first.
  const QDir folder = QFileInfo(QString::fromStdString(executablePath)).absoluteDir();
  QStringList folders;
  for (const char* relative : {res::kTranslationsInBuildTree, res::kTranslationsInstalled})
    folders.push_back(QDir::cleanPath(folder.absoluteFilePath(QString::fromUtf8(relative))));
  return folders;
}

} // namespace

OpenedPort OpenLptPort(const PortLocation& location) {
  auto opened = PpdevPort::Open(location);
  if (auto* port = std::get_if<std::unique_ptr<PpdevPort>>(&opened))
    return {std::move(*port), std::nullopt, {}};
  // The message may span several lines and goes to the panel that way; standard error gets it
  // flattened to one. It is printed before the return statement moves it away.
  std::string message = DescribeRefusal(std::get<PortRefusal>(opened));
  std::fprintf(stderr, "%s: %s\n", qPrintable(framework::AfxGetAppName()),
               qPrintable(framework::OneLine(QString::fromStdString(message))));
  return {std::make_unique<DroppingPortWriter>(), std::move(message), {}};
}

OpenedPort OpenGpioLines(const GpioLocation& location) {
  // The coil names are filled in before the port is opened, so a refused panel can label its coils
  // too.
  CoilOutputs outputs{true, {}};
  // As typed, until the chip names them: an offset as one, a name as it stands.
  for (int k = 0; k < kCoilLines; ++k) {
    const std::string& typed = location.choice.lines[std::size_t(k)];
    // Nine digits at most keep the number within unsigned: 999999999 fits, while ten digits could
    // exceed 4294967295. So "17" is labelled as an offset, and "1234567890" or an empty string is
    // treated as a name.
    const bool offset = !typed.empty() && typed.size() < 10 &&
                        typed.find_first_not_of("0123456789") == std::string::npos;
    outputs.gpioLines[std::size_t(k)] =
        offset ? GpioLineLabel({unsigned(std::stoul(typed)), {}, {}, false}).toStdString()
               : framework::Printable(typed, 20);
  }
  auto opened = GpioPort::Open(location);
  if (auto* port = std::get_if<std::unique_ptr<GpioPort>>(&opened)) {
    // Named as the chip names them, where it does.
    const auto resolved = ResolveGpio(location);
    // If the chip cannot be looked up again, the names as typed stay; the port is open all the
    // same.
    if (const auto* found = std::get_if<GpioResolved>(&resolved))
      for (int k = 0; k < kCoilLines; ++k) {
        const unsigned offset = (*port)->Offsets()[std::size_t(k)];
        // The list is indexed by offset, so an offset beyond its end keeps the typed name.
        if (offset < found->lines.size())
          outputs.gpioLines[std::size_t(k)] = GpioLineLabel(found->lines[offset]).toStdString();
      }
    return {std::move(*port), std::nullopt, std::move(outputs)};
  }
  std::string message = DescribeGpioRefusal(std::get<GpioRefusal>(opened));
  std::fprintf(stderr, "%s: %s\n", qPrintable(framework::AfxGetAppName()),
               qPrintable(framework::OneLine(QString::fromStdString(message))));
  return {std::make_unique<DroppingPortWriter>(), std::move(message), std::move(outputs)};
}

const CMotorPanelApp::Row CMotorPanelApp::kCommandMap[] = {
    Row::Command(framework::ID_HELP, &CMotorPanelApp::OnHelp),
};

// The real program's locations, and the tests' that only swap the port, are made in place, not
// from default arguments: GCC 12 warns, wrongly, that a moved-from temporary's strings may be
// used uninitialized.
CMotorPanelApp::CMotorPanelApp()
    : openPort_(OpenLptPort), openGpio_(OpenGpioLines), gpioSystem_(RealGpioSystem()) {
  Install();
}

CMotorPanelApp::CMotorPanelApp(PortOpener openPort)
    : openPort_(std::move(openPort)), openGpio_(OpenGpioLines), gpioSystem_(RealGpioSystem()) {
  Install();
}

CMotorPanelApp::CMotorPanelApp(PortOpener openPort, PortLocation location, GpioOpener openGpio,
                               GpioLocation gpio, GpioSystem& gpioSystem)
    : openPort_(std::move(openPort)), location_(std::move(location)),
      openGpio_(std::move(openGpio)), gpioLocation_(std::move(gpio)), gpioSystem_(gpioSystem) {
  Install();
}

// Called from each constructor, so texts and translations are set up before ParseCommandLine words
// a refusal. The Qt setters used here are static and need no application object.
void CMotorPanelApp::Install() {
  res::InstallResources();
  InstallHelp(*this);
  SetTranslations(QString::fromUtf8(res::kTranslationCatalogue),
                  CatalogueFolders(framework::ExecutablePath()), res::CatalogueSums());
  QCoreApplication::setApplicationVersion(res::kVersion);
  // Lets the desktop match the window to its entry, and so to its icon.
  QGuiApplication::setDesktopFileName(res::kDesktopId);
}

// An empty result means go on and start the panel; a number is the exit status to end with.
std::optional<int> CMotorPanelApp::ParseCommandLine(const QStringList& arguments) {
  const QString appName = framework::AfxGetAppName();
  // The usage line shows the command as it was typed: ravelin, or Ravelin.
  QString command = arguments.isEmpty() ? QString() : QFileInfo(arguments.front()).fileName();
  // "/usr/bin/ravelin" gives "ravelin". No arguments, or a path that ends in a slash, leave
  // nothing, and the application's name is used.
  if (command.isEmpty())
    command = appName;
  CommandLine read = ReadCommandLine(arguments, location_, command, gpioLocation_, gpioSystem_);
  if (const auto* run = std::get_if<RunPanel>(&read)) {
    location_.port = run->port;
    // Decides which opener InitInstance calls; the chosen lines are copied only when there are
    // some.
    gpio_ = run->gpio.has_value();
    if (run->gpio)
      gpioLocation_.choice = *run->gpio;
    motorView_ = {run->openMotorView, run->stepsPerRev};
    remote_ = run->remote;
    verbose_ = run->verbose;
    return std::nullopt;
  }
  // No panel is opened on this path: the call's own result becomes the exit status.
  if (const auto* call = std::get_if<CallRemote>(&read))
    return CallRemotePanel(*call, command);
  const auto& end = std::get<EndProgram>(read);
  std::fputs(qPrintable(end.out), stdout);
  if (!end.error.isEmpty())
    std::fprintf(stderr, "%s: %s\n", qPrintable(appName), qPrintable(end.error));
  return end.exitStatus;
}

bool CMotorPanelApp::InitInstance() {
  // The port is found and claimed before the panel appears; nothing is written to it.
  OpenedPort port = gpio_ ? openGpio_(gpioLocation_) : openPort_(location_);
  {
    // Stays empty when the port was refused, since a DroppingPortWriter matches neither cast.
    QString device;
    if (const auto* ppdev = dynamic_cast<const PpdevPort*>(port.writer.get()))
      device = QString::fromStdString(ppdev->Device().string());
    else if (const auto* gpio = dynamic_cast<const GpioPort*>(port.writer.get()))
      device = QString::fromStdString(gpio->Chip().device.string());
    // The panel works on the writer by reference, so port is declared outside this block and
    // outlives it. remote is declared after the panel and is therefore destroyed before it.
    CMotorPanelDlg panel(*port.writer, std::move(port.refusal), motorView_,
                         std::move(port.outputs));
    // Opt-in; refused, the panel runs as without it, and says why.
    std::optional<RemoteControl> remote;
    if (remote_) {
      remote.emplace(panel, device);
      // A problem returned by Register means failure; the object is dropped and the panel goes on
      // without remote control.
      if (const auto problem = remote->Register()) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(framework::AfxGetAppName()),
                     qPrintable(framework::OneLine(*problem)));
        remote.reset();
      }
    }
    // verbose_ is captured by value, so the callback does not depend on this object. Without
    // --verbose the outcome goes unreported here.
    panel.AskForRealtime([verbose = verbose_](StepPriority priority, const QString& refusal) {
      if (!verbose)
        return;
      // A refusal text matters only when neither realtime way succeeded; if it is empty, the plain
      // not-realtime text is used.
      const QString said =
          priority == StepPriority::RealtimeByLimit   ? res::Text(res::kStepsRealtimeByLimit)
          : priority == StepPriority::RealtimeByRtkit ? res::Text(res::kStepsRealtimeByRtkit)
          : refusal.isEmpty()
              ? res::Text(res::kStepsNotRealtime)
              : res::Text(res::kStepsRefusedByRtkit).arg(framework::OneLine(refusal));
      std::fprintf(stderr, "%s: %s\n", qPrintable(framework::AfxGetAppName()), qPrintable(said));
    });
    SetMainWnd(&panel);
    panel.DoModal();
    // Cleared before the block ends, or the application would keep a pointer to a destroyed panel.
    SetMainWnd(nullptr);
  }
  // By the MFC convention false means that no main loop follows: DoModal has already run the whole
  // session.
  return false;
}

// Wraps the bare id in an event so that kCommandMap can be searched; the result is what the
// dispatch returns.
bool CMotorPanelApp::OnCommand(unsigned id) {
  framework::Event command{framework::Msg::Command, id};
  return framework::DispatchEventMap<CMotorPanelApp>(*this, kCommandMap, command);
}

} // namespace ravelin
