// What a Chinese-reading user reads on every page of each flow: the start and
// example pages, then each shipped example opened in the main window and
// walked with Next up to the key page; on every page, in each Chinese language of the brand, the texts shown
// (labels, buttons, group boxes, lists, grid headers, the wave previews'
// captions and labels, the frame blocks' names) hold no Latin-letter word but
// the names the program keeps in every language: pin, line, chip, package and
// protocol names, units and the few captions that stay as they are. What the
// project itself holds (its name, key names, typed values) is the user's and
// is not looked at. Each page is also shot in English, Simplified and
// Traditional Chinese into the artifacts folder.
#include "aircon/pages/AirconPages.h"
#include "core/DocManage.h"
#include "core/FuncRecords.h"
#include "core/LangText.h"
#include "core/UserIni.h"
#include "keys/pages/KeysPages.h"
#include "lcd/pages/LcdPages.h"
#include "platform/Paths.h"
#include "platform/Profile.h"
#include "platform/TextFile.h"
#include "protocol/DataFormatModel.h"
#include "protocol/StandardProtocol.h"
#include "protocol/gui/BlockLook.h"
#include "protocol/pages/DataFormat.h"
#include "protocol/pages/ProtocolPages.h"
#include "ui/WaveDraw.h"
#include "ui/pages/ExamplePage.h"
#include "ui/pages/HomePage.h"
#include "ui/shell/OlvantaDlg.h"
#include "controls/grid/GridCtrl.h"
#include "FlowWalker.h"
#include "InstalledChips.h"
#include "MessageRecorder.h"
#include "PageTestBase.h"
#include "ShippedExamples.h"
#include "TempDir.h"
#include "UiEvents.h"

#include <gtest/gtest.h>
#include <wx/checklst.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/listbox.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <filesystem>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

using testsupport::ShippedExamples;
using testsupport::stExampleFile;

// The standard protocols' names, as the install's definitions list them.
bool IsStandardProtocolName(const std::string& word) {
  static const std::set<std::string> kProtocols = [] {
    const wxString path =
        platform::JoinPath(testsupport::InstalledSettingsFolder(), "General/Protocols/Standard/setting.ini");
    std::set<std::string> names;
    for (const wxString& name : standard::CStandardDefinitions(path).ReadProtocolNames())
      names.insert(name.utf8_string());
    return names;
  }();
  return kProtocols.count(word) != 0;
}

// A word that stays Latin in every language: a name of a pin, line, chip,
// package or protocol, a unit, a number, or a caption the page keeps as it is.
bool IsKeptName(const std::string& word) {
  static const std::set<std::string> kNames = {
      // units
      "us", "ms", "kHz", "Hz", "MHz", "B", "V", "mA",
      // pins and lines
      "REM", "REMDRV", "VSS", "VDD", "VLCD", "COM", "SEG", "IO", "XT1", "XT2", "C1", "C2", "V1", "V2", "INT",
      // the modulation kinds and the AGC burst
      "PDM", "AGC",
      // the standard page's address suffix, the LCD remotes' connect code switch, the sub-oscillator's
      // label and its two clocks
      "H", "ON", "OFF", "Fsub", "LIRC", "LXT",
      // bit orders, the display and the program's own name
      "LSB", "MSB", "LCD", "Olvanta"};
  if (kNames.count(word) || IsStandardProtocolName(word)) return true;
  static const std::regex kPatterns(
      // numbers, hexadecimal values and numbers with their unit
      "(0[xX])?[0-9A-Fa-f]*[0-9][0-9A-Fa-f]*[Hh]?|[0-9.]+(us|ms|kHz|Hz|MHz|V|mA)"
      // pins and key lines
      "|(KEY|COL|ROW|IO|COM|SEG|TK|AD|P[A-Z]?)[0-9]+(_[0-9]+)?"
      // chip and package names
      "|[A-Z]{2}[0-9]{2}[A-Z][0-9]{3,4}[A-Z0-9]*|[0-9]*(SOP|SSOP|DIP|QFN|LQFP|TSSOP|SOT|MSOP)[0-9]*");
  return std::regex_match(word, kPatterns);
}

