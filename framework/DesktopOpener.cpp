#include "framework/DesktopOpener.h"

#include <QCoreApplication>
#include <QProcess>
#include <QTimer>

namespace framework {
namespace {

// One opening: the handler's process, and whether its outcome is known yet. It belongs to the
// application, so that it is there to hear the exit however long that takes.
class Opening final : public QProcess {
public:
  Opening(const QString& path, std::function<void()> failed, const DesktopHandler& handler)
      : QProcess(QCoreApplication::instance()), failed_(std::move(failed)) {
    setProgram(handler.program);
    setArguments({path});
    setStandardInputFile(QProcess::nullDevice());
    // Its complaints (and a browser's) go where the program's own go, for the operator to read.
    setProcessChannelMode(QProcess::ForwardedChannels);
    connect(this, &QProcess::finished, this, [this](int code, QProcess::ExitStatus status) {
      Settle(status == QProcess::NormalExit && code == 0);
      deleteLater();
    });
    connect(this, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
      if (error != QProcess::FailedToStart)
        return; // a crash comes with finished() as well
      Settle(false);
      deleteLater();
    });
    settledTimer_.setSingleShot(true);
    connect(&settledTimer_, &QTimer::timeout, this, [this] { Settle(true); });
    settledTimer_.start(handler.settled);
    start();
  }

private:
  void Settle(bool shown) {
    if (settled_)
      return;
    settled_ = true;
    settledTimer_.stop();
    if (!shown)
      failed_();
  }

  std::function<void()> failed_;
  QTimer settledTimer_;
  bool settled_ = false;
};

} // namespace

void OpenWithDesktop(const QString& path, std::function<void()> failed,
                     const DesktopHandler& handler) {
  new Opening(path, std::move(failed), handler);
}

} // namespace framework
