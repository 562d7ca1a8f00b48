// The decode page's key-code grid as a user sees it, in English and Chinese,
// general and air-conditioner: every column header in view with no sideways
// scrolling, also once the saved codes need the vertical bar.
#include "PageTestBase.h"
#include "MessageRecorder.h"
#include "TempDir.h"
#include "UiEvents.h"
#include "controls/grid/IRGridCtrl.h"
#include "core/AppContext.h"
#include "core/DocManage.h"
#include "core/LangText.h"
#include "keys/pages/KeysPages.h"
#include "platform/Paths.h"
#include "protocol/pages/ProtocolPages.h"
#include "receiver/pages/CodeModePage.h"
#include "receiver/pages/ReceiverPages.h"
#include "ui/shell/OlvantaDlg.h"
#include "ui/shell/ShellCommands.h"
#include "ui/shell/ShellHooks.h"

#include <gtest/gtest.h>
#include <wx/app.h>

namespace {

// Walks every top-level window for a decode page of the given mode; a page already being deleted
// is skipped so a page closed by the last run is not returned, and nullptr comes back when none
// matches.
CCodeModePage* FindDecodePage(int mode) {
  for (wxWindow* window : wxTopLevelWindows) {
    auto* page = dynamic_cast<CCodeModePage*>(window);
    if (page && page->GetMode() == mode && !page->IsBeingDeleted()) return page;
  }
  return nullptr;
}

class DecodeGridLooksTest : public testsupport::PageTestBase {
 protected:
  // Puts the document back to a general remote with the standard protocol, unmodified and with no
  // decode page open, before the pages are registered, so each mode starts from the same kinds.
  void SetUp() override {
    ResetToInstalledProgram();
    state.Doc().RemoteType = kRemoteGeneral;
    state.Doc().LcdOption = 0;
    state.Doc().ProtocolType = kProtocolStandard;
    state.Doc().Modified = 0;
    state.Doc().DecodePageOpen = 0;
    RegisterKeysPages();
    RegisterProtocolPages();
    RegisterReceiverPages();
  }

  // The decode page of mode over the NEC example, with rows enough to need
  // the vertical bar; body runs while it is open.
  void WithDecodePage(int mode, const std::function<void(CCodeModePage*)>& body) {
    // Each mode copies the example into its own folder, so the air run does not open a project the
    // general run changed.
    const wxString folder = work.File(wxString::Format("NEC_TV_Remote_%d", mode));
    CopyGeneralRemoteExample("NEC_TV_Remote", folder);
    RunMainWindow([&] {
      ASSERT_EQ(dialog->OpenProjectFile(platform::JoinPath(folder, "NEC_TV_Remote.lmirprj")), 2);
      recorder.boxes.clear();
      // Thirty key codes and thirty air frames go in, past the twenty rows the test requires, so
      // either mode's grid needs the vertical bar.
      for (int i = 0; i < 30; ++i) {
        state.Doc().AddKeyValue(static_cast<std::uint16_t>(0x10 + i), wxString::Format("Key %d", i));
        state.Doc().AddAirKeyValue("0011110001011010", wxString::Format("Frame %d", i));
      }
      // Set before the learn-code command, so the page that command opens is the air one.
      if (mode == CCodeModePage::kAirMode) state.Doc().RemoteType = kRemoteLcdSimple;
      wxCommandEvent learn(wxEVT_MENU, ID_CODE_MODE);
      dialog->ProcessWindowEvent(learn);
      // Pumped so the page is built and shown before it is looked up.
      testsupport::PumpEvents();
      CCodeModePage* page = FindDecodePage(mode);
      ASSERT_TRUE(page);
      body(page);
      // Closed and pumped inside the main window's run, so the next mode's lookup cannot find this
      // page.
      page->Close();
      testsupport::PumpEvents();
    });
  }

  // A header fits when its text extent is no wider than its column; the column widths summed must
  // also fit the client width, and bit 0 of the scroll-bar state is read as the sideways bar.
  static void ExpectHeadersInView(CIRGridCtrl* grid) {
    int total = 0;
    for (int col = 0; col < grid->GetColumnCount(); ++col) {
      SCOPED_TRACE(GetLangText(grid->GetItemText(0, col)));
      EXPECT_LE(grid->GetCell(0, col)->GetCellExtent().x, grid->GetColumnWidth(col));
      total += grid->GetColumnWidth(col);
    }
    EXPECT_LE(total, grid->GetClientSize().x);
    EXPECT_EQ(grid->GetScrollBarState() & 1, 0) << "the grid scrolls sideways";
  }

  testsupport::TempDir work;
  testsupport::CMessageRecorder recorder;
};

TEST_F(DecodeGridLooksTest, EveryHeaderIsInViewInEitherModeAndLanguage) {
  for (int mode : {CCodeModePage::kGeneralMode, CCodeModePage::kAirMode}) {
    SCOPED_TRACE(mode == CCodeModePage::kGeneralMode ? "general" : "air");
    WithDecodePage(mode, [&](CCodeModePage* page) {
      CIRGridCtrl* grid = page->GetGrid();
      ASSERT_GT(grid->GetRowCount(), 20);
      // The vertical bar takes client width, so the headers are measured in the narrower space it
      // leaves.
      ASSERT_NE(grid->GetScrollBarState() & 2, 0) << "the rows need the vertical bar";
      for (const char* language : {"1252", "936"}) {
        SCOPED_TRACE(language);
        // English and then Chinese headers, pumped before measuring so the grid has laid them out
        // again.
        dialog->SwitchLanguage(language);
        testsupport::PumpEvents();
        ExpectHeadersInView(grid);
        testsupport::SaveWindowScreenshot(
            page, wxString::Format("decode_grid_%s_%s.png",
                                   mode == CCodeModePage::kGeneralMode ? "general" : "air", language));
      }
      // English is set back so the next mode starts in it.
      dialog->SwitchLanguage("1252");
    });
  }
}

}  // namespace
