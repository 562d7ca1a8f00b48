// The language switched after each kind of edit on every page of each flow, in one main window
// through the brand's examples (and, in the maker brand, two new LCD projects on the QK37A170 and
// the touch chip): each page keeps what the user entered and shows no message. A page that throws
// while it takes the new texts leaves the program in its language and the project as it was.
// Under the sanitizers (ctest label "walk") this walk has to run clean.
#include "BuildBrand.h"
#include "core/AppContext.h"
#include "core/DocManage.h"
#include "core/LangText.h"
#include "keys/pages/KeyConfigDlg.h"
#include "platform/Paths.h"
#include "platform/Settings.h"
#include "platform/TextFile.h"
#include "ui/LUMaskEdit.h"
#include "ui/SubBaseDlg.h"
#include "ui/shell/OlvantaDlg.h"
#include "ui/shell/ShellCommands.h"
#include "ui/shell/ShellHooks.h"
#include "FlowWalker.h"
#include "MessageRecorder.h"
#include "PageTestBase.h"
#include "TempDir.h"
#include "UiEvents.h"

#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <filesystem>
#include <new>
#include <vector>

namespace fs = std::filesystem;

namespace {

using testsupport::kNextId;
// The brand's languages, the last English; the first is the one the throwing page refuses.
const std::vector<int> kLanguages = testsupport::ByBrand<std::vector<int>>(
    {ID_LANG_TRADITIONAL, ID_LANG_SIMPLIFIED, ID_LANG_ENGLISH}, {ID_LANG_SIMPLIFIED, ID_LANG_ENGLISH});
const char* const kRefusedSection = testsupport::kMakerBrand ? "950" : "936";

// The first shown and enabled control of each kind a user edits on a page: an input with a
// range (its highest value is typed), a check box, a list of more than one entry.
struct stEditableControls {
  CLUMaskEdit* input = nullptr;
  wxCheckBox* box = nullptr;
  wxChoice* list = nullptr;
};

void FindEditableControls(wxWindow* window, stEditableControls& found) {
  for (wxWindow* child : window->GetChildren()) {
    if (child->IsTopLevel() || !child->IsShownOnScreen() || !child->IsEnabled()) continue;
    if (auto* input = dynamic_cast<CLUMaskEdit*>(child)) {
      double lowest = 0, highest = 0;
      input->GetRange(&lowest, &highest);
      if (!found.input && highest > lowest) found.input = input;
    } else if (auto* box = dynamic_cast<wxCheckBox*>(child)) {
      if (!found.box) found.box = box;
    } else if (auto* list = dynamic_cast<wxChoice*>(child)) {
      if (!found.list && list->GetCount() > 1) found.list = list;
    } else {
      FindEditableControls(child, found);
    }
  }
}

// A page whose texts cannot be had in the brand's first other language, as when
// a page's re-captioning runs out of memory.
class CThrowingPage : public CSubBaseDlg {
 public:
  CThrowingPage(int id, wxWindow* parent) : CSubBaseDlg(id, parent) {}
  void ApplyLanguage() override {
    if (g_App.currentLangSection == kRefusedSection) throw std::bad_alloc();
  }
};

class LanguageSwitchAfterEditsTest : public testsupport::PageTestBase {
 protected:
  void SetUp() override {
    StartBuiltProgram(testsupport::kBrandFlag, {});  // the linked libraries register the pages
  }

  // A copy in a folder of its own: the walk's edits are never saved over the original.
  wxString CopyOf(const fs::path& project) {
    const fs::path folder = platform::ToFsPath(work.File("projects")) / project.stem();
    fs::create_directories(folder);
    fs::copy_file(project, folder / project.filename(), fs::copy_options::overwrite_existing);
    return platform::FromFsPath(folder / project.filename());
  }

  std::vector<fs::path> Projects() const {
    std::vector<fs::path> projects;
    const fs::path examples = platform::ToFsPath(g_App.installFolder) / "Example";
    for (const auto& entry : fs::recursive_directory_iterator(examples))
      if (entry.path().extension() == testsupport::kProjectExtension) projects.push_back(entry.path());
    std::sort(projects.begin(), projects.end());
    if (testsupport::kMakerBrand) {
      for (const char* name : {"standard-QK37A170.ovirprj", "simple-touch-QK37B0640.ovirprj"})
        projects.push_back(fs::path(OLV_SOURCE_DIR) / "tests/fixtures/lcd/new-projects" / name);
    }
    return projects;
  }

