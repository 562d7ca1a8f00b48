// Each example project opened as the program opens it, then each page of its
// flow loaded in the main window's order and checked as its Next checks it.
#include "PageChecks.h"

#include "aircon/AirModulationModel.h"
#include "core/AppContext.h"
#include "core/DocManage.h"
#include "core/LangText.h"
#include "core/MessageBoxes.h"
#include "core/ProjectCut.h"
#include "core/ProjectFile.h"
#include "core/ProjectKinds.h"
#include "core/ProjectOpening.h"
#include "platform/Paths.h"

#include <wx/dir.h>
#include <wx/filename.h>

#include <algorithm>

namespace installcheck {

namespace {

// The program's brand while an example of it is checked: the maker's for
// its extension's, the partner's otherwise.
class BrandScope {
 public:
  explicit BrandScope(const wxString& path) : m_previous(g_BrandFlag) {
    g_BrandFlag =
        wxFileName(path).GetExt().Lower().StartsWith(projectfile::FileExtension(true).Left(2)) ? 1 : 0;
  }
  ~BrandScope() { g_BrandFlag = m_previous; }
  BrandScope(const BrandScope&) = delete;
  BrandScope& operator=(const BrandScope&) = delete;

 private:
  int m_previous;
};

void CheckGeneralFlow(CProblemLog& log, const CProjectFile& project) {
  if (IsStandardProtocolType(g_DocManage.ProtocolType)) {
    CheckStandardPage(log, project);
    return;
  }
  const modulation::CParamDefinitions definitions(
      modulation::CParamDefinitions::PathFor(FrameworkKindOf(g_DocManage.RemoteType)));
  CheckCarrierPage(log, definitions, project);
  CheckDataFormatPage(log);
}

void CheckAirFlow(CProblemLog& log, const CProjectFile& project) {
  CDocManage& doc = g_DocManage;
  const modulation::CParamDefinitions definitions(
      modulation::CParamDefinitions::PathFor(FrameworkKindOf(doc.RemoteType)));
  // The stored scheme with its connect flag is in place before the data
  // format page checks the scheme's send orders against that flag.
  const int count = static_cast<int>(aircon::ReadSchemeNameKeys(definitions.Path()).size());
  const int stored = project.ReadAirFormatType();
  aircon::IsStoredScheme(stored, count, project.Path());
  doc.LeadCodeOn = 1;
  doc.RepeatCodeOn = 0;
  doc.AirFormatType = aircon::ResolveScheme(stored, count);
  aircon::ReadConnectFlag(aircon::ModeFilePath(definitions.Path(), doc.AirFormatType), doc.RepeatCodeOn);
  CheckAirDataFormatPage(log, [&] {
    if (!aircon::LoadProjectValues(definitions, project, doc))
      log.Add(definitions.Path(), GetLangText("IDS_GET_PORTOCOL_INFO_ERROR"));
    CheckAirCarrierPage(log, definitions);
  });
  CheckOtherSettingsPage(log, true);
}

void CheckExample(CProblemLog& log, const wxString& path) {
  log.SetFile(path);
  ResetProgramState();
  CDocManage& doc = g_DocManage;
  doc.SetNewProject(false);
  // The example is opened under the brand its extension belongs to.
  const BrandScope brand(path);
  for (const auto& refusalOf : {RefusalBeforeOpening, RefusalOfChip}) {
    if (const stOpenRefusal refusal = refusalOf(path); refusal.IsRefusal()) {
      ShowRefusal(refusal);
      return;
    }
  }
  if (const projectcut::stCutProject cut = projectcut::FindCut(path); cut.IsCut())
    log.Add(projectcut::DescribeCut(cut));
  const CProjectFile project(path);
  if (!LoadProjectDocument(doc, path)) {
    log.Add(GetLangText("IDS_LOAD_FILE_FAILED"));
    return;
  }
  if (IsGeneralRemote(doc.RemoteType))
    CheckGeneralFlow(log, project);
  else
    CheckAirFlow(log, project);
  CheckKeyPage(log, project);
  log.TakeCutValues();
}

}  // namespace

void CheckExamples(const wxString& installRoot, CProblemLog& log) {
  const wxString folder = platform::JoinPath(installRoot, "Example");
  if (!wxDirExists(folder)) {
    log.Add(folder, "no example folder");
    return;
  }
  wxArrayString found;
  for (const char* pattern : {"*.ovirprj", "*.lmirprj"}) wxDir::GetAllFiles(folder, &found, pattern);
  std::vector<wxString> files(found.begin(), found.end());
  std::sort(files.begin(), files.end());
  for (const wxString& file : files) CheckExample(log, file);
  ResetProgramState();
}

}  // namespace installcheck
