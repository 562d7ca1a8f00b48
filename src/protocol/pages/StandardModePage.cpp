/*
 * Runs the standard-protocol page: it builds its controls, binds their handlers, places them from
 * an ini layout, and moves the chosen protocol, address, carrier and duty between the controls,
 * the project document and the project file's [Standard] section. LoadDefinitions fills the
 * protocol list and shows protocol 0, and LoadFromProject then lays a stored choice over it.
 * ShowProtocolDetails refills m_details, which ValidateInputs checks against, and ValidateInputs
 * fills m_checked, which GenerateIncludeFile expands. CheckAndApply runs these steps in a fixed
 * order, and each step needs the state the one before it left.
 */
#include "protocol/pages/StandardModePage.h"

#include "core/AppContext.h"
#include "core/DocManage.h"
#include "core/DocSections.h"
#include "core/InstallFault.h"
#include "core/LangText.h"
#include "core/MessageBoxes.h"
#include "core/Numbers.h"
#include "core/ProjectFile.h"
#include "core/ProjectKinds.h"
#include "core/ProjectOpening.h"
#include "core/ReadLimits.h"
#include "core/UserIni.h"
#include "platform/Paths.h"
#include "ui/ImageHelpers.h"
#include "ui/PageButtons.h"
#include "ui/UiMessages.h"
#include "ui/shell/ShellHooks.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/dcbuffer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

wxIMPLEMENT_ABSTRACT_CLASS(CStandardModePage, CSubBaseDlg);

namespace {

// The page's name, handed to the shell window or the document wherever a change or a re-entry is
// reported.
constexpr char kClassName[] = "CStandardModePage";
// Language key of the message shown when the definitions or a protocol's details cannot be read.
constexpr char kErrorKey[] = "IDS_GET_PORTOCOL_INFO_ERROR";
constexpr int kTipFontSize = 12;

// The protocol's wave picture, as large as the window holds it without
// distorting it, centred; nothing when the picture does not load.
class CWavePicture : public wxWindow {
 public:
  // wxBG_STYLE_PAINT stops the background from being erased on its own, so OnPaint clears to white
  // itself, and the buffered DC can paint without flicker.
  CWavePicture(wxWindow* parent, wxWindowID id) : wxWindow(parent, id) {
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Bind(wxEVT_PAINT, &CWavePicture::OnPaint, this);
  }

  // The image is reset first, so an empty path or a failed load leaves nothing drawn. The cached
  // bitmap is dropped so the next paint scales the new image.
  void Load(const wxString& path) {
    m_image = wxImage();
    if (!path.empty()) LoadImageFromFile(m_image, path);
    m_scaled = wxBitmap();
    Refresh();
  }

 private:
  // The scaled bitmap is cached and rebuilt only when the fitted size changes. For example, in a
  // 300x200 client a 300x150 fit is drawn at (0, 25).
  void OnPaint(wxPaintEvent&) {
    wxAutoBufferedPaintDC dc(this);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    const wxSize client = GetClientSize();
    if (!m_image.IsOk() || client.x <= 0 || client.y <= 0) return;
    const wxSize size = FittedSize(m_image.GetSize(), client);
    if (size.x <= 0 || size.y <= 0) return;
    if (!m_scaled.IsOk() || m_scaled.GetSize() != size)
      m_scaled = wxBitmap(m_image.Scale(size.x, size.y, wxIMAGE_QUALITY_HIGH));
    dc.DrawBitmap(m_scaled, (client.x - size.x) / 2, (client.y - size.y) / 2, true);
  }

  // The largest size of picture's proportions within room.
  static wxSize FittedSize(const wxSize& picture, const wxSize& room) {
    if (picture.x <= 0 || picture.y <= 0) return wxSize();
    if (static_cast<long long>(room.x) * picture.y <= static_cast<long long>(room.y) * picture.x)
      return wxSize(room.x, static_cast<int>(static_cast<long long>(room.x) * picture.y / picture.x));
    return wxSize(static_cast<int>(static_cast<long long>(room.y) * picture.x / picture.y), room.y);
  }

  wxImage m_image;
  wxBitmap m_scaled;
};

}  // namespace

