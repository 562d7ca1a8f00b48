/*
 * Runs the global-selection strip, in which three lists filled through m_chooser show and change
 * the development mode, MCU and package of the shared document m_doc. The lists depend on one
 * another from left to right: the MCUs come from the selected mode and the packages from the
 * selected MCU, so every refill runs in that order. A change handler first compares the pick with
 * the document. It asks for confirmation and test-loads the new chip before it resets anything,
 * and it puts the lists back to the document's values when the user declines or the chip fails. On
 * success it writes the document, tells the main window through shell messages and marks the
 * project modified.
 */
#include "ui/pages/GlobalSelDlg.h"

#include "core/AppContext.h"
#include "core/ChipDefinition.h"
#include "core/DocManage.h"
#include "core/LangText.h"
#include "core/MessageBoxes.h"
#include "ui/pages/ChipChoices.h"
#include "ui/pages/PagePicture.h"
#include "ui/shell/ShellMessages.h"

#include <wx/choice.h>
#include <wx/stattext.h>

#include <algorithm>

wxIMPLEMENT_ABSTRACT_CLASS(CGlobalSelDlg, CSubBaseDlg);

namespace {

// Only the width is read: the mode list is never laid out narrower than 300 px.
const wxSize kTemplateListSize(300, 28);
const wxSize kSizeControlSize(10, 28);

}  // namespace

CGlobalSelDlg::CGlobalSelDlg(wxWindow* parent, CDocManage& doc)
    : CSubBaseDlg(kTemplateId, parent), m_doc(doc) {
  // A thin coloured divider, placed by the "Static_Center" element.
  auto* center = new wxWindow(this, kCenterId, wxDefaultPosition, wxSize(10, 1));
  center->SetBackgroundColour(wxColour(189, 209, 235));
  // The lists take their sizes from the layout; created without one, their
  // best size stays what their items need.
  auto* mcus = new wxChoice(this, CChipChooser::kMcuListId);
  new wxStaticText(this, CChipChooser::kMcuLabelId, GetLangText("IDS_PROJECT_MCU"));
  auto* modes = new wxChoice(this, CChipChooser::kModeListId);
  new wxStaticText(this, CChipChooser::kModeLabelId, GetLangText("IDS_DEVELOP_MODE"));
  new wxStaticText(this, CChipChooser::kPackageLabelId, GetLangText("IDS_PACKAGE"));
  auto* packages = new wxChoice(this, CChipChooser::kPackageListId);
  (new wxWindow(this, kSizeControlId, wxDefaultPosition, kSizeControlSize))->Hide();
  m_templateModeWidth = kTemplateListSize.x;
  // The chooser needs all three lists to exist before any fill below.
  m_chooser.Attach(modes, mcus, packages);

  Bind(
      wxEVT_CHOICE, [this](wxCommandEvent&) { OnDevelopModeChanged(); }, CChipChooser::kModeListId);
  Bind(
      wxEVT_CHOICE, [this](wxCommandEvent&) { OnMcuChanged(); }, CChipChooser::kMcuListId);
  Bind(
      wxEVT_CHOICE, [this](wxCommandEvent&) { OnPackageChanged(); }, CChipChooser::kPackageListId);

  // The layout is loaded before the fills. The fills then run mode, MCU, package, because each one
  // reads the selection made by the one before, and the package fill prefers the document's
  // package name.
  InitLayout(LayoutFile("GlobalSetPage.ini"), LayoutPrefix("A"));
  FillDevelopModes();
  m_chooser.FillMcus();
  FillPackages();
}

void CGlobalSelDlg::ApplyLanguage() {
  FindWindow(CChipChooser::kModeLabelId)->SetLabel(GetLangText("IDS_DEVELOP_MODE"));
  FindWindow(CChipChooser::kMcuLabelId)->SetLabel(GetLangText("IDS_PROJECT_MCU"));
  FindWindow(CChipChooser::kPackageLabelId)->SetLabel(GetLangText("IDS_PACKAGE"));
  m_chooser.RelabelDevelopModes();
  // Relabelling the modes can leave the list enabled, so the document's import state is applied
  // again.
  EnableDevelopMode();
  LayoutControls();
}

namespace {

// The width at which a list shows its longest item whole.
int FittingWidth(wxChoice* list) {
  // The cached best size would still reflect the old items or language, so it is recomputed from
  // the current contents.
  list->InvalidateBestSize();
  return list->GetBestSize().x;
}

}  // namespace

