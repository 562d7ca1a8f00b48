/*
 * Shows the chip's pins as a scrolling grid of owner-drawn buttons and hands a dragged pin to the
 * key page. CIOSetDlg owns the CPinPickerModel and one CIOButton per model pin. Each button reads
 * its name, colour and taken state from the model through its index, which is why LoadPins
 * rebuilds both together. A press on a free button captures the mouse, and the release passes the
 * screen point to CIOSetDlg::OnPinDropped, whose drop handler decides whether the pin was taken.
 * Scrolling moves the buttons by hand, by the scroll position, rather than scrolling the window.
 */
#include "keys/pages/PinPicker.h"

#include <wx/dcbuffer.h>
#include <wx/settings.h>

// Shared by every button: it is set on a press over a free pin and cleared on release or on lost
// capture.
bool CIOButton::s_dragging = false;

namespace {
const wxColour kGrey(0xC0, 0xC0, 0xC0);
// Splits 0xRRGGBB into its channels: 0x336699 gives red 0x33, green 0x66 and blue 0x99.
wxColour ColourOf(std::uint32_t rgb) { return wxColour((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF); }
wxRect ButtonRect(int index, int buttonWidth, int perRow) {
  const pinpicker::stButtonRect rect = pinpicker::ButtonRect(index, buttonWidth, perRow);
  return wxRect(rect.x, rect.y, rect.width, rect.height);
}
}  // namespace

// The window id is kFirstId plus the pin index, so pin 3 is control 1053.
CIOButton::CIOButton(CIOSetDlg* picker, int index, const wxRect& rect)
    : wxWindow(picker, kFirstId + index, rect.GetPosition(), rect.GetSize(), wxBORDER_NONE),
      m_picker(picker),
      m_index(index) {
  // wxAutoBufferedPaintDC needs the paint background style; OnPaint fills the whole button itself,
  // so no separate erase is needed.
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  SetName(GetPinName());
  Bind(wxEVT_PAINT, &CIOButton::OnPaint, this);
  Bind(wxEVT_LEFT_DOWN, &CIOButton::OnLeftDown, this);
  Bind(wxEVT_LEFT_UP, &CIOButton::OnLeftUp, this);
  Bind(wxEVT_MOUSE_CAPTURE_LOST, &CIOButton::OnCaptureLost, this);
}

wxString CIOButton::GetPinName() const { return m_picker->Model().Pins()[m_index].name; }
bool CIOButton::IsTaken() const { return m_picker->Model().Pins()[m_index].taken; }

void CIOButton::OnPaint(wxPaintEvent&) {
  wxAutoBufferedPaintDC dc(this);
  const stPickerPin& pin = m_picker->Model().Pins()[m_index];
  dc.SetBackground(*wxWHITE_BRUSH);
  dc.Clear();
  dc.SetPen(wxPen(wxColour(0x60, 0x60, 0x60)));
  dc.SetBrush(wxBrush(pin.taken ? kGrey : ColourOf(pin.colour)));
  dc.DrawRectangle(wxRect(GetClientSize()));
  dc.SetFont(GetFont());
  dc.SetTextForeground(pin.taken ? wxColour(0x70, 0x70, 0x70) : *wxWHITE);
  dc.DrawLabel(pin.name, wxRect(GetClientSize()), wxALIGN_CENTER);
}

// Capturing the mouse makes the release arrive at this button even when it happens over another
// window.
void CIOButton::OnLeftDown(wxMouseEvent&) {
  if (IsTaken()) return;  // a grey pin starts no drag
  s_dragging = true;
  SetCursor(wxCursor(wxCURSOR_HAND));
  if (!HasCapture()) CaptureMouse();
}

// The event position is relative to this button, so it is turned into a screen point for the key
// page. The capture is released before the drop is handed on, and a pin that became taken
// meanwhile is not offered.
void CIOButton::OnLeftUp(wxMouseEvent& event) {
  if (!s_dragging) return;
  const wxPoint screen = ClientToScreen(event.GetPosition());
  const wxString name = GetPinName();
  EndDrag();
  if (!IsTaken()) m_picker->OnPinDropped(screen, name);
}

// The capture is already gone, so only the flag and the cursor are reset, and no drop happens.
void CIOButton::OnCaptureLost(wxMouseCaptureLostEvent&) {
  s_dragging = false;
  SetCursor(wxNullCursor);
}

void CIOButton::EndDrag() {
  s_dragging = false;
  SetCursor(wxNullCursor);
  if (HasCapture()) ReleaseMouse();
}

CIOSetDlg::CIOSetDlg(wxWindow* parent)
    : wxPanel(parent, kTemplateId, wxDefaultPosition, wxSize(316, 182), wxVSCROLL | wxBORDER_NONE) {
  SetBackgroundColour(*wxWHITE);
  Bind(wxEVT_SCROLLWIN_TOP, &CIOSetDlg::OnScroll, this);
  Bind(wxEVT_SCROLLWIN_BOTTOM, &CIOSetDlg::OnScroll, this);
  Bind(wxEVT_SCROLLWIN_LINEUP, &CIOSetDlg::OnScroll, this);
  Bind(wxEVT_SCROLLWIN_LINEDOWN, &CIOSetDlg::OnScroll, this);
  Bind(wxEVT_SCROLLWIN_PAGEUP, &CIOSetDlg::OnScroll, this);
  Bind(wxEVT_SCROLLWIN_PAGEDOWN, &CIOSetDlg::OnScroll, this);
  Bind(wxEVT_SCROLLWIN_THUMBTRACK, &CIOSetDlg::OnScroll, this);
  Bind(wxEVT_SCROLLWIN_THUMBRELEASE, &CIOSetDlg::OnScroll, this);
  Bind(wxEVT_MOUSEWHEEL, &CIOSetDlg::OnWheel, this);
  Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
    Relayout();
    event.Skip();
  });
}

