// LCD remotes on every chip and package of both LCD kinds (maker brand), each
// with its own set-up (tests/keys/lcd_flow_projects.py spreads them: sending
// schemes with and without the connect code and a second group, user-defined
// and pure-data functions, step keypads with and without their VSS line,
// matrices, the touch chip's touch keys with their thresholds, press-and-hold
// and two-key actions, a backlight, the battery signs with voltage detection,
// the sub-oscillator), and each chip once with no function on a key. Each
// project is opened in the main window, walked forward with Next through
// every page of its flow (each page checks and generates) and output; the
// firmware folder the output made is C that GCC takes without a warning
// (tests/keys/compile_lcd_firmware.py). The touch chip's key page, reached
// so, keeps every touch key within reach at the program's own window size;
// the touch chip's remote is also set up through its key page, and its key
// header read back.
#include "aircon/pages/AirconPages.h"
#include "core/DocManage.h"
#include "core/DocSections.h"
#include "core/LangText.h"
#include "core/UserIni.h"
#include "ui/LUEdit.h"
#include "ui/LUMaskEdit.h"
#include "keys/PinPickerModel.h"
#include "keys/pages/KeyConfigDlg.h"
#include "keys/pages/FuncDlg.h"
#include "keys/pages/KeyButton.h"
#include "keys/pages/KeyDlg.h"
#include "keys/pages/KeyDlgEx.h"
#include "keys/pages/KeySetDlg.h"
#include "keys/pages/KeysPages.h"
#include "lcd/pages/LcdPages.h"
#include "platform/Format.h"
#include "platform/Paths.h"
#include "platform/Profile.h"
#include "platform/TextFile.h"
#include "ui/shell/OlvantaDlg.h"
#include "BuildBrand.h"
#include "FlowWalker.h"
#include "LcdKeyHeader.h"
#include "PageTestBase.h"
#include "MessageRecorder.h"
#include "RealInput.h"
#include "TempDir.h"
#include "TouchPanelInReach.h"
#include "UiEvents.h"
#include "WxStringPrint.h"

#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/dir.h>
#include <wx/filename.h>
#include <wx/textctrl.h>

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <map>
#include <regex>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace {

using testsupport::kBrandFlag;

struct stFlowCase {
  std::string kind;  // the kind's folder: "LCD_Simple" or "LCD_Standard"
  std::string mcu;
  std::string package;
  bool bare = false;  // no function on any key; the touch chip's without a touch key in use
};

void PrintTo(const stFlowCase& flow, std::ostream* out) {
  *out << flow.kind << " " << flow.mcu << " " << flow.package << (flow.bare ? " bare" : "");
}

// Every package of every chip of both LCD kinds, from the kinds' chip files,
// and each chip's first package again bare: its key header then defines no
// key's action (the touch chip's none at all).
std::vector<stFlowCase> FlowCases() {
  std::vector<stFlowCase> cases;
  for (const char* kind : {"LCD_Simple", "LCD_Standard"}) {
    wxArrayString inis;
    wxDir::GetAllFiles(
        platform::JoinPath(OLV_SOURCE_DIR, wxString("install/RemoteControlSetting/") + kind + "/IC"), &inis,
        "*.ini", wxDIR_FILES);
    inis.Sort();
    for (const wxString& ini : inis) {
      CPinPickerModel model;
      model.LoadPackages(ini);
      const std::string mcu = wxFileName(ini).GetName().ToStdString();
      for (const wxString& package : model.PackageNames())
        cases.push_back({kind, mcu, package.ToStdString()});
      if (!model.PackageNames().empty())
        cases.push_back({kind, mcu, model.PackageNames().front().ToStdString(), true});
    }
  }
  return cases;
}

std::string TestName(const stFlowCase& flow) {
  std::string name = (flow.kind == "LCD_Simple" ? "Simple_" : "Standard_") + flow.mcu + "_" + flow.package +
                     (flow.bare ? "_bare" : "");
  for (char& c : name)
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  return name;
}

