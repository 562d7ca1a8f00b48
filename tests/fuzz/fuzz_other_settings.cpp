// The other-settings page over a parameter file ("other.ini") of any bytes
// and a project whose [Custom] values are any bytes: the values loaded from
// the project and from a format template, the user's edits of every input
// with the project's texts, the rules between the boxes, the check and the
// published macros, and the save. Input: other.ini, a form feed, the project.
#include "FuzzSupport.h"

#include "core/AppContext.h"
#include "core/DocManage.h"
#include "core/ProjectFile.h"
#include "core/ReadLimits.h"
#include "lcd/OtherSettingsModel.h"
#include "platform/Profile.h"
#include "ProgramState.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzsupport::SilenceMessageBoxes();
  static testsupport::ProgramState state;
  state.App().BuildInstallPaths(OLV_DIST_DIR);
  state.App().currentLangSection = "1252";
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string params, project;
  fuzzsupport::SplitInput(data, size, '\f', params, project);
  // The format templates beside it: Mode/ParameterSetting_<n>.ini (none here).
  const wxString paramFile = fuzzsupport::WriteScratch(
      "other.ini", reinterpret_cast<const std::uint8_t*>(params.data()), params.size());
  const wxString projectFile = fuzzsupport::WriteScratch(
      "Remote.ovirprj", reinterpret_cast<const std::uint8_t*>(project.data()), project.size());
  testsupport::ProgramState state;
  state.Macros().clear();

  CDocManage& doc = state.Doc();
  doc.RemoteType = size % 3 == 0 ? kRemoteLcdSimple : kRemoteLcdStandard;
  doc.McuName = size % 5 == 0 ? "QK37A0660" : "QK52A150";
  doc.ProjectName = "Remote";
  doc.ProjectFilePath = projectFile;
  doc.SetNewProject(false);
  othersettings::COtherSettingsModel model(doc);
  model.LoadFromProject(paramFile);
  model.ReadValues(projectFile, true);

  // Each input left with the text the project gives it, in or out of range.
  const CProjectFile file(projectFile);
  int n = 0;
  for (othersettings::Field id : othersettings::kInputFields) {
    const wxString text = file.ReadText("Custom", wxString::Format("Edit%d", n++));
    if (!text.empty()) model.OnEditChanged(id, text, (n + size) % 2 == 0);
  }
  model.ClickVoltageDetect(size % 2 != 0);
  model.ClickLevel(othersettings::Field::kLevel2, size % 4 != 0);
  model.SelectSubOscillator(static_cast<int>(size % 3));
  model.ClickShareSegment(size % 7 != 0);
  model.ClickClockShow(size % 11 != 0);
  model.ClickPowerBox(othersettings::Field::kPowerOn, false);
  model.StorePageData();
  model.RefreshControls();
  model.CheckAndApply(state.Macros(), static_cast<int>(size % 4) - 1);

  doc.ProjectFilePath = fuzzsupport::ScratchFile("Copy.ovirprj");
  CProjectFile(doc.ProjectFilePath).CreateEmpty();
  platform::ProfileWriteBatch batch(doc.ProjectFilePath);  // as the program saves: one write
  model.SaveToProject(doc.ProjectFilePath);
  batch.Commit();
  readlimits::TakeCutValues();
  return 0;
}
