// A general remote on the touch chip, set up as a user does in the main
// window: touch keys switched on in the touch-key dialog, a code typed into
// each touch key and its threshold into its box, the circuit diagram
// exported (read back with pdftotext), the output's key table, and the codes
// kept when the project is opened again; every touch key within reach at the
// program's own window size; the send preview showing the frame of a touch
// key's code, never a threshold typed into its box.
#include "core/DocManage.h"
#include "core/FileHelpers.h"
#include "core/LangText.h"
#include "core/ProjectFile.h"
#include "core/UserIni.h"
#include "keys/KeyItems.h"
#include "keys/pages/KeyButton.h"
#include "keys/pages/KeyConfigDlg.h"
#include "keys/pages/KeyDlg.h"
#include "keys/pages/KeyDlgEx.h"
#include "keys/pages/KeySetDlg.h"
#include "keys/pages/KeysPages.h"
#include "platform/Format.h"
#include "platform/Paths.h"
#include "platform/Profile.h"
#include "platform/SystemViewer.h"
#include "protocol/pages/ProtocolPages.h"
#include "protocol/pages/SendPreviewDlg.h"
#include "ui/LUEdit.h"
#include "ui/LUMaskEdit.h"
#include "ui/shell/OlvantaDlg.h"
#include "ui/shell/ShellCommands.h"
#include "BuildBrand.h"
#include "MessageRecorder.h"
#include "PageTestBase.h"
#include "PdfTools.h"
#include "RealInput.h"
#include "TempDir.h"
#include "TouchPanelInReach.h"
#include "UiEvents.h"

#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/textctrl.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace {

using testsupport::kBrandFlag;
using testsupport::kProjectExtension;

const char* const kTouchChip = "QK37B0640";

