// Opening projects in the main window, as a user does: a project the program
// made itself (every development mode and chip of the new-project dialog)
// reopens without a word and unmodified; a damaged project
// (tests/fixtures/damaged) is refused with one message in the user's language
// naming the file and what is wrong, or opens with one notice naming the
// values it could not take.
#include "aircon/pages/AirconPages.h"
#include "core/DocManage.h"
#include "core/LangText.h"
#include "keys/pages/KeysPages.h"
#include "lcd/pages/LcdPages.h"
#include "platform/Format.h"
#include "platform/Paths.h"
#include "platform/Profile.h"
#include "platform/TextFile.h"
#include "protocol/pages/ProtocolPages.h"
#include "protocol/pages/StandardModePage.h"
#include "ui/pages/ExamplePage.h"
#include "ui/pages/RecentProjects.h"
#include "ui/pages/TDSHistoryDlg.h"
#include "ui/pages/NewPrjPage.h"
#include "ui/shell/OlvantaDlg.h"
#include "ui/shell/ShellCommands.h"
#include "BuildBrand.h"
#include "FlowWalker.h"
#include "MessageRecorder.h"
#include "PageTestBase.h"
#include "TempDir.h"
#include "UiEvents.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/choice.h>
#include <wx/textctrl.h>

#include <filesystem>
#include <regex>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

using testsupport::kBrandFlag;
using testsupport::kProjectExtension;

// The message of a language text with its arguments, the file's path first.
wxString Message(const char* key, const wxString& path, std::vector<wxString> args = {}) {
  std::vector<platform::FormatArg> all{platform::FormatArg(path)};
  for (const wxString& arg : args) all.emplace_back(arg);
  return platform::FormatChecked(GetLangText(key), all);
}

class ProjectOpeningTest : public testsupport::PageTestBase {
 protected:
  void SetUp() override {
    StartInstalledProgram(kBrandFlag, {RegisterProtocolPages, RegisterKeysPages,
                                       [] { RegisterAirconPages(g_DocManage); }, RegisterLcdPages});
  }

  // The development modes and, of each, the MCUs the new-project dialog offers.
  struct stOffered {
    int mode;
    std::vector<wxString> mcus;
  };
  std::vector<stOffered> OfferedInNewProjectDialog() {
    std::vector<stOffered> offered;
    wxTheApp->CallAfter([&] {
      CNewPrjPage* page = nullptr;
      for (wxWindow* window : wxTopLevelWindows)
        if (auto* found = dynamic_cast<CNewPrjPage*>(window)) page = found;
      if (!page) return;
      for (unsigned mode = 0; mode < page->GetModeList()->GetCount(); ++mode) {
        Pick(page->GetModeList(), static_cast<int>(mode));
        stOffered kind{static_cast<int>(mode), {}};
        for (unsigned mcu = 0; mcu < page->GetMcuList()->GetCount(); ++mcu)
          kind.mcus.push_back(page->GetMcuList()->GetString(mcu));
        offered.push_back(kind);
      }
      page->EndModal(wxID_CANCEL);
    });
    MenuCommand(ID_NEW_PROJECT);
    return offered;
  }

  wxString Folder(const std::string& name) {
    const wxString folder = work.File(name);
    fs::create_directories(fs::path(folder.utf8_string()));
    return folder;
  }

  testsupport::TempDir work;
  testsupport::CMessageRecorder recorder;
};

