// The program in German, as LANG=de_DE.UTF-8 gives it, and in English word for word as without
// any catalogue: the panel, its boxes, the About box, the system menu and the command line.
#include "app/CommandLine.h"
#include "app/PortMessages.h"
#include "panel/AboutBoxDlg.h"
#include "panel/MotorPanelDlg.h"
#include "panel/MotorView.h"

#include "DriveFakes.h"
#include "FakeParports.h"
#include "ModalBoxes.h"

#include "framework/AppNames.h"
#include "framework/Controls.h"
#include "framework/Translation.h"
#include "res/Resources.h"
#include "res/Texts.h"
#include "res/resource.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QLocale>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <random>
#include <utility>
#include <vector>

namespace ravelin {
namespace {

using namespace res;

// The texts of one language in one value, so that a run can be compared with kEnglish in a single
// EXPECT_EQ. The defaulted operator== takes in each field, and kEnglish fills the fields by
// position: a field added or moved here needs the same change there.
struct Shown {
  QString caption, run, groups, interval, intervalTip, menu, box;
  QString help, refusal, port;
  bool operator==(const Shown&) const = default;
};

// gtest finds this by argument-dependent lookup, so it must stay in the namespace of Shown. Only
// the first 60 characters of help are printed; a difference further on fails the test without
// showing in the message.
void PrintTo(const Shown& s, std::ostream* os) {
  *os << (QStringList{s.caption, s.run, s.groups, s.interval, s.intervalTip, s.menu, s.box,
                      s.help.left(60), s.refusal, s.port})
             .join(QStringLiteral(" | "))
             .toStdString();
}

// The language is state of the whole process, not of a dialog. Each test therefore calls Speak
// first and only then makes the dialogs whose texts it reads.
class TranslationTest : public ::testing::Test {
protected:
  // Runs even when an ASSERT has left the test early, so German never leaks into the next test.
  ~TranslationTest() override { Speak(QLocale::c()); }

  // As AfxWinMain does for the user's locale.
  static void Speak(const QLocale& locale) {
    framework::LoadTranslations(kTranslationCatalogue, {QStringLiteral(RAVELIN_TRANSLATIONS)},
                                locale, CatalogueSums());
    framework::InstallTranslations();
  }

  // What the operator reads: the panel, its system menu, a refused interval, the command line.
  Shown WhatIsShown() {
    // Collects in seen the box that the refused interval brings up below. Declared before the
    // dialog, it is destroyed after it.
    testing::ModalBoxes boxes;
    testing::RecordingPort port;
    CMotorPanelDlg dlg{port};
    EXPECT_TRUE(dlg.Create());
    Shown shown;
    shown.caption = dlg.Window()->windowTitle();
    shown.run = framework::GetWindowText(dlg.GetDlgItem(IDC_RUN));
    shown.groups = GroupTitles(dlg);
    shown.interval = dlg.GetDlgItem(IDC_INTERVAL)->accessibleName();
    shown.intervalTip = dlg.GetDlgItem(IDC_INTERVAL)->toolTip();
    // Joined in menu order, so a moved item fails the comparison as well as a changed text.
    QStringList menu;
    for (const auto& item : dlg.GetSystemMenu(false)->Items())
      if (!item.separator)
        menu.push_back(item.text);
    shown.menu = menu.join(u',');
    // 5 lies below the lower limit of 10, so the click on Run brings up the message box that is to
    // be read.
    dlg.Item<QLineEdit>(IDC_INTERVAL)->setText(QStringLiteral("5"));
    QTest::mouseClick(dlg.GetDlgItem(IDC_RUN), Qt::LeftButton);
    // qWaitFor runs the event loop while it waits, so a box that opens only after the click has
    // returned is still seen.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !boxes.seen.empty(); }));
    if (!boxes.seen.empty())
      shown.box = boxes.seen.front().text;
    // The box keeps the program's name as its caption.
    EXPECT_EQ(boxes.seen.front().caption, framework::AfxGetAppName());

    // The command line is read against this made-up port directory, so the ports of the machine
    // running the test play no part.
    testing::FakeParports fake;
    fake.AddPort(0, "888\t1912\n");
    const QStringList help{QStringLiteral("ravelin"), QStringLiteral("--help")};
    // std::get throws if ReadCommandLine gives anything but EndProgram, so an option that failed
    // to end the program fails the test here. Help arrives in out, the refusal of a mistyped
    // option in error.
    shown.help = std::get<EndProgram>(ReadCommandLine(help, fake.location, "ravelin")).out;
    const QStringList typo{QStringLiteral("ravelin"), QStringLiteral("--prot")};
    shown.refusal = std::get<EndProgram>(ReadCommandLine(typo, fake.location, "ravelin")).error;

    // Filled in by hand, so no port has to be busy. The values come back in the sentence: "lp" as
    // the driver and in "sudo rmmod lp", the holder as "cupsd (pid 20)".
    PortRefusal busy;
    busy.kind = PortRefusalKind::Busy;
    busy.device = "/dev/parport0";
    busy.activeDevice = "lp";
    busy.holders = {{20, "cupsd"}};
    shown.port = QString::fromStdString(DescribeRefusal(busy));
    return shown;
  }