std::string Quoted(const wxString& text) { return "'" + text.ToStdString() + "'"; }

// Runs a command; its exit status and what it printed (both streams).
int RunCommand(const std::string& command, std::string& output) {
  output.clear();
  FILE* pipe = popen((command + " 2>&1").c_str(), "r");
  if (!pipe) return -1;
  char buffer[4096];
  while (const std::size_t read = fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, read);
  return pclose(pipe);
}

class LcdFlowTest : public testsupport::PageTestBase {
 protected:
  void SetUp() override {
    if (kBrandFlag == 0) GTEST_SKIP() << "the LCD remotes are the maker brand's";
    StartInstalledProgram(kBrandFlag,
                          {[] { RegisterAirconPages(g_DocManage); }, RegisterLcdPages, RegisterKeysPages});
  }

  // The case's project, written into the work folder; its path.
  wxString WriteProject(const stFlowCase& flow) {
    std::string output;
    const int status =
        RunCommand(std::string(OLV_TOOLS_PYTHON) + " " +
                       Quoted(platform::JoinPath(OLV_SOURCE_DIR, "tests/keys/lcd_flow_projects.py")) + " " +
                       flow.kind + " " + flow.mcu + " '" + flow.package + "' " +
                       Quoted(work.File("project")) + (flow.bare ? " bare" : ""),
                   output);
    EXPECT_EQ(status, 0) << output;
    return wxString::FromUTF8(output).Trim();
  }

  // From the page shown, Next on each page of the flow until `page` shows.
  void WalkTo(int page) { ASSERT_NO_FATAL_FAILURE(testsupport::CFlowWalker(*dialog, recorder).WalkTo(page)); }

  // Opened and walked to the key page.
  void WalkToTheKeyPage(const wxString& project) {
    ASSERT_EQ(dialog->OpenProjectFile(project), 2)
        << (recorder.boxes.empty() ? wxString() : recorder.boxes.front().text);
    ASSERT_TRUE(recorder.boxes.empty()) << recorder.boxes.front().text;
    ASSERT_EQ(dialog->GetCurrentPage(), dialog->FindPage(kAirModulationId));
    ASSERT_NO_FATAL_FAILURE(WalkTo(kKeyConfigId));
  }

  testsupport::TempDir work;
  testsupport::CMessageRecorder recorder;
};

class LcdFlowOutputTest : public LcdFlowTest, public ::testing::WithParamInterface<stFlowCase> {
 protected:
  // The key page's keys in use with their actions.
  std::vector<stKeyActions> KeyActions() const {
    IKeyPanel* panel = dynamic_cast<CKeyConfigDlg*>(dialog->FindPage(kKeyConfigId))->GetKeyPanel();
    std::vector<stKeyActions> keys;
    for (const IKeyPanel::stKeyInUse& used : panel->KeysInUse())
      if (CKeyButton* key = panel->ResolveKey(used.reference))
        keys.push_back({used.number, key->GetActionSummary()});
    return keys;
  }

  // Opened, walked to the key page and output; the firmware folder.
  wxString OutputThroughTheFlow(const wxString& project) {
    wxString output;
    RunMainWindow(
        [&] {
          ASSERT_NO_FATAL_FAILURE(WalkToTheKeyPage(project));
          // Time set without a key that sets the clock is asked about first: output all the same.
          const std::vector<int> timeSetKeys = TimeSetKeysLackingTempKeys(KeyActions());
          if (!timeSetKeys.empty()) recorder.answers.push_back(platform::kIdOk);
          recorder.answers.push_back(platform::kIdCancel);
          Press(dialog->FindPage(kKeyConfigId)->FindWindow(CKeyConfigDlg::kOutputId));
          output = g_DocManage.GetOutputFolder();
          ASSERT_EQ(recorder.boxes.size(), timeSetKeys.empty() ? 1u : 2u);
          if (!timeSetKeys.empty()) {
            EXPECT_TRUE(recorder.boxes[0].text.StartsWith(TimeSetNeedsTempNotice(timeSetKeys)));
          }
          ASSERT_EQ(recorder.boxes.back().text,
                    platform::FormatChecked(GetLangText("IDS_BUILD_OK"), {platform::FormatArg(output)}));
        },
        ExpressionLibrary::kBuilt);
    return output;
  }
};

