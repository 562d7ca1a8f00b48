/*
 * Turns the key set-up into generated source. For a general remote it writes a key-command table
 * and expands two templates with pin macros. For an LCD remote it expands one header template with
 * key option, pin, IR output, touch and data-process macros. Each Generate function checks the
 * set-up first (showing the refusal and returning kRefused) and makes sure a work folder exists.
 * It then fills the shared g_MacroMap before expanding, because the expansion reads the macros set
 * just before it. A result carries the failure kind, file and message, or the files written with
 * their bytes. Macros that have no value get a placeholder comment or are erased, so an earlier
 * run's value does not stay.
 */
#include "keys/KeySourceGeneration.h"

#include "core/FuncRecords.h"
#include "core/LangText.h"
#include "core/MessageBoxes.h"
#include "core/Numbers.h"
#include "core/PinParts.h"
#include "core/ReadLimits.h"
#include "keys/KeyConfigModel.h"
#include "keys/KeySetupModel.h"
#include "platform/Format.h"
#include "platform/Paths.h"
#include "platform/Profile.h"

#include <wx/filefn.h>

#include <utility>

namespace {

// The texts below are wide literals: a narrow one is converted at every call.

// "#define <name><number><after><pin>".
wxString NumberedDefine(const wchar_t* name, int number, const wchar_t* after, const wxString& pin) {
  wxString text(L"#define ");
  text += name;
  // For example, ("KEY", 2, "C ", "PAC0") gives "#define KEY2C PAC0".
  AppendDecimal(text, number);
  text += after;
  text += pin;
  return text;
}

// "#define <name> <number>".
wxString NumberDefine(const wchar_t* name, int number) {
  wxString text(L"#define ");
  text += name;
  text += L' ';
  AppendDecimal(text, number);
  return text;
}

// Each line of a macro of several lines is followed by CR LF.
wxString JoinLines(const std::vector<wxString>& lines, const wxString& whenEmpty) {
  if (lines.empty()) return whenEmpty;
  wxString text;
  // Every line ends in CR LF, the last one included. An empty list gives only the placeholder
  // text.
  for (const wxString& line : lines) text += line + L"\r\n";
  return text;
}

// Any non-zero check counts as ticked here, as long as a pin is chosen.
bool LedPinChosen(const stKeyLedChoice& led) { return led.check != 0 && !led.pin.empty(); }

stKeyGenerationResult Failure(stKeyGenerationResult::Kind kind, const wxString& file,
                              const wxString& message) {
  stKeyGenerationResult result;
  result.kind = kind;
  result.file = file;
  result.message = message;
  return result;
}

// Expands one template into the work folder; on failure the message names the
// file and the template (or the token the expression library refused).
stKeyGenerationResult ExpandKeyTemplate(CDocManage& doc, const wxString& templateFolder,
                                        const wxString& templateName, const wxString& outputName,
                                        std::vector<stWrittenFile>& written) {
  const wxString templatePath = platform::FindPathNoCase(platform::JoinPath(templateFolder, templateName));
  const wxString outputPath = platform::JoinPath(doc.TempFolder, outputName);
  std::string bytes;
  const wxString message =
      doc.WriteGeneratedFile(templatePath, outputPath, "IDS_KEY_TEMPLATE_FAILED", &bytes);
  if (message.empty()) {
    written.push_back({outputPath, std::move(bytes)});
    return stKeyGenerationResult();
  }
  // The message is shown here, so callers only pass the failed result on.
  PlainMessageBox(message);
  return Failure(stKeyGenerationResult::kTemplateFailed, outputPath, message);
}

// The work folder is made only when the document has none: earlier pages'
// files in it stay.
bool EnsureWorkFolder(CDocManage& doc) { return !doc.TempFolder.empty() || doc.MakeTempFolder(); }

stKeyGenerationResult NoWorkFolder() {
  const wxString message = GetLangText("IDS_CREATE_TEMPPATH_FAILED");
  PlainMessageBox(message);
  return Failure(stKeyGenerationResult::kNoWorkFolder, wxString(), message);
}

}  // namespace

wxString ControlPinName(const wxString& pin, const wxString& insert) {
  // A free slot has no control bit, so an empty pin stays empty.
  if (pin.empty()) return pin;  // a free slot has no control bit either
  // The insert goes after the first two characters: "PA0" with "C" gives "PAC0". A one-character
  // pin gets it appended at the end.
  if (pin.length() < 2) return pin + insert;
  wxString name = pin;
  name.insert(2, insert);
  return name;
}

