/*
 * Edits a user-defined function through the working copy m_copy. The controls are the enables, the
 * name, the bit count, the type, processing and zero-level lists, the mode boxes with select-all,
 * and the value rows. ShowRecord fills the controls from the record. Most edits end in Commit,
 * which sets the width, reads the controls into m_copy, writes it into the record, tells the page
 * and marks the project changed. m_quiet is raised around changes made by the code, so the
 * handlers ignore them. The third processing entry exists only while OffersNoClearProcessing
 * allows it for the current modes.
 */
#include "aircon/pages/UserDefineFunConfigDlg.h"

#include "aircon/AirFuncEditing.h"
#include "aircon/pages/PureDataUDFunConfigDlg.h"
#include "core/AppContext.h"
#include "core/LangText.h"
#include "core/Numbers.h"
#include "platform/Paths.h"
#include "platform/gui/ModelessWindow.h"
#include "protocol/DataFormatDefinitions.h"
#include "ui/MaskWndDlg.h"
#include "ui/LUMaskEdit.h"
#include "ui/PngButton.h"
#include "ui/UiMessages.h"
#include "ui/shell/PageMessages.h"
#include "ui/shell/ShellMessages.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/recguard.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>

using namespace aircon;

namespace {

// The entry at index 2 is not always present; ApplyProcessingRule appends or removes it.
const char* const kProcessKeys[] = {"IDS_SHARE_DATA", "IDS_IND_DATA_TOGGLE_CLEAR", "IDS_IND_DATA_NO_CLEAR"};
const char* const kZeroKeys[] = {"IDS_NO_EXTRA_SHOW", "IDS_0_IND_SHOW", "IDS_NO0_IND_SHOW"};
// The processing list without its third entry.
constexpr unsigned kSharedProcessing = 2;

// Selects entry index, or none when the list has no such entry.
void SelectEntry(wxChoice* list, int index) {
  // An index outside the list clears the selection; for example index 2 in a two-entry processing
  // list selects nothing.
  list->SetSelection(index >= 0 && index < static_cast<int>(list->GetCount()) ? index : wxNOT_FOUND);
}

// The selection, or fallback while none is made.
int SelectionOr(const wxChoice* list, int fallback) {
  const int selection = list->GetSelection();
  return selection == wxNOT_FOUND ? fallback : selection;
}

bool HasZeroLevelChoice(int type) {
  const stUDFuncTypeInfo* info = UDFuncType(type);
  // Unknown types have no info, so they report no zero-level choice.
  return info && info->zeroLevelChoice;
}

}  // namespace

CUserDefineFunConfigDlg::CUserDefineFunConfigDlg(wxWindow* parent, CDocManage& doc)
    : CAirValuesEditor(kUserDefinedEditorId, parent, doc) {
  GetTipButton().SetTipText("IDS_USER_TIPS13");
  CreateControls();
  BindEvents();
  FillLists();
  ApplyLanguage();
}

CUserDefineFunConfigDlg::~CUserDefineFunConfigDlg() {
  // The overlay is parented to the top-level window rather than to this panel, so it is destroyed
  // explicitly here.
  if (m_overlay) m_overlay->Destroy();
}

void CUserDefineFunConfigDlg::CreateControls() {
  const int gap = FromDIP(kEditorGap);
  const int margin = FromDIP(kEditorMargin);
  auto* main = new wxBoxSizer(wxVERTICAL);
  main->Add(HeaderRow(kCaptionId, "IDS_STATIC_FUN_CONFIG"), 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, margin);
  auto* top = new wxBoxSizer(wxHORIZONTAL);
  top->Add(CreateFields(), 1, wxRIGHT, gap);
  top->Add(m_modes.Create(this, true), 0, wxALIGN_TOP);
  main->Add(top, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, margin);
  m_content = Keyed(new wxStaticBox(this, kContentId, wxString()), "IDS_STATIC_CONTENT");
  auto* content = new wxStaticBoxSizer(m_content, wxVERTICAL);
  content->Add(m_rows.Create(m_content), 0, wxEXPAND | wxALL, gap);
  main->Add(content, 0, wxEXPAND | wxALL, margin);
  SetContent(main);
}

