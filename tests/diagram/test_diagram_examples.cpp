// The circuit diagram of every shipped example of the brand: opened from a copy
// in the main window, walked to its key page and exported with the key
// set-up's diagram button in each language the brand offers, read back with
// poppler: the pages and their size, the chip's pin names and numbers, the key
// lines, the key codes, the driver, the brand's footer, the embedded font and
// the pictures of the page; and read back as drawn (DiagramReadBack.h), beside
// the next export: every pin where the example wires it, nothing off the page,
// across a divider or on top of another text. The LCD examples need the LCD
// page's SEG map and line counts; until their pages fill them the LCD cases
// are skipped.
#include "core/AppContext.h"
#include "core/ChipDefinition.h"
#include "core/DocManage.h"
#include "core/DocSections.h"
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

#include "BuildBrand.h"
#include "DiagramPageTest.h"
#include "DiagramProjects.h"
#include "DiagramReadBack.h"
#include "MessageRecorder.h"
#include "PageTestBase.h"
#include "PdfTools.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <future>
#include <iterator>

namespace fs = std::filesystem;

namespace {

using testsupport::kBrandFlag;
using testsupport::kProjectExtension;

struct stExample {
  const char* folder;  // under install/Example
  const char* name;
  const char* code;  // the first key's code as the diagram prints it (general remotes)
};

void PrintTo(const stExample& example, std::ostream* os) { *os << example.name; }

std::vector<stExample> Examples() {
  std::vector<stExample> examples = {{"General type remote controller", "NEC_TV_Remote", "45H"},
                                     {"General type remote controller", "Custom_Protocol_Remote", "10H"}};
  if (kBrandFlag) {
    examples.push_back({"LCD type remote controller", "LCD_Simple_Remote", nullptr});
    examples.push_back({"LCD type remote controller", "LCD_Standard_Remote", nullptr});
  }
  return examples;
}

// What page 1 shows of the open project: the chip's caption and first pin, the driver, the key
// lines' first labels and the first switch (when the project has key lines), the first key's code.
std::vector<wxString> ExpectedTexts(const stExample& example) {
  const CDocManage& doc = g_DocManage;
  std::vector<wxString> texts = {doc.GetMcuName() + "/" + doc.GetPackageName(), "PA0",
                                 doc.RemDrv == 1 ? "REMDRV" : "REM"};
  const bool keyLines = !ReadSection<KeysSection>(doc).keyPins.Trim().Trim(false).empty();
  for (const char* label : !keyLines         ? std::vector<const char*>{}
                           : doc.Keypad == 1 ? std::vector<const char*>{"S0", "COL0", "ROW0"}
                                             : std::vector<const char*>{"S0", "KEY0"})
    texts.push_back(label);
  if (example.code) texts.push_back(example.code);
  if (IsLcdRemote(doc.RemoteType)) texts.push_back("CM0");
  return texts;
}

// pdfinfo's page size of the remote's layout.
const char* ExpectedPageSize() {
  const CDocManage& doc = g_DocManage;
  if (doc.RemoteType == kRemoteLcdSimple) return "1188 x 891 pts";
  if (doc.RemoteType == kRemoteLcdStandard) return "1584 x 1386 pts";
  return doc.Keypad == 1 ? "891 x 693 pts" : "1584 x 1089 pts";
}

bool Has(const std::string& text, const wxString& part) {
  return text.find(part.utf8_string()) != std::string::npos;
}

class DiagramExamplesTest : public DiagramPageTest, public ::testing::WithParamInterface<stExample> {
 protected:
  testsupport::TempDir work;
  testsupport::CMessageRecorder recorder;
};

TEST_P(DiagramExamplesTest, TheKeyPageExportsTheExamplesDiagramInEachLanguage) {
  const stExample& example = GetParam();
  const wxString source = platform::JoinPath(
      platform::JoinPath(platform::JoinPath(OLV_SOURCE_DIR, "install/Example"), example.folder),
      example.name);
  const wxString folder = work.File(example.name);
  fs::copy(platform::ToFsPath(source), platform::ToFsPath(folder), fs::copy_options::recursive);
  RunMainWindow(
      [&] {
        ASSERT_EQ(
            dialog->OpenProjectFile(platform::JoinPath(folder, wxString(example.name) + kProjectExtension)),
            2);
        const bool lcd = IsLcdRemote(g_DocManage.RemoteType);
        // Next on every page of the flow, as a user leaves it, up to the key page.
        recorder.boxes.clear();
        testsupport::CFlowWalker(*dialog, recorder).WalkTowards(kKeyConfigId);
        if (lcd && (dialog->GetCurrentPage() != KeyPage() || g_DocManage.LcdComCount == 0))
          GTEST_SKIP()
              << "the LCD example reaches its key page without the SEG map and the COM and SEG counts "
                 "until the LCD configuration page, the other-settings page and the LCD examples' "
                 "pages fill them (stopped on "
              << COlvantaDlg::PageClassName(dialog->GetCurrentPage()) << " with " << g_DocManage.LcdComCount
              << " COM lines; " << (recorder.boxes.empty() ? wxString() : recorder.boxes.front().text) << ")";
        ASSERT_TRUE(recorder.boxes.empty()) << recorder.boxes.front().text;
        ASSERT_EQ(dialog->GetCurrentPage(), KeyPage());
        auto* setup = dynamic_cast<CKeySetDlg*>(KeyPage()->GetKeySetPanel());
        ASSERT_TRUE(setup);
        const CPackage* package =
            g_CurChipInfo ? g_CurChipInfo->FindPackage(g_DocManage.GetPackageName()) : nullptr;
        ASSERT_TRUE(package);
        std::vector<std::pair<std::string, std::future<std::vector<std::string>>>> reads;

        for (const char* language : DiagramPageTest::kLanguages) {
          state.App().currentLangSection = language;
          // The labels as the language names them (the backlight's).
          const testsupport::stChipExpectation chip =
              testsupport::ExpectedChip(*package, diagramprojects::WiringOf(setup->DiagramInput()));
          const wxString pdf = work.File(wxString::Format("%s_%s.pdf", example.name, language));
          setup->SetPathChooser([pdf] { return pdf; });
          opened.clear();
          ASSERT_TRUE(setup->ExportDiagramPdf()) << language;
          reads.emplace_back(language, std::async(std::launch::async, testsupport::DiagramProblems,
                                                  pdf.ToStdString(), chip));
          EXPECT_TRUE(recorder.boxes.empty()) << recorder.boxes.front().text;
          EXPECT_EQ(opened, std::vector<wxString>{pdf}) << "the diagram opens in the viewer";

          if (lcd)
            EXPECT_GE(testsupport::PdfPageCount(pdf), 2) << language << ": the key table from page 2";
          else
            EXPECT_EQ(testsupport::PdfPageCount(pdf), 1) << language;
          EXPECT_TRUE(Has(testsupport::PdfInfo(pdf), ExpectedPageSize())) << testsupport::PdfInfo(pdf);
          const std::string page1 = testsupport::PdfText(pdf, 1, 1);
          for (const wxString& want : ExpectedTexts(example))
            EXPECT_TRUE(Has(page1, want)) << language << ": " << want << "\n" << page1;
          EXPECT_TRUE(Has(page1, GetLangText(kBrandFlag ? "IDS_DRAWBY_OV" : "IDS_DRAWBY_LM"))) << language;
          const std::string fonts = testsupport::PdfFonts(pdf);
          EXPECT_TRUE(Has(fonts, "CID TrueType      Identity-H       yes yes yes")) << fonts;
          // The chip, the supply, the driver and the keys (the LCD remotes: the glass as well).
          EXPECT_GE(testsupport::PdfImageCount(pdf, 1), lcd ? 5 : 4) << language;
          const wxString suffix = wxString(language) == "1252"  ? "en"
                                  : wxString(language) == "936" ? "zh"
                                                                : "tw";
          if (lcd) {
            // A check mark for each key function the key table lists.
            const stDiagramInput input = setup->DiagramInput();
            const std::vector<diagram::stKeyTableRow> rows =
                diagram::BuildKeyTableRows(input.keyRecords, input.hold, input.twoKeys);
            const bool marked = std::any_of(rows.begin(), rows.end(), [](const diagram::stKeyTableRow& row) {
              return std::find(std::begin(row.marks), std::end(row.marks), true) != std::end(row.marks);
            });
            EXPECT_EQ(Has(testsupport::PdfText(pdf, 2), wxString::FromUTF8("\xE2\x88\x9A")), marked);
            EXPECT_TRUE(testsupport::RenderPdfPage(
                pdf, 1, wxString("diagram_example_") + example.name + "_" + suffix));
          } else if (wxString(example.name) == "NEC_TV_Remote") {
            EXPECT_TRUE(testsupport::RenderPdfPage(pdf, 1, "diagram_example_NEC_TV_Remote_" + suffix));
          }
        }
        for (auto& [language, read] : reads) {
          const std::vector<std::string> problems = read.get();
          std::string text;
          for (const std::string& problem : problems) text += "\n  " + problem;
          EXPECT_TRUE(problems.empty()) << language << ":" << text;
        }
      },
      ExpressionLibrary::kBuilt);
}

INSTANTIATE_TEST_SUITE_P(Shipped, DiagramExamplesTest, ::testing::ValuesIn(Examples()),
                         [](const ::testing::TestParamInfo<stExample>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
