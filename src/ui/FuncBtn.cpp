/*
 * Routes the buttons' project questions through one file-scope object, and builds the owner-drawn
 * button and the function button on it. Air questions go to whatever services the air part has
 * installed and the rest to the LCD part; a part with nothing installed answers from a base object
 * that gives the "not found" defaults. A CScalableButton redraws on each state change, captures
 * the mouse on press and sends wxEVT_BUTTON when released inside itself. CFuncBtn asks the
 * services for parameter values and enable facts, and on press hands the mouse capture to its LCD
 * grid when it has one.
 */
#include "ui/FuncBtn.h"

#include "ui/BackgroundSource.h"
#include "core/FuncBtnLogic.h"
#include "ui/ToolTip2.h"

#include "core/LangText.h"

#include <wx/dcbuffer.h>
#include <wx/dcclient.h>

namespace {

constexpr int kTipPointSize = 9;
constexpr int kTipMargin = 3;
constexpr int kParentRefreshGrow = 2;

// Gives the base-class default answers, and its address marks a part that has nothing installed.
CFuncBtnServices g_defaultServices;

// Passes each question to the part that answers it.
class CServiceParts : public CFuncBtnServices {
 public:
  bool IsTimeShowEnabled() override { return lcd->IsTimeShowEnabled(); }
  bool IsAirFuncInSendData(int number, int listSelector) override {
    return air->IsAirFuncInSendData(number, listSelector);
  }
  bool IsAirFuncReserveTwo(int number) override { return air->IsAirFuncReserveTwo(number); }
  int GetAirFuncReserve(int number) override { return air->GetAirFuncReserve(number); }
  wxString GetLCDButtonCom(CFuncBtn* button) override { return lcd->GetLCDButtonCom(button); }
  wxString GetLCDButtonSeg1(CFuncBtn* button) override { return lcd->GetLCDButtonSeg1(button); }
  wxString GetLCDButtonSeg2(CFuncBtn* button) override { return lcd->GetLCDButtonSeg2(button); }
  wxString GetLCDButtonDigitMap(CFuncBtn* button, bool userDefined) override {
    return lcd->GetLCDButtonDigitMap(button, userDefined);
  }

  // Returns a reference to the pointer so callers can assign to it; every part other than kAir
  // selects lcd.
  CFuncBtnServices*& Part(FuncBtnServicePart part) { return part == FuncBtnServicePart::kAir ? air : lcd; }

  CFuncBtnServices* air = &g_defaultServices;
  CFuncBtnServices* lcd = &g_defaultServices;
};

CServiceParts g_services;

}  // namespace

void SetFuncBtnServicePart(FuncBtnServicePart part, CFuncBtnServices* services) {
  // Installing null puts the defaults back, so neither pointer is ever null.
  g_services.Part(part) = services ? services : &g_defaultServices;
}

void ClearFuncBtnServicePart(FuncBtnServicePart part, CFuncBtnServices* services) {
  // Clears only when this very object is installed, so a page going away cannot remove a part
  // another page has installed since.
  if (g_services.Part(part) == services) g_services.Part(part) = &g_defaultServices;
}

CFuncBtnServices* GetFuncBtnServicePart(FuncBtnServicePart part) {
  CFuncBtnServices* services = g_services.Part(part);
  // Reports null for the defaults, so callers can tell that nothing is installed.
  return services == &g_defaultServices ? nullptr : services;
}

void SetFuncBtnServices(CFuncBtnServices* services) {
  SetFuncBtnServicePart(FuncBtnServicePart::kAir, services);
  SetFuncBtnServicePart(FuncBtnServicePart::kLcd, services);
}

// Returns the router itself, so each question is forwarded to the part installed at the time it is
// asked.
CFuncBtnServices& GetFuncBtnServices() { return g_services; }

// ---------------------------------------------------------------------------
// CScalableButton

CScalableButton::CScalableButton(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size) {
  Create(parent, id, pos, size);
}

