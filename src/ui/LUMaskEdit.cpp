/*
 * A framed control around a borderless wxTextCtrl that filters edits against a format and template
 * mask and can check the value against a numeric range. Key, character, paste and cut handlers
 * predict the text an edit would leave and drop the event when the mask refuses it. m_outOfRange
 * and m_refused decide ShowsError, which sets the frame's colour and width in OnPaint. Gaining
 * focus tells the parent and the owner CLUEdit; losing focus hides the tip, runs CheckRange and
 * sends the result to the parent.
 */
#include "ui/LUMaskEdit.h"

#include "core/Numbers.h"
#include "ui/LUEdit.h"
#include "core/MaskLogic.h"
#include "ui/UiMessages.h"

#include <wx/clipbrd.h>
#include <wx/dcbuffer.h>

#include <algorithm>

wxIMPLEMENT_DYNAMIC_CLASS(CLUMaskEdit, wxControl);

CLUMaskEdit::CLUMaskEdit(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                         const wxString& text) {
  // The constructor builds the window at once.
  Create(parent, id, pos, size, text);
}

bool CLUMaskEdit::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                         const wxString& text) {
  if (!wxControl::Create(parent, id, pos, size, wxBORDER_NONE | wxFULL_REPAINT_ON_RESIZE)) return false;
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  // The entry takes the focus, never the frame around it.
  SetCanFocus(false);
  // The entry shares this control's id, so its events carry the same id.
  m_text = new wxTextCtrl(this, id, text, wxDefaultPosition, wxDefaultSize, wxBORDER_NONE);
  m_text->SetFont(parent->GetFont());
  UpdateColours();
  BindEvents();
  PlaceText();
  return true;
}

void CLUMaskEdit::BindEvents() {
  Bind(wxEVT_PAINT, &CLUMaskEdit::OnPaint, this);
  // A resize places the entry again and repaints the whole frame.
  Bind(wxEVT_SIZE, [this](wxSizeEvent&) {
    PlaceText();
    Refresh();
  });
  m_text->Bind(wxEVT_KEY_DOWN, &CLUMaskEdit::OnKeyDown, this);
  m_text->Bind(wxEVT_CHAR, &CLUMaskEdit::OnChar, this);
  m_text->Bind(wxEVT_SET_FOCUS, &CLUMaskEdit::OnSetFocus, this);
  m_text->Bind(wxEVT_KILL_FOCUS, &CLUMaskEdit::OnKillFocus, this);
  m_text->Bind(wxEVT_TEXT_PASTE, &CLUMaskEdit::OnPaste, this);
  m_text->Bind(wxEVT_TEXT_CUT, &CLUMaskEdit::OnCut, this);
}

bool CLUMaskEdit::SetMask(const wxString& format, const wxString& templ) {
  // An invalid pair leaves the previous mask in place.
  if (!IsValidMask(format, templ)) return false;
  m_format = format;
  m_template = templ;
  // The mask is active only when both strings are non-empty; an accepted empty pair turns it off.
  m_maskActive = !format.empty() && !templ.empty();
  return true;
}

bool CLUMaskEdit::EnableValueCheck(bool enable) {
  // Turning the check off always succeeds.
  if (!enable) {
    m_valueCheck = false;
    Refresh();
    return true;
  }
  // A value check needs an active mask whose kind is accepted, and that kind decides whether the
  // text is read as hexadecimal.
  if (!m_maskActive) return false;
  const ValueCheckKind kind = GetValueCheckKind(m_format, m_template);
  if (kind == ValueCheckKind::kRefused) return false;
  m_hexadecimal = kind == ValueCheckKind::kHexadecimal;
  m_valueCheck = true;
  // Evaluated at once, so the frame shows the state of the current text.
  CheckRange();
  return true;
}

bool CLUMaskEdit::SetRange(double minimum, double maximum) {
  if (!IsValidRange(minimum, maximum)) return false;
  m_minimum = minimum;
  m_maximum = maximum;
  if (m_valueCheck) CheckRange();
  return true;
}

void CLUMaskEdit::GetRange(double* minimum, double* maximum) const {
  if (minimum) *minimum = m_minimum;
  if (maximum) *maximum = m_maximum;
}

bool CLUMaskEdit::CheckRange() {
  // With the check off the text always counts as in range. Any call also clears an earlier refusal
  // mark.
  const bool inRange = !m_valueCheck || IsTextInRange(GetWindowText(), m_hexadecimal, m_minimum, m_maximum);
  if (m_refused) {
    m_refused = false;
    Refresh();
  }
  // Equal values mean the stored flag is out of date, so the repaint happens only on a change.
  if (m_outOfRange == inRange) {
    m_outOfRange = !inRange;
    Refresh();
  }
  return inRange;
}

bool CLUMaskEdit::SetText(const wxString& text) {
  // Text that does not fit the mask is refused, and the control is left unchanged.
  if (m_maskActive && !TextFitsMask(text, m_format, m_template)) return false;
  SetWindowText(text);
  CheckRange();
  Refresh();
  return true;
}

wxString CLUMaskEdit::GetWindowText() const { return m_text ? m_text->GetValue() : wxString(); }

