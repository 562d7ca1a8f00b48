// The carrier page's controls, their events and helpers, and the page
// protocol over the model of protocol/ModulationValues.h; the layout, the
// handlers and the previews are in ModulationParam*.cpp beside this file.
#include "protocol/pages/ModulationParam.h"

#include "core/DocManage.h"
#include "core/LangText.h"
#include "core/MessageBoxes.h"
#include "core/ProjectFile.h"
#include "core/UserIni.h"
#include "protocol/ModulationValues.h"
#include "ui/ImageTipBtn.h"
#include "ui/PageButtons.h"
#include "ui/UiMessages.h"
#include "ui/WaveDraw.h"
#include "ui/shell/PageMessages.h"
#include "ui/shell/ShellHooks.h"
#include "ui/shell/ShellMessages.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/radiobut.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include <algorithm>

using namespace modulation;

// Registers the class with wx's runtime type information as an abstract class derived from
// CSubBaseDlg, matching wxDECLARE_ABSTRACT_CLASS in the header.
wxIMPLEMENT_ABSTRACT_CLASS(CModulationParam, CSubBaseDlg);

namespace {

// Passed to m_doc.SetModified by ReportChange, along with the modified flag.
constexpr char kClassName[] = "CModulationParam";

// Fixed captions of the template that no language text replaces (the duty
// label takes its language text with the others).
const std::pair<int, const char*> kFixedTexts[] = {
    {kFreqUnitId, "KHz"},      {kBit0TitleId, "Bit0:"},        {kBit1TitleId, "Bit1:"},
    {kBit0MarkUnitId, "us"},   {kBit0SpaceUnitId, "us"},       {kBit1MarkUnitId, "us"},
    {kBit1SpaceUnitId, "us"},  {kBootMarkUnitId, "us"},        {kBootSpaceUnitId, "us"},
    {kRepeatMarkUnitId, "us"}, {kRepeatSpaceUnitId, "us"},     {kRepeatPeriodUnitId, "ms"},
    {kBootContentUnitId, "B"}, {kBootAgcRadioId, "AGC Burst"}, {kBootManchesterRadioId, "Manchester"},
};

// The inputs in the order Tab walks them.
constexpr std::array<int, 12> kTabOrder = {kFreqEditId,         kHalfBitEditId,    kBit0MarkEditId,
                                           kBit0SpaceEditId,    kBit1MarkEditId,   kBit1SpaceEditId,
                                           kBootContentEditId,  kBootMarkEditId,   kBootSpaceEditId,
                                           kRepeatPeriodEditId, kRepeatMarkEditId, kRepeatSpaceEditId};

// Wave previews in the same order as m_waves: GetWave finds an id's index here and returns the
// wave at that index.
constexpr std::array<int, 5> kWaveIds = {kCarrierWaveId, kBootWaveId, kBit0WaveId, kBit1WaveId,
                                         kRepeatWaveId};

// Inputs that open their tip below the edit.
bool TipBelow(int id) { return id == kBit0SpaceEditId || id == kBit1SpaceEditId; }

}  // namespace

// The steps run in a fixed order. The controls must exist before BindEvents binds them and before
// InitWaves and InitLayout use them. ApplyLanguage comes last, so it writes captions onto controls
// that already exist.
CModulationParam::CModulationParam(wxWindow* parent, CDocManage& doc)
    : CSubBaseDlg(kTemplateId, parent), m_doc(doc) {
  SetBackgroundColour(*wxWHITE);
  CreateControls();
  BindEvents();
  InitWaves();
  InitLayout(LayoutFile("UserDefPage_Modulation.ini"), LayoutPrefix("A"));
  ApplyLanguage();
}

CModulationParam::~CModulationParam() = default;

// --- Controls.

void CModulationParam::CreateControls() {
  // Group boxes first, so that the controls inside are drawn over them.
  for (int id : {kCarrierGroupId, kBootGroupId, kBitGroupId, kRepeatGroupId, kModuleGroupId, kBootTypeGroupId,
                 kPolarityGroupId, kRepeatTypeGroupId})
    new wxStaticBox(this, id, wxString());
  CreateInputs();
  m_duty = new wxChoice(this, kDutyComboId);
  CreateStaticTexts();
  CreateChoiceButtons();
  // Each wave's slot in m_waves matches its id's slot in kWaveIds, which GetWave relies on.
  for (std::size_t i = 0; i < kWaveIds.size(); ++i) m_waves[i] = new CDrawWave(this, kWaveIds[i]);
  CreateTipButtons();
  new wxButton(this, kCancelId, wxString(), wxDefaultPosition, kPageButtonSize);
  new wxButton(this, kNextId, wxString(), wxDefaultPosition, kPageButtonSize);
  // The dialog's initial state: PDM, mark first.
  SetChecked(kPdmRadioId, true);
  // Each of these radios starts its own wxRB_GROUP group (see CreateChoiceButtons), so the four
  // checks do not clear one another. The boot and repeat check boxes keep wx's default of
  // unchecked.
  SetChecked(kMarkFirstRadioId, true);
  SetChecked(kBootAgcRadioId, true);
  SetChecked(kRepeatDataRadioId, true);
}

