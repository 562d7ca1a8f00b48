// The air carrier page's controls and helpers, its definitions and the page
// protocol over the model of aircon/AirModulationModel.h; the interaction
// and previews are in AirModulationHandlers.cpp, the layout and language in
// AirModulationLayout.cpp.
#include "aircon/pages/AirModulation.h"

#include "core/DocManage.h"
#include "core/DocSections.h"
#include "core/LangText.h"
#include "core/MessageBoxes.h"
#include "core/ProjectFile.h"
#include "core/ProjectKinds.h"
#include "core/UserIni.h"
#include "ui/ImageTipBtn.h"
#include "ui/PageButtons.h"
#include "ui/UiMessages.h"
#include "ui/WaveDraw.h"
#include "ui/shell/PageMessages.h"
#include "ui/shell/ShellHooks.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/radiobut.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include <algorithm>

using namespace aircon;
using modulation::stInputBinding;
using modulation::stListItem;

// Registers the class in wxWidgets' run-time type info under CSubBaseDlg, without dynamic
// creation.
wxIMPLEMENT_ABSTRACT_CLASS(CAirModulation, CSubBaseDlg);

namespace {

// The page name used when reporting changes and re-entry to the shell or the document.
constexpr char kClassName[] = "CAirModulation";

// Captions of the template that no language text replaces.
const std::pair<int, const char*> kFixedTexts[] = {
    {kFreqUnitId, "KHz"},    {kLeadMarkUnitId, "us"},  {kLeadSpaceUnitId, "us"}, {kConnectTimeUnitId, "ms"},
    {kBit0MarkUnitId, "us"}, {kBit0SpaceUnitId, "us"}, {kBit1MarkUnitId, "us"},  {kBit1SpaceUnitId, "us"},
    {kBit0TitleId, "Bit0:"}, {kBit1TitleId, "Bit1:"},  {kConnectOnId, "ON"},     {kConnectOffId, "OFF"},
};

// Position i here matches m_waves[i]; GetWave maps an id through this order.
constexpr std::array<int, 4> kWaveIds = {kCarrierWaveId, kLeadWaveId, kBit0WaveId, kBit1WaveId};

}  // namespace

CAirModulation::CAirModulation(wxWindow* parent, CDocManage& doc)
    : CSubBaseDlg(kTemplateId, parent), m_doc(doc) {
  SetBackgroundColour(*wxWHITE);
  // Controls must exist before events bind to them and before InitLayout positions them from the
  // layout file; ApplyLanguage then fills their texts.
  CreateControls();
  BindEvents();
  InitWaves();
  InitLayout(LayoutFile("UserDefAirPage_Modulation.ini"), LayoutPrefix("A"));
  ApplyLanguage();
}

CAirModulation::~CAirModulation() = default;

// --- Controls.

