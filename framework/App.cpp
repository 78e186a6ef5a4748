/*
 * Shows messages to the operator and answers help requests. A request runs from OnHelp through
 * WinHelp, which picks the page, to OpenHelpPage, and ends in HelpSettled with the desktop's
 * outcome. The busy flag spans that path, so an override of OpenHelpPage must still end in
 * HelpSettled, or later requests are ignored.
 */
#include "framework/App.h"

#include "framework/DesktopOpener.h"
#include "framework/Dialog.h"
#include "framework/FrameworkTexts.h"
#include "framework/PlainText.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>

#include <algorithm>

#include <cstdio>

namespace framework {

CWinApp* AfxGetApp() { return dynamic_cast<CWinApp*>(AfxGetThread()); }

unsigned AfxMessageBox(const QString& text, BoxIcon icon) {
  CDialog* main = AfxGetMainWnd();
  return RunMessageBox(main ? main->Window() : nullptr, text, std::nullopt, icon);
}

void PrintMessage(const QString& text) {
  // The text goes in as an argument, not as the format, so a percent sign in it prints as it
  // stands.
  std::fprintf(stderr, "%s: %s\n", qPrintable(AfxGetAppName()), qPrintable(OneLine(text)));
  std::fflush(stderr);
}

void CWinApp::OnHelp() {
  // The dialog in front answers: a modal box over the panel has its own help.
  QWidget* front = QApplication::activeModalWidget();
  if (!front)
    front = QApplication::focusWidget();
  if (!front)
    front = QApplication::activeWindow();
  CDialog* dialog = CDialog::FromWidget(front);
  if (!dialog)
    dialog = GetMainWnd();
  if (dialog)
    WinHelp(dialog->HelpContext());
}

QString HelpPageFor(const QString& helpFile, std::span<const HelpTopic> topics, unsigned context) {
  const QFileInfo file(helpFile);
  if (!file.isFile())
    return {};
  if (const auto topic = std::ranges::find(topics, context, &HelpTopic::context);
      topic != topics.end()) {
    // The complete base name keeps inner dots: "manual.v2.html" with the anchor "setup" gives
    // "manual.v2-setup.html".
    const QString name =
        QStringLiteral("%1-%2.%3")
            .arg(file.completeBaseName(), QString::fromUtf8(topic->anchor), file.suffix());
    if (const QFileInfo page(file.dir(), name); page.isFile())
      return page.absoluteFilePath();
  }
  return file.absoluteFilePath();
}

void CWinApp::WinHelp(unsigned context) {
  // F1 pressed again while a handler decides (or held down) would start one handler each, and
  // each failure would open its box inside the last.
  if (helpBusy_)
    return;
  const QString page = HelpPageFor(helpFilePath_, helpTopics_, context);
  if (page.isEmpty()) {
    TellHelpFailure(texts::Tr(texts::kNoHelpFile).arg(helpFilePath_));
    return;
  }
  // Set before the page is handed over, because the outcome may arrive before OpenHelpPage
  // returns; set afterwards, it would stay on and block further help.
  helpBusy_ = true;
  OpenHelpPage(page);
}

void CWinApp::OpenHelpPage(const QString& page) {
  OpenWithDesktop(page, [this](const DesktopOutcome& outcome) { HelpSettled(outcome); });
}

void CWinApp::HelpSettled(const DesktopOutcome& outcome) {
  if (!outcome.shown)
    TellHelpFailure(outcome.why + u'\n' + texts::Tr(texts::kHelpFileIs).arg(helpFilePath_));
  helpBusy_ = false;
}

void CWinApp::TellHelpFailure(const QString& why) {
  // WinHelp comes here with the flag still clear when the file is missing, so it is set here too:
  // F1 pressed while the box is open must not start another request.
  helpBusy_ = true;
  const QString text = texts::Tr(texts::kFailedToLaunchHelp) + u'\n' + why;
  PrintMessage(text);
  AfxMessageBox(text, BoxIcon::Exclamation);
  helpBusy_ = false;
}

} // namespace framework
