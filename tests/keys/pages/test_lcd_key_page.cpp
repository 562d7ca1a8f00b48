// The key page of an LCD remote in the main window (maker brand), used with
// the pointer as a person does: the function list scrolled with the wheel
// until its last function shows and that function dragged onto a key; the
// first key kept for two-key actions; the VSS line of a step keypad switched
// with functions on its keys; the keypad type changed and a pin dragged off
// its key line under keys holding functions; a key's tip naming its function.
#include "core/AppContext.h"
#include "core/DocManage.h"
#include "core/DocSections.h"
#include "core/LangText.h"
#include "core/MessageBoxes.h"
#include "core/UserIni.h"
#include "keys/KeyButtonModel.h"
#include "keys/KeyCells.h"
#include "keys/KeyPins.h"
#include "keys/KeySetupModel.h"
#include "keys/pages/FuncDlg.h"
#include "keys/pages/KeyButton.h"
#include "keys/pages/KeyConfigDlg.h"
#include "keys/pages/KeyDlgEx.h"
#include "keys/pages/KeySetDlg.h"
#include "keys/pages/KeysPages.h"
#include "keys/pages/PinPicker.h"
#include "aircon/pages/AirModulation.h"
#include "aircon/pages/AirModulationIds.h"
#include "aircon/pages/AirconPages.h"
#include "lcd/pages/LCDConfigDlg.h"
#include "lcd/pages/LcdPages.h"
#include "platform/Format.h"
#include "platform/Paths.h"
#include "platform/Profile.h"
#include "platform/SystemViewer.h"
#include "platform/TextFile.h"
#include "ui/shell/OlvantaDlg.h"
#include "ui/shell/ShellMessages.h"
#include "FlowWalker.h"
#include "LcdKeyHeader.h"
#include "LcdPageUser.h"
#include "MakerPageTestBase.h"
#include "RealInput.h"
#include "PdfTools.h"
#include "TempDir.h"
#include "UiEvents.h"
#include "WxStringPrint.h"

#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/statbox.h>
#include <wx/filefn.h>
#include <wx/radiobut.h>

#include <filesystem>
#include <map>
#include <set>
#include <sstream>

namespace fs = std::filesystem;

