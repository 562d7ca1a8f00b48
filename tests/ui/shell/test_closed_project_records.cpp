// What a closed project leaves behind (maker brand, whose LCD remotes have
// the air data-format page's block editors): a block's editor opened on the
// data-format page of one LCD project, another LCD project opened, and the
// language switched to Traditional Chinese and back, with no message and no
// editor holding a record of the first project; a decode window opened over
// a general project closes with it; and a language switch that a page's
// editor cannot take leaves a program that works and switches the next time.
#include "aircon/pages/AirDataFormat.h"
#include "aircon/pages/AirFuncEditors.h"
#include "aircon/pages/AirModulation.h"
#include "aircon/pages/FunConfigDlg.h"
#include "aircon/pages/UserDefineFunConfigDlg.h"
#include "core/AppContext.h"
#include "core/DocManage.h"
#include "core/LangText.h"
#include "core/ProjectKinds.h"
#include "core/UserIni.h"
#include "keys/pages/KeyConfigDlg.h"
#include "keys/pages/KeyDlgEx.h"
#include "platform/Paths.h"
#include "platform/Profile.h"
#include "platform/TextFile.h"
#include "protocol/pages/ProtocolPages.h"
#include "protocol/pages/SendPreviewDlg.h"
#include "receiver/pages/CodeModePage.h"
#include "receiver/pages/ReceiverPages.h"
#include "ui/shell/OlvantaDlg.h"
#include "ui/shell/ShellCommands.h"
#include "MakerPageTestBase.h"
#include "RealInput.h"
#include "UiEvents.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/panel.h>
#include <wx/radiobut.h>

#include <filesystem>
#include <functional>
#include <new>

namespace fs = std::filesystem;

namespace {

using olv::protocol::BlockRect;
using namespace aircon::airformat_id;

wxPoint Centre(const BlockRect& r) { return wxPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2); }

class ClosedProjectRecordsTest : public testsupport::MakerPageTestBase {
 protected:
  void SetUp() override {
    MakerPageTestBase::SetUp();
    // No one-time guide of the general pages either.
    for (const char* key : {"Prompt_Standard", "Prompt_UserDef"})
      platform::WriteProfileString(GetUserIniPath(), "Olvanta", key, "1");
    DisarmKeyPageGuide();
  }

  void RegisterPages() override {
    MakerPageTestBase::RegisterPages();
    RegisterProtocolPages();
    RegisterReceiverPages();
  }

  // A copy of a shipped example in a folder of its own.
  wxString Example(const char* kind, const char* name) {
    const fs::path source = platform::ToFsPath(g_App.installFolder) / "Example" / kind / name;
    const fs::path target = platform::ToFsPath(work.File("examples")) / name;
    fs::create_directories(target.parent_path());
    fs::copy(source, target, fs::copy_options::recursive | fs::copy_options::skip_existing);
    return platform::FromFsPath(target / (std::string(name) + ".ovirprj"));
  }
  wxString LcdExample(const char* name) { return Example("LCD type remote controller", name); }

  void Open(const wxString& path) {
    recorder.boxes.clear();
    dialog->OpenProjectCommand(path);
    testsupport::PumpEvents();
    ASSERT_TRUE(recorder.boxes.empty()) << recorder.Texts();
    ASSERT_EQ(g_DocManage.GetProjectFilePath(), path);
  }

  // A new project of the mode from the menu, the dialog filled in as a user
  // does; the carrier page shows.
  void NewProject(const wxString& name, int mode) {
    g_DocManage.Modified = 0;  // without the question to save
    bool finished = false;
    wxTheApp->CallAfter([&] { finished = FillNewProjectDialog({name, work.File("new"), mode}); });
    MenuCommand(ID_NEW_PROJECT);
    ASSERT_TRUE(finished);
    ASSERT_EQ(g_DocManage.ProjectName, name);
    ASSERT_EQ(dialog->GetCurrentPage(), static_cast<wxWindow*>(Carrier()));
  }

  CAirDataFormat* DataFormat() const {
    return dynamic_cast<CAirDataFormat*>(dialog->FindPage(kAirDataFormatId));
  }

  // The navigation bar's caption of the data-format page, clicked.
  void GoToDataFormat() {
    IRNav& nav = dialog->GetNavBar();
    for (int i = 0; i < nav.GetItemCount(); ++i) {
      if (nav.PageAt(i) != DataFormat()) continue;
      ASSERT_TRUE(testsupport::RealClick(dialog->GetClientWindow(),
                                         nav.GetItemRect(i).GetPosition() + wxSize(30, 20)));
      ASSERT_TRUE(testsupport::PumpUntil([&] { return dialog->GetCurrentPage() == DataFormat(); }));
      return;
    }
    FAIL() << "no data-format page in the flow";
  }

