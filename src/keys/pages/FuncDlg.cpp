/*
 * Keeps two lists of function buttons on a panel that scrolls itself: buttons are made from the
 * ini's function list and the document's user-function blocks, and each is placed in the next
 * CFunctionGrid place, shifted by the panel's own scroll offsets. LoadFunctions records the grid
 * and ini path that later placing, scroll-bar sizing and state reloading reuse, so it must run
 * first; LoadUserFunctions then continues the grid after the shown fixed functions. Draw states
 * come from the document's button mode and state masks. Drops go to the key panel that the source
 * callback yields, and every lookup walks list 0 before list 1.
 */
#include "keys/pages/FuncDlg.h"

#include "core/ControlIdCounter.h"
#include "core/DocManage.h"
#include "core/LangText.h"
#include "keys/pages/KeyButton.h"
#include "keys/pages/KeyPanels.h"
#include "ui/FuncBtn.h"
#include "ui/shell/PageMessages.h"

#include <wx/settings.h>

namespace {

wxRect ToRect(const CFunctionGrid::stRect& rect) { return wxRect(rect.x, rect.y, rect.width, rect.height); }

// Asked with list 1: only user functions are tested here, and one not in the send data stays
// hidden and takes no grid place.
bool IsInSendData(int index) { return GetFuncBtnServices().IsAirFuncInSendData(index, 1); }

}  // namespace

// The page's current action: the mask from the document's ButtonMode and its ButtonState; the
// lookups, syncing and state refreshes compare buttons against these.
std::uint16_t CFuncDlg::CurrentActionMask() const { return ActionMaskOfMode(m_doc.ButtonMode); }
std::uint16_t CFuncDlg::CurrentStateMask() const { return StateMaskOf(m_doc.ButtonState); }

// The panel draws its own native scroll bars and moves its buttons itself; every scroll-window
// event goes to OnScroll, the wheel to OnWheel, and a resize recomputes the bars.
CFuncDlg::CFuncDlg(wxWindow* parent, const CDocManage& doc)
    : wxPanel(parent, kTemplateId, wxDefaultPosition, wxSize(200, 200),
              wxVSCROLL | wxHSCROLL | wxBORDER_NONE),
      m_doc(doc) {
  SetBackgroundColour(*wxWHITE);
  // One handler serves all eight scroll event types; OnScroll maps each type to a ScrollCode.
  for (const wxEventTypeTag<wxScrollWinEvent>& type :
       {wxEVT_SCROLLWIN_TOP, wxEVT_SCROLLWIN_BOTTOM, wxEVT_SCROLLWIN_LINEUP, wxEVT_SCROLLWIN_LINEDOWN,
        wxEVT_SCROLLWIN_PAGEUP, wxEVT_SCROLLWIN_PAGEDOWN, wxEVT_SCROLLWIN_THUMBTRACK,
        wxEVT_SCROLLWIN_THUMBRELEASE})
    Bind(type, &CFuncDlg::OnScroll, this);
  Bind(wxEVT_MOUSEWHEEL, &CFuncDlg::OnWheel, this);
  Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
    UpdateScrollBars();
    // Skipped so the size event still reaches the panel's default handling after the bars are set.
    event.Skip();
  });
  // Zero ranges keep both bars hidden until content is known.
  SetScrollbar(wxVERTICAL, 0, 0, 0);
  SetScrollbar(wxHORIZONTAL, 0, 0, 0);
}

CFuncDlg::~CFuncDlg() = default;  // the buttons are child windows

// Destroys both lists' child buttons and resets scrolling; m_grid and m_iniPath are kept, so
// ReloadFunctionStates still reads the last loaded ini.
void CFuncDlg::Clear() {
  for (CKeyButton* button : m_functions) button->Destroy();
  for (CKeyButton* button : m_userFunctions) button->Destroy();
  m_functions.clear();
  m_userFunctions.clear();
  // -1 makes GetNextButton return false until BeginEnum is called again.
  m_enumPosition = -1;
  m_scrollX = m_scrollY = 0;
}

