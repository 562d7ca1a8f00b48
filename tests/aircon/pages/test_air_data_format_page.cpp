// The air-conditioner data-format page in the main window (maker brand): an
// LCD-standard project made through the new-project dialog reaches it from
// the carrier page on the installed air protocol. The user switches the
// views, drags blocks into the two groups with the pointer (verify 2 is
// refused in group 1), meets the resource warning at the limit, turns group
// 2 on and off (refused while it holds a fixed function), adds and names
// functions, goes on to the key page, saves and reopens the project; the
// carrier page's scheme change reloads the page; a language switch renames
// default names; the guide is offered once.
#include "AirPageFixture.h"

#include "platform/Paths.h"
#include "platform/TextFile.h"
#include "ui/ToolTip2.h"
#include "ui/shell/ShellCommands.h"
#include "WxStringPrint.h"

#include <wx/textctrl.h>

namespace {

using namespace airpagetest;

// An editor standing in for the block editors: records what it is given.
std::vector<int> g_editorsMade;
class CFakeEditor : public wxPanel, public IAirFuncEditor {
 public:
  CFakeEditor(wxWindow* parent, int id) : wxPanel(parent, id) { g_editorsMade.push_back(id); }
  wxWindow* GetWindow() override { return this; }
  void SetUsedNames(const wxString& group1, const wxString& group2) override { used = group1 + "|" + group2; }
  void Edit(const stEditorRequest& request) override { requests.push_back(request); }
  void ReleaseRecord() override {}
  void SetupVerify(stVerifyItem& item, const wxString& sendOrder) override {
    setups.emplace_back(&item, sendOrder);
  }
  wxString used;
  std::vector<stEditorRequest> requests;
  std::vector<std::pair<stVerifyItem*, wxString>> setups;
};

TEST_F(AirDataFormatPageTest, ViewsDragsAndTheTwoGroups) {
  WithProject([&] {
    const wxString order0 =
        "IDS_GUIDE_CODE,IDS_MODE,IDS_SWITCH,IDS_WIND_SPEED,IDS_SWING,IDS_SLEEP,IDS_TEMP_DATA,IDS_TIME_DATA,"
        "IDS_TURBO,IDS_LIGHT,IDS_FIX_CODE1,IDS_CONNECT_CODE,IDS_FIX_CODE2,IDS_VERIFY,";
    ASSERT_EQ(Model().JoinFrameTexts(), order0);
    EXPECT_FALSE(Model().HasGroup2());
    EXPECT_TRUE(Shown(kGroup2Check));  // an LCD-standard remote has a second group
    EXPECT_FALSE(Shown(kBytes2Label));
    EXPECT_EQ(Page()->GetEditById(kBytes)->GetWindowText(), "12");

    // The three views: every function of the first is sent; the pure-data
    // view holds what is not (verify 2, constant codes 3 and 4) and its "+".
    ShowView(kPureDataView);
    for (int number : {kVerify2, kFixCode3, kFixCode4})
      EXPECT_TRUE(Function(number).block.IsVisible()) << number;
    for (int number : {kTemp, kVerify, kFixCode1}) EXPECT_FALSE(Function(number).block.IsVisible()) << number;
    EXPECT_TRUE(Pure(0).block.IsVisible());
    ShowView(kUserView);
    EXPECT_TRUE(User(0).block.IsVisible());
    EXPECT_FALSE(Function(kVerify2).block.IsVisible());
    ShowView(kFunctionsView);
    EXPECT_FALSE(Function(kLight).block.IsVisible());

    // The light dragged out of group 1 goes back to the grid; dragged onto
    // the mode's place it stands before it.
    Drag(InPlace(Group1(), Item(kLight)), OffTheRows());
    EXPECT_EQ(Group1().FindWnd(Item(kLight)), -1);
    EXPECT_TRUE(Function(kLight).block.IsVisible());
    EXPECT_FALSE(Param(DocParam::kSendData).Contains("IDS_LIGHT"));
    Drag(InGrid(Function(kLight)), InPlace(Group1(), Item(kMode)));
    EXPECT_TRUE(Param(DocParam::kSendData).StartsWith("IDS_GUIDE_CODE,IDS_LIGHT,IDS_MODE,IDS_SWITCH,"));
    EXPECT_FALSE(Function(kLight).block.IsVisible());
    // The lead code stays where it is.
    Drag(Centre(Group1().Place(0).Rect()), OffTheRows());
    EXPECT_TRUE(Group1().Place(0).IsBound());

    // Group 2 on: its row with the lead and the connect code, its bytes and interval.
    ClickControl(kGroup2Check);
    ASSERT_TRUE(Model().HasGroup2());
    EXPECT_EQ(g_DocManage.OpenGroup2, 1);
    EXPECT_EQ(Model().JoinFrameTexts2(), "IDS_GUIDE_CODE,IDS_CONNECT_CODE,");
    EXPECT_TRUE(Shown(kBytes2Label));
    EXPECT_TRUE(Page()->GetEditById(kInterval)->GetEdit()->IsShown());

    // Verify 2 is refused in group 1 and taken in group 2.
    ShowView(kPureDataView);
    Drag(InGrid(Function(kVerify2)), AtEnd(Group1()));
    EXPECT_EQ(Group1().FindWnd(Item(kVerify2)), -1);
    EXPECT_TRUE(Function(kVerify2).block.IsVisible());
    Drag(InGrid(Function(kVerify2)), AtEnd(Group2()));
    EXPECT_GE(Group2().FindWnd(Item(kVerify2)), 0);
    EXPECT_EQ(Param(DocParam::kSendDataEx), "IDS_GUIDE_CODE,IDS_CONNECT_CODE,IDS_VERIFY2,");
    EXPECT_EQ(Page()->GetEditById(kBytes2)->GetWindowText(), "1");
    EXPECT_TRUE(recorder.boxes.empty());
    testsupport::SaveWindowScreenshot(dialog, "air_data_format_group2.png");

    // The resource warning: none at the limit, shown one above it.
    const int limit = Model().GroupLimit();
    ASSERT_LT(Model().TotalWeight(), limit);
    state.FuncRecords().records.at(kTime).Weight += limit - Model().TotalWeight();
    Model().RecomputeTotals();
    Page()->ShowModelState();
    EXPECT_EQ(Model().TotalWeight(), limit);
    EXPECT_FALSE(Shown(kWarning));
    Drag(InGrid(Function(kFixCode3)), AtEnd(Group1()));  // weight 1
    EXPECT_EQ(Model().TotalWeight(), limit + 1);
    EXPECT_TRUE(Shown(kWarning));

    // Group 2 stays on while it holds a fixed function (the power).
    Drag(InPlace(Group1(), Item(kSwitch)), AtEnd(Group2()));
    ASSERT_GE(Group2().FindWnd(Item(kSwitch)), 0);
    ClickControl(kGroup2Check);
    ASSERT_EQ(recorder.boxes.size(), 1u);
    EXPECT_EQ(recorder.boxes[0].text,
              platform::FormatText(GetLangText("IDS_PROMPT_FUNC_SELECTED"), GetLangText("IDS_SWITCH")));
    EXPECT_TRUE(Group2Checked());
    EXPECT_TRUE(Model().HasGroup2());
    // A fixed function dragged off the rows goes back where it was.
    Drag(InPlace(Group2(), Item(kSwitch)), OffTheRows());
    EXPECT_GE(Group2().FindWnd(Item(kSwitch)), 0);
    Drag(InPlace(Group2(), Item(kSwitch)), InPlace(Group1(), Item(kMode)));
    ASSERT_GE(Group1().FindWnd(Item(kSwitch)), 0);
    ClickControl(kGroup2Check);
    EXPECT_FALSE(Group2Checked());
    EXPECT_FALSE(Model().HasGroup2());
    EXPECT_EQ(g_DocManage.OpenGroup2, 0);
    EXPECT_FALSE(Shown(kBytes2Label));
    EXPECT_TRUE(Function(kVerify2).block.IsVisible());  // back in the pure-data view
    EXPECT_EQ(recorder.boxes.size(), 1u);
  });
}

// The page's sections of the saved project of the functions test: both send
// orders, group 2, the parameters, both lists and the records.
void ExpectThePageSectionsSaved(const wxString& project) {
  const auto section = [&](const wxString& name) { return platform::ReadProfileSection(project, name); };
  const std::vector<wxString> custom = section("Custom");
  const auto has = [&](const wxString& line) {
    return std::find(custom.begin(), custom.end(), line) != custom.end();
  };
  EXPECT_TRUE(
      has("SendData=IDS_GUIDE_CODE,IDS_MODE,IDS_SWITCH,IDS_WIND_SPEED,IDS_SWING,IDS_TEMP_DATA,"
          "IDS_TIME_DATA,IDS_TURBO,IDS_LIGHT,IDS_FIX_CODE1,IDS_CONNECT_CODE,IDS_FIX_CODE2,IDS_VERIFY,Eco"));
  EXPECT_TRUE(has("SendDataEx=IDS_GUIDE_CODE,IDS_CONNECT_CODE,IDS_SLEEP"));
  EXPECT_TRUE(has("OpenGroup2=1"));
  EXPECT_TRUE(has("AIR_MSB_FIRST=1"));
  EXPECT_TRUE(has("AIR_GROUP_INTERVAL=75"));
  EXPECT_TRUE(has("FormatType=0"));
  EXPECT_EQ(section("UserDefine_Info"),
            (std::vector<wxString>{"Count=2", "UDFunc0=Eco", "UDFunc1=IDS_UD_FUNC_NEW"}));
  EXPECT_EQ(section("PureData_UserDefine_Info"),
            (std::vector<wxString>{"Count=2", "PureData_UDFunc0=Raw", "PureData_UDFunc1=IDS_UD_FUNC_NEW"}));
  EXPECT_EQ(section(wxString::Format("Func%d", kFirstUserFunction)),
            (std::vector<wxString>{"OpenEnable=1", "CloseEnable=0", "ModeSelect=31", "StartPos=0", "EndPos=1",
                                   "Bits=1", "Reserve=0", "Group=2", "Data0=0,IDS_CLOSE_DES",
                                   "Data1=1,IDS_OPEN_DES", "DataShow=0", "ProcessMethod=1", "ZeroShow=0"}));
  EXPECT_EQ(section("Func6"),
            (std::vector<wxString>{"OpenEnable=1", "CloseEnable=0", "ModeSelect=19", "StartPos=0", "EndPos=1",
                                   "Bits=1", "Reserve=0", "Group=2", "Data0=0,IDS_CLOSE_DES",
                                   "Data1=1,IDS_OPEN_DES"}));
  EXPECT_TRUE(section("Func9").empty());  // the lead code has no record
}

TEST_F(AirDataFormatPageTest, FunctionsAddedAndNamedReachTheKeyPageTheFileAndAReopenedProject) {
  WithProject([&] {
    AddFunction(false, "Eco");
    // A name the other list has already is refused.
    ShowView(kPureDataView);
    ClickAt(InGrid(Pure(0)));
    ASSERT_EQ(Model().PureDataList().size(), 2u);
    EXPECT_EQ(ProposeName(0, true, "eco"), 0);
    ASSERT_EQ(recorder.boxes.size(), 1u);
    EXPECT_EQ(recorder.boxes[0].text, GetLangText("IDS_FUNC_NAMEDALREADY"));
    EXPECT_EQ(ProposeName(0, true, "Raw"), 1);
    EXPECT_EQ(Pure(0).block.GetText(), "Raw");

    ShowView(kUserView);
    Drag(InGrid(User(0)), AtEnd(Group1()));
    ClickControl(kGroup2Check);
    ShowView(kFunctionsView);
    Drag(InPlace(Group1(), Item(kSleep)), AtEnd(Group2()));
    TypeInterval("75");
    ClickControl(kMsbFirst);
    const wxString order1 = Model().JoinFrameTexts();
    const wxString order2 = Model().JoinFrameTexts2();
    EXPECT_TRUE(order1.EndsWith(",IDS_VERIFY,Eco,"));
    EXPECT_EQ(order2, "IDS_GUIDE_CODE,IDS_CONNECT_CODE,IDS_SLEEP,");

    // The sleep left group 1, so its checksum lost factor E: Next says so.
    stVerifyItem& verify1 = state.FuncRecords().verify1;
    ASSERT_EQ(verify1.Factors.size(), 9u);
    EXPECT_EQ(verify1.Factors[4], "");
    recorder.boxes.clear();
    EXPECT_FALSE(Walker(Messages::kAllowed).PressNext());
    ASSERT_EQ(recorder.boxes.size(), 1u);
    EXPECT_EQ(recorder.boxes[0].text,
              platform::FormatText(GetLangText("IDS_ERR_EXPR_FACTOR"), GetLangText("IDS_VERIFY")));
    EXPECT_EQ(dialog->GetCurrentPage(), Page());
    // A checksum the generation cannot expand keeps the user on the page, said why.
    verify1.Expression = "A+";
    recorder.boxes.clear();
    EXPECT_FALSE(Walker(Messages::kAllowed).PressNext());
    ASSERT_EQ(recorder.boxes.size(), 1u);
    EXPECT_EQ(recorder.boxes[0].text,
              platform::FormatText(GetLangText("IDS_ERR_EXPR"), GetLangText("IDS_VERIFY")));
    EXPECT_EQ(dialog->GetCurrentPage(), Page());
    verify1.Expression = "A+B+C+D+F+G+H+I";

    // Next: the parameters, the bit order and the blocks for the later pages.
    recorder.boxes.clear();
    ASSERT_NO_FATAL_FAILURE(Walker().Next());
    auto* keys = dynamic_cast<CKeyConfigDlg*>(dialog->FindPage(kKeyConfigId));
    ASSERT_TRUE(keys);
    ASSERT_EQ(dialog->GetCurrentPage(), keys);
    EXPECT_EQ(Param(DocParam::kSendData), order1);
    EXPECT_EQ(Param(DocParam::kSendDataEx), order2);
    EXPECT_EQ(Param(DocParam::kInterval), "75");
    EXPECT_EQ(g_DocManage.LsbFirst, 0);
    EXPECT_EQ(g_DocManage.DataProcessFirst, kFirstUserFunction);
    EXPECT_EQ(g_DocManage.DataProcessCount, 1);
    bool listed = false;
    for (CKeyButton* button : keys->GetFuncPanel()->UserFunctions())
      listed = listed || (button->GetCaptionKey() == "Eco" && button->IsShown());
    EXPECT_TRUE(listed) << "the key page's function list shows the user function";
    // The generation's files in the work folder: the header with both groups' data, the user function's
    // element.
    std::string header, functions;
    ASSERT_TRUE(platform::ReadFileBytes(platform::JoinPath(g_DocManage.TempFolder, "AirData.h"), header));
    EXPECT_NE(header.find("DATA_Remote_GROUP2[0]"), std::string::npos);
    EXPECT_EQ(header.find('$'), std::string::npos);
    ASSERT_TRUE(platform::ReadFileBytes(
        platform::JoinPath(g_DocManage.TempFolder, "FUNCTIONDATA/AirFuncData.c"), functions));
    EXPECT_NE(functions.find("// Eco (its name)"), std::string::npos) << functions;

    // The save writes the page's sections.
    ASSERT_TRUE(dialog->SaveProject());
    ExpectThePageSectionsSaved(project);

    // Reopened: diagrams, lists and records as they were.
    state.FuncRecords().records.at(kFirstUserFunction).ModeSelect = 0;
    ASSERT_EQ(dialog->OpenProjectFile(project), 2);
    testsupport::PumpEvents();
    EXPECT_EQ(Model().JoinFrameTexts(), order1);
    EXPECT_EQ(Model().JoinFrameTexts2(), order2);
    EXPECT_TRUE(Model().HasGroup2());
    ASSERT_EQ(Model().UserList().size(), 2u);
    EXPECT_EQ(User(0).block.GetText(), "Eco");
    EXPECT_EQ(Pure(0).block.GetText(), "Raw");
    EXPECT_EQ(state.FuncRecords().records.at(kFirstUserFunction).ModeSelect, 31);
    EXPECT_EQ(Page()->GetEditById(kInterval)->GetWindowText(), "75");
    EXPECT_TRUE(static_cast<wxRadioButton*>(Page()->FindWindow(kMsbFirst))->GetValue());
  });
}

// The LCD example's pure-data function "Ion", sent in group 2: its record
// (bits, values, states) survives a save and the project opened again.
TEST_F(AirDataFormatPageTest, TheExamplesPureDataFunctionKeepsItsRecordAcrossASaveAndReopen) {
  testsupport::TempDir work;
  const wxString name = "LCD_Standard_Remote";
  const wxString folder = work.File(name);
  ASSERT_TRUE(platform::CopyWholeFolder(
      platform::JoinPath(platform::JoinPath(OLV_SOURCE_DIR, "install/Example/LCD type remote controller"),
                         name),
      folder));
  project = platform::JoinPath(folder, name + ".ovirprj");
  const int ion = kFirstUserFunction + kUserFunctionCount;
  RunMainWindow([&] {
    ASSERT_EQ(dialog->OpenProjectFile(project), 2);
    ASSERT_EQ(Pure(0).block.GetText(), "Ion");
    EXPECT_TRUE(Model().JoinFrameTexts2().Contains(",Ion,"));
    stFuncRecord& record = state.FuncRecords().records.at(ion);
    record.CloseEnable = 1;
    record.Bits = 2;
    record.StartPos = 0;
    record.EndPos = 2;
    record.Data = {{0, "Off", ""}, {1, "Low", ""}, {3, "High", ""}};
    const stFuncRecord saved = record;
    ASSERT_TRUE(dialog->SaveProject());

    state.FuncRecords().records.erase(ion);
    ASSERT_EQ(dialog->OpenProjectFile(project), 2);
    testsupport::PumpEvents();
    ASSERT_EQ(Pure(0).block.GetText(), "Ion");
    const stFuncRecord& reopened = state.FuncRecords().records.at(ion);
    EXPECT_EQ(reopened.Name, "Ion");
    EXPECT_EQ(reopened.PureData, 1);
    EXPECT_EQ(reopened.OpenEnable, saved.OpenEnable);
    EXPECT_EQ(reopened.CloseEnable, saved.CloseEnable);
    EXPECT_EQ(reopened.Bits, saved.Bits);
    EXPECT_EQ(reopened.EndPos, saved.EndPos);
    ASSERT_EQ(reopened.Data.size(), saved.Data.size());
    for (std::size_t i = 0; i < saved.Data.size(); ++i) {
      EXPECT_EQ(reopened.Data[i].Value, saved.Data[i].Value);
      EXPECT_EQ(reopened.Data[i].Name, saved.Data[i].Name);
    }
  });
}

// An LCD-simple project's function list is shorter and numbers its blocks
// otherwise (its timer minutes stand where the standard list's verify 2
// does): after it, a new LCD-standard project's palette names every block by
// its own function, in the pure-data view with group 2 on as in the others.
TEST_F(AirDataFormatPageTest, AfterASimpleRemoteEveryPaletteBlockShowsItsOwnName) {
  RunMainWindow(
      [&] {
        ASSERT_NO_FATAL_FAILURE(CreateProjectOnCarrierPage("Simple Remote", kLcdSimpleMode));
        ASSERT_NO_FATAL_FAILURE(Walker().WalkTo(kAirDataFormatId));
        bool finished = false;
        wxTheApp->CallAfter([&] {
          finished =
              FillNewProjectDialog({"Air Remote", work.File("projects"), kLcdStandardMode, "QK52A140"});
        });
        wxCommandEvent command(wxEVT_MENU, ID_NEW_PROJECT);
        command.SetEventObject(dialog);
        dialog->ProcessWindowEvent(command);
        testsupport::PumpEvents();
        ASSERT_TRUE(finished);
        ASSERT_EQ(g_DocManage.RemoteType, kRemoteLcdStandard);
        ASSERT_NO_FATAL_FAILURE(Walker().WalkTo(kAirDataFormatId));
        ClickControl(kGroup2Check);
        ASSERT_TRUE(Model().HasGroup2());
        for (int view : {kPureDataView, kFunctionsView}) {
          ShowView(view);
          for (const auto& entry : Model().FunctionList()) {
            if (!entry || !entry->block.IsVisible()) continue;
            EXPECT_EQ(entry->block.GetCaption(entry->block.IsBound()), entry->block.GetText()) << view;
          }
        }
        ShowView(kPureDataView);
        EXPECT_TRUE(Function(kVerify2).block.IsVisible());
        testsupport::SaveWindowScreenshot(dialog, "air_pure_data_palette_en.png");
        dialog->SwitchLanguage("950");
        testsupport::PumpEvents();
        for (const auto& entry : Model().FunctionList()) {
          if (!entry || !entry->block.IsVisible()) continue;
          EXPECT_EQ(entry->block.GetCaption(entry->block.IsBound()), entry->block.GetText()) << "950";
        }
        testsupport::SaveWindowScreenshot(dialog, "air_pure_data_palette_zh_tw.png");
      },
      ExpressionLibrary::kBuilt);
}

TEST_F(AirDataFormatPageTest, SchemeChangeOnTheCarrierPageReloadsThePage) {
  WithProject([&] {
    AddFunction(false, "Eco");
    Press(Page()->FindWindow(kBack));
    ASSERT_EQ(dialog->GetCurrentPage(), Carrier());
    recorder.answers = {platform::kIdOk};
    Pick(Carrier()->GetSchemeList(), 1);
    ASSERT_EQ(g_DocManage.AirFormatType, 1);
    EXPECT_TRUE(Model().HasGroup2());
    EXPECT_EQ(Model().JoinFrameTexts(),
              "IDS_GUIDE_CODE,IDS_FIX_CODE1,IDS_SWITCH,IDS_WIND_SPEED,IDS_MODE,IDS_TEMP_DATA,IDS_VERIFY,");
    EXPECT_EQ(Model().JoinFrameTexts2(),
              "IDS_GUIDE_CODE,IDS_SWING,IDS_SLEEP,IDS_TURBO,IDS_LIGHT,IDS_TIME_DATA,IDS_VERIFY2,");
    EXPECT_TRUE(Model().FindCheck(olv::protocol::DataFormatField::kGroup2Check)->checked);
    EXPECT_EQ(Page()->GetEditById(kInterval)->GetWindowText(), "40");
  });
}

// A copy of the LCD example (two groups, the user-defined "Hum" and the
// pure-data "Ion" in group 2) turned on the carrier page to the scheme with
// the connect code and one group, and saved: the file holds the project as
// it is now, nothing of the old scheme: no group-2 order, no record of a
// function the frames no longer send (verify 2 naming Hum and Ion, the timer
// minutes), and the lists' own functions with their records.
TEST_F(AirDataFormatPageTest, ASchemeChangeSavesNothingOfTheOldScheme) {
  testsupport::TempDir work;
  const wxString name = "LCD_Standard_Remote";
  const wxString folder = work.File(name);
  ASSERT_TRUE(platform::CopyWholeFolder(
      platform::JoinPath(platform::JoinPath(OLV_SOURCE_DIR, "install/Example/LCD type remote controller"),
                         name),
      folder));
  project = platform::JoinPath(folder, name + ".ovirprj");
  const auto sections = [&] {
    std::vector<wxString> funcs;
    for (const wxString& section : platform::ReadProfileSectionNames(project))
      if (projectfile::section::IsFunc(section)) funcs.push_back(section);
    std::sort(funcs.begin(), funcs.end());
    return funcs;
  };
  RunMainWindow(
      [&] {
        ASSERT_EQ(dialog->OpenProjectFile(project), 2);
        testsupport::PumpEvents();
        ASSERT_EQ(dialog->GetCurrentPage(), Carrier());
        ASSERT_TRUE(Model().HasGroup2());
        recorder.boxes.clear();
        recorder.answers = {platform::kIdOk};
        Pick(Carrier()->GetSchemeList(), 0);
        // Asked first; then told of the key whose function, Hum, is no longer sent.
        ASSERT_EQ(recorder.boxes.size(), 2u) << recorder.Texts();
        EXPECT_EQ(recorder.boxes[0].text, GetLangText("IDS_MODE_CHANGED_WARNING"));
        EXPECT_TRUE(recorder.boxes[1].text.Contains("(Hum)")) << recorder.boxes[1].text;
        recorder.boxes.clear();
        ASSERT_EQ(g_DocManage.AirFormatType, 0);
        ASSERT_NO_FATAL_FAILURE(Walker().WalkTo(kAirDataFormatId));
        EXPECT_FALSE(Model().HasGroup2());
        EXPECT_FALSE(Group2Checked());
        ASSERT_TRUE(dialog->SaveProject());

        const CProjectFile file(project);
        EXPECT_EQ(
            file.ReadText("Custom", "SendData", 1024),
            "IDS_GUIDE_CODE,IDS_MODE,IDS_SWITCH,IDS_WIND_SPEED,IDS_SWING,IDS_SLEEP,IDS_TEMP_DATA,"
            "IDS_TIME_DATA,IDS_TURBO,IDS_LIGHT,IDS_FIX_CODE1,IDS_CONNECT_CODE,IDS_FIX_CODE2,IDS_VERIFY");
        EXPECT_EQ(file.ReadText("Custom", "OpenGroup2"), "0");
        EXPECT_FALSE(file.Has("Custom", "SendDataEx")) << file.ReadText("Custom", "SendDataEx", 1024);
        EXPECT_EQ(file.ReadText("UserDefine_Info", "UDFunc0"), "Hum");
        EXPECT_EQ(file.ReadText("PureData_UserDefine_Info", "PureData_UDFunc0"), "Ion");
        // Group 1's functions, then the lists' ("Hum" and its "+", "Ion" and its "+").
        std::vector<wxString> expected;
        for (int n : std::initializer_list<int>{
                 kSwitch, kMode, kTemp, kWind, kTime, kSwing, kSleep, kTurbo, kLight, kVerify, kFixCode1,
                 kFixCode1 + 1, kFirstUserFunction, kFirstUserFunction + 1,
                 kFirstUserFunction + kUserFunctionCount, kFirstUserFunction + kUserFunctionCount + 1})
          expected.push_back(projectfile::section::Func(n));
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(sections(), expected);

        // Opened again, it shows the same.
        ASSERT_EQ(dialog->OpenProjectFile(project), 2);
        testsupport::PumpEvents();
        EXPECT_FALSE(Model().HasGroup2());
        EXPECT_EQ(Model().JoinFrameTexts(), file.ReadText("Custom", "SendData", 1024) + ",");
        EXPECT_TRUE(recorder.boxes.empty()) << recorder.Texts();
      },
      ExpressionLibrary::kBuilt);
}

TEST_F(AirDataFormatPageTest, LanguageSwitchRenamesDefaultNamesAndEveryTextFits) {
  WithProject([&] {
    const wxString english = GetLangText("IDS_UD_DATA") + "1";
    AddFunction(false, english);
    Drag(InGrid(User(0)), AtEnd(Group1()));
    ShowView(kFunctionsView);
    Drag(InPlace(Group1(), Item(kLight)), OffTheRows());
    Drag(InPlace(Group1(), Item(kTurbo)), OffTheRows());
    ClickControl(kGroup2Check);
    Drag(InGrid(Function(kTurbo)), AtEnd(Group2()));
    ClickAt(InGrid(Function(kLight)));  // picked: framed
    EXPECT_EQ(testsupport::ClippedTexts(Page()), "");
    testsupport::SaveWindowScreenshot(dialog, "air_data_format_page_en.png");
    // A pick takes the focus from the fields: no field shows its range tip.
    const auto intervalTipShown = [&] {
      const CToolTip2* tip = Page()->GetEditById(kInterval)->GetEditTip();
      return tip && tip->IsShown();
    };
    wxWindow* focused = wxWindow::FindFocus();
    EXPECT_FALSE(dynamic_cast<wxTextCtrl*>(focused)) << "a field keeps the focus after a pick";
    EXPECT_FALSE(intervalTipShown());

    dialog->SwitchLanguage("936");
    testsupport::PumpEvents();
    EXPECT_EQ(wxWindow::FindFocus(), focused) << "a language switch leaves the focus where it was";
    EXPECT_FALSE(intervalTipShown());
    const wxString chinese = GetLangText("IDS_UD_DATA") + "1";
    ASSERT_NE(chinese, english);
    EXPECT_EQ(User(0).block.GetText(), chinese);
    EXPECT_EQ(state.FuncRecords().records.at(kFirstUserFunction).Name, chinese);
    EXPECT_TRUE(Model().JoinFrameTexts().EndsWith("," + chinese + ",")) << Model().JoinFrameTexts();
    EXPECT_EQ(Page()->FindWindow(kUserView)->GetLabel(), GetLangText("IDS_BTN_UD_FUNC"));
    EXPECT_EQ(Page()->FindWindow(kGroup2Check)->GetLabel(), GetLangText("IDS_GROUP2_ENABLE"));
    EXPECT_EQ(testsupport::ClippedTexts(Page()), "");
    testsupport::SaveWindowScreenshot(dialog, "air_data_format_page_zh.png");

    // At the window's least size both languages show every text whole.
    dialog->SetSize(dialog->GetMinSize());
    testsupport::PumpEvents();
    for (const char* language : {"936", "1252"}) {
      SCOPED_TRACE(language);
      dialog->SwitchLanguage(language);
      testsupport::PumpEvents();
      EXPECT_EQ(testsupport::ClippedTexts(Page()), "");
      EXPECT_EQ(testsupport::OverlappingControls(Page()), "");
    }
    EXPECT_EQ(User(0).block.GetText(), english);
    testsupport::SaveWindowScreenshot(dialog, "air_data_format_page_least_size.png");
  });
}

TEST_F(AirDataFormatPageTest, TheEditorOfAPickedBlockShowsItsRecordInTheParameterArea) {
  g_editorsMade.clear();
  for (int id : kAirEditorIds)
    RegisterAirFuncEditor(id,
                          [id](wxWindow* parent) -> IAirFuncEditor* { return new CFakeEditor(parent, id); });
  WithProject([&] {
    EXPECT_EQ(g_editorsMade, (std::vector<int>{172, 173, 174, 175, 180, 183}));
    auto* function = dynamic_cast<CFakeEditor*>(Page()->GetEditor(kFunctionEditorId));
    auto* verify = dynamic_cast<CFakeEditor*>(Page()->GetEditor(kVerifyEditorId));
    auto* simple = dynamic_cast<CFakeEditor*>(Page()->GetEditor(kSimpleEditorId));
    auto* user = dynamic_cast<CFakeEditor*>(Page()->GetEditor(kUserDefinedEditorId));
    ASSERT_TRUE(function && verify && simple && user);
    EXPECT_EQ(Page()->ShownEditor(), nullptr);

    // A block of a diagram: its editor shows in the parameter area with its record.
    ClickAt(InPlace(Group1(), Item(kMode)));
    EXPECT_EQ(Page()->ShownEditor(), function);
    EXPECT_TRUE(function->IsShown());
    EXPECT_FALSE(verify->IsShown());
    ASSERT_EQ(function->requests.size(), 1u);
    EXPECT_EQ(function->requests[0].number, kMode);
    EXPECT_EQ(function->requests[0].modeNames.size(), 5u);
    EXPECT_EQ(function->used, Model().JoinFrameTexts() + "|");
    wxRect area;
    ASSERT_TRUE(Page()->GetLayout().GetElementRect("Param_Area", area));
    EXPECT_EQ(function->GetRect(), area);

    // The verify code: its setting and its group's send order; a change of
    // the send order sets the verify editor up again.
    ClickAt(InPlace(Group1(), Item(kVerify)));
    EXPECT_EQ(Page()->ShownEditor(), verify);
    EXPECT_FALSE(function->IsShown());
    ASSERT_EQ(verify->requests.size(), 1u);
    EXPECT_EQ(verify->requests[0].number, 1);
    EXPECT_EQ(verify->requests[0].itemList, Model().JoinFrameTexts());
    verify->setups.clear();
    Drag(InPlace(Group1(), Item(kLight)), OffTheRows());
    ASSERT_FALSE(verify->setups.empty());
    EXPECT_EQ(verify->setups[0].first, &state.FuncRecords().verify1);
    EXPECT_EQ(verify->setups[0].second, Model().JoinFrameTexts());

    // A new user-defined function opens its editor with its record.
    ShowView(kUserView);
    ClickAt(InGrid(User(0)));
    EXPECT_EQ(Page()->ShownEditor(), user);
    ASSERT_EQ(user->requests.size(), 1u);
    EXPECT_EQ(user->requests[0].number, kFirstUserFunction);
    EXPECT_EQ(state.FuncRecords().records.at(kFirstUserFunction).FuncNo, 0);

    // The temperature's editor is handed its record again when the
    // other-settings page clears its display in the off state.
    ClickAt(InPlace(Group1(), Item(kTemp)));
    EXPECT_EQ(Page()->ShownEditor(), simple);
    state.FuncRecords().records.at(kTemp).CloseEnable = 1;
    EXPECT_EQ(SendShellMessage(Page(), WM_OTHER_TO_AIR, 1), 1);
    EXPECT_EQ(state.FuncRecords().records.at(kTemp).CloseEnable, 0);
    ASSERT_EQ(simple->requests.size(), 2u);
    EXPECT_EQ(simple->requests[1].number, kTemp);

    // The main window's reset hides the editors.
    EXPECT_EQ(SendShellMessage(Page(), WM_AIR_RESET_VIEW), 1);
    EXPECT_EQ(Page()->ShownEditor(), nullptr);
    EXPECT_FALSE(simple->IsShown());
  });
}

// One block is current at a time: the one whose editor shows. A block picked
// in one group, then one in the other, leaves the first group's place
// unframed; a block of the grid leaves both rows unframed.
TEST_F(AirDataFormatPageTest, OnlyThePlaceWhoseEditorShowsIsFramed) {
  WithProject([&] {
    ClickControl(kGroup2Check);
    ASSERT_TRUE(Model().HasGroup2());
    // The red dots of a current place's outline along its top edge.
    const auto framed = [&](CAirSendFormat& format, const FrameItem* item) {
      const int at = format.FindWnd(item);
      EXPECT_GE(at, 0);
      if (at < 0) return false;
      const BlockRect r = format.Place(at).Rect();
      const wxImage screen = testsupport::WaitForScreen(Page());
      const wxPoint origin = Page()->ClientToScreen(wxPoint(0, 0)) - Page()->GetScreenPosition();
      int red = 0;
      for (int y = r.top - 1; y <= r.top + 1; ++y)
        for (int x = r.left + 4; x < r.right - 4; ++x) {
          const wxPoint p = origin + wxPoint(x, y);
          if (!wxRect(screen.GetSize()).Contains(p)) continue;
          if (screen.GetRed(p.x, p.y) > 150 && screen.GetGreen(p.x, p.y) < 100 &&
              screen.GetBlue(p.x, p.y) < 100)
            ++red;
        }
      return red > 8;
    };
    // The power in group 2, where its editor opens as in group 1.
    Drag(InPlace(Group1(), Item(kSwitch)), AtEnd(Group2()));
    FrameItem* power2 = Item(kSwitch);
    ASSERT_GE(Group2().FindWnd(power2), 0);

    ClickAt(InPlace(Group1(), Item(kMode)));
    EXPECT_TRUE(framed(Group1(), Item(kMode)));
    ClickAt(InPlace(Group2(), power2));
    EXPECT_EQ(Model().CurrentIndex(0), -1);
    EXPECT_EQ(Model().CurrentIndex(1), Group2().FindWnd(power2));
    EXPECT_TRUE(framed(Group2(), power2));
    EXPECT_FALSE(framed(Group1(), Item(kMode)));
    EXPECT_NE(Page()->ShownEditor(), nullptr);
    testsupport::SaveWindowScreenshot(dialog, "air_data_format_one_current_place.png");

    ClickAt(InPlace(Group1(), Item(kTemp)));
    EXPECT_TRUE(framed(Group1(), Item(kTemp)));
    EXPECT_FALSE(framed(Group2(), power2));
    ShowView(kUserView);
    ClickAt(InGrid(User(0)));
    EXPECT_EQ(Model().CurrentIndex(0), -1);
    EXPECT_EQ(Model().CurrentIndex(1), -1);
    EXPECT_FALSE(framed(Group1(), Item(kTemp)));
  });
}

TEST_F(AirDataFormatPageTest, GuideIsOfferedOnceAndArmsTheLaterPages) {
  WithProject([&] {
    const wxString userIni = GetUserIniPath();
    platform::WriteProfileString(userIni, "Olvanta", "Prompt_AirDataFormat", "0x0");
    DisarmGuidePrompt(GuidePrompt::kKeyPage);
    DisarmGuidePrompt(GuidePrompt::kLcdPage);
    ArmGuidePrompt(GuidePrompt::kAirDataFormat);
    Page()->Hide();
    Page()->Show();
    const stClosedGuides guides = CloseGuidesAsTheyComeUp();
    EXPECT_EQ(guides.shown, 1);
    EXPECT_EQ(guides.steps.size(), 3u);
    EXPECT_FALSE(IsGuidePromptArmed(GuidePrompt::kAirDataFormat));
    EXPECT_TRUE(IsGuidePromptArmed(GuidePrompt::kKeyPage));
    EXPECT_TRUE(IsGuidePromptArmed(GuidePrompt::kLcdPage));
    EXPECT_EQ(platform::ReadProfileString(userIni, "Olvanta", "Prompt_AirDataFormat", ""), "1");

    // Armed again, but turned off for good: nothing opens.
    ArmGuidePrompt(GuidePrompt::kAirDataFormat);
    Page()->Hide();
    Page()->Show();
    EXPECT_EQ(CloseGuidesAsTheyComeUp().shown, 0);
    DisarmGuidePrompt(GuidePrompt::kAirDataFormat);
  });
}

}  // namespace
