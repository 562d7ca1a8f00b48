/*
 * Chooses the circuit diagram's page size, its divider lines and its block regions from the remote
 * kind, keypad kind and special-package flag. DiagramDividers and DiagramRegions compute the same
 * split heights, one in doubles and one in ints, so a changed split must be made in both for the
 * lines to stay on the region edges.
 */
#include "diagram/DiagramPage.h"

#include "core/ChipRules.h"

namespace diagram {

stDiagramKind MakeDiagramKind(int lcdMode, int keypadKind, const wxString& mcu, const wxString& package) {
  stDiagramKind kind;
  kind.lcdMode = lcdMode;
  kind.keypadKind = keypadKind;
  // Only an LCD simple remote with a touch chip in the "32 QFN" package is special; that moves the
  // upper split from two thirds to half the height.
  kind.specialPackage = IsLcdSimpleRemote(lcdMode) && ReadChipRules(mcu).touch && package == "32 QFN";
  return kind;
}

stPageSize DiagramPageSize(const stDiagramKind& kind) {
  const int u = kDiagramUnit;
  if (IsLcdSimpleRemote(kind.lcdMode)) return {12 * u, 9 * u};
  if (IsLcdStandardRemote(kind.lcdMode)) return {16 * u, 14 * u};
  // This is checked after the LCD kinds, so keypadKind 1 makes only General pages smaller.
  if (kind.keypadKind == 1) return {9 * u, 7 * u};
  return {16 * u, 11 * u};
}

std::vector<stPdfLine> DiagramDividers(const stDiagramKind& kind, int w, int h) {
  const double W = w, H = h;
  std::vector<stPdfLine> lines;
  auto across = [&](double y) { lines.push_back({0, y, W, y}); };
  auto down = [&](double x, double from, double to) { lines.push_back({x, from, x, to}); };
  if (kind.IsLcd()) {
    const double upper = IsLcdStandardRemote(kind.lcdMode) || kind.specialPackage ? H / 2 : 2 * H / 3;
    const double footer = IsLcdStandardRemote(kind.lcdMode) ? H / 6 : H / 5;
    across(upper);
    across(footer);
    down(2 * W / 3, H, footer);
    down(5 * W / 6, H, footer);
    return lines;
  }
  across(kind.keypadKind == 1 ? 3 * H / 5 : 3 * H / 4);
  down(4 * W / 5, 0, H);
  return lines;
}

stDiagramRegions DiagramRegions(const stDiagramKind& kind, int w, int h) {
  stDiagramRegions r;
  if (kind.IsLcd()) {
    const int upper = IsLcdStandardRemote(kind.lcdMode) || kind.specialPackage ? h / 2 : 2 * h / 3;
    const int footer = IsLcdStandardRemote(kind.lcdMode) ? h / 6 : h / 5;
    // A page 900 high for a standard LCD remote splits at upper = 450 and footer = 150. The top
    // row spans from h down to upper, and the LCD panel spans from footer down to 0.
    r.mcu = {0, h, 2 * w / 3, upper};
    r.irDriver = {2 * w / 3, h, 5 * w / 6, upper};
    r.crystal = {5 * w / 6, h, w, upper};
    r.keys = {0, upper, 2 * w / 3, footer};
    r.led = {2 * w / 3, upper, 5 * w / 6, footer};
    r.lcdPanel = {0, footer, w, 0};
    return r;
  }
  // A page 700 high with keypadKind 1 splits at 3 * 700 / 5 = 420; any other keypad splits at 525.
  const int split = kind.keypadKind == 1 ? 3 * h / 5 : 3 * h / 4;
  r.mcu = {0, h, 4 * w / 5, split};
  r.irDriver = {4 * w / 5, h, w, split};
  r.keys = {0, split, 4 * w / 5, 0};
  r.led = {4 * w / 5, split, w, 0};
  return r;
}

}  // namespace diagram
