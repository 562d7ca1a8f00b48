// The LCD configuration page in the main window (maker brand): LCD-standard
// and LCD-simple projects made through the new-project dialog reach it from
// the air pages. The user picks SEG pins on the chip picture and moves one
// along the pin row, drags digits, symbols and a user-defined function onto
// the grid with the pointer (a drop without its SEG pin is refused), cancels
// a digit's F segment from the grid's menu, switches the display state,
// meets the blinking of an incomplete display, and goes on with Next, which
// generates the display files; Back and Next, saving, reopening and a
// language switch keep what was placed; a package change that would lose a
// used pin asks first.
#include "aircon/pages/AirDataFormat.h"
#include "aircon/pages/AirModulation.h"
#include "aircon/pages/AirconPages.h"
#include "core/AppContext.h"
#include "core/ChipDefinition.h"
#include "core/DocManage.h"
#include "core/FuncRecords.h"
#include "core/LangText.h"
#include "core/ProjectFile.h"
#include "core/UserIni.h"
#include "diagram/McuLayout.h"
#include "diagram/pages/McuWnd.h"
#include "keys/pages/KeyConfigDlg.h"
#include "keys/pages/KeysPages.h"
#include "lcd/pages/ElementDlg.h"
#include "lcd/pages/LCDConfigDlg.h"
#include "lcd/pages/LCDGrid.h"
#include "lcd/pages/LCDUDFuncDlg.h"
#include "lcd/pages/LEDElementDlg.h"
#include "lcd/pages/LcdPages.h"
#include "lcd/pages/MCUElementDlg.h"
#include "platform/Format.h"
#include "platform/Paths.h"
#include "platform/Profile.h"
#include "platform/TextFile.h"
#include "ui/MaskWndDlg.h"
#include "ui/PNGShow.h"
#include "ui/pages/GlobalSelDlg.h"
#include "ui/shell/OlvantaDlg.h"
#include "ui/shell/PageMessages.h"
#include "FlowWalker.h"
#include "LayoutChecks.h"
#include "LcdPageUser.h"
#include "MakerPageTestBase.h"
#include "RealInput.h"
#include "UiEvents.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <wx/app.h>
#include <wx/choice.h>
#include <wx/notebook.h>
#include <wx/scrolbar.h>
#include <wx/uiaction.h>

namespace {

using namespace aircon;
using namespace lcd;

class LcdConfigPageTest : public testsupport::MakerPageTestBase {
 protected:
  // The main window with a project of the mode made from the start page, on
  // the LCD page; the air data format sends two user-defined functions first.
  void WithProject(int mode, const std::function<void()>& body) {
    RunMainWindow(
        [&] {
          ASSERT_NO_FATAL_FAILURE(CreateProjectOnCarrierPage("Lcd Remote", mode));
          // The other settings as they come.
          ASSERT_NO_FATAL_FAILURE(Walker().WalkTo(kLcdConfigId, [&](wxWindow* page) {
            if (page == AirPage()) {
              ASSERT_NO_FATAL_FAILURE(AddUserFunctions());
            }
          }));
          testsupport::PumpEvents();
          recorder.boxes.clear();
          body();
        },
        ExpressionLibrary::kBuilt);
  }

  // "Eco" (a switch), "Hum" (a number) and "Wind" (five values in bits, zero
  // and non-zero shown), all sent in group 1.
  void AddUserFunctions() {
    CAirDataFormatModel& model = AirPage()->Model();
    for (const char* name : {"Eco", "Hum", "Wind"}) {
      const int index = static_cast<int>(model.UserList().size()) - 1;
      stFuncRecord record;
      record.FuncNo = index;
      CShellMessageEvent event = AirFuncRecordMessage(name, record);
      AirPage()->ProcessWindowEvent(event);
      ASSERT_EQ(event.GetResult(), 1) << name;
      ASSERT_TRUE(model.InsertAt(model.UserList()[static_cast<std::size_t>(index)]->item.get(),
                                 &model.Group1(), model.Group1().LastBoundIndex()));
    }
    model.OnFrameEdited();
    model.PublishFuncBlocks();
    stFuncRecord* hum = nullptr;
    ASSERT_TRUE(FindFuncRecord(g_DocManage.DataProcessFirst + 1, &hum));
    hum->DataShow = 4;
    hum->Data.resize(10);
    stFuncRecord* wind = nullptr;
    ASSERT_TRUE(FindFuncRecord(g_DocManage.DataProcessFirst + 2, &wind));
    wind->DataShow = 2;
    wind->ZeroShow = 2;
    wind->Data.resize(5);
    AirPage()->ShowModelState();
  }

