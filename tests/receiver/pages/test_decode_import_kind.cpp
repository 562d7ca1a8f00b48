// An Import that gives a project a protocol of another kind, walked as a user
// walks it in both brands: a user-defined project whose key page holds key
// lines, codes on its keys, the LED on the first line and the REM driver,
// saved; Learn Code Mode, a NEC remote decoded over the simulated receiver
// board, Import. The question names what of the key page goes; Cancel leaves
// the project, its key page, its file and its title as they were. OK imports,
// and the title's "*" then says what Project > New asks about: the file on
// disk no longer holds what is shown.
#include "BrandDecodeWindow.h"
#include "RealInput.h"
#include "WxStringPrint.h"
#include "controls/grid/IRGridCtrl.h"
#include "core/LangText.h"
#include "core/UserIni.h"
#include "keys/pages/KeyConfigDlg.h"
#include "keys/pages/KeyPanels.h"
#include "platform/Format.h"
#include "platform/Profile.h"
#include "receiver/decode/DecodedKeys.h"
#include "ui/shell/ShellCommands.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Id = CCodeModePage::ControlId;

namespace {

using testsupport::PumpUntil;

wxString Joined(const std::vector<wxString>& parts, const wxString& separator) {
  wxString text;
  for (const wxString& part : parts) text += (text.empty() ? "" : separator) + part;
  return text;
}

class DecodeImportKindTest : public decodetest::BrandDecodeWindowTest {
 protected:
  void SetUp() override {
    BrandDecodeWindowTest::SetUp();
    state.Doc().ProtocolType = kProtocolCustom;
    // The key page's one-time guide stays away.
    platform::WriteProfileString(GetUserIniPath(), "Olvanta", "Prompt_UserDef", "1");
    platform::WriteProfileString(GetUserIniPath(), "Olvanta", "Prompt_Standard", "1");
  }

  // The key lines of the brand's user-defined example as a step keypad.
  static std::vector<wxString> LinePins() {
    return testsupport::ByBrand(std::vector<wxString>{"PA0", "PA1", "PA2", "PA3"},
                                std::vector<wxString>{"PA0", "PA1", "PA6", "PA7"});
  }

  // The user-defined example on a step keypad of four lines, the codes 45
  // and 12 on its first keys, the LED on its first key line and the REM
  // driver, as the key page saves them.
  static void HoldCodesAndLed(const wxString& project) {
    const wxString section = "KeyConfig";
    const std::vector<wxString> pins = LinePins();
    platform::WriteProfileString(project, section, "Keypad", "0");
    platform::WriteProfileString(project, section, "IOCount", "4");
    platform::WriteProfileString(project, section, "IOConfigItem", Joined(pins, ","));
    platform::WriteProfileString(project, section, "REMDRV", "0");
    platform::WriteProfileString(project, section, "LEDSetting", "PA0");
    platform::WriteProfileString(project, section, "ItemKey0", "0x45,0x12,-1,-1,-1,-1,-1,-1");
    platform::WriteProfileString(project, section, "ItemKey1", "-1,-1");
    platform::WriteProfileString(project, section, "KeyValueCount", "2");
    platform::WriteProfileString(project, section, "Item0", "0x45-Power,0x12-Mode");
    platform::ForgetCachedProfile(project);
  }

  CKeyConfigDlg* KeyPage() const { return dynamic_cast<CKeyConfigDlg*>(dialog->FindPage(kKeyConfigId)); }

  // What the key page shows of the project.
  struct stKeyPageView {
    std::vector<wxString> linePins;
    int keysSet = 0;
    wxString ledPin;
    int remDrv = 0;
    bool operator==(const stKeyPageView& other) const {
      return linePins == other.linePins && keysSet == other.keysSet && ledPin == other.ledPin &&
             remDrv == other.remDrv;
    }
  };
  stKeyPageView KeyPageView() const {
    CKeyConfigDlg* keys = KeyPage();
    return {keys->GetKeySetPanel()->KeyLines().PinsInUse(), keys->GetKeyPanel()->CountKeysSet(),
            keys->GetKeySetPanel()->LedPin(), g_DocManage.RemDrv};
  }

  static void PressImport(CCodeModePage* page) {
    wxWindow* import = page->GetClientWindow()->FindWindow(Id::kImportId);
    wxCommandEvent event(wxEVT_BUTTON, import->GetId());
    event.SetEventObject(import);
    import->ProcessWindowEvent(event);
  }