  // The block of a send order whose caption is name, clicked: its editor shows.
  void ClickBlock(const wxString& name, int editorId) {
    aircon::CAirDataFormatModel& model = DataFormat()->Model();
    for (aircon::CAirSendFormat* format : {&model.Group1(), &model.Group2()}) {
      for (int i = 0; i < format->PlaceCount(); ++i) {
        const olv::protocol::CFrameBlock& place = format->Place(i);
        if (!place.IsBound() || place.GetWnd()->GetCaption() != name) continue;
        ASSERT_TRUE(testsupport::RealClick(DataFormat(), Centre(place.Rect())));
        testsupport::PumpEvents();
        ASSERT_EQ(DataFormat()->ShownEditor(), DataFormat()->GetEditor(editorId)) << name;
        return;
      }
    }
    FAIL() << name << " stands in no send order";
  }

  // Traditional Chinese and back: each switch goes through without a message.
  void SwitchToTraditionalAndBack() {
    for (const auto& [command, section] :
         {std::pair{ID_LANG_TRADITIONAL, "950"}, std::pair{ID_LANG_ENGLISH, "1252"}}) {
      recorder.boxes.clear();
      MenuCommand(command);
      EXPECT_TRUE(recorder.boxes.empty()) << section << recorder.Texts();
      EXPECT_EQ(g_App.currentLangSection, section);
      EXPECT_EQ(dialog->GetCurrentPage()->FindWindow(kNext)->GetLabel(), GetLangText("IDS_NEXT"));
    }
  }

  // No editor of the data-format page holds a record.
  void ExpectNoEditorHoldsARecord() {
    EXPECT_EQ(DataFormat()->ShownEditor(), nullptr);
    EXPECT_EQ(dynamic_cast<CFunConfigDlg*>(DataFormat()->GetEditor(kFunctionEditorId))->Record(), nullptr);
    EXPECT_EQ(dynamic_cast<CUserDefineFunConfigDlg*>(DataFormat()->GetEditor(kUserDefinedEditorId))->Record(),
              nullptr);
  }
};

// The user's five steps: LCD_Standard_Remote opened, the data-format page
// reached on the navigation bar, the "Hum" block of group 2 (a user-defined
// function) or the "Power" block of group 1 (a built-in function) clicked,
// LCD_Simple_Remote opened, the language switched both ways.
TEST_F(ClosedProjectRecordsTest, AnEditorOpenInTheExampleClosedBeforeLetsTheLanguageSwitch) {
  const std::pair<const char*, int> blocks[] = {{"Hum", kUserDefinedEditorId},
                                                {"IDS_SWITCH", kFunctionEditorId}};
  for (const auto& [block, editor] : blocks) {
    SCOPED_TRACE(block);
    RunMainWindow([&] {
      ASSERT_NO_FATAL_FAILURE(Open(LcdExample("LCD_Standard_Remote")));
      ASSERT_NO_FATAL_FAILURE(GoToDataFormat());
      ASSERT_NO_FATAL_FAILURE(ClickBlock(block, editor));
      ASSERT_NO_FATAL_FAILURE(Open(LcdExample("LCD_Simple_Remote")));
      ExpectNoEditorHoldsARecord();
      SwitchToTraditionalAndBack();
    });
  }
}

// The same over new projects: an LCD-standard one with the "Power" block's
// editor and a new user-defined function's open, then a new LCD-simple one;
// and the other way round.
TEST_F(ClosedProjectRecordsTest, AnEditorOpenInANewProjectClosedBeforeLetsTheLanguageSwitch) {
  RunMainWindow([&] {
    ASSERT_NO_FATAL_FAILURE(CreateProjectOnCarrierPage("Standard", kLcdStandardMode));
    ASSERT_NO_FATAL_FAILURE(GoToDataFormat());
    ASSERT_NO_FATAL_FAILURE(ClickBlock("IDS_SWITCH", kFunctionEditorId));
    ASSERT_TRUE(testsupport::RealClick(DataFormat()->FindWindow(kUserView)));
    testsupport::PumpEvents();
    const olv::protocol::stListBlock& added = *DataFormat()->Model().UserList().front();
    ASSERT_TRUE(added.block.IsAddPlace());
    ASSERT_TRUE(testsupport::RealClick(DataFormat(), Centre(added.block.Rect())));
    testsupport::PumpEvents();
    ASSERT_EQ(DataFormat()->ShownEditor(), DataFormat()->GetEditor(kUserDefinedEditorId));
    ASSERT_NO_FATAL_FAILURE(NewProject("Simple", kLcdSimpleMode));
    ExpectNoEditorHoldsARecord();
    SwitchToTraditionalAndBack();

    ASSERT_NO_FATAL_FAILURE(GoToDataFormat());
    ASSERT_NO_FATAL_FAILURE(ClickBlock("IDS_SWITCH", kFunctionEditorId));
    ASSERT_NO_FATAL_FAILURE(NewProject("Standard2", kLcdStandardMode));
    ExpectNoEditorHoldsARecord();
    SwitchToTraditionalAndBack();
  });
}