void CIOSetDlg::DestroyButtons() {
  for (CIOButton* button : m_buttons) button->Destroy();
  m_buttons.clear();
}

// The old buttons are destroyed before the model reloads, so none is left reading an index of the
// previous chip. Buttons are built for whatever pins were read, and the model's result is returned
// only after that.
bool CIOSetDlg::LoadPins(const wxString& chipIni) {
  DestroyButtons();
  const bool complete = m_model.LoadPins(chipIni);
  for (int i = 0; i < m_model.PinCount(); ++i)
    m_buttons.push_back(new CIOButton(this, i, ButtonRect(i, m_buttonWidth, m_perRow)));
  Relayout();
  return complete;
}

bool CIOSetDlg::LoadPackages(const wxString& chipIni) { return m_model.LoadPackages(chipIni); }

bool CIOSetDlg::SetPinState(const wxString& pin, bool available, bool mark) {
  if (!m_model.SetPinState(pin, available, mark)) return false;
  if (CIOButton* button = FindPinButton(pin)) button->Refresh();
  return true;
}

void CIOSetDlg::RefreshButtons() {
  for (CIOButton* button : m_buttons) button->Refresh();
}

CIOButton* CIOSetDlg::FindPinButton(const wxString& pin) const {
  const int index = m_model.FindPin(pin);
  // An index past the button list gives null, as for an unknown pin.
  return index >= 0 && index < static_cast<int>(m_buttons.size()) ? m_buttons[index] : nullptr;
}

void CIOSetDlg::Relayout() {
  if (m_buttons.empty()) {
    SetScrollbar(wxVERTICAL, 0, 0, 0);
    return;
  }
  m_perRow = pinpicker::ButtonsPerRow(GetClientSize().x, m_buttonWidth);
  m_scrollRange = pinpicker::ScrollRange(m_model.PinCount(), m_lcdRemote, m_buttonWidth, m_perRow);
  // Every relayout goes back to the top.
  m_scrollPosition = 0;
  const int page = GetSize().y;
  // The scrollbar appears only when the range exceeds the window height: with height 182 and range
  // 300, the thumb is 182 of 300.
  if (m_scrollRange > page)
    SetScrollbar(wxVERTICAL, 0, page, m_scrollRange);
  else
    SetScrollbar(wxVERTICAL, 0, 0, 0);
  PlaceButtons();
}

int CIOSetDlg::ContentHeight() const {
  if (m_buttons.empty()) return 0;
  const wxRect last = ButtonRect(static_cast<int>(m_buttons.size()) - 1, m_buttonWidth, m_perRow);
  return last.GetBottom() + 1 + pinpicker::kMargin;
}

void CIOSetDlg::PlaceButtons() {
  for (CIOButton* button : m_buttons) {
    wxRect rect = ButtonRect(button->GetIndex(), m_buttonWidth, m_perRow);
    rect.y -= m_scrollPosition;
    button->SetSize(rect);
  }
}

void CIOSetDlg::ScrollTo(int position) {
  const int page = GetScrollThumb(wxVERTICAL);
  // Positions clamp to the span from 0 to range minus thumb: range 300 with thumb 182 allows 0 to
  // 118.
  const int limit = std::max(0, m_scrollRange - page);
  position = std::max(0, std::min(position, limit));
  // An unchanged position moves nothing and repaints nothing.
  if (position == m_scrollPosition) return;
  m_scrollPosition = position;
  SetScrollPos(wxVERTICAL, position);
  PlaceButtons();
  Update();
}

void CIOSetDlg::OnScroll(wxScrollWinEvent& event) {
  const wxEventType type = event.GetEventType();
  const int page = GetScrollThumb(wxVERTICAL);
  int position = m_scrollPosition;
  if (type == wxEVT_SCROLLWIN_LINEUP)
    position -= pinpicker::kScrollLine;
  else if (type == wxEVT_SCROLLWIN_LINEDOWN)
    position += pinpicker::kScrollLine;
  else if (type == wxEVT_SCROLLWIN_PAGEUP)
    position -= page;
  else if (type == wxEVT_SCROLLWIN_PAGEDOWN)
    position += page;
  else if (type == wxEVT_SCROLLWIN_THUMBTRACK || type == wxEVT_SCROLLWIN_THUMBRELEASE)
    position = event.GetPosition();
  else if (type == wxEVT_SCROLLWIN_TOP)
    position = 0;
  else if (type == wxEVT_SCROLLWIN_BOTTOM)
    position = m_scrollRange;
  // Bottom asks for the whole range and relies on ScrollTo's clamp.
  ScrollTo(position);
}

void CIOSetDlg::OnWheel(wxMouseEvent& event) {
  if (m_scrollRange == 0) return;
  // A positive rotation scrolls three lines up, a negative one three lines down.
  ScrollTo(m_scrollPosition - (event.GetWheelRotation() > 0 ? 3 : -3) * pinpicker::kScrollLine);
}

void CIOSetDlg::OnPinDropped(const wxPoint& screenPoint, const wxString& pin) {
  // With no handler the pin counts as refused and is made available again.
  const bool taken = m_dropHandler && m_dropHandler(screenPoint, pin);
  if (!taken) SetPinState(pin, true);
}
