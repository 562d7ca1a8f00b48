// The LCD examples end to end (maker brand): each opened in the main window,
// walked forward with Next through the air carrier, air data format, other
// settings, LCD configuration and key pages (each page checks and generates;
// the standard remote goes back from the LCD page to the data format page and
// on again), and output. The firmware folder equals the example's golden tree
// under tests/fixtures/output; no file holds a "$"; the standard remote's
// option file is its package's, under the name Remote.prj gives it, which its
// first line says. Every macro the pages put into the table is
// read by a template the flow expands, and every token of those templates
// names a macro of the table, but for the ones read only behind a switch that
// is off. An air template that cannot be read stops the data format page with
// its message: nothing is output and the project file stays as it was.
#include "aircon/pages/AirconPages.h"
#include "core/AppContext.h"
#include "core/DocManage.h"
#include "core/LangText.h"
#include "core/UserIni.h"
#include "keys/pages/KeyConfigDlg.h"
#include "keys/pages/KeysPages.h"
#include "lcd/pages/LcdPages.h"
#include "platform/Format.h"
#include "platform/Paths.h"
#include "platform/Profile.h"
#include "platform/TextFile.h"
#include "ui/shell/OlvantaDlg.h"
#include "FlowWalker.h"
#include "Golden.h"
#include "MakerPageTestBase.h"
#include "RealInput.h"
#include "UiEvents.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <regex>
#include <set>

namespace fs = std::filesystem;
using testsupport::ReadBytes;

namespace {

constexpr int kBackId = 1006;  // the Previous button of every page of a flow

struct stLcdExample {
  const char* name;
  const char* kindPrefix;  // of the templates: "sim" or "sta"
  const char* keyTemplate;
  const char* option;  // the package's option file of an LCD standard framework, or null
};
const stLcdExample kExamples[] = {
    {"LCD_Simple_Remote", "sim", "LCD_Key.temp", nullptr},
    {"LCD_Standard_Remote", "sta", "STD_LCD_Key.temp",
     "LCD_Standard/Protocols/Custom/IR_FrameWork_LCD_STD_V1.0/QK52A150/USER_DEF/"
     "IR_FrameWork_LCD_STD_QK52A150_52 LQFP.OPT"},
};

std::set<std::string> FileNames(const fs::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : fs::recursive_directory_iterator(folder))
    if (entry.is_regular_file()) names.insert(fs::relative(entry.path(), folder).generic_string());
  return names;
}

// The macro names a template's tokens read: "$NAME$" and "$GetRegName("NAME")$".
std::set<std::string> TemplateNames(const std::string& text) {
  std::set<std::string> names;
  static const std::regex token(R"re(\$(?:GetRegName\("([^"]+)"\)|([A-Za-z_][A-Za-z0-9_~]*))\$)re");
  for (auto it = std::sregex_iterator(text.begin(), text.end(), token); it != std::sregex_iterator(); ++it)
    names.insert((*it)[1].matched ? (*it)[1].str() : (*it)[2].str());
  return names;
}

class OutputLcdExamplesTest : public testsupport::MakerPageTestBase,
                              public ::testing::WithParamInterface<stLcdExample> {
 protected:
  void SetUp() override {
    MakerPageTestBase::SetUp();
    if (!IsSkipped()) DisarmKeyPageGuide();
  }

  // The example's copy opened in the main window; body runs on its first page.
  void WithExample(const stLcdExample& example, const std::function<void()>& body) {
    const wxString source = platform::JoinPath(
        platform::JoinPath(OLV_SOURCE_DIR, "install/Example/LCD type remote controller"), example.name);
    const wxString folder = work.File(example.name);
    fs::copy(platform::ToFsPath(source), platform::ToFsPath(folder), fs::copy_options::recursive);
    project = platform::JoinPath(folder, wxString(example.name) + ".ovirprj");
    RunMainWindow(
        [&] {
          ASSERT_EQ(dialog->OpenProjectFile(project), 2);
          ASSERT_TRUE(recorder.boxes.empty()) << recorder.boxes.front().text;
          ASSERT_EQ(dialog->GetCurrentPage(), dialog->FindPage(kAirModulationId));
          body();
        },
        ExpressionLibrary::kBuilt);
  }

  // The current page's Previous or Next button clicked; the page it leads to.
  void Back(int expectedPage) {
    wxWindow* page = dialog->GetCurrentPage();
    ASSERT_TRUE(testsupport::RealClick(page->FindWindow(kBackId)));
    testsupport::PumpEvents();
    ASSERT_TRUE(recorder.boxes.empty()) << recorder.boxes.front().text;
    ASSERT_EQ(dialog->GetCurrentPage(), dialog->FindPage(expectedPage))
        << COlvantaDlg::PageClassName(page) << " did not lead on";
  }

  void WalkToKeyPage(bool backFromLcdPage) {
    testsupport::CFlowWalker walker(*dialog, recorder);
    ASSERT_NO_FATAL_FAILURE(walker.WalkTo(kLcdConfigId));
    if (backFromLcdPage) {
      // The air header expanded again with the later pages' macros in the table.
      ASSERT_NO_FATAL_FAILURE(Back(kOtherPageId));
      ASSERT_NO_FATAL_FAILURE(Back(kAirDataFormatId));
      ASSERT_NO_FATAL_FAILURE(walker.WalkTo(kLcdConfigId));
    }
    ASSERT_NO_FATAL_FAILURE(walker.WalkTo(kKeyConfigId));
  }

  wxWindow* OutputButton() const {
    return dialog->FindPage(kKeyConfigId)->FindWindow(CKeyConfigDlg::kOutputId);
  }
};

