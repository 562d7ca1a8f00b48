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
#include "lcd/OtherParameterList.h"
#include "platform/Format.h"
#include "platform/Paths.h"
#include "platform/Profile.h"

#include <wx/filename.h>

#include <algorithm>
#include <cfloat>
#include <iterator>

namespace othersettings {

namespace {

constexpr char kParamFileName[] = "other.ini";
constexpr char kUnmarked[] = "";
constexpr char kOutOfRange[] = "*";

template <std::size_t N>
std::size_t IndexOf(const std::array<int, N>& ids, int id) {
  return static_cast<std::size_t>(std::find(ids.begin(), ids.end(), id) - ids.begin());
}

// The unit inputs by unit and field: 0 low, 1 high, 2 initial.
constexpr int kUnitInputs[2][3] = {{kLowEditId, kHighEditId, kInitEditId},
                                   {kLow2EditId, kHigh2EditId, kInit2EditId}};
constexpr int kLevelChecks[4] = {kLevel0CheckId, kLevel1CheckId, kLevel2CheckId, kLevel3CheckId};
constexpr int kVoltageInputs[4] = {kVoltage0EditId, kVoltage1EditId, kVoltage2EditId, kVoltage3EditId};

bool IsUnitInput(int id) { return id >= kLowEditId && id <= kInit2EditId && IsInputId(id); }
bool IsVoltageInput(int id) { return id >= kVoltage0EditId && id <= kVoltage3EditId; }

std::uint32_t& UnitField(stOtherSettings& settings, int id) {
  switch (id) {
    case kLowEditId: return settings.Unit0Low;
    case kHighEditId: return settings.Unit0High;
    case kInitEditId: return settings.Unit0Init;
    case kLow2EditId: return settings.Unit1Low;
    case kHigh2EditId: return settings.Unit1High;
    default: return settings.Unit1Init;
  }
}

// The document flag a box stands for; null for the radios of two values.
std::int32_t* ToggleField(stOtherSettings& settings, int id) {
  switch (id) {
    case kVoltageDetectId: return &settings.VoltageDetect;
    case kShareSegCheckId: return &settings.ShareSegment;
    case kPowerOnCheckId: return &settings.ShowAtPowerOn;
    case kPowerOffCheckId: return &settings.ShowAtPowerOff;
    case kClockShowCheckId: return &settings.ClockShow;
    default:
      if (id >= kLevel0CheckId && id <= kLevel3CheckId) return &settings.LevelOn[id - kLevel0CheckId];
      return nullptr;
  }
}

}  // namespace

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

bool IsInputId(int id) { return IndexOf(kInputIds, id) < kInputIds.size(); }
bool IsToggleId(int id) { return IndexOf(kToggleIds, id) < kToggleIds.size(); }

bool IsLcdStandardControl(int id) {
  return (id >= kClockShowCheckId && id <= kRTypeRadioId) ||
         (id >= kPowerOnCheckId && id <= kClockShowLabelId) || id == kShareSegCheckId ||
         (id >= kLow2EditId && id <= kInit2LabelId);
}

std::vector<int> BuildParameterList(int remoteType) {
  if (IsLcdStandardRemote(remoteType))
    return {std::begin(kLcdStandardParameters), std::end(kLcdStandardParameters)};
  return {std::begin(kLcdSimpleParameters), std::end(kLcdSimpleParameters)};
}

bool HasVoltageDetection(const wxString& mcu) { return ReadChipRules(mcu).voltageDetection; }
bool HasFixedCrystal(const wxString& mcu) { return ReadChipRules(mcu).fixedCrystal; }

// --- The parameter file.

wxString COtherParamFile::PathFor(int remoteType) {
  const wxString folder = g_App.GetProtocolFolder(remoteType);
  if (folder.empty()) return wxString();
  return platform::FindPathNoCase(
      platform::JoinPath(platform::JoinPath(folder, projectfile::section::kCustom), kParamFileName));
}

bool COtherParamFile::Read(int number, stOtherParam& out) const {
  const wxString section = wxString::Format("P%d", number);
  const wxString name = platform::ReadProfileString(m_path, section, "Name", "");
  if (name.empty()) return false;
  out = stOtherParam();
  out.name = name;
  out.minimum = platform::ReadProfileInt(m_path, section, "Min", 0);
  out.maximum = platform::ReadProfileInt(m_path, section, "Max", 0);
  out.format = platform::ReadProfileString(m_path, section, "Format", "");
  out.templ = platform::ReadProfileString(m_path, section, "Template", "");
  out.defaultText = platform::ReadProfileString(m_path, section, "Default", "");
  const wxString mask = platform::ReadProfileString(m_path, section, "Mask", "");
  out.mask = mask.empty() ? 0 : ParseNumber(mask);
  return true;
}

wxString COtherParamFile::FormatTemplatePath(int scheme) const {
  if (m_path.empty() || scheme < 0) return wxString();
  const wxString folder = platform::JoinPath(wxFileName(m_path).GetPath(), "Mode");
  return platform::FindPathNoCase(
      platform::JoinPath(folder, wxString::Format("ParameterSetting_%d.ini", scheme + 1)));
}

// --- Inputs.

bool stValueInput::InRange() const {
  if (!valueCheck || text.empty()) return true;
  const double value = DecimalReal(text);
  return value >= minimum - DBL_EPSILON && value <= maximum + DBL_EPSILON;
}

bool stValueInput::SetRange(double low, double high) {
  if (!(high - low > DBL_EPSILON)) return false;
  minimum = low;
  maximum = high;
  return true;
}

void stValueInput::Remark() {
  if (emptied && text.empty()) return;
  mark = InRange() ? kUnmarked : kOutOfRange;
}

wxString stValueInput::TipText() const {
  if (!definitionTip) return tipKey;
  return platform::FormatText("%s:%ld,%s:%ld", GetLangText("IDS_MAX_VALUE"), tipMaximum,
                              GetLangText("IDS_MIN_VALUE"), tipMinimum);
}

// --- The model.

COtherSettingsModel::COtherSettingsModel(CDocManage& doc) : m_doc(doc) {
  for (std::size_t i = 0; i < kToggleIds.size(); ++i) m_toggles[i].id = kToggleIds[i];
  ResetInputs();
}

stValueInput& COtherSettingsModel::Input(int id) { return m_inputs[IndexOf(kInputIds, id)]; }
const stValueInput& COtherSettingsModel::Input(int id) const { return m_inputs[IndexOf(kInputIds, id)]; }
stToggle& COtherSettingsModel::Toggle(int id) { return m_toggles[IndexOf(kToggleIds, id)]; }
const stToggle& COtherSettingsModel::Toggle(int id) const { return m_toggles[IndexOf(kToggleIds, id)]; }

void COtherSettingsModel::ResetInputs() {
  const char* const tips[] = {"IDS_LOW_RANGE", "IDS_HIGH_RANGE", "IDS_INIT_RANGE"};
  for (std::size_t i = 0; i < kInputIds.size(); ++i) {
    stValueInput& input = m_inputs[i];
    const bool shown = input.shown;
    input = stValueInput();
    input.id = kInputIds[i];
    input.shown = shown;
    input.valueCheck = true;
    input.tipEnabled = true;
    if (IsVoltageInput(input.id)) {
      input.maskFormat = "DCD";
      input.maskTemplate = "_._";
      input.tipKey = "IDS_VOLTAGE_RANGE";
    } else {
      input.maskFormat = "DD";
      input.maskTemplate = "__";
      input.tipKey = tips[i % 3];
      input.text = wxString::Format("%u", UnitField(Settings(), input.id));
    }
  }
  ApplyRanges();
}

void COtherSettingsModel::ApplyRanges() {
  const stOtherSettings& s = Settings();
  const std::uint32_t limits[2][3] = {{s.Unit0Low, s.Unit0High, s.Unit0Init},
                                      {s.Unit1Low, s.Unit1High, s.Unit1Init}};
  for (int unit = 0; unit < 2; ++unit) {
    const double low = limits[unit][0];
    const double high = limits[unit][1];
    Input(kUnitInputs[unit][0]).SetRange(kUnitLowest, high);
    Input(kUnitInputs[unit][1]).SetRange(low, kUnitHighest);
    Input(kUnitInputs[unit][2]).SetRange(low, high);
  }
  for (int id : kVoltageInputs) Input(id).SetRange(kVoltsLowest, kVoltsHighest);
}

// --- Loading and saving.

void COtherSettingsModel::LoadFromProject(const wxString& paramFile) {
  m_params = COtherParamFile(paramFile);
  m_list = BuildParameterList(m_doc.RemoteType);
  ResetInputs();
  ConfigureInputs();
  ShowLcdStandardControls(IsLcdStandardRemote(m_doc.RemoteType));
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
    if (IsInputId(m_list[n])) ConfigureInput(static_cast<int>(n), Input(m_list[n]));
  }
}

