// The page's function buttons: the base ones of AirConfig.ini, their switch
// states and which of them show, and the user-defined panel's source.
#include "core/DocManage.h"
#include "core/FuncRecords.h"
#include "lcd/LcdGeneration.h"
#include "lcd/pages/LCDConfigDlg.h"
#include "lcd/pages/LCDGrid.h"
#include "lcd/pages/LCDUDFuncDlg.h"
#include "ui/shell/ShellHooks.h"

#include <algorithm>

namespace {

constexpr int kWidthLimit = 1100;

}  // namespace

// Each section read becomes one button with id kFirstBaseButton plus its index, so m_defs[i],
// baseButtons[i] and that id stay paired for the index-based passes below.
void CLCDConfigDlg::BuildBaseButtons() {
  DeleteBaseButtons();
  m_defs = lcd::ReadLcdFunctions(m_airConfig);
  const std::size_t most = static_cast<std::size_t>(kLastBaseButton - kFirstBaseButton + 1);
  // The id range 1233 to 1296 holds 64 buttons; any sections past the 64th are dropped.
  if (m_defs.size() > most) m_defs.resize(most);
  for (std::size_t i = 0; i < m_defs.size(); ++i) {
    const lcd::stLcdFuncDef& def = m_defs[i];
    auto* button = new CFuncBtn(this, kFirstBaseButton + static_cast<int>(i));
    button->SetTitle(def.title);
    if (def.textColors.size() == 4)
      button->SetTextColors4(def.textColors[0], def.textColors[1], def.textColors[2], def.textColors[3]);
    else
      button->SetTextColors(def.textColors[0], def.textColors[1]);
    if (def.bkColors.size() == 4)
      button->SetBkColors4(def.bkColors[0], def.bkColors[1], def.bkColors[2], def.bkColors[3]);
    else
      button->SetBkColors(def.bkColors[0], def.bkColors[1]);
    lcd::ApplyLcdFuncDef(*button, def, m_doc.GetMcuName());
    button->SetWidthLimit(kWidthLimit);
    button->SetFont(GetFont());
    button->SetLcdGrid(m_grid);
    m_model.baseButtons.push_back(button);
  }
  m_funcWidth = lcd::ReadFuncAreaWidth(m_airConfig);
  RefreshUserPanel();
}

void CLCDConfigDlg::DeleteBaseButtons() {
  StopBlinking();
  // The grid lets go of the functions before their buttons are destroyed below.
  m_model.grid.ReleaseFunctions();
  // Counts down from the last index; the i-- > 0 test ends after index 0 without the unsigned
  // index wrapping.
  for (std::size_t i = m_model.baseButtons.size(); i-- > 0;) BaseButton(i)->Destroy();
  m_model.baseButtons.clear();
  m_defs.clear();
}

// A button whose states change leaves the grid first.
void CLCDConfigDlg::UpdateSwitchFlags() {
  for (std::size_t i = 0; i < m_model.baseButtons.size() && i < m_defs.size(); ++i) {
    CFuncBtn* button = BaseButton(i);
    // The wanted state word comes from the section, the current word and OtherSettings; an
    // unchanged word leaves the button alone.
    const std::uint16_t word = lcd::BaseButtonState(m_defs[i], button->BtnState, m_doc.OtherSettings);
    if (word == button->BtnState) continue;
    if (button->IsPlaced()) m_model.RemoveFunction(button);
    button->BtnState = word;
  }
  RefreshUserPanel();
}

// Mode icons show for the modes there are; the battery level with the voltage detection.
void CLCDConfigDlg::ApplyModeAndBatteryRules() {
  std::vector<wxString> names;
  const int modes = GetFuncDataNames(names);
  bool seenMode = false;
  // Only the first run of mode buttons is handled: with ModeIndx -1, 0, 1, 2, -1, 3 and two mode
  // names, 2 is removed and hidden, 0 and 1 show unless placed, and 3 is never reached.
  for (std::size_t i = 0; i < m_model.baseButtons.size(); ++i) {
    CFuncBtn* button = BaseButton(i);
    if (button->ModeIndx == -1) {
      if (seenMode) break;
      continue;
    }
    seenMode = true;
    if (button->ModeIndx >= modes) {
      m_model.RemoveFunction(button);
      button->Hide();
    } else if (!button->IsPlaced()) {
      button->Show();
    }
  }
  const std::size_t count = m_model.baseButtons.size();
  const bool battery = m_doc.OtherSettings.VoltageDetect != 0;
  // The last kBatteryGroup buttons form the battery group, or all of them when there are no more
  // than that.
  for (std::size_t i =
           count > lcd::CLcdConfigModel::kBatteryGroup ? count - lcd::CLcdConfigModel::kBatteryGroup : 0;
       i < count; ++i) {
    CFuncBtn* button = BaseButton(i);
    if (!battery) {
      m_model.RemoveFunction(button);
      button->Hide();
    } else {
      // With voltage detection on, a battery button shows in the panel only while it is not placed
      // on the grid.
      button->Show(!button->IsPlaced());
    }
  }
}

void CLCDConfigDlg::SelectSwitchState(int pictureIndex) {
  m_model.SelectSwitchState(pictureIndex);
  const bool standard = IsLcdStandardRemote(m_doc.RemoteType);
  for (std::size_t i = 0; i < m_model.baseButtons.size(); ++i) {
    CFuncBtn* button = BaseButton(i);
    // Every button is drawn normal on other remotes; on LCD standard ones only those in the chosen
    // state are.
    button->SetNormalState(!standard || button->InThisState);
    button->Refresh();
  }
  m_userPanel->ShowSwitchState(pictureIndex);
  m_grid->Refresh();
}

lcd::stUserFuncSource CLCDConfigDlg::UserFuncSource() const {
  lcd::stUserFuncSource source;
  IShellWindow* shell = GetShellWindow();
  auto* items = dynamic_cast<IAirDataItems*>(shell ? shell->FindPage(kAirDataFormatId) : nullptr);
  if (!items) return source;
  source.count = items->CountActiveItems();
  // The lambdas hold the page pointer and a copy of DataProcessFirst; item 2 with DataProcessFirst
  // 40 asks for record 42.
  source.keyAt = [items](int i) { return items->GetItemKeyAt(i); };
  source.isSent = [](int i) { return GetFuncBtnServices().IsAirFuncInSendData(i, 1); };
  const int first = m_doc.DataProcessFirst;
  source.record = [first](int i) -> const stFuncRecord* {
    stFuncRecord* record = nullptr;
    return FindFuncRecord(first + i, &record) ? record : nullptr;
  };
  return source;
}

void CLCDConfigDlg::RefreshUserPanel() {
  // User-defined digits are numbered on from the last one AirConfig.ini gives: a last digit of 7
  // makes them start at 8.
  const int firstDigit = lcd::ReadLastDigitNumber(m_airConfig) + 1;
  m_userPanel->Refresh(UserFuncSource(), firstDigit,
                       lcd::RamValueFormat(m_doc.RemoteType, m_doc.GetMcuName()), m_doc.LcdButtonState);
  m_grid->Refresh();
}