wxString KeyTemplateName(const wxString& outputName) {
  wxString name = outputName;
  // Every ".inc" in the name is replaced, so "keys.inc" becomes "keys.temp".
  name.Replace(L".inc", L".temp");
  return name;
}

int MatrixRowsInUse(const CDocManage& doc, const CKeyLineSet& lines) {
  if (lines.Keypad() != kKeypadMatrix) return 0;
  // The VSS row counts as one more scan row on top of the row pins in use.
  return lines.CountsInUse().rows + (doc.VssRow == 1 ? 1 : 0);
}

bool CheckKeySetup(const CDocManage& doc, const stKeySetupInput& input, bool backlight) {
  // Only a check of exactly 1 counts as ticked for the LED refusal.
  const bool ledTicked = input.led.check == 1;
  wxString problem;
  if (input.touch) {
    // A refusal by the caller's touch check returns false without any message from this function.
    if (input.checkTouchKeys && !input.checkTouchKeys()) return false;
    if (ledTicked && input.led.pin.empty()) problem = backlight ? "IDS_NO_SEL_BACKLIGHT" : "IDS_NO_SEL_LED";
  } else {
    // A missing line set is checked as an empty one, so it is refused for want of lines.
    CKeyLineSet none;
    const CKeyLineSet& lines = input.lines ? *input.lines : none;
    problem = KeySetupProblem(
        lines, {IsGeneralRemote(doc.RemoteType), doc.VssRow == 1, ledTicked, input.led.pin, backlight});
  }
  if (problem.empty()) return true;
  LangMessageBox(problem);
  return false;
}

KeyNameMap CollectKeyCodes(CDocManage& doc, const std::vector<stSavedKeyRow>& rows) {
  KeyNameMap names;
  doc.RemoveKeyValue(-1);
  for (const stSavedKeyRow& row : rows) {
    if (row.codeText.empty()) continue;
    // Rows with an empty code text are skipped. Each code keeps its low 16 bits, so "0x12345"
    // gives 0x2345.
    const auto code = static_cast<std::uint16_t>(ParseNumber(row.codeText) & 0xFFFF);
    doc.AddKeyValue(code, row.text);
    AddKeyName(names, code, row.text);
  }
  return names;
}

stKeyPinLines KeyMappingPinLines(const CKeyLineSet& lines) {
  stKeyPinLines out;
  // With no pins in use both lists stay empty, and the macros get their placeholders.
  if (lines.PinsInUse().empty()) return out;
  if (lines.Keypad() != kKeypadMatrix) {
    // A general remote's key lines: a framework may test which KEY%d exist.
    const int stepPins = lines.CountsInUse().io;
    for (int k = 0; k < stepPins; ++k) {
      const wxString pin = lines.PinAt(k).Upper();
      out.pins.push_back(NumberedDefine(L"KEY", k, L" ", pin));
      out.controls.push_back(NumberedDefine(L"KEY", k, L"C ", ControlPinName(pin, L"C")));
    }
    return out;
  }
  // Columns and rows are numbered separately. Only rows get a control define.
  int column = 0;
  int row = 0;
  for (int slot = 0; slot < lines.LineCount(); ++slot) {
    const wxString pin = lines.PinAt(slot).Upper();
    if (pin.empty()) continue;
    if (!lines.IsRowLine(slot)) {
      out.pins.push_back(NumberedDefine(L"COL", column++, L" ", pin));
      continue;
    }
    out.pins.push_back(NumberedDefine(L"ROW", row, L" ", pin));
    out.controls.push_back(NumberedDefine(L"ROW", row, L"C ", ControlPinName(pin, L"C")));
    ++row;
  }
  return out;
}

