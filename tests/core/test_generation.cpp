// A fixture framework turned into a firmware folder and compared with its golden copy.
#include "core/AppContext.h"
#include "core/DocManage.h"
#include "core/ExprEngine.h"
#include "platform/Paths.h"
#include "Golden.h"
#include "TempDir.h"
#include "ProgramState.h"

#include <gtest/gtest.h>
#include <wx/filename.h>

#include <filesystem>

namespace fs = std::filesystem;

namespace {

// The fixture folder holds the Protocols and Template inputs used below and the golden tree the
// output is compared with.
const fs::path kFixture = testsupport::GoldenPath("generation");

TEST(Generation, FixtureFrameworkMatchesItsGoldenFolder) {
  testsupport::ProgramState state;
  // The expression engine is loaded from the distribution folder first, and the test stops here if
  // that fails.
  ASSERT_TRUE(g_ExprEngine.Load(OLV_DIST_DIR));
  testsupport::TempDir dir;
  state.App().protocolFolder = wxString::FromUTF8((kFixture / "Protocols").u8string().c_str());

  CDocManage doc;
  doc.ProjectFolder = dir.Path();
  doc.ProjectName = "Demo";
  doc.McuName = "QK21A0510";
  doc.ProtocolType = 2;
  doc.Keypad = 1;
  // An empty folder is made and passed to MakeOutputFolder as its third argument, so the step
  // finds that folder with nothing in it.
  const wxString noOverlay = platform::JoinPath(dir.Path(), "work");
  ASSERT_TRUE(wxFileName::Mkdir(noOverlay));
  ASSERT_EQ(doc.MakeOutputFolder("USER_DEF", "IR_FrameWork_USER_DEF", noOverlay, false),
            CDocManage::OutputStep::kDone);

  // The macros are cleared first, so only these four feed the template; KEY_TABLE's value carries
  // its own CRLF and tab.
  state.Macros().clear();
  state.Macros()["PROJECT"] = "Demo";
  state.Macros()["KEY_COUNT_MACRO"] = "4";
  state.Macros()["KEY_TABLE"] = "KEY_TABLE:\r\n\tDB 01H,02H,03H,04H";
  state.Macros()["KEY_~DESCRIPTION"] = "; four keys on PA0..PA3";
  const wxString out = doc.GetOutputFolder();
  ASSERT_TRUE(
      doc.WriteTemplateFile(wxString::FromUTF8((kFixture / "Template/Key_Mapping.tpl").u8string().c_str()),
                            platform::JoinPath(out, "Key_Mapping.inc")));
  ASSERT_TRUE(doc.PreprocessFramework(out));

  // The whole output folder is compared, both the generated Key_Mapping.inc and whatever
  // PreprocessFramework left.
  EXPECT_TRUE(testsupport::MatchesGoldenTree(fs::path(std::string(out.utf8_str())), kFixture / "golden"));
  state.App().protocolFolder.clear();
}

}  // namespace
