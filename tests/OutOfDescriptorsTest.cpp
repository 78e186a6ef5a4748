// The panel on a real X server with no file descriptor left: the box that says the timer could
// not be had must show, paint and close, and the panel must work on. Offscreen, nothing of this
// shows: the X connection is what needs descriptors to put up a new window.
#include "panel/MotorPanelDlg.h"

#include "DriveFakes.h"
#include "NoFreeDescriptors.h"

#include "res/Resources.h"
#include "res/resource.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace ravelin {
namespace {

// Counts the paint events of whatever it watches.
class PaintCount final : public QObject {
public:
  int paints = 0;

protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint)
      ++paints;
    return false;
  }
};

TEST(OutOfDescriptorsTest, TheTimerBoxPaintsAndClosesAndThePanelWorksOn) {
#if defined(__SANITIZE_ADDRESS__)
  // With no descriptor left, the sanitizers' own probes of memory fail and report a bad vptr.
  GTEST_SKIP() << "runs in the plain build only";
#endif
  testing::RecordingPort port;
  CMotorPanelDlg panel(port);
  ASSERT_TRUE(panel.Create());
  ASSERT_TRUE(QTest::qWaitForWindowExposed(panel.Window()));

  PaintCount boxPaints;
  QString text;
  bool answered = false;
  QElapsedTimer shown;
  QTimer poll;
  poll.setInterval(5);
  QObject::connect(&poll, &QTimer::timeout, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box || answered)
      return;
    if (!shown.isValid()) {
      box->installEventFilter(&boxPaints);
      text = box->text();
      shown.start();
    }
    // Answered once it has painted, or given up on after a while.
    if (boxPaints.paints > 0 || shown.elapsed() > 3000) {
      answered = true;
      box->button(QMessageBox::Ok)->click();
    }
  });
  poll.start();
  {
    testing::NoFreeDescriptors none; // none left for the step timer
    panel.Item<QPushButton>(res::IDC_RUN)->click();
  }
  EXPECT_TRUE(answered);
  EXPECT_EQ(text, "Could not allocate a timer");
  EXPECT_GT(boxPaints.paints, 0);
  EXPECT_FALSE(panel.GetDrive().State().running);

  panel.Item<QPushButton>(res::IDC_SINGLE_STEP)->click();
  EXPECT_EQ(port.bytes, std::vector<std::uint8_t>{3});
  panel.Item<QPushButton>(res::IDC_RUN)->click(); // with descriptors back, the timer starts
  EXPECT_TRUE(panel.GetDrive().State().running);
  EXPECT_TRUE(QTest::qWaitFor([&] { return port.bytes.size() >= 2; }, 5000));
}

} // namespace
} // namespace ravelin

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  ravelin::res::InstallResources();
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
