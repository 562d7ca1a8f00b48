// The toolkit's file dialogs for tests: each one a window shows modally is
// recorded with the folder it starts in and answered with Cancel, unseen.
#pragma once

#include <wx/filedlg.h>
#include <wx/modalhook.h>

#include <vector>

namespace testsupport {

class CFileDialogRecorder : public wxModalDialogHook {
 public:
  CFileDialogRecorder() { Register(); }
  ~CFileDialogRecorder() override { Unregister(); }

  int Enter(wxDialog* dialog) override {
    auto* files = dynamic_cast<wxFileDialog*>(dialog);
    if (!files) return wxID_NONE;
    folders.push_back(files->GetDirectory());
    return wxID_CANCEL;
  }
  void Exit(wxDialog*) override {}

  std::vector<wxString> folders;  // the start folder of each file dialog, in order
};

}  // namespace testsupport
