/*
 * CLEDButton paints a framed, coloured cell with its label centred, and turns a press and release
 * inside the cell into wxEVT_BUTTON. CLEDElementDlg lays twelve of these cells out in a 3 x 4 grid
 * in the lower half of the panel and draws LED.png, scaled, in the upper half. m_digit supplies
 * the letter for each position and decides what each click does. The panel colours the chosen
 * cell; when a click completes the pair, it resets every colour, shows the letters again and tells
 * the LCD page if a swap happened.
 */
#include "lcd/pages/LEDElementDlg.h"

#include "core/AppContext.h"
#include "platform/Paths.h"
#include "ui/ImageHelpers.h"
#include "ui/ImageTipBtn.h"
#include "ui/shell/PageMessages.h"

#include <wx/dcbuffer.h>

#include <algorithm>

namespace {

const wxSize kTemplateSize(316, 182);
constexpr int kTipMargin = 5;
constexpr int kPictureMargin = 4;

// Each edge is scaled on its own and the width is taken from the scaled edges, so neighbouring
// cells keep shared borders. For example, going from 300 to 450 wide, x 100 with width 100 becomes
// left 150, right 300, width 150.
wxRect Scaled(const wxRect& rect, const wxSize& from, const wxSize& to) {
  const int left = rect.x * to.x / from.x;
  const int top = rect.y * to.y / from.y;
  const int right = (rect.x + rect.width) * to.x / from.x;
  const int bottom = (rect.y + rect.height) * to.y / from.y;
  return wxRect(left, top, right - left, bottom - top);
}

}  // namespace

CLEDButton::CLEDButton(wxWindow* parent, wxWindowID id, const wxRect& rect)
    : wxControl(parent, id, rect.GetPosition(), rect.GetSize(), wxBORDER_NONE) {
  // Paint-only background, so the buffered DC below covers the whole client area without flicker.
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  Bind(wxEVT_PAINT, &CLEDButton::OnPaint, this);
  Bind(wxEVT_LEFT_DOWN, &CLEDButton::OnLeftDown, this);
  Bind(wxEVT_LEFT_DCLICK, &CLEDButton::OnLeftDown, this);  // a quick second click is a click
  Bind(wxEVT_LEFT_UP, &CLEDButton::OnLeftUp, this);
}

void CLEDButton::SetColor(ColorRef color) {
  m_color = color;
  Refresh(false);
}

void CLEDButton::OnPaint(wxPaintEvent&) {
  wxAutoBufferedPaintDC dc(this);
  dc.SetPen(*wxBLACK_PEN);
  dc.SetBrush(wxBrush(ColourFromColorRef(m_color)));
  const wxRect rect(GetClientSize());
  dc.DrawRectangle(rect);
  dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
  dc.SetFont(GetFont());
  dc.SetTextForeground(*wxBLACK);
  dc.DrawLabel(GetLabel(), rect, wxALIGN_CENTER);
}

// Skip lets the default mouse handling go on.
void CLEDButton::OnLeftDown(wxMouseEvent& event) {
  m_pressed = true;
  event.Skip();
}

void CLEDButton::OnLeftUp(wxMouseEvent& event) {
  // A click counts only if the press began on this cell and the release lands inside it, so
  // dragging off the cell cancels it.
  const bool click = m_pressed && wxRect(GetClientSize()).Contains(event.GetPosition());
  m_pressed = false;
  event.Skip();
  if (!click) return;
  wxCommandEvent clicked(wxEVT_BUTTON, GetId());
  clicked.SetEventObject(this);
  // As a command event it travels up to the panel, which binds wxEVT_BUTTON over the whole id
  // range.
  ProcessWindowEvent(clicked);
}

CLEDElementDlg::CLEDElementDlg(wxWindow* parent, wxWindow* lcdPage)
    : CSubBaseDlg(kTemplateId, parent), m_lcdPage(lcdPage) {
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  SetSize(ConvertDialogToPixels(kTemplateSize));
  const wxSize client = GetClientSize();
  // There is a 4-pixel border. The three columns share the width, and the four rows share the
  // lower half. For example, a 474 x 274 client gives cells 155 wide and (274-137-8)/4 = 32 high.
  const int cellWidth = (client.x - 8) / 3;
  const int half = client.y / 2;
  const int rowHeight = (client.y - half - 8) / 4;
  for (int column = 0; column < 3; ++column) {
    for (int row = 0; row < 4; ++row) {
      // Column-major order: the ids run down each column first.
      const std::size_t index = static_cast<std::size_t>(4 * column + row);
      const wxRect rect(column * cellWidth + 4, half + 4 + row * rowHeight, cellWidth, rowHeight);
      m_startRects[index] = rect;
      m_buttons[index] = new CLEDButton(this, led::kFirstGridId + static_cast<int>(index), rect);
    }
  }
  // Indices 0-3 are the first column, which holds the common-line names. ShowLetters then writes
  // only to the cells that map to segment positions.
  for (int line = 0; line < 4; ++line)
    m_buttons[static_cast<std::size_t>(line)]->SetLabel(wxString::Format("COM%d", line));
  ShowLetters();
  // This base size, together with m_startRects, is what LayoutControls scales from.
  m_startSize = client;
  m_lastClient = wxRect(client);

  m_tip = CreateUserTipButton(this, kTipId, "IDS_USER_TIPS12");
  m_tip->SetPosition(wxPoint(client.x - m_tip->GetSize().x - kTipMargin, kTipMargin));

  // The picture's folder is written "images" where the install has "Images".
  wxImage picture;
  const wxString path = platform::FindPathNoCase(
      platform::JoinPath(platform::JoinPath(g_App.installFolder, "images"), "LED.png"));
  // If loading fails, m_image stays invalid, and GetPictureRect and the painting draw nothing.
  if (LoadImageFromFile(picture, path)) m_image = picture;

  Bind(wxEVT_BUTTON, &CLEDElementDlg::OnGridButton, this, led::kFirstGridId, led::kLastGridId);
  Bind(wxEVT_PAINT, &CLEDElementDlg::OnPaint, this);
}