namespace {

using testsupport::kNextId;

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
          ASSERT_NO_FATAL_FAILURE(OpenAndWalkToKeyPage());
          body();
        },
        ExpressionLibrary::kBuilt);  // the data-format page's Next expands the air templates
  }

  // The project opened in the running main window and walked to the key page with Next.
  void OpenAndWalkToKeyPage() {
    ASSERT_EQ(dialog->OpenProjectFile(project), 2);
    ASSERT_TRUE(recorder.boxes.empty()) << recorder.boxes.front().text;
    ASSERT_NO_FATAL_FAILURE(testsupport::CFlowWalker(*dialog, recorder).WalkTo(kKeyConfigId));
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
    return testsupport::WaitUntilPlaced(from) &&
           testsupport::RealDrag(
               from, Centre(from),
               from->ScreenToClient(testsupport::PlacedScreenRect(to).GetPosition() + Centre(to)));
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
    // No function is on a key out of use, where the output would not find it.
    std::set<int> inUse;
    for (const IKeyPanel::stKeyInUse& used : Keys()->KeysInUse()) inUse.insert(used.reference);
    for (int list = 0; list < 2; ++list) {
      for (CKeyButton* function : list == 0 ? Functions()->Functions() : Functions()->UserFunctions())
        EXPECT_TRUE(!function->IsAssigned() || inUse.count(function->GetAssignedKey()))
            << function->GetCaptionKey() << " is on a key out of use";
    }
  }

  // The six action slots of a key's summary: (click, hold, two keys) x (on, off).
  static std::vector<wxString> SlotsOf(const wxString& summary) {
    const wxArrayString parts = wxSplit(summary, ';', '\0');
    std::vector<wxString> slots(parts.begin(), parts.end());
    slots.resize(6);
    return slots;
  }
  using KeySlots = std::map<int, std::vector<wxString>>;

  // What the key page shows: each key in use by its number, with its slots.
  KeySlots PanelKeys() const {
    KeySlots keys;
    for (const IKeyPanel::stKeyInUse& used : Keys()->KeysInUse())
      keys[used.number] = SlotsOf(Keys()->ResolveKey(used.reference)->GetActionSummary());
    return keys;
  }

  // The function list scrolled with the wheel until the button shows whole.
  void ScrollIntoView(wxWindow* button) {
    CFuncDlg* panel = Functions();
    const wxPoint inside(panel->GetClientSize().x / 2, panel->GetClientSize().y / 2);
    for (int notch = 0; notch < 60; ++notch) {
      const wxRect rect = button->GetRect();
      if (rect.y >= 0 && rect.GetBottom() < panel->GetClientSize().y) return;
      ASSERT_TRUE(testsupport::RealWheel(panel, inside, rect.y < 0 ? 1 : -1));
    }
  }

  // The header's defines for every key: the function list's value of the
  // function in each slot, or nothing.
  void ExpectHeaderHolds(const KeySlots& keys, const std::string& header) {
    const CActionValues values(ProjectFunctionList());
    const std::map<int, std::vector<wxString>> defines = HeaderActions(header);
    for (const auto& [number, slots] : keys) {
      const auto found = defines.find(number);
      ASSERT_NE(found, defines.end()) << "no action defines for key " << number << "\n" << header;
      for (int slot = 0; slot < 6; ++slot) {
        int list = 0;
        const int index = slots[slot].empty() ? -1 : Functions()->FindIndexByName(slots[slot], list);
        EXPECT_EQ(found->second[slot], values.Expected(slots[slot], slot, list == 1 ? index : -1))
            << "key " << number << " slot " << slot << " holds " << slots[slot];
      }
    }
  }

  // What the project file holds: "ItemKey%d", eight keys to a value.
  KeySlots SavedKeys(std::size_t count) const {
    KeySlots keys;
    for (int group = 0; keys.size() < count; ++group) {
      const wxString value =
          platform::ReadProfileString(project, "KeyConfig", wxString::Format("ItemKey%d", group), "", 4096);
      const wxArrayString items = wxSplit(value, ',', '\0');
      for (std::size_t i = 0; i < 8 && keys.size() < count; ++i)
        keys[group * 8 + static_cast<int>(i)] = SlotsOf(i < items.size() ? items[i] : wxString());
      if (group > 8) break;
    }
    return keys;
  }

  // The diagram's key table: a row "S<n>(<function>)" for each function that
  // an action the options offer runs on each key (a click, a hold with
  // press-and-hold, a two-key action with two keys).
  static void ExpectKeyTableHolds(const KeySlots& keys, const std::string& text) {
    const bool hold = g_DocManage.PressAndHold == 1, twoKeys = g_DocManage.DoubleButton == 1;
    std::multiset<std::string> expected;
    for (const auto& [number, slots] : keys) {
      std::set<wxString> names;
      for (int slot = 0; slot < 6; ++slot)
        if (slot < 2 || (slot < 4 ? hold : twoKeys)) names.insert(slots[slot]);
      names.erase(wxString());
      for (const wxString& name : names)
        expected.insert(wxString::Format("S%d(%s)", number, GetLangText(name)).ToStdString());
    }
    std::multiset<std::string> rows;
    static const std::regex row(R"(S[0-9]+\((?:[^()\n]|\([^()\n]*\))*\))");  // "S3(Time set (two keys))"
    for (auto it = std::sregex_iterator(text.begin(), text.end(), row); it != std::sregex_iterator(); ++it)
      rows.insert(it->str());
    EXPECT_EQ(rows, expected);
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
    // The two columns fit beside the vertical bar: no horizontal bar covers the last row.
    EXPECT_TRUE(testsupport::ScrollBarOnScreen(panel, wxHORIZONTAL).IsEmpty());
    const wxRect bar = testsupport::ScrollBarAtHand(panel, wxVERTICAL);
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
    // A notch scrolls three lines of 15 pixels.
    ASSERT_TRUE(testsupport::RealWheel(panel, inside, -1));
    EXPECT_EQ(panel->ScrollY(), 45);
    for (int notch = 0; notch < 40 && !visible(last); ++notch)
      ASSERT_TRUE(testsupport::RealWheel(panel, inside, -1));
    ASSERT_TRUE(visible(last)) << "the wheel never brought the last function into view";
    scrolledWithThePanel();
    EXPECT_TRUE(testsupport::ScrollBarOnScreen(panel, wxHORIZONTAL).IsEmpty());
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

// A scheme chosen on the carrier page replaces the frame, as its question
// says. The example sends its user-defined function Hum, on key S8 (its
// definition here of three values); the lead mark typed over turns the page to
// the user's own scheme, then "Lead 4400/4400us, two groups" is chosen: Hum
// leaves the frame and S8 loses it at once, with a notice naming the key. The
// key page shows S8 free, and the saved project keeps neither Hum on S8 nor a
// value of Hum's old definition.
TEST_F(LcdKeyPageTest, AnotherSchemeTakesOffTheKeysTheFunctionsItDrops) {
  const wxString source =
      platform::JoinPath(platform::JoinPath(OLV_SOURCE_DIR, "install/Example/LCD type remote controller"),
                         "LCD_Standard_Remote");
  const wxString folder = work.File("LCD_Standard_Remote");
  fs::copy(platform::ToFsPath(source), platform::ToFsPath(folder), fs::copy_options::recursive);
  project = platform::JoinPath(folder, "LCD_Standard_Remote.ovirprj");
  for (const auto& [key, value] : std::map<wxString, wxString>{
           {"Bits", "2"}, {"Group", "3"}, {"Data0", "0,L1"}, {"Data1", "1,L2"}, {"Data2", "2,L3"}})
    ASSERT_TRUE(platform::WriteProfileString(project, "Func18", key, value));
  RunMainWindow(
      [&] {
        ASSERT_EQ(dialog->OpenProjectFile(project), 2);
        ASSERT_TRUE(recorder.boxes.empty()) << recorder.boxes.front().text;
        CAirModulation* carrier = Carrier();
        ASSERT_EQ(dialog->GetCurrentPage(), carrier);
        TypeInto(carrier->GetEditById(aircon::kLeadMarkEditId), carrier->FindWindow(kNextId), "4500");
        wxChoice* schemes = carrier->GetSchemeList();
        const int twoGroups = schemes->FindString(GetLangText("IDS_AIR_SCHEME_LEAD4400_TWO_GROUPS"));
        ASSERT_NE(twoGroups, wxNOT_FOUND);
        ASSERT_EQ(schemes->GetSelection(), static_cast<int>(schemes->GetCount()) - 1) << "the user's own";

        // The question in each language, as the user sees it (answered Cancel: nothing changes).
        for (const char* language : {"1252", "936"}) {
          dialog->SwitchLanguage(language);
          const wxString shot =
              wxString::Format("scheme_change_question_%s.png", wxString(language) == "1252" ? "en" : "zh");
          EXPECT_FALSE(ScreenshotWithMessageBox(shot, [&] { Pick(schemes, twoGroups); }).empty());
          EXPECT_EQ(schemes->GetSelection(), static_cast<int>(schemes->GetCount()) - 1);
        }
        dialog->SwitchLanguage("1252");

        recorder.boxes.clear();
        recorder.answers = {platform::kIdOk};
        ASSERT_TRUE(testsupport::RealChoose(schemes, twoGroups));
        ASSERT_EQ(recorder.boxes.size(), 2u);
        EXPECT_EQ(recorder.boxes[0].text, GetLangText("IDS_MODE_CHANGED_WARNING"));
        EXPECT_TRUE(recorder.boxes[0].text.Contains("blocks of the data frame") &&
                    recorder.boxes[0].text.Contains("definitions of the functions"))
            << "the question names what the scheme replaces: " << recorder.boxes[0].text;
        EXPECT_EQ(recorder.boxes[1].text,
                  platform::FormatText(GetLangText("IDS_KEY_FUNCS_LEFT_FRAME"), wxString("S8 (Hum)")));
        recorder.boxes.clear();

        ASSERT_NO_FATAL_FAILURE(testsupport::CFlowWalker(*dialog, recorder).WalkTo(kKeyConfigId));
        CKeyButton* hum = Function("Hum");
        ASSERT_TRUE(hum);
        EXPECT_FALSE(hum->IsAssigned());
        EXPECT_TRUE(Key(2, 2)->IsBlank()) << Key(2, 2)->GetActionSummary();
        ExpectKeysAndFunctionsAgree();
        testsupport::SaveWindowScreenshot(dialog, "key_page_after_scheme_change_en.png");
        // The notice as the user saw it, in each language.
        const auto notice = [] {
          LangMessageBox("", kNoticeOk, "IDS_KEY_FUNCS_LEFT_FRAME", wxString("S8 (Hum)"));
        };
        EXPECT_FALSE(ScreenshotWithMessageBox("key_functions_left_frame_en.png", notice).empty());
        dialog->SwitchLanguage("936");
        testsupport::SaveWindowScreenshot(dialog, "key_page_after_scheme_change_zh.png");
        EXPECT_FALSE(ScreenshotWithMessageBox("key_functions_left_frame_zh.png", notice).empty());

        ASSERT_TRUE(dialog->SaveProject());
        EXPECT_FALSE(platform::ReadProfileString(project, "KeyConfig", "ItemKey1", "").Contains("Hum"));
        const std::vector<wxString> keys = platform::ReadProfileKeys(project, "Func18");
        const long values = platform::ReadProfileInt(project, "Func18", "Group", -1);
        for (const wxString& key : keys) {
          unsigned long index = 0;
          if (key.StartsWith("Data") && key.Mid(4).ToULong(&index)) {
            EXPECT_LT(static_cast<long>(index), values) << key << " outlives the definition it was of";
          }
        }
        EXPECT_FALSE(platform::ProfileKeyExists(project, "Func18", "Data2"));
      },
      ExpressionLibrary::kBuilt);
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
        wxRect shown = testsupport::PlacedScreenRect(picker);
        shown.Intersect(testsupport::PlacedScreenRect(Page()->FindWindow(CKeyConfigDlg::kIoGroupId)));
        shown.Intersect(wxRect(Page()->ClientToScreen(wxPoint(0, 0)), Page()->GetClientSize()));
        for (CIOButton* pin : pins)
          EXPECT_TRUE(shown.Contains(testsupport::PlacedScreenRect(pin))) << pin->GetPinName();
        testsupport::SaveWindowScreenshot(Page(), "key_page_lcd_simple_pins.png");
      },
      "LCD_Simple_Remote");
}