void CGlobalSelDlg::LayoutControls() {
  if (!m_layout.IsReady()) return;
  // Lists grow to their longest item; the controls after them move along.
  m_templateModeWidth = std::max(kTemplateListSize.x, FittingWidth(GetModeList()));
  m_layout.SetMinimumWidth("Com_AirType", m_templateModeWidth);
  m_layout.SetMinimumWidth("Com_MCU", FittingWidth(GetMcuList()));
  m_layout.SetMinimumWidth("Com_Package", FittingWidth(GetPackageList()));
  if (!m_layout.ResolveAll(this)) return;
  const std::pair<const char*, int> table[] = {{"Static_Center", kCenterId},
                                               {"Com_MCU", CChipChooser::kMcuListId},
                                               {"Static_MCU", CChipChooser::kMcuLabelId},
                                               {"Com_AirType", CChipChooser::kModeListId},
                                               {"Static_AirType", CChipChooser::kModeLabelId},
                                               {"Static_Package", CChipChooser::kPackageLabelId},
                                               {"Com_Package", CChipChooser::kPackageListId}};
  int labelShift = 0;
  for (const auto& [name, id] : table) {
    wxRect rect;
    wxWindow* control = FindWindow(id);
    if (!control || !m_layout.GetElementRect(name, rect)) continue;
    // The mode list keeps its element's right edge and takes m_templateModeWidth, and its label
    // moves left by the same amount. With an element at x 200 and width 300 and a mode width of
    // 340, the list goes to x 160 with width 340 and the label moves 40 px left. Com_AirType comes
    // before Static_AirType in the table, so labelShift is already set when the label is placed.
    if (id == CChipChooser::kModeListId) {
      labelShift = m_templateModeWidth - rect.width;
      rect.x = rect.GetRight() + 1 - m_templateModeWidth;
      rect.width = m_templateModeWidth;
    } else if (id == CChipChooser::kModeLabelId) {
      rect.x -= labelShift;
    }
    PlaceOnRect(control, rect);
  }
}

// --- Filling the lists.

void CGlobalSelDlg::FillDevelopModes() {
  m_chooser.FillDevelopModes();
  EnableDevelopMode();
}

// The mode list is disabled while the document has ProtocolImported set.
void CGlobalSelDlg::EnableDevelopMode() { GetModeList()->Enable(m_doc.ProtocolImported == 0); }

// This ignores the document flag; the next EnableDevelopMode or ApplyLanguage applies that flag
// again.
void CGlobalSelDlg::EnableSelection(bool enable) { GetModeList()->Enable(enable); }

bool CGlobalSelDlg::FillPackages() { return m_chooser.FillPackages(m_doc.PackageName); }

bool CGlobalSelDlg::SelectDocDevelopMode() {
  return m_chooser.SelectItemValue(MakeItemValue(m_doc.ProtocolType, m_doc.RemoteType));
}

bool CGlobalSelDlg::SelectDocMcu() { return m_chooser.SelectMcuStartingWith(m_doc.McuName); }
bool CGlobalSelDlg::SelectDocPackage() { return m_chooser.SelectPackageStartingWith(m_doc.PackageName); }

bool CGlobalSelDlg::LoadSelection(int flag) {
  // Flag 0 selects the document's mode and refills the MCUs. Any other flag keeps the listed mode
  // and MCU and only refills the packages. The first failed selection stops the rest.
  if (flag == 0) {
    if (!SelectDocDevelopMode()) return false;
    m_chooser.FillMcus();
    if (!SelectDocMcu()) return false;
  }
  FillPackages();
  return SelectDocPackage();
}

void CGlobalSelDlg::FollowRemoteType() {
  if (!SelectDocDevelopMode()) return;
  m_chooser.FillMcus();
  // The document checks the MCU that the refill selected before the document's own MCU is looked
  // up; the check's result is not used here.
  m_doc.CheckMcu(m_chooser.SelectedMcu());
  if (!SelectDocMcu()) return;
  FillPackages();
  m_doc.CheckPackage(m_chooser.SelectedPackage());
  SelectDocPackage();
}

bool CGlobalSelDlg::ChipHasPackage(const wxString& mcu, const wxString& package) const {
  CChipInfo* chip = nullptr;
  // The result is true only when both names are non-empty, the chip loads for the selected mode's
  // framework kind, and the chip lists the package. The && chain reads chip only after GetChip
  // succeeded.
  return !mcu.empty() && !package.empty() &&
         g_ChipList.GetChip(m_chooser.SelectedFrameworkKind(), mcu, chip,
                            ChipDefinitionPath(m_chooser.ChipFolder(), mcu)) &&
         chip->FindPackage(package);
}

// The lists show the document's choices again.
void CGlobalSelDlg::RestoreDocumentChoices() {
  // Results are ignored, so every list is refilled even when an earlier selection fails.
  SelectDocDevelopMode();
  m_chooser.FillMcus();
  SelectDocMcu();
  FillPackages();
  SelectDocPackage();
}

// --- Changes.

