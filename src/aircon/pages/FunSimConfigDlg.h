// CFunSimConfigDlg (template 175): the editor of a simple function block of
// the air data-format page: its bit count (0 to 8, or 10 to 16 for a
// two-byte function, whose description names two macros), and for the
// temperature data whether it shows while the remote is on (always) and
// off (only while the clock does not share the general data's segments).
// It edits the store's record directly.
#pragma once

#include "aircon/pages/AirEditorPanel.h"
#include "core/FuncRecords.h"

class CLUMaskEdit;
class wxCheckBox;
class wxStaticText;

class CFunSimConfigDlg : public CAirEditorPanel {
 public:
  enum : int {
    kCaptionId = 1177,
    kNameLabelId = 1181,
    kNameId = 1183,
    kBitsLabelId = 1182,
    kBitsId = 1176,
    kChecksLabelId = 1178,
    kOpenId = 1179,
    kCloseId = 1180,
  };

  CFunSimConfigDlg(wxWindow* parent, CDocManage& doc);

  void ApplyLanguage() override;
  void Edit(const aircon::stEditorRequest& request) override;
  // Shows the store's function record of number; false when it has none.
  bool SetFuncRecord(int number);
  stFuncRecord* Record() const { return HeldRecord(); }

  CLUMaskEdit* BitsEdit() const { return m_bits; }
  wxCheckBox* OpenCheck() const { return m_open; }
  wxCheckBox* CloseCheck() const { return m_close; }
  wxStaticText* NameDisplay() const { return m_name; }

 private:
  void CreateControls();
  void ApplyBitsMask(const stFuncRecord& record);
  void ShowTemperatureChecks(const stFuncRecord& record);
  void OnBitsChanged();
  void OnEnableClicked(bool open);

  CLUMaskEdit* m_bits = nullptr;
  wxStaticText* m_name = nullptr;
  wxStaticText* m_checksLabel = nullptr;
  wxCheckBox* m_open = nullptr;
  wxCheckBox* m_close = nullptr;
  int m_quiet = 0;
};
