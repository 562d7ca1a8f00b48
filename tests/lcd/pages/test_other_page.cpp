// The other-settings page in the main window (maker brand): an LCD-standard
// and an LCD-simple project made through the new-project dialog reach it
// from the air pages with the format template's values. The user types
// values (a refused one keeps the page, its input marked and focused), works
// the boxes with the pointer (both clock power boxes may not be cleared, the
// sub-oscillator takes the clock with it), goes on with Next (the macros),
// back and on again, switches the timer off on the key page, saves and
// reopens; the page in both languages and at the window's least size.
#include "aircon/pages/AirModulation.h"
#include "aircon/pages/AirconPages.h"
#include "core/DocManage.h"
#include "core/LangText.h"
#include "core/ProjectKinds.h"
#include "core/UserIni.h"
#include "keys/pages/KeyConfigDlg.h"
#include "keys/pages/KeysPages.h"
#include "lcd/pages/LcdPages.h"
#include "lcd/pages/OtherPage.h"
#include "platform/Format.h"
#include "platform/Paths.h"
#include "platform/Profile.h"
#include "ui/shell/OlvantaDlg.h"
#include "LayoutChecks.h"
#include "MakerPageTestBase.h"
#include "RealInput.h"
#include "UiEvents.h"

#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/radiobut.h>

#include <algorithm>

namespace {

using namespace othersettings;

class OtherPageTest : public testsupport::MakerPageTestBase {
 protected:
  // This page's flow goes on to the key page here: the LCD page has tests of its own.
  void RegisterPages() override {
    MakerPageTestBase::RegisterPages();
    RegisterShellPage(kLcdConfigId, nullptr);
  }

  // The main window with a new project of the mode, on this page after the
  // carrier page took scheme 0's values and the data-format page its frame.
  void WithProject(int mode, const std::function<void()>& body) {
    RunMainWindow(
        [&] {
          ASSERT_NO_FATAL_FAILURE(CreateProjectOnCarrierPage("Air Remote", mode));
          ASSERT_NO_FATAL_FAILURE(Walker().WalkTo(kOtherPageId));
          testsupport::PumpEvents();
          recorder.boxes.clear();
          body();
        },
        ExpressionLibrary::kBuilt);  // the data-format page's Next expands the air templates
  }

  COtherPage* Page() const { return dynamic_cast<COtherPage*>(dialog->FindPage(kOtherPageId)); }
  CKeyConfigDlg* Keys() const { return dynamic_cast<CKeyConfigDlg*>(dialog->FindPage(kKeyConfigId)); }
  wxWindow* Control(int id) const { return Page()->FindWindow(id); }
  wxString Text(int id) const { return Page()->GetEditById(id)->GetWindowText(); }
  wxString Mark(int id) const { return Page()->GetEditById(id)->GetUnit()->GetLabel(); }
  wxTextCtrl* Entry(int id) const { return Page()->GetEditById(id)->GetEdit()->GetTextCtrl(); }
  bool Checked(int id) const {
    if (auto* box = dynamic_cast<wxCheckBox*>(Control(id))) return box->GetValue();
    return static_cast<wxRadioButton*>(Control(id))->GetValue();
  }
  bool Enabled(int id) const { return Control(id)->IsEnabled(); }
  bool Shown(int id) const { return Control(id)->IsShown(); }
  wxChoice* SubOscillator() const { return static_cast<wxChoice*>(Control(kFsubComboId)); }
  stOtherSettings& Settings() const { return g_DocManage.OtherSettings; }
  wxString Macro(const char* name) const { return g_MacroMap[name]; }

  // Types text over the input's text with the keyboard and leaves it with Tab.
  void TypeInto(int id, const wxString& text) {
    wxTextCtrl* entry = Entry(id);
    ASSERT_TRUE(testsupport::RealClick(entry));
    ASSERT_TRUE(testsupport::RealKey(entry, WXK_END));
    for (std::size_t n = entry->GetValue().length(); n > 0; --n) {
      ASSERT_TRUE(testsupport::RealKey(entry, WXK_BACK));
    }
    if (!text.empty()) {
      ASSERT_TRUE(testsupport::RealType(entry, text));
    }
    testsupport::PumpUntil([&] { return entry->GetValue() == text; });
    ASSERT_TRUE(testsupport::RealKey(entry, WXK_TAB));
    testsupport::PumpUntil([&] { return wxWindow::FindFocus() != entry; });
    testsupport::PumpEvents();
  }
  void Click(int id) {
    ASSERT_TRUE(testsupport::RealClick(Control(id)));
    testsupport::PumpEvents();
  }
  // Next on this page, which may refuse it or tell why.
  void ClickNext() { Walker(Messages::kAllowed).PressNext(); }

