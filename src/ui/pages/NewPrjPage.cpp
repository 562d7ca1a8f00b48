/*
 * Runs the new-project dialog: name and location fields, and the mode, MCU and package lists
 * filled through m_chooser. The m_chosen fields hold the last selection whose lists all filled. A
 * list change that cannot be filled rolls the lists back to those values, and a successful one
 * updates them. Finish writes the chosen values into the shared document and runs its checks in
 * order, restoring the captured project identity when any check or the file creation fails.
 * Nothing is written to the document before Finish.
 */
#include "ui/pages/NewPrjPage.h"

#include "core/AppContext.h"
#include "core/DocManage.h"
#include "core/FileHelpers.h"
#include "core/LangText.h"
#include "core/MessageBoxes.h"
#include "core/ProjectFile.h"
#include "core/UserIni.h"
#include "platform/Profile.h"
#include "ui/PageButtons.h"
#include "ui/pages/ChipChoices.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/dirdlg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace {

// The buffer size given to the profile read of the remembered folder.
constexpr std::size_t kFolderValueSize = 260;
const wxSize kEditSize(300, -1);

// The document's project identity and the folders that go with its remote
// type, kept so that a failed Finish can put them back.
struct stProjectIdentity {
  projectfile::stProjectSection project;
  wxString filePath, protocolFolder, icFolder;
  std::int32_t leadCodeOn = 0, keypad = 0;

  // The values are listed in the order the fields are declared, which aggregate initialization
  // requires.
  static stProjectIdentity Capture(const CDocManage& doc) {
    return {doc.ProjectSection(), doc.ProjectFilePath, g_App.protocolFolder,
            g_App.icFolder,       doc.LeadCodeOn,      doc.Keypad};
  }
  void Restore(CDocManage& doc) const {
    doc.SetProjectSection(project);
    doc.ProjectFilePath = filePath;
    doc.LeadCodeOn = leadCodeOn;
    doc.Keypad = keypad;
    g_App.protocolFolder = protocolFolder;
    g_App.icFolder = icFolder;
  }
};

}  // namespace

// The lists are filled before the texts are applied, so relabelling the modes works on a filled
// list and the fit measures real items.
CNewPrjPage::CNewPrjPage(wxWindow* parent, CDocManage& doc)
    : CBaseDlg(kTemplateId, GetLangText("IDS_NEW_PROJECT"), g_App.imageFolder, parent, wxCLOSE_BOX),
      m_doc(doc) {
  BuildControls();
  Bind(
      wxEVT_BUTTON, [this](wxCommandEvent&) { ResetChoices(); }, kResetId);
  Bind(
      wxEVT_BUTTON, [this](wxCommandEvent&) { BrowseLocation(); }, kBrowseId);
  Bind(
      wxEVT_BUTTON, [this](wxCommandEvent&) { CreateProject(); }, kFinishId);
  Bind(
      wxEVT_BUTTON, [this](wxCommandEvent&) { EndModal(wxID_CANCEL); }, wxID_CANCEL);
  Bind(
      wxEVT_CHOICE, [this](wxCommandEvent&) { OnDevelopModeChanged(); }, CChipChooser::kModeListId);
  Bind(
      wxEVT_CHOICE, [this](wxCommandEvent&) { OnMcuChanged(); }, CChipChooser::kMcuListId);
  Bind(
      wxEVT_CHOICE, [this](wxCommandEvent&) { OnPackageChanged(); }, CChipChooser::kPackageListId);
  ResetChoices();
  ApplyLanguageTexts();
  CentreOnParent();
}