void CFuncDlg::ApplyLanguage() {
  for (const auto* list : {&m_functions, &m_userFunctions}) {
    for (CKeyButton* button : *list) button->ApplyLanguage();
  }
}

// Each button takes a fresh control id and the function role; ApplyFunctionDef copies the
// definition's fields before ApplyLanguage sets the label and tooltip from the caption key.
CKeyButton* CFuncDlg::CreateButton(const stFunctionDef& def, const wxRect& rect) {
  auto* button = new CKeyButton(this, m_doc, TakeNextControlId(), GetLangText(def.title), rect,
                                CKeyButton::kRoleFunction);
  ApplyFunctionDef(*button, def);
  button->ApplyLanguage();
  return button;
}

// Appends to m_functions without clearing it, and returns the size of the whole list, not only the
// buttons made by this call.
int CFuncDlg::LoadFunctions(int top, int left, int width, int height, const wxString& iniPath) {
  m_scrollX = m_scrollY = 0;
  m_grid = {top, left, width, height};
  m_iniPath = iniPath;
  // Every section is read and checked before the first button is made.
  const std::vector<stFunctionDef> list = ReadFunctionList(iniPath);
  // No scroll offset here, since the offsets were just reset to zero.
  CFunctionGrid grid(top, left, width, height);
  for (const stFunctionDef& def : list) m_functions.push_back(CreateButton(def, ToRect(grid.Next())));
  return static_cast<int>(m_functions.size());
}

// count grid places are skipped, so user functions follow the shown fixed ones: if Relayout placed
// 7, the first sent user function takes the 8th place. Always returns 1.
int CFuncDlg::LoadUserFunctions(int top, int left, int width, int height, int count) {
  CFunctionGrid grid(top, left, width, height, m_scrollX, m_scrollY);
  grid.Skip(count);
  const std::vector<stFunctionBlock>& blocks = m_doc.UserFunctionBlocks;
  const int fixedCount = static_cast<int>(m_doc.FunctionBlocks.size());
  for (std::size_t i = 0; i < blocks.size(); ++i) {
    // A block without Flag gets no button, and an existing button for it is left as it is.
    if (!blocks[i].Flag) continue;
    const int index = static_cast<int>(i);
    if (CKeyButton* button = FindByNumber(1, index)) {
      button->SetCaptionKey(blocks[i].Text, true);
      if (!IsInSendData(index)) {
        button->Hide();
      } else {
        // Only a function in the send data takes a grid place, so hidden ones leave no gap.
        button->SetSize(ToRect(grid.Next()));
        button->Show();
      }
      continue;
    }
    // The function number follows the fixed blocks: with 20 fixed blocks, user block 3 becomes
    // number 23, while userFunctionNumber keeps 3.
    const stFunctionDef def = MakeUserFunctionDef(index, fixedCount + index, blocks[i].Text);
    const bool sent = IsInSendData(index);
    // An unsent function gets the grid's first rectangle as a placeholder, is hidden, and
    // drawState 2 makes IgnoresPress refuse presses on it.
    CKeyButton* button = CreateButton(def, sent ? ToRect(grid.Next()) : wxRect(left, top, width, height));
    button->userFunctionNumber = index;
    if (!sent) {
      button->drawState = 2;
      button->Hide();
    }
    m_userFunctions.push_back(button);
  }
  // The shown count may have changed, and with it the content height the bars are sized by.
  UpdateScrollBars();
  return 1;
}

// Only the fixed functions are placed; user-function buttons keep their places until
// LoadUserFunctions runs with the count returned here.
int CFuncDlg::Relayout(int top, int left, int width, int height, bool reset) {
  if (reset) m_scrollX = m_scrollY = 0;
  CFunctionGrid grid(top, left, width, height, m_scrollX, m_scrollY);
  for (CKeyButton* button : m_functions) {
    // EvaluateEnable also sets the button's disabled flag and window enable state as it decides
    // whether the button shows.
    if (button->EvaluateEnable(0)) {
      button->SetSize(ToRect(grid.Next()));
      button->Show();
      button->Refresh();
    } else {
      button->Hide();
    }
  }
  return grid.Placed();
}