// Captions the pages keep whole in every language.
bool IsKeptCaption(const wxString& text) {
  static const std::set<wxString> kCaptions = {
      "ROW VSS", "AGC Burst", "Manchester", "Bit0:", "Bit1:", "KHz", "C-type", "R-type"};
  return kCaptions.count(text) != 0;
}

// The names the user gave the project's own functions (a language key names
// each of the program's).
std::set<wxString> UserFunctionNames() {
  std::set<wxString> names;
  for (const auto& [number, record] : g_FuncRecords.records) {
    if (!record.Name.StartsWith("IDS_") && GetLangText(record.Name) == record.Name) names.insert(record.Name);
  }
  return names;
}

// The Latin words of text that are not kept names, each followed by a blank.
std::string ForeignWords(const wxString& text) {
  if (IsKeptCaption(text)) return std::string();
  static const std::regex kWord("[A-Za-z0-9_~#]*[A-Za-z][A-Za-z0-9_]*");
  const std::string utf8 = text.utf8_string();
  std::string out;
  for (std::sregex_iterator it(utf8.begin(), utf8.end(), kWord), end; it != end; ++it) {
    std::string word = it->str();
    word.erase(0, word.find_first_not_of("~#"));
    if (!IsKeptName(word)) out += word + " ";
  }
  return out;
}

// The texts a page shows of its own (not the project's): labels, list items,
// grid headers, wave texts; each with where it stands.
void CollectShownTexts(wxWindow* window, std::vector<std::pair<std::string, wxString>>& texts) {
  for (wxWindow* child : window->GetChildren()) {
    if (!child->IsShown() || child->IsTopLevel()) continue;
    const std::string where =
        wxString(child->GetClassInfo()->GetClassName()).utf8_string() + " " + std::to_string(child->GetId());
    if (dynamic_cast<wxTextCtrl*>(child)) continue;  // what the user typed or the project holds
    if (auto* wave = dynamic_cast<CDrawWave*>(child)) {
      for (int n = -1; n < wave->GetSpanCount(); ++n) texts.emplace_back(where, wave->GetSpanText(n));
    } else if (auto* grid = dynamic_cast<CGridCtrl*>(child)) {
      for (int row = 0; row < grid->GetFixedRowCount(); ++row) {
        for (int col = 0; col < grid->GetColumnCount(); ++col)
          texts.emplace_back(where, grid->GetItemText(row, col));
      }
    } else if (auto* items = dynamic_cast<wxItemContainerImmutable*>(child)) {
      for (unsigned n = 0; n < items->GetCount(); ++n) texts.emplace_back(where, items->GetString(n));
    } else if (auto* control = dynamic_cast<wxControl*>(child)) {
      texts.emplace_back(where, control->GetLabelText());
    }
    CollectShownTexts(child, texts);
  }
}

// The names the data-format page draws in its blocks: the palette, the frames
// and the send process.
void CollectBlockNames(wxWindow* page, std::vector<std::pair<std::string, wxString>>& texts) {
  auto* dataFormat = dynamic_cast<CDataFormat*>(page);
  if (!dataFormat) return;
  olv::protocol::CDataFormatModel& model = dataFormat->Model();
  for (const auto* list : {&model.DataBlocks(), &model.FirstFrameBlocks(), &model.SecondFrameBlocks()}) {
    for (const auto& entry : *list) {
      if (entry && entry->block.IsVisible())
        texts.emplace_back("block", GetLangText(olv::protocol::BodyStyleOf(entry->block).text));
    }
  }
  const olv::protocol::CSendFormat& row = model.SendFormat();
  for (int i = 0; i < row.PlaceCount(); ++i) {
    if (row.Place(i).IsVisible())
      texts.emplace_back("send place", GetLangText(olv::protocol::BodyStyleOf(row.Place(i)).text));
  }
}

