// The application on a port that keeps every byte written, with every help request noted: the
// real panel and the real boxes.
#pragma once

#include "app/MotorPanelApp.h"
#include "framework/AppNames.h"
#include "panel/MotorPanelDlg.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ravelin::testing {

class TestApp final : public CMotorPanelApp {
public:
  explicit TestApp(std::optional<std::string> refusal = std::nullopt)
      : CMotorPanelApp([this, refusal](const PortLocation&) {
          return OpenedPort{std::make_unique<KeepingPort>(written), refusal, {}};
        }) {
    framework::AfxSetAppName("Ravelin");
  }
  void WinHelp(unsigned context) override {
    helpContexts.push_back(context);
    CMotorPanelApp::WinHelp(context);
  }
  CMotorPanelDlg& Panel() const { return *static_cast<CMotorPanelDlg*>(GetMainWnd()); }

  // Kept here: the application's port goes when InitInstance returns.
  std::vector<std::uint8_t> written;
  std::vector<unsigned> helpContexts;

private:
  class KeepingPort final : public PortWriter {
  public:
    explicit KeepingPort(std::vector<std::uint8_t>& bytes) : bytes_(bytes) {}
    std::optional<PortError> Write(std::uint8_t byte) override {
      bytes_.push_back(byte);
      return std::nullopt;
    }

  private:
    std::vector<std::uint8_t>& bytes_;
  };
};

} // namespace ravelin::testing
