// The block editors of the air data-format page in the main window (maker
// brand), on an LCD-standard project: a block picked with the pointer shows
// its editor on the parameter area; values typed, ticked and clicked reach
// the store's record, the page and, for a function the frame sends, the
// carrier page (its last scheme, the user's own); every change marks the
// project modified, a block picked or a value clicked that it has already
// does not; Enter and Escape close nothing. A name in use is
// refused and the stored one comes back. The records come back from the
// saved project, and factor choices of names holding "&" survive a
// language switch.
#include "aircon/pages/ConstConfigDlg.h"
#include "aircon/pages/FunConfigDlg.h"
#include "aircon/pages/FunSimConfigDlg.h"
#include "aircon/pages/PureDataUDFunConfigDlg.h"
#include "aircon/pages/UserDefineFunConfigDlg.h"
#include "aircon/pages/VerifyConfigDlg.h"
#include "aircon/AirFuncEditing.h"
#include "ui/AnimPicture.h"
#include "ui/MaskWndDlg.h"
#include "ui/LUMaskEdit.h"
#include "ui/ParamBaseDlg.h"
#include "ui/PngButton.h"
#include "AirPageFixture.h"
#include "RealInput.h"

#include <algorithm>
#include <functional>
#include <set>

#include <wx/choice.h>
#include <wx/checkbox.h>
#include <wx/scrolbar.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace {

using namespace airpagetest;

class AirBlockEditorsTest : public AirDataFormatPageTest {
 protected:
  template <typename Editor>
  Editor* Shown(int templateId) const {
    auto* editor = dynamic_cast<Editor*>(Page()->GetEditor(templateId));
    EXPECT_TRUE(editor);
    EXPECT_EQ(Page()->ShownEditor(), editor);
    EXPECT_TRUE(editor && editor->IsShown());
    return editor;
  }
  stFuncRecord& Record(int number) { return state.FuncRecords().records.at(number); }

  // Replaces a field's text as the user does: a click into it, its text
  // selected, the new text typed, then a click on the editor's background,
  // which takes the focus (and commits the field).
  void TypeInto(wxTextCtrl* field, const wxString& text) {
    ASSERT_TRUE(testsupport::RealClick(field));
    field->SelectAll();
    ASSERT_TRUE(testsupport::RealType(field, text));
    LeaveField(field);
  }
  void TypeInto(CLUMaskEdit* edit, const wxString& text) { TypeInto(edit->GetTextCtrl(), text); }
  void LeaveField(wxWindow* field) {
    wxWindow* editor = Page()->ShownEditor()->GetWindow();
    ASSERT_TRUE(testsupport::RealClick(editor, wxPoint(4, 4)));
    testsupport::PumpEvents();
    EXPECT_NE(wxWindow::FindFocus(), field);
  }
  void Click(wxWindow* control) {
    ASSERT_TRUE(testsupport::RealClick(control));
    testsupport::PumpEvents();
  }

  // The change marks the project modified; the mark is cleared for the next one.
  bool MarkedModified() {
    const bool marked = g_DocManage.Modified != 0;
    g_DocManage.Modified = 0;
    return marked;
  }
  // The carrier page went to its last scheme (the user's own) since the
  // first was set again.
  bool CarrierOnItsLastScheme() const {
    wxChoice* schemes = Carrier()->GetSchemeList();
    return schemes->GetSelection() == static_cast<int>(schemes->GetCount()) - 1;
  }
  void CarrierBackOnTheFirstScheme() { Carrier()->GetSchemeList()->SetSelection(0); }

  // Enter and Escape typed into a field close neither the editor nor the window.
  void EnterAndEscapeCloseNothing(wxWindow* field) {
    ASSERT_TRUE(testsupport::RealClick(field));
    for (int key : {WXK_RETURN, WXK_ESCAPE}) {
      ASSERT_TRUE(testsupport::RealKey(field, key));
      testsupport::PumpEvents();
      EXPECT_TRUE(dialog->IsModal()) << key;
      EXPECT_TRUE(Page()->ShownEditor() && Page()->ShownEditor()->GetWindow()->IsShown()) << key;
    }
    LeaveField(field);
  }

  // A user-defined (or pure-data) function added with the pointer from the
  // "+" block and named in its editor.
  void AddNamedFunction(bool pure, const wxString& name) {
    ShowView(pure ? kPureDataView : kUserView);
    const auto& list = pure ? Model().PureDataList() : Model().UserList();
    ClickAt(InGrid(*list.back()));
    wxTextCtrl* field = pure ? Shown<CPureDataUDFunConfigDlg>(kPureDataEditorId)->NameEdit()
                             : Shown<CUserDefineFunConfigDlg>(kUserDefinedEditorId)->NameEdit();
    TypeInto(field, name);
  }

