// What a function button is apart from its window: the values the LCD and
// air-conditioner pages keep on it (switch states, grid place, digit and
// user-defined function data) and its "#define" parameter records. The
// window (ui/FuncBtn.h) derives from it, so that the LCD grid, sections and
// generators work on buttons without a display.
#pragma once

#include "core/FuncBtnLogic.h"

#include <wx/arrstr.h>
#include <wx/string.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

// The texts of a parameter record, each its own type so that AddParam's
// arguments cannot be swapped unnoticed.
struct ParamDefineName {
  explicit ParamDefineName(const wxString& value) : text(value) {}
  wxString text;
};
struct ParamValueFormat {
  explicit ParamValueFormat(const wxString& value) : text(value) {}
  wxString text;
};
struct ParamIndexText {
  explicit ParamIndexText(const wxString& value) : text(value) {}
  wxString text;
};
struct ParamCondition {
  explicit ParamCondition(const wxString& value) : text(value) {}
  wxString text;
};

class CFuncBtnData {
 public:
  // Switch-state bits of BtnState.
  static constexpr std::uint16_t kStateOn = 0x0001;
  static constexpr std::uint16_t kStateOff = 0x0010;
  static constexpr std::uint16_t kStateClock = 0x0100;
  static constexpr std::uint16_t kStateFollowsFunction = 0x1000;
  static constexpr std::uint16_t kNotPlaced = 0xFFFF;

  CFuncBtnData() = default;
  CFuncBtnData(const CFuncBtnData&) = delete;
  CFuncBtnData& operator=(const CFuncBtnData&) = delete;
  virtual ~CFuncBtnData() = default;

  // The caption key (a language key or a composed name).
  virtual const wxString& GetTitle() const = 0;
  // Shows or hides the button in its panel.
  virtual void ShowInPanel(bool shown) = 0;
  virtual bool IsShownInPanel() const = 0;

  // A record with the indexes read from the index text (ParseParamIndexes).
  void AddParam(const ParamDefineName& defineName, const ParamValueFormat& valueFormat,
                const ParamIndexText& indexes, const ParamCondition& condition = ParamCondition(wxString()));
  void DeleteParams();
  void AddParamValue(const wxString& text) { m_paramValues.push_back(text); }
  void ClearParamValues() { m_paramValues.clear(); }
  void SetEnableExpr(const wxString& condition) { m_enableExpr = condition; }
  const wxString& GetEnableExpr() const { return m_enableExpr; }
  const std::vector<std::unique_ptr<stParamRecord>>& GetParams() const { return m_params; }
  const std::vector<wxString>& GetParamValues() const { return m_paramValues; }

  // Appends "#define\t<name> <value>" for every record, each parameter value
  // name answered by resolve ("SEG_1", "COM_1", ... of the LCD page).
  void AppendParamDefines(wxArrayString& defines,
                          const std::function<wxString(const wxString&)>& resolve) const;

  bool IsDigit() const { return Type == 1; }
  bool IsPlaced() const { return LcdPosition != kNotPlaced; }
  bool IsUserDefined() const { return FuncIndex != -1; }

  wxString Name;                           // language key or composed name
  int Type = 0;                            // 1: a 7-segment digit
  int DataIndx = -1;                       // digit number shown in digit cells
  int ModeIndx = -1;                       // display mode the button belongs to
  std::uint8_t IgnoreF = 0;                // the digit may give up its F segment
  std::uint8_t FCancelled = 0;             // its F segment is not used
  std::uint16_t BtnState = 0;              // kState* bits
  std::vector<int> RamList;                // LCD RAM numbers the button uses
  int FirstValueIndex = -1;                // first chosen value
  std::uint16_t LcdPosition = kNotPlaced;  // grid place, kNotPlaced when none
  int Value = -1;                          // user-defined function value
  bool InThisState = false;                // shown in the switch state on view
  bool Units = false;                      // units button of a number function
  int DigitNo = -1;                        // running digit number of a units button
  int FuncIndex = -1;                      // user-defined function index, -1 for base buttons
  int Slot = -1;                           // slot in the user-defined panel
  bool ZeroButton = false;                 // zero/non-zero button of a function
  bool Shown = false;                      // drawn as shown in the current switch state

 protected:
  // A record was added, or all were deleted (the window lists the define names in its tip).
  virtual void OnParamAdded(const wxString& /*defineName*/) {}
  virtual void OnParamsDeleted() {}

 private:
  std::vector<std::unique_ptr<stParamRecord>> m_params;
  std::vector<wxString> m_paramValues;
  wxString m_enableExpr;
};