wxSizer* CUserDefineFunConfigDlg::CreateFields() {
  const int gap = FromDIP(kEditorGap);
  // Column 1 is growable, so the fields stretch with the panel while the labels keep their width.
  auto* fields = new wxFlexGridSizer(2, FromDIP(4), gap);
  fields->AddGrowableCol(1);
  const auto row = [&](wxWindow* label, wxSizer* field) {
    fields->Add(label, 0, wxALIGN_CENTER_VERTICAL);
    fields->Add(field, 1, wxEXPAND);
  };
  const auto line = [&](std::initializer_list<std::pair<wxWindow*, int>> windows) {
    auto* sizer = new wxBoxSizer(wxHORIZONTAL);
    for (const auto& [window, proportion] : windows)
      sizer->Add(window, proportion, wxALIGN_CENTER_VERTICAL | wxRIGHT, gap);
    return sizer;
  };
  m_open = Keyed(new wxCheckBox(this, kOpenId, wxString()), "IDS_CHECK_OPEN");
  m_close = Keyed(new wxCheckBox(this, kCloseId, wxString()), "IDS_CHECK_CLOSE");
  row(Label(kChecksLabelId, "IDS_STATIC_DATATIME"), line({{m_open, 0}, {m_close, 0}}));
  wxStaticText* nameLabel = Label(kNameLabelId, "IDS_STATIC_FUN_NAME");
  m_nameEdit = new wxTextCtrl(this, kNameId, wxString());
  m_nameEdit->SetMinSize(FromDIP(wxSize(80, -1)));
  wxStaticText* bitsLabel = Label(kBitsLabelId, "IDS_STATIC_FUN_BITS");
  m_bits = BitsField(kBitsId, 40);
  row(nameLabel, line({{m_nameEdit, 1}, {bitsLabel, 0}, {m_bits, 0}}));
  m_type = new wxChoice(this, kTypeId);
  m_preview = new CPngButton(this, kPreviewId);
  const wxString gif = platform::JoinPath(g_App.imageFolder, "GIF.png");
  const wxString gifOn = platform::JoinPath(g_App.imageFolder, "GIF_On.png");
  m_preview->SetImages(gif, gifOn, gifOn, gif);
  m_preview->SetCaption(wxString());
  Keyed(m_preview, "IDS_PREVIEW");
  row(Label(kTypeLabelId, "IDS_STATIC_DATA_SHOW_MODE"), line({{m_type, 1}, {m_preview, 0}}));
  m_process = new wxChoice(this, kProcessId);
  m_zero = new wxChoice(this, kZeroId);
  for (wxChoice* list : {m_type, m_process, m_zero}) list->SetMinSize(FromDIP(wxSize(90, -1)));
  row(Label(kProcessLabelId, "IDS_STATIC_PROCESS_METHOD"), line({{m_process, 1}}));
  row(Label(kZeroLabelId, "IDS_STATIC_ZERO_SHOW"), line({{m_zero, 1}}));
  return fields;
}

void CUserDefineFunConfigDlg::BindEvents() {
  BindSharedControls();
  Bind(
      wxEVT_CHECKBOX, [this](wxCommandEvent&) { OnSelectAllModes(); }, CModeBoxes::kSelectAllId);
  Bind(
      wxEVT_CHOICE, [this](wxCommandEvent&) { OnTypeChanged(); }, kTypeId);
  Bind(
      wxEVT_CHOICE,
      [this](wxCommandEvent&) {
        stFuncRecord* record = HeldRecord();
        if (!m_quiet && record) Commit(*record);
      },
      kProcessId, kZeroId);
  Bind(
      wxEVT_BUTTON, [this](wxCommandEvent&) { OnPreview(); }, kPreviewId);
  m_nameEdit->Bind(wxEVT_KILL_FOCUS, [this](wxFocusEvent& event) {
    event.Skip();
    OnNameKillFocus();
  });
  m_rows.onValuesEdited = [this](bool countChanged) { OnValuesEdited(countChanged); };
}

