/*
 * Gives the block editors a shared base: it remembers which store record is shown only by kind and
 * number and looks it up in g_FuncRecords on every use, builds language-keyed labels and rows, and
 * fits the value rows to the panel height. Bits and power-box values are committed into the
 * record, the parent page is told with a flags message and the project is marked modified.
 * CAirValuesEditor adds a working copy of the held function record that the value rows attach to.
 * SetFuncRecord fills that copy and the controls while m_quiet is raised, so the change handlers
 * ignore events caused by the fill.
 */
#include "aircon/pages/AirEditorPanel.h"

#include "aircon/pages/ValueRows.h"

#include "aircon/AirFuncEditing.h"
#include "core/DocManage.h"
#include "core/FuncRecords.h"
#include "core/LangText.h"
#include "core/Numbers.h"
#include "ui/ImageTipBtn.h"
#include "ui/LUMaskEdit.h"
#include "ui/UiMessages.h"
#include "ui/shell/PageMessages.h"
#include "ui/shell/ShellHooks.h"
#include "ui/shell/ShellMessages.h"

#include <wx/checkbox.h>
#include <wx/recguard.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

CAirEditorPanel::CAirEditorPanel(int templateId, wxWindow* parent, CDocManage& doc)
    : CParamBaseDlg(templateId, parent), m_doc(doc) {
  // Each resize refits the shown value rows to the new height; Skip lets the default size handling
  // still run.
  Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
    FitRowsToHeight();
    event.Skip();
  });
}

void CAirEditorPanel::ReleaseRecord() {
  // Kind kNone and number -1 make every Held* lookup return null until a new record is held.
  m_heldKind = HeldKind::kNone;
  m_heldNumber = -1;
  DropWorkingCopy();
}

bool CAirEditorPanel::HoldFuncRecord(int number) {
  // Releasing first means a failed lookup leaves nothing held rather than the previous record; the
  // found pointer only proves the number exists and is not kept.
  ReleaseRecord();
  stFuncRecord* record = nullptr;
  if (!g_FuncRecords.FindFuncRecord(number, &record)) return false;
  m_heldKind = HeldKind::kFunction;
  m_heldNumber = number;
  return true;
}

bool CAirEditorPanel::HoldConstRecord(int number) {
  // Same as HoldFuncRecord, for the constant-code records.
  ReleaseRecord();
  stConstCodeFunc* record = nullptr;
  if (!g_FuncRecords.FindConstRecord(number, &record)) return false;
  m_heldKind = HeldKind::kConstCode;
  m_heldNumber = number;
  return true;
}

bool CAirEditorPanel::HoldVerifyItem(const stVerifyItem& item) {
  ReleaseRecord();
  // The item is matched by address, so only the store's own verify1 or verify2 qualifies; a copy
  // holding equal values gives 0 and is refused.
  const int which = &item == VerifySetting(1) ? 1 : &item == VerifySetting(2) ? 2 : 0;
  if (which == 0) return false;
  m_heldKind = HeldKind::kVerify;
  m_heldNumber = which;
  return true;
}

stVerifyItem* CAirEditorPanel::VerifySetting(int which) {
  return which == 1 ? &g_FuncRecords.verify1 : which == 2 ? &g_FuncRecords.verify2 : nullptr;
}

stFuncRecord* CAirEditorPanel::HeldRecord() const {
  stFuncRecord* record = nullptr;
  // The store is searched again on each call, so a held function number yields null while another
  // kind is held or once the store lacks it.
  return m_heldKind == HeldKind::kFunction && g_FuncRecords.FindFuncRecord(m_heldNumber, &record) ? record
                                                                                                  : nullptr;
}

stConstCodeFunc* CAirEditorPanel::HeldConstRecord() const {
  stConstCodeFunc* record = nullptr;
  return m_heldKind == HeldKind::kConstCode && g_FuncRecords.FindConstRecord(m_heldNumber, &record) ? record
                                                                                                    : nullptr;
}

stVerifyItem* CAirEditorPanel::HeldVerifyItem() const {
  return m_heldKind == HeldKind::kVerify ? VerifySetting(m_heldNumber) : nullptr;
}

