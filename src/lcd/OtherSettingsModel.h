// The other-settings page (template 149) without a window: its controls as
// plain state, the parameter list and the parameter file ("other.ini"), the
// rules between the boxes, the range rule, the chip rules, the values as the
// document and the project's [Custom] section keep them, and the check and
// publishing the page runs when it is left forward (OtherSettingsGeneration.h).
#pragma once

#include "core/DocManage.h"

#include <wx/string.h>

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

namespace othersettings {

// Control ids of the page.
enum ControlId : int {
  kPreviousId = 1006,
  kNextId = 1007,
  kCancelId = 1008,
  kVoltage0EditId = 1067,
  kVoltage1EditId = 1068,
  kVoltage2EditId = 1069,
  kVoltage3EditId = 1070,
  kLowEditId = 1222,
  kHighEditId = 1223,
  kHighLabelId = 1224,
  kFsubLabelId = 1225,
  kLowLabelId = 1226,
  kInitEditId = 1227,
  kLowUnitId = 1229,
  kHighUnitId = 1230,
  kVoltageDetectId = 1231,
  kLongKeyId = 1232,
  kLow2EditId = 1233,
  kLow2UnitId = 1234,
  kHigh2LabelId = 1235,
  kHigh2EditId = 1236,
  kHigh2UnitId = 1237,
  kLow2LabelId = 1238,
  kInit2EditId = 1239,
  kInit2UnitId = 1240,
  kInit2LabelId = 1241,
  kInitUnitId = 1242,
  kInitLabelId = 1243,
  kFsubComboId = 1310,
  kVolUnit0Id = 1327,
  kVolUnit1Id = 1328,
  kVolUnit2Id = 1329,
  kVolUnit3Id = 1330,
  kLevel0CheckId = 1331,
  kLevel1CheckId = 1332,
  kLevel2CheckId = 1333,
  kLevel3CheckId = 1334,
  kClockShowCheckId = 1335,
  kClockFormatLabelId = 1336,
  k24HourRadioId = 1337,
  k12HourRadioId = 1338,
  kLcdDriverLabelId = 1339,
  kCTypeRadioId = 1340,
  kRTypeRadioId = 1341,
  kShareSegCheckId = 1342,
  kPowerOnCheckId = 1386,
  kPowerOffCheckId = 1387,
  kClockShowLabelId = 1388,
};

// The ten value inputs: unit 0 low, high, initial, unit 1 low, high,
// initial, voltage levels 0 to 3.
constexpr std::array<int, 10> kInputIds = {kLowEditId,      kHighEditId,    kInitEditId,     kLow2EditId,
                                           kHigh2EditId,    kInit2EditId,   kVoltage0EditId, kVoltage1EditId,
                                           kVoltage2EditId, kVoltage3EditId};
// The check boxes and radios.
constexpr std::array<int, 13> kToggleIds = {
    kLevel0CheckId,   kLevel1CheckId,  kLevel2CheckId,   kLevel3CheckId,    kVoltageDetectId,
    kShareSegCheckId, kPowerOnCheckId, kPowerOffCheckId, kClockShowCheckId, k24HourRadioId,
    k12HourRadioId,   kCTypeRadioId,   kRTypeRadioId};
// The sub-oscillator list's entries.
constexpr std::array<const char*, 2> kSubOscillators = {"LIRC", "LXT"};

// The highest upper limit and the lowest lower limit of a unit, and the
// voltage range of a detection level.
constexpr std::uint32_t kUnitHighest = 99;
constexpr std::uint32_t kUnitLowest = 0;
constexpr double kVoltsLowest = 1.8;
constexpr double kVoltsHighest = 5.0;

// The leading decimal number of text ("2.5", "3.", "-1"), read the same in
// every locale; 0 when there is none.
double DecimalReal(const wxString& text);

bool IsInputId(int id);
bool IsToggleId(int id);
// The controls only an LCD_Standard remote shows: the clock, the shared
// segments, the LCD driver and unit 1.
bool IsLcdStandardControl(int id);

// The parameter list: the control of parameter n ("P<n>" of other.ini) at
// position n (OtherParameterList.h). A radio pair is represented by its
// second radio.
std::vector<int> BuildParameterList(int remoteType);

// The chip's rules of the other settings (core/ChipRules.h).
bool HasVoltageDetection(const wxString& mcu);
// The sub-oscillator is "LXT" and cannot be changed.
bool HasFixedCrystal(const wxString& mcu);

// Section "P<n>" of other.ini.
struct stOtherParam {
  wxString name;  // the macro name and the project's [Custom] key
  long minimum = 0;
  long maximum = 0;
  wxString format;
  wxString templ;
  wxString defaultText;
  std::uint32_t mask = 0;  // 0: published as it stands
};

class COtherParamFile {
 public:
  COtherParamFile() = default;
  explicit COtherParamFile(const wxString& path) : m_path(path) {}
  // "other.ini" of the "Custom" folder of the remote type's protocols.
  static wxString PathFor(int remoteType);

  const wxString& Path() const { return m_path; }
  // False when the section has no "Name" (out is then untouched).
  bool Read(int number, stOtherParam& out) const;
  // The format template of a sending scheme beside the file:
  // Mode/ParameterSetting_<scheme + 1>.ini.
  wxString FormatTemplatePath(int scheme) const;

