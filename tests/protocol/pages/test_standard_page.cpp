// The standard protocol page in the main window: a general remote with a
// standard protocol created through the new-project dialog, each protocol
// chosen in turn with an address typed, Next checked against the document,
// the macro table and the generated include file, bad inputs refused, Back
// and Next, the project saved and reopened.
#include "core/AppContext.h"
#include "core/DocManage.h"
#include "core/DocSections.h"
#include "core/ExprEngine.h"
#include "core/LangText.h"
#include "core/UserIni.h"
#include "keys/pages/KeyConfigDlg.h"
#include "keys/pages/KeysPages.h"
#include "platform/Format.h"
#include "platform/Paths.h"
#include "platform/Profile.h"
#include "protocol/pages/ProtocolPages.h"
#include "protocol/pages/StandardModePage.h"
#include "protocol/StandardProtocol.h"
#include "core/Numbers.h"
#include "core/ProjectKinds.h"
#include "ui/shell/OlvantaDlg.h"
#include "ui/shell/ShellMessages.h"
#include "BuildFolders.h"
#include "FlowWalker.h"
#include "Golden.h"
#include "HostFrame.h"
#include "PageTestBase.h"
#include "MessageRecorder.h"
#include "TempDir.h"
#include "LayoutChecks.h"
#include "UiEvents.h"