  void ExpectTextsFit(wxWindow* editor) {
    EXPECT_EQ(testsupport::ClippedTexts(editor, testsupport::ListItems::kShown), "");
    EXPECT_EQ(testsupport::OverlappingControls(editor), "");
    for (wxWindow* child : editor->GetChildren()) {
      if (child->IsShown() && !child->GetChildren().empty()) {
        EXPECT_EQ(testsupport::OverlappingControls(child), "") << child->GetId();
      }
    }
  }
  // The time data: its display modes and 6 to 8 bits.
  void EditTheTimeData(CFunConfigDlg* editor) {
    MarkedModified();
    ClickAt(InPlace(Group1(), Item(kTime)));
    stFuncRecord& time = Record(kTime);
    for (int m = 0; m < CFunConfigDlg::kTimeModes; ++m) EXPECT_TRUE(editor->TimeMode(m)->IsShown()) << m;
    EXPECT_TRUE(editor->Picture()->IsShown());
    EXPECT_FALSE(editor->Rows().Edit(0)->IsShown());
    EXPECT_FALSE(MarkedModified());         // showing it, with its display mode, changes nothing
    Click(editor->TimeMode(time.Reserve));  // the mode it has
    EXPECT_FALSE(MarkedModified());
    TypeInto(editor->BitsEdit(), "9");
    EXPECT_EQ(editor->BitsEdit()->GetWindowText(), "8");
    EXPECT_EQ(time.Bits, 8);
    TypeInto(editor->BitsEdit(), "3");
    EXPECT_EQ(time.Bits, 6);
    Click(editor->TimeMode(1));
    EXPECT_EQ(time.Reserve, 1);
    EXPECT_EQ(editor->Picture()->GetSize(), wxSize(240, 110));
    EXPECT_TRUE(MarkedModified());
    EnterAndEscapeCloseNothing(editor->BitsEdit()->GetTextCtrl());
    ExpectTextsFit(editor);
    testsupport::SaveWindowScreenshot(dialog, "air_panel_time.png");
  }
  // A constant code: a narrower width cuts the value, a wider value widens it.
  void EditAConstantCode() {
    CarrierBackOnTheFirstScheme();
    ClickAt(InPlace(Group1(), Item(kFixCode1)));
    auto* constant = Shown<CConstConfigDlg>(kConstCodeEditorId);
    stConstCodeFunc& fix = state.FuncRecords().constRecords.at(kFixCode1);
    EXPECT_EQ(constant->ValueEdit()->GetWindowText(), "0xc3");
    EXPECT_EQ(constant->NameDisplay()->GetLabel(), GetLangText("IDS_FIX_CODE1"));
    MarkedModified();
    TypeInto(constant->BitsEdit(), "4");
    EXPECT_EQ(fix.Bits, 4);
    EXPECT_EQ(fix.ConstCode, 0x3);
    EXPECT_EQ(constant->ValueEdit()->GetWindowText(), "0x3");
    EXPECT_TRUE(CarrierOnItsLastScheme());
    EXPECT_TRUE(MarkedModified());
    TypeInto(constant->ValueEdit(), "0xF3");
    EXPECT_EQ(fix.ConstCode, 0xF3);
    EXPECT_EQ(fix.Bits, 8);
    EXPECT_EQ(constant->BitsEdit()->GetWindowText(), "8");
    TypeInto(constant->BitsEdit(), "9");
    EXPECT_EQ(constant->BitsEdit()->GetWindowText(), "8");
    EXPECT_EQ(fix.ConstCode, 0xF3);
    EXPECT_TRUE(MarkedModified());
    EnterAndEscapeCloseNothing(constant->ValueEdit()->GetTextCtrl());
    ExpectTextsFit(constant);
    testsupport::SaveWindowScreenshot(dialog, "air_panel_const.png");
  }
  // The saved project gives every record back.
  void ExpectEveryRecordSavedAndReopened() {
    stConstCodeFunc& fix = state.FuncRecords().constRecords.at(kFixCode1);
    stVerifyItem& item = state.FuncRecords().verify1;
    stFuncRecord& temp = Record(kTemp);
    ASSERT_TRUE(dialog->SaveProject());
    EXPECT_EQ(Section("Func13"), (std::vector<wxString>{"ConstCode=0xf3", "Bits=0x8"}));
    EXPECT_EQ(Section("Func11"),
              (std::vector<wxString>{"Bits=32",
                                     "AddFunc=,IDS_SWITCH,IDS_MODE,IDS_SWING,IDS_SLEEP,IDS_TEMP_DATA,"
                                     "IDS_TIME_DATA,IDS_TURBO,IDS_LIGHT",
                                     "Expr=C+B"}));
    const std::vector<wxString> tempSection = Section("Func2");
    EXPECT_NE(std::find(tempSection.begin(), tempSection.end(), "Bits=16"), tempSection.end());
    EXPECT_NE(std::find(tempSection.begin(), tempSection.end(), "CloseEnable=0"), tempSection.end());
    fix = stConstCodeFunc();
    item = stVerifyItem();
    temp.Bits = 0;
    ASSERT_EQ(dialog->OpenProjectFile(project), 2);
    testsupport::PumpEvents();
    const stConstCodeFunc& reopened = state.FuncRecords().constRecords.at(kFixCode1);
    EXPECT_EQ(reopened.ConstCode, 0xF3);
    EXPECT_EQ(reopened.Bits, 8);
    const stVerifyItem& verify1 = state.FuncRecords().verify1;
    EXPECT_EQ(verify1.Bits, 32);
    EXPECT_EQ(verify1.Expression, "C+B");
    ASSERT_EQ(verify1.Factors.size(), 9u);
    EXPECT_EQ(verify1.Factors[2], "IDS_MODE");
    EXPECT_EQ(Record(kTemp).Bits, 16);
  }
  // The preview shows the type's animation over the program, one at a
  // time, while the editor stays in use (where the preview leaves it in view).
  void PreviewTheTypesAnimation(CUserDefineFunConfigDlg* editor) {
    stFuncRecord& eco = Record(kFirstUserFunction);
    Click(editor->PreviewButton());
    CMaskWndDlg* preview = editor->Preview();
    ASSERT_TRUE(preview);
    EXPECT_TRUE(preview->IsShown());
    EXPECT_FALSE(preview->IsModal());
    EXPECT_FALSE(preview->GetNoPromptButton()->IsShown());
    EXPECT_EQ(preview->GetSteps(), wxArrayString(1, "ON_OFF.gif"));
    // Centred on the main window, as the program's guides are, its animation
    // in the middle of its picture area.
    const wxRect main = testsupport::PlacedScreenRect(dialog),
                 shownAt = testsupport::PlacedScreenRect(preview);
    EXPECT_TRUE(main.Contains(shownAt)) << shownAt.x << "," << shownAt.y;
    EXPECT_NEAR(shownAt.x + shownAt.width / 2, main.x + main.width / 2, 1);
    EXPECT_NEAR(shownAt.y + shownAt.height / 2, main.y + main.height / 2, 1);
    const wxRect shown = preview->GetPicture()->GetRect();
    const wxSize area = preview->GetPictureArea();
    const int margin = (preview->GetClientSize().x - area.x) / 2;
    EXPECT_EQ(shown.GetSize(), preview->GetPicture()->GetPictureSize());
    EXPECT_EQ(shown.x, margin + (area.x - shown.width) / 2);
    EXPECT_EQ(shown.y, margin + (area.y - shown.height) / 2);
    testsupport::SaveWindowScreenshot(dialog, "air_user_function_preview.png");
    Pick(editor->TypeList(), kToggleType);
    Click(editor->PreviewButton());
    EXPECT_EQ(editor->Preview(), preview);
    EXPECT_EQ(preview->GetSteps(), wxArrayString(1, "Shift.gif"));
    Click(preview->GetCloseButton());
    EXPECT_TRUE(testsupport::PumpUntil([&] { return editor->Preview() == nullptr; }));
    // The keyboard back to the main window, as the window manager gives it.
    ASSERT_TRUE(testsupport::Activate(dialog));
    MarkedModified();
    Click(editor->CloseCheck());
    EXPECT_EQ(eco.CloseEnable, 1);
    EXPECT_TRUE(MarkedModified());
  }
  // The modes: five, all chosen at first. The processing that keeps the
  // data per mode is offered while two or more are chosen.
  void ChooseTheModesAndTheirProcessing(CUserDefineFunConfigDlg* editor) {
    stFuncRecord& eco = Record(kFirstUserFunction);
    const auto& modes = editor->Modes();
    ASSERT_EQ(modes.ModeCount(), 5);
    EXPECT_EQ(eco.ModeSelect, 0x1F);
    EXPECT_TRUE(modes.SelectAll()->IsChecked());
    EXPECT_EQ(editor->ProcessList()->GetCount(), 3u);
    Click(modes.Box(0));
    EXPECT_EQ(eco.ModeSelect, 0x1E);
    EXPECT_FALSE(modes.SelectAll()->IsChecked());
    Pick(editor->ProcessList(), 2);
    EXPECT_EQ(eco.ProcessMethod, 2);
    for (int mode : {1, 2, 3}) Click(modes.Box(mode));
    EXPECT_EQ(eco.ModeSelect, 0x10);
    EXPECT_EQ(editor->ProcessList()->GetCount(), 2u);
    EXPECT_EQ(eco.ProcessMethod, 1);
    Click(modes.SelectAll());
    EXPECT_EQ(eco.ModeSelect, 0x1F);
    EXPECT_EQ(editor->ProcessList()->GetCount(), 3u);
    Pick(editor->ProcessList(), 2);
    Pick(editor->ZeroList(), 2);
    EXPECT_EQ(eco.ZeroShow, 2);
    EXPECT_TRUE(MarkedModified());
    EnterAndEscapeCloseNothing(editor->NameEdit());
    EXPECT_EQ(eco.Name, "Eco");
    ExpectTextsFit(editor);
    testsupport::SaveWindowScreenshot(dialog, "air_panel_user_defined.png");
  }
  // The saved project gives the function back.
  void ExpectTheUserFunctionSavedAndReopened() {
    stFuncRecord& eco = Record(kFirstUserFunction);
    ASSERT_TRUE(dialog->SaveProject());
    EXPECT_EQ(Section(wxString::Format("Func%d", kFirstUserFunction)),
              (std::vector<wxString>{"OpenEnable=1", "CloseEnable=1", "ModeSelect=31", "StartPos=0",
                                     "EndPos=2", "Bits=2", "Reserve=0", "Group=3", "Data0=0,", "Data1=1,",
                                     "Data2=2,High", "DataShow=1", "ProcessMethod=2", "ZeroShow=2"}));
    eco = stFuncRecord();
    ASSERT_EQ(dialog->OpenProjectFile(project), 2);
    testsupport::PumpEvents();
    const stFuncRecord& reopened = Record(kFirstUserFunction);
    EXPECT_EQ(reopened.Name, "Eco");
    EXPECT_EQ(reopened.DataShow, kToggleType);
    EXPECT_EQ(reopened.ProcessMethod, 2);
    EXPECT_EQ(reopened.ZeroShow, 2);
    EXPECT_EQ(reopened.CloseEnable, 1);
    ASSERT_EQ(reopened.Data.size(), 3u);
    EXPECT_EQ(reopened.Data[2].Name, "High");
    EXPECT_EQ(Pure(0).block.GetText(), "Raw");
  }
};

