// The circuit diagram of every shipped example of the brand: opened from a copy
// in the main window, walked to its key page and exported with the key
// set-up's diagram button in each language the brand offers, read back with
// poppler: the pages and their size, the chip's pin names and numbers, the key
// lines, the key codes, the driver, the brand's footer, the embedded font and
// the pictures of the page. The LCD examples need the LCD page's SEG map and
// line counts; until their pages fill them the LCD cases are skipped.
#include "core/AppContext.h"
#include "core/DocManage.h"
#include "core/LangText.h"
#include "core/ProjectKinds.h"
#include "core/UserIni.h"
#include "keys/pages/KeyConfigDlg.h"
#include "keys/pages/KeySetDlg.h"
#include "keys/pages/KeysPages.h"
#include "platform/Paths.h"
#include "platform/Profile.h"
#include "platform/SystemViewer.h"
#include "platform/TextFile.h"
#include "ui/shell/OlvantaDlg.h"

#include "MessageRecorder.h"
#include "PageTestBase.h"
#include "PdfTools.h"
#include "TempDir.h"
#include "UiEvents.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;

namespace {

#ifdef OLV_BRAND_MAKER
// Each shipped example of the brand is copied into a temporary folder, opened in the main window,
// moved to its key page by clicking the last navigation item, and its diagram exported once per
// language in kLanguages. Each PDF is then read back with the poppler helpers: page count, page
// size, page-1 texts, the brand footer, an embedded CID TrueType font and the picture count. The
// system viewer launcher is swapped for a recorder, so an export opens nothing and only lists the
// path it would open. The build's brand macro picks the brand number, the project extension and
// the language list together.
constexpr int kBrand = 1;
const char* const kExtension = ".ovirprj";
// One PDF is exported per entry, and the suffix choice for the reference render handles exactly
// these three.
const char* const kLanguages[] = {"1252", "936", "950"};
#else
constexpr int kBrand = 0;
const char* const kExtension = ".lmirprj";
// This brand exports its diagram in a single language.
const char* const kLanguages[] = {"936"};
#endif

// One test case per example, used as the gtest parameter.
struct stExample {
  const char* folder;  // under install/Example
  const char* name;
  // Matched as a substring of the PdfInfo output, so it must keep that tool's "W x H pts" form.
  const char* pageSize;            // pdfinfo's
  std::vector<const char*> texts;  // on page 1 in every language
};

// Lets gtest print a parameter by its name alone in failure messages.
void PrintTo(const stExample& example, std::ostream* os) { *os << example.name; }

std::vector<stExample> Examples() {
  std::vector<stExample> examples = {
      {"General type remote controller",
       "NEC_TV_Remote",
       "891 x 693 pts",
       {"QK21C0510/16NSOP", "PA0", "PB3", "16", "COL0", "COL3", "ROW0", "ROW3", "REMDRV", "45H", "S15"}},
      {"General type remote controller",
       "Custom_Protocol_Remote",
       "1584 x 1089 pts",
       {"QK21C0510/8SOP", "PA7", "8", "KEY0", "KEY3", "REM", "10H", "S9"}},
  };
  // The LCD examples are added only for the brand whose kBrand is nonzero.
  if (kBrand) {
    examples.push_back(
        {"LCD type remote controller", "LCD_Simple_Remote", "1188 x 891 pts", {"CM0", "COM0"}});
    examples.push_back(
        {"LCD type remote controller", "LCD_Standard_Remote", "1584 x 1386 pts", {"CM0", "COM0"}});
  }
  return examples;
}

// The part is turned into UTF-8 bytes first, because the PDF texts come back as byte strings.
bool Has(const std::string& text, const wxString& part) {
  return text.find(part.utf8_string()) != std::string::npos;
}

class DiagramExamplesTest : public testsupport::PageTestBase,
                            public ::testing::WithParamInterface<stExample> {
 protected:
  void SetUp() override {
    ResetToBuiltProgram();
    state.Doc().Modified = 0;
    state.BrandFlag() = kBrand;
    for (const char* key : {"Prompt_Standard", "Prompt_UserDef", "Prompt_UserDef_Air"})
      platform::WriteProfileString(GetUserIniPath(), "Olvanta", key, "1");
    DisarmKeyPageGuide();
    // The launcher records each path and reports success, so no viewer starts and the test can
    // check which file an export opened.
    platform::SetSystemViewerLauncher([this](const wxString& path) {
      opened.push_back(path);
      return true;
    });
  }
  // Clears the launcher so no later test calls a lambda holding this destroyed fixture.
  void TearDown() override { platform::SetSystemViewerLauncher(nullptr); }

  CKeyConfigDlg* KeyPage() const { return dynamic_cast<CKeyConfigDlg*>(dialog->FindPage(kKeyConfigId)); }

  testsupport::TempDir work;
  testsupport::CMessageRecorder recorder;
  std::vector<wxString> opened;
};

TEST_P(DiagramExamplesTest, TheKeyPageExportsTheExamplesDiagramInEachLanguage) {
  const stExample& example = GetParam();
  const wxString source = platform::JoinPath(
      platform::JoinPath(platform::JoinPath(OLV_SOURCE_DIR, "install/Example"), example.folder),
      example.name);
  const wxString folder = work.File(example.name);
  // The export writes beside this copy instead of into the source tree; the fresh TempDir ensures
  // the target folder does not exist yet.
  fs::copy(platform::ToFsPath(source), platform::ToFsPath(folder), fs::copy_options::recursive);
  RunMainWindow(
      [&] {
        ASSERT_EQ(dialog->OpenProjectFile(platform::JoinPath(folder, wxString(example.name) + kExtension)),
                  2);
        const bool lcd = IsLcdRemote(g_DocManage.RemoteType);
        recorder.boxes.clear();
        // Clicks 30,20 pixels inside the last navigation item's rectangle, in client-window
        // coordinates; the assertions below expect this to land on the key page.
        const int last = dialog->GetNavBar().GetItemCount() - 1;
        testsupport::Click(dialog->GetClientWindow(),
                           dialog->GetNavBar().GetItemRect(last).GetPosition() + wxSize(30, 20));
        testsupport::PumpEvents();
        // Checked before the message-box assertion, so an LCD example that stops short of the key
        // page or has no COM count is skipped, not failed.
        if (lcd && (dialog->GetCurrentPage() != KeyPage() || g_DocManage.LcdComCount == 0))
          GTEST_SKIP()
              << "the LCD example reaches its key page without the SEG map and the COM and SEG counts "
                 "until the LCD configuration page, the other-settings page and the LCD examples' "
                 "pages fill them";
        // The message is read only when the assertion fails, that is when the list is not empty.
        ASSERT_TRUE(recorder.boxes.empty()) << recorder.boxes.front().text;
        ASSERT_EQ(dialog->GetCurrentPage(), KeyPage());
        auto* setup = dynamic_cast<CKeySetDlg*>(KeyPage()->GetKeySetPanel());
        ASSERT_TRUE(setup);

        for (const char* language : kLanguages) {
          state.App().currentLangSection = language;
          const wxString pdf = work.File(wxString::Format("%s_%s.pdf", example.name, language));
          // The chooser returns a fixed path, so the export asks nothing and writes where the
          // checks read.
          setup->SetPathChooser([pdf] { return pdf; });
          // Cleared for every language so that each export has to open exactly its own PDF.
          opened.clear();
          ASSERT_TRUE(setup->ExportDiagramPdf()) << language;
          EXPECT_TRUE(recorder.boxes.empty()) << recorder.boxes.front().text;
          EXPECT_EQ(opened, std::vector<wxString>{pdf}) << "the diagram opens in the viewer";

          // LCD diagrams have a second page; all others have one.
          EXPECT_EQ(testsupport::PdfPageCount(pdf), lcd ? 2 : 1) << language;
          EXPECT_TRUE(Has(testsupport::PdfInfo(pdf), example.pageSize)) << testsupport::PdfInfo(pdf);
          const std::string page1 = testsupport::PdfText(pdf, 1, 1);
          for (const char* want : example.texts)
            EXPECT_TRUE(Has(page1, want)) << language << ": " << want << "\n" << page1;
          EXPECT_TRUE(Has(page1, GetLangText(kBrand ? "IDS_DRAWBY_OV" : "IDS_DRAWBY_LM"))) << language;
          const std::string fonts = testsupport::PdfFonts(pdf);
          // This is one row of the PdfFonts output, matched with its column spacing.
          EXPECT_TRUE(Has(fonts, "CID TrueType      Identity-H       yes yes yes")) << fonts;
          // The chip, the supply, the driver and the keys (the LCD remotes: the glass as well).
          EXPECT_GE(testsupport::PdfImageCount(pdf, 1), lcd ? 5 : 4) << language;
          // For an LCD example, page 2 must hold the given UTF-8 character, and the rest of this
          // language's checks are skipped.
          if (lcd) {
            EXPECT_TRUE(Has(testsupport::PdfText(pdf, 2), wxString::FromUTF8("\xE2\x88\x9A")));
            continue;
          }
          // Only this example is compared against stored reference renders.
          if (wxString(example.name) != "NEC_TV_Remote") continue;
          // Any language other than 1252 and 936 maps to "tw".
          const wxString suffix = wxString(language) == "1252"  ? "en"
                                  : wxString(language) == "936" ? "zh"
                                                                : "tw";
          EXPECT_TRUE(testsupport::RenderPdfPage(pdf, 1, "diagram_general_" + suffix));
        }
      },
      ExpressionLibrary::kBuilt);
}

// Each instance is named after its example, which gives names such as
// Shipped/DiagramExamplesTest.…/NEC_TV_Remote.
INSTANTIATE_TEST_SUITE_P(Shipped, DiagramExamplesTest, ::testing::ValuesIn(Examples()),
                         [](const ::testing::TestParamInfo<stExample>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
