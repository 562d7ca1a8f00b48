#include "aircon/pages/AirconPages.h"

#include "aircon/pages/AirDataFormat.h"
#include "aircon/pages/AirModulation.h"
#include "aircon/pages/ConstConfigDlg.h"
#include "aircon/pages/FunConfigDlg.h"
#include "aircon/pages/FunSimConfigDlg.h"
#include "aircon/pages/PureDataUDFunConfigDlg.h"
#include "aircon/pages/UserDefineFunConfigDlg.h"
#include "aircon/pages/VerifyConfigDlg.h"
#include "core/DocManage.h"
#include "ui/shell/ShellHooks.h"

namespace {

template <typename Editor>
void RegisterEditor(int templateId) {
  RegisterAirFuncEditor(templateId, [](wxWindow* parent) -> IAirFuncEditor* { return new Editor(parent); });
}

}  // namespace

void RegisterAirconPages() {
  RegisterShellPage(kAirModulationId,
                    [](wxWindow* parent) -> CSubBaseDlg* { return new CAirModulation(parent, g_DocManage); });
  RegisterShellPage(kAirDataFormatId,
                    [](wxWindow* parent) -> CSubBaseDlg* { return new CAirDataFormat(parent); });
  RegisterEditor<CVerifyConfigDlg>(kVerifyEditorId);
  RegisterEditor<CFunConfigDlg>(kFunctionEditorId);
  RegisterEditor<CConstConfigDlg>(kConstCodeEditorId);
  RegisterEditor<CFunSimConfigDlg>(kSimpleEditorId);
  RegisterEditor<CUserDefineFunConfigDlg>(kUserDefinedEditorId);
  RegisterEditor<CPureDataUDFunConfigDlg>(kPureDataEditorId);
}
