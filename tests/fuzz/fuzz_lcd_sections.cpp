// The LCD page's sections of a project file of any bytes: [LCDConfig] (the
// digit pattern and the base functions' places), [DataConfig], [LCDUDConfig]
// (the user-defined buttons of the air data format's user functions, whose
// list, read as the air data format reads it, and records the same file
// gives) and [GridConfig], loaded onto the page's grid of the install's chip,
// written back and turned into the display's macros.
#include "FuzzLcdButtons.h"
#include "FuzzSupport.h"

#include "aircon/AirDataFormatModel.h"
#include "core/AppContext.h"
#include "core/DocManage.h"
#include "core/FuncRecords.h"
#include "core/ProjectFile.h"
#include "core/ReadLimits.h"
#include "lcd/LcdGeneration.h"
#include "lcd/LcdSections.h"
#include "lcd/LcdUserFunctions.h"
#include "platform/Paths.h"
#include "platform/Profile.h"
#include "ProgramState.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>

namespace {

// The user functions' first record number in the LCD standard example.
constexpr int kFirstUserFunction = 18;

// The air data format's user functions as its model reads the file's list
// (with the program's own bound on its count), their records read from it.
lcd::stUserFuncSource UserFunctions(const CProjectFile& file) {
  lcd::stUserFuncSource source;
  const std::vector<wxString> keys = aircon::ReadUserFunctionTexts(file);
  source.count = static_cast<int>(keys.size());
  for (int i = 0; i < source.count; ++i)
    g_FuncRecords.ReadFuncRecord(kFirstUserFunction + i, kFuncUserDefined, file.Path());
  source.keyAt = [keys](int i) { return keys[static_cast<std::size_t>(i)]; };
  source.isSent = [](int i) { return i % 3 != 2; };
  source.record = [](int i) -> const stFuncRecord* {
    stFuncRecord* record = nullptr;
    return FindFuncRecord(kFirstUserFunction + i, &record) ? record : nullptr;
  };
  return source;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzsupport::SilenceMessageBoxes();
  static testsupport::ProgramState state;
  state.App().BuildInstallPaths(OLV_DIST_DIR);
  state.App().currentLangSection = "1252";
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const CProjectFile file(fuzzsupport::WriteScratch("Remote.ovirprj", data, size));
  testsupport::ProgramState state;
  state.Macros().clear();
  state.FuncRecords().Clear();
  CDocManage doc;
  doc.RemoteType = kRemoteLcdStandard;

  lcd::CLcdConfigModel model;
  model.chipIni = lcd::ChipIniPath(g_App.GetIcFolder(kRemoteLcdStandard), "QK52A150");
  model.grid.mode = kRemoteLcdStandard;
  model.grid.switchState = static_cast<int>(size % 2);
  fuzzsupport::stLcdButtons buttons;
  const wxString airConfig = lcd::AirConfigPath(g_App.GetProtocolFolder(kRemoteLcdStandard));
  buttons.Build(airConfig, "QK52A150", doc.OtherSettings, model);
  model.LoadLcdPins("52 LQFP", true);
  model.ReadPinMap();

  // As the page loads its sections.
  const wxString pattern = lcd::ReadPattern(file);
  if (pattern.length() == lcd::kPatternLength) model.grid.SetDigitPattern(pattern);
  lcd::LoadPlacements(file, model);
  std::vector<std::unique_ptr<fuzzsupport::CFuzzFuncButton>> userButtons;
  lcd::CLcdUserFunctions user(model);
  const lcd::stUserFuncSource source = UserFunctions(file);
  user.Rebuild(source, lcd::ReadLastDigitNumber(airConfig) + 1, "RAM1_%s", [&] {
    userButtons.push_back(std::make_unique<fuzzsupport::CFuzzFuncButton>(wxString()));
    return userButtons.back().get();
  });
  user.LoadFromProject(file);
  for (const lcd::stSegOrderEntry& entry : lcd::ReadGridConfig(file, model.grid.GetColumnCount()))
    model.AssignPin(entry.column, false, entry.name, entry.pinIndex & 0xFF);
  user.UpdateSwitchFlags(source);
  user.ReloadSettings(source);
  user.RefreshGridTexts();
  model.SelectSwitchState(model.grid.switchState);
  model.FindIncompleteButtons();

  // Written back, and published.
  const CProjectFile copy(fuzzsupport::ScratchFile("Copy.ovirprj"));
  copy.CreateEmpty();
  platform::ProfileWriteBatch batch(copy.Path());  // as the program saves: one write
  lcd::WritePlacements(copy, model, model.grid.GetDigitPattern());
  user.SaveToProject(copy);
  lcd::WriteGridConfig(copy, model);
  batch.Commit();
  lcd::stLcdGenerationInput input;
  input.pattern = model.grid.GetDigitPattern();
  input.mode = kRemoteLcdStandard;
  input.mcu = "QK52A150";
  input.firstSpecial = kFirstUserFunction;
  input.specialCount = source.count;
  lcd::BuildDisplayMacros(model, input, doc, state.Macros());
  user.Clear();
  model.userButtons.clear();
  readlimits::TakeCutValues();
  return 0;
}