// At the window's least size, in each language, every control of the LCD
// key page shows whole inside the page, none covers another (a group box
// holds its own), and every pin of the picker is in view.
TEST_F(LcdKeyPageTest, AtTheLeastWindowSizeEveryControlShowsWhole) {
  for (const char* example : {"LCD_Standard_Remote", "LCD_Simple_Remote"}) {
    SCOPED_TRACE(example);
    OnKeyPage(
        {},
        [&] {
          dialog->SetSize(dialog->GetMinSize());
          for (const char* language : {"1252", "936"}) {
            SCOPED_TRACE(language);
            dialog->SwitchLanguage(language);
            testsupport::PumpEvents();
            CKeyConfigDlg* page = Page();
            const wxRect client(page->GetClientSize());
            std::vector<wxWindow*> shown;
            for (wxWindow* child : page->GetChildren())
              if (child->IsShown() && child->GetSize().y > 1) shown.push_back(child);
            for (wxWindow* control : shown) {
              EXPECT_TRUE(client.Contains(control->GetRect())) << control->GetId() << " outside the page";
              for (wxWindow* other : shown) {
                const bool boxed =
                    dynamic_cast<wxStaticBox*>(control) && control->GetRect().Contains(other->GetRect());
                if (other != control && !boxed && !dynamic_cast<wxStaticBox*>(other) &&
                    control->GetRect().Intersects(other->GetRect()) && control->GetId() < other->GetId())
                  ADD_FAILURE() << control->GetId() << " and " << other->GetId() << " overlap";
              }
            }
            CIOSetDlg* picker = page->GetPinPicker();
            wxRect inView = testsupport::PlacedScreenRect(picker);
            inView.Intersect(testsupport::PlacedScreenRect(page->FindWindow(CKeyConfigDlg::kIoGroupId)));
            for (CIOButton* pin : picker->Buttons())
              EXPECT_TRUE(inView.Contains(testsupport::PlacedScreenRect(pin))) << pin->GetPinName();
            testsupport::SaveWindowScreenshot(
                dialog, wxString::Format("key_page_least_size_%s_%s.png", example, language));
          }
          dialog->SwitchLanguage("1252");
        },
        example);
  }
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

// A function takes every action its mode has: dropped in two-key mode on a
// key whose click action is taken, it is refused with a notice that names
// the taken action and its function, not the two-key action shown empty.
TEST_F(LcdKeyPageTest, ATwoKeyDropOnAKeyWhoseClickIsTakenNamesTheTakenAction) {
  OnKeyPage({}, [&] {
    CKeyButton* mode = Key(1, 0);
    ASSERT_EQ(mode->GetActionSummary(), "IDS_MODE;;;;;");
    ASSERT_TRUE(testsupport::RealClick(Page()->FindWindow(CKeyConfigDlg::kDoubleButtonId)));
    ASSERT_TRUE(testsupport::RealClick(Page()->FindWindow(CKeyConfigDlg::kActionDoubleId)));
    ASSERT_EQ(g_DocManage.ButtonMode, 2);
    CKeyButton* turbo = Function("IDS_TURBO");
    ASSERT_TRUE(turbo && turbo->drawState == 0 && (turbo->BtnMode & 0x101) == 0x101);
    ASSERT_TRUE(DragOnto(turbo, mode));
    ASSERT_EQ(recorder.boxes.size(), 1u);
    EXPECT_EQ(recorder.boxes[0].text,
              platform::FormatChecked(GetLangText("IDS_CONFIG_ALREADY_ACTION"),
                                      {platform::FormatArg(GetLangText("IDS_CLICK")),
                                       platform::FormatArg(GetLangText("IDS_MODE"))}));
    EXPECT_FALSE(turbo->IsAssigned());
    EXPECT_EQ(mode->GetActionSummary(), "IDS_MODE;;;;;");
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

    // Off: the VSS line's keys hold functions; the user is asked first, and
    // Cancel leaves the box, the keys and their functions as they were.
    recorder.answers = {platform::kIdCancel};
    ASSERT_TRUE(testsupport::RealClick(vss, wxPoint(8, vss->GetClientSize().y / 2)));
    ASSERT_EQ(recorder.boxes.size(), 1u);
    EXPECT_EQ(recorder.boxes[0].text, GetLangText("IDS_CHANGE_VSS_FUNCTIONS"));
    EXPECT_TRUE(vss->GetValue());
    EXPECT_EQ(g_DocManage.VssRow, 1);
    EXPECT_EQ(Key(0, 0)->GetActionSummary(), "IDS_SWITCH;IDS_SWITCH;;;;");
    EXPECT_TRUE(Function("IDS_SWITCH")->IsAssigned());

    // Off with OK: row 0 is the last line's; the VSS keys' functions are free again.
    recorder.boxes.clear();
    recorder.answers = {platform::kIdOk};
    ASSERT_TRUE(testsupport::RealClick(vss, wxPoint(8, vss->GetClientSize().y / 2)));
    ASSERT_EQ(recorder.boxes.size(), 1u);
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

    // On again: no key is lost, nothing asked; the keys move one row down with their functions.
    recorder.boxes.clear();
    ASSERT_TRUE(testsupport::RealClick(vss, wxPoint(8, vss->GetClientSize().y / 2)));
    EXPECT_TRUE(recorder.boxes.empty());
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

// The backlight's pin dragged onto a free key line: the notice names the pin
// and the backlight is switched off rather than left ticked without a pin.
TEST_F(LcdKeyPageTest, AKeyLineTakingTheBacklightPinNamesItAndSwitchesTheBacklightOff) {
  OnKeyPage(
      {},
      [&] {
        ASSERT_EQ(KeySetup()->LedPin(), "PA3");
        int free = 0;
        while (free < KeySetup()->KeyLines().LineCount() && !KeySetup()->KeyLines().PinAt(free).empty())
          ++free;
        ASSERT_LT(free, KeySetup()->KeyLines().LineCount()) << "no free key line";
        CIOButton* pin = Page()->GetPinPicker()->FindPinButton("PA3");
        ASSERT_TRUE(pin);
        const wxRect line = KeySetup()->LineRect(free);
        ASSERT_TRUE(testsupport::WaitUntilPlaced(pin) && testsupport::WaitUntilPlaced(KeySetup()));
        const wxPoint over =
            pin->ScreenToClient(KeySetup()->ClientToScreen(line.GetPosition() + wxSize(line.width / 2, 8)));
        ASSERT_TRUE(testsupport::RealDrag(pin, Centre(pin), over));
        testsupport::PumpEvents();
        ASSERT_EQ(KeySetup()->KeyLines().PinAt(free), "PA3");
        ASSERT_EQ(recorder.boxes.size(), 1u);
        EXPECT_EQ(recorder.boxes[0].text, wxString::Format(GetLangText("IDS_RESET_BACKLIGHT"), "PA3"));
        auto* box = dynamic_cast<wxCheckBox*>(KeySetup()->FindWindow(CKeySetDlg::kLedBoxId));
        ASSERT_TRUE(box);
        EXPECT_FALSE(box->GetValue());
        EXPECT_EQ(KeySetup()->LedPin(), "");
        EXPECT_EQ(ReadSection<KeysSection>(g_DocManage).ledPin, "");
      },
      "LCD_Simple_Remote");
}

// Time set placed while no key holds Temp + or Temp -, which alone change the
// clock it sets: the page names the keys the clock set-up needs as Time set is
// dropped (in the user's language) and again at Output, which goes on only
// when the user says so; with Temp + placed, Output asks nothing of the clock.
TEST_F(LcdKeyPageTest, TimeSetWithoutTheTempKeysSaysWhichKeysTheClockNeeds) {
  OnKeyPage({}, [&] {
    CKeyButton* timeSetKey = Key(1, 2);
    ASSERT_TRUE(timeSetKey->GetActionSummary().StartsWith("IDS_SWITCHTIMESET;"))
        << timeSetKey->GetActionSummary();
    for (CKeyButton* key : {Key(2, 0), Key(0, 1), timeSetKey}) {
      ASSERT_TRUE(testsupport::RealDrag(key, Centre(key), wxPoint(Centre(key).x, -300)));
      ASSERT_TRUE(key->IsBlank()) << key->GetActionSummary();
    }
    ASSERT_TRUE(recorder.boxes.empty()) << recorder.boxes.front().text;

    const auto notice = [] {
      return platform::FormatText(GetLangText("IDS_TIME_SET_NEEDS_TEMP"), GetLangText("IDS_SWITCHTIMESET"),
                                  "S7", GetLangText("IDS_TEMP_UP"), GetLangText("IDS_TEMP_DOWN"));
    };
    dialog->SwitchLanguage("936");
    CKeyButton* timeSet = Function("IDS_SWITCHTIMESET");
    ASSERT_TRUE(timeSet && timeSet->drawState == 0);
    ScrollIntoView(timeSet);
    ASSERT_TRUE(DragOnto(timeSet, timeSetKey));
    ASSERT_TRUE(timeSet->IsAssigned());
    ASSERT_EQ(recorder.boxes.size(), 1u);
    EXPECT_EQ(recorder.boxes[0].text, notice());
    dialog->SwitchLanguage("1252");

    // Output asks; Cancel writes nothing.
    const wxString folder = g_DocManage.GetProjectFolder();
    const auto folderCount = [&] {
      std::size_t count = 0;
      for (const auto& entry : fs::directory_iterator(platform::ToFsPath(folder)))
        count += entry.is_directory();
      return count;
    };
    const std::size_t folders = folderCount();
    recorder.boxes.clear();
    recorder.answers = {platform::kIdCancel};
    ASSERT_TRUE(testsupport::RealClick(Page()->FindWindow(CKeyConfigDlg::kOutputId)));
    testsupport::PumpEvents();
    ASSERT_EQ(recorder.boxes.size(), 1u);
    EXPECT_EQ(recorder.boxes[0].text, notice() + "\n\n" + GetLangText("IDS_OUTPUT_ALL_THE_SAME"));
    EXPECT_EQ(recorder.boxes[0].type & platform::kMbButtonMask, platform::kMbOkCancel);
    EXPECT_EQ(folderCount(), folders);

    // Temp + on a key: neither the drop nor Output says anything of the clock.
    recorder.boxes.clear();
    CKeyButton* tempUp = Function("IDS_TEMP_UP");
    ASSERT_TRUE(tempUp && tempUp->drawState == 0);
    ScrollIntoView(tempUp);
    ASSERT_TRUE(DragOnto(tempUp, Key(2, 0)));
    ASSERT_TRUE(tempUp->IsAssigned());
    EXPECT_TRUE(recorder.boxes.empty()) << recorder.boxes.front().text;
    recorder.answers = {platform::kIdCancel};
    ASSERT_TRUE(testsupport::RealClick(Page()->FindWindow(CKeyConfigDlg::kOutputId)));
    ASSERT_TRUE(testsupport::PumpUntil([&] { return folderCount() == folders + 1; }));
    testsupport::PumpEvents();
    for (const auto& box : recorder.boxes) EXPECT_FALSE(box.text.StartsWith(notice())) << box.text;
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

// Every function of the key page placed with the pointer on a step keypad of
// six lines with its VSS line, none on the keys the VSS line takes, the VSS
// line switched off and on again: each function stays with its key. The key
// page, the saved keys, the generated key header's action defines and the
// circuit diagram's key table then name the same functions on the same keys,
// and so does the key page of the project opened again.
struct stStepKeypadCase {
  const char* example;
  const char* pins;
  bool clock;  // the time-set function is offered (the standard remote's clock)
};
const stStepKeypadCase kStepKeypads[] = {{"LCD_Simple_Remote", "PA0,PA1,PA2,PA3,PB0,PB1", false},
                                         {"LCD_Standard_Remote", "PA0,PA1,PA2,PB0,PB1,PB2", true}};

void PrintTo(const stStepKeypadCase& keypad, std::ostream* out) { *out << keypad.example; }

// The key page's circuit diagram exported with the key set-up's button.
class LcdDiagramTest : public LcdKeyPageTest {
 protected:
  void SetUp() override {
    LcdKeyPageTest::SetUp();
    if (IsSkipped()) return;
    ResetToBuiltProgram();  // the built program's folder: it holds the circuit diagram's fonts
    platform::SetSystemViewerLauncher([this](const wxString& path) {
      opened.push_back(path);
      return true;
    });
  }

  // The diagram written to work/<name>.pdf and handed to the viewer; its text.
  std::string ExportDiagram(const wxString& name) {
    opened.clear();
    KeySetup()->SetPathChooser([this, name] { return work.File(name); });
    EXPECT_TRUE(testsupport::RealClick(KeySetup()->FindWindow(CKeySetDlg::kPreviewId)));
    testsupport::PumpEvents();
    EXPECT_TRUE(recorder.boxes.empty()) << recorder.boxes.front().text;
    EXPECT_EQ(opened, std::vector<wxString>{work.File(name + ".pdf")});
    return opened.empty() ? std::string() : testsupport::PdfText(opened[0]);
  }

  std::vector<wxString> opened;
};

// The standard example's time-set key S7 holds the function's name in every
// action, its click's, its hold's and its two-key action's. With
// press-and-hold and two keys off the key table lists the click's alone, each
// option ticked on the page adds its action's row.
TEST_F(LcdDiagramTest, TheKeyTableListsWhatTheActionsTheOptionsOfferRun) {
  OnKeyPage({{"PressAndHold", "0"}, {"Double Button", "0"}}, [&] {
    CKeyButton* timeSet = Key(1, 2);
    ASSERT_EQ(
        timeSet->GetActionSummary(),
        "IDS_SWITCHTIMESET;IDS_SWITCHTIMESET;IDS_ENTERTIMESET;IDS_ENTERTIMESET;IDS_TIMESET;IDS_TIMESET");
    const KeySlots keys = PanelKeys();
    const auto row = [](const char* name) { return "S7(" + GetLangText(name).ToStdString() + ")"; };
    auto* hold = dynamic_cast<wxCheckBox*>(Page()->FindWindow(CKeyConfigDlg::kPressAndHoldId));
    auto* twoKeys = dynamic_cast<wxCheckBox*>(Page()->FindWindow(CKeyConfigDlg::kDoubleButtonId));
    ASSERT_TRUE(hold && twoKeys);
    ASSERT_FALSE(hold->GetValue() || twoKeys->GetValue());

    std::string text = ExportDiagram("neither");
    ExpectKeyTableHolds(keys, text);
    EXPECT_NE(text.find(row("IDS_SWITCHTIMESET")), std::string::npos) << text;
    EXPECT_EQ(text.find(row("IDS_ENTERTIMESET")), std::string::npos) << text;
    EXPECT_EQ(text.find(row("IDS_TIMESET")), std::string::npos) << text;

    ASSERT_TRUE(testsupport::RealClick(hold, wxPoint(8, hold->GetClientSize().y / 2)));
    ASSERT_EQ(g_DocManage.PressAndHold, 1);
    text = ExportDiagram("hold");
    ExpectKeyTableHolds(keys, text);
    EXPECT_NE(text.find(row("IDS_ENTERTIMESET")), std::string::npos) << text;

    ASSERT_TRUE(testsupport::RealClick(twoKeys, wxPoint(8, twoKeys->GetClientSize().y / 2)));
    ASSERT_EQ(g_DocManage.DoubleButton, 1);
    text = ExportDiagram("both");
    ExpectKeyTableHolds(keys, text);
    EXPECT_NE(text.find(row("IDS_TIMESET")), std::string::npos) << text;
  });
}

class LcdKeyFunctionsAgreeTest : public LcdDiagramTest,
                                 public ::testing::WithParamInterface<stStepKeypadCase> {
 protected:
  // Drops every function the list enables onto its own key of rows 1 and
  // below, in the switch state that offers it; the functions placed.
  std::vector<CKeyButton*> PlaceEveryFunction() {
    std::vector<int> targets;
    for (const IKeyPanel::stKeyInUse& used : Keys()->KeysInUse())
      if (PositionRow(used.reference) > 0) targets.push_back(used.reference);
    std::vector<CKeyButton*> placed;
    wxWindow* stateSwitch = Page()->FindWindow(CKeyConfigDlg::kSwitchPictureId);
    for (int list = 0; list < 2; ++list) {
      for (CKeyButton* function : list == 0 ? Functions()->Functions() : Functions()->UserFunctions()) {
        // Offered in one switch state or the other, or not enabled by the project.
        for (int tries = 0; tries < 2 && function->drawState == 2; ++tries) {
          EXPECT_TRUE(testsupport::RealClick(stateSwitch));
        }
        if (function->drawState != 0 || !function->IsShown()) continue;
        if (placed.size() == targets.size()) {
          ADD_FAILURE() << "more functions than keys";
          return placed;
        }
        ScrollIntoView(function);
        CKeyButton* key = Keys()->ResolveKey(targets[placed.size()]);
        EXPECT_TRUE(DragOnto(function, key)) << function->GetCaptionKey();
        EXPECT_TRUE(function->IsAssigned()) << function->GetCaptionKey();
        placed.push_back(function);
      }
    }
    return placed;
  }

  void SwitchVssLine(bool on) {
    auto* vss = dynamic_cast<wxCheckBox*>(KeySetup()->FindWindow(CKeySetDlg::kVssBoxId));
    ASSERT_TRUE(vss && vss->IsShown());
    ASSERT_NE(vss->GetValue(), on);
    ASSERT_TRUE(testsupport::RealClick(vss, wxPoint(8, vss->GetClientSize().y / 2)));
    ASSERT_EQ(g_DocManage.VssRow, on ? 1 : 0);
  }
};

TEST_P(LcdKeyFunctionsAgreeTest, AfterTheVssLineSwitchedTheFourViewsOfTheKeysAgree) {
  const stStepKeypadCase& keypad = GetParam();
  const std::map<wxString, wxString> stepKeypad = {
      {"Keypad", "0"},       {"VSS", "1"},     {"IOCount", "6"},      {"IOConfigItem", keypad.pins},
      {"LEDSetting", ""},    {"ItemKey0", ""}, {"IndexItemKey0", ""}, {"ItemKey1", ""},
      {"IndexItemKey1", ""}, {"ItemKey2", ""}, {"IndexItemKey2", ""}};
  OnKeyPage(
      stepKeypad,
      [&] {
        ASSERT_EQ(Keys()->KeysInUse().size(), 21u) << "six lines and the VSS line";
        const std::vector<CKeyButton*> placed = PlaceEveryFunction();
        ASSERT_FALSE(HasFailure());
        ASSERT_EQ(std::any_of(placed.begin(), placed.end(),
                              [](CKeyButton* function) { return IsTimeSetName(function->GetCaptionKey()); }),
                  keypad.clock);
        const KeySlots keys = PanelKeys();
        ExpectKeysAndFunctionsAgree();

        ASSERT_NO_FATAL_FAILURE(SwitchVssLine(false));
        ExpectKeysAndFunctionsAgree();
        for (CKeyButton* function : placed) EXPECT_TRUE(function->IsAssigned()) << function->GetCaptionKey();
        ASSERT_NO_FATAL_FAILURE(SwitchVssLine(true));
        ExpectKeysAndFunctionsAgree();
        EXPECT_EQ(PanelKeys(), keys);
        for (CKeyButton* function : placed) {
          EXPECT_TRUE(function->IsAssigned()) << function->GetCaptionKey();
          EXPECT_EQ(function->drawState, 1) << function->GetCaptionKey();
        }

        ASSERT_TRUE(dialog->SaveProject());
        EXPECT_EQ(SavedKeys(keys.size()), keys);

        recorder.answers.push_back(platform::kIdCancel);  // the built folder is not opened
        testsupport::RealClick(Page()->FindWindow(CKeyConfigDlg::kOutputId));
        testsupport::PumpEvents();
        ASSERT_EQ(recorder.boxes.size(), 1u);
        recorder.boxes.clear();
        const wxString header = platform::JoinPath(g_DocManage.GetOutputFolder(), "LCD_Key.h");
        ExpectHeaderHolds(keys, testsupport::ReadBytes(header));

        ExpectKeyTableHolds(keys, ExportDiagram("diagram"));

        ASSERT_NO_FATAL_FAILURE(OpenAndWalkToKeyPage());
        EXPECT_EQ(PanelKeys(), keys);
        ExpectKeysAndFunctionsAgree();
      },
      keypad.example);
}

INSTANTIATE_TEST_SUITE_P(BothKinds, LcdKeyFunctionsAgreeTest, ::testing::ValuesIn(kStepKeypads),
                         [](const ::testing::TestParamInfo<stStepKeypadCase>& info) {
                           return std::string(info.param.example);
                         });

// The keypad type changed under keys that hold functions, "IDS_CHANGE_KEYPAD"
// answered OK: the old keys are gone everywhere. Every function is free to be
// placed again, the new keys take the functions dropped on them, and the key
// header that Output writes and the project it saves hold those and nothing
// of the old keys.
class LcdKeypadChangeTest : public LcdKeyPageTest {
 protected:
  // The keypad list set to `keypad` with the pointer, the question answered OK.
  void ChangeKeypad(int keypad) {
    auto* list = dynamic_cast<wxChoice*>(Page()->FindWindow(CKeyConfigDlg::kKeypadComboId));
    ASSERT_TRUE(list);
    recorder.boxes.clear();
    recorder.answers = {platform::kIdOk};
    ASSERT_TRUE(testsupport::RealChoose(list, keypad));
    ASSERT_EQ(recorder.boxes.size(), 1u);
    EXPECT_EQ(recorder.boxes[0].text, GetLangText("IDS_CHANGE_KEYPAD"));
    recorder.boxes.clear();
    ASSERT_EQ(g_DocManage.Keypad, keypad);
    ASSERT_TRUE(Keys()->KeysInUse().empty());
  }

  // No function is on a key: each is free, or unusable for the action and
  // switch state shown.
  void ExpectEveryFunctionFree() const {
    for (int list = 0; list < 2; ++list) {
      for (CKeyButton* function : list == 0 ? Functions()->Functions() : Functions()->UserFunctions()) {
        EXPECT_FALSE(function->IsAssigned()) << function->GetCaptionKey();
        EXPECT_NE(function->drawState, 1) << function->GetCaptionKey();
      }
    }
  }

  // A pin dragged from the picker onto a key line.
  void DragPinOntoLine(const wxString& name, int line) {
    CIOButton* pin = Page()->GetPinPicker()->FindPinButton(name);
    ASSERT_TRUE(pin) << name;
    const wxRect rect = KeySetup()->LineRect(line);
    ASSERT_TRUE(testsupport::WaitUntilPlaced(pin) && testsupport::WaitUntilPlaced(KeySetup()));
    const wxPoint over = pin->ScreenToClient(
        KeySetup()->ClientToScreen(rect.GetPosition() + wxSize(rect.width / 2, rect.height / 2)));
    ASSERT_TRUE(testsupport::RealDrag(pin, Centre(pin), over));
    testsupport::PumpEvents();
    ASSERT_EQ(KeySetup()->KeyLines().PinAt(line), name);
  }

  // A free function dragged from the list onto a key.
  void Place(const wxString& name, CKeyButton* key) {
    CKeyButton* function = Function(name);
    ASSERT_TRUE(function && key) << name;
    ASSERT_EQ(function->drawState, 0) << name << " is not free to place";
    ASSERT_NO_FATAL_FAILURE(ScrollIntoView(function));
    ASSERT_TRUE(DragOnto(function, key)) << name;
    EXPECT_TRUE(function->IsAssigned()) << name;
    EXPECT_EQ(function->GetAssignedKey(), Keys()->KeyReference(key)) << name;
  }

  // Output: the key header defines each key's functions as the page shows
  // them and no other key; the project saved with it holds the keys of the
  // keypad shown and nothing of another.
  void ExpectOutputAsShown() {
    ExpectKeysAndFunctionsAgree();
    const KeySlots keys = PanelKeys();
    recorder.answers.push_back(platform::kIdCancel);  // the built folder is not opened
    ASSERT_TRUE(testsupport::RealClick(Page()->FindWindow(CKeyConfigDlg::kOutputId)));
    testsupport::PumpEvents();
    const wxString output = g_DocManage.GetOutputFolder();
    ASSERT_EQ(recorder.boxes.size(), 1u);
    ASSERT_EQ(recorder.boxes[0].text,
              platform::FormatChecked(GetLangText("IDS_BUILD_OK"), {platform::FormatArg(output)}));
    const std::string header = testsupport::ReadBytes(platform::JoinPath(output, "LCD_Key.h"));
    ExpectHeaderHolds(keys, header);
    EXPECT_EQ(HeaderActions(header).size(), keys.size()) << header;

    EXPECT_EQ(SavedKeys(keys.size()), keys);
    const auto saved = [&](const wxString& key) {
      return platform::ProfileKeyExists(project, "KeyConfig", key);
    };
    const bool matrix = g_DocManage.Keypad == kKeypadMatrix;
    EXPECT_EQ(saved("IOCount"), !matrix);
    EXPECT_EQ(saved("IOColCount"), matrix);
    EXPECT_EQ(saved("IORowCount"), matrix);
    for (int group = static_cast<int>((keys.size() + 7) / 8); group < 4; ++group) {
      EXPECT_FALSE(saved(wxString::Format("ItemKey%d", group))) << group;
      EXPECT_FALSE(saved(wxString::Format("IndexItemKey%d", group))) << group;
    }
  }
};

// The example's 3 x 3 matrix, its nine keys holding functions, turned into a
// step keypad on PA0 and PA1 (with its VSS line: three keys, S2 where the
// matrix had Temp- on S3); Power, Mode and Sleep placed on them.
TEST_F(LcdKeypadChangeTest, TheExamplesMatrixTurnedStepKeepsNoFunctionOfItsKeys) {
  OnKeyPage({}, [&] {
    ASSERT_EQ(Key(0, 1)->GetActionSummary(), "IDS_TEMP_DOWN;;IDS_TEMP_DOWN;;;");
    ASSERT_NO_FATAL_FAILURE(ChangeKeypad(kKeypadStep));
    ExpectEveryFunctionFree();
    ASSERT_NO_FATAL_FAILURE(DragPinOntoLine("PA0", 0));
    ASSERT_NO_FATAL_FAILURE(DragPinOntoLine("PA1", 1));
    ASSERT_EQ(Keys()->KeysInUse().size(), 3u);
    ASSERT_NO_FATAL_FAILURE(Place("IDS_SWITCH", Key(0, 0)));
    ASSERT_NO_FATAL_FAILURE(Place("IDS_MODE", Key(1, 0)));
    ASSERT_NO_FATAL_FAILURE(Place("IDS_SLEEP", Key(0, 1)));
    ExpectOutputAsShown();
  });
}

// A new project on QK52A150, its display laid out as the LCD page asks, its
// step keypad with Power, Mode and Temp+ on its keys, turned into a matrix of
// two columns and one row; Sleep placed where Mode was.
TEST_F(LcdKeypadChangeTest, ANewProjectsStepKeypadTurnedMatrixKeepsNoFunctionOfItsKeys) {
  RunMainWindow(
      [&] {
        ASSERT_NO_FATAL_FAILURE(CreateProjectOnCarrierPage("Keypad Remote", kLcdStandardMode, "QK52A150"));
        ASSERT_NO_FATAL_FAILURE(Walker().WalkTo(kLcdConfigId));
        // The display as the page asks for it: the temperature's two digits on SEG lines.
        auto* lcdPage = dynamic_cast<CLCDConfigDlg*>(dialog->GetCurrentPage());
        ASSERT_TRUE(lcdPage);
        const testsupport::CLcdPageUser display(lcdPage);
        for (const char* pin : {"PC7", "PD0", "PD1", "PD2", "PD3"})
          ASSERT_NO_FATAL_FAILURE(display.PickPin(pin));
        ASSERT_NO_FATAL_FAILURE(display.DragOnto(lcdPage->FindBaseButton("IDS_LCD_TEMP_TENS"), 2, 1));
        ASSERT_NO_FATAL_FAILURE(display.DragOnto(lcdPage->FindBaseButton("IDS_LCD_TEMP_UNITS"), 3, 3));
        ASSERT_NO_FATAL_FAILURE(Walker().WalkTo(kKeyConfigId));
        ASSERT_EQ(g_DocManage.Keypad, kKeypadStep);
        ASSERT_NO_FATAL_FAILURE(DragPinOntoLine("PA0", 0));
        ASSERT_NO_FATAL_FAILURE(DragPinOntoLine("PA1", 1));
        ASSERT_EQ(Keys()->KeysInUse().size(), 3u);
        ASSERT_NO_FATAL_FAILURE(Place("IDS_SWITCH", Key(0, 0)));
        ASSERT_NO_FATAL_FAILURE(Place("IDS_MODE", Key(1, 0)));
        ASSERT_NO_FATAL_FAILURE(Place("IDS_TEMP_UP", Key(0, 1)));

        ASSERT_NO_FATAL_FAILURE(ChangeKeypad(kKeypadMatrix));
        ExpectEveryFunctionFree();
        ASSERT_NO_FATAL_FAILURE(DragPinOntoLine("PA0", 0));
        ASSERT_NO_FATAL_FAILURE(DragPinOntoLine("PA1", 1));
        ASSERT_NO_FATAL_FAILURE(DragPinOntoLine("PB0", KeySetup()->KeyLines().FirstRowLine()));
        ASSERT_EQ(Keys()->KeysInUse().size(), 2u);
        ASSERT_NO_FATAL_FAILURE(Place("IDS_SLEEP", Key(1, 0)));
        ExpectOutputAsShown();
      },
      ExpressionLibrary::kBuilt);
}

// A pin dragged off its key line (to the pin list) under keys that hold
// functions: the keys the keypad no longer has give their functions back,
// free to be placed again, and the keys that stay keep theirs. Output and
// the saved project then hold the keys shown and nothing of the keys gone;
// the pin dragged back brings its keys back empty.
struct stLineDroppedCase {
  const char* name;
  std::map<wxString, wxString> keys;  // [KeyConfig] over the standard example's
  bool row;                           // the line whose pin is dragged off: a matrix's row
  int index;                          // or column (or a step keypad's line), by its number
  const char* freed;                  // a function on a key that drops out
};

const stLineDroppedCase kLinesDropped[] = {
    // The example's 3 x 3 matrix: its last row (PB2) and its middle column
    // (PA1; PA2 moves up to its line and the third column's keys go).
    {"MatrixsLastRow", {}, true, 2, "Hum"},
    {"MatrixsMiddleColumn", {}, false, 1, "IDS_SWING"},
    // Three lines with the VSS line (rows of 3, 2 and 1 keys) become two.
    {"StepKeypadsLastLine",
     {{"Keypad", "0"},
      {"VSS", "1"},
      {"IOCount", "3"},
      {"IOConfigItem", "PA0,PA1,PA2"},
      {"ItemKey0",
       "IDS_SWITCH;IDS_SWITCH;;;;,IDS_MODE;;;;;,,IDS_TEMP_UP;;IDS_TEMP_UP;;;,IDS_WIND_SPEED;;;;;,Hum;;;;;"},
      {"IndexItemKey0", "1,0,1,1,0,-1,1,2,1,3,0,0"},
      {"ItemKey1", ""},
      {"IndexItemKey1", ""}},
     false,
     2,
     "IDS_WIND_SPEED"},
};

void PrintTo(const stLineDroppedCase& drop, std::ostream* out) { *out << drop.name; }

class LcdKeyLineDroppedTest : public LcdKeypadChangeTest,
                              public ::testing::WithParamInterface<stLineDroppedCase> {
 protected:
  // The pin of a key line dragged with the pointer out of the cells, onto the pin list.
  void DragPinOff(int line) {
    const wxString pin = KeySetup()->KeyLines().PinAt(line);
    ASSERT_FALSE(pin.empty()) << "line " << line;
    const wxRect rect = KeySetup()->LineRect(line);
    const wxRect list = testsupport::PlacedScreenRect(Page()->GetPinPicker());
    ASSERT_TRUE(testsupport::WaitUntilPlaced(KeySetup()));
    const wxPoint over =
        KeySetup()->ScreenToClient(list.GetPosition() + wxSize(list.width / 2, list.height / 2));
    ASSERT_TRUE(testsupport::RealDrag(KeySetup(),
                                      rect.GetPosition() + wxSize(rect.width / 2, rect.height / 2), over));
    testsupport::PumpEvents();
    ASSERT_FALSE(KeySetup()->KeyLines().UsesPin(pin)) << pin << " is still on a key line";
  }

  // Every function on a key, with its key.
  std::map<CKeyButton*, int> PlacedFunctions() const {
    std::map<CKeyButton*, int> placed;
    for (int list = 0; list < 2; ++list) {
      for (CKeyButton* function : list == 0 ? Functions()->Functions() : Functions()->UserFunctions())
        if (function->IsAssigned()) placed[function] = function->GetAssignedKey();
    }
    return placed;
  }

  std::set<int> KeysInUse() const {
    std::set<int> keys;
    for (const IKeyPanel::stKeyInUse& used : Keys()->KeysInUse()) keys.insert(used.reference);
    return keys;
  }
};

TEST_P(LcdKeyLineDroppedTest, TheKeysThatDropOutGiveTheirFunctionsBack) {
  const stLineDroppedCase& drop = GetParam();
  OnKeyPage(drop.keys, [&] {
    const std::map<CKeyButton*, int> before = PlacedFunctions();
    CKeyButton* freed = Function(drop.freed);
    ASSERT_TRUE(freed && before.count(freed)) << drop.freed << " is on no key";
    const int line = drop.row ? KeySetup()->KeyLines().FirstRowLine() + drop.index : drop.index;
    const wxString pin = KeySetup()->KeyLines().PinAt(line);
    const std::set<int> inUse = KeysInUse();

    ASSERT_NO_FATAL_FAILURE(DragPinOff(line));
    const std::set<int> left = KeysInUse();
    ASSERT_LT(left.size(), inUse.size());
    ASSERT_FALSE(left.count(before.at(freed)));
    for (const auto& [function, key] : before) {
      if (left.count(key)) {
        EXPECT_TRUE(function->IsAssigned() && function->GetAssignedKey() == key) << function->GetCaptionKey();
        continue;
      }
      EXPECT_FALSE(function->IsAssigned()) << function->GetCaptionKey() << " stays on a key out of use";
      EXPECT_NE(function->drawState, 1) << function->GetCaptionKey();
    }
    ASSERT_NO_FATAL_FAILURE(ExpectOutputAsShown());
    recorder.boxes.clear();

    // The pin back on a line: its keys come back without a function, and
    // one that was taken off them goes on one again.
    ASSERT_NO_FATAL_FAILURE(DragPinOntoLine(pin, FirstFreeKeyLine(KeySetup()->KeyLines(), drop.row)));
    ASSERT_EQ(KeysInUse(), inUse);
    for (const int key : inUse)
      EXPECT_TRUE(left.count(key) || Keys()->ResolveKey(key)->IsBlank())
          << Keys()->ResolveKey(key)->GetActionSummary();
    ASSERT_NO_FATAL_FAILURE(Place(drop.freed, Keys()->ResolveKey(before.at(freed))));
    ASSERT_NO_FATAL_FAILURE(ExpectOutputAsShown());
  });
}

INSTANTIATE_TEST_SUITE_P(Lines, LcdKeyLineDroppedTest, ::testing::ValuesIn(kLinesDropped),
                         [](const ::testing::TestParamInfo<stLineDroppedCase>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace

namespace {

// The LCD page's pins taken back from the keys, as the user meets them.
class LcdPinTakenBackTest : public LcdKeyPageTest {
 protected:
  // A copy of an LCD example with keys replaced, opened in the running main window.
  void OpenCopy(const wxString& name, const std::map<wxString, wxString>& keys,
                const std::map<wxString, wxString>& custom = {}) {
    const wxString source = platform::JoinPath(
        platform::JoinPath(OLV_SOURCE_DIR, "install/Example/LCD type remote controller"), name);
    const wxString folder = work.File(name);
    if (!wxDirExists(folder))
      fs::copy(platform::ToFsPath(source), platform::ToFsPath(folder), fs::copy_options::recursive);
    project = platform::JoinPath(folder, name + ".ovirprj");
    for (const auto& [key, value] : keys) platform::WriteProfileString(project, "KeyConfig", key, value);
    for (const auto& [key, value] : custom) platform::WriteProfileString(project, "Custom", key, value);
  }

  // From the page shown, Next on each page of the flow until `page` shows; the
  // messages are the test's to read.
  void WalkTo(int page) {
    using Walker = testsupport::CFlowWalker;
    ASSERT_NO_FATAL_FAILURE(Walker(*dialog, recorder, Walker::Messages::kAllowed).WalkTo(page));
  }

  wxChoice* BacklightPins() const {
    return dynamic_cast<wxChoice*>(KeySetup()->FindWindow(CKeySetDlg::kLedComboId));
  }
  wxCheckBox* BacklightBox() const {
    return dynamic_cast<wxCheckBox*>(KeySetup()->FindWindow(CKeySetDlg::kLedBoxId));
  }
};

// The LCD driver switched from the R type to the C type on the other-settings
// page: its bias pins leave the key row and the backlight that held them, each
// named with its part, and the page offers them no more.
TEST_F(LcdPinTakenBackTest, TheCTypeDriverTakesItsBiasPinsBackFromAKeyRowAndTheBacklight) {
  OpenCopy("LCD_Standard_Remote", {{"IOConfigItem", "PA0,PA1,PA2, ,PB0,PB1,PC0"}, {"LEDSetting", "PC1"}},
           {{"LCD_R_TYPE", "1"}});
  RunMainWindow(
      [&] {
        ASSERT_EQ(dialog->OpenProjectFile(project), 2);
        ASSERT_TRUE(recorder.boxes.empty()) << "the R type leaves PC0 and PC1 to the keys and the backlight";
        ASSERT_NO_FATAL_FAILURE(WalkTo(kOtherPageId));
        auto* cType = dynamic_cast<wxRadioButton*>(dialog->GetCurrentPage()->FindWindow(1340));
        ASSERT_TRUE(cType);
        ASSERT_TRUE(testsupport::RealClick(cType, wxPoint(6, cType->GetSize().y / 2)));
        testsupport::PumpEvents();
        ASSERT_TRUE(cType->GetValue());
        ASSERT_NO_FATAL_FAILURE(WalkTo(kLcdConfigId));
        ASSERT_TRUE(recorder.boxes.empty()) << recorder.boxes.front().text;
        ASSERT_NO_FATAL_FAILURE(WalkTo(kKeyConfigId));

        const wxString driver = GetLangText("IDS_PIN_PART_LCD_DRIVER");
        ASSERT_EQ(recorder.boxes.size(), 2u);
        EXPECT_EQ(recorder.boxes[0].text,
                  wxString::Format(GetLangText("IDS_KEY_PINS_TAKEN"), "PC0 (" + driver + " C1)"));
        EXPECT_EQ(recorder.boxes[1].text,
                  wxString::Format(GetLangText("IDS_RESET_BACKLIGHT_TAKEN"), "PC1", driver + " C2"));
        EXPECT_EQ(ReadSection<KeysSection>(g_DocManage).keyPins, "PA0,PA1,PA2, ,PB0,PB1");
        EXPECT_FALSE(Page()->GetPinPicker()->Model().IsFree("PC0"));
        EXPECT_FALSE(BacklightBox()->GetValue()) << "the backlight is off without its pin";
        EXPECT_EQ(KeySetup()->LedPin(), "");
        for (const char* pin : {"PC0", "PC1", "PC2", "PB6", "PB7"})
          EXPECT_EQ(BacklightPins()->FindString(pin, true), wxNOT_FOUND) << pin;
        testsupport::SaveWindowScreenshot(dialog, "lcd_bias_pins_taken_en.png");
      },
      ExpressionLibrary::kBuilt);
}

// The backlight's pin is kept by the project file and shown when it opens
// again; a pin the LCD's SEG line holds by then is dropped with a notice that
// names it and the line.
TEST_F(LcdPinTakenBackTest, TheBacklightPinIsShownOnReopeningOrNamedWhenTheLcdHoldsIt) {
  OpenCopy("LCD_Simple_Remote", {});
  RunMainWindow(
      [&] {
        ASSERT_NO_FATAL_FAILURE(OpenAndWalkToKeyPage());
        ASSERT_EQ(KeySetup()->LedPin(), "PA3");
        const int pa4 = BacklightPins()->FindString("PA4", true);
        ASSERT_NE(pa4, wxNOT_FOUND);
        ASSERT_TRUE(testsupport::RealChoose(BacklightPins(), pa4));
        ASSERT_EQ(KeySetup()->LedPin(), "PA4");
        ASSERT_EQ(SendShellMessage(dialog, WM_SAVE_PROJECT), 1);
        EXPECT_EQ(platform::ReadProfileString(project, "KeyConfig", "LEDSetting", ""), "PA4");

        ASSERT_NO_FATAL_FAILURE(OpenAndWalkToKeyPage());
        EXPECT_TRUE(BacklightBox()->GetValue());
        EXPECT_EQ(KeySetup()->LedPin(), "PA4");
        EXPECT_EQ(BacklightPins()->GetStringSelection(), "PA4");

        // PD0 is the LCD's second SEG line: the page drops it once the LCD page has placed its lines.
        ASSERT_TRUE(platform::WriteProfileString(project, "KeyConfig", "LEDSetting", "PD0"));
        ASSERT_EQ(dialog->OpenProjectFile(project), 2);
        ASSERT_TRUE(recorder.boxes.empty()) << recorder.boxes.front().text;
        ASSERT_NO_FATAL_FAILURE(WalkTo(kKeyConfigId));
        ASSERT_EQ(recorder.boxes.size(), 1u);
        EXPECT_EQ(recorder.boxes[0].text, wxString::Format(GetLangText("IDS_RESET_BACKLIGHT_TAKEN"), "PD0",
                                                           GetLangText("IDS_PIN_PART_LCD_LINE") + " SEG1"));
        EXPECT_EQ(KeySetup()->LedPin(), "");
        EXPECT_EQ(BacklightPins()->FindString("PD0", true), wxNOT_FOUND);
      },
      ExpressionLibrary::kBuilt);
}

}  // namespace
