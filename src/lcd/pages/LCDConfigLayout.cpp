// The page's layout, its frames and captions, and its language texts.
#include "core/FuncRecords.h"
#include "core/LangText.h"
#include "lcd/pages/ElementDlg.h"
#include "lcd/pages/LCDConfigDlg.h"
#include "lcd/pages/LCDGrid.h"
#include "lcd/pages/LCDUDFuncDlg.h"
#include "ui/ImageTipBtn.h"
#include "ui/PNGShow.h"
#include "ui/PageButtons.h"

#include <wx/dcbuffer.h>
#include <wx/stattext.h>

#include <algorithm>

namespace {

constexpr int kAreaCorner = 8;
constexpr int kCaptionIndent = 20;
constexpr int kCaptionGap = 4;
constexpr int kColumnGap = 6;
constexpr int kRowGap = 5;
const wxSize kSwitchPictureSize(42, 22);
// What a page too small for the layout file's areas keeps: the element
// panels' width, and a row of user-defined functions under their caption
// with the scroll bar below it.
constexpr int kLeastLedWidth = 380;
constexpr int kLeastUserAreaHeight = 72;
const wxColour kFrameColour(0xD9, 0xD9, 0xD9);

}  // namespace

void CLCDConfigDlg::LayoutControls() {
  if (!m_layout.IsReady() || !m_layout.ResolveAll(this)) return;
  const auto rectOf = [this](const char* name) {
    wxRect rect;
    m_layout.GetElementRect(name, rect);
    rect.width = std::max(0, rect.width);
    rect.height = std::max(0, rect.height);
    return rect;
  };
  const wxRect tips = rectOf("Tips_Button1");
  const wxSize tipSize = m_tips->GetSize();
  m_tips->Move(tips.GetRight() - 1 - tipSize.x, tips.y + 1);
  int shift = 0;
  for (const auto& [name, id] : {std::pair<const char*, int>{"Cancel_Button", kCancel},
                                 {"Next_Button", kNext},
                                 {"Previous_Button", kBack}}) {
    PackButtonRight(*FindWindow(id), rectOf(name), shift);
  }
  // The areas as resolved: on a small page those over the grid may come out
  // with no height.
  stAreas areas;
  for (auto [name, rect] : {std::pair<const char*, wxRect*>{"LCD_Area", &areas.led},
                            {"Base_Fun_Area", &areas.base},
                            {"UD_Fun_Area", &areas.user},
                            {"Config_Area", &areas.grid}})
    m_layout.GetElementRect(name, *rect);
  FitAreas(areas);
  PlaceGrid(areas.grid);
  PlaceSegCount();
  PlaceLedArea(areas.led);
  PlaceUserFuncArea(areas.user);
  PlaceCaption(m_baseCaption, m_baseArea);
  PlaceSwitchControls();
  m_userPanel->LayoutButtons(false);
  Refresh();
}

// The layout file's areas on a page too small for them: the base functions
// take width from the element panels, then rows, until their columns fit;
// the user-defined functions keep a row; the grid gives up rows (it scrolls)
// down to its headers and one COM row.
void CLCDConfigDlg::FitAreas(stAreas& areas) {
  const int userGap = areas.user.y - areas.base.GetBottom();
  const int gridGap = areas.grid.y - areas.user.GetBottom();
  const int ledGap = areas.grid.y - areas.led.GetBottom();
  const int right = m_tips->GetPosition().x - kCaptionGap;
  m_baseArea = areas.base;
  const int overflow = LayoutBaseButtons(false) - right;
  const int given = std::clamp(overflow, 0, std::max(0, areas.led.width - kLeastLedWidth));
  areas.led.width -= given;
  m_baseArea.x -= given;
  m_baseArea.width += given;
  const int rowStep = BaseButtonRowStep();
  for (std::size_t rows = 0; rows < m_model.baseButtons.size() && LayoutBaseButtons(false) > right; ++rows)
    m_baseArea.height += rowStep;
  const int userRight = areas.user.GetRight();
  areas.user.x = m_baseArea.x;
  areas.user.width = userRight + 1 - areas.user.x;
  areas.user.y = m_baseArea.GetBottom() + userGap;
  const int gridBottom = areas.grid.GetBottom();
  const int leastGrid = lcd::kFirstComRow * lcd::kCellHeight + lcd::kCellHeight + m_grid->BarThickness();
  const int gridTop = std::min(std::max(areas.grid.y, areas.user.y + kLeastUserAreaHeight + gridGap),
                               gridBottom + 1 - leastGrid);
  areas.grid.y = gridTop;
  areas.grid.height = gridBottom + 1 - gridTop;
  areas.grid.width = std::max(0, areas.grid.width);
  areas.user.height = std::max(0, gridTop - gridGap - areas.user.y);
  areas.led.height = std::max(0, gridTop - ledGap - areas.led.y);
}

void CLCDConfigDlg::PlaceGrid(const wxRect& area) {
  const int height = std::min(area.height, CLCDGrid::kHeightInCells * lcd::kCellHeight);
  m_grid->SetSize(area.x, area.GetBottom() + 1 - height, area.width, height);
  m_grid->ResetScroll();
}

// The SEG count over the grid's left end.
void CLCDConfigDlg::PlaceSegCount() {
  const wxSize size = m_segCount->GetBestSize();
  const wxPoint grid = m_grid->GetPosition();
  m_segCount->SetSize(grid.x, grid.y - kCaptionGap - size.y, size.x, size.y);
}