void WriteKeyMappingDefines(CStringMap& macros, const CDocManage& doc, const stGeneralKeySources& input) {
  const stKeyPinLines pinLines = input.lines ? KeyMappingPinLines(*input.lines) : stKeyPinLines();
  StringMapSubscript(macros, L"IOReg") = JoinLines(pinLines.pins, L";//////IOReg data is not defined//////");
  StringMapSubscript(macros, L"IORegC") =
      JoinLines(pinLines.controls, L";//////IORegC data is not defined//////");
  StringMapSubscript(macros, L"KEYPAD_TYPE") = NumberDefine(L"KEYPAD_TYPE", doc.Keypad);
  // ROW_SCAN_LINE is 0 unless the document is a matrix and lines are given.
  const int rows = doc.Keypad == kKeypadMatrix && input.lines ? MatrixRowsInUse(doc, *input.lines) : 0;
  StringMapSubscript(macros, L"ROW_SCAN_LINE") = NumberDefine(L"ROW_SCAN_LINE", rows);
  StringMapSubscript(macros, L"ROWVSS") = NumberDefine(L"ROWVSS", doc.VssRow);
  StringMapSubscript(macros, L"LED_DRV") = input.led.check == 1 ? L"1" : L"0";
  if (LedPinChosen(input.led)) {
    const wxString pin = input.led.pin.Upper();
    StringMapSubscript(macros, L"LED_IO") = pin;
    StringMapSubscript(macros, L"LED_IO_C") = ControlPinName(pin, L"C");
  } else {
    // Without a chosen LED pin both macros are erased, so earlier values do not reach the
    // templates.
    macros.erase(L"LED_IO");
    macros.erase(L"LED_IO_C");
  }
  StringMapSubscript(macros, L"REM_HL") = doc.RemDrv == 0 ? L"1" : L"0";
  // The touch chip's rows, as its LCD key header carries them; a blank line off the touch chip.
  wxString touchRows = L"\r\n";
  if (input.touch) {
    CStringMap touch;
    // The touch defines are built in a separate map, and four of its entries are joined into a
    // single macro.
    WriteTouchKeyDefines(touch, true, input.touchKeys, doc.HighSensitivity != 0, doc.TouchFrequency);
    touchRows =
        L"; The touch keys: high sensitivity, the scan clock, each key in use and its threshold.\r\n" +
        touch[L"HIGH_SENSITIVE"] + L"\r\n" + touch[L"TouchFrequency"] + L"\r\n" + touch[L"TouchKeyEnable"] +
        touch[L"KeyThreshold"];
  }
  StringMapSubscript(macros, L"TouchKeyRows") = touchRows;
}

stKeyGenerationResult GenerateGeneralKeySources(CDocManage& doc, const stGeneralKeySources& input,
                                                const wxString& templateFolder) {
  if (!CheckKeySetup(doc, input, false))
    return Failure(stKeyGenerationResult::kRefused, wxString(), wxString());
  if (!EnsureWorkFolder(doc)) return NoWorkFolder();

  // The table is written over an earlier one; any failure removes it, so no
  // earlier run's table outlives a refused one.
  const wxString tablePath = platform::JoinPath(doc.TempFolder, kKeyTableFile);
  // Saved rows rebuild the document's key values first; without them the names come from the
  // document.
  const KeyNameMap names = input.savedKeyRows ? CollectKeyCodes(doc, *input.savedKeyRows) : KeyNamesOf(doc);
  stKeyTableInput table;
  table.shape = input.shape;
  table.slots = input.slots;
  table.commandBits = doc.CommandBits;
  table.mcu = doc.GetMcuName();
  // Slot 0 is kept for the table, so the table comes first in the list. Its path is filled in only
  // after it is written.
  std::vector<stWrittenFile> written(1);
  const bool tableWritten = input.writeTable
                                ? input.writeTable(tablePath, names, &written[0].bytes)
                                : WriteKeyCommandTable(tablePath, table, names, &written[0].bytes);
  if (!tableWritten) {
    // A dangling symbolic link is removed as well as a plain file.
    if (wxFileExists(tablePath) || platform::IsSymbolicLink(tablePath)) wxRemoveFile(tablePath);
    return Failure(stKeyGenerationResult::kTableFailed, tablePath, wxString());
  }

  written[0].path = tablePath;

  // The macros must be in place before either template is expanded.
  WriteKeyMappingDefines(g_MacroMap, doc, input);
  for (const char* name : {kKeyMappingFile, kDrivingFile}) {
    stKeyGenerationResult result =
        ExpandKeyTemplate(doc, templateFolder, KeyTemplateName(name), name, written);
    // The first template that fails ends the run, and its result is returned as it is.
    if (!result) return result;
  }
  stKeyGenerationResult result;
  result.written = std::move(written);
  return result;
}

// --- LCD remotes.

