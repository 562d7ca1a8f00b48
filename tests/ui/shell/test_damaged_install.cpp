// Install files the program cannot use, met as a user meets them: a copy of
// the install with one file damaged a case (the standard protocols'
// setting.ini, the NEC example's chip definition, the circuit diagram's
// Config.ini), then the NEC example opened, or its diagram exported from the
// key page. Each fault is told once, naming the file, the place in it and
// what is wrong; the project is not blamed, not opened from half a chip or
// half a protocol list, and no diagram is drawn without its labels.
#include "core/AppContext.h"
#include "core/ChipDefinition.h"
#include "core/DocManage.h"
#include "core/LangText.h"
#include "keys/pages/KeyConfigDlg.h"
#include "keys/pages/KeySetDlg.h"
#include "platform/Format.h"
#include "platform/Paths.h"
#include "platform/Profile.h"
#include "platform/SystemViewer.h"
#include "platform/TextFile.h"
#include "ui/shell/OlvantaDlg.h"
#include "BuildBrand.h"
#include "FlowWalker.h"
#include "MessageRecorder.h"
#include "PageTestBase.h"
#include "TempDir.h"
#include "UiEvents.h"
#include "WxStringPrint.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

using testsupport::kBrandFlag;
using testsupport::kProjectExtension;
using testsupport::ReadBytes;
using testsupport::WriteBytes;

constexpr const char* kProject = "NEC_TV_Remote";

// text with its first `from` (at or after `after`) replaced by `to`; unchanged
// (and the test failed) when there is none.
std::string ReplaceFirst(const std::string& text, const std::string& from, const std::string& to,
                         const std::string& after = std::string()) {
  const std::size_t start = text.find(after);
  const std::size_t at = start == std::string::npos ? start : text.find(from, start);
  EXPECT_NE(at, std::string::npos) << from;
  if (at == std::string::npos) return text;
  return text.substr(0, at) + to + text.substr(at + from.size());
}

enum class Action { kOpen, kDiagram };
enum class File { kStandardSetting, kChip, kConfig };

struct stCase {
  const char* what;
  File file;
  // The damaged bytes from the installed ones; package is the project's package element ("<Package
  // Name=...").
  std::function<std::string(const std::string& bytes, const std::string& package)> damage;
  Action action;
  std::vector<std::string> named;  // besides the file's path, in the message
};

std::string Utf16WithoutMark(const std::string& bytes) {
  return platform::EncodeText(wxString::FromUTF8(bytes.c_str()), platform::TextEncoding::Utf16LE).substr(2);
}

const stCase kCases[] = {
    {"a duty that is no carrier period",
     File::kStandardSetting,
     [](const std::string& b, const std::string&) {
       return ReplaceFirst(b, "Duty0=[1/3],3", "Duty0=[1/0],-5");
     },
     Action::kOpen,
     {"[p0] Duty0=[1/0],-5", "Duty0 must be a label in brackets, a comma and the carrier period"}},
    {"no first protocol",
     File::kStandardSetting,
     [](const std::string& b, const std::string&) { return ReplaceFirst(b, "[p0]", ""); },
     Action::kOpen,
     {"[p0] Name", "Name is missing."}},
    {"a carrier frequency that is no number",
     File::kStandardSetting,
     [](const std::string& b, const std::string&) { return ReplaceFirst(b, "Freq=38", "Freq=abc"); },
     Action::kOpen,
     {"[p0] Freq=abc", "Freq must be a whole number from 1 to 255."}},
    {"a side of pins past any package",
     File::kChip,
     [](const std::string& b, const std::string& package) {
       return ReplaceFirst(b, "TopSidePins=\"0\"", "TopSidePins=\"99999\"", package);
     },
     Action::kOpen,
     {"TopSidePins=\"99999\"", "TopSidePins must be a whole number from 0 to 64."}},
    {"a pin numbered below the first",
     File::kChip,
     [](const std::string& b, const std::string& package) {
       return ReplaceFirst(b, "Index=\"9\"", "Index=\"-2\"", package);
     },
     Action::kOpen,
     {"<Pin Index=\"-2\" ", "pin number -2 lies outside the package of 16 pins."}},
    {"a side of pins that is no number",
     File::kChip,
     [](const std::string& b, const std::string& package) {
       return ReplaceFirst(b, "LeftSidePins=\"8\"", "LeftSidePins=\"many\"", package);
     },
     Action::kOpen,
     {"LeftSidePins=\"many\"", "LeftSidePins must be a whole number from 0 to 64."}},
    {"labels in UTF-16 without a byte-order mark",
     File::kConfig,
     [](const std::string& b, const std::string&) { return Utf16WithoutMark(b); },
     Action::kDiagram,
     {"its text cannot be read"}},
    {"the supply's labels cut short",
     File::kConfig,
     [](const std::string& b, const std::string&) {
       return ReplaceFirst(b, "Count=4", "Count=2", "[Power]");
     },
     Action::kDiagram,
     {"[Power] Count=2", "Power.png has a mark of the colour 0x00FD00 that no label names."}},
    {"a supply label without its text",
     File::kConfig,
     [](const std::string& b, const std::string&) {
       return ReplaceFirst(b, "3=0x00FC00,2,100nF", "3=0x00FC00,2", "[Power]");
     },
     Action::kDiagram,
     {"[Power] 3=0x00FC00,2", "3 must be the colour of a mark of the picture"}},
    {"a supply label whose count is no number",
     File::kConfig,
     [](const std::string& b, const std::string&) {
       return ReplaceFirst(b, "Count=4", "Count=four", "[Power]");
     },
     Action::kDiagram,
     {"[Power] Count=four", "Count must be a whole number from 0 to 255."}},
};

