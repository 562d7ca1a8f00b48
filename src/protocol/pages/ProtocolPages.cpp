/*
 * Registers the protocol pages with the shell: first the send preview panel, then factories that
 * build the modulation, standard-mode and data-format pages on a parent window, each working on
 * g_DocManage.
 */
#include "protocol/pages/ProtocolPages.h"

#include "core/DocManage.h"
#include "protocol/pages/DataFormat.h"
#include "protocol/pages/ModulationParam.h"
#include "protocol/pages/SendPreviewDlg.h"
#include "protocol/pages/StandardModePage.h"
#include "ui/shell/ShellHooks.h"

void RegisterProtocolPages() {
  olv::protocol::RegisterSendPreview(g_DocManage);
  RegisterShellPage(kModulationParamId, [](wxWindow* parent) -> CSubBaseDlg* {
    return new CModulationParam(parent, g_DocManage);
  });
  RegisterShellPage(kStandardModePageId, [](wxWindow* parent) -> CSubBaseDlg* {
    return new CStandardModePage(parent, g_DocManage);
  });
  RegisterShellPage(kDataFormatId,
                    [](wxWindow* parent) -> CSubBaseDlg* { return new CDataFormat(parent, g_DocManage); });
}
