/*
 * Puts an optional label on the left of a CLUMaskEdit and an optional unit text on its right. All
 * three are children of one parent, and Layout places them from a stored origin. The edit is
 * either made by Create or taken over by SubclassDlgItem, which adopts a masked edit or replaces a
 * plain wxTextCtrl with one. Setters store their value and call Layout when asked to. The edit
 * holds a link back to this object, so its focus handlers can show and hide the edit tip. Tips are
 * created on first use and held through weak references.
 */
#include "ui/LUEdit.h"

#include <wx/dcclient.h>

#include <algorithm>

CLUEdit::~CLUEdit() {
  // The child windows can outlive this object, so their links back to it are cleared and their
  // handlers stop calling into it.
  if (m_edit) m_edit->SetOwner(nullptr);
  if (m_label) m_label->SetOwner(nullptr);
  if (m_unit) m_unit->SetOwner(nullptr);
}

void CLUEdit::CopyParentFont() {
  if (!m_parent) return;
  m_labelFont.SetFromFont(m_parent->GetFont());
  // Label and unit start with the parent's font.
  m_unitFont = m_labelFont;
}

bool CLUEdit::Create(int x, int y, int height, int width, int controlId, wxWindow* parent) {
  m_parent = parent;
  m_x = x;
  m_y = y;
  CopyParentFont();
  m_editFont = m_labelFont;
  auto* edit = new CLUMaskEdit();
  if (!edit->Create(parent, controlId, wxPoint(x, y), wxSize(width, height))) {
    // The window was never built, so a plain delete frees it.
    delete edit;
    return false;
  }
  // m_insertAfter places the new edit in the tab order.
  if (m_insertAfter) edit->MoveAfterInTabOrder(m_insertAfter);
  edit->SetFont(m_editFont);
  AdoptEdit(edit);
  return true;
}

void CLUEdit::Init(wxWindow* parent, int x, int y) {
  m_parent = parent;
  m_x = x;
  m_y = y;
  CopyParentFont();
  if (m_edit) m_edit->SetOwner(this);
}

bool CLUEdit::SubclassDlgItem(int controlId) {
  if (!m_parent) return false;
  wxWindow* found = m_parent->FindWindow(controlId);
  // A masked edit that is already there is adopted without being rebuilt.
  if (auto* masked = dynamic_cast<CLUMaskEdit*>(found)) {
    AdoptEdit(masked);
    return true;
  }
  auto* plain = dynamic_cast<wxTextCtrl*>(found);
  // Only a text control that is a direct child of the parent is replaced.
  if (!plain || plain->GetParent() != m_parent) return false;
  // The replacement copies the position, size, text, font, enabled, editable and shown states. It
  // is moved into the tab order after the plain control, which is destroyed only then because it
  // serves as the reference.
  auto* edit =
      new CLUMaskEdit(m_parent, controlId, plain->GetPosition(), plain->GetSize(), plain->GetValue());
  edit->SetFont(plain->GetFont());
  m_editFont.SetFromFont(plain->GetFont());
  edit->MoveAfterInTabOrder(plain);
  edit->Enable(plain->IsEnabled());
  edit->SetEditable(plain->IsEditable());
  edit->Show(plain->IsShown());
  plain->Destroy();
  AdoptEdit(edit);
  return true;
}

void CLUEdit::AdoptEdit(CLUMaskEdit* edit) {
  m_edit = edit;
  edit->SetOwner(this);
}

void CLUEdit::SetPos(int x, int y, bool relayout) {
  m_x = x;
  m_y = y;
  if (relayout) Layout();
}

void CLUEdit::SetEditSize(EditHeight height, EditWidth width, bool relayout) {
  // wxSIZE_USE_EXISTING keeps the current position; only the width and height change.
  if (m_edit) m_edit->SetSize(wxDefaultCoord, wxDefaultCoord, width.value, height.value, wxSIZE_USE_EXISTING);
  if (relayout) Layout();
}

void CLUEdit::SetUnitText(const wxString& text, bool relayout) {
  if (!m_parent) return;
  if (!m_unit) {
    // Created with a placeholder position and size; Layout sets the real ones.
    m_unit = new CLUStatic(m_parent, kUnitControlId, text, wxPoint(0, 0), wxSize(10, 10));
    m_unit->SetFont(m_unitFont);
    // A unit made for a hidden input stays hidden with it.
    if (m_edit && !m_edit->IsShown()) m_unit->Hide();
  }
  m_unit->SetLabel(text);
  if (relayout) Layout();
}

void CLUEdit::SetLabelText(const wxString& text, bool relayout) {
  if (!m_parent) return;
  if (!m_label) {
    m_label = new CLUStatic(m_parent, wxID_STATIC, text, wxPoint(m_x, m_y), wxSize(10, 10));
    m_label->SetFont(m_labelFont);
    m_label->SetOwner(this);
  }
  m_label->SetLabel(text);
  if (relayout) Layout();
}

void CLUEdit::SetMinLabelWidth(int width, bool relayout) {
  m_minLabelWidth = width;
  if (relayout) Layout();
}

void CLUEdit::SetUnitGap(int pixels, bool relayout) {
  m_unitGap = pixels;
  if (relayout) Layout();
}

bool CLUEdit::EnableValueCheck(bool enable, bool relayout) {
  // False when there is no edit or the edit refuses the check; Layout runs only on success.
  const bool done = m_edit && m_edit->EnableValueCheck(enable);
  if (done && relayout) Layout();
  return done;
}

void CLUEdit::SetTipPlacement(int mode, int x, int y) {
  m_editTipMode = mode;
  m_editTipX = x;
  m_editTipY = y;
}

void CLUEdit::SetLabelTipPlacement(int mode, int x, int y) {
  m_labelTipMode = mode;
  m_labelTipX = x;
  m_labelTipY = y;
}

