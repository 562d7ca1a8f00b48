// The decode window of the brand's program beside its main window, over the
// simulated receiver board: the brand's NEC example open from a folder of the
// test's own and the board connected, the window opened from the menu.
#pragma once

#include "BuildBrand.h"
#include "MessageRecorder.h"
#include "PageTestBase.h"
#include "RealInput.h"
#include "SimulatedBoard.h"
#include "TempDir.h"
#include "UiEvents.h"
#include "boardsim.h"
#include "controls/grid/GridCellBase.h"
#include "controls/grid/IRGridCtrl.h"
#include "core/DocManage.h"
#include "core/ProjectKinds.h"
#include "keys/pages/KeysPages.h"
#include "platform/Paths.h"
#include "protocol/pages/ProtocolPages.h"
#include "receiver/pages/CodeModePage.h"
#include "receiver/pages/ReceiverPages.h"
#include "ui/shell/OlvantaDlg.h"
#include "ui/shell/ShellCommands.h"

#include <gtest/gtest.h>
#include <wx/textctrl.h>

#include <functional>

namespace decodetest {

class BrandDecodeWindowTest : public testsupport::PageTestBase {
 protected:
  void SetUp() override {
    ResetToInstalledProgram();
    state.BrandFlag() = testsupport::kBrandFlag;
    state.Doc().RemoteType = kRemoteGeneral;
    state.Doc().ProtocolType = kProtocolStandard;
    state.Doc().Modified = 0;
    state.Doc().DecodePageOpen = 0;
    boardsim::Reset();
    RegisterKeysPages();
    RegisterProtocolPages();
    RegisterReceiverPages();
    RegisterReceiverLink(&SimulatedLink);
  }

  // body runs inside the main window's modal loop with the general decode window open;
  // beforeOpen, when given, once the project is open and before the window opens. Another
  // general example may be named, and its project file changed (prepare) before it opens.
  void WithDecodeWindow(const std::function<void(CCodeModePage*)>& body,
                        ExpressionLibrary library = ExpressionLibrary::kInstalled,
                        const std::function<void()>& beforeOpen = {},
                        const wxString& example = "NEC_TV_Remote",
                        const std::function<void(const wxString& project)>& prepare = {}) {
    const wxString folder = work.File(example);
    CopyGeneralRemoteExample(example, folder);
    const wxString project = platform::JoinPath(folder, example + testsupport::kProjectExtension);
    if (prepare) prepare(project);
    RunMainWindow(
        [&] {
          ASSERT_EQ(dialog->OpenProjectFile(project), 2);
          ASSERT_TRUE(testsupport::PumpUntil([&] { return dialog->GetBoardState() == 2; }));
          if (beforeOpen) beforeOpen();
          wxCommandEvent learn(wxEVT_MENU, ID_CODE_MODE);
          dialog->ProcessWindowEvent(learn);
          testsupport::PumpEvents();
          CCodeModePage* page = nullptr;
          for (wxWindow* window : wxTopLevelWindows) {
            auto* decode = dynamic_cast<CCodeModePage*>(window);
            if (decode && decode->GetMode() == CCodeModePage::kGeneralMode && !decode->IsBeingDeleted())
              page = decode;
          }
          ASSERT_TRUE(page);
          body(page);
        },
        library);
  }

  // A NEC remote's press (command 0x45) decoded with a click on Start, as a
  // user does: the window shows the run's result.
  static void DecodeNecPress(CCodeModePage* page) {
    boardsim::QueueCapture(BoardCapture(capturesynth::NecFrame(0x00, 0xFF, 0x45)));
    ASSERT_TRUE(testsupport::RealClick(page->GetClientWindow()->FindWindow(CCodeModePage::kStartDecodeId)));
    ASSERT_TRUE(testsupport::PumpUntil(
        [&] { return !page->GetControlText(CCodeModePage::kFrequencyEditId).empty(); }));
    ASSERT_EQ(page->GetControlText(CCodeModePage::kProtocolEditId), "NEC");
  }

  // The editor open over a cell of the list, once one is.
  static wxTextCtrl* WaitForEditor(CIRGridCtrl* grid, int row, int col) {
    wxTextCtrl* editor = nullptr;
    testsupport::PumpUntil([&] {
      CGridCellBase* cell = grid->GetCell(row, col);
      editor = cell ? dynamic_cast<wxTextCtrl*>(cell->GetEditWnd()) : nullptr;
      return editor != nullptr;
    });
    return editor;
  }

  // Types text into the code cell of a row of the list with the keyboard, as
  // a user does: a click on the cell, the first character opens its editor,
  // the rest goes into it. The editor stays open, holding the text.
  static void StartTypingCode(CIRGridCtrl* grid, int row, const wxString& text, wxTextCtrl** editor) {
    GridRect rect;
    ASSERT_TRUE(grid->GetCellRect(row, CIRGridCtrl::kCodeColumn, &rect));
    ASSERT_TRUE(
        testsupport::RealClick(grid, wxPoint(rect.left + rect.Width() / 2, rect.top + rect.Height() / 2)));
    ASSERT_TRUE(testsupport::RealKey(grid, text[0]));
    *editor = WaitForEditor(grid, row, CIRGridCtrl::kCodeColumn);
    ASSERT_TRUE(*editor) << "typing on a code cell opens its editor";
    if (text.length() > 1) ASSERT_TRUE(testsupport::RealType(*editor, text.Mid(1)));
    ASSERT_TRUE(testsupport::PumpUntil([&] { return (*editor)->GetValue() == text; }))
        << (*editor)->GetValue();
  }

  testsupport::TempDir work;
  testsupport::CMessageRecorder recorder;
};

}  // namespace decodetest