bool CScalableButton::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size) {
  if (!wxControl::Create(parent, id, pos, size, wxBORDER_NONE | wxFULL_REPAINT_ON_RESIZE)) return false;
  // The paint handler fills every pixel through a buffered DC, so no separate background erase is
  // needed.
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  m_font.SetFromFont(parent->GetFont());
  Bind(wxEVT_PAINT, &CScalableButton::OnPaint, this);
  Bind(wxEVT_ENTER_WINDOW, &CScalableButton::OnMotion, this);
  Bind(wxEVT_MOTION, &CScalableButton::OnMotion, this);
  Bind(wxEVT_LEAVE_WINDOW, &CScalableButton::OnLeave, this);
  Bind(wxEVT_LEFT_DOWN, &CScalableButton::OnLeftDown, this);
  // A fast second click arrives as a double-click event; binding it to the same handler keeps that
  // click from being lost.
  Bind(wxEVT_LEFT_DCLICK, &CScalableButton::OnLeftDown, this);
  Bind(wxEVT_LEFT_UP, &CScalableButton::OnLeftUp, this);
  // Without this the button would stay drawn pressed, and since m_pressed is now false a later
  // left-up sends no click.
  Bind(wxEVT_MOUSE_CAPTURE_LOST, [this](wxMouseCaptureLostEvent&) {
    m_pressed = false;
    Refresh();
  });
  return true;
}

CScalableButton::~CScalableButton() {
  // The tip is created as a child of the parent, not of the button, so it is destroyed here; the
  // weak reference is null if it was already destroyed.
  if (m_tip) m_tip->Destroy();
}

void CScalableButton::SetTextColors(std::uint32_t normal, std::uint32_t conditionOff) {
  // Hover and pressed take the normal colour.
  SetTextColors4(normal, conditionOff, normal, normal);
}

void CScalableButton::SetTextColors4(std::uint32_t normal, std::uint32_t conditionOff, std::uint32_t hover,
                                     std::uint32_t pressed) {
  m_textColors[kStateNormal] = ColorRefFromRgbValue(normal);
  m_textColors[kStateConditionOff] = ColorRefFromRgbValue(conditionOff);
  m_textColors[kStateHover] = ColorRefFromRgbValue(hover);
  m_textColors[kStatePressed] = ColorRefFromRgbValue(pressed);
  Refresh();
}

void CScalableButton::SetBkColors(std::uint32_t normal, std::uint32_t conditionOff) {
  SetBkColors4(normal, conditionOff, normal, normal);
}

void CScalableButton::SetBkColors4(std::uint32_t normal, std::uint32_t conditionOff, std::uint32_t hover,
                                   std::uint32_t pressed) {
  m_bkColors[kStateNormal] = ColorRefFromRgbValue(normal);
  m_bkColors[kStateConditionOff] = ColorRefFromRgbValue(conditionOff);
  m_bkColors[kStateHover] = ColorRefFromRgbValue(hover);
  m_bkColors[kStatePressed] = ColorRefFromRgbValue(pressed);
  Refresh();
}

ColorRef CScalableButton::GetBkColor(int state) const {
  // A slot out of range reads as 0.
  return state >= 0 && state < kStateCount ? m_bkColors[state] : 0;
}

ColorRef CScalableButton::GetTextColor(int state) const {
  return state >= 0 && state < kStateCount ? m_textColors[state] : 0;
}

bool CScalableButton::SetFont(const wxFont& font) {
  m_font.SetFromFont(font);
  wxControl::SetFont(m_font.GetFont());
  Refresh();
  return true;
}

void CScalableButton::SetNormalState(bool normal) {
  m_normal = normal;
  Refresh();
}

CScalableButton::State CScalableButton::GetDrawState() const {
  // Condition-off outranks pressed and hover, so a button whose condition is off keeps that look
  // even under the mouse.
  if (m_conditionOff) return kStateConditionOff;
  if (m_pressed) return kStatePressed;
  if (m_hover) return kStateHover;
  if (m_normal) return kStateNormal;
  return kStateInactive;
}