#include <gtest/gtest.h>
#include <wx/choice.h>
#include <wx/image.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// Opens in binary mode so the bytes compare exactly, with no newline translation. A file that
// cannot be opened inserts nothing, so the result is an empty string rather than an error.
std::string ReadFile(const wxString& path) {
  std::ifstream in(fs::path(path.utf8_string()), std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// For example, "NEC" gives the golden file standard_page/IR_Standard_NEC.inc.
fs::path Golden(const std::string& protocol) {
  return testsupport::GoldenPath("standard_page/IR_Standard_" + protocol + ".inc");
}

// One protocol as the user sets it up and what Next must leave in the document.
struct stProtocolCase {
  const char* name;
  const char* address;  // typed
  const char* duty;     // picked; empty keeps the list's first (sorted) entry
  // The duty the duty list must show after Back, and the modulation section's duty after Next; it
  // is checked only for protocols that have a row here.
  const char* dutyShown;
  // The value the frequency box shows once the protocol is picked, and the document's Carrier
  // after Next.
  int carrier;
  int addressBits;
  int commandBits;
  const char* sendOrder;
  const char* sendMode;
  // The number the typed address text must become, read as hex: "A5" gives 0xA5 and "7" gives
  // 0x07.
  std::uint16_t addressValue;
};

// List index n is the protocol of section p<n>.
const stProtocolCase kCases[] = {
    {"NEC", "A5", "1/4", "1/4", 38, 8, 8, "ADD,~ADD,CMD,~CMD", "LSB", 0xA5},
    {"NEC_EXT", "1234", "", "1/3", 38, 16, 8, "ADDL,ADDH,CMD,~CMD", "LSB", 0x1234},
    {"RC5", "1F", "", "1/3", 36, 5, 6, "ADD,CMD", "MSB", 0x1F},
    {"RC6", "C3", "", "1/3", 36, 8, 8, "ADD,CMD", "MSB", 0xC3},
    {"JVC", "7", "", "1/3", 38, 8, 8, "ADD,CMD", "LSB", 0x07},
    {"SHARP", "1A", "", "1/3", 38, 5, 8, "ADD,CMD", "LSB", 0x1A},
    {"SIRC12", "B", "", "1/2", 40, 5, 7, "CMD,ADD", "LSB", 0x0B},
    {"NRC17", "9", "", "1/3", 38, 4, 8, "CMD,ADD", "LSB", 0x09},
    {"M50560", "FF", "", "1/3", 38, 8, 8, "ADD,CMD", "LSB", 0xFF},
    {"RECS80", "5", "", "1/3", 38, 3, 6, "ADD,CMD", "MSB", 0x05},
    {"RCA", "C", "", "1/3", 56, 4, 8, "ADD,CMD,~ADD,~CMD", "MSB", 0x0C},
};

// Each test drives the real main window: a project is made first, then the standard page is worked
// through its own controls, and the recorder collects every message box shown.
class StandardPageTest : public testsupport::PageTestBase {
 protected:
  void SetUp() override {
    // Every test starts from the installed program with no project path, no modification flag and
    // the brand flag at 0, so nothing carries over from an earlier test.
    ResetToInstalledProgram();
    state.Doc().ProjectFilePath.clear();
    state.Doc().Modified = 0;
    state.Doc().RemoveKeyValue(-1);
    state.BrandFlag() = 0;
    RegisterProtocolPages();
    RegisterKeysPages();
    // The key page's one-time guide stays away; arming it is checked directly.
    platform::WriteProfileString(GetUserIniPath(), "Olvanta", "Prompt_Standard", "1");
    DisarmKeyPageGuide();
  }

  // The main window with a general remote with a standard protocol, made with
  // the new-project dialog; body runs inside the window's modal loop.
  void WithProject(const std::function<void()>& body) {
    RunMainWindow(
        [&] {
          // The assertion stops body from running when the project could not be made, since a
          // failed ASSERT inside CreateProject only returns from CreateProject.
          ASSERT_NO_FATAL_FAILURE(CreateProject());
          body();
        },
        ExpressionLibrary::kBuilt);
  }

  void CreateProject() {
    ASSERT_NO_FATAL_FAILURE(CreateProjectWithNewProjectDialog("Hall Lamp", work.File("projects"), 0));
    // The dialog puts the project in a folder named after it, so the file is projects/Hall
    // Lamp/Hall Lamp.lmirprj.
    project = platform::JoinPath(platform::JoinPath(work.File("projects"), "Hall Lamp"), "Hall Lamp.lmirprj");
    ASSERT_TRUE(wxFileExists(project)) << project;
    ASSERT_EQ(g_DocManage.ProtocolType, kProtocolStandard);
    // A new standard-protocol project must open straight onto the standard page.
    ASSERT_EQ(dialog->GetCurrentPage(), Page());
    // Drops any messages shown while the project was made, so each test counts only its own.
    recorder.boxes.clear();
  }

  CStandardModePage* Page() const {
    // The result is null if the page with that id is not a CStandardModePage.
    return dynamic_cast<CStandardModePage*>(dialog->FindPage(kStandardModePageId));
  }
  CSubBaseDlg* KeyPage() const { return dialog->FindPage(kKeyConfigId); }

  static void PickText(wxChoice* choice, const wxString& text) {
    const int index = choice->FindString(text);
    // Fails at once on a missing entry, so index wxNOT_FOUND is never picked.
    ASSERT_NE(index, wxNOT_FOUND) << text;
    Pick(choice, index);
  }

  // Types the address into the emptied input and leaves it, as the user does.
  void TypeAddress(const wxString& text) { TypeAddress(Page(), text); }
  static void TypeAddress(CStandardModePage* page, const wxString& text) {
    wxTextCtrl* entry = page->GetAddressInput().GetEdit()->GetTextCtrl();
    // Focus goes into the entry first and leaves it at the end, so the page's leave handling runs
    // and marks or clears the unit label, as it would for a user.
    testsupport::MoveFocus(page->GetProtocolList(), entry);
    entry->SelectAll();
    testsupport::TypeKey(entry, WXK_DELETE);
    testsupport::TypeText(entry, text);
    testsupport::MoveFocus(entry, page->GetProtocolList());
    // Runs the queued handlers before the caller looks at the page.
    testsupport::PumpEvents();
  }

  wxString UnitText() const {
    CLUStatic* unit = Page()->GetAddressInput().GetUnit();
    // Gives an empty string when the input has no unit label; "*" marks an address that does not
    // fit the protocol's address bits.
    return unit ? unit->GetLabel() : wxString();
  }

  void Next() {
    // Messages are allowed, so boxes shown during Next are recorded for the test to check instead
    // of failing the walk.
    testsupport::CFlowWalker(*dialog, recorder, testsupport::CFlowWalker::Messages::kAllowed).PressNext();
  }

  std::vector<wxString> BoxTexts() const {
    std::vector<wxString> texts;
    for (const auto& box : recorder.boxes) texts.push_back(box.text);
    return texts;
  }
  // The messages shown so far, for a failure's report.
  std::string Shown() const {
    std::string out;
    for (const auto& box : recorder.boxes) out += "[" + box.text.utf8_string() + "] ";
    return out;
  }

  wxString IncludeFile() const { return platform::JoinPath(g_DocManage.TempFolder, "IR_Standard.inc"); }

  testsupport::TempDir work;
  testsupport::CMessageRecorder recorder;
  wxString project;
};

const stProtocolCase* KnownCase(const wxString& name) {
  // A linear search by exact name; it gives nullptr for list entries that have no row in kCases.
  for (const stProtocolCase& c : kCases)
    if (name == c.name) return &c;
  return nullptr;
}

// A protocol this test has no case of: address 1 and what setting.ini gives it (no golden file).
struct stDefinedCase {
  std::string name, sendOrder, sendMode;
  stProtocolCase c;
  // c holds pointers into name, sendOrder and sendMode, so the object is used only as a const
  // local; a copy would keep pointing at the source's strings. The members are set before c, which
  // is declared after them.
  stDefinedCase(const wxString& protocol, int number) : name(protocol.utf8_string()) {
    standard::stProtocolDetails details;
    // The details come from the general remote's definitions for list index number, so the
    // expected values follow that file rather than this test.
    standard::CStandardDefinitions(standard::CStandardDefinitions::PathFor(kRemoteGeneral))
        .ReadDetails(StandardProtocolAt(number), details);
    sendOrder = details.sendOrder.utf8_string();
    sendMode = details.sendMode.utf8_string();
    // The address "1" fits any address width of at least one bit, and the empty duty keeps the
    // list's first entry, whose value is not checked.
    c = {name.c_str(),
         "1",
         "",
         "",
         static_cast<int>(ParseNumber(details.freqText)),
         details.addressBits,
         details.commandBits,
         sendOrder.c_str(),
         sendMode.c_str(),
         1};
  }
};

TEST_F(StandardPageTest, EachProtocolGeneratesItsIncludeFileAndDocumentValues) {
  WithProject([&] {
    CStandardModePage* page = Page();
    // The loop below covers every list entry, including protocols without a row in kCases.
    const int count = static_cast<int>(page->GetProtocolList()->GetCount());
    for (const stProtocolCase& c : kCases)
      EXPECT_NE(page->GetProtocolList()->FindString(c.name), wxNOT_FOUND);
    // A new project starts on protocol 0 with nothing typed.
    EXPECT_EQ(page->GetProtocolList()->GetSelection(), 0);
    EXPECT_EQ(page->GetAddressInput().GetWindowText(), "");

    for (int n = 0; n < count; ++n) {
      const wxString name = page->GetProtocolList()->GetString(n);
      // Built for every entry; a row in kCases takes precedence when there is one.
      const stDefinedCase defined(name, n);
      const bool golden = KnownCase(name) != nullptr;
      const stProtocolCase& c = golden ? *KnownCase(name) : defined.c;
      SCOPED_TRACE(c.name);
      Pick(page->GetProtocolList(), n);
      ASSERT_EQ(page->GetProtocolList()->GetStringSelection(), c.name);
      // Picking the protocol alone sets the frequency box to its carrier.
      EXPECT_EQ(page->GetFrequencyBox()->GetValue(), wxString::Format("%d", c.carrier));
      EXPECT_TRUE(page->GetPicturePath().EndsWith(wxString(c.name) + ".png")) << page->GetPicturePath();
      // The duty is picked only when the row names one; otherwise the list's first entry stays.
      if (*c.duty) PickText(page->GetDutyList(), c.duty);
      TypeAddress(c.address);
      EXPECT_EQ(UnitText(), "");

      Next();
      ASSERT_EQ(dialog->GetCurrentPage(), KeyPage()) << Shown();
      // A streamed message is evaluated only on failure, so front() is called only when boxes is
      // not empty.
      EXPECT_TRUE(recorder.boxes.empty()) << recorder.boxes.front().text;

      // CodeMode is the list index plus one: NEC at index 0 gives 1, and RC5 at index 2 gives 3.
      EXPECT_EQ(g_DocManage.CodeMode, n + 1);
      EXPECT_EQ(g_DocManage.OutputProtocolName, c.name);
      EXPECT_EQ(g_DocManage.Carrier, c.carrier);
      if (golden) {
        EXPECT_EQ(ReadSection<ModulationSection>(g_DocManage).duty, c.dutyShown);
      }
      EXPECT_EQ(g_DocManage.Address, c.addressValue);
      EXPECT_EQ(g_DocManage.AddressBits, c.addressBits);
      EXPECT_EQ(g_DocManage.CommandBits, c.commandBits);
      EXPECT_EQ(ReadSection<StandardSection>(g_DocManage).sendOrder, c.sendOrder);
      EXPECT_EQ(ReadSection<StandardSection>(g_DocManage).sendMode, c.sendMode);
      EXPECT_TRUE(IsKeyPageGuideArmed());
      // The guide is disarmed again so that the next protocol's Next must arm it afresh.
      DisarmKeyPageGuide();
      // The table holds this page's macros only, as the include file uses them.
      std::vector<wxString> names;
      for (const auto& entry : g_MacroMap) names.push_back(entry.first);
      // The names are compared in the map's iteration order, so the expected list is written in
      // that order.
      EXPECT_EQ(names, (std::vector<wxString>{"ADDRESS_EXT", "ADDRESS_EXT_FLAG", "Address", "IR_Duty",
                                              "IR_FQC", "SUB_CODE", "SUB_CODE_FLAG"}));
      if (golden) {
        EXPECT_TRUE(testsupport::FileMatchesGolden(IncludeFile(), Golden(c.name)));
      } else {
        // Without a golden file, this only checks that the generated file holds no '$' character.
        EXPECT_EQ(ReadFile(IncludeFile()).find('$'), std::string::npos);
      }

      // Back on the key page returns to the same page object, so page stays valid for the next
      // round.
      Press(KeyPage()->FindWindow(CKeyConfigDlg::kBackId));
      ASSERT_EQ(dialog->GetCurrentPage(), page);
      // Back keeps what was chosen.
      EXPECT_EQ(page->GetProtocolList()->GetStringSelection(), c.name);
      EXPECT_EQ(page->GetAddressInput().GetWindowText(), c.address);
      if (golden) {
        EXPECT_EQ(page->GetDutyList()->GetStringSelection(), c.dutyShown);
      }
    }
    // The last protocol's Next again from the kept values writes the same file.
    const std::string kept = ReadFile(IncludeFile());
    // The file is removed so that the comparison proves Next wrote it again.
    ASSERT_TRUE(wxRemoveFile(IncludeFile()));
    Next();
    ASSERT_EQ(dialog->GetCurrentPage(), KeyPage()) << Shown();
    EXPECT_EQ(ReadFile(IncludeFile()), kept);
  });
}

// A page built on a document of its own reads and writes that document only.
TEST_F(StandardPageTest, APageWorksOnTheDocumentItIsHanded) {
  // Declared before host, it is destroyed after the frame that owns the page.
  CDocManage doc;  // outlives the page, which the host frame destroys
  testsupport::HostFrame host(wxSize(900, 600), wxPoint(40, 40), testsupport::HostContent::Empty);
  doc.RemoteType = kRemoteGeneral;
  doc.ProtocolType = kProtocolStandard;
  // The expression engine is loaded before the page is made; the assertion stops the test if
  // loading fails.
  ASSERT_TRUE(g_ExprEngine.Load(testsupport::BuiltProgramFolder()));
  auto* page = new CStandardModePage(host.Frame(), doc);
  ASSERT_TRUE(page->LoadDefinitions(standard::CStandardDefinitions::PathFor(kRemoteGeneral)));
  Pick(page->GetProtocolList(), page->GetProtocolList()->FindString("NEC_EXT"));
  TypeAddress(page, "1234");
  // The page's two steps are called directly, with no dialog: the check first, then the store.
  ASSERT_TRUE(page->CheckAndApply()) << Shown();
  ASSERT_TRUE(page->StorePageData());

  // NEC_EXT is at list index 1, so CodeMode is 2; the other values match its row in kCases.
  EXPECT_EQ(doc.CodeMode, 2);
  EXPECT_EQ(doc.Carrier, 38);
  EXPECT_EQ(doc.Address, 0x1234);
  EXPECT_EQ(ReadSection<ModulationSection>(doc).duty, "1/3");
  EXPECT_EQ(doc.CommandBits, 8);
  EXPECT_EQ(ReadSection<StandardSection>(doc).sendOrder, "ADDL,ADDH,CMD,~CMD");
  EXPECT_EQ(ReadSection<StandardSection>(doc).sendMode, "LSB");
  EXPECT_EQ(doc.OutputProtocolName, "NEC_EXT");
  EXPECT_TRUE(wxFileExists(platform::JoinPath(doc.TempFolder, "IR_Standard.inc"))) << doc.TempFolder;

  const CDocManage& program = g_DocManage;
  // The program's own document still holds its empty values, so the page touched only doc.
  EXPECT_EQ(program.Carrier, 0);
  EXPECT_EQ(program.Address, 0);
  EXPECT_EQ(ReadSection<ModulationSection>(program).duty, "");
  EXPECT_EQ(ReadSection<StandardSection>(program).sendOrder, "");
  EXPECT_EQ(program.OutputProtocolName, "");
  EXPECT_TRUE(program.TempFolder.empty());

  // The page shows again what its document holds.
  doc.CodeMode = 3;
  doc.Carrier = 36;
  page->RefreshControls();
  EXPECT_EQ(page->GetProtocolList()->GetStringSelection(), "RC5");
  EXPECT_EQ(page->GetFrequencyBox()->GetValue(), "36");
  // The stored data left a temporary folder in doc; the test removes it itself because doc is not
  // the program's document.
  doc.RemoveTempFolder();
}

TEST_F(StandardPageTest, BadAddressAndUnreadableTemplateKeepTheUserOnThePage) {
  WithProject([&] {
    CStandardModePage* page = Page();
    PickText(page->GetProtocolList(), "RC5");
    // Nothing typed.
    Next();
    EXPECT_EQ(dialog->GetCurrentPage(), page);
    EXPECT_EQ(BoxTexts(), std::vector<wxString>{GetLangText("IDS_NO_ADDRESS")});

    // 0x3F does not fit five address bits: marked at once, refused on Next.
    recorder.boxes.clear();
    // Five bits hold at most 0x1F (31), while 0x3F is 63.
    TypeAddress("3F");
    EXPECT_EQ(UnitText(), "*");
    Next();
    EXPECT_EQ(dialog->GetCurrentPage(), page);
    EXPECT_EQ(BoxTexts(), std::vector<wxString>{GetLangText("IDS_ADDR_ERROR")});
    // 0x1F is exactly the five-bit maximum, so the mark clears.
    TypeAddress("1F");
    EXPECT_EQ(UnitText(), "");

    // A template that cannot be read: a message, no file, and the page stays.
    recorder.boxes.clear();
    const wxString templates = g_App.templateFolder;
    // Points the template folder at a path that does not exist under the work folder.
    state.App().templateFolder = work.File("no-templates");
    Next();
    // Restored before any ASSERT below, so an early return cannot leave the folder changed.
    state.App().templateFolder = templates;
    EXPECT_EQ(dialog->GetCurrentPage(), page);
    ASSERT_EQ(recorder.boxes.size(), 1u);
    EXPECT_TRUE(recorder.boxes[0].text.StartsWith("The include file IR_Standard.inc could not be generated"))
        << recorder.boxes[0].text;
    EXPECT_FALSE(wxFileExists(IncludeFile()));
    // The guide is armed only by a Next that succeeds.
    EXPECT_FALSE(IsKeyPageGuideArmed());

    recorder.boxes.clear();
    // With the templates back, the same values pass with no message.
    Next();
    EXPECT_EQ(dialog->GetCurrentPage(), KeyPage()) << Shown();
    EXPECT_TRUE(recorder.boxes.empty());
  });
}

TEST_F(StandardPageTest, KeyCodesAreCutToTheCommandBitsOnlyWhenTheUserAgrees) {
  WithProject([&] {
    // RC5's six command bits hold at most 0x3F. Power fits; Mute 0x7F and Menu 0xC5 do not.
    state.Doc().AddKeyValue(0x3F, "Power");
    state.Doc().AddKeyValue(0x7F, "Mute");
    state.Doc().AddKeyValue(0xC5, "Menu");
    PickText(Page()->GetProtocolList(), "RC5");  // six command bits
    TypeAddress("1");

    // The first answer cancels, so the page must stay and the codes must be left as they are.
    recorder.answers = {platform::kIdCancel};
    Next();
    EXPECT_EQ(dialog->GetCurrentPage(), Page());
    ASSERT_EQ(recorder.boxes.size(), 1u);
    EXPECT_EQ(recorder.boxes[0].caption, GetLangText("S_NOTICE")) << "the pages' own caption";
    EXPECT_EQ(recorder.boxes[0].okLabel, GetLangText("S_CUT_CODES"));
    EXPECT_EQ(recorder.boxes[0].cancelLabel, GetLangText("S_CANCEL"));
    // What each button does, and the two keys the cut would give one code.
    const wxString& question = recorder.boxes[0].text;
    EXPECT_TRUE(
        question.StartsWith(platform::FormatText(GetLangText("IDS_MODIFY_COMMAND_BIT_WARNING"), 6, 6)))
        << question;
    EXPECT_TRUE(question.EndsWith(
        platform::FormatText(GetLangText("IDS_CUT_SHARED_CODE_LINE"), "Power (0x3F), Mute (0x7F)", "0x3F")))
        << question;
    EXPECT_EQ(recorder.boxes[0].type & platform::kMbButtonMask, platform::kMbOkCancel);
    EXPECT_EQ(g_DocManage.KeyValues()[1].code, 0x7F);
    EXPECT_EQ(g_DocManage.KeyValues()[2].code, 0xC5);

    recorder.boxes.clear();
    // With the one queued answer used up, this Next ends on the key page with the codes cut to
    // their low six bits: 0xC5 becomes 0x05.
    Next();
    EXPECT_EQ(dialog->GetCurrentPage(), KeyPage()) << Shown();
    EXPECT_EQ(recorder.boxes.size(), 1u) << "one question for every code";
    EXPECT_EQ(g_DocManage.KeyValues()[0].code, 0x3F);
    EXPECT_EQ(g_DocManage.KeyValues()[1].code, 0x3F);
    EXPECT_EQ(g_DocManage.KeyValues()[2].code, 0x05);
  });
}

TEST_F(StandardPageTest, SavedChoiceIsWrittenAndShownAgainWhenReopened) {
  WithProject([&] {
    CStandardModePage* page = Page();
    PickText(page->GetProtocolList(), "SIRC12");
    PickText(page->GetDutyList(), "1/4");
    TypeAddress("1B");
    Next();
    ASSERT_EQ(dialog->GetCurrentPage(), KeyPage()) << Shown();
    ASSERT_TRUE(dialog->SaveProject());
    // The Standard section must hold exactly these four keys in this order; 40 is SIRC12's
    // carrier.
    EXPECT_EQ(platform::ReadProfileSection(project, "Standard"),
              (std::vector<wxString>{"Protocol=SIRC12", "Address=1B", "sFreq=40", "sDuty=1/4"}));
  });
  // A failed project or save leaves nothing to reopen.
  if (HasFatalFailure()) return;

  // The document is cleared, so everything checked below must come from the saved file.
  state.Doc().Reset(true, false);
  state.Doc().ProjectName.clear();
  state.Doc().ProjectFilePath.clear();
  RunMainWindow(
      [&] {
        // 2 is the result for an opened project, as the other test's cases also use.
        ASSERT_EQ(dialog->OpenProjectFile(project), 2);
        EXPECT_TRUE(recorder.boxes.empty()) << recorder.boxes.front().text;
        CStandardModePage* page = Page();
        ASSERT_EQ(dialog->GetCurrentPage(), page);
        EXPECT_EQ(page->GetProtocolList()->GetStringSelection(), "SIRC12");
        EXPECT_EQ(page->GetDutyList()->GetStringSelection(), "1/4");
        EXPECT_EQ(page->GetFrequencyBox()->GetValue(), "40");
        EXPECT_EQ(page->GetAddressInput().GetWindowText(), "1B");
        EXPECT_TRUE(page->GetPicturePath().EndsWith("SIRC12.png"));
        // SIRC12 is at list index 6, so CodeMode is 7.
        EXPECT_EQ(g_DocManage.CodeMode, 7);
        EXPECT_EQ(g_DocManage.Address, 0x1B);
        EXPECT_EQ(g_DocManage.Carrier, 40);
        EXPECT_EQ(ReadSection<ModulationSection>(g_DocManage).duty, "1/4");
      },
      ExpressionLibrary::kBuilt);
}

// A stored name selects only the protocol of exactly that name; a stored
// carrier that differs from the definition is kept after a notice.
TEST_F(StandardPageTest, StoredChoiceMustNameAProtocolWhole) {
  WithProject([&] {
    PickText(Page()->GetProtocolList(), "NEC_EXT");
    TypeAddress("1234");
    ASSERT_TRUE(dialog->SaveProject());
  });
  if (HasFatalFailure()) return;

  struct stStored {
    const char* protocol;
    const char* freq;
    // 2 means the project opened and 3 means it was refused; these are the two values this test
    // sees.
    int opened;  // OpenProjectFile's result
    const char* shown;
    bool freqNamed;      // the stored carrier named beside the protocol's, and kept
    bool addressNamed;   // the address saved for NEC_EXT, wider than the protocol's, named at the end
    bool protocolNamed;  // refused in one message naming the file and the stored protocol
  };
  const stStored cases[] = {
      {"nec", "38", 2, "NEC", false, true, false},  // case does not matter
      {"NE", "38", 3, "", false, false, true},
      {"NEC_EXT", "40", 2, "NEC_EXT", true, false, false},
  };
  for (const stStored& c : cases) {
    SCOPED_TRACE(c.protocol);
    // Each round rewrites only these two keys, so every case starts from the same saved NEC_EXT
    // project.
    platform::WriteProfileString(project, "Standard", "Protocol", c.protocol);
    platform::WriteProfileString(project, "Standard", "sFreq", c.freq);
    // The document is cleared so that the open reads only the file.
    state.Doc().Reset(true, false);
    state.Doc().ProjectName.clear();
    state.Doc().ProjectFilePath.clear();
    recorder.boxes.clear();
    RunMainWindow(
        [&] {
          EXPECT_EQ(dialog->OpenProjectFile(project), c.opened);
          std::vector<wxString> expected;
          if (c.freqNamed)
            expected.push_back(platform::FormatChecked(
                GetLangText("IDS_FREQ_NO_MATCH"), {platform::FormatArg(project), platform::FormatArg(c.freq),
                                                   platform::FormatArg(c.shown), platform::FormatArg("38")}));
          if (c.protocolNamed)
            expected.push_back(
                platform::FormatChecked(GetLangText("IDS_PROJECT_UNKNOWN_PROTOCOL"),
                                        {platform::FormatArg(project), platform::FormatArg(c.protocol)}));
          if (c.addressNamed)
            expected.push_back(platform::FormatChecked(
                GetLangText("IDS_VALUES_CUT"),
                {platform::FormatArg(project), platform::FormatArg(wxString("[Standard] Address"))}));
          // The messages must come in this order: frequency, then protocol, then address.
          EXPECT_EQ(BoxTexts(), expected);
          if (c.opened == 2) {
            EXPECT_EQ(Page()->GetProtocolList()->GetStringSelection(), c.shown);
            EXPECT_EQ(Page()->GetFrequencyBox()->GetValue(), c.freq);
            EXPECT_EQ(g_DocManage.Carrier, std::stoi(c.freq));
          }
        },
        ExpressionLibrary::kBuilt);
  }
}

TEST_F(StandardPageTest, ScreenshotsInEnglishAndChinese) {
  WithProject([&] {
    PickText(Page()->GetProtocolList(), "NEC");
    TypeAddress("A5");
    testsupport::PumpEvents();
    // An empty string means no control's text is clipped in the English layout.
    EXPECT_EQ(testsupport::ClippedTexts(dialog->GetClientWindow()), "");
    EXPECT_FALSE(testsupport::SaveWindowScreenshot(dialog, "standard_page_en.png").empty());
    // After the switch the labels must be reloaded from the language text, and nothing may be
    // clipped.
    dialog->SwitchLanguage("936");
    testsupport::PumpEvents();
    EXPECT_EQ(Page()->FindWindow(CStandardModePage::kProtocolLabelId)->GetLabel(),
              GetLangText("IDS_STANDARD_TYPE"));
    EXPECT_EQ(testsupport::ClippedTexts(dialog->GetClientWindow()), "");
    EXPECT_FALSE(testsupport::SaveWindowScreenshot(dialog, "standard_page_zh.png").empty());
    // Switches back so the window ends in the language it started in.
    dialog->SwitchLanguage("1252");
  });
}

// Each protocol's wave picture carries its words in the user's language: the
// page shows the language's own picture, and the three differ from each other
// where the words stand (the wave itself is the same).
TEST_F(StandardPageTest, EachProtocolPictureIsTheUsersLanguages) {
  WithProject([&] {
    CStandardModePage* page = Page();
    for (unsigned n = 0; n < page->GetProtocolList()->GetCount(); ++n) {
      const wxString name = page->GetProtocolList()->GetString(n);
      SCOPED_TRACE(name);
      Pick(page->GetProtocolList(), static_cast<int>(n));
      std::vector<wxImage> pictures;
      for (const char* language : {"1252", "936", "950"}) {
        SCOPED_TRACE(language);
        dialog->SwitchLanguage(language);
        testsupport::PumpEvents();
        // For example, NEC gives "NEC.png" for "1252" and "NEC(936).png" for "936".
        const wxString own = wxString(language) == "1252" ? name + ".png" : name + "(" + language + ").png";
        EXPECT_TRUE(page->GetPicturePath().EndsWith(own)) << page->GetPicturePath();
        // Each picture is loaded from the path the page shows, so a missing or unreadable file
        // fails the assertion below.
        pictures.emplace_back(page->GetPicturePath(), wxBITMAP_TYPE_PNG);
        ASSERT_TRUE(pictures.back().IsOk());
      }
      for (std::size_t a = 0; a < pictures.size(); ++a) {
        for (std::size_t b = a + 1; b < pictures.size(); ++b) {
          // The sizes are asserted equal first, so reading b's data over a's length stays in
          // bounds.
          ASSERT_EQ(pictures[a].GetSize(), pictures[b].GetSize());
          // Each wxImage keeps 3 RGB bytes per pixel, so a 200 by 100 picture compares 60000
          // bytes.
          const std::size_t bytes = 3u * pictures[a].GetWidth() * pictures[a].GetHeight();
          EXPECT_FALSE(
              std::equal(pictures[a].GetData(), pictures[a].GetData() + bytes, pictures[b].GetData()))
              << "pictures " << a << " and " << b << " are the same";
        }
      }
    }
    // Switches back so the window ends in the language it started in.
    dialog->SwitchLanguage("1252");
  });
}

}  // namespace
