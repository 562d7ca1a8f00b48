/*
 * Finds or creates the per-user settings file, reads and writes the last project's path in its
 * "Olvanta" section, keeps three process-wide guide-prompt flags, and reads single fields of
 * function records with defaults. GetLastProjectFolder and RememberProjectPath each go through
 * GetUserIniPath first, so either may show that call's notice and then do nothing. The flag array
 * is indexed by the GuidePrompt value, so its size must grow with that enum.
 */
#include "core/UserIni.h"

#include "core/FileHelpers.h"
#include "core/FuncRecords.h"
#include "core/MessageBoxes.h"
#include "platform/Paths.h"
#include "platform/Profile.h"
#include "platform/TextFile.h"

#include <wx/filename.h>

wxString GetUserIniPath() {
  const wxString folder = platform::JoinPath(GetLocalAppDataPath(), "OLVANTA");
  // Because of the short-circuit, Mkdir runs only when the folder is absent, and wxPATH_MKDIR_FULL
  // makes any missing parent folders as well.
  if (!wxFileName::DirExists(folder) && !wxFileName::Mkdir(folder, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL)) {
    LangMessageBox("IDS_PATH_FAILED_CREATE");
    return wxString();
  }
  const wxString file = platform::JoinPath(folder, "ir_remote.ini");
  // A missing file is written holding only the two marker bytes; a file that already exists is
  // left as it is.
  if (!wxFileName::FileExists(file) && !platform::WriteFileAtomically(file, std::string("\xFF\xFE", 2))) {
    LangMessageBox("IDS_CREATE_PROJECT_FAILED");
    return wxString();
  }
  return file;
}

wxString GetLastProjectFolder() {
  const wxString settings = GetUserIniPath();
  if (settings.empty()) return wxString();
  const wxString project = platform::ReadProfileString(settings, "Olvanta", "Project_Path", "");
  // Project_Path names a file, so its parent folder is used; a stored C:\work\p\x.prj gives
  // C:\work\p, and a folder that no longer exists falls through to "Folder".
  const wxString folder = project.empty() ? wxString() : wxFileName(project).GetPath();
  if (!folder.empty() && wxFileName::DirExists(folder)) return folder;
  const wxString chosen = platform::ReadProfileString(settings, "Olvanta", "Folder", "");
  return !chosen.empty() && wxFileName::DirExists(chosen) ? chosen : wxString();
}

void RememberProjectPath(const wxString& path) {
  const wxString settings = GetUserIniPath();
  if (!settings.empty()) platform::WriteProfileString(settings, "Olvanta", "Project_Path", path);
}

namespace {
bool g_guidePromptArmed[3] = {false, false, false};
}  // namespace

void ArmGuidePrompt(GuidePrompt prompt) { g_guidePromptArmed[static_cast<int>(prompt)] = true; }
void DisarmGuidePrompt(GuidePrompt prompt) { g_guidePromptArmed[static_cast<int>(prompt)] = false; }
bool IsGuidePromptArmed(GuidePrompt prompt) { return g_guidePromptArmed[static_cast<int>(prompt)]; }

namespace {
template <class Field>
int RecordValue(int funcNo, Field stFuncRecord::*field, int missing) {
  stFuncRecord* record = nullptr;
  // record is only read when FindFuncRecord succeeds; record->*field reads the member the pointer
  // names and converts it to int.
  return FindFuncRecord(funcNo, &record) ? static_cast<int>(record->*field) : missing;
}
}  // namespace

int GetFuncOpenEnable(int funcNo) { return RecordValue(funcNo, &stFuncRecord::OpenEnable, 0); }
int GetFuncCloseEnable(int funcNo) { return RecordValue(funcNo, &stFuncRecord::CloseEnable, 0); }
int GetFuncStartPos(int funcNo) { return RecordValue(funcNo, &stFuncRecord::StartPos, -1); }
int GetFuncModeSelect(int funcNo) { return RecordValue(funcNo, &stFuncRecord::ModeSelect, -1); }
