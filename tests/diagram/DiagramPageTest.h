// The base of the tests that export the circuit diagram from the key page of
// the main window.
#pragma once

#include "keys/pages/KeyConfigDlg.h"
#include "platform/SystemViewer.h"
#include "ui/shell/OlvantaDlg.h"
#include "BuildBrand.h"
#include "FlowWalker.h"
#include "PageTestBase.h"

#include <wx/string.h>

#include <vector>

// The built program of the brand (its pages register themselves, as in the
// program); each file the system viewer is asked to open is kept in `opened`.
class DiagramPageTest : public testsupport::PageTestBase {
 protected:
  void SetUp() override {
    StartBuiltProgram(testsupport::kBrandFlag, {});
    platform::SetSystemViewerLauncher([this](const wxString& path) {
      opened.push_back(path);
      return true;
    });
  }

  // The languages the brand's diagrams are drawn in.
  static inline const std::vector<const char*> kLanguages =
      testsupport::ByBrand<std::vector<const char*>>({"1252", "936", "950"}, {"936"});

  CKeyConfigDlg* KeyPage() const { return dynamic_cast<CKeyConfigDlg*>(dialog->FindPage(kKeyConfigId)); }

  std::vector<wxString> opened;
};
