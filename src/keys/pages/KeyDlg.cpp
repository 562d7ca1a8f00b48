/*
 * Shows eight touch-key check boxes on two rows of four, placed in dialog units converted to
 * pixels. A click stores the box's state in the document's TouchKey flags, sends WM_KEYDLG_CHOICE
 * with key and state to the parent, then calls the changed handler. ShowTouchKeyFlags copies the
 * flags into the boxes, and SaveTouchKeys writes the boxes' states to the project file. OnSize
 * squeezes the columns when the panel is narrower than the template.
 */
#include "keys/pages/KeyDlg.h"

#include "core/DocManage.h"
#include "core/ProjectFile.h"
#include "ui/shell/PageMessages.h"
#include "ui/shell/ShellMessages.h"

#include <wx/checkbox.h>

namespace {
// The template's geometry in dialog units.
constexpr int kColumns[4] = {40, 105, 170, 235};
constexpr int kRows[2] = {12, 38};
const wxSize kTemplateSize(289, 79);
const wxSize kCheckSize(32, 10);
}  // namespace

CKeyDlg::CKeyDlg(wxWindow* parent, CDocManage& doc) : wxPanel(parent, kTemplateId), m_doc(doc) {
  SetBackgroundColour(*wxWHITE);
  SetSize(ConvertDialogToPixels(kTemplateSize));
  for (int key = 0; key < kKeyCount; ++key) {
    // key % 4 picks the column and key / 4 the row; key 5, for example, sits at (105, 38) dialog
    // units. Two rows suffice for kKeyCount 8.
    const wxPoint at = ConvertDialogToPixels(wxPoint(kColumns[key % 4], kRows[key / 4]));
    wxSize size = ConvertDialogToPixels(kCheckSize);
    m_checks[key] = new wxCheckBox(this, kFirstCheckId + key, wxString::Format("KEY%d", key + 1), at);
    // Wide enough for the label in any theme.
    size.x = std::max(size.x, m_checks[key]->GetBestSize().x);
    size.y = std::max(size.y, m_checks[key]->GetBestSize().y);
    m_checks[key]->SetSize(size);
  }
  // The id range covers exactly the eight boxes, so id minus kFirstCheckId gives 0..7 in the
  // handler.
  Bind(wxEVT_CHECKBOX, &CKeyDlg::OnTouchKeyClicked, this, kFirstCheckId, kFirstCheckId + kKeyCount - 1);
  Bind(wxEVT_SIZE, &CKeyDlg::OnSize, this);
}

void CKeyDlg::OnSize(wxSizeEvent& event) {
  event.Skip();
  // Narrower than the template: the four columns share the width.
  const int width = GetClientSize().x;
  // For a 200-pixel width the pitch is 50, and key 6 moves to min(first column's x, 12) + 2 * 50
  // while keeping its row's y.
  if (width >= ConvertDialogToPixels(kTemplateSize).x) return;
  const int pitch = width / 4;
  for (int key = 0; key < kKeyCount; ++key) {
    const wxPoint at = ConvertDialogToPixels(wxPoint(kColumns[0], kRows[key / 4]));
    const int left = std::min(at.x, pitch / 4) + (key % 4) * pitch;
    m_checks[key]->SetPosition(wxPoint(left, at.y));
  }
}

void CKeyDlg::ShowTouchKeyFlags() {
  for (int key = 0; key < kKeyCount; ++key) m_checks[key]->SetValue(m_doc.TouchKey[key] != 0);
}

bool CKeyDlg::SaveTouchKeys(const CProjectFile& file) const {
  wxString list;
  // One "1," or "0," per box with a trailing comma, e.g. "1,0,0,0,0,0,0,0,".
  for (const wxCheckBox* check : m_checks) list += check->GetValue() ? "1," : "0,";
  return file.WriteText(projectfile::section::kKeyConfig, projectfile::key::kTouchKey, list);
}

void CKeyDlg::OnTouchKeyClicked(wxCommandEvent& event) {
  const int key = event.GetId() - kFirstCheckId;
  const int state = m_checks[key]->GetValue() ? 1 : 0;
  m_doc.TouchKey[key] = state;
  SendShellMessage(GetParent(), WM_KEYDLG_CHOICE, key, state);
  if (m_changed) m_changed();
}
