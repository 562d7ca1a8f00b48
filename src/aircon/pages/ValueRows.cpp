/*
 * Builds and drives the value rows as a window over the attached vector: m_first is the index of
 * the value in row 0, and Fill takes it from the scroll thumb. A row's text goes back into its
 * value on kill-focus and before a scroll refills the rows. Fill runs under the m_filling guard so
 * that its own writes are not read back. Add and delete change the vector and report through
 * onValuesEdited(true), leaving the editor to re-show the rows.
 */
#include "aircon/pages/ValueRows.h"

#include "aircon/AirFuncEditing.h"
#include "core/LangText.h"

#include <wx/button.h>
#include <wx/gbsizer.h>
#include <wx/recguard.h>
#include <wx/scrolbar.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>

namespace {
constexpr int kCodeWidth = 56;
constexpr int kButtonWidth = 76;
}  // namespace

wxSizer* CValueRows::Create(wxWindow* parent) {
  const int gap = parent->FromDIP(4);
  auto* grid = new wxGridBagSizer(gap, gap);
  m_codeHeader = new wxStaticText(parent, kCodeHeaderId, wxString());
  m_nameHeader = new wxStaticText(parent, kNameHeaderId, wxString());
  m_separator = new wxStaticLine(parent, kSeparatorId, wxDefaultPosition, wxDefaultSize, wxLI_VERTICAL);
  grid->Add(m_codeHeader, wxGBPosition(0, 0), wxDefaultSpan, wxALIGN_CENTER_HORIZONTAL);
  // The separator starts at the header row and spans all kRows value rows beneath it.
  grid->Add(m_separator, wxGBPosition(0, 1), wxGBSpan(kRows + 1, 1), wxEXPAND);
  grid->Add(m_nameHeader, wxGBPosition(0, 2));
  for (int row = 0; row < kRows; ++row) {
    m_codes[row] = new wxStaticText(parent, kFirstCodeId + row, wxString(), wxDefaultPosition,
                                    parent->FromDIP(wxSize(kCodeWidth, -1)), wxALIGN_CENTRE_HORIZONTAL);
    // A fixed-width font, so the codes in different rows line up character for character.
    m_codes[row]->SetFont(wxFontInfo(m_codes[row]->GetFont().GetPointSize()).Family(wxFONTFAMILY_TELETYPE));
    m_edits[row] = new wxTextCtrl(parent, kFirstNameId + row, wxString());
    m_edits[row]->Bind(wxEVT_KILL_FOCUS, [this, row](wxFocusEvent& event) {
      event.Skip();
      HandOver(row);
    });
    grid->Add(m_codes[row], wxGBPosition(row + 1, 0), wxDefaultSpan, wxALIGN_CENTER);
    grid->Add(m_edits[row], wxGBPosition(row + 1, 2), wxDefaultSpan, wxEXPAND);
  }
  m_scroll = new wxScrollBar(parent, kScrollId, wxDefaultPosition, wxDefaultSize, wxSB_VERTICAL);
  // Position 0 with thumb, range and page all kRows: the thumb fills the bar until SetShownRows or
  // ResetScroll sizes it to the values.
  m_scroll->SetScrollbar(0, kRows, kRows, kRows);
  grid->Add(m_scroll, wxGBPosition(1, 3), wxGBSpan(kRows, 1), wxEXPAND);
  const auto onScroll = [this](wxScrollEvent& event) {
    event.Skip();
    OnScroll();
  };
  // Every scroll event type is bound, so dragging the thumb refreshes the rows while it moves, not
  // only on release.
  for (const auto& type : {wxEVT_SCROLL_TOP, wxEVT_SCROLL_BOTTOM, wxEVT_SCROLL_LINEUP, wxEVT_SCROLL_LINEDOWN,
                           wxEVT_SCROLL_PAGEUP, wxEVT_SCROLL_PAGEDOWN, wxEVT_SCROLL_THUMBTRACK,
                           wxEVT_SCROLL_THUMBRELEASE, wxEVT_SCROLL_CHANGED})
    m_scroll->Bind(type, onScroll);
  m_add =
      new wxButton(parent, kAddId, wxString(), wxDefaultPosition, parent->FromDIP(wxSize(kButtonWidth, -1)));
  m_delete = new wxButton(parent, kDeleteId, wxString(), wxDefaultPosition,
                          parent->FromDIP(wxSize(kButtonWidth, -1)));
  m_add->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { AddValue(); });
  m_delete->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { DeleteValue(); });
  auto* buttons = new wxBoxSizer(wxVERTICAL);
  buttons->Add(m_add);
  buttons->Add(m_delete, 0, wxTOP, gap);
  grid->Add(buttons, wxGBPosition(1, 4), wxGBSpan(kRows, 1));
  // Only the description column takes extra width.
  grid->AddGrowableCol(2);
  m_sizer = grid;
  // A row without a value keeps its place: the editor does not change size.
  ShowAll(true);
  return grid;
}

