// The circuit diagram of an LCD remote made on every chip and package of the
// LCD_Simple (step keypad; the touch chip's touch keys) and LCD_Standard (key
// matrix) frameworks, every COM and SEG line wired, with the crystal, the bias
// capacitors and the backlight, read back from the PDF as it is drawn
// (DiagramReadBack.h). The LCD remotes are the maker's: the partner build
// skips them. The touch chip's "32 QFN" (its unbonded pins) and the
// "QK52A160" pages are rendered to build/maker/artifacts.
#include "core/ProjectKinds.h"
#include "keys/KeyPins.h"

#include "BuildBrand.h"
#include "DiagramProjects.h"

#include <gtest/gtest.h>

#include <string>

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

std::string Artifact(const stCase& c, const char* kind) {
  const bool shown = c.mcu == "QK52A160" || (c.mcu == "QK37B0640" && c.package == "32 QFN");
  return shown ? std::string("diagram_") + kind + "_" + c.Name() : std::string();
}

TEST_F(DiagramReadBackLcdTest, LcdSimpleOnEveryChipAndPackage) {
  for (bool touch : {false, true})
    for (const stCase& c : Cases(kRemoteLcdSimple, kKeypadStep, touch))
      ExportAndRead(c, Artifact(c, "lcd_simple"));
  ExpectDrawnAsWired();
}

TEST_F(DiagramReadBackLcdTest, LcdStandardOnEveryChipAndPackage) {
  for (const stCase& c : Cases(kRemoteLcdStandard, kKeypadMatrix, false))
    ExportAndRead(c, Artifact(c, "lcd_standard"));
  ExpectDrawnAsWired();
}

}  // namespace
