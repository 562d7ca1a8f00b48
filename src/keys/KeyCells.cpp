/*
 * Maps the key panel's cells between (row, column) pairs and cell numbers for step and matrix
 * keypads, decides which cells are in use, gives the IO line of each key column and row, and finds
 * the cell under a panel point. Every stKeypadShape method works from matrix and lines, adding
 * active, activeRows or vssLine where a method asks which cells are in use or how long the table
 * is. CellsInRow bounds CellIndex, CellAt, IsActive and the hit test. The free functions keep no
 * state.
 */
#include "keys/KeyCells.h"

int stKeypadShape::CellCount() const {
  if (lines <= 0) return 0;
  // A step keypad of n lines holds n + (n - 1) + ... + 1 cells, and a matrix built for c columns
  // holds c + 1 rows of c. For n = 4 that is 10 cells, and for c = 4 it is 20.
  return matrix ? lines * (lines + 1) : lines * (lines + 1) / 2;
}

int stKeypadShape::RowCount() const {
  if (lines <= 0) return 0;
  return matrix ? lines + 1 : lines;
}

int stKeypadShape::CellsInRow(int row) const {
  if (row < 0 || row >= RowCount()) return 0;
  return matrix ? lines : lines - row;
}

int stKeypadShape::CellIndex(int row, int column) const {
  // CellsInRow gives 0 for a row out of range, so a bad row fails here too. Step example with n =
  // 4: row 2 starts at 8 - 1 = 7, after the 4 + 3 cells of rows 0 and 1.
  if (column < 0 || column >= CellsInRow(row)) return -1;
  if (matrix) return row * lines + column;
  // Rows above hold n, n - 1, ... cells.
  return row * lines - row * (row - 1) / 2 + column;
}

bool stKeypadShape::CellAt(int index, int& row, int& column) const {
  if (index < 0 || index >= CellCount()) return false;
  // Subtracts each row's length until the index falls inside a row. For n = 4, index 8 leaves 8 -
  // 4 - 3 = 1, which is row 2, column 1.
  for (row = 0; row < RowCount(); ++row) {
    const int cells = CellsInRow(row);
    if (index < cells) {
      column = index;
      return true;
    }
    index -= cells;
  }
  return false;
}

bool stKeypadShape::IsActive(int row, int column) const {
  if (column < 0 || column >= CellsInRow(row)) return false;
  if (matrix) return row < activeRows && column < active;
  // With a lines in use, step row r keeps its first a - r cells: the same stair shape, cut down to
  // a lines.
  return column < active - row;
}

bool stKeypadShape::IsActiveCell(int index) const {
  int row = 0, column = 0;
  return CellAt(index, row, column) && IsActive(row, column);
}

std::vector<int> stKeypadShape::ActiveCells() const {
  std::vector<int> cells;
  for (int index = 0; index < CellCount(); ++index)
    if (IsActiveCell(index)) cells.push_back(index);
  return cells;
}

int stKeypadShape::TableRows() const {
  if (!matrix) return RowCount();
  // A matrix scans c rows, plus the VSS row while vssLine is set. For c = 4 the table has 16
  // entries, or 20 with the VSS row.
  return lines <= 0 ? 0 : lines + (vssLine ? 1 : 0);
}

int stKeypadShape::TableLength() const { return matrix ? lines * TableRows() : CellCount(); }

bool StepRowZeroOnKeyLine(bool generalRemote, bool vssLine) { return !generalRemote && !vssLine; }

int StepColumns(int keyLines, bool generalRemote, bool vssLine) {
  // When row 0 takes one of the key lines, 5 key lines give 4 columns. A count of 0 is clamped to
  // 0 columns, not -1.
  const int columns = StepRowZeroOnKeyLine(generalRemote, vssLine) ? keyLines - 1 : keyLines;
  return columns < 0 ? 0 : columns;
}

stKeyLineMaps StepLineMaps(int columns, bool generalRemote, bool vssLine) {
  stKeyLineMaps maps;
  for (int line = 0; line < columns; ++line) maps.columns.push_back(line);
  if (columns <= 0) return maps;
  // Row 0 comes first, on VSS or on the line just past the columns, then columns - 1 down to 1.
  // For 3 columns the rows are {-1 or 3, 2, 1}, one per column.
  maps.rows.push_back(StepRowZeroOnKeyLine(generalRemote, vssLine) ? columns : kVssLine);
  for (int line = columns - 1; line >= 1; --line) maps.rows.push_back(line);
  return maps;
}

stKeyLineMaps MatrixLineMaps(int columns, bool vssLine) {
  stKeyLineMaps maps;
  for (int line = 0; line < columns; ++line) maps.columns.push_back(line);
  if (vssLine) maps.rows.push_back(kVssLine);
  // Rows take the lines after the columns. For c = 4 with VSS on, the rows are -1, 4, 5, 6, 7.
  for (int row = 0; row < columns; ++row) maps.rows.push_back(columns + row);
  return maps;
}

bool HitTestKeyCell(const stKeypadShape& shape, const stKeyCellGeometry& geometry, int x, int y, int scrollX,
                    int scrollY, int& row, int& column) {
  for (int r = 0; r < shape.RowCount(); ++r) {
    for (int k = 0; k < shape.CellsInRow(r); ++k) {
      if (!shape.IsActive(r, k)) continue;
      // The bounds are strict, so a point on a cell's edge misses. With width 40 and no scroll,
      // row 1, column 1 is hit for x 78..115 and y 76..92.
      const int left = geometry.Left(k) + 1 - scrollX;
      const int right = geometry.Left(k) + geometry.width - scrollX;
      const int top = stKeyCellGeometry::Top(r) - scrollY;
      const int bottom = stKeyCellGeometry::Top(r) + stKeyCellGeometry::kBoxHeight - scrollY;
      if (x > left && x < right && y > top && y < bottom) {
        row = r;
        column = k;
        return true;
      }
    }
  }
  return false;
}

bool InKeyPanelWheelRegion(int x, int y, int clientWidth, int clientHeight) {
  // Compares y / clientHeight with x / clientWidth by cross-multiplying in 64 bits, so the
  // products cannot overflow int, and points on the diagonal fall outside. In a 200 x 100 client,
  // (150, 40) gives 8000 < 15000, so it is inside.
  return static_cast<long long>(y) * clientWidth < static_cast<long long>(x) * clientHeight;
}
