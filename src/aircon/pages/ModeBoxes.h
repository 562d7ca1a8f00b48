// The mode selection of the function and user-defined editors: a group
// (1192) of eight check boxes (1184..1191, "Mode n", two columns of four),
// each with the mode's name as its tooltip, optionally headed by a
// select-all box (1382). A box shows while its mode exists and the function
// is chosen per mode.
#pragma once

#include "aircon/AirFuncEditing.h"

#include <array>
#include <cstdint>
#include <vector>

class wxCheckBox;
class wxSizer;
class wxStaticBox;
class wxWindow;

class CModeBoxes {
 public:
  enum : int { kGroupId = 1192, kFirstBoxId = 1184, kSelectAllId = 1382 };

  // The group on panel, its boxes inside it; the sizer of the group.
  wxSizer* Create(wxWindow* panel, bool selectAll);
  void ApplyLanguage();
  // The tooltips: names[i] for box i when there are as many names as modes.
  void SetModeNames(const std::vector<wxString>& names);
  int ModeCount() const { return m_modeCount; }
  // The group and its boxes for a function: shown while modeEnable is set and
  // there are modes; a box checked as its bit of modeSelect; boxes beyond the
  // modes hidden and cleared.
  void Show(bool modeEnable, std::uint16_t modeSelect);

  wxCheckBox* Box(int i) const { return m_boxes[i]; }
  wxCheckBox* SelectAll() const { return m_selectAll; }
  wxStaticBox* Group() const { return m_group; }

 private:
  wxStaticBox* m_group = nullptr;
  wxCheckBox* m_selectAll = nullptr;
  std::array<wxCheckBox*, aircon::kModeBoxes> m_boxes{};
  int m_modeCount = 0;
};
