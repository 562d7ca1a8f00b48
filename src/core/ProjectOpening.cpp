#include "core/ProjectOpening.h"

#include "core/AppContext.h"
#include "core/DocManage.h"
#include "core/FileHelpers.h"
#include "core/MessageBoxes.h"
#include "core/ProjectFile.h"
#include "core/ProjectKinds.h"
#include "platform/Paths.h"

namespace {

stOpenRefusal& NotedLoadRefusal() {
  static stOpenRefusal refusal;
  return refusal;
}

}  // namespace

stOpenRefusal RefusalBeforeOpening(const wxString& path) {
  using namespace projectfile;
  const CProjectFile file(path);
  if (!platform::PathExists(path)) return {};
  if (const wxString reason = file.UnreadableReason(); !reason.empty()) return {reason, {path}};
  if (!IsProjectFileOfBrand(path)) return {"IDS_NOT_PROJECT_FILE", {path, FileExtension(g_BrandFlag != 0)}};
  if (!file.HasSection(section::kProject)) return {"IDS_PROJECT_NO_SECTION", {path}};
  const wxString mcu = file.ReadText(section::kProject, key::kMcu);
  if (mcu.empty()) return {"IDS_PROJECT_NO_MCU", {path}};
  if (!IsProjectChipOfBrand(path) || !IsProjectChipInstalled(path)) return {"IDS_NOSUPPORT_MCU", {path, mcu}};
  return {};
}

void ShowRefusal(const stOpenRefusal& refusal) {
  std::vector<platform::FormatArg> args;
  for (const wxString& arg : refusal.args) args.emplace_back(arg);
  LangMessageBoxArgs("", kNoticeOk, refusal.key, args);
}

void NoteLoadRefusal(const stOpenRefusal& refusal) { NotedLoadRefusal() = refusal; }

stOpenRefusal TakeLoadRefusal() {
  stOpenRefusal refusal;
  std::swap(refusal, NotedLoadRefusal());
  return refusal;
}

bool NamesPackage(const CProjectFile& file) {
  using namespace projectfile;
  return !file.ReadText(section::kProject, key::kPackage).empty();
}

bool LoadProjectDocument(CDocManage& doc, const wxString& path) {
  if (!doc.OpenProject(path)) return false;
  // The chip and protocol folders are those of the project's own remote type;
  // a remote type the program does not know has neither.
  const int frameworkKind = FrameworkKindOf(doc.RemoteType);
  g_App.protocolFolder = g_App.GetProtocolFolder(frameworkKind);
  g_App.icFolder = g_App.GetIcFolder(frameworkKind);
  return IsKnownRemote(doc.RemoteType) && doc.LoadChip();
}