TEST_F(AirBlockEditorsTest, FunctionEditorValuesModesAndTheTimeData) {
  WithProject([&] {
    ASSERT_EQ(Carrier()->GetSchemeList()->GetSelection(), 0);
    ClickAt(InPlace(Group1(), Item(kMode)));
    auto* editor = Shown<CFunConfigDlg>(kFunctionEditorId);
    wxRect area;
    ASSERT_TRUE(Page()->GetLayout().GetElementRect("Param_Area", area));
    EXPECT_EQ(editor->GetRect(), area);
    stFuncRecord& mode = Record(kMode);
    ASSERT_EQ(mode.Data.size(), 5u);
    EXPECT_EQ(editor->NameDisplay()->GetLabel(), GetLangText("IDS_MODE"));
    EXPECT_EQ(editor->Rows().Code(0)->GetLabel(), "0000");
    EXPECT_EQ(editor->Rows().Code(2)->GetLabel(), "0010");
    EXPECT_EQ(editor->Rows().Edit(1)->GetValue(), mode.Data[1].Name);
    EXPECT_TRUE(editor->Rows().ScrollBar()->IsShown());  // five values, four rows
    EXPECT_FALSE(editor->BitsEdit()->IsEnabled());       // the values set the width
    EXPECT_FALSE(editor->TimeMode(0)->IsShown());
    EXPECT_TRUE(editor->Rows().AddButton()->IsEnabled());

    // A description reaches the record when its row is left; a change of
    // letter case alone does not.
    MarkedModified();
    TypeInto(editor->Rows().Edit(0), "Automatic");
    EXPECT_EQ(mode.Data[0].Name, "Automatic");
    EXPECT_TRUE(MarkedModified());
    TypeInto(editor->Rows().Edit(0), "AUTOMATIC");
    EXPECT_EQ(mode.Data[0].Name, "Automatic");
    EXPECT_FALSE(CarrierOnItsLastScheme());  // the width stayed

    // The rows scroll to the fifth value.
    ASSERT_TRUE(testsupport::RealWheel(editor->Rows().ScrollBar(), wxPoint(4, 10), -3));
    testsupport::PumpEvents();
    EXPECT_EQ(editor->Rows().Code(3)->GetLabel(), "0100");
    EXPECT_EQ(editor->Rows().Edit(3)->GetValue(), mode.Data[4].Name);

    // Added values up to the function's most: eight values in three bits.
    for (int i = 0; i < 3; ++i) Click(editor->Rows().AddButton());
    ASSERT_EQ(mode.Data.size(), 8u);
    EXPECT_EQ(mode.Data[7].Value, 7);
    EXPECT_EQ(mode.Bits, 3);
    EXPECT_EQ(mode.EndPos, 7);
    EXPECT_FALSE(editor->Rows().AddButton()->IsEnabled());
    // Deleted down to three: two bits; the frame's shape changed, so the
    // carrier page turns to the user's own scheme.
    for (int i = 0; i < 5; ++i) Click(editor->Rows().DeleteButton());
    ASSERT_EQ(mode.Data.size(), 3u);
    EXPECT_EQ(mode.Bits, 2);
    EXPECT_EQ(mode.StartPos, 0);
    EXPECT_EQ(mode.EndPos, 2);
    EXPECT_EQ(mode.Data[0].Name, "Automatic");
    EXPECT_FALSE(editor->Rows().ScrollBar()->IsShown());
    EXPECT_TRUE(CarrierOnItsLastScheme());
    EXPECT_TRUE(MarkedModified());

    // The fan speed is chosen per mode: a box for each of the three modes
    // left, named after its mode.
    CarrierBackOnTheFirstScheme();
    ClickAt(InPlace(Group1(), Item(kWind)));
    stFuncRecord& wind = Record(kWind);
    EXPECT_TRUE(editor->Modes().Box(2)->IsShown());
    EXPECT_FALSE(editor->Modes().Box(3)->IsShown());
    EXPECT_EQ(editor->Modes().Box(0)->GetToolTipText(), "Automatic");
    EXPECT_EQ(editor->Modes().Box(0)->GetLabel(), platform::FormatText(GetLangText("IDS_MODE_FMT"), 0));
    const std::uint16_t before = wind.ModeSelect;
    ASSERT_TRUE(before & 0x2);
    Click(editor->Modes().Box(1));
    EXPECT_EQ(wind.ModeSelect, before & ~0x2);
    EXPECT_TRUE(CarrierOnItsLastScheme());
    EXPECT_TRUE(MarkedModified());
    // The power-off state, ticked.
    const std::int32_t closed = wind.CloseEnable;
    Click(editor->CloseCheck());
    EXPECT_EQ(wind.CloseEnable, closed ? 0 : 1);
    EXPECT_TRUE(MarkedModified());
    EnterAndEscapeCloseNothing(editor->Rows().Edit(0));
    testsupport::SaveWindowScreenshot(dialog, "air_panel_function.png");

    // The power's states are not the user's to choose.
    ClickAt(InPlace(Group1(), Item(kSwitch)));
    EXPECT_FALSE(editor->OpenCheck()->IsEnabled());
    EXPECT_FALSE(editor->CloseCheck()->IsEnabled());

    EditTheTimeData(editor);
  });
}

