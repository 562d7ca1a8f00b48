// Damaged projects opened in the main window (maker brand), as a user opens
// them: the shipped examples with one count changed to 2147483647, a value
// that picks a control or a mode the page does not offer, or texts holding
// characters no text may hold (tests/fixtures/damaged, the repro files)
// open with one notice naming the file and the values that were cut or
// replaced, reading the file no more than the example itself takes (the
// profile reads of the opening: a measure that does not depend on the
// machine), and every page of their flow shows; the damaged file the program
// refuses is refused with its message; a project whose MCU text leads out of
// the install's chip folder is refused before anything of that folder is
// read; a file far larger than any project is refused before it is read. A
// refused project leaves the project open before as it was.
#include "aircon/pages/AirconPages.h"
#include "core/AppContext.h"
#include "core/ChipDefinition.h"
#include "core/DocManage.h"
#include "core/LangText.h"
#include "core/UserIni.h"
#include "keys/pages/KeysPages.h"
#include "lcd/pages/LcdPages.h"
#include "protocol/pages/ProtocolPages.h"
#include "platform/Format.h"
#include "platform/Paths.h"
#include "platform/Profile.h"
#include "platform/TextFile.h"
#include "ui/shell/NavBar.h"
#include "ui/shell/OlvantaDlg.h"
#include "BuildBrand.h"
#include "MessageRecorder.h"
#include "PageTestBase.h"
#include "TempDir.h"
#include "UiEvents.h"

#include <gtest/gtest.h>
#include <wx/filefn.h>
#include <wx/filename.h>

#include <cstdint>
#include <filesystem>

namespace {

using testsupport::kBrandFlag;

const wxString kDamaged = wxString(OLV_SOURCE_DIR) + "/tests/fixtures/damaged/";
const wxString kExample =
    wxString(OLV_SOURCE_DIR) +
    "/install/Example/LCD type remote controller/LCD_Standard_Remote/LCD_Standard_Remote.ovirprj";

class DamagedProjectTest : public testsupport::PageTestBase {
 protected:
  void SetUp() override {
    if (kBrandFlag == 0) GTEST_SKIP() << "the LCD remotes are the maker brand's";
    ResetToInstalledProgram();
    state.BrandFlag() = kBrandFlag;
    state.Doc().ProjectFilePath.clear();
    state.Doc().Modified = 0;
    RegisterAirconPages(g_DocManage);
    RegisterProtocolPages();
    RegisterKeysPages();
    RegisterLcdPages();
    const wxString userIni = GetUserIniPath();
    for (const char* prompt : {"Prompt_AirDataFormat", "Prompt_UserDef_Air", "Prompt_LCDConfig",
                               "Prompt_Standard", "Prompt_UserDef"})
      platform::WriteProfileString(userIni, "Olvanta", prompt, "1");
    DisarmKeyPageGuide();
  }

