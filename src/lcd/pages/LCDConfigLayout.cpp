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
  PlaceGrid(rectOf("Config_Area"));
  PlaceSegCount();
  const wxRect tips = rectOf("Tips_Button1");
  const wxSize tipSize = m_tips->GetSize();
  m_tips->Move(tips.GetRight() - 1 - tipSize.x, tips.y + 1);
  int shift = 0;
  for (const auto& [name, id] : {std::pair<const char*, int>{"Cancel_Button", kCancel},
                                 {"Next_Button", kNext},
                                 {"Previous_Button", kBack}}) {
    PackButtonRight(*FindWindow(id), rectOf(name), shift);
  }
  PlaceLedArea(rectOf("LCD_Area"));
  PlaceUserFuncArea(rectOf("UD_Fun_Area"));
  m_baseArea = rectOf("Base_Fun_Area");
  PlaceCaption(m_baseCaption, m_baseArea);
  PlaceSwitchControls();
  LayoutBaseButtons(false);
  m_userPanel->LayoutButtons(false);
  Refresh();
}

void CLCDConfigDlg::PlaceGrid(const wxRect& area) {
  const int height = CLCDGrid::kHeightInCells * lcd::kCellHeight;
  m_grid->SetSize(area.x, area.GetBottom() + 1 - height, std::max(0, area.width), height);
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

void CLCDConfigDlg::PlaceSwitchControls() {
  const int x = m_baseArea.GetRight();
  const int y = m_baseArea.GetBottom();
  m_openLabel->SetSize(x - 70, y - 30, 65, 25);
  m_switch->SetSize(x - 117, y - 30, 42, 22);
  m_closeLabel->SetSize(x - 187, y - 30, 65, 25);
}

// The base buttons flow down the area's columns, a new column when one is full.
void CLCDConfigDlg::LayoutBaseButtons(bool create) {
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
  m_rowsPerColumn = 11;
  for (std::size_t i = 0; i < m_model.baseButtons.size(); ++i) {
    CFuncBtn* button = BaseButton(i);
    if (!create && button->ModeIndx != -1 && button->ModeIndx >= modes) continue;
    if (laid != 0 && laid % m_rowsPerColumn == 0) {
      x += widest + 6;
      y = top;
      widest = 0;
    }
    button->SetLcdGrid(m_grid);
    button->SetFont(GetFont());
    const wxSize size = button->FitToText(x, y);
    // The switch row keeps the area's last row free.
    m_rowsPerColumn = std::max(1, (m_baseArea.GetBottom() - 30 - top) / (size.y + 5));
    widest = std::max(widest, size.x);
    y += size.y + 5;
    ++laid;
  }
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
  m_grid->Refresh();
  Refresh();
}
