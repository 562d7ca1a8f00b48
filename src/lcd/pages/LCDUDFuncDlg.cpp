/*
 * Lays out the user-defined function buttons held by m_functions as columns of windows that scroll
 * sideways under a horizontal bar. Refresh rebuilds the buttons through MakeButton, updates their
 * switch states and grid texts, and then calls LayoutButtons to place every window. LayoutButtons
 * also records m_contentWidth, and OnScroll clamps m_scroll against it before laying out again.
 * Clear destroys the button windows and resets the scroll and overflow-warning state.
 */
#include "lcd/pages/LCDUDFuncDlg.h"

#include "core/MessageBoxes.h"
#include "core/ProjectKinds.h"
#include "ui/FuncBtn.h"

#include <algorithm>

namespace {

// Padding around the button block, and also the pixel step of one line scroll in OnScroll.
constexpr int kMargin = 15;
constexpr int kGap = 5;
constexpr int kColumnGap = 6;
constexpr int kWidthLimit = 1100;
// 0xRRGGBB: normal and unusable.
constexpr std::uint32_t kText = 0x000000;
constexpr std::uint32_t kTextOff = 0x9090A8;
constexpr std::uint32_t kBack = 0xF2E6C9;
constexpr std::uint32_t kBackOff = 0xE4E4E4;

}  // namespace

// The bar starts hidden, and LayoutButtons shows it only when the columns are wider than the
// panel. Every scroll event type from the bar goes to OnScroll, which works out the new offset
// itself.
CLCDUDFuncDlg::CLCDUDFuncDlg(wxWindow* parent, lcd::CLcdConfigModel& model)
    : CSubBaseDlg(kTemplateId, parent), m_model(model), m_functions(model) {
  SetBackgroundColour(*wxWHITE);
  m_bar = new wxScrollBar(this, kScrollBarId, wxDefaultPosition, wxDefaultSize, wxSB_HORIZONTAL);
  m_bar->Hide();
  for (const auto& type : {wxEVT_SCROLL_TOP, wxEVT_SCROLL_BOTTOM, wxEVT_SCROLL_LINEUP, wxEVT_SCROLL_LINEDOWN,
                           wxEVT_SCROLL_PAGEUP, wxEVT_SCROLL_PAGEDOWN, wxEVT_SCROLL_THUMBTRACK,
                           wxEVT_SCROLL_THUMBRELEASE, wxEVT_SCROLL_CHANGED})
    Bind(type, &CLCDUDFuncDlg::OnScroll, this, kScrollBarId);
}

// A new window starts hidden until LayoutButtons places it. m_grid is still null before
// SetDropTarget, but LayoutButtons hands the grid over again on every layout.
CFuncBtnData* CLCDUDFuncDlg::MakeButton() {
  auto* button = new CFuncBtn(this, wxID_ANY);
  button->Hide();
  button->SetFont(GetFont());
  button->SetTextColors(kText, kTextOff);
  button->SetBkColors(kBack, kBackOff);
  button->SetWidthLimit(kWidthLimit);
  button->SetLcdGrid(m_grid);
  return button;
}

CFuncBtn* CLCDUDFuncDlg::ButtonOfSlot(int slot) const {
  const auto& slots = m_functions.Slots();
  const auto found = slots.find(slot);
  // A slot with no entry gives null. The cast relies on every slot's data having been made by
  // MakeButton.
  return found == slots.end() ? nullptr : static_cast<CFuncBtn*>(found->second);
}

void CLCDUDFuncDlg::Refresh(const lcd::stUserFuncSource& source, int firstDigitNumber,
                            const wxString& ramFormat, int pictureIndex) {
  // Order matters: the switch flags and state apply to the freshly rebuilt buttons, and the layout
  // comes last so it sees their final names and visibility.
  m_functions.Rebuild(source, firstDigitNumber, ramFormat, [this] { return MakeButton(); });
  m_functions.UpdateSwitchFlags(source);
  m_functions.ShowSwitchState(pictureIndex);
  m_functions.RefreshGridTexts();
  LayoutButtons(false);
  const int overflow = m_functions.Overflow();
  // The box is shown only when the overflow is nonzero and differs from the last one warned about.
  // For example, a second rebuild that is 3 over shows nothing, but a drop to 0 followed by 3 over
  // warns again.
  if (overflow != 0 && overflow != m_warnedOverflow) {
    LangMessageBox("", kNoticeOk, "IDS_LCD_UD_TOO_MANY", m_functions.SlotCount() + overflow,
                   lcd::CLcdUserFunctions::kSlotCount);
  }
  m_warnedOverflow = overflow;
}