TEST_P(OutputLcdExamplesTest, TheFirmwareFolderIsTheGoldenTree) {
  const stLcdExample& example = GetParam();
  WithExample(example, [&] {
    ASSERT_NO_FATAL_FAILURE(WalkToKeyPage(example.option != nullptr));
    recorder.answers.push_back(platform::kIdCancel);
    Press(OutputButton());
    const wxString output = g_DocManage.GetOutputFolder();
    ASSERT_EQ(recorder.boxes.size(), 1u);
    EXPECT_EQ(recorder.boxes[0].text,
              platform::FormatChecked(GetLangText("IDS_BUILD_OK"), {platform::FormatArg(output)}));
    EXPECT_EQ(g_DocManage.Modified, 0);

    const fs::path folder = platform::ToFsPath(output);
    const fs::path golden = fs::path(OLV_SOURCE_DIR) / "tests/fixtures/output" / example.name;
    EXPECT_EQ(folder.filename().string().rfind(std::string(example.name) + "_", 0), 0u) << folder;
    EXPECT_TRUE(testsupport::MatchesGoldenTree(folder, golden));
    for (const std::string& name : FileNames(folder))
      EXPECT_EQ(ReadBytes(platform::FromFsPath(folder / name)).find('$'), std::string::npos) << name;
    if (example.option) {
      const fs::path option = fs::path(OLV_SOURCE_DIR) / "install/RemoteControlSetting" / example.option;
      EXPECT_EQ(ReadBytes(platform::FromFsPath(folder / "IR_FrameWork_LCD_STD_QK52A150.OPT")),
                ReadBytes(platform::FromFsPath(option)));
      // Remote.prj names the file, whose first line names it as the folder does.
      const std::string named =
          platform::ReadProfileString(platform::FromFsPath(folder / "Remote.prj"), "Project", "Options", "")
              .ToStdString();
      EXPECT_EQ(named, "IR_FrameWork_LCD_STD_QK52A150.OPT");
      const std::string options = ReadBytes(platform::FromFsPath(folder / named));
      const std::string firstLine = options.substr(0, options.find_first_of("\r\n"));
      EXPECT_EQ(firstLine.rfind("; " + named + ": ", 0), 0u) << firstLine;
      EXPECT_NE(firstLine.find("52 LQFP package"), std::string::npos) << firstLine;
    }
  });
}