  std::vector<wxString> Section(const wxString& name) const {
    return platform::ReadProfileSection(project, name);
  }
  bool SectionHas(const wxString& line) const {
    const std::vector<wxString> lines = Section("Custom");
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  }
  // A new project takes scheme 0's template: the clock shares its segments.
  void ExpectTheNewProjectsValues() {
    const std::pair<int, const char*> texts[] = {
        {kLowEditId, "16"},   {kHighEditId, "30"},  {kInitEditId, "24"},      {kLow2EditId, "61"},
        {kHigh2EditId, "86"}, {kInit2EditId, "75"}, {kVoltage0EditId, "2.2"}, {kVoltage3EditId, "2.8"}};
    for (const auto& [id, text] : texts) EXPECT_EQ(Text(id), text) << id;
    EXPECT_EQ(SubOscillator()->GetStringSelection(), "LXT");
    EXPECT_TRUE(SubOscillator()->IsEnabled());
    for (int id : {kVoltageDetectId, kLevel0CheckId, kLevel2CheckId, kClockShowCheckId, kShareSegCheckId,
                   kPowerOffCheckId, k24HourRadioId, kCTypeRadioId})
      EXPECT_TRUE(Checked(id)) << id;
    for (int id : {kLevel3CheckId, kPowerOnCheckId}) EXPECT_FALSE(Checked(id)) << id;
    EXPECT_FALSE(Enabled(kLevel0CheckId));
    EXPECT_FALSE(Enabled(kPowerOnCheckId));
    EXPECT_FALSE(Enabled(kPowerOffCheckId));
    EXPECT_FALSE(Enabled(kVoltage3EditId));
    EXPECT_EQ(g_DocManage.TimerOption, 1);
    EXPECT_EQ(g_DocManage.CrystalOption, 1);
    EXPECT_EQ(g_DocManage.LcdOption, 1);
  }
  // Next: on to the key page (the LCD page left out of this test's flow), with the macros.
  void NextPublishesTheMacros() {
    ClickNext();
    ASSERT_EQ(dialog->GetCurrentPage(), Keys());
    const std::pair<const char*, wxString> published[] = {
        {"UNIT0_MAX", "28"},          {"UNIT1_INIT", "70"},      {"BAT_LEVEL2_VOLT", "2.7"},
        {"BAT_LEVEL3_ON", "1"},       {"FSUB_SELECT", "1"},      {"CLOCK_SHOW_ON", "1"},
        {"CLOCK_12HOUR", "1"},        {"LCD_R_TYPE", "1"},       {"BAT_DETECT_ON", "1"},
        {"BAT_LEVEL0_VOLT", "2.2"},   {"CLOCK_SHOW_PWRON", "1"}, {"CLOCK_SHOW_PWROFF", "1"},
        {"CLOCK_SHARE_SEGMENT", "0"},
    };
    for (const auto& [name, text] : published) EXPECT_EQ(Macro(name), text) << name;
    // The generated entries beside the Names.
    const std::pair<const char*, wxString> generated[] = {
        {"BAT_V",
         "#define\t\t\tBAT_V0\t\t\t\t\t\t\t\t2200\t  //mV\r\n#define\t\t\tBAT_V1\t\t\t\t\t\t\t\t2400\t  "
         "//mV\r\n"
         "#define\t\t\tBAT_V2\t\t\t\t\t\t\t\t2700\t  //mV\r\n#define\t\t\tBAT_V3\t\t\t\t\t\t\t\t3100\t  "
         "//mV"},
        {"TIMER_MODE", "1"},
        {"ADC_BM_ON", "1"},
        {"LXT_RTC", "1"},
        {"TIME_SHOW",
         "#define         TIME_SHOW                           1\r\n#define         TIME_SHOW_AMPM            "
         "          1"},
        {"TIME_SHOWINPWRON", "1"},
        {"TIME_SHOWINPWROFF", "1"},
        {"TIME_UNIVERSAL_DATA_SHARE_SEGMENT", "0"},
        {"UNIVERSAL_DATA_UNIT1",
         "#define         UNIVERSAL_DATA_UNIT1_INIT           70      //  The minimum Universal Data set\r\n"
         "#define         UNIVERSAL_DATA_UNIT1_MIN            61      //  The minimum Universal Data set\r\n"
         "#define         UNIVERSAL_DATA_UNIT1_MAX            86      //  The maximum Universal Data set"},
        {"LCD_TYPE", "1"},
        {"LCD_CFG",
         "#if                     LCD_TYPE\r\n#define                 "
         "LCDC0_CFG\t\t\t\t\t0b11000001\r\n#else\r\n"
         "#define                 LCDC0_CFG\t\t\t\t\t0b10000111\r\n#endif\r\n"
         "#define                 LCDC1_CFG\t\t\t\t\t0b00010000\r\n"},
    };
    for (const auto& [name, text] : generated) EXPECT_EQ(Macro(name), text) << name;
  }
  // Saved under the Names, and reopened as it was.
  void ExpectSavedAndReopened() {
    ASSERT_TRUE(dialog->SaveProject());
    for (const char* line : {"UNIT0_MIN=16", "UNIT0_MAX=28", "UNIT1_INIT=70", "BAT_LEVEL3_VOLT=3.1",
                             "BAT_LEVEL3_ON=1", "FSUB_SELECT=1", "CLOCK_SHARE_SEGMENT=0", "CLOCK_SHOW_ON=0",
                             "CLOCK_SHOW_PWRON=0", "CLOCK_12HOUR=0", "LCD_R_TYPE=1"})
      EXPECT_TRUE(SectionHas(line)) << line;
    g_DocManage.OtherSettings = stOtherSettings();
    ASSERT_EQ(dialog->OpenProjectFile(project), 2);
    testsupport::PumpEvents();
    EXPECT_EQ(Text(kHighEditId), "28");
    EXPECT_EQ(Text(kInit2EditId), "70");
    EXPECT_EQ(Text(kVoltage3EditId), "3.1");
    EXPECT_TRUE(Checked(kLevel3CheckId));
    EXPECT_FALSE(Checked(kClockShowCheckId));
    EXPECT_FALSE(Checked(kShareSegCheckId));
    EXPECT_TRUE(Checked(kRTypeRadioId));
    EXPECT_EQ(g_DocManage.CrystalOption, 1);
    EXPECT_EQ(g_DocManage.LcdOption, 0);
  }
};

TEST_F(OtherPageTest, AStandardProjectTypedCheckedPublishedSavedAndReopened) {
  WithProject(kLcdStandardMode, [&] {
    ASSERT_EQ(g_DocManage.GetMcuName(), "QK37A0660");
    ExpectTheNewProjectsValues();
    // An upper limit below the lower one is marked; Next keeps the page and focuses it.
    TypeInto(kHighEditId, "10");
    EXPECT_EQ(Mark(kHighEditId), "*");
    EXPECT_EQ(Settings().Unit0High, 30u);
    ClickNext();
    EXPECT_EQ(dialog->GetCurrentPage(), Page());
    EXPECT_TRUE(testsupport::PumpUntil([&] { return wxWindow::FindFocus() == Entry(kHighEditId); }));
    EXPECT_TRUE(recorder.boxes.empty());
    TypeInto(kHighEditId, "28");
    EXPECT_EQ(Mark(kHighEditId), "");
    EXPECT_EQ(Settings().Unit0High, 28u);
    TypeInto(kInit2EditId, "70");
    TypeInto(kVoltage2EditId, "2.7");
    Click(kLevel3CheckId);
    EXPECT_TRUE(Enabled(kVoltage3EditId));
    TypeInto(kVoltage3EditId, "3.1");

    // Segments not shared: both power boxes free, but not both cleared.
    Click(kShareSegCheckId);
    EXPECT_FALSE(Checked(kShareSegCheckId));
    EXPECT_TRUE(Enabled(kPowerOnCheckId) && Enabled(kPowerOffCheckId));
    Click(kPowerOffCheckId);
    ASSERT_EQ(recorder.boxes.size(), 1u);
    EXPECT_EQ(recorder.boxes[0].text, GetLangText("IDS_OPENCLOSE"));
    EXPECT_TRUE(Checked(kPowerOffCheckId));
    Click(kPowerOnCheckId);
    Click(kPowerOffCheckId);
    EXPECT_FALSE(Checked(kPowerOffCheckId));
    EXPECT_EQ(Settings().ShowAtPowerOn, 1);
    EXPECT_EQ(Settings().ShowAtPowerOff, 0);
    EXPECT_EQ(recorder.boxes.size(), 1u);

    // "LIRC" takes the clock and the shared segments; "LXT" gives the boxes back.
    Pick(SubOscillator(), 0);
    for (int id : {kClockShowCheckId, kShareSegCheckId, kPowerOnCheckId, k24HourRadioId}) {
      EXPECT_FALSE(Checked(id)) << id;
      EXPECT_FALSE(Enabled(id)) << id;
    }
    EXPECT_EQ(g_DocManage.TimerOption, 0);
    EXPECT_EQ(g_DocManage.CrystalOption, 0);
    Pick(SubOscillator(), 1);
    EXPECT_TRUE(Enabled(kClockShowCheckId));
    EXPECT_FALSE(Checked(kClockShowCheckId));
    Click(kClockShowCheckId);
    EXPECT_TRUE(Checked(k24HourRadioId));
    EXPECT_TRUE(Checked(kPowerOnCheckId) && Checked(kPowerOffCheckId));
    Click(k12HourRadioId);
    Click(kRTypeRadioId);
    EXPECT_EQ(g_DocManage.LcdOption, 0);

    ASSERT_NO_FATAL_FAILURE(NextPublishesTheMacros());
    // Back and on again: the values stay.
    Press(Keys()->FindWindow(CKeyConfigDlg::kBackId));
    ASSERT_EQ(dialog->GetCurrentPage(), Page());
    EXPECT_EQ(Text(kHighEditId), "28");
    EXPECT_EQ(Text(kVoltage3EditId), "3.1");
    EXPECT_TRUE(Checked(k12HourRadioId));
    EXPECT_TRUE(Checked(kRTypeRadioId));
    ClickNext();
    ASSERT_EQ(dialog->GetCurrentPage(), Keys());

    // Press-and-hold off takes the timer: the key page asks, and the clock display goes here.
    Tick(static_cast<wxCheckBox*>(Keys()->FindWindow(CKeyConfigDlg::kPressAndHoldId)), true);
    recorder.answers = {platform::kIdOk};
    Tick(static_cast<wxCheckBox*>(Keys()->FindWindow(CKeyConfigDlg::kPressAndHoldId)), false);
    ASSERT_EQ(recorder.boxes.size(), 2u);
    EXPECT_EQ(recorder.boxes[1].text,
              platform::FormatText(GetLangText("IDS_TIMER_CLOSE"), Control(kClockShowCheckId)->GetLabel()));
    EXPECT_FALSE(Checked(kClockShowCheckId));
    EXPECT_EQ(Settings().ClockShow, 0);
    EXPECT_EQ(g_DocManage.TimerOption, 0);
    EXPECT_EQ(Macro("CLOCK_SHOW_PWROFF"), "0");
    EXPECT_EQ(Macro("CLOCK_SHOW_ON"), "0");
    EXPECT_EQ(Macro("TIME_SHOWINPWROFF"), "0");
    EXPECT_TRUE(Macro("TIME_SHOW").StartsWith("#define         TIME_SHOW                           0\r\n"));

    ExpectSavedAndReopened();
  });
}

// An emptied value is marked at once and keeps the user on the page; typed
// again, Next goes on with it.
TEST_F(OtherPageTest, AnEmptiedValueIsMarkedAndRefused) {
  WithProject(kLcdSimpleMode, [&] {
    const std::uint32_t init = Settings().Unit0Init;
    TypeInto(kInitEditId, "");
    EXPECT_EQ(Mark(kInitEditId), "*");
    EXPECT_EQ(Settings().Unit0Init, init);
    ClickNext();
    EXPECT_EQ(dialog->GetCurrentPage(), Page());
    EXPECT_TRUE(testsupport::PumpUntil([&] { return wxWindow::FindFocus() == Entry(kInitEditId); }));
    EXPECT_TRUE(recorder.boxes.empty());
    TypeInto(kInitEditId, "20");
    EXPECT_EQ(Mark(kInitEditId), "");
    ClickNext();
    ASSERT_EQ(dialog->GetCurrentPage(), Keys());
    EXPECT_EQ(Macro("UNIT0_INIT"), "20");
  });
}

TEST_F(OtherPageTest, ASimpleProjectHidesTheStandardControlsAndPublishesTheRest) {
  WithProject(kLcdSimpleMode, [&] {
    ASSERT_EQ(g_DocManage.RemoteType, kRemoteLcdSimple);
    EXPECT_EQ(Page()->Model().ParameterList(), othersettings::BuildParameterList(kRemoteLcdSimple));
    for (int id : {kLow2EditId, kClockShowCheckId, kShareSegCheckId, kPowerOnCheckId, k24HourRadioId,
                   kRTypeRadioId, kClockShowLabelId, kLcdDriverLabelId, kInit2LabelId})
      EXPECT_FALSE(Page()->GetEditById(id) ? Page()->GetEditById(id)->GetEdit()->IsShown() : Shown(id)) << id;
    for (int id : {kLowEditId, kVoltage0EditId})
      EXPECT_TRUE(Page()->GetEditById(id)->GetEdit()->IsShown()) << id;
    EXPECT_EQ(Text(kInitEditId), "24");
    testsupport::SaveWindowScreenshot(dialog, "other_page_simple.png");
    EXPECT_EQ(testsupport::ClippedTexts(Page()), "");
    EXPECT_EQ(testsupport::OverlappingControls(Page()), "");

    Click(kLevel2CheckId);  // off: level 2 is on in the template
    ClickNext();
    ASSERT_EQ(dialog->GetCurrentPage(), Keys());
    EXPECT_EQ(Macro("UNIT0_INIT"), "24");
    EXPECT_EQ(Macro("BAT_LEVEL2_ON"), "0");
    EXPECT_EQ(Macro("LCD_R_TYPE"), "0");  // the hidden radio, published under its Name
    EXPECT_EQ(Macro("BAT_LEVEL0_VOLT"), "2.2");
    EXPECT_EQ(Macro("BAT_LEVEL1_ON"), "1");
    EXPECT_EQ(
        Macro("BAT_V"),
        "#define\t\t\tBAT_V0\t\t\t\t\t\t\t\t2200\t  //mV\r\n#define\t\t\tBAT_V1\t\t\t\t\t\t\t\t2400\t  //mV");
    for (const char* name : {"LCD_TYPE", "LCD_CFG", "UNIVERSAL_DATA_UNIT1"})
      EXPECT_EQ(Macro(name), "\r\n") << name;
    for (const char* name : {"CLOCK_SHOW_ON", "UNIT1_MIN", "TIME_SHOW"})
      EXPECT_EQ(g_MacroMap.count(name), 0u) << name;
    ASSERT_TRUE(dialog->SaveProject());
    EXPECT_TRUE(SectionHas("LCD_R_TYPE=0"));
    EXPECT_TRUE(SectionHas("BAT_LEVEL2_ON=0"));
    EXPECT_FALSE(SectionHas("CLOCK_SHOW_ON=0"));
  });
}

TEST_F(OtherPageTest, AParameterFileWithoutANameSaysWhichOnNext) {
  WithProject(kLcdStandardMode, [&] {
    const wxString broken = work.File("other.ini");
    platform::WriteProfileString(broken, "P0", "Name", "UNIT0_MIN");
    Page()->Model().LoadFromProject(broken);
    Page()->RefreshControls();
    ClickNext();
    EXPECT_EQ(dialog->GetCurrentPage(), Page());
    ASSERT_EQ(recorder.boxes.size(), 1u);
    EXPECT_EQ(recorder.boxes[0].text,
              platform::FormatText(GetLangText("IDS_OTHER_PARAM_NO_NAME"), broken, "P1"));
  });
}

// The shipped LCD examples pass the page as they stand: on their chips
// (fixed crystal, no voltage detection) "LXT" is fixed and detection off.
TEST_F(OtherPageTest, TheLcdExamplesPassThePage) {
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
          ASSERT_NO_FATAL_FAILURE(Walker().WalkTo(kOtherPageId));
          EXPECT_EQ(Text(kInitEditId), "24");
          EXPECT_EQ(SubOscillator()->GetStringSelection(), "LXT");
          EXPECT_FALSE(SubOscillator()->IsEnabled());
          EXPECT_FALSE(Checked(kVoltageDetectId) || Enabled(kVoltageDetectId));
          ClickNext();
          EXPECT_EQ(dialog->GetCurrentPage(), Keys());
          EXPECT_EQ(Macro("UNIT0_INIT"), "24");
          EXPECT_EQ(Macro("BAT_DETECT_ON"), "0");  // a chip without detection
          EXPECT_EQ(Macro("BAT_LEVEL0_ON"), "0");
          EXPECT_EQ(Macro("ADC_BM_ON"), "0");
          EXPECT_EQ(Macro("BAT_V"), "//////BAT_V data is not defined//////");
        }
        // Nothing was written into the shipped examples.
        EXPECT_TRUE(recorder.boxes.empty());
      },
      ExpressionLibrary::kBuilt);
}