// The height counts the shown buttons of both lists plus the kTop margin; the width stays the
// panel's own.
wxRect CFuncDlg::GetContentRect() const {
  int shown = 0;
  for (const auto* list : {&m_functions, &m_userFunctions}) {
    for (const CKeyButton* button : *list) shown += button->IsShown() ? 1 : 0;
  }
  wxRect rect(GetSize());
  rect.height = FunctionContentHeight(shown) + kTop;
  return rect;
}

// A bar shows only where the content does not fit: the two columns fit
// beside the vertical bar, so no horizontal bar covers the last row.
void CFuncDlg::UpdateScrollBars() {
  const wxSize size = GetSize();
  const int contentWidth = FunctionContentWidth(m_grid.left, m_grid.width);
  const int contentHeight = GetContentRect().height;
  const int barWidth = wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, this);
  const int barHeight = wxSystemSettings::GetMetric(wxSYS_HSCROLL_Y, this);
  const stScrollBarsNeeded needed =
      ScrollBarsNeeded(size.x, size.y, contentWidth, contentHeight, barWidth, barHeight);
  // Taken before the offsets are zeroed: when a bar disappears while its axis was scrolled, the
  // buttons must be re-placed, e.g. after the panel grows until all rows fit, m_scrollY 60 becomes
  // 0 and every button moves up by 60.
  const bool scrolled = (!needed.horizontal && m_scrollX) || (!needed.vertical && m_scrollY);
  if (!needed.horizontal) m_scrollX = 0;
  if (!needed.vertical) m_scrollY = 0;
  if (scrolled) PlaceShownButtons();
  if (needed.vertical) {
    // Thumb size is the visible height less a horizontal bar, range the content height; false
    // skips an immediate repaint.
    SetScrollbar(wxVERTICAL, m_scrollY, size.y - (needed.horizontal ? barHeight : 0), contentHeight, false);
  } else {
    // A zero range hides the bar.
    SetScrollbar(wxVERTICAL, 0, 0, 0, false);
  }
  if (needed.horizontal) {
    SetScrollbar(wxHORIZONTAL, m_scrollX, size.x - (needed.vertical ? barWidth : 0), contentWidth, false);
  } else {
    SetScrollbar(wxHORIZONTAL, 0, 0, 0, false);
  }
}

// The shown buttons of both lists in their grid places, the content scrolled
// by the panel's scroll positions.
void CFuncDlg::PlaceShownButtons() {
  // Uses the grid recorded by LoadFunctions; hidden buttons take no place, so the shown ones of
  // both lists fill it without gaps.
  CFunctionGrid grid(m_grid.top, m_grid.left, m_grid.width, m_grid.height, m_scrollX, m_scrollY);
  for (const auto* list : {&m_functions, &m_userFunctions}) {
    for (CKeyButton* button : *list)
      if (button->IsShown()) button->SetSize(ToRect(grid.Next()));
  }
}

void CFuncDlg::OnScroll(wxScrollWinEvent& event) {
  const int orientation = event.GetOrientation();
  const wxEventType type = event.GetEventType();
  // kEnd stays for the thumb-release event, which matches none of the types below.
  ScrollCode code = ScrollCode::kEnd;
  if (type == wxEVT_SCROLLWIN_LINEUP) code = ScrollCode::kLineUp;
  if (type == wxEVT_SCROLLWIN_LINEDOWN) code = ScrollCode::kLineDown;
  if (type == wxEVT_SCROLLWIN_PAGEUP) code = ScrollCode::kPageUp;
  if (type == wxEVT_SCROLLWIN_PAGEDOWN) code = ScrollCode::kPageDown;
  if (type == wxEVT_SCROLLWIN_THUMBTRACK) code = ScrollCode::kThumbTrack;
  if (type == wxEVT_SCROLLWIN_TOP) code = ScrollCode::kTop;
  if (type == wxEVT_SCROLLWIN_BOTTOM) code = ScrollCode::kBottom;
  // The bar may already show where it was dragged or wheeled to: the content
  // moves from where the panel last put it.
  ScrollWith(orientation, code, event.GetPosition(), 1);
}