// The templates the flow expands and the macro table they are expanded with.
TEST_P(OutputLcdExamplesTest, EveryMacroIsReadAndEveryTokenResolves) {
  const stLcdExample& example = GetParam();
  WithExample(example, [&] {
    ASSERT_NO_FATAL_FAILURE(WalkToKeyPage(false));
    recorder.answers.push_back(platform::kIdCancel);
    Press(OutputButton());
    ASSERT_EQ(recorder.boxes.size(), 1u);

    std::set<std::string> read;
    const wxString templates = g_App.templateFolder;
    for (const std::string& name :
         {std::string(example.kindPrefix) + "_AirData.temp", std::string("AirFuncData.temp"),
          "air_" + std::string(example.kindPrefix) + "_AirDisplay.temp",
          std::string(example.kindPrefix[1] == 'i' ? "LcdSim" : "LcdSta") + "_LcdDisplay.temp",
          std::string(example.keyTemplate)}) {
      const std::string text = ReadBytes(platform::JoinPath(templates, name));
      ASSERT_FALSE(text.empty()) << name;
      const std::set<std::string> names = TemplateNames(text);
      read.insert(names.begin(), names.end());
    }
    // Read behind a switch: the connect code, the backlight's pin, the voltage
    // detection (its levels' voltages are typed only while it is on).
    const auto on = [](const char* macro) { return g_MacroMap.count(macro) && g_MacroMap[macro] == "1"; };
    std::map<std::string, bool> guarded = {
        {"FIRST_FRAME_BYTES", on("AIR_CONNECT_CODE")},
        {"AIR_CONNECT_TIME", on("AIR_CONNECT_CODE")},
        {"FIRST_FRAME_BYTES_GROUP2", on("AIR_CONNECT_CODE") && on("IR_DOUBLE_GROUP_MODE")},
        {"P_BACKLIGHT", on("FUNC_BACKLIGHT")},
        {"P_BACKLIGHT_C", on("FUNC_BACKLIGHT")}};
    for (int level = 0; level < 4; ++level)
      guarded["BAT_LEVEL" + std::to_string(level) + "_VOLT"] = on("BAT_DETECT_ON");
    // The template writer puts a name it does not find into the table with an
    // empty text, and reads an empty text as "0"; a value list's description
    // it takes as it stands (a function without values has none).
    for (const std::string& name : read) {
      const auto switched = guarded.find(name);
      const bool expected = switched == guarded.end() || switched->second;
      const bool description = name.size() > 13 && name.compare(name.size() - 13, 13, "_~DESCRIPTION") == 0;
      const bool resolved = g_MacroMap.count(name) && (description || !g_MacroMap[name].empty());
      EXPECT_EQ(resolved, expected) << "$" << name << "$";
    }
    // Each function piece is read through the line the page adds for it; a
    // kind without a feature gets a line end in its place.
    static const std::regex piece("UDFunc_Config[0-9]+");
    for (const auto& [name, text] : g_MacroMap) {
      const std::string macro = name.utf8_string();
      if (text == "\r\n" || std::regex_match(macro, piece)) continue;
      EXPECT_TRUE(read.count(macro)) << macro << " is read by no template";
    }
  });
}

INSTANTIATE_TEST_SUITE_P(Lcd, OutputLcdExamplesTest, ::testing::ValuesIn(kExamples),
                         [](const ::testing::TestParamInfo<stLcdExample>& info) {
                           return std::string(info.param.name);
                         });

class OutputLcdFailureTest : public OutputLcdExamplesTest {};

#ifndef _WIN32
// The air header's template a link to nothing: the data format page says so
// and keeps the user; the key page cannot be reached, nothing is saved.
TEST_F(OutputLcdFailureTest, AnUnreadableAirTemplateStopsTheDataFormatPage) {
  const wxString templates = work.File("Template");
  fs::copy(platform::ToFsPath(g_App.templateFolder), platform::ToFsPath(templates),
           fs::copy_options::recursive);
  const wxString broken = platform::JoinPath(templates, "sta_AirData.temp");
  fs::remove(platform::ToFsPath(broken));
  fs::create_symlink("/nonexistent/olvanta-test", platform::ToFsPath(broken));
  WithExample(kExamples[1], [&] {
    state.App().templateFolder = templates;
    const std::string before = ReadBytes(project);
    testsupport::CFlowWalker walker(*dialog, recorder);
    ASSERT_NO_FATAL_FAILURE(walker.WalkTo(kAirDataFormatId));
    wxWindow* page = dialog->GetCurrentPage();
    EXPECT_FALSE(walker.PressNext());
    EXPECT_EQ(dialog->GetCurrentPage(), page);
    ASSERT_EQ(recorder.boxes.size(), 1u);
    EXPECT_TRUE(recorder.boxes[0].text.Contains("sta_AirData.temp")) << recorder.boxes[0].text;
    EXPECT_TRUE(recorder.boxes[0].text.Contains("AirData.h")) << recorder.boxes[0].text;

    // A jump to the key page stops at the data format page again.
    recorder.boxes.clear();
    const int last = dialog->GetNavBar().GetItemCount() - 1;
    testsupport::Click(dialog->GetClientWindow(),
                       dialog->GetNavBar().GetItemRect(last).GetPosition() + wxSize(30, 20));
    testsupport::PumpEvents();
    EXPECT_EQ(dialog->GetCurrentPage(), page);
    for (const auto& box : recorder.boxes)
      EXPECT_FALSE(box.text.Contains(GetLangText("IDS_BUILD_OK").BeforeFirst('%'))) << box.text;
    EXPECT_TRUE(g_DocManage.GetOutputFolder().empty());
    EXPECT_EQ(ReadBytes(project), before);
  });
}
#endif

// The message after a successful output, as the user sees it over the key page.
TEST_F(OutputLcdFailureTest, BuildOkScreenshot) {
  WithExample(kExamples[1], [&] {
    ASSERT_NO_FATAL_FAILURE(WalkToKeyPage(false));
    EXPECT_FALSE(ScreenshotWithMessageBox("lcd_flow_build_ok.png", [&] { Press(OutputButton()); }).empty());
  });
}

}  // namespace
