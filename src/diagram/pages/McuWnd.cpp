/*
 * Draws a chip package with numbered pin boxes and labels in a scrollable child window, and turns
 * clicks on available pins into a pick message. Per-pin state lives in m_pins, one OnePinInfo per
 * pin, while every rectangle comes from m_layout. Setters change m_pins and measure labels 1 and 2
 * into the layout; painting maps layout rectangles to client ones through ToClient. Create must
 * run first: it sizes m_pins, lays out the package, makes the two hidden bars and the drag label,
 * then plans the bars. Scrolling from bars or wheel goes through ScrollTo, and painting is a chain
 * of virtual steps a subclass can override one at a time.
 */
#include "diagram/pages/McuWnd.h"

#include "core/LangText.h"
#include "diagram/pages/DragWnd.h"
#include "ui/PngButton.h"
#include "ui/UILayout.h"
#include "ui/shell/PageMessages.h"

#include <wx/dcbuffer.h>
#include <wx/dcclient.h>
#include <wx/settings.h>

#include <algorithm>

namespace {

using mculayout::stRect;

constexpr ColorRef kNumberCellColor = 0xEDE1E7;
constexpr int kCornerRadius = 8;  // a 16 x 16 corner ellipse

enum class Align { kStart, kCentre, kEnd };

// Text in a rectangle: across it when it is wider than tall, else turned to
// read upwards; aligned along the reading direction.
void DrawTextIn(wxDC& dc, const wxString& text, const wxRect& rect, Align align) {
  if (text.empty()) return;
  wxCoord width = 0, height = 0;
  dc.GetTextExtent(text, &width, &height);
  // Upright case: text turned 90 degrees runs up from (x, y), so y is its foot. For a 20 x 100
  // rectangle at the origin and a text 40 wide and 12 high, x = 4 and the centred y = 70, so the
  // text fills 30..70. kStart puts the foot at 100, and kEnd puts it at 40 so the text ends at the
  // top edge.
  if (rect.height > rect.width) {
    const int x = rect.x + (rect.width - height) / 2;
    int y = rect.y + (rect.height + width) / 2;
    if (align == Align::kStart) y = rect.y + rect.height;
    if (align == Align::kEnd) y = rect.y + width;
    dc.DrawRotatedText(text, x, y, 90);
    return;
  }
  // Across: centred by default, flush left for kStart, flush right for kEnd, and always centred
  // vertically.
  int x = rect.x + (rect.width - width) / 2;
  if (align == Align::kStart) x = rect.x;
  if (align == Align::kEnd) x = rect.x + rect.width - width;
  dc.DrawText(text, x, rect.y + (rect.height - height) / 2);
}

// Leaves the transparent pen and this brush set on the dc, so later rectangles in DrawPackage and
// DrawPinBox are drawn without an outline too.
void FillRect(wxDC& dc, const wxRect& rect, ColorRef color) {
  dc.SetPen(*wxTRANSPARENT_PEN);
  dc.SetBrush(wxBrush(ColourFromColorRef(color)));
  dc.DrawRectangle(rect);
}

}  // namespace

CMCUWnd::~CMCUWnd() {
  // The drag label is a child: it goes with this window.
  m_dragLabel = nullptr;
}

