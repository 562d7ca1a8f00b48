// The base of the parameter panels (constant code, function configuration,
// user-defined, pure-data and verify-code panels): a child panel of its page
// with a white, rounded background, the list of names already in use and the
// tip button (id 1175, the user_tips picture, its tip opening leftwards).
// Neither Enter nor Escape leaves it. Its content is laid out by a sizer
// across the panel's width; a page area lower than the content scrolls
// (vertically: the wheel, the scroll bar and the focus moving to a field).
#pragma once

#include <wx/panel.h>
#include <wx/scrolwin.h>

class CFocusSink;
class CImageTipBtn;

class CParamBaseDlg : public wxScrolled<wxPanel> {
 public:
  static constexpr int kTipButtonId = 1175;

  CParamBaseDlg(int templateId, wxWindow* parent);

  // The used names become first, followed by "," and second when second is not empty.
  void SetUsedNames(const wxString& first, const wxString& second);
  // True when text equals one of the used names, without regard to case.
  bool IsInNameList(const wxString& text) const;
  const wxString& GetUsedNames() const { return m_usedNames; }

  CImageTipBtn& GetTipButton() { return *m_tipButton; }
  // The tip button shows tip (a language key or a text); an empty tip hides it.
  void ShowTip(const wxString& tip);
  // Takes the keyboard focus from the panel's fields, as a click on its
  // background does: the field being edited commits what it holds.
  void TakeFocus();

  // The content laid out at the place the panel is scrolled to.
  bool Layout() override;
  // Scrolling lays the content out again at its new place: the toolkit's
  // own scroll moves every child, hidden ones too, which it refuses with a
  // critical for each.
  void ScrollWindow(int dx, int dy, const wxRect* rect = nullptr) override;

 protected:
  // A scroll asked for in code (the focus moving to a field out of view):
  // the toolkit asks the panel to scroll before it records the new place,
  // so the content is laid out again once the place is recorded.
  void DoScroll(int x, int y) override;
  // The panel's content; the scroll area follows its least size.
  void SetContent(wxSizer* sizer);

 private:
  void OnPaint(wxPaintEvent& event);
  void OnLeftDown(wxMouseEvent& event);
  void OnCharHook(wxKeyEvent& event);

  wxString m_usedNames;
  CImageTipBtn* m_tipButton = nullptr;
  CFocusSink* m_focusSink = nullptr;
};
