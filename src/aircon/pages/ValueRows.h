// The data values of a function as the function and user-defined editors
// show them: up to four rows of a code (binary) and a description edit (fewer
// on a short editor), a scroll bar over the rows (in rows, shown only while
// there are more values than rows) and the add and delete buttons. The rows are a window onto the
// values the editor attaches (its working copy); a description typed into a
// row is handed to the editor when the row loses the focus or the rows
// scroll, so nothing typed is lost.
#pragma once

#include "core/FuncRecords.h"

#include <array>
#include <functional>
#include <vector>

class wxButton;
class wxScrollBar;
class wxSizer;
class wxStaticLine;
class wxStaticText;
class wxTextCtrl;
class wxWindow;

class CValueRows {
 public:
  enum : int {
    kCodeHeaderId = 1198,
    kNameHeaderId = 1209,
    kSeparatorId = 1220,
    kFirstCodeId = 1205,
    kFirstNameId = 1199,
    kScrollId = 1203,
    kAddId = 1204,
    kDeleteId = 1210,
  };
  static constexpr int kRows = 4;
  // The fewest rows shown: as high as the add and delete buttons.
  static constexpr int kLeastRows = 2;

  // The controls on parent (the editor's data group), in tab order; the
  // sizer that places them.
  wxSizer* Create(wxWindow* parent);
  void ApplyLanguage();

  // The values the rows show; kept by pointer.
  void Attach(std::vector<stFuncData>* values) { m_values = values; }
  // How many of the rows show values (kLeastRows to kRows); the others give
  // their place up and the scroll bar reaches every value through the rest.
  void SetShownRows(int rows);
  int ShownRows() const { return m_shownRows; }
  // The scroll bar over the values, back at the first.
  void ResetScroll();
  // The rows that hold a value shown (their edits enabled as given), the
  // others hidden and emptied; then filled.
  void ShowRows(bool editable);
  void Fill();
  // Shows or hides every control of the rows (the time data has none);
  // hidden, they give their place up.
  void ShowAll(bool show);
  void EmptyEdits();
  // The value the row shows; -1 for none.
  int ValueAt(int row) const;

  wxTextCtrl* Edit(int row) const { return m_edits[row]; }
  wxStaticText* Code(int row) const { return m_codes[row]; }
  wxScrollBar* ScrollBar() const { return m_scroll; }
  wxButton* AddButton() const { return m_add; }
  wxButton* DeleteButton() const { return m_delete; }

  // The values changed through the rows: a description typed into a row
  // (a change of letter case alone is not stored), a value added (its code
  // the next index) or the last deleted; countChanged for the last two.
  std::function<void(bool countChanged)> onValuesEdited;

 private:
  int ValueCount() const { return m_values ? static_cast<int>(m_values->size()) : 0; }
  void HandOver(int row);
  // A row within the shown count keeps its place while hidden, one past it does not.
  void KeepPlaceOfShownRows();
  void OnScroll();
  void AddValue();
  void DeleteValue();

  std::vector<stFuncData>* m_values = nullptr;
  std::array<wxStaticText*, kRows> m_codes{};
  std::array<wxTextCtrl*, kRows> m_edits{};
  wxStaticText* m_codeHeader = nullptr;
  wxStaticText* m_nameHeader = nullptr;
  wxStaticLine* m_separator = nullptr;
  wxScrollBar* m_scroll = nullptr;
  wxButton* m_add = nullptr;
  wxButton* m_delete = nullptr;
  wxSizer* m_sizer = nullptr;
  int m_first = 0;
  int m_shownRows = kRows;
  bool m_allShown = true;  // the rows' controls shown (the time data shows none)
  int m_filling = 0;       // nonzero while Fill writes the rows
  bool m_editable = true;  // the shown rows' edits take input
};
