// The key panel of the circuit diagram: the key set-up's keys and their
// wiring drawn into any device context, without a window of its own.
#pragma once

#include "keys/KeyCells.h"
#include "keys/pages/KeyPanelDrawing.h"

#include <wx/dc.h>
#include <wx/gdicmn.h>

class CDiagramKeyDlg {
 public:
  // matrixLeft: the left extent of a matrix's key area.
  CDiagramKeyDlg(const stKeypadShape& shape, const CKeySlotTable::Slots& slots, const stKeyDrawContext& ctx,
                 int matrixLeft)
      : m_shape(shape), m_slots(slots), m_ctx(ctx), m_matrixLeft(matrixLeft) {}

  // The keys from x 50 (step keypad) or the matrix's left extent, their
  // wiring 15 further, both from y 35; the rectangle the keys and wires cover.
  wxRect DrawKeyPanel(wxDC& dc) const;

 private:
  const stKeypadShape& m_shape;
  const CKeySlotTable::Slots& m_slots;
  stKeyDrawContext m_ctx;
  int m_matrixLeft;
};
