/*
 * Makes a general remote's output folder without a window by driving the program's own page models
 * on the global document. BuildKeypad first turns the description into key lines, panel cells and
 * a problem text, without touching any global. MakeGeneralOutput then resets g_DocManage and
 * checks the pins against the chip ini. It runs either the standard or the user-defined protocol
 * step and then the key page's generators. The order matters: CheckOffered reads pins the reset
 * document holds, and the key table writer reads the CommandBits the protocol step stored. The
 * document, g_MacroMap and g_App are shared globals, and ProgramState puts them back on return.
 */
#include "GeneralOutput.h"

#include "ProgramSetup.h"
#include "ProgramState.h"
#include "UserDefPages.h"

#include "core/AppContext.h"
#include "core/DocManage.h"
#include "core/DocSections.h"
#include "core/MessageBoxes.h"
#include "core/Numbers.h"
#include "core/ProjectFile.h"
#include "core/ProjectKinds.h"
#include "keys/KeyChipDefaults.h"
#include "keys/KeyConfigModel.h"
#include "keys/KeySourceGeneration.h"
#include "keys/OutputCommand.h"
#include "keys/PinPickerModel.h"
#include "keys/PinRules.h"
#include "platform/Paths.h"
#include "platform/Profile.h"
#include "protocol/DataFormatModel.h"
#include "protocol/ModulationValues.h"
#include "protocol/SendPreview.h"
#include "protocol/StandardProtocol.h"

#include <wx/filefn.h>

#include <algorithm>

