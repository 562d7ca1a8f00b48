/*
 * Edits a simple function record directly, with no working copy. SetFuncRecord holds the record
 * and fills the controls while m_quiet is raised, so change events fired during filling return
 * early. OnBitsChanged and OnEnableClicked write straight into the held record. The bits mask and
 * range depend on whether the description contains a comma. The open and close boxes appear only
 * for the temperature data.
 */
#include "aircon/pages/FunSimConfigDlg.h"

#include "aircon/AirFuncEditing.h"
#include "core/DocManage.h"
#include "core/LangText.h"
#include "core/Numbers.h"
#include "ui/LUMaskEdit.h"
#include "ui/UiMessages.h"

#include <wx/checkbox.h>
#include <wx/recguard.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

using namespace aircon;

namespace {

// The match against the key ignores case.
bool IsTemperatureData(const stFuncRecord& record) { return record.Name.CmpNoCase("IDS_TEMP_DATA") == 0; }
// A description naming two macros ("HIGH,LOW") stands for a two-byte function.
bool IsTwoByte(const stFuncRecord& record) { return record.Description.Contains(","); }

}  // namespace

CFunSimConfigDlg::CFunSimConfigDlg(wxWindow* parent, CDocManage& doc)
    : CAirEditorPanel(kSimpleEditorId, parent, doc) {
  GetTipButton().SetTipText("IDS_USER_TIPS13");
  CreateControls();
  Bind(
      WM_EDIT_CHANGED, [this](wxCommandEvent&) { OnBitsChanged(); }, kBitsId);
  Bind(
      wxEVT_CHECKBOX, [this](wxCommandEvent&) { OnEnableClicked(true); }, kOpenId);
  Bind(
      wxEVT_CHECKBOX, [this](wxCommandEvent&) { OnEnableClicked(false); }, kCloseId);
  ApplyLanguage();
}

void CFunSimConfigDlg::CreateControls() {
  const int gap = FromDIP(kEditorGap);
  auto* main = new wxBoxSizer(wxVERTICAL);
  main->Add(HeaderRow(kCaptionId, "IDS_STATIC_FUN_CONFIG"), 0, wxEXPAND | wxALL, FromDIP(kEditorMargin));
  auto* fields = new wxFlexGridSizer(2, gap, gap);
  fields->Add(Label(kNameLabelId, "IDS_STATIC_FUN_NAME"), 0, wxALIGN_CENTER_VERTICAL);
  m_name = new wxStaticText(this, kNameId, wxString(), wxDefaultPosition, FromDIP(wxSize(146, -1)),
                            wxBORDER_SUNKEN | wxST_NO_AUTORESIZE | wxST_ELLIPSIZE_END);
  fields->Add(m_name, 0, wxALIGN_CENTER_VERTICAL);
  fields->Add(Label(kBitsLabelId, "IDS_STATIC_FUN_BITS"), 0, wxALIGN_CENTER_VERTICAL);
  m_bits = new CLUMaskEdit(this, kBitsId, wxDefaultPosition, FromDIP(wxSize(44, 26)));
  fields->Add(m_bits, 0, wxALIGN_CENTER_VERTICAL);
  main->Add(fields, 0, wxLEFT | wxRIGHT, FromDIP(kEditorMargin));
  m_checksLabel = new wxStaticText(this, kChecksLabelId, wxString());
  main->Add(m_checksLabel, 0, wxLEFT | wxRIGHT | wxTOP, FromDIP(kEditorMargin));
  m_open = Keyed(new wxCheckBox(this, kOpenId, wxString()), "IDS_CHECK_OPEN");
  m_close = Keyed(new wxCheckBox(this, kCloseId, wxString()), "IDS_CHECK_CLOSE");
  auto* checks = new wxBoxSizer(wxHORIZONTAL);
  checks->Add(m_open, 0, wxRIGHT, 2 * gap);
  checks->Add(m_close);
  main->Add(checks, 0, wxALL, FromDIP(kEditorMargin));
  SetContent(main);
}

void CFunSimConfigDlg::ApplyLanguage() {
  const stFuncRecord* record = HeldRecord();
  const bool temperature = record && IsTemperatureData(*record);
  // With no record held, the general data-time label is used.
  m_checksLabel->SetLabel(GetLangText(temperature ? "IDS_STATIC_SHOWDATA" : "IDS_STATIC_DATATIME"));
  if (record) m_name->SetLabel(GetLangText(record->Name));
  CAirEditorPanel::ApplyLanguage();
}

void CFunSimConfigDlg::Edit(const stEditorRequest& request) { SetFuncRecord(request.number); }

void CFunSimConfigDlg::ApplyBitsMask(const stFuncRecord& record) {
  const bool twoBytes = IsTwoByte(record);
  // A two-byte description such as "HIGH,LOW" gets a two-digit mask and a range of 10 to 16; any
  // other gets one digit and a range of 0 to 8.
  m_bits->SetMask(twoBytes ? "DD" : "D", twoBytes ? "__" : "_");
  m_bits->SetRange(twoBytes ? 10.0 : 0.0, twoBytes ? 16.0 : 8.0);
  m_bits->EnableValueCheck(true);
}

bool CFunSimConfigDlg::SetFuncRecord(int number) {
  if (!HoldFuncRecord(number)) return false;
  const stFuncRecord& record = *HeldRecord();
  // The guard holds m_quiet for the rest of this function, so the handlers ignore events fired by
  // SetText and the other setters.
  const wxRecursionGuard quiet(m_quiet);
  ApplyBitsMask(record);
  m_bits->SetText(wxString::Format("%d", record.Bits));
  m_name->SetLabel(GetLangText(record.Name));
  wxString description = record.Description;
  // Each comma is followed by a line break, so "HIGH,LOW" is shown on two lines.
  description.Replace(",", ",\n");
  GetDescription()->SetLabelText(description);
  ShowTip(record.Tip);
  ShowTemperatureChecks(record);
  Relayout();
  return true;
}

void CFunSimConfigDlg::ShowTemperatureChecks(const stFuncRecord& record) {
  const bool temperature = IsTemperatureData(record);
  m_checksLabel->Show(temperature);
  m_open->Show(temperature);
  m_close->Show(temperature);
  m_checksLabel->SetLabel(GetLangText(temperature ? "IDS_STATIC_SHOWDATA" : "IDS_STATIC_DATATIME"));
  // For other functions the boxes are hidden and their values are left as they were.
  if (!temperature) return;
  m_open->SetValue(record.OpenEnable != 0);
  // The open box only displays the stored state and cannot be changed.
  m_open->Disable();
  m_close->SetValue(record.CloseEnable != 0);
  // Shown while off only when the clock has segments of its own.
  m_close->Enable(Doc().OtherSettings.ShareSegment == 0);
}

void CFunSimConfigDlg::OnBitsChanged() {
  stFuncRecord* record = HeldRecord();
  if (m_quiet || !record) return;
  StoreBits(*m_bits, *record);
}

void CFunSimConfigDlg::OnEnableClicked(bool open) {
  stFuncRecord* record = HeldRecord();
  if (m_quiet || !record) return;
  // The checked state is stored as 1 or 0 in OpenEnable or CloseEnable, whichever box was clicked.
  const std::int32_t state = (open ? m_open : m_close)->GetValue() ? 1 : 0;
  (open ? record->OpenEnable : record->CloseEnable) = state;
  MarkProjectChanged();
}