void CLUMaskEdit::SetWindowText(const wxString& text) {
  if (m_text) m_text->SetValue(text);
}

void CLUMaskEdit::SetFrame(bool frame) {
  m_frame = frame;
  PlaceText();
  Refresh();
}

void CLUMaskEdit::SetEditable(bool editable) {
  if (!m_text) return;
  m_text->SetEditable(editable);
  UpdateColours();
}

bool CLUMaskEdit::IsEditable() const { return m_text && m_text->IsEditable(); }

bool CLUMaskEdit::Enable(bool enable) {
  const bool changed = wxControl::Enable(enable);
  UpdateColours();
  return changed;
}

bool CLUMaskEdit::SetFont(const wxFont& font) {
  wxControl::SetFont(font);
  if (m_text) m_text->SetFont(font);
  PlaceText();
  return true;
}

void CLUMaskEdit::SetFocus() {
  if (m_text) m_text->SetFocus();
}

wxColour CLUMaskEdit::GetFrameColour() const {
  // The error colour is used whenever ShowsError holds.
  return ColourFromColorRef(ShowsError() ? kErrorFrameColor : m_normalFrameColor);
}

void CLUMaskEdit::MarkRefused() {
  m_refused = true;
  Refresh();
}

bool CLUMaskEdit::ShowsError() const { return (m_valueCheck && m_outOfRange) || m_refused; }

wxSize CLUMaskEdit::DoGetBestSize() const {
  const wxSize text = m_text ? m_text->GetBestSize() : wxSize(40, 20);
  const int edge = FrameWidth() + kTextMargin;
  // The width adds the frame and the text margin on each side; the height adds only the frame. For
  // example, text 60x20 with frame 2 and margin 3 gives 70x24.
  return wxSize(text.x + 2 * edge, text.y + 2 * FrameWidth());
}

// The larger of the two frame widths is used, so the entry does not move when the error frame
// appears. Without a frame it is 0.
int CLUMaskEdit::FrameWidth() const { return m_frame ? std::max(m_normalFrameWidth, m_errorFrameWidth) : 0; }

void CLUMaskEdit::UpdateColours() {
  if (!m_text) return;
  // The white background needs both this control enabled and the entry editable; otherwise the
  // disabled colours are used.
  const bool editable = IsThisEnabled() && m_text->IsEditable();
  const wxColour background = editable ? *wxWHITE : ColourFromColorRef(kDisabledBackground);
  SetBackgroundColour(background);
  m_text->SetBackgroundColour(background);
  m_text->SetForegroundColour(ColourFromColorRef(editable ? m_textColor : m_disabledTextColor));
  Refresh();
}

void CLUMaskEdit::PlaceText() {
  if (!m_text) return;
  const wxSize size = GetClientSize();
  const int frame = FrameWidth();
  // Clamped to at least 1 so a small client area never gives a zero or negative size.
  const int width = std::max(1, size.x - 2 * (frame + kTextMargin));
  const int available = std::max(1, size.y - 2 * frame);
  // One text line high, centred vertically.
  const int height = std::min(available, m_text->GetBestSize().y);
  // Centred vertically: a client 30 high and an entry 20 high put it at y 5.
  m_text->SetSize(frame + kTextMargin, (size.y - height) / 2, width, height);
}

wxString CLUMaskEdit::Predict(int key, wxUniChar ch) const {
  long from = 0;
  long to = 0;
  m_text->GetSelection(&from, &to);
  // Backspace and both Delete keys get their own kinds; any other key is treated as a typed
  // character.
  const EditKey kind = key == WXK_BACK                                 ? EditKey::kBackspace
                       : key == WXK_DELETE || key == WXK_NUMPAD_DELETE ? EditKey::kDelete
                                                                       : EditKey::kCharacter;
  return PredictEditText(GetWindowText(), from, to, m_text->GetInsertionPoint(), kind, ch);
}

bool CLUMaskEdit::RefusedByMask(const wxString& predicted) const {
  return m_maskActive && !TextFitsMask(predicted, m_format, m_template);
}

// Tab moves among the parent's children: the toolkit's own traversal does not
// step out of the entry inside this control.
bool CLUMaskEdit::MoveFocusToSibling(bool forward) {
  wxWindow* parent = GetParent();
  if (!parent) return false;
  const wxWindowList& children = parent->GetChildren();
  const int count = static_cast<int>(children.size());
  const int self = children.IndexOf(this);
  for (int step = 1; step < count; ++step) {
    // Wraps in both directions: with 5 children and self at 0, one step back gives (-1 % 5 + 5) %
    // 5 = 4.
    const int index = ((forward ? self + step : self - step) % count + count) % count;
    wxWindow* sibling = children[index];
    // Top-level children such as dialogs are skipped, and so are windows that refuse keyboard
    // focus.
    if (sibling->IsTopLevel() || !sibling->CanAcceptFocusFromKeyboard()) continue;
    sibling->SetFocusFromKbd();
    return true;
  }
  return false;
}

