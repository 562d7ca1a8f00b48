// The development-board wiring of a chip ini and the LED pin choices.
#include "keys/KeyChipDefaults.h"

#include "TempDir.h"
#include "core/AppContext.h"
#include "keys/PinPickerModel.h"
#include "platform/Paths.h"
#include "platform/TextFile.h"
#include "ProgramState.h"

#include <gtest/gtest.h>
#include <wx/dir.h>

#include <algorithm>

namespace {

// Writes the chip ini into the test directory as QK21A0510.ini and returns its path.
wxString WriteIni(const testsupport::TempDir& dir, const std::string& body) {
  const wxString path = dir.File("QK21A0510.ini");
  platform::WriteFileAtomically(path, body);
  return path;
}

// The 20SSOP section has Count 12 with keys 0 to 15, a ticked step LED on PC1, an unticked matrix
// LED on PC2, and a VSS row. The 16SOP section has Count 8 with keys 0 to 8 and no LED or VSS
// lines.
const char* const kIni =
    "[20SSOP]\nCount=12\n0=PA0\n1=PA1\n2=PA2\n3=PA3\n4=PA4\n5=PA5\n6=PA6\n7=PA7\n8=PB0\n9=PB1\n10=PB2\n"
    "11=PB3\n12=PB4\n13=PB5\n14=PB6\n15=PB7\nStep_LEDCHK=1\nStep_LED_IO=PC1\nMatrix_LEDCHK=0\n"
    "Matrix_LED_IO=PC2\nROW_VSS=1\n"
    "[16SOP]\nCount=8\n0=PA0\n1=PA1\n2=PA2\n3=PA3\n4=PA4\n5=PA5\n6=PA6\n7=PA7\n8=PB0\n";

TEST(ChipKeyDefaults, MatrixSplitsCountIntoColumnsAndRowsTakenFromTheEnd) {
  testsupport::TempDir dir;
  const wxString ini = WriteIni(dir, kIni);
  // 8 columns and 8 row cells: 16 line cells, rows read "%d" from 15 down.
  stChipKeyDefaults d = ReadChipKeyDefaults(ini, "20SSOP", true, 8, 8);
  EXPECT_EQ(d.columnPins, 8);
  // Count 12 less 8 columns leaves 4 row pins, and ROW_VSS adds one, giving 5.
  EXPECT_EQ(d.rowPins, 5);  // Count 12: VSS row included
  ASSERT_EQ(d.cellPins.size(), 16u);
  EXPECT_EQ(d.cellPins[7], "PA7");
  // Row cells start at 8 and read keys from 15 downward: cell 8 is key 15 (PB7) and cell 12 is key
  // 11 (PB3). Cell 13 would be key 10, but it lies past the five rows and stays empty.
  EXPECT_EQ(d.cellPins[8], "PB7");
  EXPECT_EQ(d.cellPins[12], "PB3");
  EXPECT_EQ(d.cellPins[13], "");
  EXPECT_TRUE(d.rowVss);
  // The matrix takes the Matrix_ LED lines: unticked, on pin PC2.
  EXPECT_FALSE(d.ledEnabled);
  EXPECT_EQ(d.ledPin, "PC2");

  d = ReadChipKeyDefaults(ini, "16SOP", true, 8, 8);
  EXPECT_EQ(d.columnPins, 8);
  // Count 8 fills the 8 columns and leaves no row pin, yet the row count is still 1.
  EXPECT_EQ(d.rowPins, 1);
  EXPECT_FALSE(d.rowVss);

  // The step read fills the first Count cells with keys 0 to 11, so cell 11 is PB3 and cell 12 is
  // empty. The Step_ LED lines give a ticked LED on PC1.
  d = ReadChipKeyDefaults(ini, "20SSOP", false, 16, 0);
  ASSERT_EQ(d.cellPins.size(), 16u);
  EXPECT_EQ(d.cellPins[11], "PB3");
  EXPECT_EQ(d.cellPins[12], "");
  EXPECT_TRUE(d.ledEnabled);
  EXPECT_EQ(d.ledPin, "PC1");
}

TEST(ChipKeyDefaults, MissingFileOrSectionReadsEmpty) {
  testsupport::TempDir dir;
  stChipKeyDefaults d = ReadChipKeyDefaults(dir.File("none.ini"), "20SSOP", true, 8, 8);
  EXPECT_EQ(d.count, 0);
  EXPECT_EQ(d.columnPins, 0);
  // Even when nothing is read, the row count is 1 and every cell is empty.
  EXPECT_EQ(d.rowPins, 1);
  EXPECT_FALSE(d.rowVss);
  EXPECT_EQ(d.ledPin, "");
  for (const wxString& pin : d.cellPins) EXPECT_EQ(pin, "");
}

TEST(LedPinChoices, LeaveOutKeyPinsAndThePinsOtherPartsHold) {
  testsupport::ProgramState state;  // the chips' rules of the source tree's install
  state.App().BuildInstallPaths(platform::JoinPath(OLV_SOURCE_DIR, "install"));
  // These are the candidate pins. PA1, and later PA0 too, act as key pins, and the IR driver part
  // holds PB3.
  const std::vector<wxString> pins = {"PB6", "PB5", "PB4", "PB1", "PB0", "PA1", "PA0", "PC0", "PB3"};
  stPinOptions options;
  options.mcu = "qk37a0660";
  options.crystalOption = 1;
  options.lcdChargePump = true;
  const std::vector<stPinPart> driver = {{"PB3", PinPartKind::kIrOutput, "REMDRV"}};
  const std::vector<stPinPart> held = HeldPins(options, {}, driver);
  // LedPinChoices drops key pins and held pins; with these options and parts, only PA0 and PC0 are
  // left.
  EXPECT_EQ(LedPinChoices(pins, {"PA1"}, false, held), (std::vector<wxString>{"PA0", "PC0"}));
  // A general step keypad keeps its first key pin for the LED.
  EXPECT_EQ(LedPinChoices(pins, {"PA1", "PA0"}, true, held), (std::vector<wxString>{"PA1", "PC0"}));
  options.mcu = "QK52A150";
  // On QK52A150 with the charge pump, only PC3 of PC0 to PC3 is left.
  EXPECT_EQ(LedPinChoices({"PC0", "PC1", "PC2", "PC3"}, {}, false, HeldPins(options, {}, {})),
            (std::vector<wxString>{"PC3"}));
  options.lcdChargePump = false;
  EXPECT_EQ(LedPinChoices({"PC0", "PC1", "PC2", "PC3"}, {}, false, HeldPins(options, {"PC3"}, {})),
            (std::vector<wxString>{"PC0", "PC1", "PC2"}))
      << "the R type leaves the bias pins; the LCD's pin is held";
}

TEST(LedPinChoices, ALostSelectionIsResetWithTheNoticeOfItsCause) {
  testsupport::ProgramState state;  // the texts of the source tree's install
  state.App().BuildInstallPaths(platform::JoinPath(OLV_SOURCE_DIR, "install"));
  // Language section 1252 picks the texts, and a holding part is described as in "the LCD line
  // SEG6".
  state.App().currentLangSection = "1252";
  const std::vector<wxString> pin = {"PB7"};
  const std::vector<wxString> heldBySeg = {"PB7", "the LCD line SEG6"};
  struct Case {
    wxString previous;
    bool ticked, packageChanged, backlight, held;
    wxString selected, message;
    std::vector<wxString> args;
    bool clear, switchOff;
  } cases[] = {
      {"PA0", true, false, false, false, "PA0", "", {}, false, false},
      {"PB7", true, true, false, false, "", "IDS_PACK_RESET_LED", pin, true, true},
      {"PB7", true, false, true, false, "", "IDS_RESET_BACKLIGHT", pin, true, true},
      {"PB7", true, false, true, true, "", "IDS_RESET_BACKLIGHT_TAKEN", heldBySeg, true, true},
      {"PB7", true, true, false, true, "", "IDS_RESET_LED_TAKEN", heldBySeg, true, true},
      {"PB7", false, false, false, true, "", "", {}, true, false},
      {"PB7", false, false, false, false, "", "", {}, true, false},
      {"", true, true, false, false, "", "", {}, false, false},
  };
  // This is the part that holds PB7 when a case sets its held flag.
  const stPinPart seg{"PB7", PinPartKind::kLcdLine, "SEG6"};
  for (const Case& c : cases) {
    // A previous pin still among the choices is kept without a notice; a lost pin is cleared. When
    // the LED was ticked, it is also switched off with a notice naming the cause. A holding part
    // takes precedence and gives a _TAKEN text with the pin and its holder. Otherwise a package
    // change gives IDS_PACK_RESET_LED and the backlight gives IDS_RESET_BACKLIGHT, each with the
    // pin. An unticked LED is cleared silently, and an empty previous pin changes nothing.
    const stLedReselect r = ReselectLedPin({"PA0", "PA1"}, c.previous, c.ticked, c.packageChanged,
                                           c.backlight, c.held ? &seg : nullptr);
    EXPECT_EQ(r.selected, c.selected) << c.previous;
    EXPECT_EQ(r.messageKey, c.message) << c.previous;
    EXPECT_EQ(r.messageArgs, c.args) << c.message;
    EXPECT_EQ(r.clearLedPin, c.clear) << c.previous;
    EXPECT_EQ(r.switchOff, c.switchOff) << c.message;
  }
}

// A project's LED pin that the page does not offer is named with its cause.
TEST(LedPinChoices, ARefusedStoredPinIsNamedWithWhatHoldsIt) {
  testsupport::ProgramState state;
  state.App().BuildInstallPaths(platform::JoinPath(OLV_SOURCE_DIR, "install"));
  state.App().currentLangSection = "1252";
  const std::vector<stPinPart> held = {{"PB7", PinPartKind::kLcdLine, "SEG6"}};
  const std::vector<wxString> choices = {"PA0", "PA1"};
  struct Case {
    wxString pin;
    bool backlight;
    wxString key;
    std::vector<wxString> args;
  } cases[] = {
      {"PA0", true, "", {}},
      {"", true, "", {}},
      {"PB7", true, "IDS_RESET_BACKLIGHT_TAKEN", {"PB7", "the LCD line SEG6"}},
      {"PA2", false, "IDS_RESET_LED_TAKEN", {"PA2", "a key line"}},
      {"PF7", true, "IDS_BACKLIGHT_NOT_IN_PACKAGE", {"PF7", "32 QFN"}},
      {"PF7", false, "IDS_LED_NOT_IN_PACKAGE", {"PF7", "32 QFN"}},
  };
  for (const Case& c : cases) {
    // An offered or empty pin gets no notice. A pin that a part holds is named with that part, and
    // a key pin (PA2) is named as "a key line". Any other pin is reported as not in the package,
    // with the package name. The backlight flag picks the backlight texts.
    const stLedNotice notice = RefusedLedPinNotice(c.pin, choices, held, {"PA2"}, "32 QFN", c.backlight);
    EXPECT_EQ(notice.key, c.key) << c.pin;
    EXPECT_EQ(notice.args, c.args) << c.pin;
  }
}

TEST(DevBoardMode, OfferedAndGuardedOnTwentySsopOfGeneralRemotesOnly) {
  testsupport::ProgramState state;  // the chips' rules of the source tree's install
  state.App().BuildInstallPaths(platform::JoinPath(OLV_SOURCE_DIR, "install"));
  // The mode is offered only with the true flag, 20SSOP and QK21A0510. The look-alike names with b
  // or C fail, as do 16SOP and a false flag.
  EXPECT_TRUE(DevBoardModeOffered(true, "20SSOP", "QK21A0510"));
  EXPECT_FALSE(DevBoardModeOffered(true, "20SSOP", "qk21b0510"));
  EXPECT_FALSE(DevBoardModeOffered(true, "20SSOP", "QK21C0510"));
  EXPECT_FALSE(DevBoardModeOffered(false, "20SSOP", "QK21A0510"));
  EXPECT_FALSE(DevBoardModeOffered(true, "16SOP", "QK21A0510"));
  // Among these cases, the guard applies only with 1, 20SSOP and true together.
  EXPECT_TRUE(DevBoardGuardApplies(1, "20SSOP", true));
  EXPECT_FALSE(DevBoardGuardApplies(0, "20SSOP", true));
  EXPECT_FALSE(DevBoardGuardApplies(1, "20SSOP", false));
}

}  // namespace