void CLCDUDFuncDlg::ShowSwitchState(int pictureIndex) {
  m_functions.ShowSwitchState(pictureIndex);
  LayoutButtons(false);
}

void CLCDUDFuncDlg::RenewTexts() {
  m_functions.RenewNames();
  LayoutButtons(false);
}

// Columns fill top to bottom. The rows per column come from the current button's height, with at
// least 1. For example, with a client height of 200, a bar of 17 and buttons 20 high,
// (200-17-15)/25 gives 6 rows.
void CLCDUDFuncDlg::LayoutButtons(bool resetScroll) {
  if (resetScroll) m_scroll = 0;
  const wxSize client = GetClientSize();
  const int barHeight = m_bar->GetBestSize().y;
  const bool standard = IsLcdStandardRemote(m_model.grid.mode);
  int x = kMargin;
  int y = kMargin;
  int widest = 0;
  int inColumn = 0;
  int right = 0;
  for (const auto& [slot, data] : m_functions.Slots()) {
    auto* button = static_cast<CFuncBtn*>(data);
    button->SetId(kFirstSlotId + slot);
    button->SetTitle(button->Name);
    button->SetFont(GetFont());
    button->SetLcdGrid(m_grid);
    button->EvaluateEnable(1, false);
    // In standard-remote mode only buttons marked Shown look usable; in any other mode all of them
    // do.
    button->SetNormalState(!standard || button->Shown);
    const wxSize size = button->FitToText();
    const int rows = std::max(1, (client.y - barHeight - kMargin) / (size.y + kGap));
    if (inColumn == rows) {
      x += widest + kColumnGap;
      y = kMargin;
      widest = 0;
      inColumn = 0;
    }
    // Only x scrolls, because the bar is horizontal.
    button->Move(x - m_scroll, y);
    // A placed button still takes up its spot in the column, so the other buttons do not shift
    // when it is hidden.
    button->Show(!button->IsPlaced());
    widest = std::max(widest, size.x);
    right = std::max(right, x + size.x);
    y += size.y + kGap;
    ++inColumn;
  }
  // Buttons without a slot are not in Slots(), so the loop above never hid them.
  for (CFuncBtnData* data : m_model.userButtons) {
    if (data->Slot < 0) static_cast<CFuncBtn*>(data)->Hide();
  }
  m_contentWidth = right + kMargin;
  // A panel narrower than the bar's least length (the window at its least
  // size leaves it next to none) gets no bar: the toolkit would draw it over its own ends.
  const bool roomForBar = client.x >= m_bar->GetBestSize().x && client.y >= barHeight;
  const bool needBar = m_contentWidth > client.x && roomForBar;
  if (!needBar) m_scroll = 0;
  if (needBar) m_bar->SetSize(0, client.y - barHeight, client.x, barHeight);
  // Range 0 with no bar; otherwise the thumb is one client width of the content width.
  m_bar->SetScrollbar(m_scroll, client.x, needBar ? m_contentWidth : 0, client.x);
  m_bar->Show(needBar);
}

void CLCDUDFuncDlg::OnScroll(wxScrollEvent& event) {
  // For example, with content 900 wide and a client 600 wide, the offset stays in 0..300. A line
  // step is 15, a page step is one client width, and the thumb events take the bar's position.
  const int limit = std::max(0, m_contentWidth - GetClientSize().x);
  const wxEventType type = event.GetEventType();
  int next = m_scroll;
  if (type == wxEVT_SCROLL_LINEUP) next -= kMargin;
  if (type == wxEVT_SCROLL_LINEDOWN) next += kMargin;
  if (type == wxEVT_SCROLL_PAGEUP) next -= GetClientSize().x;
  if (type == wxEVT_SCROLL_PAGEDOWN) next += GetClientSize().x;
  if (type == wxEVT_SCROLL_THUMBTRACK || type == wxEVT_SCROLL_THUMBRELEASE || type == wxEVT_SCROLL_CHANGED)
    next = event.GetPosition();
  if (type == wxEVT_SCROLL_TOP) next = 0;
  if (type == wxEVT_SCROLL_BOTTOM) next = limit;
  next = std::max(0, std::min(next, limit));
  // An unchanged offset skips the relayout.
  if (next == m_scroll) return;
  m_scroll = next;
  LayoutButtons(false);
}

void CLCDUDFuncDlg::Clear() {
  // The windows are destroyed through the model's list before m_functions forgets them.
  for (CFuncBtnData* data : m_model.userButtons) static_cast<CFuncBtn*>(data)->Destroy();
  m_functions.Clear();
  m_contentWidth = 0;
  m_scroll = 0;
  m_warnedOverflow = 0;
  m_bar->Hide();
}

void CLCDUDFuncDlg::LayoutControls() { LayoutButtons(false); }
