/*
 * Builds a header row and a two-column grid with the record's name, a value field masked as two
 * hexadecimal digits, and a bit-count field of one digit held to 0 to 8. An edit to either field
 * is written to the held record. The other field is then redrawn from the record, since the value
 * and the bit count limit each other. Filling the fields while m_quiet is raised keeps them from
 * being written back. CheckFields refuses a field that shows nothing.
 */
#include "aircon/pages/ConstConfigDlg.h"

#include "aircon/AirFuncEditing.h"
#include "core/LangText.h"
#include "core/Numbers.h"
#include "ui/LUMaskEdit.h"
#include "ui/UiMessages.h"

#include <wx/recguard.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

using namespace aircon;

CConstConfigDlg::CConstConfigDlg(wxWindow* parent, CDocManage& doc)
    : CAirEditorPanel(kConstCodeEditorId, parent, doc) {
  GetTipButton().SetTipText("IDS_USER_TIPS13");
  const int gap = FromDIP(kEditorGap);
  auto* main = new wxBoxSizer(wxVERTICAL);
  main->Add(HeaderRow(kCaptionId, "IDS_STATIC_CONST_CONFIG"), 0, wxEXPAND | wxALL, FromDIP(kEditorMargin));
  auto* fields = new wxFlexGridSizer(2, gap, gap);
  fields->Add(Label(kNameLabelId, "IDS_EDIT_CONST_NAME"), 0, wxALIGN_CENTER_VERTICAL);
  m_name = new wxStaticText(this, kNameId, wxString(), wxDefaultPosition, FromDIP(wxSize(146, -1)),
                            wxBORDER_SUNKEN | wxST_NO_AUTORESIZE | wxST_ELLIPSIZE_END);
  fields->Add(m_name, 0, wxALIGN_CENTER_VERTICAL);
  fields->Add(Label(kValueLabelId, "IDS_STATIC_CONST"), 0, wxALIGN_CENTER_VERTICAL);
  m_value = new CLUMaskEdit(this, kValueId, wxDefaultPosition, FromDIP(wxSize(60, 26)));
  m_value->SetMask("0xHH", "0x__");
  fields->Add(m_value, 0, wxALIGN_CENTER_VERTICAL);
  fields->Add(Label(kBitsLabelId, "IDS_STATIC_CONST_BITS"), 0, wxALIGN_CENTER_VERTICAL);
  m_bits = new CLUMaskEdit(this, kBitsId, wxDefaultPosition, FromDIP(wxSize(60, 26)));
  m_bits->SetMask("D", "_");
  m_bits->SetRange(0.0, 8.0);
  m_bits->EnableValueCheck(true);
  fields->Add(m_bits, 0, wxALIGN_CENTER_VERTICAL);
  main->Add(fields, 0, wxLEFT | wxRIGHT, FromDIP(kEditorMargin));
  SetContent(main);
  Bind(
      WM_EDIT_CHANGED, [this](wxCommandEvent&) { OnEditChanged(false); }, kValueId);
  Bind(
      WM_EDIT_CHANGED, [this](wxCommandEvent&) { OnEditChanged(true); }, kBitsId);
  ApplyLanguage();
}

void CConstConfigDlg::ApplyLanguage() {
  // The name is relabelled only when a record is held. Otherwise the label keeps its text.
  if (const stConstCodeFunc* record = HeldConstRecord()) m_name->SetLabel(GetLangText(record->Name));
  CAirEditorPanel::ApplyLanguage();
}

// The result of SetConstItem is dropped, so a number with no record leaves the fields as they
// were.
void CConstConfigDlg::Edit(const stEditorRequest& request) { SetConstItem(request.number); }

bool CConstConfigDlg::SetConstItem(int number) {
  if (!HoldConstRecord(number)) return false;
  const stConstCodeFunc& record = *HeldConstRecord();
  // m_quiet stays raised until the end of this scope, and OnEditChanged returns while it is
  // raised. Because of this, filling the fields here does not write them back into the record.
  const wxRecursionGuard quiet(m_quiet);
  m_value->SetText(FormatConstValue(record.ConstCode));
  m_bits->SetText(wxString::Format("%d", record.Bits));
  GetDescription()->SetLabelText(record.Description);
  m_name->SetLabel(GetLangText(record.Name));
  ShowTip(record.Tip);
  Relayout();
  return true;
}

// Every edit reaches the page as a commit (2), and as a change of the
// frame's shape (1) when the item stands in a send order and its value or
// bit count changed.
namespace {

// A field that shows no value: nothing but the value field's "0x".
bool ShowsNoValue(const CLUMaskEdit* field) {
  // Leading and trailing blanks are stripped, then a "0x" prefix in either case is removed. For
  // example, " 0X " leaves nothing, so the field counts as empty, while "0x5" leaves "5".
  wxString text = field->GetWindowText().Strip(wxString::both);
  if (text.Lower().StartsWith("0x")) text = text.Mid(2);
  return text.empty();
}

}  // namespace

bool CConstConfigDlg::CheckFields() {
  // With no record held there is nothing to save, so the fields pass.
  if (!HeldConstRecord()) return true;
  // The value field is checked before the bits field, so the first empty one gets the focus.
  for (CLUMaskEdit* field : {m_value, m_bits}) {
    if (!ShowsNoValue(field)) continue;
    field->MarkRefused();
    field->SetFocus();
    return false;
  }
  return true;
}

void CConstConfigDlg::OnEditChanged(bool bitsEdited) {
  stConstCodeFunc* record = HeldConstRecord();
  if (m_quiet || !record) return;
  // An emptied field is no value of 0 or 8 bits: it waits, framed, for one.
  CLUMaskEdit* edited = bitsEdited ? m_bits : m_value;
  if (ShowsNoValue(edited)) {
    edited->MarkRefused();
    return;
  }
  // The record is copied before the edit, so the edited member can be compared afterwards.
  const stConstCodeFunc before = *record;
  if (bitsEdited) {
    const std::uint16_t bits = ReadConstBits(m_bits->GetWindowText());
    // The field is rewritten with the parsed count, then the value is redrawn, because the new
    // count can cut it.
    m_bits->SetText(wxString::Format("%d", bits));
    SetConstBits(*record, bits);
    m_value->SetText(FormatConstValue(record->ConstCode));
  } else {
    // The value is masked to 16 bits and then stored. The bits field is redrawn, because a wider
    // value can raise the count.
    SetConstValue(*record, static_cast<std::uint16_t>(ParseNumber(m_value->GetWindowText()) & 0xFFFF));
    m_bits->SetText(wxString::Format("%d", record->Bits));
  }
  // Only the member that the user edited decides the change. The other member's follow-on update
  // does not count.
  const bool changed = bitsEdited ? before.Bits != record->Bits : before.ConstCode != record->ConstCode;
  TellPage(ShapeFlag(changed, record->Name) | 2);
  MarkProjectChanged();
}
