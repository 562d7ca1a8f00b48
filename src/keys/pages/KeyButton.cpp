/*
 * Implements a custom-painted button used in three roles: a function on the function panel, a key
 * on the keypad and a cell of the key set. Painting fills the frame with colours chosen by
 * drawState and shrinks or wraps the caption to fit. A press captures the mouse and sets the
 * shared drag flag; the release drops the page's drag source either on the key-set cells or,
 * through the function panel, on the key panel. Each button finds its page by walking up its
 * parents, and the page holds the drag source that the buttons set and clear.
 */
#include "keys/pages/KeyButton.h"

#include "core/LangText.h"
#include "core/MessageBoxes.h"
#include "keys/pages/FuncDlg.h"
#include "keys/pages/KeyConfigDlg.h"
#include "ui/FuncBtn.h"
#include "ui/shell/PageMessages.h"

#include <wx/dcbuffer.h>

// Shared by all buttons; the pressed button captures the mouse, so the same button receives the
// release that reads it.
bool CKeyButton::s_dragging = false;

namespace {

// Red in the low byte, green next, blue in bits 16 to 23: 0x0000FF gives red.
wxColour FromColorRef(std::uint32_t value) {
  return wxColour(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}

// The callbacks ask the services only when an enable expression is evaluated.
stKeyEnableQueries ServiceQueries() {
  stKeyEnableQueries queries;
  queries.isTimeShowEnabled = [] { return GetFuncBtnServices().IsTimeShowEnabled(); };
  queries.isInSendData = [](int number, int list) {
    return GetFuncBtnServices().IsAirFuncInSendData(number, list);
  };
  return queries;
}

// The least size a caption is made smaller to, in points, to be shown whole;
// one that does not fit even so is cut short at the next size up.
constexpr int kSmallestCaptionPoints = 5;
// With a 9-point font, sizes 9 down to 5 are tried; if none fits, the caption is cut at 6 points,
// or at the font's own size if smaller.
constexpr int kCutCaptionPoints = 6;
// Room kept free beside the caption, inside the frame.
constexpr int kCaptionPadding = 4;

// The text on two lines, broken at the blank nearest its middle; empty
// without a blank.
wxString OnTwoLines(const wxString& text) {
  // For "Fan Speed Up" (12 characters, middle 6) the blanks at 3 and 9 are equally near; the
  // strict comparison keeps the first, giving "Fan" over "Speed Up".
  const int middle = static_cast<int>(text.length()) / 2;
  int best = -1;
  for (int at = 0; at < static_cast<int>(text.length()); ++at) {
    if (text[static_cast<std::size_t>(at)] == ' ' &&
        (best < 0 || std::abs(at - middle) < std::abs(best - middle)))
      best = at;
  }
  return best < 0 ? wxString() : text.Left(best) + "\n" + text.Mid(best + 1);
}

}  // namespace

// The paint background style is what wxAutoBufferedPaintDC needs to draw without flicker.
CKeyButton::CKeyButton(wxWindow* parent, const CDocManage& doc, wxWindowID id, const wxString& text,
                       const wxRect& rect, int buttonRole)
    : wxControl(parent, id, rect.GetPosition(), rect.GetSize(), wxBORDER_NONE), CKeyButtonModel(&doc) {
  role = buttonRole;
  SetLabel(text);
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  Bind(wxEVT_PAINT, &CKeyButton::OnPaint, this);
  Bind(wxEVT_LEFT_DOWN, &CKeyButton::OnLeftDown, this);
  Bind(wxEVT_LEFT_DCLICK, &CKeyButton::OnLeftDown, this);  // a quick second press starts a drag too
  Bind(wxEVT_LEFT_UP, &CKeyButton::OnLeftUp, this);
  Bind(wxEVT_MOTION, &CKeyButton::OnMotion, this);
  Bind(wxEVT_LEAVE_WINDOW, &CKeyButton::OnLeave, this);
  Bind(wxEVT_MOUSE_CAPTURE_LOST, &CKeyButton::OnCaptureLost, this);
}

// Releases a held capture and clears the page's drag source if it points to this button, so
// neither outlives it.
CKeyButton::~CKeyButton() {
  if (HasCapture()) ReleaseMouse();
  if (CKeyConfigDlg* page = Page(); page && page->GetDragSource() == this) page->SetDragSource(nullptr);
}

// The first ancestor that is a key configuration page; null when the button sits outside one.
CKeyConfigDlg* CKeyButton::Page() const {
  for (wxWindow* window = GetParent(); window; window = window->GetParent()) {
    if (auto* page = dynamic_cast<CKeyConfigDlg*>(window)) return page;
  }
  return nullptr;
}

void CKeyButton::Redraw() {
  Refresh();
  Update();
}

// A multi-slot button keeps its caption key; only function buttons take their language text again.
void CKeyButton::SetCaptionKey(const wxString& key, bool redraw) {
  if (!multiSlot) SetCaptionKeyText(key);
  if (role == kRoleFunction) ApplyLanguage();
  if (redraw) Redraw();
}

void CKeyButton::ApplyLanguage() {
  const wxString text = GetLangText(GetCaptionKey());
  SetLabel(text);
  SetToolTip(text);
  Refresh();
}

// Returns true when the assignment must be refused. The shown column picks one action bit (column
// 1 is hold); if that is free, any taken slot of the full mode is reported by row and action, e.g.
// slot 7 is row 2, column 1.
bool CKeyButton::CheckSlotsFree(std::uint16_t actionMask, std::uint16_t stateMask) {
  static const std::uint16_t kActionMasks[3] = {keymask::kClick, keymask::kHold, keymask::kTwoKeys};
  if (AnySlotTaken(actionMask & kActionMasks[CurrentColumn()], stateMask)) {
    LangMessageBox("IDS_CONFIG_ALREADY");
    return true;
  }
  // A function takes every action its mode has: the one taken may not be the one shown.
  const int slot = FirstTakenSlot(actionMask, stateMask);
  if (slot < 0) return false;
  const int row = slot / 3, column = slot % 3;
  static const char* const kActionNames[3] = {"IDS_CLICK", "IDS_HOLD", "IDS_DOUBLECLICK"};
  LangMessageBox("", kNoticeOk, "IDS_CONFIG_ALREADY_ACTION", GetLangText(kActionNames[column]),
                 GetLangText(SlotName(row, column)));
  return true;
}

// A multi-slot key clears the marks of the function it holds, found on the function panel by
// user-function number (list 1) or else function index (list 0); if none is found its marks stay.
void CKeyButton::ClearAssignment(bool redraw) {
  if (multiSlot) {
    CKeyConfigDlg* page = Page();
    CFuncDlg* panel = page ? page->GetFuncPanel() : nullptr;
    CKeyButton* function = nullptr;
    if (panel) {
      const int list = GetUserFunctionNumber() != kNone ? 1 : 0;
      const int number = list ? GetUserFunctionNumber() : GetFunctionIndex();
      function = panel->FindByNumber(list, number);
    }
    if (function) ClearKeyMarks(function->BtnState, function->BtnMode);
  } else {
    keyCode = kNone;
  }
  twoKeyFlag = 0;
  drawState = 0;
  if (redraw) Redraw();
}

// A negative outcome field leaves that setting unchanged.
void CKeyButton::ApplyOutcome(const stKeyEnableOutcome& outcome) {
  if (outcome.disabled >= 0) disabledFlag = outcome.disabled;
  if (outcome.windowEnabled >= 0) Enable(outcome.windowEnabled != 0);
}

int CKeyButton::EvaluateEnable(int listSelector) {
  const stKeyEnableOutcome outcome = EvaluateKeyEnable(enableExpression, listSelector, ServiceQueries());
  ApplyOutcome(outcome);
  return outcome.evaluateResult;
}

// Same evaluation as EvaluateEnable; only the result field returned differs.
int CKeyButton::ApplyEnable(int listSelector) {
  const stKeyEnableOutcome outcome = EvaluateKeyEnable(enableExpression, listSelector, ServiceQueries());
  ApplyOutcome(outcome);
  return outcome.applyResult;
}

// --- Drawing.

void CKeyButton::OnPaint(wxPaintEvent&) {
  wxAutoBufferedPaintDC dc(this);
  Draw(dc);
}

// The font is a copy, so shrinking never changes the button's own font; the room leaves 4 pixels
// of width and 2 of height free.
CKeyButton::stShownCaption CKeyButton::ShownCaption(wxDC& dc) const {
  stShownCaption shown{GetLangText(GetCaptionKey()), GetFont()};
  if (shown.text.empty()) return shown;
  const wxSize room = GetClientSize() - wxSize(kCaptionPadding, 2);
  const auto fits = [&](const wxString& text, int points) {
    shown.font.SetPointSize(points);
    dc.SetFont(shown.font);
    const wxSize extent = dc.GetMultiLineTextExtent(text);
    return extent.x <= room.x && extent.y <= room.y;
  };
  // As large as it fits: on one line, else on two.
  const wxString twoLines = OnTwoLines(shown.text);
  for (int points = GetFont().GetPointSize(); points >= kSmallestCaptionPoints; --points) {
    if (fits(shown.text, points)) return shown;
    if (!twoLines.empty() && fits(twoLines, points)) {
      shown.text = twoLines;
      return shown;
    }
  }
  // Sets the cut size on the font and the device context so Ellipsize measures with it; the fit
  // result is ignored.
  fits(shown.text, std::min(GetFont().GetPointSize(), kCutCaptionPoints));
  shown.text = wxControl::Ellipsize(shown.text, dc, wxELLIPSIZE_END, room.x);
  return shown;
}

// An empty caption key leaves just the filled frame.
void CKeyButton::Draw(wxDC& dc) {
  const wxRect rect(GetClientSize());
  dc.SetPen(*wxBLACK_PEN);
  dc.SetBrush(wxBrush(FromColorRef(GetBkColor(drawState))));
  dc.DrawRectangle(rect);
  dc.SetTextForeground(FromColorRef(GetTextColor(drawState)));
  dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
  if (GetCaptionKey().empty()) return;
  const stShownCaption shown = ShownCaption(dc);
  dc.SetFont(shown.font);
  dc.DrawLabel(shown.text, rect, wxALIGN_CENTER);
}

// --- Dragging.

bool CKeyButton::IgnoresPress() const {
  // An assigned or unusable function cannot be dragged again.
  if (role == kRoleFunction) return IsAssigned() || drawState == 2;
  if (role == kRoleCell) return GetCaptionKey().empty();
  // A single-slot key (a general remote's touch key, showing its code) holds no function.
  return !multiSlot || IsCurrentActionEmpty();
}

// A pressed key gives up its function: the page is told, then the key's current action and
// function fields are cleared. A function press only tells the page. The event is not skipped, so
// no default handling runs.
void CKeyButton::OnLeftDown(wxMouseEvent& event) {
  CKeyConfigDlg* page = Page();
  if (IgnoresPress() || !page) {
    event.Skip();
    return;
  }
  if (role == kRoleKey) {
    SendShellMessage(page, KeyFuncAssignMessage({this, true, true}));
    twoKeyFlag = 0;
    keyCode = kNone;
    drawState = 0;
    RemoveCurrentAction();
    functionNumber = kNone;
    userFunctionNumber = kNone;
    BtnState = 0;
    BtnMode = 0;
    Redraw();
  } else {
    SendShellMessage(page, KeyFuncAssignMessage({this, false, true}));
  }
  s_dragging = true;
  if (!HasCapture()) CaptureMouse();
}

void CKeyButton::OnMotion(wxMouseEvent& event) {
  if (!m_tracking) m_tracking = true;
  // While the button is held nothing is reported; only a key reports hovering.
  if (event.LeftIsDown()) return;
  if (role != kRoleKey) return;
  if (!IsCurrentActionEmpty())
    SendShellMessage(GetParent(), KeyBtnNotifyMessage({this, true}));
  else if (GetToolTip())
    UnsetToolTip();  // the function it named has left the key
}

void CKeyButton::OnLeftUp(wxMouseEvent& event) {
  if (!s_dragging) {
    event.Skip();
    return;
  }
  // Taken before EndDrag, while the event still refers to this button's client area.
  const wxPoint screen = ClientToScreen(event.GetPosition());
  EndDrag();
  CKeyConfigDlg* page = Page();
  if (!page) return;
  CKeyButton* dragged = page->GetDragSource();
  // A cell drop hands the dragged name to the key set: flag 1 gives the dragged button the
  // returned text, any other value clears it, and the pin-change message carries 0 or 1 to match.
  if (role == kRoleCell) {
    IKeySetPanel* cells = page->GetKeySetPanel();
    wxString text;
    int flag = 0;
    const wxString name = dragged ? dragged->GetCaptionKey() : wxString();
    if (!cells || !cells->DropName(screen, name, flag, text)) return;
    if (dragged) dragged->SetCaptionKey(flag == 1 ? text : wxString(), true);
    cells->RefreshCells();
    CShellMessageEvent pin(WM_KEY_PIN_CHANGED, 0, flag == 1 ? 0 : 1);
    pin.SetString(name);
    page->GetEventHandler()->ProcessEvent(pin);
    SendShellMessage(page, WM_KEYCFG_REFRESH);
    page->SetDragSource(nullptr);
    cells->EndCellDrag();
    return;
  }
  bool placed = false;
  if (dragged && page->GetFuncPanel()) {
    placed = page->GetFuncPanel()->DropOnKeyPanel(screen, dragged);
    // A key whose function no key took tells its parent the function is gone.
    if (!placed && role == kRoleKey) SendShellMessage(GetParent(), KeyBtnNotifyMessage({this, false}));
  }
  page->SetDragSource(nullptr);
  // Marked modified even when nothing was placed, since pressing a key has already removed its
  // function.
  page->MarkModified();
  if (placed) page->FunctionPlaced(*dragged);
}

void CKeyButton::OnLeave(wxMouseEvent& event) {
  event.Skip();
  // While dragging the button holds the mouse: a leave then is the pointer
  // moving on towards its target, not the end of the drag.
  m_tracking = false;
}

// Losing capture only drops the shared flag; the cursor is left as it is.
void CKeyButton::OnCaptureLost(wxMouseCaptureLostEvent&) { s_dragging = false; }

void CKeyButton::EndDrag() {
  s_dragging = false;
  // Restores the cursor a drag may have set.
  SetCursor(wxNullCursor);
  if (HasCapture()) ReleaseMouse();
}