  void ClickImport(CCodeModePage* page) {
    ASSERT_TRUE(testsupport::RealClick(page->GetClientWindow()->FindWindow(Id::kImportId)));
    ASSERT_TRUE(PumpUntil([&] { return !recorder.boxes.empty(); }));
    testsupport::PumpEvents();
  }
};

TEST_F(DecodeImportKindTest, TheQuestionNamesWhatTheKeyPageLosesAndCancelKeepsTheProject) {
  WithDecodeWindow(
      [&](CCodeModePage* page) {
        const wxString path = g_DocManage.GetProjectFilePath();
        const std::string fileBefore = testsupport::ReadBytes(path);
        const wxString titleBefore = dialog->GetTitle();
        ASSERT_FALSE(titleBefore.EndsWith("*")) << titleBefore;
        const stKeyPageView before = KeyPageView();
        ASSERT_EQ(before.linePins, LinePins());
        ASSERT_EQ(before.keysSet, 2);
        ASSERT_EQ(before.ledPin, "PA0");
        ASSERT_EQ(before.remDrv, 0) << "REM";

        ASSERT_NO_FATAL_FAILURE(DecodeNecPress(page));

        // The question, in the user's language, answered Cancel: nothing changes.
        for (const char* language : {"936", "1252"}) {
          SCOPED_TRACE(language);
          dialog->SwitchLanguage(language);
          recorder.boxes.clear();
          recorder.answers = {platform::kIdCancel};
          ASSERT_NO_FATAL_FAILURE(ClickImport(page));
          ASSERT_EQ(recorder.boxes.size(), 1u);
          const wxString loss =
              "- " + platform::FormatText(GetLangText("IDS_KIND_CHANGE_LINES"), Joined(LinePins(), ", ")) +
              "\n- " + platform::FormatText(GetLangText("IDS_KIND_CHANGE_CODES"), 2) + "\n- " +
              platform::FormatText(GetLangText("IDS_KIND_CHANGE_LED"), "PA0") + "\n- " +
              platform::FormatText(GetLangText("IDS_KIND_CHANGE_DRIVER"), "REM", "REMDRV");
          EXPECT_EQ(recorder.boxes[0].text,
                    platform::FormatText(GetLangText("IDS_IMPORT_KIND_QUESTION"),
                                         GetLangText("IDS_IMPORT_KIND_CUSTOM"),
                                         GetLangText("IDS_IMPORT_KIND_STANDARD") + " NEC", loss));
          EXPECT_EQ(recorder.boxes[0].cancelLabel, GetLangText("S_CANCEL"));
          EXPECT_TRUE(IsCustomProtocolType(g_DocManage.ProtocolType));
          EXPECT_TRUE(KeyPageView() == before);
          EXPECT_EQ(g_DocManage.GetKeyValueCount(), 2u);
          EXPECT_EQ(g_DocManage.Modified, 0);
          EXPECT_EQ(testsupport::ReadBytes(path), fileBefore);
        }
        EXPECT_EQ(dialog->GetTitle(), titleBefore);
        // The question as it stands over the decode window, answered Cancel.
        for (const char* language : {"936", "1252"}) {
          dialog->SwitchLanguage(language);
          const wxString name = wxString::Format("import_kind_question_%s.png", language);
          EXPECT_FALSE(ScreenshotWithMessageBox(
                           name, [&] { PressImport(page); }, nullptr, page)
                           .empty());
        }
        EXPECT_TRUE(KeyPageView() == before);

        // OK imports: the project takes NEC and its key page starts anew.
        recorder.boxes.clear();
        recorder.answers = {platform::kIdOk};
        ASSERT_NO_FATAL_FAILURE(ClickImport(page));
        ASSERT_TRUE(PumpUntil([&] {
          return recorder.boxes.back().text.StartsWith(GetLangText("IDS_IMPORT_SUCCESS"));
        })) << recorder.boxes.back().text;
        EXPECT_TRUE(IsStandardProtocolType(g_DocManage.ProtocolType));
        const stKeyPageView after = KeyPageView();
        EXPECT_TRUE(after.linePins.empty());
        EXPECT_EQ(after.ledPin, "");
        EXPECT_EQ(after.remDrv, 1) << "REMDRV";
        std::vector<std::uint16_t> codes;
        for (const auto& key : g_DocManage.KeyValues()) codes.push_back(key.code);
        EXPECT_EQ(codes, (std::vector<std::uint16_t>{0x45, 0x12}));

        // What is shown is not what the file holds: the title says so, and New asks.
        EXPECT_EQ(testsupport::ReadBytes(path), fileBefore);
        EXPECT_EQ(dialog->GetTitle(), titleBefore + "*");
        EXPECT_EQ(g_DocManage.Modified, 1);
        recorder.boxes.clear();
        recorder.answers = {platform::kIdCancel};
        wxCommandEvent newProject(wxEVT_MENU, ID_NEW_PROJECT);
        dialog->ProcessWindowEvent(newProject);
        testsupport::PumpEvents();
        ASSERT_FALSE(recorder.boxes.empty());
        EXPECT_EQ(recorder.boxes[0].text, GetLangText("IDS_SAVE_CURCONFIG"));
        EXPECT_EQ(g_DocManage.GetProjectFilePath(), path);
      },
      ExpressionLibrary::kInstalled, {}, "Custom_Protocol_Remote", &HoldCodesAndLed);
}

}  // namespace