// The three lists in the current language, each keeping its selection; the
// processing list keeps its third entry only while it had one.
void CUserDefineFunConfigDlg::FillLists() {
  const wxRecursionGuard quiet(m_quiet);
  const auto fill = [](wxChoice* list, std::vector<wxString> texts, int fallback) {
    // On the first fill the lists are empty, so type starts at 0, processing at 1 and zero level
    // at 0. Later fills keep the current selection.
    const int selection = list->GetCount() > 0 ? list->GetSelection() : fallback;
    list->Clear();
    for (const wxString& text : texts) list->Append(text);
    SelectEntry(list, selection);
  };
  std::vector<wxString> types;
  for (int type = 0; type < kUDFuncTypeCount; ++type) types.push_back(GetLangText(UDFuncType(type)->key));
  // The third processing entry is kept only if the list had it before the refill.
  const unsigned processCount = m_process->GetCount() > kSharedProcessing ? 3 : kSharedProcessing;
  std::vector<wxString> processes;
  for (unsigned i = 0; i < processCount; ++i) processes.push_back(GetLangText(kProcessKeys[i]));
  std::vector<wxString> zeros;
  for (const char* key : kZeroKeys) zeros.push_back(GetLangText(key));
  fill(m_type, types, 0);
  fill(m_process, processes, 1);
  fill(m_zero, zeros, 0);
}

void CUserDefineFunConfigDlg::ApplyLanguage() {
  ApplyValuesLanguage();
  FillLists();
  // A default name follows the language (the page renamed it).
  const stFuncRecord* record = HeldRecord();
  // The field is not overwritten while it has focus, so text being typed is kept.
  if (record && wxWindow::FindFocus() != m_nameEdit) m_nameEdit->ChangeValue(ShownFunctionName(*record));
  CAirEditorPanel::ApplyLanguage();
}

void CUserDefineFunConfigDlg::ShowRecord(stFuncRecord& record) {
  m_rows.EmptyEdits();
  m_rows.ShowAll(true);
  // Rows can be added or deleted for multi-value names and for records marked resizable.
  m_rowChange = IsMultiValueName(record.Name) || record.Resizable != 0;
  SetBitsRange(m_copy.Data.size());
  m_rows.ResetScroll();
  ShowRecordValues(record);
  ApplyTypeLimits(record);
  ShowDataRows(record);
  ShowTip(record.Tip);
  Relayout();
}

void CUserDefineFunConfigDlg::ShowRecordValues(stFuncRecord& record) {
  m_close->SetValue(record.CloseEnable != 0);
  m_open->SetValue(record.OpenEnable != 0);
  // The open box only displays the stored state.
  m_open->Disable();
  m_nameEdit->ChangeValue(ShownFunctionName(record));
  GetDescription()->SetLabelText(record.Description);
  m_bits->SetText(wxString::Format("%d", record.Bits));
  SelectEntry(m_type, record.DataShow);
  // The processing rule runs before ProcessMethod is selected, so entry 2 exists whenever the
  // modes allow it; otherwise selecting 2 clears the selection.
  ApplyProcessingRule();
  SelectEntry(m_process, record.ProcessMethod);
  if (HasZeroLevelChoice(record.DataShow)) {
    SelectEntry(m_zero, record.ZeroShow);
    m_zero->Enable();
  } else {
    // Switches and digital values have no zero level of their own.
    m_zero->SetSelection(0);
    // The zero level is reset in both the record and the copy, so the next commit does not restore
    // a stale value.
    record.ZeroShow = m_copy.ZeroShow = 0;
    m_zero->Disable();
  }
  m_modes.Show(record.ModeEnable != 0, record.ModeSelect);
  // Select-all is checked when every existing mode is selected, for example 3 modes with
  // ModeSelect 0x0007.
  m_modes.SelectAll()->SetValue(m_modes.ModeCount() == CountModes(m_copy.ModeSelect));
}

void CUserDefineFunConfigDlg::ShowDataRows(const stFuncRecord& record) {
  m_rows.ShowRows(true);
  const auto count = static_cast<std::int32_t>(m_copy.Data.size());
  m_rows.AddButton()->Enable(m_rowChange && count < record.MaxValues);
  // Delete also needs more than two values and a type other than kSwitchType.
  m_rows.DeleteButton()->Enable(m_rowChange && m_type->GetSelection() != kSwitchType && count > 2);
}

void CUserDefineFunConfigDlg::SetBitsRange(std::size_t valueCount) {
  // The value count is clamped before narrowing, and the smallest allowed width is the one
  // BitsForCount gives for that many values.
  const int least =
      olv::protocol::BitsForCount(static_cast<std::uint16_t>(std::min<std::size_t>(valueCount, 0xFFFF)));
  m_bits->SetRange(least, kMaxBits);
}

