// The main dialog: loading the flow's pages from the project, the global
// selection, saving, opening, creating and leaving a project, and closing.
#include "ui/shell/OlvantaDlg.h"

#include "core/InstallFault.h"
#include "core/AppContext.h"
#include "core/DocManage.h"
#include "core/FileHelpers.h"
#include "core/FuncRecords.h"
#include "core/LangText.h"
#include "core/KeptOriginal.h"
#include "core/LegacyProjectText.h"
#include "core/MessageBoxes.h"
#include "core/ProjectCut.h"
#include "core/ProjectFile.h"
#include "core/ProjectKinds.h"
#include "core/ProjectOpening.h"
#include "core/ReadLimits.h"
#include "core/StagingFolder.h"
#include "core/UserIni.h"
#include "platform/Paths.h"
#include "platform/Profile.h"
#include "platform/TextFile.h"
#include "platform/gui/FolderChooser.h"
#include "platform/gui/KeyboardFocus.h"
#include "ui/SubBaseDlg.h"
#include "ui/shell/DeviceWatcher.h"
#include "ui/shell/FlowTable.h"
#include "ui/shell/ShellMessages.h"
#include "ui/shell/StagedSave.h"

#include <wx/filedlg.h>
#include <wx/filefn.h>
#include <wx/filename.h>

#include <algorithm>
#include <vector>

namespace {
IShellPageExtras* ExtrasOf(CSubBaseDlg* page) { return dynamic_cast<IShellPageExtras*>(page); }

// Copies folder to target (which must not exist) through a staging folder
// beside target; false, leaving nothing, when any of it fails.
bool CopyFolderStaged(const wxString& folder, const wxString& target) {
  const wxString parent = wxFileName(target).GetPath();
  const wxString staged = staging::MakeFolder(parent, staging::kCopyPrefix);
  if (staged.empty()) return false;
  if (platform::CopyWholeFolder(folder, staged) && platform::MoveToNewPath(staged, target)) return true;
  platform::RemoveWholeFolder(staged);
  return false;
}

// Whether the project's remote type and protocol type make a kind the
// program has pages for; a missing protocol type makes none.
bool HasPagesForKind(const CProjectFile& file) {
  using namespace projectfile;
  if (file.ReadText(section::kProject, key::kProtocolType).empty()) return false;
  const stProjectSection project = file.ReadProject();
  std::vector<stFlowStep> steps;
  return GetFlowSteps(project.remoteType, project.protocolType, steps);
}

// Tells the user that the project is of a kind no page can show, naming the
// values that make it.
void ReportUnshownKind(const CProjectFile& file, const wxString& path) {
  using namespace projectfile;
  LangMessageBox("", kNoticeOk, "IDS_PROJECT_KIND_UNSUPPORTED", path,
                 file.ReadText(section::kProject, key::kRemoteType),
                 file.ReadText(section::kProject, key::kProtocolType));
}
}  // namespace

// --- Loading the flow (WM_AIR_FORMAT_TYPE).

bool COlvantaDlg::LoadPage(int templateId) {
  CSubBaseDlg* page = FindPage(templateId);
  return !page || page->LoadFromProject();
}

bool COlvantaDlg::LoadGeneralFlow(bool firstLoad) {
  if (firstLoad) g_DocManage.Loading = 1;
  bool ok = true;
  if (IsStandardProtocolType(g_DocManage.ProtocolType)) {
    ok = LoadPage(kStandardModePageId);
  } else {
    ok = LoadPage(kModulationParamId) && LoadPage(kDataFormatId);
    if (ok && firstLoad) {
      if (IShellPageExtras* extras = ExtrasOf(FindPage(kDataFormatId))) extras->RebuildDiagrams();
    }
  }
  if (ok) ok = LoadPage(kKeyConfigId);
  if (ok) {
    if (IShellPageExtras* keys = ExtrasOf(FindPage(kKeyConfigId))) {
      if (firstLoad) keys->LoadKeyPins();
      keys->ApplyPinRules();
    }
  }
  g_DocManage.Loading = 0;
  return ok;
}