  // Next on this page, which may refuse it or tell why.
  void PressNext() { Walker(Messages::kAllowed).PressNext(); }

  CAirDataFormat* AirPage() const {
    return dynamic_cast<CAirDataFormat*>(dialog->FindPage(kAirDataFormatId));
  }
  CLCDConfigDlg* Page() const { return dynamic_cast<CLCDConfigDlg*>(dialog->FindPage(kLcdConfigId)); }
  CLCDGrid* Grid() const { return Page()->GetGrid(); }
  CLcdConfigModel& Model() const { return Page()->Model(); }
  CFuncBtn* Base(const wxString& title) const {
    CFuncBtn* button = Page()->FindBaseButton(title);
    EXPECT_TRUE(button) << title;
    return button;
  }
  CFuncBtn* User(const wxString& name) const {
    for (CFuncBtnData* data : Model().userButtons)
      if (data->Name == name && data->Slot >= 0) return static_cast<CFuncBtn*>(data);
    ADD_FAILURE() << name;
    return nullptr;
  }
  testsupport::CLcdPageUser PageUser() const { return testsupport::CLcdPageUser(Page()); }
  wxPoint CellCentre(int row, int column) const { return PageUser().CellCentre(row, column); }
  // A drag from a button onto a cell, in the page's coordinates.
  void DragOnto(wxWindow* button, int row, int column) {
    ASSERT_NO_FATAL_FAILURE(PageUser().DragOnto(button, row, column));
  }
  void DragInGrid(int fromRow, int fromColumn, int toRow, int toColumn) {
    ASSERT_TRUE(testsupport::RealDrag(Grid(), CellCentre(fromRow, fromColumn), CellCentre(toRow, toColumn)));
    testsupport::PumpEvents();
  }
  // Clicks the chip picture's pin of that name.
  void PickPin(const wxString& name) { ASSERT_NO_FATAL_FAILURE(PageUser().PickPin(name)); }
  wxString PinOf(int column) const { return Model().grid.GetCell(kPinRow, column)->text; }
  wxString TextAt(int row, int column) const { return Model().grid.GetCell(row, column)->GetDisplayText(); }
  std::vector<wxString> Boxes() const {
    std::vector<wxString> texts;
    for (const auto& box : recorder.boxes) texts.push_back(box.text);
    return texts;
  }
  // A right click on a cell opens the grid's menu; its item is clicked once the menu shows.
  void PickFromGridMenu(int row, int column) {
    bool opened = false;
    const auto pick = [&](wxMenuEvent& event) {
      event.Skip();
      if (opened) return;
      opened = true;
      const wxPoint item = wxGetMousePosition() + wxPoint(30, 14);
      Grid()->CallAfter([item] {
        wxUIActionSimulator simulator;
        simulator.MouseMove(item);
        simulator.MouseClick();
      });
    };
    Grid()->Bind(wxEVT_MENU_OPEN, pick);
    ASSERT_TRUE(testsupport::RealRightClick(Grid(), CellCentre(row, column)));
    testsupport::PumpEvents();
    Grid()->Unbind(wxEVT_MENU_OPEN, pick);
    EXPECT_TRUE(opened);
  }