// In each language the key page's question names the box it switches off as
// this page captions it; Cancel keeps both boxes ticked.
TEST_F(OtherPageTest, UntickingPressAndHoldNamesTheClockDisplayAsThisPageDoes) {
  WithProject(kLcdStandardMode, [&] {
    ASSERT_TRUE(Checked(kClockShowCheckId));
    ClickNext();
    ASSERT_EQ(dialog->GetCurrentPage(), Keys());
    auto* hold = static_cast<wxCheckBox*>(Keys()->FindWindow(CKeyConfigDlg::kPressAndHoldId));
    Tick(hold, true);
    for (const char* language : {"1252", "936", "950"}) {
      SCOPED_TRACE(language);
      dialog->SwitchLanguage(language);
      testsupport::PumpEvents();
      const wxString clock = Control(kClockShowCheckId)->GetLabel();
      ASSERT_EQ(clock, GetLangText("IDS_CLOCK_SHOW"));
      recorder.boxes.clear();
      recorder.answers = {platform::kIdCancel};
      ASSERT_TRUE(testsupport::RealClick(hold));
      ASSERT_TRUE(testsupport::PumpUntil([&] { return !recorder.boxes.empty(); }));
      testsupport::PumpEvents();
      ASSERT_EQ(recorder.boxes.size(), 1u);
      EXPECT_TRUE(recorder.boxes[0].text.Contains(clock)) << recorder.boxes[0].text;
      EXPECT_TRUE(hold->GetValue());
      EXPECT_EQ(g_DocManage.PressAndHold, 1);
      EXPECT_TRUE(Checked(kClockShowCheckId));
    }
    dialog->SwitchLanguage("1252");
  });
}

