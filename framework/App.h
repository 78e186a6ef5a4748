// CWinApp: the one application object. It names the program after its executable, reads the
// command line, runs InitInstance, answers help, and ends the program.
#pragma once

#include "framework/AppNames.h"
#include "framework/DesktopOpener.h"
#include "framework/MessageBox.h"
#include "framework/Translation.h"
#include "framework/WinMain.h"
#include "framework/WinThread.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <span>

namespace framework {

// A help context and the section of the help file that answers it (an HTML anchor).
struct HelpTopic {
  unsigned context;
  const char* anchor;
};

// What F1 opens for a context: the page of its section beside the help file ("guide-about-box.html"
// beside "guide.html", which takes the reader to guide.html#about-box), so that no handler can
// drop the section as it would a URL's fragment; the help file itself when the context has no
// section or its page is missing; empty when there is no help file.
QString HelpPageFor(const QString& helpFile, std::span<const HelpTopic> topics, unsigned context);

class CWinApp : public CWinThread {
public:
  CWinApp() = default;

  // Reads the command line before the toolkit starts, so that --help and --version need no
  // display. A value ends the program at once with that exit status.
  virtual std::optional<int> ParseCommandLine(const QStringList& arguments) {
    (void)arguments;
    return std::nullopt;
  }
  // Returning false ends the program without the application's own message loop.
  virtual bool InitInstance() { return false; }
  virtual int ExitInstance() { return 0; }

  // Asks the help viewer for the help of the dialog in front.
  void OnHelp();
  // Opens the help file with the desktop's handler, at the section of the context when it has
  // one; says so, and why, when the file is missing or nothing can open it. One request at a
  // time: while the last is undecided or its failure is on screen, another asks nothing.
  virtual void WinHelp(unsigned context);
  // Hands the page to the desktop and calls HelpSettled once it is known whether it was shown,
  // which may be only a moment later.
  virtual void OpenHelpPage(const QString& page);

  // Derived from the executable unless the application names its own help file first.
  const QString& HelpFilePath() const { return helpFilePath_; }
  void SetHelpFilePath(const QString& path) { helpFilePath_ = path; }
  void SetHelpTopics(std::span<const HelpTopic> topics) { helpTopics_ = topics; }

  // The program's catalogue of translations (name_de.qm, ...) and the folders to look in, the
  // first that has it wins; AfxWinMain loads it for the user's locale before it reads the command
  // line.
  // known: the catalogues as the build made them; no other is used.
  void SetTranslations(const QString& name, const QStringList& folders,
                       std::span<const CatalogueSum> known) {
    translationName_ = name;
    translationFolders_ = folders;
    knownCatalogues_ = known;
  }
  const QString& TranslationName() const { return translationName_; }
  const QStringList& TranslationFolders() const { return translationFolders_; }
  std::span<const CatalogueSum> KnownCatalogues() const { return knownCatalogues_; }

protected:
  // The end of the request OpenHelpPage made: "Failed to launch help." and why, when not shown.
  void HelpSettled(const DesktopOutcome& outcome);

private:
  void TellHelpFailure(const QString& why);

  bool helpBusy_ = false; // a help request is undecided, or its failure is on screen
  QString helpFilePath_;
  QString translationName_;
  QStringList translationFolders_;
  std::span<const CatalogueSum> knownCatalogues_;
  std::span<const HelpTopic> helpTopics_;
};

CWinApp* AfxGetApp();
// A message box owned by the main window, captioned with the application's name.
unsigned AfxMessageBox(const QString& text, BoxIcon icon);
// A message the operator is shown, also on standard error: one line, after the application's
// name, for a terminal or a log that outlives the box.
void PrintMessage(const QString& text);

} // namespace framework