CLEDButton* CLEDElementDlg::GetButton(int id) const {
  // Any id outside the grid's range gives null rather than indexing the array.
  if (id < led::kFirstGridId || id > led::kLastGridId) return nullptr;
  return m_buttons[static_cast<std::size_t>(id - led::kFirstGridId)];
}

void CLEDElementDlg::ShowLetters() {
  for (int position = 0; position < led::kPositions; ++position) {
    CLEDButton* button = GetButton(led::ButtonOfPosition(position));
    button->SetLabel(m_digit.Letter(position));
    button->Refresh(false);
  }
}

void CLEDElementDlg::SetSegmentOrder(const wxString& order) {
  // A rejected order leaves both the colours and the letters as they were. An accepted order also
  // clears a half-made choice.
  if (!m_digit.SetSegmentOrder(order)) return;
  for (int position = 0; position < led::kPositions; ++position)
    GetButton(led::ButtonOfPosition(position))->SetColor(kPlainColor);
  ShowLetters();
}

void CLEDElementDlg::OnGridButton(wxCommandEvent& event) {
  const int position = led::PositionOfButton(event.GetId());
  if (position < 0) return;  // a common line's name
  GetButton(event.GetId())->SetColor(kChosenColor);
  // A first click returns kPending and leaves its cell highlighted; the next click settles the
  // pair.
  const led::ClickResult result = m_digit.Click(position);
  if (result == led::ClickResult::kPending) return;
  for (int other = 0; other < led::kPositions; ++other)
    GetButton(led::ButtonOfPosition(other))->SetColor(kPlainColor);
  ShowLetters();
  // Any other result still resets the colours and letters, but only a swap is reported to the
  // page.
  if (result == led::ClickResult::kSwapped) SendShellMessage(m_lcdPage, WM_LED_ELEMENT, 0, 0);
}

void CLEDElementDlg::LayoutControls() {
  const wxSize client = GetClientSize();
  // A zero size would divide by zero in Scaled.
  if (client.x <= 0 || client.y <= 0 || m_startSize.x <= 0 || m_startSize.y <= 0) return;
  // Scaled from the cells as made, so that repeated resizes do not wear them down.
  for (std::size_t index = 0; index < m_buttons.size(); ++index)
    m_buttons[index]->SetSize(Scaled(m_startRects[index], m_startSize, client));
  m_lastClient = wxRect(client);
  // GetRight()+1 is the client width, so the tip keeps a 5-pixel margin from the top-right corner.
  m_tip->SetPosition(
      wxPoint(m_lastClient.GetRight() + 1 - m_tip->GetSize().x - kTipMargin, m_lastClient.y + kTipMargin));
  Refresh(false);
}

// The picture whole in the upper half, above the grid: at its own size, or
// made smaller (never larger) to fit; centred across and on the half's middle.
wxRect CLEDElementDlg::GetPictureRect() const {
  // For example, a 400 x 200 image in a 600 x 300 client has 592 x 142 of room. The scale is
  // min(1, 1.48, 0.71), giving 284 x 142 placed at (158, 4).
  if (!m_image.IsOk()) return wxRect();
  const wxSize client = GetClientSize();
  const wxSize room(client.x - 2 * kPictureMargin, client.y / 2 - 2 * kPictureMargin);
  if (room.x <= 0 || room.y <= 0) return wxRect();
  const double scale = std::min({1.0, static_cast<double>(room.x) / m_image.GetWidth(),
                                 static_cast<double>(room.y) / m_image.GetHeight()});
  const wxSize size(std::max(1, static_cast<int>(m_image.GetWidth() * scale)),
                    std::max(1, static_cast<int>(m_image.GetHeight() * scale)));
  return wxRect((client.x - size.x) / 2, client.y / 4 - size.y / 2, size.x, size.y);
}

void CLEDElementDlg::OnPaint(wxPaintEvent&) {
  wxAutoBufferedPaintDC dc(this);
  dc.SetBackground(*wxWHITE_BRUSH);
  dc.Clear();
  const wxRect rect = GetPictureRect();
  if (rect.IsEmpty()) return;
  // The scaled bitmap is cached and rebuilt only when the picture rectangle changes size.
  if (!m_picture.IsOk() || m_picture.GetSize() != rect.GetSize())
    m_picture = wxBitmap(m_image.Scale(rect.width, rect.height, wxIMAGE_QUALITY_HIGH));
  dc.DrawBitmap(m_picture, rect.GetPosition(), true);
}