  // A copy of the file in a folder of its own (the opening may write beside it).
  wxString CopyOf(const wxString& source, const wxString& name) {
    const wxString folder = work.File(name.BeforeLast('.'));
    wxFileName::Mkdir(folder, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    const wxString path = platform::JoinPath(folder, name);
    EXPECT_TRUE(wxCopyFile(source, path));
    return path;
  }

  // Opens the file in the running main window; the reads it took.
  std::uint64_t Open(const wxString& path) {
    recorder.boxes.clear();
    state.Doc().Modified = 0;  // nothing to save before the next one
    const std::uint64_t before = platform::ProfileReadCount();
    dialog->OpenProjectCommand(path);
    testsupport::PumpEvents();
    return platform::ProfileReadCount() - before;
  }

  // Each page of the open project's flow shown, as the navigation bar shows
  // it: its texts reach the toolkit, whose warnings fail the test.
  void ShowFlowPages() {
    IRNav& nav = dialog->GetNavBar();
    for (int i = 1; i < nav.GetItemCount(); ++i) {
      wxWindow* page = nav.PageAt(i);
      if (!page) continue;
      dialog->ShowPage(page);
      testsupport::PumpEvents();
      EXPECT_EQ(dialog->GetCurrentPage(), page) << COlvantaDlg::PageClassName(page);
    }
  }

  wxString Texts() const {
    wxString texts;
    for (const platform::stMessageBoxRequest& box : recorder.boxes) texts += box.text + "\n";
    return texts;
  }

  testsupport::TempDir work;
  testsupport::CMessageRecorder recorder;
};

TEST_F(DamagedProjectTest, EachReproFileOpensOrIsRefusedWithAMessage) {
  struct stCase {
    const char* file;
    const char* place;  // the cut value the notice names; null: the file is refused
  };
  const stCase cases[] = {
      {"hang-func_group_huge.ovirprj", "[Func0] Group"},
      {"hang-grid_count_huge.ovirprj", "[GridConfig] Count"},
      {"hang-segorder_count_huge.ovirprj", "[GridConfig] SegOrder1"},
      {"hang-ud_count_huge.ovirprj", "[UserDefine_Info] Count"},
      {"hang-pd_count_huge.ovirprj", "[PureData_UserDefine_Info] Count"},
      {"m079.ovirprj", nullptr},
      // A key page's radio button found by the value: none for 1000000 (a
      // crash), a touch key's check box for 7.
      {"button-mode-4.ovirprj", "[KeyConfig] Button Mode"},
      {"button-mode-3-simple.ovirprj", "[KeyConfig] Button Mode"},
      {"air-format-type-overflow.ovirprj", "[Custom] AirFormatType"},
      // Lone surrogates and U+FFFE reached the toolkit as text it refuses.
      {"lone-surrogates.ovirprj", "[KeyConfig] VSS, [Custom] IR_Bit0Space, [Custom] CONST4_VALUE"},
  };
  RunMainWindow([&] {
    // What the example takes, opened the same way (its own notices: none).
    const std::uint64_t exampleReads = Open(CopyOf(kExample, "LCD_Standard_Remote.ovirprj"));
    ASSERT_TRUE(recorder.boxes.empty()) << Texts();
    ASSERT_GT(exampleReads, 0u);
    for (const stCase& c : cases) {
      SCOPED_TRACE(c.file);
      const wxString path = CopyOf(kDamaged + c.file, c.file);
      const wxString before = g_DocManage.GetProjectFilePath();
      const std::uint64_t reads = Open(path);
      EXPECT_LE(reads, exampleReads + 200) << "reads of the example: " << exampleReads;
      if (c.place) {
        ASSERT_EQ(recorder.boxes.size(), 1u) << Texts();
        const wxString& text = recorder.boxes[0].text;
        EXPECT_EQ(g_DocManage.GetProjectFilePath(), path);
        EXPECT_TRUE(text.Contains(path) && text.Contains(c.place)) << text;
        recorder.boxes.clear();
        ShowFlowPages();
        EXPECT_TRUE(recorder.boxes.empty()) << Texts();
      } else {
        // One message, naming the file; nothing of what was cut, and the
        // project open before stays.
        ASSERT_EQ(recorder.boxes.size(), 1u) << Texts();
        EXPECT_EQ(g_DocManage.GetProjectFilePath(), before);
        EXPECT_TRUE(recorder.boxes[0].text.StartsWith(path + "\n")) << Texts();
      }
    }
  });
}

// A project file of zeros far larger than any project (256 MB took 3.5 GB
// and 2 GB over 12 GB with no window) is refused before any of it is read,
// with the message that it cannot be opened; a sparse file takes no room.
TEST_F(DamagedProjectTest, AFileFarLargerThanAnyProjectIsRefusedBeforeItIsRead) {
  RunMainWindow([&] {
    for (const std::uintmax_t size : {std::uintmax_t{256} << 20, std::uintmax_t{8} << 20}) {
      SCOPED_TRACE(size);
      const wxString path = CopyOf(kExample, "Large.ovirprj");
      std::filesystem::resize_file(platform::ToFsPath(path), size);
      Open(path);
      ASSERT_EQ(recorder.boxes.size(), 1u) << Texts();
      EXPECT_EQ(recorder.boxes[0].text,
                platform::FormatChecked(GetLangText("IDS_FILE_TOO_LARGE"), {platform::FormatArg(path)}));
      EXPECT_EQ(g_DocManage.GetProjectFilePath(), "");
    }
  });
}

// The two notices as the program's own message box shows them over the
// main window, in English and Traditional Chinese (build/artifacts).
TEST_F(DamagedProjectTest, NoticesShowInEachLanguage) {
  RunMainWindow([&] {
    for (const char* codePage : {"1252", "950"}) {
      dialog->SwitchLanguage(codePage);
      const wxString large = CopyOf(kExample, "Large.ovirprj");
      std::filesystem::resize_file(platform::ToFsPath(large), std::uintmax_t{256} << 20);
      EXPECT_FALSE(ScreenshotWithMessageBox(wxString::Format("notice_file_too_large_%s.png", codePage), [&] {
                     dialog->OpenProjectCommand(large);
                   }).empty());
      const wxString cut = CopyOf(kDamaged + "button-mode-4.ovirprj", "button-mode-4.ovirprj");
      EXPECT_FALSE(ScreenshotWithMessageBox(wxString::Format("notice_values_cut_%s.png", codePage), [&] {
                     dialog->OpenProjectCommand(cut);
                   }).empty());
      state.Doc().Modified = 0;
    }
    dialog->SwitchLanguage("1252");
  });
}

// MCU=../../../elsewhere/QK52A150 read that folder's chip files: the project
// is refused with the message for a chip the program does not know.
TEST_F(DamagedProjectTest, AChipOutsideTheInstallIsRefused) {
  const wxString elsewhere = work.File("elsewhere");
  ASSERT_TRUE(wxFileName::Mkdir(elsewhere));
  const wxString chips = g_App.GetIcFolder(kRemoteLcdStandard);
  for (const char* extension : {".afg", ".ini"}) {
    ASSERT_TRUE(wxCopyFile(platform::JoinPath(chips, wxString("QK52A150") + extension),
                           platform::JoinPath(elsewhere, wxString("QK52A150") + extension)));
  }
  const wxString path = CopyOf(kExample, "Outside.ovirprj");
  wxString up;
  for (wxFileName folder(chips, wxString()); folder.GetDirCount() > 0; folder.RemoveLastDir()) up += "../";
  ASSERT_TRUE(platform::WriteProfileString(path, "Project", "MCU", up + elsewhere.Mid(1) + "/QK52A150"));
  const wxString mcu = platform::ReadProfileString(path, "Project", "MCU", "");
  RunMainWindow([&] {
    Open(path);
    ASSERT_EQ(recorder.boxes.size(), 1u) << Texts();
    EXPECT_EQ(recorder.boxes[0].text,
              platform::FormatChecked(GetLangText("IDS_NOSUPPORT_MCU"),
                                      {platform::FormatArg(path), platform::FormatArg(mcu)}));
    EXPECT_EQ(g_DocManage.GetProjectFilePath(), "");
    EXPECT_EQ(g_CurChipInfo, nullptr);
  });
}

}  // namespace