TEST_P(LcdFlowOutputTest, TheOutputCompilesWithoutAWarning) {
  const wxString project = WriteProject(GetParam());
  ASSERT_TRUE(wxFileExists(project)) << project;
  const wxString output = OutputThroughTheFlow(project);
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(wxDirExists(output)) << output;
  std::string problems;
  const int status =
      RunCommand(std::string(OLV_TOOLS_PYTHON) + " " +
                     Quoted(platform::JoinPath(OLV_SOURCE_DIR, "tests/keys/compile_lcd_firmware.py")) + " " +
                     Quoted(OLV_GCC) + " " + Quoted(output),
                 problems);
  EXPECT_EQ(status, 0) << problems;
  if (status != 0) {
    // The folder stays for a look: build/artifacts/lcd_flow/<case>.
    const fs::path kept = fs::path(OLV_BINARY_DIR) / "artifacts" / "lcd_flow" / TestName(GetParam());
    fs::remove_all(kept);
    fs::create_directories(kept.parent_path());
    fs::copy(platform::ToFsPath(output), kept, fs::copy_options::recursive);
  }
}

// The touch chip's LCD remote set up through its key page as a user does:
// touch keys switched on in the touch-key dialog, a threshold typed for each,
// a different function dragged onto each (one with a press-and-hold action),
// and output. The key header switches on exactly those touch keys, keeps
// each one's threshold (32 for the others) and defines the actions of each
// key in use, by its number less one, with its own function's values.
TEST_F(LcdFlowOutputTest, TouchKeysSetOnThePageGoIntoTheKeyHeader) {
  const wxString project = WriteProject({"LCD_Simple", "QK37B0640", "32 QFN", true});
  ASSERT_TRUE(wxFileExists(project)) << project;
  struct stTouchKey {
    int index;
    const char* threshold;
    const char* function;
  };
  const stTouchKey keys[] = {
      {0, "40", "IDS_SWITCH"}, {1, "25", "IDS_TEMP_UP"}, {2, "90", "IDS_MODE"}, {5, "7", "IDS_WIND_SPEED"}};
  std::string header;
  wxString functionList;
  std::map<int, std::vector<wxString>> placed;  // each touch key's six action slots
  RunMainWindow(
      [&] {
        ASSERT_EQ(dialog->OpenProjectFile(project), 2);
        ASSERT_NO_FATAL_FAILURE(WalkTo(kKeyConfigId));
        auto* page = dynamic_cast<CKeyConfigDlg*>(dialog->FindPage(kKeyConfigId));
        ASSERT_TRUE(page && page->IsTouchChip());
        auto* panel = dynamic_cast<CKeySetDlg*>(page->GetKeySetPanel())->KeyPanel();
        ASSERT_TRUE(testsupport::RealClick(page->FindWindow(CKeyConfigDlg::kPressAndHoldId)));
        for (const stTouchKey& key : keys) {
          auto* box = dynamic_cast<wxCheckBox*>(
              page->GetTouchKeyDialog()->FindWindow(CKeyDlg::kFirstCheckId + key.index));
          ASSERT_TRUE(box);
          ASSERT_TRUE(testsupport::RealClick(box, wxPoint(6, box->GetSize().y / 2)));
          ASSERT_TRUE(box->GetValue()) << key.index;
          wxTextCtrl* threshold = panel->GetTouchValueEdit(key.index)->GetEdit()->GetTextCtrl();
          ASSERT_TRUE(testsupport::RealClick(threshold));
          ASSERT_TRUE(testsupport::RealType(threshold, key.threshold));
          int list = 0;
          const int found = page->GetFuncPanel()->FindIndexByName(key.function, list);
          ASSERT_GE(found, 0) << key.function;
          CKeyButton* function = page->GetFuncPanel()->Functions()[static_cast<std::size_t>(found)];
          CKeyButton* touchKey = panel->GetKeyButton(key.index, true);
          const wxPoint from(function->GetClientSize().x / 2, function->GetClientSize().y / 2);
          ASSERT_TRUE(testsupport::WaitUntilPlaced(function));
          const wxPoint to =
              function->ScreenToClient(testsupport::PlacedScreenRect(touchKey).GetPosition() +
                                       wxSize(touchKey->GetSize().x / 2, touchKey->GetSize().y / 2));
          ASSERT_TRUE(testsupport::RealDrag(function, from, to)) << key.function;
          ASSERT_EQ(function->GetAssignedKey(), key.index) << key.function;
          const wxArrayString slots = wxSplit(touchKey->GetActionSummary(), ';', '\0');
          placed[key.index].assign(slots.begin(), slots.end());
          placed[key.index].resize(6);
          // Its click action, and its press-and-hold action where it has one (temperature up).
          EXPECT_EQ(placed[key.index][0], key.function);
          EXPECT_EQ(placed[key.index][2], wxString(key.function) == "IDS_TEMP_UP" ? key.function : "");
        }
        functionList = ProjectFunctionList();
        recorder.answers.push_back(platform::kIdCancel);
        Press(page->FindWindow(CKeyConfigDlg::kOutputId));
        ASSERT_EQ(recorder.boxes.size(), 1u);
        ASSERT_EQ(recorder.boxes[0].text,
                  platform::FormatChecked(GetLangText("IDS_BUILD_OK"),
                                          {platform::FormatArg(g_DocManage.GetOutputFolder())}));
        header = testsupport::ReadBytes(platform::JoinPath(g_DocManage.GetOutputFolder(), "LCD_Key.h"));
      },
      ExpressionLibrary::kBuilt);
  ASSERT_FALSE(HasFatalFailure());

  std::map<int, std::string> enabled, thresholds;
  static const std::regex touchLine(R"(#define\s+(TOUCH_KEY([0-9])_ENABLE|KEY([0-9])_THRESHOLD)\s+(\S+)\s*)");
  std::istringstream lines(header);
  for (std::string line; std::getline(lines, line);) {
    std::smatch match;
    if (!std::regex_match(line, match, touchLine)) continue;
    if (match[2].matched)
      enabled[std::stoi(match[2])] = match[4];
    else
      thresholds[std::stoi(match[3])] = match[4];
  }
  const CActionValues values(functionList);
  const std::map<int, std::vector<wxString>> defines = HeaderActions(header);
  for (int number = 1; number <= 8; ++number) {
    const stTouchKey* key = nullptr;
    for (const stTouchKey& k : keys)
      if (k.index == number - 1) key = &k;
    EXPECT_EQ(enabled[number], key ? "1" : "0") << "touch key " << number;
    EXPECT_EQ(thresholds[number], key ? key->threshold : "32") << "touch key " << number;
    const auto found = defines.find(number - 1);
    if (!key) {
      EXPECT_EQ(found, defines.end()) << "actions for touch key " << number << ", not in use";
      continue;
    }
    ASSERT_NE(found, defines.end()) << "no actions for touch key " << number << "\n" << header;
    for (int slot = 0; slot < 6; ++slot)
      EXPECT_EQ(found->second[slot], values.Expected(placed[key->index][slot], slot, -1))
          << "touch key " << number << " slot " << slot;
  }
}