void COtherSettingsModel::ConfigureInput(int number, stValueInput& input) {
  stOtherParam param;
  if (!m_params.Read(number, param)) return;
  input.text = param.defaultText;
  if (!param.format.empty() && !param.templ.empty()) {
    input.maskFormat = param.format;
    input.maskTemplate = param.templ;
  }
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
    if (!m_params.Read(static_cast<int>(n), param)) return false;
    const wxString text =
        fromTemplate ? platform::ReadProfileString(file, projectfile::section::kCustom, param.name, "")
                     : CProjectFile(file).ReadText(projectfile::section::kCustom, param.name);
    if (!text.empty()) SetValue(m_list[n], text, file, param.name, fromTemplate);
  }
  return true;
}

void COtherSettingsModel::SetValue(int id, const wxString& text, const wxString& file, const wxString& key,
                                   bool fromTemplate) {
  stOtherSettings& s = Settings();
  if (IsUnitInput(id)) {
    UnitField(s, id) = ParseNumber(text);
  } else if (IsVoltageInput(id)) {
    s.LevelVolts[id - kVoltage0EditId] = DecimalReal(text);
  } else if (id == kFsubComboId) {
    const long index =
        fromTemplate ? static_cast<long>(ParseNumber(text)) : static_cast<long>(DecimalReal(text));
    // An index outside the list is no entry of it: noted, and the setting kept.
    if (readlimits::IsChoice(index, static_cast<int>(kSubOscillators.size()), file,
                             projectfile::section::kCustom, key))
      s.SubOscillator = static_cast<int>(index);
  } else if (id == k12HourRadioId) {
    s.Clock12Hour = ParseNumber(text) != 0 ? 1 : 0;
  } else if (id == kRTypeRadioId) {
    s.LcdRType = ParseNumber(text) != 0 ? 1 : 0;
  } else if (std::int32_t* flag = ToggleField(s, id)) {
    *flag = ParseNumber(text) != 0 ? 1 : 0;
  }
}