bool CMCUWnd::Create(wxWindow* parent, int x, int y, int cx, int cy, int kind, int pinCount, wxWindowID id,
                     const wxRect& numberCell, int bodyWidth) {
  Hide();  // made hidden: the owner shows it once it is filled
  // A zero or negative size is raised to 1 x 1 for the toolkit; the layout still gets cx and cy as
  // given.
  if (!wxWindow::Create(parent, id, wxPoint(x, y), wxSize(std::max(cx, 1), std::max(cy, 1)), wxBORDER_NONE))
    return false;
  // OnPaint fills every pixel itself, which wxAutoBufferedPaintDC needs instead of a separate
  // erase.
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  // A numberCell with no width falls back to the layout's default cell length.
  m_numberCell = numberCell.width > 0 ? numberCell.width : mculayout::kDefaultNumberCell;
  m_kind = kind;
  OnePinInfo blank;
  // Every pin starts as a copy of one blank record whose fonts follow the window's font; a
  // negative pinCount gives no pins.
  for (CFontEx& font : blank.font) font.SetFromFont(GetFont());
  m_pins.assign(static_cast<std::size_t>(std::max(pinCount, 0)), blank);
  m_background = 0xFFFFFF;
  m_layout.Create(kind, pinCount, cx, cy, bodyWidth);
  ResetTitleFonts();
  m_notify = nullptr;

  m_verticalBar = new wxScrollBar(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxSB_VERTICAL);
  m_horizontalBar = new wxScrollBar(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxSB_HORIZONTAL);
  m_verticalBar->Hide();
  m_horizontalBar->Hide();
  // Every scroll event of either bar goes to OnBarScroll, which tells the bars apart by the event
  // object.
  for (wxScrollBar* bar : {m_verticalBar, m_horizontalBar}) {
    for (const wxEventTypeTag<wxScrollEvent>& type :
         {wxEVT_SCROLL_TOP, wxEVT_SCROLL_BOTTOM, wxEVT_SCROLL_LINEUP, wxEVT_SCROLL_LINEDOWN,
          wxEVT_SCROLL_PAGEUP, wxEVT_SCROLL_PAGEDOWN, wxEVT_SCROLL_THUMBTRACK, wxEVT_SCROLL_THUMBRELEASE,
          wxEVT_SCROLL_CHANGED}) {
      bar->Bind(type, &CMCUWnd::OnBarScroll, this);
    }
  }
  Bind(wxEVT_PAINT, &CMCUWnd::OnPaint, this);
  Bind(wxEVT_MOUSEWHEEL, &CMCUWnd::OnWheel, this);
  Bind(wxEVT_LEFT_DOWN, &CMCUWnd::OnLeftDown, this);
  // Pins are picked by clicks: a second click soon after the first is a click too.
  Bind(wxEVT_LEFT_DCLICK, &CMCUWnd::OnLeftDown, this);
  Bind(wxEVT_MOTION, &CMCUWnd::OnMotion, this);
  Bind(wxEVT_LEAVE_WINDOW, &CMCUWnd::OnLeave, this);

  // Made after the bars; a failure returns false with the window itself already created.
  m_dragLabel = CreateDragLabel();
  if (!m_dragLabel) return false;
  // PlaceBars does nothing without both bars, so the first plan must follow their creation.
  UpdateScrollBars(true);
  m_dragLabel->SetOwnerWindow(this);
  if (WantsMenuButton()) TakeOverPictureButton();
  return true;
}

// A virtual hook for a subclass's own label; a null return makes Create fail.
CDragWnd* CMCUWnd::CreateDragLabel() {
  auto* label = new CDragWnd();
  if (!label->Create(this, 0, 0, 0, 0)) {
    delete label;
    return nullptr;
  }
  return label;
}

void CMCUWnd::TakeOverPictureButton() {
  // The colour starts at 0 and hover and pressed at 255, the values ReadIniColorKeys is handed
  // with the MenuCLR keys.
  int red = 0, green = 0, blue = 0, hover = 255, pressed = 255;
  ReadIniColorKeys("MenuCLR", red, green, blue, hover, pressed);
  wxWindow* parent = GetParent();
  wxWindow* item = nullptr;
  // When several siblings carry that id, the last in child order is taken.
  for (wxWindow* child : parent->GetChildren()) {
    if (child->GetId() == kPictureButtonId && child != this) item = child;
  }
  if (!item) return;
  // Made anew each time, after this picture: a picture made again (another
  // package, another project) has its windows in the order of its first.
  item->Destroy();
  auto* button = new CPngButton();
  button->Hide();
  // The new button keeps the id, so the next picture finds it again; if creation fails, the old
  // one is already gone and m_pictureButton keeps its value.
  if (!button->Create(parent, kPictureButtonId, wxPoint(100, 100), wxSize(30, 30))) {
    delete button;
    return;
  }
  button->SetCaption("??");
  button->SetTint(MakeColorRef(red, green, blue), hover, pressed);
  button->SetSize(100, 100, 30, 30);
  // Raised above its siblings but left hidden until the owner shows it.
  button->Raise();
  button->Hide();
  m_pictureButton = button;
}