class DamagedInstallTest : public testsupport::PageTestBase {
 protected:
  void SetUp() override {
    StartBuiltProgram(kBrandFlag, {});
    platform::SetSystemViewerLauncher([](const wxString&) { return true; });
    // The copy's remote settings (chips, protocols) and labels.
    const wxString settings = install.File("RemoteControlSetting");
    fs::copy(platform::ToFsPath(g_App.remoteSettingsFolder), platform::ToFsPath(settings),
             fs::copy_options::recursive);
    state.App().remoteSettingsFolder = settings;
    state.App().protocolFolder = g_App.GetProtocolFolder(kFrameworkGeneral);
    state.App().icFolder = g_App.GetIcFolder(kFrameworkGeneral);
    ASSERT_TRUE(wxCopyFile(g_App.configFile, install.File("Config.ini")));
    state.App().configFile = install.File("Config.ini");

    const wxString folder = work.File(kProject);
    CopyGeneralRemoteExample(kProject, folder);
    project = platform::JoinPath(folder, wxString(kProject) + kProjectExtension);
    const wxString mcu = platform::ReadProfileValue(project, "Project", "MCU");
    package =
        "<Package Name=\"" + platform::ReadProfileValue(project, "Project", "Package").utf8_string() + "\"";
    files = {platform::JoinPath(g_App.GetProtocolFolder(kFrameworkGeneral), "Standard/setting.ini"),
             platform::JoinPath(g_App.GetIcFolder(kFrameworkGeneral), mcu + ".afg"), g_App.configFile};
    for (const wxString& file : files) ASSERT_TRUE(wxFileExists(file)) << file;
  }

  std::vector<wxString> Boxes() const {
    std::vector<wxString> texts;
    for (const platform::stMessageBoxRequest& box : recorder.boxes) texts.push_back(box.text);
    return texts;
  }

  // The file holds bytes, and nothing the program read of it before is kept.
  void Store(const wxString& file, const std::string& bytes) {
    WriteBytes(file, bytes);
    platform::ForgetCachedProfile(file);
    state.CurChip() = nullptr;
    g_ChipList.Clear();
  }

  // The example opened from the Open command; what it said.
  std::vector<wxString> Open() {
    state.Doc().Modified = 0;  // the project open before is left unasked
    recorder.boxes.clear();
    dialog->OpenProjectCommand(project);
    testsupport::PumpEvents();
    return Boxes();
  }

  CKeySetDlg* KeySetup() const {
    auto* page = dynamic_cast<CKeyConfigDlg*>(dialog->FindPage(kKeyConfigId));
    return page ? dynamic_cast<CKeySetDlg*>(page->GetKeySetPanel()) : nullptr;
  }

  testsupport::TempDir install, work;
  testsupport::CMessageRecorder recorder;
  wxString project;
  std::string package;
  std::vector<wxString> files;  // by File
};

TEST_F(DamagedInstallTest, EachFaultIsNamedOnceWithItsPlaceAndNothingIsTakenFromHalfTheFile) {
  RunMainWindow([&] {
    const wxString pdf = work.File("Diagram.pdf");
    for (const stCase& c : kCases) {
      SCOPED_TRACE(c.what);
      const wxString file = files[static_cast<std::size_t>(c.file)];
      const std::string installed = ReadBytes(file);
      std::vector<wxString> told;
      if (c.action == Action::kOpen) {
        Store(file, c.damage(installed, package));
        told = Open();
        EXPECT_TRUE(g_DocManage.GetProjectFilePath().empty()) << "opened from a damaged install file";
      } else {
        ASSERT_EQ(Open(), std::vector<wxString>{});
        ASSERT_EQ(g_DocManage.GetProjectFilePath(), project);
        ASSERT_NO_FATAL_FAILURE(testsupport::CFlowWalker(*dialog, recorder).WalkTo(kKeyConfigId));
        CKeySetDlg* setup = KeySetup();
        ASSERT_TRUE(setup);
        Store(file, c.damage(installed, package));
        setup->SetPathChooser([pdf] { return pdf; });
        recorder.boxes.clear();
        EXPECT_FALSE(setup->ExportDiagramPdf());
        told = Boxes();
        EXPECT_FALSE(wxFileExists(pdf)) << "a diagram drawn without its labels";
      }
      wxString all;
      for (const wxString& text : told) all += text + "\n---\n";
      EXPECT_EQ(told.size(), 1u) << all;
      const wxString first = told.empty() ? wxString() : told[0];
      EXPECT_TRUE(first.Contains(file)) << first;
      for (const std::string& part : c.named)
        EXPECT_TRUE(first.Contains(wxString::FromUTF8(part.c_str()))) << part << "\n" << first;
      Store(file, installed);
      platform::TakeProfileNotes();  // what the profile functions noted of the damaged file
      if (wxFileExists(pdf)) wxRemoveFile(pdf);
    }
  });
}

}  // namespace