void CLUMaskEdit::OnKeyDown(wxKeyEvent& event) {
  const int key = event.GetKeyCode();
  // Tab with Ctrl or Alt, or with no sibling to take focus, falls through to the entry.
  if (key == WXK_TAB && !event.ControlDown() && !event.AltDown() && MoveFocusToSibling(!event.ShiftDown()))
    return;
  // Enter is dropped in both handlers, so the entry never receives it.
  if (key == WXK_RETURN || key == WXK_NUMPAD_ENTER) return;
  if ((key == WXK_DELETE || key == WXK_NUMPAD_DELETE) && !event.HasAnyModifiers()) {
    // Delete is checked here because OnChar lets it pass; with any modifier it goes through
    // unchecked.
    if (RefusedByMask(Predict(key, 0))) return;
  }
  event.Skip();
}

void CLUMaskEdit::OnChar(wxKeyEvent& event) {
  const int key = event.GetKeyCode();
  const wxChar unicode = event.GetUnicodeKey();
  if (key == WXK_RETURN || key == WXK_NUMPAD_ENTER) return;
  // Navigation, Delete (checked on key down) and shortcuts such as copy pass as they are;
  // paste and cut are checked by their own events.
  const bool typed = key == WXK_BACK || (unicode != WXK_NONE && unicode >= 32 && unicode != WXK_DELETE &&
                                         !(event.ControlDown() && !event.AltDown()));
  if (!typed) {
    event.Skip();
    return;
  }
  const wxString predicted = Predict(key, wxUniChar(unicode));
  if (RefusedByMask(predicted)) return;
  // The predicted text is parsed with a 0x prefix and sent to the parent with WM_MASKEDIT_KEY.
  const std::uint32_t value = ParseNumber("0x" + predicted);
  SendUiMessage(GetParent(), WM_MASKEDIT_KEY, this, static_cast<int>(value), nullptr);
  // Skipping after the checks lets the entry insert the character.
  event.Skip();
}

void CLUMaskEdit::OnSetFocus(wxFocusEvent& event) {
  event.Skip();
  // No messages are sent while the control is being destroyed.
  if (IsBeingDeleted()) return;
  SendUiMessage(GetParent(), WM_EDIT_FOCUS, this, 0, m_owner);
  if (m_owner) m_owner->ShowEditTip();
}

void CLUMaskEdit::OnKillFocus(wxFocusEvent& event) {
  event.Skip();
  // Also silent while the parent is being destroyed.
  if (IsBeingDeleted() || (GetParent() && GetParent()->IsBeingDeleted())) return;
  if (m_owner) m_owner->HideEditTip();
  const bool inRange = CheckRange();
  // The parent receives 1 for in range and 0 for out of range.
  SendUiMessage(GetParent(), WM_EDIT_CHANGED, this, inRange ? 1 : 0, m_owner);
}

void CLUMaskEdit::OnPaste(wxClipboardTextEvent& event) {
  // Without a mask, paste runs as the toolkit's default.
  if (!m_maskActive) {
    event.Skip();
    return;
  }
  wxString pasted;
  // If the clipboard cannot be opened or holds no text, the predicted text has nothing inserted.
  if (wxTheClipboard->Open()) {
    wxTextDataObject data;
    if (wxTheClipboard->IsSupported(wxDF_UNICODETEXT) && wxTheClipboard->GetData(data))
      pasted = data.GetText();
    wxTheClipboard->Close();
  }
  long from = 0;
  long to = 0;
  m_text->GetSelection(&from, &to);
  wxString predicted = PredictEditText(GetWindowText(), from, to, from, EditKey::kDelete);
  // The selection is removed first, then the clipboard text is inserted at its lower end, matching
  // what the entry will do.
  predicted.insert(static_cast<size_t>(std::min(from, to)), pasted);
  if (!RefusedByMask(predicted)) event.Skip();
}

void CLUMaskEdit::OnCut(wxClipboardTextEvent& event) {
  long from = 0;
  long to = 0;
  m_text->GetSelection(&from, &to);
  // A cut with no selection removes nothing and passes unchecked.
  if (from != to && RefusedByMask(PredictEditText(GetWindowText(), from, to, from, EditKey::kDelete))) return;
  event.Skip();
}

void CLUMaskEdit::OnPaint(wxPaintEvent&) {
  wxAutoBufferedPaintDC dc(this);
  const wxSize size = GetClientSize();
  dc.SetPen(*wxTRANSPARENT_PEN);
  dc.SetBrush(wxBrush(GetBackgroundColour()));
  // The background style is paint, so each paint fills the whole area first.
  dc.DrawRectangle(0, 0, size.x, size.y);
  if (!m_frame) return;
  const bool error = ShowsError();
  // The frame is thicker or thinner depending on the error state; FrameWidth reserved space for
  // the larger of the two.
  const int width = error ? m_errorFrameWidth : m_normalFrameWidth;
  dc.SetBrush(*wxTRANSPARENT_BRUSH);
  dc.SetPen(wxPen(GetFrameColour(), width));
  // Keep the whole pen inside the window.
  const int inset = width / 2;
  dc.DrawRectangle(inset, inset, size.x - 2 * inset, size.y - 2 * inset);
}
