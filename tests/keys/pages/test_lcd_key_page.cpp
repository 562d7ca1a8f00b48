// The key page of an LCD remote in the main window (maker brand), used with
// the pointer as a person does: the function list scrolled with the wheel
// until its last function shows and that function dragged onto a key; the
// first key kept for two-key actions; the VSS line of a step keypad switched
// with functions on its keys; a key's tip naming its function.
#include "core/AppContext.h"
#include "core/DocManage.h"
#include "core/LangText.h"
#include "core/UserIni.h"
#include "keys/KeyCells.h"
#include "keys/pages/FuncDlg.h"
#include "keys/pages/KeyButton.h"
#include "keys/pages/KeyConfigDlg.h"
#include "keys/pages/KeyDlgEx.h"
#include "keys/pages/KeySetDlg.h"
#include "keys/pages/KeysPages.h"
#include "keys/pages/PinPicker.h"
#include "aircon/pages/AirconPages.h"
#include "lcd/pages/LcdPages.h"
#include "platform/Paths.h"
#include "platform/Profile.h"
#include "platform/TextFile.h"
#include "ui/shell/OlvantaDlg.h"
#include "MakerPageTestBase.h"
#include "RealInput.h"
#include "UiEvents.h"

#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/radiobut.h>

#include <filesystem>
#include <map>
#include <set>

namespace fs = std::filesystem;

namespace {

constexpr int kNextId = 1007;

class LcdKeyPageTest : public testsupport::MakerPageTestBase {
 protected:
  void SetUp() override {
    MakerPageTestBase::SetUp();
    if (!IsSkipped()) DisarmKeyPageGuide();
  }

  // A copy of an LCD example (the standard one unless named), its
  // [KeyConfig] keys replaced by `keys` (none: as shipped), opened in the main
  // window and walked to the key page with Next; body runs there.
  void OnKeyPage(const std::map<wxString, wxString>& keys, const std::function<void()>& body,
                 const wxString& name = "LCD_Standard_Remote") {
    const wxString source = platform::JoinPath(
        platform::JoinPath(OLV_SOURCE_DIR, "install/Example/LCD type remote controller"), name);
    const wxString folder = work.File(name);
    fs::copy(platform::ToFsPath(source), platform::ToFsPath(folder), fs::copy_options::recursive);
    project = platform::JoinPath(folder, name + ".ovirprj");
    for (const auto& [key, value] : keys) platform::WriteProfileString(project, "KeyConfig", key, value);
    RunMainWindow(
        [&] {
          ASSERT_EQ(dialog->OpenProjectFile(project), 2);
          ASSERT_TRUE(recorder.boxes.empty()) << recorder.boxes.front().text;
          for (int page : {kAirDataFormatId, kOtherPageId, kLcdConfigId, kKeyConfigId}) {
            ASSERT_TRUE(testsupport::RealClick(dialog->GetCurrentPage()->FindWindow(kNextId)));
            testsupport::PumpEvents();
            ASSERT_TRUE(recorder.boxes.empty()) << recorder.boxes.front().text;
            ASSERT_EQ(dialog->GetCurrentPage(), dialog->FindPage(page));
          }
          body();
        },
        ExpressionLibrary::kBuilt);  // the data-format page's Next expands the air templates
  }

  CKeyConfigDlg* Page() const { return dynamic_cast<CKeyConfigDlg*>(dialog->FindPage(kKeyConfigId)); }
  CFuncDlg* Functions() const { return Page()->GetFuncPanel(); }
  CKeyDlgEx* Keys() const { return dynamic_cast<CKeyDlgEx*>(Page()->GetKeyPanel()); }
  CKeySetDlg* KeySetup() const { return dynamic_cast<CKeySetDlg*>(Page()->GetKeySetPanel()); }

  CKeyButton* Function(const wxString& name) const {
    int list = 0;
    const int index = Functions()->FindIndexByName(name, list);
    if (index < 0) return nullptr;
    return (list == 0 ? Functions()->Functions()
                      : Functions()->UserFunctions())[static_cast<std::size_t>(index)];
  }

  // The key at a position (column << 8 | row).
  CKeyButton* Key(int column, int row) const { return Keys()->ResolveKey(KeyPosition(column, row)); }

  static wxPoint Centre(wxWindow* window) {
    const wxSize size = window->GetClientSize();
    return wxPoint(size.x / 2, size.y / 2);
  }

  // Drags with the pointer from the centre of one window to the centre of another.
  static bool DragOnto(wxWindow* from, wxWindow* to) {
    return testsupport::RealDrag(from, Centre(from),
                                 from->ScreenToClient(to->GetScreenRect().GetPosition() + Centre(to)));
  }