wxStaticText* CAirEditorPanel::Label(int id, const wxString& key, wxWindow* parent) {
  // Registering in m_keyed lets ApplyLanguage relabel the text after a language switch.
  return Keyed(new wxStaticText(parent ? parent : this, id, GetLangText(key)), key);
}

wxSizer* CAirEditorPanel::HeaderRow(int captionId, const wxString& captionKey) {
  wxStaticText* caption = Label(captionId, captionKey);
  caption->SetFont(caption->GetFont().Bold());
  // ApplyLanguage later re-measures this caption, because its bold font widens the text.
  m_caption = caption;
  m_description = new wxStaticText(this, kDescriptionId, wxString());
  m_description->SetForegroundColour(wxColour(90, 90, 90));
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  row->Add(m_caption, 0, wxALIGN_TOP);
  // The description takes the stretch, so the tip button is pushed to the right edge; gaps are 12
  // and 6 DIP.
  row->Add(m_description, 1, wxALIGN_TOP | wxLEFT, FromDIP(2 * kEditorGap));
  row->Add(&GetTipButton(), 0, wxALIGN_TOP | wxLEFT, FromDIP(kEditorGap));
  return row;
}

wxSizer* CAirEditorPanel::FieldRow(wxWindow* label, wxWindow* field, int fieldWidth) {
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  row->Add(label, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, FromDIP(kEditorGap));
  // fieldWidth is in DIP; -1 leaves the height to the control.
  field->SetMinSize(wxSize(FromDIP(fieldWidth), -1));
  row->Add(field, 0, wxALIGN_CENTER_VERTICAL);
  return row;
}

void CAirEditorPanel::ApplyLanguage() {
  // Each text takes the room it needs in the new language (a control keeps
  // the size of its first text otherwise).
  for (const auto& [window, key] : m_keyed) {
    window->SetLabel(GetLangText(key));
    window->SetMinSize(wxDefaultSize);
    window->InvalidateBestSize();
  }
  // The toolkit measures the caption before its bold font takes effect.
  if (m_caption) m_caption->SetMinSize(wxSize(m_caption->GetTextExtent(m_caption->GetLabelText()).x, -1));
  // Relayout also refits the value rows, since relabelled texts can change the content's height.
  Relayout();
}

void CAirEditorPanel::FitRowsToHeight() {
  CValueRows* rows = FittedRows();
  const int height = GetClientSize().y;
  // A panel not yet sized (height 0) keeps its rows as they are.
  if (!rows || !GetSizer() || height <= 0) return;
  int shown = CValueRows::kRows;
  // The fit always restarts from all rows, so a panel that grew taller gets rows back; rows are
  // then dropped one by one while the sizer's minimum height exceeds the client height, never
  // below kLeastRows.
  rows->SetShownRows(shown);
  while (shown > CValueRows::kLeastRows && GetSizer()->GetMinSize().y > height) rows->SetShownRows(--shown);
}

void CAirEditorPanel::Relayout() {
  if (!GetSizer()) return;
  FitRowsToHeight();
  Layout();
  // FitInside sizes the virtual area to the sizer, so content that still does not fit can scroll.
  FitInside();
  Refresh();
}

std::uint16_t CAirEditorPanel::CommitCount(CLUMaskEdit& field) {
  if (!field.CheckRange()) {
    double minimum = 0;
    double maximum = 0;
    field.GetRange(&minimum, &maximum);
    // An out-of-range text is replaced by its value clamped into the field's range, e.g. 9 in a
    // 0..8 bits field is shown as 8.
    field.SetText(aircon::ClampedCountText(field.GetWindowText(), minimum, maximum));
  }
  // Only the low 16 bits are kept, e.g. 65537 gives 1.
  return static_cast<std::uint16_t>(ParseNumber(field.GetWindowText()) & 0xFFFF);
}

CLUMaskEdit* CAirEditorPanel::BitsField(int id, int width) {
  // 26 DIP high; mask "D" allows one digit, shown as "_" while empty.
  auto* field = new CLUMaskEdit(this, id, wxDefaultPosition, FromDIP(wxSize(width, 26)));
  field->SetMask("D", "_");
  field->SetRange(0.0, kMaxBits);
  field->EnableValueCheck(true);
  return field;
}

