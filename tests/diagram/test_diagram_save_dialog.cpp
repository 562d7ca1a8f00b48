// The circuit diagram's save dialog as a user meets it: on an example's key
// page the key set-up's diagram button opens the toolkit's file dialog, titled
// as the button, offering the project's name and "Diagram.pdf" (or its
// language's word for the diagram) in the project's folder with the PDF
// filter in the user's language (each language the brand offers);
// Enter saves the diagram there and it opens in the viewer.
#include "core/AppContext.h"
#include "core/DocManage.h"
#include "core/LangText.h"
#include "core/UserIni.h"
#include "keys/pages/KeyConfigDlg.h"
#include "keys/pages/KeySetDlg.h"
#include "platform/Paths.h"
#include "platform/Profile.h"
#include "platform/SystemViewer.h"
#include "platform/TextFile.h"
#include "ui/shell/OlvantaDlg.h"

#include "BuildBrand.h"
#include "DiagramPageTest.h"
#include "DialogAnswerer.h"
#include "MessageRecorder.h"
#include "PageTestBase.h"
#include "RealInput.h"
#include "ShownFileDialog.h"
#include "TempDir.h"
#include "UiEvents.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/uiaction.h>

#include <cstdlib>
#include <filesystem>
#include <map>

#ifdef __WXGTK__
#include <gtk/gtk.h>
#endif

namespace fs = std::filesystem;

namespace {

using testsupport::kBrandFlag;
using testsupport::kProjectExtension;

constexpr const char* kProject = "NEC_TV_Remote";

#ifdef __WXGTK__
// The toolkit's file dialog keeps its own settings (GSettings); the test's
// display has no session bus for them, so they stay in memory. Set before
// the toolkit starts.
[[maybe_unused]] const bool kSettingsInMemory = setenv("GSETTINGS_BACKEND", "memory", 1) == 0;
#endif

#ifdef __WXGTK__
bool SaveShownDialog(wxFileDialog* dialog, const wxString& name) {
  GdkRectangle frame{};
  gdk_window_get_frame_extents(gtk_widget_get_window(dialog->m_widget), &frame);
  return !testsupport::SaveScreenAreaScreenshot(wxRect(frame.x, frame.y, frame.width, frame.height), name)
              .empty();
}

// The keyboard goes to the new dialog, as a window manager would send it (the
// test's display has none).
void GiveKeyboard(wxFileDialog* dialog) {
  gdk_window_focus(gtk_widget_get_window(dialog->m_widget), GDK_CURRENT_TIME);
}
#else
bool SaveShownDialog(wxFileDialog* dialog, const wxString& name) {
  return !testsupport::SaveWindowScreenshot(dialog, name).empty();
}

void GiveKeyboard(wxFileDialog* dialog) { dialog->Raise(); }
#endif

// Once the program's file dialog is on the screen: notes what it shows, saves
// a screenshot and presses Enter in it, as a user taking the offered name.
class CSaveDialogUser {
 public:
  explicit CSaveDialogUser(const wxString& screenshot)
      : m_screenshot(screenshot), m_answerer([this](wxDialog* dialog) {
          if (auto* files = dynamic_cast<wxFileDialog*>(dialog))
            wxTheApp->CallAfter([this, files] { TakeOfferedName(files); });
        }) {}

  testsupport::stShownFileDialog shown;

 private:
  void TakeOfferedName(wxFileDialog* dialog) {
    if (!testsupport::WaitUntilMapped(dialog)) return;
    shown = testsupport::ReadShownFileDialog(dialog);
    EXPECT_TRUE(SaveShownDialog(dialog, m_screenshot));
    GiveKeyboard(dialog);
    if (!testsupport::WaitUntilKeyboardReaches(dialog)) return;
    wxUIActionSimulator().Char(WXK_RETURN);
  }

  wxString m_screenshot;
  testsupport::CDialogAnswerer m_answerer;
};

class DiagramSaveDialogTest : public DiagramPageTest {
 protected:
  // Next on every page of the flow, as a user leaves it, up to the key page.
  void WalkToKeyPage() {
    using Walker = testsupport::CFlowWalker;
    ASSERT_NO_FATAL_FAILURE(Walker(*dialog, recorder, Walker::Messages::kAllowed).WalkTo(kKeyConfigId));
  }

  testsupport::TempDir work;
  testsupport::CMessageRecorder recorder;
};

TEST_F(DiagramSaveDialogTest, OffersTheProjectsDiagramInItsFolderInTheUsersLanguage) {
  const wxString source = platform::JoinPath(
      platform::JoinPath(OLV_SOURCE_DIR, "install/Example/General type remote controller"), kProject);
  const wxString folder = work.File(kProject);
  fs::copy(platform::ToFsPath(source), platform::ToFsPath(folder), fs::copy_options::recursive);
  RunMainWindow(
      [&] {
        ASSERT_EQ(dialog->OpenProjectFile(platform::JoinPath(folder, wxString(kProject) + kProjectExtension)),
                  2);
        WalkToKeyPage();
        if (HasFatalFailure()) return;
        auto* setup = dynamic_cast<CKeySetDlg*>(KeyPage()->GetKeySetPanel());
        ASSERT_TRUE(setup);
        // The file name offered in each language.
        const std::map<wxString, wxString> diagramWords = {{"1252", "Diagram.pdf"},
                                                           {"936", wxString::FromUTF8("电路图.pdf")},
                                                           {"950", wxString::FromUTF8("電路圖.pdf")}};

        for (const char* language : DiagramPageTest::kLanguages) {
          SCOPED_TRACE(language);
          const wxString offered = wxString(kProject) + diagramWords.at(language);
          const wxString pdf = platform::JoinPath(folder, offered);
          state.App().currentLangSection = language;
          if (wxFileExists(pdf)) wxRemoveFile(pdf);
          opened.clear();
          recorder.boxes.clear();
          CSaveDialogUser user(wxString::Format("diagram_save_dialog_%s.png", language));
          ASSERT_TRUE(testsupport::RealClick(setup->FindWindow(CKeySetDlg::kPreviewId)));
          testsupport::PumpUntil([&] { return !opened.empty() || !recorder.boxes.empty(); });

          ASSERT_TRUE(user.shown.shown) << "no file dialog came up";
          EXPECT_EQ(user.shown.title, GetLangText("IDS_DIAGRAM_PREVIEW"));
          EXPECT_EQ(user.shown.name, offered);
          EXPECT_TRUE(wxFileName::DirName(user.shown.folder).SameAs(wxFileName::DirName(folder)))
              << user.shown.folder;
          EXPECT_EQ(user.shown.filter, GetLangText("IDS_PDF_FILE_FILTER"));
          EXPECT_TRUE(recorder.boxes.empty()) << recorder.boxes.front().text;
          EXPECT_EQ(opened, std::vector<wxString>{pdf}) << "Enter saves the offered file and opens it";
          EXPECT_TRUE(wxFileExists(pdf));
        }
        // The filter names the file kind in the user's language; "PDF" itself stays.
        state.App().currentLangSection = "936";
        EXPECT_NE(GetLangText("IDS_PDF_FILE_FILTER"), "PDF file (*.pdf)");
      },
      ExpressionLibrary::kBuilt);
}

}  // namespace
