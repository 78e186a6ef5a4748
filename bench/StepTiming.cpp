// The step path as the user has it: the real panel, started as the program starts, shown in an
// X window (Xvfb, xcb) or offscreen, stepping through its own timer, measured against three
// programs that run at the same time: a bare timerfd loop (what the machine gives a plain
// process), a bare Qt window of the panel's size whose only work is a socket notifier on a
// timerfd (what the toolkit and an X server cost by themselves), and a plain Qt panel as a Qt
// developer would first write it (a QDialog with layouts, the same controls, a QTimer, a QLabel
// set and the byte written each tick). Each configuration runs in several rounds in shuffled
// order, once more with every core busy; the first second of each run is warm-up and not
// counted. It prints and asserts nothing.
//
// Every program is measured by the same instrument at the same point, its write: a time stamp,
// the time since the timer's scheduled expiry, the time since the event loop saw the timer
// (read to write), all into storage reserved beforehand; and the same application-wide event
// filter in every Qt program.
//
// Usage: ravelin_step_timing [--rounds=3] [--seconds=10] [--intervals=10,55,100]
//                            [--platforms=xcb,offscreen] [--loads=idle,busy,xstop] [--seed=N]
//                            [--compare=ANOTHER-BUILD-OF-THIS-PROGRAM]
// With --compare, the other build's panel runs beside in every run, on an X server of its own,
// and a last table sets this panel against it: a change measured in the same rounds.
// The same program is each of the measured processes: --role=panel|window|loop|qt.
#include "Proc.h"
#include "Timing.h"

#include "framework/App.h"
#include "framework/Ids.h"
#include "panel/MotorPanelDlg.h"
#include "res/Resources.h"
#include "res/resource.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QDialog>
#include <QElapsedTimer>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSocketNotifier>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/timerfd.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using namespace ravelin;
using bench::NowMs;

// The measured processes. Each prepares, says "ready WIDTH HEIGHT" on standard output, waits for
// a byte on standard input, then steps; at the end it prints its figures as "key value" lines.

std::string Option(int argc, char** argv, const std::string& name, const std::string& fallback) {
  const std::string prefix = "--" + name + "=";
  for (int i = 1; i < argc; ++i)
    if (std::strncmp(argv[i], prefix.c_str(), prefix.size()) == 0)
      return argv[i] + prefix.size();
  return fallback;
}

void Ready(int width, int height) {
  std::printf("ready %d %d\n", width, height);
  std::fflush(stdout);
  char go = 0;
  while (read(STDIN_FILENO, &go, 1) < 0 && errno == EINTR) {
  }
}

double Percentile(std::vector<double> v, double q) {
  if (v.empty())
    return 0;
  std::sort(v.begin(), v.end());
  return v[std::min(v.size() - 1, static_cast<std::size_t>(q * static_cast<double>(v.size())))];
}

// The counts over the measured steps: everything from the end of warm-up to the last step.
class Measure {
public:
  Measure(int argc, char** argv)
      : intervalMs_(std::stoi(Option(argc, argv, "interval", "10"))),
        warmup_(std::stoul(Option(argc, argv, "warmup", "100"))),
        periods_(std::stoul(Option(argc, argv, "periods", "1000"))),
        xServer_(std::stoi(Option(argc, argv, "xpid", "0"))) {
    // Nothing is allocated while stepping: the instrument costs every program the same.
    stamps_.reserve(warmup_ + periods_ + 16);
    readUs_.reserve(periods_ + 16);
    expiryUs_.reserve(periods_ + 16);
  }

  int IntervalMs() const { return intervalMs_; }
  bool Measuring() const { return measuring_; }
  void AddPaint() { paints_ += measuring_; }
  // The event loop hands the timer's event over at t.
  void Read(double t) { lastRead_ = t; }
  // The timerfd the program steps on, for the time since its scheduled expiry (a QTimer has
  // no schedule to read).
  void ScheduleOf(int timerFd) { timerFd_ = timerFd; }

  // The program writes its byte now; true at the last measured step.
  bool Write() {
    const double t = NowMs();
    double sinceExpiry = 0;
    if (timerFd_ >= 0) {
      itimerspec left{};
      if (timerfd_gettime(timerFd_, &left) == 0 && (left.it_value.tv_sec || left.it_value.tv_nsec))
        sinceExpiry = intervalMs_ - (static_cast<double>(left.it_value.tv_sec) * 1e3 +
                                     static_cast<double>(left.it_value.tv_nsec) / 1e6);
    }
    if (measuring_) {
      if (timerFd_ >= 0)
        expiryUs_.push_back(sinceExpiry * 1000);
      if (lastRead_ != usedRead_)
        readUs_.push_back((t - lastRead_) * 1000);
    }
    usedRead_ = lastRead_;
    return Step(t);
  }

