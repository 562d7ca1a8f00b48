/*
 * Adds factories to the shell: two flow pages, built as CSubBaseDlg, and six block editors, built
 * as IAirFuncEditor, each keyed by its template id. Every factory captures doc by reference, so
 * doc must outlive the registrations.
 */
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

// Wraps a new Editor(parent, doc) in an editor factory for templateId. This saves writing a lambda
// for each of the six editors.
template <typename Editor>
void RegisterEditor(int templateId, CDocManage& doc) {
  RegisterAirFuncEditor(templateId,
                        [&doc](wxWindow* parent) -> IAirFuncEditor* { return new Editor(parent, doc); });
}

}  // namespace

void RegisterAirconPages(CDocManage& doc) {
  RegisterShellPage(kAirModulationId,
                    [&doc](wxWindow* parent) -> CSubBaseDlg* { return new CAirModulation(parent, doc); });
  RegisterShellPage(kAirDataFormatId,
                    [&doc](wxWindow* parent) -> CSubBaseDlg* { return new CAirDataFormat(parent, doc); });
  RegisterEditor<CVerifyConfigDlg>(kVerifyEditorId, doc);
  RegisterEditor<CFunConfigDlg>(kFunctionEditorId, doc);
  RegisterEditor<CConstConfigDlg>(kConstCodeEditorId, doc);
  RegisterEditor<CFunSimConfigDlg>(kSimpleEditorId, doc);
  RegisterEditor<CUserDefineFunConfigDlg>(kUserDefinedEditorId, doc);
  RegisterEditor<CPureDataUDFunConfigDlg>(kPureDataEditorId, doc);
}
