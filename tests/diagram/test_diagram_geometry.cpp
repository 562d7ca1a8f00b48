// The circuit diagram without a display: page sizes, dividers and regions of
// every layout, the places of the texts around the chip, the pins the
// diagram finds and marks, the label lists and anchor marks of the block
// pictures, the touch layout, the key table's rows and pages, the chip body
// and the LCD panel, and the checked page calls. Expected values are worked
// out by hand from the layout rules.
#include "core/ChipModel.h"
#include "diagram/BlockGeometry.h"
#include "diagram/ChipPins.h"
#include "diagram/DiagramPage.h"
#include "diagram/KeyTable.h"
#include "diagram/LabelledPicture.h"
#include "diagram/PdfCanvas.h"
#include "diagram/PinTexts.h"
#include "diagram/TouchLayout.h"
#include "platform/Profile.h"

#include "TempDir.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>

namespace diagram {
void PrintTo(const stPdfRect& r, std::ostream* os) {
  *os << "(" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << ")";
}
void PrintTo(const stPixelBox& r, std::ostream* os) {
  *os << "(" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << ")";
}
void PrintTo(const stPinLabel& l, std::ostream* os) {
  *os << "{pin " << l.pin << ", " << l.text.ToStdString() << ", " << l.variant << "}";
}
}  // namespace diagram

namespace {

using namespace diagram;

// --- Pages.

TEST(DiagramPage, SizesAndDividersFollowTheRemoteKind) {
  struct Case {
    int lcdMode, keypad;
    const char *mcu, *package;
    stPageSize size;
    std::vector<stPdfLine> dividers;
  };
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
    EXPECT_EQ(size.width, c.size.width) << c.lcdMode << c.package;
    EXPECT_EQ(size.height, c.size.height) << c.lcdMode << c.package;
    const std::vector<stPdfLine> lines = DiagramDividers(kind, size.width, size.height);
    ASSERT_EQ(lines.size(), c.dividers.size()) << c.lcdMode;
    for (std::size_t i = 0; i < lines.size(); ++i) {
      EXPECT_NEAR(lines[i].x1, c.dividers[i].x1, 1e-9) << c.lcdMode << " line " << i;
      EXPECT_NEAR(lines[i].y1, c.dividers[i].y1, 1e-9) << c.lcdMode << " line " << i;
      EXPECT_NEAR(lines[i].x2, c.dividers[i].x2, 1e-9) << c.lcdMode << " line " << i;
      EXPECT_NEAR(lines[i].y2, c.dividers[i].y2, 1e-9) << c.lcdMode << " line " << i;
    }
  }
  // Only LCD_Simple on exactly that chip and package moves the upper divider.
  EXPECT_FALSE(MakeDiagramKind(1, 0, "QK37B0640", "20SSOP").specialPackage);
  EXPECT_FALSE(MakeDiagramKind(1, 0, "qk37b0640", "32 QFN").specialPackage);
  EXPECT_FALSE(MakeDiagramKind(2, 0, "QK37B0640", "32 QFN").specialPackage);
}