 private:
  wxString m_path;
};

// One value input as the page shows it.
struct stValueInput {
  int id = 0;
  wxString text;
  wxString mark;  // the unit text: "*" while the value is refused
  double minimum = 0;
  double maximum = 0;
  bool valueCheck = false;
  wxString maskFormat;
  wxString maskTemplate;
  wxString tipKey;             // the input's own tip (a language key)
  bool definitionTip = false;  // the definition's range makes the tip
  long tipMinimum = 0;
  long tipMaximum = 0;
  bool tipEnabled = false;
  bool enabled = true;
  bool shown = true;
  // The user emptied an input that has no value then (any but a lower
  // limit): its "*" stays until a value is typed.
  bool emptied = false;

  // True when value checking is off, the text is empty or its value lies in the range.
  bool InRange() const;
  // As the input does: a range whose minimum is not below its maximum is refused.
  bool SetRange(double low, double high);
  // "*" when out of range, else nothing; an emptied input keeps its mark.
  void Remark();
  // The tip as it shows: "Max:<max>,Min:<min>" in the current language for a
  // definition's range, else the input's own key.
  wxString TipText() const;
};

struct stToggle {
  int id = 0;
  bool checked = false;
  bool enabled = true;
  bool shown = true;
};

struct stChoice {
  int selection = 0;
  bool enabled = true;
};

// What the check before publishing found.
struct stValidation {
  bool ok = true;
  int focusId = 0;        // the input to take the focus
  int unnamedParam = -1;  // the parameter without a Name
};

class COtherSettingsModel {
 public:
  explicit COtherSettingsModel(CDocManage& doc);

  // The shared-segment state the air data-format page is told (WM_OTHER_TO_AIR).
  std::function<void(bool share)> onShareSegment;

  // --- Loading and saving.
  // Forgets the project: every input as on a new page.
  void ResetInputs();
  // The parameter file of the document's remote type, the list, the inputs
  // configured from their sections, the LCD_Standard controls shown or
  // hidden, then the values: from the format template of FormatIndex while
  // the document is new, else from the project's [Custom]; then refreshed.
  // Reading stops at a parameter without a Name (the values before it stay);
  // the check before publishing then tells the user.
  void LoadFromProject(const wxString& paramFile);
  // The values of the listed parameters from section "Custom" of file,
  // fromTemplate as a format template holds them. False at a parameter
  // without a Name.
  bool ReadValues(const wxString& file, bool fromTemplate);
  // Each listed parameter under its Name in [Custom]; false at a parameter
  // without a Name or a failed write.
  bool SaveToProject(const wxString& projectFile) const;
  void StorePageData();
  void RefreshControls();
  void ShowLcdStandardControls(bool show);

  // --- The user's input and the other pages' messages.
  // An input was left with text; ok when its value lay in its range.
  void OnEditChanged(int id, const wxString& text, bool ok);
  void ClickVoltageDetect(bool checked);
  void ClickLevel(int id, bool checked);
  void ClickClockShow(bool checked);
  void ClickClockFormat(int radioId);
  void ClickLcdType(int radioId);
  void ClickShareSegment(bool checked);
  // False when it would leave both boxes cleared: the box stays checked.
  bool ClickPowerBox(int id, bool checked);
  void SelectSubOscillator(int index);
  // The key page switched the timer off: the clock display goes with it.
  void SwitchClockOff();

  // --- Check and publishing (OtherSettingsGeneration.cpp).
  stValidation ValidateInputs() const;
  // Validates; then the document takes what the page shows and the macro
  // table the page's values.
  stValidation CheckAndApply(CStringMap& macros);
  // The listed parameters under their Names, each setting once; false when a
  // parameter without a Name ended it.
  bool PublishParameters(CStringMap& macros) const;

  // --- State.
  const std::vector<int>& ParameterList() const { return m_list; }
  const COtherParamFile& ParamFile() const { return m_params; }
  stValueInput& Input(int id);
  const stValueInput& Input(int id) const;
  stToggle& Toggle(int id);
  const stToggle& Toggle(int id) const;
  stChoice& SubOscillator() { return m_subOscillator; }
  const stChoice& SubOscillator() const { return m_subOscillator; }
  bool LcdStandardShown() const { return m_lcdStandardShown; }
  CDocManage& Doc() { return m_doc; }

 private:
  stOtherSettings& Settings() { return m_doc.OtherSettings; }
  void ConfigureInputs();
  void ConfigureInput(int number, stValueInput& input);
  void SetValue(int id, const wxString& text, const wxString& file, const wxString& key, bool fromTemplate);
  wxString ValueText(int id) const;
  void ApplyRanges();
  void MarkUnitInputs();
  bool ValuesValid() const;
  void RefreshVoltageDetection();
  void RefreshClock();
  void ShowClockFormat();
  void RefreshSubOscillator();
  void OnUnitChanged(int unit, int field, std::uint32_t value, bool ok);

  // The rules between the boxes.
  void ApplyVoltageLevels(bool on);
  void ApplyVoltageDetect(bool on);
  void ApplyClockShow();
  void ApplyShareSegment(bool share);
  void ApplySubOscillator();
  void SendShareSegment(bool share);
  // The key page's options follow the clock, the crystal and the LCD type.
  void KeepKeyPageOptions();

  CDocManage& m_doc;
  COtherParamFile m_params;
  std::vector<int> m_list;
  std::array<stValueInput, kInputIds.size()> m_inputs;
  std::array<stToggle, kToggleIds.size()> m_toggles;
  stChoice m_subOscillator;
  bool m_lcdStandardShown = true;
};

}  // namespace othersettings
