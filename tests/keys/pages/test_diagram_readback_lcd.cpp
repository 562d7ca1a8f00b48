// The circuit diagram of an LCD remote made on every chip and package of the
// LCD_Simple (step keypad; the touch chip's touch keys) and LCD_Standard (key
// matrix) frameworks, every COM and SEG line wired, with the crystal, the bias
// capacitors and the backlight, read back from the PDF as it is drawn
// (DiagramReadBack.h). The LCD remotes are the maker's: the partner build
// skips them.
#include "core/ProjectKinds.h"
#include "keys/KeyPins.h"

#include "BuildBrand.h"
#include "DiagramProjects.h"

#include <gtest/gtest.h>

namespace {

using diagramprojects::Cases;
using diagramprojects::stCase;

using testsupport::kMakerBrand;

class DiagramReadBackLcdTest : public diagramprojects::CDiagramProjectTest {
 protected:
  void SetUp() override {
    if (!kMakerBrand) GTEST_SKIP() << "the LCD remotes are the maker brand's";
    CDiagramProjectTest::SetUp();
  }
};

TEST_F(DiagramReadBackLcdTest, LcdSimpleOnEveryChipAndPackage) {
  for (bool touch : {false, true})
    for (const stCase& c : Cases(kRemoteLcdSimple, kKeypadStep, touch)) ExportAndRead(c);
  ExpectDrawnAsWired();
}

TEST_F(DiagramReadBackLcdTest, LcdStandardOnEveryChipAndPackage) {
  for (const stCase& c : Cases(kRemoteLcdStandard, kKeypadMatrix, false)) ExportAndRead(c);
  ExpectDrawnAsWired();
}

}  // namespace
