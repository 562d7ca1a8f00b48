// Function buttons without windows for the LCD page's headless tests, and
// a model whose grid has SEG columns with pins.
#pragma once

#include "core/FuncBtnData.h"
#include "lcd/LcdConfigModel.h"

#include <memory>
#include <vector>

namespace lcdtest {

class CTestFunc : public CFuncBtnData {
 public:
  explicit CTestFunc(const wxString& title, int type = 0, std::uint16_t state = 0x11) : m_title(title) {
    Type = type;
    BtnState = state;
  }
  const wxString& GetTitle() const override { return m_title; }
  void ShowInPanel(bool shown) override { m_shown = shown; }
  bool IsShownInPanel() const override { return m_shown; }

 private:
  wxString m_title;
  bool m_shown = true;
};

// A symbol's define record as the install data writes it.
inline void AddSymbolRecord(CFuncBtnData& button, const wxString& define) {
  button.AddParam(ParamDefineName(define), ParamValueFormat("__lcd_%s.bits.__lcd_bit%s"),
                  ParamIndexText("p1p2"));
  button.AddParamValue("SEG_1");
  button.AddParamValue("COM_1");
}

// A digit's records: its two RAM bytes and its F segment's use.
inline void AddDigitRecords(CFuncBtnData& button, const wxString& define, const wxString& ram = "RAM1_%s") {
  button.AddParam(ParamDefineName(define + "_RAM0"), ParamValueFormat(ram), ParamIndexText("p1"));
  button.AddParam(ParamDefineName(define + "_RAM1"), ParamValueFormat(ram), ParamIndexText("p2"));
  button.AddParam(ParamDefineName(define + "_F"), ParamValueFormat("%s"), ParamIndexText("p3"));
  button.AddParamValue("SEG_2");
  button.AddParamValue("SEG_1");
  button.AddParamValue("DigitMap");
}

// Owns the buttons of a model.
struct stButtons {
  std::vector<std::unique_ptr<CTestFunc>> owned;
  CTestFunc* Add(lcd::CLcdConfigModel& model, const wxString& title, int type = 0,
                 std::uint16_t state = 0x11) {
    owned.push_back(std::make_unique<CTestFunc>(title, type, state));
    model.baseButtons.push_back(owned.back().get());
    return owned.back().get();
  }
  CTestFunc* Digit(lcd::CLcdConfigModel& model, const wxString& title, int number) {
    CTestFunc* digit = Add(model, title, 1);
    digit->DataIndx = number;
    digit->IgnoreF = 1;
    return digit;
  }
};

// A grid of segCount SEG columns; the first `pinned` take the pins "P<column>" (pin index = column + 10).
inline void SetUpColumns(lcd::CLcdConfigModel& model, int segCount, int pinned, int mode = 2) {
  model.grid.mode = mode;
  model.segCount = segCount;
  model.grid.SetColumnCount(segCount + 1, true);
  for (int column = 1; column <= pinned; ++column)
    model.AssignPin(column, false, wxString::Format("PA%d", column - 1), column + 10);
}

}  // namespace lcdtest