bool COlvantaDlg::LoadAirFlow() {
  if (CSubBaseDlg* modulation = FindPage(kAirModulationId)) {
    // The scheme with its connect flag is in place before the data-format
    // page checks the scheme's send order against that flag: an opened
    // project's stored scheme, the first for a new one.
    const int scheme =
        g_DocManage.UseFormatTemplate() ? 0 : CProjectFile(g_DocManage.ProjectFilePath).ReadAirFormatType();
    modulation->LoadFormatParameters(scheme, 0);
  }
  CSubBaseDlg* dataFormat = FindPage(kAirDataFormatId);
  if (dataFormat && !dataFormat->ReloadSettings(0)) return false;
  for (int id : {kAirModulationId, kAirDataFormatId, kOtherPageId, kLcdConfigId, kKeyConfigId}) {
    if (!LoadPage(id)) return false;
  }
  return true;
}

bool COlvantaDlg::LoadFlowFromProject(bool firstLoad) {
  bool ok = false;
  if (IsGeneralRemote(g_DocManage.RemoteType)) {
    ok = LoadGeneralFlow(firstLoad);
  } else if (IsAirConditionerFlow(g_DocManage.RemoteType)) {
    ok = LoadAirFlow();
  }
  // What the pages had to cut of the project's or the install's values; of
  // a project that does not open, only the files that could not be read.
  readlimits::ReportCutValues(ok);
  return ok;
}

// Nothing of the project before outlives a reset without keep: the pages
// drop what they show of it (their editors let go of its records) and its
// function records go with the document's values. Either way the pages
// refresh on their next showing, as after the program's start. The decode
// windows close with the project (CloseProjectState), not here: an import
// from one of them resets the project's kind under its own handler.
void COlvantaDlg::ResetProjectState(bool clear, bool keep) {
  for (auto& [id, page] : m_pages) {
    if (id == kHomePageId) continue;
    page->RefreshView(keep ? 1 : 0);
    // Each page of a project's own is reached and refreshed anew, as in a
    // window that has shown no project; the example page starts every flow.
    if (id == kExamplePageId) continue;
    page->lastPropagatedValue = 0;
    page->refreshPending = 0;
  }
  g_DocManage.Reset(clear, keep);
  if (!keep) g_FuncRecords.Clear();
}

// A project closed, opened over or made anew: the decode windows, which show
// it and import into it, close with it.
void COlvantaDlg::CloseProjectState(bool clear) {
  CloseModePages();
  ResetProjectState(clear, false);
}

// --- Rebuilding the flow and the global selection.

void COlvantaDlg::RebuildAndShowFlow(int a, int b) {
  if (a != 0) {
    if (auto* selection = dynamic_cast<IGlobalSelection*>(m_globalSel)) selection->RefreshSelection(b);
  }
  BuildFlowAndCaptions();
  GetClientWindow()->Refresh();
  wxWindow* first = m_nav.GetItemCount() > 1 ? m_nav.PageAt(1) : m_nav.PageAt(0);
  if (!first) return;
  ShowPage(first);
  PassValueToPages(PageClassName(first), 1, 0);
}

bool COlvantaDlg::ApplyGlobalSelection(int a, int b) {
  if (!g_DocManage.MakeTempFolder()) {
    LangMessageBox("IDS_CREATE_TEMPPATH_FAILED");
    if (!IsHomeVisible()) ShowPage(FindPage(kExamplePageId));
    return true;
  }
  g_DocManage.SetNewProject(true);
  ResetProjectState(false, b != 0);
  if (LoadFlowFromProject(b != 0)) {
    RebuildAndShowFlow(a, b);
    if (a == 0 && b == 0) g_DocManage.SetModified(false, wxString());
  }
  RefreshTitle();
  return true;
}

void COlvantaDlg::EnableGlobalSelection(bool enable) {
  if (auto* selection = dynamic_cast<IGlobalSelection*>(m_globalSel)) selection->EnableSelection(enable);
}

void COlvantaDlg::AddToRecentProjects(const wxString& path) {
  if (auto* recent = dynamic_cast<IRecentProjects*>(FindPage(kExamplePageId))) recent->AddRecentProject(path);
}

// --- Saving.

// A page never made holds nothing of the project: it writes nothing, and
// what the file on disk has of its sections stays (the save carries it over).
bool COlvantaDlg::SavePages(std::vector<CSubBaseDlg*>& saved) {
  for (int id : GetSavePages(g_DocManage.RemoteType, g_DocManage.ProtocolType)) {
    if (id == kLcdConfigId && m_decodePages[1] && !m_decodePages[1]->SaveDecodedKeys()) return false;
    CSubBaseDlg* page = MadePage(id);
    if (!page) continue;
    if (!page->SaveToProject()) return false;
    saved.push_back(page);
  }
  return true;
}

