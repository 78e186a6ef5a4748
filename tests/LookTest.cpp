// How the panel looks on a desktop whose fonts and style differ from Qt's defaults: its
// controls keep the dialog's font, which follows a larger desktop font, and message boxes
// follow the desktop's dialog buttons.
#include "panel/MotorPanelDlg.h"

#include "DialogGeometry.h"
#include "DriveFakes.h"
#include "ModalBoxes.h"

#include "framework/Controls.h"
#include "framework/Dialog.h"
#include "framework/Look.h"
#include "res/Resources.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QGroupBox>
#include <QMessageBox>
#include <QProxyStyle>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleFactory>
#include <QStyleOptionGroupBox>
#include <QTest>

#include <algorithm>
#include <optional>
#include <vector>

namespace ravelin {
namespace {

// A desktop with a large font, and other faces for some kinds of widget, as a platform theme
// hands them to Qt.
class LargeDesktopFont {
public:
  LargeDesktopFont() {
    QFont large = saved_;
    large.setPointSize(16);
    QApplication::setFont(large);
    QFont odd(QStringLiteral("DejaVu Serif"), 16, QFont::Bold, true);
    for (const char* kind : {"QPushButton", "QRadioButton", "QLineEdit", "QGroupBox", "QLabel"})
      QApplication::setFont(odd, kind);
  }
  ~LargeDesktopFont() {
    // Setting the plain application font drops the fonts for kinds of widget as well.
    QApplication::setFont(saved_);
  }

private:
  const QFont saved_ = QApplication::font();
};

struct FontSeen {
  QString family;
  int pixelSize;
  bool bold;
  bool italic;
  bool operator==(const FontSeen&) const = default;
};

std::ostream& operator<<(std::ostream& out, const FontSeen& f) {
  return out << f.family.toStdString() << " " << f.pixelSize << "px" << (f.bold ? " bold" : "")
             << (f.italic ? " italic" : "");
}

FontSeen SeenOf(const QFont& font) {
  const QFontInfo info(font);
  return {info.family(), info.pixelSize(), info.bold(), info.italic()};
}

// The vertical middle of a group box's title, and the top line of its frame.
std::pair<int, int> TitleAndFrameLine(QGroupBox* box) {
  QStyleOptionGroupBox option;
  option.initFrom(box);
  option.text = box->title();
  option.lineWidth = 1;
  option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
  const QRect title =
      box->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, box);
  const QRect frame =
      box->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxFrame, box);
  return {title.center().y(), frame.top()};
}

TEST(DialogFont, EveryControlUsesTheDialogsFontWhateverTheDesktopsFont) {
  for (bool large : {false, true}) {
    std::optional<LargeDesktopFont> desktop;
    if (large)
      desktop.emplace();
    testing::RecordingPort port;
    CMotorPanelDlg dlg{port};
    ASSERT_TRUE(dlg.Create());
    const FontSeen dialog = SeenOf(dlg.Window()->font());
    EXPECT_FALSE(dialog.bold);
    for (auto* control : dlg.Window()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
      EXPECT_EQ(SeenOf(control->font()), dialog)
          << (large ? "large: " : "plain: ") << control->metaObject()->className();
    for (auto* box : dlg.Window()->findChildren<QGroupBox*>()) {
      // The title sits on the frame's top line, not above a frame that came loose.
      const auto [title, line] = TitleAndFrameLine(box);
      EXPECT_LE(std::abs(title - line), 2)
          << (large ? "large: " : "plain: ") << box->title().toStdString();
    }
  }
}

// The desktop's font size alone, as a platform theme or the user's QApplication font gives it.
class DesktopFontSize {
public:
  explicit DesktopFontSize(qreal points) {
    QFont font = saved_;
    font.setPointSizeF(points);
    QApplication::setFont(font);
  }
  ~DesktopFontSize() { QApplication::setFont(saved_); }

private:
  const QFont saved_ = QApplication::font();
};

// Whether each control's text fits inside it as drawn in the control's font.
void ExpectTextsFit(const framework::CDialog& dlg, qreal points) {
  for (const framework::Control& c : dlg.Controls().All()) {
    const QFontMetrics metrics(c.widget->font());
    const QString text = framework::WithoutMnemonics(framework::GetWindowText(c.widget));
    int room = c.widget->width();
    if (auto* radio = qobject_cast<QRadioButton*>(c.widget))
      room -= radio->style()->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, radio) +
              radio->style()->pixelMetric(QStyle::PM_RadioButtonLabelSpacing, nullptr, radio);
    else if (qobject_cast<QGroupBox*>(c.widget))
      room -= 6 + 2 * 2; // the title's inset and padding (GroupBoxStyleSheet)
    EXPECT_LE(metrics.horizontalAdvance(text), room) << points << " pt: " << text.toStdString();
    EXPECT_LE(metrics.height(), c.widget->height()) << points << " pt: " << text.toStdString();
  }
}

