// CAboutBoxDlg: the About box, opened from the panel's system menu. OK and Esc end it.
#pragma once

#include "framework/Dialog.h"
#include "res/resource.h"

namespace ravelin {

class CAboutBoxDlg final : public framework::CDialog {
public:
  CAboutBoxDlg() : CDialog(res::IDD_ABOUT) {}
};

} // namespace ravelin
