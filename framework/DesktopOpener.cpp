#include "framework/DesktopOpener.h"

#include "framework/FrameworkTexts.h"

#include <QCoreApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>

#include <vector>

namespace framework {
namespace {

// Why the handler did not show the file, from how it ended; its exit statuses are xdg-open's.
QString WhyNotShown(const QString& program, QProcess::ExitStatus status, int code) {
  if (status == QProcess::CrashExit)
    return texts::Tr(texts::kHandlerSignalled).arg(program).arg(code);
  const char* meaning = nullptr;
  switch (code) {
  case 1:
    meaning = texts::kHandlerStatus1;
    break;
  case 2:
    meaning = texts::kHandlerStatus2;
    break;
  case 3:
    meaning = texts::kHandlerStatus3;
    break;
  case 4:
    meaning = texts::kHandlerStatus4;
    break;
  default:
    return texts::Tr(texts::kHandlerStatus).arg(program).arg(code);
  }
  return texts::Tr(texts::kHandlerStatusMeaning).arg(program).arg(code).arg(texts::Tr(meaning));
}

QString WhyNotStarted(const QString& program, const QString& error) {
  if (QStandardPaths::findExecutable(program).isEmpty())
    return texts::Tr(texts::kHandlerMissing).arg(program);
  return texts::Tr(texts::kHandlerNotStarted).arg(program, error);
}

// One opening: the handler's process, and whether its outcome is known yet. It belongs to the
// application, so that it is there to hear the exit however long that takes.
class Opening final : public QProcess {
public:
  Opening(const QString& path, std::function<void(const DesktopOutcome&)> settled,
          const DesktopHandler& handler)
      : QProcess(QCoreApplication::instance()), settled_(std::move(settled)) {
    setProgram(handler.program);
    setArguments({path});
    setStandardInputFile(QProcess::nullDevice());
    // Its complaints (and a browser's) go where the program's own go, for the operator to read.
    setProcessChannelMode(QProcess::ForwardedChannels);
    connect(this, &QProcess::finished, this, [this](int code, QProcess::ExitStatus status) {
      if (status == QProcess::NormalExit && code == 0)
        Settle({true, {}});
      else
        Settle({false, WhyNotShown(program(), status, code)});
      deleteLater();
    });
    connect(this, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
      if (error != QProcess::FailedToStart)
        return; // a crash comes with finished() as well
      Settle({false, WhyNotStarted(program(), errorString())});
      deleteLater();
    });
    settledTimer_.setSingleShot(true);
    connect(&settledTimer_, &QTimer::timeout, this, [this] { Settle({true, {}}); });
    settledTimer_.start(handler.settled);
    // Emitted before the application deletes its children, this among them.
    connect(QCoreApplication::instance(), &QObject::destroyed, this, &Opening::LetGo);
    start();
  }

  // The application goes: a handler still running (a browser the operator reads the guide in)
  // is let go, neither killed nor heard from again; deleting a running QProcess would kill it,
  // and its exit would then open a box while the toolkit is going down. Kept where it can still
  // be reached until the program has ended.
  void LetGo() {
    known_ = true;
    settledTimer_.stop();
    if (state() == QProcess::NotRunning || !parent())
      return; // deleted with the application, or let go already
    disconnect();
    QObject::disconnect(parent(), nullptr, this, nullptr);
    setParent(nullptr);
    static auto* letGo = new std::vector<Opening*>;
    letGo->push_back(this);
  }

private:
  void Settle(const DesktopOutcome& outcome) {
    if (known_)
      return;
    known_ = true;
    settledTimer_.stop();
    settled_(outcome);
  }

  std::function<void(const DesktopOutcome&)> settled_;
  QTimer settledTimer_;
  bool known_ = false;
};

} // namespace

void OpenWithDesktop(const QString& path, std::function<void(const DesktopOutcome&)> settled,
                     const DesktopHandler& handler) {
  new Opening(path, std::move(settled), handler);
}

void LetGoOfDesktopHandlers() {
  if (QCoreApplication* app = QCoreApplication::instance())
    for (QProcess* process : app->findChildren<QProcess*>(Qt::FindDirectChildrenOnly))
      if (auto* opening = dynamic_cast<Opening*>(process))
        opening->LetGo();
}

} // namespace framework