// The inputs in their Tab order.
void CModulationParam::CreateInputs() {
  for (int id : kTabOrder) {
    CLUEdit& input = Edit(id);
    input.Create(0, 0, 26, 70, id, this);
    // Placement 1 opens the tip below the edit. Only the bit-0 and bit-1 space inputs get it;
    // every other input gets 0.
    input.SetTipPlacement(TipBelow(id) ? 1 : 0);
    input.SetUnitText(wxString());  // the out-of-range mark
  }
}

void CModulationParam::CreateStaticTexts() {
  // Every label starts empty, and ApplyLanguage and the kFixedTexts loop below fill them. The
  // boot-length label after this loop is created hidden: it only holds the boot content's length,
  // which ShowBootContent writes and ReadValues reads back as bootLength.
  for (int id : {kFreqLabelId,         kFreqUnitId,         kDutyLabelId,       kBootContentLabelId,
                 kBootContentUnitId,   kBootMarkLabelId,    kBootMarkUnitId,    kBootSpaceLabelId,
                 kBootSpaceUnitId,     kHalfBitLabelId,     kBit0TitleId,       kBit0MarkLabelId,
                 kBit0MarkUnitId,      kBit0SpaceLabelId,   kBit0SpaceUnitId,   kBit1TitleId,
                 kBit1MarkLabelId,     kBit1MarkUnitId,     kBit1SpaceLabelId,  kBit1SpaceUnitId,
                 kRepeatPeriodLabelId, kRepeatPeriodUnitId, kRepeatMarkLabelId, kRepeatMarkUnitId,
                 kRepeatSpaceLabelId,  kRepeatSpaceUnitId,  kBitErrorId})
    new wxStaticText(this, id, wxString());
  (new wxStaticText(this, kBootLengthId, wxString()))->Hide();
  // The bit error line is red; ShowBitRule writes the invalid-bit-times text into it or clears it.
  FindWindow(kBitErrorId)->SetForegroundColour(*wxRED);
  // FindWindow guards each id. kBootAgcRadioId and kBootManchesterRadioId are created later by
  // CreateChoiceButtons, so they are skipped here; CreateChoiceButtons gives them the same
  // captions itself.
  for (const auto& [id, text] : kFixedTexts) {
    if (wxWindow* window = FindWindow(id)) window->SetLabel(text);
  }
}