wxString LcdKeyHeaderName(int remoteType, const wxString& name) {
  // For a standard LCD remote, "abc_keys.h" gives "keys.h". Other names, and names without "_",
  // are kept.
  if (!IsLcdStandardRemote(remoteType) || !name.Contains("_")) return name;
  return name.AfterFirst('_');
}

bool WriteKeyActionDefines(CStringMap& macros, const stKeyActionInput& input) {
  // The order matches the indexes of KeyActionLists.
  static const char* const kListMacros[kKeyActionLists] = {
      "OpenFunc", "CloseFunc", "HOLD_OpenFunc", "HOLD_CloseFunc", "Double_OpenFunc", "Double_CloseFunc"};
  const auto appendActions = [&](int reference, int number, KeyActionLists& lists) {
    // Without a callback every key passes and adds no actions.
    return !input.appendKeyActions || input.appendKeyActions(reference, number, lists);
  };
  KeyActionLists lists;
  CStringMap built;
  if (input.touch) {
    // Each touch key in use passes its index as both its reference and its number.
    for (std::size_t i = 0; i < input.touchKeys.size(); ++i)
      if (input.touchKeys[i].inUse && !appendActions(static_cast<int>(i), static_cast<int>(i), lists))
        return false;
  } else {
    for (const auto& [reference, number] : input.keys)
      if (!appendActions(reference, number, lists)) return false;
  }
  // Everything is gathered in built first. A refused key returns before this point, so a refusal
  // leaves macros untouched.
  WriteTouchKeyDefines(built, input.touch, input.touchKeys, input.highSensitivity, input.touchFrequency);
  if (input.addRangeMacros) input.addRangeMacros(built);
  for (int i = 0; i < kKeyActionLists; ++i) {
    built[kListMacros[i]] =
        JoinLines(lists[static_cast<std::size_t>(i)],
                  wxString::Format(";/////%s data is not defined///////", kListMacros[i]));
  }
  // The built values are copied over the shared map only after every key has passed.
  for (const auto& [name, value] : built) StringMapSubscript(macros, name) = value;
  return true;
}

void WriteTouchKeyDefines(CStringMap& macros, bool touch, const std::vector<stTouchKeySetting>& keys,
                          bool highSensitivity, int touchFrequency) {
  // Without touch keys each of the four macros becomes a blank line.
  if (!touch) {
    for (const char* name : {"HIGH_SENSITIVE", "TouchFrequency", "TouchKeyEnable", "KeyThreshold"})
      StringMapSubscript(macros, name) = "\r\n";
    return;
  }
  std::vector<wxString> enables, thresholds;
  for (std::size_t i = 0; i < keys.size(); ++i) {
    // Keys are numbered from 1. A key not in use gets enable 0 and threshold "32".
    const int number = static_cast<int>(i) + 1;
    enables.push_back(
        wxString::Format("#define\t\t\tTOUCH_KEY%d_ENABLE\t\t\t%s", number, keys[i].inUse ? "1" : "0"));
    thresholds.push_back(wxString::Format("#define\t\t\tKEY%d_THRESHOLD\t\t\t\t%s", number,
                                          keys[i].inUse ? keys[i].threshold : "32"));
  }
  StringMapSubscript(macros, "HIGH_SENSITIVE") =
      wxString::Format("#define\t\t\tHIGH_SENSITIVE\t\t\t\t%d", highSensitivity ? 1 : 0);
  StringMapSubscript(macros, "TouchFrequency") =
      wxString::Format("#define\t\t\tTOUCHFREQ\t\t\t\t\t%d", touchFrequency);
  StringMapSubscript(macros, "TouchKeyEnable") =
      JoinLines(enables, ";/////TouchKeyEnable is not defined///////");
  StringMapSubscript(macros, "KeyThreshold") =
      JoinLines(thresholds, ";/////KeyThreshold is not defined///////");
}

void WriteKeyOptionDefines(CStringMap& macros, const CDocManage& doc, bool touch) {
  StringMapSubscript(macros, "PressAndHold") =
      wxString::Format("#define FUNC_PRESSANDHOLD       %d", doc.PressAndHold);
  StringMapSubscript(macros, "FUNC_2KEYS_SIMO") =
      wxString::Format("#define FUNC_2KEYS_SIMO\t\t%d", doc.DoubleButton);
  StringMapSubscript(macros, "KeyMatrix") = wxString::Format("#define key_matrix\t\t\t\t%d", doc.Keypad);
  // Touch keys have no VSS line, so VSSLINE gets a placeholder.
  StringMapSubscript(macros, "VSSLINE") = touch ? wxString(";/////VSSLINE data is not defined///////")
                                                : wxString::Format("#define VSSLINE\t\t\t\t\t%d", doc.VssRow);
}