// An editor reads the document it is built on, not the program's.
TEST_F(AirBlockEditorsTest, AnEditorReadsTheDocumentItIsBuiltOn) {
  WithProject([&] {
    CDocManage doc;
    auto* simple = new CFunSimConfigDlg(Page(), doc);
    stEditorRequest request;
    request.kind = kAirSimple;
    request.number = kTemp;
    for (const int shared : {0, 1}) {
      doc.OtherSettings.ShareSegment = shared;
      state.Doc().OtherSettings.ShareSegment = 1 - shared;
      simple->Edit(request);
      EXPECT_EQ(simple->CloseCheck()->IsEnabled(), shared == 0) << shared;
    }
    simple->Destroy();
    testsupport::PumpEvents();
  });
}

TEST_F(AirBlockEditorsTest, SimpleConstantAndVerifyEditorsAndTheSavedProject) {
  WithProject([&] {
    // The temperature: shown while off only while the clock has segments of its own.
    state.Doc().OtherSettings.ShareSegment = 0;
    ClickAt(InPlace(Group1(), Item(kTemp)));
    auto* simple = Shown<CFunSimConfigDlg>(kSimpleEditorId);
    stFuncRecord& temp = Record(kTemp);
    EXPECT_FALSE(simple->OpenCheck()->IsEnabled());
    EXPECT_TRUE(simple->CloseCheck()->IsEnabled());
    MarkedModified();
    Click(simple->CloseCheck());
    EXPECT_EQ(temp.CloseEnable, 1);
    EXPECT_TRUE(MarkedModified());
    EXPECT_FALSE(CarrierOnItsLastScheme());
    TypeInto(simple->BitsEdit(), "5");
    EXPECT_EQ(temp.Bits, 5);
    EXPECT_TRUE(CarrierOnItsLastScheme());
    EXPECT_TRUE(MarkedModified());
    state.Doc().OtherSettings.ShareSegment = 1;
    EXPECT_EQ(SendShellMessage(Page(), WM_OTHER_TO_AIR, 1), 1);
    EXPECT_EQ(temp.CloseEnable, 0);
    EXPECT_FALSE(simple->CloseCheck()->IsChecked());
    EXPECT_FALSE(simple->CloseCheck()->IsEnabled());
    // A two-byte function (its description names two macros): 10 to 16 bits.
    temp.Description = "AC_TEMP_H,AC_TEMP_L";
    ClickAt(InPlace(Group1(), Item(kMode)));
    ClickAt(InPlace(Group1(), Item(kTemp)));
    EXPECT_EQ(simple->GetDescription()->GetLabel(), "AC_TEMP_H,\nAC_TEMP_L");
    TypeInto(simple->BitsEdit(), "9");
    EXPECT_EQ(temp.Bits, 10);
    TypeInto(simple->BitsEdit(), "17");
    EXPECT_EQ(temp.Bits, 16);
    EnterAndEscapeCloseNothing(simple->BitsEdit()->GetTextCtrl());
    ExpectTextsFit(simple);
    testsupport::SaveWindowScreenshot(dialog, "air_panel_simple.png");

    ASSERT_NO_FATAL_FAILURE(EditAConstantCode());
    // The verify code: the group's data items for its factors, a data item
    // for one letter only; its width in decimal or hexadecimal, and its
    // expression as typed.
    CarrierBackOnTheFirstScheme();
    ClickAt(InPlace(Group1(), Item(kVerify)));
    auto* verify = Shown<CVerifyConfigDlg>(kVerifyEditorId);
    stVerifyItem& item = state.FuncRecords().verify1;
    const std::vector<wxString>& keys = verify->FactorKeys();
    for (const char* none : {"IDS_GUIDE_CODE", "IDS_CONNECT_CODE", "IDS_VERIFY"})
      EXPECT_EQ(std::count(keys.begin(), keys.end(), none), 0) << none;
    const auto modeAt = std::find(keys.begin(), keys.end(), "IDS_MODE") - keys.begin();
    ASSERT_LT(modeAt, static_cast<long>(keys.size()));
    EXPECT_EQ(verify->FactorList(0)->GetCount(), keys.size());
    ASSERT_EQ(item.Factors[0], "IDS_MODE");
    EXPECT_EQ(verify->FactorList(0)->GetSelection(), modeAt);
    MarkedModified();
    Pick(verify->FactorList(2), static_cast<int>(modeAt));
    EXPECT_EQ(item.Factors[2], "IDS_MODE");
    EXPECT_EQ(item.Factors[0], "");
    EXPECT_EQ(verify->FactorList(0)->GetSelection(), wxNOT_FOUND);
    EXPECT_TRUE(MarkedModified());
    TypeInto(verify->BitsEdit(), "0x10");
    EXPECT_EQ(item.Bits, 16);
    EXPECT_TRUE(CarrierOnItsLastScheme());
    TypeInto(verify->BitsEdit(), "20H");
    EXPECT_EQ(item.Bits, 32);
    TypeInto(verify->ExpressionEdit(), "C+B");
    EXPECT_EQ(item.Expression, "C+B");
    EXPECT_TRUE(MarkedModified());
    EnterAndEscapeCloseNothing(verify->ExpressionEdit()->GetTextCtrl());
    ExpectTextsFit(verify);
    testsupport::SaveWindowScreenshot(dialog, "air_panel_verify.png");

    ExpectEveryRecordSavedAndReopened();
  });
}