// The development-board wiring of every installed package: distinct pins of
// the package on the lines in use, an LED pin of the package off the keys.
TEST(ChipKeyDefaults, InstalledBoardWiringUsesDistinctPinsOfThePackage) {
  // Every installed chip ini of each remote kind is checked. Each package's step wiring, or for
  // General its matrix wiring instead, must use distinct pins that the package has.
  const wxString settings =
      platform::JoinPath(platform::JoinPath(OLV_SOURCE_DIR, "install"), "RemoteControlSetting");
  struct Kind {
    const char* name;
    int stepCells, columnCells, rowCells;
  } kinds[] = {{"General", 16, 8, 8}, {"LCD_Simple", 6, 3, 3}, {"LCD_Standard", 6, 6, 6}};
  for (const Kind& kind : kinds) {
    wxArrayString inis;
    wxDir::GetAllFiles(platform::JoinPath(platform::JoinPath(settings, kind.name), "IC"), &inis, "*.ini",
                       wxDIR_FILES);
    for (const wxString& ini : inis) {
      CPinPickerModel picker;
      ASSERT_TRUE(picker.LoadPackages(ini));
      for (const wxString& package : picker.PackageNames()) {
        SCOPED_TRACE((ini + " " + package).ToStdString());
        const std::vector<wxString> pins = picker.GetPackagePins(package);
        const auto inPackage = [&](const wxString& pin) {
          return std::find(pins.begin(), pins.end(), pin) != pins.end();
        };
        const stChipKeyDefaults step = ReadChipKeyDefaults(ini, package, false, kind.stepCells, 0);
        EXPECT_GT(step.count, 0);
        // The step lines in use are the first count cells, limited by the number of cells read.
        std::vector<wxString> used(
            step.cellPins.begin(),
            step.cellPins.begin() + std::min<std::size_t>(step.count, step.cellPins.size()));
        if (kind.name == wxString("General")) {
          const stChipKeyDefaults matrix =
              ReadChipKeyDefaults(ini, package, true, kind.columnCells, kind.rowCells);
          // For General the matrix pins replace the step pins: first the columns, then the row
          // cells after the column cells, leaving out the VSS row.
          used.clear();
          for (int j = 0; j < matrix.columnPins; ++j) used.push_back(matrix.cellPins[j]);
          for (int k = 0; k < matrix.rowPins - (matrix.rowVss ? 1 : 0); ++k)
            used.push_back(matrix.cellPins[kind.columnCells + k]);
          if (matrix.ledEnabled) {
            EXPECT_TRUE(inPackage(matrix.ledPin)) << matrix.ledPin;
          }
        }
        // Sorting puts equal pins side by side, so adjacent_find finds any pin used twice.
        std::vector<wxString> sorted = used;
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end());
        for (const wxString& pin : used) EXPECT_TRUE(inPackage(pin)) << "'" << pin << "'";
        if (step.ledEnabled) {
          EXPECT_TRUE(inPackage(step.ledPin)) << step.ledPin;
          // The step LED pin must be in the package and on no line in use; for General, those are
          // the matrix's lines.
          EXPECT_EQ(std::find(used.begin(), used.end(), step.ledPin), used.end());
        }
      }
    }
  }
}
