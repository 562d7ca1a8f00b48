#include "lcd/pages/LcdPages.h"

#include "lcd/pages/LCDConfigDlg.h"
#include "ui/shell/ShellHooks.h"

void RegisterLcdPages() {
  RegisterShellPage(kLcdConfigId, [](wxWindow* parent) -> CSubBaseDlg* { return new CLCDConfigDlg(parent); });
}