void CAirModulation::CreateControls() {
  // Group boxes first, so that the controls inside are drawn over them.
  for (int id : {kSchemeGroupId, kCarrierGroupId, kBitGroupId, kLeadConnectGroupId})
    new wxStaticBox(this, id, wxString());
  // The inputs in the order Tab walks them: the left column, then the right.
  const auto input = [this](int id) {
    // Edit maps the id to its slot in m_edits; the id must be one of the inputs.
    CLUEdit& edit = Edit(id);
    edit.Create(0, 0, 26, 70, id, this);
    // The range tip opens above the input; below for the two bit spaces.
    edit.SetTipPlacement(id == kBit0SpaceEditId || id == kBit1SpaceEditId ? 1 : 0);
    edit.SetUnitText(wxString());  // the out-of-range mark
  };
  m_schemes = new wxChoice(this, kSchemeComboId);
  for (int id : {kBit0MarkEditId, kBit0SpaceEditId, kBit1MarkEditId, kBit1SpaceEditId, kFreqEditId})
    input(id);
  m_duty = new wxChoice(this, kDutyComboId);
  input(kLeadMarkEditId);
  input(kLeadSpaceEditId);
  // wxRB_GROUP starts a new radio group, so ON and OFF exclude only each other.
  new wxRadioButton(this, kConnectOnId, wxString(), wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
  new wxRadioButton(this, kConnectOffId, wxString());
  input(kConnectTimeEditId);
  CreateStaticTexts();
  for (std::size_t i = 0; i < kWaveIds.size(); ++i) m_waves[i] = new CDrawWave(this, kWaveIds[i]);
  CreateTipButtons();
  new wxButton(this, kCancelId, wxString(), wxDefaultPosition, kPageButtonSize);
  new wxButton(this, kNextId, wxString(), wxDefaultPosition, kPageButtonSize);
  // The fixed captions are set only after every control exists, because FindWindow finds only
  // created windows.
  for (const auto& [id, text] : kFixedTexts) FindWindow(id)->SetLabel(text);
  // Connect starts OFF until a scheme's flag is loaded.
  SetChecked(kConnectOffId, true);
}

void CAirModulation::CreateStaticTexts() {
  for (int id :
       {kSchemeLabelId,     kFreqLabelId,      kFreqUnitId,      kDutyLabelId,    kLeadMarkLabelId,
        kLeadMarkUnitId,    kLeadSpaceLabelId, kLeadSpaceUnitId, kConnectLabelId, kConnectTimeLabelId,
        kConnectTimeUnitId, kBit0TitleId,      kBit0MarkLabelId, kBit0MarkUnitId, kBit0SpaceLabelId,
        kBit0SpaceUnitId,   kBit1TitleId,      kBit1MarkLabelId, kBit1MarkUnitId, kBit1SpaceLabelId,
        kBit1SpaceUnitId,   kErrorTextId})
    new wxStaticText(this, id, wxString());
  // The error text is drawn in red; SetErrorText fills and wraps it.
  FindWindow(kErrorTextId)->SetForegroundColour(*wxRED);
}

void CAirModulation::CreateTipButtons() {
  const std::pair<int, const char*> tips[] = {{kSchemeTipId, "IDS_USER_TIPS6"},
                                              {kCarrierTipId, "IDS_USER_TIPS7"},
                                              {kBitTipId, "IDS_USER_TIPS8"},
                                              {kConnectTipId, "IDS_USER_TIPS9"}};
  for (std::size_t i = 0; i < m_tips.size(); ++i) {
    // The tips of the page's right half open towards the left.
    const bool rightHalf = tips[i].first == kCarrierTipId || tips[i].first == kConnectTipId;
    // The last argument is 0 for the right-half tips (carrier, connect) and 1 for the others.
    m_tips[i] = CreateUserTipButton(this, tips[i].first, tips[i].second, rightHalf ? 0 : 1);
  }
}

void CAirModulation::BindEvents() {
  Bind(
      wxEVT_CHOICE, [this](wxCommandEvent&) { OnDutySelChange(); }, kDutyComboId);
  Bind(
      wxEVT_CHOICE, [this](wxCommandEvent&) { OnSchemeSelChange(); }, kSchemeComboId);
  Bind(
      wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { OnConnectRadio(); }, kConnectOnId, kConnectOffId);
  Bind(
      wxEVT_BUTTON, [this](wxCommandEvent&) { RequestNextPage(1, 0); }, kNextId);
  BindCloseButton(kCancelId);
  // Every input reports its changes with WM_EDIT_CHANGED to OnEditChanged.
  Bind(WM_EDIT_CHANGED, &CAirModulation::OnEditChanged, this);
  Bind(WM_AIR_FORMAT_INDEX, &CAirModulation::OnSchemeChanged, this);
  Bind(WM_AIR_FORMAT_ADDED, [this](CShellMessageEvent& event) {
    SelectLastScheme();
    // Result 1 answers the sender that the new scheme was taken.
    event.SetResult(1);
  });
  Bind(wxEVT_SHOW, &CAirModulation::OnShowPage, this);
  Bind(wxEVT_LEFT_DOWN, &CAirModulation::OnBackgroundClick, this);
}

// No bounds check: callers must pass an input id.
CLUEdit& CAirModulation::Edit(int id) { return m_edits[ModulationInputIndexOf(id)]; }

CLUEdit* CAirModulation::GetEditById(int id) {
  // Unlike Edit, a non-input id gives null, because its index is not below m_edits.size().
  return ModulationInputIndexOf(id) < m_edits.size() ? &Edit(id) : nullptr;
}

CDrawWave* CAirModulation::GetWave(int id) const {
  for (std::size_t i = 0; i < kWaveIds.size(); ++i) {
    if (kWaveIds[i] == id) return m_waves[i];
  }
  return nullptr;
}

wxString CAirModulation::EditText(int id) { return Edit(id).GetWindowText(); }

void CAirModulation::EmptyInput(int id) {
  CLUEdit& input = Edit(id);
  input.SetText(wxString());
  // The range mark is cleared with the text, so an emptied input shows no "*".
  input.SetUnitText(wxString(), true);
}

// A document parameter into its input, with the input's range mark.
void CAirModulation::PutParam(int id, DocParam param) {
  CLUEdit& input = Edit(id);
  input.SetText(ReadSectionParam<ModulationSection>(m_doc, param));
  // "*" marks a loaded value that lies outside the input's range.
  input.SetUnitText(input.CheckRange() ? wxString() : wxString("*"), true);
}

bool CAirModulation::IsChecked(int id) const {
  auto* radio = dynamic_cast<wxRadioButton*>(FindWindow(id));
  // False also when no radio button has that id.
  return radio && radio->GetValue();
}

void CAirModulation::SetChecked(int id, bool checked) {
  if (auto* radio = dynamic_cast<wxRadioButton*>(FindWindow(id))) radio->SetValue(checked);
}

void CAirModulation::EnableConnectTime(bool enable) { Edit(kConnectTimeEditId).EnableWindow(enable); }

void CAirModulation::SendEditChanged(CLUEdit& input, bool inRange) {
  // wParam is 1 for an in-range value, 0 otherwise; the page sends the message to itself.
  SendUiMessage(this, WM_EDIT_CHANGED, this, inRange ? 1 : 0, &input);
}

// A page of the flow that is not there (not built, or not registered) is
// simply not told.
void CAirModulation::SendToPage(int templateId, wxEventType type, int wParam) {
  IShellWindow* shell = GetShellWindow();
  // Messages for this page's own id go straight to itself; others go through the shell's lookup.
  CSubBaseDlg* page = templateId == kTemplateId ? this : (shell ? shell->FindPage(templateId) : nullptr);
  if (page) SendShellMessage(page, type, wParam, 0);
}

void CAirModulation::ReportChange() {
  if (IShellWindow* shell = GetShellWindow()) {
    // Same reporting as the editors, under the fixed name kClassName.
    shell->OnProjectChanged(kClassName, true);
  } else {
    m_doc.SetModified(true, kClassName);
  }
}

void CAirModulation::OnPageShown() {
  if (IShellWindow* shell = GetShellWindow()) shell->OnPageReentered(kClassName);
}

// Every showing arms the one-time guides of the pages that follow.
void CAirModulation::OnShowPage(wxShowEvent& event) {
  // Skip first so base handling runs; hiding the page arms nothing.
  event.Skip();
  if (!event.IsShown()) return;
  for (GuidePrompt prompt : {GuidePrompt::kAirDataFormat, GuidePrompt::kKeyPage, GuidePrompt::kLcdPage})
    ArmGuidePrompt(prompt);
}

void CAirModulation::OnBackgroundClick(wxMouseEvent& event) {
  // Ends an edit: the input then reports its value.
  DropFocus();
  event.Skip();
}

// --- Definitions.

bool CAirModulation::ApplyParamDefinition(int number, CLUEdit& input) {
  modulation::stParamDefinition definition;
  stInputBinding binding;
  // False when the definitions have no entry for number; the input is then left as it was.
  if (!aircon::ApplyParamDefinition(m_definitions, number, definition, binding)) return false;
  // The mask and the range are applied separately, as the binding asks.
  if (binding.setMask) input.SetMask(definition.format, definition.templ);
  if (binding.setRange) {
    input.SetTipText(binding.tip);
    input.EnableTip(true);
    input.SetRange(binding.min, binding.max);
    // The range tip and the value check go on together with the range.
    input.EnableValueCheck(true, true);
  }
  return true;
}

bool CAirModulation::FillComboFromParam(int number) {
  const std::optional<std::vector<stListItem>> items = aircon::FillComboFromParam(m_definitions, number);
  if (!items) return false;
  // m_dutyItems stays parallel to the combo's labels, so ReadValues can turn the chosen label back
  // into its value.
  m_dutyItems = *items;
  m_duty->Clear();
  for (const stListItem& item : m_dutyItems) m_duty->Append(item.label);
  // An empty list leaves the combo empty with nothing selected and reports false.
  if (m_dutyItems.empty()) return false;
  m_duty->SetSelection(0);
  return true;
}

void CAirModulation::FillSchemeCombo() {
  m_schemes->Clear();
  for (const wxString& key : ReadSchemeNameKeys(m_definitions.Path())) m_schemes->Append(GetLangText(key));
}

void CAirModulation::LoadParamDefinitions(const wxString& path) {
  // Definitions are replaced whole; each parameter then goes to its input, or to the duty combo,
  // and other fields are skipped.
  m_definitions = modulation::CParamDefinitions(path);
  for (int n = 0; n < kParamCount; ++n) {
    const modulation::Field field = kParams[n].field;
    if (aircon::IsInputField(field)) {
      ApplyParamDefinition(n, Edit(ModulationControlOf(field)));
    } else if (field == modulation::Field::kDuty) {
      FillComboFromParam(n);
    }
  }
  // Scheme names are read from the path of the definitions just loaded, so they follow the remote
  // type.
  FillSchemeCombo();
}

stAirValues CAirModulation::ReadValues() const {
  stAirValues values;
  for (std::size_t i = 0; i < kInputFields.size(); ++i) {
    const CLUMaskEdit* edit = m_edits[i].GetEdit();
    if (!edit) continue;
    // The second value says whether the input counts: shown and enabled, so a disabled connect
    // time is passed as inactive.
    values.inputs[kInputFields[i]] = {m_edits[i].GetWindowText(), edit->IsShown() && edit->IsEnabled()};
  }
  values.dutySelected = m_duty->GetSelection() != wxNOT_FOUND;
  values.duty = values.dutySelected ? m_duty->GetStringSelection() : wxString();
  // The duty value is found by the selected label; with no selection the label is empty.
  values.dutyValue = modulation::FindItemValue(m_dutyItems, values.duty);
  values.connectOn = IsChecked(kConnectOnId);
  // wxNOT_FOUND (-1) when no scheme is selected.
  values.scheme = m_schemes->GetSelection();
  return values;
}

// --- Page protocol: load, save, store, check.

bool CAirModulation::LoadFormatParameters(int scheme, int skip) {
  CDocManage& doc = m_doc;
  // LeadCodeOn is set even when skip is nonzero, which returns with nothing else loaded.
  doc.LeadCodeOn = 1;
  if (skip != 0) return true;
  LoadParamDefinitions(modulation::CParamDefinitions::PathFor(doc.RemoteType));
  // Reset before the scheme's mode file is read into it.
  doc.RepeatCodeOn = 0;
  scheme = ResolveScheme(scheme, static_cast<int>(m_schemes->GetCount()));
  doc.AirFormatType = scheme;
  m_scheme = scheme;
  ReadConnectFlag(ModeFilePath(m_definitions.Path(), scheme), doc.RepeatCodeOn);
  SetChecked(doc.RepeatCodeOn != 0 ? kConnectOnId : kConnectOffId, true);
  EnableConnectTime(doc.RepeatCodeOn != 0);
  // A scheme outside the combo's entries leaves no selection.
  m_schemes->SetSelection(scheme >= 0 && scheme < static_cast<int>(m_schemes->GetCount()) ? scheme
                                                                                          : wxNOT_FOUND);
  ResetBitPictures(true);
  // Frequency and duty start empty, to be filled from the project or the scheme defaults.
  EmptyInput(kFreqEditId);
  m_duty->SetSelection(wxNOT_FOUND);
  InitWaves();
  return true;
}

void CAirModulation::LoadSchemeDefaults(int scheme) {
  aircon::LoadSchemeDefaults(m_definitions, ModeFilePath(m_definitions.Path(), scheme), m_doc);
}

bool CAirModulation::LoadFromProject() {
  CDocManage& doc = m_doc;
  // Standard-protocol projects do not use this page's values and load nothing.
  if (IsStandardProtocolType(doc.ProtocolType)) return true;
  // A new project reads nothing from its file: it starts on the first scheme.
  const bool fromFile = !doc.UseFormatTemplate();
  const CProjectFile project(doc.GetProjectFilePath());
  // A new project uses scheme 0 instead of a stored one.
  const int stored = fromFile ? project.ReadAirFormatType() : 0;
  LoadFormatParameters(stored, 0);
  // Definitions that cannot be read leave the values unread; Next says why.
  // A new project shows the values of the scheme it shows: the first one's.
  if (fromFile)
    LoadProjectValues(m_definitions, project, doc);
  else
    LoadSchemeDefaults(stored);
  const int count = static_cast<int>(m_schemes->GetCount());
  if (fromFile) IsStoredScheme(stored, count, project.Path());
  const int scheme = ResolveScheme(stored, count);
  m_schemes->SetSelection(scheme >= 0 && scheme < count ? scheme : wxNOT_FOUND);
  // Page and document take the combo's selection, so both are -1 when the scheme cannot be shown.
  m_scheme = doc.AirFormatType = m_schemes->GetSelection();
  RefreshControls();
  return true;
}

bool CAirModulation::SaveToProject() {
  // The values are read from the controls at the moment of saving.
  return SaveCustomValues(CProjectFile(m_doc.GetProjectFilePath()), m_definitions, ReadValues());
}

bool CAirModulation::StorePageData() {
  const stAirValues values = ReadValues();
  // Values are stored before the connect-time input is emptied, so the stored set still holds its
  // text.
  StorePageValues(values, m_doc);
  EnableConnectTime(values.connectOn);
  if (!values.connectOn) EmptyInput(kConnectTimeEditId);
  return true;
}

bool CAirModulation::Validate() {
  const stAirCheck check = CheckPage(m_definitions, ReadValues(), [this](modulation::Field field) {
    // CheckPage asks each field's input whether its value is in range.
    return Edit(ModulationControlOf(field)).CheckRange();
  });
  switch (check.problem) {
    case stAirCheck::kNoDuty: LangMessageBox("IDS_DUTY_NO_SEL"); return false;
    // Without its definition a value cannot be checked: refused, and said so.
    case stAirCheck::kNoDefinition: LangMessageBox("IDS_GET_PORTOCOL_INFO_ERROR"); return false;
    case stAirCheck::kBadInput:
      // The refused input gets the mark, and when empty the red frame and the focus.
      RefuseInput(ModulationControlOf(check.inputField), check.inputEmpty);
      return false;
    // Invalid bit times show the error text and refuse.
    case stAirCheck::kBadBitMarks: return ShowBitMarks(BitMarks::kInvalid);
    default: return true;
  }
}

// Refused: the mark (and for an empty input the red frame), and the focus back on the input.
void CAirModulation::RefuseInput(int id, bool empty) {
  CLUEdit& input = Edit(id);
  input.SetUnitText("*", true);
  // Only an empty input gets the refused frame; an out-of-range one keeps its text and just shows
  // "*".
  if (empty) input.GetEdit()->MarkRefused();
  input.GetEdit()->SetFocus();
}

bool CAirModulation::CheckBitMarks() { return ShowBitMarks(PageBitMarks(ReadValues())); }

// The error text follows a complete set of bit times.
bool CAirModulation::ShowBitMarks(BitMarks marks) {
  // An incomplete set leaves the error text untouched and passes; a valid set clears it; an
  // invalid one shows it and refuses.
  if (marks == BitMarks::kIncomplete) return true;
  SetErrorText(marks == BitMarks::kValid ? wxString() : GetLangText("IDS_BIT0_BIT1_MARK_INVALID"));
  return marks == BitMarks::kValid;
}

void CAirModulation::SetErrorText(const wxString& text) {
  m_errorText = text;
  auto* error = static_cast<wxStaticText*>(FindWindow(kErrorTextId));
  error->SetLabel(text);
  // The text is wrapped to the control's current width so a long message breaks across lines.
  error->Wrap(error->GetSize().x);
}

bool CAirModulation::CheckAndApply() {
  // The document is changed only after every check passes.
  if (!Validate()) return false;
  CDocManage& doc = m_doc;
  doc.OutputProtocolName = "USER_DEF";
  doc.CodeMode = kUserDefinedCodeMode;
  // Emptied first: the pages after this one add to a table of this page's entries only.
  g_MacroMap.clear();
  // The macros are written from the values the controls show now.
  WriteParamMacros(m_definitions, ReadValues(), g_MacroMap);
  // Only the LCD page's guide is armed again here.
  ArmGuidePrompt(GuidePrompt::kLcdPage);
  return true;
}