// The order matters: the controls must exist before the handlers and the layout refer to them by
// id. ApplyLanguage runs last, because it both lays out and labels them.
CStandardModePage::CStandardModePage(wxWindow* parent, CDocManage& doc)
    : CSubBaseDlg(kTemplateId, parent), m_doc(doc) {
  SetBackgroundColour(*wxWHITE);
  CreateControls();
  BindEvents();
  InitLayout(LayoutFile("StandardPage.ini"), LayoutPrefix("A"));
  ApplyLanguage();
}

void CStandardModePage::CreateControls() {
  m_wavePreview = new wxStaticBox(this, kWavePreviewId, wxString());
  m_picture = new CWavePicture(this, kPictureId);
  new wxStaticText(this, kProtocolLabelId, wxString());
  m_protocolList = new wxChoice(this, kProtocolListId);
  new wxStaticText(this, kDutyLabelId, wxString());
  // wxCB_SORT shows the duty labels in sorted order, so selection 0 is the alphabetically first
  // label, not necessarily the first duty in the definitions.
  m_dutyList = new wxChoice(this, kDutyListId, wxDefaultPosition, wxDefaultSize, 0, nullptr, wxCB_SORT);
  new wxStaticText(this, kFrequencyLabelId, wxString());
  m_frequencyBox =
      new wxTextCtrl(this, kFrequencyBoxId, wxString(), wxDefaultPosition, wxDefaultSize, wxTE_READONLY);
  new wxStaticText(this, kFrequencyUnitId, "KHz");
  new wxStaticText(this, kAddressLabelId, wxString());
  auto* addressEdit = new wxTextCtrl(this, kAddressEditId, wxString());
  new wxStaticText(this, kAddressUnitId, "H");
  new wxButton(this, kCancelId, wxString(), wxDefaultPosition, kPageButtonSize);
  new wxButton(this, kNextId, wxString(), wxDefaultPosition, kPageButtonSize);

  // The address input takes over the template's edit, its tip above it.
  const wxPoint corner = addressEdit->GetPosition();
  // The address input is set up at the template edit's corner and then subclasses that edit.
  // LayoutControls later moves both the edit and its tip to the layout's rectangle.
  m_address.Init(this, corner.x, corner.y);
  m_address.SubclassDlgItem(kAddressEditId);
  m_address.SetTipFontSize(kTipFontSize);
  m_address.EnableTip(true);
  m_address.SetTipPlacement(0, corner.x, corner.y);
}

void CStandardModePage::BindEvents() {
  Bind(
      wxEVT_BUTTON, [this](wxCommandEvent&) { RequestNextPage(1, 0); }, kNextId);
  BindCloseButton(kCancelId);
  Bind(
      wxEVT_CHOICE, [this](wxCommandEvent&) { OnProtocolChanged(); }, kProtocolListId);
  Bind(
      wxEVT_CHOICE, [this](wxCommandEvent&) { ReportChange(); }, kDutyListId);
  Bind(WM_EDIT_CHANGED, &CStandardModePage::OnEditChanged, this);
  // A click on the page's background takes the focus off the inputs, and Skip lets other handlers
  // still see the click.
  Bind(wxEVT_LEFT_DOWN, [this](wxMouseEvent& event) {
    DropFocus();
    event.Skip();
  });
}

// --- Helpers.

void CStandardModePage::ReportChange() {
  // Without a shell window, the change is marked on the document directly.
  if (IShellWindow* main = GetShellWindow()) {
    main->OnProjectChanged(kClassName, true);
  } else {
    m_doc.SetModified(true, kClassName);
  }
}

int CStandardModePage::ProtocolNumberOf(const wxString& name) const {
  return standard::FindExactName(m_protocols, name);
}

wxString CStandardModePage::SelectedProtocolName() const {
  const int index = m_protocolList->GetSelection();
  return index == wxNOT_FOUND ? wxString() : m_protocolList->GetString(index);
}

wxString CStandardModePage::SelectedDutyLabel() const {
  const int index = m_dutyList->GetSelection();
  return index == wxNOT_FOUND ? wxString() : m_dutyList->GetString(index);
}

// The match ignores case and the first match wins. When nothing matches, the current selection
// stays as it was.
bool CStandardModePage::SelectDuty(const wxString& label) {
  for (unsigned i = 0; i < m_dutyList->GetCount(); ++i) {
    if (m_dutyList->GetString(i).CmpNoCase(label) == 0) {
      m_dutyList->SetSelection(static_cast<int>(i));
      return true;
    }
  }
  return false;
}

