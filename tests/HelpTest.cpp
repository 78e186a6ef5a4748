// Help: each dialog's context names a section of the user's guide, the build makes each section
// a page of its own that takes the reader there, the guide is found where the build and the
// installation put it, and F1 hands the desktop that page - or says "Failed to launch help."
// when there is nothing to open.
#include "app/Help.h"
#include "res/HelpTopics.h"

#include "ModalBoxes.h"

#include "framework/App.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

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

// Where a browser goes from a page that sends it on at once (an HTML refresh), as it resolves it.
QString RefreshTarget(const QString& page) {
  static const QRegularExpression refresh(
      QStringLiteral("<meta http-equiv=\"refresh\" content=\"0; url=([^\"]+)\">"));
  const QRegularExpressionMatch match = refresh.match(ReadFile(page));
  return match.hasMatch() ? QFileInfo(page).dir().filePath(match.captured(1)) : QString();
}

TEST(HelpTopicsTest, EachDialogOpensAPageThatTakesTheReaderToItsSection) {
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
  const QString built = QStringLiteral(RAVELIN_PROGRAM_DIR "/doc/");
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    const QString anchor = QString::fromUtf8(expected[i].anchor);
    SCOPED_TRACE(expected[i].anchor);
    EXPECT_EQ(res::kHelpTopics[i].context, expected[i].context);
    EXPECT_EQ(res::kHelpTopics[i].anchor, anchor);
    EXPECT_TRUE(guide.contains(QStringLiteral("<section id=\"%1\">").arg(anchor)))
        << "docs/guide.html has no section #" << expected[i].anchor;
    // The page the build made for it, beside the guide, sends the browser on to the section.
    EXPECT_EQ(RefreshTarget(built + "guide-" + anchor + ".html"), built + "guide.html#" + anchor);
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
      {"installed",
       {"usr/bin/Ravelin", "usr/share/doc/ravelin/guide.html"},
       "usr/bin/Ravelin",
       "usr/share/doc/ravelin/guide.html"},
      {"both: the build tree's wins",
       {"bin/Ravelin", "bin/doc/guide.html", "share/doc/ravelin/guide.html"},
       "bin/Ravelin",
       "bin/doc/guide.html"},
      {"another program's documentation",
       {"usr/bin/Ravelin", "usr/share/doc/other/guide.html"},
       "usr/bin/Ravelin",
       ""},
      {"no guide", {"usr/bin/Ravelin"}, "usr/bin/Ravelin", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Layout layout;
    for (const char* file : c.files)
      layout.Add(QString::fromUtf8(file));
    const std::string program = layout.Path(QString::fromUtf8(c.program)).toStdString();
    const QString expected = *c.guide ? layout.Path(QString::fromUtf8(c.guide)) : QString();
    EXPECT_EQ(FindGuide(program), expected);
  }
}

TEST(FindGuideTest, FindsTheGuideTheBuildPutBesideTheProgram) {
  const QString guide = FindGuide(RAVELIN_PROGRAM);
  EXPECT_EQ(guide, QDir::cleanPath(QStringLiteral(RAVELIN_PROGRAM_DIR "/doc/guide.html")));
  EXPECT_EQ(ReadFile(guide), ReadFile(QStringLiteral(RAVELIN_GUIDE_SOURCE)));
}

