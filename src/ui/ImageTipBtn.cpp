/*
 * A borderless control that shows a picture loaded from a path, paints a raised edge while the
 * mouse is over it, and shows a CToolTip2 below its bottom-right corner. Create loads the picture,
 * sizes the control to it and binds motion, leave and paint. The tip window is made with the
 * parent as its owner on the first hover; the same window is reused after that and destroyed with
 * the button. m_hover makes only the first motion after entering show the tip; leaving clears it.
 */
#include "ui/ImageTipBtn.h"

#include "core/AppContext.h"
#include "core/LangText.h"
#include "platform/Paths.h"
#include "ui/BackgroundSource.h"
#include "ui/ImageHelpers.h"

#include <wx/dcbuffer.h>
#include <wx/renderer.h>

namespace {
constexpr int kTipPointSize = 14;
}  // namespace

CImageTipBtn::CImageTipBtn(wxWindow* parent, wxWindowID id, const wxString& imagePath,
                           const wxString& tipText)
    : m_tipText(tipText), m_imagePath(imagePath) {
  // The constructor builds the window at once, so the picture is loaded and the handlers are
  // bound.
  Create(parent, id);
}

CImageTipBtn::~CImageTipBtn() {
  // The tip belongs to the parent rather than to this control, so it is destroyed here.
  if (m_tip) m_tip->Destroy();
}

bool CImageTipBtn::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size) {
  if (!wxControl::Create(parent, id, pos, size, wxBORDER_NONE)) return false;
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  LoadImage();
  Bind(wxEVT_MOTION, &CImageTipBtn::OnMotion, this);
  Bind(wxEVT_LEAVE_WINDOW, &CImageTipBtn::OnLeave, this);
  Bind(wxEVT_PAINT, &CImageTipBtn::OnPaint, this);
  return true;
}

bool CImageTipBtn::LoadImage() {
  if (m_imagePath.empty() || !LoadImageFromFile(m_image, m_imagePath)) return false;
  // The size is applied only once the window exists. Before that, DoGetBestSize gives the size
  // when the control is laid out.
  if (GetHandle()) {
    SetSize(DoGetBestSize());
    SetMinSize(DoGetBestSize());
    Refresh();
  }
  return true;
}

void CImageTipBtn::SetTipText(const wxString& text) {
  m_tipText = text;
  if (m_tip) m_tip->SetText(text);
}

wxSize CImageTipBtn::DoGetBestSize() const {
  // Without a picture the button takes a 16x16 space; with kEdge 2 that is 20x20.
  if (!m_image.IsOk()) return wxSize(16 + 2 * kEdge, 16 + 2 * kEdge);
  return wxSize(m_image.GetWidth() + 2 * kEdge, m_image.GetHeight() + 2 * kEdge);
}

void CImageTipBtn::EnsureTip() {
  if (m_tip || !GetParent()) return;
  m_tip = new CToolTip2();
  m_tip->Create(kTipPointSize, 2, 4, GetParent());
}

void CImageTipBtn::OnMotion(wxMouseEvent& event) {
  event.Skip();
  // Motion events keep arriving while the mouse moves; only the first one after entering acts.
  if (m_hover) return;
  m_hover = 1;
  Refresh();
  EnsureTip();
  if (!m_tip) return;
  m_tip->SetText(m_tipText);
  // One pixel below and right of the button's bottom-right corner, in parent coordinates.
  wxPoint anchor = GetRect().GetBottomRight() + wxPoint(1, 1);
  // Placement 0 shifts the anchor left by the text width, so the tip's right edge meets the
  // anchor.
  if (m_tipPlacement == 0) anchor.x -= m_tip->GetTextSize().x;
  m_tip->Show(anchor);
}

void CImageTipBtn::OnLeave(wxMouseEvent& event) {
  event.Skip();
  m_hover = 0;
  EnsureTip();
  if (m_tip) m_tip->Show(false);
  // Repaints the parent 2 pixels beyond the button on every side, then the button itself without
  // the edge.
  if (GetParent()) GetParent()->RefreshRect(GetRect().Inflate(2));
  Refresh();
}

void CImageTipBtn::OnPaint(wxPaintEvent&) {
  wxAutoBufferedPaintDC dc(this);
  const wxRect area(GetClientSize());
  // The picture's transparent corners show the parent, white or tinted.
  PaintParentBackground(this, dc);
  if (!m_image.IsOk()) return;
  if (m_hover) {
    // A raised edge: light on the top and left, dark on the bottom and right.
    dc.SetPen(wxPen(wxColour(227, 227, 227)));
    dc.DrawLine(area.GetLeft(), area.GetTop(), area.GetRight(), area.GetTop());
    dc.DrawLine(area.GetLeft(), area.GetTop(), area.GetLeft(), area.GetBottom());
    dc.SetPen(wxPen(wxColour(160, 160, 160)));
    // Runs to GetRight() + 1 because DrawLine leaves out its end point; this fills the
    // bottom-right corner pixel.
    dc.DrawLine(area.GetLeft(), area.GetBottom(), area.GetRight() + 1, area.GetBottom());
    dc.DrawLine(area.GetRight(), area.GetTop(), area.GetRight(), area.GetBottom());
    dc.SetPen(wxPen(wxColour(105, 105, 105)));
    dc.DrawLine(area.GetLeft() + 1, area.GetBottom() - 1, area.GetRight(), area.GetBottom() - 1);
    dc.DrawLine(area.GetRight() - 1, area.GetTop() + 1, area.GetRight() - 1, area.GetBottom());
  }
  // Drawn inset by kEdge so the edge lines frame the picture.
  DrawImageAt(dc, m_image, wxPoint(kEdge, kEdge));
}

CImageTipBtn* CreateUserTipButton(wxWindow* parent, wxWindowID id, const wxString& tipText, int placement) {
  auto* button =
      new CImageTipBtn(parent, id, platform::JoinPath(g_App.imageFolder, "user_tips.png"), tipText);
  button->SetTipPlacement(placement);
  return button;
}