// Also empties the details' duties, so nothing checked later sees duties of a protocol that failed
// to load.
void CStandardModePage::ClearInputs() {
  m_dutyList->Clear();
  m_details.duties.clear();
  m_address.SetText(wxString());
  m_frequencyBox->ChangeValue(wxString());
}

// The png is found case-insensitively under the install folder, and LanguageFilePath may swap in
// the language's own variant. A missing file loads an empty path, which blanks the picture.
void CStandardModePage::SetPicture(const wxString& name) {
  m_picturePath = LanguageFilePath(
      platform::FindPathNoCase(platform::JoinPath(
          platform::JoinPath(g_App.installFolder, "Standard_Protocol_Images"), name + ".png")),
      g_App.currentLangSection);
  static_cast<CWavePicture*>(m_picture)->Load(wxFileExists(m_picturePath) ? m_picturePath : wxString());
}

// --- Definitions.

bool CStandardModePage::LoadProtocolList(const wxString& path) {
  // The list index is the position in m_protocols, which ProtocolNumberOf and StandardProtocolAt
  // rely on.
  m_protocols.clear();
  m_protocolList->Clear();
  m_definitions = standard::CStandardDefinitions(path);
  m_protocols = m_definitions.ReadProtocolNames();
  for (const wxString& name : m_protocols) m_protocolList->Append(name);
  return !m_protocols.empty();
}

bool CStandardModePage::ShowProtocolDetails(int index) {
  // The duties and details are reset first, so an early return leaves no stale choices from the
  // previous protocol.
  m_dutyList->Clear();
  m_details = standard::stProtocolDetails();
  if (index < 0 || index >= static_cast<int>(m_protocolList->GetCount())) return false;
  const int number = ProtocolNumberOf(m_protocolList->GetString(static_cast<unsigned>(index)));
  if (number < 0) return false;
  const bool whole = m_definitions.ReadDetails(StandardProtocolAt(number), m_details);
  // The protocol's frequency is shown and set as the document's carrier even when ReadDetails
  // returned false, before the failure return below.
  if (!m_details.freqText.empty()) {
    m_frequencyBox->ChangeValue(m_details.freqText);
    m_doc.Carrier = static_cast<std::uint8_t>(ParseNumber(m_details.freqText));
  }
  if (!whole) return false;

  const standard::stAddressRule rule = standard::AddressRuleFor(m_details.addressBits);
  m_address.SetTipText(rule.tip);
  if (!m_address.SetMask(rule.maskFormat, rule.maskTemplate)) return false;
  m_address.EnableValueCheck(true);
  m_address.SetRange(0.0, static_cast<double>(rule.maximum));
  // On success the address is emptied, the document's address becomes 0, and the first listed duty
  // is chosen and written to the modulation section. Callers that restore an address must
  // therefore do so after this call.
  m_address.SetText(wxString());
  m_doc.Address = 0;

  for (const standard::stDuty& duty : m_details.duties) m_dutyList->Append(duty.label);
  m_dutyList->SetSelection(0);
  WriteSectionField(m_doc, &ModulationSection::duty, SelectedDutyLabel());
  return true;
}

bool CStandardModePage::LoadDefinitions(const wxString& path) {
  // Definitions the page cannot use are named, and nothing is shown of them.
  if (const stInstallFault fault = standard::CStandardDefinitions(path).Check(); fault.IsFault()) {
    m_protocols.clear();
    m_protocolList->Clear();
    ReportInstallFault(fault);
    return false;
  }
  bool ok = LoadProtocolList(path);
  if (ok) {
    m_protocolList->SetSelection(0);
    // The protocol list stays disabled while the document holds an imported protocol.
    m_protocolList->Enable(m_doc.ProtocolImported == 0);
    SetPicture(m_protocolList->GetString(0));
    m_doc.CodeMode = static_cast<std::uint8_t>(CodeModeOf(StandardProtocolAt(0)));
    ok = ShowProtocolDetails(0);
  }
  // Any failure after the check gives exactly one kErrorKey message.
  if (!ok) LangMessageBox(kErrorKey);
  return ok;
}

// --- The page protocol.