// A constant code's field emptied holds no value: framed red, the record
// keeps what it had, and Next keeps the page with the field in focus until a
// value is typed.
TEST_F(AirBlockEditorsTest, AnEmptiedConstantFieldIsFramedAndKeepsThePage) {
  WithProject([&] {
    ClickAt(InPlace(Group1(), Item(kFixCode1)));
    auto* constant = Shown<CConstConfigDlg>(kConstCodeEditorId);
    const stConstCodeFunc& fix = state.FuncRecords().constRecords.at(kFixCode1);
    const stConstCodeFunc before = fix;
    for (CLUMaskEdit* field : {constant->ValueEdit(), constant->BitsEdit()}) {
      wxTextCtrl* text = field->GetTextCtrl();
      ASSERT_TRUE(testsupport::RealClick(text));
      text->SelectAll();
      ASSERT_TRUE(testsupport::RealKey(text, WXK_DELETE));
      LeaveField(text);
      EXPECT_TRUE(field->ShowsError()) << field->GetWindowText();
    }
    EXPECT_EQ(fix.ConstCode, before.ConstCode);
    EXPECT_EQ(fix.Bits, before.Bits);
    recorder.boxes.clear();
    EXPECT_FALSE(Walker(Messages::kAllowed).PressNext());
    EXPECT_EQ(dialog->GetCurrentPage(), Page());
    EXPECT_TRUE(recorder.boxes.empty());
    EXPECT_TRUE(testsupport::PumpUntil(
        [&] { return wxWindow::FindFocus() == constant->ValueEdit()->GetTextCtrl(); }));

    TypeInto(constant->ValueEdit(), "0x5");
    TypeInto(constant->BitsEdit(), "4");
    EXPECT_FALSE(constant->ValueEdit()->ShowsError());
    EXPECT_FALSE(constant->BitsEdit()->ShowsError());
    EXPECT_EQ(fix.ConstCode, 0x5);
    EXPECT_EQ(fix.Bits, 4);
  });
}

