// The start page, the example page with its lists and recent projects, and a
// new project made through the new-project dialog, in the main window.
#include "PagesFixture.h"

#include "core/LangText.h"
#include "core/UserIni.h"
#include "platform/TextFile.h"
#include "ui/PngButton.h"
#include "ui/pages/PagePicture.h"
#include "ui/pages/NewPrjPage.h"
#include "ui/pages/RecentProjects.h"
#include "RealInput.h"

#include <wx/dir.h>
#include <wx/filedlg.h>
#include <wx/modalhook.h>
#include <wx/textctrl.h>

namespace {

// The partner brand's start page is current and shows its logo, a translated Next label and a
// laid-out picture; Next moves to the example page, where the strip is hidden, the general list
// has two lines and the LCD list and its title are hidden.
TEST_F(PagesTest, ProgramStartsOnTheStartPageAndNextShowsTheExamples) {
  state.App().currentLangSection = "936";  // the partner brand starts in Simplified Chinese
  RunBrandWindow(0, [&] {
    auto* start = PageOf<CHomePage>(CHomePage::kTemplateId);
    ASSERT_TRUE(start);
    EXPECT_EQ(dialog->GetCurrentPage(), start);
    EXPECT_TRUE(start->IsShown());
    // Each brand shows one logo and hides the other; brand 1 swaps the pair.
    EXPECT_TRUE(start->FindWindow(CHomePage::kLumoraLogoId)->IsShown());
    EXPECT_FALSE(start->FindWindow(CHomePage::kTarvikLogoId)->IsShown());
    EXPECT_EQ(start->FindWindow(CHomePage::kNextId)->GetLabel(), wxString::FromUTF8("下一步"));
    EXPECT_GT(start->FindWindow(CHomePage::kPictureId)->GetSize().x, 100);
    // The picture decoded beside the UI thread is the resource's.
    EXPECT_EQ(static_cast<CPagePicture*>(start->FindWindow(CHomePage::kPictureId))->GetImage().GetSize(),
              wxSize(560, 300));
    testsupport::SaveWindowScreenshot(dialog, "start_page.png");

    ShowExamplePage();
    auto* examples = PageOf<CExamplePage>(CExamplePage::kTemplateId);
    ASSERT_TRUE(examples);
    EXPECT_EQ(dialog->GetCurrentPage(), examples);
    EXPECT_FALSE(start->IsShown());
    EXPECT_FALSE(dialog->IsStripVisible());
    EXPECT_EQ(examples->GetGeneralList()->GetLines().size(), 2u);
    EXPECT_FALSE(examples->GetLcdList()->IsShown());
    EXPECT_FALSE(examples->FindWindow(CExamplePage::kLcdTitleId)->IsShown());
    EXPECT_GT(examples->GetRecentList()->GetSize().y, 100);
    testsupport::SaveWindowScreenshot(dialog, "example_page.png");
    // gtest evaluates the streamed message only when the check fails, so front() is read only when
    // at least one box was recorded.
    EXPECT_TRUE(recorder.boxes.empty()) << BoxTexts().front();
  });
}

// Each dialog shown modally, recorded and answered with Cancel, unseen.
class CModalRecorder : public wxModalDialogHook {
 public:
  // The hook is active only while this object lives, so dialogs are intercepted just inside the
  // scope that declares it.
  CModalRecorder() { Register(); }
  ~CModalRecorder() override { Unregister(); }
  // Because a registered hook returns a value other than wxID_NONE, wxWidgets skips showing the
  // dialog and ShowModal returns wxID_CANCEL.
  int Enter(wxDialog* dialog) override {
    // The file dialog is tested first; any dialog that is neither a file dialog nor the
    // new-project dialog counts as "other".
    if (dynamic_cast<wxFileDialog*>(dialog))
      shown.push_back("open");
    else if (dynamic_cast<CNewPrjPage*>(dialog))
      shown.push_back("new");
    else
      shown.push_back("other");
    return wxID_CANCEL;
  }
  void Exit(wxDialog*) override {}
  std::vector<std::string> shown;
};

// The words beside the New and Open pictures act as the pictures do.
TEST_F(PagesTest, TheWordsNewAndOpenActAsTheirPictures) {
  RunBrandWindow(0, [&] {
    ShowExamplePage();
    auto* examples = PageOf<CExamplePage>(CExamplePage::kTemplateId);
    ASSERT_TRUE(examples && examples->IsShownOnScreen());
    CModalRecorder dialogs;
    // The expected lists grow because shown is never cleared: after New it holds {"new"}, and
    // after Open it holds {"new", "open"}.
    const std::pair<int, std::vector<std::string>> clicks[] = {{CExamplePage::kNewLabelId, {"new"}},
                                                               {CExamplePage::kOpenLabelId, {"new", "open"}}};
    for (const auto& [id, after] : clicks) {
      wxWindow* label = examples->FindWindow(id);
      ASSERT_TRUE(label && label->IsShownOnScreen());
      // The click lands 8 pixels into the label at mid-height, on the word rather than on the
      // picture.
      ASSERT_TRUE(testsupport::RealClick(label, wxPoint(8, label->GetSize().y / 2)));
      // Waits until this click has added its one dialog; the id names the failing label.
      EXPECT_TRUE(testsupport::PumpUntil([&] { return dialogs.shown.size() == after.size(); })) << id;
      EXPECT_EQ(dialogs.shown, after) << label->GetLabel();
    }
    // Cancelled dialogs leave the example page current.
    EXPECT_EQ(dialog->GetCurrentPage(), examples);
    EXPECT_TRUE(recorder.boxes.empty());
  });
}

TEST_F(PagesTest, MakerBrandShowsItsLogoAndBothExampleLists) {
  RunBrandWindow(1, [&] {
    auto* start = PageOf<CHomePage>(CHomePage::kTemplateId);
    EXPECT_TRUE(start->FindWindow(CHomePage::kTarvikLogoId)->IsShown());
    EXPECT_FALSE(start->FindWindow(CHomePage::kLumoraLogoId)->IsShown());
    ShowExamplePage();
    auto* examples = PageOf<CExamplePage>(CExamplePage::kTemplateId);
    // Brand 1 shows the LCD list with two examples.
    EXPECT_TRUE(examples->GetLcdList()->IsShown());
    EXPECT_EQ(examples->GetLcdList()->GetLines().size(), 2u);
    testsupport::SaveWindowScreenshot(dialog, "example_page_maker.png");
  });
}

TEST_F(PagesTest, CancelOnTheStartPageClosesTheMainWindow) {
  RunBrandWindow(0, [&] {
    // Cancel on the start page ends the main window and its modal loop.
    Press(PageOf<CHomePage>(CHomePage::kTemplateId)->FindWindow(CHomePage::kCancelId));
    EXPECT_FALSE(dialog->IsShown());
    EXPECT_FALSE(dialog->IsModal());
  });
}

// Clicking an example opens its folder; each project file of the brand there
// opens in the main window without a message and joins the recent projects.
TEST_F(PagesTest, EveryExampleOpensFromTheExamplePageWithoutAMessage) {
  for (int brand : {0, 1}) {
    SCOPED_TRACE(brand);
    RunBrandWindow(brand, [&] {
      ShowExamplePage();
      auto* examples = PageOf<CExamplePage>(CExamplePage::kTemplateId);
      std::vector<wxString> opened;
      // Clicked examples report their folder here instead of opening a viewer.
      CTDS_History_Dlg::SetFolderOpener([&opened](const wxString& folder) { opened.push_back(folder); });
      int projects = 0;
      for (CTDS_History_Dlg* list : {examples->GetGeneralList(), examples->GetLcdList()}) {
        // Brand 0's LCD list is hidden and contributes no examples.
        if (!list->IsShown()) continue;
        const std::vector<wxString> lines = list->GetLines();
        for (std::size_t i = 0; i < lines.size(); ++i) {
          opened.clear();
          ClickLine(list, static_cast<int>(i));
          // One click opens exactly one folder: the path that line shows.
          ASSERT_EQ(opened, std::vector<wxString>{PathOfLine(lines[i])});
          wxArrayString files;
          // wxDIR_FILES searches only the folder itself, so each example folder must hold exactly
          // one project of the brand's extension.
          wxDir::GetAllFiles(opened[0], &files, brand ? "*.ovirprj" : "*.lmirprj", wxDIR_FILES);
          ASSERT_EQ(files.size(), 1u) << opened[0];
          EXPECT_EQ(dialog->OpenProjectFile(files[0]), 2) << files[0];
          EXPECT_EQ(g_DocManage.ProjectFilePath, files[0]);
          // The project just opened moves to the top of the recent list.
          EXPECT_EQ(PathOfLine(examples->GetRecentList()->GetLines().front()), files[0]);
          ++projects;
        }
      }
      // Brand 0 counts its 2 general examples; brand 1 counts 2 general and 2 LCD examples, making
      // 4.
      EXPECT_EQ(projects, brand ? 4 : 2);
      EXPECT_TRUE(recorder.boxes.empty()) << BoxTexts().front();
    });
    // A fatal assertion only returns from the lambda, so this stops brand 1 from running after
    // brand 0 failed.
    if (HasFatalFailure()) return;
  }
}

// A recent entry whose file is gone is reported with its path, then removed from the list and from
// the saved settings.
TEST_F(PagesTest, MissingRecentProjectIsReportedAndLeavesTheSavedList) {
  RunBrandWindow(0, [&] {
    ShowExamplePage();
    auto* recent = PageOf<CExamplePage>(CExamplePage::kTemplateId)->GetRecentList();
    const wxString gone = work.File("Gone.lmirprj");
    recent->AddEntry("Gone", gone, true);
    // The entry is saved first so the settings file shows whether the click removed it.
    ASSERT_TRUE(recent->SaveHistory());
    ClickLine(recent, 0);
    ASSERT_EQ(recorder.boxes.size(), 1u);
    EXPECT_TRUE(recorder.boxes[0].text.Contains(gone));
    EXPECT_TRUE(recent->GetLines().empty());
    // The "?" default tells a missing key apart from one that was emptied.
    EXPECT_EQ(platform::ReadProfileString(GetUserIniPath(), "LMHistory1", "PathName", "?"), "");
  });
}

TEST_F(PagesTest, NewProjectIsWrittenListedAndReopensFromTheStartPage) {
  const wxString location = work.File("projects");
  // The project file sits in a folder named after the project: location/Hall Lamp/Hall
  // Lamp.ovirprj.
  const wxString file = platform::JoinPath(platform::JoinPath(location, "Hall Lamp"), "Hall Lamp.ovirprj");
  RunBrandWindow(1, [&] {
    ASSERT_NO_FATAL_FAILURE(CreateProjectWithNewProjectDialog("Hall Lamp", location, 1));
    auto* examples = PageOf<CExamplePage>(CExamplePage::kTemplateId);

    std::string bytes;
    ASSERT_TRUE(platform::ReadFileBytes(file, bytes));
    // The file starts with the UTF-16LE byte order mark, and the rest is decoded after those 2
    // bytes.
    ASSERT_EQ(bytes.substr(0, 2), std::string("\xFF\xFE", 2));
    const wxString text(bytes.data() + 2, wxMBConvUTF16LE(), bytes.size() - 2);
    // StartsWith lets further sections follow; each key line ends in CRLF.
    wxString expected = "[Project]\r\nName=Hall Lamp\r\nFolder=" + platform::JoinPath(location, "Hall Lamp") +
                        "\r\nMCU=QK21A0510\r\nPackage=8SOP\r\nRemoteType=0\r\nProtocolType=2\r\nVolt=0\r\n";
    EXPECT_TRUE(text.StartsWith(expected)) << text;
    // The new project heads the recent list.
    EXPECT_EQ(examples->GetRecentList()->GetLines().front(), MakeEntryLine("Hall Lamp", file));
    // The only question was whether to create the project's folder.
    ASSERT_EQ(recorder.boxes.size(), 1u);
  });
  // The reopening half runs only if the project was written.
  if (HasFatalFailure()) return;

  // The document is emptied so the values checked below can only come from reopening the file.
  state.Doc().Reset(true, false);
  state.Doc().ProjectName.clear();
  state.Doc().ProjectFilePath.clear();
  RunBrandWindow(1, [&] {
    ShowExamplePage();
    auto* recent = PageOf<CExamplePage>(CExamplePage::kTemplateId)->GetRecentList();
    ASSERT_EQ(recent->GetLines().size(), 1u);
    // Clicking the single recent line reopens the project from the start page.
    ClickLine(recent, 0);
    EXPECT_EQ(g_DocManage.ProjectFilePath, file);
    EXPECT_EQ(g_DocManage.ProjectName, "Hall Lamp");
    // ProtocolType 2 is read back from the file that was written above.
    EXPECT_EQ(g_DocManage.ProtocolType, 2);
    // Without the program's pages the file holds [Project] alone: it is named
    // as not whole, and opened with the defaults (the recorder's first answer).
    ASSERT_EQ(recorder.boxes.size(), 2u);
    EXPECT_TRUE(recorder.boxes[1].text.StartsWith(file + "\n")) << recorder.boxes[1].text;
    EXPECT_EQ(recorder.boxes[1].okLabel, GetLangText("S_OPEN_WITH_DEFAULTS"));
  });
}

}  // namespace