void CMCUWnd::ResetTitleFonts() {
  m_chipNameFont.SetFromFont(GetFont());
  m_titleSuffixFont.SetFromFont(GetFont());
  m_chipNameColor = 0xFFFFFF;
  // A four-sided package sets its title on the dark body, so the suffix is light; other kinds set
  // it below the body, so it is dark.
  m_titleSuffixColor = m_kind == diagram::kKindFourSides ? 0xFFFFFF : 0x464646;
  m_titleSpacing = 20;
  m_titleBelowBody = m_kind != diagram::kKindFourSides;
  m_bodyColor = 0x464646;
}

// Resets the background and all title fonts and colours, so a chip-name colour set earlier must be
// set again afterwards.
void CMCUWnd::LayoutPackage(int cx, int cy, int bodyWidth) {
  m_background = 0xFFFFFF;
  m_layout.Relayout(cx, cy, bodyWidth);
  ResetTitleFonts();
}

void CMCUWnd::Repaint(bool repaint) {
  if (repaint) Refresh(false);
}

void CMCUWnd::SetChipName(const wxString& text, bool repaint) {
  m_chipName = text;
  Repaint(repaint);
}

void CMCUWnd::SetTitleSuffix(const wxString& text, bool repaint) {
  m_titleSuffix = text;
  Repaint(repaint);
}

void CMCUWnd::SetTextColor(ColorRef color, bool repaint) {
  m_chipNameColor = color;
  Repaint(repaint);
}

template <typename Apply>
bool CMCUWnd::ForPins(int pin, Apply apply) {
  // -1 reaches each pin and reports true even when there are none.
  if (pin == -1) {
    for (int i = 0; i < GetPinCount(); ++i) apply(i, m_pins[static_cast<std::size_t>(i)]);
    return true;
  }
  // At or above the count: ignored; below -1: refused. Either way nothing changes.
  if (pin < 0 || pin >= GetPinCount()) return false;
  apply(pin, m_pins[static_cast<std::size_t>(pin)]);
  return true;
}

void CMCUWnd::MeasureLabels(int pin, int label) {
  // Label 0 stays inside the box and is clipped there, so only labels 1 and 2 give the layout a
  // width.
  if (label != 1 && label != 2) return;
  const OnePinInfo& info = m_pins[static_cast<std::size_t>(pin)];
  wxClientDC dc(this);
  dc.SetFont(info.font[label].GetFont());
  wxCoord width = 0, height = 0;
  // An empty text leaves width at 0, and the layout gets 0 for it.
  if (!info.text[label].empty()) dc.GetTextExtent(info.text[label], &width, &height);
  if (label == 2) {
    m_layout.SetInnerLabelWidth(pin, width);
  } else if (m_layout.SetOuterLabelWidth(pin, width)) {
    UpdateScrollBars(true);
  }
}

void CMCUWnd::SetPinText(int pin, int label, const wxString& text, bool repaint) {
  // Checked here because ForPins indexes text and font with the label unchecked.
  if (label < 0 || label >= kLabelCount) return;
  ForPins(pin, [&](int i, OnePinInfo& info) {
    info.text[label] = text;
    MeasureLabels(i, label);
  });
  // Repaint runs even when ForPins named no pin.
  Repaint(repaint);
}

void CMCUWnd::SetPinFontSize(int label, int points, int pin, bool repaint) {
  if (label < 0 || label >= kLabelCount) return;
  ForPins(pin, [&](int i, OnePinInfo& info) {
    info.font[label].SetPointSize(points);
    MeasureLabels(i, label);
  });
  Repaint(repaint);
}

void CMCUWnd::SetPinFontFace(int label, const wxString& face, int charSet, int pin, bool repaint) {
  if (label < 0 || label >= kLabelCount) return;
  ForPins(pin, [&](int, OnePinInfo& info) { info.font[label].SetFaceName(face, charSet); });
  Repaint(repaint);
}