TEST_F(AirBlockEditorsTest, UserDefinedAndPureDataEditorsAndTheSavedProject) {
  WithProject([&] {
    AddNamedFunction(false, "Eco");
    auto* editor = Shown<CUserDefineFunConfigDlg>(kUserDefinedEditorId);
    stFuncRecord& eco = Record(kFirstUserFunction);
    EXPECT_EQ(User(0).block.GetText(), "Eco");
    EXPECT_EQ(eco.Name, "Eco");
    // A second function named like the first is refused; its editor shows its own name again.
    ClickAt(InGrid(*Model().UserList().back()));
    EXPECT_EQ(editor->NameEdit()->GetValue(), "FUNC_1");
    TypeInto(editor->NameEdit(), "eco");
    ASSERT_EQ(recorder.boxes.size(), 1u);
    EXPECT_EQ(recorder.boxes[0].text, GetLangText("IDS_FUNC_NAMEDALREADY"));
    EXPECT_EQ(editor->NameEdit()->GetValue(), "FUNC_1");

    // The first function: a switch of two values, nothing to add or delete.
    ClickAt(InGrid(User(0)));
    EXPECT_EQ(editor->NameEdit()->GetValue(), "Eco");
    ASSERT_EQ(eco.DataShow, kSwitchType);
    EXPECT_FALSE(editor->ZeroList()->IsEnabled());
    EXPECT_FALSE(editor->Rows().AddButton()->IsEnabled());
    EXPECT_FALSE(editor->Rows().DeleteButton()->IsEnabled());
    EXPECT_FALSE(editor->OpenCheck()->IsEnabled());

    ASSERT_NO_FATAL_FAILURE(PreviewTheTypesAnimation(editor));
    // A toggle: up to eight values, three bits for them.
    EXPECT_EQ(eco.DataShow, kToggleType);
    EXPECT_EQ(eco.PrevDataShow, kSwitchType);
    EXPECT_TRUE(editor->ZeroList()->IsEnabled());
    for (int i = 0; i < 6; ++i) Click(editor->Rows().AddButton());
    ASSERT_EQ(eco.Data.size(), 8u);
    EXPECT_EQ(eco.Bits, 3);
    EXPECT_FALSE(editor->Rows().AddButton()->IsEnabled());
    // Up-shift from eight values leaves three; the frame keeps the width
    // the function had (it narrows only when the user says so).
    Pick(editor->TypeList(), kUpShiftType);
    ASSERT_EQ(eco.Data.size(), 3u);
    EXPECT_EQ(eco.Bits, 3);
    EXPECT_EQ(eco.EndPos, 2);
    // A width typed stays through the next commit; below what the values need it is raised.
    TypeInto(editor->BitsEdit(), "5");
    EXPECT_EQ(eco.Bits, 5);
    Click(editor->Rows().AddButton());
    EXPECT_EQ(eco.Data.size(), 4u);
    EXPECT_EQ(eco.Bits, 5);
    EXPECT_EQ(editor->BitsEdit()->GetWindowText(), "5");
    TypeInto(editor->BitsEdit(), "0");
    EXPECT_EQ(eco.Bits, 2);
    // Back to a switch: on and off, no zero level.
    Pick(editor->ZeroList(), 1);
    Pick(editor->TypeList(), kSwitchType);
    ASSERT_EQ(eco.Data.size(), 2u);
    EXPECT_EQ(eco.Data[0].Name, GetLangText("IDS_OPEN_DES"));
    EXPECT_EQ(eco.Data[1].Name, GetLangText("IDS_CLOSE_DES"));
    EXPECT_EQ(eco.ZeroShow, 0);
    EXPECT_FALSE(editor->ZeroList()->IsEnabled());
    EXPECT_FALSE(editor->Rows().DeleteButton()->IsEnabled());
    // A toggle of three values, the last described.
    Pick(editor->TypeList(), kToggleType);
    Click(editor->Rows().AddButton());
    TypeInto(editor->Rows().Edit(2), "High");
    ASSERT_EQ(eco.Data.size(), 3u);
    EXPECT_EQ(eco.Data[2].Name, "High");
    EXPECT_EQ(eco.Data[0].Name, "");
    // A description typed and left for a block of another kind is taken
    // before the editor lets go of the function.
    ASSERT_TRUE(testsupport::RealClick(editor->Rows().Edit(2)));
    editor->Rows().Edit(2)->SelectAll();
    ASSERT_TRUE(testsupport::RealType(editor->Rows().Edit(2), "Max"));
    ClickAt(InPlace(Group1(), Item(kSwitch)));
    EXPECT_EQ(eco.Data[2].Name, "Max");
    ClickAt(InGrid(User(0)));
    TypeInto(editor->Rows().Edit(2), "High");

    ASSERT_NO_FATAL_FAILURE(ChooseTheModesAndTheirProcessing(editor));
    // A pure-data function: a name in use is refused, another taken.
    AddNamedFunction(true, "Eco");
    auto* pure = Shown<CPureDataUDFunConfigDlg>(kPureDataEditorId);
    ASSERT_EQ(recorder.boxes.size(), 2u);
    EXPECT_EQ(pure->NameEdit()->GetValue(), "FUNC_0");
    TypeInto(pure->NameEdit(), "Raw");
    EXPECT_EQ(Pure(0).block.GetText(), "Raw");
    EXPECT_EQ(recorder.boxes.size(), 2u);
    EnterAndEscapeCloseNothing(pure->NameEdit());
    ExpectTextsFit(pure);
    testsupport::SaveWindowScreenshot(dialog, "air_panel_pure_data.png");

    ExpectTheUserFunctionSavedAndReopened();
  });
}

// A function added from a list's "+" block is named as its editor names it,
// not "+" like the add block after it, each name its own, and goes into the
// frame at once.
TEST_F(AirBlockEditorsTest, AnAddedFunctionIsNamedAsItsEditorNamesIt) {
  WithProject([&] {
    for (bool pure : {false, true}) {
      SCOPED_TRACE(pure ? "pure data" : "user-defined");
      ShowView(pure ? kPureDataView : kUserView);
      const auto& list = pure ? Model().PureDataList() : Model().UserList();
      const std::size_t added = list.size() - 1;
      ClickAt(InGrid(*list.back()));
      ASSERT_EQ(list.size(), added + 2);
      wxTextCtrl* field = pure ? Shown<CPureDataUDFunConfigDlg>(kPureDataEditorId)->NameEdit()
                               : Shown<CUserDefineFunConfigDlg>(kUserDefinedEditorId)->NameEdit();
      ASSERT_TRUE(field);
      const wxString name = list[added]->block.GetText();
      EXPECT_NE(GetLangText(name), "+");
      EXPECT_EQ(field->GetValue(), name);
      EXPECT_EQ(GetLangText(list.back()->block.GetText()), "+") << "the add block follows";
    }
    EXPECT_NE(User(0).block.GetText().Lower(), Pure(0).block.GetText().Lower());
    ShowView(kUserView);
    Drag(InGrid(User(0)), AtEnd(Group1()));
    EXPECT_TRUE(Model().JoinFrameTexts().EndsWith(User(0).block.GetText() + ",")) << Model().JoinFrameTexts();
    testsupport::SaveWindowScreenshot(dialog, "air_added_function_named_en.png");
    dialog->SwitchLanguage("936");
    testsupport::PumpEvents();
    EXPECT_TRUE(Model().JoinFrameTexts().EndsWith(User(0).block.GetText() + ","));
    testsupport::SaveWindowScreenshot(dialog, "air_added_function_named_zh.png");
    dialog->SwitchLanguage("1252");
    testsupport::PumpEvents();
  });
}

