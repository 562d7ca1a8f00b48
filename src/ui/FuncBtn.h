// CScalableButton: the owner-drawn push button that sizes itself to its
// caption, with a rounded outline and five colour states (normal,
// condition-off, hover, pressed, inactive).
//
// CFuncBtn: a CScalableButton that stands for one firmware function. It
// carries the "#define" lines the function contributes to the generated code
// (parameter records filled from parameter values), an enable condition
// evaluated against the project, and it can be dragged onto the LCD grid.
#pragma once

#include "core/FuncBtnData.h"
#include "ui/Colors.h"
#include "ui/FontEx.h"

#include <wx/arrstr.h>
#include <wx/control.h>
#include <wx/weakref.h>

#include <cstdint>
#include <memory>
#include <vector>

class CFuncBtn;
class CToolTip2;

class CScalableButton : public wxControl {
 public:
  enum State {
    kStateNormal = 0,
    kStateConditionOff = 1,
    kStateHover = 2,
    kStatePressed = 3,
    kStateInactive = 4
  };
  static constexpr int kStateCount = 5;
  static constexpr int kDefaultWidthLimit = 150;

  CScalableButton() = default;
  CScalableButton(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                  const wxSize& size = wxDefaultSize);
  bool Create(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
              const wxSize& size = wxDefaultSize);
  ~CScalableButton() override;

  // Colours are given as 0xRRGGBB. The two-value forms set normal, hover and
  // pressed to the first and condition-off to the second; the four-value
  // forms set normal, condition-off, hover and pressed. Inactive keeps its colour.
  void SetTextColors(std::uint32_t normal, std::uint32_t conditionOff);
  void SetTextColors4(std::uint32_t normal, std::uint32_t conditionOff, std::uint32_t hover,
                      std::uint32_t pressed);
  void SetBkColors(std::uint32_t normal, std::uint32_t conditionOff);
  void SetBkColors4(std::uint32_t normal, std::uint32_t conditionOff, std::uint32_t hover,
                    std::uint32_t pressed);
  // A background or text slot (State) as COLORREF.
  ColorRef GetBkColor(int state) const;
  ColorRef GetTextColor(int state) const;

  // The button keeps a copy of the font.
  bool SetFont(const wxFont& font) override;
  // A language key or plain text.
  void SetTitle(const wxString& title) { m_title = title; }
  const wxString& GetTitle() const { return m_title; }
  void SetWidthLimit(int pixels) { m_widthLimit = pixels; }
  int GetWidthLimit() const { return m_widthLimit; }
  // 0 selects the inactive colours.
  void SetNormalState(bool normal);

  // A hidden button takes its tip and its pressed look along.
  bool Show(bool show = true) override;

  // Sizes the button to its caption's language text plus the margins (the
  // width cut to the width limit), moves it to (x, y) unless either is -1,
  // and redraws it. Returns the new size.
  wxSize FitToText(int x = -1, int y = -1);

  bool IsHover() const { return m_hover; }
  bool IsPressed() const { return m_pressed; }
  bool IsConditionOff() const { return m_conditionOff; }
  // The state that picks the colours: condition-off, pressed, hover, normal, else inactive.
  State GetDrawState() const;
  // The caption as drawn: its language text, ended by an ellipsis where it does not fit.
  wxString GetShownText(wxDC& dc) const;
  const wxString& GetTipText() const { return m_tipText; }
  CToolTip2* GetToolTipWindow() const { return m_tip.get(); }

  void DrawButton(wxDC& dc);

 protected:
  wxSize DoGetBestSize() const override;
  virtual void OnButtonDown();

  wxString m_tipText;
  bool m_conditionOff = false;

 private:
  void OnPaint(wxPaintEvent& event);
  void OnMotion(wxMouseEvent& event);
  void OnLeave(wxMouseEvent& event);
  void OnLeftDown(wxMouseEvent& event);
  void OnLeftUp(wxMouseEvent& event);
  CToolTip2* EnsureTip();