void CMCUWnd::SetPinFontBold(int label, bool bold, int pin, bool repaint) {
  if (label < 0 || label >= kLabelCount) return;
  ForPins(pin, [&](int, OnePinInfo& info) { info.font[label].SetBold(bold); });
  Repaint(repaint);
}

void CMCUWnd::SetPinBorderColor(ColorRef color, int pin, bool repaint) {
  ForPins(pin, [&](int, OnePinInfo& info) { info.borderColor = color; });
  Repaint(repaint);
}

void CMCUWnd::SetPinFillColor(ColorRef color, int pin, bool repaint) {
  ForPins(pin, [&](int, OnePinInfo& info) { info.highlightColor = color; });
  Repaint(repaint);
}

// Only stored: nothing here draws the value or repaints.
void CMCUWnd::SetPinValue(int value, int pin) {
  ForPins(pin, [&](int, OnePinInfo& info) { info.value = value; });
}

bool CMCUWnd::SetPinAvailable(int pin, bool available, bool repaint) {
  if (pin < 0 || pin >= GetPinCount()) return false;
  // Stored as 1 or 0; IsPinAvailable reads any non-zero value as available.
  m_pins[static_cast<std::size_t>(pin)].available = available ? 1 : 0;
  Repaint(repaint);
  return true;
}

bool CMCUWnd::IsPinAvailable(int pin) const {
  return pin >= 0 && pin < GetPinCount() && m_pins[static_cast<std::size_t>(pin)].available != 0;
}

void CMCUWnd::UpdateScrollBars(bool /*secondPass*/) {
  // The plan is made until the bars shown agree with it, which covers the second pass.
  const int thickness = std::max(wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, this),
                                 m_verticalBar ? m_verticalBar->GetBestSize().x : 0);
  // A bar shorter than the toolkit's least length for it would be drawn over its own ends.
  const int leastLength = std::max(m_verticalBar ? m_verticalBar->GetBestSize().y : 0,
                                   m_horizontalBar ? m_horizontalBar->GetBestSize().x : 0);
  const wxSize size = GetClientSize();
  // The plan lands in the layout's two scroll axes, which PlaceBars then applies.
  m_layout.PlanScrollBars(size.x, size.y, thickness, leastLength);
  PlaceBars();
}

void CMCUWnd::PlaceBars() {
  if (!m_verticalBar || !m_horizontalBar) return;
  const mculayout::stScrollAxis& horizontal = m_layout.GetHorizontal();
  const mculayout::stScrollAxis& vertical = m_layout.GetVertical();
  const wxSize size = GetClientSize();
  const wxSize view = GetViewSize();
  // Shown before they are placed: the toolkit places a bar that is hidden only when it shows it.
  m_verticalBar->Show(vertical.IsShown());
  m_horizontalBar->Show(horizontal.IsShown());
  if (vertical.IsShown()) {
    // Each bar fills the strip outside the view. With a 500 x 400 client and a 483 x 383 view, the
    // vertical bar takes (483, 0, 17, 383) and the horizontal one (0, 383, 483, 17), leaving the
    // corner square bare.
    m_verticalBar->SetSize(view.x, 0, size.x - view.x, view.y);
    // Position, thumb size, range and page size: the thumb is one page long.
    m_verticalBar->SetScrollbar(vertical.pos, vertical.page, vertical.max, vertical.page);
  }
  if (horizontal.IsShown()) {
    m_horizontalBar->SetSize(0, view.y, view.x, size.y - view.y);
    m_horizontalBar->SetScrollbar(horizontal.pos, horizontal.page, horizontal.max, horizontal.page);
  }
  Refresh(false);
}

void CMCUWnd::CenterView() {
  m_layout.CenterView();
  // Only shown bars move; a hidden bar keeps its old thumb.
  if (m_layout.GetVertical().IsShown()) m_verticalBar->SetThumbPosition(m_layout.GetVertical().pos);
  if (m_layout.GetHorizontal().IsShown()) m_horizontalBar->SetThumbPosition(m_layout.GetHorizontal().pos);
  Refresh(false);
}

