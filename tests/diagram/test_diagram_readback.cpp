// The circuit diagram of a project made on every chip and package of the
// general remote, with a step keypad, a key matrix and the touch chip's touch
// keys, read back from the PDF as it is drawn (DiagramReadBack.h): every pin's
// lead, symbol, name, number and labels where the project puts them, the
// chip inside its block, nothing across the page's dividers or off the page,
// no two texts on top of each other. The 48- and 52-pin pages are rendered to
// build/artifacts.
#include "core/ProjectKinds.h"
#include "keys/KeyPins.h"

#include "DiagramProjects.h"

#include <gtest/gtest.h>

namespace {

using diagramprojects::Cases;
using diagramprojects::stCase;

class DiagramReadBackTest : public diagramprojects::CDiagramProjectTest {
 protected:
  void ExportAll(int keypad, bool touch, const char* layout) {
    for (const stCase& c : Cases(kRemoteGeneral, keypad, touch)) {
      const bool large = c.mcu == "QK52A150";
      ExportAndRead(c, large ? std::string("diagram_general_") + layout + "_" + c.Name() : std::string());
    }
    ExpectDrawnAsWired();
  }
};

TEST_F(DiagramReadBackTest, StepKeypadsOnEveryChipAndPackage) { ExportAll(kKeypadStep, false, "step"); }

TEST_F(DiagramReadBackTest, KeyMatricesOnEveryChipAndPackage) { ExportAll(kKeypadMatrix, false, "matrix"); }

TEST_F(DiagramReadBackTest, TouchKeysOnEveryPackageOfTheTouchChip) { ExportAll(kKeypadStep, true, "touch"); }

}  // namespace
