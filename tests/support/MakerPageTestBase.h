#pragma once

#include <wx/string.h>

#include "BuildBrand.h"
#include "FlowWalker.h"
#include "MessageRecorder.h"
#include "PageTestBase.h"
#include "TempDir.h"

class CAirModulation;

namespace testsupport {

// Base of the page tests of the maker brand's LCD remotes, skipped in the
// partner build: the installed program of the maker brand without a project,
// the air, other-settings, LCD and key pages registered, and the guides of
// the air data-format, air user-defined and LCD pages marked as shown.
class MakerPageTestBase : public PageTestBase {
 protected:
  static constexpr int kLcdSimpleMode = 2;  // the new-project dialog's list
  static constexpr int kLcdStandardMode = 3;

  void SetUp() override {
    if (!kMakerBrand) GTEST_SKIP() << "the LCD remotes are the maker brand's";
    StartWithoutProject();
  }
  void TearDown() override;

  // The pages the flow goes through; a test may register fewer or stand-ins.
  virtual void RegisterPages();

  // In the open main window, from the start page: a project of the mode made
  // through the new-project dialog in the folder "projects" of work (on the
  // MCU, unless none), and its path in project. The carrier page is the
  // current page.
  void CreateProjectOnCarrierPage(const wxString& name, int mode, const char* mcu = nullptr);
  CAirModulation* Carrier() const;
  using Messages = CFlowWalker::Messages;
  // The open project's flow walked from the page shown, the test's messages
  // counted from now.
  CFlowWalker Walker(Messages messages = Messages::kNone) const {
    return CFlowWalker(*dialog, recorder, messages);
  }

  TempDir work;
  CMessageRecorder recorder;
  wxString project;

 private:
  void StartWithoutProject();
};

}  // namespace testsupport
