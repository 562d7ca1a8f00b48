// One pin, one part: on every installed chip and package of every remote
// kind, with each IR driver, crystal, LCD driver type, SEG wiring and REM
// pin, a pin the key page offers to a key line or to the LED (backlight) is
// one on which the circuit diagram draws nothing else. The diagram's labels
// are computed as its export computes them (diagram/ChipPins.h); what the key
// page offers, as the page computes it (the picker after its refresh, the
// LED choices, the REM list).
#include "core/PinParts.h"
#include "core/AppContext.h"
#include "core/ChipDefinition.h"
#include "core/ChipRules.h"
#include "core/DocManage.h"
#include "core/PinParts.h"
#include "core/ProjectKinds.h"
#include "diagram/ChipPins.h"
#include "keys/KeyChipDefaults.h"
#include "keys/KeyConfigModel.h"
#include "keys/PinRules.h"
#include "platform/Paths.h"
#include "platform/Profile.h"
#include "LcdDefines.h"
#include "ProgramState.h"
#include "TempDir.h"
#include "WxStringPrint.h"

#include <gtest/gtest.h>
#include <wx/dir.h>
#include <wx/filename.h>

#include <set>

namespace {

using Pins = std::vector<wxString>;

// One set-up of a project's pins.
struct stSetup {
  int kind = kRemoteGeneral;
  wxString mcu, package;
  bool remdrv = true;
  bool crystal = false;
  bool rType = false;
  bool segsWired = false;
  wxString remPin;
};

std::string Describe(const stSetup& s) {
  return wxString::Format("kind %d %s %s remdrv %d crystal %d R type %d SEGs %d REM '%s'", s.kind, s.mcu,
                          s.package, s.remdrv, s.crystal, s.rType, s.segsWired, s.remPin)
      .ToStdString();
}

class OnePinOnePart : public ::testing::Test {
 protected:
  void SetUp() override {
    state.App().BuildInstallPaths(platform::JoinPath(OLV_SOURCE_DIR, "install"));
    state.App().currentLangSection = state.App().defaultLangSection = "1252";
  }

  static wxString ChipFile(int kind, const wxString& mcu, const char* extension) {
    return platform::JoinPath(g_App.GetIcFolder(kind), mcu + extension);
  }

  // The MCUs of a kind's chip folder.
  static Pins Chips(int kind) {
    wxArrayString files;
    wxDir::GetAllFiles(g_App.GetIcFolder(kind), &files, "*.afg", wxDIR_FILES);
    files.Sort();
    Pins mcus;
    for (const wxString& file : files) mcus.push_back(wxFileName(file).GetName());
    return mcus;
  }

  static const CChipInfo* Chip(int kind, const wxString& mcu) {
    CChipInfo* chip = nullptr;
    g_ChipList.GetChip(FrameworkKindOf(kind), mcu, chip, ChipFile(kind, mcu, ".afg"));
    return chip;
  }

  // The document of a set-up: the LCD (its SEG lines the package's, wired
  // or not), the other settings, the driver, the touch keys in use.
  void FillDocument(const stSetup& s) {
    CDocManage& doc = state.Doc();
    doc.RemoteType = s.kind;
    doc.McuName = s.mcu;
    doc.PackageName = s.package;
    doc.RemDrv = s.remdrv ? 1 : 0;
    doc.RemPinText = s.remPin;
    doc.OtherSettings.SubOscillator = s.crystal ? 1 : 0;
    doc.OtherSettings.LcdRType = s.rType ? 1 : 0;
    doc.CrystalOption = s.crystal ? 1 : 0;
    doc.SegMap.clear();
    doc.UsedPins.clear();
    doc.LcdComCount = IsLcdRemote(s.kind) ? 4 : 0;
    const Pins segs = SplitPinList(
        platform::ReadProfileString(ChipFile(s.kind, s.mcu, ".ini"), "LCD", s.package + "_SEG", ""));
    doc.LcdSegCount = segs.empty() ? 0 : static_cast<int>(segs.size()) - 1;
    for (std::size_t j = 1; s.segsWired && j < segs.size(); ++j) {
      doc.SegMap[wxString::Format("SEG%d", static_cast<int>(j) - 1)] = segs[j];
      doc.UsedPins.push_back(segs[j]);
    }
    for (int key = 0; key < 8; ++key) doc.TouchKey[key] = key % 3 != 2;  // keys 3 and 6 not in use
  }

