// An LCD remote's page settings reach its firmware (maker brand): the
// standard LCD example's project with other choices made (the data format
// page's codes of the Cool and Heat modes, 6 and 7, a 12-hour clock on the
// temperature's digits, the R-type LCD driver), opened in the main window,
// walked forward through its flow and output; the output folder then built for
// the host and run from power-on (HostBuild.h, LcdRun.h) beside the example's
// own golden folder. The Mode key sends the codes the page gives, not the
// places of the values; the clock shows 12 hours; the LCD controller drives the R type.
#include "core/DocManage.h"
#include "core/ProjectFile.h"
#include "core/UserIni.h"
#include "keys/pages/KeyConfigDlg.h"
#include "platform/Paths.h"
#include "platform/TextFile.h"
#include "ui/shell/OlvantaDlg.h"
#include "ui/shell/ShellHooks.h"
#include "FlowWalker.h"
#include "HostBuild.h"
#include "LcdRun.h"
#include "MakerPageTestBase.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

namespace fs = std::filesystem;

namespace {

constexpr double kMs = 1000;
constexpr char kExample[] = "LCD_Standard_Remote";

// A folder built for the host and loaded, run from power-on.
struct stHostFolder {
  explicit stHostFolder(const std::string& path, const std::string& work)
      : build(fw::BuildForHost(path, work)), folder(fw::ReadLcdFolder(path)) {}
  fw::stHostBuild build;
  fw::stLcdFolder folder;
};

class LcdPageSettingsTest : public testsupport::MakerPageTestBase {
 protected:
  void SetUp() override {
    MakerPageTestBase::SetUp();
    if (!IsSkipped()) DisarmKeyPageGuide();
  }

  // The example's copy with the project file changed, walked to the key page
  // and output; the output folder.
  std::string Output(const std::function<void(const CProjectFile&)>& change) {
    const fs::path source =
        fs::path(OLV_SOURCE_DIR) / "install/Example/LCD type remote controller" / kExample;
    const fs::path folder = fs::path(work.Path().ToStdString()) / kExample;
    fs::copy(source, folder, fs::copy_options::recursive);
    project = platform::FromFsPath(folder / (std::string(kExample) + ".ovirprj"));
    change(CProjectFile(project));
    std::string output;
    RunMainWindow(
        [&] {
          ASSERT_EQ(dialog->OpenProjectFile(project), 2);
          ASSERT_TRUE(recorder.boxes.empty()) << recorder.boxes.front().text;
          ASSERT_NO_FATAL_FAILURE(testsupport::CFlowWalker(*dialog, recorder).WalkTo(kKeyConfigId));
          recorder.answers.push_back(platform::kIdCancel);
          Press(dialog->FindPage(kKeyConfigId)->FindWindow(CKeyConfigDlg::kOutputId));
          output = g_DocManage.GetOutputFolder().ToStdString();
        },
        ExpressionLibrary::kBuilt);
    return output;
  }

  // The folder built and run: power on, then the Mode key clicked `clicks`
  // times; each frame's mode field after power-on.
  std::vector<long> ModeCodes(stHostFolder& built, int clicks) {
    fw::CHostFirmware firmware(built.build.library, built.folder.chip);
    fw::CLcdRun run(firmware, built.folder);
    const int power = built.folder.KeysRunning("OFF_CLICK", "FUNC_POWER_ON").front();
    const int mode = built.folder.KeysRunning("ON_CLICK", "FUNC_MODE_NEXT").front();
    run.RunFor(1000 * kMs);
    for (int click = 0; click <= clicks; ++click) {
      run.Press(click == 0 ? power : mode);
      run.RunFor(30 * kMs);
      run.Release(click == 0 ? power : mode);
      run.RunFor(1000 * kMs);
    }
    EXPECT_TRUE(run.Simulator().Diagnostics().empty()) << run.Simulator().Diagnostics().front().text;
    std::vector<long> codes;
    for (const fw::stIrFrame& frame : run.IrFrames())
      for (const fw::stDecodedFrame& decoded : fw::DecodeFrames(frame, built.folder)) {
        EXPECT_EQ(decoded.problem, "");
        for (const fw::stDecodedField& field : decoded.fields)
          if (field.name == "AC_MODE") codes.push_back(field.value);
      }
    return codes;
  }
};

TEST_F(LcdPageSettingsTest, TheModeCodesTheClockAndTheLcdTypeReachTheFirmware) {
  const std::string output = Output([](const CProjectFile& file) {
    // The mode's values as the data format page keeps them: code, name key.
    file.WriteText("Func1", "Data1", "6,IDS_AIR_MODE_COOL");
    file.WriteText("Func1", "Data4", "7,IDS_AIR_MODE_HEAT");
    // The other settings: the clock in 12 hours on the temperature's digits, the R-type driver.
    file.WriteText("Custom", "CLOCK_12HOUR", "1");
    file.WriteText("Custom", "CLOCK_SHARE_SEGMENT", "1");
    file.WriteText("Custom", "LCD_R_TYPE", "1");
  });
  ASSERT_FALSE(output.empty());

  stHostFolder made(output, work.File("made").ToStdString());
  ASSERT_TRUE(made.build.ok) << made.build.log;
  EXPECT_EQ(made.folder.keyHeader.at("MODE_VALUES"), "\"0:Auto,6:Cool,2:Dry,3:Fan,7:Heat\"");
  stHostFolder example(std::string(OLV_SOURCE_DIR) + "/tests/fixtures/output/" + kExample,
                       work.File("example").ToStdString());
  ASSERT_TRUE(example.build.ok) << example.build.log;
  // Power on in Auto, then Cool, Dry, Fan, Heat and Auto again.
  EXPECT_EQ(ModeCodes(example, 5), (std::vector<long>{0, 1, 2, 3, 4, 0}));
  EXPECT_EQ(ModeCodes(made, 5), (std::vector<long>{0, 6, 2, 3, 7, 0}));

  fw::CHostFirmware firmware(made.build.library, made.folder.chip);
  fw::CLcdRun run(firmware, made.folder);
  run.RunFor(1500 * kMs);
  // Power off at 0:00: the clock on the temperature's digits, in 12 hours.
  EXPECT_EQ(run.DigitShown("NUMBER_TEMP_TENS", run.Now()), 1);
  EXPECT_EQ(run.DigitShown("NUMBER_TEMP_UNITS", run.Now()), 2);
  // The R type, as the LCD block of the chip's layout sets it (LCDRT in LCDC1).
  EXPECT_EQ(run.Simulator().LcdDrive(), 'R');
  EXPECT_EQ(run.Simulator().Register("LCDC0"), 0xA9);
  EXPECT_EQ(run.Simulator().Register("LCDC1"), 0x04);
  EXPECT_TRUE(run.Simulator().Diagnostics().empty());
}

}  // namespace
