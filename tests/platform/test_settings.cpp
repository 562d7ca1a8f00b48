/*
 * Checks that a setting written under the company settings key reads back, and that on non-Windows
 * systems it is stored in a file under the temporary home's config folder. Also checks that
 * registering a file type writes a MIME package and a desktop entry under the data folder, and
 * that registering the same type again leaves the desktop entry byte-for-byte the same. Each test
 * gets its own temporary user folders from the fixture.
 */
#include "platform/FileTypeRegistration.h"
#include "platform/Settings.h"
#include "platform/TextFile.h"
#include "ProgramState.h"
#include "TempDir.h"

#include <gtest/gtest.h>
#include <wx/filename.h>
#include <wx/utils.h>

namespace {

// Points HOME and the XDG folders at a temporary folder for one test.
class UserFoldersTest : public ::testing::Test {
 protected:
  testsupport::ProgramState state;  // the settings key
  testsupport::TempDir home;
  // Members are built in declaration order, so home exists before folders is bound to it; swapping
  // the two would hand folders an unbuilt directory.
  testsupport::ScopedUserFolders folders{home};
};

TEST_F(UserFoldersTest, SettingsSurviveAndLiveUnderTheCompanyKey) {
  platform::SetSettingsKey("Local AppWizard-Generated Applications");
  // The home is new, so the key is absent and the given default "none" comes back.
  EXPECT_EQ(platform::ReadSetting("Olvanta", "Lang", "none"), "none");
  EXPECT_TRUE(platform::WriteSetting("Olvanta", "Lang", "950"));
  EXPECT_EQ(platform::ReadSetting("Olvanta", "Lang"), "950");
#ifndef __WINDOWS__
  EXPECT_TRUE(platform::GetSettingsFilePath().StartsWith(home.File("config")));
  EXPECT_TRUE(wxFileName::FileExists(platform::GetSettingsFilePath()));
#endif
}

#ifndef __WINDOWS__
TEST_F(UserFoldersTest, FileTypeRegistrationWritesMimePackageAndDesktopEntry) {
  platform::stFileTypeInfo info;
  info.extension = ".lmirprj";
  info.progId = "lmirprjfile";
  // The space in the program path checks that the Exec line quotes the path and appends %f.
  info.programPath = "/opt/my tools/olvanta";
  info.description = "Olvanta project";
  ASSERT_TRUE(platform::RegisterFileType(info));

  std::string mime, desktop;
  // Both file names are "olvanta-" followed by the progId, so "lmirprjfile" gives
  // olvanta-lmirprjfile.xml and olvanta-lmirprjfile.desktop.
  ASSERT_TRUE(platform::ReadFileBytes(home.File("data/mime/packages/olvanta-lmirprjfile.xml"), mime));
  ASSERT_TRUE(platform::ReadFileBytes(home.File("data/applications/olvanta-lmirprjfile.desktop"), desktop));
  EXPECT_NE(mime.find("type=\"application/x-olvanta-lmirprjfile\""), std::string::npos);
  EXPECT_NE(mime.find("<glob pattern=\"*.lmirprj\"/>"), std::string::npos);
  EXPECT_NE(desktop.find("Exec=\"/opt/my tools/olvanta\" %f\n"), std::string::npos);
  EXPECT_NE(desktop.find("MimeType=application/x-olvanta-lmirprjfile;\n"), std::string::npos);

  // Registering again with the same data leaves the files as they are.
  ASSERT_TRUE(platform::RegisterFileType(info));
  std::string again;
  platform::ReadFileBytes(home.File("data/applications/olvanta-lmirprjfile.desktop"), again);
  EXPECT_EQ(again, desktop);
}
#endif

}  // namespace
