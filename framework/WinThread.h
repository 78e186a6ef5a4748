// What the dialogs see of the application: its main window, the owner of every dialog opened
// without a parent, and the commands that no dialog takes. It holds no thread (everything here
// runs on the GUI thread); it keeps the name of the base that CWinApp has on Windows, so that
// the dialogs reach the application through it without knowing of help, translations or start-up.
#pragma once

namespace framework {

class CDialog;

class CWinThread {
public:
  CWinThread();
  virtual ~CWinThread();
  CWinThread(const CWinThread&) = delete;
  CWinThread& operator=(const CWinThread&) = delete;

  // False when it has nothing for the command either.
  virtual bool OnCommand(unsigned id) {
    (void)id;
    return false;
  }
  CDialog* GetMainWnd() const { return mainWnd_; }
  void SetMainWnd(CDialog* dialog) { mainWnd_ = dialog; }

private:
  CDialog* mainWnd_ = nullptr;
};

// The program's one application object, once it exists.
CWinThread* AfxGetThread();
CDialog* AfxGetMainWnd();

} // namespace framework
