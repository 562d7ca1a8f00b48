// CFunConfigDlg (template 173): the editor of a function block of the air
// data-format page. It edits the store's record in place: the open and
// close enables, the modes, and either the data values (a code and a name
// each; added and deleted only for wind speed, mode and temperature display;
// the bit count follows their number) or, for the time data, the display
// mode with its LCD picture and a bit count of 6 to 8. The values are
// edited in a working copy that every commit writes into the record.
#pragma once

#include "aircon/pages/AirEditorPanel.h"
#include "aircon/pages/ModeBoxes.h"
#include "aircon/pages/ValueRows.h"
#include "core/FuncRecords.h"

#include <array>

class CLUMaskEdit;
class CPngButton;
class wxCheckBox;
class wxRadioButton;
class wxStaticBox;
class wxStaticText;

class CFunConfigDlg : public CAirValuesEditor {
 public:
  enum : int {
    kNameId = 1183,
    kTimeLabelId = 1067,
    kFirstTimeModeId = 1195,
    kPictureId = 1212,
  };
  static constexpr int kTimeModes = 3;

  CFunConfigDlg(wxWindow* parent, CDocManage& doc);

  void ApplyLanguage() override;
  bool IsMultiValue() const { return m_multiValue; }

  wxStaticText* NameDisplay() const { return m_name; }
  wxRadioButton* TimeMode(int mode) const { return m_timeModes[mode]; }
  CPngButton* Picture() const { return m_picture; }

 private:
  void ShowRecord(stFuncRecord& record) override;
  void CreateControls();
  void BindEvents();
  void ShowLayout(const stFuncRecord& record);
  void ShowRecordValues(const stFuncRecord& record);
  void EnableAddDelete();
  void ShowTimeMode(int mode);

  void OnModeClicked(int mode) override;
  void OnTimeModeClicked(int mode);
  void OnValuesEdited(bool countChanged);
  void Commit(stFuncRecord& record);

  bool m_multiValue = false;
  wxStaticText* m_name = nullptr;
  wxStaticBox* m_content = nullptr;
  wxStaticText* m_timeLabel = nullptr;
  std::array<wxRadioButton*, kTimeModes> m_timeModes{};
  CPngButton* m_picture = nullptr;
};