wxString COtherSettingsModel::ValueText(int id) const {
  if (IsInputId(id)) return Input(id).text;
  if (id == kFsubComboId) return wxString::Format("%d", m_subOscillator.selection);
  return Toggle(id).checked ? "1" : "0";
}

bool COtherSettingsModel::SaveToProject(const wxString& projectFile) const {
  const CProjectFile file(projectFile);
  for (std::size_t n = 0; n < m_list.size(); ++n) {
    stOtherParam param;
    if (!m_params.Read(static_cast<int>(n), param)) return false;
    if (!file.WriteText(projectfile::section::kCustom, param.name, ValueText(m_list[n]))) return false;
  }
  return true;
}

void COtherSettingsModel::StorePageData() {
  stOtherSettings& s = Settings();
  for (const auto& unit : kUnitInputs) {
    for (int id : unit) UnitField(s, id) = ParseNumber(Input(id).text);
  }
  for (int i = 0; i < 4; ++i) {
    const wxString& text = Input(kVoltageInputs[i]).text;
    s.LevelVolts[i] = text.empty() ? -1.0 : DecimalReal(text);
  }
  ApplyRanges();
  s.SubOscillator = m_subOscillator.selection;
  for (int id : {kVoltageDetectId, kShareSegCheckId, kPowerOnCheckId, kPowerOffCheckId, kClockShowCheckId})
    *ToggleField(s, id) = Toggle(id).checked ? 1 : 0;
  s.Clock12Hour = Toggle(k12HourRadioId).checked ? 1 : 0;
  s.LcdRType = Toggle(kRTypeRadioId).checked ? 1 : 0;
  KeepKeyPageOptions();
}

void COtherSettingsModel::ShowLcdStandardControls(bool show) {
  m_lcdStandardShown = show;
  for (stValueInput& input : m_inputs) {
    if (IsLcdStandardControl(input.id)) input.shown = show;
  }
  for (stToggle& toggle : m_toggles) {
    if (IsLcdStandardControl(toggle.id)) toggle.shown = show;
  }
  if (!show) {
    Settings().ShareSegment = 0;
    Settings().ClockShow = 0;
  }
}

// --- Refresh.

