// The other settings' check before publishing and their macro-table entries.
#include "lcd/OtherSettingsGeneration.h"

#include "core/Numbers.h"
#include "core/ProjectKinds.h"
#include "lcd/OtherParameterList.gen.h"
#include "lcd/OtherSettingsModel.h"

#include <cmath>

namespace othersettings {

namespace {

// Generated lines end with a carriage return and a line feed; GenerateBatteryLevels trims the one
// after its last line again.
constexpr char kLineEnd[] = "\r\n";

// "#define" and blanks up to the name's column 17, the name and blanks up to
// the value's column 53.
wxString DefineLine(const wxString& name, const wxString& value) {
  // "#define" is 7 characters, so Pad adds 9 blanks to reach 16 and the name starts at column 17;
  // the second Pad brings the line to 52 so the value starts at column 53, e.g. a 20-character
  // name is followed by 16 blanks.
  wxString line = "#define";
  line.Pad(16 - line.length());
  line += name;
  line.Pad(52 - line.length());
  return line + value;
}

// Builds one "UNIVERSAL_DATA_UNIT1_<field>" define whose value is the number followed by a
// trailing C++ comment with the extreme's word.
wxString UnitLine(const char* field, std::uint32_t value, const char* extreme) {
  return DefineLine(wxString("UNIVERSAL_DATA_UNIT1_") + field,
                    wxString::Format("%u      //  The %s Universal Data set", value, extreme));
}

// The directive at column 1, its operand at column 25.
wxString LcdLine(const wxString& directive, const wxString& rest) {
  // A directive such as "#if" (3 characters) gets 21 blanks and "#define" 17, so the operand
  // starts at column 25; unlike DefineLine, the line end is appended here.
  wxString line = directive;
  line.Pad(24 - line.length());
  return line + rest + kLineEnd;
}

// Five tabs separate the register name from its bit pattern.
wxString LcdRegister(const char* name, const char* bits) {
  return LcdLine("#define", wxString(name) + "\t\t\t\t\t" + bits);
}

}  // namespace

void GenerateBatteryLevels(const std::array<stBatteryLevel, 4>& levels, CStringMap& macros) {
  wxString lines;
  // Each level keeps its own number in the macro name, so with levels 0 and 2 on the entry holds
  // BAT_V0 and BAT_V2 and no BAT_V1.
  for (int i = 0; i < static_cast<int>(levels.size()); ++i) {
    if (!levels[i].on) continue;
    // The text goes through DecimalReal, so "2.5" gives 2500 and text with no number gives 0;
    // trunc drops any fraction of a millivolt.
    const long millivolts = static_cast<long>(std::trunc(DecimalReal(levels[i].volts) * 1000));
    lines += wxString::Format("#define\t\t\tBAT_V%d\t\t\t\t\t\t\t\t%ld\t  //mV", i, millivolts) + kLineEnd;
  }
  while (lines.EndsWith("\r") || lines.EndsWith("\n")) lines.RemoveLast();
  // The trailing line end is stripped above, so the entry ends on its last value; with no level on
  // it is the comment line rather than empty.
  macros["BAT_V"] = lines.empty() ? wxString("//////BAT_V data is not defined//////") : lines;
}

void GenerateTimerDefines(const stOtherSettings& settings, int timeDataReserve, CStringMap& macros) {
  // The Reserve is published one higher, e.g. a Reserve of 0 gives "1".
  macros["TIMER_MODE"] = wxString::Format("%d", timeDataReserve + 1);
  // Both flags are published as the stored integers, as they stand.
  macros["ADC_BM_ON"] = wxString::Format("%d", settings.VoltageDetect);
  macros["LXT_RTC"] = wxString::Format("%d", settings.SubOscillator);
}

void GenerateClockAndUnitDefines(const stOtherSettings& settings, CStringMap& macros) {
  // The three unit-1 lines are joined by line ends, and the last one has none.
  macros["UNIVERSAL_DATA_UNIT1"] = UnitLine("INIT", settings.Unit1Init, "minimum") + kLineEnd +
                                   UnitLine("MIN", settings.Unit1Low, "minimum") + kLineEnd +
                                   UnitLine("MAX", settings.Unit1High, "maximum");
  // Without a sub-oscillator the clock entries do not follow the settings: TIME_SHOW is the
  // comment and the three clock flags are "0".
  if (settings.SubOscillator == 0) {
    macros["TIME_SHOW"] = "//////TIME_SHOW data is not defined//////";
    for (const char* name : {"TIME_SHOWINPWROFF", "TIME_SHOWINPWRON", "TIME_UNIVERSAL_DATA_SHARE_SEGMENT"})
      macros[name] = "0";
    return;
  }
  // TIME_SHOW_AMPM takes the stored 12-hour flag, which the page keeps at 0 or 1.
  macros["TIME_SHOW"] = DefineLine("TIME_SHOW", wxString::Format("%d", settings.ClockShow)) + kLineEnd +
                        DefineLine("TIME_SHOW_AMPM", wxString::Format("%d", settings.Clock12Hour));
  macros["TIME_SHOWINPWROFF"] = wxString::Format("%d", settings.ShowAtPowerOff);
  macros["TIME_SHOWINPWRON"] = wxString::Format("%d", settings.ShowAtPowerOn);
  macros["TIME_UNIVERSAL_DATA_SHARE_SEGMENT"] = wxString::Format("%d", settings.ShareSegment);
}

void GenerateLcdConfig(const wxString& mcu, int lcdRType, CStringMap& macros) {
  macros["LCD_TYPE"] = wxString::Format("%d", lcdRType);
  // With its own LCD configuration the chip picks LCDC0_CFG by LCD_TYPE and keeps LCDC1_CFG fixed;
  // otherwise LCDC0_CFG is fixed and LCDC1_CFG is picked. "#else" and "#endif" start at column 1
  // right after the previous line end.
  if (HasOwnLcdConfig(mcu)) {
    macros["LCD_CFG"] = LcdLine("#if", "LCD_TYPE") + LcdRegister("LCDC0_CFG", "0b11000001") + "#else" +
                        kLineEnd + LcdRegister("LCDC0_CFG", "0b10000111") + "#endif" + kLineEnd +
                        LcdRegister("LCDC1_CFG", "0b00010000");
  } else {
    macros["LCD_CFG"] = LcdRegister("LCDC0_CFG", "0b10101001") + LcdLine("#if", "LCD_TYPE") +
                        LcdRegister("LCDC1_CFG", "0b00000100") + "#else" + kLineEnd +
                        LcdRegister("LCDC1_CFG", "0b00000000") + "#endif" + kLineEnd;
  }
}

void ClearLcdStandardDefines(CStringMap& macros) {
  // Each entry is set to a bare line end rather than erased, so it is present in the table and
  // holds only a line end.
  for (const char* name : kClearedEntries) macros[name] = kLineEnd;
}

void PublishMaskedValue(CStringMap& macros, const wxString& name, std::uint32_t value, std::uint32_t mask) {
  const auto found = macros.find(name);
  // A missing entry counts as 0, so only the mask's bits end up set; e.g. entry "255", mask 0x30
  // and value 2 give (255 & ~0x30) | 0x20 = 239.
  const std::uint32_t before = found == macros.end() ? 0 : ParseNumber(found->second);
  macros[name] = wxString::Format("%u", (before & ~mask) | ShiftToMask(value, mask));
}

// --- The page's check and publishing.

stValidation COtherSettingsModel::ValidateInputs() const {
  stValidation result;
  // Position n of m_list is section P<n> of the parameter file; a position without a Name ends the
  // check at once with unnamedParam n, even when the field is a toggle.
  for (std::size_t n = 0; n < m_list.size(); ++n) {
    stOtherParam param;
    if (!m_params.Read(static_cast<int>(n), param)) {
      result.ok = false;
      result.unnamedParam = static_cast<int>(n);
      return result;
    }
    const Field field = m_list[n];
    // Toggles and the sub-oscillator have nothing more to check once their section is read.
    if (!IsInputField(field)) continue;
    const stValueInput& input = Input(field);
    // Disabled or hidden inputs pass even when empty or out of range; the first failing input in
    // list order becomes the focus field.
    if (input.enabled && input.shown && (input.text.empty() || !input.InRange())) {
      result.ok = false;
      result.focusField = field;
      return result;
    }
  }
  return result;
}

stValidation COtherSettingsModel::CheckAndApply(CStringMap& macros, int timeDataReserve) {
  const stValidation result = ValidateInputs();
  if (!result.ok) return result;
  // What the page shows is what the firmware gets.
  StorePageData();
  // A chip without detection has no level on: its "BAT_V" is the comment, not
  // a missing entry that a template would read as "0" (or an entry a former
  // project left).
  std::array<stBatteryLevel, 4> levels;
  if (HasVoltageDetection(m_doc.GetMcuName())) {
    for (int i = 0; i < 4; ++i) {
      levels[i].on = Toggle(kLevelChecks[i]).checked;
      levels[i].volts = Input(kVoltageInputs[i]).text;
    }
  }
  GenerateBatteryLevels(levels, macros);
  // The result is not checked: a section without a Name has already made ValidateInputs refuse.
  PublishParameters(macros, timeDataReserve);
  return result;
}

bool COtherSettingsModel::PublishParameters(CStringMap& macros, int timeDataReserve) const {
  for (std::size_t n = 0; n < m_list.size(); ++n) {
    stOtherParam param;
    // A missing Name returns false here, leaving the entries before it written and the generators
    // below not run.
    if (!m_params.Read(static_cast<int>(n), param)) return false;
    const wxString text = ValueText(m_list[n]);
    // Mask 0, which is also what a section without a Mask key reads as, publishes the text as
    // typed; any other mask merges the parsed number into the entry's bits.
    if (param.mask == 0) {
      macros[param.name] = text;
    } else {
      PublishMaskedValue(macros, param.name, ParseNumber(text), param.mask);
    }
  }
  GenerateTimerDefines(m_doc.OtherSettings, timeDataReserve, macros);
  // For the other remote types the LCD_Standard entries are set to bare line ends instead of
  // generated.
  if (IsLcdStandardRemote(m_doc.RemoteType)) {
    GenerateClockAndUnitDefines(m_doc.OtherSettings, macros);
    GenerateLcdConfig(m_doc.GetMcuName(), m_doc.OtherSettings.LcdRType, macros);
  } else {
    ClearLcdStandardDefines(macros);
  }
  return true;
}

}  // namespace othersettings
