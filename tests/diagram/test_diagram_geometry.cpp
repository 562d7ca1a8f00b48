// The circuit diagram without a display: page sizes, dividers and regions of
// every layout, the places of the texts around the chip, the pins the
// diagram finds and marks, the label lists and anchor marks of the block
// pictures, the touch layout, the key table's rows and pages, the chip body
// and the LCD panel, and the checked page calls. Expected values are worked
// out by hand from the layout rules.
#include "core/AppContext.h"
#include "core/ChipDefinition.h"
#include "diagram/BlockGeometry.h"
#include "diagram/ChipPins.h"
#include "diagram/DiagramPage.h"
#include "diagram/KeyTable.h"
#include "diagram/LabelledPicture.h"
#include "diagram/PdfCanvas.h"
#include "diagram/PinTexts.h"
#include "diagram/TouchLayout.h"
#include "platform/Paths.h"
#include "platform/Profile.h"

#include "ProgramState.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <memory>
#include <ostream>

namespace diagram {
// Google Test looks up PrintTo by argument-dependent lookup, so these overloads must stay in
// namespace diagram beside the types. A failed EXPECT_EQ on a rectangle then prints its four sides
// in the order left, top, right, bottom.
void PrintTo(const stPdfRect& r, std::ostream* os) {
  *os << "(" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << ")";
}
void PrintTo(const stPixelBox& r, std::ostream* os) {
  *os << "(" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << ")";
}
// The label's wxString text goes through ToStdString, so a failed comparison of stPinLabel lists
// shows each pin index with its text.
void PrintTo(const stPinLabel& l, std::ostream* os) {
  *os << "{pin " << l.pin << ", " << l.text.ToStdString() << "}";
}
}  // namespace diagram

