// The global-selection strip and the new-project dialog: their lists, the
// question before a change, and what a failure leaves of the open project.
#include "PagesFixture.h"

#include "core/ChipDefinition.h"
#include "core/DocSections.h"
#include "core/FileHelpers.h"
#include "core/UserIni.h"
#include "ui/pages/NewPrjPage.h"
#include "ui/shell/ShellMessages.h"
#include "HostFrame.h"

#include <wx/filename.h>
#include <wx/textctrl.h>

namespace fs = std::filesystem;

namespace {

// Returning the whole string array lets a test look a chip up with Index, which gives wxNOT_FOUND
// when the list lacks it, or compare the list with an expected array in one check.
wxArrayString Items(wxChoice* choice) { return choice->GetStrings(); }

// Adds to PagesTest a way to open a copy of an example project; project keeps the path of the
// copied project file so tests can check the document still points at it afterwards.
class SelectionTest : public PagesTest {
 protected:
  // The maker's main window with its example copied into a folder of its own
  // and opened; body runs inside the window's modal loop.
  void WithExample(const std::function<void()>& body, const char* name = "NEC_TV_Remote") {
    // The example is read from the source tree's install folder and copied whole into the test's
    // work folder, so edits, saves and resets in a test never touch the shipped example.
    const wxString source =
        platform::JoinPath(platform::JoinPath(platform::JoinPath(OLV_SOURCE_DIR, "install/Example"),
                                              "General type remote controller"),
                           name);
    const wxString folder = work.File(name);
    fs::copy(fs::path(source.utf8_string()), fs::path(folder.utf8_string()), fs::copy_options::recursive);
    // The project file inside the copy is named after its folder, e.g. NEC_TV_Remote.ovirprj for
    // the default example.
    project = platform::JoinPath(folder, wxString(name) + ".ovirprj");
    // Brand 1 gives the strip four development modes; brand 0 offers only two, as the new-project
    // test shows.
    RunBrandWindow(1, [&] {
      ASSERT_EQ(dialog->OpenProjectFile(project), 2);
      // Boxes raised while opening are dropped, so the counts checked in body cover only what body
      // itself caused.
      recorder.boxes.clear();
      body();
    });
  }