wxSize CScalableButton::FitToText(int x, int y) {
  wxClientDC dc(this);
  dc.SetFont(m_font.GetFont());
  const wxSize text = dc.GetMultiLineTextExtent(GetLangText(m_title));
  // For example, text 60x15 with the default margins 4 and 5 gives 68x25; a 200-pixel-wide caption
  // is cut to the 150 limit.
  wxSize size(text.x + 2 * m_horizontalMargin, text.y + 2 * m_verticalMargin);
  if (size.x > m_widthLimit) size.x = m_widthLimit;
  if (x == -1 || y == -1) {
    SetSize(size);
  } else {
    SetSize(x, y, size.x, size.y);
  }
  // DoGetBestSize reports the current size, so sizers pick up the new size only after this.
  InvalidateBestSize();
  Refresh();
  Update();
  // GetRect now gives the new rectangle, so the parent repaints the area the button now covers.
  if (GetParent()) GetParent()->RefreshRect(GetRect());
  return size;
}

wxSize CScalableButton::DoGetBestSize() const { return GetSize(); }

wxString CScalableButton::GetShownText(wxDC& dc) const {
  dc.SetFont(m_font.GetFont());
  return wxControl::Ellipsize(GetLangText(m_title), dc, wxELLIPSIZE_END, GetClientSize().x,
                              wxELLIPSIZE_FLAGS_NONE);
}

void CScalableButton::DrawButton(wxDC& dc) {
  const wxSize size = GetClientSize();
  // A zero-sized button has nothing to draw.
  if (size.x <= 0 || size.y <= 0) return;
  // Outside the rounded outline the parent shows through.
  PaintParentBackground(this, dc);
  const State state = GetDrawState();
  const wxColour back = ColourFromColorRef(m_bkColors[state]);
  dc.SetPen(wxPen(back));
  dc.SetBrush(wxBrush(back));
  // Deflating by one leaves a one-pixel ring of parent background; the corner radius is half
  // m_cornerWidth, 5 by default.
  dc.DrawRoundedRectangle(wxRect(size).Deflate(1), m_cornerWidth / 2.0);
  dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
  dc.SetTextForeground(ColourFromColorRef(m_textColors[state]));
  wxRect textRect(size);
  // The hover look moves the caption one pixel right and down.
  if (m_hover) textRect.Offset(1, 1);
  dc.DrawLabel(GetShownText(dc), textRect, wxALIGN_CENTER);
}

void CScalableButton::OnPaint(wxPaintEvent&) {
  wxAutoBufferedPaintDC dc(this);
  DrawButton(dc);
}

CToolTip2* CScalableButton::EnsureTip() {
  if (!m_tip && GetParent()) {
    auto* tip = new CToolTip2();
    // On failure the half-made tip is destroyed and null returned, so callers skip the tip and the
    // next call tries again.
    if (!tip->Create(kTipPointSize, kTipMargin, kTipMargin, GetParent())) {
      tip->Destroy();
      return nullptr;
    }
    m_tip = tip;
  }
  return m_tip.get();
}

bool CScalableButton::Show(bool show) {
  // Clearing hover and pressed here means a button shown again draws in its resting state, not as
  // it was when hidden.
  if (!show) {
    m_hover = false;
    m_pressed = false;
    if (m_tip) m_tip->Show(false);
  }
  return wxControl::Show(show);
}

void CScalableButton::OnMotion(wxMouseEvent& event) {
  event.Skip();
  // Motion events keep coming while the mouse moves; only the first one after entering shows the
  // tip and redraws.
  if (m_hover) return;
  m_hover = true;
  if (CToolTip2* tip = EnsureTip()) {
    tip->SetText(GetLangText(m_tipText));
    const wxRect rect = GetRect();
    // GetRect is in the parent's coordinates, the tip's parent, so the tip appears at the button's
    // bottom-right corner.
    tip->Show(wxPoint(rect.x + rect.width, rect.y + rect.height));
  }
  Refresh();
}

void CScalableButton::OnLeave(wxMouseEvent& event) {
  event.Skip();
  m_hover = false;
  if (CToolTip2* tip = EnsureTip()) tip->Show(false);
  // Grows the parent's repaint area by kParentRefreshGrow pixels on each side of the button.
  if (GetParent()) GetParent()->RefreshRect(GetRect().Inflate(kParentRefreshGrow));
  Refresh();
}