class ChineseTextsWalkTest : public testsupport::PageTestBase,
                             public ::testing::WithParamInterface<stExampleFile> {
 protected:
  void SetUp() override {
    ResetToInstalledProgram();
    state.Doc().Modified = 0;
    state.BrandFlag() = GetParam().brand;
    RegisterProtocolPages();
    RegisterAirconPages(g_DocManage);
    RegisterLcdPages();
    RegisterKeysPages();
    for (const char* key : {"Prompt_Standard", "Prompt_UserDef", "Prompt_UserDef_Air", "Prompt_AirDataFormat",
                            "Prompt_LCDConfig"})
      platform::WriteProfileString(GetUserIniPath(), "Olvanta", key, "1");
    DisarmKeyPageGuide();
  }

  wxString CopyExample() {
    const fs::path source(GetParam().path);
    const wxString folder = work.File("example");
    fs::copy(source.parent_path(), platform::ToFsPath(folder), fs::copy_options::recursive);
    return platform::JoinPath(folder, platform::FromFsPath(source.filename()));
  }

  // The brand's languages: the maker's three, the partner's Simplified Chinese.
  std::vector<const char*> Languages() const {
    if (GetParam().brand) return {"1252", "936", "950"};
    return {"936"};
  }

  testsupport::TempDir work;
  testsupport::CMessageRecorder recorder;
};

TEST_P(ChineseTextsWalkTest, EveryPageOfTheFlowShowsNoEnglishInChinese) {
  const wxString project = CopyExample();
  const std::string stem = testsupport::ExampleTestName({GetParam(), 0});
  int pageNumber = 0;
  // The page shown, in each language of the brand: shot, and in Chinese read.
  auto visit = [&](wxWindow* page) {
    ++pageNumber;
    for (const char* language : Languages()) {
      SCOPED_TRACE(language);
      dialog->SwitchLanguage(language);
      testsupport::PumpEvents();
      testsupport::SaveWindowScreenshot(dialog, wxString::Format("walk_%s_%d_%s_%s.png", stem, pageNumber,
                                                                 COlvantaDlg::PageClassName(page), language));
      if (wxString(language) == "1252") continue;
      std::vector<std::pair<std::string, wxString>> texts;
      CollectShownTexts(page, texts);
      CollectBlockNames(page, texts);
      std::ostringstream found;
      const std::set<wxString> userNames = UserFunctionNames();
      for (const auto& [where, text] : texts) {
        if (userNames.count(text)) continue;
        const std::string words = ForeignWords(text);
        if (!words.empty()) found << where << " \"" << text.utf8_string() << "\": " << words << "\n";
      }
      EXPECT_EQ(found.str(), "");
    }
    dialog->SwitchLanguage(Languages().front());
    testsupport::PumpEvents();
  };
  RunMainWindow(
      [&] {
        // The start page and the example page (whose lists name the example folders) first.
        ASSERT_NO_FATAL_FAILURE(visit(dialog->GetCurrentPage()));
        Press(dialog->GetCurrentPage()->FindWindow(CHomePage::kNextId));
        ASSERT_TRUE(dynamic_cast<CExamplePage*>(dialog->GetCurrentPage()));
        ASSERT_NO_FATAL_FAILURE(visit(dialog->GetCurrentPage()));
        ASSERT_EQ(dialog->OpenProjectFile(project), 2);
        ASSERT_NO_FATAL_FAILURE(
            testsupport::CFlowWalker(*dialog, recorder, testsupport::CFlowWalker::Messages::kAllowed)
                .WalkTo(kKeyConfigId, visit));
      },
      ExpressionLibrary::kBuilt);
}

INSTANTIATE_TEST_SUITE_P(Shipped, ChineseTextsWalkTest, ::testing::ValuesIn(ShippedExamples()),
                         testsupport::ExampleTestName);

}  // namespace