  // Sorted, so the order in which the panel creates its group boxes does not matter. findChildren
  // searches all levels, so a new group box anywhere in the window changes this string and the
  // expected ones.
  static QString GroupTitles(CMotorPanelDlg& dlg) {
    QStringList titles;
    for (const auto* group : dlg.Window()->findChildren<QGroupBox*>())
      titles.push_back(group->title());
    titles.sort();
    return titles.join(u',');
  }
};

// Given in the order of the fields of Shown. The help text is only the beginning of the real
// output, up to the line of --help; the test cuts the output to this length before comparing.
const Shown kEnglish{
    "Stepper Motor Drive Controller",
    "Run Motor",
    "Automatic Control,Manual Port Control",
    "Timer Interval (ms):",
    "Time between two steps while the motor runs, 10 to 1000 ms",
    "&Move,&Close,&About Ravelin...,Show Mo&tor...",
    "Please enter an integer between 10 and 1000.",
    "Usage: ravelin [OPTION]...\nControl panel for a four-coil stepper motor on the parallel "
    "port.\n\nOptions:\n  -h, --help                  display this help and exit\n",
    "Unknown option '--prot'. See --help.",
    "The parallel port /dev/parport0 is in use by the printer driver (lp). Held open by: cupsd "
    "(pid 20).\nKeep the print system off that port, or unload the driver with: sudo rmmod lp; "
    "then start Ravelin again.",
};

// Compared text by text, so a failure names the one that is wrong. Of the help, only the beginning
// and one option's description are checked, which leaves room for further options.
TEST_F(TranslationTest, InGermanTheOperatorReadsGerman) {
  Speak(QLocale(QStringLiteral("de_DE")));
  const Shown german = WhatIsShown();
  EXPECT_EQ(german.caption, "Schrittmotorsteuerung");
  EXPECT_EQ(german.run, "Motor an");
  EXPECT_EQ(german.groups, "Automatik,Port von Hand");
  EXPECT_EQ(german.interval, "Taktabstand (ms):");
  EXPECT_EQ(german.intervalTip,
            "Zeit zwischen zwei Schritten, während der Motor läuft, 10 bis 1000 ms");
  EXPECT_EQ(german.menu, "&Verschieben,&Schließen,&Über Ravelin...,&Motor anzeigen...");
  EXPECT_EQ(german.box, "Bitte eine ganze Zahl zwischen 10 und 1000 eingeben.");
  EXPECT_TRUE(
      german.help.startsWith("Aufruf: ravelin [OPTION]...\nBedienfeld für einen "
                             "Schrittmotor mit vier Spulen am Parallelport.\n\nOptionen:\n"))
      << german.help.toStdString();
  EXPECT_TRUE(german.help.contains("diese Hilfe anzeigen und beenden"));
  EXPECT_EQ(german.refusal, "Unbekannte Option '--prot'. Siehe --help.");
  EXPECT_EQ(german.port,
            "Der Parallelport /dev/parport0 wird vom Druckertreiber benutzt (lp). Geöffnet von: "
            "cupsd (PID 20).\nDas Drucksystem von diesem Port fernhalten oder den Treiber "
            "entladen mit: sudo rmmod lp; dann Ravelin neu starten.");

  CAboutBoxDlg about;
  ASSERT_TRUE(about.Create());
  EXPECT_EQ(about.Window()->windowTitle(), "Über Ravelin");

  // No pattern has been written to this model, so the position is still unknown and the readout
  // has its warning to give.
  MotorModel model;
  const MotorView view(model, /*simulated=*/true, nullptr);
  EXPECT_EQ(view.windowTitle(), "Motoransicht (simuliert)");
  EXPECT_EQ(view.ReadoutText(Readout::Warning),
            "Stellung unbekannt: das nächste Muster mit einem Feld legt sie fest");
}

// What a screen reader reads of each control of the panel that acts, in the tree's order: its
// name and its description.
std::vector<std::pair<QString, QString>> ActingControlsDescribed() {
  testing::ModalBoxes boxes;
  testing::RecordingPort port;
  CMotorPanelDlg dlg{port};
  EXPECT_TRUE(dlg.Create());
  std::vector<std::pair<QString, QString>> described;
  QAccessibleInterface* window = QAccessible::queryAccessibleInterface(dlg.Window());
  // Without an accessible interface for the window the loop does not run and the list stays empty,
  // which the caller's ASSERT_FALSE catches. Only direct children of the window are visited.
  for (int i = 0; window && i < window->childCount(); ++i) {
    QAccessibleInterface* control = window->child(i);
    const QAccessible::Role role = control->role();
    // Labels and group boxes have other roles and are left out: they do nothing that a description
    // would have to explain.
    if (role == QAccessible::Button || role == QAccessible::RadioButton ||
        role == QAccessible::EditableText)
      described.emplace_back(control->text(QAccessible::Name),
                             control->text(QAccessible::Description));
  }
  // The strings are copies, so they outlive the dialog and its accessible interfaces, which go
  // when this function returns.
  return described;
}

TEST_F(TranslationTest, InGermanEveryControlThatActsTellsWhatItDoesInGerman) {
  // Read before Speak, so this relies on no catalogue being in use when the test starts; the
  // fixture's destructor sees to that after each test.
  const auto english = ActingControlsDescribed();
  Speak(QLocale(QStringLiteral("de_DE")));
  const auto german = ActingControlsDescribed();
  ASSERT_FALSE(english.empty());
  // The loop pairs the two lists by index, so a difference in length has to stop the test here.
  ASSERT_EQ(german.size(), english.size());
  for (std::size_t i = 0; i < german.size(); ++i) {
    SCOPED_TRACE(english[i].first.toStdString());
    EXPECT_FALSE(german[i].second.isEmpty());
    EXPECT_NE(german[i].second, english[i].second);
  }
}

// No catalogue for English or C: every text is its source, byte for byte, even after German.
TEST_F(TranslationTest, InEnglishOrCEverythingIsAsWritten) {
  for (const char* locale : {"C", "en_US", "en_GB"}) {
    SCOPED_TRACE(locale);
    // German goes first in each round, so a text left over from it would show up in the
    // comparison.
    Speak(QLocale(QStringLiteral("de_DE")));
    Speak(QLocale(QString::fromUtf8(locale)));
    Shown english = WhatIsShown();
    english.help.truncate(kEnglish.help.size());
    EXPECT_EQ(english, kEnglish);
  }
}

// One letter opens one item of the window menu: a letter that two items share only moves the
// highlight between them.
TEST_F(TranslationTest, EachItemOfTheWindowMenuHasALetterOfItsOwnInEveryLanguage) {
  for (const char* locale : {"C", "de_DE"}) {
    SCOPED_TRACE(locale);
    Speak(QLocale(QString::fromUtf8(locale)));
    testing::RecordingPort port;
    CMotorPanelDlg dlg{port};
    ASSERT_TRUE(dlg.Create());
    // Made anew for each language: the same letter may serve different items in different
    // languages.
    QStringList letters;
    for (const auto& item : dlg.GetSystemMenu(false)->Items()) {
      if (item.separator)
        continue;
      // "&&" stands for a plain ampersand, so the pairs go first and the next '&' marks the
      // letter. In "Show Mo&tor..." it is at index 7, and the letter is "t". Case is dropped
      // because the keyboard shortcut ignores it.
      const QString shown = QString(item.text).replace(QStringLiteral("&&"), QString());
      const qsizetype at = shown.indexOf(u'&');
      ASSERT_TRUE(at >= 0 && at + 1 < shown.size()) << item.text.toStdString() << " has no letter";
      const QString letter = shown.mid(at + 1, 1).toLower();
      EXPECT_FALSE(letters.contains(letter))
          << item.text.toStdString() << ": " << letter.toStdString() << " is taken";
      letters.push_back(letter);
    }
  }
}

// The toolkit trusts a catalogue's offsets: one byte changed in ravelin_de.qm crashed it at the
// first lookup (8 of 3,000). None is used but the one the build made; the texts are English,
// and standard error gets one line.
TEST(CatalogueTest, ADamagedCatalogueIsNotUsedAndCrashesNothing) {
  // The build's own file is only read; each variant is written under the same name to a temporary
  // folder.
  QFile made(QStringLiteral(RAVELIN_TRANSLATIONS "/ravelin_de.qm"));
  ASSERT_TRUE(made.open(QIODevice::ReadOnly));
  const QByteArray catalogue = made.readAll();
  ASSERT_GT(catalogue.size(), 1000);
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const QString path = folder.filePath(QStringLiteral("ravelin_de.qm"));
  testing::FakeParports fake;
  const QStringList help{QStringLiteral("ravelin"), QStringLiteral("--help")};
  // What the program says first: its summary, and each option's help, where the crashes were.
  const std::string_view said[] = {kProgramSummary,        kHelpOptionHelp,
                                   kVersionOptionHelp,     kPortOptionHelp,
                                   kPortOptionValue,       kMotorViewOptionHelp,
                                   kStepsPerRevOptionHelp, kStepsPerRevOptionValue,
                                   kOptionsHeading,        kUsageLine};
  // Puts the bytes in place as the German catalogue, loads it and returns the texts looked up.
  // With err null, standard error is left alone, since the loop over single bytes captures it once
  // around all rounds. With whole false, only the texts in said are looked up, not the full
  // command line.
  auto helpWith = [&](const QByteArray& bytes, std::string* err, bool whole = true) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
    // Closed before loading, so that all bytes have reached the file.
    file.close();
    if (err)
      ::testing::internal::CaptureStderr();
    framework::LoadTranslations(kTranslationCatalogue, {folder.path()},
                                QLocale(QStringLiteral("de_DE")), CatalogueSums());
    QString out;
    if (whole) {
      out = std::get<EndProgram>(ReadCommandLine(help, fake.location, "ravelin")).out;
    } else {
      for (const auto text : said)
        out += Text(text) + u'\n';
    }
    if (err)
      *err = ::testing::internal::GetCapturedStderr();
    return out;
  };
  const QString english = QStringLiteral("Control panel for a four-coil stepper motor");
  const std::string told =
      "the translation catalogue " + path.toStdString() + " is damaged or not this program's";