void CNewPrjPage::BuildControls() {
  wxWindow* client = GetClientWindow();
  // The labels start empty and get their texts from ApplyLanguageTexts. Column 1 grows, so the
  // fields take the extra width.
  auto* grid = new wxFlexGridSizer(2, wxSize(12, 10));
  grid->AddGrowableCol(1);
  auto addRow = [&](int labelId, wxWindow* field) {
    grid->Add(new wxStaticText(client, labelId, wxString()), 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(field, 1, wxEXPAND);
  };
  m_name = new wxTextCtrl(client, kNameEditId, wxString(), wxDefaultPosition, kEditSize);
  addRow(kNameLabelId, m_name);

  auto* locationRow = new wxBoxSizer(wxHORIZONTAL);
  m_location = new wxTextCtrl(client, kLocationEditId, wxString(), wxDefaultPosition, kEditSize);
  locationRow->Add(m_location, 1, wxALIGN_CENTER_VERTICAL);
  locationRow->Add(new wxButton(client, kBrowseId, "...", wxDefaultPosition, wxSize(40, -1)), 0,
                   wxLEFT | wxALIGN_CENTER_VERTICAL, 6);
  // The location row is a sizer, not a window, so it is added by hand instead of through addRow.
  grid->Add(new wxStaticText(client, kLocationLabelId, wxString()), 0, wxALIGN_CENTER_VERTICAL);
  grid->Add(locationRow, 1, wxEXPAND);

  auto* modes = new wxChoice(client, CChipChooser::kModeListId);
  addRow(CChipChooser::kModeLabelId, modes);
  auto* mcus = new wxChoice(client, CChipChooser::kMcuListId);
  addRow(CChipChooser::kMcuLabelId, mcus);
  auto* packages = new wxChoice(client, CChipChooser::kPackageListId);
  addRow(CChipChooser::kPackageLabelId, packages);
  m_chooser.Attach(modes, mcus, packages);

  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  buttons->Add(new wxButton(client, kResetId, wxString(), wxDefaultPosition, kPageButtonSize));
  buttons->AddStretchSpacer();
  buttons->Add(new wxButton(client, kFinishId, wxString(), wxDefaultPosition, kPageButtonSize));
  buttons->Add(new wxButton(client, wxID_CANCEL, wxString(), wxDefaultPosition, kPageButtonSize), 0, wxLEFT,
               10);

  auto* outer = new wxBoxSizer(wxVERTICAL);
  outer->Add(grid, 1, wxEXPAND | wxALL, 20);
  outer->Add(buttons, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 20);
  client->SetSizer(outer);
  // The dialog is 40 px wider than the sizer's fitting size.
  SetClientSize(outer->ComputeFittingClientSize(client) + wxSize(40, 0));
}

void CNewPrjPage::ApplyLanguageTexts() {
  const std::pair<int, const char*> texts[] = {{kNameLabelId, "IDS_PROJECT_NAME"},
                                               {kLocationLabelId, "IDS_PROJECT_LOCATION"},
                                               {CChipChooser::kModeLabelId, "IDS_DEVELOP_MODE"},
                                               {CChipChooser::kMcuLabelId, "IDS_PROJECT_MCU"},
                                               {CChipChooser::kPackageLabelId, "IDS_PACKAGE"},
                                               {kResetId, "IDS_RESET"},
                                               {kFinishId, "IDS_FINISH"},
                                               {wxID_CANCEL, "IDS_CANCEL"}};
  for (const auto& [id, key] : texts) GetClientWindow()->FindWindow(id)->SetLabel(GetLangText(key));
  SetTitle(GetLangText("IDS_NEW_PROJECT"));
  m_chooser.RelabelDevelopModes();
  FitToTexts();
}

void CNewPrjPage::FitToTexts() {
  wxWindow* client = GetClientWindow();
  // Best sizes are recomputed for the new texts. The dialog only grows, each axis separately:
  // needing 420x300 while at 400x320 grows it by (20,0).
  for (wxWindow* child : client->GetChildren()) child->InvalidateBestSize();
  const wxSize needed = client->GetSizer()->ComputeFittingClientSize(client);
  const wxSize current = client->GetClientSize();
  wxSize growth = needed - current;
  growth.IncTo(wxSize(0, 0));
  if (growth != wxSize(0, 0)) SetClientSize(GetClientSize() + growth);
  client->Layout();
}

// --- The lists.

bool CNewPrjPage::FillMcuList() {
  if (m_chooser.FillMcus()) return true;
  // When the selected mode has no MCUs, its chip folder is reported.
  ReportMissingChipFolder(m_chooser.ChipFolder());
  return false;
}

wxString CNewPrjPage::RememberedFolder() {
  const wxString settings = GetUserIniPath();
  const wxString folder =
      settings.empty() ? wxString()
                       : platform::ReadProfileString(settings, "Olvanta", "Folder", "", kFolderValueSize);
  // When there is no user ini or no stored folder, the default project root is used.
  return folder.empty() ? GetDefaultProjectRoot() : folder;
}

void CNewPrjPage::ResetChoices() {
  m_chooser.FillDevelopModes();
  // When a fill fails, neither the location nor the chosen values are updated.
  if (!FillMcuList() || !m_chooser.FillPackages()) return;
  m_location->ChangeValue(RememberedFolder());
  TakeChosen();
}

// The lists' selection becomes the chosen values.
void CNewPrjPage::TakeChosen() {
  m_chosenItemValue = m_chooser.SelectedItemValue();
  m_chosenMcu = m_chooser.SelectedMcu();
  m_chosenPackage = m_chooser.SelectedPackage();
}

// The lists show the chosen values again.
void CNewPrjPage::RestoreChosen() {
  // The order is mode, MCU, packages, because each fill reads the previous selection. The return
  // value of the mode selection is not checked.
  m_chooser.SelectItemValue(m_chosenItemValue);
  if (!FillMcuList()) return;
  m_chooser.SelectMcuStartingWith(m_chosenMcu);
  if (!m_chooser.FillPackages()) return;
  m_chooser.SelectPackageStartingWith(m_chosenPackage);
}

void CNewPrjPage::OnDevelopModeChanged() {
  if (m_chooser.SelectedItemValue() == m_chosenItemValue) return;
  // The MCU fill selects the first MCU, and the package fill, given no preferred package, selects
  // the chip's default or the first. The chosen values are taken only when both fills succeed.
  if (FillMcuList() && m_chooser.FillPackages()) {
    TakeChosen();
    return;
  }
  RestoreChosen();
}

void CNewPrjPage::OnMcuChanged() {
  const wxString mcu = m_chooser.SelectedMcu();
  if (mcu.CmpNoCase(m_chosenMcu) == 0) return;
  if (m_chooser.FillPackages()) {
    m_chosenMcu = mcu;
    m_chosenPackage = m_chooser.SelectedPackage();
    return;
  }
  // A failed fill leaves the package list as it was, so the previous MCU is selected again and its
  // packages are listed.
  m_chooser.SelectMcuStartingWith(m_chosenMcu);
  if (!m_chooser.FillPackages()) return;
  m_chooser.SelectPackageStartingWith(m_chosenPackage);
}

void CNewPrjPage::OnPackageChanged() {
  const wxString package = m_chooser.SelectedPackage();
  // A package pick needs no check; it is only recorded.
  if (package.CmpNoCase(m_chosenPackage) != 0) m_chosenPackage = package;
}

void CNewPrjPage::BrowseLocation() {
  wxDirDialog dialog(this, GetLangText("IDS_CHOOSE_LOCATION_TITLE"), RememberedFolder(),
                     wxDD_DEFAULT_STYLE | wxDD_NEW_DIR_BUTTON);
  if (dialog.ShowModal() != wxID_OK) return;
  const wxString folder = dialog.GetPath();
  m_location->ChangeValue(folder);
  const wxString settings = GetUserIniPath();
  // The picked folder is stored only when a user ini path exists, and it becomes the folder the
  // next browse and reset start from.
  if (!settings.empty()) platform::WriteProfileString(settings, "Olvanta", "Folder", folder);
}

bool CNewPrjPage::CreateProject() {
  const wxString name = m_name->GetValue();
  const wxString location = m_location->GetValue();
  // This snapshot is taken before the chosen values below overwrite the document's fields.
  const stProjectIdentity previous = stProjectIdentity::Capture(m_doc);

  CDocManage& doc = m_doc;
  const int remoteType = RemoteTypeOfItem(m_chosenItemValue);
  doc.RemoteType = remoteType;
  doc.ProtocolType = ProtocolTypeOfItem(m_chosenItemValue);
  // A general remote gets LeadCodeOn 0 and any other type gets 1, and the keypad always starts at
  // 0.
  doc.LeadCodeOn = IsGeneralRemote(remoteType) ? 0 : 1;
  doc.Keypad = 0;
  g_App.protocolFolder = g_App.GetProtocolFolder(remoteType);
  g_App.icFolder = g_App.GetIcFolder(remoteType);

  // Each check reports its own failure; the first one stops the rest.
  const bool created = doc.CheckProjectName(name) && doc.CheckProjectPath(location, true) &&
                       doc.CheckMcu(m_chosenMcu) && doc.CheckPackage(m_chosenPackage) &&
                       doc.CreateProjectFile(true, true);
  if (!created) {
    previous.Restore(doc);
    return false;
  }
  // When not shown modally, the dialog stays open and only records wxID_OK.
  if (IsModal()) {
    EndModal(wxID_OK);
  } else {
    SetReturnCode(wxID_OK);
  }
  return true;
}