  wxString project;
};

// The page is registered before the window is built so that a page of the standard flow exists and
// the strip is shown above it.
TEST_F(SelectionTest, StripShowsTheOpenProjectsChoices) {
  // A page of the standard flow, so that the strip is shown above it.
  RegisterShellPage(kStandardModePageId,
                    [](wxWindow* parent) { return new CSubBaseDlg(kStandardModePageId, parent); });
  WithExample([&] {
    // Clearing the registration with nullptr once inside the loop keeps the override to this
    // window's build.
    RegisterShellPage(kStandardModePageId, nullptr);
    CGlobalSelDlg* strip = GlobalSel();
    ASSERT_TRUE(strip);
    EXPECT_TRUE(dialog->IsStripVisible());
    EXPECT_TRUE(strip->IsShown());
    EXPECT_EQ(strip->GetModeList()->GetCount(), 4u);
    // Row 0 is the example's mode; the example's RemoteType is 0, as the later tests check.
    EXPECT_EQ(strip->GetModeList()->GetSelection(), 0);
    EXPECT_EQ(strip->GetMcuList()->GetStringSelection(), "QK21A0510");
    EXPECT_EQ(strip->GetPackageList()->GetStringSelection(), "16NSOP");
    // QK21C0510 is the only chip brand 0 offers, so its absence shows the list follows brand 1.
    EXPECT_EQ(Items(strip->GetMcuList()).Index("QK21C0510"), wxNOT_FOUND);
    testsupport::SaveWindowScreenshot(dialog, "global_selection.png");
  });
}

TEST_F(SelectionTest, CancelledModeChangeLeavesTheProjectAndTheRow) {
  WithExample([&] {
    WriteSectionField(state.Doc(), &ModulationSection::frequency, "38");
    // The queued Cancel answers the question raised by picking another mode; everything written
    // before, including the frequency, must survive it.
    recorder.answers = {platform::kIdCancel};
    Pick(GlobalSel()->GetModeList(), 2);
    ASSERT_EQ(recorder.boxes.size(), 1u);
    EXPECT_EQ(GlobalSel()->GetModeList()->GetSelection(), 0);
    EXPECT_EQ(g_DocManage.RemoteType, 0);
    EXPECT_EQ(ReadSection<ModulationSection>(g_DocManage).frequency, "38");

    // The row that is already the project's asks nothing.
    Pick(GlobalSel()->GetModeList(), 0);
    // The count stays at one: re-picking the current row raises no new question.
    EXPECT_EQ(recorder.boxes.size(), 1u);
  });
}

TEST_F(SelectionTest, ModeChangeTakesTheNewRemoteTypesChipAndResets) {
  WithExample([&] {
    WriteSectionField(state.Doc(), &ModulationSection::frequency, "38");
    // No answer is queued here, yet the change goes through: the document takes the new remote and
    // protocol types and its sections are reset, so the frequency written above is emptied.
    Pick(GlobalSel()->GetModeList(), 2);
    EXPECT_EQ(recorder.boxes.size(), 1u);  // the question only
    EXPECT_EQ(g_DocManage.RemoteType, 1);
    EXPECT_EQ(g_DocManage.ProtocolType, 2);
    EXPECT_EQ(g_DocManage.McuName, "QK37A0660");  // the document's chip is not an LCD chip: the first
    // The package follows whatever the strip selected for the new chip rather than a fixed name.
    EXPECT_EQ(g_DocManage.PackageName, GlobalSel()->GetPackageList()->GetStringSelection());
    EXPECT_EQ(ReadSection<ModulationSection>(g_DocManage).frequency, "");
    EXPECT_EQ(g_DocManage.ProjectFilePath, project);
    // The confirmed change is unsaved: the title says so and closing asks.
    EXPECT_EQ(g_DocManage.Modified, 1);
    EXPECT_TRUE(dialog->GetTitle().EndsWith("*"));
    // Cancelling the close question must leave the window open and still in its modal loop; that
    // question is the second box.
    recorder.answers = {platform::kIdCancel};
    dialog->Close();
    ASSERT_EQ(recorder.boxes.size(), 2u);
    EXPECT_TRUE(dialog->IsShown());
    EXPECT_TRUE(dialog->IsModal());
  });
}

// A chip that cannot load leaves the project as it was.
TEST_F(SelectionTest, ModeChangeToAMissingChipResetsNothing) {
  // A copy of the install is needed because chip files are deleted from it; removing every .afg
  // under the two LCD kinds' IC folders leaves mode row 3 without a chip to load.
  const fs::path install = fs::path(work.File("install").utf8_string());
  fs::copy(fs::path(OLV_SOURCE_DIR) / "install", install, fs::copy_options::recursive);
  for (const char* kind : {"LCD_Simple", "LCD_Standard"}) {
    for (const auto& entry : fs::directory_iterator(install / "RemoteControlSetting" / kind / "IC")) {
      if (entry.path().extension() == ".afg") fs::remove(entry.path());
    }
  }
  // Pointing the install paths at the copy must happen before the window is built, so the window
  // and the strip read the copy.
  UseInstall(wxString::FromUTF8(install.string()));
  WithExample([&] {
    WriteSectionField(state.Doc(), &ModulationSection::frequency, "38");
    Pick(GlobalSel()->GetModeList(), 3);
    // Two boxes: the question before the change, then the missing-file message that aborts it
    // before anything is reset.
    ASSERT_EQ(recorder.boxes.size(), 2u);
    EXPECT_TRUE(recorder.boxes[1].text.StartsWith("Missing file: ")) << recorder.boxes[1].text;
    EXPECT_EQ(g_DocManage.RemoteType, 0);
    EXPECT_EQ(g_DocManage.McuName, "QK21A0510");
    EXPECT_EQ(ReadSection<ModulationSection>(g_DocManage).frequency, "38");
    EXPECT_EQ(GlobalSel()->GetModeList()->GetSelection(), 0);
    EXPECT_EQ(GlobalSel()->GetMcuList()->GetStringSelection(), "QK21A0510");
  });
}

TEST_F(SelectionTest, McuChangeTakesTheChipsDefaultPackage) {
  WithExample([&] {
    CGlobalSelDlg* strip = GlobalSel();
    // Picking by name keeps the test independent of the order of the chip list.
    Pick(strip->GetMcuList(), Items(strip->GetMcuList()).Index("QK52A140"));
    EXPECT_EQ(g_DocManage.McuName, "QK52A140");
    // The package follows the chip's default, and the loaded chip info is switched to the new chip
    // as well.
    EXPECT_EQ(g_DocManage.PackageName, "48 LQFP");
    EXPECT_EQ(strip->GetPackageList()->GetStringSelection(), "48 LQFP");
    ASSERT_TRUE(g_CurChipInfo);
    EXPECT_EQ(g_CurChipInfo->name, "QK52A140");
    EXPECT_EQ(g_DocManage.Modified, 1);
    EXPECT_TRUE(dialog->GetTitle().EndsWith("*"));
  });
}

// A page that refuses a package keeps the document's package.
class CRefusingKeyPage : public CSubBaseDlg {
 public:
  // Registered as the key page, it answers the strip's package question: it records the offered
  // text and sets the result to 1 to accept or 0 to refuse.
  explicit CRefusingKeyPage(wxWindow* parent) : CSubBaseDlg(kKeyConfigId, parent) {
    Bind(WM_GLOBAL_SEL_TEXT, [this](CShellMessageEvent& event) {
      offered = event.GetString();
      event.SetResult(accept ? 1 : 0);
    });
  }
  wxString offered;
  bool accept = false;
};

TEST_F(SelectionTest, PackageChangeAsksTheKeyPageFirst) {
  RegisterShellPage(kKeyConfigId,
                    [](wxWindow* parent) -> CSubBaseDlg* { return new CRefusingKeyPage(parent); });
  WithExample([&] {
    RegisterShellPage(kKeyConfigId, nullptr);
    auto* keys = dynamic_cast<CRefusingKeyPage*>(dialog->FindPage(kKeyConfigId));
    ASSERT_TRUE(keys);
    wxChoice* packages = GlobalSel()->GetPackageList();
    // With accept false the pick is refused, so the document keeps 16NSOP and the list falls back
    // to it.
    Pick(packages, packages->FindString("8SOP"));
    EXPECT_EQ(keys->offered, "8SOP");
    EXPECT_EQ(g_DocManage.PackageName, "16NSOP");
    EXPECT_EQ(packages->GetStringSelection(), "16NSOP");

    // Once the page accepts, the same pick reaches the document and marks it unsaved.
    keys->accept = true;
    Pick(packages, packages->FindString("8SOP"));
    EXPECT_EQ(g_DocManage.PackageName, "8SOP");
    EXPECT_EQ(g_DocManage.Modified, 1);
    EXPECT_TRUE(dialog->GetTitle().EndsWith("*"));
  });
}

// The strip shows and changes the document it was handed, not the program's.
TEST_F(SelectionTest, StripWorksOnTheDocumentItIsHanded) {
  state.BrandFlag() = 1;
  // A bare host frame stands in for the main window; the strip gets a local document rather than
  // the program's.
  testsupport::HostFrame host(wxSize(1200, 80));
  CDocManage doc;
  doc.ProjectName = "Hall";
  doc.RemoteType = kRemoteGeneral;
  doc.ProtocolType = kProtocolStandard;
  doc.McuName = "QK21A0510";
  doc.PackageName = "16NSOP";
  auto* strip = new CGlobalSelDlg(host.Page(), doc);
  // LoadSelection fills the lists from the handed document; its row 0 matches the document's
  // general remote type.
  ASSERT_TRUE(strip->LoadSelection(0));
  EXPECT_EQ(strip->GetMcuList()->GetStringSelection(), "QK21A0510");
  EXPECT_EQ(strip->GetPackageList()->GetStringSelection(), "16NSOP");

  Pick(strip->GetPackageList(), strip->GetPackageList()->FindString("8SOP"));
  EXPECT_EQ(doc.PackageName, "8SOP");
  EXPECT_EQ(doc.Modified, 1);
  Pick(strip->GetMcuList(), Items(strip->GetMcuList()).Index("QK52A140"));
  EXPECT_EQ(doc.McuName, "QK52A140");
  EXPECT_EQ(doc.PackageName, "48 LQFP");
  // SetUp emptied the program's document and cleared Modified, so these values prove nothing
  // leaked into it.
  EXPECT_EQ(g_DocManage.McuName, "");
  EXPECT_EQ(g_DocManage.PackageName, "");
  EXPECT_EQ(g_DocManage.Modified, 0);
}

// --- The new-project dialog.

TEST_F(SelectionTest, NewProjectListsFollowTheBrandAndTheMode) {
  state.BrandFlag() = 0;
  {
    CNewPrjPage page(nullptr, g_DocManage);
    EXPECT_EQ(page.GetModeList()->GetCount(), 2u);
    EXPECT_EQ(Items(page.GetMcuList()), wxArrayString(1, "QK21C0510"));
    EXPECT_EQ(page.GetLocationEdit()->GetValue(), GetDefaultProjectRoot());
  }
  state.BrandFlag() = 1;
  CNewPrjPage page(nullptr, g_DocManage);
  EXPECT_EQ(page.GetModeList()->GetCount(), 4u);
  EXPECT_EQ(Items(page.GetMcuList()).Index("QK21C0510"), wxNOT_FOUND);
  Pick(page.GetModeList(), 3);
  // Row 3 selects item value 0x0202 and its first chip.
  EXPECT_EQ(page.GetChosenItemValue(), 0x0202);
  EXPECT_EQ(page.GetChosenMcu(), "QK37A0660");
  EXPECT_EQ(page.GetChosenPackage(), page.GetPackageList()->GetStringSelection());
  Pick(page.GetMcuList(), Items(page.GetMcuList()).Index("QK52A150"));
  EXPECT_EQ(page.GetChosenPackage(), "48 LQFP");  // the chip's default package

  testsupport::TypeText(page.GetNameEdit(), "Kept");
  const wxString settings = GetUserIniPath();
  // The user folder written to the settings file is what Reset reads back as the location.
  platform::WriteProfileString(settings, "Olvanta", "Folder", work.Path());
  Press(page.GetClientWindow()->FindWindow(CNewPrjPage::kResetId));
  // Reset returns mode, chip and package to the first choices, takes the location from the
  // settings, keeps the typed name and asks nothing.
  EXPECT_EQ(page.GetChosenItemValue(), 0x0100);
  EXPECT_EQ(page.GetChosenMcu(), "QK21A0510");
  EXPECT_EQ(page.GetChosenPackage(), "8SOP");
  EXPECT_EQ(page.GetLocationEdit()->GetValue(), work.Path());
  EXPECT_EQ(page.GetNameEdit()->GetValue(), "Kept");
  EXPECT_TRUE(recorder.boxes.empty());
}

// Finish creates the project in the document the dialog was handed.
TEST_F(SelectionTest, FinishCreatesTheProjectInTheHandedDocument) {
  state.BrandFlag() = 1;
  CDocManage doc;
  CNewPrjPage page(nullptr, doc);
  Pick(page.GetModeList(), 0);
  page.GetNameEdit()->ChangeValue("Porch");
  page.GetLocationEdit()->ChangeValue(work.Path());
  Press(page.GetClientWindow()->FindWindow(CNewPrjPage::kFinishId));
  // The one box is the question before the folder is made; no answer is queued, yet the project
  // file is written into work.
  EXPECT_EQ(recorder.boxes.size(), 1u);  // the question before the project folder is made
  EXPECT_EQ(doc.ProjectName, "Porch");
  EXPECT_EQ(doc.McuName, page.GetChosenMcu());
  EXPECT_TRUE(wxFileExists(doc.ProjectFilePath)) << doc.ProjectFilePath;
  EXPECT_EQ(g_DocManage.ProjectName, "");
  EXPECT_EQ(g_DocManage.McuName, "");
}

// A refused Finish leaves the open project as it was.
TEST_F(SelectionTest, FailedFinishLeavesTheOpenProject) {
  WithExample([&] {
    const wxString folder = g_DocManage.ProjectFolder;
    // The dialog edits the very document the open window shows, so a failed Finish must not touch
    // it.
    CNewPrjPage page(dialog, g_DocManage);
    Pick(page.GetModeList(), 2);
    page.GetLocationEdit()->ChangeValue(work.File("new"));

    struct {
      const char* name;
      std::deque<int> answers;
    } const attempts[] = {{"", {}}, {"bad|name", {}}, {"Good", {platform::kIdCancel}}};
    for (const auto& attempt : attempts) {
      page.GetNameEdit()->ChangeValue(attempt.name);
      recorder.answers = attempt.answers;
      Press(page.GetClientWindow()->FindWindow(CNewPrjPage::kFinishId));
      EXPECT_EQ(g_DocManage.ProjectName, "NEC_TV_Remote") << attempt.name;
      EXPECT_EQ(g_DocManage.ProjectFolder, folder);
      EXPECT_EQ(g_DocManage.ProjectFilePath, project);
      EXPECT_EQ(g_DocManage.RemoteType, 0);
      EXPECT_EQ(g_DocManage.McuName, "QK21A0510");
    }
    // Three boxes across the three attempts, and the chosen folder is never created.
    EXPECT_EQ(recorder.boxes.size(), 3u);
    EXPECT_FALSE(wxFileName::DirExists(work.File("new")));
  });
}

}  // namespace