void CValueRows::ApplyLanguage() {
  m_codeHeader->SetLabel(GetLangText("IDS_STATIC_DATA"));
  m_nameHeader->SetLabel(GetLangText("IDS_STATIC_DESCRIPTION"));
  m_add->SetLabel(GetLangText("IDS_BUTTON_ADD"));
  m_delete->SetLabel(GetLangText("IDS_BUTTON_DEL"));
}

void CValueRows::SetShownRows(int rows) {
  // A request outside the limits is pulled in, e.g. 1 becomes 2 and 7 becomes 4.
  rows = std::clamp(rows, kLeastRows, kRows);
  if (rows == m_shownRows) return;
  m_shownRows = rows;
  KeepPlaceOfShownRows();
  // While the rows' controls are hidden, only the count and the reserved places change; the scroll
  // bar and rows are left as they are.
  if (!m_allShown) return;
  const int count = ValueCount();
  // The window is kept full at the end, e.g. 6 values, 3 rows and m_first 5 give a first row of 3,
  // so the scroll bar is set to position 3, thumb 3, range 6.
  const int first = std::clamp(m_first, 0, std::max(count - rows, 0));
  m_scroll->SetScrollbar(first, rows, std::max(count, rows), rows);
  m_scroll->Show(count > rows);
  ShowRows(m_editable);
}

void CValueRows::ResetScroll() {
  const int count = ValueCount();
  m_first = 0;
  // Scroll bar only; the rows are not refilled here.
  m_scroll->SetScrollbar(0, m_shownRows, std::max(count, m_shownRows), m_shownRows);
  m_scroll->Show(count > m_shownRows);
  m_scroll->Refresh();
}

void CValueRows::ShowRows(bool editable) {
  m_editable = editable;
  // E.g. one value with four shown rows: row 0 is shown, and rows 1 to 3 are hidden and emptied.
  const int visible = std::min(ValueCount(), m_shownRows);
  for (int row = 0; row < kRows; ++row) {
    const bool shown = row < visible;
    m_codes[row]->Show(shown);
    m_edits[row]->Show(shown);
    m_edits[row]->Enable(shown && editable);
    if (!shown) m_edits[row]->ChangeValue(wxString());
  }
  Fill();
}

void CValueRows::Fill() {
  // While the guard holds, m_filling is nonzero and HandOver returns, so a kill-focus during
  // filling cannot write a row's text into the wrong value.
  const wxRecursionGuard filling(m_filling);
  const int count = ValueCount();
  // E.g. 5 values and 4 rows allow a first row of 0 or 1 whatever the thumb says.
  m_first = std::clamp(m_scroll->GetThumbPosition(), 0, std::max(count - m_shownRows, 0));
  for (int row = 0; row < m_shownRows && m_first + row < count; ++row) {
    const stFuncData& value = (*m_values)[static_cast<std::size_t>(m_first + row)];
    m_codes[row]->SetLabel(aircon::FormatValueCode(value.Value));
    m_edits[row]->ChangeValue(value.Name);
  }
}