void WriteIrOutputDefines(CStringMap& macros, const CDocManage& doc) {
  // The IR output as the diagram draws it: the chosen REM pin, else the IR
  // driver's pin, its block by the driver mode.
  StringMapSubscript(macros, L"REM_HL") = doc.RemDrv == 0 ? L"1" : L"0";
  // The chosen REM pin text comes first. Otherwise the first IR output pin part of the project is
  // used.
  wxString pin = doc.RemPinText;
  if (pin.empty()) {
    for (const stPinPart& part : ProjectPinParts(doc))
      if (part.kind == PinPartKind::kIrOutput) {
        pin = part.pin;
        break;
      }
  }
  if (pin.empty()) {
    macros.erase("P_REM");
    macros.erase("P_REM_C");
    return;
  }
  // The pin is lower-cased with "_" before it: "PA3" gives "_pa3" and "_pac3".
  StringMapSubscript(macros, "P_REM") = "_" + pin.Lower();
  StringMapSubscript(macros, "P_REM_C") = "_" + ControlPinName(pin.Lower(), "c");
}

void WriteKeyPinDefines(CStringMap& macros, const CDocManage& doc, const stKeySetupInput& input) {
  std::vector<wxString> pins, controls;
  const auto add = [&](const wxString& name, const wxString& pin) {
    const wxString lower = pin.Lower();
    // An empty pin gives a define with no value, such as "#define KEY0 ".
    pins.push_back(wxString::Format("#define %s ", name) + (lower.empty() ? lower : "_" + lower));
    controls.push_back(wxString::Format("#define %sC ", name) +
                       (lower.empty() ? lower : "_" + ControlPinName(lower, "c")));
  };
  if (input.lines && !input.lines->PinsInUse().empty()) {
    const CKeyLineSet& lines = *input.lines;
    if (lines.Keypad() != kKeypadMatrix) {
      for (int k = 0; k < lines.CountsInUse().io; ++k) add(wxString::Format("KEY%d", k), lines.PinAt(k));
    } else {
      int column = 0;
      int row = 0;
      for (int slot = 0; slot < lines.LineCount(); ++slot) {
        const wxString pin = lines.PinAt(slot);
        if (pin.empty()) continue;
        add(lines.IsRowLine(slot) ? wxString::Format("KEY_ROW%d", row++)
                                  : wxString::Format("KEY_COL%d", column++),
            pin);
      }
    }
  }
  StringMapSubscript(macros, "IOReg") = JoinLines(pins, ";/////IOReg data is not defined///////");
  StringMapSubscript(macros, "IORegC") = JoinLines(controls, ";//////IORegC data is not defined//////");
  StringMapSubscript(macros, "REM_PIN") = wxString::Format("%d", doc.RemPinIndex);
  WriteIrOutputDefines(macros, doc);
  StringMapSubscript(macros, "FUNC_BACKLIGHT") = input.led.check == 1 ? "1" : "0";
  if (LedPinChosen(input.led)) {
    // For example, "PB1" gives P_BACKLIGHT "_pb1" and P_BACKLIGHT_C "_pbc1".
    const wxString pin = "_" + input.led.pin.Lower();
    StringMapSubscript(macros, "P_BACKLIGHT") = pin;
    StringMapSubscript(macros, "P_BACKLIGHT_C") = ControlPinName(pin.Mid(1), "c").Prepend("_");
  } else {
    macros.erase("P_BACKLIGHT");
    macros.erase("P_BACKLIGHT_C");
  }
}

namespace {

// A function's value list as a C string: "<code>:<name>,..." (one item a place).
wxString ValueListLiteral(const stFuncRecord& record) {
  wxString list;
  for (const stFuncData& item : record.Data) {
    if (!list.empty()) list += ",";
    wxString name = item.Name;
    // Backslashes are doubled before quotes are escaped, so the escapes added for quotes are not
    // doubled again.
    name.Replace("\\", "\\\\");
    name.Replace("\"", "\\\"");
    list += wxString::Format("%d:", static_cast<int>(item.Value)) + name;
  }
  // For example, values 0 "Off" and 1 "On" give "0:Off,1:On" wrapped in double quotes.
  return "\"" + list + "\"";
}

}  // namespace