TEST_F(ProjectOpeningTest, ANewProjectOfEachModeAndChipReopensWithoutANoticeAndUnmodified) {
  RunMainWindow([&] {
    const std::vector<stOffered> offered = OfferedInNewProjectDialog();
    ASSERT_EQ(offered.size(), testsupport::kMakerBrand ? 4u : 2u);
    for (const stOffered& kind : offered) {
      ASSERT_FALSE(kind.mcus.empty());
      for (const wxString& mcu : kind.mcus) {
        const std::string name = "Mode" + std::to_string(kind.mode) + "_" + mcu.utf8_string();
        SCOPED_TRACE(name);
        recorder.boxes.clear();
        bool finished = false;
        const std::string chip = mcu.utf8_string();
        // The project's own folder is there already: the dialog asks nothing of it.
        const wxString parent = Folder("new");
        Folder("new/" + name);
        wxTheApp->CallAfter([&] {
          finished = FillNewProjectDialog({name, parent, kind.mode, chip.c_str()});
        });
        MenuCommand(ID_NEW_PROJECT);
        ASSERT_TRUE(finished);
        const wxString path = g_DocManage.GetProjectFilePath();
        ASSERT_FALSE(path.empty());
        EXPECT_TRUE(recorder.boxes.empty()) << "creating: " << recorder.Texts();
        recorder.boxes.clear();
        dialog->OpenProjectCommand(path);
        testsupport::PumpEvents();
        EXPECT_EQ(g_DocManage.GetProjectFilePath(), path);
        EXPECT_TRUE(recorder.boxes.empty()) << "reopening: " << recorder.Texts();
        EXPECT_EQ(g_DocManage.Modified, 0);
      }
    }
  });
}

// The general remotes' damaged projects of the brand (tests/fixtures/damaged):
// each refused in one message, which leaves the project open before as it
// was, or opened with one message naming what it could not take as it stands
// (or none when nothing was).
TEST_F(ProjectOpeningTest, ADamagedProjectIsNamedWithItsFaultInOneMessage) {
  const wxString otherChip = testsupport::ByBrand<const char*>("QK21C0510", "QK21A0510");
  const wxString chip = testsupport::ByBrand<const char*>("QK21A0510", "QK21C0510");
  const struct {
    const char* file;
    bool opens;
    const char* key;  // of the message; null: the project opens without one
    std::vector<wxString> args;
  } cases[] = {
      {"empty", false, "IDS_PROJECT_NO_SECTION", {}},
      {"bom-only", false, "IDS_PROJECT_NO_SECTION", {}},
      {"no-project-section", false, "IDS_PROJECT_NO_SECTION", {}},
      {"mcu-empty", false, "IDS_PROJECT_NO_MCU", {}},
      {"mcu-other-brand", false, "IDS_NOSUPPORT_MCU", {otherChip}},
      {"standard-protocol-nope", false, "IDS_PROJECT_UNKNOWN_PROTOCOL", {"NOPE"}},
      {"standard-duty-abc", false, "IDS_PROJECT_UNKNOWN_DUTY", {"abc", "NEC", "1/3, 1/4"}},
      {"standard-duty-1-9", false, "IDS_PROJECT_UNKNOWN_DUTY", {"1/9", "NEC", "1/3, 1/4"}},
      // One message naming both stored packages, none of which the chip has.
      {"package-not-of-chip",
       false,
       "IDS_PROJECT_UNKNOWN_PACKAGE",
       {"[KeyConfig] Package=20SSOP, [Project] Package=20SSOP", chip, "8SOP, 16NSOP"}},
      {"custom-const1-bits-abc", true, "IDS_VALUES_CUT", {"[Custom] CONST1_BITS"}},
      {"custom-carrier-abc-manchester-5",
       true,
       "IDS_VALUES_CUT",
       {"[Custom] IR_CarrierFreq, [Custom] IR_Manchester"}},
      {"flipped", true, "IDS_VALUES_CUT", {"[KeyConfig] Keypad"}},
      // As a new project saves it before a send format is chosen: opens without a word.
      {"format-type-unchosen", true, nullptr, {}},
      // The [KeyConfig] package serves; the damaged [Project] one is named.
      {"project-package-damaged", true, "IDS_VALUES_CUT", {"[Project] Package"}},
      // Key pins beside a keypad size they do not match: the keypad is not
      // sized, and the project opens.
      {"key-col-count-5",
       true,
       "IDS_KEY_CNT_NO_MATH",
       {"[KeyConfig] IOColCount=5, [KeyConfig] IORowCount=4"}},
      {"key-col-count-99999",
       true,
       "IDS_KEY_CNT_NO_MATH",
       {"[KeyConfig] IOColCount=99999, [KeyConfig] IORowCount=4"}},
      // A carrier no protocol has, which the firmware would divide by.
      {"standard-freq-huge", true, "IDS_VALUES_CUT", {"[Standard] sFreq"}},
      // A key code that is no number, a key name longer than a key's record.
      {"key-code-zzzzz", true, "IDS_VALUES_CUT", {"[KeyConfig] Item0"}},
      {"key-name-1200", true, "IDS_VALUES_CUT", {"[KeyConfig] Item1"}},
  };
  RunMainWindow([&] {
    for (const char* language : {"1252", "936"}) {
      dialog->SwitchLanguage(language);
      for (const auto& c : cases) {
        SCOPED_TRACE(std::string(language) + " " + c.file);
        const std::string name = std::string(c.file) + kProjectExtension;
        const fs::path folder = fs::path(work.File(language).utf8_string()) / c.file;
        fs::create_directories(folder);
        fs::copy_file(fs::path(OLV_SOURCE_DIR) / "tests/fixtures/damaged" / name, folder / name,
                      fs::copy_options::overwrite_existing);
        const wxString path = platform::FromFsPath(folder / name);
        const wxString before = g_DocManage.GetProjectFilePath();
        recorder.boxes.clear();
        g_DocManage.Modified = 0;  // nothing to save before the next one
        dialog->OpenProjectCommand(path);
        testsupport::PumpEvents();
        EXPECT_EQ(g_DocManage.GetProjectFilePath(), c.opens ? path : before);
        if (!c.key) {
          EXPECT_TRUE(recorder.boxes.empty()) << recorder.Texts();
          EXPECT_EQ(g_DocManage.Modified, 0);
          continue;
        }
        EXPECT_EQ(recorder.boxes.size(), 1u) << recorder.Texts();
        if (!recorder.boxes.empty()) {
          EXPECT_EQ(recorder.boxes[0].text, Message(c.key, path, c.args));
        }
      }
    }
    dialog->SwitchLanguage("1252");
  });
}

