// The LCD page's install data: AirConfig.ini (the base functions with their
// records and states, the function area's width, the digit numbers, the
// guide pictures, the file names and the digit table's format) and the
// chip ini's [LCD], [IO_Config] and [Address_Range], read as the page reads
// them and put through the generation. Input: AirConfig.ini, a form feed,
// the chip ini.
#include "FuzzLcdButtons.h"
#include "FuzzSupport.h"

#include "core/AppContext.h"
#include "core/DocManage.h"
#include "core/ExprEngine.h"
#include "core/ReadLimits.h"
#include "lcd/LcdChipConfig.h"
#include "lcd/LcdGeneration.h"
#include "platform/Paths.h"
#include "platform/Profile.h"
#include "ProgramState.h"

#include <wx/filefn.h>

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

// Pins for the first columns, then a digit and a symbol on them where they fit.
void PlaceSome(lcd::CLcdConfigModel& model, const std::vector<wxString>& pins) {
  for (std::size_t i = 0; i < pins.size() && i < 6; ++i)
    model.AssignPin(static_cast<int>(i) + 1, false, pins[i], static_cast<int>(i));
  int column = 1;
  for (CFuncBtnData* button : model.baseButtons) {
    if (column + 1 >= model.grid.GetColumnCount()) break;
    if (button->IsDigit() && model.grid.CanPlaceDigit(column, column + 1, 2, button)) {
      model.grid.PlaceDigit(column, column + 1, button);
      column += 2;
    } else if (!button->IsDigit() && model.grid.CanPlaceSymbol(lcd::kFirstComRow, column, button)) {
      model.grid.PlaceSymbol(lcd::kFirstComRow, column, button);
      ++column;
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzsupport::SilenceMessageBoxes();
  static testsupport::ProgramState state;
  state.App().BuildInstallPaths(OLV_DIST_DIR);
  state.App().currentLangSection = "1252";
  wxMkdir(fuzzsupport::ScratchFile("work"));
  return g_ExprEngine.Load(OLV_DIST_DIR) ? 0 : 1;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string air, chip;
  fuzzsupport::SplitInput(data, size, '\f', air, chip);
  const wxString airConfig = fuzzsupport::WriteScratch(
      "AirConfig.ini", reinterpret_cast<const std::uint8_t*>(air.data()), air.size());
  const wxString chipIni = fuzzsupport::WriteScratch(
      "QK52A150.ini", reinterpret_cast<const std::uint8_t*>(chip.data()), chip.size());
  testsupport::ProgramState state;
  state.Macros().clear();

  CDocManage doc;
  doc.RemoteType = size % 2 ? kRemoteLcdStandard : kRemoteLcdSimple;
  doc.TempFolder = fuzzsupport::ScratchFile("work");
  lcd::CLcdConfigModel model;
  model.chipIni = chipIni;
  model.grid.mode = doc.RemoteType;
  fuzzsupport::stLcdButtons buttons;
  buttons.Build(airConfig, size % 3 ? "QK52A150" : "QK37A0660", doc.OtherSettings, model);

  // Every package the chip names, the last one kept.
  std::vector<wxString> pins;
  for (const wxString& key : platform::ReadProfileKeys(chipIni, "LCD")) {
    if (!key.Upper().EndsWith("_SEG")) continue;
    const lcd::stLcdPins read = model.LoadLcdPins(key.Left(key.length() - 4), true);
    if (read.result == lcd::stLcdPins::Result::kRead) pins = read.segPins;
  }
  model.ReadPinMap();
  PlaceSome(model, pins);
  model.FindIncompleteButtons();
  for (CFuncBtnData* button : model.baseButtons) {
    for (const char* name : {"SEG_1", "SEG_2", "COM_1", "DigitMap"})
      model.ResolveParamValue(button, name, false);
  }

  lcd::ReadFuncAreaWidth(airConfig);
  lcd::ReadLastDigitNumber(airConfig);
  lcd::ReadGuideImages(airConfig);
  lcd::stLcdGenerationInput input;
  input.pattern = lcd::kDefaultPattern;
  input.mode = doc.RemoteType;
  input.mcu = "QK52A150";
  input.templateFolder = g_App.templateFolder;
  input.settingIni = platform::JoinPath(platform::JoinPath(g_App.GetProtocolFolder(doc.RemoteType), "Custom"),
                                        "setting.ini");
  input.airConfig = airConfig;
  lcd::GenerateLcdFiles(model, input, doc, state.Macros());
  readlimits::TakeCutValues();
  return 0;
}
