// The key configuration page in the main window, on a general remote with a
// standard protocol: keypad and driver chosen, a 4 x 4 matrix laid out by
// dragging pins from the picker onto the key lines, Back and return, saved
// and reopened.
#include "controls/grid/IRGridCtrl.h"
#include "core/AppContext.h"
#include "core/DocManage.h"
#include "core/DocSections.h"
#include "core/LangText.h"
#include "core/Numbers.h"
#include "core/ProjectFile.h"
#include "core/UserIni.h"
#include "keys/KeyPins.h"
#include "keys/pages/KeyConfigDlg.h"
#include "keys/pages/KeyDlg.h"
#include "keys/pages/KeyDlgEx.h"
#include "keys/pages/KeySetDlg.h"
#include "keys/pages/KeysPages.h"
#include "keys/pages/PinPicker.h"
#include "platform/Format.h"
#include "platform/Paths.h"
#include "platform/Profile.h"
#include "ui/MaskWndDlg.h"
#include "ui/LUMaskEdit.h"
#include "ui/shell/OlvantaDlg.h"
#include "ui/shell/ShellCommands.h"
#include "ui/shell/PageMessages.h"
#include "BuildBrand.h"
#include "PageTestBase.h"
#include "HostFrame.h"
#include "MessageRecorder.h"
#include "RealInput.h"
#include "TempDir.h"
#include "LayoutChecks.h"
#include "UiEvents.h"

#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/app.h>
#include <wx/radiobut.h>

#include <tuple>

namespace {

using testsupport::kBrandFlag;

const wxString kProjectFileName = wxString("NEC_TV_Remote") + testsupport::kProjectExtension;

class KeyPageTest : public testsupport::PageTestBase {
 protected:
  void SetUp() override {
    ResetToInstalledProgram();
    state.Doc().Modified = 0;
    RegisterKeysPages();
    // The standard page of this flow, as a plain page.
    RegisterShellPage(kStandardModePageId,
                      [](wxWindow* parent) { return new CSubBaseDlg(kStandardModePageId, parent); });
  }

  // The main window with the partner's NEC example (QK21C0510, 16NSOP, standard protocol) open
  // from a folder of its own; body runs inside the window's modal loop.
  void WithExample(const std::function<void()>& body) {
    const wxString folder = work.File("NEC_TV_Remote");
    CopyGeneralRemoteExample("NEC_TV_Remote", folder);
    project = platform::JoinPath(folder, kProjectFileName);
    state.BrandFlag() = kBrandFlag;
    RunMainWindow([&] {
      ASSERT_EQ(dialog->OpenProjectFile(project), 2);
      recorder.boxes.clear();
      body();
    });
  }

  CKeyConfigDlg* KeyPage() const { return dynamic_cast<CKeyConfigDlg*>(dialog->FindPage(kKeyConfigId)); }
  CSubBaseDlg* StandardPage() const { return dialog->FindPage(kStandardModePageId); }

  // The standard page is a stand-in without a Next: its request leads on.
  void GoToKeyPage() {
    StandardPage()->RequestNextPage(1, 0);
    testsupport::PumpEvents();
    ASSERT_EQ(dialog->GetCurrentPage(), KeyPage());
  }

  // Drags a pin from its picker button and releases it over key line `line`
  // (or over the screen point `target`).
  void DragPin(const wxString& pin, int line) {
    CKeySetDlg* lines = Lines();
    const wxRect slot = lines->LineRect(line);
    ASSERT_TRUE(testsupport::WaitUntilPlaced(lines));
    DragPinTo(pin, lines->ClientToScreen(slot.GetPosition() + wxSize(slot.width / 2, slot.height / 2)));
  }
  void DragPinTo(const wxString& pin, const wxPoint& target) {
    CIOButton* button = KeyPage()->GetPinPicker()->FindPinButton(pin);
    ASSERT_TRUE(button) << pin;
    ASSERT_TRUE(testsupport::WaitUntilPlaced(button));
    const wxPoint start(button->GetClientSize().x / 2, button->GetClientSize().y / 2);
    testsupport::MouseDown(button, start);
    testsupport::MouseMove(button, button->ScreenToClient(target), true);
    testsupport::MouseUp(button, button->ScreenToClient(target));
    testsupport::PumpEvents();
  }

  // Drags the pin of a line out of the cells (to the strip's empty corner).
  void DragOut(int line) {
    CKeySetDlg* lines = Lines();
    testsupport::MouseDown(lines, lines->LineRect(line).GetPosition() + wxSize(4, 4));
    testsupport::MouseMove(lines, wxPoint(3, 40), true);
    testsupport::MouseUp(lines, wxPoint(3, 40));
    testsupport::PumpEvents();
  }

  // Takes every pin off its line, as the user does.
  void ClearKeyLines() {
    CKeySetDlg* lines = Lines();
    for (int line = lines->KeyLines().LineCount() - 1; line >= 0; --line)
      if (!lines->KeyLines().PinAt(line).empty()) DragOut(line);
    ASSERT_TRUE(lines->KeyLines().PinsInUse().empty());
  }

  CKeySetDlg* Lines() const { return dynamic_cast<CKeySetDlg*>(KeyPage()->GetKeySetPanel()); }
  bool IsFree(const wxString& pin) const { return KeyPage()->GetPinPicker()->Model().IsFree(pin); }

