#include "panel/MotorViewPlacement.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

namespace ravelin {
namespace {

// The panel's frame as a window manager draws it, and its buttons in it: Close and Run/Stop at
// the right, the bits and Reset at the left.
constexpr QSize kPanel(562, 250);
QList<QRect> ButtonsOf(const QRect& panel) {
  const QPoint at = panel.topLeft();
  return {QRect(at + QPoint(470, 30), QSize(84, 26)), QRect(at + QPoint(300, 160), QSize(110, 26)),
          QRect(at + QPoint(420, 160), QSize(110, 26)), QRect(at + QPoint(20, 60), QSize(60, 24)),
          QRect(at + QPoint(20, 200), QSize(80, 26))};
}

QRect Centred(const QRect& work, QSize size) {
  return {work.topLeft() +
              QPoint((work.width() - size.width()) / 2, (work.height() - size.height()) / 2),
          size};
}

struct PlacementCase {
  const char* name;
  QList<QRect> work;
  std::optional<QPoint> panelAt; // none: centred on the first screen
  QSize view;
  bool pairCentred;
  std::optional<QPoint> was;
  bool panelMoves;              // to make room beside it
  bool clear;                   // the view covers none of the panel
  std::optional<QPoint> viewAt; // where the view's frame goes, when one place is right
  QSize minimum = {};           // the least the view may be made
  QSize sized = {};             // the view's size when it is made smaller
};

const QRect k1024(0, 0, 1024, 740); // the work areas: a panel at the bottom takes the rest
const QRect k1280(0, 0, 1280, 772);
const QRect k1366(0, 0, 1366, 740);
const QRect k1920(0, 0, 1920, 1052);
const QRect k1280At15(0, 0, 853, 515); // 1280x800 at scale 1.5, in logical pixels

// clang-format off
const PlacementCase kCases[] = {
    // Both fit side by side: at start the pair is centred, 62 + 562 + 8 + 330 + 62 = 1024.
    {"1024x768AtStartThePairIsCentred", {k1024}, {}, {330, 600}, true, {}, true, true,
     QPoint(632, 140)},
    // Opened later from the menu, with no room on either side: the panel makes room.
    {"1024x768LaterThePanelMakesRoom", {k1024}, {}, {330, 600}, false, {}, true, true,
     QPoint(632, 140)},
    {"1280x800BesideOnTheRight", {k1280}, {}, {330, 600}, false, {}, false, true,
     QPoint(359 + 562 + 8, 172)},
    {"1366x768BesideOnTheRight", {k1366}, {}, {330, 600}, false, {}, false, true,
     QPoint(402 + 562 + 8, 140)},
    {"1920x1080BesideOnTheRight", {k1920}, {}, {330, 600}, false, {}, false, true,
     QPoint(679 + 562 + 8, 401)},
    {"1920x1080AtStartThePairIsCentred", {k1920}, {}, {330, 600}, true, {}, true, true,
     QPoint(510 + 562 + 8, 401)},
    {"PanelAtTheRightEdgeGoesOnItsLeft", {k1920}, QPoint(1350, 300), {330, 600}, false, {}, false,
     true, QPoint(1350 - 8 - 330, 300)},
    {"TwoScreensBesideItOnTheNextScreen", {k1024, QRect(1024, 0, 1280, 800)}, QPoint(462, 100),
     {500, 600}, false, {}, false, true, QPoint(1032, 100)},
    {"TwoScreensNoRoomOnEitherThePairOnItsOwn", {k1024, QRect(1024, 0, 1280, 800)},
     QPoint(200, 100), {330, 600}, false, {}, true, true, {}},
    // Too narrow for both: over the panel where it covers least, never over a button.
    {"Scale1Point5On1280x800", {k1280At15}, {}, {330, 515}, false, {}, false, false, {}},
    {"Scale1Point5AtStart", {k1280At15}, {}, {330, 515}, true, {}, false, false, {}},
    // A shorter view finds a place clear of the buttons: below the panel, over its face.
    {"Scale1Point5AShortView", {k1280At15}, {}, {330, 300}, false, {}, false, false, {}},
    // Too big for beside or the pair, but a shorter view fits below the panel: it scrolls.
    {"MadeShorterBelowThePanel", {k1024}, QPoint(100, 50), {600, 700}, false, {}, false, true,
     QPoint(100, 308), QSize(600, 300), QSize(600, 432)},
    {"NotShorterThanItsLeast", {k1024}, QPoint(100, 50), {600, 700}, false, {}, false, false, {},
     QSize(600, 500)},
    // A wide panel (a big font) in the middle: it goes up to make room for the view below it.
    {"PanelUpViewShorterBelow", {k1024}, QPoint(139, 284), {484, 720}, false, {}, true, true,
     QPoint(139, 258), QSize(484, 300), QSize(484, 482)},
    // Left in the middle (a big font, a small screen), the panel left the view a strip.
    {"PanelUpWhereThatGivesHalfAsMuchAgain", {k1024}, {}, {484, 720}, false, {}, true, true,
     QPoint(231, 258), QSize(484, 170), QSize(484, 482)},
    {"ReopenedWhereItWasLeft", {k1920}, {}, {330, 600}, false, QPoint(40, 50), false, true,
     QPoint(40, 50)},
    {"NotWhereItWasIfThatCoversThePanel", {k1920}, {}, {330, 600}, false, QPoint(800, 300), false,
     true, QPoint(679 + 562 + 8, 401)},
    {"NotWhereItWasIfThatIsOffTheScreens", {k1920}, {}, {330, 600}, false, QPoint(1800, 50), false,
     true, QPoint(679 + 562 + 8, 401)},
};
// clang-format on

void PrintTo(const PlacementCase& c, std::ostream* os) { *os << c.name; }

class MotorViewPlacementTest : public ::testing::TestWithParam<PlacementCase> {};

TEST_P(MotorViewPlacementTest, NeverInThePanelsWay) {
  const PlacementCase& c = GetParam();
  MotorViewDesk desk;
  desk.workAreas = c.work;
  desk.panel = c.panelAt ? QRect(*c.panelAt, kPanel) : Centred(c.work.front(), kPanel);
  desk.view = c.view;
  desk.viewMinimum = c.minimum;
  desk.was = c.was;
  desk.pairCentred = c.pairCentred;
  desk.panelButtons = ButtonsOf(desk.panel);
  const MotorViewPlace place = PlaceMotorView(desk);
  const QRect panel(place.panel, kPanel);
  const QRect view(place.view, place.size);
  EXPECT_EQ(place.size, c.sized.isValid() ? c.sized : c.view);

  EXPECT_EQ(place.panel != desk.panel.topLeft(), c.panelMoves) << place.panel.x();
  const auto inside = [&](const QRect& r) {
    return std::any_of(c.work.begin(), c.work.end(), [&](const QRect& a) { return a.contains(r); });
  };
  EXPECT_TRUE(inside(view));
  EXPECT_TRUE(inside(panel));
  // No button covered where any place in the work area leaves them all clear.
  bool buttonsCanBeClear = c.clear;
  for (int x = 0; !buttonsCanBeClear && x + c.view.width() <= c.work.front().width(); x += 5)
    for (int y = 0; !buttonsCanBeClear && y + c.view.height() <= c.work.front().height(); y += 5)
      buttonsCanBeClear =
          std::none_of(desk.panelButtons.begin(), desk.panelButtons.end(),
                       [&](const QRect& b) { return b.intersects(QRect(QPoint(x, y), c.view)); });
  if (buttonsCanBeClear) {
    for (const QRect& button : ButtonsOf(panel))
      EXPECT_FALSE(view.intersects(button)) << "a button at " << button.x() << "," << button.y();
  }
  EXPECT_EQ(Covered(panel, view) == 0, c.clear) << Covered(panel, view);
  if (c.viewAt) {
    EXPECT_EQ(view.topLeft(), *c.viewAt) << view.x() << "," << view.y();
  }
  if (c.pairCentred && c.clear) {
    const QRect pair = panel.united(view);
    EXPECT_LE(std::abs(pair.center().x() - c.work.front().center().x()), 1);
  }
}

INSTANTIATE_TEST_SUITE_P(Desks, MotorViewPlacementTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Where nothing is clear, the least of the panel is covered: no other place in the work area
// covers less without covering a button.
TEST(MotorViewPlacementCoverTest, CoversLeastWhereItMustCover) {
  MotorViewDesk desk;
  desk.workAreas = {k1280At15};
  desk.panel = Centred(k1280At15, kPanel);
  desk.panelButtons = ButtonsOf(desk.panel);
  desk.view = {330, 515};
  const QRect placed(PlaceMotorView(desk).view, desk.view);
  const qint64 covered = Covered(desk.panel, placed);
  const auto overButton = [&](const QRect& r) {
    return std::any_of(desk.panelButtons.begin(), desk.panelButtons.end(),
                       [&](const QRect& b) { return b.intersects(r); });
  };
  const bool placedOverButton = overButton(placed);
  for (int x = 0; x + desk.view.width() <= k1280At15.width(); x += 7)
    for (int y = 0; y + desk.view.height() <= k1280At15.height(); y += 7) {
      const QRect r(QPoint(x, y), desk.view);
      if (overButton(r) == placedOverButton) {
        EXPECT_GE(Covered(desk.panel, r), covered) << x << "," << y;
      }
      if (placedOverButton) {
        EXPECT_TRUE(overButton(r)) << "clear of the buttons at " << x << "," << y;
      }
    }
}

// Made shorter it scrolls, and takes its scroll bar's width beside it rather than scrolling
// sideways too; never beyond the room, and not when it is left its height.
TEST(MotorViewPlacementScrollBarTest, AShorterViewIsWiderByItsBar) {
  // clang-format off
  struct {
    QRect work;
    QPoint panelAt;
    QSize view;
    QSize sized;
  } cases[] = {
      {k1024, {100, 50}, {600, 700}, {617, 432}},
      {k1024, {100, 50}, {1020, 700}, {1024, 432}}, // as wide as the screen allows
      {k1920, {679, 401}, {330, 600}, {330, 600}},  // beside, whole
  };
  // clang-format on
  for (const auto& c : cases) {
    MotorViewDesk desk;
    desk.workAreas = {c.work};
    desk.panel = QRect(c.panelAt, kPanel);
    desk.view = c.view;
    desk.viewMinimum = QSize(c.view.width(), 300);
    desk.scrollBar = 17;
    EXPECT_EQ(PlaceMotorView(desk).size, c.sized) << c.view.width() << "x" << c.view.height();
  }
}

} // namespace
} // namespace ravelin
