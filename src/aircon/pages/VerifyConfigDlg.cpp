/*
 * Builds the verify editor and binds its edits and nine factor lists to the verify item held by
 * the base panel. Setup and Edit fill the lists and show the held item. Programmatic writes to the
 * controls run under the m_quiet guard, and both handlers return while it is set, so showing an
 * item never writes it back. The lists show translated texts, but m_factorKeys keeps the keys in
 * the same order, so a list index maps straight to a key.
 */
#include "aircon/pages/VerifyConfigDlg.h"

#include "aircon/AirFuncEditing.h"
#include "core/LangText.h"
#include "ui/LUMaskEdit.h"
#include "ui/UiMessages.h"

#include <wx/choice.h>
#include <wx/recguard.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

using namespace aircon;

namespace {
constexpr int kFactorColumns = 3;
}

CVerifyConfigDlg::CVerifyConfigDlg(wxWindow* parent, CDocManage& doc)
    : CAirEditorPanel(kVerifyEditorId, parent, doc) {
  GetTipButton().SetTipText("IDS_USER_TIPS13");
  CreateControls();
  // Both mask edits go to the same handler, which reads them both each time.
  Bind(
      WM_EDIT_CHANGED, [this](wxCommandEvent&) { OnEditChanged(); }, kBitsId);
  Bind(
      WM_EDIT_CHANGED, [this](wxCommandEvent&) { OnEditChanged(); }, kExpressionId);
  // The id minus kFirstFactorId gives the factor index, 0 for A to 8 for I.
  Bind(
      wxEVT_CHOICE, [this](wxCommandEvent& event) { OnFactorChosen(event.GetId() - kFirstFactorId); },
      kFirstFactorId, kFirstFactorId + kVerifyFactors - 1);
  ApplyLanguage();
}

void CVerifyConfigDlg::CreateControls() {
  const int gap = FromDIP(kEditorGap);
  const int margin = FromDIP(kEditorMargin);
  auto* main = new wxBoxSizer(wxVERTICAL);
  main->Add(HeaderRow(kCaptionId, "IDS_STATIC_VERIFY_CONFIG"), 0, wxEXPAND | wxALL, margin);
  auto* fields = new wxFlexGridSizer(2, gap, gap);
  fields->AddGrowableCol(1);
  fields->Add(Label(kBitsLabelId, "IDS_STATIC_VERIFY_BITS"), 0, wxALIGN_CENTER_VERTICAL);
  m_bits = new CLUMaskEdit(this, kBitsId, wxDefaultPosition, FromDIP(wxSize(70, 26)));
  fields->Add(m_bits, 0, wxALIGN_CENTER_VERTICAL);
  fields->Add(Label(kExpressionLabelId, "IDS_STATIC_EXPR"), 0, wxALIGN_CENTER_VERTICAL);
  m_expression = new CLUMaskEdit(this, kExpressionId, wxDefaultPosition, FromDIP(wxSize(200, 26)));
  fields->Add(m_expression, 1, wxEXPAND);
  main->Add(fields, 0, wxEXPAND | wxLEFT | wxRIGHT, margin);
  main->Add(Label(kFactorLabelId, "IDS_STATIC_Factor"), 0, wxLEFT | wxRIGHT | wxTOP, margin);
  // Three rows of three: A B C / D E F / G H I, each letter above its list.
  auto* grid = new wxFlexGridSizer(kFactorColumns, gap, 2 * gap);
  for (int column = 0; column < kFactorColumns; ++column) grid->AddGrowableCol(column, 1);
  for (int factor = 0; factor < kVerifyFactors; ++factor) {
    auto* cell = new wxBoxSizer(wxVERTICAL);
    // 'A' plus the factor index labels the cells A to I.
    cell->Add(new wxStaticText(this, wxID_ANY, wxString(wxUniChar('A' + factor))));
    m_factors[factor] = new wxChoice(this, kFirstFactorId + factor);
    m_factors[factor]->SetMinSize(FromDIP(wxSize(90, -1)));
    cell->Add(m_factors[factor], 0, wxEXPAND | wxTOP, FromDIP(2));
    grid->Add(cell, 1, wxEXPAND);
  }
  main->Add(grid, 0, wxEXPAND | wxALL, margin);
  SetContent(main);
}

void CVerifyConfigDlg::Edit(const stEditorRequest& request) {
  // A number with no verify setting leaves the editor as it was.
  if (const stVerifyItem* item = VerifySetting(request.number)) Setup(*item, request.itemList);
}