  void Print() const {
    const double wall = wall1_ - wall0_;
    const double steps = static_cast<double>(periods_);
    std::printf("cpu %.4f\n", (self1_.cpuMs - self0_.cpuMs) / wall * 100);
    std::printf("xcpu %.4f\n", xServer_ ? (x1_.cpuMs - x0_.cpuMs) / wall * 100 : 0.0);
    std::printf("wake_main %.4f\n",
                static_cast<double>(self1_.mainSwitches - self0_.mainSwitches) / steps);
    std::printf("wake_xcb %.4f\n",
                static_cast<double>(self1_.xcbSwitches - self0_.xcbSwitches) / steps);
    std::printf("wake_other %.4f\n",
                static_cast<double>(self1_.otherSwitches - self0_.otherSwitches) / steps);
    std::printf("preempt_main %.4f\n",
                static_cast<double>(self1_.mainPreempted - self0_.mainPreempted) / steps);
    std::printf("wake_x %.4f\n", static_cast<double>(x1_.Switches() - x0_.Switches()) / steps);
    std::vector<double> errors;
    double shortest = 1e9;
    long merged = 0, underHalf = 0;
    for (std::size_t i = warmup_; i < stamps_.size() && i <= warmup_ + periods_ - 1; ++i) {
      const double period = stamps_[i] - stamps_[i - 1];
      errors.push_back(std::abs(period - intervalMs_));
      shortest = std::min(shortest, period);
      merged += std::max(0L, std::lround(period / intervalMs_) - 1);
      underHalf += period < intervalMs_ / 2.0;
    }
    std::printf("err_p50 %.4f\nerr_p99 %.4f\nshortest %.4f\nmerged %ld\nunder_half %ld\n",
                Percentile(errors, 0.5), Percentile(errors, 0.99), shortest, merged, underHalf);
    std::printf("read_p50 %.3f\nread_p99 %.3f\n", Percentile(readUs_, 0.5),
                Percentile(readUs_, 0.99));
    std::printf("expiry_p50 %.3f\nexpiry_p99 %.3f\n", Percentile(expiryUs_, 0.5),
                Percentile(expiryUs_, 0.99));
    std::printf("paints %.4f\n", static_cast<double>(paints_) / steps);
    std::fflush(stdout);
  }

private:
  bool Step(double t) {
    stamps_.push_back(t);
    if (stamps_.size() == warmup_) {
      x0_ = xServer_ ? bench::CountsOf(xServer_) : bench::ProcessCounts{};
      self0_ = bench::CountsOf(getpid());
      wall0_ = NowMs();
      measuring_ = true;
    } else if (measuring_ && stamps_.size() == warmup_ + periods_) {
      wall1_ = NowMs();
      self1_ = bench::CountsOf(getpid());
      x1_ = xServer_ ? bench::CountsOf(xServer_) : bench::ProcessCounts{};
      measuring_ = false;
      return true;
    }
    return false;
  }

  int intervalMs_;
  std::size_t warmup_, periods_;
  pid_t xServer_;
  std::vector<double> stamps_, readUs_, expiryUs_;
  double lastRead_ = 0, usedRead_ = 0;
  int timerFd_ = -1;
  long paints_ = 0;
  // Read by the GUI thread's paint count while the panel's step thread writes.
  std::atomic<bool> measuring_ = false;
  double wall0_ = 0, wall1_ = 0;
  bench::ProcessCounts self0_, self1_, x0_, x1_;
};

