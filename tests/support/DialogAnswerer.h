// A user answering the program's modal dialogs: each one shown while the
// answerer lives is handed to onShown once, then runs as the program shows it.
#pragma once

#include <wx/dialog.h>
#include <wx/modalhook.h>

#include <functional>
#include <utility>

namespace testsupport {

class CDialogAnswerer : public wxModalDialogHook {
 public:
  explicit CDialogAnswerer(std::function<void(wxDialog*)> onShown) : m_onShown(std::move(onShown)) {
    Register();
  }
  ~CDialogAnswerer() override { Unregister(); }

  // The toolkit's file dialog passes the hook twice as it comes up (its own
  // ShowModal and the dialog's): it is answered once.
  int Enter(wxDialog* dialog) override {
    if (dialog != m_last) {
      m_last = dialog;
      ++shown;
      m_onShown(dialog);
    }
    return wxID_NONE;
  }
  void Exit(wxDialog*) override { m_last = nullptr; }

  int shown = 0;  // how many dialogs came up

 private:
  std::function<void(wxDialog*)> m_onShown;
  wxDialog* m_last = nullptr;
};

}  // namespace testsupport
