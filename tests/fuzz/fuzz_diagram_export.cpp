// The circuit-diagram export of a damaged project: a project file of any
// bytes is opened as the main window opens it (its chip and package from the
// install), the LCD page's SEG pins and line counts and the other settings'
// choices come from its sections, the key set-up from its [KeyConfig], and
// the diagram is exported to a PDF. Needs a display (the chip, key and glass
// pictures are drawn in memory bitmaps): ctest and scripts/fuzz run it on an
// X server of its own.
#include "FuzzSupport.h"

#include "core/AppContext.h"
#include "core/ChipDefinition.h"
#include "core/DocManage.h"
#include "core/Numbers.h"
#include "core/ProjectFile.h"
#include "core/ReadLimits.h"
#include "core/StringHelpers.h"
#include "diagram/pages/DlgDiagram.h"
#include "lcd/LcdGeneration.h"
#include "lcd/LcdSections.h"
#include "platform/Profile.h"
#include "ProgramState.h"

#include <wx/app.h>
#include <wx/dc.h>
#include <wx/image.h>
#include <wx/init.h>
#include <wx/log.h>

#include <cstddef>
#include <cstdint>

namespace {

// The "," fields of a text, each trimmed.
std::vector<wxString> Fields(const wxString& text) {
  std::vector<wxString> fields;
  wxString rest = text;
  while (!rest.empty()) fields.push_back(GetNextToken(rest, ","));
  return fields;
}

// The key set-up as [KeyConfig] stores it: the keypad, its lines and counts,
// a record per stored key, the LED, driver and options.
stDiagramInput KeySetUp(const CProjectFile& file) {
  const char* section = "KeyConfig";
  stDiagramInput input;
  const std::uint32_t keypad = file.ReadNumber(section, "Keypad");
  input.ports.matrix = keypad == 1;
  input.ports.touch = keypad == 2;
  input.ports.ports = Fields(file.ReadText(section, "IOConfigItem", 1024));
  input.ports.columns = static_cast<int>(file.ReadNumber(section, "IOColCount") & 0xFF);
  input.ports.rows = static_cast<int>(file.ReadNumber(section, "IORowCount") & 0xFF);
  input.ports.directLines = static_cast<int>(file.ReadNumber(section, "IOCount") & 0xFF);
  input.ports.touchKeys = static_cast<int>(file.ReadNumber(section, "TouchButton") & 0xFF);
  for (int item = 0; item < 8; ++item) {
    const wxString line = file.ReadText(section, wxString::Format("ItemKey%d", item), 1024);
    if (line.empty()) break;
    int key = 0;
    for (const wxString& actions : Fields(line)) {
      input.keyRecords.push_back(wxString::Format("S%d,1,%s,%s", key++, actions.BeforeFirst(';'), actions));
      input.touchNames.push_back(actions.BeforeFirst(';'));
      input.touchLabels.push_back(wxString::Format("K%d", key));
    }
  }
  input.ledPin = file.ReadText(section, "LEDSetting");
  input.ledCheck = input.ledPin.empty() ? 0 : 1;
  input.remdrv = file.ReadNumber(section, "REMDRV") != 0;
  input.irOutputPin = file.ReadText(section, "REMPin");
  input.hold = file.ReadNumber(section, "PressAndHold") != 0;
  input.twoKeys = file.ReadNumber(section, "Double Button") != 0;
  input.drawKeyPicture = [](wxDC& dc) {
    dc.SetPen(*wxBLACK_PEN);
    for (int k = 0; k < 3; ++k) dc.DrawRectangle(50 + 60 * k, 35, 40, 25);
    return wxSize(230, 80);
  };
  input.drawKeyTexts = [](HPDF_Doc, HPDF_Page page, HPDF_Font, const stKeyPicturePlacement& at) {
    return HPDF_Page_BeginText(page) == HPDF_OK &&
           HPDF_Page_TextOut(page, at.originX + at.scaleX * (at.dx + 50),
                             at.originY - at.scaleY * (at.dy + 30), "S0") == HPDF_OK &&
           HPDF_Page_EndText(page) == HPDF_OK;
  };
  return input;
}

// What the LCD page publishes for the diagram: its SEG pins from
// [GridConfig] on the chip's columns, the COM and SEG counts.
void PublishLcdPins(const CProjectFile& file, CDocManage& doc, CStringMap& macros) {
  lcd::CLcdConfigModel model;
  model.chipIni = lcd::ChipIniPath(g_App.GetIcFolder(doc.RemoteType), doc.McuName);
  model.grid.mode = doc.RemoteType;
  if (!model.LoadLcdPins(doc.PackageName, true).Usable()) return;
  model.ReadPinMap();
  for (const lcd::stSegOrderEntry& entry : lcd::ReadGridConfig(file, model.grid.GetColumnCount()))
    model.AssignPin(entry.column, false, entry.name, entry.pinIndex & 0xFF);
  lcd::BuildComSegMacros(model, doc, macros);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char*** argv) {
  // The toolkit gets none of the fuzzer's arguments (it would refuse them).
  static int toolkitArgc = 1;
  static char* toolkitArgv[] = {(*argv)[0], nullptr};
  wxApp::SetInstance(new wxApp());
  if (!wxEntryStart(toolkitArgc, toolkitArgv) || !wxTheApp->CallOnInit()) return 1;
  delete wxLog::SetActiveTarget(new wxLogStderr);
  wxLog::EnableLogging(false);
  wxInitAllImageHandlers();
  fuzzsupport::SilenceMessageBoxes();
  static testsupport::ProgramState state;
  state.App().BuildInstallPaths(OLV_DIST_DIR);
  state.App().currentLangSection = "1252";
  state.BrandFlag() = 1;
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const wxString path = fuzzsupport::WriteScratch("Remote.ovirprj", data, size);
  testsupport::ProgramState state;
  state.Macros().clear();
  CDocManage& doc = state.Doc();
  if (!doc.OpenProject(path)) return 0;
  if (!doc.LoadChip()) return 0;
  const CProjectFile file(path);
  state.App().currentLangSection = size % 3 == 0 ? "950" : "1252";
  if (IsLcdRemote(doc.RemoteType)) {
    PublishLcdPins(file, doc, state.Macros());
    doc.OtherSettings.SubOscillator = static_cast<int>(file.ReadNumber("Custom", "FSUB_SELECT"));
    doc.OtherSettings.LcdRType = static_cast<std::uint8_t>(file.ReadNumber("Custom", "LCD_R_TYPE"));
  }
  const stDiagramInput input = KeySetUp(file);
  ExportDiagramPdf(fuzzsupport::ScratchFile("Remote.pdf"), input, doc);
  readlimits::TakeCutValues();
  return 0;
}
