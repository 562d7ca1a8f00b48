// CUserDefineFunConfigDlg (template 180): the editor of a user-defined
// function of the air data-format page: its name (through the page, which
// refuses a name in use), bit count, power-off state, type (switch, toggle,
// bit, up-shift, digital) with the type's value limits, data values, modes,
// processing of the indicator data across modes and zero-level display. It
// edits a working copy that every change commits into the store's record;
// the power boxes and the bit count write the record at once. The preview
// button shows the type's animation in the guide overlay, beside the
// program, one at a time.
#pragma once

#include "aircon/pages/AirEditorPanel.h"
#include "aircon/pages/ModeBoxes.h"
#include "aircon/pages/ValueRows.h"
#include "core/FuncRecords.h"

#include <wx/weakref.h>

class CLUMaskEdit;
class CMaskWndDlg;
class CPngButton;
class wxCheckBox;
class wxChoice;
class wxStaticBox;
class wxTextCtrl;

class CUserDefineFunConfigDlg : public CAirEditorPanel {
 public:
  enum : int {
    kCaptionId = 1177,
    kChecksLabelId = 1178,
    kOpenId = 1179,
    kCloseId = 1180,
    kNameLabelId = 1181,
    kNameId = 1020,
    kBitsLabelId = 1182,
    kBitsId = 1176,
    kTypeLabelId = 1311,
    kTypeId = 1312,
    kProcessLabelId = 1313,
    kProcessId = 1314,
    kZeroLabelId = 1315,
    kZeroId = 1316,
    kContentId = 1194,
    kPreviewId = 1322,
  };

  explicit CUserDefineFunConfigDlg(wxWindow* parent);
  ~CUserDefineFunConfigDlg() override;

  void ApplyLanguage() override;
  void Edit(const aircon::stEditorRequest& request) override;
  void ReleaseRecord() override;
  void SetModeTipTexts(const std::vector<wxString>& names) { m_modes.SetModeNames(names); }
  void SetFuncRecord(stFuncRecord* record);

  stFuncRecord* Record() const { return m_record; }
  const stFuncRecord& WorkingCopy() const { return m_copy; }
  wxCheckBox* OpenCheck() const { return m_open; }
  wxCheckBox* CloseCheck() const { return m_close; }
  wxTextCtrl* NameEdit() const { return m_nameEdit; }
  CLUMaskEdit* BitsEdit() const { return m_bits; }
  wxChoice* TypeList() const { return m_type; }
  wxChoice* ProcessList() const { return m_process; }
  wxChoice* ZeroList() const { return m_zero; }
  const CModeBoxes& Modes() const { return m_modes; }
  const CValueRows& Rows() const { return m_rows; }
  CPngButton* PreviewButton() const { return m_preview; }
  // The preview on show; null when none is.
  CMaskWndDlg* Preview() const { return m_overlay.get(); }

 private:
  CValueRows* FittedRows() override { return &m_rows; }
  void CreateControls();
  wxSizer* CreateFields();
  void BindEvents();
  void FillLists();
  void ShowRecord();
  void ShowDataRows();
  void SetBitsRange(std::size_t valueCount);
  void ApplyTypeLimits();
  void ApplyProcessingRule();
  void ReadControls();
  void Commit();

  void OnEnableClicked(bool open);
  void OnBitsChanged();
  void OnTypeChanged();
  void OnModeClicked(int mode);
  void UpdateModeBit(int mode);
  void OnSelectAllModes();
  void OnValuesEdited(bool countChanged);
  void OnNameKillFocus();
  void OnPreview();
  void CentreOnMainWindow(wxWindow* overlay) const;

  stFuncRecord* m_record = nullptr;
  stFuncRecord m_copy;
  // Values may be added and removed (wind speed, mode, temperature display,
  // or a function the mode file made resizable).
  bool m_rowChange = false;
  wxCheckBox* m_open = nullptr;
  wxCheckBox* m_close = nullptr;
  wxTextCtrl* m_nameEdit = nullptr;
  CLUMaskEdit* m_bits = nullptr;
  wxChoice* m_type = nullptr;
  wxChoice* m_process = nullptr;
  wxChoice* m_zero = nullptr;
  CPngButton* m_preview = nullptr;
  CModeBoxes m_modes;
  wxStaticBox* m_content = nullptr;
  CValueRows m_rows;
  wxWeakRef<CMaskWndDlg> m_overlay;
  int m_quiet = 0;
};
