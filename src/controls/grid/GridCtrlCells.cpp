// Cells and items of the grid: creation by class, per-cell properties,
// state bits and the modified flags.
#include "controls/grid/GridCtrl.h"

namespace {

// The fixed bits a new cell at (row, col) gets.
unsigned FixedBitsOf(int row, int col, int fixedRows, int fixedCols) {
  // A cell in a fixed column gets GVIS_FIXED and GVIS_FIXEDCOL, and a cell in a fixed row gets
  // GVIS_FIXED and GVIS_FIXEDROW. With one fixed row and one fixed column, (0,0) gets all three
  // bits, (0,3) gets FIXED and FIXEDROW, and (2,3) gets none.
  unsigned bits = 0;
  if (col < fixedCols) bits |= GVIS_FIXED | GVIS_FIXEDCOL;
  if (row < fixedRows) bits |= GVIS_FIXED | GVIS_FIXEDROW;
  return bits;
}

// A null class, or one not derived from CGridCellBase, gives nullptr, and so does a failed
// CreateObject. An object that still fails the cast is deleted so it does not leak. The caller
// owns the returned cell.
CGridCellBase* NewCellOfClass(wxClassInfo* cellClass) {
  if (!cellClass || !cellClass->IsKindOf(wxCLASSINFO(CGridCellBase))) return nullptr;
  wxObject* object = cellClass->CreateObject();
  if (!object) return nullptr;
  auto* cell = dynamic_cast<CGridCellBase*>(object);
  if (!cell) delete object;
  return cell;
}

}  // namespace

CGridCellBase* CGridCtrl::GetCell(int row, int col) const {
  if (!IsValid(row, col)) return nullptr;
  // A virtual-mode grid keeps no cells in m_rowData; each cell comes from GetVirtualCell.
  if (m_virtualMode) return GetVirtualCell(row, col);
  // This stops indexing past the end when m_rowData holds fewer rows or columns than the counts
  // IsValid checks against.
  if (row >= static_cast<int>(m_rowData.size()) || col >= static_cast<int>(m_rowData[row].size()))
    return nullptr;
  return m_rowData[row][col];
}

// The cell that was in the slot is not deleted here, so a caller that replaces a cell must delete
// it (SetCellType does). A null cell empties the slot. A non-null cell is told its new position.
bool CGridCtrl::SetCell(int row, int col, CGridCellBase* cell) {
  if (m_virtualMode || !IsValid(row, col)) return false;
  m_rowData[row][col] = cell;
  if (cell) cell->SetCoords(row, col);
  return true;
}

// The cell is built from the grid's m_cellClass but not stored, so the caller places it with
// SetCell. The fixed bits are ORed onto the state the class constructor set. The format comes from
// the default cell when one exists. The result is nullptr when the class cannot be instantiated.
CGridCellBase* CGridCtrl::CreateCell(int row, int col) {
  CGridCellBase* cell = NewCellOfClass(m_cellClass);
  if (!cell) return nullptr;
  cell->SetGrid(this);
  cell->SetCoords(row, col);
  cell->SetState(cell->GetState() | FixedBitsOf(row, col, GetFixedRowCount(), GetFixedColumnCount()));
  if (const CGridDefaultCell* defaultCell = cell->GetDefaultCell()) cell->SetFormat(defaultCell->GetFormat());
  return cell;
}

void CGridCtrl::DestroyCell(int row, int col) {
  if (!IsValid(row, col)) return;
  // The selection entry is dropped even in virtual mode, because the selection map is kept for
  // virtual grids too.
  if (IsCellSelectedBit(row, col)) m_selectedCellMap.erase(GridCellKey(row, col));
  if (m_virtualMode) return;
  SetItemState(row, col, 0);
  // The slot is reset after the delete, so a later GetCell returns nullptr and not a freed
  // pointer.
  delete m_rowData[row][col];
  m_rowData[row][col] = nullptr;
}

// Fails, leaving the existing cell in place, in virtual mode, on bad coordinates, or when
// cellClass makes no cell. Otherwise a new cell copies the old cell's properties. With no old
// cell, the new one gets the grid and only the fixed bits, which replace its state. It is stored
// before the old cell is deleted.
bool CGridCtrl::SetCellType(int row, int col, wxClassInfo* cellClass) {
  if (m_virtualMode || !IsValid(row, col)) return false;
  CGridCellBase* cell = NewCellOfClass(cellClass);
  if (!cell) return false;
  CGridCellBase* old = GetCell(row, col);
  if (old) {
    cell->CopyFrom(*old);
  } else {
    cell->SetGrid(this);
    cell->SetState(FixedBitsOf(row, col, GetFixedRowCount(), GetFixedColumnCount()));
  }
  SetCell(row, col, cell);
  delete old;
  return true;
}

