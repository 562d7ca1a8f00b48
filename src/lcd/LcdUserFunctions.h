// The user-defined display functions of the LCD page without their panel:
// every user-defined function of the air data format gets buttons by its
// type (one per value, or per value bit for type 2, one units button for a
// number) and, for display modes 1 and 2, a zero/non-zero button. Each
// button carries its "#define" records; the buttons go into the panel's
// slots in order and are placed on the grid through the page's model.
#pragma once

#include "core/FuncRecords.h"
#include "core/ProjectFile.h"
#include "lcd/LcdConfigModel.h"

#include <functional>
#include <map>
#include <vector>

namespace lcd {

// What the user-defined functions are made from: the air data-format
// page's data items and the record of each (function DataProcessFirst + i).
struct stUserFuncSource {
  int count = 0;
  std::function<wxString(int)> keyAt;              // the item's key, the base of its buttons' names
  std::function<bool(int)> isSent;                 // the function is in a send order
  std::function<const stFuncRecord*(int)> record;  // null when it has none
};

class CLcdUserFunctions {
 public:
  static constexpr int kSlotCount = 144;
  // A new button (its window made by the caller, who owns it); null when none can be made.
  using Factory = std::function<CFuncBtnData*()>;

  explicit CLcdUserFunctions(CLcdConfigModel& model) : m_model(model) {}

  // The buttons brought in line with the functions. firstDigitNumber is the
  // digit number of the first units button ([DataIndx] "Max" + 1), raMPrefix
  // "RAM4_%s" or "RAM1_%s". Buttons past the last slot stay out of the
  // slots; Overflow() tells how many there are.
  void Rebuild(const stUserFuncSource& source, int firstDigitNumber, const wxString& ramFormat,
               const Factory& create);
  // The switch-state flags from the records' open and close enables; a
  // placed button whose flags change is taken off the grid first.
  void UpdateSwitchFlags(const stUserFuncSource& source);
  // shown := the button exists in the state on view.
  void ShowSwitchState(int pictureIndex);
  // Placed buttons of a function no send order holds are taken off the grid.
  void ReloadSettings(const stUserFuncSource& source);
  // Cell texts of placed buttons: a units button's digit number and letter,
  // the others' names.
  void RefreshGridTexts();
  // The names of units and zero buttons in the current language.
  void RenewNames();

  // [LCDUDConfig] (and the units buttons' F flags in [DataConfig]).
  bool SaveToProject(const CProjectFile& file) const;
  void LoadFromProject(const CProjectFile& file);
  // The key a button is saved under.
  wxString SaveKey(const CFuncBtnData* button) const;

  // The buttons of slots 0..SlotCount()-1.
  const std::map<int, CFuncBtnData*>& Slots() const { return m_slots; }
  int SlotCount() const { return m_buttonCount; }
  int Overflow() const { return m_overflow; }

  // Removes every button (the caller deletes them).
  void Clear();

 private:
  CFuncBtnData* MakeButton(const Factory& create, int function);
  void TakeOff(CFuncBtnData* button);
  // Off the grid and out of the panel.
  void Retire(CFuncBtnData* button);
  // The steps of Rebuild: the slots emptied; the buttons of functions from
  // firstGoneFunction on retired; a function's buttons (zero: its first zero
  // button, later ones retired); its units, value and zero buttons made,
  // named and given slots; slot numbers no slot holds any longer dropped.
  void ClearSlots();
  void RetireButtonsFrom(int firstGoneFunction);
  std::vector<CFuncBtnData*> ButtonsOf(int function, CFuncBtnData*& zero);
  void RebuildUnitsButton(int function, const std::vector<CFuncBtnData*>& own, bool sent,
                          const wxString& ramFormat, const Factory& create, int& digitNumber);
  void RebuildValueButtons(int function, const std::vector<CFuncBtnData*>& own, int type, int values,
                           bool sent, const Factory& create);
  void RebuildZeroButton(int function, CFuncBtnData* zero, int mode, bool sent, const Factory& create);
  void ForgetLostSlots();
  void SetUnitsParams(CFuncBtnData& units, int function, const wxString& ramFormat) const;
  void GiveSlot(CFuncBtnData* button, bool sent);
  // The cells a placed button stands on take its flags' values.
  void MarkCells(CFuncBtnData* button, int value);
  void SetValueParams(CFuncBtnData& button, int type, int function, int valueIndex) const;
  void SetZeroParams(CFuncBtnData& button, int mode, int function) const;
  wxString UnitsName(int function) const;
  wxString ZeroName(int function, int mode) const;
  wxString FunctionKey(int function) const;

  CLcdConfigModel& m_model;
  std::map<int, CFuncBtnData*> m_slots;
  std::map<int, wxString> m_keys;  // function index -> its key
  std::map<int, int> m_zeroModes;  // function index -> display mode of its zero button
  int m_buttonCount = 0;
  int m_overflow = 0;
};

}  // namespace lcd