void CLCDConfigDlg::ShowSegCount() {
  wxString caption = GetLangText("IDS_SEG_COUNT");
  // "SEG count:" takes a blank before the number, a full-width colon none.
  if (caption.EndsWith(":")) caption += " ";
  m_segCount->SetLabel(caption + wxString::Format("%d", m_model.segCount));
  PlaceSegCount();
}

// The element panels framed down to the SEG count, under their title.
void CLCDConfigDlg::PlaceLedArea(wxRect area) {
  area.height = std::max(0, m_segCount->GetPosition().y - kCaptionGap - area.y);
  m_ledArea = area;
  PlaceCaption(m_ledTitle, area);
  const int half = m_ledTitle->GetSize().y / 2;
  m_elements->SetSize(area.x + 1, area.y + half + 1, std::max(0, area.width - 2),
                      std::max(0, area.height - half - 2));
  m_elements->Show();
}

void CLCDConfigDlg::PlaceUserFuncArea(const wxRect& area) {
  m_userArea = area;
  PlaceCaption(m_userCaption, area);
  const int half = m_userCaption->GetSize().y / 2;
  m_userPanel->SetSize(area.x + 1, area.y + half + 1, std::max(0, area.width - 2),
                       std::max(0, area.height - half - 2));
}

void CLCDConfigDlg::PlaceCaption(wxStaticText* caption, const wxRect& area) {
  const wxSize size = caption->GetBestSize();
  caption->SetSize(area.x + kCaptionIndent, area.y - size.y / 2, size.x, size.y);
  caption->Refresh();
}

// The power-off/power-on switch stands on the base area's top edge, as its
// caption does, left of the tips button: the area's rows are all the buttons'.
void CLCDConfigDlg::PlaceSwitchControls() {
  int right = m_tips->GetPosition().x - 2 * kCaptionGap;
  const auto place = [&](wxWindow* window, const wxSize& size) {
    window->SetSize(right - size.x, m_baseArea.y - size.y / 2, size.x, size.y);
    right -= size.x + kCaptionGap;
  };
  place(m_openLabel, m_openLabel->GetBestSize());
  place(m_switch, kSwitchPictureSize);
  place(m_closeLabel, m_closeLabel->GetBestSize());
}

// The base buttons flow down the area's columns, a new column when one is
// full. Returns the right edge of the buttons laid.
int CLCDConfigDlg::LayoutBaseButtons(bool create) {
  m_baseCaption->SetLabel(GetLangText("IDS_LED_BASE_FUN_TITLE"));
  const int captionHeight = m_baseCaption->GetBestSize().y;
  const int left = m_baseArea.x + 16;
  const int top = m_baseArea.y + 15 + captionHeight / 2;
  std::vector<wxString> names;
  const int modes = GetFuncDataNames(names);
  int x = left;
  int y = top;
  int widest = 0;
  int laid = 0;
  int right = left;
  m_rowsPerColumn = 11;
  for (std::size_t i = 0; i < m_model.baseButtons.size(); ++i) {
    CFuncBtn* button = BaseButton(i);
    if (!create && button->ModeIndx != -1 && button->ModeIndx >= modes) continue;
    if (laid != 0 && laid % m_rowsPerColumn == 0) {
      x += widest + kColumnGap;
      y = top;
      widest = 0;
    }
    button->SetLcdGrid(m_grid);
    button->SetFont(GetFont());
    const wxSize size = button->FitToText(x, y);
    m_rowsPerColumn = std::max(1, (m_baseArea.GetBottom() - top) / (size.y + kRowGap));
    widest = std::max(widest, size.x);
    right = std::max(right, x + size.x);
    y += size.y + kRowGap;
    ++laid;
  }
  return right;
}

int CLCDConfigDlg::BaseButtonRowStep() const {
  const CFuncBtn* first = BaseButton(0);
  return (first ? first->GetSize().y : GetCharHeight()) + kRowGap;
}

void CLCDConfigDlg::OnPaint(wxPaintEvent&) {
  wxAutoBufferedPaintDC dc(this);
  dc.SetBackground(*wxWHITE_BRUSH);
  dc.Clear();
  dc.SetPen(wxPen(kFrameColour));
  dc.SetBrush(*wxTRANSPARENT_BRUSH);
  for (const wxRect& area : {m_ledArea, m_baseArea, m_userArea}) {
    if (!area.IsEmpty()) dc.DrawRoundedRectangle(area, kAreaCorner / 2.0);
  }
}

void CLCDConfigDlg::ApplyLanguage() {
  LayoutBaseButtons(false);
  m_userPanel->RenewTexts();
  m_elements->ApplyLanguage();
  FindWindow(kNext)->SetLabel(GetLangText("IDS_NEXT"));
  FindWindow(kCancel)->SetLabel(GetLangText("IDS_CANCEL"));
  FindWindow(kBack)->SetLabel(GetLangText("IDS_PRE"));
  m_baseCaption->SetLabel(GetLangText("IDS_LED_BASE_FUN_TITLE"));
  m_userCaption->SetLabel(GetLangText("IDS_LED_UD_FUN_TITLE"));
  m_ledTitle->SetLabel(GetLangText("IDS_LED_TITLE"));
  PlaceCaption(m_baseCaption, m_baseArea);
  PlaceCaption(m_userCaption, m_userArea);
  PlaceCaption(m_ledTitle, m_ledArea);
  ShowSegCount();
  m_openLabel->SetLabel(GetLangText("IDS_SWITCH_OPEN"));
  m_closeLabel->SetLabel(GetLangText("IDS_SWITCH_CLOSE"));
  if (m_tips) m_tips->SetTipText("IDS_USER_TIPS11");
  // Texts of another width may need other areas.
  LayoutControls();
  m_grid->Refresh();
  Refresh();
}
