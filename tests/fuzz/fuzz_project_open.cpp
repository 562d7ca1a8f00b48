// Opening a project file of any bytes as each brand's program opens it,
// without a window: the refusals before anything is taken, what is cut of it, the document with
// its chip, and a general remote's protocol pages loading their sections. The
// file is refused with a message, or the pages take what they can read and
// note what they cut. Its seeds are corpus/fuzz_project_open and the damaged
// projects of both brands (tests/fixtures/damaged).
#include "FuzzSupport.h"

#include "core/AppContext.h"
#include "core/DocManage.h"
#include "core/ProjectCut.h"
#include "core/ProjectFile.h"
#include "core/ProjectKinds.h"
#include "core/ProjectOpening.h"
#include "core/ReadLimits.h"
#include "protocol/DataFormatModel.h"
#include "protocol/ModulationValues.h"
#include "protocol/StandardProtocol.h"
#include "ProgramState.h"

#include <cstddef>
#include <cstdint>

namespace {

void OpenAs(int brand, const wxString& path) {
  g_BrandFlag = brand;
  g_DocManage = CDocManage();
  if (RefusalBeforeOpening(path).IsRefusal() || RefusalOfChip(path).IsRefusal()) return;
  projectcut::FindCut(path);
  const CProjectFile file(path);
  if (!LoadProjectDocument(g_DocManage, path)) return;
  if (IsGeneralRemote(g_DocManage.RemoteType) && IsCustomProtocolType(g_DocManage.ProtocolType)) {
    const int kind = FrameworkKindOf(g_DocManage.RemoteType);
    modulation::LoadCustomSection(
        file, modulation::CParamDefinitions(modulation::CParamDefinitions::PathFor(kind)), g_DocManage);
    olv::protocol::CDataFormatModel(g_DocManage).LoadFromProject();
  } else if (IsStandardProtocolType(g_DocManage.ProtocolType)) {
    standard::ReadStandardSection(file);
  }
  file.ReadAirFormatType();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzsupport::SilenceMessageBoxes();
  // The install the inputs open against, for the fuzzer's whole run.
  static testsupport::ProgramState state;
  state.App().BuildInstallPaths(OLV_DIST_DIR);
  state.App().currentLangSection = "1252";
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  OpenAs(0, fuzzsupport::WriteScratch("Remote.lmirprj", data, size));
  OpenAs(1, fuzzsupport::WriteScratch("Remote.ovirprj", data, size));
  readlimits::TakeCutValues();
  TakeLoadRefusal();
  return 0;
}