  // Through the languages and back to English: the page stays, shows no
  // message and keeps what the user entered; the project's modified mark stays.
  void SwitchLanguages(wxWindow* page, const std::function<wxString()>& entered) {
    const wxString before = entered();
    const int modified = g_DocManage.Modified;
    recorder.boxes.clear();
    for (int language : kLanguages) MenuCommand(language);
    ASSERT_EQ(g_App.currentLangSection, "1252");
    ASSERT_EQ(dialog->GetCurrentPage(), page);
    ASSERT_TRUE(recorder.boxes.empty()) << COlvantaDlg::PageClassName(page) << recorder.Texts();
    EXPECT_EQ(entered(), before) << COlvantaDlg::PageClassName(page);
    EXPECT_EQ(g_DocManage.Modified, modified) << COlvantaDlg::PageClassName(page);
    if (wxWindow* next = page->FindWindow(kNextId)) {
      EXPECT_EQ(next->GetLabel(), GetLangText("IDS_NEXT"));
    }
  }

  void TypeIntoInput(wxWindow* page, CLUMaskEdit* input, const wxString& text) {
    wxTextCtrl* entry = input->GetTextCtrl();
    entry->SetFocus();
    ASSERT_TRUE(testsupport::PumpUntil([&] { return wxWindow::FindFocus() == entry; }));
    entry->SetInsertionPointEnd();
    for (std::size_t n = entry->GetValue().length(); n > 0; --n) testsupport::TypeKey(entry, WXK_BACK);
    testsupport::TypeText(entry, text);
    testsupport::MoveFocus(entry, page->FindWindow(kNextId));
    testsupport::PumpEvents();
  }

  // Each kind of edit on the current page, the languages switched after it,
  // then the old value put back so that the flow goes on.
  void EditAndSwitch() {
    wxWindow* page = dialog->GetCurrentPage();
    stEditableControls found;
    FindEditableControls(page, found);
    const int inputId = found.input ? found.input->GetId() : wxID_NONE;
    const int boxId = found.box ? found.box->GetId() : wxID_NONE;
    const int listId = found.list ? found.list->GetId() : wxID_NONE;
    SCOPED_TRACE(COlvantaDlg::PageClassName(page).utf8_string());

    if (auto* input = dynamic_cast<CLUMaskEdit*>(page->FindWindow(inputId))) {
      double lowest = 0, highest = 0;
      input->GetRange(&lowest, &highest);
      const wxString old = input->GetTextCtrl()->GetValue();
      ASSERT_NO_FATAL_FAILURE(TypeIntoInput(page, input, wxString::Format("%g", highest)));
      ASSERT_NO_FATAL_FAILURE(SwitchLanguages(page, [&] { return input->GetTextCtrl()->GetValue(); }));
      ASSERT_NO_FATAL_FAILURE(TypeIntoInput(page, input, old));
    }
    if (auto* box = dynamic_cast<wxCheckBox*>(page->FindWindow(boxId))) {
      const bool old = box->GetValue();
      Tick(box, !old);
      ASSERT_NO_FATAL_FAILURE(SwitchLanguages(page, [&] { return box->GetValue() ? "ticked" : "clear"; }));
      if (box->IsEnabled()) Tick(box, old);
    }
    if (auto* list = dynamic_cast<wxChoice*>(page->FindWindow(listId))) {
      const int old = list->GetSelection();
      Pick(list, static_cast<int>(list->GetCount()) - 1);
      ASSERT_NO_FATAL_FAILURE(
          SwitchLanguages(page, [&] { return wxString::Format("%d", list->GetSelection()); }));
      if (old >= 0 && list->IsEnabled()) Pick(list, old);
    }
  }