// What the damaged values gave way to is what the project holds: the carrier
// no protocol has is the protocol's on the page, in the include file its Next
// writes for the firmware and in the file a save writes; the damaged key
// code, name and package are saved as the project now holds them.
TEST_F(ProjectOpeningTest, TheValuesADamagedProjectCouldNotTakeAreSavedAsThePagesHoldThem) {
  RunMainWindow(
      [&] {
        const auto open = [&](const char* file) {
          const std::string name = std::string(file) + kProjectExtension;
          const fs::path folder = fs::path(work.File("saved").utf8_string()) / file;
          fs::create_directories(folder);
          fs::copy_file(fs::path(OLV_SOURCE_DIR) / "tests/fixtures/damaged" / name, folder / name,
                        fs::copy_options::overwrite_existing);
          const wxString path = platform::FromFsPath(folder / name);
          g_DocManage.Modified = 0;
          dialog->OpenProjectCommand(path);
          testsupport::PumpEvents();
          EXPECT_EQ(g_DocManage.GetProjectFilePath(), path);
          return path;
        };

        const wxString freq = open("standard-freq-huge");
        auto* page = dynamic_cast<CStandardModePage*>(dialog->FindPage(kStandardModePageId));
        ASSERT_TRUE(page);
        EXPECT_EQ(page->GetFrequencyBox()->GetValue(), "38");
        EXPECT_EQ(g_DocManage.Carrier, 38);
        testsupport::CFlowWalker walker(*dialog, recorder);
        ASSERT_NO_FATAL_FAILURE(walker.Next());
        const wxString include = platform::JoinPath(g_DocManage.TempFolder, "IR_Standard.inc");
        const std::string bytes = testsupport::ReadBytes(include);
        const std::regex carrier("#define +IR_FQC +38\r?\n");
        EXPECT_TRUE(std::regex_search(bytes, carrier)) << bytes;
        ASSERT_TRUE(dialog->SaveProject());
        EXPECT_EQ(platform::ReadProfileValue(freq, "Standard", "sFreq"), "38");

        const wxString code = open("key-code-zzzzz");
        ASSERT_TRUE(dialog->SaveProject());
        EXPECT_TRUE(platform::ReadProfileValue(code, "KeyConfig", "Item0").StartsWith("0x0-Power,"))
            << platform::ReadProfileValue(code, "KeyConfig", "Item0");

        const wxString name = open("key-name-1200");
        ASSERT_TRUE(dialog->SaveProject());
        const wxString item = platform::ReadProfileValue(name, "KeyConfig", "Item1", 1 << 16);
        wxString longName;
        for (int i = 0; i < 240; ++i) longName += "Input";
        EXPECT_EQ(item, "0x9-Back,0x16-" + longName.Left(999));

        const wxString package = open("project-package-damaged");
        ASSERT_TRUE(dialog->SaveProject());
        EXPECT_EQ(platform::ReadProfileValue(package, "Project", "Package"), "16NSOP");
      },
      ExpressionLibrary::kBuilt);
}