// What shows a project outside its pages goes with it: a decode window
// (which shows the project's codes and imports into it) opened over a general
// project, and the send preview of one of its keys, when a project of the
// other kind opens.
TEST_F(ClosedProjectRecordsTest, TheDecodeWindowAndTheSendPreviewGoWithTheirProject) {
  const auto decodeWindowShown = [] {
    for (wxWindow* window : wxTopLevelWindows)
      if (dynamic_cast<CCodeModePage*>(window) && window->IsShown() && !window->IsBeingDeleted()) return true;
    return false;
  };
  RunMainWindow(
      [&] {
        ASSERT_NO_FATAL_FAILURE(Open(Example("General type remote controller", "NEC_TV_Remote")));
        ASSERT_NO_FATAL_FAILURE(Walker().Next());
        auto* keyPage = dynamic_cast<CKeyConfigDlg*>(dialog->FindPage(kKeyConfigId));
        ASSERT_EQ(dialog->GetCurrentPage(), keyPage) << recorder.Texts();
        MenuCommand(ID_CODE_MODE);
        ASSERT_TRUE(decodeWindowShown());
        // Back in the main window, the first key's code opened: its frame shows.
        dialog->Raise();
        ASSERT_TRUE(testsupport::Activate(dialog));
        auto* keys = dynamic_cast<CKeyDlgEx*>(keyPage->GetKeyPanel());
        ASSERT_TRUE(keys);
        ASSERT_TRUE(testsupport::RealClick(keys, keys->CellBoxRect(0).GetPosition() + wxSize(4, 4)));
        testsupport::PumpEvents();
        ASSERT_EQ(keys->EditedCell(), 0);
        auto* preview = dynamic_cast<olv::protocol::CSendPreviewDlg*>(
            keyPage->FindWindow(olv::protocol::CSendPreviewDlg::kTemplateId));
        ASSERT_TRUE(preview);
        ASSERT_TRUE(preview->IsFrameShown());
        g_DocManage.Modified = 0;  // without the question to save

        ASSERT_NO_FATAL_FAILURE(Open(LcdExample("LCD_Standard_Remote")));
        EXPECT_FALSE(decodeWindowShown());
        EXPECT_EQ(g_DocManage.DecodePageOpen, 0);
        EXPECT_FALSE(preview->IsFrameShown());
      },
      ExpressionLibrary::kBuilt);  // the standard page's Next expands templates
}

// An editor that cannot take the texts of another language while it shows a
// record, as when what it holds is damaged.
class CFailingEditor : public wxPanel, public IAirFuncEditor {
 public:
  explicit CFailingEditor(wxWindow* parent) : wxPanel(parent, kFunctionEditorId) {}
  wxWindow* GetWindow() override { return this; }
  void SetUsedNames(const wxString&, const wxString&) override {}
  void Edit(const aircon::stEditorRequest& request) override { m_number = request.number; }
  void ReleaseRecord() override { m_number = -1; }
  void ApplyLanguage() override {
    stFuncRecord* record = nullptr;
    if (g_FuncRecords.FindFuncRecord(m_number, &record)) throw std::bad_alloc();
  }

 private:
  int m_number = -1;
};

// The switch is refused with its message; the page still takes what the user
// types, and the next switch goes through.
TEST_F(ClosedProjectRecordsTest, ASwitchAnEditorCannotTakeLeavesAWorkingProgram) {
  RegisterAirFuncEditor(kFunctionEditorId,
                        [](wxWindow* parent) -> IAirFuncEditor* { return new CFailingEditor(parent); });
  RunMainWindow([&] {
    ASSERT_NO_FATAL_FAILURE(Open(LcdExample("LCD_Standard_Remote")));
    ASSERT_NO_FATAL_FAILURE(GoToDataFormat());
    ASSERT_NO_FATAL_FAILURE(ClickBlock("IDS_SWITCH", kFunctionEditorId));

    recorder.boxes.clear();
    MenuCommand(ID_LANG_TRADITIONAL);
    ASSERT_EQ(recorder.boxes.size(), 1u) << recorder.Texts();
    EXPECT_EQ(recorder.boxes[0].text, GetLangText("IDS_LANGUAGE_NOT_SWITCHED"));
    EXPECT_EQ(g_App.currentLangSection, "1252");

    // The bit order still answers the pointer.
    const bool lsbFirst = DataFormat()->Model().FindCheck(olv::protocol::DataFormatField::kLsbFirst)->checked;
    ASSERT_TRUE(testsupport::RealClick(DataFormat()->FindWindow(lsbFirst ? kMsbFirst : kLsbFirst)));
    testsupport::PumpEvents();
    EXPECT_NE(DataFormat()->Model().FindCheck(olv::protocol::DataFormatField::kLsbFirst)->checked, lsbFirst);

    ASSERT_NO_FATAL_FAILURE(SwitchToTraditionalAndBack());
    g_DocManage.Modified = 0;
  });
}

}  // namespace