TEST(HelpPageForTest, TheSectionsPageElseTheGuideElseNothing) {
  Layout layout;
  layout.Add(QStringLiteral("doc/guide.html"));
  layout.Add(QStringLiteral("doc/guide-control-panel.html"));
  const QString guide = layout.Path(QStringLiteral("doc/guide.html"));
  struct Case {
    const char* name;
    QString helpFile;
    unsigned context;
    QString page;
  } cases[] = {
      {"the panel: its section's page", guide, 0x20066,
       layout.Path(QStringLiteral("doc/guide-control-panel.html"))},
      {"the About box, whose page is missing: the guide", guide, 0x20064, guide},
      {"a context without a section: the guide", guide, 0x20099, guide},
      {"no help file", QString(), 0x20066, QString()},
      {"a help file that is not there", layout.Path(QStringLiteral("Ravelin.HLP")), 0x20066,
       QString()},
      {"a folder", layout.Path(QStringLiteral("doc")), 0x20066, QString()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(framework::HelpPageFor(c.helpFile, res::kHelpTopics, c.context), c.page);
  }
}

// The application with the desktop's part taken: the pages it would have opened.
class HelpApp final : public framework::CWinApp {
public:
  void OpenHelpPage(const QString& page) override {
    opened.push_back(page);
    HelpSettled({true, {}});
  }
  std::vector<QString> opened;
};

TEST(WinHelpTest, OpensThePageOfTheContextOrSaysItCannot) {
  framework::AfxSetAppName(QStringLiteral("Ravelin"));
  ModalBoxes boxes;
  HelpApp app;
  app.SetHelpTopics(res::kHelpTopics);
  app.SetHelpFilePath(QStringLiteral(RAVELIN_PROGRAM_DIR "/doc/guide.html"));
  app.WinHelp(0x20064);
  EXPECT_EQ(app.opened,
            std::vector<QString>{QDir::cleanPath(RAVELIN_PROGRAM_DIR "/doc/guide-about-box.html")});
  EXPECT_TRUE(boxes.seen.empty());

  app.opened.clear();
  app.SetHelpFilePath(QStringLiteral(RAVELIN_PROGRAM_DIR "/Ravelin.HLP"));
  app.WinHelp(0x20066);
  EXPECT_TRUE(app.opened.empty());
  const SeenBox failed{"Failed to launch help.\nThere is no help file at " RAVELIN_PROGRAM_DIR
                       "/Ravelin.HLP.",
                       "Ravelin", QMessageBox::Warning};
  EXPECT_EQ(boxes.seen, std::vector<SeenBox>{failed});
}

// F1 pressed again and again while xdg-open decides, and while its failure is on screen:
// one xdg-open, one box, saying why and where the guide is, on screen and on standard error.
TEST(WinHelpTest, OneRequestAtATimeAndOneBoxThatSaysWhyAndWhereTheGuideIs) {
  framework::AfxSetAppName(QStringLiteral("Ravelin"));
  QTemporaryDir bin;
  const QString started = bin.filePath(QStringLiteral("started"));
  {
    QFile standIn(bin.filePath(QStringLiteral("xdg-open")));
    ASSERT_TRUE(standIn.open(QIODevice::WriteOnly));
    standIn.write(QStringLiteral("#!/bin/sh\necho \"$1\" >> '%1'\nsleep 0.3\nexit 4\n")
                      .arg(started)
                      .toUtf8());
    standIn.setPermissions(QFile::ReadOwner | QFile::ExeOwner);
  }
  const QByteArray path = qgetenv("PATH");
  qputenv("PATH", bin.path().toUtf8() + ':' + path);
  const auto starts = [&] { return ReadFile(started).count(u'\n'); };

  ModalBoxes boxes;
  framework::CWinApp app;
  app.SetHelpTopics(res::kHelpTopics);
  const QString guide = QDir::cleanPath(RAVELIN_PROGRAM_DIR "/doc/guide.html");
  app.SetHelpFilePath(guide);
  boxes.keepOpenUntil = [&] {
    for (int i = 0; i < 20; ++i)
      app.WinHelp(0x20066); // under the box
    return true;
  };
  ::testing::internal::CaptureStderr();
  for (int i = 0; i < 20; ++i)
    app.WinHelp(0x20066);
  const bool told = QTest::qWaitFor([&] { return !boxes.seen.empty(); }, 10000);
  QTest::qWait(500); // time enough for a second xdg-open to end and a second box to come
  const std::string err = ::testing::internal::GetCapturedStderr();
  ASSERT_TRUE(told);
  EXPECT_EQ(starts(), 1);
  const QString why = "Failed to launch help.\nxdg-open ended with status 4: no program could "
                      "open the file.\nThe help file is " +
                      guide + ": a web browser can open it.";
  EXPECT_EQ(boxes.seen, (std::vector<SeenBox>{{why, "Ravelin", QMessageBox::Warning}}));
  // The offscreen platform may add lines of its own about the box.
  EXPECT_EQ(err.substr(0, err.find('\n')),
            "Ravelin: " + QString(why).replace(u'\n', u' ').toStdString());

  // Once answered, F1 asks again.
  app.WinHelp(0x20066);
  EXPECT_TRUE(QTest::qWaitFor([&] { return boxes.seen.size() == 2; }, 10000));
  EXPECT_EQ(starts(), 2);
  qputenv("PATH", path);
}

} // namespace
} // namespace ravelin