  CFontEx m_font;
  int m_horizontalMargin = 4;
  int m_verticalMargin = 5;
  int m_cornerWidth = 10;
  int m_cornerHeight = 10;
  ColorRef m_bkColors[kStateCount] = {0xFFFFFF, 0x7F7F7F, 0xFFFFFF, 0xFF00FF, 0xFFFFFF};
  ColorRef m_textColors[kStateCount] = {0x000000, 0x0000FF, 0x0000FF, 0x0000FF, 0x000000};
  wxString m_title;
  bool m_hover = false;
  bool m_pressed = false;
  bool m_normal = true;
  int m_widthLimit = kDefaultWidthLimit;
  wxWeakRef<CToolTip2> m_tip;
};

// What the LCD grid does when a function button is dragged onto it.
class CFuncBtnDropTarget {
 public:
  virtual ~CFuncBtnDropTarget() = default;
  // The grid already holds the mouse capture.
  virtual void BeginDragButton(CFuncBtn* button) = 0;
};

// The project facts and LCD placements that function buttons ask about,
// answered by the LCD and air-conditioner pages. The defaults are the
// answers for "not found".
class CFuncBtnServices {
 public:
  virtual ~CFuncBtnServices() = default;
  virtual bool IsTimeShowEnabled() { return false; }
  virtual bool IsAirFuncInSendData(int /*number*/, int /*listSelector*/) { return false; }
  virtual bool IsAirFuncReserveTwo(int /*number*/) { return false; }
  virtual int GetAirFuncReserve(int /*number*/) { return -1; }
  virtual wxString GetLCDButtonCom(CFuncBtn* /*button*/) { return wxString(); }
  virtual wxString GetLCDButtonSeg1(CFuncBtn* /*button*/) { return wxString(); }
  virtual wxString GetLCDButtonSeg2(CFuncBtn* /*button*/) { return wxString(); }
  // userDefined: the button is one of the user-defined function buttons.
  virtual wxString GetLCDButtonDigitMap(CFuncBtn* /*button*/, bool /*userDefined*/) { return "0"; }
};

// The one services object the buttons ask. Its air questions
// (IsAirFuncInSendData, IsAirFuncReserveTwo, GetAirFuncReserve) go to the
// part the air data-format page installs, the others to the LCD page's part;
// a part not installed answers the defaults.
enum class FuncBtnServicePart { kAir, kLcd };
void SetFuncBtnServicePart(FuncBtnServicePart part, CFuncBtnServices* services);
// Removes services from the part it is installed in, if it is.
void ClearFuncBtnServicePart(FuncBtnServicePart part, CFuncBtnServices* services);
// The services installed in the part; null when it answers the defaults.
CFuncBtnServices* GetFuncBtnServicePart(FuncBtnServicePart part);
// Both parts at once; null restores the defaults.
void SetFuncBtnServices(CFuncBtnServices* services);
CFuncBtnServices& GetFuncBtnServices();

class CFuncBtn : public CScalableButton, public CFuncBtnData {
 public:
  using CScalableButton::CScalableButton;

  const wxString& GetTitle() const override { return CScalableButton::GetTitle(); }
  void ShowInPanel(bool shown) override { Show(shown); }
  bool IsShownInPanel() const override { return IsShown(); }

  void ClearParamNames() { m_tipText.clear(); }

  // Appends "#define\t<name> <value>" for every record, the parameter values
  // answered by the services. userDefined tells the LCD page which of its
  // button lists the button is in. Returns 1.
  int GetParamDefines(wxArrayString& defines, bool userDefined);
  // A parameter value name answered for this button: "COM_1", "SEG_1",
  // "SEG_2" and "DigitMap" by the LCD page, anything else empty.
  wxString ResolveParamValue(const wxString& name, bool userDefined);

  // Evaluates the enable condition and answers whether the button is
  // enabled. A condition that cannot be read changes nothing; else the
  // condition-off flag and, unless the condition is "0"/"1" with
  // keepWindowState set, the window's enabled state follow it.
  bool EvaluateEnable(int listSelector, bool keepWindowState);
  const std::vector<int>& GetReferencedNumbers() const { return m_referenced; }

  void SetLcdGrid(CFuncBtnDropTarget* grid) { m_lcdGrid = grid; }
  CFuncBtnDropTarget* GetLcdGrid() const { return m_lcdGrid; }

 protected:
  void OnButtonDown() override;
  // The define names make the button's tip.
  void OnParamAdded(const wxString& defineName) override;
  void OnParamsDeleted() override { ClearParamNames(); }

 private:
  std::vector<int> m_referenced;
  CFuncBtnDropTarget* m_lcdGrid = nullptr;
};