  // Every page of the open project's flow edited and switched, left with Next
  // while the page lets the user go on, then the key page.
  void WalkFlow() {
    testsupport::CFlowWalker walker(*dialog, recorder);
    for (wxWindow* keyPage = dialog->FindPage(kKeyConfigId);;) {
      wxWindow* page = dialog->GetCurrentPage();
      ASSERT_NO_FATAL_FAILURE(EditAndSwitch());
      if (page == keyPage) return;
      // A new project's LCD page lets nobody on before its display is set up.
      if (!walker.PressNext()) break;
    }
    recorder.boxes.clear();
    dialog->ShowPage(dialog->FindPage(kKeyConfigId));
    testsupport::PumpEvents();
    ASSERT_NO_FATAL_FAILURE(EditAndSwitch());
  }

  testsupport::TempDir work;
  testsupport::CMessageRecorder recorder;
};

TEST_F(LanguageSwitchAfterEditsTest, EveryPageOfEachFlowKeepsItsEditsThroughTheLanguages) {
  RunMainWindow(
      [&] {
        for (const fs::path& project : Projects()) {
          SCOPED_TRACE(project.filename().string());
          recorder.boxes.clear();
          dialog->OpenProjectCommand(CopyOf(project));
          testsupport::PumpEvents();
          ASSERT_TRUE(recorder.boxes.empty()) << recorder.Texts();
          ASSERT_NO_FATAL_FAILURE(WalkFlow());
          g_DocManage.Modified = 0;  // the next project comes without the question to save
        }
      },
      ExpressionLibrary::kBuilt);
}

TEST_F(LanguageSwitchAfterEditsTest, APageThatCannotTakeTheTextsLeavesTheLanguageAndTheProject) {
  // A page the shell re-captions with the others; no flow shows it.
  constexpr int kThrowingPageId = kOtherPageId;
  RegisterShellPage(kThrowingPageId,
                    [](wxWindow* parent) { return new CThrowingPage(kThrowingPageId, parent); });
  RunMainWindow([&] {
    const fs::path example = Projects().front();
    dialog->OpenProjectCommand(CopyOf(example));
    testsupport::PumpEvents();
    wxWindow* page = dialog->GetCurrentPage();
    stEditableControls found;
    FindEditableControls(page, found);
    ASSERT_TRUE(found.input) << COlvantaDlg::PageClassName(page);
    double lowest = 0, highest = 0;
    found.input->GetRange(&lowest, &highest);
    const wxString typed = wxString::Format("%g", highest);
    ASSERT_NO_FATAL_FAILURE(TypeIntoInput(page, found.input, typed));
    ASSERT_EQ(g_DocManage.Modified, 1);
    ASSERT_TRUE(dialog->FindPage(kThrowingPageId));
    const wxString savedLanguage = platform::ReadSetting("Olvanta", "Lang");
    recorder.boxes.clear();

    MenuCommand(kLanguages.front());

    ASSERT_EQ(recorder.boxes.size(), 1u) << recorder.Texts();
    EXPECT_EQ(recorder.boxes[0].text, GetLangText("IDS_LANGUAGE_NOT_SWITCHED"));
    EXPECT_EQ(g_App.currentLangSection, "1252");
    EXPECT_EQ(platform::ReadSetting("Olvanta", "Lang"), savedLanguage);
    EXPECT_EQ(dialog->GetCurrentPage(), page);
    EXPECT_EQ(page->FindWindow(kNextId)->GetLabel(), GetLangText("IDS_NEXT"));
    EXPECT_EQ(found.input->GetTextCtrl()->GetValue(), typed);
    EXPECT_EQ(g_DocManage.Modified, 1);
    EXPECT_EQ(g_DocManage.GetProjectFilePath().AfterLast('/'), platform::FromFsPath(example.filename()));

    // Another language the page can take still switches.
    if (testsupport::kMakerBrand) {
      recorder.boxes.clear();
      MenuCommand(ID_LANG_SIMPLIFIED);
      EXPECT_TRUE(recorder.boxes.empty()) << recorder.Texts();
      EXPECT_EQ(g_App.currentLangSection, "936");
      MenuCommand(ID_LANG_ENGLISH);
    }
    g_DocManage.Modified = 0;
  });
}

}  // namespace
