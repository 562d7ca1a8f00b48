// The other-settings page without a window: its fields as plain state, the parameter list and the parameter
// file ("other.ini"), the rules between the boxes, the range rule, the chip rules, the values as the document
// and the project's [Custom] section keep them, and the check and publishing the page runs when it is left
// forward (OtherSettingsGeneration.h).
#pragma once

#include "core/DocManage.h"
#include "lcd/OtherSettingFields.gen.h"

#include <wx/string.h>

#include <array>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace othersettings {

// A parameter: its field and the "Name" of its section in other.ini. A
// radio pair is represented by its second radio.
struct stParameter {
  Field field;
  const char* name;
};

// The sub-oscillator list's entries.
constexpr std::array<const char*, 2> kSubOscillators = {"LIRC", "LXT"};

// The detection levels' check boxes and voltage inputs, level by level.
constexpr std::array<Field, 4> kLevelChecks = {Field::kLevel0, Field::kLevel1, Field::kLevel2,
                                               Field::kLevel3};
constexpr std::array<Field, 4> kVoltageInputs = {Field::kVolts0, Field::kVolts1, Field::kVolts2,
                                                 Field::kVolts3};

// The highest upper limit and the lowest lower limit of a unit, and the
// voltage range of a detection level.
constexpr std::uint32_t kUnitHighest = 99;
constexpr std::uint32_t kUnitLowest = 0;
constexpr double kVoltsLowest = 1.8;
constexpr double kVoltsHighest = 5.0;

// The leading decimal number of text ("2.5", "3.", "-1"), read the same in
// every locale; 0 when there is none.
double DecimalReal(const wxString& text);

bool IsInputField(Field field);
bool IsToggleField(Field field);
// A check box without rules (kPlainChecks): its flag is kept as it stands.
bool IsPlainCheck(Field field);
// The fields only an LCD_Standard remote shows: the clock, the shared
// segments, the LCD type and unit 1.
bool IsLcdStandardField(Field field);

// The parameters of the remote type: parameter n is section "P<n>" of its
// other.ini (OtherParameterList.gen.h).
std::vector<stParameter> ParametersOf(int remoteType);
// The parameter list: the field of parameter n at position n.
std::vector<Field> BuildParameterList(int remoteType);

// The chip's rules of the other settings (core/ChipRules.h).
bool HasVoltageDetection(const wxString& mcu);
// The sub-oscillator is "LXT" and cannot be changed.
bool HasFixedCrystal(const wxString& mcu);
// "LCD_CFG" takes the chip's own block.
bool HasOwnLcdConfig(const wxString& mcu);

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
  Field field = Field::kUnit0Low;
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
  Field field = Field::kLevel0;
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
  Field focusField = Field::kUnit0Low;  // the input to take the focus
  int unnamedParam = -1;                // the parameter without a Name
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
  // configured from their sections, the LCD_Standard fields shown or
  // hidden, then the values: from the format template of FormatIndex while
  // the document is new, else from the project's [Custom]; then refreshed.
  // Reading stops at a parameter without a Name (the values before it stay);
  // the check before publishing then tells the user.
  void LoadFromProject(const wxString& paramFile);
  // The values of the listed parameters from section "Custom" of file,
  // fromTemplate as a format template holds them. False at a parameter
  // without a Name.
  bool ReadValues(const wxString& file, bool fromTemplate);
  // Each listed parameter's Name and the text the page saves under it, in
  // list order; it ends at a parameter without a Name.
  std::vector<std::pair<wxString, wxString>> SavedValues() const;
  // Each listed parameter under its Name in [Custom]; false at a parameter
  // without a Name or a failed write.
  bool SaveToProject(const wxString& projectFile) const;
  void StorePageData();
  void RefreshControls();
  void ShowLcdStandardControls(bool show);

  // --- The user's input and the other pages' messages.
  // An input was left with text; ok when its value lay in its range.
  void OnEditChanged(Field field, const wxString& text, bool ok);
  void ClickVoltageDetect(bool checked);
  void ClickLevel(Field level, bool checked);
  void ClickClockShow(bool checked);
  void ClickClockFormat(Field radio);
  void ClickLcdType(Field radio);
  void ClickShareSegment(bool checked);
  // False when it would leave both boxes cleared: the box stays checked.
  bool ClickPowerBox(Field box, bool checked);
  void SelectSubOscillator(int index);
  // A plain check box: the document's flag follows it.
  void ClickPlainCheck(Field field, bool checked);
  // The key page switched the timer off: the clock display goes with it.
  void SwitchClockOff();

  // --- Check and publishing (OtherSettingsGeneration.cpp).
  stValidation ValidateInputs() const;
  // Validates; then the document takes what the page shows and the macro
  // table the page's values. timeDataReserve: the Reserve of function 4 of
  // the air data-format page, -1 without one.
  stValidation CheckAndApply(CStringMap& macros, int timeDataReserve);
  // The listed parameters under their Names, then the timer, clock, unit and
  // LCD entries; false when a parameter without a Name ended it.
  bool PublishParameters(CStringMap& macros, int timeDataReserve) const;

  // --- State.
  const std::vector<Field>& ParameterList() const { return m_list; }
  const COtherParamFile& ParamFile() const { return m_params; }
  stValueInput& Input(Field field);
  const stValueInput& Input(Field field) const;
  stToggle& Toggle(Field field);
  const stToggle& Toggle(Field field) const;
  stChoice& SubOscillator() { return m_subOscillator; }
  const stChoice& SubOscillator() const { return m_subOscillator; }
  bool LcdStandardShown() const { return m_lcdStandardShown; }
  CDocManage& Doc() { return m_doc; }

 private:
  stOtherSettings& Settings() { return m_doc.OtherSettings; }
  void ConfigureInputs();
  void ConfigureInput(int number, stValueInput& input);
  void SetValue(Field field, const wxString& text, const wxString& file, const wxString& key,
                bool fromTemplate);
  wxString ValueText(Field field) const;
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
  std::vector<Field> m_list;
  std::array<stValueInput, kInputFields.size()> m_inputs;
  std::array<stToggle, kToggleFields.size()> m_toggles;
  stChoice m_subOscillator;
  bool m_lcdStandardShown = true;
};

}  // namespace othersettings