// A shipped example is never written: the first save or output asks for a
// folder, copies the example's folder there and goes on with the copy. The
// copy is made whole under a staging name beside its place and then renamed
// to it, as the output folder is; a later copy into that folder removes what
// a killed one left.
bool COlvantaDlg::MakeProjectFolderWritable() {
  if (!g_App.IsShippedExample(g_DocManage.GetProjectFilePath())) return true;
  const wxString source = g_DocManage.GetProjectFolder();
  const wxString parent =
      platform::ChooseFolder(this, GetLangText("IDS_EXAMPLE_SAVE_FOLDER"), platform::GetDocumentsFolder());
  if (parent.empty()) return false;
  const wxString target = platform::JoinPath(parent, wxFileName(source, wxString()).GetDirs().Last());
  staging::RemoveAbandoned(parent, staging::kCopyPrefix);
  if (platform::PathExists(target)) {
    LangMessageBox("", kNoticeOk, "IDS_EXAMPLE_COPY_EXISTS", target);
    return false;
  }
  if (g_App.IsShippedExample(target) || !CopyFolderStaged(source, target)) {
    LangMessageBox("", kNoticeOk, "IDS_EXAMPLE_COPY_FAILED", target);
    return false;
  }
  g_DocManage.MoveProjectFolder(target);
  RememberProjectPath(g_DocManage.GetProjectFilePath());
  AddToRecentProjects(g_DocManage.GetProjectFilePath());
  RefreshTitle();
  return true;
}

bool COlvantaDlg::SaveProject() {
  // A project without a name has no file to write.
  if (g_DocManage.ProjectName.empty()) return true;
  if (!MakeProjectFolderWritable()) return false;
  CStagedProjectSave save;
  std::vector<CSubBaseDlg*> saved;
  // What a page that saved writes whole is what the project has of it now.
  const auto writtenWhole = [&saved](const wxString& section, const wxString& key) {
    return std::any_of(saved.begin(), saved.end(), [&](CSubBaseDlg* page) {
      const auto* extras = dynamic_cast<const IShellPageExtras*>(page);
      return extras && extras->WritesWhole(section, key);
    });
  };
  if (!save.Begin() || !SavePages(saved) || !save.Commit(writtenWhole)) {
    // Nothing of the failed save is left when the user is told, so that a
    // later save (once there is room again) starts clean. A file the program
    // could not open again is not written either.
    save.Abandon();
    if (!save.GetUnkeptOriginal().empty()) {
      LangMessageBox("", kNoticeOk, "IDS_ORIGINAL_NOT_KEPT", save.GetFinalPath(), save.GetUnkeptOriginal());
    } else {
      LangMessageBox("", kNoticeOk,
                     save.WasTooLarge() ? "IDS_PROJECT_TOO_LARGE_TO_SAVE" : "IDS_SAVE_PROJECT_FAILED",
                     save.GetFinalPath());
    }
    return false;
  }
  g_DocManage.SetModified(false, wxString());
  RefreshTitle();
  return true;
}

void COlvantaDlg::OnSaveMessage(CShellMessageEvent& event) { event.SetResult(SaveProject() ? 1 : 0); }

// Asks whether to save the modified project: true to go on (saved or not
// wanted), false to stay (cancelled, or the save failed).
bool COlvantaDlg::AskToSave(const wxString& key) {
  if (!g_DocManage.Modified) return true;
  const int answer = LangMessageBox(key, platform::kMbYesNoCancel);
  if (answer == platform::kIdCancel) return false;
  if (answer == platform::kIdYes) return SendShellMessage(this, WM_SAVE_PROJECT) != 0;
  return true;
}

// --- Leaving, creating and opening.

bool COlvantaDlg::LeaveProject() {
  if (g_DocManage.Modified) {
    const int answer = LangMessageBox("IDS_SAVE_CONFIG", platform::kMbYesNoCancel);
    if (answer == platform::kIdCancel) return false;
    if (answer == platform::kIdYes && SendShellMessage(this, WM_SAVE_PROJECT) == 0) return false;
    if (answer == platform::kIdNo && !IsGeneralRemote(g_DocManage.RemoteType)) {
      SendShellMessage(FindPage(kAirDataFormatId), WM_AIR_RESET_VIEW);
    }
  }
  CloseProjectState(true);
  EnableGlobalSelection(g_DocManage.ProtocolImported == 0);
  SetTitle(GetLangText("IDS_SW_TITLE"));
  Refresh();
  return true;
}

