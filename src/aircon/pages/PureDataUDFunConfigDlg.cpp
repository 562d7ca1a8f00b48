/*
 * Provides two helpers shared by the user-defined and pure-data editors, plus the pure-data editor
 * itself. ShownFunctionName gives the text the name field shows. ProposeFunctionName sends a typed
 * name to the page as an event and reports whether the page accepted it. The editor fills its one
 * field under m_quiet and proposes the name when the field loses focus; if the page refuses, the
 * field shows the stored name again.
 */
#include "aircon/pages/PureDataUDFunConfigDlg.h"

#include "core/LangText.h"
#include "core/StringHelpers.h"
#include "ui/shell/PageMessages.h"
#include "ui/shell/ShellMessages.h"

#include <wx/recguard.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

using namespace aircon;

wxString ShownFunctionName(const stFuncRecord& record) {
  // An unnamed function shows its number, for example FuncNo 7 gives "FUNC_7".
  if (IsUnnamed(record.Name)) return wxString::Format("FUNC_%d", record.FuncNo);
  return UnescapeAmpersands(record.Name);
}

bool ProposeFunctionName(wxWindow* page, const wxString& name, stFuncRecord& record) {
  CShellMessageEvent event = AirFuncRecordMessage(name, record);
  event.SetEventObject(page);
  // The event is processed synchronously through the page's handlers; a nonzero result means the
  // page took the name.
  page->ProcessWindowEvent(event);
  return event.GetResult() != 0;
}

CPureDataUDFunConfigDlg::CPureDataUDFunConfigDlg(wxWindow* parent, CDocManage& doc)
    : CAirEditorPanel(kPureDataEditorId, parent, doc) {
  GetTipButton().SetTipText("IDS_USER_TIPS48");
  auto* main = new wxBoxSizer(wxVERTICAL);
  main->Add(HeaderRow(kCaptionId, "IDS_STATIC_FUN_CONFIG"), 0, wxEXPAND | wxALL, FromDIP(kEditorMargin));
  m_nameEdit = new wxTextCtrl(this, kNameId, wxString());
  main->Add(FieldRow(Label(kNameLabelId, "IDS_STATIC_FUN_NAME"), m_nameEdit, 160), 0, wxLEFT | wxRIGHT,
            FromDIP(kEditorMargin));
  SetContent(main);
  m_nameEdit->Bind(wxEVT_KILL_FOCUS, [this](wxFocusEvent& event) {
    // Skip lets the default focus handling run as well.
    event.Skip();
    OnNameKillFocus();
  });
  ApplyLanguage();
}

void CPureDataUDFunConfigDlg::Edit(const stEditorRequest& request) { SetFuncRecord(request.number); }

bool CPureDataUDFunConfigDlg::SetFuncRecord(int number) {
  if (!HoldFuncRecord(number)) return false;
  const stFuncRecord& record = *HeldRecord();
  const wxRecursionGuard quiet(m_quiet);
  m_nameEdit->ChangeValue(ShownFunctionName(record));
  GetDescription()->SetLabelText(record.Description);
  ShowTip(record.Tip);
  Relayout();
  return true;
}

void CPureDataUDFunConfigDlg::OnNameKillFocus() {
  stFuncRecord* record = HeldRecord();
  // No name is proposed while the panel or its parent is being destroyed, since focus is also lost
  // then.
  if (m_quiet || !record || IsBeingDeleted() || GetParent()->IsBeingDeleted()) return;
  const wxString text = m_nameEdit->GetValue();
  if (!ProposeFunctionName(GetParent(), text, *record)) m_nameEdit->ChangeValue(ShownFunctionName(*record));
  // The project is marked changed whether the name was accepted or refused.
  MarkProjectChanged();
}