void CGlobalSelDlg::OnDevelopModeChanged() {
  const int value = m_chooser.SelectedItemValue();
  // Picking the document's own mode again changes nothing.
  if (value == MakeItemValue(m_doc.ProtocolType, m_doc.RemoteType)) return;
  if (LangMessageBox("IDS_CHANGE_CONFIG", kNoticeOkCancel) != kNoticeAnswerOk) {
    SelectDocDevelopMode();
    return;
  }
  // The new chip must load before anything of the project is reset.
  m_chooser.FillMcus();
  // The document's MCU stays selected when the new mode lists it; otherwise the first MCU from the
  // fill stays selected.
  SelectDocMcu();
  // HasMcus is tested first because FillPackages needs a selected MCU.
  const bool listed = m_chooser.HasMcus() && FillPackages();
  const wxString mcu = m_chooser.SelectedMcu();
  const wxString package = m_chooser.SelectedPackage();
  // On any failure the document is left untouched and all three lists show its choices again.
  if (!listed || !ChipHasPackage(mcu, package)) {
    RestoreDocumentChoices();
    return;
  }
  // The remote-type folders in g_App are switched before LoadChip, so the chip loads for the new
  // type. LeadCodeOn becomes 0 for a general remote and 1 otherwise.
  m_doc.Reset(false, false);
  wxWindow* main = wxGetTopLevelParent(this);
  SendShellMessage(main, WM_CLOSE_MODE_PAGES);
  const int remoteType = RemoteTypeOfItem(value);
  m_doc.RemoteType = remoteType;
  m_doc.ProtocolType = ProtocolTypeOfItem(value);
  m_doc.LeadCodeOn = IsGeneralRemote(remoteType) ? 0 : 1;
  g_App.protocolFolder = g_App.GetProtocolFolder(remoteType);
  g_App.icFolder = g_App.GetIcFolder(remoteType);
  m_doc.McuName = mcu;
  m_doc.PackageName = package;
  // The main window is told only when the chip loads, but the project is marked changed either
  // way.
  if (m_doc.LoadChip()) SendShellMessage(main, WM_GLOBAL_SEL_CHANGED, 1, 0);
  MarkChanged();
}

// A confirmed change of the project's settings is unsaved until the next save
// (the document's reset cleared the flag).
void CGlobalSelDlg::MarkChanged() {
  m_doc.SetModified(true, "CGlobalSelDlg");
  if (IShellWindow* main = GetShellWindow()) main->RefreshTitle();
}

void CGlobalSelDlg::OnMcuChanged() {
  const wxString mcu = m_chooser.SelectedMcu();
  // Names are compared case-insensitively, so a different case counts as no change.
  if (mcu.CmpNoCase(m_doc.McuName) == 0) return;
  if (LangMessageBox("IDS_CHANGE_CONFIG", kNoticeOkCancel) != kNoticeAnswerOk) {
    SelectDocMcu();
    return;
  }
  // The new chip must load before anything of the project is reset.
  const bool listed = FillPackages();
  const wxString package = m_chooser.SelectedPackage();
  if (!listed || !ChipHasPackage(mcu, package)) {
    // The document's MCU is reselected and its packages are listed again, so the package list
    // matches it.
    SelectDocMcu();
    FillPackages();
    SelectDocPackage();
    return;
  }
  m_doc.Reset(false, true);
  m_doc.PackageName = package;
  m_doc.McuName = mcu;
  // The main window is told only when the chip loads and no protocol was imported.
  if (m_doc.LoadChip() && m_doc.ProtocolImported == 0) {
    SendShellMessage(wxGetTopLevelParent(this), WM_GLOBAL_SEL_CHANGED, 0, 1);
  }
  MarkChanged();
}

bool CGlobalSelDlg::OfferPackageToPage(int pageId, const wxString& package) {
  IShellWindow* main = GetShellWindow();
  CSubBaseDlg* page = main ? main->FindPage(pageId) : nullptr;
  // A page that is not there, or does not answer, has nothing against it.
  if (!page) return true;
  // The event goes straight to the page's handler without propagating to parents. A nonzero result
  // accepts the package, and an unhandled event counts as acceptance.
  CShellMessageEvent event(WM_GLOBAL_SEL_TEXT, 0, 0);
  event.SetString(package);
  event.SetEventObject(page);
  event.StopPropagation();
  if (!page->GetEventHandler()->ProcessEvent(event)) return true;
  return event.GetResult() != 0;
}

void CGlobalSelDlg::OnPackageChanged() {
  const wxString package = m_chooser.SelectedPackage();
  if (package.CmpNoCase(m_doc.PackageName) == 0) return;
  const bool lcd = IsLcdRemote(m_doc.RemoteType);
  // The LCD configuration page is asked only for an LCD remote, and before the key page. The first
  // refusal skips the remaining question and puts the package list back.
  if ((lcd && !OfferPackageToPage(kLcdConfigId, package)) || !OfferPackageToPage(kKeyConfigId, package)) {
    SelectDocPackage();
    return;
  }
  // A package change resets nothing and loads no chip; only the name and the modified state
  // change.
  m_doc.PackageName = package;
  MarkChanged();
}