void CVerifyConfigDlg::Setup(const stVerifyItem& item, const wxString& itemList) {
  SetItemList(itemList);
  SetVerifyItem(item);
  stVerifyItem* held = HeldVerifyItem();
  // Keys read back through the lists: one whose text is no longer offered reads as empty. An item
  // without factors is left without them.
  if (held && !held->Factors.empty()) ReadFactorsFromLists(*held);
}

void CVerifyConfigDlg::SetItemList(const wxString& itemList) {
  m_itemList = itemList;
  // Cleared first, so FillFactorLists does not carry indices from the old item list into the new
  // one.
  for (wxChoice* list : m_factors) list->SetSelection(wxNOT_FOUND);
  FillFactorLists();
}

void CVerifyConfigDlg::FillFactorLists() {
  const wxRecursionGuard quiet(m_quiet);
  m_factorKeys = VerifyFactorKeys(m_itemList);
  for (wxChoice* list : m_factors) {
    const int selection = list->GetSelection();
    list->Clear();
    for (const wxString& key : m_factorKeys) list->Append(GetLangText(key));
    // An index is kept only while in range, e.g. selection 5 in a list now holding 3 keys becomes
    // none.
    list->SetSelection(selection < static_cast<int>(list->GetCount()) ? selection : wxNOT_FOUND);
  }
}

void CVerifyConfigDlg::SetVerifyItem(const stVerifyItem& item) {
  // When the item cannot be held, nothing is shown or laid out.
  if (!HoldVerifyItem(item)) return;
  ShowVerifyItem();
  ShowTip(item.Tip);
  Relayout();
}

void CVerifyConfigDlg::ShowVerifyItem() {
  const stVerifyItem* item = HeldVerifyItem();
  if (!item) return;
  const wxRecursionGuard quiet(m_quiet);
  m_bits->SetWindowText(wxString::Format("%d", item->Bits));
  m_expression->SetWindowText(item->Expression);
  GetDescription()->SetLabelText(item->MacroName);
  for (int factor = 0; factor < kVerifyFactors; ++factor) {
    // Lists past the end of Factors show no choice.
    const wxString key = factor < static_cast<int>(item->Factors.size()) ? item->Factors[factor] : wxString();
    // Found by translated text; FindString gives wxNOT_FOUND when the key's text is not in the
    // list.
    m_factors[factor]->SetSelection(key.empty() ? wxNOT_FOUND
                                                : m_factors[factor]->FindString(GetLangText(key)));
  }
}

void CVerifyConfigDlg::ReadFactorsFromLists(stVerifyItem& item) {
  item.Factors.clear();
  for (wxChoice* list : m_factors) {
    const int selection = list->GetSelection();
    // The selection indexes m_factorKeys because FillFactorLists appends the keys' texts in that
    // order.
    item.Factors.push_back(selection == wxNOT_FOUND ? wxString() : m_factorKeys[selection]);
  }
}

void CVerifyConfigDlg::ApplyLanguage() {
  // The data items' texts in the new language, each list keeping its choice.
  FillFactorLists();
  CAirEditorPanel::ApplyLanguage();
}

void CVerifyConfigDlg::OnEditChanged() {
  stVerifyItem* item = HeldVerifyItem();
  if (m_quiet || !item) return;
  const std::uint16_t bits = ReadVerifyBits(m_bits->GetWindowText());
  // The flags come from whether the bit count differs from the stored one, so they must be
  // computed before Bits is overwritten; 2 is always added.
  const int flags = ShapeFlag(bits != item->Bits, item->Name) | 2;
  item->Bits = bits;
  item->Expression = m_expression->GetWindowText();
  TellPage(flags);
  MarkProjectChanged();
}

void CVerifyConfigDlg::OnFactorChosen(int factor) {
  stVerifyItem* item = HeldVerifyItem();
  if (m_quiet || !item) return;
  // All nine selections go to ChooseFactor, which may change lists other than the one chosen.
  std::array<int, kVerifyFactors> selections{};
  for (int i = 0; i < kVerifyFactors; ++i) selections[i] = m_factors[i]->GetSelection();
  ChooseFactor(selections, factor);
  {
    // The choices are written back quietly so that setting them does not re-enter this handler.
    const wxRecursionGuard quiet(m_quiet);
    for (int i = 0; i < kVerifyFactors; ++i) m_factors[i]->SetSelection(selections[i]);
  }
  ReadFactorsFromLists(*item);
  // Re-shown from the item, so the lists show exactly the keys just stored.
  ShowVerifyItem();
  MarkProjectChanged();
}
