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
#include "platform/TextFile.h"
#include "protocol/pages/ProtocolPages.h"
#include "ui/pages/NewPrjPage.h"
#include "ui/shell/OlvantaDlg.h"
#include "ui/shell/ShellCommands.h"
#include "BuildBrand.h"
#include "MessageRecorder.h"
#include "PageTestBase.h"
#include "TempDir.h"
#include "UiEvents.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/choice.h>

#include <filesystem>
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
// each refused in one message, or opened with one notice of what was cut (or
// none when nothing was).
TEST_F(ProjectOpeningTest, ADamagedProjectIsNamedWithItsFaultInOneMessage) {
  const wxString otherChip = testsupport::ByBrand<const char*>("QK21C0510", "QK21A0510");
  const struct {
    const char* file;
    const char* key;  // of the refusal; null: the project opens, with the cut notice of args
    std::vector<wxString> args;
  } cases[] = {
      {"empty", "IDS_PROJECT_NO_SECTION", {}},
      {"bom-only", "IDS_PROJECT_NO_SECTION", {}},
      {"no-project-section", "IDS_PROJECT_NO_SECTION", {}},
      {"mcu-empty", "IDS_PROJECT_NO_MCU", {}},
      {"mcu-other-brand", "IDS_NOSUPPORT_MCU", {otherChip}},
      {"standard-protocol-nope", "IDS_PROJECT_UNKNOWN_PROTOCOL", {"NOPE"}},
      {"standard-duty-abc", "IDS_PROJECT_UNKNOWN_DUTY", {"abc", "NEC", "1/3, 1/4"}},
      {"standard-duty-1-9", "IDS_PROJECT_UNKNOWN_DUTY", {"1/9", "NEC", "1/3, 1/4"}},
      {"custom-const1-bits-abc", nullptr, {"[Custom] CONST1_BITS"}},
      {"custom-carrier-abc-manchester-5", nullptr, {"[Custom] IR_CarrierFreq, [Custom] IR_Manchester"}},
      {"flipped", nullptr, {"[KeyConfig] Keypad"}},
      // As a new project saves it before a send format is chosen: opens without a word.
      {"format-type-unchosen", nullptr, {}},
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
        recorder.boxes.clear();
        g_DocManage.Modified = 0;  // nothing to save before the next one
        dialog->OpenProjectCommand(path);
        testsupport::PumpEvents();
        EXPECT_EQ(g_DocManage.GetProjectFilePath(), c.key ? wxString() : path);
        if (!c.key && c.args.empty()) {
          EXPECT_TRUE(recorder.boxes.empty()) << recorder.Texts();
          EXPECT_EQ(g_DocManage.Modified, 0);
          continue;
        }
        const wxString expected =
            c.key ? Message(c.key, path, c.args) : Message("IDS_VALUES_CUT", path, c.args);
        EXPECT_EQ(recorder.boxes.size(), 1u) << recorder.Texts();
        if (!recorder.boxes.empty()) {
          EXPECT_EQ(recorder.boxes[0].text, expected);
        }
      }
    }
    dialog->SwitchLanguage("1252");
  });
}

}  // namespace
