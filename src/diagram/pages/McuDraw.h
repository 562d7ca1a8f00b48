// The chip package as a schematic symbol for the circuit diagram: a body
// with pin leads on up to four sides, per pin a number, an inner and an outer
// text and an end symbol, second ("linked") ends for pins that serve two
// connections, and two titles. It lays itself out in a 1000 x 1000 space and
// renders into a bitmap of its drawn extent.
//
// Pins are created in pin order (PackageSides.h): down the left side, along
// the bottom to the right, up the right side and along the top to the left,
// numbered 1, 2, 3 ... in that order.
#pragma once

#include "diagram/PackageSides.h"
#include "diagram/pages/TextInfo.h"

#include <wx/bitmap.h>
#include <wx/font.h>

#include <memory>
#include <vector>

class CMCUDraw {
 public:
  // End symbols: 0 a cross, 1 an arrow to the body, 2 a bar, 3 and above a ground sign.
  enum Kind { kCross = 0, kArrow = 1, kBar = 2, kGround = 3 };

  static constexpr int kLead = 30;          // body edge to pin
  static constexpr int kEndMargin = 6;      // corner space to the first pin
  static constexpr int kDefaultBody = 120;  // body size without pins across; corner spaces
  static constexpr int kTitleGap = 4;
  static constexpr int kPinLength = 20;
  static constexpr int kPinWidth = 10;
  static constexpr int kPinGap = 10;
  static constexpr int kPitch = kPinWidth + kPinGap;
  static constexpr int kTextGap = 4;  // inner texts and numbers from the body, outer texts from the pin
  static constexpr int kBranchGap = 4;
  static constexpr int kBodyTextSpacing = 20;

  struct stPin {
    CTextInfo texts[4];  // 0 in the pin rectangle, 1 outer, 2 inner, 3 number
    wxRect rect;
    diagram::PackageSide side = diagram::kSideLeft;
    int kind = kCross;
    std::unique_ptr<stPin> linked;
    bool noNumber = false;
    int labelRoom = 0;  // beyond the pin's end, for a label written beside it elsewhere
  };

  // sideCount pins on the left and on the right, topCount on the top and on
  // the bottom; with noNumbers the pins get no number text.
  void Init(int sideCount, int topCount, const wxFont& font, bool noNumbers);
  // Marks one pin (or every pin for -1; nothing for an index at or above the
  // count). With useLinked a pin already marked passes the kind to its linked
  // end (made on demand) and usedLinked reports it.
  void SetPinKind(int pin, int kind, bool* usedLinked, bool useLinked);
  // Keeps room beyond a pin's end for a label the drawing does not hold
  // (written over it on the page): linked ends go beyond it like beyond an
  // outer text.
  void SetPinLabelRoom(int pin, int room);

  int PinCount() const { return static_cast<int>(m_pins.size()); }
  const stPin& Pin(int index) const { return *m_pins[index]; }
  const wxRect& Body() const { return m_body; }
  CTextInfo& TitleA() { return m_titleA; }
  CTextInfo& TitleB() { return m_titleB; }
  std::vector<CTextInfo>& BodyTexts() { return m_bodyTexts; }

  // Lays the drawing out with its top left corner at the origin: the extent
  // (measured on dc).
  wxRect Layout(wxDC& dc);
  // The drawing on white in a bitmap of the extent grown by 5 right and down.
  wxBitmap Render(wxDC& reference, wxRect& extent);

 private:
  wxSize BodySize() const;
  void PlaceAll(wxDC& dc, const wxPoint& centre);
  void PlacePins();
  void PlacePinTexts(wxDC& dc, stPin& pin);
  void PlaceTitles(wxDC& dc);
  void PlaceBodyTexts(wxDC& dc);
  void PlaceLinkedPins(wxDC& dc);
  wxRect Bounds() const;
  // How far out (away from the body) a pin's drawing reaches along its normal.
  int OuterReach(const stPin& pin, bool ownPin) const;
  void DrawBody(wxDC& dc);
  void DrawPin(wxDC& dc, const stPin& pin);
  void DrawBranch(wxDC& dc, const stPin& pin);
  static void DrawEndSymbol(wxDC& dc, const stPin& pin);

  bool m_noNumbers = false;
  int m_sideCount = 0;
  int m_topCount = 0;
  wxRect m_body;
  wxColour m_background = *wxWHITE;
  wxColour m_bodyFill = *wxWHITE;
  wxColour m_bodyPen = *wxBLACK;
  int m_bodyPenWidth = 1;
  std::vector<CTextInfo> m_bodyTexts;
  CTextInfo m_titleA, m_titleB;
  std::vector<std::unique_ptr<stPin>> m_pins;
};