void CScalableButton::OnLeftDown(wxMouseEvent& event) {
  event.Skip();
  // A disabled button never shows as pressed, though the event still goes on through Skip.
  if (!IsThisEnabled()) return;
  m_pressed = true;
  Refresh();
  OnButtonDown();
}

void CScalableButton::OnButtonDown() {
  // Capturing makes the left-up arrive here even when released outside, where OnLeftUp then
  // declines to click.
  if (!HasCapture()) CaptureMouse();
}

void CScalableButton::OnLeftUp(wxMouseEvent& event) {
  event.Skip();
  const bool wasPressed = m_pressed;
  m_pressed = false;
  if (HasCapture()) ReleaseMouse();
  Refresh();
  // A click needs both a press that began here and a release inside; pressing, dragging off and
  // releasing sends nothing.
  if (wasPressed && wxRect(GetClientSize()).Contains(event.GetPosition())) {
    wxCommandEvent click(wxEVT_BUTTON, GetId());
    click.SetEventObject(this);
    ProcessWindowEvent(click);
  }
}

// ---------------------------------------------------------------------------
// CFuncBtn

void CFuncBtn::OnParamAdded(const wxString& defineName) {
  // Joins define names with commas, so "A" then "B" gives the tip "A,B".
  if (!m_tipText.empty()) m_tipText += ",";
  m_tipText += defineName;
}

wxString CFuncBtn::ResolveParamValue(const wxString& name, bool userDefined) {
  CFuncBtnServices& services = GetFuncBtnServices();
  // Names compare without regard to case, so "com_1" is answered too.
  if (name.IsSameAs("COM_1", false)) return services.GetLCDButtonCom(this);
  if (name.IsSameAs("SEG_1", false)) return services.GetLCDButtonSeg1(this);
  if (name.IsSameAs("SEG_2", false)) return services.GetLCDButtonSeg2(this);
  if (name.IsSameAs("DigitMap", false)) return services.GetLCDButtonDigitMap(this, userDefined);
  return wxString();
}

int CFuncBtn::GetParamDefines(wxArrayString& defines, bool userDefined) {
  AppendParamDefines(defines, [&](const wxString& name) { return ResolveParamValue(name, userDefined); });
  return 1;
}

bool CFuncBtn::EvaluateEnable(int listSelector, bool keepWindowState) {
  // Cleared first, so a condition that cannot be read leaves no referenced numbers behind.
  m_referenced.clear();
  CFuncBtnServices& services = GetFuncBtnServices();
  stEnableQueries queries;
  queries.isTimeShowEnabled = [&] { return services.IsTimeShowEnabled(); };
  queries.isInSendData = [&](int number) { return services.IsAirFuncInSendData(number, listSelector); };
  queries.isReserveTwo = [&](int number) { return services.IsAirFuncReserveTwo(number); };
  queries.getReserve = [&](int number) { return services.GetAirFuncReserve(number); };
  const stEnableOutcome outcome = EvaluateEnableCondition(GetEnableExpr(), queries);
  // An unreadable condition answers from the existing condition-off flag and leaves the window as
  // it is.
  if (!outcome.accepted) return !m_conditionOff;
  m_referenced = outcome.numbers;
  m_conditionOff = !outcome.enabled;
  // A constant condition with keepWindowState set leaves the window's enabled state as it was and
  // changes only the colours.
  if (!(outcome.constant && keepWindowState)) Enable(outcome.enabled);
  Refresh();
  return outcome.enabled;
}

void CFuncBtn::OnButtonDown() {
  // The grid is held through its drop interface; when it is not a wxWindow, or there is none, the
  // button captures the mouse itself.
  auto* grid = dynamic_cast<wxWindow*>(m_lcdGrid);
  if (!grid) {
    CScalableButton::OnButtonDown();
    return;
  }
  // The grid takes the capture before BeginDragButton, which expects to hold it already; m_pressed
  // stays set.
  if (!grid->HasCapture()) grid->CaptureMouse();
  m_lcdGrid->BeginDragButton(this);
  if (GetParent()) GetParent()->RefreshRect(GetRect());
}