void WriteDataProcessDefines(CStringMap& macros, const CDocManage& doc) {
  int modeValues = -1;
  for (const auto& [number, record] : g_FuncRecords.records) {
    if (record.Name.CmpNoCase("IDS_MODE") != 0) continue;
    // MODE_SWITCH_MAX is one less than the number of values of the first record named IDS_MODE
    // (any case); 3 values give 2. With no such record it stays -1.
    modeValues = static_cast<int>(record.Data.size()) - 1;
    break;
  }
  StringMapSubscript(macros, "Mode_Count") = wxString::Format("#define\tMODE_SWITCH_MAX\t\t%d", modeValues);
  std::vector<wxString> lines;
  const stFuncRecord fresh;
  for (int i = 0; i < doc.DataProcessCount; ++i) {
    stFuncRecord* record = nullptr;
    const bool found = FindFuncRecord(doc.DataProcessFirst + i, &record);
    lines.push_back(
        wxString::Format("#define\tFS%d_data\t\t%d", i, found ? record->ProcessMethod : fresh.ProcessMethod));
    if (found && !record->Data.empty())
      lines.push_back(wxString::Format("#define\tFS%d_VALUES\t\t", i) + ValueListLiteral(*record));
  }
  StringMapSubscript(macros, "FS_DATA") = JoinLines(lines, "//////Data Process is not defined//////");
}

stKeyGenerationResult GenerateLcdKeySources(CDocManage& doc, const stLcdKeySources& input,
                                            const wxString& templateFolder, const wxString& protocolFolder) {
  const wxString keyConfig = KeyConfigIniPath(protocolFolder);
  // Its functions, REM pins and header name unread, the keys' sources would
  // be made of what is missing: named, and nothing made.
  if (const platform::ProfileFileFault fault = platform::CheckProfileFile(keyConfig);
      fault != platform::ProfileFileFault::kNone) {
    // A key config file that cannot be read is reported before any check, and nothing is made.
    const wxString message = platform::FormatText(GetLangText(readlimits::UnreadFileKey(fault)), keyConfig);
    PlainMessageBox(message);
    return Failure(stKeyGenerationResult::kTooLargeFile, keyConfig, message);
  }
  if (!CheckKeySetup(doc, input, true))
    return Failure(stKeyGenerationResult::kRefused, wxString(), wxString());
  // A chip that drives the IR output with REMDRV offers no REM pin to choose.
  if (IsLcdStandardRemote(doc.RemoteType) && ChipOffersRemPin(doc.GetMcuName()) && doc.RemPinIndex < 0) {
    LangMessageBox("IDS_NO_SEL_REM");
    return Failure(stKeyGenerationResult::kRefused, wxString(), wxString());
  }
  // The header name is read with at most 260 characters.
  const wxString name = platform::ReadProfileString(keyConfig, "FileName", "Name", "", 260);
  if (name.empty()) {
    const wxString message = platform::FormatText(GetLangText("IDS_FILE_NAME_MISSING"), keyConfig, "Name");
    PlainMessageBox(message);
    return Failure(stKeyGenerationResult::kNoFileName, keyConfig, message);
  }
  if (!EnsureWorkFolder(doc)) return NoWorkFolder();

  // The key actions first: refused, they leave the table as it was.
  if (input.writeKeyActions && !input.writeKeyActions())
    return Failure(stKeyGenerationResult::kRefused, wxString(), wxString());
  WriteKeyOptionDefines(g_MacroMap, doc, input.touch);
  WriteKeyPinDefines(g_MacroMap, doc, input);
  WriteDataProcessDefines(g_MacroMap, doc);
  wxString templateName = name;
  // The template name is the header name with ".h" replaced by ".temp".
  templateName.Replace(".h", ".temp");
  std::vector<stWrittenFile> written;
  stKeyGenerationResult result =
      ExpandKeyTemplate(doc, templateFolder, templateName, LcdKeyHeaderName(doc.RemoteType, name), written);
  // The written list is attached whatever the result. It stays empty when the expansion failed.
  result.written = std::move(written);
  return result;
}