void COtherSettingsModel::RefreshControls() {
  stOtherSettings& s = Settings();
  for (const auto& unit : kUnitInputs) {
    for (int id : unit) Input(id).text = wxString::Format("%u", UnitField(s, id));
  }
  for (int i = 0; i < 4; ++i) {
    if (CompareDouble(s.LevelVolts[i], -1.0) != 0)
      Input(kVoltageInputs[i]).text = wxString::FromCDouble(s.LevelVolts[i], 1);
  }
  Toggle(kVoltageDetectId).checked = s.VoltageDetect != 0;
  ApplyVoltageDetect(s.VoltageDetect != 0);
  ApplyRanges();
  MarkUnitInputs();
  RefreshVoltageDetection();
  m_doc.PageValuesValid = ValuesValid();
  RefreshClock();
  RefreshSubOscillator();
  // The sub-oscillator rule runs the clock rule again, which starts at 24
  // hours: the stored format is shown once more.
  ShowClockFormat();
  KeepKeyPageOptions();
}

void COtherSettingsModel::MarkUnitInputs() {
  for (const auto& unit : kUnitInputs) {
    for (int id : unit) Input(id).Remark();
  }
}

void COtherSettingsModel::RefreshVoltageDetection() {
  stOtherSettings& s = Settings();
  stToggle& detect = Toggle(kVoltageDetectId);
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
    for (int id : {unit[1], unit[0], unit[2]}) {
      if (!Input(id).InRange()) return false;
    }
  }
  const stOtherSettings& s = m_doc.OtherSettings;
  if (!HasVoltageDetection(m_doc.GetMcuName()) || !s.VoltageDetect) return true;
  return std::all_of(std::begin(kVoltageInputs), std::end(kVoltageInputs),
                     [this](int id) { return Input(id).InRange(); });
}

void COtherSettingsModel::RefreshClock() {
  const stOtherSettings& s = Settings();
  Toggle(kShareSegCheckId).checked = s.ShareSegment != 0;
  Toggle(kPowerOnCheckId).checked = s.ShowAtPowerOn != 0;
  Toggle(kPowerOffCheckId).checked = s.ShowAtPowerOff != 0;
  ApplyShareSegment(s.ShareSegment != 0);
  Toggle(kClockShowCheckId).checked = s.ClockShow != 0;
  ApplyClockShow();
  ShowClockFormat();
  Toggle(kCTypeRadioId).checked = s.LcdRType == 0;
  Toggle(kRTypeRadioId).checked = s.LcdRType != 0;
}

void COtherSettingsModel::ShowClockFormat() {
  const stOtherSettings& s = Settings();
  if (!s.ClockShow) return;
  Toggle(k24HourRadioId).checked = s.Clock12Hour == 0;
  Toggle(k12HourRadioId).checked = s.Clock12Hour != 0;
}

