// CPureDataUDFunConfigDlg (template 183): the editor of a pure-data
// function of the air data-format page. Its one field is the function's
// name ("FUNC_<n>" while it has none): when the field loses the focus the
// name goes to the page (WM_AIR_FUNC_RECORD), which takes it or refuses a
// name in use, and a refused name gives way to the stored one.
#pragma once

#include "aircon/pages/AirEditorPanel.h"
#include "core/FuncRecords.h"

class wxTextCtrl;

class CPureDataUDFunConfigDlg : public CAirEditorPanel {
 public:
  enum : int { kCaptionId = 1177, kNameLabelId = 1181, kNameId = 1020 };

  CPureDataUDFunConfigDlg(wxWindow* parent, CDocManage& doc);

  void Edit(const aircon::stEditorRequest& request) override;
  // Shows the store's function record of number; false when it has none.
  bool SetFuncRecord(int number);
  stFuncRecord* Record() const { return HeldRecord(); }
  wxTextCtrl* NameEdit() const { return m_nameEdit; }

 private:
  void OnNameKillFocus();

  wxTextCtrl* m_nameEdit = nullptr;
  int m_quiet = 0;
};

// What a user-defined or pure-data function's name field shows: "FUNC_<n>"
// while the function has no name, else its name with each "&&" reduced.
wxString ShownFunctionName(const stFuncRecord& record);
// The name typed into a user-defined or pure-data editor offered to the
// page; true when the page took it.
bool ProposeFunctionName(wxWindow* page, const wxString& name, stFuncRecord& record);
