// Every page and editor of each development mode's flow, walked with Next as
// a user walks it, in each language, with the window at its least size, at
// sizes between and at 1366 x 768: no control overlaps another, none lies out
// of sight (outside the page, under a sibling), and each view opens at its
// top. A screenshot of each view at the least size and at 1366 x 768 in each
// language lands in the artifacts folder.
#include "BuildBrand.h"
#include "core/AppContext.h"
#include "core/DocManage.h"
#include "platform/Paths.h"
#include "platform/TextFile.h"
#include "protocol/pages/ModulationParam.h"
#include "protocol/pages/ModulationParamIds.h"
#include "ui/shell/OlvantaDlg.h"
#include "FlowWalker.h"
#include "LayoutChecks.h"
#include "MessageRecorder.h"
#include "PageEditors.h"
#include "PageTestBase.h"
#include "RealInput.h"
#include "TempDir.h"
#include "UiEvents.h"

#include <gtest/gtest.h>
#include <wx/radiobut.h>
#include <wx/scrolwin.h>

#include <filesystem>

namespace fs = std::filesystem;

namespace {

// The window's least size, the sizes between at which pages were seen to
// fail, and a common laptop's screen.
const wxSize kLeastSize(1000, 640);
const wxSize kSizes[] = {kLeastSize, wxSize(1102, 702), wxSize(1000, 800), wxSize(1366, 768)};
const wxSize kLaptopSize(1366, 768);

// The program's three languages; each brand may start in any of them.
const char* const kLanguages[] = {"1252", "936", "950"};

wxString SizeName(const wxSize& size) { return wxString::Format("%dx%d", size.x, size.y); }

// The views of an example's pages.
class ViewsTest : public testsupport::PageTestBase {
 protected:
  void SetUp() override {
    StartBuiltProgram(testsupport::kBrandFlag, {});  // the linked libraries register the pages
  }

  // A copy of the brand's example `name` (the walk's edits never reach the
  // install), opened by WithExample; false when the brand has none.
  bool UseExample(const char* name) {
    example = name;
    const fs::path examples = platform::ToFsPath(g_App.installFolder) / "Example";
    for (const auto& entry : fs::recursive_directory_iterator(examples)) {
      if (entry.path().stem() != name || entry.path().extension() != testsupport::kProjectExtension) continue;
      const fs::path folder = platform::ToFsPath(work.File(name));
      fs::create_directories(folder);
      fs::copy_file(entry.path(), folder / entry.path().filename());
      project = platform::FromFsPath(folder / entry.path().filename());
    }
    return !project.empty();
  }

  // Runs body on the main window with the example open.
  void WithExample(const std::function<void()>& body) {
    RunMainWindow(
        [&] {
          ASSERT_EQ(dialog->OpenProjectFile(project), 2) << recorder.Texts();
          testsupport::PumpEvents();
          body();
          dialog->SwitchLanguage("1252");
          g_DocManage.Modified = 0;
        },
        ExpressionLibrary::kBuilt);
  }

  // What a view of the page (the page itself, or an editor on it) shows the
  // user is whole: nothing over anything, nothing out of sight; as it opens,
  // each panel that scrolls shows its top.
  void ExpectWhole(wxWindow* view, const wxString& where, bool opening) {
    SCOPED_TRACE(where.utf8_string());
    EXPECT_EQ(testsupport::HiddenControls(view), "");
    if (opening) EXPECT_EQ(testsupport::ScrolledFromTheStart(view), "");
  }

  // At the least size and the laptop's, a screenshot of the window.
  void Screenshot(const wxSize& size, const wxString& view, const wxString& language) {
    if (size != kLeastSize && size != kLaptopSize) return;
    testsupport::SaveWindowScreenshot(
        dialog, wxString::Format("view_%s_%s_%s_%s.png", example, view, SizeName(size), language));
  }

  // The page at each size in each language, with each of its editors opened
  // and, where it scrolls, scrolled down as a user reads on, so that it
  // opens again from there.
  void VisitPage(wxWindow* page, const wxString& variant = wxString()) {
    const wxString name = COlvantaDlg::PageClassName(page) + variant;
    bool first = true;
    for (const wxSize& size : kSizes) {
      ASSERT_TRUE(testsupport::RealResize(dialog, size));
      for (const char* language : kLanguages) {
        dialog->SwitchLanguage(language);
        testsupport::PumpEvents();
        const wxString where = wxString::Format("%s at %s in %s", name, SizeName(size), language);
        ExpectWhole(page, where, first);
        first = false;
        Screenshot(size, name, language);
        ASSERT_NO_FATAL_FAILURE(testsupport::OpenEachEditor(page, [&](wxWindow* editor) {
          const wxString editorName = wxString::Format("editor%d", editor->GetId());
          ExpectWhole(page, where + ", " + editorName + " open", true);
          Screenshot(size, name + "_" + editorName, language);
          ScrollDown(editor);
        }));
      }
    }
  }

  // The wheel turned over the background of an editor that scrolls.
  static void ScrollDown(wxWindow* editor) {
    if (!dynamic_cast<wxScrollHelperBase*>(editor)) return;
    ASSERT_TRUE(testsupport::RealWheel(editor, wxPoint(2, editor->GetClientSize().y / 2), -10));
    testsupport::PumpEvents();
  }

  testsupport::TempDir work;
  testsupport::CMessageRecorder recorder;
  wxString example;
  wxString project;
};

// Each example stands for its development mode.
class EveryViewTest : public ViewsTest, public testing::WithParamInterface<const char*> {
 protected:
  void SetUp() override {
    ViewsTest::SetUp();
    if (!UseExample(GetParam())) GTEST_SKIP() << "the brand has no example " << GetParam();
  }
};

TEST_P(EveryViewTest, EveryPageAndEditorOfTheFlowIsWholeAtEverySize) {
  WithExample([&] {
    testsupport::CFlowWalker walker(*dialog, recorder);
    ASSERT_NO_FATAL_FAILURE(walker.WalkTo(kKeyConfigId, [&](wxWindow* page) { VisitPage(page); }));
  });
}

INSTANTIATE_TEST_SUITE_P(Modes, EveryViewTest,
                         testing::Values("NEC_TV_Remote", "Custom_Protocol_Remote", "LCD_Simple_Remote",
                                         "LCD_Standard_Remote"));

// The carrier page's other arrangement: Manchester bits (the half-bit time
// and the bit order) and a lead code of Manchester data.
TEST_F(ViewsTest, TheCarrierPageWithManchesterBitsIsWholeAtEverySize) {
  ASSERT_TRUE(UseExample("Custom_Protocol_Remote"));
  WithExample([&] {
    auto* page = dynamic_cast<CModulationParam*>(dialog->GetCurrentPage());
    ASSERT_TRUE(page) << "the example opens on its carrier page";
    Choose(static_cast<wxRadioButton*>(page->FindWindow(modulation::kManchesterRadioId)));
    Choose(static_cast<wxRadioButton*>(page->FindWindow(modulation::kBootManchesterRadioId)));
    ASSERT_TRUE(page->FindWindow(modulation::kHalfBitEditId)->IsShown());
    ASSERT_TRUE(page->FindWindow(modulation::kBootContentEditId)->IsShown());
    VisitPage(page, "_Manchester");
  });
}

}  // namespace
