// The program's windows on the window system the tests run on: offscreen in the plain suite,
// and on a real Wayland compositor (weston) through tests/e2e/panel-under-wayland.sh. A request
// that a compositor ends the program for ends this test binary too.
#include "app/MotorPanelApp.h"
#include "panel/MotorPanelDlg.h"

#include "ModalBoxes.h"
#include "TestApp.h"

#include "framework/Platform.h"
#include "res/resource.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFont>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

// Sizes in failure messages as sizes.
inline void PrintTo(const QSize& size, std::ostream* os) {
  *os << size.width() << "x" << size.height();
}

namespace ravelin {
namespace {

using testing::TestApp;
using testing::WhenShown;
using testing::WindowTitled;

constexpr char kPanelTitle[] = "Stepper Motor Drive Controller";

bool OnWayland() { return QGuiApplication::platformName().startsWith("wayland"); }

QMessageBox* ModalBox() {
  auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
  return box && box->isVisible() ? box : nullptr;
}

// Long enough for the compositor's answer to come back, and then a frame drawn: a compositor
// checks a window against the state it configured when the window next draws.
void Settle() {
  QTest::qWait(100);
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->isVisible())
      w->repaint();
  QTest::qWait(100);
}

void PressOk(QWidget* box) {
  for (auto* button : box->findChildren<QPushButton*>())
    if (button->text().remove('&') == "OK")
      button->click();
}

// OK a while later, from the box's own loop: only a box still open by then is answered.
void PressOkLater(QWidget* box, bool& answered) {
  QTimer::singleShot(200, box, [box, &answered] {
    answered = true;
    PressOk(box);
  });
}

struct Request {
  const char* name;
  std::function<void(QWidget*)> ask;
  bool fullScreen;
};

// What the title bar's maximize button and a compositor's requests come to inside Qt.
const Request kRequests[] = {
    {"QWidget::showMaximized", [](QWidget* w) { w->showMaximized(); }, false},
    {"QWindow::showMaximized", [](QWidget* w) { w->windowHandle()->showMaximized(); }, false},
    {"QWindow::setWindowStates maximized",
     [](QWidget* w) { w->windowHandle()->setWindowStates(Qt::WindowMaximized); }, false},
    {"QWidget::showFullScreen", [](QWidget* w) { w->showFullScreen(); }, true},
    {"QWindow::setWindowStates full screen",
     [](QWidget* w) { w->windowHandle()->setWindowStates(Qt::WindowFullScreen); }, true},
};

// Every request on one window: it stays shown and usable. Under X11 and offscreen it keeps its
// size and is never left maximized; on Wayland it takes the compositor's size, never less than
// its own, with the panel's content at its own size in the middle, and its size comes back
// (under heavy load, at least its own, the content again in the middle).
void AskEverything(QWidget* window) {
  const QSize fixed = window->size();
  const auto children = window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
  auto content = [&children] {
    QRect all;
    for (QWidget* child : children)
      all |= child->geometry();
    return all;
  };
  const QRect placed = content();
  for (const Request& r : kRequests) {
    SCOPED_TRACE(r.name);
    r.ask(window);
    Settle();
    EXPECT_TRUE(window->isVisible());
    if (OnWayland()) {
      EXPECT_GE(window->width(), fixed.width());
      EXPECT_GE(window->height(), fixed.height());
      if (!window->layout()) {
        const QPoint middle((window->width() - fixed.width()) / 2,
                            (window->height() - fixed.height()) / 2);
        EXPECT_EQ(content(), placed.translated(middle));
      }
    } else {
      EXPECT_EQ(window->size(), fixed);
      EXPECT_FALSE(window->windowState() & Qt::WindowMaximized);
      EXPECT_FALSE(window->windowHandle()->windowStates() &
                   (Qt::WindowMaximized | Qt::WindowFullScreen));
    }
    window->showNormal();
    Settle();
    // The compositor's answer can take longer under load.
    (void)QTest::qWaitFor([&] { return window->size() == fixed && content() == placed; }, 5000);
    if (OnWayland() && window->size() != fixed) {
      // Under heavy load Qt 6.4 can take a size it saw while the states changed for the normal
      // one: the window is then as usable as in a size the compositor gave it.
      EXPECT_GE(window->width(), fixed.width()) << "back in the normal state";
      EXPECT_GE(window->height(), fixed.height()) << "back in the normal state";
      if (!window->layout()) {
        const QPoint middle((window->width() - fixed.width()) / 2,
                            (window->height() - fixed.height()) / 2);
        EXPECT_EQ(content(), placed.translated(middle)) << "back in the normal state";
      }
    } else {
      EXPECT_EQ(window->size(), fixed) << "back in the normal state";
      EXPECT_EQ(content(), placed) << "back in the normal state";
    }
  }
}

class PlatformTest : public ::testing::Test {};

TEST_F(PlatformTest, EveryWindowStaysUsableInEveryStateAndTheMotorRunsOn) {
  TestApp app;
  bool panelAsked = false, aboutAnswered = false, boxAnswered = false;
  WhenShown([] { return WindowTitled(kPanelTitle); },
            [&](QWidget* panel) {
              EXPECT_TRUE(QTest::qWaitForWindowExposed(panel));
              app.Panel().Item<QPushButton>(res::IDC_RUN)->click();
              AskEverything(panel);
              panelAsked = true;
              const auto stepped = app.written.size();
              EXPECT_TRUE(QTest::qWaitFor([&] { return app.written.size() > stepped + 2; }, 5000))
                  << "the motor stopped stepping";

              WhenShown([] { return WindowTitled("About Ravelin"); },
                        [&](QWidget* about) {
                          EXPECT_TRUE(QTest::qWaitForWindowExposed(about));
                          AskEverything(about);
                          PressOkLater(about, aboutAnswered);
                        });
              app.Panel().SendEvent({framework::Msg::SysCommand, res::IDM_ABOUT});

              WhenShown([] { return ModalBox(); },
                        [&](QWidget* box) {
                          EXPECT_TRUE(QTest::qWaitForWindowExposed(box));
                          AskEverything(box);
                          PressOkLater(box, boxAnswered);
                        });
              app.Panel().MessageBox("A box over the panel");

              app.Panel().Item<QPushButton>(res::IDC_STOP)->click();
              QTest::keyClick(panel->focusWidget(), Qt::Key_Escape);
            });
  EXPECT_FALSE(app.InitInstance());
  EXPECT_TRUE(panelAsked);
  // Answered after the requests, so still open then: a request never closes a box.
  EXPECT_TRUE(aboutAnswered);
  EXPECT_TRUE(boxAnswered);
}

// A compositor that has configured the maximized state ends the program when the next frame
// has another size, and Qt takes a configured size only up to the window's maximum: on Wayland a
// box has none at any moment the event loop could apply one in, even right after the box has
// fixed its size again as it lays itself out.
TEST_F(PlatformTest, OnWaylandABoxHasNoMaximumBetweenEvents) {
  if (!OnWayland())
    GTEST_SKIP() << "a Wayland compositor's rule";
  TestApp app;
  const QSize unbounded(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  int checked = 0;
  WhenShown([] { return WindowTitled(kPanelTitle); },
            [&](QWidget* panel) {
              EXPECT_EQ(panel->maximumSize(), unbounded) << "the panel";
              WhenShown(
                  [] { return ModalBox(); },
                  [&](QWidget* box) {
                    EXPECT_EQ(box->maximumSize(), unbounded) << "as shown";
                    const struct {
                      const char* name;
                      std::function<void()> cause;
                    } causes[] = {
                        {"laid out",
                         [box] {
                           QEvent request(QEvent::LayoutRequest);
                           QCoreApplication::sendEvent(box, &request);
                         }},
                        {"font changed", [box] { box->setFont(QFont(box->font().family(), 20)); }},
                        {"style changed",
                         [box] {
                           QEvent change(QEvent::StyleChange);
                           QCoreApplication::sendEvent(box, &change);
                         }},
                    };
                    for (const auto& c : causes) {
                      c.cause();
                      EXPECT_EQ(box->maximumSize(), unbounded) << c.name;
                      EXPECT_EQ(box->windowHandle()->maximumSize(), unbounded) << c.name;
                      QTest::qWait(50);
                      EXPECT_EQ(box->maximumSize(), unbounded) << c.name << ", then the event loop";
                      ++checked;
                    }
                    // Maximized, it keeps the compositor's size when it lays itself out again:
                    // shrunk to its own there and then, its next frame would leave the configured
                    // size.
                    box->showMaximized();
                    (void)QTest::qWaitFor([box] { return box->width() > box->minimumWidth(); },
                                          5000);
                    Settle();
                    const QSize given = box->size();
                    QEvent request(QEvent::LayoutRequest);
                    QCoreApplication::sendEvent(box, &request);
                    EXPECT_EQ(box->size(), given) << "laid out again while maximized";
                    Settle();
                    EXPECT_TRUE(box->isVisible());
                    PressOk(box);
                  });
              app.Panel().MessageBox("A box over the panel");
              QTest::keyClick(panel->focusWidget(), Qt::Key_Escape);
            });
  app.InitInstance();
  EXPECT_EQ(checked, 3);
}

// Every window, whatever its size (the motor view is resizable): asked to be maximized and full
// screen at once, it leaves full screen, as weston ends a client taken out of the maximized state
// with full screen left.
TEST_F(PlatformTest, OnWaylandEveryWindowLeavesFullScreenWhenMaximizedToo) {
  if (!OnWayland())
    GTEST_SKIP() << "a Wayland compositor's rule";
  TestApp app;
  std::vector<std::string> asked;
  auto askBoth = [&](QWidget* window, const char* what) {
    SCOPED_TRACE(what);
    window->setWindowState(Qt::WindowMaximized | Qt::WindowFullScreen);
    // The compositor may configure the two states one after the other: maximized alone first.
    auto maximizedAlone = [window] {
      return (window->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)) ==
             Qt::WindowMaximized;
    };
    (void)QTest::qWaitFor(maximizedAlone, 5000);
    Settle();
    QTest::qWait(300);
    EXPECT_TRUE(QTest::qWaitFor(maximizedAlone, 5000)) << "state " << window->windowState().toInt();
    window->showNormal();
    Settle();
    EXPECT_TRUE(window->isVisible());
    asked.push_back(what);
  };
  WhenShown([] { return WindowTitled(kPanelTitle); },
            [&](QWidget* panel) {
              askBoth(panel, "panel");
              WhenShown([] { return WindowTitled("Motor View"); },
                        [&, panel](QWidget* view) {
                          EXPECT_TRUE(QTest::qWaitForWindowExposed(view));
                          askBoth(view, "motor view");
                          view->close();
                          QTest::keyClick(panel, Qt::Key_Escape);
                        });
              app.Panel().SendEvent({framework::Msg::SysCommand, res::IDM_MOTOR_VIEW});
            });
  app.InitInstance();
  EXPECT_EQ(asked, (std::vector<std::string>{"panel", "motor view"}));
}

// A compositor places a box over its parent only when it knows the parent.
TEST_F(PlatformTest, EveryBoxBelongsToThePanel) {
  TestApp app("No parallel port at address 0x378 was found.");
  std::vector<std::string> owned;
  auto expectOverPanel = [&](QWidget* box, const char* what) {
    QWindow* panel = app.Panel().Window()->windowHandle();
    EXPECT_EQ(box->windowHandle()->transientParent(), panel) << what;
    if (box->windowHandle()->transientParent() == panel)
      owned.push_back(what);
  };
  WhenShown([] { return WindowTitled(kPanelTitle); },
            [&](QWidget* panel) {
              // The port notice comes first, once the panel is shown.
              bool noticed = false;
              WhenShown([] { return ModalBox(); },
                        [&](QWidget* notice) {
                          expectOverPanel(notice, "port notice");
                          noticed = true;
                          PressOk(notice);
                        });
              EXPECT_TRUE(QTest::qWaitFor([&] { return noticed; }, 5000));

              WhenShown([] { return ModalBox(); },
                        [&](QWidget* help) {
                          expectOverPanel(help, "help box");
                          PressOk(help);
                        });
              app.Panel().SendEvent({framework::Msg::Command, framework::ID_HELP}); // F1

              WhenShown(
                  [] { return WindowTitled("About Ravelin"); },
                  [&](QWidget* about) {
                    expectOverPanel(about, "About box");
                    WhenShown(
                        [] { return ModalBox(); },
                        [&](QWidget* box) {
                          EXPECT_EQ(box->windowHandle()->transientParent(), about->windowHandle())
                              << "box over the About box";
                          PressOk(box);
                        });
                    framework::CDialog::FromWidget(about)->MessageBox("A box over the About box");
                    PressOk(about);
                  });
              app.Panel().SendEvent({framework::Msg::SysCommand, res::IDM_ABOUT});
              QTest::keyClick(panel, Qt::Key_Escape);
            });
  app.InitInstance();
  EXPECT_EQ(owned, (std::vector<std::string>{"port notice", "help box", "About box"}));
}

// The window menu as shown: "Move" only where choosing it can move the window.
TEST_F(PlatformTest, TheWindowMenuOffersOnlyWhatWorksHere) {
  TestApp app;
  QStringList shown;
  WhenShown([] { return WindowTitled(kPanelTitle); },
            [&](QWidget* panel) {
              WhenShown([] { return QApplication::activePopupWidget(); },
                        [&](QWidget* popup) {
                          for (QAction* action : static_cast<QMenu*>(popup)->actions())
                            shown << (action->isSeparator() ? QStringLiteral("-") : action->text());
                          QTest::keyClick(popup, Qt::Key_Escape);
                        });
              QTest::keyClick(panel->focusWidget(), Qt::Key_F10, Qt::ShiftModifier);
              QTest::keyClick(panel->focusWidget(), Qt::Key_Escape);
            });
  app.InitInstance();
  const QStringList everywhere{"&Close", "-", "&About Ravelin...", "Show Mo&tor..."};
  const QStringList withMove = QStringList{"&Move", "-"} + everywhere;
  EXPECT_EQ(shown, framework::CanMoveFromMenu() ? withMove : everywhere);
  EXPECT_EQ(framework::CanMoveFromMenu(), !OnWayland());
}

} // namespace
} // namespace ravelin
