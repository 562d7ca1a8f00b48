// The key page's words against what it draws: the IR driver's tip tells each
// driver's circuit as its picture draws it, and the guide's pictures carry
// their words in each language.
#include "keys/KeyGuide.h"

#include "core/AppContext.h"
#include "core/LangText.h"
#include "core/ProjectKinds.h"
#include "platform/Paths.h"
#include "platform/Profile.h"
#include "ProgramState.h"

#include <gtest/gtest.h>
#include <wx/ffile.h>

#include <vector>

namespace {

wxString InstallFile(const wxString& name) {
  return platform::JoinPath(platform::JoinPath(OLV_SOURCE_DIR, "install"), name);
}

// The pin level that lights the IR LED in a driver's diagram picture:
// "High" where the pin drives a transistor that switches the LED, "Low"
// where the pin sinks the LED itself.
wxString LitWhen(const wxString& picture) {
  return platform::ReadProfileString(InstallFile("Config.ini"), picture, "LitWhen", wxString());
}

TEST(KeyPageTexts, DriverTipTellsEachDriversCircuitAsDrawn) {
  struct Words {
    const char* section;
    const char* transistor;  // the part that switches the LED for the pin
    const char* direct;      // the LED on the pin itself
  };
  const Words languages[] = {
      {"1252", "transistor", "directly"},
      {"936", "三极管", "直接"},
      {"950", "電晶體", "直接"},
  };
  const wxString remLevel = LitWhen("REM_Diagram");
  const wxString remdrvLevel = LitWhen("REMDRV_Diagram");
  ASSERT_FALSE(remLevel.empty());
  ASSERT_FALSE(remdrvLevel.empty());
  for (const Words& words : languages) {
    const wxString tip = platform::ReadProfileString(InstallFile("Lang.ini"), words.section,
                                                     "IDS_DRIVER_TIPS", wxString(), 2000);
    const int split = tip.Find("REMDRV");
    ASSERT_NE(split, wxNOT_FOUND) << words.section << ": " << tip;
    // Each driver's clause: REM's before "REMDRV", REMDRV's from it on.
    const struct {
      wxString clause, level;
    } drivers[] = {{tip.Left(split), remLevel}, {tip.Mid(split), remdrvLevel}};
    for (const auto& driver : drivers) {
      const wxString transistor = wxString::FromUTF8(words.transistor);
      const wxString direct = wxString::FromUTF8(words.direct);
      EXPECT_TRUE(driver.clause.Contains("REM")) << words.section << ": " << tip;
      if (driver.level == "High") {
        EXPECT_TRUE(driver.clause.Contains(transistor)) << words.section << ": " << driver.clause;
        EXPECT_FALSE(driver.clause.Contains(direct)) << words.section << ": " << driver.clause;
      } else {
        EXPECT_TRUE(driver.clause.Contains(direct)) << words.section << ": " << driver.clause;
        EXPECT_FALSE(driver.clause.Contains(transistor)) << words.section << ": " << driver.clause;
      }
    }
  }
}

std::string FileBytes(const wxString& path) {
  wxFFile file(path, "rb");
  std::string bytes;
  if (!file.IsOpened()) return bytes;
  bytes.resize(static_cast<std::size_t>(file.Length()));
  if (!bytes.empty()) file.Read(&bytes[0], bytes.size());
  return bytes;
}

// Each picture of the key page's guides, for every kind of remote, has a file
// of its own in each language, which the guide shows in that language: the
// same drawing with the language's words.
TEST(KeyPageTexts, GuidePicturesCarryTheirWordsInEachLanguage) {
  testsupport::ProgramState state;  // the chips' rules of the source tree's install
  state.App().BuildInstallPaths(InstallFile(""));
  const struct {
    const char* kind;
    int remoteType, codeMode;
  } guides[] = {
      {"General", kRemoteGeneral, 1},
      {"General", kRemoteGeneral, 15},
      {"LCD_Simple", kRemoteLcdSimple, 15},
      {"LCD_Standard", kRemoteLcdStandard, 15},
  };
  for (const auto& guide : guides) {
    const wxString protocols =
        platform::JoinPath(platform::JoinPath(InstallFile("RemoteControlSetting"), guide.kind), "Protocols");
    const std::vector<wxString> pictures =
        CollectGuidePictures(GuideListFile(protocols, guide.remoteType, guide.codeMode), "QK21C0510");
    ASSERT_FALSE(pictures.empty()) << guide.kind << " " << guide.codeMode;
    for (const wxString& picture : pictures) {
      const wxString base = platform::JoinPath(InstallFile("Images"), picture);
      EXPECT_EQ(LanguageFilePath(base, "1252"), base);  // English keeps the listed name
      std::vector<std::string> bytes = {FileBytes(base)};
      for (const char* section : {"936", "950"}) {
        const wxString own = LanguageFilePath(base, section);
        EXPECT_NE(own, base) << picture << " has no picture of its own in " << section;
        bytes.push_back(FileBytes(own));
      }
      EXPECT_FALSE(bytes[0].empty()) << picture;
      EXPECT_NE(bytes[0], bytes[1]) << picture;
      EXPECT_NE(bytes[0], bytes[2]) << picture;
      EXPECT_NE(bytes[1], bytes[2]) << picture;
    }
  }
}

}  // namespace