wxSize CMCUWnd::GetViewSize() const { return wxSize(m_layout.ViewSize().width, m_layout.ViewSize().height); }

// Layout rectangles hold edges, while wxRect wants an origin and a size taken from the edge
// differences.
wxRect CMCUWnd::ToClient(const stRect& rect) const {
  const stRect client = m_layout.ToClient(rect);
  return wxRect(client.left, client.top, client.Width(), client.Height());
}

wxRect CMCUWnd::GetPinRect(int pin) const {
  // An index the layout does not know as a pin gives an empty rectangle.
  return m_layout.IsPin(pin) ? ToClient(m_layout.GetPin(pin).box) : wxRect();
}

wxRect CMCUWnd::GetBodyRect() const { return ToClient(m_layout.GetBody()); }

void CMCUWnd::ScrollTo(bool vertical, int position) {
  // The layout settles the position itself, and a repaint follows only when it reports a change.
  if (m_layout.SetScrollPosition(vertical, position)) Refresh(false);
  wxScrollBar* bar = vertical ? m_verticalBar : m_horizontalBar;
  const int pos = vertical ? m_layout.GetVertical().pos : m_layout.GetHorizontal().pos;
  // The thumb follows the layout's resulting position, not the one asked for, and is set only when
  // it differs.
  if (bar->GetThumbPosition() != pos) bar->SetThumbPosition(pos);
}

void CMCUWnd::OnBarScroll(wxScrollEvent& event) {
  const bool vertical = event.GetEventObject() == m_verticalBar;
  using mculayout::ScrollAction;
  // Thumb release and changed events stay kOther and go to the layout with the bar's reported
  // position.
  ScrollAction action = ScrollAction::kOther;
  const wxEventType type = event.GetEventType();
  if (type == wxEVT_SCROLL_LINEUP) action = ScrollAction::kLineUp;
  if (type == wxEVT_SCROLL_LINEDOWN) action = ScrollAction::kLineDown;
  if (type == wxEVT_SCROLL_PAGEUP) action = ScrollAction::kPageUp;
  if (type == wxEVT_SCROLL_PAGEDOWN) action = ScrollAction::kPageDown;
  if (type == wxEVT_SCROLL_THUMBTRACK) action = ScrollAction::kThumbTrack;
  if (type == wxEVT_SCROLL_TOP) action = ScrollAction::kTop;
  if (type == wxEVT_SCROLL_BOTTOM) action = ScrollAction::kBottom;
  ScrollTo(vertical, m_layout.NextScrollPosition(vertical, action, event.GetPosition()));
}

void CMCUWnd::OnWheel(wxMouseEvent& event) {
  const mculayout::WheelAxis axis = m_layout.WheelAxisAt(event.GetX(), event.GetY());
  // Horizontal tilts, zero rotations and points where the layout scrolls neither axis pass on to
  // the parent through Skip.
  if (axis == mculayout::WheelAxis::kNone || event.GetWheelAxis() != wxMOUSE_WHEEL_VERTICAL ||
      event.GetWheelRotation() == 0) {
    event.Skip();
    return;
  }
  // A negative rotation turns the wheel towards the user.
  ScrollTo(axis == mculayout::WheelAxis::kVertical, m_layout.WheelPosition(axis, event.GetWheelRotation()));
}

void CMCUWnd::OnLeftDown(wxMouseEvent& event) {
  // Without a notify window no hit test is made, so every click is skipped.
  const int pin = m_notify ? m_layout.HitTest(event.GetX(), event.GetY()) : -1;
  if (pin < 0) {
    event.Skip();
    return;
  }
  // Nothing follows the offer: the page may rebuild the picture while it answers.
  if (IsPinAvailable(pin)) SendShellMessage(m_pinPick, LcdPinPickMessage({0, pin, true}));
}

void CMCUWnd::OnMotion(wxMouseEvent& event) {
  m_tracking = true;  // hover is tracked; nothing reacts to it
  // Skip lets the parent see the motion as well.
  event.Skip();
}

void CMCUWnd::OnLeave(wxMouseEvent& event) {
  m_tracking = false;
  event.Skip();
}