void COlvantaDlg::NewProject() {
  SendShellMessage(this, WM_CLOSE_MODE_PAGES);
  if (!AskToSave("IDS_SAVE_CURCONFIG")) return;
  NewProjectRunner runner = GetNewProjectDialog();
  if (!runner || !runner(this)) return;
  bool ok = g_DocManage.LoadChip();
  if (ok && !g_DocManage.MakeTempFolder()) {
    LangMessageBox("IDS_CREATE_TEMPPATH_FAILED");
    ok = false;
  }
  if (ok) {
    g_DocManage.SetNewProject(true);
    CloseProjectState(false);
    ok = SendShellMessage(this, WM_AIR_FORMAT_TYPE, 0, 0) != 0;
  }
  if (!ok) {
    if (!IsHomeVisible()) ShowPage(FindPage(kExamplePageId));
    return;
  }
  RebuildAndShowFlow(1, 0);
  g_DocManage.SetModified(false, wxString());
  RefreshTitle();
  g_DocManage.ProtocolImported = 0;
  EnableGlobalSelection(true);
  RememberProjectPath(g_DocManage.GetProjectFilePath());
  AddToRecentProjects(g_DocManage.GetProjectFilePath());
  SendShellMessage(this, WM_SAVE_PROJECT);
}

// Loads the flow's pages from the project file just opened, with the loading
// flag set meanwhile.
bool COlvantaDlg::LoadOpenedProject() {
  g_DocManage.Loading = 1;
  const bool ok = SendShellMessage(this, WM_AIR_FORMAT_TYPE, 0, 0) != 0;
  g_DocManage.Loading = 0;
  return ok;
}

// After a failed open no project is current: nothing can be saved over the
// file that failed, and the title names no project.
int COlvantaDlg::AbandonOpen() {
  CloseProjectState(true);
  g_DocManage.SetNewProject(false);
  RefreshTitle();
  return 0;
}

// Why a page of the file's flow cannot show it.
stOpenRefusal COlvantaDlg::RefusalOfFlowPages(const wxString& path) {
  const projectfile::stProjectSection project = CProjectFile(path).ReadProject();
  std::vector<stFlowStep> steps;
  GetFlowSteps(project.remoteType, project.protocolType, steps);
  for (const stFlowStep& step : steps) {
    if (step.templateId == kExamplePageId) continue;  // every flow's start, no page of the project
    if (const IShellPageExtras* extras = ExtrasOf(FindPage(step.templateId))) {
      if (stOpenRefusal refusal = extras->RefusalOfProject(path); refusal.IsRefusal()) return refusal;
    }
  }
  return {};
}

bool COlvantaDlg::AcceptBeforeOpening(const wxString& path) {
  if (!wxFileExists(path)) {
    LangMessageBox("IDS_FIND_PROJECT_FAILED");
    return false;
  }
  // What its [Project] section refuses: a file far larger than a project,
  // one whose text cannot be read, one of the other brand, one cut short
  // inside its [Project] values, a kind without pages, its chip.
  stOpenRefusal refusal = RefusalBeforeOpening(path);
  if (!refusal.IsRefusal() && !HasPagesForKind(CProjectFile(path))) {
    ReportUnshownKind(CProjectFile(path), path);
    return false;
  }
  if (!refusal.IsRefusal()) refusal = RefusalOfChip(path);
  if (refusal.IsRefusal()) {
    ShowRefusal(refusal);
    return false;
  }
  // A file cut short opens with the defaults in place of what it lacks only
  // when the user says so; its first save keeps it as it stands.
  if (const projectcut::stCutProject cut = projectcut::FindCut(path); cut.IsCut()) {
    std::string bytes;
    platform::ReadFileBytes(path, bytes);
    if (!LangConfirmBox("S_OPEN_WITH_DEFAULTS", "S_DO_NOT_OPEN", "IDS_PROJECT_CUT_ASK", path,
                        projectcut::DescribeCut(cut), keptoriginal::KeptOriginalPath(path, bytes)))
      return false;
  }
  // What its pages cannot show of what it holds.
  refusal = RefusalOfFlowPages(path);
  ShowRefusal(refusal);
  return !refusal.IsRefusal();
}

