// The output button of the key page in the main window: the NEC example
// opened, walked from its standard page to the key page and output over a
// copy of the install's remote settings, which a test may break. Success
// saves the project and offers the output folder (after a keypad change,
// with nothing of the old keys; after a key line dragged off, with nothing of
// its keys); a missing framework, a
// framework whose conditions cannot be followed or an unreadable key template
// shows its message and leaves the project file and folder as they were.
#include "core/AppContext.h"
#include "core/DocManage.h"
#include "core/DocSections.h"
#include "core/FileHelpers.h"
#include "core/LangText.h"
#include "core/UserIni.h"
#include "keys/pages/KeyConfigDlg.h"
#include "keys/KeyPins.h"
#include "keys/pages/KeyDlgEx.h"
#include "keys/pages/KeySetDlg.h"
#include "keys/pages/KeysPages.h"
#include "keys/pages/PinPicker.h"
#include "platform/Format.h"
#include "platform/MessageBox.h"
#include "platform/Paths.h"
#include "platform/Profile.h"
#include "platform/TextFile.h"
#include "protocol/pages/ProtocolPages.h"
#include "ui/LUMaskEdit.h"
#include "ui/shell/OlvantaDlg.h"
#include "BuildBrand.h"
#include "FlowWalker.h"
#include "PageTestBase.h"
#include "MessageRecorder.h"
#include "RealInput.h"
#include "TempDir.h"
#include "UiEvents.h"
#include "WxStringPrint.h"

#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/datetime.h>
#include <wx/utils.h>

#include <algorithm>
#include <filesystem>
#include <regex>
#include <sstream>

namespace fs = std::filesystem;
using testsupport::ReadBytes;
using testsupport::WriteBytes;

namespace {

using testsupport::kBrandFlag;

const wxString kProjectFileName = wxString("NEC_TV_Remote") + testsupport::kProjectExtension;
const char* const kMcu = testsupport::ByBrand("QK21A0510", "QK21C0510");

class OutputPageTest : public testsupport::PageTestBase {
 protected:
  void SetUp() override {
    ResetToInstalledProgram();
    state.Doc().Modified = 0;
    state.BrandFlag() = kBrandFlag;
    RegisterProtocolPages();
    RegisterKeysPages();
    platform::WriteProfileString(GetUserIniPath(), "Olvanta", "Prompt_Standard", "1");
    DisarmKeyPageGuide();
    // The install's remote settings, with frameworks the test adds.
    const wxString settings = work.File("RemoteControlSetting");
    fs::copy(platform::ToFsPath(g_App.remoteSettingsFolder), platform::ToFsPath(settings),
             fs::copy_options::recursive);
    state.App().remoteSettingsFolder = settings;
    state.App().protocolFolder = g_App.GetProtocolFolder(0);
  }

  wxString FrameworkFolder() const {
    return platform::JoinPath(g_App.protocolFolder,
                              wxString("Standard/IR_FrameWork_STD_V1.0/") + kMcu + "/NEC");
  }
  // The main window, with the built expression library, and the NEC example open from a folder
  // of its own (changed first by change, given the project file); body runs inside the window's
  // modal loop.
  void WithExample(const std::function<void()>& body,
                   const std::function<void(const wxString&)>& change = nullptr) {
    const wxString folder = work.File("NEC_TV_Remote");
    CopyGeneralRemoteExample("NEC_TV_Remote", folder);
    project = platform::JoinPath(folder, kProjectFileName);
    if (change) change(project);
    RunMainWindow(
        [&] {
          ASSERT_EQ(dialog->OpenProjectFile(project), 2);
          state.App().protocolFolder = g_App.GetProtocolFolder(0);
          recorder.boxes.clear();
          body();
        },
        ExpressionLibrary::kBuilt);
  }

  CKeyConfigDlg* KeyPage() const { return dynamic_cast<CKeyConfigDlg*>(dialog->FindPage(kKeyConfigId)); }

  // Next on the standard page: it writes its include into the work folder.
  void GoToKeyPage() {
    ASSERT_NO_FATAL_FAILURE(testsupport::CFlowWalker(*dialog, recorder).WalkTo(kKeyConfigId));
    ASSERT_EQ(dialog->GetCurrentPage(), KeyPage());
    ASSERT_TRUE(recorder.boxes.empty()) << recorder.boxes.front().text;
  }

  void PressOutput() { Press(KeyPage()->FindWindow(CKeyConfigDlg::kOutputId)); }

