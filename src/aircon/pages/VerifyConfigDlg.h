// CVerifyConfigDlg (template 172): the editor of a verify code of the air
// data-format page: its bit count (decimal, or hexadecimal with "0x" or "H"),
// its expression as typed, and the data items of its group's send order
// that stand for the letters A to I of the expression (an item stands for
// one letter only). It edits the page's verify setting in place.
#pragma once

#include "aircon/AirDataFormatModel.h"
#include "aircon/pages/AirEditorPanel.h"
#include "core/FuncRecords.h"

#include <array>
#include <vector>

class CLUMaskEdit;
class wxChoice;

class CVerifyConfigDlg : public CAirEditorPanel {
 public:
  enum : int {
    kCaptionId = 1170,
    kBitsLabelId = 1171,
    kExpressionLabelId = 1172,
    kFactorLabelId = 1173,
    kBitsId = 1176,
    kExpressionId = 1066,
    kFirstFactorId = 1149,
  };

  CVerifyConfigDlg(wxWindow* parent, CDocManage& doc);

  void ApplyLanguage() override;
  void Edit(const aircon::stEditorRequest& request) override;
  void SetupVerify(stVerifyItem& item, const wxString& sendOrder) override { Setup(item, sendOrder); }

  // The item list, the item shown (one of the store's two verify settings),
  // and its factors read back from the lists (a factor no longer among the
  // data items reads as none).
  void Setup(const stVerifyItem& item, const wxString& itemList);
  // The data items of the send order (each name followed by ",") offered in
  // the nine lists.
  void SetItemList(const wxString& itemList);
  void SetVerifyItem(const stVerifyItem& item);
  void ShowVerifyItem();

  stVerifyItem* Item() const { return HeldVerifyItem(); }
  const std::vector<wxString>& FactorKeys() const { return m_factorKeys; }
  CLUMaskEdit* BitsEdit() const { return m_bits; }
  CLUMaskEdit* ExpressionEdit() const { return m_expression; }
  wxChoice* FactorList(int factor) const { return m_factors[factor]; }

 private:
  void CreateControls();
  // The lists hold the data items of the item list, in the current language.
  void FillFactorLists();
  void ReadFactorsFromLists(stVerifyItem& item);
  void OnEditChanged();
  void OnFactorChosen(int factor);

  wxString m_itemList;
  std::vector<wxString> m_factorKeys;
  CLUMaskEdit* m_bits = nullptr;
  CLUMaskEdit* m_expression = nullptr;
  std::array<wxChoice*, aircon::kVerifyFactors> m_factors{};
  int m_quiet = 0;
};