int COlvantaDlg::OpenProjectFile(const wxString& requestedPath) {
  if (!AskToSave("IDS_SAVE_CURCONFIG")) return 1;
  wxString path = requestedPath;
  if (path.empty()) {
    const wxString extension = projectfile::FileExtension(g_BrandFlag != 0);
    wxFileDialog dialog(this, GetLangText("IDS_OPEN_PROJECT_TITLE"), GetLastProjectFolder(), wxString(),
                        GetLangText("IDS_PROJECT_FILE_FILTER") + "|*." + extension, wxFD_OPEN);
    if (dialog.ShowModal() != wxID_OK) return 1;
    path = dialog.GetPath();
  }
  // What reads of other files noted (the recent projects' list) is not this
  // opening's to tell, nor is what a refused file's checks noted; the file is
  // read anew, so that what it holds is noted for this opening.
  readlimits::TakeCutValues();
  platform::ForgetCachedProfile(path);
  // 8-bit text that is not ASCII or UTF-8 is read in the code page the user
  // sees it read in (or chooses); none chosen, nothing opens and the project
  // open before stays, as when no file is chosen.
  if (!legacytext::ChooseProjectCodePage(path)) return 1;
  // Whatever refuses the file does so before anything of the open project
  // is dropped: it stays as it was, on its page.
  if (!AcceptBeforeOpening(path)) {
    readlimits::TakeCutValues();
    return 3;
  }
  if (!g_DocManage.MakeTempFolder()) {
    LangMessageBox("IDS_CREATE_TEMPPATH_FAILED");
    return AbandonOpen();
  }
  g_DocManage.SetNewProject(false);
  CloseProjectState(true);
  RememberProjectPath(path);
  ForgetInstallFaultTold();
  TakeLoadRefusal();
  if (!LoadProjectDocument(g_DocManage, path) || !LoadOpenedProject()) {
    // Install data that named its own fault does not blame the project; a page that refused the
    // project has named the value; else the failure alone.
    const stOpenRefusal refusal = TakeLoadRefusal();
    if (InstallFaultTold()) {
      // Told already.
    } else if (!refusal.IsRefusal()) {
      LangMessageBox("IDS_LOAD_FILE_FAILED");
    } else {
      ShowRefusal(refusal);
    }
    return AbandonOpen();
  }
  RebuildAndShowFlow(1, 0);
  g_DocManage.SetModified(false, wxString());
  RefreshTitle();
  AddToRecentProjects(path);
  return 2;
}

namespace {
// The first control under window, in tab order, that Tab reaches.
wxWindow* FirstKeyboardControl(wxWindow* window) {
  for (wxWindow* child : window->GetChildren()) {
    if (!child->IsShownOnScreen() || !child->IsEnabled() || child->IsTopLevel()) continue;
    if (child->CanAcceptFocusFromKeyboard()) return child;
    if (wxWindow* inner = FirstKeyboardControl(child)) return inner;
  }
  return nullptr;
}
}  // namespace

void COlvantaDlg::GiveKeyboardToPage() {
  wxWindow* page = m_currentPage;
  if (!page || !page->IsShownOnScreen()) return;
  if (platform::HasKeyboardFocusWithin(page)) return;
  if (wxWindow* first = FirstKeyboardControl(page)) first->SetFocus();
}

void COlvantaDlg::OpenProjectCommand(const wxString& path) {
  const int result = OpenProjectFile(path);
  if (result == 0) {
    if (!IsHomeVisible()) ShowPage(FindPage(kExamplePageId));
    g_DocManage.SetModified(false, wxString());
    SendShellMessage(this, WM_CLOSE_MODE_PAGES);
    RefreshTitle();
    // The pages that refused it may have held the focus while hidden.
    GiveKeyboardToPage();
  } else if (result == 3) {
    // The page that was shown goes on where the user left it.
    GiveKeyboardToPage();
  } else if (result == 2) {
    SendShellMessage(this, WM_CLOSE_MODE_PAGES);
    g_DocManage.ProtocolImported = 0;
    EnableGlobalSelection(true);
  }
}

void COlvantaDlg::OnClose(wxCloseEvent& event) {
  if (g_DocManage.Modified) {
    const int answer = LangMessageBox("IDS_SAVE_CLOSE", platform::kMbYesNoCancel);
    const bool stay = answer == platform::kIdCancel ||
                      (answer == platform::kIdYes && SendShellMessage(this, WM_SAVE_PROJECT) == 0);
    if (stay && event.CanVeto()) {
      event.Veto();
      return;
    }
  }
  m_connectTimer.Stop();
  if (m_deviceWatcher) m_deviceWatcher->Stop();
  if (IsModal()) {
    EndModal(wxID_OK);
  } else {
    Hide();
  }
}