bool CGridCtrl::SetItem(const GridItem& item) {
  CGridCellBase* cell = GetCell(item.row, item.col);
  if (m_virtualMode || !cell) return false;
  // The modified mark is set before any field is written, whatever the mask holds, so even a
  // colour-only change counts as a modification.
  SetModified(true, item.row, item.col);
  if (item.mask & GVIF_TEXT) cell->SetText(item.strText);
  if (item.mask & GVIF_PARAM) cell->SetData(item.lParam);
  if (item.mask & GVIF_IMAGE) cell->SetImage(item.image);
  // State goes through SetItemState, so the selection map follows the GVIS_SELECTED bit.
  if (item.mask & GVIF_STATE) SetItemState(item.row, item.col, item.state);
  if (item.mask & GVIF_FORMAT) cell->SetFormat(item.format);
  if (item.mask & GVIF_BKCLR) cell->SetBackColor(item.bkClr);
  if (item.mask & GVIF_FGCLR) cell->SetTextColor(item.fgClr);
  if (item.mask & GVIF_FONT) cell->SetFont(&item.font);
  if (item.mask & GVIF_MARGIN) cell->SetMargin(item.margin);
  return true;
}

bool CGridCtrl::GetItem(GridItem* item) const {
  if (!item) return false;
  const CGridCellBase* cell = GetCell(item->row, item->col);
  if (!cell) return false;
  if (item->mask & GVIF_TEXT) item->strText = cell->GetText();
  if (item->mask & GVIF_PARAM) item->lParam = cell->GetData();
  if (item->mask & GVIF_IMAGE) item->image = cell->GetImage();
  if (item->mask & GVIF_STATE) item->state = cell->GetState();
  if (item->mask & GVIF_FORMAT) item->format = cell->GetFormat();
  if (item->mask & GVIF_BKCLR) item->bkClr = cell->GetBackColor();
  if (item->mask & GVIF_FGCLR) item->fgClr = cell->GetTextColor();
  // The font is copied only when the cell has one; otherwise item->font keeps what the caller put
  // there.
  if ((item->mask & GVIF_FONT) && cell->GetFont()) item->font = *cell->GetFont();
  if (item->mask & GVIF_MARGIN) item->margin = cell->GetMargin();
  return true;
}

// Text, data and image setters mark the cell modified, but the format, colour and font setters
// below do not. Every setter refuses in virtual mode.
bool CGridCtrl::SetItemText(int row, int col, const wxString& text) {
  CGridCellBase* cell = GetCell(row, col);
  if (m_virtualMode || !cell) return false;
  cell->SetText(text);
  SetModified(true, row, col);
  return true;
}

wxString CGridCtrl::GetItemText(int row, int col) const {
  const CGridCellBase* cell = GetCell(row, col);
  // With no cell, each getter returns a fallback: an empty string, data 0, image -1, state 0,
  // kGridDefaultFormat, kGridDefaultColor or a null font.
  return cell ? cell->GetText() : wxString();
}

bool CGridCtrl::SetItemData(int row, int col, GridParam data) {
  CGridCellBase* cell = GetCell(row, col);
  if (m_virtualMode || !cell) return false;
  cell->SetData(data);
  SetModified(true, row, col);
  return true;
}

GridParam CGridCtrl::GetItemData(int row, int col) const {
  const CGridCellBase* cell = GetCell(row, col);
  return cell ? cell->GetData() : 0;
}

bool CGridCtrl::SetItemImage(int row, int col, int image) {
  CGridCellBase* cell = GetCell(row, col);
  if (m_virtualMode || !cell) return false;
  cell->SetImage(image);
  SetModified(true, row, col);
  return true;
}

int CGridCtrl::GetItemImage(int row, int col) const {
  const CGridCellBase* cell = GetCell(row, col);
  return cell ? cell->GetImage() : -1;
}

bool CGridCtrl::SetItemState(int row, int col, unsigned state) {
  if (!IsValid(row, col)) return false;
  // The selection map is updated before the cell is looked up. In virtual mode, or for an empty
  // slot, the selection is still recorded even though the function returns false.
  const std::uint64_t key = GridCellKey(row, col);
  if (state & GVIS_SELECTED) {
    m_selectedCellMap[key] = CCellID(row, col);
  } else {
    m_selectedCellMap.erase(key);
  }
  CGridCellBase* cell = GetCell(row, col);
  if (m_virtualMode || !cell) return false;
  cell->SetState(state);
  return true;
}

