// The circuit diagram's pages: their size, the divider lines of page 1 and
// the regions its blocks are drawn in, by the remote's kind. Page units are
// PDF points with the origin at the lower left and y growing upwards.
#pragma once

#include "core/ProjectKinds.h"

#include <wx/string.h>

#include <cstdlib>
#include <vector>

namespace diagram {

// A rectangle of the page: top is the larger y, bottom the smaller.
struct stPdfRect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;

  int Width() const { return right - left; }
  int Height() const { return std::abs(top - bottom); }
  bool operator==(const stPdfRect& other) const {
    return left == other.left && top == other.top && right == other.right && bottom == other.bottom;
  }
};

struct stPdfPoint {
  int x = 0;
  int y = 0;
  bool operator==(const stPdfPoint& other) const { return x == other.x && y == other.y; }
};

// A box in pixels of a picture or a bitmap (y downward).
struct stPixelBox {
  int left = 0, top = 0, right = 0, bottom = 0;
  int Width() const { return right - left; }
  int Height() const { return std::abs(bottom - top); }
  bool operator==(const stPixelBox& other) const {
    return left == other.left && top == other.top && right == other.right && bottom == other.bottom;
  }
};

struct stPdfLine {
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  bool operator==(const stPdfLine& other) const {
    return x1 == other.x1 && y1 == other.y1 && x2 == other.x2 && y2 == other.y2;
  }
};

// The page unit U: 61 dialog units at the reference base units (6 x 13
// pixels), fixed so that the PDF does not follow the screen's font or
// resolution.
constexpr int kDiagramUnit = 99;

// What the page layout depends on.
struct stDiagramKind {
  int lcdMode = kRemoteGeneral;  // the remote kind
  int keypadKind = 0;            // 1: key matrix
  // LCD_Simple on a touch chip (core/ChipRules.h) in "32 QFN".
  bool specialPackage = false;

  bool IsLcd() const { return IsLcdRemote(lcdMode); }
};
stDiagramKind MakeDiagramKind(int lcdMode, int keypadKind, const wxString& mcu, const wxString& package);

struct stPageSize {
  int width = 0;
  int height = 0;
};
// Every page of the document has this size.
stPageSize DiagramPageSize(const stDiagramKind& kind);

// The divider lines of page 1 of width w and height h.
std::vector<stPdfLine> DiagramDividers(const stDiagramKind& kind, int w, int h);

// The block regions of page 1; the crystal and LCD-panel regions stay empty
// in the General layouts.
struct stDiagramRegions {
  stPdfRect mcu, irDriver, keys, led, lcdPanel, crystal;
};
stDiagramRegions DiagramRegions(const stDiagramKind& kind, int w, int h);

}  // namespace diagram
