// Help: each dialog's context names a section of the user's guide, the guide is found where the
// build and the installation put it, and F1 hands the desktop the guide at that section - or
// says "Failed to launch help." when there is nothing to open or nothing to open it with.
#include "res/Help.h"

#include "ModalBoxes.h"

#include "framework/App.h"

#include <gtest/gtest.h>

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QObject>
#include <QTemporaryDir>
#include <QUrl>

#include <string>
#include <vector>

namespace ravelin {
namespace {

using testing::ModalBoxes;
using testing::SeenBox;

QString ReadFile(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

TEST(HelpTopicsTest, EachDialogOpensItsOwnSectionOfTheGuide) {
  struct Row {
    unsigned context;
    const char* anchor;
  } expected[] = {
      {0x20066, "control-panel"}, // the panel, template 102
      {0x20064, "about-box"},     // the About box, template 100
      {0x20068, "motor-view"},    // the motor view, 104
  };
  const QString guide = ReadFile(QStringLiteral(RAVELIN_GUIDE_SOURCE));
  ASSERT_FALSE(guide.isEmpty()) << RAVELIN_GUIDE_SOURCE;
  ASSERT_EQ(std::size(res::kHelpTopics), std::size(expected));
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    SCOPED_TRACE(expected[i].anchor);
    EXPECT_EQ(res::kHelpTopics[i].context, expected[i].context);
    EXPECT_STREQ(res::kHelpTopics[i].anchor, expected[i].anchor);
    EXPECT_TRUE(guide.contains(QStringLiteral("id=\"%1\"").arg(expected[i].anchor)))
        << "docs/guide.html has no section #" << expected[i].anchor;
  }
}

// Lays out files under a temporary folder, as a build tree or an installation would.
class Layout {
public:
  void Add(const QString& relative) {
    const QString path = root_.filePath(relative);
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << qPrintable(path);
  }
  QString Path(const QString& relative) const { return QDir::cleanPath(root_.filePath(relative)); }

private:
  QTemporaryDir root_;
};

TEST(FindGuideTest, LooksBesideTheProgramThenInTheInstalledDocumentation) {
  struct Case {
    const char* name;
    std::vector<const char*> files;
    const char* program;
    const char* guide; // empty: none found
  } cases[] = {
      {"build tree", {"app/Ravelin", "app/doc/guide.html"}, "app/Ravelin", "app/doc/guide.html"},
      {"installed", {"usr/bin/Ravelin", "usr/share/doc/ravelin/guide.html"}, "usr/bin/Ravelin",
       "usr/share/doc/ravelin/guide.html"},
      {"both: the build tree's wins", {"bin/Ravelin", "bin/doc/guide.html", "share/doc/ravelin/guide.html"},
       "bin/Ravelin", "bin/doc/guide.html"},
      {"another program's documentation", {"usr/bin/Ravelin", "usr/share/doc/other/guide.html"},
       "usr/bin/Ravelin", ""},
      {"no guide", {"usr/bin/Ravelin"}, "usr/bin/Ravelin", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Layout layout;
    for (const char* file : c.files)
      layout.Add(QString::fromUtf8(file));
    const std::string program = layout.Path(QString::fromUtf8(c.program)).toStdString();
    const QString expected = *c.guide ? layout.Path(QString::fromUtf8(c.guide)) : QString();
    EXPECT_EQ(res::FindGuide(program), expected);
  }
}

TEST(FindGuideTest, FindsTheGuideTheBuildPutBesideTheProgram) {
  const QString guide = res::FindGuide(RAVELIN_PROGRAM);
  EXPECT_EQ(guide, QDir::cleanPath(QStringLiteral(RAVELIN_PROGRAM_DIR "/doc/guide.html")));
  EXPECT_EQ(ReadFile(guide), ReadFile(QStringLiteral(RAVELIN_GUIDE_SOURCE)));
}

// Takes the URLs the desktop would be asked to open, so that no test starts a browser.
class OpenedUrls : public QObject {
  Q_OBJECT
public:
  OpenedUrls() { QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "Open"); }
  ~OpenedUrls() override { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }
  std::vector<QUrl> urls;

public slots:
  void Open(const QUrl& url) { urls.push_back(url); }
};

class WinHelpTest : public ::testing::Test {
protected:
  WinHelpTest() {
    framework::AfxSetAppName(QStringLiteral("Ravelin"));
    app.SetHelpTopics(res::kHelpTopics);
    guide.Add(QStringLiteral("doc/guide.html"));
  }
  framework::CWinApp app;
  Layout guide;
  ModalBoxes boxes;
  const SeenBox failed{"Failed to launch help.", "Ravelin", QMessageBox::Warning};
};

TEST_F(WinHelpTest, OpensTheGuideAtTheSectionOfTheContext) {
  OpenedUrls opened;
  app.SetHelpFilePath(guide.Path(QStringLiteral("doc/guide.html")));
  const QString file = QUrl::fromLocalFile(app.HelpFilePath()).toString();
  struct Case {
    unsigned context;
    QString url;
  } cases[] = {
      {0x20066, file + "#control-panel"},
      {0x20064, file + "#about-box"},
      {0x20099, file}, // a context the guide has no section for: its start
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.context);
    opened.urls.clear();
    app.WinHelp(c.context);
    ASSERT_EQ(opened.urls.size(), 1u);
    EXPECT_EQ(opened.urls[0].toString(), c.url);
  }
  EXPECT_TRUE(boxes.seen.empty());
}

TEST_F(WinHelpTest, SaysSoWhenThereIsNoGuideToOpen) {
  OpenedUrls opened;
  for (const QString& missing : {QString(), guide.Path(QStringLiteral("Ravelin.HLP")),
                                 guide.Path(QStringLiteral("doc"))}) {
    SCOPED_TRACE(qPrintable(missing));
    app.SetHelpFilePath(missing);
    boxes.seen.clear();
    app.WinHelp(0x20066);
    EXPECT_EQ(boxes.seen, std::vector<SeenBox>{failed});
  }
  EXPECT_TRUE(opened.urls.empty());
}

TEST_F(WinHelpTest, SaysSoWhenNothingCanOpenTheGuide) {
  // Offscreen, the platform opens no documents: as a desktop without a handler for web pages.
  if (QGuiApplication::platformName() != QLatin1String("offscreen"))
    GTEST_SKIP() << "would start this desktop's browser";
  app.SetHelpFilePath(guide.Path(QStringLiteral("doc/guide.html")));
  app.WinHelp(0x20066);
  EXPECT_EQ(boxes.seen, std::vector<SeenBox>{failed});
}

} // namespace
} // namespace ravelin

#include "HelpTest.moc"