void CAirEditorPanel::StoreBits(CLUMaskEdit& field, stFuncRecord& record, stFuncRecord* copy) {
  const std::uint16_t bits = CommitCount(field);
  // Compared before the write, so changed reflects the old value.
  const bool changed = bits != record.Bits;
  // Bit 1 is always set for a committed width; e.g. Bits 4 to 6 with a name in a send order gives
  // flags 3, an unchanged value gives 2.
  const int flags = ShapeFlag(changed, record.Name) | 2;
  record.Bits = bits;
  if (copy) copy->Bits = bits;
  TellPage(flags);
  // The page is told even when nothing changed, but the project is only marked modified on a real
  // change.
  if (changed) MarkProjectChanged();
}

void CAirEditorPanel::StorePowerState(bool open, bool checked, stFuncRecord& record, stFuncRecord* copy) {
  const std::int32_t state = checked ? 1 : 0;
  // A reference to the chosen enable field, so the compare and the write use the same member.
  std::int32_t& field = open ? record.OpenEnable : record.CloseEnable;
  const bool changed = state != field;
  // No bit 1 here: a power state is neither a width nor data.
  const int flags = ShapeFlag(changed, record.Name);
  field = state;
  if (copy) (open ? copy->OpenEnable : copy->CloseEnable) = state;
  TellPage(flags);
  if (changed) MarkProjectChanged();
}

void CAirEditorPanel::TellPage(int flags) { SendShellMessage(GetParent(), WM_FUNC_CONFIG_CHANGED, flags, 0); }

void CAirEditorPanel::MarkProjectChanged() {
  // The parent page's run-time class name identifies the change; the shell reports it when there
  // is one, otherwise the document is marked directly.
  const wxString page = GetParent()->GetClassInfo()->GetClassName();
  if (IShellWindow* shell = GetShellWindow()) {
    shell->OnProjectChanged(page, true);
  } else {
    m_doc.SetModified(true, page);
  }
}

void CAirValuesEditor::Edit(const aircon::stEditorRequest& request) {
  SetModeTipTexts(request.modeNames);
  // The result is ignored; an unknown number leaves the editor holding nothing, because
  // HoldFuncRecord released first.
  SetFuncRecord(request.number);
}

bool CAirValuesEditor::SetFuncRecord(int number) {
  if (!HoldFuncRecord(number)) return false;
  stFuncRecord& record = *HeldRecord();
  // The guard raises m_quiet for this scope, so checkbox and edit events fired while ShowRecord
  // fills the controls reach handlers that return early.
  const wxRecursionGuard quiet(m_quiet);
  m_copy = record;
  // The rows edit the copy's Data, never the store's record directly.
  m_rows.Attach(&m_copy.Data);
  ShowRecord(record);
  return true;
}

void CAirValuesEditor::BindSharedControls() {
  Bind(
      wxEVT_CHECKBOX, [this](wxCommandEvent&) { OnEnableClicked(true); }, kOpenId);
  Bind(
      wxEVT_CHECKBOX, [this](wxCommandEvent&) { OnEnableClicked(false); }, kCloseId);
  Bind(
      wxEVT_CHECKBOX,
      [this](wxCommandEvent& event) { OnModeClicked(event.GetId() - CModeBoxes::kFirstBoxId); },
      CModeBoxes::kFirstBoxId, CModeBoxes::kFirstBoxId + aircon::kModeBoxes - 1);
  Bind(
      WM_EDIT_CHANGED, [this](wxCommandEvent&) { OnBitsChanged(); }, kBitsId);
}

void CAirValuesEditor::OnEnableClicked(bool open) {
  stFuncRecord* record = HeldRecord();
  // A fresh lookup: a released or dropped record makes the click do nothing.
  if (m_quiet || !record) return;
  StorePowerState(open, (open ? m_open : m_close)->GetValue(), *record, &m_copy);
}

void CAirValuesEditor::OnBitsChanged() {
  stFuncRecord* record = HeldRecord();
  if (m_quiet || !record) return;
  StoreBits(*m_bits, *record, &m_copy);
}

void CAirValuesEditor::ApplyValuesLanguage() {
  m_modes.ApplyLanguage();
  m_rows.ApplyLanguage();
  if (const stFuncRecord* record = HeldRecord()) {
    // The store renamed the values, so the copy is refreshed from it before the rows are refilled;
    // with no record held the copy is left alone.
    m_copy = *record;
    m_rows.Fill();
  }
}