void CModulationParam::CreateChoiceButtons() {
  // wxRB_GROUP starts a new radio group at each of its four uses. Module type, boot type, bit-0
  // polarity and repeat type are therefore exclusive only within their own set, and the two check
  // boxes sit between the groups.
  new wxRadioButton(this, kPdmRadioId, wxString(), wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
  new wxRadioButton(this, kManchesterRadioId, wxString());
  new wxCheckBox(this, kBootCheckId, wxString());
  new wxRadioButton(this, kBootAgcRadioId, "AGC Burst", wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
  new wxRadioButton(this, kBootManchesterRadioId, "Manchester");
  new wxRadioButton(this, kMarkFirstRadioId, wxString(), wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
  new wxRadioButton(this, kMarkAfterRadioId, wxString());
  new wxCheckBox(this, kRepeatCheckId, wxString());
  new wxRadioButton(this, kRepeatAgcRadioId, wxString(), wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
  new wxRadioButton(this, kRepeatDataRadioId, wxString());
  new wxRadioButton(this, kRepeatWholeRadioId, wxString());
}

void CModulationParam::CreateTipButtons() {
  // Tip button ids, each paired with the language-text key of its tip.
  const std::pair<int, const char*> tips[] = {{kCarrierTipId, "IDS_USER_TIPS1"},
                                              {kBootTipId, "IDS_USER_TIPS2"},
                                              {kBitTipId, "IDS_USER_TIPS3"},
                                              {kRepeatTipId, "IDS_USER_TIPS4"}};
  // m_tips has four slots, the same count as tips[], so each slot gets the button for the same
  // row.
  for (std::size_t i = 0; i < m_tips.size(); ++i) {
    // The tips at the page's right edge open towards the left.
    const bool rightEdge = tips[i].first == kBootTipId || tips[i].first == kRepeatTipId;
    m_tips[i] = CreateUserTipButton(this, tips[i].first, tips[i].second, rightEdge ? 0 : 1);
  }
}

void CModulationParam::BindEvents() {
  // Each radio Bind covers every id from its first to its last id, so each group's radios must
  // have ids inside that span.
  Bind(
      wxEVT_RADIOBUTTON, [this](wxCommandEvent& event) { OnModulationType(event.GetId()); }, kPdmRadioId,
      kManchesterRadioId);
  Bind(
      wxEVT_RADIOBUTTON, [this](wxCommandEvent& event) { OnBootType(event.GetId()); }, kBootAgcRadioId,
      kBootManchesterRadioId);
  Bind(
      wxEVT_RADIOBUTTON, [this](wxCommandEvent& event) { OnBit0Polarity(event.GetId()); }, kMarkFirstRadioId,
      kMarkAfterRadioId);
  Bind(
      wxEVT_RADIOBUTTON, [this](wxCommandEvent& event) { OnRepeatType(event.GetId()); }, kRepeatAgcRadioId,
      kRepeatWholeRadioId);
  Bind(
      wxEVT_CHECKBOX, [this](wxCommandEvent&) { OnBootCodeCheck(); }, kBootCheckId);
  Bind(
      wxEVT_CHECKBOX, [this](wxCommandEvent&) { OnRepeatEnable(); }, kRepeatCheckId);
  Bind(
      wxEVT_CHOICE, [this](wxCommandEvent&) { OnDutyChanged(); }, kDutyComboId);
  Bind(
      wxEVT_BUTTON, [this](wxCommandEvent&) { RequestNextPage(1, 0); }, kNextId);
  BindCloseButton(kCancelId);
  // WM_EDIT_CHANGED is the message SendEditChanged sends. Its int is 1 when the value is in range,
  // and its client data is the CLUEdit; OnEditChanged unpacks both.
  Bind(WM_EDIT_CHANGED, &CModulationParam::OnEditChanged, this);
  Bind(wxEVT_LEFT_DOWN, &CModulationParam::OnBackgroundClick, this);
  // The char hook sees the key before the normal key events, so OnTabKey can take Tab away from
  // the default navigation.
  Bind(wxEVT_CHAR_HOOK, &CModulationParam::OnTabKey, this);
}

// Tab walks the inputs only, skipping hidden and disabled ones; Shift+Tab walks
// them backwards. Past the last one the key goes on to the usual handling.
void CModulationParam::OnTabKey(wxKeyEvent& event) {
  // Skip is called first, so every key passes on by default; only a Tab that actually moves the
  // focus below calls Skip(false).
  event.Skip();
  // Ctrl+Tab and Alt+Tab are left alone.
  if (event.GetKeyCode() != WXK_TAB || event.ControlDown() || event.AltDown()) return;
  wxWindow* focus = wxWindow::FindFocus();
  int current = -1;
  // Finds the input that holds the focus, which may be the mask edit or its inner text control.
  // There is no break: the ids are distinct, so at most one matches.
  for (std::size_t i = 0; i < kTabOrder.size(); ++i) {
    CLUMaskEdit* edit = Edit(kTabOrder[i]).GetEdit();
    if (edit && focus && (focus == edit || focus == edit->GetTextCtrl())) current = static_cast<int>(i);
  }
  // With the focus outside the inputs there is nothing to do, and the key goes on.
  if (current < 0) return;
  const int step = event.ShiftDown() ? -1 : 1;
  // Walks from the next input in the chosen direction. For example, Shift+Tab in kBit0MarkEditId
  // (index 2) tries index 1, the half-bit input; in PDM that input is hidden, so it goes on to
  // index 0, the frequency. Past either end the loop stops and the key keeps its skip.
  for (int i = current + step; i >= 0 && i < static_cast<int>(kTabOrder.size()); i += step) {
    CLUMaskEdit* edit = Edit(kTabOrder[i]).GetEdit();
    if (!edit || !edit->IsShown() || !edit->IsEnabled()) continue;
    edit->SetFocus();
    event.Skip(false);
    return;
  }
}

// InputIndexOf is not checked here, so callers must pass an input id; GetEditById is the checked
// form.
CLUEdit& CModulationParam::Edit(int id) { return m_edits[InputIndexOf(id)]; }

CLUEdit* CModulationParam::GetEditById(int id) {
  if (!IsInput(id)) return nullptr;
  return &Edit(id);
}

// An id is an input when InputIndexOf gives an index below the count of kInputFields, which is
// also the size of m_edits.
bool CModulationParam::IsInput(int id) { return InputIndexOf(id) < kInputFields.size(); }

CDrawWave* CModulationParam::GetWave(int id) const {
  for (std::size_t i = 0; i < kWaveIds.size(); ++i) {
    if (kWaveIds[i] == id) return m_waves[i];
  }
  // Null for an id that is not a wave.
  return nullptr;
}

wxString CModulationParam::EditText(int id) { return Edit(id).GetWindowText(); }

// Empties both the text and the unit mark, so a refused "*" does not stay on an emptied input.
void CModulationParam::EmptyInput(int id) {
  CLUEdit& input = Edit(id);
  input.SetText(wxString());
  input.SetUnitText(wxString());
}

// Works for radio buttons and check boxes alike. Any other id, or an id that is not found, reads
// as unchecked.
bool CModulationParam::IsChecked(int id) const {
  wxWindow* window = FindWindow(id);
  if (auto* radio = dynamic_cast<wxRadioButton*>(window)) return radio->GetValue();
  if (auto* box = dynamic_cast<wxCheckBox*>(window)) return box->GetValue();
  return false;
}

// Sets only a radio button or a check box; any other id is ignored.
void CModulationParam::SetChecked(int id, bool checked) {
  wxWindow* window = FindWindow(id);
  if (auto* radio = dynamic_cast<wxRadioButton*>(window)) radio->SetValue(checked);
  if (auto* box = dynamic_cast<wxCheckBox*>(window)) box->SetValue(checked);
}

// Inputs are shown through their CLUEdit wrapper and other controls through wxWindow::Show. Ids
// that are not found are skipped.
void CModulationParam::ShowControls(std::initializer_list<int> ids, bool show) {
  for (int id : ids) {
    if (CLUEdit* input = GetEditById(id)) {
      input->ShowWindow(show);
    } else if (wxWindow* window = FindWindow(id)) {
      window->Show(show);
    }
  }
}

// Same dispatch as ShowControls, for enabling and disabling.
void CModulationParam::EnableControls(std::initializer_list<int> ids, bool enable) {
  for (int id : ids) {
    if (CLUEdit* input = GetEditById(id)) {
      input->EnableWindow(enable);
    } else if (wxWindow* window = FindWindow(id)) {
      window->Enable(enable);
    }
  }
}

void CModulationParam::SendEditChanged(CLUEdit& input, bool inRange) {
  // Addressed to this page itself, so the report reaches OnEditChanged through the WM_EDIT_CHANGED
  // binding.
  SendUiMessage(this, WM_EDIT_CHANGED, this, inRange ? 1 : 0, &input);
}

// Sends the boot or repeat code state to the data-format page when the shell finds that page. With
// no shell or no such page, nothing is sent.
void CModulationParam::NotifyDataFormatPage(wxEventType type, int state) {
  IShellWindow* shell = GetShellWindow();
  CSubBaseDlg* page = shell ? shell->FindPage(kDataFormatId) : nullptr;
  if (page) SendShellMessage(page, type, state, 0);
}

// Marks the document modified under this page's class name and refreshes the shell's title when
// there is a shell.
void CModulationParam::ReportChange() {
  m_doc.SetModified(true, kClassName);
  if (IShellWindow* shell = GetShellWindow()) shell->RefreshTitle();
}

void CModulationParam::OnBackgroundClick(wxMouseEvent& event) {
  // Ends an edit: the input then reports its value.
  DropFocus();
  // Skip lets the click go on to the default handling once the focus is dropped.
  event.Skip();
}

// --- Definitions.

bool CModulationParam::LoadParamDefinition(int number, CLUEdit& input) {
  // A definition number with no entry leaves the input untouched and returns false. Otherwise
  // BindingFor decides which parts apply: a mask, a tip, and a range with value checking. A range
  // always brings its tip with it.
  stParamDefinition definition;
  if (!m_definitions.Read(number, definition)) return false;
  const stInputBinding binding = BindingFor(definition);
  if (binding.setMask) input.SetMask(definition.format, definition.templ);
  if (binding.binaryTip || binding.setRange) {
    input.SetTipText(binding.tip);
    input.EnableTip(true);
  }
  if (binding.setRange) {
    input.SetRange(binding.min, binding.max);
    input.EnableValueCheck(true, true);
  }
  return true;
}

// The duty list is cleared and refilled from the definition's items. With no items the list stays
// empty and unselected, the result is false, and ReadValues later reports dutySelected as false.
bool CModulationParam::LoadComboItems(int number) {
  stParamDefinition definition;
  if (!m_definitions.Read(number, definition)) return false;
  m_dutyItems = definition.items;
  m_duty->Clear();
  for (const stListItem& item : m_dutyItems) m_duty->Append(item.label);
  if (m_dutyItems.empty()) return false;
  m_duty->SetSelection(0);
  return true;
}

// Reloads the definitions from the path and walks every definition number: input fields set up
// their edit, the duty field fills the list, and other fields are passed over. A single definition
// that fails is ignored, so the result is always true.
bool CModulationParam::BuildParamList(const wxString& path) {
  m_definitions = CParamDefinitions(path);
  for (int n = 0; n < kDefinitionCount; ++n) {
    const Field field = kDefinitions[n].field;
    if (IsInputField(field)) {
      // The half-bit input takes the first of its two definitions.
      if (FirstDefinitionOf(field) == n) LoadParamDefinition(n, Edit(ControlOf(field)));
    } else if (field == Field::kDuty) {
      LoadComboItems(n);
    }
  }
  return true;
}

// A snapshot for the model: each input's text and whether it counts (shown and enabled), the
// eleven choice states, the hidden boot length, the duty choice and its item value, and the bit-0
// order.
stPageValues CModulationParam::ReadValues() const {
  stPageValues values;
  for (std::size_t i = 0; i < kInputFields.size(); ++i) {
    const CLUMaskEdit* edit = m_edits[i].GetEdit();
    // An input without its mask edit is left out of the map rather than read as empty.
    if (!edit) continue;
    values.inputs[kInputFields[i]] = {m_edits[i].GetWindowText(), edit->IsShown() && edit->IsEnabled()};
  }
  for (Field field : {Field::kPdm, Field::kManchester, Field::kBootOn, Field::kBootAgc,
                      Field::kBootManchester, Field::kMarkFirst, Field::kMarkAfter, Field::kRepeatOn,
                      Field::kRepeatAgc, Field::kRepeatData, Field::kRepeatWhole})
    values.checks[field] = IsChecked(ControlOf(field));
  values.bootLength = FindWindow(kBootLengthId)->GetLabel();
  values.dutySelected = m_duty->GetSelection() != wxNOT_FOUND;
  values.duty = m_duty->GetStringSelection();
  // The value is looked up by the shown label in m_dutyItems, the items LoadComboItems put into
  // the list.
  values.dutyValue = FindItemValue(m_dutyItems, values.duty);
  // The bit-0 order is read from m_markFirst, not from the radios; OnBit0Polarity and
  // ApplyModuleTypeVisibility keep that field current.
  values.markFirst = m_markFirst != 0;
  return values;
}

// --- Page protocol: load, show, save, store, check.

bool CModulationParam::LoadFromProject() {
  // Fills the controls first and then records their texts, so inputs that later report those same
  // texts do not mark the project changed.
  LoadShownValues();
  RememberShownTexts();
  return true;
}

// The definitions are rebuilt before any value is shown, because the inputs' masks and ranges come
// from them.
void CModulationParam::LoadShownValues() {
  BuildParamList(CParamDefinitions::PathFor(m_doc.RemoteType));
  // A new project shows the document's values and empties the previews. A standard protocol type
  // loads nothing here. Otherwise the project's custom section is read and shown, stopping at the
  // first step that fails.
  if (m_doc.NewProject) {
    if (ShowStoredValues()) RefreshPreviews(true);
    return;
  }
  if (IsStandardProtocolType(m_doc.ProtocolType)) return;
  const CProjectFile project(m_doc.GetProjectFilePath());
  if (!LoadCustomSection(project, m_definitions, m_doc)) return;
  if (!ShowStoredValues()) return;
  RefreshPreviews(false);
}

bool CModulationParam::ShowStoredValues() {
  // Resetting the last-type fields to -1 makes OnModulationType, OnBootType and OnRepeatType redo
  // their work even for the type already shown, because each returns early when its type is
  // unchanged.
  m_manchesterMarkAfter = m_lastModuleType = m_lastBootType = m_lastRepeatType = -1;
  // Only kinds 0 (PDM) and 1 (Manchester) are shown. A larger kind leaves the controls as they are
  // and returns false.
  if (m_doc.ModulationKind > 1) return false;
  m_manchester = m_doc.ModulationKind != 0 ? 1 : 0;
  const int moduleId = m_manchester ? kManchesterRadioId : kPdmRadioId;
  SetChecked(moduleId, true);
  OnModulationType(moduleId);
  RedrawBitWaves(true);
  // The boot check and boot type are set before OnBootCodeCheck, which reads them back from the
  // controls; the repeat controls are likewise set before OnRepeatEnable.
  SetChecked(kBootCheckId, m_doc.LeadCodeOn != 0);
  SetChecked(m_doc.BootCodeKind == 1 ? kBootManchesterRadioId : kBootAgcRadioId, true);
  OnBootCodeCheck();
  SetChecked(kRepeatCheckId, m_doc.RepeatCodeOn != 0);
  // Repeat kinds 1, 2 and 4 match the type codes OnRepeatType uses; any other kind keeps whichever
  // radio is already checked.
  switch (m_doc.RepeatKind) {
    case 1: SetChecked(kRepeatAgcRadioId, true); break;
    case 2: SetChecked(kRepeatDataRadioId, true); break;
    case 4: SetChecked(kRepeatWholeRadioId, true); break;
    default: break;
  }
  OnRepeatEnable();
  return true;
}

bool CModulationParam::SaveToProject() {
  // The document stores the opposite sense: MarkAfter is 1 when bit 0 is not mark first.
  m_doc.MarkAfter = m_markFirst == 0 ? 1 : 0;
  return SaveCustomSection(CProjectFile(m_doc.GetProjectFilePath()), m_definitions, ReadValues());
}

bool CModulationParam::StorePageData() {
  // Copies the controls' values into the document; this step reports no failure.
  StorePageValues(ReadValues(), m_doc);
  return true;
}

bool CModulationParam::ValidatePage() {
  // The range check is passed in as a callback, so the model can ask the page's own input for any
  // field it checks.
  const stPageCheck check = CheckPage(m_definitions, ReadValues(),
                                      [this](Field field) { return Edit(ControlOf(field)).CheckRange(); });
  switch (check.problem) {
    case stPageCheck::kNoDuty: LangMessageBox("IDS_DUTY_NO_SEL"); return false;
    // Without its definition the value cannot be checked: refused, and said so.
    case stPageCheck::kNoDefinition: LangMessageBox("IDS_GET_PORTOCOL_INFO_ERROR"); return false;
    case stPageCheck::kBadInput: RefuseInput(ControlOf(check.inputField), check.inputEmpty); return false;
    // With no page problem, the result rests on the bit rule alone. An incomplete rule is
    // accepted, and an invalid one is refused with the error line.
    default: return ShowBitRule(check.bitRule);
  }
}

// Refused: the mark and the red frame, and the focus back on the input.
void CModulationParam::RefuseInput(int id, bool empty) {
  CLUEdit& input = Edit(id);
  // MarkRefused is applied only to an empty input; a filled input gets only the "*".
  input.SetUnitText("*", true);
  if (empty) input.GetEdit()->MarkRefused();
  input.GetEdit()->SetFocus();
}

bool CModulationParam::CheckBitTimes() { return ShowBitRule(PageBitRule(ReadValues())); }

// The error line follows a complete set of bit times.
bool CModulationParam::ShowBitRule(BitRule rule) {
  // An incomplete set leaves the error line as it is and does not block.
  if (rule == BitRule::kIncomplete) return true;
  FindWindow(kBitErrorId)
      ->SetLabel(rule == BitRule::kValid ? wxString() : GetLangText("IDS_BIT0_BIT1_INVALID"));
  // For example, an invalid rule sets the language text and returns false, while kValid clears the
  // line and returns true.
  return rule == BitRule::kValid;
}

bool CModulationParam::CheckAndApply() {
  // With no project file path the page check is skipped, and the macros are built from whatever
  // the controls hold.
  if (!m_doc.GetProjectFilePath().empty() && !ValidatePage()) return false;
  // g_MacroMap is rebuilt from scratch, so no macro from an earlier pass survives.
  g_MacroMap.clear();
  FillMacroTable(m_definitions, ReadValues(), g_MacroMap);
  ArmKeyPageGuide();
  return true;
}

// Redraws from the document without emptying the inputs.
void CModulationParam::RefreshControls() { RefreshPreviews(false); }