void WaitExposed(QWidget* w) {
  QElapsedTimer waited;
  waited.start();
  while (!(w->windowHandle() && w->windowHandle()->isExposed()) && waited.elapsed() < 5000)
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  // Let the first paints and the window manager's traffic settle.
  while (waited.elapsed() < 500)
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

// Installed application-wide in every Qt program alike. Sees each step begin: the event that
// makes a timer's socket notifier read its timerfd, or a QTimer's event, stamped before it is
// handled. Paint events are counted alongside.
class StepWatch final : public QObject {
public:
  // timers: false where the steps come from a thread of their own (the panel), whose timer the
  // event loop never sees; paints are counted all the same.
  explicit StepWatch(Measure& m, bool timers = true) : measure_(m), timers_(timers) {
    qApp->installEventFilter(this);
  }
  ~StepWatch() override { qApp->removeEventFilter(this); }
  void WatchTimer(const QObject* timer) { qtTimer_ = timer; }

protected:
  bool eventFilter(QObject* object, QEvent* event) override {
    if (event->type() == QEvent::SockAct && timers_) {
      const double t = NowMs();
      if (const int fd = TimerFdOf(object); fd >= 0) {
        measure_.Read(t);
        measure_.ScheduleOf(fd);
      }
    } else if (event->type() == QEvent::Timer) {
      const double t = NowMs();
      if (object == qtTimer_)
        measure_.Read(t);
    } else if (event->type() == QEvent::Paint) {
      measure_.AddPaint();
    }
    return false;
  }

private:
  int TimerFdOf(QObject* object) {
    auto [it, added] = timerFds_.try_emplace(object, -1);
    if (added) {
      if (auto* notifier = qobject_cast<QSocketNotifier*>(object)) {
        char link[64] = {};
        const std::string fd = "/proc/self/fd/" + std::to_string(notifier->socket());
        if (readlink(fd.c_str(), link, sizeof link - 1) > 0 && std::strstr(link, "timerfd"))
          it->second = static_cast<int>(notifier->socket());
      }
    }
    return it->second;
  }
  Measure& measure_;
  bool timers_;
  const QObject* qtTimer_ = nullptr;
  std::map<QObject*, int> timerFds_;
};

// The port as the instrument sees it: every program's write goes through Measure::Write.
class MeasuredPort final : public PortWriter {
public:
  MeasuredPort(Measure& m, std::function<void()> atEnd) : measure_(m), atEnd_(std::move(atEnd)) {}
  std::optional<PortError> Write(std::uint8_t) override {
    if (measure_.Write())
      atEnd_();
    return std::nullopt;
  }

private:
  Measure& measure_;
  std::function<void()> atEnd_;
};

// The panel, started through the framework as the program starts, run modally, shown.
class PanelRun final : public framework::CWinApp {
public:
  PanelRun(Measure& m, bool motorView) : measure_(m), motorView_(motorView) {}

  bool InitInstance() override {
    res::InstallResources();
    CMotorPanelDlg* shown = nullptr;
    // Written on the panel's step thread: the end is handed to the GUI thread.
    MeasuredPort port(measure_, [&] {
      QMetaObject::invokeMethod(
          qApp,
          [&] {
            shown->Item<QAbstractButton>(res::IDC_STOP)->click();
            shown->EndDialog(framework::IDOK);
          },
          Qt::QueuedConnection);
    });
    CMotorPanelDlg panel(port);
    shown = &panel;
    SetMainWnd(&panel);
    StepWatch watch(measure_, false);
    QTimer::singleShot(0, qApp, [&] {
      WaitExposed(panel.Window());
      if (motorView_)
        WaitExposed(panel.ShowMotorView());
      panel.Item<QLineEdit>(res::IDC_INTERVAL)->setText(QString::number(measure_.IntervalMs()));
      Ready(panel.Window()->width(), panel.Window()->height());
      panel.Item<QAbstractButton>(res::IDC_RUN)->click();
    });
    panel.DoModal();
    SetMainWnd(nullptr);
    return false;
  }

private:
  Measure& measure_;
  bool motorView_; // open and painting while it steps
};

int PanelRole(int argc, char** argv) {
  Measure measure(argc, argv);
  {
    PanelRun app(measure, Option(argc, argv, "view", "") == "open");
    framework::AfxWinMain(argc, argv);
  }
  measure.Print();
  return 0;
}

itimerspec Period(int intervalMs) {
  itimerspec spec{};
  spec.it_interval.tv_sec = intervalMs / 1000;
  spec.it_interval.tv_nsec = (intervalMs % 1000) * 1'000'000L;
  spec.it_value = spec.it_interval;
  return spec;
}

// A plain window of the panel's size: a socket notifier on a timerfd and nothing else.
int WindowRole(int argc, char** argv) {
  Measure measure(argc, argv);
  QApplication app(argc, argv);
  QWidget window;
  window.setFixedSize(std::stoi(Option(argc, argv, "width", "400")),
                      std::stoi(Option(argc, argv, "height", "300")));
  window.show();
  WaitExposed(&window);
  StepWatch watch(measure);
  MeasuredPort port(measure, [&] { app.quit(); });
  Ready(window.width(), window.height());
  const int fd = timerfd_create(CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC);
  const itimerspec spec = Period(measure.IntervalMs());
  QSocketNotifier notifier(fd, QSocketNotifier::Read);
  QObject::connect(&notifier, &QSocketNotifier::activated, [&] {
    std::uint64_t expiries = 0;
    if (read(fd, &expiries, sizeof expiries) == sizeof expiries)
      (void)port.Write(0);
  });
  timerfd_settime(fd, 0, &spec, nullptr);
  app.exec();
  close(fd);
  measure.Print();
  return 0;
}

int LoopRole(int argc, char** argv) {
  Measure measure(argc, argv);
  bool done = false;
  MeasuredPort port(measure, [&] { done = true; });
  Ready(0, 0);
  const int fd = timerfd_create(CLOCK_MONOTONIC, TFD_CLOEXEC);
  const itimerspec spec = Period(measure.IntervalMs());
  measure.ScheduleOf(fd);
  timerfd_settime(fd, 0, &spec, nullptr);
  while (!done) {
    std::uint64_t expiries = 0;
    if (read(fd, &expiries, sizeof expiries) == sizeof expiries) {
      measure.Read(NowMs());
      (void)port.Write(0);
    }
  }
  close(fd);
  measure.Print();
  return 0;
}

// The panel as a Qt developer would first write it: a QDialog with layouts, the same controls,
// a QTimer, and on each tick the next pattern into a QLabel and out to the port.
class PlainPanel final : public QDialog {
public:
  explicit PlainPanel(PortWriter& port) : port_(port) {
    setWindowTitle("Stepper Motor Drive Controller");
    auto* manual = new QGroupBox("Manual Port Control");
    auto* manualLayout = new QGridLayout(manual);
    manualLayout->addWidget(new QLabel("Port Bits:"), 0, 0, 1, 2);
    bits_ = new QLabel("0 0 0 0");
    manualLayout->addWidget(bits_, 0, 2, 1, 2);
    for (int bit = 3; bit >= 0; --bit) {
      auto* button = new QPushButton(QString::number(bit));
      button->setFixedWidth(28);
      connect(button, &QPushButton::clicked, this, [this, bit] { Show(byte_ ^ (1u << bit)); });
      manualLayout->addWidget(button, 1, 3 - bit);
    }
    auto* reset = new QPushButton("Reset");
    connect(reset, &QPushButton::clicked, this, [this] { Show(0); });
    auto* single = new QPushButton("Single Step");
    connect(single, &QPushButton::clicked, this, [this] { Tick(); });
    manualLayout->addWidget(reset, 2, 0, 1, 4);
    manualLayout->addWidget(single, 3, 0, 1, 4);

    auto* automatic = new QGroupBox("Automatic Control");
    auto* autoLayout = new QGridLayout(automatic);
    half_ = new QRadioButton("Half Step");
    auto* full = new QRadioButton("Full Step");
    full->setChecked(true);
    auto* modes = new QButtonGroup(this);
    modes->addButton(half_);
    modes->addButton(full);
    forward_ = new QRadioButton("Forward");
    auto* reverse = new QRadioButton("Reverse");
    forward_->setChecked(true);
    auto* directions = new QButtonGroup(this);
    directions->addButton(forward_);
    directions->addButton(reverse);
    autoLayout->addWidget(half_, 0, 0);
    autoLayout->addWidget(full, 0, 1);
    autoLayout->addWidget(forward_, 1, 0);
    autoLayout->addWidget(reverse, 1, 1);
    autoLayout->addWidget(new QLabel("Timer Interval (ms):"), 2, 0);
    interval_ = new QLineEdit("55");
    interval_->setValidator(new QIntValidator(10, 1000, interval_));
    autoLayout->addWidget(interval_, 2, 1);
    auto* run = new QPushButton("Run Motor");
    auto* stop = new QPushButton("Stop Motor");
    connect(run, &QPushButton::clicked, this, [this] { timer_.start(interval_->text().toInt()); });
    connect(stop, &QPushButton::clicked, this, [this] { timer_.stop(); });
    autoLayout->addWidget(run, 3, 0);
    autoLayout->addWidget(stop, 3, 1);

    auto* close = new QPushButton("Close");
    close->setDefault(true);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    auto* side = new QVBoxLayout;
    side->addWidget(close);
    side->addStretch();
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(manual);
    layout->addWidget(automatic);
    layout->addLayout(side);
    connect(&timer_, &QTimer::timeout, this, [this] { Tick(); });
  }

  QLineEdit* Interval() const { return interval_; }
  const QTimer& Timer() const { return timer_; }
  void Run() { timer_.start(interval_->text().toInt()); }
  void Stop() { timer_.stop(); }

private:
  void Tick() {
    const bool halfStep = half_->isChecked();
    const int row = forward_->isChecked() ? 0 : 1;
    const int length = halfStep ? kHalfStepLength : kFullStepLength;
    index_ = (index_ + 1) % length;
    Show(halfStep ? HALF_STEP_TABLE[row][index_] : FULL_STEP_TABLE[row][index_]);
  }
  void Show(unsigned byte) {
    byte_ = byte & 0x0f;
    bits_->setText(QString("%1 %2 %3 %4")
                       .arg(byte_ >> 3 & 1)
                       .arg(byte_ >> 2 & 1)
                       .arg(byte_ >> 1 & 1)
                       .arg(byte_ & 1));
    (void)port_.Write(static_cast<std::uint8_t>(byte_));
  }

  PortWriter& port_;
  QLabel* bits_;
  QRadioButton* half_;
  QRadioButton* forward_;
  QLineEdit* interval_;
  QTimer timer_;
  unsigned byte_ = 0;
  int index_ = -1;
};

int QtRole(int argc, char** argv) {
  Measure measure(argc, argv);
  QApplication app(argc, argv);
  PlainPanel* shown = nullptr;
  MeasuredPort port(measure, [&] {
    shown->Stop();
    app.quit();
  });
  PlainPanel panel(port);
  shown = &panel;
  panel.show();
  WaitExposed(&panel);
  StepWatch watch(measure);
  watch.WatchTimer(&panel.Timer());
  panel.Interval()->setText(QString::number(measure.IntervalMs()));
  Ready(panel.width(), panel.height());
  panel.Run();
  app.exec();
  measure.Print();
  return 0;
}

// The driver: X servers, CPU burners, the four processes of each run, and the tables.

using Figures = std::map<std::string, double>;

struct Child {
  pid_t pid = -1;
  int in = -1;  // its standard input
  int out = -1; // its standard output
};

void DieWithParent() { prctl(PR_SET_PDEATHSIG, SIGKILL); }

// The program is this one unless another build is named (--compare).
Child Spawn(const std::vector<std::string>& args, const std::map<std::string, std::string>& env,
            const std::string& program = "/proc/self/exe") {
  int in[2], out[2];
  if (pipe2(in, O_CLOEXEC) != 0 || pipe2(out, O_CLOEXEC) != 0) {
    std::perror("pipe");
    std::exit(1);
  }
  const pid_t pid = fork();
  if (pid == 0) {
    DieWithParent();
    dup2(in[0], STDIN_FILENO);
    dup2(out[1], STDOUT_FILENO);
    for (const auto& [name, value] : env) {
      if (value.empty())
        unsetenv(name.c_str());
      else
        setenv(name.c_str(), value.c_str(), 1);
    }
    std::vector<char*> argv;
    for (const std::string& a : args)
      argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(program.c_str(), argv.data());
    _exit(127);
  }
  close(in[0]);
  close(out[1]);
  return {pid, in[1], out[0]};
}

// Reads until the text holds a line (or the end, for a whole answer); empty after the deadline.
bool ReadUntil(int fd, std::string& text, double deadlineMs, bool whole) {
  for (;;) {
    if (!whole && text.find('\n') != std::string::npos)
      return true;
    const double left = deadlineMs - NowMs();
    if (left <= 0)
      return false;
    pollfd p{fd, POLLIN, 0};
    if (poll(&p, 1, static_cast<int>(left) + 1) <= 0)
      continue;
    char buffer[4096];
    const ssize_t n = read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR)
      continue;
    if (n <= 0)
      return whole;
    text.append(buffer, static_cast<std::size_t>(n));
  }
}

