/*
 * Registers the key pages: the extended key dialog first, then the key configuration page built on
 * the global document.
 */
#include "keys/pages/KeysPages.h"

#include "core/DocManage.h"
#include "keys/pages/KeyConfigDlg.h"
#include "keys/pages/KeyDlgEx.h"
#include "ui/shell/ShellHooks.h"

void RegisterKeysPages() {
  RegisterKeyDlgEx();
  RegisterShellPage(kKeyConfigId,
                    [](wxWindow* parent) -> CSubBaseDlg* { return new CKeyConfigDlg(parent, g_DocManage); });
}