TEST_F(AirBlockEditorsTest, FactorsNamedWithAmpersandsSurviveALanguageSwitchAndEveryTextFits) {
  WithProject([&] {
    AddNamedFunction(false, "Heat&Cool");
    EXPECT_EQ(Record(kFirstUserFunction).Name, "Heat&&Cool");
    Drag(InGrid(User(0)), AtEnd(Group1()));
    ShowView(kFunctionsView);
    ClickAt(InPlace(Group1(), Item(kVerify)));
    auto* verify = Shown<CVerifyConfigDlg>(kVerifyEditorId);
    stVerifyItem& item = state.FuncRecords().verify1;
    const std::vector<wxString>& keys = verify->FactorKeys();
    const auto user = std::find(keys.begin(), keys.end(), "Heat&Cool") - keys.begin();
    ASSERT_LT(user, static_cast<long>(keys.size()));
    EXPECT_EQ(verify->FactorList(0)->GetString(static_cast<unsigned>(user)), "Heat&Cool");
    Pick(verify->FactorList(0), static_cast<int>(user));
    EXPECT_EQ(item.Factors[0], "Heat&Cool");

    // In Chinese the lists keep their choices, and a later choice keeps the
    // name as the block holds it.
    dialog->SwitchLanguage("936");
    testsupport::PumpEvents();
    EXPECT_EQ(verify->FactorList(0)->GetSelection(), user);
    const auto power = std::find(keys.begin(), keys.end(), "IDS_SWITCH") - keys.begin();
    ASSERT_LT(power, static_cast<long>(keys.size()));
    EXPECT_EQ(verify->FactorList(1)->GetString(static_cast<unsigned>(power)), GetLangText("IDS_SWITCH"));
    Pick(verify->FactorList(1), static_cast<int>(power));
    EXPECT_EQ(item.Factors[0], "Heat&Cool");
    EXPECT_EQ(item.Factors[1], "IDS_SWITCH");

    // Every editor shows its texts whole, in Chinese and in English.
    struct Pick {
      int number;
      int editor;
      const char* shot;
    };
    const Pick picks[] = {{kMode, kFunctionEditorId, "function"},
                          {kTime, kFunctionEditorId, "time"},
                          {kTemp, kSimpleEditorId, "simple"},
                          {kFixCode1, kConstCodeEditorId, "const"},
                          {kVerify, kVerifyEditorId, "verify"}};
    for (const char* language : {"936", "1252"}) {
      SCOPED_TRACE(language);
      dialog->SwitchLanguage(language);
      testsupport::PumpEvents();
      for (const Pick& pick : picks) {
        SCOPED_TRACE(pick.shot);
        ClickAt(InPlace(Group1(), Item(pick.number)));
        wxWindow* editor = Page()->GetEditor(pick.editor)->GetWindow();
        ASSERT_EQ(Page()->ShownEditor()->GetWindow(), editor);
        ExpectTextsFit(editor);
        if (pick.number == kMode) {
          // The values named by a language key show in the language.
          EXPECT_EQ(static_cast<CFunConfigDlg*>(editor)->Rows().Edit(0)->GetValue(),
                    GetLangText("IDS_AIR_MODE_AUTO"));
        }
        if (wxString(language) == "936")
          testsupport::SaveWindowScreenshot(dialog, wxString::Format("air_panel_%s_zh.png", pick.shot));
      }
      ClickAt(InPlace(Group1(), User(0).item.get()));
      ExpectTextsFit(Shown<CUserDefineFunConfigDlg>(kUserDefinedEditorId));
      if (wxString(language) == "936")
        testsupport::SaveWindowScreenshot(dialog, "air_panel_user_defined_zh.png");
      ShowView(kPureDataView);
      ClickAt(InGrid(Pure(0)));
      ExpectTextsFit(Shown<CPureDataUDFunConfigDlg>(kPureDataEditorId));
      if (wxString(language) == "936")
        testsupport::SaveWindowScreenshot(dialog, "air_panel_pure_data_zh.png");
      ShowView(kFunctionsView);
    }
  });
}

// An editor finds its record in the store each time it uses it: once the
// store has dropped the record it holds nothing (a language switch and a
// click read nothing, change nothing), and a record stored again under its
// number is the one its next change reaches.
TEST_F(AirBlockEditorsTest, AnEditorUsesTheRecordTheStoreHasNowUnderItsNumber) {
  WithProject([&] {
    auto& records = state.FuncRecords().records;
    auto& constRecords = state.FuncRecords().constRecords;
    struct stCase {
      int number;
      int editorId;
      std::function<const void*()> held;
    };
    const std::vector<stCase> cases = {
        {kWind, kFunctionEditorId,
         [&] { return static_cast<CFunConfigDlg*>(Page()->ShownEditor())->Record(); }},
        {kTemp, kSimpleEditorId,
         [&] { return static_cast<CFunSimConfigDlg*>(Page()->ShownEditor())->Record(); }},
        {kFixCode1, kConstCodeEditorId,
         [&] { return static_cast<CConstConfigDlg*>(Page()->ShownEditor())->Record(); }},
    };
    for (const stCase& each : cases) {
      SCOPED_TRACE(each.number);
      ClickAt(InPlace(Group1(), Item(each.number)));
      ASSERT_EQ(Page()->ShownEditor(), Page()->GetEditor(each.editorId));
      const bool constant = each.editorId == kConstCodeEditorId;
      EXPECT_EQ(each.held(), constant ? static_cast<const void*>(&constRecords.at(each.number))
                                      : static_cast<const void*>(&records.at(each.number)));
      const stFuncRecord record = constant ? stFuncRecord() : records.at(each.number);
      const stConstCodeFunc constRecord = constant ? constRecords.at(each.number) : stConstCodeFunc();
      if (constant) {
        constRecords.erase(each.number);
      } else {
        records.erase(each.number);
      }
      EXPECT_EQ(each.held(), nullptr);
      dialog->SwitchLanguage("936");
      testsupport::PumpEvents();
      dialog->SwitchLanguage("1252");
      testsupport::PumpEvents();
      if (constant) {
        constRecords[each.number] = constRecord;
      } else {
        records[each.number] = record;
      }
      EXPECT_EQ(each.held(), constant ? static_cast<const void*>(&constRecords.at(each.number))
                                      : static_cast<const void*>(&records.at(each.number)));
    }
    // The function editor's next change reaches the record stored again.
    ClickAt(InPlace(Group1(), Item(kWind)));
    auto* fan = Shown<CFunConfigDlg>(kFunctionEditorId);
    records.erase(kWind);
    MarkedModified();
    Click(fan->Modes().Box(0));
    EXPECT_FALSE(MarkedModified());
    stFuncRecord again;
    again.Name = "IDS_WIND_SPEED";
    again.ModeEnable = 1;
    again.ModeSelect = 0xFF;
    records[kWind] = again;
    Click(fan->Modes().Box(1));
    EXPECT_EQ(records.at(kWind).ModeSelect & 2, fan->Modes().Box(1)->GetValue() ? 2 : 0);
    EXPECT_TRUE(MarkedModified());
  });
}

