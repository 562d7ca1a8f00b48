/*
 * Checks how a remote type and code mode choose the guide's prompt key, framework folder and list
 * file, and how the guide's pictures are read from a list file. The picture tests first load the
 * source tree's install through ProgramState, because the chip name passed to CollectGuidePictures
 * changes which entries of the same list come back.
 */
#include "keys/KeyGuide.h"
#include "keys/OutputCommand.h"

#include "core/AppContext.h"
#include "core/ProjectKinds.h"
#include "platform/Paths.h"
#include "platform/TextFile.h"
#include "ProgramState.h"
#include "TempDir.h"

#include <gtest/gtest.h>
#include <wx/filename.h>

namespace {

TEST(KeyGuide, PromptKeysAndFrameworksFollowTheRemote) {
  struct Case {
    int remoteType, codeMode;
    const char* promptKey;
    const char* framework;
  };
  // Code mode 0 on a general remote splits: it gets the user-defined prompt but the standard
  // framework. Modes 1 to kLastStandardCodeMode get the standard pair and mode 15 the user-defined
  // one. Type 7, a number with no named constant here, gets the LCD prompt and the LCD standard
  // framework.
  const Case cases[] = {
      {kRemoteGeneral, 1, "Prompt_Standard", "IR_FrameWork_STD"},
      {kRemoteGeneral, kLastStandardCodeMode, "Prompt_Standard", "IR_FrameWork_STD"},
      {kRemoteGeneral, 15, "Prompt_UserDef", "IR_FrameWork_USER_DEF"},
      {kRemoteGeneral, 0, "Prompt_UserDef", "IR_FrameWork_STD"},
      {kRemoteLcdSimple, 3, "Prompt_UserDef_Air", "IR_FrameWork_LCD_LITE"},
      {kRemoteLcdStandard, 15, "Prompt_UserDef_Air", "IR_FrameWork_LCD_STD"},
      {7, 0, "Prompt_UserDef_Air", "IR_FrameWork_LCD_STD"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(GuidePromptKey(c.remoteType, c.codeMode), c.promptKey) << c.remoteType << "/" << c.codeMode;
    EXPECT_EQ(FrameworkFolderName(c.remoteType, c.codeMode), c.framework)
        << c.remoteType << "/" << c.codeMode;
  }
  // The list file lies under the folder given: Standard/Setting.ini for a standard mode,
  // Custom/Setting.ini for mode 15, and Custom/KeyConfig.ini for an LCD simple remote even in mode
  // 3.
  EXPECT_TRUE(GuideListFile("P", kRemoteGeneral, 3).EndsWith(platform::JoinPath("Standard", "Setting.ini")));
  EXPECT_TRUE(GuideListFile("P", kRemoteGeneral, 15).EndsWith(platform::JoinPath("Custom", "Setting.ini")));
  EXPECT_TRUE(
      GuideListFile("P", kRemoteLcdSimple, 3).EndsWith(platform::JoinPath("Custom", "KeyConfig.ini")));
}

TEST(KeyGuide, PicturesRunToTheFirstMissingKey) {
  testsupport::ProgramState state;  // the chips' rules of the source tree's install
  state.App().BuildInstallPaths(platform::JoinPath(OLV_SOURCE_DIR, "install"));
  testsupport::TempDir dir;
  const wxString ini = dir.File("KeyConfig.ini");
  // Key 3 is left out, so no read gets as far as 4=e.png.
  platform::WriteFileAtomically(ini, "[PreviewImages]\r\n0=a.png\r\n1=b.png\r\n2=c.png\r\n4=e.png\r\n");
  EXPECT_EQ(CollectGuidePictures(ini, "QK52A160"), (std::vector<wxString>{"a.png", "b.png", "c.png"}));
  // Other chips take other runs of the same list: this one starts at b.png, the next stops after
  // a.png, and both chip names are given in lower case.
  EXPECT_EQ(CollectGuidePictures(ini, "qk37b0640"), (std::vector<wxString>{"b.png", "c.png"}));
  EXPECT_EQ(CollectGuidePictures(ini, "qk37a0640"), (std::vector<wxString>{"a.png"}));
  // A list file that does not exist gives an empty list rather than an error.
  EXPECT_TRUE(CollectGuidePictures(dir.File("none.ini"), "QK52A160").empty());
}

// Reads the real install's guide lists for both LCD kinds with QK52A160. It checks that each
// picture they name exists under install/Images, and a count other than three stops that kind at
// once.
TEST(KeyGuide, InstalledGuidePicturesExist) {
  const wxString install = platform::JoinPath(OLV_SOURCE_DIR, "install");
  for (const char* kind : {"LCD_Simple", "LCD_Standard"}) {
    wxString protocols = platform::JoinPath(platform::JoinPath(install, "RemoteControlSetting"), kind);
    protocols = platform::JoinPath(protocols, "Protocols");
    const std::vector<wxString> pictures =
        CollectGuidePictures(GuideListFile(protocols, kRemoteLcdStandard, 0), "QK52A160");
    ASSERT_EQ(pictures.size(), 3u) << kind;
    for (const wxString& picture : pictures)
      EXPECT_TRUE(wxFileName::FileExists(platform::JoinPath(platform::JoinPath(install, "Images"), picture)))
          << picture;
  }
}

}  // namespace
