/*
 * Gives the shell a factory for each of two page ids; each factory builds its page on the given
 * parent, working on the global g_DocManage.
 */
#include "lcd/pages/LcdPages.h"

#include "core/DocManage.h"
#include "lcd/pages/LCDConfigDlg.h"
#include "lcd/pages/OtherPage.h"
#include "ui/shell/ShellHooks.h"

void RegisterLcdPages() {
  RegisterShellPage(kOtherPageId,
                    [](wxWindow* parent) -> CSubBaseDlg* { return new COtherPage(parent, g_DocManage); });
  RegisterShellPage(kLcdConfigId,
                    [](wxWindow* parent) -> CSubBaseDlg* { return new CLCDConfigDlg(parent, g_DocManage); });
}