namespace {

using namespace diagram;

// --- Pages.

TEST(DiagramPage, SizesAndDividersFollowTheRemoteKind) {
  testsupport::ProgramState state;  // the chips' rules of the source tree's install
  // The install paths are built before the first MakeDiagramKind call, which comes later in this
  // test.
  state.App().BuildInstallPaths(platform::JoinPath(OLV_SOURCE_DIR, "install"));
  struct Case {
    int lcdMode, keypad;
    const char *mcu, *package;
    stPageSize size;
    std::vector<stPdfLine> dividers;
  };
  // Each case gives the remote kind and then the page and its dividers as (x1, y1, x2, y2). In the
  // LCD cases the page with LCD_Simple is 1188 by 891, and the lower divider lies at a fifth of
  // the height (891 × 0.2 = 178.2). The two vertical lines lie at 2/3 and 5/6 of the width (792,
  // 990) and run from the top down to that lower divider. The upper divider lies at 2/3 of the
  // height (594), or at half of it (445.5) for the special package. Without an LCD there are only
  // two lines, for example 693 × 0.6 = 415.8 and 891 × 0.8 = 712.8.
  const Case cases[] = {
      {1,
       0,
       "QK37A0660",
       "44 LQFP",
       {1188, 891},
       {{0, 594, 1188, 594}, {0, 178.2, 1188, 178.2}, {792, 891, 792, 178.2}, {990, 891, 990, 178.2}}},
      {1,
       1,
       "QK37B0640",
       "32 QFN",
       {1188, 891},
       {{0, 445.5, 1188, 445.5}, {0, 178.2, 1188, 178.2}, {792, 891, 792, 178.2}, {990, 891, 990, 178.2}}},
      {2,
       0,
       "QK37B0640",
       "32 QFN",
       {1584, 1386},
       {{0, 693, 1584, 693}, {0, 231, 1584, 231}, {1056, 1386, 1056, 231}, {1320, 1386, 1320, 231}}},
      {0, 1, "QK21C0510", "16NSOP", {891, 693}, {{0, 415.8, 891, 415.8}, {712.8, 0, 712.8, 693}}},
      {0, 0, "QK21C0510", "16NSOP", {1584, 1089}, {{0, 816.75, 1584, 816.75}, {1267.2, 0, 1267.2, 1089}}},
  };
  for (const Case& c : cases) {
    const stDiagramKind kind = MakeDiagramKind(c.lcdMode, c.keypad, c.mcu, c.package);
    const stPageSize size = DiagramPageSize(kind);
    // The mode and the package are streamed into the message so that a failure names its case.
    EXPECT_EQ(size.width, c.size.width) << c.lcdMode << c.package;
    EXPECT_EQ(size.height, c.size.height) << c.lcdMode << c.package;
    const std::vector<stPdfLine> lines = DiagramDividers(kind, size.width, size.height);
    // This is an ASSERT, so a wrong count stops the case before the loop below indexes past the
    // shorter list.
    ASSERT_EQ(lines.size(), c.dividers.size()) << c.lcdMode;
    for (std::size_t i = 0; i < lines.size(); ++i) {
      // The values come from fractions of the page, such as 178.2 and 816.75, so they are compared
      // within 1e-9 and not for exact equality.
      EXPECT_NEAR(lines[i].x1, c.dividers[i].x1, 1e-9) << c.lcdMode << " line " << i;
      EXPECT_NEAR(lines[i].y1, c.dividers[i].y1, 1e-9) << c.lcdMode << " line " << i;
      EXPECT_NEAR(lines[i].x2, c.dividers[i].x2, 1e-9) << c.lcdMode << " line " << i;
      EXPECT_NEAR(lines[i].y2, c.dividers[i].y2, 1e-9) << c.lcdMode << " line " << i;
    }
  }
  // Only LCD_Simple on the touch chip, its name in any case, in that package moves the upper divider.
  EXPECT_FALSE(MakeDiagramKind(1, 0, "QK37B0640", "20SSOP").specialPackage);
  // The name written in lower case still gives the special package, so the chip name is matched
  // without regard to case.
  EXPECT_TRUE(MakeDiagramKind(1, 0, "qk37b0640", "32 QFN").specialPackage);
  EXPECT_FALSE(MakeDiagramKind(1, 0, "QK37A170", "32 QFN").specialPackage);
  EXPECT_FALSE(MakeDiagramKind(2, 0, "QK37B0640", "32 QFN").specialPackage);
}

// The kind is filled in by hand here and MakeDiagramKind is not called, so this test needs no
// install paths and can set specialPackage directly.
TEST(DiagramPage, RegionsFollowTheDividers) {
  struct Case {
    int lcdMode, keypad;
    bool special;
    stDiagramRegions r;
  };
  // The region edges are the divider positions cut to whole numbers: 178.2 → 178, 445.5 → 445,
  // 415.8 → 415, 712.8 → 712 and 816.75 → 816. Each rect is left, top, right, bottom with top
  // above bottom. Without an LCD (mode 0), the LCD panel and crystal regions stay empty, and the
  // chip, driver, keys and LED take the four quarters.
  const Case cases[] = {
      {1,
       0,
       false,
       {{0, 891, 792, 594},
        {792, 891, 990, 594},
        {0, 594, 792, 178},
        {792, 594, 990, 178},
        {0, 178, 1188, 0},
        {990, 891, 1188, 594}}},
      {1,
       0,
       true,
       {{0, 891, 792, 445},
        {792, 891, 990, 445},
        {0, 445, 792, 178},
        {792, 445, 990, 178},
        {0, 178, 1188, 0},
        {990, 891, 1188, 445}}},
      {2,
       1,
       false,
       {{0, 1386, 1056, 693},
        {1056, 1386, 1320, 693},
        {0, 693, 1056, 231},
        {1056, 693, 1320, 231},
        {0, 231, 1584, 0},
        {1320, 1386, 1584, 693}}},
      {0, 1, false, {{0, 693, 712, 415}, {712, 693, 891, 415}, {0, 415, 712, 0}, {712, 415, 891, 0}, {}, {}}},
      {0,
       0,
       false,
       {{0, 1089, 1267, 816}, {1267, 1089, 1584, 816}, {0, 816, 1267, 0}, {1267, 816, 1584, 0}, {}, {}}},
  };
  for (const Case& c : cases) {
    stDiagramKind kind;
    kind.lcdMode = c.lcdMode;
    kind.keypadKind = c.keypad;
    kind.specialPackage = c.special;
    const stPageSize size = DiagramPageSize(kind);
    // DiagramRegions takes the width and height from DiagramPageSize, so the edges follow the same
    // page as the dividers.
    const stDiagramRegions r = DiagramRegions(kind, size.width, size.height);
    EXPECT_EQ(r.mcu, c.r.mcu) << c.lcdMode;
    EXPECT_EQ(r.irDriver, c.r.irDriver) << c.lcdMode;
    EXPECT_EQ(r.keys, c.r.keys) << c.lcdMode;
    EXPECT_EQ(r.led, c.r.led) << c.lcdMode;
    EXPECT_EQ(r.lcdPanel, c.r.lcdPanel) << c.lcdMode;
    EXPECT_EQ(r.crystal, c.r.crystal) << c.lcdMode;
  }
}

// --- Pin texts.

// A text 20 wide reaching 6 above its baseline and 1 below.
constexpr stTextMeasure kText{20, 6, 1};

// A chip body from (100, 300) to (300, 100) with one pin a side at the
// middle (200), its connector ending 30 out; the left and bottom pins have a
// linked connector 10 further along the side, ending 50 out.
stChipFrame Frame(double scale) {
  // The frame is built in drawn units: the pin position (200) and the connector ends (30, 50) are
  // not multiplied by scale. Only the gaps the placers add around the texts shrink with it.
  stChipFrame frame;
  frame.body = {100, 300, 300, 100};
  frame.scale = scale;
  // There are four pins, each at the middle of its side with a connector ending 30 out. With
  // stPackageSides{1, 1} these are pin 0 on the left, 1 at the bottom, 2 on the right and 3 at the
  // top.
  frame.pins.assign(4, stPinFrame{200, 30});
  // Only pins 0 and 1, the left and bottom ones, get the linked connector, so the linked label is
  // only checked on those two sides.
  for (int pin : {0, 1}) {
    frame.pins[pin].linked = true;
    frame.pins[pin].linkedLine = 210;
    frame.pins[pin].linkedOuterEnd = 50;
  }
  return frame;
}

// EXPECT_DOUBLE_EQ allows only a few units in the last place, so the placers must land exactly on
// the hand-worked points.
void ExpectAt(const stPointText& t, bool turned, double x, double y, const char* what) {
  EXPECT_EQ(t.turned, turned) << what;
  EXPECT_DOUBLE_EQ(t.x, x) << what;
  EXPECT_DOUBLE_EQ(t.y, y) << what;
}

// This gives the middle of the glyph box across the reading direction. For a flat text that is the
// vertical middle: the left name's baseline 197.5 gives a box from 196.5 to 203.5, whose middle is
// 200, on its lead.
double MiddleAcross(const stPointText& t) {
  const stPdfBox box = t.Extent(kText);
  return t.turned ? (box.left + box.right) / 2 : (box.top + box.bottom) / 2;
}

TEST(PackageSides, SidesFollowThePinOrder) {
  // Pins run anticlockwise from the top of the left side. The dip has 14 down the left and then
  // the right; the quad has 8 left, then 4 bottom (8–11), 8 right (12–19) and 4 top (20–23). A
  // package with no top pins counts as two rows.
  const stPackageSides dip{14, 0}, quad{8, 4};
  EXPECT_EQ(SideOfPin(13, dip), kSideLeft);
  EXPECT_EQ(SideOfPin(14, dip), kSideRight);
  const std::pair<int, PackageSide> cases[] = {{0, kSideLeft},    {7, kSideLeft},   {8, kSideBottom},
                                               {11, kSideBottom}, {12, kSideRight}, {19, kSideRight},
                                               {20, kSideTop},    {23, kSideTop}};
  for (const auto& [pin, side] : cases) EXPECT_EQ(SideOfPin(pin, quad), side) << pin;
  EXPECT_EQ(dip.Kind(), kKindTwoRows);
  EXPECT_EQ(quad.Kind(), kKindFourSides);
}

TEST(PinTexts, NamesAndLabelsAreCentredOnTheLeadNumbersBesideItOutsideTheBody) {
  const stPackageSides sides{1, 1};  // pins 0 left, 1 bottom, 2 right, 3 top
  const stChipFrame frame = Frame(1);
  // Left: the name 4 inside the body, the number ending 4 outside it with its foot 1.5 above the
  // lead, the label ending 3 beyond the connector (and beyond the linked one).
  ExpectAt(PlacePinName(0, sides, frame, kText), false, 104, 197.5, "left name");
  ExpectAt(PlacePinNumber(0, sides, frame, kText), false, 76, 202.5, "left number");
  ExpectAt(PlacePinLabel(0, sides, frame, kText, false), false, 47, 197.5, "left label");
  ExpectAt(PlacePinLabel(0, sides, frame, kText, true), false, 27, 207.5, "left linked label");
  ExpectAt(PlacePinName(2, sides, frame, kText), false, 276, 197.5, "right name");
  ExpectAt(PlacePinNumber(2, sides, frame, kText), false, 304, 202.5, "right number");
  ExpectAt(PlacePinLabel(2, sides, frame, kText, false), false, 333, 197.5, "right label");
  // Bottom and top: turned to read upward, the name from 4 inside the bottom edge (to 4 inside the
  // top one), the number left of the lead, the label below (above) the connector.
  ExpectAt(PlacePinName(1, sides, frame, kText), true, 202.5, 104, "bottom name");
  ExpectAt(PlacePinNumber(1, sides, frame, kText), true, 197.5, 76, "bottom number");
  ExpectAt(PlacePinLabel(1, sides, frame, kText, false), true, 202.5, 47, "bottom label");
  ExpectAt(PlacePinLabel(1, sides, frame, kText, true), true, 212.5, 27, "bottom linked label");
  ExpectAt(PlacePinName(3, sides, frame, kText), true, 202.5, 276, "top name");
  ExpectAt(PlacePinNumber(3, sides, frame, kText), true, 197.5, 304, "top number");
  ExpectAt(PlacePinLabel(3, sides, frame, kText, false), true, 202.5, 333, "top label");
  for (int pin = 0; pin < 4; ++pin) {
    EXPECT_DOUBLE_EQ(MiddleAcross(PlacePinName(pin, sides, frame, kText)), 200) << pin;
    EXPECT_DOUBLE_EQ(MiddleAcross(PlacePinLabel(pin, sides, frame, kText, false)), 200) << pin;
    const double number = MiddleAcross(PlacePinNumber(pin, sides, frame, kText));
    // The number's box is pushed 1.5 off the lead, so its middle sits 5 from it on every side. For
    // the left side, 201.5 to 208.5 gives a middle of 205.
    EXPECT_NEAR(std::abs(number - 200), 5, 1e-9) << pin << ": nearer its own lead than to one a pitch away";
  }
  // The glyphs' box: turned texts run upward from their point, their top to the left.
  const stPdfBox turned = PlacePinName(1, sides, frame, kText).Extent(kText);
  // The turned name's point is (202.5, 104). Its box spans x from 202.5 − 6 (ascent) to 202.5 + 1
  // (descent), and y from 104 up to 104 + 20 (its width).
  EXPECT_DOUBLE_EQ(turned.left, 196.5);
  EXPECT_DOUBLE_EQ(turned.right, 203.5);
  EXPECT_DOUBLE_EQ(turned.bottom, 104);
  EXPECT_DOUBLE_EQ(turned.top, 124);
}

// At scale 0.5 the gaps halve but the text size and the connector ends do not. The name is at 100
// + 2 = 102, the number at 100 − 2 − 20 = 78 with baseline 200 + 0.75 + 1 = 201.75, and the label
// at 100 − 30 − 1.5 − 20 = 48.5.
TEST(PinTexts, AChipDrawnSmallerKeepsItsTextsCloser) {
  const stPackageSides sides{1, 1};
  const stChipFrame frame = Frame(0.5);
  ExpectAt(PlacePinName(0, sides, frame, kText), false, 102, 197.5, "left name");
  ExpectAt(PlacePinNumber(0, sides, frame, kText), false, 78, 201.75, "left number");
  ExpectAt(PlacePinLabel(0, sides, frame, kText, false), false, 48.5, 197.5, "left label");
  // The caption under a package of two rows, in the middle of a four-sided one.
  ExpectAt(PlaceChipCaption({1, 0}, frame, kText), false, 190, 92, "caption below");
  // The caption is centred on the body's middle (200 − 20/2 = 190) in both cases. Under a two-row
  // package its baseline 92 puts its top (98) 2 below the body edge 100. Inside a four-sided one
  // its middle sits at 200.
  ExpectAt(PlaceChipCaption(sides, frame, kText), false, 190, 197.5, "caption inside");
}

// --- Chip pins.

std::unique_ptr<CPackage> Package(int left, int top, const std::vector<const char*>& outKeys) {
  // Pins left without a key stay empty, and keys beyond GetPinCount are dropped by the loop bound.
  // This lets tests leave gaps with nullptr and check that lookups pass over missing pins.
  auto package = std::make_unique<CPackage>();
  package->leftSidePins = static_cast<std::uint16_t>(left);
  package->topSidePins = static_cast<std::uint16_t>(top);
  package->pins.resize(static_cast<std::size_t>(package->GetPinCount()));
  for (std::size_t i = 0; i < outKeys.size() && i < package->pins.size(); ++i) {
    if (!outKeys[i]) continue;
    auto pin = std::make_unique<CPin>();
    pin->nameOutKey = outKeys[i];
    // BeforeFirst gives the whole string when there is no '/', so "PA1" keeps its name and
    // "PA10/SEG0" becomes "PA10".
    pin->nameOnIC = wxString(outKeys[i]).BeforeFirst('/');
    // The features hang on the pin's name. VDD gets a 3V supply value, which later shows as the
    // supply pin's own label. PA6 gets the programming feature and PB3 the driver configuration,
    // which the chip-mark test relies on.
    if (pin->nameOnIC == "VDD") {
      auto vdd = std::make_unique<CVDD>(kFeatureVDD, "VDD");
      vdd->value = "3V";
      pin->features.push_back(std::move(vdd));
    } else if (pin->nameOnIC == "VSS") {
      pin->features.push_back(std::make_unique<CVSS>(kFeatureVSS, "VSS"));
    } else if (pin->nameOnIC == "PA6") {
      pin->features.push_back(std::make_unique<CICP>(kFeatureICP, "ICP"));
    } else if (pin->nameOnIC == "PB3") {
      pin->features.push_back(std::make_unique<CDriverConfig>(kFeatureConfig, "Config"));
    }
    package->pins[i] = std::move(pin);
  }
  return package;
}

TEST(ChipPins, NamesAreFoundAsWholeParts) {
  // A name is matched only against whole '/'-separated parts, so PA1 is not found inside PA10 and
  // KEY1 not inside KEY12. The match is case-sensitive unless the third argument is true, and an
  // empty part never matches.
  EXPECT_FALSE(HasNamePart("PA10/SEG3", "PA1"));
  EXPECT_TRUE(HasNamePart("PA1/SEG3", "PA1"));
  EXPECT_TRUE(HasNamePart("PA1/SEG3", "SEG3"));
  EXPECT_FALSE(HasNamePart("PA3/KEY12", "KEY1"));
  EXPECT_FALSE(HasNamePart("PB6/V1", "v1"));
  EXPECT_TRUE(HasNamePart("PB6/V1", "v1", true));
  EXPECT_FALSE(HasNamePart("PB6/V1", ""));
  const auto package = Package(4, 0, {"PA10/SEG0", "PA1", nullptr, "PA3/KEY12", "PA4/KEY1"});
  // Pin 0 ("PA10/SEG0") is passed over and pin 2 is empty, so the first whole match for PA1 is pin
  // 1. KEY1 likewise skips pin 3's KEY12 and lands on pin 4.
  EXPECT_EQ(FindPinWithPart(*package, "PA1"), 1);
  EXPECT_EQ(FindPinWithPart(*package, "KEY1"), 4);
  EXPECT_EQ(FindPinWithPart(*package, "PA2"), -1);
  EXPECT_EQ(FindPinWithPart(*package, ""), -1);
}

TEST(ChipPins, KeyLinesAreNumberedOverThePinsFound) {
  const auto package = Package(4, 0, {"PA0", "PA1", "PB0", "PB1", "PA2", "PA3/KEY1", nullptr, nullptr});
  stKeyPorts matrix;
  matrix.matrix = true;
  // With three columns, the first three ports are columns and the next three are rows. Ports not
  // on the chip (PA9, and vss among these pins) take no number, so PA0 and PA1 become COL0 and
  // COL1 and PB0 and PB1 become ROW0 and ROW1.
  matrix.ports = {"PA0", "PA9", "PA1", "vss", "PB0", "PB1"};
  matrix.columns = 3;
  matrix.rows = 3;
  EXPECT_EQ(KeyPinLabels(*package, matrix),
            (std::vector<stPinLabel>{{0, "COL0"}, {1, "COL1"}, {2, "ROW0"}, {3, "ROW1"}}));
  stKeyPorts step;
  step.ports = {"PA2", "PB1", "PA0"};
  step.directLines = 5;  // more lines than ports: the rest are not there
  // Direct lines are numbered in the order of the port list, not by pin index, so pin 4 is KEY0
  // and pin 0 is KEY2.
  EXPECT_EQ(KeyPinLabels(*package, step), (std::vector<stPinLabel>{{4, "KEY0"}, {3, "KEY1"}, {0, "KEY2"}}));
  stKeyPorts touch;
  touch.touch = true;
  touch.ports = {"KEY1", "KEY3"};
  touch.touchKeys = 2;
  // Touch ports are looked up as name parts: KEY1 is found on "PA3/KEY1" (pin 5) and keeps its
  // port name as its label. KEY3 is on no pin and adds nothing.
  EXPECT_EQ(KeyPinLabels(*package, touch), (std::vector<stPinLabel>{{5, "KEY1"}}));
}

TEST(ChipPins, LcdLinesDriverBiasCrystalAndLedAreFoundInTheirOrder) {
  testsupport::ProgramState state;  // the chips' rules and the texts of the source tree's install
  state.App().BuildInstallPaths(platform::JoinPath(OLV_SOURCE_DIR, "install"));
  state.App().currentLangSection = "1252";
  // The bias pins are named "V1" and "v1", and both come out as V1 below, so the bias name is
  // found without regard to case.
  const auto package = Package(6, 0,
                               {"PC0/COM0", "PC1/COM1", "PC4/SEG0", "PC5/SEG1", "PB3", "PB4/C1", "PB6/V1",
                                "PB7/v1", "PB0/XT1", "PB1/XT2", "PA5", "VDD"});
  stFunctionPinInput in;
  in.lcdMode = 2;
  in.mcu = "QK37A0660";
  in.lcdPins = {{"COM0", "PC0"}, {"SEG1", "PC5"}, {"SEG2", "PA9"}};  // COM1 by its own name; SEG0 not wired
  in.comCount = 2;
  in.segCount = 3;
  in.irOutputPin = "PB3";
  in.crystal = true;
  in.ledOn = true;
  in.ledPin = "PA5";
  const stFunctionPins found = FindFunctionPins(*package, in);
  // The marks come in function order: the LCD lines, the driver on irOutputPin PB3, the bias pins
  // C1/V1, the crystal pair and then the LED. Pin 2 ("PC4/SEG0") is absent because its SEG line
  // has no entry in the table.
  EXPECT_EQ(found.marked, (std::vector<stPinLabel>{{0, "CM0"},
                                                   {1, "CM1"},
                                                   {3, "SG0"},
                                                   {4, "REMDRV"},
                                                   {5, "C1"},
                                                   {6, "V1"},
                                                   {7, "V1"},
                                                   {8, "XT1"},
                                                   {9, "XT2"},
                                                   {10, "Backlight"}}))
      << "the LED named as the key page names it";
  EXPECT_EQ(found.comLabels, 2);
  EXPECT_EQ(found.segLabels, 1) << "SEG2's pin is not on the chip";
  // There are four LCD lines: COM0 and COM1, then SEG0 (unwired) and SEG1. SEG2's pin PA9 is not
  // on the chip, which leaves one SEG label.
  ASSERT_EQ(found.lcdLines.size(), 4u);
  EXPECT_EQ(found.lcdLines[1].pin, "") << "COM1 is not in the table";
  EXPECT_FALSE(found.lcdLines[2].com);
  EXPECT_EQ(found.lcdLines[2].number, 0) << "an unwired SEG line takes no number";
  EXPECT_EQ(found.lcdLines[3].number, 1);

  in.mcu = "QK37A170";
  in.lcdRType = true;
  in.crystal = false;
  // The same pins on the other chip with the R-type LCD and no crystal give five marks: CM0, CM1
  // and SG0, the driver as REM, and the LED.
  const stFunctionPins other = FindFunctionPins(*package, in);
  EXPECT_EQ(other.marked[3], (stPinLabel{4, "REM"}));
  EXPECT_EQ(other.marked.size(), 5u) << "no bias labels with the R type, no crystal";
  in.lcdMode = 0;
  // Without an LCD only the LED mark is left, and it is named LED rather than Backlight.
  EXPECT_EQ(FindFunctionPins(*package, in).marked, (std::vector<stPinLabel>{{10, "LED"}}));
}

TEST(ChipPins, APinMarkedTwiceTakesTheLabelsOfItsLaterMarksToItsLinkedConnector) {
  testsupport::ProgramState state;  // the texts of the source tree's install
  state.App().BuildInstallPaths(platform::JoinPath(OLV_SOURCE_DIR, "install"));
  state.App().currentLangSection = "1252";
  const auto package = Package(
      4, 2,
      {"VDD", "VSS", "PA6", "PB3", "PB0/XT1", "PB1/XT2", "PA0", "PA1", nullptr, nullptr, nullptr, nullptr});
  stFunctionPinInput in;
  in.lcdMode = 1;
  in.crystal = true;
  in.ledOn = true;
  in.ledPin = "PA0";
  const stFunctionPins found = FindFunctionPins(*package, in);
  // PA0 is a key line and the LED; PA6 (programming) and PB3 (the driver) are key lines too.
  const std::vector<stPinLabel> keys = {{6, "KEY0"}, {2, "KEY1"}, {3, "KEY2"}, {3, "REMDRV"}};
  // Each planned mark is reduced to (pin, kind). The supply pin plans kind 2 and the ground pin
  // kind 3, and the other marks plan kind 1. Pin 3 appears twice here although REMDRV also comes
  // in the key list.
  const std::vector<stPinMark> marks = PlanChipMarks(*package, true, keys, found);
  std::vector<std::pair<int, int>> planned;
  for (const stPinMark& mark : marks) planned.emplace_back(mark.pin, mark.kind);
  EXPECT_EQ(planned, (std::vector<std::pair<int, int>>{
                         {0, 2}, {1, 3}, {2, 1}, {3, 1}, {6, 1}, {3, 1}, {4, 1}, {5, 1}, {6, 1}}))
      << "the driver's own label given again makes no further connector, nor does the programming pin's use";
  // One entry is made per pin, 12 here. A pin's first label is its own and a later one goes to its
  // linked connector.
  const std::vector<stPinLabels> labels = LabelsByConnector(marks, 12);
  ASSERT_EQ(labels.size(), 12u);
  EXPECT_EQ(labels[0].own, "3V") << "the supply value beside the supply pin";
  EXPECT_EQ(labels[1].own, "");
  EXPECT_EQ(labels[2].own, "KEY1")
      << "the programming connector is the key line's: one box for the pin's one use";
  EXPECT_EQ(labels[2].linked, "");
  EXPECT_EQ(labels[3].own, "REMDRV");
  EXPECT_EQ(labels[3].linked, "KEY2") << "the driver pin's key line beside its second connector";
  EXPECT_EQ(labels[6].own, "KEY0");
  EXPECT_EQ(labels[6].linked, "Backlight");
  EXPECT_EQ(labels[4].own, "XT1");
  EXPECT_EQ(labels[4].linked, "");
  // A third label joins the second; a text already there is not written twice.
  const std::vector<stPinLabels> joined =
      LabelsByConnector({{0, 1, "REM"}, {0, 1, "KEY0"}, {0, 1, "LED"}, {0, 1, "REM"}, {9, 1, "X"}}, 2);
  EXPECT_EQ(joined[0].own, "REM");
  EXPECT_EQ(joined[0].linked, "KEY0/LED");
}

// --- Block geometry.

TEST(BlockGeometry, TheChipIsCentredInItsRegionAndShrunkOnlyWhenItDoesNotFit) {
  // The chip extents are given from its centre as left, top, right, bottom. The next two arguments
  // are the room kept at the left for the supply (150) and the margin (6). The region is 1089 −
  // 816 = 273 high.
  const stPdfRect region{0, 1089, 1267, 816};  // a general step page's chip region: 273 high
  // A chip of 200 x 150 fits: as drawn, in the middle of the region.
  stChipPlacement place = FitChip(region, {-100, 80, 100, -70}, 150, 6);
  EXPECT_DOUBLE_EQ(place.scale, 1);
  // This is the region's middle: 1267 / 2 = 633.5 and (1089 + 816) / 2 = 952.5.
  EXPECT_DOUBLE_EQ(place.centreX, 633.5);
  EXPECT_DOUBLE_EQ(place.centreY, 952.5);
  // One of 400 high is shrunk to the region's height less the margins, and kept inside it.
  place = FitChip(region, {-200, 250, 200, -150}, 150, 6);
  // The chip is 250 + 150 = 400 high, so the scale is (273 − 12) / 400 and the chip fills the
  // height less a margin of 6 at each end.
  EXPECT_DOUBLE_EQ(place.scale, (273.0 - 12) / 400);
  EXPECT_DOUBLE_EQ(place.centreY + 250 * place.scale, 1089 - 6);
  EXPECT_DOUBLE_EQ(place.centreY - 150 * place.scale, 816 + 6);
  // One whose texts reach far to the left moves right, clear of the room kept for the supply.
  place = FitChip({0, 600, 500, 0}, {-250, 50, 50, -50}, 150, 6);
  EXPECT_DOUBLE_EQ(place.scale, 1);
  // The texts reach 250 left of the centre, so their left edge is put at 150 + 6 = 156, just past
  // the supply room and margin.
  EXPECT_DOUBLE_EQ(place.centreX - 250, 156);
  // Too wide for what is left beside the supply: shrunk to it.
  place = FitChip({0, 600, 500, 0}, {-300, 50, 300, -50}, 150, 6);
  // The width left is 500 − 150 − 12 = 338 against a chip 600 wide, so the scale is 338/600, with
  // the left edge again at 156.
  EXPECT_DOUBLE_EQ(place.scale, (500.0 - 150 - 12) / 600);
  EXPECT_DOUBLE_EQ(place.centreX - 300 * place.scale, 156);
}

TEST(BlockGeometry, PicturesAndBitmapsFollowTheirRegions) {
  // Here the picture takes half size, 150 by 75, centred in the region: x = (792 − 150)/2 = 321
  // and y = 594 + (297 − 75)/2 = 705, its lower edge.
  EXPECT_EQ(PlacePicture({0, 891, 792, 594}, 300, 150, 1, 2), (stPlacedPicture{321, 705, 150, 75}));
  // ToWindow turns page coordinates into window pixels with y running down from the page top: 891
  // − 891 = 0 and 891 − 594 = 297.
  EXPECT_EQ(ToWindow({0, 891, 792, 594}, 891), (stPixelBox{0, 0, 792, 297}));
  stDiagramKind kind;
  kind.keypadKind = 1;
  // For keypad kind 1 the render box grows 60 on every side. For kind 0 it shrinks 40 across and
  // 70 up and down, and with LCD mode 2 it shrinks 30 all round.
  EXPECT_EQ(KeyRenderBox({0, 278, 712, 693}, kind), (stPixelBox{-60, 218, 772, 753}));
  kind.keypadKind = 0;
  EXPECT_EQ(KeyRenderBox({0, 273, 1267, 1089}, kind), (stPixelBox{40, 343, 1227, 1019}));
  kind.lcdMode = 2;
  EXPECT_EQ(KeyRenderBox({0, 693, 1056, 1155}, kind), (stPixelBox{30, 723, 1026, 1125}));
}

TEST(BlockGeometry, LcdGlassItsPinOneMarkAndLabelsLineUp) {
  const stPdfRect region{0, 178, 1188, 0};
  const int glass = LcdGlassWidth(4, 2);
  EXPECT_EQ(glass, 160);
  const stPixelBox box = LcdGlassBox(1188, 178, glass);
  EXPECT_EQ(box, (stPixelBox{514, 84, 674, 149}));
  EXPECT_EQ(LcdGlassLineX(box, 0), 544);
  EXPECT_EQ(LcdGlassLineX(box, 5), 644);
  const stLcdPanelLayout layout = LayoutLcdPanel(region, 1188, 178, glass, 0);
  EXPECT_EQ(layout.glass, (stPlacedPicture{119, 18, 950, 142}));
  EXPECT_EQ(layout.pinOne.x, 535);
  EXPECT_EQ(layout.pinOne.y, 47);
  EXPECT_EQ(layout.labelBaseY, 93);
  // Label x positions step by the spacing passed in, 16 here, from 558 to 574.
  EXPECT_EQ(LcdLabelX(region, glass, 0, 16, 0), 558);
  EXPECT_EQ(LcdLabelX(region, glass, 0, 16, 1), 574);
  // The LCD-type picture beside the glass moves it and its labels right.
  const stLcdPanelLayout shifted = LayoutLcdPanel(region, 1188, 178, glass, 200);
  EXPECT_EQ(shifted.glass.x, 319);
  EXPECT_EQ(shifted.pinOne.x, 735);
  EXPECT_EQ(LcdLabelX(region, glass, 200, 16, 0), 758);
}

// --- Labelled pictures.

TEST(LabelledPicture, ConfigListsStopAtTheFirstMissingEntry) {
  testsupport::TempDir dir;
  const wxString ini = dir.File("Config.ini");
  // Count says 3, but entry 1 is missing, so only entry 0 is read and entry 2 is never reached.
  // The spaces after the commas in entry 0 are accepted.
  platform::WriteProfileString(ini, "Power", "Count", "3");
  platform::WriteProfileString(ini, "Power", "0", "0x00FE00, 2, VDD");
  platform::WriteProfileString(ini, "Power", "2", "0x00FD00,5,VSS");
  const std::vector<stFillPoint> points = ReadFillPoints(ini, "Power");
  ASSERT_EQ(points.size(), 1u);
  EXPECT_EQ(points[0].colour, 0x00FE00u);
  EXPECT_EQ(points[0].anchor, 2);
  EXPECT_EQ(points[0].text, "VDD");
  // The hex bytes are stored reversed, so the first written pair (12) ends up in the low byte.
  EXPECT_EQ(ParseFillPoint("0x123456,5,C1").colour, 0x563412u)
      << "kept as a colour value, red in the low byte";
  // A section with no entries gives an empty list.
  EXPECT_TRUE(ReadFillPoints(ini, "Crystal").empty());
}

TEST(LabelledPicture, AnchorsPlaceTheLabelBoxAroundTheMark) {
  // Worked for a mark at (50, 40) and a box 20 by 10, in window pixels with y down. Anchor 0 puts
  // the box right and above, 1 left and above, and 2 and 3 left and right centred on the mark's
  // height. Anchor 4 puts it centred below and 5 centred above, and 6 and 7 right and left below.
  // An anchor outside these gives a box at the origin.
  const std::pair<int, stPixelBox> cases[] = {
      {0, {50, 30, 70, 40}}, {1, {30, 30, 50, 40}}, {2, {30, 35, 50, 45}},
      {3, {50, 35, 70, 45}}, {4, {40, 40, 60, 50}}, {5, {40, 30, 60, 40}},
      {6, {50, 40, 70, 50}}, {7, {30, 40, 50, 50}}, {9, {0, 0, 20, 10}},
  };
  for (const auto& [anchor, box] : cases) EXPECT_EQ(AnchorBox(50, 40, anchor, 20, 10), box) << anchor;

  stPlacedText placed;
  // Anchor 2's text is right-aligned and anchor 5's centred. The placed box is in page units, with
  // top above bottom.
  ASSERT_TRUE(LabelTextBox({30, 35, 50, 45}, 2, 100, 200, 60, 12, placed));
  EXPECT_EQ(placed.left, 119);
  EXPECT_EQ(placed.right, 131);
  EXPECT_EQ(placed.top, 237);
  EXPECT_EQ(placed.bottom, 230);
  EXPECT_EQ(placed.align, kAlignRight);
  ASSERT_TRUE(LabelTextBox({40, 30, 60, 40}, 5, 100, 200, 60, 12, placed));
  EXPECT_EQ(placed.left, 125);
  EXPECT_EQ(placed.right, 139);
  EXPECT_EQ(placed.top, 240);
  EXPECT_EQ(placed.bottom, 234);
  EXPECT_EQ(placed.align, kAlignCenter);
  // Anchor 0 boxes are measured but LabelTextBox refuses them, so nothing is written for them.
  EXPECT_FALSE(LabelTextBox({50, 30, 70, 40}, 0, 100, 200, 60, 12, placed)) << "anchor 0 is not written";
}

stRgbaImage Picture(int width, int height) {
  // Every byte is 255, which makes an opaque white picture with no green marks until SetPixel adds
  // them.
  stRgbaImage image;
  image.width = width;
  image.height = height;
  image.pixels.assign(static_cast<std::size_t>(width * height * 4), 255);
  return image;
}

void SetPixel(stRgbaImage& image, int x, int y, std::uint8_t r, std::uint8_t g, std::uint8_t b,
              std::uint8_t a) {
  // Pixels are stored row by row with four bytes each, in the order R, G, B and A.
  std::uint8_t* p = &image.pixels[static_cast<std::size_t>((y * image.width + x) * 4)];
  p[0] = r, p[1] = g, p[2] = b, p[3] = a;
}

TEST(LabelledPicture, MarksAreGreenPixelsAfterPremultiplyingAndAreCleared) {
  stRgbaImage image = Picture(5, 3);
  SetPixel(image, 1, 0, 0, 255, 0, 255);  // 0x00FF00
  SetPixel(image, 2, 1, 0, 254, 0, 255);  // 0x00FE00: another mark
  SetPixel(image, 3, 1, 0, 200, 0, 0);    // transparent: none
  SetPixel(image, 0, 1, 1, 200, 0, 255);  // some red: none
  // The premultiply here cuts fractions away: green 200 × 100 / 255 = 78.4 becomes 78. Red 2 × 100
  // / 255 = 0.78 becomes 0, and blue does too, which leaves a pure green mark.
  SetPixel(image, 4, 2, 2, 200, 1, 100);  // its red and blue vanish in the premultiplying: a mark of 78
  Premultiply(image);
  // Marks come in scan order, row by row: (1, 0), then (2, 1), then (4, 2). The colour holds the
  // green value shifted up 8 bits.
  const std::vector<stMark> marks = CollectMarks(image);
  ASSERT_EQ(marks.size(), 3u);
  EXPECT_EQ(marks[0].colour, 0x00FF00u);
  EXPECT_EQ(marks[1].colour, 0x00FE00u);
  EXPECT_EQ(marks[2].colour, 78u << 8);
  EXPECT_EQ(FindMark(marks, 0x00FE00)->x, 2);
  EXPECT_EQ(FindMark(marks, 0x00FD00), nullptr);
  // Pixel (2, 1) had a mark, and all four of its bytes are now 0.
  for (int i = 0; i < 4; ++i) EXPECT_EQ(image.pixels[(1 * 5 + 2) * 4 + i], 0) << "cleared, a black dot";
  // RgbBytes drops the alpha byte: 3 bytes for each of the 15 pixels.
  EXPECT_EQ(RgbBytes(image).size(), 5u * 3u * 3u);
}

class WithFont : public ::testing::Test {
 protected:
  // The document, the font and a 600 by 400 page are set up before each test. An ASSERT failure
  // here ends the test before its body runs.
  void SetUp() override {
    doc = HPDF_New(nullptr, nullptr);
    ASSERT_NE(doc, nullptr);
    canvas = std::make_unique<CPdfCanvas>(doc);
    ASSERT_TRUE(canvas->Start(wxString(OLV_DIST_DIR) + "/ttfFont/simsun.ttf"));
    ASSERT_TRUE(canvas->AddPage(600, 400));
  }
  void TearDown() override {
    // The canvas is released before the document it was built on is freed.
    canvas.reset();
    if (doc) HPDF_Free(doc);
  }
  HPDF_Doc doc = nullptr;
  std::unique_ptr<CPdfCanvas> canvas;
};

TEST_F(WithFont, LabelsSharingATextTakeTheLastBoxAndAMissingMarkKeepsAnEmptyOne) {
  stLabelledPicture picture;
  picture.image = Picture(60, 40);
  SetPixel(picture.image, 30, 20, 0, 255, 0, 255);
  SetPixel(picture.image, 10, 10, 0, 254, 0, 255);
  Premultiply(picture.image);
  const std::vector<stFillPoint> labels = {
      {0x00FF00, 2, "VDD"}, {0x00FE00, 5, "VDD"}, {0x00FD00, 2, "VSS"}, {0x00FF00, 0, "GND"}};
  // Two labels share the text VDD. The box kept for it is the later one, anchor 5 at the FE00 mark
  // at (10, 10). VSS's mark FD00 is not in the picture, so its box stays empty.
  MeasureLabels(picture, labels, *canvas);
  const stTextExtent vdd = LabelExtent(*canvas, "VDD");
  EXPECT_GT(vdd.cx, 0);
  EXPECT_GT(vdd.cy, 0);
  EXPECT_EQ(picture.boxes.at("VDD"), AnchorBox(10, 10, 5, vdd.cx, vdd.cy));
  EXPECT_EQ(picture.boxes.at("VSS"), stPixelBox());
  EXPECT_EQ(picture.boxes.count("GND"), 1u) << "an anchor-0 label is measured, but not written";
  ASSERT_TRUE(DrawLabelledPicture(*canvas, picture, labels, {0, 400, 600, 0}));
}

TEST_F(WithFont, TextBoxesAreWideEnoughForTheirText) {
  ASSERT_TRUE(canvas->SetFontSize(7));
  // Half-width glyphs at 7 units: "PA1" is 10.5 wide; the box takes 11.
  EXPECT_DOUBLE_EQ(canvas->TextWidth("PA1"), 10.5);
  EXPECT_EQ(canvas->TextWidthUp("PA1"), 11);
  EXPECT_EQ(canvas->TextWidthUp("PA10"), 14);
  EXPECT_EQ(canvas->ScreenExtent("PA10").cx, 24);
  EXPECT_EQ(canvas->ScreenExtent("PA10").cy, kScreenLineHeight);
}

TEST_F(WithFont, AFailedCallLeavesTheDocumentUsableAndTheCanvasFailed) {
  // Text outside a text object: libharu refuses it.
  EXPECT_FALSE(canvas->TextOut(10, 10, "PA0"));
  EXPECT_FALSE(canvas->Ok());
  EXPECT_EQ(HPDF_GetError(doc), static_cast<HPDF_STATUS>(HPDF_OK));
  // Everything after does nothing, and a page is never drawn on when it is not there.
  EXPECT_FALSE(canvas->AddPage(600, 400));
  EXPECT_FALSE(canvas->BeginText());
  EXPECT_FALSE(canvas->StrokeLines({{0, 0, 10, 10}}, 1));
}

// --- Touch keys.

TEST(TouchLayout, KeysFillTwoColumnsOfAtLeastEightRows) {
  const stPdfRect area{0, 400, 600, 0};
  // The cells make two columns 290 wide with a 20 gap (0–290 and 310–600). Rows are the larger of
  // 8 and half the keys rounded up. Three keys give 400/8 = 50 per row, and the left column takes
  // the first two keys, so key index 2 opens the right column.
  EXPECT_EQ(CTouchLayout::CellOf(0, 3, area), (stPdfRect{0, 400, 290, 350}));
  EXPECT_EQ(CTouchLayout::CellOf(1, 3, area), (stPdfRect{0, 350, 290, 300}));
  EXPECT_EQ(CTouchLayout::CellOf(2, 3, area), (stPdfRect{310, 400, 600, 350}))
      << "key 3 starts the right column";
  // With 20 keys there are 10 rows of 40. Index 9 is the last in the left column (0 to 40) and
  // index 10 the first on the right.
  EXPECT_EQ(CTouchLayout::CellOf(9, 20, area), (stPdfRect{0, 40, 290, 0}));
  EXPECT_EQ(CTouchLayout::CellOf(10, 20, area), (stPdfRect{310, 400, 600, 360}))
      << "key 11 of 20 in ten rows";

  // The name's width is 30 here, so its point is 72 − 10 − 30 = 32, left of the pad, which starts
  // at x 72.
  const stTouchGeometry g = CTouchLayout::LayoutElement({0, 400, 290, 350}, 30);
  const stPdfPoint pad[] = {{72, 388}, {109, 388}, {122, 375}, {109, 363}, {72, 363}};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(g.pad[i], pad[i]) << "p" << i;
  EXPECT_EQ(g.circle, (stPdfRect{174, 387, 198, 363}));
  EXPECT_EQ(g.name, (stPdfPoint{32, 372}));
  EXPECT_EQ(g.number, (stPdfPoint{150, 392}));
  EXPECT_EQ(g.text, (stPdfPoint{200, 372}));
  EXPECT_EQ(CTouchLayout::LayoutElement({0, 400, 290, 350}, 0).name.x, 62)
      << "an empty name: 10 left of the pad";
}

// --- Key table.

TEST(KeyTable, EachFunctionOfAKeyTakesARowWithItsOwnMarks) {
  // Each record holds the key, the number of its functions, their names, and six ';'-separated
  // action fields that name which function each action runs.
  const std::vector<wxString> records = {
      "S0,3,IDS_A,IDS_B,IDS_C,IDS_A;ids_b;IDS_B;;IDS_C;",  // click on A, close-click on B (any case), ...
      "S1,0,;;;;;",                                        // no function: no row
      "S2,2,IDS_X",                                        // fields missing: rows without marks
  };
  // Key S0 gives three rows, S1 none, and S2 two: S2 counts 2 but names only IDS_X, so its second
  // row shows "S2()". Neither S2 row has a mark.
  const std::vector<stKeyTableRow> all = BuildKeyTableRows(records, true, true);
  ASSERT_EQ(all.size(), 5u);
  EXPECT_EQ(all[0].text, "S0(IDS_A)");
  EXPECT_EQ(all[2].text, "S0(IDS_C)");
  EXPECT_EQ(all[4].text, "S2()");
  // Field values are matched without regard to case, so "ids_b" marks B's row just as IDS_B does.
  const bool expected[5][kKeyActions] = {{true, false, false, false, false, false},
                                         {false, true, true, false, false, false},
                                         {false, false, false, false, true, false},
                                         {false, false, false, false, false, false},
                                         {false, false, false, false, false, false}};
  for (int row = 0; row < 5; ++row)
    for (int field = 0; field < kKeyActions; ++field)
      EXPECT_EQ(all[row].marks[field], expected[row][field]) << "row " << row << " field " << field;
  // The hold and two-key marks only with their options.
  const std::vector<stKeyTableRow> plain = BuildKeyTableRows(records, false, false);
  ASSERT_EQ(plain.size(), 4u);
  EXPECT_FALSE(plain[1].marks[2]);
  EXPECT_TRUE(plain[1].marks[1]);
}

// A function that only actions the options leave off run is no row, as the
// time-set key's hold and two-key names (T_HOLD, T_TWO) with press-and-hold or
// two keys off; one that another action runs keeps its row (S6's M).
TEST(KeyTable, AFunctionOnlyActionsLeftOffRunTakesNoRow) {
  const std::vector<wxString> records = {
      "S5,3,IDS_T_CLICK,IDS_T_HOLD,IDS_T_TWO,"
      "IDS_T_CLICK;IDS_T_CLICK;IDS_T_HOLD;IDS_T_HOLD;IDS_T_TWO;IDS_T_TWO",
      "S6,2,IDS_S,IDS_M,IDS_S;;IDS_M;;IDS_M;",  // M on hold and on two keys
  };
  // Fields 2 and 3 need hold, and fields 4 and 5 need two keys. M runs on fields 2 and 4, so
  // either option alone keeps its row.
  const struct {
    bool hold, twoKeys;
    std::vector<wxString> rows;
  } cases[] = {
      {false, false, {"S5(IDS_T_CLICK)", "S6(IDS_S)"}},
      {true, false, {"S5(IDS_T_CLICK)", "S5(IDS_T_HOLD)", "S6(IDS_S)", "S6(IDS_M)"}},
      {false, true, {"S5(IDS_T_CLICK)", "S5(IDS_T_TWO)", "S6(IDS_S)", "S6(IDS_M)"}},
      {true, true, {"S5(IDS_T_CLICK)", "S5(IDS_T_HOLD)", "S5(IDS_T_TWO)", "S6(IDS_S)", "S6(IDS_M)"}},
  };
  for (const auto& c : cases) {
    std::vector<wxString> rows;
    for (const stKeyTableRow& row : BuildKeyTableRows(records, c.hold, c.twoKeys)) {
      rows.push_back(row.text);
      // Every row left in these cases has at least one mark, because the two records fill all
      // their fields.
      EXPECT_NE(std::count(std::begin(row.marks), std::end(row.marks), true), 0) << row.text;
    }
    EXPECT_EQ(rows, c.rows) << "hold " << c.hold << ", two keys " << c.twoKeys;
  }
}

TEST(KeyTable, ColumnsAndPagesFollowTheTableGeometry) {
  // The mark cells are 50 wide and do not run in field order: fields 0, 2 and 4 sit at 190, 240
  // and 290, and fields 1, 3 and 5 at 340, 390 and 440.
  const int lefts[kKeyActions] = {190, 340, 240, 390, 290, 440};
  for (int field = 0; field < kKeyActions; ++field)
    EXPECT_EQ(KeyTableMarkCell(field, 500, 480), (stPdfRect{lefts[field], 500, lefts[field] + 50, 480}))
        << field;
  // The rows per page are taken from the page height: 37 on the 891-high page and 62 on the
  // 1386-high one.
  EXPECT_EQ(KeyTableRowsPerPage(891), 37);
  EXPECT_EQ(KeyTableRowsPerPage(1386), 62);
}

}  // namespace
