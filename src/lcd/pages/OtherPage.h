// The other-settings page (template 149), the LCD flow's step after the air
// data-format page: the universal data units, battery-voltage detection with
// four levels, the sub-oscillator and, on LCD_Standard remotes, the clock
// display, the shared segments and the LCD driver type. The rules are in
// lcd/OtherSettingsModel.h; this window shows the model's state and relays
// the user's input and the other pages' messages.
#pragma once

#include "lcd/OtherSettingsModel.h"
#include "lcd/pages/OtherPageIds.h"
#include "ui/LUEdit.h"
#include "ui/SubBaseDlg.h"

#include <array>

class CDocManage;
class CShellMessageEvent;
class wxChoice;
class wxRadioButton;

class COtherPage : public CSubBaseDlg {
 public:
  static constexpr int kTemplateId = 149;

  // The page reads and writes the document it is handed.
  COtherPage(wxWindow* parent, CDocManage& doc);
  ~COtherPage() override;

  // The page protocol.
  void ApplyLanguage() override;
  bool LoadFromProject() override;
  bool SaveToProject() override;
  bool StorePageData() override;
  bool CheckAndApply() override;
  void LayoutControls() override;
  void RefreshControls() override;
  void RefreshView(int keep) override;

  othersettings::COtherSettingsModel& Model() { return m_model; }
  // The value input of a control id; null for any other id.
  CLUEdit* GetEditById(int id);

 private:
  void CreateControls();
  void CreateRadioPair(int first, int second, wxRadioButton*& none);
  void BindEvents();

  // Shows the model's state in the controls.
  void ShowModelState();
  void ShowInput(CLUEdit& input, const othersettings::stValueInput& state);
  void ShowToggle(const othersettings::stToggle& state);
  void ReportChange();

  // The user's input and the other pages' messages.
  void OnEditChanged(wxCommandEvent& event);
  void OnCheckBox(wxCommandEvent& event);
  void OnRadio(wxCommandEvent& event);
  void OnPowerBox(int id);
  void OnSubOscillator();
  void OnOtherRefresh(CShellMessageEvent& event);
  void OnShowPage(wxShowEvent& event);
  void OnBackgroundClick(wxMouseEvent& event);
  void SendShareSegmentToAir(bool share);

  void PlaceControl(wxWindow& control, int id, wxRect& rect, int& buttonShift);
  void PlaceInputTips();
  void PlaceUnlistedChecks();

  CDocManage& m_doc;
  othersettings::COtherSettingsModel m_model;
  std::array<CLUEdit, othersettings::kInputFields.size()> m_edits;
  wxChoice* m_subOscillator = nullptr;
  // Hidden radios of the two pairs: checked, they clear both visible ones.
  wxRadioButton* m_noClockFormat = nullptr;
  wxRadioButton* m_noLcdType = nullptr;
  bool m_showing = false;  // while the controls take the model's state

  wxDECLARE_ABSTRACT_CLASS(COtherPage);
};