TEST_F(OtherPageTest, BothLanguagesShowEveryTextWhole) {
  WithProject(kLcdStandardMode, [&] {
    Click(kShareSegCheckId);
    EXPECT_EQ(testsupport::ClippedTexts(Page()), "");
    EXPECT_EQ(testsupport::OverlappingControls(Page()), "");
    testsupport::SaveWindowScreenshot(dialog, "other_page_en.png");
    dialog->SwitchLanguage("936");
    testsupport::PumpEvents();
    EXPECT_EQ(Control(kClockShowCheckId)->GetLabel(), GetLangText("IDS_CLOCK_SHOW"));
    EXPECT_EQ(testsupport::ClippedTexts(Page()), "");
    EXPECT_EQ(testsupport::OverlappingControls(Page()), "");
    testsupport::SaveWindowScreenshot(dialog, "other_page_zh.png");
    // The values stay through the switch.
    EXPECT_EQ(Text(kInitEditId), "24");
    EXPECT_FALSE(Checked(kShareSegCheckId));

    dialog->SetSize(dialog->GetMinSize());
    testsupport::PumpEvents();
    for (const char* language : {"936", "1252"}) {
      SCOPED_TRACE(language);
      dialog->SwitchLanguage(language);
      testsupport::PumpEvents();
      EXPECT_EQ(testsupport::ClippedTexts(Page()), "");
      EXPECT_EQ(testsupport::OverlappingControls(Page()), "");
    }
    testsupport::SaveWindowScreenshot(dialog, "other_page_least_size.png");
  });
}

}  // namespace
