// The key set-up on the key page: matrix, step and touch keypads on chips of
// each pin-rule family, pins dragged from the picker and out of the cells,
// the mode and ROW VSS questions, the LED choices, saved and read back, and
// the circuit diagram exported and read with pdftotext.
#include "core/AppContext.h"
#include "core/DocManage.h"
#include "core/DocSections.h"
#include "core/LangText.h"
#include "core/ProjectFile.h"
#include "core/ProjectKinds.h"
#include "keys/KeySetupPdf.h"
#include "keys/pages/KeyButton.h"
#include "keys/pages/KeyConfigDlg.h"
#include "keys/pages/KeyDlg.h"
#include "keys/pages/KeyDlgEx.h"
#include "keys/pages/KeySetDlg.h"
#include "keys/pages/KeysPages.h"
#include "keys/pages/PinPicker.h"
#include "platform/Profile.h"
#include "platform/SystemViewer.h"
#include "ui/LUMaskEdit.h"
#include "DocParamAccess.h"
#include "HostFrame.h"
#include "MessageRecorder.h"
#include "PageTestBase.h"
#include "PdfTools.h"
#include "RealInput.h"
#include "TempDir.h"
#include "UiEvents.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/filename.h>
#include <wx/textctrl.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <tuple>

namespace {

using testsupport::PumpEvents;

std::string PdfText(const wxString& pdf) {
  const std::string txt = pdf.ToStdString() + ".txt";
  const std::string cmd = "pdftotext -layout '" + pdf.ToStdString() + "' '" + txt + "'";
  if (std::system(cmd.c_str()) != 0) return std::string();
  std::ifstream in(txt);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// A file name under the build's artifacts folder, without extension.
wxString ArtifactStem(const wxString& name) {
  const wxString folder = wxString(OLV_BINARY_DIR) + wxFILE_SEP_PATH + "artifacts";
  wxFileName::Mkdir(folder, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
  return folder + wxFILE_SEP_PATH + name;
}

class KeySetupDialogTest : public testsupport::PageTestBase {
 protected:
  void SetUp() override {
    ResetToBuiltProgram();
    RegisterKeysPages();
    platform::SetSystemViewerLauncher([this](const wxString& path) {
      opened.push_back(path);
      return true;
    });
  }
  void TearDown() override {
    host.reset();
    PumpEvents();
  }

  // The key page of a project kept in `project`, read from it.
  CKeyConfigDlg* Open(const wxString& mcu, const wxString& package, int remoteType, int keypad) {
    host.reset();
    state.Doc().RemoteType = remoteType;
    state.Doc().McuName = mcu;
    state.Doc().PackageName = package;
    state.Doc().Keypad = keypad;
    state.Doc().CommandBits = 8;
    state.Doc().ProjectFilePath = project;
    state.Doc().ProjectFolder = work.Path();
    state.Doc().SetNewProject(false);
    host = std::make_unique<testsupport::HostFrame>(wxSize(1200, 760), wxPoint(20, 20),
                                                    testsupport::HostContent::Empty);
    page = new CKeyConfigDlg(host->Frame(), g_DocManage);
    host->Frame()->SendSizeEvent();
    PumpEvents();
    EXPECT_TRUE(page->LoadFromProject());
    page->OnPageShown();
    page->LayoutControls();
    PumpEvents();
    return page;
  }
  // Saves the page and reads back its [KeyConfig] section.
  std::vector<wxString> Save() {
    EXPECT_TRUE(page->SaveToProject());
    return platform::ReadProfileSection(project, "KeyConfig");
  }
  static bool Has(const std::vector<wxString>& lines, const wxString& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  }

  CKeySetDlg* Setup() const { return dynamic_cast<CKeySetDlg*>(page->GetKeySetPanel()); }
  CKeyDlgEx* Panel() const { return Setup()->KeyPanel(); }
  template <class T>
  T* Control(int id) const {
    return dynamic_cast<T*>(Setup()->FindWindow(id));
  }
  bool IsFree(const wxString& pin) const { return page->GetPinPicker()->Model().IsFree(pin); }
  wxString Param(DocParam param) const { return testsupport::ParamText(g_DocManage, param); }

  // Drags a pin from the picker and releases it over a cell.
  void DragPin(const wxString& pin, int line) {
    CIOButton* button = page->GetPinPicker()->FindPinButton(pin);
    ASSERT_TRUE(button) << pin;
    ASSERT_TRUE(testsupport::WaitUntilPlaced(button) && testsupport::WaitUntilPlaced(Setup()));
    const wxRect cell = Setup()->LineRect(line);
    const wxPoint target =
        Setup()->ClientToScreen(cell.GetPosition() + wxSize(cell.width / 2, cell.height / 2));
    testsupport::MouseDown(button, wxPoint(4, 4));
    testsupport::MouseMove(button, button->ScreenToClient(target), true);
    testsupport::MouseUp(button, button->ScreenToClient(target));
    PumpEvents();
  }
  // Drags a cell's pin out of the cells.
  void DragOut(int line) {
    CKeySetDlg* setup = Setup();
    testsupport::MouseDown(setup, setup->LineRect(line).GetPosition() + wxSize(4, 4));
    testsupport::MouseMove(setup, wxPoint(3, 40), true);
    testsupport::MouseUp(setup, wxPoint(3, 40));
    PumpEvents();
  }
  static void Pick(wxChoice* choice, int index) {
    choice->SetSelection(index);
    wxCommandEvent event(wxEVT_CHOICE, choice->GetId());
    event.SetEventObject(choice);
    event.SetInt(index);
    choice->ProcessWindowEvent(event);
    PumpEvents();
  }
  static void Toggle(wxCheckBox* box) {
    box->SetValue(!box->GetValue());
    wxCommandEvent event(wxEVT_CHECKBOX, box->GetId());
    event.SetEventObject(box);
    event.SetInt(box->GetValue() ? 1 : 0);
    box->ProcessWindowEvent(event);
    PumpEvents();
  }
  // Clicks a key's code box, types the digits and moves on.
  void TypeCode(int cell, const wxString& digits) {
    CKeyDlgEx* panel = Panel();
    const wxRect shown = panel->CellBoxRect(cell);
    ASSERT_TRUE(wxRect(panel->GetClientSize()).Contains(shown)) << "cell " << cell << " is not in sight";
    long expected = 0;
    ASSERT_TRUE(digits.ToLong(&expected, 16));
    testsupport::Click(panel, shown.GetPosition() + wxPoint(shown.width / 2, shown.height / 2));
    PumpEvents();
    ASSERT_EQ(panel->EditedCell(), cell) << "cell " << cell;
    wxTextCtrl* text = panel->GetCodeEditor()->GetTextCtrl();
    text->SelectAll();
    testsupport::TypeKey(text, WXK_BACK);
    testsupport::TypeText(text, digits);
    ASSERT_EQ(panel->EditedCell(), cell) << "cell " << cell << " lost its editor while typing";
    testsupport::MoveFocus(text, panel);
    EXPECT_EQ(panel->Slots().Get(cell), expected) << "cell " << cell;
    ASSERT_EQ(panel->EditedCell(), -1);
  }
  void Preview(const wxString& chosen) {
    Setup()->SetPathChooser([chosen] { return chosen; });
    wxButton* button = Control<wxButton>(CKeySetDlg::kPreviewId);
    wxCommandEvent event(wxEVT_BUTTON, button->GetId());
    event.SetEventObject(button);
    button->ProcessWindowEvent(event);
    PumpEvents();
  }
  wxString BoxText(std::size_t i) const {
    return i < recorder.boxes.size() ? recorder.boxes[i].text : wxString();
  }

  testsupport::TempDir work;
  wxString project = work.File("Keys.lmirprj");
  testsupport::CMessageRecorder recorder;
  std::unique_ptr<testsupport::HostFrame> host;
  CKeyConfigDlg* page = nullptr;
  std::vector<wxString> opened;
  // The circuit diagram of the development board's set-up: the VSS row first.
  void ExpectTheBoardsDiagramVssRowFirst() {
    Setup()->SetPathChooser([this] { return work.File("board"); });
    ASSERT_TRUE(Setup()->ExportDiagramPdf());
    const std::string text = PdfText(work.File("board.pdf"));
    EXPECT_NE(testsupport::PdfInfo(work.File("board.pdf")).find("891 x 693 pts"), std::string::npos)
        << "the key matrix's page";
    for (const char* want : {"COL0", "COL7", "VSS", "ROW0", "ROW2", "S0", "S31", "LED"})
      EXPECT_NE(text.find(want), std::string::npos) << want << "\n" << text;
    EXPECT_EQ(text.find("ROW3"), std::string::npos) << text;
  }

  // Read back: the same pins, counts, LED and codes, and no complaint.
  void ExpectTheBoardsSetUpReadBack(const std::vector<wxString>& saved) {
    WriteSectionField(state.Doc(), &KeysSection::keyPins, wxString());
    WriteSectionField(state.Doc(), &KeysSection::ledPin, wxString());
    state.Doc().IoColCount = state.Doc().IoRowCount = 0;
    recorder.boxes.clear();
    Open("QK37A0640", "20SSOP", kRemoteGeneral, kKeypadMatrix);
    EXPECT_TRUE(recorder.boxes.empty()) << BoxText(0);
    EXPECT_EQ(Setup()->PinListText(), "PA0,PA1,PA2,PA4,PA5,PA6,PA7, ,PB4,PB5,PB6");
    EXPECT_EQ(Setup()->LedPin(), "PC0");
    EXPECT_EQ(Panel()->Shape().active, 7);
    EXPECT_EQ(Panel()->Slots().Get(0), 0x45);
    EXPECT_EQ(Panel()->Slots().Get(8 + 1), 0x1a);
    EXPECT_EQ(Panel()->Slots().Get(16 + 4), 0x33);
    EXPECT_FALSE(IsFree("PB5"));
    EXPECT_EQ(Save(), saved);
  }
};

TEST_F(KeySetupDialogTest, DevelopmentBoardMatrixAsksBeforeEveryChangeAndReloadsWithoutGaps) {
  Open("QK37A0640", "20SSOP", kRemoteGeneral, kKeypadMatrix);
  auto* mode = Control<wxChoice>(CKeySetDlg::kModeComboId);
  auto* vss = Control<wxCheckBox>(CKeySetDlg::kVssBoxId);
  auto* led = Control<wxCheckBox>(CKeySetDlg::kLedBoxId);
  ASSERT_TRUE(mode->IsShown()) << "20SSOP offers the development board";
  ASSERT_TRUE(vss->IsShown());
  EXPECT_FALSE(Control<wxChoice>(CKeySetDlg::kFrequencyComboId)->IsShown());
  EXPECT_EQ(led->GetLabel(), GetLangText("LED"));

  // The development board's wiring, after the question.
  recorder.answers = {platform::kIdCancel};
  Pick(mode, 1);
  EXPECT_EQ(mode->GetSelection(), 0);
  EXPECT_EQ(g_DocManage.KeyMode, 0);
  EXPECT_EQ(BoxText(0), GetLangText("IDS_CHANGE_MODE"));
  recorder.answers = {platform::kIdOk};
  Pick(mode, 1);
  ASSERT_EQ(g_DocManage.KeyMode, 1);
  EXPECT_EQ(Param(DocParam::kKeyPins), "PA0,PA1,PA2,PA3,PA4,PA5,PA6,PA7, ,PB4,PB5,PB6");
  EXPECT_EQ(g_DocManage.VssRow, 1);
  EXPECT_TRUE(vss->GetValue());
  EXPECT_TRUE(led->GetValue());
  EXPECT_EQ(Setup()->LedPin(), "PC0");
  EXPECT_FALSE(IsFree("PB6"));
  EXPECT_TRUE(IsFree("PB7")) << "only the rows in use take pins";
  EXPECT_EQ(Panel()->Shape().activeRows, 4) << "three pinned rows and the VSS row";
  const wxArrayString choices = Control<wxChoice>(CKeySetDlg::kLedComboId)->GetStrings();
  EXPECT_EQ(choices.Index("PA1"), wxNOT_FOUND) << "key pins are no LED choices";
  EXPECT_NE(choices.Index("PC1"), wxNOT_FOUND);

  ExpectTheBoardsDiagramVssRowFirst();
  // Any change leaves the board's wiring only after its question.
  recorder.boxes.clear();
  recorder.answers = {platform::kIdCancel};
  Toggle(vss);
  EXPECT_TRUE(vss->GetValue());
  EXPECT_EQ(g_DocManage.VssRow, 1);
  EXPECT_EQ(g_DocManage.KeyMode, 1);
  EXPECT_EQ(Panel()->Shape().activeRows, 4);
  EXPECT_EQ(Param(DocParam::kKeyPins), "PA0,PA1,PA2,PA3,PA4,PA5,PA6,PA7, ,PB4,PB5,PB6");
  EXPECT_EQ(BoxText(0), GetLangText("IDS_CHANGE_DEFAULT"));

  // A code on the VSS row: unticking asks first; Cancel keeps it.
  TypeCode(2, "45");
  ASSERT_EQ(Panel()->Slots().Get(2), 0x45);
  recorder.boxes.clear();
  recorder.answers = {platform::kIdCancel};
  Toggle(vss);
  EXPECT_TRUE(vss->GetValue());
  EXPECT_EQ(BoxText(0), GetLangText("IDS_CHANGE_VSS"));
  EXPECT_EQ(Panel()->Slots().Get(2), 0x45);
  // Both answered OK: user mode, no VSS row.
  recorder.boxes.clear();
  recorder.answers = {platform::kIdOk, platform::kIdOk};
  Toggle(vss);
  EXPECT_FALSE(vss->GetValue());
  EXPECT_EQ(g_DocManage.VssRow, 0);
  EXPECT_EQ(g_DocManage.KeyMode, 0);
  EXPECT_EQ(mode->GetSelection(), 0);
  ASSERT_EQ(recorder.boxes.size(), 2u);
  EXPECT_EQ(Panel()->Shape().activeRows, 3);
  EXPECT_EQ(Panel()->Slots().Get(2), kNoKeyCode) << "leaving the board's mode clears the codes";

  // Codes beyond the eighth key, then the middle column dragged out.
  TypeCode(0, "45");
  TypeCode(9, "1a");
  TypeCode(20, "33");
  DragOut(3);
  EXPECT_TRUE(IsFree("PA3"));
  EXPECT_EQ(Param(DocParam::kKeyPins), "PA0,PA1,PA2,PA4,PA5,PA6,PA7, ,PB4,PB5,PB6");
  const std::vector<wxString> saved = Save();
  for (const char* line :
       {"IOColCount=7", "IORowCount=3", "IOConfigItem=PA0,PA1,PA2,PA4,PA5,PA6,PA7, ,PB4,PB5,PB6",
        "LEDSetting=PC0", "ItemKey0=0x45,-1,-1,-1,-1,-1,-1,-1"})
    EXPECT_TRUE(Has(saved, line)) << line;

  ExpectTheBoardsSetUpReadBack(saved);
  testsupport::SaveWindowScreenshot(Setup(), "key_setup_dialog.png");
  state.App().currentLangSection = "936";
  page->ApplyLanguage();
  PumpEvents();
  for (int id : {CKeySetDlg::kModeLabelId, CKeySetDlg::kPreviewId, CKeySetDlg::kLedBoxId})
    EXPECT_FALSE(Setup()->FindWindow(id)->GetLabel().StartsWith("IDS_")) << id;
  EXPECT_EQ(Control<wxChoice>(CKeySetDlg::kModeComboId)->GetString(1), GetLangText("IDS_DEVELOPBOARD_MODE"));
  testsupport::SaveWindowScreenshot(Setup(), "key_setup_dialog_zh.png");
  state.App().currentLangSection = "1252";
}

// The IR driver's pin (the driver-configuration pin of the chip definition),
// on which the circuit diagram draws the driver, carries no key line and no
// LED: dragged onto a line it stays off it, while a free pin takes the line.
TEST_F(KeySetupDialogTest, TheIrDriversPinCarriesNoKeyLineAndNoLed) {
  const std::tuple<const char*, const char*, int> chips[] = {{"QK21C0510", "16NSOP", kRemoteGeneral},
                                                             {"QK37A0640", "20SSOP", kRemoteGeneral},
                                                             {"QK37A0660", "44 LQFP", kRemoteLcdSimple}};
  for (const auto& [mcu, package, remoteType] : chips) {
    const char* driver = remoteType == kRemoteLcdSimple ? "PB3" : "PB2";
    WriteSectionField(state.Doc(), &KeysSection::keyPins, "");  // a project of its own: no key line yet
    state.Doc().IoCount = 0;
    Open(mcu, package, remoteType, kKeypadStep);
    EXPECT_FALSE(IsFree(driver)) << mcu;
    DragPin(driver, 0);
    EXPECT_EQ(Param(DocParam::kKeyPins), "") << mcu;
    DragPin("PA0", 0);
    EXPECT_EQ(Param(DocParam::kKeyPins), "PA0") << mcu;
    EXPECT_EQ(Control<wxChoice>(CKeySetDlg::kLedComboId)->FindString(driver, true), wxNOT_FOUND) << mcu;
  }
}

TEST_F(KeySetupDialogTest, StepKeypadWithLedExportsItsDiagram) {
  Open("QK21C0510", "16NSOP", kRemoteGeneral, kKeypadStep);
  EXPECT_FALSE(Control<wxChoice>(CKeySetDlg::kModeComboId)->IsShown()) << "no 20SSOP, no board mode";
  EXPECT_FALSE(Control<wxCheckBox>(CKeySetDlg::kVssBoxId)->IsShown());
  for (int i = 0; i < 4; ++i) DragPin(wxString::Format("PA%d", i), i);
  DragPin("PA5", 0);
  EXPECT_EQ(Param(DocParam::kKeyPins), "PA0,PA1,PA2,PA3,PA5")
      << "a pin dropped on a taken line takes the first free one";
  EXPECT_EQ(Panel()->Shape().active, 5);

  // The LED: its choices keep the first key pin of a step keypad.
  auto* led = Control<wxCheckBox>(CKeySetDlg::kLedBoxId);
  auto* pins = Control<wxChoice>(CKeySetDlg::kLedComboId);
  Toggle(led);
  EXPECT_TRUE(pins->IsEnabled());
  EXPECT_NE(pins->FindString("PA0"), wxNOT_FOUND);
  EXPECT_EQ(pins->FindString("PA1"), wxNOT_FOUND);
  recorder.boxes.clear();
  Preview(work.File("step"));
  EXPECT_EQ(BoxText(0), GetLangText("IDS_NO_SEL_LED"));
  EXPECT_TRUE(opened.empty());
  Pick(pins, pins->FindString("PB5"));
  EXPECT_EQ(Param(DocParam::kLedPin), "PB5");

  TypeCode(0, "45");
  TypeCode(31, "1a");  // the tenth key: row 2 of rows with 16, 15, 14 ... cells

  // An existing file is replaced only after the question that names it.
  const wxString old = work.File("old.PDF");
  { std::ofstream(old.ToStdString()) << "old"; }
  recorder.boxes.clear();
  recorder.answers = {platform::kIdCancel};
  Preview(old);
  ASSERT_EQ(recorder.boxes.size(), 1u);
  EXPECT_NE(BoxText(0).Find(old), wxNOT_FOUND);
  EXPECT_TRUE(opened.empty());
  // A file that cannot be written is reported and not opened.
  recorder.boxes.clear();
  Preview(work.File("missing/step"));
  EXPECT_NE(BoxText(0).Find("missing"), wxNOT_FOUND);
  EXPECT_TRUE(opened.empty());

  recorder.boxes.clear();
  Preview(work.File("step"));
  EXPECT_TRUE(recorder.boxes.empty()) << BoxText(0);
  ASSERT_EQ(opened, std::vector<wxString>{work.File("step.pdf")});
  const std::string text = PdfText(opened[0]);
  // One page of the General layout: the chip with the key lines and the LED, the driver, the keys.
  EXPECT_EQ(testsupport::PdfPageCount(opened[0]), 1);
  EXPECT_NE(testsupport::PdfInfo(opened[0]).find("1584 x 1089 pts"), std::string::npos);
  EXPECT_EQ(testsupport::PdfImageCount(opened[0], 1), 5) << "chip, supply, driver, keys and LED";
  for (const char* want : {"LED", "QK21C0510/16NSOP", "PB5"})
    EXPECT_NE(text.find(want), std::string::npos) << want << "\n" << text;
  for (const char* want : {"KEY0", "KEY4", "45H", "1aH", "S0", "S14"})
    EXPECT_NE(text.find(want), std::string::npos) << want << "\n" << text;
  EXPECT_EQ(text.find("KEY5"), std::string::npos) << text;
  EXPECT_EQ(text.find("S15"), std::string::npos) << text;
  EXPECT_EQ(std::system(("pdftoppm -png -r 90 -singlefile '" + opened[0].ToStdString() + "' '" +
                         ArtifactStem("key_setup_pdf").ToStdString() + "'")
                            .c_str()),
            0);

  const std::vector<wxString> saved = Save();
  for (const char* line : {"IOCount=5", "IOConfigItem=PA0,PA1,PA2,PA3,PA5", "LEDSetting=PB5"})
    EXPECT_TRUE(Has(saved, line)) << line;
  Open("QK21C0510", "16NSOP", kRemoteGeneral, kKeypadStep);
  EXPECT_EQ(Panel()->Slots().Get(31), 0x1a);
  EXPECT_EQ(Setup()->LedPin(), "PB5");
}

TEST_F(KeySetupDialogTest, TouchKeypadDrawsItsTouchKeys) {
  Open("QK37B0640", "20SSOP", kRemoteGeneral, kKeypadStep);
  EXPECT_TRUE(Control<wxChoice>(CKeySetDlg::kFrequencyComboId)->IsShown());
  EXPECT_FALSE(Control<wxChoice>(CKeySetDlg::kModeComboId)->IsShown());
  EXPECT_EQ(Setup()->LineRect(0), wxRect()) << "no line cells";
  Pick(Control<wxChoice>(CKeySetDlg::kFrequencyComboId), 2);
  EXPECT_EQ(g_DocManage.TouchFrequency, 2);
  for (int id : {1385, 1387}) {
    auto* box = dynamic_cast<wxCheckBox*>(page->GetTouchKeyDialog()->FindWindow(id));
    ASSERT_TRUE(box);
    Toggle(box);
  }
  Setup()->SetPathChooser([this] { return work.File("touch"); });
  state.App().currentLangSection = "950";
  ASSERT_TRUE(Setup()->ExportDiagramPdf());
  state.App().currentLangSection = "1252";
  EXPECT_TRUE(testsupport::RenderPdfPage(work.File("touch.pdf"), 1, "diagram_touch_tw"));
  EXPECT_EQ(testsupport::PdfImageCount(work.File("touch.pdf"), 1), 3)
      << "chip, supply and driver; the pads are lines";
  const std::string text = PdfText(work.File("touch.pdf"));
  for (const char* want : {"KEY1", "KEY3", "K1", "K3"})
    EXPECT_NE(text.find(want), std::string::npos) << want << "\n" << text;
  EXPECT_EQ(text.find("K2"), std::string::npos) << "only the touch keys in use are drawn\n" << text;
}

TEST_F(KeySetupDialogTest, LcdBacklightAvoidsTheChipsReservedPins) {
  state.Doc().CrystalOption = 1;
  state.Doc().LcdOption = 0;
  state.Doc().VssRow = 1;  // an LCD step keypad's own: one pin makes a key
  Open("QK37A0660", "44 LQFP", kRemoteLcdSimple, kKeypadStep);
  EXPECT_EQ(Control<wxCheckBox>(CKeySetDlg::kLedBoxId)->GetLabel(), GetLangText("IDS_BACK_LIGHT"));
  EXPECT_TRUE(Control<wxCheckBox>(CKeySetDlg::kVssBoxId)->IsShown()) << "an LCD step keypad has its VSS line";
  EXPECT_FALSE(Control<wxChoice>(CKeySetDlg::kModeComboId)->IsShown());
  const wxArrayString choices = Control<wxChoice>(CKeySetDlg::kLedComboId)->GetStrings();
  ASSERT_FALSE(choices.empty());
  // The crystal rule's pins are held; the simple LCD's circuit draws no bias
  // pins, so its C1, C2 and V1 pins are the backlight's to take.
  for (const char* pin : {"PB0", "PB1"}) EXPECT_EQ(choices.Index(pin), wxNOT_FOUND) << pin;
  for (const char* pin : {"PB4", "PB5", "PB6"}) EXPECT_NE(choices.Index(pin), wxNOT_FOUND) << pin;
  Toggle(Control<wxCheckBox>(CKeySetDlg::kLedBoxId));
  recorder.boxes.clear();
  DragPin("PA0", 0);
  Preview(work.File("lcd"));
  EXPECT_EQ(BoxText(0), GetLangText("IDS_NO_SEL_BACKLIGHT"));
  state.Doc().CrystalOption = 0;
  state.Doc().LcdOption = 1;
}

// Without its VSS line an LCD remote's step keypad ties row 0 to a key line
// of its own: of four pins three carry the columns, six keys in use; the key
// lines keep all four pins, and one pin alone makes no key.
TEST_F(KeySetupDialogTest, LcdStepKeypadWithoutVssTiesItsFirstRowToItsLastLine) {
  state.Doc().VssRow = 1;
  Open("QK37A0660", "44 LQFP", kRemoteLcdSimple, kKeypadStep);
  auto* vss = Control<wxCheckBox>(CKeySetDlg::kVssBoxId);
  ASSERT_TRUE(vss->IsShown());
  DragPin("PA0", 0);
  recorder.boxes.clear();
  Toggle(vss);
  ASSERT_FALSE(vss->GetValue());
  ASSERT_EQ(g_DocManage.VssRow, 0);
  Preview(work.File("one"));
  EXPECT_EQ(BoxText(0), GetLangText("IDS_NO_CONFIG_IO_PORT"));
  for (int line = 1; line < 4; ++line) DragPin(wxString::Format("PA%d", line), line);

  EXPECT_EQ(Panel()->Shape().active, 3);
  EXPECT_EQ(Panel()->Shape().ActiveCells().size(), 6u);
  EXPECT_EQ(Panel()->Shape().CellCount(), 15) << "five columns of the six key lines";
  const std::vector<wxString> saved = Save();
  EXPECT_TRUE(Has(saved, "IOCount=4"));
  EXPECT_TRUE(Has(saved, "IOConfigItem=PA0,PA1,PA2,PA3"));

  // With the VSS line every pin carries a column.
  Toggle(vss);
  ASSERT_EQ(g_DocManage.VssRow, 1);
  EXPECT_EQ(Panel()->Shape().active, 4);
  EXPECT_EQ(Panel()->Shape().ActiveCells().size(), 10u);
}

TEST_F(KeySetupDialogTest, LcdKeysBeyondTheEighthTakeTheirFunctionsBack) {
  // Ten keys in use: none has a stored action list; the tenth refers to
  // function 0 ("IDS_SWITCH") by its index.
  wxString indexes;
  for (int key = 0; key < 10; ++key) indexes += key == 9 ? "1,0," : "1,-1,";
  const std::pair<const char*, wxString> keys[] = {
      {"IOCount", "5"},           {"IOConfigItem", "PA0,PA1,PA2,PA3,PA4"},
      {"ItemKey0", ",,,,,,,"},    {"ItemKey1", ","},
      {"IndexItemKey1", indexes},
  };
  for (const auto& [key, value] : keys) platform::WriteProfileString(project, "KeyConfig", key, value);
  state.Doc().VssRow = 1;
  Open("QK37A0660", "44 LQFP", kRemoteLcdSimple, kKeypadStep);
  EXPECT_TRUE(recorder.boxes.empty()) << BoxText(0);
  const std::vector<int> cells = Panel()->Shape().ActiveCells();
  ASSERT_GE(cells.size(), 10u);
  CKeyButton* tenth = Panel()->GetKeyButton(cells[9], false);
  ASSERT_TRUE(tenth);
  EXPECT_NE(tenth->GetActionSummary().Find("IDS_SWITCH"), wxNOT_FOUND) << tenth->GetActionSummary();
  EXPECT_EQ(Panel()->GetKeyButton(cells[8], false)->GetActionSummary().Find("IDS_SWITCH"), wxNOT_FOUND);
}

}  // namespace