  // Every key in use holds exactly the functions that the function list
  // has on it, for every action and switch state: what is saved (the keys)
  // is what is generated (the functions). The timer-set function is one
  // function under a name for each action.
  static wxString FunctionOf(const wxString& name) {
    return name == "IDS_SWITCHTIMESET" || name == "IDS_ENTERTIMESET" ? wxString("IDS_TIMESET") : name;
  }

  void ExpectKeysAndFunctionsAgree() const {
    for (const IKeyPanel::stKeyInUse& used : Keys()->KeysInUse()) {
      CKeyButton* key = Keys()->ResolveKey(used.reference);
      ASSERT_TRUE(key);
      const wxString summary = key->GetActionSummary();
      std::set<wxString> onKey;
      for (const wxString& name : wxSplit(summary, ';', '\0'))
        if (!name.empty()) onKey.insert(FunctionOf(name));
      std::set<wxString> assigned;
      for (int list = 0; list < 2; ++list) {
        for (CKeyButton* function : list == 0 ? Functions()->Functions() : Functions()->UserFunctions())
          if (function->IsAssigned() && function->GetAssignedKey() == used.reference)
            assigned.insert(FunctionOf(function->GetCaptionKey()));
      }
      EXPECT_EQ(onKey, assigned) << "key S" << used.number << " holds " << summary;
    }
  }
};

// The function list is taller than its panel: its scroll bar's thumb
// dragged to the end and the wheel over the panel each bring the last
// function (the user function) into view with the rest, and from there it is
// dragged onto a key.
TEST_F(LcdKeyPageTest, EveryFunctionIsReachedWithTheBarOrTheWheelAndTheLastGoesOnAKey) {
  OnKeyPage({}, [&] {
    CFuncDlg* panel = Functions();
    CKeyButton* last = Function("Hum");
    ASSERT_TRUE(last);
    ASSERT_EQ(last, panel->UserFunctions().front());
    // The example has it on its last key: dragged off to nowhere, it is free again.
    CKeyButton* holder = Key(2, 2);
    ASSERT_TRUE(holder);
    ASSERT_EQ(holder->GetActionSummary(), "Hum;;;;;");
    ASSERT_TRUE(testsupport::RealDrag(holder, Centre(holder), wxPoint(Centre(holder).x, -300)));
    ASSERT_FALSE(last->IsAssigned());
    EXPECT_TRUE(holder->IsBlank());

    const auto visible = [&](wxWindow* button) {
      const wxRect rect = button->GetRect();
      return button->IsShown() && rect.y >= 0 && rect.GetBottom() < panel->GetClientSize().y;
    };
    ASSERT_FALSE(visible(last)) << "the list fits its panel: nothing to scroll";
    CKeyButton* first = panel->Functions().front();
    const int firstTop = first->GetPosition().y;
    // The buttons stand where the panel's scroll position puts them.
    const auto scrolledWithThePanel = [&] {
      EXPECT_EQ(firstTop - first->GetPosition().y, panel->ScrollY());
      EXPECT_EQ(last->GetPosition().y - first->GetPosition().y,
                last->GetPosition().y + panel->ScrollY() - firstTop);
    };

    // The bar's thumb pressed at its top end and dragged to its bottom end.
    const wxRect bar = testsupport::ScrollBarOnScreen(panel, wxVERTICAL);
    ASSERT_FALSE(bar.IsEmpty()) << "no scroll bar";
    const wxPoint barTop = panel->ScreenToClient(wxPoint(bar.x + bar.width / 2, bar.y + 4));
    const wxPoint barBottom = panel->ScreenToClient(wxPoint(bar.x + bar.width / 2, bar.GetBottom() - 2));
    ASSERT_TRUE(testsupport::RealDrag(panel, barTop, barBottom));
    EXPECT_TRUE(testsupport::PumpUntil([&] { return visible(last); }))
        << "the bar never brought it into view";
    EXPECT_GT(panel->ScrollY(), 0);
    scrolledWithThePanel();

    // The wheel back to the top and down again to the end.
    const wxPoint inside(panel->GetClientSize().x / 2, panel->GetClientSize().y / 2);
    for (int notch = 0; notch < 40 && panel->ScrollY() > 0; ++notch)
      ASSERT_TRUE(testsupport::RealWheel(panel, inside, 1));
    ASSERT_EQ(panel->ScrollY(), 0);
    EXPECT_EQ(first->GetPosition().y, firstTop);
    EXPECT_FALSE(visible(last));
    for (int notch = 0; notch < 40 && !visible(last); ++notch)
      ASSERT_TRUE(testsupport::RealWheel(panel, inside, -1));
    ASSERT_TRUE(visible(last)) << "the wheel never brought the last function into view";
    scrolledWithThePanel();
    testsupport::SaveWindowScreenshot(dialog, "key_page_lcd_standard_last_function.png");

    ASSERT_TRUE(DragOnto(last, holder));
    EXPECT_EQ(holder->GetActionSummary(), "Hum;;;;;");
    EXPECT_TRUE(last->IsAssigned());
    EXPECT_EQ(last->GetAssignedKey(), KeyPosition(2, 2));
    ExpectKeysAndFunctionsAgree();
    ASSERT_TRUE(dialog->SaveProject());
    EXPECT_EQ(platform::ReadProfileString(project, "KeyConfig", "ItemKey1", ""), "Hum;;;;;");
  });
}

// The LCD-simple example's pins, six rows of eight (PA to PF), show whole in
// the pin list and its group as the page arrives: a row cut at the group's
// edge, with the toolkit's scroll bar out of sight until the pointer comes,
// reads as a row of half pins.
TEST_F(LcdKeyPageTest, ThePinListShowsEveryRowWhole) {
  OnKeyPage(
      {},
      [&] {
        CIOSetDlg* picker = Page()->GetPinPicker();
        ASSERT_TRUE(picker && picker->IsShownOnScreen());
        const std::vector<CIOButton*>& pins = picker->Buttons();
        ASSERT_EQ(pins.size(), 48u);
        ASSERT_EQ(pins.back()->GetPinName(), "PF7");
        // The list, inside its group and the page, as the screen shows it.
        wxRect shown = picker->GetScreenRect();
        shown.Intersect(Page()->FindWindow(CKeyConfigDlg::kIoGroupId)->GetScreenRect());
        shown.Intersect(wxRect(Page()->ClientToScreen(wxPoint(0, 0)), Page()->GetClientSize()));
        for (CIOButton* pin : pins) EXPECT_TRUE(shown.Contains(pin->GetScreenRect())) << pin->GetPinName();
        testsupport::SaveWindowScreenshot(Page(), "key_page_lcd_simple_pins.png");
      },
      "LCD_Simple_Remote");
}

// Two keys pressed together always start with the first key: in that mode it
// takes no function, and a two-key function goes on the key it is dropped on.
TEST_F(LcdKeyPageTest, TwoKeyModeKeepsTheFirstKeyAndPutsAFunctionWhereItIsDropped) {
  OnKeyPage({}, [&] {
    CKeyButton* first = Key(0, 0);
    CKeyButton* last = Key(2, 2);
    ASSERT_TRUE(first && last);
    // Both keys emptied: their functions dragged off to nowhere.
    for (CKeyButton* key : {first, last}) {
      ASSERT_TRUE(testsupport::RealDrag(key, Centre(key), wxPoint(Centre(key).x, -300)));
      ASSERT_TRUE(key->IsBlank()) << key->GetActionSummary();
    }
    ASSERT_TRUE(testsupport::RealClick(Page()->FindWindow(CKeyConfigDlg::kDoubleButtonId)));
    ASSERT_TRUE(testsupport::RealClick(Page()->FindWindow(CKeyConfigDlg::kActionDoubleId)));
    ASSERT_EQ(g_DocManage.ButtonMode, 2);
    EXPECT_EQ(first->drawState, 3);
    EXPECT_FALSE(first->IsEnabled());

    CKeyButton* turbo = Function("IDS_TURBO");
    ASSERT_TRUE(turbo && turbo->IsShown());
    ASSERT_EQ(turbo->drawState, 0);
    ASSERT_TRUE(DragOnto(turbo, first));
    EXPECT_TRUE(first->IsBlank()) << first->GetActionSummary();
    EXPECT_FALSE(turbo->IsAssigned());
    ASSERT_TRUE(DragOnto(turbo, last));
    EXPECT_TRUE(last->GetActionSummary().Contains("IDS_TURBO")) << last->GetActionSummary();
    EXPECT_EQ(turbo->GetAssignedKey(), KeyPosition(2, 2));
    ExpectKeysAndFunctionsAgree();

    // Back to a click: the first key is a key like any other.
    ASSERT_TRUE(testsupport::RealClick(Page()->FindWindow(CKeyConfigDlg::kActionClickId)));
    EXPECT_EQ(first->drawState, 0);
    EXPECT_TRUE(first->IsEnabled());
  });
}

// A step keypad's VSS line switched off and on with functions on its keys:
// each function goes with its key (the key between the same two lines) or,
// when the key is gone, back to the function list; the saved keys are those
// the generated firmware gets.
TEST_F(LcdKeyPageTest, VssLineSwitchedCarriesTheFunctionsWithTheirKeys) {
  // Three lines with the VSS line: rows of 3, 2 and 1 keys.
  const std::map<wxString, wxString> stepKeypad = {
      {"Keypad", "0"},
      {"VSS", "1"},
      {"IOCount", "3"},
      {"IOConfigItem", "PA0,PA1,PA2"},
      {"ItemKey0",
       "IDS_SWITCH;IDS_SWITCH;;;;,IDS_MODE;;;;;,,IDS_TEMP_UP;;IDS_TEMP_UP;;;,IDS_WIND_SPEED;;;;;,Hum;;;;;"},
      {"IndexItemKey0", "1,0,1,1,0,-1,1,2,1,3,0,0"},
      {"ItemKey1", ""},
      {"IndexItemKey1", ""}};
  OnKeyPage(stepKeypad, [&] {
    ASSERT_EQ(Key(0, 1)->GetActionSummary(), "IDS_TEMP_UP;;IDS_TEMP_UP;;;");
    auto* vss = dynamic_cast<wxCheckBox*>(KeySetup()->FindWindow(CKeySetDlg::kVssBoxId));
    ASSERT_TRUE(vss && vss->IsShown() && vss->GetValue());

    // Off: row 0 is the last line's; the VSS keys' functions are free again.
    ASSERT_TRUE(testsupport::RealClick(vss, wxPoint(8, vss->GetClientSize().y / 2)));
    ASSERT_EQ(g_DocManage.VssRow, 0);
    ASSERT_EQ(Keys()->KeysInUse().size(), 3u);
    EXPECT_EQ(Key(0, 0)->GetActionSummary(), "IDS_TEMP_UP;;IDS_TEMP_UP;;;");
    EXPECT_EQ(Key(1, 0)->GetActionSummary(), "IDS_WIND_SPEED;;;;;");
    EXPECT_EQ(Key(0, 1)->GetActionSummary(), "Hum;;;;;");
    for (const char* name : {"IDS_SWITCH", "IDS_MODE"}) {
      EXPECT_FALSE(Function(name)->IsAssigned()) << name;
      EXPECT_NE(Function(name)->drawState, 1) << name;
    }
    ExpectKeysAndFunctionsAgree();
    ASSERT_TRUE(dialog->SaveProject());
    EXPECT_EQ(platform::ReadProfileString(project, "KeyConfig", "ItemKey0", ""),
              "IDS_TEMP_UP;;IDS_TEMP_UP;;;,IDS_WIND_SPEED;;;;;,Hum;;;;;");

    // On again: the keys move one row down with their functions.
    ASSERT_TRUE(testsupport::RealClick(vss, wxPoint(8, vss->GetClientSize().y / 2)));
    ASSERT_EQ(g_DocManage.VssRow, 1);
    EXPECT_TRUE(Key(0, 0)->IsBlank());
    EXPECT_EQ(Key(0, 1)->GetActionSummary(), "IDS_TEMP_UP;;IDS_TEMP_UP;;;");
    EXPECT_EQ(Key(1, 1)->GetActionSummary(), "IDS_WIND_SPEED;;;;;");
    EXPECT_EQ(Key(0, 2)->GetActionSummary(), "Hum;;;;;");
    ExpectKeysAndFunctionsAgree();
    ASSERT_TRUE(dialog->SaveProject());
    const wxString saved = platform::ReadProfileString(project, "KeyConfig", "ItemKey0", "");
    for (const char* name : {"IDS_TEMP_UP", "IDS_WIND_SPEED", "Hum"})
      EXPECT_TRUE(saved.Contains(name)) << saved;
    EXPECT_FALSE(saved.Contains("IDS_SWITCH")) << saved;
  });
}

// Resting the pointer on a key that holds a function shows the function's
// name; a key without one shows none.
TEST_F(LcdKeyPageTest, AKeyNamesItsFunctionInItsTip) {
  OnKeyPage({}, [&] {
    CKeyButton* mode = Key(1, 0);
    ASSERT_EQ(mode->GetActionSummary(), "IDS_MODE;;;;;");
    ASSERT_TRUE(testsupport::RealHover(mode, Centre(mode)));
    EXPECT_TRUE(testsupport::PumpUntil([&] { return mode->GetToolTipText() == GetLangText("IDS_MODE"); }))
        << mode->GetToolTipText();

    CKeyButton* last = Key(2, 2);
    ASSERT_TRUE(testsupport::RealDrag(last, Centre(last), wxPoint(Centre(last).x, -300)));
    ASSERT_TRUE(last->IsBlank());
    ASSERT_TRUE(testsupport::RealHover(last, Centre(last) + wxSize(2, 0)));
    EXPECT_TRUE(last->GetToolTipText().empty()) << last->GetToolTipText();
  });
}

}  // namespace