void CValueRows::ShowAll(bool show) {
  for (wxSizerItem* item : m_sizer->GetChildren()) {
    // Shown, every item keeps its space while hidden; hidden, none does, so a data type without
    // rows gives the whole grid up.
    const int flag = item->GetFlag() & ~wxRESERVE_SPACE_EVEN_IF_HIDDEN;
    item->SetFlag(show ? flag | wxRESERVE_SPACE_EVEN_IF_HIDDEN : flag);
  }
  m_sizer->ShowItems(show);
  m_allShown = show;
  if (!show) return;
  // The reserve just set on all rows is cleared again for rows past the shown count, and those
  // rows are hidden so they take no place.
  KeepPlaceOfShownRows();
  for (int row = m_shownRows; row < kRows; ++row) {
    m_codes[row]->Hide();
    m_edits[row]->Hide();
  }
}

void CValueRows::KeepPlaceOfShownRows() {
  for (int row = 0; row < kRows; ++row) {
    for (wxWindow* control : {static_cast<wxWindow*>(m_codes[row]), static_cast<wxWindow*>(m_edits[row])}) {
      wxSizerItem* item = m_sizer->GetItem(control);
      const int flag = item->GetFlag() & ~wxRESERVE_SPACE_EVEN_IF_HIDDEN;
      // E.g. with two shown rows, rows 0 and 1 keep their place when they have no value, while
      // rows 2 and 3 collapse.
      item->SetFlag(m_allShown && row < m_shownRows ? flag | wxRESERVE_SPACE_EVEN_IF_HIDDEN : flag);
    }
  }
}

void CValueRows::EmptyEdits() {
  for (wxTextCtrl* edit : m_edits) edit->ChangeValue(wxString());
}

int CValueRows::ValueAt(int row) const {
  const int index = m_first + row;
  // E.g. m_first 2 and row 1 give 3 when there are more than three values, otherwise -1.
  return row >= 0 && row < m_shownRows && index < ValueCount() ? index : -1;
}

void CValueRows::HandOver(int row) {
  // A hidden row was emptied by ShowRows and stands for no value.
  if (m_filling || !m_edits[row]->IsShown()) return;
  const int value = ValueAt(row);
  if (value < 0) return;
  stFuncData& item = (*m_values)[static_cast<std::size_t>(value)];
  const wxString text = m_edits[row]->GetValue();
  // Unchanged text returns without the callback, so focus leaving an untouched row reports
  // nothing.
  if (text.CmpNoCase(item.Name) == 0) return;
  item.Name = text;
  if (onValuesEdited) onValuesEdited(false);
}

void CValueRows::AddValue() {
  if (!m_values) return;
  stFuncData value;
  // The new value's code is the old count, e.g. values 0, 1 and 2 get a fourth with code 3; the
  // cast keeps the low eight bits.
  value.Value = static_cast<std::uint8_t>(m_values->size());
  m_values->push_back(value);
  if (onValuesEdited) onValuesEdited(true);
}

void CValueRows::DeleteValue() {
  if (!m_values || m_values->empty()) return;
  // Only the last value goes, so the others keep their codes and descriptions.
  m_values->pop_back();
  if (onValuesEdited) onValuesEdited(true);
}

void CValueRows::OnScroll() {
  // A description typed into a row belongs to the value the row showed.
  for (int row = 0; row < m_shownRows; ++row) {
    // The focused edit is handed over before Fill overwrites it with another value's text.
    if (wxWindow::FindFocus() == m_edits[row]) HandOver(row);
  }
  // E.g. a line-up at the top leaves the thumb at m_first and nothing is refilled.
  if (m_scroll->GetThumbPosition() != m_first) Fill();
}
