#include "core/ProjectOpening.h"

#include "core/AppContext.h"
#include "core/DocManage.h"
#include "core/FileHelpers.h"
#include "core/MessageBoxes.h"
#include "core/ProjectFile.h"
#include "core/ProjectKinds.h"

stOpenRefusal RefusalBeforeOpening(const wxString& path) {
  stOpenRefusal refusal;
  if (const wxString reason = CProjectFile(path).UnreadableReason(); !reason.empty()) {
    refusal.key = reason;
    refusal.namesFile = true;
  } else if (!IsProjectFileOfBrand(path) || !IsProjectChipOfBrand(path) || !IsProjectChipInstalled(path)) {
    refusal.key = "IDS_NOSUPPORT_MCU";
  }
  return refusal;
}

void ShowRefusal(const stOpenRefusal& refusal, const wxString& path) {
  if (refusal.namesFile)
    LangMessageBox("", kNoticeOk, refusal.key, path);
  else
    LangMessageBox(refusal.key);
}

bool NamesPackage(const CProjectFile& file) {
  using namespace projectfile;
  return !file.ReadText(section::kProject, key::kPackage).empty();
}

bool LoadProjectDocument(const wxString& path) {
  if (!g_DocManage.OpenProject(path)) return false;
  // The chip and protocol folders are those of the project's own remote type;
  // a remote type the program does not know has neither.
  const int frameworkKind = FrameworkKindOf(g_DocManage.RemoteType);
  g_App.protocolFolder = g_App.GetProtocolFolder(frameworkKind);
  g_App.icFolder = g_App.GetIcFolder(frameworkKind);
  return IsKnownRemote(g_DocManage.RemoteType) && g_DocManage.LoadChip();
}