bool CStandardModePage::LoadFromProject() {
  if (!LoadDefinitions(standard::CStandardDefinitions::PathFor(FrameworkKindOf(m_doc.RemoteType))))
    return false;
  // Format-template and code-wave projects keep protocol 0 from LoadDefinitions and read no
  // [Standard] section.
  if (m_doc.UseFormatTemplate() || m_doc.ProtocolType == kProtocolCodeWave) return true;

  const CProjectFile file(m_doc.GetProjectFilePath());
  if (const stOpenRefusal refusal = RefusalOfProject(file.Path()); refusal.IsRefusal()) {
    NoteLoadRefusal(refusal);
    return false;
  }
  const standard::stStandardSection stored = standard::ReadStandardSection(file);
  const int number = standard::StoredProtocolNumber(file, m_protocols);
  // The stored values are applied only after ShowProtocolDetails, because that call resets the
  // address and duty to the protocol's defaults.
  m_protocolList->SetSelection(number);
  SetPicture(m_protocols[static_cast<std::size_t>(number)]);
  m_doc.CodeMode = static_cast<std::uint8_t>(CodeModeOf(StandardProtocolAt(number)));
  if (!ShowProtocolDetails(number)) {
    LangMessageBox(kErrorKey);
    return false;
  }
  // An address that fails the mask or the range gets the "*" marker beside it, and is noted as cut
  // only when something was stored.
  if (!m_address.SetText(stored.address) || !m_address.CheckRange()) {
    m_address.SetUnitText("*", true);
    // An address the protocol cannot hold is named, not dropped unsaid.
    if (!stored.address.empty())
      readlimits::NoteCutValue(file.Path(), projectfile::section::kStandard,
                               projectfile::key::kStandardAddress);
  }
  // Without a stored duty the protocol's first stays chosen.
  if (file.Has(projectfile::section::kStandard, projectfile::key::kStandardDuty)) SelectDuty(stored.duty);
  LoadStoredFrequency(file, stored.freq);
  // The stored text is read as hex, matching the "%x" that RefreshControls writes: a stored "1A"
  // gives an address of 26.
  m_doc.Address = static_cast<std::uint16_t>(ParseNumber("0x" + stored.address));
  WriteSectionField(m_doc, &ModulationSection::duty, SelectedDutyLabel());
  return true;
}

// A stored carrier the firmware cannot use is the protocol's, named as cut;
// one that differs from the protocol's is kept, and the user told so.
void CStandardModePage::LoadStoredFrequency(const CProjectFile& file, const wxString& stored) {
  // Holds the protocol's own frequency text, as ShowProtocolDetails put it in the box.
  const wxString protocols = m_frequencyBox->GetValue();
  if (!standard::IsUsableFrequency(stored)) {
    // An unusable stored value leaves the protocol's frequency in the box. It is noted as cut only
    // when the key is actually present in the file.
    if (file.Has(projectfile::section::kStandard, projectfile::key::kStandardFreq))
      readlimits::NoteCutValue(file.Path(), projectfile::section::kStandard, projectfile::key::kStandardFreq);
  } else if (ParseNumber(protocols) != ParseNumber(stored)) {
    LangMessageBox("", kNoticeOk, "IDS_FREQ_NO_MATCH", file.Path(), stored, SelectedProtocolName(),
                   protocols);
    m_frequencyBox->ChangeValue(stored);
  }
  // The carrier always follows whatever the box ends up showing.
  m_doc.Carrier = static_cast<std::uint8_t>(ParseNumber(m_frequencyBox->GetValue()));
}

stOpenRefusal CStandardModePage::RefusalOfProject(const wxString& path) const {
  const projectfile::stProjectSection project = CProjectFile(path).ReadProject();
  // Only general-remote projects of a standard protocol type can be refused. The definitions used
  // are those of the project's own remote type, not the page's loaded ones.
  if (!IsGeneralRemote(project.remoteType) || !IsStandardProtocolType(project.protocolType)) return {};
  return standard::RefusalOfStandardSection(
      standard::CStandardDefinitions(
          standard::CStandardDefinitions::PathFor(FrameworkKindOf(project.remoteType))),
      CProjectFile(path));
}

bool CStandardModePage::StorePageData() {
  // Copies the controls into the document and never fails; the address is read as hex, as in
  // LoadFromProject.
  m_doc.CodeMode = static_cast<std::uint8_t>(CodeModeOf(StandardProtocolAt(m_protocolList->GetSelection())));
  m_doc.Address = static_cast<std::uint16_t>(ParseNumber("0x" + m_address.GetWindowText()));
  m_doc.Carrier = static_cast<std::uint8_t>(ParseNumber(m_frequencyBox->GetValue()));
  WriteSectionField(m_doc, &ModulationSection::duty, SelectedDutyLabel());
  return true;
}