TEST(DialogFont, FollowsALargerDesktopFontAndTheLayoutGrowsInProportion) {
  const framework::DialogTemplate& panel = res::kControlPanelTemplate;
  struct Seen {
    qreal points;
    QSize window;
    QFontMetrics metrics;
  };
  std::vector<Seen> seen;
  for (qreal desktop : {6.0, 8.0, 18.0}) {
    DesktopFontSize size(desktop);
    testing::RecordingPort port;
    CMotorPanelDlg dlg{port};
    ASSERT_TRUE(dlg.Create());
    const QFont font = dlg.Window()->font();
    EXPECT_EQ(font.pointSizeF(), std::max<qreal>(desktop, panel.fontPointSize))
        << desktop << " pt on the desktop";
    // Every rectangle, the window's too, in units of the font in use: the layout as drawn.
    EXPECT_EQ(dlg.Window()->minimumSize(), testing::ExpectedPixels(panel.rect, font).size());
    for (const framework::Control& c : dlg.Controls().All()) {
      if (c.tmpl->kind != framework::ControlKind::StaticIcon) {
        EXPECT_EQ(c.widget->geometry(), testing::ExpectedPixels(c.tmpl->rect, font))
            << desktop << " pt: control " << c.tmpl->id;
      }
    }
    ExpectTextsFit(dlg, font.pointSizeF());
    seen.push_back({font.pointSizeF(), dlg.Window()->size(), QFontMetrics(font)});
  }
  // Smaller desktop fonts leave the template's; 18 pt grows the panel with its font.
  EXPECT_EQ(seen[0].window, seen[1].window);
  const QString letters = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
  const double across = double(seen[2].metrics.horizontalAdvance(letters)) /
                        seen[1].metrics.horizontalAdvance(letters);
  const double down = double(seen[2].metrics.height()) / seen[1].metrics.height();
  EXPECT_GT(across, 1.8);
  EXPECT_NEAR(seen[2].window.width(), seen[1].window.width() * across, 2);
  EXPECT_NEAR(seen[2].window.height(), seen[1].window.height() * down, 2);
}

// A style that asks for icons on dialog buttons, as Qt's fallback theme does under X11.
class IconsOnButtons final : public QProxyStyle {
public:
  explicit IconsOnButtons(bool icons)
      : QProxyStyle(QStyleFactory::create("fusion")), icons_(icons) {}
  int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                QStyleHintReturn* returned) const override {
    if (hint == SH_DialogButtonBox_ButtonsHaveIcons)
      return icons_;
    return QProxyStyle::styleHint(hint, option, widget, returned);
  }

private:
  bool icons_;
};

// Sets an environment variable for a while, or unsets it.
class ScopedEnv {
public:
  ScopedEnv(const char* name, const char* value)
      : name_(name), had_(qEnvironmentVariableIsSet(name)), old_(qgetenv(name)) {
    if (value)
      qputenv(name, value);
    else
      qunsetenv(name);
  }
  ~ScopedEnv() {
    if (had_)
      qputenv(name_, old_);
    else
      qunsetenv(name_);
  }

private:
  const char* name_;
  bool had_;
  QByteArray old_;
};

TEST(MessageBoxButtons, CarryIconsOnlyWhenTheDesktopsThemeAsksForThem) {
  struct Case {
    const char* desktop; // XDG_CURRENT_DESKTOP
    const char* theme;   // QT_QPA_PLATFORMTHEME
    bool styleAsks;
    bool icon;
  };
  const Case cases[] = {
      {nullptr, nullptr, true, false}, // a bare window manager: Qt's fallback theme
      {"openbox", nullptr, true, false}, {"GNOME", nullptr, false, false},
      {"KDE", nullptr, true, true}, // KDE's theme says what the user chose
      {"KDE", nullptr, false, false},    {nullptr, "qt6ct", true, true}, // a theme the user chose
      {nullptr, "generic", true, false},
  };
  const QString styleName = QApplication::style()->name();
  for (const Case& c : cases) {
    ScopedEnv desktop("XDG_CURRENT_DESKTOP", c.desktop);
    ScopedEnv theme("QT_QPA_PLATFORMTHEME", c.theme);
    QApplication::setStyle(new IconsOnButtons(c.styleAsks));
    std::optional<bool> hasIcon;
    testing::WhenShown([] { return qobject_cast<QMessageBox*>(QApplication::activeModalWidget()); },
                       [&](QWidget* w) {
                         QAbstractButton* ok =
                             static_cast<QMessageBox*>(w)->button(QMessageBox::Ok);
                         hasIcon = !ok->icon().isNull();
                         ok->click();
                       });
    framework::RunMessageBox(nullptr, "text", QStringLiteral("caption"),
                             framework::BoxIcon::Exclamation);
    ASSERT_TRUE(hasIcon.has_value());
    EXPECT_EQ(*hasIcon, c.icon) << (c.desktop ? c.desktop : "-") << " " << (c.theme ? c.theme : "-")
                                << (c.styleAsks ? " style asks" : "");
  }
  QApplication::setStyle(styleName);
}

} // namespace
} // namespace ravelin
