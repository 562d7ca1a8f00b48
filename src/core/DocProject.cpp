// Creating, opening and validating the project and loading its chip.
#include "core/DocManage.h"

#include "core/AppContext.h"
#include "core/ChipDefinition.h"
#include "core/InstallFault.h"
#include "core/FileHelpers.h"
#include "core/MessageBoxes.h"
#include "core/ProjectFile.h"
#include "platform/Paths.h"

#include <wx/filefn.h>

namespace {

// The characters a project name may not hold; CheckProjectName refuses a name with any of them and
// shows this whole list in its message.
const wxString kInvalidNameChars = "\\/:*?\"<>|";

bool IsSeparator(wxChar c) { return c == '/' || c == '\\'; }

// Scans from the end and accepts either slash, so mixed separators work: "C:\p\a.x" gives 4, and
// no separator gives wxNOT_FOUND.
int FindLastSeparator(const wxString& path) {
  for (int i = static_cast<int>(path.length()) - 1; i >= 0; --i) {
    if (IsSeparator(path[static_cast<std::size_t>(i)])) return i;
  }
  return wxNOT_FOUND;
}

}  // namespace

// Joins ProjectFolder and ProjectName, so both must already be set; the extension is chosen by
// whether g_BrandFlag is nonzero.
wxString CDocManage::BuildProjectFilePath() const {
  return platform::JoinPath(ProjectFolder, ProjectName + "." + projectfile::FileExtension(g_BrandFlag != 0));
}

// An existing file is removed only after the user answers OK, even when write is false; a cancel
// returns false and keeps the file. With write false, only ProjectFilePath is set.
bool CDocManage::CreateProjectFile(bool askIfExists, bool write) {
  const wxString path = BuildProjectFilePath();
  if (askIfExists && wxFileExists(path)) {
    if (LangMessageBox("IDS_PROJECT_EXIST", kNoticeOkCancel) != kNoticeAnswerOk) return false;
    wxRemoveFile(path);
  }
  if (!write) {
    ProjectFilePath = path;
    return true;
  }
  // Without a folder and a name there is no project file to write.
  if (ProjectFolder.empty() && ProjectName.empty()) {
    ProjectFilePath.clear();
    return true;
  }
  const CProjectFile file(path);
  if (!file.CreateEmpty()) {
    LangMessageBox("IDS_CREATE_PROJECT_FAILED");
    return false;
  }
  // ProjectFilePath is set before the section is written, so it names the new file even when that
  // write fails.
  ProjectFilePath = path;
  if (!file.WriteProject(ProjectSection())) {
    LangMessageBox("IDS_CREATE_PROJECT_FAILED");
    return false;
  }
  return true;
}

projectfile::stProjectSection CDocManage::ProjectSection() const {
  projectfile::stProjectSection project;
  project.name = ProjectName;
  project.folder = ProjectFolder;
  project.mcu = McuName;
  project.package = PackageName;
  project.remoteType = RemoteType;
  project.protocolType = ProtocolType;
  return project;
}

void CDocManage::SetProjectSection(const projectfile::stProjectSection& project) {
  ProjectName = project.name;
  ProjectFolder = project.folder;
  McuName = project.mcu;
  PackageName = project.package;
  RemoteType = project.remoteType;
  ProtocolType = project.protocolType;
}

// The name lies between the last separator and the last dot: "D:\work\demo.prj" gives slash 7, dot
// 12, name "demo" and folder "D:\work". A path with no separator, no dot, or its last dot inside a
// folder name is refused.
bool CDocManage::OpenProject(const wxString& path) {
  const int slash = FindLastSeparator(path);
  const int dot = path.Find('.', true);
  if (slash == wxNOT_FOUND || dot == wxNOT_FOUND || dot < slash) return false;
  const wxString name =
      path.Mid(static_cast<std::size_t>(slash) + 1, static_cast<std::size_t>(dot - slash - 1));
  const wxString folder = path.Left(static_cast<std::size_t>(slash));

  const CProjectFile file(path);
  const projectfile::stProjectSection project = file.ReadProject();

  // These checks store ProjectName and ProjectFolder as they pass, so a later refusal leaves them
  // already changed; the folder is taken as it is, with no name appended.
  if (!CheckProjectName(name) || !CheckProjectPath(folder, false)) return false;
  // The name becomes a file name of the chip folder.
  if (!project.mcu.empty() && !IsBareChipName(project.mcu)) {
    LangMessageBox("", kNoticeOk, "IDS_NOSUPPORT_MCU", path, project.mcu);
    return false;
  }
  if (!CheckMcu(project.mcu) || !CheckPackage(project.package)) return false;
  RemoteType = project.remoteType;
  // The reset before the opening knew the project before: the values that
  // follow the remote type are this project's.
  RepeatCodeOn = DefaultRepeatCodeOn();
  RemDrv = DefaultRemDrv();
  LeadCodeOn = IsGeneralRemote(RemoteType) ? 0 : 1;
  ProtocolType = project.protocolType;
  ProjectFilePath = path;

  // Both folders follow the remote type, so they are looked up only after RemoteType is set.
  g_App.protocolFolder = g_App.GetProtocolFolder(FrameworkKindOf(RemoteType));
  g_App.icFolder = g_App.GetIcFolder(FrameworkKindOf(RemoteType));

  // Key settings are read last, into a document whose fields are now set; their result is not
  // checked.
  file.ReadKeySettings(*this);
  return true;
}