void CUserDefineFunConfigDlg::ApplyTypeLimits(stFuncRecord& record) {
  const int type = m_type->GetSelection();
  // The same limits go into the record and the copy, so the next commit keeps them.
  aircon::ApplyTypeLimits(record, type);
  aircon::ApplyTypeLimits(m_copy, type);
}

void CUserDefineFunConfigDlg::ApplyProcessingRule() {
  const wxRecursionGuard quiet(m_quiet);
  // Changes to the list are made under m_quiet. The third entry is appended once when it is
  // allowed; otherwise it is removed, and processing falls back to entry 1 if the removed entry
  // was selected or nothing is selected.
  if (OffersNoClearProcessing(m_modes.ModeCount(), m_copy.ModeSelect)) {
    if (m_process->GetCount() < 3) m_process->Append(GetLangText(kProcessKeys[2]));
  } else if (m_process->GetCount() > kSharedProcessing) {
    const bool wasChosen = m_process->GetSelection() == static_cast<int>(kSharedProcessing);
    m_process->Delete(kSharedProcessing);
    if (wasChosen || m_process->GetSelection() == wxNOT_FOUND) m_process->SetSelection(1);
  }
}

void CUserDefineFunConfigDlg::ReadControls() {
  m_copy.OpenEnable = m_open->GetValue() ? 1 : 0;
  m_copy.CloseEnable = m_close->GetValue() ? 1 : 0;
  // Only the low 16 bits of the parsed text are kept.
  m_copy.Bits = static_cast<std::uint16_t>(ParseNumber(m_bits->GetWindowText()) & 0xFFFF);
  // The previous type is saved before DataShow is overwritten.
  m_copy.PrevDataShow = m_copy.DataShow;
  m_copy.DataShow = SelectionOr(m_type, m_copy.DataShow);
  m_copy.ProcessMethod = SelectionOr(m_process, m_copy.ProcessMethod);
  m_copy.ZeroShow = SelectionOr(m_zero, m_copy.ZeroShow);
}

// The working copy into the record: the width typed stays unless the values
// need more; the name is the page's (it renames the record itself).
void CUserDefineFunConfigDlg::Commit(stFuncRecord& record) {
  const std::size_t count = m_copy.Data.size();
  const std::uint32_t typed = ParseNumber(m_bits->GetWindowText());
  // The width is written into the field before ReadControls runs, so m_copy.Bits reads the
  // committed width and not the typed one.
  const std::uint16_t bits = CommittedUserBits(typed, count);
  m_bits->SetText(wxString::Format("%d", bits));
  ReadControls();
  // The record's name is used, so a rename made by the page is not overwritten.
  m_copy.Name = record.Name;
  CommitWorkingCopy(m_copy, bits, record);
  // The record's positions after CommitWorkingCopy are copied back, so the working copy matches
  // the record.
  m_copy.StartPos = record.StartPos;
  m_copy.EndPos = record.EndPos;
  // The shape flag is set when the committed width differs from the typed one, for example typed 2
  // but committed 3.
  TellPage(ShapeFlag(typed != bits, record.Name) | 2);
  MarkProjectChanged();
}

// --- Handlers.

void CUserDefineFunConfigDlg::OnTypeChanged() {
  stFuncRecord* record = HeldRecord();
  if (m_quiet || !record) return;
  const int type = m_type->GetSelection();
  // Reselecting the current type, or choosing a type with no info, changes nothing.
  if (type == record->DataShow || !UDFuncType(type)) return;
  // ApplyTypeLimits reads m_type, which already holds the new type.
  ApplyTypeLimits(*record);
  ApplyTypeChange(m_copy, type);
  {
    const wxRecursionGuard quiet(m_quiet);
    if (HasZeroLevelChoice(type)) {
      m_zero->Enable();
    } else {
      m_zero->SetSelection(0);
      m_zero->Disable();
    }
  }
  // The minimum width follows the value count of the copy after the type change.
  SetBitsRange(m_copy.Data.size());
  m_rows.ResetScroll();
  ShowDataRows(*record);
  Commit(*record);
}

