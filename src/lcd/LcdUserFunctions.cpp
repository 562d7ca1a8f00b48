/*
 * Keeps the LCD page's user-defined function buttons in step with the function records. Rebuild
 * empties the slots and retires the buttons of functions past the count. For each remaining
 * function it sorts the existing buttons with ButtonsOf, reshapes or creates the units or value
 * buttons and then the zero button, and gives each a slot through GiveSlot in that order;
 * ForgetLostSlots then clears stale slot numbers. Buttons stay in m_model.userButtons until Clear,
 * so retired ones remain listed but hidden. Only buttons holding a slot are saved or loaded, so
 * LoadFromProject needs a Rebuild first.
 */
#include "lcd/LcdUserFunctions.h"

#include "core/LangText.h"
#include "core/Numbers.h"

#include <algorithm>
#include <cstdint>

namespace lcd {

namespace {

constexpr char kValueFormat[] = "__lcd_%s.bits.__lcd_bit%s";
constexpr int kNumberType = 4;
constexpr int kBitsType = 2;
// A button's Type: a segment of its own, or a 7-segment digit (a number's
// units button), which may give up its F segment.
constexpr int kSegmentButton = 0;
constexpr int kDigitButton = 1;
constexpr std::uint8_t kMayCancelF = 1;

// Buttons of a value: one per value but the first; for type 2 one per bit.
int ValueButtonCount(int type, int values) {
  // For any type but 2 this gives values - 1, never below 0. Type 2 counts the binary digits of
  // values - 1: 5 values go 4 -> 2 -> 1, giving three buttons, and one value gives none.
  if (type != kBitsType) return std::max(0, values - 1);
  int count = 0;
  for (int rest = values - 1; rest > 0; rest /= 2) ++count;
  return count;
}

}  // namespace

wxString CLcdUserFunctions::FunctionKey(int function) const {
  const auto found = m_keys.find(function);
  // An index Rebuild has not keyed gives an empty key.
  return found == m_keys.end() ? wxString() : found->second;
}

wxString CLcdUserFunctions::UnitsName(int function) const {
  return FunctionKey(function) + GetLangText("IDS_FUNC_UNITS");
}

wxString CLcdUserFunctions::ZeroName(int function, int mode) const {
  return FunctionKey(function) + "_" + (mode == 1 ? wxString("0") : GetLangText("IDS_NO_0"));
}

CFuncBtnData* CLcdUserFunctions::MakeButton(const Factory& create, int function) {
  // A null from the factory is passed back, and every caller then skips the button.
  CFuncBtnData* button = create();
  if (!button) return nullptr;
  button->FuncIndex = function;
  // A new button starts with only this flag; UpdateSwitchFlags adds the on and off flags.
  button->BtnState = CFuncBtnData::kStateFollowsFunction;
  m_model.userButtons.push_back(button);
  return button;
}

void CLcdUserFunctions::TakeOff(CFuncBtnData* button) { m_model.RemoveFunction(button); }

void CLcdUserFunctions::MarkCells(CFuncBtnData* button, int value) {
  if (!button->IsPlaced()) return;
  CLCDGridModel& grid = m_model.grid;
  // A plain button marks one cell, at row PositionLow and column PositionHigh of its position. A
  // units button marks cells in both of its digit columns.
  if (!button->Units) {
    if (CLCDCell* cell = grid.GetCell(PositionLow(button->LcdPosition), PositionHigh(button->LcdPosition)))
      cell->SetValue(button->BtnState, value);
    return;
  }
  const int columns[2] = {PositionHigh(button->LcdPosition), PositionLow(button->LcdPosition)};
  for (int half = 0; half < 2; ++half) {
    for (int k = 0; k < kComRows; ++k) {
      // Pattern letters 0..kComRows-1 belong to the high-position column and the next kComRows to
      // the low one. A row whose letter is 'S' is not marked.
      if (grid.PatternLetter(half * kComRows + k) == 'S') continue;
      if (CLCDCell* cell = grid.GetCell(kFirstComRow + k, columns[half]))
        cell->SetValue(button->BtnState, value);
    }
  }
}

void CLcdUserFunctions::GiveSlot(CFuncBtnData* button, bool sent) {
  // The enable expression is set before the slot check, so an overflowing button gets it too.
  button->SetEnableExpr(sent ? "1" : "0");
  if (m_buttonCount >= kSlotCount) {
    // No slot: the button stays out of the panel and off the grid.
    ++m_overflow;
    TakeOff(button);
    button->Slot = -1;
    button->ShowInPanel(false);
    return;
  }
  // Slots are given in call order. Within one Rebuild, a function's units or value buttons come
  // before its zero button, and functions follow their index.
  button->Slot = m_buttonCount;
  m_slots[m_buttonCount] = button;
  ++m_buttonCount;
  MarkCells(button, button->Value);
}

void CLcdUserFunctions::SetValueParams(CFuncBtnData& button, int type, int function, int valueIndex) const {
  button.DeleteParams();
  button.ClearParamValues();
  // Type 0 always uses index 1; other types use the value index, e.g. DIS_FUNC_3_2 for value 2 of
  // function 3.
  const wxString name = type == 0 ? wxString::Format("DIS_FUNC_%d_1", function)
                                  : wxString::Format("DIS_FUNC_%d_%d", function, valueIndex);
  button.AddParam(ParamDefineName(name), ParamValueFormat(kValueFormat), ParamIndexText("p1p2"));
  button.AddParamValue("SEG_1");
  button.AddParamValue("COM_1");
}

void CLcdUserFunctions::SetZeroParams(CFuncBtnData& button, int mode, int function) const {
  button.DeleteParams();
  button.ClearParamValues();
  const wxString name = wxString::Format(mode == 1 ? "DIS_FUNC_%d_z" : "DIS_FUNC_%d_nz", function);
  button.AddParam(ParamDefineName(name), ParamValueFormat(kValueFormat), ParamIndexText("p1p2"));
  button.AddParamValue("SEG_1");
  button.AddParamValue("COM_1");
}

void CLcdUserFunctions::Retire(CFuncBtnData* button) {
  TakeOff(button);
  button->ShowInPanel(false);
}

void CLcdUserFunctions::ClearSlots() {
  // Only slot state and keys are reset; button fields and placements carry over from the previous
  // Rebuild.
  m_slots.clear();
  m_buttonCount = 0;
  m_overflow = 0;
  m_keys.clear();
}

void CLcdUserFunctions::RetireButtonsFrom(int firstGoneFunction) {
  for (CFuncBtnData* button : m_model.userButtons) {
    // Buttons are retired, not removed from userButtons; ForgetLostSlots later clears their old
    // slot numbers.
    if (button->FuncIndex >= firstGoneFunction) Retire(button);
  }
}

std::vector<CFuncBtnData*> CLcdUserFunctions::ButtonsOf(int function, CFuncBtnData*& zero) {
  std::vector<CFuncBtnData*> own;
  zero = nullptr;
  for (CFuncBtnData* button : m_model.userButtons) {
    if (button->FuncIndex != function) continue;
    // Non-zero buttons are returned in list order. The first zero button comes back through zero,
    // and any later one is retired.
    if (!button->ZeroButton) {
      own.push_back(button);
    } else if (!zero) {
      zero = button;
    } else {
      Retire(button);
    }
  }
  return own;
}

void CLcdUserFunctions::RebuildUnitsButton(int function, const std::vector<CFuncBtnData*>& own, bool sent,
                                           const wxString& ramFormat, const Factory& create,
                                           int& digitNumber) {
  CFuncBtnData* units = nullptr;
  for (CFuncBtnData* button : own) {
    // The first units button is kept; every other button of the function, value buttons included,
    // is retired.
    if (button->Units && !units) {
      units = button;
      continue;
    }
    Retire(button);
  }
  // If the factory gives no button, the function has no units button and digitNumber is not
  // advanced.
  if (!units && (units = MakeButton(create, function))) {
    units->Units = true;
    units->Type = kDigitButton;
    units->IgnoreF = kMayCancelF;
    units->ShowInPanel(true);
  }
  if (!units) return;
  if (!units->IsPlaced()) units->ShowInPanel(true);
  units->Name = UnitsName(function);
  // Digit numbers run on from firstDigitNumber across the number functions in index order, and
  // DataIndx copies them.
  units->DigitNo = digitNumber++;
  units->DataIndx = units->DigitNo;
  SetUnitsParams(*units, function, ramFormat);
  GiveSlot(units, sent);
}

void CLcdUserFunctions::SetUnitsParams(CFuncBtnData& units, int function, const wxString& ramFormat) const {
  units.DeleteParams();
  units.ClearParamValues();
  units.AddParam(ParamDefineName(wxString::Format("NUMBER_FUNC_%d_RAM0", function)),
                 ParamValueFormat(ramFormat), ParamIndexText("p1"));
  units.AddParam(ParamDefineName(wxString::Format("NUMBER_FUNC_%d_RAM1", function)),
                 ParamValueFormat(ramFormat), ParamIndexText("p2"));
  units.AddParamValue("SEG_2");
  units.AddParamValue("SEG_1");
}

void CLcdUserFunctions::RebuildValueButtons(int function, const std::vector<CFuncBtnData*>& own, int type,
                                            int values, bool sent, const Factory& create) {
  const std::size_t count = static_cast<std::size_t>(ValueButtonCount(type, values));
  // The function's buttons take the values 1..count in list order; the rest
  // leave the grid and the panel.
  std::vector<CFuncBtnData*> valueButtons;
  for (CFuncBtnData* button : own) {
    if (valueButtons.size() >= count) {
      Retire(button);
      continue;
    }
    // A units button made a value button, or a placed button of a function
    // no longer sent, leaves the grid.
    if (button->Units || (button->IsPlaced() && !sent)) TakeOff(button);
    if (!button->IsPlaced()) button->ShowInPanel(true);
    valueButtons.push_back(button);
  }
  // Missing value buttons are created until count is reached or the factory returns null.
  while (valueButtons.size() < count) {
    CFuncBtnData* button = MakeButton(create, function);
    if (!button) break;
    button->ShowInPanel(true);
    valueButtons.push_back(button);
  }
  for (std::size_t j = 0; j < valueButtons.size(); ++j) {
    CFuncBtnData* button = valueButtons[j];
    const int value = static_cast<int>(j) + 1;
    button->Units = false;
    button->Type = kSegmentButton;
    button->DigitNo = -1;
    button->DataIndx = -1;
    button->Value = value;
    // A lone value button carries the bare key; otherwise the value is appended, so key "K" with
    // three buttons gives K1, K2 and K3.
    button->Name = count == 1 ? m_keys[function] : wxString::Format("%s%d", m_keys[function], value);
    SetValueParams(*button, type, function, value);
    GiveSlot(button, sent);
  }
}

void CLcdUserFunctions::RebuildZeroButton(int function, CFuncBtnData* zero, int mode, bool sent,
                                          const Factory& create) {
  // Modes other than 1 and 2 have no zero button, and an existing one is retired.
  if (mode != 1 && mode != 2) {
    if (zero) Retire(zero);
    return;
  }
  if (!zero && (zero = MakeButton(create, function))) {
    zero->ZeroButton = true;
    zero->Value = 0;
    zero->ShowInPanel(true);
  }
  if (!zero) return;
  // Kept so that RenewNames can rebuild this button's name later.
  m_zeroModes[function] = mode;
  zero->Name = ZeroName(function, mode);
  SetZeroParams(*zero, mode, function);
  GiveSlot(zero, sent);
}

void CLcdUserFunctions::ForgetLostSlots() {
  for (CFuncBtnData* button : m_model.userButtons) {
    // A slot number not given out again in this Rebuild, or now held by another button, is reset
    // to -1 so that saving and loading skip the button. Checking count() first keeps the lookup
    // from inserting into m_slots.
    if (button->Slot >= 0 && (m_slots.count(button->Slot) == 0 || m_slots[button->Slot] != button))
      button->Slot = -1;
  }
}

void CLcdUserFunctions::Rebuild(const stUserFuncSource& source, int firstDigitNumber,
                                const wxString& ramFormat, const Factory& create) {
  int digitNumber = firstDigitNumber;
  ClearSlots();
  // Buttons of functions that are gone leave the grid and the panel.
  RetireButtonsFrom(source.count);
  for (int i = 0; i < source.count; ++i) {
    m_keys[i] = source.keyAt(i);
    const stFuncRecord* record = source.record(i);
    // With no record, the function counts as type 0 with no values and mode 0, so all its value
    // and zero buttons are retired.
    const int type = record ? record->DataShow : 0;
    const int values = record ? static_cast<int>(record->Data.size()) : 0;
    const int mode = record ? record->ZeroShow : 0;
    const bool sent = source.isSent(i);
    CFuncBtnData* zero = nullptr;
    const std::vector<CFuncBtnData*> own = ButtonsOf(i, zero);
    // Type 4 gets one units button; every other type gets value buttons.
    if (type == kNumberType) {
      RebuildUnitsButton(i, own, sent, ramFormat, create, digitNumber);
    } else {
      RebuildValueButtons(i, own, type, values, sent, create);
    }
    RebuildZeroButton(i, zero, mode, sent, create);
  }
  // Buttons past the count of their function's values may still be listed (hidden).
  ForgetLostSlots();
}

void CLcdUserFunctions::UpdateSwitchFlags(const stUserFuncSource& source) {
  for (CFuncBtnData* button : m_model.userButtons) {
    const stFuncRecord* record =
        button->FuncIndex < source.count ? source.record(button->FuncIndex) : nullptr;
    std::uint16_t flags = 0;
    if (record && record->OpenEnable != 0) flags |= kStateOn;
    if (record && record->CloseEnable != 0) flags |= kStateOff;
    flags |= CFuncBtnData::kStateFollowsFunction;
    if (flags == button->BtnState) continue;
    // A placed button whose flags change leaves the grid, and one without a slot is also hidden
    // from the panel.
    if (button->IsPlaced()) {
      TakeOff(button);
      if (button->Slot < 0) button->ShowInPanel(false);
    }
    button->BtnState = flags;
  }
}

void CLcdUserFunctions::ShowSwitchState(int pictureIndex) {
  // A nonzero picture index views the on state and zero views the off state.
  const std::uint16_t flag = pictureIndex != 0 ? kStateOn : kStateOff;
  for (CFuncBtnData* button : m_model.userButtons) button->Shown = (button->BtnState & flag) == flag;
}

void CLcdUserFunctions::ReloadSettings(const stUserFuncSource& source) {
  for (CFuncBtnData* button : m_model.userButtons) {
    if (!button->IsPlaced()) continue;
    // Placed buttons of functions past the count, or not in any send order, leave the grid; those
    // without a slot are hidden too.
    if (button->FuncIndex >= source.count || !source.isSent(button->FuncIndex)) {
      TakeOff(button);
      if (button->Slot < 0) button->ShowInPanel(false);
    }
  }
}

void CLcdUserFunctions::RefreshGridTexts() {
  CLCDGridModel& grid = m_model.grid;
  for (int column = 1; column <= m_model.segCount; ++column) {
    for (int row = kFirstComRow; row < kRowCount; ++row) {
      CLCDCell* cell = grid.GetCell(row, column);
      if (!cell) continue;
      // Both functions a cell can hold are checked, and base buttons are skipped.
      for (CFuncBtnData* button : {cell->GetFunction(), cell->GetOtherFunction()}) {
        if (!button || !m_model.IsUserButton(button)) continue;
        wxString text = button->Name;
        if (button->Units) {
          // A cell in the high-position column is half 0. For example, DigitNo 3 on row
          // kFirstComRow + 1 of that column reads "3" followed by pattern letter 1.
          const int half = column == PositionHigh(button->LcdPosition) ? 0 : 1;
          text =
              wxString::Format("%d%c", button->DigitNo,
                               static_cast<wxChar>(grid.PatternLetter(half * kComRows + row - kFirstComRow)));
        }
        cell->SetText(text, button->BtnState);
      }
    }
  }
}

void CLcdUserFunctions::RenewNames() {
  for (CFuncBtnData* button : m_model.userButtons) {
    if (button->Units) button->Name = UnitsName(button->FuncIndex);
    if (button->ZeroButton) {
      const auto mode = m_zeroModes.find(button->FuncIndex);
      // A function with no recorded mode is named as mode 1.
      button->Name = ZeroName(button->FuncIndex, mode == m_zeroModes.end() ? 1 : mode->second);
    }
  }
  RefreshGridTexts();
}

wxString CLcdUserFunctions::SaveKey(const CFuncBtnData* button) const {
  // Units and zero keys append the literal text ids, not the translated names, so saved keys stay
  // the same in every language.
  if (button->Units) return FunctionKey(button->FuncIndex) + "IDS_FUNC_UNITS";
  if (button->ZeroButton) return FunctionKey(button->FuncIndex) + "IDS_NO_0";
  return button->Name;
}

bool CLcdUserFunctions::SaveToProject(const CProjectFile& file) const {
  bool ok = true;
  for (const CFuncBtnData* button : m_model.userButtons) {
    if (button->Slot < 0) continue;
    const wxString key = SaveKey(button);
    if (button->Units)
      ok &= file.WriteNumber(projectfile::section::kDataConfig, key, button->FCancelled ? 1 : 0);
    const long long position =
        button->IsPlaced() ? static_cast<long long>(static_cast<std::int16_t>(button->LcdPosition)) : 0xFFFF;
    ok &= file.WriteNumber(projectfile::section::kLcdUserFunctions, key, position);
  }
  return ok;
}

void CLcdUserFunctions::LoadFromProject(const CProjectFile& file) {
  for (CFuncBtnData* button : m_model.userButtons) {
    if (button->Slot < 0) continue;
    const wxString key = SaveKey(button);
    if (button->Units)
      button->FCancelled = ParseNumber(file.ReadText(projectfile::section::kDataConfig, key)) != 0 ? 1 : 0;
    // A units button with a half stored as 0xFF stays unplaced; the other buttons still load.
    if (m_model.grid.PlaceSaved(file.ReadText(projectfile::section::kLcdUserFunctions, key), button))
      MarkCells(button, button->Value);
  }
}

void CLcdUserFunctions::Clear() {
  // Only the pointers are dropped; the buttons themselves are not deleted here.
  m_model.userButtons.clear();
  m_slots.clear();
  m_keys.clear();
  m_zeroModes.clear();
  m_buttonCount = 0;
  m_overflow = 0;
}

}  // namespace lcd