  wxString Read(const wxString& section, const wxString& key) const {
    return platform::ReadProfileString(project, section, key, wxString());
  }
  // Next generates the display and goes on to the key page.
  void NextGeneratesTheDisplay() {
    PressNext();
    EXPECT_TRUE(recorder.boxes.empty()) << Boxes().front();
    ASSERT_EQ(dialog->GetCurrentPage(), dialog->FindPage(kKeyConfigId));
    std::string display;
    ASSERT_TRUE(platform::ReadFileBytes(platform::JoinPath(g_DocManage.TempFolder, "LcdDisplay.h"), display));
    EXPECT_NE(display.find("#define\tNUMBER_TEMP_UNITS_F"), std::string::npos);
    EXPECT_NE(display.find("#define\tDIS_FUNC_0_1"), std::string::npos);
    EXPECT_NE(display.find("__lcd_4.bits.__lcd_bit2"), std::string::npos);  // the °C: PD0 is SEG4, COM2
    EXPECT_TRUE(wxFileExists(platform::JoinPath(g_DocManage.TempFolder, "AirDisplay.h")));
    EXPECT_TRUE(wxFileExists(platform::JoinPath(g_DocManage.TempFolder, "LcdDigit.h")));
    EXPECT_EQ(g_DocManage.UsedPins, (std::vector<wxString>{"PC4", "PC5", "PC6", "PC7", "PD0"}));
    EXPECT_EQ(g_DocManage.SegMap.at("SEG6"), "PD0");
    EXPECT_EQ(g_DocManage.LcdSegCount, 10);
    EXPECT_EQ(g_DocManage.LcdComCount, 4);
  }
  // Saved and reopened: grid, F flag and user-defined place as they were.
  void ExpectSavedAndReopened() {
    ASSERT_TRUE(dialog->SaveProject());
    EXPECT_EQ(Read("LCDConfig", "IDS_LCD_TEMP_UNITS"), "1027");
    EXPECT_EQ(Read("DataConfig", "IDS_LCD_TEMP_UNITS"), "1");
    EXPECT_EQ(Read("LCDUDConfig", "Eco"), "1794");
    EXPECT_EQ(Read("GridConfig", "Count"), "1");
    ASSERT_EQ(dialog->OpenProjectFile(project), 2);
    testsupport::PumpEvents();
    EXPECT_EQ(Base("IDS_LCD_TEMP_TENS")->LcdPosition, 0x0201);
    EXPECT_EQ(Base("IDS_LCD_TEMP_UNITS")->FCancelled, 1);
    EXPECT_EQ(Base("IDS_LCD_CELSIUS")->LcdPosition, 0x0704);
    EXPECT_EQ(User("Eco")->LcdPosition, 0x0702);
    EXPECT_EQ(Model().ColumnPins(),
              (std::vector<wxString>{"PC4", "PC5", "PC6", "PC7", "", "", "PD0", "", "", ""}));
    EXPECT_EQ(TextAt(3, 3), "");
  }
};

TEST_F(LcdConfigPageTest, AStandardDisplayPlacedAndGenerated) {
  WithProject(kLcdStandardMode, [&] {
    EXPECT_EQ(Model().segCount, 10);  // the QK37A0660's 32 QFN
    EXPECT_EQ(Model().grid.GetColumnCount(), 11);
    EXPECT_TRUE(Page()->GetSwitchPicture()->IsShown());

    // SEG pins from the chip picture take the free columns in turn; one moved along the pin row.
    for (const char* pin : {"PC4", "PC5", "PC6", "PC7", "PD0"}) PickPin(pin);
    EXPECT_EQ(Model().ColumnPins(),
              (std::vector<wxString>{"PC4", "PC5", "PC6", "PC7", "PD0", "", "", "", "", ""}));
    DragInGrid(kPinRow, 5, kPinRow, 7);
    EXPECT_EQ(PinOf(5), "");
    EXPECT_EQ(PinOf(7), "PD0");
    EXPECT_EQ(Model().grid.GetCell(2, 5)->state & kCellUsable, 0u);

    // An incomplete display blinks and nothing is written. Next pressed as the
    // toolkit reports it: the blinking lasts a second, which a click through a
    // loaded X server may outlast.
    Press(Page()->FindWindow(CLCDConfigDlg::kNext));
    EXPECT_EQ(dialog->GetCurrentPage(), Page());
    EXPECT_TRUE(Page()->IsBlinking());
    EXPECT_EQ(Page()->GetFlaggedButtons().size(), 2u);  // the two temperature digits
    EXPECT_TRUE(recorder.boxes.empty());
    EXPECT_FALSE(wxFileExists(platform::JoinPath(g_DocManage.TempFolder, "LcdDisplay.h")));
    ASSERT_TRUE(testsupport::PumpUntil([&] { return !Page()->IsBlinking(); }));
    EXPECT_TRUE(Base("IDS_LCD_TEMP_TENS")->IsShown());

    // The digits, a symbol and a user-defined function dropped on the grid.
    DragOnto(Base("IDS_LCD_TEMP_TENS"), 2, 1);
    EXPECT_EQ(Base("IDS_LCD_TEMP_TENS")->LcdPosition, 0x0201);
    EXPECT_FALSE(Base("IDS_LCD_TEMP_TENS")->IsShown());
    EXPECT_EQ(TextAt(2, 2), "1A");
    DragOnto(Base("IDS_LCD_TEMP_UNITS"), 3, 3);
    EXPECT_EQ(Base("IDS_LCD_TEMP_UNITS")->LcdPosition, 0x0403);
    DragOnto(Base("IDS_LCD_CELSIUS"), 4, 7);
    EXPECT_EQ(Base("IDS_LCD_CELSIUS")->LcdPosition, 0x0704);
    DragOnto(User("Eco"), 2, 7);
    EXPECT_EQ(User("Eco")->LcdPosition, 0x0702);
    EXPECT_EQ(TextAt(2, 7), "Eco");
    // A column without its SEG pin is refused with a notice.
    DragOnto(Base("IDS_AIR_MODE_COOL"), 3, 5);
    EXPECT_EQ(Boxes(), (std::vector<wxString>{GetLangText("IDS_LACK_SEG")}));
    EXPECT_FALSE(Base("IDS_AIR_MODE_COOL")->IsPlaced());
    EXPECT_TRUE(Base("IDS_AIR_MODE_COOL")->IsShown());
    recorder.boxes.clear();

    // F cancelled from the grid's menu: the F cell is free.
    ASSERT_NO_FATAL_FAILURE(PickFromGridMenu(2, 3));
    EXPECT_EQ(Base("IDS_LCD_TEMP_UNITS")->FCancelled, 1);
    EXPECT_EQ(TextAt(3, 3), "");
    EXPECT_EQ(TextAt(2, 3), "2E");

    // The power-off display: a function of the power-on state is not on it.
    ASSERT_TRUE(testsupport::RealClick(Page()->GetSwitchPicture()));
    testsupport::PumpEvents();
    EXPECT_EQ(g_DocManage.LcdButtonState, 0);
    EXPECT_EQ(TextAt(4, 7), "");
    ASSERT_TRUE(testsupport::RealClick(Page()->GetSwitchPicture()));
    testsupport::PumpEvents();
    EXPECT_EQ(g_DocManage.LcdButtonState, 1);
    EXPECT_EQ(TextAt(4, 7), "IDS_LCD_CELSIUS");
    testsupport::SaveWindowScreenshot(dialog, "lcd_page_en.png");
    testsupport::SaveWindowScreenshot(Page()->GetUserPanel(), "lcd_ud_functions.png");
    dialog->SwitchLanguage("936");
    testsupport::PumpEvents();
    EXPECT_EQ(TextAt(4, 7), "IDS_LCD_CELSIUS");
    EXPECT_TRUE(testsupport::ClippedTexts(Page()).empty());
    testsupport::SaveWindowScreenshot(dialog, "lcd_page_zh.png");
    dialog->SwitchLanguage("1252");
    testsupport::PumpEvents();

    ASSERT_NO_FATAL_FAILURE(NextGeneratesTheDisplay());
    // Back and Next keep everything.
    Press(dialog->FindPage(kKeyConfigId)->FindWindow(CLCDConfigDlg::kBack));
    ASSERT_EQ(dialog->GetCurrentPage(), Page());
    EXPECT_EQ(Base("IDS_LCD_TEMP_UNITS")->LcdPosition, 0x0403);
    EXPECT_EQ(User("Eco")->LcdPosition, 0x0702);
    EXPECT_EQ(PinOf(7), "PD0");
    PressNext();
    ASSERT_EQ(dialog->GetCurrentPage(), dialog->FindPage(kKeyConfigId));

    ASSERT_NO_FATAL_FAILURE(ExpectSavedAndReopened());
    // Another language: the names follow it, the places stay.
    dialog->SwitchLanguage("936");
    testsupport::PumpEvents();
    EXPECT_EQ(User("Eco")->LcdPosition, 0x0702);
    EXPECT_EQ(User(wxString("Hum") + GetLangText("IDS_FUNC_UNITS"))->Units, true);
    EXPECT_EQ(Base("IDS_LCD_TEMP_UNITS")->LcdPosition, 0x0403);
    dialog->SwitchLanguage("1252");
    testsupport::PumpEvents();
  });
}

// The "LCD display" tab picked with the pointer shows its whole digit picture
// above the letter grid; the LCD area's title and the SEG count stand beside
// the panels and the grid, in both languages.
TEST_F(LcdConfigPageTest, TheDisplayTabShowsItsWholePictureAndTheCaptions) {
  WithProject(kLcdStandardMode, [&] {
    CElementDlg* elements = Page()->GetElements();
    wxNotebook* tabs = elements->GetTabs();
    wxPoint tab(-1, -1);
    for (int x = 2; x < tabs->GetSize().x && tab.x < 0; x += 2)
      if (tabs->HitTest(wxPoint(x, 10)) == CElementDlg::kLedTab) tab = wxPoint(x + 6, 10);
    ASSERT_GE(tab.x, 0) << "no LCD display tab";
    ASSERT_TRUE(testsupport::RealClick(tabs, tab));
    ASSERT_TRUE(testsupport::PumpUntil([&] { return elements->GetSelectedTab() == CElementDlg::kLedTab; }));
    CLEDElementDlg* led = elements->GetLedPanel();
    ASSERT_TRUE(led->IsShownOnScreen());
    for (const char* language : {"1252", "950"}) {
      dialog->SwitchLanguage(language);
      testsupport::PumpEvents();
      const wxRect picture = led->GetPictureRect();
      ASSERT_FALSE(picture.IsEmpty());
      EXPECT_TRUE(wxRect(led->GetClientSize()).Contains(picture)) << language;
      EXPECT_LT(picture.GetBottom(), led->GetButton(led::kFirstGridId)->GetPosition().y) << language;

      wxWindow* segCount = Page()->FindWindow(CLCDConfigDlg::kSegCount);
      wxWindow* title = Page()->FindWindow(CLCDConfigDlg::kLedTitle);
      ASSERT_TRUE(segCount && title);
      EXPECT_TRUE(segCount->IsShown() && title->IsShown());
      EXPECT_TRUE(segCount->GetLabel().StartsWith(GetLangText("IDS_SEG_COUNT")));
      EXPECT_TRUE(segCount->GetLabel().EndsWith("10")) << segCount->GetLabel();
      EXPECT_EQ(title->GetLabel(), GetLangText("IDS_LED_TITLE"));
      for (wxWindow* caption : {segCount, title}) {
        EXPECT_FALSE(caption->GetRect().Intersects(elements->GetRect())) << caption->GetId();
        EXPECT_FALSE(caption->GetRect().Intersects(Grid()->GetRect())) << caption->GetId();
      }
      EXPECT_EQ(testsupport::ClippedTexts(Page()), "") << language;
      testsupport::SaveWindowScreenshot(dialog, wxString::Format("lcd_page_display_tab_%s.png", language));
    }
    dialog->SwitchLanguage("1252");
    testsupport::PumpEvents();
  });
}

TEST_F(LcdConfigPageTest, ASimpleDisplayHasOneStateAndItsOwnFiles) {
  WithProject(kLcdSimpleMode, [&] {
    EXPECT_FALSE(Page()->GetSwitchPicture()->IsShown());
    for (const char* pin : {"PC4", "PC5", "PC6"}) PickPin(pin);
    DragOnto(Base("IDS_LCD_TEMP_TENS"), 2, 1);
    EXPECT_EQ(Base("IDS_LCD_TEMP_TENS")->LcdPosition, 0x0201);
    // The digit's second column has no SEG pin yet.
    DragOnto(Base("IDS_LCD_TEMP_UNITS"), 2, 3);
    EXPECT_EQ(Boxes(), (std::vector<wxString>{GetLangText("IDS_LACK_SEG")}));
    EXPECT_FALSE(Base("IDS_LCD_TEMP_UNITS")->IsPlaced());
    recorder.boxes.clear();
    PickPin("PC7");
    PickPin("PD0");
    DragOnto(Base("IDS_LCD_TEMP_UNITS"), 2, 3);
    EXPECT_EQ(Base("IDS_LCD_TEMP_UNITS")->LcdPosition, 0x0403);
    // A half taken out and dropped off the grid takes the whole digit back to its panel.
    DragInGrid(3, 4, 0, 0);
    EXPECT_FALSE(Base("IDS_LCD_TEMP_UNITS")->IsPlaced());
    EXPECT_TRUE(Base("IDS_LCD_TEMP_UNITS")->IsShown());
    EXPECT_EQ(TextAt(2, 3), "");
    DragOnto(Base("IDS_LCD_TEMP_UNITS"), 2, 4);
    EXPECT_EQ(Base("IDS_LCD_TEMP_UNITS")->LcdPosition, 0x0504);
    DragOnto(User("Hum_Digit"), 2, 9);
    EXPECT_FALSE(User("Hum_Digit")->IsPlaced());
    EXPECT_EQ(Boxes(), (std::vector<wxString>{GetLangText("IDS_LACK_SEG")}));
    recorder.boxes.clear();
    testsupport::SaveWindowScreenshot(dialog, "lcd_page_simple.png");
    PressNext();
    ASSERT_EQ(dialog->GetCurrentPage(), dialog->FindPage(kKeyConfigId))
        << (Boxes().empty() ? "" : Boxes()[0]);
    std::string header;
    ASSERT_TRUE(platform::ReadFileBytes(platform::JoinPath(g_DocManage.TempFolder, "AirDisplay.h"), header));
    EXPECT_NE(header.find("#define BAT_SHOW"), std::string::npos);
    EXPECT_EQ(header.find("UNIT1_MIN"), std::string::npos) << "the simple remote's header has no second unit";
    std::string display;
    ASSERT_TRUE(platform::ReadFileBytes(platform::JoinPath(g_DocManage.TempFolder, "LcdDisplay.h"), display));
    EXPECT_NE(display.find("RAM4_"), std::string::npos);
  });
}

TEST_F(LcdConfigPageTest, APackageThatLosesAUsedPinAsksFirst) {
  WithProject(kLcdStandardMode, [&] {
    auto* strip =
        dynamic_cast<CGlobalSelDlg*>(dialog->GetClientWindow()->FindWindow(CGlobalSelDlg::kTemplateId));
    ASSERT_TRUE(strip);
    wxChoice* packages = strip->GetPackageList();
    const int bigger = packages->FindString("44 LQFP");
    const int smaller = packages->FindString("32 QFN");
    ASSERT_GE(bigger, 0);
    Pick(packages, bigger);
    ASSERT_EQ(g_DocManage.PackageName, "44 LQFP");
    EXPECT_EQ(Model().segCount, 20);
    EXPECT_TRUE(recorder.boxes.empty());
    PickPin("PC4");
    PickPin("PE0");
    DragOnto(Base("IDS_LCD_SIGNAL"), 2, 2);
    ASSERT_TRUE(Base("IDS_LCD_SIGNAL")->IsPlaced());

    // PE0 carries the signal and the smaller package has no PE0.
    Pick(packages, smaller);
    EXPECT_EQ(Boxes(), (std::vector<wxString>{platform::FormatText(GetLangText("IDS_CONFIG_FUNC"), "PE0")}));
    EXPECT_EQ(g_DocManage.PackageName, "44 LQFP");
    EXPECT_EQ(packages->GetStringSelection(), "44 LQFP");
    recorder.boxes.clear();

    // Without a function on it the pin goes, and its column with it.
    DragInGrid(2, 2, 0, 0);
    EXPECT_FALSE(Base("IDS_LCD_SIGNAL")->IsPlaced());
    Pick(packages, smaller);
    EXPECT_TRUE(recorder.boxes.empty());
    EXPECT_EQ(g_DocManage.PackageName, "32 QFN");
    EXPECT_EQ(Model().segCount, 10);
    EXPECT_EQ(PinOf(1), "PC4");
    EXPECT_EQ(PinOf(2), "");
  });
}

// The grid's own scroll bar of an orientation moved to its end with the
// pointer, clicking the trough near that end as a user pages through.
void ScrollGridToEnd(CLCDGrid* grid, int orientation) {
  wxScrollBar* bar = orientation == wxVERTICAL ? grid->GetVerticalBar() : grid->GetHorizontalBar();
  ASSERT_TRUE(bar && bar->IsShown()) << "no bar to scroll the grid";
  for (int clicks = 0; clicks < 80 && bar->GetThumbPosition() + bar->GetThumbSize() < bar->GetRange();
       ++clicks) {
    const wxSize size = bar->GetClientSize();
    ASSERT_TRUE(testsupport::RealClick(
        bar, orientation == wxVERTICAL ? wxPoint(size.x / 2, size.y - 4) : wxPoint(size.x - 4, size.y / 2)));
    testsupport::PumpEvents();
  }
  EXPECT_EQ(bar->GetThumbPosition() + bar->GetThumbSize(), bar->GetRange());
}

bool SamePixels(const wxImage& a, const wxImage& b) {
  return a.IsOk() && b.IsOk() && a.GetSize() == b.GetSize() &&
         std::equal(a.GetData(), a.GetData() + 3 * a.GetWidth() * a.GetHeight(), b.GetData());
}

// A strip of the grid as the screen shows it.
wxImage GridStrip(CLCDGrid* grid, const wxRect& strip) {
  return testsupport::WaitForScreen(grid).GetSubImage(strip);
}

// At the window's least size the page's areas keep apart and hold their
// functions whole: the grid gives up rows and scrolls, its header rows and
// COM column standing still, and a user-defined function still goes onto
// the last COM row; in both languages.
TEST_F(LcdConfigPageTest, AtTheLeastSizeEveryFunctionIsReachable) {
  WithProject(kLcdStandardMode, [&] {
    auto* strip =
        dynamic_cast<CGlobalSelDlg*>(dialog->GetClientWindow()->FindWindow(CGlobalSelDlg::kTemplateId));
    ASSERT_TRUE(strip);
    Pick(strip->GetPackageList(), strip->GetPackageList()->FindString("44 LQFP"));
    ASSERT_EQ(Model().segCount, 20);
    PickPin("PC4");
    dialog->SetSize(dialog->GetMinSize());
    testsupport::PumpEvents();
    for (const char* language : {"1252", "936"}) {
      SCOPED_TRACE(language);
      dialog->SwitchLanguage(language);
      testsupport::PumpEvents();
      EXPECT_EQ(testsupport::OverlappingControls(Page()), "");
      EXPECT_EQ(testsupport::ClippedTexts(Page()), "");
      const wxRect page(Page()->GetClientSize());
      for (wxWindow* child : Page()->GetChildren()) {
        if (child->IsShown()) {
          EXPECT_TRUE(page.Contains(child->GetRect())) << child->GetId();
        }
      }
      // The frames hold their functions and stay off the grid.
      const wxRect grid = Grid()->GetRect();
      for (const wxRect& area : {Page()->GetLedArea(), Page()->GetBaseArea(), Page()->GetUserArea()}) {
        EXPECT_FALSE(area.IsEmpty());
        EXPECT_LT(area.GetBottom(), grid.y);
      }
      for (CFuncBtnData* data : Model().baseButtons) {
        auto* button = static_cast<CFuncBtn*>(data);
        if (button->IsShown()) {
          EXPECT_TRUE(Page()->GetBaseArea().Contains(button->GetRect())) << data->Name;
        }
      }
      CLCDUDFuncDlg* user = Page()->GetUserPanel();
      EXPECT_TRUE(Page()->GetUserArea().Contains(user->GetRect()));
      CFuncBtn* eco = User("Eco");
      ASSERT_TRUE(eco);
      EXPECT_TRUE(eco->IsShownOnScreen());
      EXPECT_TRUE(wxRect(user->GetClientSize()).Contains(eco->GetRect()));
      testsupport::SaveWindowScreenshot(dialog, wxString::Format("lcd_page_least_size_%s.png", language));
    }
    dialog->SwitchLanguage("1252");
    testsupport::PumpEvents();

    // Sideways the COM column stays, the SEG numbers move; down the SEG rows stay.
    const wxRect column(0, kFirstComRow * kCellHeight + 1, kCellWidth - 1, kCellHeight - 2);
    const wxRect header(kCellWidth + 1, 1, kCellWidth - 2, kCellHeight - 2);
    const wxImage columnBefore = GridStrip(Grid(), column);
    const wxImage headerBefore = GridStrip(Grid(), header);
    ASSERT_NO_FATAL_FAILURE(ScrollGridToEnd(Grid(), wxHORIZONTAL));
    EXPECT_TRUE(SamePixels(GridStrip(Grid(), column), columnBefore));
    EXPECT_FALSE(SamePixels(GridStrip(Grid(), header), headerBefore));
    testsupport::SaveWindowScreenshot(Page(), "lcd_grid_scrolled_sideways.png");
    ASSERT_NO_FATAL_FAILURE(Grid()->ResetScroll());
    ASSERT_NO_FATAL_FAILURE(ScrollGridToEnd(Grid(), wxVERTICAL));
    EXPECT_TRUE(SamePixels(GridStrip(Grid(), header), headerBefore));
    EXPECT_FALSE(SamePixels(GridStrip(Grid(), column), columnBefore));

    const int lastRow = kRowCount - 1;
    EXPECT_TRUE(Grid()->GetViewRect().Contains(CellCentre(lastRow, 1)));
    DragOnto(User("Eco"), lastRow, 1);
    EXPECT_EQ(User("Eco")->LcdPosition, 0x0100 | lastRow);
    EXPECT_EQ(TextAt(lastRow, 1), "Eco");
  });
}

// The shipped LCD examples open with their displays on the grid and pass the page.
TEST_F(LcdConfigPageTest, TheLcdExamplesPassThePage) {
  RunMainWindow(
      [&] {
        for (const char* name : {"LCD_Simple_Remote", "LCD_Standard_Remote"}) {
          SCOPED_TRACE(name);
          const wxString path = platform::JoinPath(
              OLV_SOURCE_DIR,
              wxString::Format("install/Example/LCD type remote controller/%s/%s.ovirprj", name, name));
          ASSERT_EQ(dialog->OpenProjectFile(path), 2);
          testsupport::PumpEvents();
          ASSERT_EQ(dialog->GetCurrentPage(), dialog->FindPage(kAirModulationId));
          ASSERT_NO_FATAL_FAILURE(Walker(Messages::kAllowed).WalkTo(kLcdConfigId));
          EXPECT_EQ(Base("IDS_LCD_TEMP_TENS")->LcdPosition, 0x0201);
          EXPECT_EQ(Base("IDS_LCD_SIGNAL")->LcdPosition, 0x0604);
          EXPECT_EQ(PinOf(1), "PC7");
          EXPECT_EQ(PinOf(6), "PD4");
          EXPECT_EQ(PinOf(7), "");
          EXPECT_EQ(TextAt(2, 2), "1A");
          PressNext();
          EXPECT_EQ(dialog->GetCurrentPage(), dialog->FindPage(kKeyConfigId));
          EXPECT_EQ(g_DocManage.UsedPins, (std::vector<wxString>{"PC7", "PD0", "PD1", "PD2", "PD3", "PD4"}));
        }
        EXPECT_TRUE(recorder.boxes.empty()) << Boxes().front();
      },
      ExpressionLibrary::kBuilt);
}

// The guide of AirConfig.ini's pictures is offered once, and the key page's is armed.
TEST_F(LcdConfigPageTest, GuideIsOfferedOnceAndArmsTheKeyPages) {
  WithProject(kLcdStandardMode, [&] {
    const wxString userIni = GetUserIniPath();
    platform::WriteProfileString(userIni, "Olvanta", "Prompt_LCDConfig", "0");
    DisarmGuidePrompt(GuidePrompt::kKeyPage);
    ArmGuidePrompt(GuidePrompt::kLcdPage);
    Page()->Hide();
    Page()->Show();
    const stClosedGuides guides = CloseGuidesAsTheyComeUp();
    EXPECT_EQ(guides.shown, 1);
    ASSERT_EQ(guides.steps.size(), 2u);
    EXPECT_EQ(guides.steps[0], "LcdGuide1.png");
    EXPECT_EQ(guides.steps[1], "LcdGuide2.png");
    EXPECT_FALSE(IsGuidePromptArmed(GuidePrompt::kLcdPage));
    EXPECT_TRUE(IsGuidePromptArmed(GuidePrompt::kKeyPage));
    EXPECT_EQ(platform::ReadProfileString(userIni, "Olvanta", "Prompt_LCDConfig", ""), "1");

    // Armed again by Back, but turned off for good: nothing opens.
    Press(Page()->FindWindow(CLCDConfigDlg::kBack));
    EXPECT_TRUE(IsGuidePromptArmed(GuidePrompt::kLcdPage));
    ASSERT_EQ(dialog->GetCurrentPage(), dialog->FindPage(kOtherPageId));
    ASSERT_NO_FATAL_FAILURE(Walker().Next());
    EXPECT_EQ(CloseGuidesAsTheyComeUp().shown, 0);
    DisarmGuidePrompt(GuidePrompt::kLcdPage);
  });
}

}  // namespace