// A notch of the wheel scrolls three lines, as the pin picker's does.
void CFuncDlg::OnWheel(wxMouseEvent& event) {
  const int orientation = event.GetWheelAxis() == wxMOUSE_WHEEL_HORIZONTAL ? wxHORIZONTAL : wxVERTICAL;
  // Without a range there is no bar to move, and a zero rotation has no direction.
  if (GetScrollRange(orientation) == 0 || event.GetWheelRotation() == 0) return;
  // Back means toward the start: a positive rotation on the vertical axis, a negative one on the
  // horizontal axis.
  const bool back = (event.GetWheelRotation() > 0) == (orientation == wxVERTICAL);
  ScrollWith(orientation, back ? ScrollCode::kLineUp : ScrollCode::kLineDown, 0, 3);
}

void CFuncDlg::ScrollWith(int orientation, ScrollCode code, int trackPosition, int times) {
  const int position = orientation == wxVERTICAL ? m_scrollY : m_scrollX;
  const int page = GetScrollThumb(orientation);
  const int maximum = GetScrollRange(orientation);
  int next = position;
  for (int step = 0; step < times; ++step)
    next = std::clamp(NextScrollPosition(code, next, 0, maximum, page, trackPosition), 0,
                      std::max(0, maximum - page));
  // The bar is set even when unchanged; the buttons move only when the position changed.
  SetScrollPos(orientation, next, true);
  if (next != position) ScrollBy(orientation, next - position);
}

// The offset changes first, since PlaceShownButtons reads it; Update repaints at once rather than
// on the next idle.
void CFuncDlg::ScrollBy(int orientation, int delta) {
  (orientation == wxVERTICAL ? m_scrollY : m_scrollX) += delta;
  PlaceShownButtons();
  Refresh();
  Update();
}

// Only the fixed functions are reset; user-function buttons keep their keys.
void CFuncDlg::ResetAssignments() {
  for (CKeyButton* button : m_functions) {
    button->keyCode = CKeyButton::kNone;
    button->secondKeyIndex = CKeyButton::kNone;
    button->twoKeyFlag = 0;
    button->drawState = 0;
    button->Redraw();
  }
}

// Each button's drawState comes from its own mode and state against the given masks and whether it
// is assigned.
void CFuncDlg::RefreshStates(std::uint16_t actionMask, std::uint16_t stateMask) {
  for (const auto* list : {&m_userFunctions, &m_functions}) {
    for (CKeyButton* button : *list) {
      button->drawState =
          FunctionDrawState(button->BtnMode, button->BtnState, actionMask, stateMask, button->IsAssigned());
      button->Redraw();
    }
  }
}

// The switch state mask is built from 1 for on, 0 for off; the action mask stays the document's.
void CFuncDlg::RefreshForState(bool on) { RefreshStates(CurrentActionMask(), StateMaskOf(on ? 1 : 0)); }

// Time-set captions are renamed for the mode without redrawing, because RefreshStates redraws
// every button right after.
void CFuncDlg::RefreshForMode(int mode) {
  for (CKeyButton* button : m_functions) {
    if (IsTimeSetName(button->GetCaptionKey())) button->SetCaptionKey(TimeSetNameOfAction(mode), false);
  }
  RefreshStates(ActionMaskOfMode(mode), CurrentStateMask());
}