  // The diagram's labels on a pin, as the export plans the chip's marks.
  static std::set<wxString> DiagramLabels(const CPackage& package, const CDocManage& doc,
                                          const diagram::stKeyPorts& keys, const wxString& ledPin, int pin) {
    diagram::stFunctionPinInput input;
    input.lcdMode = doc.RemoteType;
    input.mcu = doc.GetMcuName();
    input.lcdPins = doc.SegMap;
    input.comCount = doc.LcdComCount;
    input.segCount = doc.LcdSegCount;
    input.irOutputPin = doc.RemPinText;
    input.lcdRType = doc.OtherSettings.LcdRType != 0;
    input.crystal = doc.OtherSettings.SubOscillator == 1;
    input.ledOn = !ledPin.empty();
    input.ledPin = ledPin;
    std::set<wxString> labels;
    for (const diagram::stPinMark& mark :
         diagram::PlanChipMarks(package, doc.RemDrv == 1, diagram::KeyPinLabels(package, keys),
                                diagram::FindFunctionPins(package, input)))
      if (mark.pin == pin && !mark.label.empty()) labels.insert(mark.label);
    return labels;
  }

  // The touch chip's keys in use, as its key set-up hands them to the diagram.
  static diagram::stKeyPorts TouchPorts(const CDocManage& doc) {
    diagram::stKeyPorts ports;
    ports.touch = true;
    for (int key = 0; key < 8; ++key)
      if (doc.TouchKey[key]) ports.ports.push_back(wxString::Format("KEY%d", key + 1));
    ports.touchKeys = static_cast<int>(ports.ports.size());
    return ports;
  }

  // Every pin offered to a key line carries only its key line's label, and
  // every LED choice only the LED's name.
  void CheckSetup(const stSetup& s, int& checkedPins) {
    FillDocument(s);
    const CDocManage& doc = state.Doc();
    const CChipInfo* chip = Chip(s.kind, s.mcu);
    ASSERT_TRUE(chip) << Describe(s);
    const CPackage* package = chip->FindPackage(s.package);
    ASSERT_TRUE(package) << Describe(s);
    const bool touch = IsTouchChip(s.mcu);

    CPinPickerModel picker;
    const wxString ini = ChipFile(s.kind, s.mcu, ".ini");
    ASSERT_TRUE(picker.LoadPins(ini) && picker.LoadPackages(ini)) << Describe(s);
    CKeyLineSet lines;
    lines.Setup(kKeypadStep, KeyLineLimit(false, s.kind, kKeypadStep));
    CKeyPinRules rules(lines, picker);
    rules.HoldPins(DocHeldPins(doc));
    rules.RefreshPinAvailability(s.package);
    const Pins packagePins = picker.GetPackagePins(s.package);

    for (const wxString& pin : packagePins) {
      if (touch || !picker.IsFree(pin)) continue;
      diagram::stKeyPorts keys;
      keys.ports = {pin};
      keys.directLines = 1;
      const int index = diagram::FindPinWithPart(*package, pin);
      ASSERT_GE(index, 0) << pin << " " << Describe(s);
      EXPECT_EQ(DiagramLabels(*package, doc, keys, wxString(), index), std::set<wxString>{"KEY0"})
          << "key line on " << pin << ": " << Describe(s);
      ++checkedPins;
    }
    const diagram::stKeyPorts noKeys = touch ? TouchPorts(doc) : diagram::stKeyPorts();
    for (const wxString& pin : LedPinChoices(packagePins, {}, false, rules.Held())) {
      const int index = diagram::FindPinWithPart(*package, pin);
      ASSERT_GE(index, 0) << pin << " " << Describe(s);
      EXPECT_EQ(DiagramLabels(*package, doc, noKeys, pin, index),
                std::set<wxString>{LedPartName(doc.RemoteType)})
          << "LED on " << pin << ": " << Describe(s);
      ++checkedPins;
    }
  }