bool CStandardModePage::SaveToProject() {
  StorePageData();
  const wxString path = m_doc.GetProjectFilePath();
  // With no project file, the document is still updated, but nothing is written.
  if (path.empty()) return true;
  standard::stStandardSection section;
  section.protocol = SelectedProtocolName();
  section.address = m_address.GetWindowText();
  section.freq = m_frequencyBox->GetValue();
  section.duty = SelectedDutyLabel();
  return standard::WriteStandardSection(CProjectFile(path), section);
}

bool CStandardModePage::ValidateInputs() {
  standard::stPageInputs inputs;
  inputs.protocolChosen = m_protocolList->GetSelection() != wxNOT_FOUND;
  inputs.address = m_address.GetWindowText();
  inputs.frequency = m_frequencyBox->GetValue();
  inputs.dutyChosen = m_dutyList->GetSelection() != wxNOT_FOUND;
  inputs.duty = SelectedDutyLabel();
  const standard::stPageCheck check =
      standard::CheckPage(m_details, inputs, [this] { return m_address.CheckRange(); });
  if (!check.problem.empty()) {
    LangMessageBox(check.problem);
    return false;
  }
  // The checked values are kept for GenerateIncludeFile.
  m_checked = check.values;
  return true;
}

bool CStandardModePage::CutSavedKeyCodes() {
  const std::vector<standard::stKeyCut> cuts = standard::KeyCodesToCut(m_doc);
  // Only the saved keys ask; a key's own code wider than the command is left
  // for Output's check, so that the user meets one message for it.
  if (cuts.empty()) return true;
  // A cancel returns false, so CheckAndApply stops before the include file is written.
  if (!ConfirmKeyCodeCut(standard::KeyCutQuestion(m_doc, cuts))) return false;
  standard::ApplyKeyCuts(m_doc, cuts);
  // The keys' codes are cut too, so that a key shows the code the list shows.
  if (IShellPageExtras* keys = FindPageExtras(kKeyConfigId)) keys->CutKeyCodes();
  return true;
}

bool CStandardModePage::GenerateIncludeFile() {
  const wxString includeName = m_definitions.ReadIncludeName();
  if (includeName.empty()) {
    LangMessageBox("IDS_NAME_IN_SETTING");
    return false;
  }
  m_doc.OutputProtocolName = SelectedProtocolName();
  // The shared macro map is cleared first, so macros left from an earlier generation cannot leak
  // into this expansion.
  g_MacroMap.clear();
  standard::BuildMacros(g_MacroMap, m_checked);
  wxString output;
  // Any result other than Written is reported with the template's path.
  if (standard::WriteIncludeFile(m_doc, g_App.templateFolder, includeName, output) !=
      standard::GenerateResult::Written) {
    const wxString templatePath = standard::TemplatePathFor(g_App.templateFolder, includeName);
    LangMessageBox("", kNoticeOk, "IDS_STANDARD_TEMPLATE_FAILED", includeName, templatePath);
    return false;
  }
  return true;
}

bool CStandardModePage::CheckAndApply() {
  // Validation comes first, so bad input changes nothing. The protocol is applied before
  // KeyCodesToCut reads the document, so the cut is measured against the protocol just chosen. A
  // later failure leaves the earlier steps' changes to the document in place.
  if (!ValidateInputs()) return false;
  standard::ApplyProtocolToDocument(m_doc, m_details);
  if (!CutSavedKeyCodes()) return false;
  if (!GenerateIncludeFile()) return false;
  ArmKeyPageGuide();
  DropFocus();
  return true;
}

// --- Handlers.

void CStandardModePage::OnProtocolChanged() {
  const int index = m_protocolList->GetSelection();
  // On failure the inputs are cleared and Next is disabled until a protocol loads, and the
  // previous picture stays. On success Next is enabled and the picture follows the new protocol.
  if (!ShowProtocolDetails(index)) {
    ClearInputs();
    LangMessageBox(kErrorKey);
    FindWindow(kNextId)->Disable();
  } else {
    FindWindow(kNextId)->Enable();
    SetPicture(m_protocolList->GetString(static_cast<unsigned>(index)));
  }
  // The address marker is cleared and a change is reported in both cases.
  m_address.SetUnitText(wxString(), true);
  ReportChange();
}