namespace fw {

namespace {

// Bounds touch key numbers to 1..8 in CheckTouchKeyList, and sizes both the touch key settings and
// the table writer's touch codes.
constexpr int kTouchKeyCount = 8;
// Carrier used for the user-defined protocol when frequencyKhz is 0.
constexpr int kUserDefinedDefaultKhz = 38;
// The protocol name that routes to the carrier and data-format pages; any other name is looked up
// among the standard protocols.
const char kUserDefined[] = "USER_DEF";

std::string Utf8(const wxString& text) { return std::string(text.utf8_str()); }
wxString Wide(const std::string& text) { return wxString::FromUTF8(text.c_str()); }

// Both matrix kinds map to kKeypadMatrix; the VSS row is carried apart, in doc.VssRow and
// shape.vssLine.
bool IsMatrix(Keypad keypad) { return keypad == Keypad::Matrix || keypad == Keypad::MatrixWithVss; }
bool IsUserDefined(const stGeneralRemote& remote) { return remote.protocol == kUserDefined; }

// --- The keypad as the key page builds it.

struct stKeypadModel {
  bool touch = false;
  CKeyLineSet lines;    // the key set-up's lines
  stKeypadShape shape;  // the key panel's cells
  // The panel's active cell numbers in walk order: the i-th code and the i-th wire belong to
  // cells[i].
  std::vector<int> cells;
};

// The key panel of a general remote for the lines in use (CKeyDlgEx::SetupKeys):
// a step keypad built for the line limit, a matrix for its column limit with
// the VSS row counted as a row in use.
stKeypadShape PanelShape(const CKeyLineSet& lines, bool vssRow) {
  // Width comes from the line limit, so the panel has its full size and only the active counts
  // depend on the lines in use.
  stKeypadShape shape;
  shape.matrix = lines.Keypad() == kKeypadMatrix;
  shape.vssLine = vssRow;
  shape.lines = shape.matrix ? lines.LineLimit() : StepColumns(lines.LineLimit(), true, vssRow);
  const stKeyLineCounts counts = lines.CountsInUse();
  if (shape.matrix) {
    shape.active = counts.columns;
    // The VSS row counts as a row in use: two row pins with the VSS row give activeRows 3.
    shape.activeRows = counts.rows + (vssRow ? 1 : 0);
  } else {
    shape.active = StepColumns(counts.io, true, vssRow);
  }
  return shape;
}

// The pins dropped on the lines from firstLine on, as the key set-up takes them.
bool DropPins(CKeyLineSet& lines, int firstLine, const std::vector<std::string>& pins, const char* zone,
              std::string& problem) {
  // The count is checked before any drop: with a limit of 16, seventeen pins are refused outright.
  if (static_cast<int>(pins.size()) > lines.LineLimit()) {
    problem = std::string("the key page takes at most ") + std::to_string(lines.LineLimit()) + " " + zone;
    return false;
  }
  for (std::size_t i = 0; i < pins.size(); ++i) {
    // Pins go on consecutive lines from firstLine, so rows start at FirstRowLine and do not
    // overwrite the columns. A refused drop is reported as the pin going on a second line.
    if (!lines.DropPin(firstLine + static_cast<int>(i), Wide(pins[i]))) {
      problem = "pin '" + pins[i] + "' cannot go on a second key line";
      return false;
    }
  }
  return true;
}

bool CheckTouchKeyList(const std::vector<int>& keys, std::string& problem) {
  for (std::size_t i = 0; i < keys.size(); ++i) {
    // Keys must rise strictly, so a repeat fails too: {1, 3, 3} is refused at its third entry, and
    // so is 0 or 9.
    if (keys[i] < 1 || keys[i] > kTouchKeyCount || (i > 0 && keys[i] <= keys[i - 1])) {
      problem = "touch keys are numbers 1..8 in rising order";
      return false;
    }
  }
  return true;
}

bool BuildKeypad(const stGeneralRemote& remote, stKeypadModel& keypad, std::string& problem) {
  keypad.touch = remote.keypad == Keypad::Touch;
  const int type = IsMatrix(remote.keypad) ? kKeypadMatrix : kKeypadStep;
  // The line limit depends on the touch flag and keypad type of a general remote.
  keypad.lines.Setup(type, KeyLineLimit(keypad.touch, kRemoteGeneral, type));
  // Only a touch remote must be lineless; a touch description with any lines is refused before its
  // key list is checked.
  const bool lineless = remote.lines.empty() && remote.columns.empty() && remote.rows.empty();
  bool ok = true;
  if (keypad.touch) {
    if (!lineless) problem = "the touch chip's keys have no key lines";
    // On a non-lineless touch remote the key list check is skipped, so the lines message stays the
    // problem.
    ok = lineless && CheckTouchKeyList(remote.touchKeys, problem);
  } else if (!remote.touchKeys.empty()) {
    problem = "touch keys belong to the touch keypad";
    ok = false;
  } else if (type == kKeypadMatrix) {
    if (!remote.lines.empty()) problem = "a matrix takes columns and rows";
    // Rows are only dropped if the columns went in, and each failure leaves its own problem text.
    ok = remote.lines.empty() && DropPins(keypad.lines, 0, remote.columns, "columns", problem) &&
         DropPins(keypad.lines, keypad.lines.FirstRowLine(), remote.rows, "rows", problem);
  } else {
    if (!remote.columns.empty() || !remote.rows.empty()) problem = "a step keypad takes lines";
    ok = remote.columns.empty() && remote.rows.empty() &&
         DropPins(keypad.lines, 0, remote.lines, "lines", problem);
  }
  // A failed build returns before the shape is made, so WireOf never sees a half-built panel.
  if (!ok) return false;
  if (!keypad.touch) {
    keypad.shape = PanelShape(keypad.lines, remote.keypad == Keypad::MatrixWithVss);
    keypad.cells = keypad.shape.ActiveCells();
  }
  // Fewer codes than keys is allowed, and the rest get kNoKeyCode through CodeOf; more codes than
  // keys is refused.
  const std::size_t keys = keypad.touch ? remote.touchKeys.size() : keypad.cells.size();
  if (remote.codes.size() > keys) {
    problem = std::to_string(remote.codes.size()) + " codes for " + std::to_string(keys) + " keys";
    return false;
  }
  return true;
}

int CodeOf(const stGeneralRemote& remote, std::size_t key) {
  return key < remote.codes.size() ? remote.codes[key] : kNoKeyCode;
}

std::string LineName(const CKeyLineSet& lines, int line) {
  // The VSS line has no pin, so it is named "VSS"; other pins are written in upper case.
  return line == kVssLine ? std::string("VSS") : Utf8(lines.PinAt(line).Upper());
}

// Each key's two lines by the key panel's own maps (the lines it marks for a
// key): a step keypad's row 0 on VSS, row r on line n - r; a matrix's rows
// after the columns, behind the VSS row when it is on.
std::vector<stKeyWire> WireOf(const stGeneralRemote& remote, const stKeypadModel& keypad) {
  std::vector<stKeyWire> wires;
  if (keypad.touch) {
    for (std::size_t i = 0; i < remote.touchKeys.size(); ++i)
      wires.push_back({remote.touchKeys[i] - 1, CodeOf(remote, i), "", "", remote.touchKeys[i]});
    return wires;
  }
  const stKeypadShape& shape = keypad.shape;
  // A matrix maps by its full line limit, a step keypad by its active width; both take the VSS
  // setting.
  const stKeyLineMaps maps = shape.matrix ? MatrixLineMaps(shape.lines, shape.vssLine)
                                          : StepLineMaps(shape.active, true, shape.vssLine);
  for (std::size_t i = 0; i < keypad.cells.size(); ++i) {
    int row = 0, column = 0;
    shape.CellAt(keypad.cells[i], row, column);
    // index is the walk position i, not the cell number, so it matches the code list's order.
    wires.push_back({static_cast<int>(i), CodeOf(remote, i),
                     LineName(keypad.lines, maps.columns[static_cast<std::size_t>(column)]),
                     LineName(keypad.lines, maps.rows[static_cast<std::size_t>(row)]), 0});
  }
  return wires;
}

// --- The document as the project opens.

void OpenDocument(const stGeneralRemote& remote, const std::string& projectFolder) {
  CDocManage& doc = g_DocManage;
  // The global document is replaced wholesale, so no field of an earlier run survives.
  doc = CDocManage();
  doc.RemoteType = kRemoteGeneral;
  doc.ProtocolType = IsUserDefined(remote) ? kProtocolCustom : kProtocolStandard;
  doc.Reset(true, false);
  doc.McuName = Wide(remote.chip);
  doc.PackageName = Wide(remote.package);
  doc.ProjectName = Wide(remote.name);
  doc.ProjectFolder = Wide(projectFolder);
  doc.CodeType = remote.codeType;
  doc.Keypad = IsMatrix(remote.keypad) ? kKeypadMatrix : kKeypadStep;
  doc.VssRow = remote.keypad == Keypad::MatrixWithVss ? 1 : 0;
  doc.RemDrv = remote.remDrv ? 1 : 0;
  // BuildKeypad already limited the keys to 1..8, so key - 1 stays within 0..7.
  for (const int key : remote.touchKeys) doc.TouchKey[key - 1] = 1;
  for (const stSavedKey& key : remote.savedKeys)
    doc.AddKeyValue(static_cast<std::uint16_t>(key.code), Wide(key.text));
  // No macros of an earlier run reach the protocol step, which fills the table again.
  g_MacroMap.clear();
}

// What the key page offers on the chip and package: its pins and LED choices.
bool CheckOffered(const stGeneralRemote& remote, const stKeypadModel& keypad, std::string& problem) {
  // An empty path means the general chip folder has no ini for this chip.
  const wxString chipIni = KeyChipIniPath(g_App.GetIcFolder(kRemoteGeneral), Wide(remote.chip));
  CPinPickerModel picker;
  if (chipIni.empty() || !picker.LoadPins(chipIni) || !picker.LoadPackages(chipIni) ||
      !picker.HasPackage(Wide(remote.package))) {
    problem = "no general chip '" + remote.chip + "' with package '" + remote.package + "'";
    return false;
  }
  // The check runs both ways: touch keys need the touch chip, and the touch chip needs touch keys.
  if (IsTouchChip(Wide(remote.chip)) != keypad.touch) {
    problem = keypad.touch ? "only the touch chip has touch keys" : "the touch chip has only touch keys";
    return false;
  }
  const wxString package = Wide(remote.package);
  const std::vector<wxString> keyPins = keypad.lines.PinsInUse();
  // Pins the freshly opened document holds, so OpenDocument must run first.
  const std::vector<stPinPart> held = DocHeldPins(g_DocManage);
  for (const wxString& pin : keyPins) {
    // A key pin is refused if the chip does not know it, the package does not bring it out, or the
    // document holds it.
    if (picker.FindPin(pin) < 0 || !picker.PackageHasPin(package, pin) || FindPinPart(held, pin)) {
      problem = "the key page offers no pin '" + Utf8(pin) + "' on " + remote.chip + " " + remote.package;
      return false;
    }
  }
  if (!remote.led) return true;
  // Passed to the LED choices so a step keypad's line rules apply; touch and matrix keypads pass
  // false.
  const bool generalStep = !keypad.touch && keypad.lines.Keypad() == kKeypadStep;
  const std::vector<wxString> choices =
      LedPinChoices(picker.GetPackagePins(package), keyPins, generalStep, held);
  if (ContainsPin(choices, Wide(remote.ledPin))) return true;
  problem = "the key page offers no LED pin '" + remote.ledPin + "' with these key lines";
  return false;
}

// --- The standard protocol page (its load of the protocol, then its Next).

bool MakeStandardFiles(const stGeneralRemote& remote) {
  CDocManage& doc = g_DocManage;
  const standard::CStandardDefinitions definitions(
      standard::CStandardDefinitions::PathFor(FrameworkKindOf(doc.RemoteType)));
  const std::vector<wxString> names = definitions.ReadProtocolNames();
  const int number = standard::FindExactName(names, Wide(remote.protocol));
  standard::stProtocolDetails details;
  if (number < 0 || !definitions.ReadDetails(StandardProtocolAt(number), details)) {
    // This step reports through the program's message boxes, not problem, so MakeGeneralOutput
    // finds its failures in the box log.
    LangMessageBox("IDS_GET_PORTOCOL_INFO_ERROR");
    return false;
  }
  doc.CodeMode = static_cast<std::uint8_t>(CodeModeOf(StandardProtocolAt(number)));
  // Matches the duty by number: duty 3 needs a 1/3 choice in the protocol's list.
  const auto duty = std::find_if(details.duties.begin(), details.duties.end(),
                                 [&](const standard::stDuty& d) { return d.number == remote.duty; });
  if (duty == details.duties.end()) {
    LangMessageBox("IDS_NO_DUTY");
    return false;
  }
  // The address may not exceed the largest value the protocol's address bits allow.
  if (remote.address > standard::AddressRuleFor(details.addressBits).maximum) {
    LangMessageBox("IDS_ADDR_ERROR");
    return false;
  }
  const wxString frequency =
      remote.frequencyKhz > 0 ? wxString::Format("%d", remote.frequencyKhz) : details.freqText;
  standard::stCheckedValues checked;
  checked.address = remote.address;
  checked.frequency = static_cast<int>(ParseNumber(frequency));
  checked.duty = duty->number;
  checked.extAddr = details.extAddr;
  checked.subCode = details.subCode;
  standard::ApplyProtocolToDocument(doc, details);
  // Applying the protocol may change the command bits; if that would cut any saved key code, the
  // step stops.
  if (!standard::KeyCodesToCut(doc).empty()) {
    LangMessageBox("IDS_MODIFY_COMMAND_BIT_WARNING", kNoticeOkCancel);
    return false;
  }
  const wxString includeName = definitions.ReadIncludeName();
  if (includeName.empty()) {
    LangMessageBox("IDS_NAME_IN_SETTING");
    return false;
  }
  doc.OutputProtocolName = names[static_cast<std::size_t>(number)];
  // The macro table is rebuilt from the checked values before the include file is written from it.
  g_MacroMap.clear();
  standard::BuildMacros(g_MacroMap, checked);
  wxString output;
  if (standard::WriteIncludeFile(doc, g_App.templateFolder, includeName, output) !=
      standard::GenerateResult::Written) {
    LangMessageBox("", kNoticeOk, "IDS_STANDARD_TEMPLATE_FAILED", includeName,
                   standard::TemplatePathFor(g_App.templateFolder, includeName));
    return false;
  }
  // Address, carrier and duty go into the document only after the include file is written.
  doc.Address = static_cast<std::uint16_t>(checked.address);
  doc.Carrier = static_cast<std::uint8_t>(checked.frequency);
  WriteSectionField(doc, &ModulationSection::duty, duty->label);
  return true;
}

// --- The user-defined protocol's pages in the flow's order: the carrier
// page's Next, then the data-format page loaded from the project file its
// save writes, and its Next.

bool WriteDataFormatProject(const wxString& path, const wxString& definitions,
                            const stUserDefProtocol& protocol, std::string& problem) {
  // The old file is deleted and its cached profile forgotten, so the batch writes a fresh file and
  // no stale read survives.
  if (wxFileExists(path)) wxRemoveFile(path);
  platform::ForgetCachedProfile(path);
  platform::ProfileWriteBatch batch(path);
  if (!WriteDataFormatSection(CProjectFile(path), definitions, protocol, problem)) return false;
  if (batch.Commit()) return true;
  problem = "the project file cannot be written in the project folder";
  return false;
}

bool MakeUserDefinedFiles(const stGeneralRemote& remote, const wxString& projectFile, const CBoxLog& boxes,
                          std::string& problem) {
  CDocManage& doc = g_DocManage;
  const modulation::CParamDefinitions carrier(modulation::CParamDefinitions::PathFor(doc.RemoteType));
  const int frequency = remote.frequencyKhz > 0 ? remote.frequencyKhz : kUserDefinedDefaultKhz;
  modulation::stPageValues values;
  if (!CarrierPageValues(remote.userDef, frequency, remote.duty, carrier, values, problem)) return false;
  // A non-empty text means the carrier page refuses these values.
  problem = CarrierPageRefusal(carrier, values);
  if (!problem.empty()) return false;
  g_MacroMap.clear();
  modulation::FillMacroTable(carrier, values, g_MacroMap);
  modulation::StorePageValues(values, doc);

  const wxString definitions = olv::protocol::CDataFormatModel::DefinitionPathFor(doc.RemoteType);
  if (!WriteDataFormatProject(projectFile, definitions, remote.userDef, problem)) return false;
  // The data-format model is built from the document after ProjectFilePath points at the file just
  // written.
  doc.ProjectFilePath = projectFile;
  olv::protocol::CDataFormatModel dataFormat(doc);
  if (!dataFormat.LoadFromProjectWith(definitions) || !boxes.Empty()) {
    // A message box raised during the load keeps its own text, and problem is set only when none
    // was raised.
    if (boxes.Empty()) problem = "the data-format page does not load the protocol";
    return false;
  }
  return dataFormat.CheckAndApply() && dataFormat.StorePageData();
}

// --- The key page's Output.

// The touch panel's check of a general remote: every touch key in use has its code.
bool TouchKeysHaveCodes(const stGeneralRemote& remote) {
  for (std::size_t i = 0; i < remote.touchKeys.size(); ++i) {
    // The i-th touch key's code is codes[i]; the first missing one is reported by its key number.
    if (CodeOf(remote, i) != kNoKeyCode) continue;
    LangMessageBox("", kNoticeOk, "IDS_TOUCHPANEL_LACK_CONFIG", remote.touchKeys[i]);
    return false;
  }
  return true;
}

bool MakeKeySourcesAndOutput(const stGeneralRemote& remote, stKeypadModel& keypad) {
  CDocManage& doc = g_DocManage;
  StoreKeyLines(doc, keypad.lines);
  // With the LED off, the section field and LedSetting both get an empty pin.
  const wxString ledPin = remote.led ? Wide(remote.ledPin) : wxString();
  WriteSectionField(doc, &KeysSection::ledPin, ledPin);
  doc.LedSetting = ledPin;

  CKeySlotTable slots;
  if (keypad.touch) {
    for (std::size_t i = 0; i < remote.touchKeys.size(); ++i)
      slots.Set(remote.touchKeys[i] - 1, CodeOf(remote, i));
  } else {
    for (std::size_t i = 0; i < keypad.cells.size(); ++i) slots.Set(keypad.cells[i], CodeOf(remote, i));
  }
  const std::vector<stSavedKeyRow> rows = DocSavedKeyRows(doc);
  stGeneralKeySources input;
  input.lines = &keypad.lines;
  input.touch = keypad.touch;
  input.led = {remote.led ? 1 : 0, ledPin};
  if (keypad.touch) {
    input.checkTouchKeys = [&remote] { return TouchKeysHaveCodes(remote); };
    input.touchKeys.resize(kTouchKeyCount);
    for (std::size_t i = 0; i < remote.touchKeys.size(); ++i) {
      stTouchKeySetting& key = input.touchKeys[static_cast<std::size_t>(remote.touchKeys[i] - 1)];
      key.inUse = true;
      key.threshold =
          wxString::Format("%d", i < remote.touchThresholds.size() ? remote.touchThresholds[i] : 32);
    }
    doc.HighSensitivity = remote.highSensitivity ? 1 : 0;
    doc.TouchFrequency = remote.touchFrequency;
  }
  input.shape = keypad.shape;
  input.slots = &slots.All();
  input.savedKeyRows = &rows;
  // The key panel's writer (CKeyDlgEx::WriteKeyCommandTable).
  input.writeTable = [&](const wxString& path, const KeyNameMap& names, std::string* written) {
    stKeyTableInput table;
    table.touch = keypad.touch;
    for (int key = 0; keypad.touch && key < kTouchKeyCount; ++key)
      table.touchCodes.push_back(doc.TouchKey[key] != 0 ? slots.Get(key) : kNoKeyCode);
    table.shape = keypad.shape;
    table.slots = &slots.All();
    // The bits the protocol step left in the document.
    table.commandBits = doc.CommandBits;
    table.mcu = doc.GetMcuName();
    return WriteKeyCommandTable(path, table, names, written);
  };
  stKeyGenerationResult sources = GenerateGeneralKeySources(doc, input, g_App.templateFolder);
  if (!sources) return false;
  // Hands over the files the key generation wrote, so the output folder is built from them.
  const stOutputResult output = BuildOutputFolder(doc, &sources.written);
  if (output.Succeeded()) return true;
  // The program's message takes the failing path when one is given.
  if (output.path.empty())
    LangMessageBox(output.messageKey);
  else
    LangMessageBox("", kNoticeOk, output.messageKey, output.path);
  return false;
}

stMadeOutput Refused(const std::string& problem) {
  stMadeOutput made;
  made.message = problem;
  return made;
}

stPreviewBase PreviewBaseOf(const CDocManage& doc) {
  // Read for the key at index 0; the fields copied here do not depend on a key's code.
  const olv::protocol::stPreviewValues values = olv::protocol::PreviewValuesFromDocument(doc, g_MacroMap, 0);
  stPreviewBase base;
  base.addressBits = values.addressBits;
  base.commandBits = values.commandBits;
  for (std::size_t i = 0; i < base.constBits.size(); ++i) {
    base.constBits[i] = values.constBits[i];
    base.constValues[i] = values.constValues[i];
  }
  base.address = values.address;
  base.lsbFirst = values.lsbFirst;
  base.fieldList = Utf8(values.fieldList);
  return base;
}

// Skips an empty side: ("a", "") gives "a" and ("a", "b") gives "a\nb".
std::string JoinLines(const std::string& first, const std::string& second) {
  if (first.empty()) return second;
  return second.empty() ? first : first + "\n" + second;
}

}  // namespace

std::vector<stKeyWire> WireKeys(const stGeneralRemote& remote) {
  stKeypadModel keypad;
  std::string problem;
  // An invalid keypad gives no wires, so KeyCount is then 0.
  if (!BuildKeypad(remote, keypad, problem)) return {};
  return WireOf(remote, keypad);
}

int KeyCount(const stGeneralRemote& remote) { return static_cast<int>(WireKeys(remote).size()); }

stMadeOutput MakeGeneralOutput(const stGeneralRemote& remote, const std::string& projectFolder) {
  stKeypadModel keypad;
  std::string problem;
  if (!BuildKeypad(remote, keypad, problem)) return Refused(problem);
  // Checked before the globals are captured, so this refusal leaves the program's state untouched.
  if (!BindExpressionLibrary()) return Refused("the built program's expression library is missing");

  // Captured after the description checks and before any global is changed, so every later return
  // restores the globals.
  testsupport::ProgramState state;  // the program's globals come back as they were
  CBoxLog boxes;
  UseSourceInstall();
  OpenDocument(remote, projectFolder);
  const wxString projectFile = platform::JoinPath(Wide(projectFolder), Wide(remote.name + ".fw-project.ini"));
  // Each step runs only if the one before succeeded.
  bool made = CheckOffered(remote, keypad, problem);
  if (made && IsUserDefined(remote))
    made = MakeUserDefinedFiles(remote, projectFile, boxes, problem);
  else if (made)
    made = MakeStandardFiles(remote);
  made = made && MakeKeySourcesAndOutput(remote, keypad);

  CDocManage& doc = g_DocManage;
  // Cleanup runs whether or not the steps succeeded, and the user-defined project file is removed
  // and uncached.
  doc.RemoveTempFolder();
  if (IsUserDefined(remote) && wxFileExists(projectFile)) {
    wxRemoveFile(projectFile);
    platform::ForgetCachedProfile(projectFile);
  }
  stMadeOutput result;
  // A run counts as made only if no message box was raised, even when every step returned true.
  result.ok = made && boxes.Empty();
  result.message = JoinLines(problem, boxes.Texts());
  if (result.ok) {
    result.folder = Utf8(doc.GetOutputFolder());
    result.keys = WireOf(remote, keypad);
    result.preview = PreviewBaseOf(doc);
  } else if (made) {
    // Output made under a raised message box is deleted, so no folder remains after a failed
    // result.
    doc.RemoveFolderTree(doc.GetOutputFolder());
  }
  return result;
}

}  // namespace fw
