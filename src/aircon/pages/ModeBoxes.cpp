/*
 * Builds the mode check boxes inside a labelled static box and manages them. Create must run
 * first, because every other method dereferences m_group and m_boxes. SetModeNames fixes how many
 * modes exist, and Show then hides and clears every box beyond that count.
 */
#include "aircon/pages/ModeBoxes.h"

#include "core/LangText.h"
#include "platform/Format.h"

#include <wx/checkbox.h>
#include <wx/sizer.h>
#include <wx/statbox.h>

wxSizer* CModeBoxes::Create(wxWindow* panel, bool selectAll) {
  m_group = new wxStaticBox(panel, kGroupId, wxString());
  auto* group = new wxStaticBoxSizer(m_group, wxVERTICAL);
  const int gap = panel->FromDIP(4);
  if (selectAll) {
    m_selectAll = new wxCheckBox(m_group, kSelectAllId, wxString());
    group->Add(m_selectAll, 0, wxALL, gap);
  }
  auto* columns = new wxFlexGridSizer(2, gap, panel->FromDIP(6));
  // Two columns of four: modes 0..3 on the left, 4..7 on the right.
  for (int row = 0; row < aircon::kModeBoxes / 2; ++row) {
    for (int column = 0; column < 2; ++column) {
      // Boxes are numbered column-first: column c, row r gets index c * half + r, so the right
      // column starts at half. The two Add calls below then place box r and box r + half on the
      // same grid row.
      const int i = column * aircon::kModeBoxes / 2 + row;
      m_boxes[i] = new wxCheckBox(m_group, kFirstBoxId + i, wxString());
    }
    columns->Add(m_boxes[row]);
    columns->Add(m_boxes[row + aircon::kModeBoxes / 2]);
  }
  group->Add(columns, 0, wxALL, gap);
  return group;
}

void CModeBoxes::ApplyLanguage() {
  m_group->SetLabel(GetLangText("IDS_STATIC_MODE_SEL"));
  if (m_selectAll) m_selectAll->SetLabel(GetLangText("IDS_CHK_SELECTALL"));
  for (int i = 0; i < aircon::kModeBoxes; ++i)
    m_boxes[i]->SetLabel(platform::FormatText(GetLangText("IDS_MODE_FMT"), i));
}

void CModeBoxes::SetModeNames(const std::vector<wxString>& names) {
  // Names beyond kModeBoxes are ignored; boxes past the count get an empty tooltip.
  m_modeCount = std::min(static_cast<int>(names.size()), aircon::kModeBoxes);
  for (int i = 0; i < aircon::kModeBoxes; ++i)
    m_boxes[i]->SetToolTip(i < m_modeCount ? names[i] : wxString());
}

void CModeBoxes::Show(bool modeEnable, std::uint16_t modeSelect) {
  const bool shown = modeEnable && m_modeCount > 0;
  m_group->Show(shown);
  if (m_selectAll) m_selectAll->Show(shown);
  for (int i = 0; i < aircon::kModeBoxes; ++i) {
    const bool exists = i < m_modeCount;
    m_boxes[i]->Show(exists && shown);
    // Box i is checked only when bit i of modeSelect is set. For example, 0x0005 checks boxes 0
    // and 2, and hidden boxes are always left unchecked.
    m_boxes[i]->SetValue(exists && shown && (modeSelect & (1u << i)) != 0);
  }
}