// Where the pointer picks the block of each kind of editor.
struct stEditorCase {
  const char* name;
  int view;
  std::function<wxPoint()> block;
};

// At the window's least size, in English and in Chinese (Simplified and
// Traditional), every kind of editor has each of its controls within its
// width, and the wheel over its background brings each control lower than
// the editor into view, without a toolkit critical (which fails the test).
TEST_F(AirBlockEditorsTest, AtTheLeastWindowSizeEveryEditorControlIsInView) {
  WithProject([&] {
    AddNamedFunction(false, "Hum");
    AddNamedFunction(true, "Dry");
    const std::vector<stEditorCase> cases = {
        {"fan_speed", kFunctionsView, [&] { return InPlace(Group1(), Item(kWind)); }},
        {"time", kFunctionsView, [&] { return InPlace(Group1(), Item(kTime)); }},
        {"temperature", kFunctionsView, [&] { return InPlace(Group1(), Item(kTemp)); }},
        {"constant", kFunctionsView, [&] { return InPlace(Group1(), Item(kFixCode1)); }},
        {"verify", kFunctionsView, [&] { return InPlace(Group1(), Item(kVerify)); }},
        {"user_defined", kUserView, [&] { return InGrid(User(0)); }},
        {"pure_data", kPureDataView, [&] { return InGrid(Pure(0)); }},
    };
    const auto shownControls = [](wxWindow* editor) {
      std::vector<wxWindow*> controls;
      std::vector<wxWindow*> parents{editor};
      for (std::size_t i = 0; i < parents.size(); ++i) {
        for (wxWindow* child : parents[i]->GetChildren()) {
          if (!child->IsShownOnScreen() || child->GetSize().y <= 1) continue;
          controls.push_back(child);
          parents.push_back(child);
        }
      }
      return controls;
    };
    const wxSize defaultSize = dialog->GetSize();
    dialog->SetSize(dialog->GetMinSize());
    testsupport::PumpEvents();
    for (const char* language : {"1252", "936", "950"}) {
      dialog->SwitchLanguage(language);
      testsupport::PumpEvents();
      for (const stEditorCase& editorCase : cases) {
        SCOPED_TRACE(wxString::Format("%s %s", language, editorCase.name));
        ShowView(editorCase.view);
        ClickAt(editorCase.block());
        wxWindow* editor = Page()->ShownEditor()->GetWindow();
        const wxRect view = testsupport::PlacedScreenRect(editor);
        const wxPoint background(2, view.height / 2);
        std::set<wxWindow*> seen;
        int start = -1;
        for (int notch = 0; notch < 40; ++notch) {
          for (wxWindow* control : shownControls(editor)) {
            const wxRect at = testsupport::PlacedScreenRect(control);
            EXPECT_TRUE(at.x >= view.x && at.GetRight() <= view.GetRight())
                << control->GetId() << " " << control->GetLabel() << " at x " << at.x << "+" << at.width
                << ", view " << view.x << "+" << view.width;
            if (view.Contains(at)) seen.insert(control);
          }
          int x = 0;
          int y = 0;
          dynamic_cast<CParamBaseDlg&>(*editor).GetViewStart(&x, &y);
          if (y == start) break;
          start = y;
          if (notch == 0 && (language == wxString("1252") || language == wxString("936")))
            testsupport::SaveWindowScreenshot(
                dialog, wxString::Format("air_%s_least_size_%s.png", editorCase.name, language));
          ASSERT_TRUE(testsupport::RealWheel(editor, background, -1));
          testsupport::PumpEvents();
        }
        for (wxWindow* control : shownControls(editor)) {
          EXPECT_TRUE(seen.count(control))
              << control->GetId() << " " << control->GetLabel() << " never in view";
        }
        ASSERT_TRUE(testsupport::RealWheel(editor, background, 40));
        testsupport::PumpEvents();
      }
    }
    // The default size, for the screenshots.
    dialog->SetSize(defaultSize);
    testsupport::PumpEvents();
    for (const char* language : {"1252", "936"}) {
      dialog->SwitchLanguage(language);
      testsupport::PumpEvents();
      for (const stEditorCase& editorCase : {cases[0], cases[5]}) {
        ShowView(editorCase.view);
        ClickAt(editorCase.block());
        testsupport::SaveWindowScreenshot(
            dialog, wxString::Format("air_%s_default_size_%s.png", editorCase.name, language));
      }
    }
    dialog->SwitchLanguage("1252");
    testsupport::PumpEvents();
  });
}

// At the window's least size an editor that the user scrolled down and left
// opens again at its top, its caption in view, as does each other editor.
TEST_F(AirBlockEditorsTest, AnEditorScrolledDownOpensAgainAtItsTop) {
  WithProject([&] {
    dialog->SetSize(dialog->GetMinSize());
    testsupport::PumpEvents();
    const auto top = [](wxWindow* editor) {
      int x = 0;
      int y = 0;
      dynamic_cast<CParamBaseDlg&>(*editor).GetViewStart(&x, &y);
      return wxPoint(x, y);
    };
    for (int item : {kWind, kTime, kVerify}) {
      SCOPED_TRACE(item);
      ClickAt(InPlace(Group1(), Item(item)));
      wxWindow* editor = Page()->ShownEditor()->GetWindow();
      ASSERT_EQ(top(editor), wxPoint(0, 0));
      ASSERT_TRUE(testsupport::RealWheel(editor, wxPoint(2, editor->GetClientSize().y / 2), -10));
      testsupport::PumpEvents();
      ASSERT_NE(top(editor), wxPoint(0, 0)) << "the editor scrolls at the least size";

      ClickAt(InPlace(Group1(), Item(item == kWind ? kTime : kWind)));
      ClickAt(InPlace(Group1(), Item(item)));
      ASSERT_EQ(Page()->ShownEditor()->GetWindow(), editor);
      EXPECT_EQ(top(editor), wxPoint(0, 0));
      EXPECT_EQ(testsupport::ScrolledFromTheStart(Page()), "");
    }
  });
}

}  // namespace