Figures Parse(const std::string& text) {
  Figures f;
  std::istringstream lines(text);
  std::string key;
  double value = 0;
  while (lines >> key >> value)
    f[key] = value;
  return f;
}

struct XServer {
  pid_t pid = -1;
  std::string display;
};

XServer StartXvfb() {
  int fds[2];
  if (pipe(fds) != 0)
    return {};
  const pid_t pid = fork();
  if (pid == 0) {
    DieWithParent();
    close(fds[0]);
    const int null = open("/dev/null", O_WRONLY);
    dup2(null, STDERR_FILENO);
    const std::string fd = std::to_string(fds[1]);
    execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1024x768x24", "-nolisten",
           "tcp", "-noreset", static_cast<char*>(nullptr));
    _exit(127);
  }
  close(fds[1]);
  std::string text;
  ReadUntil(fds[0], text, NowMs() + 10000, false);
  close(fds[0]);
  if (text.empty()) {
    std::fprintf(stderr, "Xvfb did not start\n");
    std::exit(1);
  }
  return {pid, ":" + text.substr(0, text.find('\n'))};
}

void Stop(pid_t pid) {
  if (pid <= 0)
    return;
  kill(pid, SIGKILL);
  waitpid(pid, nullptr, 0);
}

// One spinning process per core, started and stopped by the driver.
class Burners {
public:
  void Start() {
    const long cores = sysconf(_SC_NPROCESSORS_ONLN);
    for (long i = 0; i < cores; ++i) {
      const pid_t pid = fork();
      if (pid == 0) {
        DieWithParent();
        volatile unsigned long n = 0;
        for (;;)
          n = n + 1;
      }
      pids_.push_back(pid);
    }
    usleep(200'000);
  }
  void StopAll() {
    for (pid_t pid : pids_)
      Stop(pid);
    pids_.clear();
  }

private:
  std::vector<pid_t> pids_;
};

struct Config {
  std::string platform; // xcb or offscreen
  int intervalMs;
  bool busy;
  bool xStopped = false; // every X server stopped (SIGSTOP) for kXStopSeconds while measuring
  std::string Name() const {
    return platform + " " + std::to_string(intervalMs) + " ms" + (busy ? " busy" : "") +
           (xStopped ? " X stopped" : "");
  }
};

struct RunResult {
  Figures panel, window, loop, qt;
  Figures compared; // the other build's panel, with --compare
  Figures viewed;   // this panel with its motor view open, with --motor-view
  bool ok = false;
};

// The X servers of a run: one for each window, so that each one's X CPU is its own.
struct Servers {
  XServer panel, window, qt, compared, viewed;
};

constexpr double kXStopSeconds = 10;
constexpr double kXStopAfterSeconds = 1.5; // from the start: just after the warm-up

RunResult RunOnce(const Config& c, double seconds, const Servers& xs, const std::string& compare,
                  bool motorView, const std::string& runtimeDir) {
  // The whole stop lies within the measured steps.
  if (c.xStopped)
    seconds = std::max(seconds, kXStopAfterSeconds + kXStopSeconds + 2);
  const int warmup = std::max(20, 1000 / c.intervalMs);
  const int periods = std::max(50, static_cast<int>(seconds * 1000 / c.intervalMs));
  const double deadline = NowMs() + (warmup + periods) * c.intervalMs * 3.0 + 30000;
  auto args = [&](const std::string& role, const XServer* x) {
    std::vector<std::string> a{
        "ravelin_step_timing", "--role=" + role, "--interval=" + std::to_string(c.intervalMs),
        "--warmup=" + std::to_string(warmup), "--periods=" + std::to_string(periods)};
    if (x && c.platform == "xcb")
      a.push_back("--xpid=" + std::to_string(x->pid));
    return a;
  };
  auto env = [&](const XServer& x) {
    std::map<std::string, std::string> e{
        {"QT_QPA_PLATFORM", c.platform}, {"WAYLAND_DISPLAY", ""}, {"XDG_RUNTIME_DIR", runtimeDir}};
    if (c.platform == "xcb")
      e["DISPLAY"] = x.display;
    return e;
  };
  RunResult r;
  std::vector<Child> children;
  std::string readyLine;
  auto started = [&](Child child) {
    children.push_back(child);
    readyLine.clear();
    return ReadUntil(child.out, readyLine, deadline, false);
  };
  // The panel first: the bare window takes its size.
  if (started(Spawn(args("panel", &xs.panel), env(xs.panel)))) {
    int width = 0, height = 0;
    std::sscanf(readyLine.c_str(), "ready %d %d", &width, &height);
    auto windowArgs = args("window", &xs.window);
    windowArgs.push_back("--width=" + std::to_string(width));
    windowArgs.push_back("--height=" + std::to_string(height));
    if (started(Spawn(windowArgs, env(xs.window))) &&
        started(Spawn(args("qt", &xs.qt), env(xs.qt))) &&
        started(Spawn(args("loop", nullptr), {})) &&
        (compare.empty() ||
         started(Spawn(args("panel", &xs.compared), env(xs.compared), compare))) &&
        (!motorView || [&] {
          auto viewArgs = args("panel", &xs.viewed);
          viewArgs.push_back("--view=open");
          return started(Spawn(viewArgs, env(xs.viewed)));
        }())) {
      for (const Child& child : children)
        (void)!write(child.in, "g", 1);
      if (c.xStopped && c.platform == "xcb") {
        usleep(static_cast<useconds_t>(kXStopAfterSeconds * 1e6));
        for (const XServer* x : {&xs.panel, &xs.window, &xs.qt, &xs.compared, &xs.viewed})
          if (x->pid > 0)
            kill(x->pid, SIGSTOP);
        usleep(static_cast<useconds_t>(kXStopSeconds * 1e6));
        for (const XServer* x : {&xs.panel, &xs.window, &xs.qt, &xs.compared, &xs.viewed})
          if (x->pid > 0)
            kill(x->pid, SIGCONT);
      }
      std::vector<std::string> answers(children.size());
      r.ok = true;
      for (std::size_t i = 0; i < children.size(); ++i)
        r.ok = ReadUntil(children[i].out, answers[i], deadline, true) && r.ok;
      r.panel = Parse(answers[0]);
      r.window = Parse(answers[1]);
      r.qt = Parse(answers[2]);
      r.loop = Parse(answers[3]);
      if (!compare.empty())
        r.compared = Parse(answers[4]);
      if (motorView)
        r.viewed = Parse(answers.back());
      r.ok = r.ok && r.panel.count("paints") && r.window.count("paints") && r.qt.count("paints") &&
             r.loop.count("paints") && (compare.empty() || r.compared.count("paints")) &&
             (!motorView || r.viewed.count("paints"));
    }
  }
  for (const Child& child : children) {
    close(child.in);
    close(child.out);
    int status = 0;
    if (waitpid(child.pid, &status, WNOHANG) == 0)
      Stop(child.pid);
  }
  if (!r.ok)
    std::fprintf(stderr, "  %s: a process did not answer; run left out\n", c.Name().c_str());
  return r;
}

struct Spread {
  double median = 0, low = 0, high = 0;
};

Spread SpreadOf(std::vector<double> v) {
  if (v.empty())
    return {};
  std::sort(v.begin(), v.end());
  const std::size_t n = v.size();
  const double median = n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
  return {median, v.front(), v.back()};
}

std::string Show(const Spread& s, int decimals, bool spread = true) {
  char text[96];
  if (spread)
    std::snprintf(text, sizeof text, "%.*f [%.*f-%.*f]", decimals, s.median, decimals, s.low,
                  decimals, s.high);
  else
    std::snprintf(text, sizeof text, "%.*f", decimals, s.median);
  return text;
}

std::vector<std::string> Split(const std::string& list) {
  std::vector<std::string> items;
  std::istringstream in(list);
  for (std::string item; std::getline(in, item, ',');)
    if (!item.empty())
      items.push_back(item);
  return items;
}

void PrintTables(const std::vector<Config>& configs,
                 const std::map<std::string, std::vector<RunResult>>& results) {
  using Who = const Figures RunResult::*;
  auto column = [&](const std::vector<RunResult>& runs, auto value) {
    std::vector<double> v;
    for (const RunResult& r : runs)
      v.push_back(value(r));
    return SpreadOf(v);
  };
  auto ratio = [](Who a, Who b) {
    return [a, b](const RunResult& r) {
      const double below = (r.*b).at("cpu") + (r.*b).at("xcpu");
      return below > 0 ? ((r.*a).at("cpu") + (r.*a).at("xcpu")) / below : 0.0;
    };
  };
  std::printf(
      "\nThe panel (medians over rounds, [lowest-highest]); CPU in %% of one core (+ its X "
      "server's); wake-ups are voluntary context switches per step, preemptions of the main thread "
      "apart; expiry->write from the timer's "
      "scheduled expiry, read->write from the event loop's handing over\n");
  std::printf("%-18s %-20s %-20s %-20s %-20s %-34s %-18s %-16s %-18s\n", "configuration",
              "CPU Ravelin", "CPU X server", "(R+X)/(window+X)", "(R+X)/(plainQt+X)",
              "wake main/xcb/other/X (preempted)", "expiry->write us", "read->write us",
              "p99 |err| p/loop");
  for (const Config& c : configs) {
    const auto it = results.find(c.Name());
    if (it == results.end() || it->second.empty())
      continue;
    const auto& runs = it->second;
    auto median = [&](Who who, const char* key) {
      return column(runs, [who, key](const RunResult& r) { return (r.*who).at(key); }).median;
    };
    const auto cpu = column(runs, [](const RunResult& r) { return r.panel.at("cpu"); });
    const auto xcpu = column(runs, [](const RunResult& r) { return r.panel.at("xcpu"); });
    const auto toWindow = column(runs, ratio(&RunResult::panel, &RunResult::window));
    const auto toQt = column(runs, ratio(&RunResult::panel, &RunResult::qt));
    const auto errRatio = column(runs, [](const RunResult& r) {
      return r.loop.at("err_p99") > 0 ? r.panel.at("err_p99") / r.loop.at("err_p99") : 0.0;
    });
    const Who p = &RunResult::panel;
    char wakes[64], expiry[48], read[48];
    std::snprintf(wakes, sizeof wakes, "%.2f/%.2f/%.2f/%.2f (%.2f)", median(p, "wake_main"),
                  median(p, "wake_xcb"), median(p, "wake_other"), median(p, "wake_x"),
                  median(p, "preempt_main"));
    std::snprintf(expiry, sizeof expiry, "%.1f/%.1f", median(p, "expiry_p50"),
                  median(p, "expiry_p99"));
    std::snprintf(read, sizeof read, "%.1f/%.1f", median(p, "read_p50"), median(p, "read_p99"));
    std::printf("%-18s %-20s %-20s %-20s %-20s %-34s %-18s %-16s %-18s\n", c.Name().c_str(),
                Show(cpu, 3).c_str(), Show(xcpu, 3).c_str(), Show(toWindow, 2).c_str(),
                Show(toQt, 2).c_str(), wakes, expiry, read, Show(errRatio, 2).c_str());
  }

  std::printf("\nThe others and the periods (medians over rounds; merged and <half: the panel's "
              "totals over rounds); CPU %% / X CPU %%, wake-ups main/X per step, expiry->write us "
              "p50/p99 (r: read->write)\n");
  std::printf("%-18s %-30s %-36s %-22s %-28s %-12s %-6s %-6s %-5s %-10s\n", "configuration",
              "bare window", "plain Qt panel", "bare loop", "p99 |err| ms p/loop/win/qt",
              "shortest p/l", "merged", "<half", "runs", "paints p/qt");
  for (const Config& c : configs) {
    const auto it = results.find(c.Name());
    if (it == results.end() || it->second.empty())
      continue;
    const auto& runs = it->second;
    auto median = [&](Who who, const char* key) {
      return column(runs, [who, key](const RunResult& r) { return (r.*who).at(key); }).median;
    };
    auto lowest = [&](Who who, const char* key) {
      return column(runs, [who, key](const RunResult& r) { return (r.*who).at(key); }).low;
    };
    double merged = 0, underHalf = 0;
    for (const RunResult& r : runs) {
      merged += r.panel.at("merged");
      underHalf += r.panel.at("under_half");
    }
    const Who w = &RunResult::window, q = &RunResult::qt, l = &RunResult::loop,
              p = &RunResult::panel;
    char window[64], qt[80], loop[48], err[64], shortest[48], paints[32];
    std::snprintf(window, sizeof window, "%.3f/%.3f, %.2f/%.2f, %.0f/%.0f", median(w, "cpu"),
                  median(w, "xcpu"), median(w, "wake_main"), median(w, "wake_x"),
                  median(w, "expiry_p50"), median(w, "expiry_p99"));
    // A coarse QTimer keeps no schedule that could be read: its read to write instead.
    std::snprintf(qt, sizeof qt, "%.3f/%.3f, %.2f/%.2f, r %.0f/%.0f", median(q, "cpu"),
                  median(q, "xcpu"), median(q, "wake_main"), median(q, "wake_x"),
                  median(q, "read_p50"), median(q, "read_p99"));
    std::snprintf(loop, sizeof loop, "%.4f, %.0f/%.0f", median(l, "cpu"), median(l, "expiry_p50"),
                  median(l, "expiry_p99"));
    std::snprintf(err, sizeof err, "%.3f/%.3f/%.3f/%.3f", median(p, "err_p99"),
                  median(l, "err_p99"), median(w, "err_p99"), median(q, "err_p99"));
    std::snprintf(shortest, sizeof shortest, "%.2f/%.2f", lowest(p, "shortest"),
                  lowest(l, "shortest"));
    std::snprintf(paints, sizeof paints, "%.2f/%.2f", median(p, "paints"), median(q, "paints"));
    std::printf("%-18s %-30s %-36s %-22s %-28s %-12s %-6.0f %-6.0f %-5zu %-10s\n", c.Name().c_str(),
                window, qt, loop, err, shortest, merged, underHalf, runs.size(), paints);
  }
}

// mine against other in the same runs: the code before a change, or the panel without its view.
void PrintComparison(const std::vector<Config>& configs,
                     const std::map<std::string, std::vector<RunResult>>& results,
                     const std::string& title, const Figures RunResult::*mine,
                     const Figures RunResult::*other) {
  std::printf("\n%s in the same rounds (medians [lowest-highest])\n", title.c_str());
  std::printf("%-18s %-14s %-14s %-20s %-14s %-22s %-22s %-12s %-16s %-12s\n", "configuration",
              "CPU R/R0", "X CPU R/R0", "(R+X)/(R0+X)", "wake main", "read->write R | R0",
              "expiry->write R | R0", "paints", "p99 |err| ms R|R0", "merged R|R0");
  for (const Config& c : configs) {
    const auto it = results.find(c.Name());
    if (it == results.end() || it->second.empty())
      continue;
    const auto& runs = it->second;
    auto median = [&](const Figures RunResult::*who, const char* key) {
      std::vector<double> v;
      for (const RunResult& r : runs)
        v.push_back((r.*who).at(key));
      return SpreadOf(v).median;
    };
    std::vector<double> ratios;
    for (const RunResult& r : runs) {
      const double below = (r.*other).at("cpu") + (r.*other).at("xcpu");
      ratios.push_back(below > 0 ? ((r.*mine).at("cpu") + (r.*mine).at("xcpu")) / below : 0.0);
    }
    const auto p = mine, o = other;
    char cpu[48], xcpu[48], wake[32], read[48], expiry[48], paints[32];
    std::snprintf(cpu, sizeof cpu, "%.3f/%.3f", median(p, "cpu"), median(o, "cpu"));
    std::snprintf(xcpu, sizeof xcpu, "%.3f/%.3f", median(p, "xcpu"), median(o, "xcpu"));
    std::snprintf(wake, sizeof wake, "%.2f/%.2f", median(p, "wake_main"), median(o, "wake_main"));
    std::snprintf(read, sizeof read, "%.0f/%.0f | %.0f/%.0f", median(p, "read_p50"),
                  median(p, "read_p99"), median(o, "read_p50"), median(o, "read_p99"));
    std::snprintf(expiry, sizeof expiry, "%.0f/%.0f | %.0f/%.0f", median(p, "expiry_p50"),
                  median(p, "expiry_p99"), median(o, "expiry_p50"), median(o, "expiry_p99"));
    std::snprintf(paints, sizeof paints, "%.2f/%.2f", median(p, "paints"), median(o, "paints"));
    double merged = 0, mergedBefore = 0;
    for (const RunResult& r : runs) {
      merged += (r.*mine).at("merged");
      mergedBefore += (r.*other).at("merged");
    }
    char err[48], lost[32];
    std::snprintf(err, sizeof err, "%.3f|%.3f", median(p, "err_p99"), median(o, "err_p99"));
    std::snprintf(lost, sizeof lost, "%.0f|%.0f", merged, mergedBefore);
    std::printf("%-18s %-14s %-14s %-20s %-14s %-22s %-22s %-12s %-16s %-12s\n", c.Name().c_str(),
                cpu, xcpu, Show(SpreadOf(ratios), 2).c_str(), wake, read, expiry, paints, err,
                lost);
  }
}

int Driver(int argc, char** argv) {
  const int rounds = std::stoi(Option(argc, argv, "rounds", "3"));
  const double seconds = std::stod(Option(argc, argv, "seconds", "10"));
  const auto intervals = Split(Option(argc, argv, "intervals", "10,55,100"));
  const auto platforms = Split(Option(argc, argv, "platforms", "xcb,offscreen"));
  const auto loads = Split(Option(argc, argv, "loads", "idle,busy"));
  const unsigned seed = static_cast<unsigned>(
      std::stoul(Option(argc, argv, "seed", std::to_string(static_cast<unsigned>(NowMs())))));

  std::vector<Config> configs;
  for (const std::string& load : loads)
    for (const std::string& platform : platforms)
      for (const std::string& interval : intervals)
        if (load != "xstop" || platform == "xcb")
          configs.push_back({platform, std::stoi(interval), load == "busy", load == "xstop"});

  char runtimeTemplate[] = "/tmp/ravelin-bench-XXXXXX";
  const std::string runtimeDir = mkdtemp(runtimeTemplate) ? runtimeTemplate : "/tmp";
  const std::string compare = Option(argc, argv, "compare", "");
  // Each run also steps a panel with its motor view open, on an X server of its own.
  const bool motorView = Option(argc, argv, "motor-view", "1") == "1";
  Servers xs;
  if (std::find(platforms.begin(), platforms.end(), "xcb") != platforms.end()) {
    xs.panel = StartXvfb();
    xs.window = StartXvfb();
    xs.qt = StartXvfb();
    if (!compare.empty())
      xs.compared = StartXvfb();
    if (motorView)
      xs.viewed = StartXvfb();
  }
  std::printf("Step timing: %d rounds of %zu configurations in shuffled order (seed %u), %.0f s "
              "measured per run after warm-up (1 s, at least 20 periods), %ld cores\n",
              rounds, configs.size(), seed, seconds, sysconf(_SC_NPROCESSORS_ONLN));
  std::printf(
      "Each run: the panel (%s), a bare Qt window of its size, a plain Qt panel (QDialog, "
      "layouts, QTimer, QLabel) and a bare timerfd loop, at the same time; each window on an "
      "Xvfb of its own under xcb\n",
      "AfxWinMain, DoModal, its own timer");
  std::fflush(stdout);

  std::mt19937 random(seed);
  Burners burners;
  std::map<std::string, std::vector<RunResult>> results;
  for (int round = 0; round < rounds; ++round) {
    std::vector<Config> order = configs;
    std::shuffle(order.begin(), order.end(), random);
    for (const Config& c : order) {
      std::printf("  round %d: %s\n", round + 1, c.Name().c_str());
      std::fflush(stdout);
      if (c.busy)
        burners.Start();
      RunResult r = RunOnce(c, seconds, xs, compare, motorView, runtimeDir);
      burners.StopAll();
      if (r.ok)
        results[c.Name()].push_back(std::move(r));
    }
  }
  for (const XServer* x : {&xs.panel, &xs.window, &xs.qt, &xs.compared, &xs.viewed})
    Stop(x->pid);
  std::error_code ignored;
  std::filesystem::remove_all(runtimeDir, ignored);
  PrintTables(configs, results);
  if (!compare.empty())
    PrintComparison(configs, results, "This panel (R) against " + compare + " (R0)",
                    &RunResult::panel, &RunResult::compared);
  if (motorView)
    PrintComparison(configs, results,
                    "The panel with its motor view open (R) against the panel alone (R0)",
                    &RunResult::viewed, &RunResult::panel);
  return 0;
}

} // namespace

int main(int argc, char** argv) {
  const std::string role = Option(argc, argv, "role", "");
  if (role == "panel")
    return PanelRole(argc, argv);
  if (role == "window")
    return WindowRole(argc, argv);
  if (role == "loop")
    return LoopRole(argc, argv);
  if (role == "qt")
    return QtRole(argc, argv);
  signal(SIGPIPE, SIG_IGN);
  return Driver(argc, argv);
}