  // The [KeyConfig] section of a project file as its lines.
  static std::vector<wxString> KeyConfigSection(const wxString& path) {
    std::vector<wxString> lines = platform::ReadProfileSection(path, "KeyConfig");
    return lines;
  }

  testsupport::TempDir work;
  testsupport::CMessageRecorder recorder;
  wxString project;

  // A taken pin cannot be dragged; a pin dropped on a taken column goes to
  // the first free one; a refused drop changes nothing.
  void DropsOnTakenAndRefusedPlaces(CKeyConfigDlg* page) {
    const wxString before = ReadSection<KeysSection>(g_DocManage).keyPins;
    DragPin("PA0", 5);
    EXPECT_EQ(Lines()->KeyLines().PinAt(5), "");
    DragPin("PA4", 0);
    EXPECT_EQ(Lines()->KeyLines().PinAt(0), "PA0");
    EXPECT_EQ(Lines()->KeyLines().PinAt(4), "PA4");
    EXPECT_FALSE(IsFree("PA4"));
    DragOut(4);
    EXPECT_TRUE(IsFree("PA4"));
    DragPinTo("PA5", testsupport::PlacedScreenRect(page->GetPinPicker()).GetPosition() +
                         wxPoint(3, 3));  // not over a line
    EXPECT_TRUE(IsFree("PA5"));
    EXPECT_EQ(ReadSection<KeysSection>(g_DocManage).keyPins, before);
  }
};

TEST_F(KeyPageTest, MatrixByDraggingPinsSavesAndReopensTheSame) {
  WithExample([&] {
    ASSERT_NO_FATAL_FAILURE(GoToKeyPage());
    CKeyConfigDlg* page = KeyPage();
    auto* keypad = dynamic_cast<wxChoice*>(page->FindWindow(CKeyConfigDlg::kKeypadComboId));
    ASSERT_TRUE(keypad);
    ASSERT_EQ(keypad->GetCount(), 2u);
    ASSERT_TRUE(page->GetPinPicker()->IsShown());
    ASSERT_EQ(page->GetPinPicker()->Buttons().size(), 14u);
    // The example's own keypad: a 4 x 4 matrix and ten saved key codes.
    EXPECT_EQ(FormatKeyPinList(Lines()->KeyLines().PinList(), kKeypadMatrix),
              "PA0,PA1,PA2,PA3,,PB0,PB1,PB4,PB3");
    EXPECT_FALSE(IsFree("PB3"));
    EXPECT_EQ(page->GetGrid()->GetItemText(1, CIRGridCtrl::kCodeColumn), "0x45");
    EXPECT_EQ(page->GetGrid()->GetItemText(10, CIRGridCtrl::kTextColumn), "Input");

    // Step keypad, then back to matrix; a cancelled change keeps the keypad.
    recorder.answers = {platform::kIdOk};
    Pick(keypad, 0);
    EXPECT_EQ(g_DocManage.Keypad, 0);
    ASSERT_EQ(recorder.boxes.size(), 1u);
    EXPECT_TRUE(Lines()->KeyLines().PinsInUse().empty());
    EXPECT_TRUE(IsFree("PB3")) << "the old keypad's pins are free again";
    EXPECT_EQ(ReadSection<KeysSection>(g_DocManage).keyPins, "");
    recorder.answers = {platform::kIdCancel};
    Pick(keypad, 1);
    EXPECT_EQ(keypad->GetSelection(), 0);
    EXPECT_EQ(g_DocManage.Keypad, 0);
    recorder.answers = {platform::kIdOk};
    Pick(keypad, 1);
    ASSERT_EQ(g_DocManage.Keypad, 1);
    ASSERT_EQ(Lines()->KeyLines().Keypad(), kKeypadMatrix);

    // Driver mode REM, code type conditional.
    Choose(dynamic_cast<wxRadioButton*>(page->FindWindow(CKeyConfigDlg::kRemRadioId)));
    EXPECT_EQ(g_DocManage.RemDrv, 0);
    Pick(dynamic_cast<wxChoice*>(page->FindWindow(CKeyConfigDlg::kCodeTypeComboId)), 1);
    EXPECT_EQ(g_DocManage.CodeType, 1);

    // A 4 x 4 matrix: columns PA0..PA3, rows PB0, PB1, PB3, PB4. PB2, the IR driver's pin, is
    // offered to no key line.
    EXPECT_FALSE(IsFree("PB2"));
    const int firstRow = Lines()->KeyLines().FirstRowLine();
    const char* const rows[] = {"PB0", "PB1", "PB3", "PB4"};
    for (int i = 0; i < 4; ++i) {
      DragPin(wxString::Format("PA%d", i), i);
      DragPin(rows[i], firstRow + i);
    }
    EXPECT_EQ(ReadSection<KeysSection>(g_DocManage).keyPins, "PA0,PA1,PA2,PA3, ,PB0,PB1,PB3,PB4");
    for (const char* pin : {"PA0", "PA3", "PB0", "PB3"}) EXPECT_FALSE(IsFree(pin)) << pin;
    EXPECT_TRUE(IsFree("PA4"));
    // The tip picture's round corner shows the strip's tint, as the strip's own corner does.
    wxWindow* tip = Lines()->FindWindow(CKeySetDlg::kTipId);
    ASSERT_TRUE(tip);
    EXPECT_EQ(testsupport::ScreenPixel(Lines(), tip->GetPosition() + wxPoint(1, 1)),
              testsupport::ScreenPixel(Lines(), wxPoint(1, 1)));
    EXPECT_EQ(testsupport::ClippedTexts(dialog->GetClientWindow()), "");
    testsupport::SaveWindowScreenshot(dialog, "key_page_en.png");
    testsupport::SaveWindowScreenshot(page->GetPinPicker(), "pin_picker.png");

    const wxString before = ReadSection<KeysSection>(g_DocManage).keyPins;
    DropsOnTakenAndRefusedPlaces(page);
    // Back to the standard page and return: everything as it was.
    recorder.boxes.clear();
    Press(page->FindWindow(CKeyConfigDlg::kBackId));
    EXPECT_EQ(dialog->GetCurrentPage(), StandardPage());
    EXPECT_TRUE(recorder.boxes.empty());
    GoToKeyPage();
    EXPECT_EQ(Lines()->PinListText(), before);
    EXPECT_FALSE(IsFree("PB4"));

    // Save, reopen, and find the same section.
    state.Doc().AddKeyValue(0x45, "Power");
    state.Doc().AddKeyValue(0x1A, "Vol+");
    ASSERT_EQ(SendShellMessage(dialog, WM_SAVE_PROJECT), 1);
    const std::vector<wxString> saved = KeyConfigSection(project);
    auto has = [&](const wxString& line) {
      return std::find(saved.begin(), saved.end(), line) != saved.end();
    };
    for (const char* line : {"Keypad=1", "CodeType=1", "REMDRV=0", "IOColCount=4", "IORowCount=4",
                             "IOConfigItem=PA0,PA1,PA2,PA3, ,PB0,PB1,PB3,PB4", "KeyValueCount=12",
                             "Item1=0x9-Back,0x16-Input,0x45-Power,0x1a-Vol+"})
      EXPECT_TRUE(has(line)) << line;

    recorder.boxes.clear();
    ASSERT_EQ(dialog->OpenProjectFile(project), 2);
    EXPECT_TRUE(recorder.boxes.empty()) << "no mismatch, no question";
    page = KeyPage();
    EXPECT_EQ(g_DocManage.RemDrv, 0);
    EXPECT_TRUE(dynamic_cast<wxRadioButton*>(page->FindWindow(CKeyConfigDlg::kRemRadioId))->GetValue());
    EXPECT_EQ(Lines()->KeyLines().PinAt(firstRow + 3), "PB4");
    EXPECT_FALSE(IsFree("PA2"));
    EXPECT_EQ(g_DocManage.GetKeyValueCount(), 12u);
    ASSERT_EQ(SendShellMessage(dialog, WM_SAVE_PROJECT), 1);
    EXPECT_EQ(KeyConfigSection(project), saved);
  });
}

// A project whose third key row sits on PB2, the IR driver's pin (the general
// examples as they once shipped), opened in the main window: the page takes
// the pin off the key lines and names it with its part; it stays off the key
// lines and the LED list, for the pointer too.
TEST_F(KeyPageTest, TheIrDriversPinIsTakenOffTheKeyLinesWithItsNotice) {
  const wxString folder = work.File("NEC_TV_Remote");
  CopyGeneralRemoteExample("NEC_TV_Remote", folder);
  project = platform::JoinPath(folder, kProjectFileName);
  const wxString onDriver = "PA0,PA1,PA2,PA3, ,PB0,PB1,PB2,PB3";
  ASSERT_TRUE(platform::WriteProfileString(project, "KeyConfig", "IOConfigItem", onDriver));
  state.BrandFlag() = kBrandFlag;
  RunMainWindow([&] {
    ASSERT_EQ(dialog->OpenProjectFile(project), 2);
    testsupport::PumpEvents();
    const wxString part = GetLangText("IDS_PIN_PART_IR_OUTPUT") + " REMDRV";
    ASSERT_EQ(recorder.boxes.size(), 1u);
    EXPECT_EQ(recorder.boxes[0].text,
              wxString::Format(GetLangText("IDS_KEY_PINS_TAKEN"), "PB2 (" + part + ")"));

    ASSERT_NO_FATAL_FAILURE(GoToKeyPage());
    EXPECT_EQ(ReadSection<KeysSection>(g_DocManage).keyPins, "PA0,PA1,PA2,PA3, ,PB0,PB1,PB3");
    EXPECT_FALSE(IsFree("PB2"));
    // Dragged with the pointer onto the free fourth row, PB2 stays off the lines.
    CIOButton* driver = KeyPage()->GetPinPicker()->FindPinButton("PB2");
    ASSERT_TRUE(driver);
    const wxRect row = Lines()->LineRect(Lines()->KeyLines().FirstRowLine() + 3);
    ASSERT_TRUE(testsupport::WaitUntilPlaced(driver) && testsupport::WaitUntilPlaced(Lines()));
    const wxPoint over = driver->ScreenToClient(Lines()->ClientToScreen(row.GetPosition() + wxSize(8, 8)));
    ASSERT_TRUE(testsupport::RealDrag(driver, wxPoint(8, 8), over));
    EXPECT_FALSE(Lines()->KeyLines().UsesPin("PB2"));
    EXPECT_EQ(ReadSection<KeysSection>(g_DocManage).keyPins, "PA0,PA1,PA2,PA3, ,PB0,PB1,PB3");
    // Nor is it an LED pin; PB4, which no row holds now, is.
    auto* leds = dynamic_cast<wxChoice*>(Lines()->FindWindow(CKeySetDlg::kLedComboId));
    ASSERT_TRUE(leds);
    EXPECT_EQ(leds->FindString("PB2", true), wxNOT_FOUND);
    EXPECT_NE(leds->FindString("PB4", true), wxNOT_FOUND);

    // The key page with the notice, as the file still holds the pin, in both languages.
    recorder.boxes.clear();
    EXPECT_FALSE(
        ScreenshotWithMessageBox("key_pin_taken_en.png", [&] { KeyPage()->LoadFromProject(); }).empty());
    wxCommandEvent menu(wxEVT_MENU, ID_LANG_SIMPLIFIED);
    dialog->ProcessWindowEvent(menu);
    testsupport::PumpEvents();
    EXPECT_FALSE(
        ScreenshotWithMessageBox("key_pin_taken_zh.png", [&] { KeyPage()->LoadFromProject(); }).empty());
  });
}

// The LED's pin dragged onto a key line: the notice names the pin, and the
// LED is switched off rather than left ticked without a pin; in both
// languages.
TEST_F(KeyPageTest, AKeyLineTakingTheLedPinNamesItAndSwitchesTheLedOff) {
  WithExample([&] {
    ASSERT_NO_FATAL_FAILURE(GoToKeyPage());
    auto* box = dynamic_cast<wxCheckBox*>(Lines()->FindWindow(CKeySetDlg::kLedBoxId));
    auto* leds = dynamic_cast<wxChoice*>(Lines()->FindWindow(CKeySetDlg::kLedComboId));
    ASSERT_TRUE(box && leds);
    const wxString pin = "PB5";
    const auto ledOn = [&] {
      if (!box->GetValue()) {
        ASSERT_TRUE(testsupport::RealClick(box, wxPoint(6, box->GetSize().y / 2)));
      }
      testsupport::PumpEvents();
      ASSERT_TRUE(box->GetValue());
      ASSERT_TRUE(testsupport::RealChoose(leds, leds->FindString(pin, true)));
      ASSERT_EQ(Lines()->LedPin(), pin);
    };
    const int freeLine = 4;
    ASSERT_EQ(Lines()->KeyLines().PinAt(freeLine), "");
    for (const char* language : {"1252", "936"}) {
      SCOPED_TRACE(language);
      dialog->SwitchLanguage(language);
      testsupport::PumpEvents();
      ASSERT_NO_FATAL_FAILURE(ledOn());
      recorder.boxes.clear();
      DragPin(pin, freeLine);
      ASSERT_EQ(Lines()->KeyLines().PinAt(freeLine), pin);
      ASSERT_EQ(recorder.boxes.size(), 1u);
      EXPECT_EQ(recorder.boxes[0].text, wxString::Format(GetLangText("IDS_RESET_LED"), pin));
      EXPECT_FALSE(box->GetValue());
      EXPECT_FALSE(leds->IsEnabled());
      EXPECT_EQ(Lines()->LedPin(), "");
      EXPECT_EQ(ReadSection<KeysSection>(g_DocManage).ledPin, "");
      DragOut(freeLine);
      ASSERT_NO_FATAL_FAILURE(ledOn());
      EXPECT_FALSE(
          ScreenshotWithMessageBox(wxString::Format("led_pin_taken_by_key_line_%s.png", language), [&] {
            DragPin(pin, freeLine);
          }).empty());
      DragOut(freeLine);
    }
    dialog->SwitchLanguage("1252");
    testsupport::PumpEvents();
  });
}

// A code typed into a key is taken when the user clicks on the key lines'
// strip, as when the editor is left any other way.
TEST_F(KeyPageTest, ACodeTypedIntoAKeyIsTakenByAClickOnTheStrip) {
  WithExample([&] {
    ASSERT_NO_FATAL_FAILURE(GoToKeyPage());
    CKeyDlgEx* keys = Lines()->KeyPanel();
    ASSERT_TRUE(keys);
    const wxRect box = keys->CellBoxRect(1);
    ASSERT_TRUE(testsupport::RealClick(keys, box.GetPosition() + wxSize(box.width / 2, box.height / 2)));
    ASSERT_EQ(keys->EditedCell(), 1);
    CLUMaskEdit* editor = keys->GetCodeEditor();
    ASSERT_TRUE(testsupport::RealType(editor->GetTextCtrl(), "1A"));
    ASSERT_TRUE(testsupport::RealClick(Lines(), wxPoint(4, 4)));  // the strip's empty corner
    EXPECT_EQ(keys->EditedCell(), -1);
    EXPECT_FALSE(editor->IsShown());
    EXPECT_EQ(keys->Slots().Get(1), 0x1A);
    EXPECT_EQ(g_DocManage.Modified, 1);
  });
}

// A code typed wider than the key's 8 bits keeps its low byte, as the cut of
// the saved codes keeps it (not its first digits), and the user is told; a
// narrower command keeps its own low bits.
TEST_F(KeyPageTest, ACodeTypedWiderThanTheKeyKeepsItsLowBitsAndIsSaidToBe) {
  WithExample([&] {
    ASSERT_NO_FATAL_FAILURE(GoToKeyPage());
    CKeyDlgEx* keys = Lines()->KeyPanel();
    ASSERT_TRUE(keys);
    for (const auto& [bits, typed, kept] :
         {std::make_tuple(8, "1245", 0x45), std::make_tuple(4, "3c", 0xC)}) {
      SCOPED_TRACE(typed);
      state.Doc().CommandBits = static_cast<std::uint8_t>(bits);
      recorder.boxes.clear();
      const wxRect box = keys->CellBoxRect(1);
      ASSERT_TRUE(testsupport::RealClick(keys, box.GetPosition() + wxSize(box.width / 2, box.height / 2)));
      ASSERT_EQ(keys->EditedCell(), 1);
      CLUMaskEdit* editor = keys->GetCodeEditor();
      ASSERT_TRUE(testsupport::RealKey(editor->GetTextCtrl(), 'A', wxMOD_CONTROL));
      ASSERT_TRUE(testsupport::RealType(editor->GetTextCtrl(), typed));
      ASSERT_TRUE(testsupport::PumpUntil([&] { return editor->GetWindowText() == typed; }))
          << editor->GetWindowText();
      ASSERT_TRUE(testsupport::RealClick(Lines(), wxPoint(4, 4)));  // the strip's empty corner
      EXPECT_EQ(keys->Slots().Get(1), kept);
      ASSERT_TRUE(testsupport::PumpUntil([&] { return !recorder.boxes.empty(); }));
      EXPECT_EQ(recorder.boxes[0].text,
                platform::FormatText(GetLangText("IDS_KEY_CODE_TYPED_CUT"),
                                     wxString::Format("0x%X", ParseNumber("0x" + wxString(typed))), bits,
                                     bits, wxString::Format("0x%X", kept)));
    }
  });
}

// The keypad type chosen with the pointer: the question comes over the page
// as it is (the list back on the keypad it has, the key lines and keys of
// that keypad), once the list has closed; Cancel keeps them, OK changes them.
TEST_F(KeyPageTest, TheKeypadQuestionComesBeforeThePageChanges) {
  struct CPageAtQuestion : testsupport::CMessageRecorder {
    std::function<void()> seen;
    int Show(const platform::stMessageBoxRequest& request) override {
      if (seen) seen();
      return CMessageRecorder::Show(request);
    }
  } asked;
  WithExample([&] {
    ASSERT_NO_FATAL_FAILURE(GoToKeyPage());
    auto* keypad = dynamic_cast<wxChoice*>(KeyPage()->FindWindow(CKeyConfigDlg::kKeypadComboId));
    ASSERT_TRUE(keypad);
    const int before = g_DocManage.Keypad;
    const std::vector<wxString> pins = Lines()->KeyLines().PinsInUse();
    ASSERT_FALSE(pins.empty());
    int questions = 0;
    asked.seen = [&] {
      ++questions;
      EXPECT_EQ(keypad->GetSelection(), before) << "the list shows the keypad the page has";
      EXPECT_FALSE(testsupport::ChoiceListOnScreen(keypad));
      EXPECT_EQ(Lines()->KeyLines().Keypad(), before);
      EXPECT_EQ(Lines()->KeyLines().PinsInUse(), pins);
    };
    asked.answers = {platform::kIdCancel};
    const int other = before == kKeypadMatrix ? kKeypadStep : kKeypadMatrix;
    ASSERT_TRUE(testsupport::RealPickEntry(keypad, other));
    ASSERT_TRUE(testsupport::PumpUntil([&] { return questions == 1; }));
    EXPECT_EQ(keypad->GetSelection(), before);
    EXPECT_EQ(g_DocManage.Keypad, before);
    EXPECT_EQ(Lines()->KeyLines().PinsInUse(), pins);

    asked.answers = {platform::kIdOk};
    ASSERT_TRUE(testsupport::RealChoose(keypad, other));
    EXPECT_EQ(questions, 2);
    EXPECT_EQ(g_DocManage.Keypad, other);
    EXPECT_EQ(Lines()->KeyLines().Keypad(), other);
    EXPECT_TRUE(Lines()->KeyLines().PinsInUse().empty());
  });
}

// The keypad both wider and taller than the key panel: the wheel scrolls it
// up and down in the panel's upper right half, left and right in the rest.
TEST_F(KeyPageTest, TheWheelScrollsTheKeysByWhereThePointerIs) {
  WithExample([&] {
    ASSERT_NO_FATAL_FAILURE(GoToKeyPage());
    recorder.answers = {platform::kIdOk};
    Pick(dynamic_cast<wxChoice*>(KeyPage()->FindWindow(CKeyConfigDlg::kKeypadComboId)), 0);
    ASSERT_EQ(g_DocManage.Keypad, 0);
    CKeyDlgEx* keys = Lines()->KeyPanel();
    const wxSize client = keys->GetClientSize();
    const wxSize extent = keys->GetPanelExtent();
    ASSERT_GT(extent.x, client.x);
    ASSERT_GT(extent.y, client.y);
    const wxPoint upperRight(client.x * 3 / 4, client.y / 4);
    const wxPoint lowerLeft(client.x / 4, client.y * 3 / 4);
    ASSERT_TRUE(testsupport::RealWheel(keys, upperRight, -1));
    EXPECT_EQ(keys->ScrollY(), CKeyDlgEx::kScrollLine);
    EXPECT_EQ(keys->ScrollX(), 0);
    ASSERT_TRUE(testsupport::RealWheel(keys, lowerLeft, -1));
    EXPECT_EQ(keys->ScrollX(), CKeyDlgEx::kScrollLine);
    EXPECT_EQ(keys->ScrollY(), CKeyDlgEx::kScrollLine);
    ASSERT_TRUE(testsupport::RealWheel(keys, lowerLeft, 1));
    EXPECT_EQ(keys->ScrollX(), 0);
    ASSERT_TRUE(testsupport::RealWheel(keys, upperRight, 1));
    EXPECT_EQ(keys->ScrollY(), 0);
  });
}

TEST_F(KeyPageTest, ChineseTextsAndAFreedLine) {
  WithExample([&] {
    ASSERT_NO_FATAL_FAILURE(GoToKeyPage());
    CKeyConfigDlg* page = KeyPage();
    ClearKeyLines();
    EXPECT_EQ(ReadSection<KeysSection>(g_DocManage).keyPins, "");
    DragPin("PA0", 0);
    DragPin("PA1", 1);
    DragPin("PB0", Lines()->KeyLines().FirstRowLine());
    wxCommandEvent menu(wxEVT_MENU, ID_LANG_SIMPLIFIED);
    dialog->ProcessWindowEvent(menu);
    testsupport::PumpEvents();
    EXPECT_EQ(dynamic_cast<wxChoice*>(page->FindWindow(CKeyConfigDlg::kKeypadComboId))->GetSelection(), 1);
    EXPECT_EQ(testsupport::ClippedTexts(dialog->GetClientWindow()), "");
    testsupport::SaveWindowScreenshot(dialog, "key_page_zh.png");

    // A pin dragged out of its cell goes back to the picker.
    DragOut(1);
    EXPECT_EQ(Lines()->KeyLines().PinAt(1), "");
    EXPECT_TRUE(IsFree("PA1"));
    EXPECT_EQ(ReadSection<KeysSection>(g_DocManage).keyPins, "PA0, ,PB0");

    // A pin taken away elsewhere leaves its line.
    CShellMessageEvent changed(WM_KEY_PIN_CHANGED, 0, 0);
    changed.SetString("pa0");
    page->GetEventHandler()->ProcessEvent(changed);
    EXPECT_EQ(changed.GetResult(), 1);
    EXPECT_EQ(ReadSection<KeysSection>(g_DocManage).keyPins, " ,PB0");
  });
}

TEST_F(KeyPageTest, KeyTextsTheFileCannotHoldAreRefused) {
  WithExample([&] {
    ASSERT_NO_FATAL_FAILURE(GoToKeyPage());
    const std::size_t count = g_DocManage.GetKeyValueCount();
    EXPECT_FALSE(KeyPage()->AddSavedKey(0x10, "Power,On"));
    ASSERT_EQ(recorder.boxes.size(), 1u);
    EXPECT_NE(recorder.boxes[0].text.Find("Power,On"), wxNOT_FOUND);
    EXPECT_EQ(g_DocManage.GetKeyValueCount(), count);
    EXPECT_TRUE(KeyPage()->AddSavedKey(0x10, "Mute-All"));
    EXPECT_EQ(KeyPage()->GetGrid()->GetItemText(static_cast<int>(count) + 1, CIRGridCtrl::kTextColumn),
              "Mute-All");
  });
}

TEST_F(KeyPageTest, PackageChangeMovesThePinsAndTheDriver) {
  WithExample([&] {
    ASSERT_NO_FATAL_FAILURE(GoToKeyPage());
    CKeyConfigDlg* page = KeyPage();
    ClearKeyLines();
    DragPin("PA0", 0);
    DragPin("PB4", 1);
    ASSERT_EQ(g_DocManage.RemDrv, 1);
    // The global selection offers the 8-pin package to the page.
    CShellMessageEvent offer(WM_GLOBAL_SEL_TEXT, 0, 0);
    offer.SetString("8SOP");
    page->GetEventHandler()->ProcessEvent(offer);
    testsupport::PumpEvents();
    EXPECT_EQ(offer.GetResult(), 1);
    EXPECT_EQ(g_DocManage.GetPackageName(), "8SOP");
    EXPECT_FALSE(Lines()->KeyLines().UsesPin("PB4")) << "8SOP does not bring PB4 out";
    EXPECT_FALSE(IsFree("PB4"));
    EXPECT_FALSE(IsFree("PA2"));
    EXPECT_EQ(Lines()->KeyLines().PinAt(0), "PA0");
    EXPECT_EQ(ReadSection<KeysSection>(g_DocManage).keyPins, "PA0");
    EXPECT_EQ(g_DocManage.RemDrv, 0) << "the 8-pin package drives the LED from REM";
    EXPECT_TRUE(dynamic_cast<wxRadioButton*>(page->FindWindow(CKeyConfigDlg::kRemRadioId))->GetValue());

    CShellMessageEvent back(WM_GLOBAL_SEL_TEXT, 0, 0);
    back.SetString("16NSOP");
    page->GetEventHandler()->ProcessEvent(back);
    EXPECT_TRUE(IsFree("PB4"));
    EXPECT_TRUE(IsFree("PA2"));
    EXPECT_FALSE(IsFree("PA0"));
    EXPECT_EQ(g_DocManage.RemDrv, 1);
  });
}

TEST_F(KeyPageTest, OutputWithoutAFrameworkSavesNothing) {
  WithExample([&] {
    ASSERT_NO_FATAL_FAILURE(GoToKeyPage());
    ClearKeyLines();
    DragPin("PA0", 0);
    const std::vector<wxString> before = KeyConfigSection(project);
    recorder.boxes.clear();
    Press(KeyPage()->FindWindow(CKeyConfigDlg::kOutputId));
    ASSERT_EQ(recorder.boxes.size(), 1u);
    EXPECT_EQ(KeyConfigSection(project), before);
    EXPECT_EQ(g_DocManage.Modified, 1);
  });
}

// The page on its own in a frame, set up for a project that is not opened
// from a file.
class KeyPageAloneTest : public KeyPageTest {
 protected:
  CKeyConfigDlg* MakePage(const wxString& mcu, const wxString& package, int remoteType) {
    state.Doc().RemoteType = remoteType;
    state.Doc().McuName = mcu;
    state.Doc().PackageName = package;
    state.Doc().SetNewProject(true);
    host = std::make_unique<testsupport::HostFrame>(wxSize(1200, 760), wxPoint(20, 20),
                                                    testsupport::HostContent::Empty);
    auto* page = new CKeyConfigDlg(host->Frame(), g_DocManage);
    host->Frame()->SendSizeEvent();
    testsupport::PumpEvents();
    EXPECT_TRUE(page->LoadFromProject());
    page->OnPageShown();
    testsupport::PumpEvents();
    return page;
  }
  void TearDown() override { host.reset(); }
  std::unique_ptr<testsupport::HostFrame> host;
};

TEST_F(KeyPageAloneTest, TouchChipIsKnownWhateverItsCase) {
  CKeyConfigDlg* page = MakePage("qk37b0640", "20SSOP", kRemoteGeneral);
  EXPECT_TRUE(page->IsTouchChip());
  EXPECT_FALSE(page->GetPinPicker()->IsShown());
  auto* keypad = dynamic_cast<wxChoice*>(page->FindWindow(CKeyConfigDlg::kKeypadComboId));
  ASSERT_EQ(keypad->GetCount(), 1u);
  EXPECT_EQ(keypad->GetString(0), GetLangText("IDS_TOUCH"));
  EXPECT_FALSE(keypad->IsEnabled());
  EXPECT_EQ(page->FindWindow(CKeyConfigDlg::kIoGroupId)->GetLabel(), "");
}

TEST_F(KeyPageAloneTest, TouchKeyInUseWithoutItsPinStopsTheKeySources) {
  CKeyConfigDlg* page = MakePage("QK37B0640", "20SSOP", kRemoteGeneral);
  auto* key1 = dynamic_cast<wxCheckBox*>(page->FindWindow(CKeyDlg::kFirstCheckId));
  ASSERT_NE(key1, nullptr);
  key1->SetValue(true);
  wxCommandEvent event(wxEVT_CHECKBOX, key1->GetId());
  event.SetEventObject(key1);
  event.SetInt(1);
  key1->ProcessWindowEvent(event);
  testsupport::PumpEvents();
  recorder.boxes.clear();
  EXPECT_FALSE(page->CheckAndApply());
  ASSERT_EQ(recorder.boxes.size(), 1u);
  EXPECT_EQ(recorder.boxes[0].text, wxString::Format(GetLangText("IDS_TOUCHPANEL_LACK_CONFIG"), 1));
}

// The REM pins offered are those the carrier drives (the chip's REM pin) that no key line or LCD
// line holds (the list's filtering with more candidates: test_pin_rules.cpp).
TEST_F(KeyPageAloneTest, LcdStandardOffersRemPinsNoKeyOrLcdPinHolds) {
  state.Doc().UsedPins = {"PB2", "PD0"};
  state.Doc().OtherSettings.LcdRType = 1;  // the R type: the bias pins are free
  CKeyConfigDlg* page = MakePage("QK52A160", "52 LQFP", kRemoteLcdStandard);
  auto* rem = dynamic_cast<wxChoice*>(page->FindWindow(CKeyConfigDlg::kRemComboId));
  ASSERT_TRUE(rem->IsShown());
  EXPECT_EQ(rem->GetStrings(), wxArrayString(1, std::vector<wxString>{"PB3"}.data()));
  EXPECT_EQ(g_DocManage.RemPinText, "PB3");
  EXPECT_FALSE(page->FindWindow(CKeyConfigDlg::kCodeTypeComboId)->IsShown());
  EXPECT_TRUE(page->FindWindow(CKeyConfigDlg::kActionDoubleId)->IsShown());
  EXPECT_FALSE(page->GetGrid()->IsShown());

  // The REM pin chosen is the IR output's: no key line takes it.
  EXPECT_FALSE(page->GetPinPicker()->Model().IsFree("PB3"));
  // A key on it takes it out of the list; free again, it is offered and chosen again.
  page->GetKeySetPanel()->KeyLines().PutPin(0, "PB3");
  page->FillRemPinList(false);
  EXPECT_TRUE(rem->GetStrings().empty());
  EXPECT_EQ(g_DocManage.RemPinIndex, -1);
  page->GetKeySetPanel()->KeyLines().PutPin(0, "PB7");
  page->FillRemPinList(false);
  EXPECT_EQ(rem->GetStrings(), wxArrayString(1, std::vector<wxString>{"PB3"}.data()));
  EXPECT_EQ(g_DocManage.RemPinText, "PB3");

  // The LCD refresh reserves the LCD's pins and takes them off the key lines with a notice.
  recorder.boxes.clear();
  page->GetKeySetPanel()->KeyLines().PutPin(1, "PD0");
  page->RefreshForLcdMode();
  for (const char* pin : {"PB2", "PD0", "PB3", "PC3"})
    EXPECT_TRUE(ContainsPin(page->GetReservedPins(), pin)) << pin;
  EXPECT_FALSE(page->GetKeySetPanel()->KeyLines().UsesPin("PD0"));
  ASSERT_EQ(recorder.boxes.size(), 1u);
  EXPECT_EQ(recorder.boxes[0].text,
            wxString::Format(GetLangText("IDS_KEY_PINS_TAKEN"), "PD0 (the LCD line)"));
  testsupport::PumpEvents();
  testsupport::SaveWindowScreenshot(host->Frame(), "key_page_lcd.png");
}

TEST_F(KeyPageAloneTest, GuideIsOfferedOnceAndCanBeTurnedOff) {
  CKeyConfigDlg* page = MakePage("QK52A160", "52 LQFP", kRemoteLcdStandard);
  const wxString userIni = GetUserIniPath();
  platform::WriteProfileString(userIni, "Olvanta", "Prompt_UserDef_Air", "0");
  ArmKeyPageGuide();
  page->Hide();
  page->Show();
  const stClosedGuides guides = CloseGuidesAsTheyComeUp();
  EXPECT_EQ(guides.shown, 1);
  EXPECT_EQ(guides.steps.size(), 3u);
  EXPECT_FALSE(IsKeyPageGuideArmed());
  EXPECT_EQ(platform::ReadProfileString(userIni, "Olvanta", "Prompt_UserDef_Air", ""), "1");

  // Armed again, but turned off for good: nothing opens.
  ArmKeyPageGuide();
  page->Hide();
  page->Show();
  EXPECT_EQ(CloseGuidesAsTheyComeUp().shown, 0);
  DisarmKeyPageGuide();
}

TEST_F(KeyPageAloneTest, HoldOffFallsBackToClickAndAsksOverATimer) {
  CKeyConfigDlg* page = MakePage("QK52A160", "52 LQFP", kRemoteLcdStandard);
  auto* hold = dynamic_cast<wxCheckBox*>(page->FindWindow(CKeyConfigDlg::kPressAndHoldId));
  auto* holdRadio = dynamic_cast<wxRadioButton*>(page->FindWindow(CKeyConfigDlg::kActionHoldId));
  auto toggle = [&](bool on) {
    hold->SetValue(on);
    wxCommandEvent event(wxEVT_CHECKBOX, hold->GetId());
    event.SetEventObject(hold);
    event.SetInt(on ? 1 : 0);
    hold->ProcessWindowEvent(event);
    testsupport::PumpEvents();
  };
  EXPECT_FALSE(holdRadio->IsEnabled());
  toggle(true);
  EXPECT_EQ(g_DocManage.PressAndHold, 1);
  ASSERT_TRUE(holdRadio->IsEnabled());
  Choose(holdRadio);
  EXPECT_EQ(g_DocManage.ButtonMode, 1);

  // With the timer on, switching off asks first; Cancel keeps everything.
  state.Doc().TimerOption = 1;
  recorder.answers = {platform::kIdCancel};
  toggle(false);
  EXPECT_TRUE(hold->GetValue());
  EXPECT_EQ(g_DocManage.PressAndHold, 1);
  EXPECT_EQ(g_DocManage.ButtonMode, 1);
  recorder.answers = {platform::kIdOk};
  toggle(false);
  EXPECT_EQ(recorder.boxes.size(), 2u);
  EXPECT_EQ(g_DocManage.PressAndHold, 0);
  EXPECT_EQ(g_DocManage.ButtonMode, 0);
  EXPECT_TRUE(dynamic_cast<wxRadioButton*>(page->FindWindow(CKeyConfigDlg::kActionClickId))->GetValue());
  EXPECT_FALSE(holdRadio->IsEnabled());
  state.Doc().TimerOption = 0;
}

TEST_F(KeyPageAloneTest, EveryLayoutElementResolves) {
  CKeyConfigDlg* page = MakePage("QK37A0640", "20SSOP", kRemoteGeneral);
  for (const char* name : {"SW_CLIENT",          "IO_SELECT",      "IO_SELECT1",         "Driver_Mode_Select",
                           "Driver_Rem",         "Driver_Remdrv",  "Driver_Png",         "BASE_SETTING",
                           "BASE_SETTING1",      "Static_Keypad",  "Check_PressAndHold", "Check_DoubleButton",
                           "Funcs_Keys",         "Key_Area",       "Key_Area1",          "Send_Preview_Area",
                           "Driver_Tips_Button", "IO_Tips_Button", "Output_Button",      "Previous_Button",
                           "Static_REM",         "Combo_REM",      "Radio_SingleClick",  "Radio_PressAndHold",
                           "Radio_DoubleButton", "Static_TurnOff", "Static_Picture",     "Static_TurnOn"}) {
    wxRect rect;
    EXPECT_TRUE(page->GetLayout().GetElementRect(name, rect)) << name;
    EXPECT_GT(rect.width, 0) << name;
    EXPECT_GT(rect.height, 0) << name;
  }
  // Back and Output stay apart and keep one width.
  const wxRect back = page->FindWindow(CKeyConfigDlg::kBackId)->GetRect();
  const wxRect output = page->FindWindow(CKeyConfigDlg::kOutputId)->GetRect();
  EXPECT_EQ(back.width, output.width);
  EXPECT_LT(back.GetRight(), output.x);
}

}  // namespace