TEST(DiagramPage, RegionsFollowTheDividers) {
  struct Case {
    int lcdMode, keypad;
    bool special;
    stDiagramRegions r;
  };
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

stTextMeasure Measure(int cx, int cy, int width, double exact) {
  stTextMeasure m;
  m.extent = {cx, cy};
  m.width = width;
  m.exactWidth = exact;
  return m;
}

void ExpectBox(const stPlacedText& t, double left, double top, double right, double bottom, TextAlign align,
               const char* what) {
  EXPECT_FALSE(t.turned) << what;
  EXPECT_EQ(t.left, left) << what;
  EXPECT_EQ(t.top, top) << what;
  EXPECT_EQ(t.right, right) << what;
  EXPECT_EQ(t.bottom, bottom) << what;
  EXPECT_EQ(t.align, align) << what;
}

void ExpectTurned(const stPlacedText& t, double x, double y, const char* what) {
  EXPECT_TRUE(t.turned) << what;
  EXPECT_EQ(t.x, x) << what;
  EXPECT_EQ(t.y, y) << what;
}

TEST(PinTexts, TwoRowsPlaceThePinsOfBothSidesAlongTheBody) {
  const stPackageSides dip{14, 0};  // 28 pins
  const stPdfRect r{100, 500, 300, 300};
  const stTextMeasure m = Measure(20, 16, 12, 11.5);
  // Pin 14 (index 13) ends the left side; pin 15 (index 14) is the bottom pin of the right side,
  // on the same line: both 40 x 13 / 3 = 173 below the top.
  EXPECT_EQ(PinSlotOf(13, dip), kSlotLeft);
  EXPECT_EQ(PinSlotOf(14, dip), kSlotRight);
  EXPECT_EQ(PinOffset(13, dip), 173);
  EXPECT_EQ(PinOffset(14, dip), 173);
  EXPECT_EQ(PinOffset(27, dip), 0);
  ExpectBox(PlacePinNumber(13, dip, r, m), 85, 330, 105, 346, kAlignRight, "number 14");
  ExpectBox(PlacePinNumber(14, dip, r, m), 292, 330, 312, 346, kAlignLeft, "number 15");
  ExpectBox(PlacePinName(13, dip, r, m), 113, 324, 133, 340, kAlignLeft, "name 14");
  ExpectBox(PlacePinName(14, dip, r, m), 264, 324, 284, 340, kAlignRight, "name 15");
  ExpectBox(PlacePinLabel(13, dip, r, m, kStandardLabel), 62, 324, 74, 340, kAlignRight, "label 14");
  ExpectBox(PlacePinLabel(13, dip, r, m, kSlotLeft), 35, 330, 58, 346, kAlignRight, "shifted label 14");
  ExpectBox(PlacePinLabel(14, dip, r, m, kStandardLabel), 326, 324, 338, 340, kAlignLeft, "label 15");
  ExpectBox(PlacePinLabel(14, dip, r, m, kSlotRight), 356, 330, 368, 346, kAlignLeft, "shifted label 15");
}

TEST(PinTexts, FourSidesCountEachSideFromItsStartAndTurnTheTopAndBottomTexts) {
  const stPackageSides quad{8, 4};  // 24 pins
  const stPdfRect r{100, 500, 300, 300};
  const stTextMeasure m = Measure(20, 16, 12, 11.5);
  struct Case {
    int pin, slot, offset;
  };
  const Case cases[] = {{0, kSlotLeft, 0},    {7, kSlotLeft, 93},  {8, kSlotBottom, 0}, {11, kSlotBottom, 40},
                        {12, kSlotRight, 93}, {19, kSlotRight, 0}, {20, kSlotTop, 40},  {23, kSlotTop, 0}};
  for (const Case& c : cases) {
    EXPECT_EQ(PinSlotOf(c.pin, quad), c.slot) << c.pin;
    EXPECT_EQ(PinOffset(c.pin, quad), c.offset) << c.pin;
  }
  // The lowest right pin (index 12, 7 places from the top) and the top one (index 19).
  ExpectBox(PlacePinNumber(12, quad, r, m), 295, 370, 315, 386, kAlignLeft, "number 13");
  ExpectBox(PlacePinNumber(19, quad, r, m), 295, 463, 315, 479, kAlignLeft, "number 20");
  ExpectBox(PlacePinName(12, quad, r, m), 264, 364, 284, 348, kAlignRight, "name 13");
  ExpectBox(PlacePinLabel(12, quad, r, m, kStandardLabel), 326, 363, 338, 381, kAlignLeft, "label 13");
  ExpectBox(PlacePinLabel(12, quad, r, m, kSlotRight), 349, 369, 361, 387, kAlignLeft, "shifted label 13");
  ExpectBox(PlacePinLabel(7, quad, r, m, kStandardLabel), 62, 363, 74, 381, kAlignRight, "label 8");
  ExpectBox(PlacePinLabel(7, quad, r, m, kSlotLeft), 46, 371, 58, 387, kAlignRight, "shifted label 8");
  // Bottom and top texts are turned a quarter turn.
  ExpectTurned(PlacePinNumber(9, quad, r, m), 168, 283, "number 10");
  ExpectTurned(PlacePinNumber(23, quad, r, m), 155, 505, "number 24");
  ExpectTurned(PlacePinName(9, quad, r, m), 174, 303, "name 10");
  ExpectTurned(PlacePinName(23, quad, r, m), 161, 485.5, "name 24");
  ExpectTurned(PlacePinLabel(9, quad, r, m, kStandardLabel), 172, 249, "label 10");
  ExpectTurned(PlacePinLabel(9, quad, r, m, kSlotBottom), 164, 224, "shifted label 10");
  ExpectTurned(PlacePinLabel(23, quad, r, m, kStandardLabel), 160, 537, "label 24");
  ExpectTurned(PlacePinLabel(23, quad, r, m, kSlotTop), 153, 553, "shifted label 24");
  ExpectBox(PlaceChipCaption(100, 300, 250, false, m), 100, 250, 300, 282, kAlignCenter, "caption");
  ExpectBox(PlaceChipCaption(100, 300, 250, true, m), 100, 263, 300, 295, kAlignCenter,
            "caption above a label");
}

// --- Chip pins.

std::unique_ptr<CPackage> Package(int left, int top, const std::vector<const char*>& outKeys) {
  auto package = std::make_unique<CPackage>();
  package->leftSidePins = static_cast<std::uint16_t>(left);
  package->topSidePins = static_cast<std::uint16_t>(top);
  package->pins.resize(static_cast<std::size_t>(package->GetPinCount()));
  for (std::size_t i = 0; i < outKeys.size() && i < package->pins.size(); ++i) {
    if (!outKeys[i]) continue;
    auto pin = std::make_unique<CPin>();
    pin->nameOutKey = outKeys[i];
    pin->nameOnIC = wxString(outKeys[i]).BeforeFirst('/');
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
  EXPECT_FALSE(HasNamePart("PA10/SEG3", "PA1"));
  EXPECT_TRUE(HasNamePart("PA1/SEG3", "PA1"));
  EXPECT_TRUE(HasNamePart("PA1/SEG3", "SEG3"));
  EXPECT_FALSE(HasNamePart("PA3/KEY12", "KEY1"));
  EXPECT_FALSE(HasNamePart("PB6/V1", "v1"));
  EXPECT_TRUE(HasNamePart("PB6/V1", "v1", true));
  EXPECT_FALSE(HasNamePart("PB6/V1", ""));
  const auto package = Package(4, 0, {"PA10/SEG0", "PA1", nullptr, "PA3/KEY12", "PA4/KEY1"});
  EXPECT_EQ(FindPinWithPart(*package, "PA1"), 1);
  EXPECT_EQ(FindPinWithPart(*package, "KEY1"), 4);
  EXPECT_EQ(FindPinWithPart(*package, "PA2"), -1);
  EXPECT_EQ(FindPinWithPart(*package, ""), -1);
}

TEST(ChipPins, KeyLinesAreNumberedOverThePinsFound) {
  const auto package = Package(4, 0, {"PA0", "PA1", "PB0", "PB1", "PA2", "PA3/KEY1", nullptr, nullptr});
  stKeyPorts matrix;
  matrix.matrix = true;
  matrix.ports = {"PA0", "PA9", "PA1", "vss", "PB0", "PB1"};
  matrix.columns = 3;
  matrix.rows = 3;
  EXPECT_EQ(KeyPinLabels(*package, matrix), (std::vector<stPinLabel>{{0, "COL0", kStandardLabel},
                                                                     {1, "COL1", kStandardLabel},
                                                                     {2, "ROW0", kStandardLabel},
                                                                     {3, "ROW1", kStandardLabel}}));
  stKeyPorts step;
  step.ports = {"PA2", "PB1", "PA0"};
  step.directLines = 5;  // more lines than ports: the rest are not there
  EXPECT_EQ(KeyPinLabels(*package, step),
            (std::vector<stPinLabel>{
                {4, "KEY0", kStandardLabel}, {3, "KEY1", kStandardLabel}, {0, "KEY2", kStandardLabel}}));
  stKeyPorts touch;
  touch.touch = true;
  touch.ports = {"KEY1", "KEY3"};
  touch.touchKeys = 2;
  EXPECT_EQ(KeyPinLabels(*package, touch), (std::vector<stPinLabel>{{5, "KEY1", kStandardLabel}}));
}

TEST(ChipPins, LcdLinesDriverBiasCrystalAndLedAreFoundInTheirOrder) {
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
  EXPECT_EQ(found.labels, (std::vector<stPinLabel>{{10, "LED output", kStandardLabel},
                                                   {0, "CM0", kStandardLabel},
                                                   {1, "CM1", kStandardLabel},
                                                   {3, "SG0", kStandardLabel},
                                                   {4, "REMDRV", kStandardLabel},
                                                   {5, "C1", kStandardLabel},
                                                   {6, "V1", kStandardLabel},
                                                   {7, "V1", kStandardLabel},
                                                   {8, "XT1", kStandardLabel},
                                                   {9, "XT2", kStandardLabel}}));
  EXPECT_EQ(found.marked, (std::vector<int>{0, 1, 3, 4, 5, 6, 7, 8, 9, 10}));
  EXPECT_EQ(found.comLabels, 2);
  EXPECT_EQ(found.segLabels, 1) << "SEG2's pin is not on the chip";
  ASSERT_EQ(found.lcdLines.size(), 4u);
  EXPECT_EQ(found.lcdLines[1].pin, "") << "COM1 is not in the table";
  EXPECT_FALSE(found.lcdLines[2].com);
  EXPECT_EQ(found.lcdLines[2].number, 0) << "an unwired SEG line takes no number";
  EXPECT_EQ(found.lcdLines[3].number, 1);

  in.mcu = "QK37A170";
  in.lcdRType = true;
  in.crystal = false;
  const stFunctionPins other = FindFunctionPins(*package, in);
  EXPECT_EQ(other.labels[4], (stPinLabel{4, "REM", kStandardLabel}));
  EXPECT_EQ(other.labels.size(), 5u) << "no bias labels with the R type, no crystal";
  in.lcdMode = 0;
  EXPECT_EQ(FindFunctionPins(*package, in).labels,
            (std::vector<stPinLabel>{{10, "LED output", kStandardLabel}}));
}

TEST(ChipPins, APinMarkedTwiceMovesItsLabelPastTheLinkedEnd) {
  const auto package = Package(
      4, 2,
      {"VDD", "VSS", "PA6", "PB3", "PB0/XT1", "PB1/XT2", "PA0", "PA1", nullptr, nullptr, nullptr, nullptr});
  const stPackageSides sides{4, 2};
  stFunctionPinInput in;
  in.lcdMode = 1;
  in.crystal = true;
  in.ledOn = true;
  in.ledPin = "PA0";
  const stFunctionPins found = FindFunctionPins(*package, in);
  // PA0 is also a key line, so the LED gets a linked end; XT1 and XT2 are marked once.
  const std::vector<stPinLabel> keys = {{6, "KEY0", kStandardLabel}};
  const stChipMarks marks = PlanChipMarks(*package, sides, keys, found);
  std::vector<std::pair<int, int>> planned;
  for (const stPinMark& mark : marks.marks) planned.emplace_back(mark.pin, mark.kind);
  EXPECT_EQ(planned, (std::vector<std::pair<int, int>>{
                         {0, 2}, {1, 3}, {2, 1}, {3, 1}, {6, 1}, {4, 1}, {5, 1}, {6, 1}}));
  EXPECT_EQ(marks.ledSlot, kSlotRight);  // pin 7 of 4 + 2 + 4: the right side's bottom pin
  EXPECT_EQ(marks.xt1Slot, kSlotNone);
  EXPECT_EQ(marks.xt2Slot, kSlotNone);
  EXPECT_TRUE(marks.AnySlot(kSlotRight));
  const std::vector<stPinLabel> labels = PlacedFunctionLabels(found, marks);
  EXPECT_EQ(labels.front(), (stPinLabel{6, "LED output", kSlotRight}));
  EXPECT_EQ(labels.back(), (stPinLabel{5, "XT2", kStandardLabel}));
}

// --- Block geometry.

TEST(BlockGeometry, ChipBodyFollowsThePictureAndMakesRoomForShiftedLabels) {
  const stPlacedPicture pic{100, 50, 266, 133};
  stChipMarks none;
  EXPECT_EQ(ChipBodyPixels({8, 0}), 158);
  EXPECT_EQ(ChipBodyPixels({0, 0}), kChipRulerWidth);
  EXPECT_EQ(ChipBodyPixels({8, 8}), 278);
  EXPECT_EQ(ChipBodyRect(pic, 200, {8, 0}, 30, none), (stPdfRect{151, 172, 315, 67}));
  // More than 12 pins a side on two rows: the top comes 3 lower.
  EXPECT_EQ(ChipBodyRect(pic, 200, {14, 0}, 30, none), (stPdfRect{151, 209, 315, 27}));
  for (const auto& [slot, moved] : {std::make_pair(kSlotLeft, stPdfRect{167, 172, 315, 67}),
                                    std::make_pair(kSlotRight, stPdfRect{151, 172, 283, 67}),
                                    std::make_pair(kSlotBottom, stPdfRect{151, 185, 315, 80}),
                                    std::make_pair(kSlotTop, stPdfRect{151, 164, 315, 59})}) {
    stChipMarks marks;
    marks.xt1Slot = slot;
    EXPECT_EQ(ChipBodyRect(pic, 200, {8, 0}, 30, marks), moved) << slot;
  }
  EXPECT_EQ(ChipCaptionY(pic, 200, {8, 0}, ChipBodyRect(pic, 200, {8, 0}, 30, none)), 54);
  const stPdfRect quadBody = ChipBodyRect(pic, 200, {8, 8}, 30, none);
  EXPECT_EQ(ChipCaptionY(pic, 200, {8, 8}, quadBody), 50 - 26 + quadBody.Height() / 2);

  EXPECT_EQ(PlacePicture({0, 891, 792, 594}, 300, 150, 1, 2), (stPlacedPicture{321, 705, 150, 75}));
  EXPECT_EQ(ToWindow({0, 891, 792, 594}, 891), (stPixelBox{0, 0, 792, 297}));
  stDiagramKind kind;
  kind.keypadKind = 1;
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
  platform::WriteProfileString(ini, "Power", "Count", "3");
  platform::WriteProfileString(ini, "Power", "0", "0x00FE00, 2, VDD");
  platform::WriteProfileString(ini, "Power", "2", "0x00FD00,5,VSS");
  const std::vector<stFillPoint> points = ReadFillPoints(ini, "Power");
  ASSERT_EQ(points.size(), 1u);
  EXPECT_EQ(points[0].colour, 0x00FE00u);
  EXPECT_EQ(points[0].anchor, 2);
  EXPECT_EQ(points[0].text, "VDD");
  EXPECT_EQ(ParseFillPoint("0x123456,5,C1").colour, 0x563412u)
      << "kept as a colour value, red in the low byte";
  EXPECT_TRUE(ReadFillPoints(ini, "Crystal").empty());
}

TEST(LabelledPicture, AnchorsPlaceTheLabelBoxAroundTheMark) {
  const std::pair<int, stPixelBox> cases[] = {
      {0, {50, 30, 70, 40}}, {1, {30, 30, 50, 40}}, {2, {30, 35, 50, 45}},
      {3, {50, 35, 70, 45}}, {4, {40, 40, 60, 50}}, {5, {40, 30, 60, 40}},
      {6, {50, 40, 70, 50}}, {7, {30, 40, 50, 50}}, {9, {0, 0, 20, 10}},
  };
  for (const auto& [anchor, box] : cases) EXPECT_EQ(AnchorBox(50, 40, anchor, 20, 10), box) << anchor;

  stPlacedText placed;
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
  EXPECT_FALSE(LabelTextBox({50, 30, 70, 40}, 0, 100, 200, 60, 12, placed)) << "anchor 0 is not written";
}

stRgbaImage Picture(int width, int height) {
  stRgbaImage image;
  image.width = width;
  image.height = height;
  image.pixels.assign(static_cast<std::size_t>(width * height * 4), 255);
  return image;
}

void SetPixel(stRgbaImage& image, int x, int y, std::uint8_t r, std::uint8_t g, std::uint8_t b,
              std::uint8_t a) {
  std::uint8_t* p = &image.pixels[static_cast<std::size_t>((y * image.width + x) * 4)];
  p[0] = r, p[1] = g, p[2] = b, p[3] = a;
}

TEST(LabelledPicture, MarksAreGreenPixelsAfterPremultiplyingAndAreCleared) {
  stRgbaImage image = Picture(5, 3);
  SetPixel(image, 1, 0, 0, 255, 0, 255);  // 0x00FF00
  SetPixel(image, 2, 1, 0, 254, 0, 255);  // 0x00FE00: another mark
  SetPixel(image, 3, 1, 0, 200, 0, 0);    // transparent: none
  SetPixel(image, 0, 1, 1, 200, 0, 255);  // some red: none
  SetPixel(image, 4, 2, 2, 200, 1, 100);  // its red and blue vanish in the premultiplying: a mark of 78
  Premultiply(image);
  const std::vector<stMark> marks = CollectMarks(image);
  ASSERT_EQ(marks.size(), 3u);
  EXPECT_EQ(marks[0].colour, 0x00FF00u);
  EXPECT_EQ(marks[1].colour, 0x00FE00u);
  EXPECT_EQ(marks[2].colour, 78u << 8);
  EXPECT_EQ(FindMark(marks, 0x00FE00)->x, 2);
  EXPECT_EQ(FindMark(marks, 0x00FD00), nullptr);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(image.pixels[(1 * 5 + 2) * 4 + i], 0) << "cleared, a black dot";
  EXPECT_EQ(RgbBytes(image).size(), 5u * 3u * 3u);
}

class WithFont : public ::testing::Test {
 protected:
  void SetUp() override {
    doc = HPDF_New(nullptr, nullptr);
    ASSERT_NE(doc, nullptr);
    canvas = std::make_unique<CPdfCanvas>(doc);
    ASSERT_TRUE(canvas->Start(wxString(OLV_DIST_DIR) + "/ttfFont/simsun.ttf"));
    ASSERT_TRUE(canvas->AddPage(600, 400));
  }
  void TearDown() override {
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
  EXPECT_EQ(CTouchLayout::CellOf(0, 3, area), (stPdfRect{0, 400, 290, 350}));
  EXPECT_EQ(CTouchLayout::CellOf(1, 3, area), (stPdfRect{0, 350, 290, 300}));
  EXPECT_EQ(CTouchLayout::CellOf(2, 3, area), (stPdfRect{310, 400, 600, 350}))
      << "key 3 starts the right column";
  EXPECT_EQ(CTouchLayout::CellOf(9, 20, area), (stPdfRect{0, 40, 290, 0}));
  EXPECT_EQ(CTouchLayout::CellOf(10, 20, area), (stPdfRect{310, 400, 600, 360}))
      << "key 11 of 20 in ten rows";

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
  const std::vector<wxString> records = {
      "S0,3,IDS_A,IDS_B,IDS_C,IDS_A;ids_b;IDS_B;;IDS_C;",  // click on A, close-click on B (any case), ...
      "S1,0,;;;;;",                                        // no function: no row
      "S2,2,IDS_X",                                        // fields missing: rows without marks
  };
  const std::vector<stKeyTableRow> all = BuildKeyTableRows(records, true, true);
  ASSERT_EQ(all.size(), 5u);
  EXPECT_EQ(all[0].text, "S0(IDS_A)");
  EXPECT_EQ(all[2].text, "S0(IDS_C)");
  EXPECT_EQ(all[4].text, "S2()");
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
  EXPECT_FALSE(plain[1].marks[2]);
  EXPECT_TRUE(plain[1].marks[1]);
  EXPECT_FALSE(plain[2].marks[4]);
}

TEST(KeyTable, ColumnsAndPagesFollowTheTableGeometry) {
  const int lefts[kKeyActions] = {190, 340, 240, 390, 290, 440};
  for (int field = 0; field < kKeyActions; ++field)
    EXPECT_EQ(KeyTableMarkCell(field, 500, 480), (stPdfRect{lefts[field], 500, lefts[field] + 50, 480}))
        << field;
  EXPECT_EQ(KeyTableRowsPerPage(891), 37);
  EXPECT_EQ(KeyTableRowsPerPage(1386), 62);
}

}  // namespace
