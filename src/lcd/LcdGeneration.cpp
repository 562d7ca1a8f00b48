/*
 * Produces the LCD's generated files in the document's temp folder. GenerateLcdFiles first checks
 * the folder and the chip's address range, expands the air display header template, then fills the
 * macro map from the configuration model, expands the display template and finally writes the
 * digit table. The Build* functions each set named entries in the shared CStringMap that template
 * expansion reads, so BuildDisplayMacros runs before the display template is expanded, and
 * BAT_SHOW is set before the header. BuildComSegMacros also refills the document's SEG map, used
 * pins and COM/SEG counts. The first failure stops the run and is recorded in the result's ok flag
 * and message, while written paths accumulate in result.written.
 */
#include "lcd/LcdGeneration.h"

#include "core/ChipRules.h"
#include "core/FuncRecords.h"
#include "core/LangText.h"
#include "core/StringHelpers.h"
#include "lcd/LcdFunctions.h"
#include "platform/Format.h"
#include "platform/Paths.h"
#include "platform/TextFile.h"

#include <wx/filefn.h>

#include <set>

namespace lcd {

namespace {

// Every generated line, in macro text and in the digit table, ends in CR LF.
constexpr char kLineEnd[] = "\r\n";

// Each line followed by "\r\n"; empty gives the fallback.
wxString JoinLines(const wxArrayString& lines, const wxString& fallback) {
  // An empty list gives the fallback text on its own, with no line end added.
  if (lines.empty()) return fallback;
  wxString text;
  for (const wxString& line : lines) text += line + kLineEnd;
  return text;
}

// The lines are taken by value, so AlignLastColumn pads a copy and the caller's array stays
// unchanged.
wxString Aligned(wxArrayString lines, const wxString& fallback) {
  AlignLastColumn(lines);
  return JoinLines(lines, fallback);
}

// The template file's name for a generated file's name.
wxString TemplateName(const wxString& fileName) {
  // Every ".h" in the name is replaced, not only the extension: "lcd.h" gives "lcd.temp".
  wxString name = fileName;
  name.Replace(".h", ".temp");
  return name;
}

// Expands a template into the work folder; on failure the message names the
// file and the template (or the token the expression library refused), and a
// half-written file is removed.
bool ExpandTemplate(CDocManage& doc, const wxString& templatePath, const wxString& outputPath,
                    stLcdGenerationResult& result) {
  if (doc.WriteTemplateFile(templatePath, outputPath)) {
    result.written.push_back(outputPath);
    return true;
  }
  // The partial output is removed so that a half-written file is not left in the work folder with
  // the other generated files.
  if (wxFileExists(outputPath)) wxRemoveFile(outputPath);
  result.ok = false;
  // The document's own failure text takes precedence, and the generic message naming the output
  // and the template is used only when that text is empty.
  result.message = doc.GetTemplateFailure();
  if (result.message.empty())
    result.message = platform::FormatText(GetLangText("IDS_LCD_TEMPLATE_FAILED"), outputPath, templatePath);
  return false;
}

// Returns false so that callers can write "return Fail(...)" in one step.
bool Fail(stLcdGenerationResult& result, const wxString& message) {
  result.ok = false;
  result.message = message;
  return false;
}

// The digit table: one line of the format over the 16 glyphs.
bool WriteDigitTable(const stLcdGenerationInput& input, const wxString& folder,
                     stLcdGenerationResult& result) {
  const wxString name = ReadFileName(input.airConfig, "Name1");
  // Without "Name1" no digit table is wanted, and this counts as success without writing anything.
  if (name.empty()) return true;
  const wxString path = platform::JoinPath(folder, name);
  std::string bytes;
  const wxString format = ReadDigitFormat(input.airConfig);
  // An empty format still writes the file, with no content; each glyph byte is passed in order as
  // an unsigned argument.
  if (!format.empty()) {
    std::vector<platform::FormatArg> args;
    for (unsigned char glyph : input.glyphs) args.emplace_back(static_cast<unsigned>(glyph));
    bytes = std::string((platform::FormatChecked(format, args) + kLineEnd).utf8_str());
  }
  if (!platform::WriteFileAtomically(path, bytes))
    return Fail(result, platform::FormatText(GetLangText("IDS_LCD_WRITE_FAILED"), path));
  result.written.push_back(path);
  return true;
}

}  // namespace

wxString DigitBitmap(const wxString& pattern, bool withF) {
  wxString bits = "0b";
  // Letters are read from the last index down to the first, so pattern index 0 becomes the
  // rightmost bit, and positions past the pattern's end count as 'S'. If kPatternLength were 2,
  // "FS" would give "0b10", or "0b11" with F.
  for (int i = kPatternLength - 1; i >= 0; --i) {
    const wxUniChar letter =
        i < static_cast<int>(pattern.length()) ? pattern[static_cast<std::size_t>(i)] : wxUniChar('S');
    bits += letter == 'S' || (withF && letter == 'F') ? "1" : "0";
  }
  return bits;
}

int RamPrefixNumber(int mode, const wxString& mcu) {
  // The simple remote mode always uses prefix 4; other modes take the chip rule, and
  // RamValueFormat turns 4 into "RAM4_%s".
  return mode == kRemoteLcdSimple ? 4 : ReadChipRules(mcu).lcdRamPrefix;
}

wxString RamValueFormat(int mode, const wxString& mcu) {
  return wxString::Format("RAM%d_%%s", RamPrefixNumber(mode, mcu));
}

void CollectFunctionDefines(const CLcdConfigModel& model, wxArrayString& symbols, wxArrayString& digits) {
  const CLCDGridModel& grid = model.grid;
  const std::uint16_t otherFlag = grid.OtherFlag();
  // A digit takes several cells, its lines go in once.
  std::set<const CFuncBtnData*> digitsDone;
  const auto add = [&](const CFuncBtnData* function) {
    const bool userDefined = model.IsUserButton(function);
    const auto resolve = [&](const wxString& name) {
      return model.ResolveParamValue(function, name, userDefined);
    };
    if (!function->IsDigit()) {
      function->AppendParamDefines(symbols, resolve);
    } else if (digitsDone.insert(function).second) {
      function->AppendParamDefines(digits, resolve);
    }
  };
  // Only columns 1 to segCount that have a pin are visited, each from kFirstComRow down, so a
  // digit's lines follow the position of the first cell met.
  for (int column = 1; column <= model.segCount; ++column) {
    if (!grid.HasPin(column)) continue;
    for (int row = kFirstComRow; row < kRowCount; ++row) {
      const CLCDCell* cell = grid.GetCell(row, column);
      if (!cell) continue;
      const CFuncBtnData* current = cell->GetFunction();
      const CFuncBtnData* other = cell->GetOtherFunction();
      if (current) add(current);
      // A function of both states is in once.
      if (other && !(current && (current->BtnState & otherFlag))) add(other);
    }
  }
}

void BuildComSegMacros(const CLcdConfigModel& model, CDocManage& doc, CStringMap& macros) {
  // Both are cleared first so that a repeated generation keeps no pins from an earlier run.
  doc.SegMap.clear();
  doc.UsedPins.clear();
  wxArrayString comLines;
  // The COM defines follow the chip ini's COM count, while the document records the model's count.
  const int comLinesOfChip = ReadComCount(model.chipIni);
  for (int k = 0; k < comLinesOfChip; ++k) comLines.Add(wxString::Format("#define COM%d", k));
  doc.LcdComCount = model.comCount;
  StringMapSubscript(macros, "COM") = Aligned(comLines, ";/////COM data is not defined///////");

  wxArrayString segLines;
  const std::vector<wxString> pins = model.ColumnPins();
  // A name's position in ColumnPins gives its SEG number, and columns without a pin are skipped
  // without renumbering the rest.
  for (std::size_t i = 0; i < pins.size(); ++i) {
    const wxString& pin = pins[i];
    if (pin.empty()) continue;
    doc.UsedPins.push_back(pin);
    doc.SegMap[wxString::Format("SEG%d", static_cast<int>(i))] = pin;
    const auto found = model.pinMap.find(pin);
    // A pin missing from the pin map still gets a line, with an empty define name.
    const wxString define = found == model.pinMap.end() ? wxString() : found->second.defineName;
    // Port pins get their lower-case name ("PA1" gives "//_pa1"), and any other pin gets an
    // "MCUIO_" prefix.
    if (pin.StartsWith("P"))
      segLines.Add(wxString::Format("#define %s\t\t\t//_%s", define, pin.Lower()));
    else
      segLines.Add(wxString::Format("#define %s\t\t\t//%s", define, "MCUIO_" + pin));
  }
  doc.LcdSegCount = model.segCount;
  StringMapSubscript(macros, "SEG") = Aligned(segLines, "//////SEG data is not defined//////");
}

bool BuildRamMacros(const wxString& chipIni, int prefixNumber, CStringMap& macros) {
  int min = 0;
  int max = 0;
  // Without a readable range no RAM macro is set; GenerateLcdFiles has already checked the range
  // before this runs.
  if (!ReadAddressRange(chipIni, min, max)) return false;
  // The range is split at half, with index counting on across both parts. For min 0x10 and max
  // 0x15, half is 2: __lcd_0 to __lcd_2 (0x10 to 0x12) go to LCDType_Attribute and __lcd_3 to
  // __lcd_5 to LCDType_Attribute1.
  const int half = (max - min) / 2;
  int index = 0;
  const auto element = [&](int address) {
    const wxString text =
        wxString::Format("static volatile __lcd_type __lcd_%d __attribute__ ((at(0x%04x)));", index,
                         address) +
        kLineEnd + wxString::Format("#define RAM%d_%d     __lcd_%d.byte", prefixNumber, index, index);
    ++index;
    return text;
  };
  wxString first;
  for (int address = min; address <= min + half; ++address) {
    if (!first.empty()) first += kLineEnd;
    first += element(address);
  }
  const wxString none = "//////LCD Type Attribute is not defined//////";
  StringMapSubscript(macros, "LCDType_Attribute") = first.empty() ? none : first;
  wxString second;
  // The second part always ends with the LCD_RAM line at min, so it is never empty even when no
  // addresses are left for it.
  for (int address = min + half + 1; address <= max; ++address) second += element(address) + kLineEnd;
  second += kLineEnd +
            wxString::Format("static volatile unsigned char LCD_RAM[] __attribute__ ((at(0x%04x)));", min) +
            kLineEnd;
  StringMapSubscript(macros, "LCDType_Attribute1") = second;
  return true;
}

void BuildDisplayModeMacro(int firstSpecial, int specialCount, CStringMap& macros) {
  wxArrayString lines;
  for (int i = 0; i < specialCount; ++i) {
    stFuncRecord* record = nullptr;
    // Each special function writes its record's ZeroShow plus one, and a missing record writes 1.
    const int mode = FindFuncRecord(firstSpecial + i, &record) ? record->ZeroShow : 0;
    lines.Add(wxString::Format("#define\tDIS_MODE_S_FUNC_%d\t\t%d", i, mode + 1));
  }
  StringMapSubscript(macros, "DIS_MODE_CONFIG") = JoinLines(lines, "//////Mode data is not defined//////");
}

void BuildDisplayMacros(const CLcdConfigModel& model, const stLcdGenerationInput& input, CDocManage& doc,
                        CStringMap& macros) {
  wxArrayString symbols;
  wxArrayString digits;
  CollectFunctionDefines(model, symbols, digits);
  StringMapSubscript(macros, "LCDConfig") = Aligned(symbols, "//////LCDConfig data is not defined//////");
  StringMapSubscript(macros, "LCDDigitConfig") =
      Aligned(digits, "//////LCDDigitConfig data is not defined//////");
  StringMapSubscript(macros, "MCU") = wxString::Format("#include \"%s.h\"", input.mcu);
  StringMapSubscript(macros, "Digit_Bitmap1") = DigitBitmap(input.pattern, false);
  StringMapSubscript(macros, "Digit_Bitmap2") = DigitBitmap(input.pattern, true);
  BuildComSegMacros(model, doc, macros);
  BuildDisplayModeMacro(input.firstSpecial, input.specialCount, macros);
  BuildRamMacros(model.chipIni, RamPrefixNumber(input.mode, input.mcu), macros);
}

stLcdGenerationResult GenerateLcdFiles(const CLcdConfigModel& model, const stLcdGenerationInput& input,
                                       CDocManage& doc, CStringMap& macros) {
  stLcdGenerationResult result;
  // A folder is created only when the document does not have one yet.
  if (doc.TempFolder.empty() && !doc.MakeTempFolder()) {
    Fail(result, GetLangText("IDS_CREATE_TEMPPATH_FAILED"));
    return result;
  }
  int min = 0, max = 0;
  // The range is checked before any file is written, so a bad chip ini fails with its own message
  // instead of partway through generation.
  if (!ReadAddressRange(model.chipIni, min, max)) {
    Fail(result, platform::FormatText(GetLangText("IDS_LCD_ADDRESS_RANGE"), model.chipIni));
    return result;
  }
  // The air display header.
  const wxString headerName = ReadFileName(input.settingIni, "Name");
  if (headerName.empty()) {
    Fail(result, platform::FormatText(GetLangText("IDS_LCD_NAME_MISSING"), input.settingIni));
    return result;
  }
  // The header template name is "air_sim_" for the simple remote mode and "air_sta_" otherwise,
  // followed by the header's template name, found regardless of case.
  const wxString kind = input.mode == kRemoteLcdSimple ? "sim" : "sta";
  const wxString headerTemplate = platform::FindPathNoCase(platform::JoinPath(
      input.templateFolder, wxString::Format("air_%s_%s", kind, TemplateName(headerName))));
  StringMapSubscript(macros, "BAT_SHOW") = wxString::Format("%d", model.IsBatteryShown() ? 1 : 0);
  if (!ExpandTemplate(doc, headerTemplate, platform::JoinPath(doc.TempFolder, headerName), result))
    return result;

  // The display file.
  BuildDisplayMacros(model, input, doc, macros);
  const wxString displayName = ReadFileName(input.airConfig, "Name");
  if (displayName.empty()) {
    Fail(result, platform::FormatText(GetLangText("IDS_LCD_NAME_MISSING"), input.airConfig));
    return result;
  }
  // The output drops everything up to the first underscore while the template keeps the full name:
  // "lcd_disp.h" is written as "disp.h" from "lcd_disp.temp".
  const wxString outputName = displayName.Contains("_") ? displayName.AfterFirst('_') : displayName;
  const wxString displayTemplate =
      platform::FindPathNoCase(platform::JoinPath(input.templateFolder, TemplateName(displayName)));
  if (!ExpandTemplate(doc, displayTemplate, platform::JoinPath(doc.TempFolder, outputName), result))
    return result;

  // Its return value is not needed, since Fail has already recorded any failure in the result that
  // is returned.
  WriteDigitTable(input, doc.TempFolder, result);
  return result;
}

}  // namespace lcd