INSTANTIATE_TEST_SUITE_P(Lcd, LcdFlowOutputTest, ::testing::ValuesIn(FlowCases()),
                         [](const ::testing::TestParamInfo<stFlowCase>& info) {
                           return TestName(info.param);
                         });

// A saved backlight pin on the touch chip's PB7: shown when the project opens
// again while no SEG line is wired to it; once the LCD's SEG6 is, dropped with
// a notice that names the pin and the line that holds it.
TEST_F(LcdFlowTest, TheSavedBacklightPinIsShownOrNamedWhenItIsDropped) {
  const wxString project = WriteProject({"LCD_Simple", "QK37B0640", "32 QFN"});
  ASSERT_TRUE(wxFileExists(project)) << project;
  ASSERT_TRUE(platform::WriteProfileString(project, "KeyConfig", "LEDSetting", "PB7"));
  RunMainWindow(
      [&] {
        ASSERT_NO_FATAL_FAILURE(WalkToTheKeyPage(project));
        auto* setup = dynamic_cast<CKeySetDlg*>(
            dynamic_cast<CKeyConfigDlg*>(dialog->GetCurrentPage())->GetKeySetPanel());
        auto* box = dynamic_cast<wxCheckBox*>(setup->FindWindow(CKeySetDlg::kLedBoxId));
        auto* pins = dynamic_cast<wxChoice*>(setup->FindWindow(CKeySetDlg::kLedComboId));
        ASSERT_TRUE(box && pins);
        EXPECT_TRUE(box->GetValue());
        EXPECT_EQ(pins->GetStringSelection(), "PB7");
        EXPECT_EQ(ReadSection<KeysSection>(g_DocManage).ledPin, "PB7");

        // The LCD's seventh SEG line wired to PB7, as a project saved so holds it.
        ASSERT_TRUE(platform::WriteProfileString(project, "GridConfig", "SegOrder0",
                                                 "7,PC4,22,PC5,23,PB3,13,PB4,14,PB5,15,PB6,16,PB7,17,"));
        ASSERT_TRUE(platform::WriteProfileString(project, "KeyConfig", "LEDSetting", "PB7"));
        ASSERT_EQ(dialog->OpenProjectFile(project), 2);
        ASSERT_TRUE(recorder.boxes.empty()) << recorder.boxes.front().text;
        ASSERT_NO_FATAL_FAILURE(WalkTo(kLcdConfigId));
        testsupport::CFlowWalker(*dialog, recorder).PressNext();
        ASSERT_EQ(dialog->GetCurrentPage(), dialog->FindPage(kKeyConfigId));
        ASSERT_EQ(g_DocManage.SegMap["SEG6"], "PB7") << "the LCD page's Next places the SEG lines";
        ASSERT_EQ(recorder.boxes.size(), 1u);
        EXPECT_EQ(recorder.boxes[0].text, wxString::Format(GetLangText("IDS_RESET_BACKLIGHT_TAKEN"), "PB7",
                                                           GetLangText("IDS_PIN_PART_LCD_LINE") + " SEG6"));
        EXPECT_EQ(pins->FindString("PB7", true), wxNOT_FOUND);
        EXPECT_EQ(ReadSection<KeysSection>(g_DocManage).ledPin, "");
        testsupport::SaveWindowScreenshot(dialog, "backlight_pin_dropped_en.png");
      },
      ExpressionLibrary::kBuilt);
}

// At the window's own size every touch key of an LCD-simple remote, its
// trigger box and the high-sensitivity box are in view, in English and Chinese.
TEST_F(LcdFlowTest, TouchKeysAreWithinReachAtTheWindowsOwnSize) {
  const wxString project = WriteProject({"LCD_Simple", "QK37B0640", "32 QFN"});
  ASSERT_TRUE(wxFileExists(project)) << project;
  RunMainWindow(
      [&] {
        ASSERT_NO_FATAL_FAILURE(WalkToTheKeyPage(project));
        auto* page = dynamic_cast<CKeyConfigDlg*>(dialog->GetCurrentPage());
        ASSERT_TRUE(page && page->IsTouchChip());
        CKeyDlgEx* panel = dynamic_cast<CKeySetDlg*>(page->GetKeySetPanel())->KeyPanel();
        ASSERT_NO_FATAL_FAILURE(touchpanel::TickEveryTouchKeyAndTypeK8(page, panel));
        touchpanel::ExpectTouchPanelInView(dialog, page, panel, "touch_panel_lcd_simple");
      },
      ExpressionLibrary::kBuilt);
}

}  // namespace