void COtherSettingsModel::RefreshSubOscillator() {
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

void COtherSettingsModel::OnEditChanged(int id, const wxString& text, bool ok) {
  if (!IsInputId(id)) return;
  stValueInput& input = Input(id);
  input.text = text;
  // An emptied value is refused at once and stores nothing; an emptied lower
  // limit counts as 0.
  input.emptied = text.empty() && id != kLowEditId && id != kLow2EditId;
  input.mark = ok && !input.emptied ? kUnmarked : kOutOfRange;
  if (input.emptied) {
    KeepKeyPageOptions();
    return;
  }
  if (IsVoltageInput(id)) {
    if (ok) {
      Settings().LevelVolts[id - kVoltage0EditId] = DecimalReal(text);
      input.Remark();
    }
  } else {
    const int unit = id >= kLow2EditId ? 1 : 0;
    const int field = static_cast<int>(IndexOf(kInputIds, id)) % 3;
    OnUnitChanged(unit, field, ParseNumber(text), ok);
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
        highInput.SetRange(value, kUnitHighest);
        initInput.SetRange(value, high);
        highInput.Remark();
        initInput.Remark();
      }
      low = value;
      break;
    case 1:
      if (ok) {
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
  Toggle(kVoltageDetectId).checked = checked;
  if (checked == (Settings().VoltageDetect != 0)) return;
  ApplyVoltageDetect(checked);
  Settings().VoltageDetect = checked ? 1 : 0;
  KeepKeyPageOptions();
}

void COtherSettingsModel::ClickLevel(int id, bool checked) {
  if (id < kLevel0CheckId || id > kLevel3CheckId) return;
  Toggle(id).checked = checked;
  Input(kVoltageInputs[id - kLevel0CheckId]).enabled = checked;
}

void COtherSettingsModel::ClickClockShow(bool checked) {
  Toggle(kClockShowCheckId).checked = checked;
  if (checked == (Settings().ClockShow != 0)) return;
  ApplyClockShow();
  KeepKeyPageOptions();
}

void COtherSettingsModel::ClickClockFormat(int radioId) {
  Toggle(k24HourRadioId).checked = radioId == k24HourRadioId;
  Toggle(k12HourRadioId).checked = radioId == k12HourRadioId;
  Settings().Clock12Hour = radioId == k12HourRadioId ? 1 : 0;
}

void COtherSettingsModel::ClickLcdType(int radioId) {
  Toggle(kCTypeRadioId).checked = radioId == kCTypeRadioId;
  Toggle(kRTypeRadioId).checked = radioId == kRTypeRadioId;
  Settings().LcdRType = radioId == kRTypeRadioId ? 1 : 0;
  KeepKeyPageOptions();
}

void COtherSettingsModel::ClickShareSegment(bool checked) {
  Toggle(kShareSegCheckId).checked = checked;
  Settings().ShareSegment = checked ? 1 : 0;
  ApplyShareSegment(checked);
}

bool COtherSettingsModel::ClickPowerBox(int id, bool checked) {
  if (id != kPowerOnCheckId && id != kPowerOffCheckId) return false;
  const int other = id == kPowerOnCheckId ? kPowerOffCheckId : kPowerOnCheckId;
  stToggle& box = Toggle(id);
  if (!checked && !Toggle(other).checked) {
    box.checked = true;
    return false;
  }
  box.checked = checked;
  *ToggleField(Settings(), id) = checked ? 1 : 0;
  return true;
}

void COtherSettingsModel::SelectSubOscillator(int index) {
  if (index < 0 || index >= static_cast<int>(kSubOscillators.size())) return;
  m_subOscillator.selection = index;
  ApplySubOscillator();
  KeepKeyPageOptions();
}

void COtherSettingsModel::SwitchClockOff() {
  Toggle(kClockShowCheckId).checked = false;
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
  stToggle& hour24 = Toggle(k24HourRadioId);
  stToggle& hour12 = Toggle(k12HourRadioId);
  stToggle& powerOn = Toggle(kPowerOnCheckId);
  stToggle& powerOff = Toggle(kPowerOffCheckId);
  if (!Toggle(kClockShowCheckId).checked) {
    for (stToggle* toggle : {&hour24, &hour12, &powerOn, &powerOff}) {
      toggle->checked = false;
      toggle->enabled = false;
    }
    s.ClockShow = s.ShowAtPowerOn = s.ShowAtPowerOff = 0;
    return;
  }
  hour24.checked = true;
  hour12.checked = false;
  hour24.enabled = hour12.enabled = true;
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
  stToggle& powerOn = Toggle(kPowerOnCheckId);
  stToggle& powerOff = Toggle(kPowerOffCheckId);
  if (share) {
    powerOn.checked = false;
    powerOn.enabled = false;
    s.ShowAtPowerOn = 0;
    if (s.ClockShow) {
      powerOff.checked = true;
      powerOff.enabled = false;
      s.ShowAtPowerOff = 1;
    }
  } else if (s.ClockShow) {
    powerOn.enabled = powerOff.enabled = true;
  }
  SendShareSegment(share);
}

// The clock needs the crystal: "LIRC" takes the clock and the shared segments away.
void COtherSettingsModel::ApplySubOscillator() {
  stOtherSettings& s = Settings();
  s.SubOscillator = m_subOscillator.selection;
  stToggle& clock = Toggle(kClockShowCheckId);
  stToggle& share = Toggle(kShareSegCheckId);
  if (s.SubOscillator != 0) {
    clock.enabled = true;
    share.enabled = true;
    ApplyShareSegment(s.ShareSegment != 0);
    ApplyClockShow();
    return;
  }
  clock.checked = false;
  clock.enabled = false;
  if (share.checked) {
    share.checked = false;
    s.ShareSegment = 0;
    if (s.ClockShow) Toggle(kPowerOnCheckId).enabled = Toggle(kPowerOffCheckId).enabled = true;
    SendShareSegment(false);
  }
  share.enabled = false;
  ApplyClockShow();
}

void COtherSettingsModel::SendShareSegment(bool share) {
  if (onShareSegment) onShareSegment(share);
}

void COtherSettingsModel::KeepKeyPageOptions() {
  const stOtherSettings& s = Settings();
  m_doc.TimerOption = s.ClockShow;
  m_doc.CrystalOption = s.SubOscillator != 0 ? 1 : 0;
  m_doc.LcdOption = static_cast<std::uint8_t>(1 - (s.LcdRType != 0 ? 1 : 0));
}

}  // namespace othersettings
