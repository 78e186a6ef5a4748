#include "app/MotorPanelApp.h"

#include "drive/PpdevPort.h"
#include "framework/Ids.h"
#include "panel/MotorPanelDlg.h"
#include "res/Help.h"
#include "res/Resources.h"
#include "res/version.h"

#include <QGuiApplication>

#include <cstdio>

namespace ravelin {

OpenedPort OpenLptPort() {
  auto opened = PpdevPort::Open();
  if (auto* port = std::get_if<std::unique_ptr<PpdevPort>>(&opened))
    return {std::move(*port), std::nullopt};
  auto& refusal = std::get<PortRefusal>(opened);
  std::fprintf(stderr, "%s: %s\n", qPrintable(framework::AfxGetAppName()), refusal.message.c_str());
  return {std::make_unique<DroppingPortWriter>(), std::move(refusal.message)};
}

CMotorPanelApp::CMotorPanelApp(PortOpener openPort) : openPort_(std::move(openPort)) {
  res::InstallResources();
  res::InstallHelp(*this);
  QCoreApplication::setApplicationVersion(res::kVersion);
  // Lets the desktop match the window to its entry, and so to its icon.
  QGuiApplication::setDesktopFileName(res::kDesktopId);
}

bool CMotorPanelApp::InitInstance() {
  // The port is found and claimed before the panel appears; nothing is written to it.
  OpenedPort port = openPort_();
  {
    CMotorPanelDlg panel(*port.writer, std::move(port.refusal));
    m_pMainWnd = &panel;
    panel.DoModal();
    m_pMainWnd = nullptr;
  }
  return false;
}

bool CMotorPanelApp::OnCommand(int id) {
  if (id != framework::ID_HELP)
    return false;
  OnHelp();
  return true;
}

} // namespace ravelin