void CStandardModePage::OnEditChanged(wxCommandEvent& event) {
  // Only the address input's edit events are handled here; others are skipped on to other
  // handlers.
  if (event.GetClientData() != &m_address) {
    event.Skip();
    return;
  }
  // A nonzero int clears the "*" marker; zero shows it.
  m_address.SetUnitText(event.GetInt() ? wxString() : wxString("*"), true);
  ReportChange();
}

void CStandardModePage::RefreshControls() {
  // The address is saved first, because OnProtocolChanged resets the document's address to 0
  // through ShowProtocolDetails. It is then restored and shown in hex, so an address of 26 appears
  // as "1a".
  const std::uint16_t address = m_doc.Address;
  m_protocolList->SetSelection(StandardProtocolOf(m_doc.CodeMode));
  OnProtocolChanged();
  SelectDuty(ReadSection<ModulationSection>(m_doc).duty);
  // The carrier is shown in decimal.
  m_frequencyBox->ChangeValue(wxString::Format("%d", static_cast<int>(m_doc.Carrier)));
  m_doc.Address = address;
  m_address.SetText(wxString::Format("%x", static_cast<unsigned>(address)));
  SetPicture(SelectedProtocolName());
  m_protocolList->Enable(m_doc.ProtocolImported == 0);
}

void CStandardModePage::OnPageShown() {
  m_protocolList->Enable(m_doc.ProtocolImported == 0);
  if (IShellWindow* main = GetShellWindow()) main->OnPageReentered(kClassName);
}

// --- Texts and layout.

void CStandardModePage::ApplyLanguage() {
  // Laying out comes first. The picture is reloaded because each language may have its own variant
  // of it.
  LayoutControls();
  m_pageTitle = GetLangText("IDS_STANDARD_TITLE");
  const std::pair<int, const char*> texts[] = {
      {kProtocolLabelId, "IDS_STANDARD_TYPE"},
      {kDutyLabelId, "IDS_DUTY"},
      {kFrequencyLabelId, "IDS_STANDARD_FREQ"},
      {kAddressLabelId, "IDS_STANDARD_ADDR"},
      {kNextId, "IDS_NEXT"},
      {kCancelId, "IDS_CANCEL"},
      {kWavePreviewId, "IDS_WAVE_PREVIEW"},
  };
  for (const auto& [id, key] : texts) FindWindow(id)->SetLabel(GetLangText(key));
  if (m_protocolList->GetSelection() != wxNOT_FOUND) SetPicture(SelectedProtocolName());
}

void CStandardModePage::LayoutControls() {
  // Nothing to place on a page that has no size yet.
  const wxSize client = GetClientSize();
  if (client.x <= 0 || client.y <= 0) return;
  // Placement waits until the layout is ready and every element resolves.
  if (!m_layout.IsReady() || !m_layout.ResolveAll(this)) return;
  PlaceControls({{"Wave_Preview", kWavePreviewId},
                 {"PIC_BUTTON", kPictureId},
                 {"Protocol_Combox", kProtocolListId},
                 {"Protocol_Static", kProtocolLabelId},
                 {"Duty_Combox", kDutyListId},
                 {"Duty_Static", kDutyLabelId},
                 {"Frequency_Edit", kFrequencyBoxId},
                 {"Frequency_Static", kFrequencyLabelId},
                 {"Frequency_Static_Unit", kFrequencyUnitId},
                 {"Address_Static", kAddressLabelId},
                 {"Address_Static_Unit", kAddressUnitId}});
  wxRect rect;
  // The address input is placed on its own, because it sizes its edit and its tip itself.
  if (m_layout.GetElementRect("Address_Edit", rect)) {
    m_address.SetEditSize(EditHeight(rect.height), EditWidth(rect.width));
    m_address.SetPos(rect.x, rect.y, true);
    m_address.SetTipPlacement(0, rect.x, rect.y);
  }
  // Cancel and Next keep the button width, right-aligned on their elements;
  // what one gains over its element moves the one before it left.
  int shift = 0;
  // Next is packed before Cancel, so shift carries what Next gains over its element and moves
  // Cancel left by that amount.
  for (const auto& [name, id] :
       {std::make_pair("Next_Button", kNextId), std::make_pair("Cancel_Button", kCancelId)}) {
    if (m_layout.GetElementRect(name, rect)) PackButtonRight(*FindWindow(id), rect, shift);
  }
  // Update repaints at once, rather than waiting for the next idle paint.
  Refresh();
  Update();
}
