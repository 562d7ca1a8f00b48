// The other-settings page's state, its parameter file, its values and the
// rules between its boxes.
#include "lcd/OtherSettingsModel.h"

#include "core/AppContext.h"
#include "core/ChipRules.h"
#include "core/LangText.h"
#include "core/Numbers.h"
#include "core/ProjectFile.h"
#include "core/ProjectKinds.h"
#include "core/ReadLimits.h"
#include "lcd/OtherParameterList.gen.h"
#include "platform/Format.h"
#include "platform/Paths.h"
#include "platform/Profile.h"

#include <wx/filename.h>

#include <algorithm>
#include <cfloat>
#include <iterator>

namespace othersettings {

namespace {

// Name of the parameter file inside the protocol folder's custom section.
constexpr char kParamFileName[] = "other.ini";
constexpr char kUnmarked[] = "";
// Mark an input gets when its text is outside its range; kUnmarked clears it.
constexpr char kOutOfRange[] = "*";

// Gives the field's index, or fields.size() when it is absent, which is why callers test "<
// size()".
template <std::size_t N>
std::size_t IndexOf(const std::array<Field, N>& fields, Field field) {
  return static_cast<std::size_t>(std::find(fields.begin(), fields.end(), field) - fields.begin());
}

// The unit inputs by unit and limit: 0 low, 1 high, 2 initial.
constexpr Field kUnitInputs[2][3] = {{Field::kUnit0Low, Field::kUnit0High, Field::kUnit0Init},
                                     {Field::kUnit1Low, Field::kUnit1High, Field::kUnit1Init}};

// Like IndexOf but also for C arrays, and -1 when absent.
template <typename Fields>
int PositionIn(const Fields& fields, Field field) {
  const auto found = std::find(std::begin(fields), std::end(fields), field);
  return found == std::end(fields) ? -1 : static_cast<int>(found - std::begin(fields));
}

bool IsUnitInput(Field field) {
  return PositionIn(kUnitInputs[0], field) >= 0 || PositionIn(kUnitInputs[1], field) >= 0;
}
int VoltageIndex(Field field) { return PositionIn(kVoltageInputs, field); }
int LevelIndex(Field field) { return PositionIn(kLevelChecks, field); }

// Only the six unit inputs have a member; any other field lands on Unit1Init, so callers pass unit
// fields only.
std::uint32_t& UnitField(stOtherSettings& settings, Field field) {
  switch (field) {
    case Field::kUnit0Low: return settings.Unit0Low;
    case Field::kUnit0High: return settings.Unit0High;
    case Field::kUnit0Init: return settings.Unit0Init;
    case Field::kUnit1Low: return settings.Unit1Low;
    case Field::kUnit1High: return settings.Unit1High;
    default: return settings.Unit1Init;
  }
}

}  // namespace

// Reads the longest leading decimal: after leading blanks, one optional sign, then digits and at
// most one point. "  12.5V" gives 12.5, "1.2.3" gives 1.2, and text with no number, such as "V" or
// a lone "-", gives 0.
double DecimalReal(const wxString& text) {
  wxString trimmed = text;
  trimmed.Trim(false);
  wxString number;
  for (wxUniChar ch : trimmed) {
    const bool sign = number.empty() && (ch == '-' || ch == '+');
    const bool point = ch == '.' && !number.Contains(".");
    if (!(sign || point || (ch >= '0' && ch <= '9'))) break;
    number += ch;
  }
  double value = 0;
  return number.ToCDouble(&value) ? value : 0.0;
}

bool IsInputField(Field field) { return IndexOf(kInputFields, field) < kInputFields.size(); }
bool IsToggleField(Field field) { return IndexOf(kToggleFields, field) < kToggleFields.size(); }
bool IsPlainCheck(Field field) { return IndexOf(kPlainChecks, field) < kPlainChecks.size(); }

bool IsLcdStandardField(Field field) {
  return IndexOf(kLcdStandardFields, field) < kLcdStandardFields.size();
}

// The table is copied in order, so list positions keep the table's order.
std::vector<stParameter> ParametersOf(int remoteType) {
  if (IsLcdStandardRemote(remoteType))
    return {std::begin(kLcdStandardParameters), std::end(kLcdStandardParameters)};
  return {std::begin(kLcdSimpleParameters), std::end(kLcdSimpleParameters)};
}

// Entry n of the list belongs to section P<n> of the parameter file; every walk over m_list reads
// that section by the same index.
std::vector<Field> BuildParameterList(int remoteType) {
  std::vector<Field> list;
  for (const stParameter& parameter : ParametersOf(remoteType)) list.push_back(parameter.field);
  return list;
}

bool HasVoltageDetection(const wxString& mcu) { return ReadChipRules(mcu).voltageDetection; }
bool HasFixedCrystal(const wxString& mcu) { return ReadChipRules(mcu).fixedCrystal; }
bool HasOwnLcdConfig(const wxString& mcu) { return ReadChipRules(mcu).ownLcdConfig; }

// --- The parameter file.

wxString COtherParamFile::PathFor(int remoteType) {
  // No protocol folder gives an empty path; otherwise the file is looked up without regard to case
  // under the folder's custom section.
  const wxString folder = g_App.GetProtocolFolder(remoteType);
  if (folder.empty()) return wxString();
  return platform::FindPathNoCase(
      platform::JoinPath(platform::JoinPath(folder, projectfile::section::kCustom), kParamFileName));
}

bool COtherParamFile::Read(int number, stOtherParam& out) const {
  const wxString section = wxString::Format("P%d", number);
  const wxString name = platform::ReadProfileString(m_path, section, "Name", "");
  // A section without a Name counts as absent: false comes back and out is left as it was.
  if (name.empty()) return false;
  // out is reset first so nothing from an earlier read survives; missing Min and Max keys read as
  // 0.
  out = stOtherParam();
  out.name = name;
  out.minimum = platform::ReadProfileInt(m_path, section, "Min", 0);
  out.maximum = platform::ReadProfileInt(m_path, section, "Max", 0);
  out.format = platform::ReadProfileString(m_path, section, "Format", "");
  out.templ = platform::ReadProfileString(m_path, section, "Template", "");
  out.defaultText = platform::ReadProfileString(m_path, section, "Default", "");
  const wxString mask = platform::ReadProfileString(m_path, section, "Mask", "");
  // No Mask key gives 0, which publishing treats as a plain value.
  out.mask = mask.empty() ? 0 : ParseNumber(mask);
  return true;
}

wxString COtherParamFile::FormatTemplatePath(int scheme) const {
  // Scheme 0 is ParameterSetting_1.ini in the "Mode" folder beside the parameter file; a negative
  // scheme or no parameter file gives an empty path.
  if (m_path.empty() || scheme < 0) return wxString();
  const wxString folder = platform::JoinPath(wxFileName(m_path).GetPath(), "Mode");
  return platform::FindPathNoCase(
      platform::JoinPath(folder, wxString::Format("ParameterSetting_%d.ini", scheme + 1)));
}

// --- Inputs.

bool stValueInput::InRange() const {
  // Unchecked or empty inputs pass here; ValidateInputs refuses empty inputs that are enabled and
  // shown by itself.
  if (!valueCheck || text.empty()) return true;
  const double value = DecimalReal(text);
  // Each bound has DBL_EPSILON of slack: e.g. a range of 0 to 99 accepts exactly 99 and refuses
  // 99.5.
  return value >= minimum - DBL_EPSILON && value <= maximum + DBL_EPSILON;
}

bool stValueInput::SetRange(double low, double high) {
  // The range must span more than DBL_EPSILON; e.g. 5 to 5, or a reversed range, is refused and
  // the old range stays.
  if (!(high - low > DBL_EPSILON)) return false;
  minimum = low;
  maximum = high;
  return true;
}

void stValueInput::Remark() {
  // An emptied input keeps the refusal mark that OnEditChanged gave it.
  if (emptied && text.empty()) return;
  mark = InRange() ? kUnmarked : kOutOfRange;
}

wxString stValueInput::TipText() const {
  // Without a range from the parameter file, the tip is the language key itself.
  if (!definitionTip) return tipKey;
  return platform::FormatText("%s:%ld,%s:%ld", GetLangText("IDS_MAX_VALUE"), tipMaximum,
                              GetLangText("IDS_MIN_VALUE"), tipMinimum);
}

// --- The model.

COtherSettingsModel::COtherSettingsModel(CDocManage& doc) : m_doc(doc) {
  // Toggle i gets field kToggleFields[i], the index Toggle() finds, so the lookup depends on this
  // order.
  for (std::size_t i = 0; i < kToggleFields.size(); ++i) m_toggles[i].field = kToggleFields[i];
  ResetInputs();
}

// Input and Toggle look fields up in their own table, whose order matches m_inputs and m_toggles.
stValueInput& COtherSettingsModel::Input(Field field) { return m_inputs[IndexOf(kInputFields, field)]; }
const stValueInput& COtherSettingsModel::Input(Field field) const {
  return m_inputs[IndexOf(kInputFields, field)];
}
stToggle& COtherSettingsModel::Toggle(Field field) { return m_toggles[IndexOf(kToggleFields, field)]; }
const stToggle& COtherSettingsModel::Toggle(Field field) const {
  return m_toggles[IndexOf(kToggleFields, field)];
}

void COtherSettingsModel::ResetInputs() {
  // Indexed by i % 3, which fits because the first six input fields are the unit inputs in low,
  // high, initial order: e.g. i 4 is kUnit1High and gets "IDS_HIGH_RANGE". The voltage inputs get
  // their own key.
  const char* const tips[] = {"IDS_LOW_RANGE", "IDS_HIGH_RANGE", "IDS_INIT_RANGE"};
  for (std::size_t i = 0; i < kInputFields.size(); ++i) {
    stValueInput& input = m_inputs[i];
    // The shown state survives the reset; ShowLcdStandardControls sets it separately.
    const bool shown = input.shown;
    input = stValueInput();
    input.field = kInputFields[i];
    input.shown = shown;
    input.valueCheck = true;
    input.tipEnabled = true;
    if (VoltageIndex(input.field) >= 0) {
      input.maskFormat = "DCD";
      input.maskTemplate = "_._";
      input.tipKey = "IDS_VOLTAGE_RANGE";
    } else {
      input.maskFormat = "DD";
      input.maskTemplate = "__";
      input.tipKey = tips[i % 3];
      // Unit inputs start with the stored limit; voltage inputs start empty.
      input.text = wxString::Format("%u", UnitField(Settings(), input.field));
    }
  }
  ApplyRanges();
}

void COtherSettingsModel::ApplyRanges() {
  const stOtherSettings& s = Settings();
  // Ranges come from the stored limits, not the texts: e.g. low 2 and high 9 give the low input
  // kUnitLowest to 9, the high input 2 to kUnitHighest and the initial input 2 to 9.
  const std::uint32_t limits[2][3] = {{s.Unit0Low, s.Unit0High, s.Unit0Init},
                                      {s.Unit1Low, s.Unit1High, s.Unit1Init}};
  for (int unit = 0; unit < 2; ++unit) {
    const double low = limits[unit][0];
    const double high = limits[unit][1];
    Input(kUnitInputs[unit][0]).SetRange(kUnitLowest, high);
    Input(kUnitInputs[unit][1]).SetRange(low, kUnitHighest);
    // When low equals high, SetRange refuses the initial range and the previous one stays.
    Input(kUnitInputs[unit][2]).SetRange(low, high);
  }
  for (Field field : kVoltageInputs) Input(field).SetRange(kVoltsLowest, kVoltsHighest);
}

// --- Loading and saving.

void COtherSettingsModel::LoadFromProject(const wxString& paramFile) {
  // The order matters: file and list first, then defaults and masks from the file, then the shown
  // state, then the stored values, and last RefreshControls, which writes the settings back into
  // the inputs and boxes.
  m_params = COtherParamFile(paramFile);
  m_list = BuildParameterList(m_doc.RemoteType);
  ResetInputs();
  ConfigureInputs();
  ShowLcdStandardControls(IsLcdStandardRemote(m_doc.RemoteType));
  // With a format template the values come from its scheme file, read as a plain profile;
  // otherwise they come from the project file.
  if (m_doc.UseFormatTemplate()) {
    ReadValues(m_params.FormatTemplatePath(m_doc.FormatIndex), true);
  } else {
    ReadValues(m_doc.GetProjectFilePath(), false);
  }
  RefreshControls();
}

// Each input from the section of its own position in the list, so that its
// limits, mask and default come with the Name it is saved and published under.
void COtherSettingsModel::ConfigureInputs() {
  for (std::size_t n = 0; n < m_list.size(); ++n) {
    if (IsInputField(m_list[n])) ConfigureInput(static_cast<int>(n), Input(m_list[n]));
  }
}

void COtherSettingsModel::ConfigureInput(int number, stValueInput& input) {
  stOtherParam param;
  // Without a section the input keeps what ResetInputs gave it.
  if (!m_params.Read(number, param)) return;
  // For unit inputs, RefreshControls later replaces this default with the stored limit.
  input.text = param.defaultText;
  // The mask changes only when both format and template are given.
  if (!param.format.empty() && !param.templ.empty()) {
    input.maskFormat = param.format;
    input.maskTemplate = param.templ;
  }
  // Only Max above Min turns on the range tip and sets the range; e.g. missing keys, read as 0 and
  // 0, leave the range from ApplyRanges.
  if (param.maximum > param.minimum) {
    input.definitionTip = true;
    input.tipMinimum = param.minimum;
    input.tipMaximum = param.maximum;
    input.tipEnabled = true;
    input.SetRange(param.minimum, param.maximum);
    input.valueCheck = true;
  }
}

bool COtherSettingsModel::ReadValues(const wxString& file, bool fromTemplate) {
  for (std::size_t n = 0; n < m_list.size(); ++n) {
    stOtherParam param;
    // A missing Name ends the read with false; the values before it are already stored.
    if (!m_params.Read(static_cast<int>(n), param)) return false;
    const wxString text =
        fromTemplate ? platform::ReadProfileString(file, projectfile::section::kCustom, param.name, "")
                     : CProjectFile(file).ReadText(projectfile::section::kCustom, param.name);
    // An empty or absent value leaves the setting as it was.
    if (!text.empty()) SetValue(m_list[n], text, file, param.name, fromTemplate);
  }
  return true;
}

void COtherSettingsModel::SetValue(Field field, const wxString& text, const wxString& file,
                                   const wxString& key, bool fromTemplate) {
  stOtherSettings& s = Settings();
  // Values go into the settings, not the controls; RefreshControls shows them afterwards.
  if (IsUnitInput(field)) {
    UnitField(s, field) = ParseNumber(text);
  } else if (VoltageIndex(field) >= 0) {
    s.LevelVolts[VoltageIndex(field)] = DecimalReal(text);
  } else if (field == Field::kSubOscillator) {
    // A template holds an integer; a project holds a decimal that is truncated, e.g. "1.0" gives
    // 1.
    const long index =
        fromTemplate ? static_cast<long>(ParseNumber(text)) : static_cast<long>(DecimalReal(text));
    // An index outside the list is no entry of it: noted, and the setting kept.
    if (readlimits::IsChoice(index, static_cast<int>(kSubOscillators.size()), file,
                             projectfile::section::kCustom, key))
      s.SubOscillator = static_cast<int>(index);
  } else if (field == Field::k12Hour) {
    // Any nonzero number counts as 1, so "2" selects 12 hours.
    s.Clock12Hour = ParseNumber(text) != 0 ? 1 : 0;
  } else if (field == Field::kRType) {
    // The 24-hour and C-type radios have no flag of their own: FlagOf gives null for them, so
    // their values are ignored.
    s.LcdRType = ParseNumber(text) != 0 ? 1 : 0;
  } else if (std::int32_t* flag = FlagOf(s, field)) {
    *flag = ParseNumber(text) != 0 ? 1 : 0;
  }
}

wxString COtherSettingsModel::ValueText(Field field) const {
  if (IsInputField(field)) return Input(field).text;
  // The sub-oscillator is saved and published as its list index.
  if (field == Field::kSubOscillator) return wxString::Format("%d", m_subOscillator.selection);
  // Any other field is a toggle; each radio of a pair saves its own state.
  return Toggle(field).checked ? "1" : "0";
}

std::vector<std::pair<wxString, wxString>> COtherSettingsModel::SavedValues() const {
  std::vector<std::pair<wxString, wxString>> values;
  for (std::size_t n = 0; n < m_list.size(); ++n) {
    stOtherParam param;
    // A missing Name cuts the list short, which SaveToProject reports.
    if (!m_params.Read(static_cast<int>(n), param)) break;
    values.emplace_back(param.name, ValueText(m_list[n]));
  }
  return values;
}

bool COtherSettingsModel::SaveToProject(const wxString& projectFile) const {
  const std::vector<std::pair<wxString, wxString>> values = SavedValues();
  const CProjectFile file(projectFile);
  for (const auto& [name, text] : values) {
    // A failed write stops at once; the values before it stay written.
    if (!file.WriteText(projectfile::section::kCustom, name, text)) return false;
  }
  // Also false when SavedValues stopped early, even though every value it returned was written.
  return values.size() == m_list.size();
}

void COtherSettingsModel::StorePageData() {
  stOtherSettings& s = Settings();
  for (const auto& unit : kUnitInputs) {
    for (Field field : unit) UnitField(s, field) = ParseNumber(Input(field).text);
  }
  for (int i = 0; i < 4; ++i) {
    const wxString& text = Input(kVoltageInputs[i]).text;
    // An empty voltage is stored as -1.0, the value RefreshControls treats as having no text to
    // show.
    s.LevelVolts[i] = text.empty() ? -1.0 : DecimalReal(text);
  }
  // Runs after the limits are stored, so the ranges follow the new limits.
  ApplyRanges();
  // The selection is stored before the flags; each of the five flags below has a target in FlagOf.
  s.SubOscillator = m_subOscillator.selection;
  for (Field field :
       {Field::kVoltageDetect, Field::kShareSegment, Field::kPowerOn, Field::kPowerOff, Field::kClockShow})
    *FlagOf(s, field) = Toggle(field).checked ? 1 : 0;
  for (Field field : kPlainChecks) *FlagOf(s, field) = Toggle(field).checked ? 1 : 0;
  // Each radio pair is stored by its second radio's state alone.
  s.Clock12Hour = Toggle(Field::k12Hour).checked ? 1 : 0;
  s.LcdRType = Toggle(Field::kRType).checked ? 1 : 0;
  KeepKeyPageOptions();
}

void COtherSettingsModel::ShowLcdStandardControls(bool show) {
  m_lcdStandardShown = show;
  for (stValueInput& input : m_inputs) {
    // Only the LCD_Standard fields change; the others keep their shown state.
    if (IsLcdStandardField(input.field)) input.shown = show;
  }
  for (stToggle& toggle : m_toggles) {
    if (IsLcdStandardField(toggle.field)) toggle.shown = show;
  }
  // Hidden controls cannot hold the clock or the shared segments on, so both settings are cleared.
  if (!show) {
    Settings().ShareSegment = 0;
    Settings().ClockShow = 0;
  }
}

// --- Refresh.

void COtherSettingsModel::RefreshControls() {
  stOtherSettings& s = Settings();
  for (const auto& unit : kUnitInputs) {
    for (Field field : unit) Input(field).text = wxString::Format("%u", UnitField(s, field));
  }
  for (int i = 0; i < 4; ++i) {
    // -1.0 marks a voltage with no stored value; that input keeps its text.
    if (CompareDouble(s.LevelVolts[i], -1.0) != 0)
      Input(kVoltageInputs[i]).text = wxString::FromCDouble(s.LevelVolts[i], 1);
  }
  Toggle(Field::kVoltageDetect).checked = s.VoltageDetect != 0;
  ApplyVoltageDetect(s.VoltageDetect != 0);
  ApplyRanges();
  // Ranges are set before the marks, so each mark follows the current range.
  MarkUnitInputs();
  RefreshVoltageDetection();
  // Taken after the marks and the detection state, since ValuesValid checks voltages only while
  // detection is on.
  m_doc.PageValuesValid = ValuesValid();
  RefreshClock();
  for (Field field : kPlainChecks) Toggle(field).checked = *FlagOf(s, field) != 0;
  RefreshSubOscillator();
  // The sub-oscillator rule runs the clock rule again, which starts at 24
  // hours: the stored format is shown once more.
  ShowClockFormat();
  KeepKeyPageOptions();
}

void COtherSettingsModel::MarkUnitInputs() {
  for (const auto& unit : kUnitInputs) {
    for (Field field : unit) Input(field).Remark();
  }
}

void COtherSettingsModel::RefreshVoltageDetection() {
  stOtherSettings& s = Settings();
  stToggle& detect = Toggle(Field::kVoltageDetect);
  if (HasVoltageDetection(m_doc.GetMcuName())) {
    detect.enabled = true;
    detect.checked = s.VoltageDetect != 0;
    ApplyVoltageLevels(s.VoltageDetect != 0);
    return;
  }
  // A chip without detection publishes none either.
  detect.enabled = false;
  detect.checked = false;
  s.VoltageDetect = 0;
  for (int i = 0; i < 4; ++i) {
    stToggle& level = Toggle(kLevelChecks[i]);
    level.checked = false;
    level.enabled = false;
    stValueInput& volts = Input(kVoltageInputs[i]);
    volts.enabled = false;
    volts.text.clear();
    s.LevelOn[i] = 0;
  }
}

// Unit inputs in the order upper, lower, initial limit of each unit; the
// voltages while detection is on. The first refusal ends it.
bool COtherSettingsModel::ValuesValid() const {
  for (const auto& unit : kUnitInputs) {
    // Each unit's high, low and initial inputs are checked in that order.
    for (Field field : {unit[1], unit[0], unit[2]}) {
      if (!Input(field).InRange()) return false;
    }
  }
  const stOtherSettings& s = m_doc.OtherSettings;
  // Unless the chip has detection and it is on, the voltages are not checked.
  if (!HasVoltageDetection(m_doc.GetMcuName()) || !s.VoltageDetect) return true;
  return std::all_of(std::begin(kVoltageInputs), std::end(kVoltageInputs),
                     [this](Field field) { return Input(field).InRange(); });
}

void COtherSettingsModel::RefreshClock() {
  const stOtherSettings& s = Settings();
  Toggle(Field::kShareSegment).checked = s.ShareSegment != 0;
  Toggle(Field::kPowerOn).checked = s.ShowAtPowerOn != 0;
  Toggle(Field::kPowerOff).checked = s.ShowAtPowerOff != 0;
  // Runs before the clock box is set, so power-on is cleared when segments are shared.
  ApplyShareSegment(s.ShareSegment != 0);
  Toggle(Field::kClockShow).checked = s.ClockShow != 0;
  // ApplyClockShow reads the box just set and fixes the power boxes and the format radios.
  ApplyClockShow();
  ShowClockFormat();
  Toggle(Field::kCType).checked = s.LcdRType == 0;
  Toggle(Field::kRType).checked = s.LcdRType != 0;
}

void COtherSettingsModel::ShowClockFormat() {
  const stOtherSettings& s = Settings();
  // With the clock off the radios stay as ApplyClockShow left them: cleared and disabled.
  if (!s.ClockShow) return;
  Toggle(Field::k24Hour).checked = s.Clock12Hour == 0;
  Toggle(Field::k12Hour).checked = s.Clock12Hour != 0;
}

void COtherSettingsModel::RefreshSubOscillator() {
  // A fixed crystal forces selection 1 and locks the list whatever the settings hold;
  // ApplySubOscillator then stores that selection.
  if (HasFixedCrystal(m_doc.GetMcuName())) {
    m_subOscillator.selection = 1;
    m_subOscillator.enabled = false;
  } else {
    m_subOscillator.selection = Settings().SubOscillator;
    m_subOscillator.enabled = true;
  }
  ApplySubOscillator();
}

// --- The user's input.

void COtherSettingsModel::OnEditChanged(Field field, const wxString& text, bool ok) {
  if (!IsInputField(field)) return;
  stValueInput& input = Input(field);
  input.text = text;
  // An emptied value is refused at once and stores nothing; an emptied lower
  // limit counts as 0.
  input.emptied = text.empty() && field != Field::kUnit0Low && field != Field::kUnit1Low;
  // ok is the edit's own acceptance; an emptied input is marked in any case.
  input.mark = ok && !input.emptied ? kUnmarked : kOutOfRange;
  if (input.emptied) {
    KeepKeyPageOptions();
    return;
  }
  if (VoltageIndex(field) >= 0) {
    // A voltage is stored only when accepted; a refused one leaves the last accepted value in the
    // settings.
    if (ok) {
      Settings().LevelVolts[VoltageIndex(field)] = DecimalReal(text);
      input.Remark();
    }
  } else {
    // A unit input not in unit 1 is in unit 0; its position gives 0 low, 1 high, 2 initial.
    const int unit = PositionIn(kUnitInputs[1], field) >= 0 ? 1 : 0;
    OnUnitChanged(unit, PositionIn(kUnitInputs[unit], field), ParseNumber(text), ok);
  }
  KeepKeyPageOptions();
}

// A lower limit is stored even when refused; the other limits only when in range.
void COtherSettingsModel::OnUnitChanged(int unit, int field, std::uint32_t value, bool ok) {
  stOtherSettings& s = Settings();
  std::uint32_t& low = unit == 0 ? s.Unit0Low : s.Unit1Low;
  std::uint32_t& high = unit == 0 ? s.Unit0High : s.Unit1High;
  std::uint32_t& init = unit == 0 ? s.Unit0Init : s.Unit1Init;
  stValueInput& lowInput = Input(kUnitInputs[unit][0]);
  stValueInput& highInput = Input(kUnitInputs[unit][1]);
  stValueInput& initInput = Input(kUnitInputs[unit][2]);
  switch (field) {
    case 0:
      if (ok) {
        // A new low narrows the high and initial ranges: e.g. high 9 and new low 3 give the high
        // input 3 to kUnitHighest and the initial input 3 to 9, and both are marked again.
        highInput.SetRange(value, kUnitHighest);
        initInput.SetRange(value, high);
        highInput.Remark();
        initInput.Remark();
      }
      low = value;
      break;
    case 1:
      if (ok) {
        // A new high narrows the low and initial ranges the same way, with the initial range
        // starting at the stored low.
        lowInput.SetRange(kUnitLowest, value);
        initInput.SetRange(low, value);
        lowInput.Remark();
        initInput.Remark();
        high = value;
      }
      break;
    default:
      if (ok) init = value;
      break;
  }
}

void COtherSettingsModel::ClickVoltageDetect(bool checked) {
  Toggle(Field::kVoltageDetect).checked = checked;
  // Clicking to the stored state only sets the box.
  if (checked == (Settings().VoltageDetect != 0)) return;
  ApplyVoltageDetect(checked);
  Settings().VoltageDetect = checked ? 1 : 0;
  KeepKeyPageOptions();
}

void COtherSettingsModel::ClickLevel(Field level, bool checked) {
  const int index = LevelIndex(level);
  if (index < 0) return;
  Toggle(level).checked = checked;
  Input(kVoltageInputs[index]).enabled = checked;
}

void COtherSettingsModel::ClickClockShow(bool checked) {
  Toggle(Field::kClockShow).checked = checked;
  // ApplyClockShow then reads the box and writes ClockShow itself.
  if (checked == (Settings().ClockShow != 0)) return;
  ApplyClockShow();
  KeepKeyPageOptions();
}

void COtherSettingsModel::ClickClockFormat(Field radio) {
  // Clock12Hour is 1 only for the 12-hour radio; a field that is neither radio clears both.
  Toggle(Field::k24Hour).checked = radio == Field::k24Hour;
  Toggle(Field::k12Hour).checked = radio == Field::k12Hour;
  Settings().Clock12Hour = radio == Field::k12Hour ? 1 : 0;
}

void COtherSettingsModel::ClickLcdType(Field radio) {
  // LcdRType is 1 only for the R-type radio; a field that is neither radio clears both.
  Toggle(Field::kCType).checked = radio == Field::kCType;
  Toggle(Field::kRType).checked = radio == Field::kRType;
  Settings().LcdRType = radio == Field::kRType ? 1 : 0;
  KeepKeyPageOptions();
}

void COtherSettingsModel::ClickShareSegment(bool checked) {
  Toggle(Field::kShareSegment).checked = checked;
  Settings().ShareSegment = checked ? 1 : 0;
  ApplyShareSegment(checked);
}

bool COtherSettingsModel::ClickPowerBox(Field field, bool checked) {
  if (field != Field::kPowerOn && field != Field::kPowerOff) return false;
  const Field other = field == Field::kPowerOn ? Field::kPowerOff : Field::kPowerOn;
  stToggle& box = Toggle(field);
  // The last checked of the two cannot be cleared: the box is checked again, false comes back and
  // the setting is kept.
  if (!checked && !Toggle(other).checked) {
    box.checked = true;
    return false;
  }
  box.checked = checked;
  *FlagOf(Settings(), field) = checked ? 1 : 0;
  return true;
}

void COtherSettingsModel::ClickPlainCheck(Field field, bool checked) {
  std::int32_t* flag = FlagOf(Settings(), field);
  if (!IsPlainCheck(field) || !flag) return;
  Toggle(field).checked = checked;
  *flag = checked ? 1 : 0;
}

void COtherSettingsModel::SelectSubOscillator(int index) {
  // An index outside the list is ignored.
  if (index < 0 || index >= static_cast<int>(kSubOscillators.size())) return;
  m_subOscillator.selection = index;
  ApplySubOscillator();
  KeepKeyPageOptions();
}

void COtherSettingsModel::SwitchClockOff() {
  Toggle(Field::kClockShow).checked = false;
  ApplyClockShow();
  KeepKeyPageOptions();
}

// --- The rules between the boxes.

// Levels 0 and 1 follow detection and cannot be cleared; levels 2 and 3 keep
// the document's choice while detection is on.
void COtherSettingsModel::ApplyVoltageLevels(bool on) {
  const stOtherSettings& s = Settings();
  for (int i = 0; i < 4; ++i) {
    stToggle& level = Toggle(kLevelChecks[i]);
    // Levels 0 and 1 always count as chosen; 2 and 3 follow LevelOn. E.g. with detection on and
    // LevelOn[2] 0, level 2 is unchecked but enabled, and its voltage input is disabled.
    const bool chosen = i < 2 || s.LevelOn[i] != 0;
    level.checked = on && chosen;
    level.enabled = on && i >= 2;
    Input(kVoltageInputs[i]).enabled = on && chosen;
  }
}

void COtherSettingsModel::ApplyVoltageDetect(bool on) {
  if (on) {
    ApplyVoltageLevels(true);
    return;
  }
  // Detection off clears each level box, voltage text and mark, but leaves LevelOn and LevelVolts
  // in the settings.
  for (int i = 0; i < 4; ++i) {
    stToggle& level = Toggle(kLevelChecks[i]);
    level.enabled = false;
    level.checked = false;
    stValueInput& volts = Input(kVoltageInputs[i]);
    volts.enabled = false;
    volts.text.clear();
    volts.mark.clear();
  }
}

void COtherSettingsModel::ApplyClockShow() {
  stOtherSettings& s = Settings();
  stToggle& hour24 = Toggle(Field::k24Hour);
  stToggle& hour12 = Toggle(Field::k12Hour);
  stToggle& powerOn = Toggle(Field::kPowerOn);
  stToggle& powerOff = Toggle(Field::kPowerOff);
  // The box, not the stored ClockShow, decides; callers set or clear it first.
  if (!Toggle(Field::kClockShow).checked) {
    for (stToggle* toggle : {&hour24, &hour12, &powerOn, &powerOff}) {
      toggle->checked = false;
      toggle->enabled = false;
    }
    s.ClockShow = s.ShowAtPowerOn = s.ShowAtPowerOff = 0;
    return;
  }
  // Turning the clock on resets the format to 24 hours, which is why RefreshControls shows the
  // stored format again afterwards.
  hour24.checked = true;
  hour12.checked = false;
  hour24.enabled = hour12.enabled = true;
  // With segments shared, power-on stays as ApplyShareSegment left it, and power-off is forced on
  // and locked.
  if (!s.ShareSegment) {
    powerOn.enabled = true;
    powerOn.checked = true;
    s.ShowAtPowerOn = 1;
    powerOff.enabled = true;
  } else {
    powerOff.enabled = false;
  }
  powerOff.checked = true;
  s.ShowAtPowerOff = 1;
  s.ClockShow = 1;
}

// Shared segments leave the clock only the time the power is off.
void COtherSettingsModel::ApplyShareSegment(bool share) {
  stOtherSettings& s = Settings();
  stToggle& powerOn = Toggle(Field::kPowerOn);
  stToggle& powerOff = Toggle(Field::kPowerOff);
  if (share) {
    powerOn.checked = false;
    powerOn.enabled = false;
    s.ShowAtPowerOn = 0;
    // With the clock off the power-off box is left as it is.
    if (s.ClockShow) {
      powerOff.checked = true;
      powerOff.enabled = false;
      s.ShowAtPowerOff = 1;
    }
  } else if (s.ClockShow) {
    powerOn.enabled = powerOff.enabled = true;
  }
  // The page's callback is told on every call, even when nothing changed.
  SendShareSegment(share);
}

// The clock needs the crystal: "LIRC" takes the clock and the shared segments away.
void COtherSettingsModel::ApplySubOscillator() {
  stOtherSettings& s = Settings();
  s.SubOscillator = m_subOscillator.selection;
  stToggle& clock = Toggle(Field::kClockShow);
  stToggle& share = Toggle(Field::kShareSegment);
  // With the crystal, the shared segments are applied before the clock so the power boxes follow
  // both.
  if (s.SubOscillator != 0) {
    clock.enabled = true;
    share.enabled = true;
    ApplyShareSegment(s.ShareSegment != 0);
    ApplyClockShow();
    return;
  }
  // Clearing the clock box first makes ApplyClockShow below take its off branch and zero the clock
  // settings.
  clock.checked = false;
  clock.enabled = false;
  if (share.checked) {
    share.checked = false;
    s.ShareSegment = 0;
    if (s.ClockShow) Toggle(Field::kPowerOn).enabled = Toggle(Field::kPowerOff).enabled = true;
    SendShareSegment(false);
  }
  share.enabled = false;
  ApplyClockShow();
}

void COtherSettingsModel::SendShareSegment(bool share) {
  // With no callback set, nobody is told.
  if (onShareSegment) onShareSegment(share);
}

void COtherSettingsModel::KeepKeyPageOptions() {
  const stOtherSettings& s = Settings();
  // TimerOption copies the clock flag; CrystalOption is 1 for any sub-oscillator but the first.
  m_doc.TimerOption = s.ClockShow;
  m_doc.CrystalOption = s.SubOscillator != 0 ? 1 : 0;
  // LcdOption is 1 for the C type and 0 for the R type.
  m_doc.LcdOption = static_cast<std::uint8_t>(1 - (s.LcdRType != 0 ? 1 : 0));
}

}  // namespace othersettings