void CUserDefineFunConfigDlg::UpdateModeBit(int mode, const stFuncRecord& record) {
  // Mode 2 gives bit 0x0004.
  const auto bit = static_cast<std::uint16_t>(1u << mode);
  if (m_modes.Box(mode)->GetValue()) {
    m_copy.ModeSelect |= bit;
  } else {
    m_copy.ModeSelect &= static_cast<std::uint16_t>(~bit);
  }
  // A mode change can add or remove the third processing entry.
  ApplyProcessingRule();
  // The shape flag compares the copy's modes with the modes the record still holds.
  TellPage(ShapeFlag(m_copy.ModeSelect != record.ModeSelect, record.Name));
}

void CUserDefineFunConfigDlg::OnModeClicked(int mode) {
  stFuncRecord* record = HeldRecord();
  if (m_quiet || !record) return;
  UpdateModeBit(mode, *record);
  wxCheckBox* all = m_modes.SelectAll();
  // Unchecking any box clears select-all; select-all is checked again only when all existing modes
  // are selected.
  if (!m_modes.Box(mode)->GetValue()) {
    all->SetValue(false);
  } else if (CountModes(m_copy.ModeSelect) == m_modes.ModeCount()) {
    all->SetValue(true);
  }
  Commit(*record);
}

void CUserDefineFunConfigDlg::OnSelectAllModes() {
  stFuncRecord* record = HeldRecord();
  if (m_quiet || !record) return;
  const bool on = m_modes.SelectAll()->GetValue();
  // Boxes beyond ModeCount are left as they are. Each mode tells the page separately, and a single
  // commit follows the loop.
  for (int mode = 0; mode < m_modes.ModeCount(); ++mode) {
    m_modes.Box(mode)->SetValue(on);
    UpdateModeBit(mode, *record);
  }
  Commit(*record);
}

void CUserDefineFunConfigDlg::OnValuesEdited(bool countChanged) {
  stFuncRecord* record = HeldRecord();
  if (m_quiet || !record) return;
  if (countChanged) {
    m_rows.ResetScroll();
    ShowDataRows(*record);
    SetBitsRange(m_copy.Data.size());
  }
  Commit(*record);
}

void CUserDefineFunConfigDlg::OnNameKillFocus() {
  stFuncRecord* record = HeldRecord();
  if (m_quiet || !record || IsBeingDeleted() || GetParent()->IsBeingDeleted()) return;
  if (ProposeFunctionName(GetParent(), m_nameEdit->GetValue(), *record)) {
    // An accepted name goes into the copy as well, so the next commit keeps it.
    m_copy.Name = record->Name;
  } else {
    m_nameEdit->ChangeValue(ShownFunctionName(*record));
  }
  MarkProjectChanged();
}

// The overlay centred on the main window, as the program's other guides
// show, and within the display.
void CUserDefineFunConfigDlg::CentreOnMainWindow(wxWindow* overlay) const { overlay->CentreOnParent(); }

// The type's animation in the guide overlay, without its "do not show again"
// button; the panel stays usable, and a second preview replaces the first.
void CUserDefineFunConfigDlg::OnPreview() {
  const stUDFuncTypeInfo* info = UDFuncType(m_type->GetSelection());
  // A type with no info shows an empty animation.
  const wxString animation = info ? wxString(info->animation) : wxString();
  if (!m_overlay) {
    // The overlay is created once and reused until it is cancelled.
    auto* overlay = new CMaskWndDlg(wxGetTopLevelParent(this));
    overlay->SetShowNoPrompt(false);
    overlay->Bind(
        wxEVT_BUTTON,
        [this, overlay](wxCommandEvent&) {
          // m_overlay is cleared before Destroy, so the next preview creates a new overlay.
          m_overlay = nullptr;
          overlay->Destroy();
        },
        wxID_CANCEL);
    platform::KeepInputWhileOthersAreModal(overlay);
    m_overlay = overlay;
  }
  // The steps are replaced by this type's single animation.
  m_overlay->GetSteps().clear();
  m_overlay->GetSteps().Add(animation);
  CentreOnMainWindow(m_overlay);
  // An overlay that is already shown restarts at step 0 and is brought to the front.
  if (m_overlay->IsShown()) {
    m_overlay->ShowStep(0);
    m_overlay->Raise();
  } else {
    m_overlay->Show();
  }
}
