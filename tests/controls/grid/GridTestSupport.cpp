/*
 * Shared helpers for the grid tests. MakeGrid builds a fresh test grid in the fixture's frame, and
 * Render draws a grid offscreen into an image. The remaining helpers save images as PNG artifacts
 * and read back cell centres and pixel colours, so tests can check what was drawn.
 */
#include "GridTestSupport.h"

#include "BuildFolders.h"
#include "UiEvents.h"

#include <wx/dcmemory.h>
#include <wx/filename.h>

namespace gridtest {

CTestGrid* GridFixture::MakeGrid(int rows, int cols, int fixedRows, int fixedCols, const wxSize& size) {
  // Any grid from an earlier call is destroyed first, so a test can call MakeGrid again and still
  // have only one grid in the frame.
  if (grid) grid->Destroy();
  grid = new CTestGrid(rows, cols, fixedRows, fixedCols);
  grid->Create(frame, 1000, wxPoint(0, 0), size);
  grid->SetClientSize(size);
  // Pending events are pumped so the creation and sizing have taken effect before the caller uses
  // the grid.
  testsupport::PumpEvents();
  return grid;
}

wxImage Render(CGridCtrl* grid) {
  const wxSize size = grid->GetClientSize();
  wxBitmap bitmap(size);
  {
    // The DC lives in an inner block so the bitmap is released from it before ConvertToImage reads
    // the pixels.
    wxMemoryDC dc(bitmap);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    grid->OnDraw(dc);
  }
  return bitmap.ConvertToImage();
}

wxString SaveArtifact(const wxImage& image, const wxString& name) {
  const wxString path = testsupport::ArtifactsFolder() + wxFILE_SEP_PATH + name + ".png";
  image.SaveFile(path, wxBITMAP_TYPE_PNG);
  return path;
}

wxPoint CellCentre(CGridCtrl* grid, int row, int col) {
  GridRect rect;
  grid->GetCellRect(row, col, &rect);
  // Integer halves of the cell rectangle, e.g. left 10 and right 59 give x 34.
  return wxPoint((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
}

wxColour PixelAt(const wxImage& image, const wxPoint& point) {
  return wxColour(image.GetRed(point.x, point.y), image.GetGreen(point.x, point.y),
                  image.GetBlue(point.x, point.y));
}

wxColour ColourOf(ColorRef color) { return ColourFromColorRef(color); }

}  // namespace gridtest