// A project the recent projects' list looks into as the start page lists it
// is not opened: what is damaged in it is told when it is opened, and not
// when another project is made or opened.
TEST_F(ProjectOpeningTest, ADamagedRecentProjectIsToldWhenItIsOpenedNotWhenAnotherIsMadeOrOpened) {
  RunMainWindow([&] {
    const auto copy = [&](const char* name) {
      const wxString folder = Folder(std::string("recent/") + name);
      CopyGeneralRemoteExample("NEC_TV_Remote", folder);
      return platform::JoinPath(folder, wxString("NEC_TV_Remote") + kProjectExtension);
    };
    const auto utf16 = [](const char* text) {
      return platform::EncodeText(text, platform::TextEncoding::Utf16LE).substr(2);
    };
    // A key name holding half a surrogate pair, which no text holds.
    const wxString damaged = copy("damaged");
    std::string bytes = testsupport::ReadBytes(damaged);
    const std::size_t power = bytes.find(utf16("Power"));
    ASSERT_NE(power, std::string::npos);
    bytes.replace(power, utf16("Power").size(), utf16("Pow") + std::string("\x00\xD8", 2) + utf16("r"));
    testsupport::WriteBytes(damaged, bytes);
    platform::ForgetCachedProfile(damaged);
    const wxString whole = copy("whole");

    auto* recent = static_cast<CExamplePage*>(dialog->FindPage(kExamplePageId))->GetRecentList();
    recent->AddEntry("Damaged", damaged, true);
    ASSERT_TRUE(recent->SaveHistory());
    recent->LoadHistory();
    ASSERT_FALSE(recent->GetLines().empty());
    ASSERT_EQ(recent->GetLines().front(), MakeEntryLine("Damaged", damaged));

    // A new project made then is told nothing of it.
    const wxString parent = Folder("recent/new");
    Folder("recent/new/Fresh");
    recorder.boxes.clear();
    bool made = false;
    wxTheApp->CallAfter([&] { made = FillNewProjectDialog({"Fresh", parent, 0}); });
    MenuCommand(ID_NEW_PROJECT);
    ASSERT_TRUE(made);
    testsupport::PumpEvents();
    EXPECT_TRUE(recorder.boxes.empty()) << recorder.Texts();

    recorder.boxes.clear();
    g_DocManage.Modified = 0;
    dialog->OpenProjectCommand(whole);
    testsupport::PumpEvents();
    EXPECT_EQ(g_DocManage.GetProjectFilePath(), whole);
    EXPECT_TRUE(recorder.boxes.empty()) << recorder.Texts();

    g_DocManage.Modified = 0;
    dialog->OpenProjectCommand(damaged);
    testsupport::PumpEvents();
    EXPECT_EQ(g_DocManage.GetProjectFilePath(), damaged);
    ASSERT_EQ(recorder.boxes.size(), 1u) << recorder.Texts();
    EXPECT_EQ(recorder.boxes[0].text, Message("IDS_VALUES_CUT", damaged, {"[KeyConfig] Item0"}));
  });
}

}  // namespace
