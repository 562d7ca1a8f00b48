// The LCD page's function buttons without windows, for the LCD fuzz targets:
// the base functions of an AirConfig.ini as the page makes them.
#pragma once

#include "core/DocManage.h"
#include "core/FuncBtnData.h"
#include "lcd/LcdConfigModel.h"
#include "lcd/LcdFunctions.h"

#include <memory>
#include <vector>

namespace fuzzsupport {

class CFuzzFuncButton : public CFuncBtnData {
 public:
  explicit CFuzzFuncButton(const wxString& title) : m_title(title) {}
  const wxString& GetTitle() const override { return m_title; }
  void ShowInPanel(bool shown) override { m_shown = shown; }
  bool IsShownInPanel() const override { return m_shown; }

 private:
  wxString m_title;
  bool m_shown = true;
};

// The base buttons of airConfig in the model, owned here.
struct stLcdButtons {
  std::vector<std::unique_ptr<CFuzzFuncButton>> owned;

  void Build(const wxString& airConfig, const wxString& mcu, const stOtherSettings& other,
             lcd::CLcdConfigModel& model) {
    for (const lcd::stLcdFuncDef& def : lcd::ReadLcdFunctions(airConfig)) {
      owned.push_back(std::make_unique<CFuzzFuncButton>(def.title));
      lcd::ApplyLcdFuncDef(*owned.back(), def, mcu);
      owned.back()->BtnState = lcd::BaseButtonState(def, owned.back()->BtnState, other);
      model.baseButtons.push_back(owned.back().get());
    }
  }
};

}  // namespace fuzzsupport