bool CLUEdit::SetText(const wxString& text) { return m_edit && m_edit->SetText(text); }
// With no edit, the check counts as passed.
bool CLUEdit::CheckRange() { return !m_edit || m_edit->CheckRange(); }
bool CLUEdit::SetMask(const wxString& format, const wxString& templ) {
  return m_edit && m_edit->SetMask(format, templ);
}
bool CLUEdit::SetRange(double minimum, double maximum) {
  return m_edit && m_edit->SetRange(minimum, maximum);
}
void CLUEdit::GetRange(double* minimum, double* maximum) const {
  if (m_edit) m_edit->GetRange(minimum, maximum);
}
wxString CLUEdit::GetWindowText() const { return m_edit ? m_edit->GetWindowText() : wxString(); }
int CLUEdit::GetDlgCtrlID() const { return m_edit ? m_edit->GetId() : 0; }

void CLUEdit::EnableWindow(bool enable) {
  if (m_edit) m_edit->Enable(enable);
}

// Hides or shows all three windows, while EnableWindow reaches only the edit.
void CLUEdit::ShowWindow(bool show) {
  if (m_edit) m_edit->Show(show);
  if (m_unit) m_unit->Show(show);
  if (m_label) m_label->Show(show);
}

void CLUEdit::DestroyWindow() {
  HideEditTip();
  if (m_edit) m_edit->Destroy();
  // Clearing the pointer makes later calls no-ops; the label and unit stay.
  m_edit = nullptr;
}

int CLUEdit::TextWidth(wxWindow* window, const CFontEx& font, const wxString& text) const {
  wxClientDC dc(window);
  dc.SetFont(font);
  // The multi-line extent measures the widest line of a label that has line breaks.
  return dc.GetMultiLineTextExtent(text).x;
}

void CLUEdit::Layout() {
  if (!m_edit) return;
  const wxSize editSize = m_edit->GetSize();
  int editX = m_x;
  if (m_label) {
    // The label takes at least m_minLabelWidth: with a minimum of 80 and text 50 wide it is 80,
    // and the edit starts at m_x + 80 + m_labelGap.
    const int width = std::max(m_minLabelWidth, TextWidth(m_label, m_labelFont, m_label->GetLabel()));
    const int height = m_label->GetBestSize().y;
    // Centred against the edit's height: an edit 24 high and a label 16 high put the label at m_y
    // + 4.
    m_label->SetSize(m_x, m_y + (editSize.y - height) / 2, width, height);
    editX = m_x + width + m_labelGap;
  } else if (m_minLabelWidth > 0) {
    editX = m_x + m_minLabelWidth + m_labelGap;
  }
  m_edit->Move(editX, m_y);
  if (m_unit) {
    const wxSize unit = m_unit->GetBestSize();
    m_unit->SetSize(editX + editSize.x + m_unitGap, m_y + (editSize.y - unit.y) / 2, unit.x, unit.y);
  }
}

CToolTip2* CLUEdit::EnsureTip(wxWeakRef<CToolTip2>& tip, int pointSize, int margin) {
  // The weak reference turns null when the tip window is destroyed, so a new tip is made on the
  // next call.
  if (!tip && m_parent) {
    auto* created = new CToolTip2();
    if (!created->Create(pointSize, margin, margin, m_parent)) {
      delete created;
      return nullptr;
    }
    tip = created;
  }
  return tip.get();
}

void CLUEdit::ShowEditTip() {
  if (!m_editTipEnabled || !m_edit) return;
  CToolTip2* tip = EnsureTip(m_editTip, m_editTipFontSize, m_editTipMargin);
  if (!tip) return;
  tip->SetText(m_editTipKey);
  const wxRect edit = m_edit->GetRect();
  // -1 takes the edit's own position. Mode 1 puts the tip below the edit; the other modes start at
  // its top.
  wxPoint anchor(m_editTipX == -1 ? edit.x : m_editTipX,
                 m_editTipY == -1 ? (m_editTipMode == 1 ? edit.GetBottom() + 1 : edit.y) : m_editTipY);
  // Mode 0 lifts the tip by its full height so it sits above the edit. With the edit at y 100,
  // text 14 high and margin 3, the anchor y is 100 - 20 = 80.
  if (m_editTipMode == 0) anchor.y -= tip->GetTextSize().y + 2 * tip->GetVerticalMargin();
  tip->Show(anchor);
}

void CLUEdit::HideEditTip() {
  if (m_editTip) m_editTip->Hide();
}

void CLUEdit::ShowLabelTip() {
  if (!m_labelTipEnabled || !m_label) return;
  CToolTip2* tip = EnsureTip(m_labelTip, m_labelTipFontSize, m_labelTipMargin);
  if (!tip) return;
  // A provider, when set, is asked each time the tip is shown and takes precedence over the stored
  // text.
  tip->SetText(m_labelTipProvider ? m_labelTipProvider() : m_labelTipText);
  const wxRect label = m_label->GetRect();
  wxPoint anchor(m_labelTipX == -1 ? label.x : m_labelTipX,
                 m_labelTipY == -1 ? (m_labelTipMode == 1 ? label.GetBottom() + 1 : label.y) : m_labelTipY);
  if (m_labelTipMode == 0) {
    const wxSize text = tip->GetTextSize();
    // Mode 0 also shifts the tip left by its full width plus 2, so it ends left of the label.
    anchor.x -= text.x + 2 * tip->GetHorizontalMargin() + 2;
    anchor.y -= text.y + 2 * tip->GetVerticalMargin();
  }
  tip->Show(anchor);
}

void CLUEdit::HideLabelTip() {
  if (m_labelTip) m_labelTip->Hide();
}