  std::vector<fs::path> ProjectFolderEntries() const {
    std::vector<fs::path> entries;
    for (const auto& entry : fs::directory_iterator(platform::ToFsPath(g_DocManage.ProjectFolder)))
      entries.push_back(entry.path().filename());
    return entries;
  }

  testsupport::TempDir work;
  testsupport::CMessageRecorder recorder;
  wxString project;
};

TEST_F(OutputPageTest, OutputSavesTheProjectAndOffersTheNewFolder) {
  WithExample([&] {
    ASSERT_NO_FATAL_FAILURE(GoToKeyPage());
    state.Doc().Modified = 1;
    recorder.answers.push_back(platform::kIdCancel);  // do not open a file manager
    PressOutput();

    ASSERT_EQ(recorder.boxes.size(), 1u);
    const wxString output = g_DocManage.GetOutputFolder();
    EXPECT_TRUE(output.StartsWith(platform::JoinPath(g_DocManage.ProjectFolder, "NEC_TV_Remote_"))) << output;
    EXPECT_EQ(recorder.boxes[0].text,
              platform::FormatChecked(GetLangText("IDS_BUILD_OK"), {platform::FormatArg(output)}));
    EXPECT_EQ(g_DocManage.Modified, 0) << "the project is saved";

    // The framework with its conditions decided, the generated files laid over it.
    for (const char* name :
         {"Main.asm", "IRSend.asm", "Table.ASM", "Key_Mapping.inc", "Driving.inc", "IR_Standard.inc"})
      EXPECT_TRUE(wxFileExists(output + "/" + name)) << name;
    EXPECT_EQ(ReadBytes(output + "/Main.asm").find("IF LED_DRV"), std::string::npos);
  });
}

TEST_F(OutputPageTest, TheLedBoxDecidesTheLedOutput) {
  WithExample([&] {
    ASSERT_NO_FATAL_FAILURE(GoToKeyPage());
    auto* keySet = dynamic_cast<CKeySetDlg*>(KeyPage()->GetKeySetPanel());
    ASSERT_NE(keySet, nullptr);
    auto* led = dynamic_cast<wxCheckBox*>(keySet->FindWindow(CKeySetDlg::kLedBoxId));
    auto* pins = dynamic_cast<wxChoice*>(keySet->FindWindow(CKeySetDlg::kLedComboId));
    ASSERT_TRUE(led && pins);
    led->SetValue(true);
    wxCommandEvent tick(wxEVT_CHECKBOX, led->GetId());
    tick.SetEventObject(led);
    tick.SetInt(1);
    led->ProcessWindowEvent(tick);
    testsupport::PumpEvents();

    // Ticked without a pin: refused before anything is made.
    const auto entriesBefore = ProjectFolderEntries();
    recorder.boxes.clear();
    PressOutput();
    ASSERT_EQ(recorder.boxes.size(), 1u);
    EXPECT_EQ(recorder.boxes[0].text, GetLangText("IDS_NO_SEL_LED"));
    EXPECT_EQ(ProjectFolderEntries(), entriesBefore);

    // With a pin the LED is driven on it.
    ASSERT_GT(pins->GetCount(), 0u);
    pins->SetSelection(0);
    wxCommandEvent pick(wxEVT_CHOICE, pins->GetId());
    pick.SetEventObject(pins);
    pick.SetInt(0);
    pins->ProcessWindowEvent(pick);
    testsupport::PumpEvents();
    const wxString pin = pins->GetString(0).Upper();
    recorder.boxes.clear();
    recorder.answers.push_back(platform::kIdCancel);
    PressOutput();
    ASSERT_EQ(recorder.boxes.size(), 1u);
    const std::string driving = ReadBytes(g_DocManage.GetOutputFolder() + "/Driving.inc");
    EXPECT_NE(driving.find("#define LED_DRV 1\r\n"), std::string::npos) << driving;
    EXPECT_NE(driving.find(("#define LED_IO " + pin + "\r\n").ToStdString()), std::string::npos) << driving;
  });
}

// The example's 4 x 4 matrix with its ten codes turned into a step keypad
// with the pointer ("IDS_CHANGE_KEYPAD" answered OK), PA0 and PA1 dragged onto
// its first two lines (three keys) and 1A typed into its first key: the key
// table that Output writes holds that code and no other, and the project it
// saves holds the step keypad's keys and nothing of the matrix.
TEST_F(OutputPageTest, AKeypadChangeLeavesNothingOfTheOldKeys) {
  WithExample([&] {
    ASSERT_NO_FATAL_FAILURE(GoToKeyPage());
    auto* keypad = dynamic_cast<wxChoice*>(KeyPage()->FindWindow(CKeyConfigDlg::kKeypadComboId));
    auto* lines = dynamic_cast<CKeySetDlg*>(KeyPage()->GetKeySetPanel());
    ASSERT_TRUE(keypad && lines);
    recorder.answers = {platform::kIdOk};
    ASSERT_TRUE(testsupport::RealChoose(keypad, kKeypadStep));
    ASSERT_EQ(recorder.boxes.size(), 1u);
    EXPECT_EQ(recorder.boxes[0].text, GetLangText("IDS_CHANGE_KEYPAD"));
    recorder.boxes.clear();
    ASSERT_EQ(g_DocManage.Keypad, kKeypadStep);
    for (int line = 0; line < 2; ++line) {
      const wxString name = wxString::Format("PA%d", line);
      CIOButton* pin = KeyPage()->GetPinPicker()->FindPinButton(name);
      ASSERT_TRUE(pin) << name;
      const wxRect cell = lines->LineRect(line);
      ASSERT_TRUE(testsupport::WaitUntilPlaced(pin) && testsupport::WaitUntilPlaced(lines));
      const wxPoint over =
          pin->ScreenToClient(lines->ClientToScreen(cell.GetPosition() + cell.GetSize() / 2));
      ASSERT_TRUE(testsupport::RealDrag(pin, wxPoint() + pin->GetClientSize() / 2, over));
      testsupport::PumpEvents();
      ASSERT_EQ(lines->KeyLines().PinAt(line), name);
    }
    CKeyDlgEx* keys = lines->KeyPanel();
    ASSERT_TRUE(keys);
    ASSERT_EQ(keys->KeysInUse().size(), 3u);
    const wxRect box = keys->CellBoxRect(0);
    ASSERT_TRUE(testsupport::RealClick(keys, box.GetPosition() + box.GetSize() / 2));
    ASSERT_TRUE(testsupport::RealType(keys->GetCodeEditor()->GetTextCtrl(), "1A"));
    ASSERT_TRUE(testsupport::RealClick(lines, wxPoint(4, 4)));  // the strip's empty corner
    ASSERT_EQ(keys->Slots().Get(0), 0x1A);

    recorder.answers.push_back(platform::kIdCancel);  // do not open a file manager
    ASSERT_TRUE(testsupport::RealClick(KeyPage()->FindWindow(CKeyConfigDlg::kOutputId)));
    testsupport::PumpEvents();
    ASSERT_EQ(recorder.boxes.size(), 1u);
    ASSERT_EQ(recorder.boxes[0].text,
              platform::FormatChecked(GetLangText("IDS_BUILD_OK"),
                                      {platform::FormatArg(g_DocManage.GetOutputFolder())}));
    const std::string table = ReadBytes(g_DocManage.GetOutputFolder() + "/Table.ASM");
    // The codes of its DC lines, in order.
    std::vector<std::string> codes;
    static const std::regex entry("([0-9a-f]{3})H");
    std::istringstream tableLines(table);
    for (std::string line; std::getline(tableLines, line);) {
      if (line.rfind("DC\t", 0) != 0) continue;
      for (auto it = std::sregex_iterator(line.begin(), line.end(), entry); it != std::sregex_iterator();
           ++it)
        codes.push_back((*it)[1].str());
    }
    ASSERT_EQ(codes.size(), 136u) << table;  // 16 lines: 16 + 15 + ... + 1 keys
    EXPECT_EQ(codes[0], "01a");
    EXPECT_EQ(std::count(codes.begin(), codes.end(), "000"), 135) << table;

    std::vector<wxString> saved = platform::ReadProfileSection(project, "KeyConfig");
    saved.erase(std::remove_if(saved.begin(), saved.end(),
                               [](const wxString& line) {
                                 return !(line.StartsWith("IO") || line.Contains("ItemKey"));
                               }),
                saved.end());
    EXPECT_EQ(saved, (std::vector<wxString>{"IOCount=2", "IOConfigItem=PA0,PA1", "ItemKey0=0x1a,-1,-1"}));
  });
}

// The codes of the DC lines of a key table, in order: the keys in use, then
// the rest of the keypad's length, whose zeros are left off.
std::vector<std::string> TableCodes(const std::string& table, std::size_t keysInUse) {
  std::vector<std::string> codes;
  static const std::regex entry("([0-9a-f]{3})H");
  std::istringstream tableLines(table);
  for (std::string line; std::getline(tableLines, line);) {
    if (line.rfind("DC\t", 0) != 0) continue;
    for (auto it = std::sregex_iterator(line.begin(), line.end(), entry); it != std::sregex_iterator(); ++it)
      codes.push_back((*it)[1].str());
  }
  while (codes.size() > keysInUse && codes.back() == "000") codes.pop_back();
  return codes;
}

// The example's 4 x 4 matrix: PA1 dragged with the pointer off its column
// line (PA2 and PA3 move up), so that the fourth column's keys, holding 44H
// and 15H, drop out. Output's key table and the saved project hold the codes
// of the twelve keys left and not those two; PA1 dragged back brings the
// fourth column back without codes.
TEST_F(OutputPageTest, AKeyLineDraggedOffTakesTheCodesOfItsKeys) {
  WithExample([&] {
    ASSERT_NO_FATAL_FAILURE(GoToKeyPage());
    auto* lines = dynamic_cast<CKeySetDlg*>(KeyPage()->GetKeySetPanel());
    ASSERT_TRUE(lines && lines->KeyPanel());
    CKeyDlgEx* keys = lines->KeyPanel();
    ASSERT_EQ(lines->KeyLines().PinAt(1), "PA1");
    const wxRect cell = lines->LineRect(1);
    const wxRect list = testsupport::PlacedScreenRect(KeyPage()->GetPinPicker());
    ASSERT_TRUE(testsupport::WaitUntilPlaced(lines));
    ASSERT_TRUE(testsupport::RealDrag(lines, cell.GetPosition() + cell.GetSize() / 2,
                                      lines->ScreenToClient(list.GetPosition() + list.GetSize() / 2)));
    testsupport::PumpEvents();
    ASSERT_EQ(ReadSection<KeysSection>(g_DocManage).keyPins, "PA0,PA2,PA3, ,PB0,PB1,PB4,PB3");
    ASSERT_EQ(keys->KeysInUse().size(), 12u);

    const auto output = [&] {
      recorder.boxes.clear();
      recorder.answers = {platform::kIdCancel};  // do not open a file manager
      ASSERT_TRUE(testsupport::RealClick(KeyPage()->FindWindow(CKeyConfigDlg::kOutputId)));
      testsupport::PumpEvents();
      ASSERT_EQ(recorder.boxes.size(), 1u);
      ASSERT_EQ(recorder.boxes[0].text,
                platform::FormatChecked(GetLangText("IDS_BUILD_OK"),
                                        {platform::FormatArg(g_DocManage.GetOutputFolder())}));
    };
    ASSERT_NO_FATAL_FAILURE(output());
    EXPECT_EQ(TableCodes(ReadBytes(g_DocManage.GetOutputFolder() + "/Table.ASM"), 12),
              (std::vector<std::string>{"045", "046", "047", "040", "043", "007", "009", "016", "000", "000",
                                        "000", "000"}));
    EXPECT_EQ(platform::ReadProfileString(project, "KeyConfig", "ItemKey0", ""),
              "0x45,0x46,0x47,0x40,0x43,0x7,0x9,0x16");
    EXPECT_EQ(platform::ReadProfileString(project, "KeyConfig", "ItemKey1", ""), "-1,-1,-1,-1");

    CIOButton* pin = KeyPage()->GetPinPicker()->FindPinButton("PA1");
    ASSERT_TRUE(pin);
    const wxRect back = lines->LineRect(3);
    ASSERT_TRUE(testsupport::WaitUntilPlaced(pin) && testsupport::WaitUntilPlaced(lines));
    ASSERT_TRUE(testsupport::RealDrag(
        pin, wxPoint() + pin->GetClientSize() / 2,
        pin->ScreenToClient(lines->ClientToScreen(back.GetPosition() + back.GetSize() / 2))));
    testsupport::PumpEvents();
    ASSERT_EQ(lines->KeyLines().PinAt(3), "PA1");
    ASSERT_NO_FATAL_FAILURE(output());
    EXPECT_EQ(TableCodes(ReadBytes(g_DocManage.GetOutputFolder() + "/Table.ASM"), 16),
              (std::vector<std::string>{"045", "046", "047", "000", "040", "043", "007", "000", "009", "016",
                                        "000", "000", "000", "000", "000", "000"}));
    EXPECT_EQ(platform::ReadProfileString(project, "KeyConfig", "ItemKey1", ""),
              "0x9,0x16,-1,-1,-1,-1,-1,-1");
  });
}

// An RC5 remote (six command bits) whose third key, S2, holds 40H: the user's click
// on Output shows one message, naming the key, its code and the command's
// width, and makes no output folder.
TEST_F(OutputPageTest, AKeyCodeWiderThanTheCommandGivesOneMessageAndNoOutputFolder) {
  const auto toRc5 = [](const wxString& file) {
    platform::WriteProfileString(file, "Standard", "Protocol", "RC5");
    platform::WriteProfileString(file, "Standard", "sFreq", "36");
    platform::WriteProfileString(file, "KeyConfig", "Item0",
                                 "0x5-Power,0x6-Mute,0x7-Menu,0x4-Ch+,0x3-Ch-,0x8-Vol+,0x9-Vol-,0x15-OK");
    platform::WriteProfileString(file, "KeyConfig", "Item1", "0x10-Back,0x16-Input");
    platform::WriteProfileString(file, "KeyConfig", "ItemKey0", "0x5,0x6,0x40,0x4,0x3,0x8,0x9,0x15");
  };
  WithExample(
      [&] {
        ASSERT_NO_FATAL_FAILURE(GoToKeyPage());
        ASSERT_EQ(g_DocManage.CommandBits, 6);
        const auto entriesBefore = ProjectFolderEntries();
        ASSERT_TRUE(testsupport::RealClick(KeyPage()->FindWindow(CKeyConfigDlg::kOutputId)));
        EXPECT_TRUE(testsupport::PumpUntil([&] { return !recorder.boxes.empty(); }));
        testsupport::PumpEvents();
        ASSERT_EQ(recorder.boxes.size(), 1u);
        EXPECT_EQ(
            recorder.boxes[0].text,
            "Key S2 holds the code 40H, wider than the command's 6 bits: key codes must lie between 0 and "
            "3FH.");
        EXPECT_EQ(ProjectFolderEntries(), entriesBefore);
      },
      toRc5);
}

TEST_F(OutputPageTest, MissingFrameworkLeavesTheProjectFileAsItWas) {
  fs::remove_all(platform::ToFsPath(FrameworkFolder()));
  WithExample([&] {
    ASSERT_NO_FATAL_FAILURE(GoToKeyPage());
    state.Doc().Modified = 1;
    const std::string before = ReadBytes(project);
    const auto entriesBefore = ProjectFolderEntries();
    PressOutput();

    ASSERT_EQ(recorder.boxes.size(), 1u);
    EXPECT_EQ(recorder.boxes[0].text, GetLangText("IDS_FAILED_COPY_PROJECT"));
    EXPECT_EQ(ReadBytes(project), before);
    EXPECT_EQ(ProjectFolderEntries(), entriesBefore);
    EXPECT_EQ(g_DocManage.Modified, 1);
  });
}

TEST_F(OutputPageTest, ConditionsThatCannotBeFollowedStopTheOutputWithTheFileNamed) {
  WriteBytes(FrameworkFolder() + "/send.asm", "\tNOP\r\n\tELSE\r\n");
  WithExample([&] {
    ASSERT_NO_FATAL_FAILURE(GoToKeyPage());
    state.Doc().Modified = 1;
    const std::string before = ReadBytes(project);
    const auto entriesBefore = ProjectFolderEntries();
    PressOutput();

    ASSERT_EQ(recorder.boxes.size(), 1u);
    EXPECT_TRUE(recorder.boxes[0].text.Contains("send.asm")) << recorder.boxes[0].text;
    EXPECT_FALSE(recorder.boxes[0].text.Contains(GetLangText("IDS_BUILD_OK").BeforeFirst('%')));
    EXPECT_EQ(ReadBytes(project), before);
    EXPECT_EQ(ProjectFolderEntries(), entriesBefore);
  });
}

#ifndef _WIN32
TEST_F(OutputPageTest, UnreadableKeyTemplateStopsTheOutputWithTheFileNamed) {
  // The install's templates, the key mapping template a link to nothing.
  const wxString templates = work.File("Template");
  fs::copy(platform::ToFsPath(g_App.templateFolder), platform::ToFsPath(templates),
           fs::copy_options::recursive);
  const wxString broken = platform::JoinPath(templates, "Key_Mapping.temp");
  fs::remove(platform::ToFsPath(broken));
  fs::create_symlink("/nonexistent/olvanta-test", platform::ToFsPath(broken));
  WithExample([&] {
    ASSERT_NO_FATAL_FAILURE(GoToKeyPage());
    state.App().templateFolder = templates;
    state.Doc().Modified = 1;
    const std::string before = ReadBytes(project);
    const auto entriesBefore = ProjectFolderEntries();
    PressOutput();

    ASSERT_EQ(recorder.boxes.size(), 1u);
    EXPECT_TRUE(recorder.boxes[0].text.Contains("Key_Mapping.temp")) << recorder.boxes[0].text;
    EXPECT_FALSE(recorder.boxes[0].text.Contains(GetLangText("IDS_BUILD_OK").BeforeFirst('%')));
    EXPECT_EQ(ReadBytes(project), before);
    EXPECT_EQ(ProjectFolderEntries(), entriesBefore);
    EXPECT_EQ(g_DocManage.Modified, 1);
  });
}
#endif

#ifndef _WIN32
// A double-click on Output: the second click comes before the notice of the
// first, whose message is queued; the notice is shown first, as the second
// output starts. A second output that fails (a framework file that cannot be
// copied) leaves the first output's folder, even one of the same second, and
// names the file it failed on; each notice names the folder its own output
// made, whatever came since.
TEST_F(OutputPageTest, DoubleClickedOutputKeepsAndNamesTheFoldersItMade) {
  const wxString broken = FrameworkFolder() + "/unreadable.inc";
  const auto clickUnpumped = [&] {
    wxWindow* button = KeyPage()->FindWindow(CKeyConfigDlg::kOutputId);
    wxCommandEvent event(wxEVT_BUTTON, button->GetId());
    event.SetEventObject(button);
    button->ProcessWindowEvent(event);
  };
  // The clock's next second: a new output name.
  const auto nextSecond = [] {
    const time_t start = wxDateTime::Now().GetTicks();
    while (wxDateTime::Now().GetTicks() == start) wxMilliSleep(2);
  };
  const wxString built = GetLangText("IDS_BUILD_OK");
  const auto notice = [&](const wxString& folder) {
    return platform::FormatChecked(built, {platform::FormatArg(folder)});
  };
  WithExample([&] {
    ASSERT_NO_FATAL_FAILURE(GoToKeyPage());
    const struct {
      const char* name;
      bool secondFails;
      bool nextSecondBetween;
    } cases[] = {
        {"second fails in the same second", true, false},
        {"second fails a second later", true, true},
        {"both made, a second apart", false, true},
    };
    for (const auto& c : cases) {
      SCOPED_TRACE(c.name);
      bool checked = false;
      for (int attempt = 0; attempt < 5 && !checked; ++attempt) {
        recorder.boxes.clear();
        recorder.answers = {platform::kIdCancel, c.secondFails ? platform::kIdOk : platform::kIdCancel};
        nextSecond();
        const time_t start = wxDateTime::Now().GetTicks();
        clickUnpumped();
        const wxString first = g_DocManage.GetOutputFolder();
        ASSERT_TRUE(recorder.boxes.empty()) << recorder.boxes[0].text;  // the notice waits
        if (c.nextSecondBetween) nextSecond();
        if (c.secondFails) fs::create_symlink("/nonexistent/olvanta-test", platform::ToFsPath(broken));
        clickUnpumped();
        if (c.secondFails) fs::remove(platform::ToFsPath(broken));
        const wxString second = g_DocManage.GetOutputFolder();
        const bool sameSecond = wxDateTime::Now().GetTicks() == start;
        testsupport::PumpEvents();
        if (!c.nextSecondBetween && !sameSecond) continue;  // not what is tried: again

        std::vector<wxString> texts;
        for (const platform::stMessageBoxRequest& box : recorder.boxes) texts.push_back(box.text);
        if (c.secondFails) {
          ASSERT_EQ(texts.size(), 2u);
          EXPECT_EQ(texts[0], notice(first));
          EXPECT_TRUE(texts[1].Contains(broken)) << texts[1];
        } else {
          EXPECT_NE(second, first);
          EXPECT_EQ(texts, (std::vector<wxString>{notice(first), notice(second)}));
        }
        EXPECT_TRUE(wxFileExists(first + "/Main.asm")) << "the first output's folder is gone";
        checked = true;
        break;
      }
      EXPECT_TRUE(checked) << "the outputs never fell as this case needs";
    }
  });
}
#endif

// The real message box after a successful output, over the main window.
TEST_F(OutputPageTest, BuildOkScreenshot) {
  WithExample([&] {
    ASSERT_NO_FATAL_FAILURE(GoToKeyPage());
    EXPECT_FALSE(ScreenshotWithMessageBox("build_ok.png", [&] { PressOutput(); }).empty());
  });
}

}  // namespace