void CMCUWnd::OnPaint(wxPaintEvent&) {
  // Drawn into a buffer and copied at once, so erasing and drawing show as one step.
  wxAutoBufferedPaintDC dc(this);
  EraseBackground(dc);
  DrawContent(dc);
}

void CMCUWnd::EraseBackground(wxDC& dc) { FillRect(dc, wxRect(GetClientSize()), m_background); }

void CMCUWnd::DrawContent(wxDC& dc) { DrawChip(dc); }

void CMCUWnd::DrawChip(wxDC& dc) {
  // Before the layout is placed, only the background shows.
  if (!m_layout.IsPlaced()) return;
  DrawPackage(dc);
  DrawPins(dc);
}

void CMCUWnd::DrawPackage(wxDC& dc) {
  const wxRect body = GetBodyRect();
  // The body's rectangle is cleared first; the rounded body is then drawn one pixel to the right
  // and one pixel wider.
  FillRect(dc, body, m_background);
  dc.SetBrush(wxBrush(ColourFromColorRef(m_bodyColor)));
  dc.DrawRoundedRectangle(body.x + 1, body.y, body.width + 1, body.height, kCornerRadius);
  // The orientation mark: a notch at the top of a two-row body, a dot by pin 1 of a four-sided one.
  dc.SetBrush(wxBrush(ColourFromColorRef(m_background)));
  if (m_kind == diagram::kKindTwoRows) {
    // With x 100 and width 219, GetRight is 318, so middle = (101 + 321) / 2 = 211, and a 20 x 20
    // rounded square in the background colour straddles the top edge from 201 to 221.
    const int middle = ((body.x + 1) + (body.GetRight() + 3)) / 2;
    dc.DrawRoundedRectangle(middle - 10, body.y - 10, 20, 20, kCornerRadius);
  } else {
    // Other kinds get the same rounded square 11 pixels in and 10 down from the body's top-left
    // corner.
    dc.DrawRoundedRectangle(body.x + 11, body.y + 10, 20, 20, kCornerRadius);
  }
  dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
  if (!m_titleBelowBody) {
    dc.SetFont(m_chipNameFont.GetFont());
    dc.SetTextForeground(ColourFromColorRef(m_chipNameColor));
    if (m_titleSuffix.empty()) {
      dc.DrawLabel(m_chipName, body, wxALIGN_CENTER);
      return;
    }
    // The name ends and the suffix starts half the spacing above the body's centre. A body at 100
    // with height 200 gives (100 + 300) / 2 - 10 = 190, so a name 16 high spans 174 to 190.
    const int middle = (body.y + body.GetBottom() + 1) / 2 - m_titleSpacing / 2;
    const int nameHeight = dc.GetTextExtent(m_chipName).y;
    dc.DrawLabel(m_chipName, wxRect(body.x, middle - nameHeight, body.width, nameHeight), wxALIGN_CENTER);
    dc.SetFont(m_titleSuffixFont.GetFont());
    dc.SetTextForeground(ColourFromColorRef(m_titleSuffixColor));
    const int suffixHeight = dc.GetTextExtent(m_titleSuffix).y;
    dc.DrawLabel(m_titleSuffix, wxRect(body.x, middle, body.width, suffixHeight), wxALIGN_CENTER);
    return;
  }
  const wxString title = m_titleSuffix.empty() ? m_chipName : m_chipName + "_" + m_titleSuffix;
  dc.SetFont(m_titleSuffixFont.GetFont());
  dc.SetTextForeground(ColourFromColorRef(m_titleSuffixColor));
  const int height = dc.GetTextExtent(title).y;
  dc.DrawLabel(title, wxRect(body.x, body.GetBottom() + 1 + 5, body.width, height), wxALIGN_CENTER);
}

void CMCUWnd::DrawPins(wxDC& dc) {
  for (int i = 0; i < GetPinCount(); ++i) DrawPin(dc, m_pins[static_cast<std::size_t>(i)], i);
}