std::string PdfText(const wxString& pdf) {
  const std::string txt = pdf.ToStdString() + ".txt";
  if (std::system(("pdftotext -layout '" + pdf.ToStdString() + "' '" + txt + "'").c_str()) != 0) return {};
  std::ifstream in(txt);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

class TouchGeneralRemoteTest : public testsupport::PageTestBase {
 protected:
  void SetUp() override {
    StartBuiltProgram(kBrandFlag, {RegisterProtocolPages, RegisterKeysPages});
    if (!IsMcuOfferedUnderBrand(kTouchChip)) GTEST_SKIP() << "this brand offers no touch chip";
    state.Doc().RemoteType = kRemoteGeneral;
    platform::SetSystemViewerLauncher([this](const wxString& path) {
      opened.push_back(path);
      return true;
    });
  }

  // The NEC example moved to the touch chip: no touch key in use yet.
  wxString MakeProject() {
    const wxString folder = work.File("Touch");
    CopyGeneralRemoteExample("NEC_TV_Remote", folder);
    const wxString project = platform::JoinPath(folder, wxString("NEC_TV_Remote") + kProjectExtension);
    const CProjectFile file(project);
    file.WriteText("Project", "MCU", kTouchChip);
    file.WriteText("Project", "Package", "20SSOP");
    file.WriteText("KeyConfig", "Package", "20SSOP");
    file.WriteText("KeyConfig", "Keypad", "0");
    file.WriteText("KeyConfig", "IOCount", "0");
    file.WriteText("KeyConfig", "IOConfigItem", "");
    file.WriteText("KeyConfig", "LEDSetting", "");
    file.WriteText("KeyConfig", "TouchKey", "0,0,0,0,0,0,0,0,");
    return project;
  }

  // Opened in the running main window, at the key page by the navigation bar.
  void OpenAtKeyPage(const wxString& project) {
    ASSERT_EQ(dialog->OpenProjectFile(project), 2)
        << (recorder.boxes.empty() ? wxString() : recorder.boxes.front().text);
    recorder.boxes.clear();
    const int last = dialog->GetNavBar().GetItemCount() - 1;
    ASSERT_TRUE(testsupport::RealClick(dialog->GetClientWindow(),
                                       dialog->GetNavBar().GetItemRect(last).GetPosition() + wxSize(30, 20)));
    testsupport::PumpEvents();
    ASSERT_TRUE(recorder.boxes.empty()) << recorder.boxes.front().text;
    ASSERT_EQ(dialog->GetCurrentPage(), KeyPage());
  }

  CKeyConfigDlg* KeyPage() const { return dynamic_cast<CKeyConfigDlg*>(dialog->FindPage(kKeyConfigId)); }
  CKeySetDlg* KeySet() const { return dynamic_cast<CKeySetDlg*>(KeyPage()->GetKeySetPanel()); }
  CKeyDlgEx* Panel() const { return KeySet()->KeyPanel(); }

  void SwitchOn(int key) {
    auto* box =
        dynamic_cast<wxCheckBox*>(KeyPage()->GetTouchKeyDialog()->FindWindow(CKeyDlg::kFirstCheckId + key));
    ASSERT_TRUE(box);
    ASSERT_TRUE(testsupport::RealClick(box, wxPoint(6, box->GetSize().y / 2)));
    testsupport::PumpEvents();
    ASSERT_TRUE(box->GetValue());
  }

  // A click on the touch key, its code typed, a click beside the keys.
  void TypeCode(int key, const wxString& digits) {
    CKeyButton* button = Panel()->GetKeyButton(key, true);
    ASSERT_TRUE(button);
    ASSERT_TRUE(testsupport::RealClick(button));
    testsupport::PumpEvents();
    ASSERT_EQ(Panel()->EditedCell(), key);
    ASSERT_TRUE(testsupport::RealType(Panel()->GetCodeEditor()->GetTextCtrl(), digits));
    ASSERT_TRUE(testsupport::RealClick(Panel(), wxPoint(4, 4)));
    testsupport::PumpEvents();
    ASSERT_EQ(Panel()->EditedCell(), -1);
  }

  void TypeThreshold(int key, const wxString& digits) {
    wxTextCtrl* box = Panel()->GetTouchValueEdit(key)->GetEdit()->GetTextCtrl();
    ASSERT_TRUE(testsupport::RealClick(box));
    ASSERT_TRUE(testsupport::RealType(box, digits));
    ASSERT_TRUE(testsupport::RealClick(Panel(), wxPoint(4, 4)));
    testsupport::PumpEvents();
  }

  // The circuit-diagram button; the message it gave, empty for none.
  wxString PressDiagram() {
    recorder.boxes.clear();
    EXPECT_TRUE(testsupport::RealClick(KeySet()->FindWindow(CKeySetDlg::kPreviewId)));
    testsupport::PumpEvents();
    return recorder.boxes.empty() ? wxString() : recorder.boxes.front().text;
  }

  testsupport::TempDir work;
  testsupport::CMessageRecorder recorder;
  std::vector<wxString> opened;
};

TEST_F(TouchGeneralRemoteTest, TouchKeysTakeTypedCodesAndTheDiagramShowsThem) {
  const wxString project = MakeProject();
  const wxString pdf = work.File("touch.pdf");
  wxString table;
  RunMainWindow(
      [&] {
        OpenAtKeyPage(project);
        if (HasFatalFailure()) return;
        ASSERT_TRUE(KeyPage()->IsTouchChip());
        SwitchOn(0);
        SwitchOn(2);
        EXPECT_EQ(PressDiagram(), wxString::Format(GetLangText("IDS_TOUCHPANEL_LACK_CONFIG"), 1));

        TypeCode(0, "45");
        EXPECT_EQ(Panel()->Slots().Get(0), 0x45);
        EXPECT_EQ(Panel()->GetKeyButton(0, true)->GetCaptionKey(), "45");
        EXPECT_EQ(PressDiagram(), wxString::Format(GetLangText("IDS_TOUCHPANEL_LACK_VALUE"), 1));
        TypeThreshold(0, "40");
        EXPECT_EQ(PressDiagram(), wxString::Format(GetLangText("IDS_TOUCHPANEL_LACK_CONFIG"), 3));
        TypeCode(2, "1a");
        TypeThreshold(2, "7");
        EXPECT_FALSE(testsupport::SaveWindowScreenshot(Panel(), "touch_general_keys.png").empty());

        KeySet()->SetPathChooser([&] { return pdf; });
        EXPECT_EQ(PressDiagram(), wxString());
        ASSERT_EQ(opened, std::vector<wxString>{pdf});

        // The output's key table: an entry per touch key, the codes of those in use.
        recorder.answers.push_back(platform::kIdCancel);
        Press(KeyPage()->FindWindow(CKeyConfigDlg::kOutputId));
        ASSERT_EQ(recorder.boxes.size(), 1u);
        EXPECT_EQ(recorder.boxes[0].text,
                  platform::FormatChecked(GetLangText("IDS_BUILD_OK"),
                                          {platform::FormatArg(g_DocManage.GetOutputFolder())}));
        table = wxString::FromUTF8(
            testsupport::ReadBytes(platform::JoinPath(g_DocManage.GetOutputFolder(), "Table.ASM")));
      },
      ExpressionLibrary::kBuilt);
  ASSERT_FALSE(HasFatalFailure());

  const std::string text = PdfText(pdf);
  for (const char* want : {"KEY1", "KEY3", "K1", "K3"})
    EXPECT_NE(text.find(want), std::string::npos) << want << "\n" << text;
  EXPECT_EQ(text.find("K2"), std::string::npos) << text;
  EXPECT_TRUE(table.Contains(
      "DC\t045H,      000H,      01aH,      000H,      000H,      000H,      000H,      000H\n"))
      << table;

  // Saved by the output, the codes and thresholds come back with the project.
  EXPECT_EQ(CProjectFile(project).ReadText("KeyConfig", "TouchButton"), "40,0x45,,,7,0x1a,,,,,,,,,,,");
  RunMainWindow(
      [&] {
        OpenAtKeyPage(project);
        if (HasFatalFailure()) return;
        EXPECT_EQ(Panel()->Slots().Get(0), 0x45);
        EXPECT_EQ(Panel()->Slots().Get(2), 0x1a);
        EXPECT_EQ(Panel()->GetKeyButton(2, true)->GetCaptionKey(), "1a");
        EXPECT_EQ(Panel()->GetTouchValueEdit(2)->GetWindowText(), "7");
        // A touch key switched off loses its code.
        auto* box =
            dynamic_cast<wxCheckBox*>(KeyPage()->GetTouchKeyDialog()->FindWindow(CKeyDlg::kFirstCheckId));
        ASSERT_TRUE(testsupport::RealClick(box, wxPoint(6, box->GetSize().y / 2)));
        testsupport::PumpEvents();
        EXPECT_EQ(Panel()->Slots().Get(0), -1);
        EXPECT_EQ(Panel()->GetKeyButton(0, true)->GetCaptionKey(), "");
      },
      ExpressionLibrary::kBuilt);
}

// At the window's own size every touch key, its trigger box and the
// high-sensitivity box are in view, in English and Chinese.
TEST_F(TouchGeneralRemoteTest, EveryTouchKeyIsWithinReachAtTheWindowsOwnSize) {
  const wxString project = MakeProject();
  RunMainWindow([&] {
    OpenAtKeyPage(project);
    if (HasFatalFailure()) return;
    ASSERT_NO_FATAL_FAILURE(touchpanel::TickEveryTouchKeyAndTypeK8(KeyPage(), Panel()));
    touchpanel::ExpectTouchPanelInView(dialog, KeyPage(), Panel(), "touch_panel_general");
  });
}

// The preview shows the frame of the key's code: a threshold typed into the
// key's trigger box is no code.
TEST_F(TouchGeneralRemoteTest, TheSendPreviewShowsTheKeysCodeNotItsThreshold) {
  const wxString project = MakeProject();
  RunMainWindow([&] {
    OpenAtKeyPage(project);
    if (HasFatalFailure()) return;
    auto* preview = dynamic_cast<olv::protocol::CSendPreviewDlg*>(KeyPage()->GetSendPreviewArea());
    ASSERT_TRUE(preview);
    SwitchOn(0);
    TypeCode(0, "10");
    ASSERT_TRUE(testsupport::RealClick(Panel()->GetKeyButton(0, true)));
    testsupport::PumpEvents();
    ASSERT_TRUE(preview->IsFrameShown());
    EXPECT_EQ(preview->Values().keyCode, 0x10);
    // Each digit typed into the trigger box leaves the preview on the key's
    // frame or none.
    wxTextCtrl* box = Panel()->GetTouchValueEdit(0)->GetEdit()->GetTextCtrl();
    ASSERT_TRUE(testsupport::RealClick(box));
    for (const char* digit : {"3", "3"}) {
      ASSERT_TRUE(testsupport::RealType(box, digit));
      testsupport::PumpEvents();
      if (preview->IsFrameShown()) {
        EXPECT_EQ(preview->Values().keyCode, 0x10);
      }
    }
    EXPECT_EQ(box->GetValue(), "33");
    EXPECT_EQ(Panel()->Slots().Get(0), 0x10);
  });
}

// The LED on the pad of a touch key not in use: switching that key on with
// the pointer takes the pin back from the LED, naming the touch key; switched
// off again, the pad is an LED pin once more.
TEST_F(TouchGeneralRemoteTest, ATouchKeySwitchedOnTakesItsPadBackFromTheLed) {
  const wxString project = MakeProject();
  CProjectFile(project).WriteText("KeyConfig", "LEDSetting", "PA3");
  RunMainWindow([&] {
    OpenAtKeyPage(project);
    if (HasFatalFailure()) return;
    auto* leds = dynamic_cast<wxChoice*>(KeySet()->FindWindow(CKeySetDlg::kLedComboId));
    ASSERT_TRUE(leds);
    ASSERT_EQ(KeySet()->LedPin(), "PA3");
    const auto toggle = [&](int key) {
      auto* box =
          dynamic_cast<wxCheckBox*>(KeyPage()->GetTouchKeyDialog()->FindWindow(CKeyDlg::kFirstCheckId + key));
      ASSERT_TRUE(box);
      ASSERT_TRUE(testsupport::RealClick(box, wxPoint(6, box->GetSize().y / 2)));
      testsupport::PumpEvents();
    };
    auto* ledBox = dynamic_cast<wxCheckBox*>(KeySet()->FindWindow(CKeySetDlg::kLedBoxId));
    ASSERT_TRUE(ledBox);
    // The LED was switched off with its pin: ticked again, PA3 chosen.
    const auto pickPa3 = [&] {
      ASSERT_FALSE(ledBox->GetValue());
      ASSERT_TRUE(testsupport::RealClick(ledBox, wxPoint(6, ledBox->GetSize().y / 2)));
      testsupport::PumpEvents();
      const int index = leds->FindString("PA3", true);
      ASSERT_NE(index, wxNOT_FOUND);
      ASSERT_TRUE(testsupport::RealChoose(leds, index));
      ASSERT_EQ(KeySet()->LedPin(), "PA3");
    };

    recorder.boxes.clear();
    ASSERT_NO_FATAL_FAILURE(toggle(3));
    ASSERT_EQ(recorder.boxes.size(), 1u);
    EXPECT_EQ(recorder.boxes[0].text, wxString::Format(GetLangText("IDS_RESET_LED_TAKEN"), "PA3",
                                                       GetLangText("IDS_PIN_PART_TOUCH_KEY") + " KEY4"));
    EXPECT_EQ(KeySet()->LedPin(), "");
    EXPECT_FALSE(ledBox->GetValue());
    EXPECT_EQ(leds->FindString("PA3", true), wxNOT_FOUND);
    ASSERT_NO_FATAL_FAILURE(toggle(3));
    ASSERT_NO_FATAL_FAILURE(pickPa3());

    // The key page with the notice up, in English and in Chinese.
    EXPECT_FALSE(ScreenshotWithMessageBox("touch_pad_taken_en.png", [&] { toggle(3); }).empty());
    ASSERT_NO_FATAL_FAILURE(toggle(3));
    ASSERT_NO_FATAL_FAILURE(pickPa3());
    wxCommandEvent menu(wxEVT_MENU, ID_LANG_SIMPLIFIED);
    dialog->ProcessWindowEvent(menu);
    testsupport::PumpEvents();
    EXPECT_FALSE(ScreenshotWithMessageBox("touch_pad_taken_zh.png", [&] { toggle(3); }).empty());
    EXPECT_EQ(KeySet()->LedPin(), "");
  });
}

}  // namespace
