// CConstConfigDlg (template 174): the editor of a constant code of the air
// data-format page: its value (two hexadecimal digits) and bit count (0 to
// 8). A smaller bit count cuts the value, a wider value raises the bit
// count. It edits the store's constant-code record in place; an emptied
// field is framed red and leaves the record as it was.
#pragma once

#include "aircon/pages/AirEditorPanel.h"
#include "core/FuncRecords.h"

class CLUMaskEdit;
class wxStaticText;

class CConstConfigDlg : public CAirEditorPanel {
 public:
  enum : int {
    kCaptionId = 1214,
    kNameLabelId = 1215,
    kValueLabelId = 1216,
    kBitsLabelId = 1217,
    kNameId = 1183,
    kValueId = 1218,
    kBitsId = 1066,
  };

  CConstConfigDlg(wxWindow* parent, CDocManage& doc);

  void ApplyLanguage() override;
  void Edit(const aircon::stEditorRequest& request) override;
  // Shows the store's constant-code record of number; false when it has none.
  bool SetConstItem(int number);
  bool CheckFields() override;
  stConstCodeFunc* Record() const { return HeldConstRecord(); }

  CLUMaskEdit* ValueEdit() const { return m_value; }
  CLUMaskEdit* BitsEdit() const { return m_bits; }
  wxStaticText* NameDisplay() const { return m_name; }

 private:
  void OnEditChanged(bool bitsEdited);

  wxStaticText* m_name = nullptr;
  CLUMaskEdit* m_value = nullptr;
  CLUMaskEdit* m_bits = nullptr;
  int m_quiet = 0;
};