void CMCUWnd::DrawPin(wxDC& dc, const OnePinInfo& pin, int index) {
  // Order matters: the highlight covers the box's inside, and the labels go on top.
  DrawPinBox(dc, pin, index);
  DrawPinHighlight(dc, pin, index);
  DrawPinLabel(dc, pin, 0, index);
  // The second label drawn is the outer one for four sides and the inner one for every other kind.
  DrawPinLabel(dc, pin, m_kind == diagram::kKindFourSides ? 1 : 2, index);
}

void CMCUWnd::DrawPinBox(wxDC& dc, const OnePinInfo& pin, int index) {
  const wxRect box = GetPinRect(index);
  FillRect(dc, box, pin.boxColor);
  const int border = pin.borderWidth;
  dc.SetBrush(wxBrush(ColourFromColorRef(pin.borderColor)));
  // The bottom and right strips start at y + height and x + width, just outside the box, and the
  // side strips are border taller. With border 2 and a box at (10, 10, 30, 20), the right strip
  // covers x 40..41 and y 10..31.
  dc.DrawRectangle(box.x, box.y, box.width, border);
  dc.DrawRectangle(box.x, box.y + box.height, box.width, border);
  dc.DrawRectangle(box.x, box.y, border, box.height + border);
  dc.DrawRectangle(box.x + box.width, box.y, border, box.height + border);
}

void CMCUWnd::DrawPinHighlight(wxDC& dc, const OnePinInfo& pin, int index) {
  const wxRect box = GetPinRect(index);
  // Inset one pixel from the top and left only, so it paints over a border's inner pixel when
  // borderWidth exceeds 1.
  FillRect(dc, wxRect(box.x + 1, box.y + 1, box.width - 1, box.height - 1), pin.highlightColor);
}

void CMCUWnd::DrawPinLabel(wxDC& dc, const OnePinInfo& pin, int label, int index) {
  dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
  dc.SetFont(pin.font[label].GetFont());
  dc.SetTextForeground(ColourFromColorRef(pin.textColor[label]));
  const diagram::PackageSide side = m_layout.SideOf(index);
  const mculayout::stPinGeometry& geometry = m_layout.GetPin(index);
  if (label == 0) {
    stRect text, cell;
    // The box is shared with the pin number: the layout splits it into a text part and a cell of
    // m_numberCell length.
    m_layout.SplitNumberCell(index, m_numberCell, text, cell);
    const wxRect cellRect = ToClient(cell);
    FillRect(dc, wxRect(cellRect.x + 1, cellRect.y + 1, cellRect.width - 1, cellRect.height - 1),
             kNumberCellColor);
    // Numbers are shown from 1, so index 0 shows 1.
    DrawTextIn(dc, wxString::Format("%d", index + 1), cellRect, Align::kCentre);
    const wxRect textRect = ToClient(text);
    // Clipped so a long label cannot run over the number cell; only label 0 goes through
    // GetLangText.
    wxDCClipper clip(dc, textRect);
    DrawTextIn(dc, GetLangText(pin.text[0]), textRect, Align::kCentre);
    return;
  }
  const wxRect rect = ToClient(label == 1 ? geometry.outerLabel : geometry.innerLabel);
  if (rect.height > rect.width) {
    // Upright: the outer label reads away from the box, the inner one from the body's edge.
    const bool fromBottom = (side == diagram::kSideTop) == (label == 1);
    DrawTextIn(dc, pin.text[label], rect, fromBottom ? Align::kStart : Align::kEnd);
    return;
  }
  // Across: the outer label is flush right on the left side and flush left on the right side, and
  // the inner label takes the opposite edge. Labels are drawn across only on the left and right
  // sides.
  if (label == 1) {
    if (side == diagram::kSideLeft) DrawTextIn(dc, pin.text[1], rect, Align::kEnd);
    if (side == diagram::kSideRight) DrawTextIn(dc, pin.text[1], rect, Align::kStart);
    return;
  }
  if (side == diagram::kSideLeft) DrawTextIn(dc, pin.text[2], rect, Align::kStart);
  if (side == diagram::kSideRight) DrawTextIn(dc, pin.text[2], rect, Align::kEnd);
}
