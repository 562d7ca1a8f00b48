/*
 * Base panel for the parameter panels. It paints white with a rounded black border, keeps a hidden
 * tip button that shows only with a non-empty tip, and has a focus sink that takes the focus on
 * background clicks. Content given to SetContent is placed by the overridden Layout at the
 * scrolled position. Every scroll lays the content out again rather than moving the children. The
 * char hook swallows Enter and Escape.
 */
#include "ui/ParamBaseDlg.h"

#include "core/StringHelpers.h"
#include "ui/FocusSink.h"
#include "ui/ImageTipBtn.h"

#include <wx/dcclient.h>
#include <wx/sizer.h>

#include <algorithm>

namespace {
constexpr int kCornerSize = 10;
constexpr int kScrollStep = 10;
}  // namespace

CParamBaseDlg::CParamBaseDlg(int templateId, wxWindow* parent)
    : wxScrolled<wxPanel>(parent, templateId, wxDefaultPosition, wxDefaultSize,
                          wxTAB_TRAVERSAL | wxBORDER_NONE) {
  SetBackgroundColour(*wxWHITE);
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  m_focusSink = new CFocusSink(this);
  m_tipButton = CreateUserTipButton(this, kTipButtonId, wxString(), 0);
  m_tipButton->Hide();
  Bind(wxEVT_PAINT, &CParamBaseDlg::OnPaint, this);
  Bind(wxEVT_LEFT_DOWN, &CParamBaseDlg::OnLeftDown, this);
  Bind(wxEVT_CHAR_HOOK, &CParamBaseDlg::OnCharHook, this);
}

void CParamBaseDlg::SetUsedNames(const wxString& first, const wxString& second) {
  // For example, "a" and "b" give "a,b", while "a" and an empty second give "a".
  m_usedNames = second.empty() ? first : first + "," + second;
}

bool CParamBaseDlg::IsInNameList(const wxString& text) const {
  wxString list = m_usedNames;  // a copy: checking never consumes the stored list
  while (!list.empty()) {
    // GetNextToken removes the first token from the copy. With the list "A,b" and text "B", "A"
    // fails and "b" matches regardless of case.
    if (GetNextToken(list, ",").CmpNoCase(text) == 0) return true;
  }
  return false;
}

void CParamBaseDlg::ShowTip(const wxString& tip) {
  m_tipButton->SetTipText(tip);
  m_tipButton->Show(!tip.empty());
}

void CParamBaseDlg::SetContent(wxSizer* sizer) {
  SetSizer(sizer);
  // Scrolling is vertical only, in 10-pixel steps.
  SetScrollRate(0, kScrollStep);
  FitInside();
}

bool CParamBaseDlg::Layout() {
  if (!GetSizer()) return wxScrolled<wxPanel>::Layout();
  // Scrolled down 30 pixels, CalcScrolledPosition gives (0, -30), so the sizer starts above the
  // view. The height is at least the client height, so short content still fills the panel.
  GetSizer()->SetDimension(CalcScrolledPosition(wxPoint(0, 0)),
                           wxSize(GetClientSize().x, std::max(GetVirtualSize().y, GetClientSize().y)));
  return true;
}

void CParamBaseDlg::ScrollWindow(int /*dx*/, int /*dy*/, const wxRect* /*rect*/) {
  // The deltas are ignored, and the content is placed by Layout from the recorded scroll position.
  Layout();
  Refresh();
}

void CParamBaseDlg::DoScroll(int x, int y) {
  // The base call records the new position first, so the Layout that follows reads it.
  wxScrolled<wxPanel>::DoScroll(x, y);
  Layout();
  Refresh();
}

void CParamBaseDlg::OnPaint(wxPaintEvent&) {
  wxPaintDC dc(this);
  dc.SetBackground(*wxWHITE_BRUSH);
  dc.Clear();
  dc.SetBrush(*wxTRANSPARENT_BRUSH);
  dc.SetPen(*wxBLACK_PEN);
  dc.DrawRoundedRectangle(wxRect(GetClientSize()), kCornerSize / 2.0);
}

void CParamBaseDlg::TakeFocus() { m_focusSink->SetFocus(); }

void CParamBaseDlg::OnLeftDown(wxMouseEvent& event) {
  TakeFocus();
  event.Skip();
}

void CParamBaseDlg::OnCharHook(wxKeyEvent& event) {
  // Neither Enter nor Escape closes the window the panel sits in.
  if (event.GetKeyCode() == WXK_RETURN || event.GetKeyCode() == WXK_ESCAPE ||
      event.GetKeyCode() == WXK_NUMPAD_ENTER) {
    // Returning without Skip drops the key, so the dialog never sees it.
    return;
  }
  event.Skip();
}