unsigned CGridCtrl::GetItemState(int row, int col) const {
  const CGridCellBase* cell = GetCell(row, col);
  return cell ? cell->GetState() : 0;
}

bool CGridCtrl::SetItemFormat(int row, int col, unsigned format) {
  CGridCellBase* cell = GetCell(row, col);
  if (m_virtualMode || !cell) return false;
  cell->SetFormat(format);
  return true;
}

unsigned CGridCtrl::GetItemFormat(int row, int col) const {
  const CGridCellBase* cell = GetCell(row, col);
  return cell ? cell->GetFormat() : kGridDefaultFormat;
}

bool CGridCtrl::SetItemBkColour(int row, int col, ColorRef color) {
  CGridCellBase* cell = GetCell(row, col);
  if (m_virtualMode || !cell) return false;
  cell->SetBackColor(color);
  return true;
}

ColorRef CGridCtrl::GetItemBkColour(int row, int col) const {
  const CGridCellBase* cell = GetCell(row, col);
  return cell ? cell->GetBackColor() : kGridDefaultColor;
}

bool CGridCtrl::SetItemFgColour(int row, int col, ColorRef color) {
  CGridCellBase* cell = GetCell(row, col);
  if (m_virtualMode || !cell) return false;
  cell->SetTextColor(color);
  return true;
}

ColorRef CGridCtrl::GetItemFgColour(int row, int col) const {
  const CGridCellBase* cell = GetCell(row, col);
  return cell ? cell->GetTextColor() : kGridDefaultColor;
}

bool CGridCtrl::SetItemFont(int row, int col, const stLogFont* font) {
  CGridCellBase* cell = GetCell(row, col);
  if (m_virtualMode || !cell) return false;
  cell->SetFont(font);
  return true;
}

const stLogFont* CGridCtrl::GetItemFont(int row, int col) const {
  const CGridCellBase* cell = GetCell(row, col);
  return cell ? cell->GetFont() : nullptr;
}

void CGridCtrl::SetModified(bool modified, int row, int col) {
  // A column below zero, or a change in the sort column, resets the sort column to -1.
  if (col < 0 || col == m_sortColumn) SetSortColumn(-1);
  if (IsValid(row, col)) {
    if (CGridCellBase* cell = GetCell(row, col)) {
      const unsigned state = cell->GetState();
      cell->SetState(modified ? (state | GVIS_MODIFIED) : (state & ~GVIS_MODIFIED));
    }
    // Setting one cell's mark also sets the grid flag, but clearing it leaves the grid flag as it
    // is. So SetModified(false, 2, 3) while m_modified is true only clears that cell's bit.
    if (modified) m_modified = true;
  } else {
    m_modified = modified;
  }
  // Once the grid flag is false, every stored cell loses GVIS_MODIFIED. For example,
  // SetModified(false, -1, -1) clears the flag and all cell bits together.
  if (m_modified || m_virtualMode) return;
  for (const CellRow& cells : m_rowData) {
    for (CGridCellBase* cell : cells) {
      if (cell) cell->SetState(cell->GetState() & ~GVIS_MODIFIED);
    }
  }
}

bool CGridCtrl::GetModified(int row, int col) const {
  if (IsValid(row, col)) {
    const CGridCellBase* cell = GetCell(row, col);
    // For a valid position the cell's own bit answers, and false when there is no cell. Any other
    // position reports the grid flag.
    return cell && cell->IsModified();
  }
  return m_modified;
}

bool CGridCtrl::IsCellEditable(int row, int col) const {
  // A position with no cell reads state 0, so it is editable whenever the grid is.
  return IsValid(row, col) && m_editable && !(GetItemState(row, col) & GVIS_READONLY);
}

bool CGridCtrl::IsCellSelected(int row, int col) const {
  // With selection turned off, this reports false even for a cell that the selection map holds.
  if (!m_enableSelection) return false;
  return IsCellSelectedBit(row, col);
}

bool CGridCtrl::IsCellFixed(int row, int col) const {
  // There is no bounds check, so a negative row or column counts as fixed.
  return row < GetFixedRowCount() || col < GetFixedColumnCount();
}

bool CGridCtrl::IsValid(const CellRange& range) const {
  // The lower bounds are left to range.IsValid; only the maximums are checked against the grid's
  // counts.
  return range.IsValid() && range.maxRow < GetRowCount() && range.maxCol < GetColumnCount();
}
