/*
 * Registers the start pages with the shell. Each page id gets a factory that makes the page under
 * the given parent. The new-project dialog is registered as a function that shows it modally on
 * the global document and reports whether it ended with OK.
 */
#include "ui/pages/StartPages.h"

#include "core/DocManage.h"
#include "ui/pages/ExamplePage.h"
#include "ui/pages/GlobalSelDlg.h"
#include "ui/pages/HomePage.h"
#include "ui/pages/NewPrjPage.h"
#include "ui/shell/ShellHooks.h"

#include <wx/window.h>

void RegisterStartPages() {
  RegisterShellPage(kHomePageId, [](wxWindow* parent) -> CSubBaseDlg* { return new CHomePage(parent); });
  RegisterShellPage(kExamplePageId,
                    [](wxWindow* parent) -> CSubBaseDlg* { return new CExamplePage(parent); });
  RegisterShellPage(kGlobalSelPageId,
                    [](wxWindow* parent) -> CSubBaseDlg* { return new CGlobalSelDlg(parent, g_DocManage); });
  RegisterNewProjectDialog([](wxWindow* parent) {
    CNewPrjPage dialog(parent, g_DocManage);
    return dialog.ShowModal() == wxID_OK;
  });
}