  std::string err;
  // The undamaged catalogue has to give German first. Otherwise a wrong folder or name would also
  // yield English, and the cases below would prove nothing.
  EXPECT_TRUE(helpWith(catalogue, &err).contains(QStringLiteral("Bedienfeld")));
  EXPECT_EQ(err, "");

  // The first three have a wrong size; the garbage has the right size, so only its content can
  // give it away.
  struct Case {
    const char* name;
    QByteArray bytes;
  } whole[] = {
      {"empty", {}},
      {"cut short", catalogue.left(catalogue.size() / 3)},
      {"one byte more", catalogue + '\0'},
      {"garbage", QByteArray(catalogue.size(), '\x5a')},
  };
  for (const auto& c : whole) {
    SCOPED_TRACE(c.name);
    EXPECT_TRUE(helpWith(c.bytes, &err).contains(english));
    EXPECT_NE(err.find(told), std::string::npos) << err;
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
  }
  // Single bytes changed anywhere, as many as found the crashes.
  std::mt19937 random(23);
  int damagedOnes = 0;
  ::testing::internal::CaptureStderr();
  for (int i = 0; i < 3000; ++i) {
    QByteArray damaged = catalogue;
    const auto at = std::uniform_int_distribution<qsizetype>(0, damaged.size() - 1)(random);
    const char was = damaged[at];
    damaged[at] = static_cast<char>(std::uniform_int_distribution<int>(0, 255)(random));
    // About one draw in 256 gives the old value again. Such a catalogue is intact and would
    // rightly be German, so it is neither tried nor counted.
    if (damaged[at] == was)
      continue;
    SCOPED_TRACE(::testing::Message() << "byte " << at << " made " << int(uchar(damaged[at])));
    ++damagedOnes;
    ASSERT_TRUE(helpWith(damaged, nullptr, /*whole=*/false).contains(english));
  }
  err = ::testing::internal::GetCapturedStderr();
  int toldOnes = 0;
  for (auto at = err.find(told); at != std::string::npos; at = err.find(told, at + 1))
    ++toldOnes;
  // One message for each damaged catalogue; the line count after it shows that nothing else was
  // written.
  EXPECT_EQ(toldOnes, damagedOnes);
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), damagedOnes);
  // This test has no fixture to restore the language, so it drops the catalogue itself.
  framework::LoadTranslations(kTranslationCatalogue, {}, QLocale::c(), CatalogueSums());
}

} // namespace
} // namespace ravelin