  // The REM pins an LCD standard remote's key page offers with nothing on the keys.
  Pins OfferedRemPins(const stSetup& s) {
    FillDocument(s);
    const wxString folder = g_App.GetProtocolFolder(FrameworkKindOf(s.kind));
    return PlanRemPinList(state.Doc(), folder, {}, wxString(), true, DocHeldPins(state.Doc())).offered;
  }

  testsupport::ProgramState state;
};

TEST_F(OnePinOnePart, EveryPinOfferedToAKeyOrTheLedCarriesNoOtherPartInTheDiagram) {
  int setups = 0, checkedPins = 0;
  for (int kind : {kRemoteGeneral, kRemoteLcdSimple, kRemoteLcdStandard}) {
    const Pins chips = Chips(kind);
    ASSERT_FALSE(chips.empty()) << kind;
    for (const wxString& mcu : chips) {
      const CChipInfo* chip = Chip(kind, mcu);
      ASSERT_TRUE(chip) << mcu;
      for (const auto& package : chip->packages) {
        stSetup s;
        s.kind = kind;
        s.mcu = mcu;
        s.package = package->name;
        const bool lcd = IsLcdRemote(kind);
        for (bool remdrv : {true, false}) {
          s.remdrv = remdrv;
          for (bool crystal : lcd ? std::vector<bool>{false, true} : std::vector<bool>{false}) {
            s.crystal = crystal;
            for (bool rType : lcd ? std::vector<bool>{false, true} : std::vector<bool>{false}) {
              s.rType = rType;
              for (bool wired : lcd ? std::vector<bool>{false, true} : std::vector<bool>{false}) {
                s.segsWired = wired;
                s.remPin.clear();
                Pins rems = {wxString()};
                if (IsLcdStandardRemote(kind) && ChipOffersRemPin(mcu)) rems = OfferedRemPins(s);
                for (const wxString& rem : rems) {
                  s.remPin = rem;
                  ASSERT_NO_FATAL_FAILURE(CheckSetup(s, checkedPins));
                  ++setups;
                }
              }
            }
          }
        }
      }
    }
  }
  // Every kind's chips were walked, with pins offered in each.
  EXPECT_GT(setups, 200);
  EXPECT_GT(checkedPins, 10000);
}

// What the key page holds back on two chips, named as its notices name them.
TEST_F(OnePinOnePart, HeldPinsOfTheLcdChipsAndTheirParts) {
  stSetup s;
  s.kind = kRemoteLcdStandard;
  s.mcu = "QK37A170";
  s.package = "44 LQFP";
  s.remdrv = false;
  s.crystal = true;
  s.remPin = "PB3";
  FillDocument(s);
  const std::vector<stPinPart> held = DocHeldPins(state.Doc());
  const auto holder = [&](const char* pin) {
    const stPinPart* part = FindPinPart(held, pin);
    return part ? DescribePinPart(*part) : wxString("free");
  };
  EXPECT_EQ(holder("PB3"), "the IR output REM");
  EXPECT_EQ(holder("PB4"), "the crystal XT1");
  EXPECT_EQ(holder("PB5"), "the crystal XT2");
  EXPECT_EQ(holder("PC0"), "the LCD driver C1");
  EXPECT_EQ(holder("PC2"), "the LCD driver V1");
  EXPECT_EQ(holder("PB7"), "the LCD driver VLCD");
  EXPECT_EQ(holder("PC3"), "the LCD line COM0");
  EXPECT_EQ(holder("PC7"), "free") << "a SEG line not wired";
  EXPECT_EQ(holder("PA0"), "free");

  // The R type leaves the bias pins to the keys; a wired SEG line holds its pin.
  s.rType = true;
  s.segsWired = true;
  FillDocument(s);
  const std::vector<stPinPart> rType = DocHeldPins(state.Doc());
  for (const char* pin : {"PC0", "PC1", "PC2", "PB6", "PB7"}) EXPECT_FALSE(FindPinPart(rType, pin)) << pin;
  ASSERT_TRUE(FindPinPart(rType, "PC7"));
  EXPECT_EQ(DescribePinPart(*FindPinPart(rType, "PC7")), "the LCD line SEG0");

  // The touch chip's LCD: the touch keys in use hold their pins, the others are free.
  s = {};
  s.kind = kRemoteLcdSimple;
  s.mcu = "QK37B0640";
  s.package = "32 QFN";
  s.segsWired = true;
  FillDocument(s);
  const std::vector<stPinPart> touch = DocHeldPins(state.Doc());
  EXPECT_EQ(DescribePinPart(*FindPinPart(touch, "PA0")), "touch key KEY1");
  EXPECT_FALSE(FindPinPart(touch, "PA2")) << "touch key 3 is not in use";
  EXPECT_EQ(DescribePinPart(*FindPinPart(touch, "PC2")), "the LCD line COM2");
  EXPECT_EQ(DescribePinPart(*FindPinPart(touch, "PB7")), "the LCD line SEG6");
  EXPECT_EQ(DescribePinPart(*FindPinPart(touch, "PB2")), "the IR output REMDRV");
}

// One LCD drive type everywhere: the chip model gives a chip the C type (its framework header's
// LCDC0_C_TYPE) when it has the charge pump's C1, C2 and V1 pins; the diagram draws the pump's
// pins, and the key page holds them, exactly on a standard remote with the C type chosen, on such
// a chip; every other remote drives the R type, whose setting every LCD chip's header has.
TEST_F(OnePinOnePart, TheLcdDriveTypeIsOneAndTheSameEverywhere) {
  for (int kind : {kRemoteLcdSimple, kRemoteLcdStandard}) {
    for (const wxString& mcu : Chips(kind)) {
      const wxString framework = platform::JoinPath(
          g_App.GetProtocolFolder(FrameworkKindOf(kind)),
          wxString::Format("Custom/%s_V1.0/%s/USER_DEF/%s.h",
                           kind == kRemoteLcdStandard ? "IR_FrameWork_LCD_STD" : "IR_FrameWork_LCD_LITE", mcu,
                           mcu));
      const testsupport::DefineMap header = testsupport::DefinesOfText(testsupport::ReadBytes(framework));
      EXPECT_TRUE(header.count("LCDC0_R_TYPE") && header.count("LCDC1_R_TYPE")) << framework;
      const bool chargePump = header.count("LCDC0_C_TYPE") != 0;
      const CChipInfo* chip = Chip(kind, mcu);
      ASSERT_TRUE(chip) << mcu;
      for (const auto& package : chip->packages) {
        for (bool rType : {false, true}) {
          stSetup s;
          s.kind = kind;
          s.mcu = mcu;
          s.package = package->name;
          s.rType = rType;
          FillDocument(s);
          const bool drawn = IsLcdStandardRemote(kind) && !rType;
          std::vector<wxString> pump;
          for (const stPinPart& part : ProjectPinParts(state.Doc()))
            if (part.kind == PinPartKind::kLcdDriver) pump.push_back(part.pin);
          EXPECT_EQ(!pump.empty(), drawn && chargePump) << Describe(s);
          // A chip whose standard remote offers the C type has the pump.
          if (IsLcdStandardRemote(kind)) {
            EXPECT_TRUE(chargePump) << Describe(s);
          }
          const std::vector<stPinPart> held = DocHeldPins(state.Doc());
          for (const wxString& pin : pump)
            EXPECT_TRUE(FindPinPart(held, pin)) << pin << " held: " << Describe(s);
          for (const wxString& pin : ReadChipRules(mcu).lcdPins)
            EXPECT_EQ(FindPinPart(held, pin) != nullptr, drawn) << pin << ": " << Describe(s);
        }
      }
    }
  }
}

}  // namespace
