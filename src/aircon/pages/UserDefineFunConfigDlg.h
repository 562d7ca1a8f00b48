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

class CUserDefineFunConfigDlg : public CAirValuesEditor {
 public:
  enum : int {
    kNameId = 1020,
    kTypeLabelId = 1311,
    kTypeId = 1312,
    kProcessLabelId = 1313,
    kProcessId = 1314,
    kZeroLabelId = 1315,
    kZeroId = 1316,
    kPreviewId = 1322,
  };

  CUserDefineFunConfigDlg(wxWindow* parent, CDocManage& doc);
  ~CUserDefineFunConfigDlg() override;

  void ApplyLanguage() override;

  wxTextCtrl* NameEdit() const { return m_nameEdit; }
  wxChoice* TypeList() const { return m_type; }
  wxChoice* ProcessList() const { return m_process; }
  wxChoice* ZeroList() const { return m_zero; }
  CPngButton* PreviewButton() const { return m_preview; }
  // The preview on show; null when none is.
  CMaskWndDlg* Preview() const { return m_overlay.get(); }

 private:
  void ShowRecord(stFuncRecord& record) override;
  void CreateControls();
  wxSizer* CreateFields();
  void BindEvents();
  void FillLists();
  void ShowRecordValues(stFuncRecord& record);
  void ShowDataRows(const stFuncRecord& record);
  void SetBitsRange(std::size_t valueCount);
  void ApplyTypeLimits(stFuncRecord& record);
  void ApplyProcessingRule();
  void ReadControls();
  void Commit(stFuncRecord& record);

  void OnTypeChanged();
  void OnModeClicked(int mode) override;
  void UpdateModeBit(int mode, const stFuncRecord& record);
  void OnSelectAllModes();
  void OnValuesEdited(bool countChanged);
  void OnNameKillFocus();
  void OnPreview();
  void CentreOnMainWindow(wxWindow* overlay) const;

  // Values may be added and removed (wind speed, mode, temperature display,
  // or a function the mode file made resizable).
  bool m_rowChange = false;
  wxTextCtrl* m_nameEdit = nullptr;
  wxChoice* m_type = nullptr;
  wxChoice* m_process = nullptr;
  wxChoice* m_zero = nullptr;
  CPngButton* m_preview = nullptr;
  wxStaticBox* m_content = nullptr;
  wxWeakRef<CMaskWndDlg> m_overlay;
};