// Pairs m_functions[k] with the k-th definition re-read from the ini, an order that matches
// LoadFunctions while the ini is unchanged.
void CFuncDlg::ReloadFunctionStates(int which) {
  const std::vector<stFunctionDef> defs = ReadFunctionList(m_iniPath);
  const int fixedCount = static_cast<int>(m_doc.FunctionBlocks.size());
  auto update = [&](CKeyButton* button, std::uint16_t state) {
    // Only an assigned button whose state changed loses its key: the shell is told to clear it,
    // the field chosen by which is reset, and same-named buttons are synced as taken off.
    if (state != button->BtnState && button->IsAssigned()) {
      SendShellMessage(GetParent(), FuncBtnClearMessage(button));
      button->twoKeyFlag = 0;
      button->drawState = 0;
      (which == 0 ? button->keyCode : button->secondKeyIndex) = CKeyButton::kNone;
      button->Redraw();
      SyncButtonsByName(button, false);
    }
    // The new state is stored for every button, assigned or not.
    button->BtnState = state;
  };
  for (std::size_t k = 0; k < m_functions.size() && k < defs.size(); ++k) {
    CKeyButton* button = m_functions[k];
    // Skips buttons that do not follow their record and definitions with a negative index.
    if (!(button->BtnState & keymask::kFromRecord) || defs[k].index < 0) continue;
    update(button, BtnStateFromRecord(defs[k].btnState, defs[k].index));
  }
  for (CKeyButton* button : m_userFunctions)
    update(button, UserFunctionBtnState(fixedCount + button->userFunctionNumber));
}

// Touches every button of both lists whose caption matches (any case), the source included; each
// ends drawn unusable (2) if its mode and state miss the current masks, else free (0).
void CFuncDlg::SyncButtonsByName(CKeyButton* source, bool released) {
  // An empty fixed list ends this even when user functions exist.
  if (m_functions.empty() || !source) return;
  const wxString name = source->GetCaptionKey();
  const std::uint16_t actionMask = CurrentActionMask();
  const std::uint16_t stateMask = CurrentStateMask();
  const int fixedCount = static_cast<int>(m_doc.FunctionBlocks.size());
  for (const auto* list : {&m_functions, &m_userFunctions}) {
    for (CKeyButton* button : *list) {
      if (button->GetCaptionKey().CmpNoCase(name) != 0) continue;
      button->drawState = 0;
      if (released) {
        // A function that follows its record takes its states from it again.
        if (button->BtnState & keymask::kFromRecord)
          button->BtnState = BtnStateFromRecord(keymask::kFromRecord, button->functionNumber);
        else if (list == &m_userFunctions)
          button->BtnState = UserFunctionBtnState(fixedCount + button->userFunctionNumber);
      } else {
        button->keyCode = CKeyButton::kNone;
        button->twoKeyFlag = 0;
      }
      if (!IsUsableNow(button->BtnMode, button->BtnState, actionMask, stateMask)) button->drawState = 2;
      button->Redraw();
    }
  }
}

// The key panel is fetched afresh on each drop; when there is none, or no key takes the function,
// the same-named buttons are restored as released.
bool CFuncDlg::DropOnKeyPanel(const wxPoint& screenPoint, CKeyButton* dragged) {
  IKeyPanel* keys = m_keyPanel ? m_keyPanel() : nullptr;
  if (keys && keys->DropFunction(screenPoint, dragged)) return true;
  SyncButtonsByName(dragged, true);
  return false;
}

// The caption is refreshed from the block's text even for an unassigned button; only an assigned
// one is reported to the parent, and ProcessEvent handles it before returning.
void CFuncDlg::ReportUserFunction(int index) {
  const std::vector<stFunctionBlock>& blocks = m_doc.UserFunctionBlocks;
  CKeyButton* button = FindByNumber(1, index);
  if (!button || index < 0 || static_cast<std::size_t>(index) >= blocks.size()) return;
  button->SetCaptionKey(blocks[static_cast<std::size_t>(index)].Text, true);
  if (!button->IsAssigned()) return;
  CShellMessageEvent set = FuncBtnSetMessage({button, button->GetCaptionKey()});
  GetParent()->GetEventHandler()->ProcessEvent(set);
}

// User functions go through ReportUserFunction, which also refreshes their captions; fixed
// functions are reported directly.
void CFuncDlg::ReportAssignments() {
  for (CKeyButton* button : m_userFunctions) {
    if (button->IsAssigned()) ReportUserFunction(button->userFunctionNumber);
  }
  for (CKeyButton* button : m_functions) {
    if (!button->IsAssigned()) continue;
    CShellMessageEvent set = FuncBtnSetMessage({button, button->GetCaptionKey()});
    GetParent()->GetEventHandler()->ProcessEvent(set);
  }
}

