// The air data-format page's sections and records of a project file of any
// bytes: [Custom] (send orders, group 2, the parameters), [UserDefine_Info],
// [PureData_UserDefine_Info] and the "Func%d" records of every kind, loaded
// by the page over the install's air protocol, checked and generated as Next
// does, and saved again.
#include "FuzzSupport.h"

#include "aircon/AirDataFormatModel.h"
#include "core/AppContext.h"
#include "core/DocManage.h"
#include "core/ExprEngine.h"
#include "core/FuncRecords.h"
#include "core/Numbers.h"
#include "core/ProjectFile.h"
#include "core/ReadLimits.h"
#include "platform/Profile.h"
#include "ProgramState.h"

#include <wx/filefn.h>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzsupport::SilenceMessageBoxes();
  static testsupport::ProgramState state;
  state.App().BuildInstallPaths(OLV_DIST_DIR);
  state.App().currentLangSection = "1252";
  wxMkdir(fuzzsupport::ScratchFile("work"));
  return g_ExprEngine.Load(OLV_DIST_DIR) ? 0 : 1;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const wxString path = fuzzsupport::WriteScratch("Air.ovirprj", data, size);
  testsupport::ProgramState state;
  state.Macros().clear();
  state.FuncRecords().Clear();
  const CProjectFile file(path);

  // As the main window and the carrier page leave the document.
  CDocManage& doc = state.Doc();
  const int remoteType = static_cast<int>(file.ReadNumber("Project", "RemoteType"));
  doc.RemoteType = IsLcdRemote(remoteType) ? remoteType : kRemoteLcdStandard;
  doc.ProtocolType = kProtocolCustom;
  doc.LeadCodeOn = 1;
  doc.RepeatCodeOn = ParseNumber(file.ReadText("Custom", "AIR_CONNECT_CODE")) != 0 ? 1 : 0;
  doc.AirFormatType = file.ReadAirFormatType();
  doc.ProjectName = "Air";
  doc.ProjectFilePath = path;
  doc.TempFolder = fuzzsupport::ScratchFile("work");

  aircon::CAirDataFormatModel model(doc);
  model.ReloadSettings(false);
  model.LoadFromProject();
  model.RefreshControls();
  model.CountFrameBytes();
  model.StorePageData();
  model.CheckAndApply();

  // The store reads any section with any kind.
  for (int number = 0; number < 40; ++number)
    state.FuncRecords().ReadFuncRecord(number, number % 6 + 1, path);

  doc.ProjectFilePath = fuzzsupport::ScratchFile("Copy.ovirprj");
  CProjectFile(doc.ProjectFilePath).CreateEmpty();
  platform::ProfileWriteBatch batch(doc.ProjectFilePath);  // as the program saves: one write
  model.SaveToProject();
  batch.Commit();
  readlimits::TakeCutValues();
  return 0;
}