void CDocManage::MoveProjectFolder(const wxString& folder) {
  ProjectFolder = folder;
  ProjectFilePath = BuildProjectFilePath();
}

// Refuses, in order, a name of blanks, a name of dots only and a name with an invalid character;
// ProjectName changes only when all pass, so "a.b" is kept while "..." and "a/b" are not.
bool CDocManage::CheckProjectName(const wxString& name) {
  // Blanks alone name nothing the user could tell apart.
  if (wxString(name).Trim(true).Trim(false).empty()) {
    LangMessageBox("IDS_NAME_EMPTY");
    return false;
  }
  // A name of dots alone names no file of its own ("." and ".." are folders).
  if (name.find_first_not_of('.') == wxString::npos) {
    LangMessageBox("IDS_NAME_DOTS_ONLY");
    return false;
  }
  for (wxUniChar c : kInvalidNameChars) {
    if (name.Find(c) != wxNOT_FOUND) {
      LangMessageBox("", kNoticeOk, "IDS_INVALID_CHAR", kInvalidNameChars);
      return false;
    }
  }
  ProjectName = name;
  return true;
}

bool CDocManage::CheckProjectPath(const wxString& folder, bool appendName) {
  wxString path = folder;
  if (appendName) {
    if (!path.empty() && IsSeparator(path.Last())) path.RemoveLast();
    path = platform::JoinPath(path, ProjectName);
  }
  // An existing folder is taken without a question; an empty path is refused whatever the user
  // answers.
  if (platform::PathExists(path)) {
    ProjectFolder = path;
    return true;
  }
  if (path.empty()) {
    LangMessageBox("IDS_PATH_EMPTY", kNoticeOkCancel);
    return false;
  }
  if (LangMessageBox("IDS_PATH_NO_EXIST", kNoticeOkCancel) != kNoticeAnswerOk) return false;
  // first stops at the first separator, so creation is given the position just past it: 3 for
  // "C:\p\demo", and the length plus one when there is no separator.
  std::size_t first = 0;
  while (first < path.length() && !IsSeparator(path[first])) ++first;
  if (!CreateFolderPath(path, static_cast<int>(first) + 1)) {
    LangMessageBox("IDS_PATH_FAILED_CREATE", kNoticeOkCancel);
    return false;
  }
  ProjectFolder = path;
  return true;
}

bool CDocManage::CheckMcu(const wxString& mcu) {
  if (mcu.empty()) {
    LangMessageBox("IDS_NO_MCU");
    return false;
  }
  McuName = mcu;
  return true;
}

bool CDocManage::CheckPackage(const wxString& package) {
  if (package.empty()) {
    LangMessageBox("IDS_NO_PACKAGE");
    return false;
  }
  PackageName = package;
  return true;
}

bool CDocManage::LoadChip() {
  // Only a chip of the install's own list for the kind is read.
  const int frameworkKind = FrameworkKindOf(RemoteType);
  if (!IsInstalledChip(frameworkKind, McuName)) {
    ShowErrorMessage("ERR_LOADCHIP", McuName);
    return false;
  }
  const wxString chipFolder = g_App.GetIcFolder(frameworkKind);
  // The chip file is McuName plus ".afg" in the kind's chip folder, found without regard to letter
  // case.
  const wxString file = platform::FindPathNoCase(platform::JoinPath(chipFolder, McuName + ".afg"));
  CChipInfo* chip = nullptr;
  // The told flag is cleared first, so only a fault reported during this GetChip call silences the
  // second message.
  ForgetInstallFaultTold();
  if (!g_ChipList.GetChip(frameworkKind, McuName, chip, file)) {
    // A chip file that was read names its own fault; the chip is not named again.
    if (!InstallFaultTold()) ShowErrorMessage("ERR_LOADCHIP", McuName);
    return false;
  }
  // The chip becomes current before its package is checked, so a missing package still leaves this
  // chip in g_CurChipInfo.
  g_CurChipInfo = chip;
  if (!chip->FindPackage(PackageName)) {
    ShowErrorMessage("ERR_LOADPACK", PackageName);
    return false;
  }
  return true;
}