// First assigned button on key, list 0 before list 1, whose mode and state are usable under the
// masks.
CKeyButton* CFuncDlg::FindAssignedFunction(int key, std::uint16_t actionMask, std::uint16_t stateMask) const {
  for (const auto* list : {&m_functions, &m_userFunctions}) {
    for (CKeyButton* button : *list) {
      if (button->IsAssigned() && button->GetAssignedKey() == key &&
          IsUsableNow(button->BtnMode, button->BtnState, actionMask, stateMask))
        return button;
    }
  }
  return nullptr;
}

CKeyButton* CFuncDlg::FindForCurrentAction(int key) const {
  return FindAssignedFunction(key, CurrentActionMask(), CurrentStateMask());
}

// Ignores the current masks: any assigned button on key whose mode includes the two-key action.
CKeyButton* CFuncDlg::FindTwoKeyFunction(int key) const {
  for (const auto* list : {&m_functions, &m_userFunctions}) {
    for (CKeyButton* button : *list) {
      if (button->IsAssigned() && button->GetAssignedKey() == key && (button->BtnMode & keymask::kTwoKeys))
        return button;
    }
  }
  return nullptr;
}

// Any button assigned to key, whatever its mode or state.
CKeyButton* CFuncDlg::FindByKey(int key) const {
  for (const auto* list : {&m_functions, &m_userFunctions}) {
    for (CKeyButton* button : *list) {
      if (button->IsAssigned() && button->GetAssignedKey() == key) return button;
    }
  }
  return nullptr;
}

// list is written only when a match is found.
int CFuncDlg::FindIndexByName(const wxString& captionKey, int& list) const {
  for (int which = 0; which < 2; ++which) {
    const std::vector<CKeyButton*>& buttons = List(which);
    for (std::size_t i = 0; i < buttons.size(); ++i) {
      if (IsSameFunctionName(buttons[i]->GetCaptionKey(), captionKey)) {
        list = which;
        return static_cast<int>(i);
      }
    }
  }
  return -1;
}

// kNone never matches; list 0 is searched by functionNumber, list 1 by userFunctionNumber.
CKeyButton* CFuncDlg::FindByNumber(int list, int number) const {
  if (number == CKeyButton::kNone) return nullptr;
  for (CKeyButton* button : List(list)) {
    if ((list == 0 ? button->functionNumber : button->userFunctionNumber) == number) return button;
  }
  return nullptr;
}

wxString CFuncDlg::GetFunctionName(int list, int number) const {
  const CKeyButton* button = FindByNumber(list, number);
  return button ? button->GetCaptionKey() : wxString();
}

std::uint16_t CFuncDlg::GetBtnState(int list, int number) const {
  const CKeyButton* button = FindByNumber(list, number);
  return button ? button->BtnState : 0;
}

std::uint16_t CFuncDlg::GetBtnMode(int list, int number) const {
  const CKeyButton* button = FindByNumber(list, number);
  return button ? button->BtnMode : 0;
}

// One position serves both lists, so BeginEnum and GetNextButton must name the same list.
bool CFuncDlg::BeginEnum(int list) {
  m_enumPosition = List(list).empty() ? -1 : 0;
  return m_enumPosition == 0;
}

// Returns whether more buttons follow the one given: with two buttons the first call gives one and
// true, the second gives two and false, and a third returns false without setting button.
bool CFuncDlg::GetNextButton(CKeyButton*& button, int list) {
  const std::vector<CKeyButton*>& buttons = List(list);
  if (m_enumPosition < 0 || static_cast<std::size_t>(m_enumPosition) >= buttons.size()) return false;
  button = buttons[static_cast<std::size_t>(m_enumPosition)];
  ++m_enumPosition;
  return static_cast<std::size_t>(m_enumPosition) < buttons.size();
}
