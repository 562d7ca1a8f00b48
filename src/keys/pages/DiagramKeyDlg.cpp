/*
 * Draws the key panel by handing the keypad's shape, slots and draw context to the shared key and
 * wiring drawers, which both grow one extent rectangle.
 */
#include "keys/pages/DiagramKeyDlg.h"

wxRect CDiagramKeyDlg::DrawKeyPanel(wxDC& dc) const {
  wxRect extent;
  const int left = m_shape.matrix ? m_matrixLeft : 50;
  // A matrix draws as many rows as its table has; a step keypad draws one row per key line.
  const int rows = m_shape.matrix ? m_shape.TableRows() : m_shape.lines;
  DrawKeys(dc, m_ctx, m_shape.lines, m_shape.active, rows, m_shape.activeRows, true, m_slots, extent, left,
           35);
  DrawKeyWiring(dc, m_ctx, left + 15, 35, m_shape.lines - 1, m_shape.active, m_shape.activeRows, true,
                extent);
  return extent;
}
