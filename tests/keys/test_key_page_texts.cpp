// The key page's words against what it draws: the IR driver's tip tells each
// driver's circuit as its picture draws it.
#include "platform/Paths.h"
#include "platform/Profile.h"

#include <gtest/gtest.h>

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
    const wxString tip =
        platform::ReadProfileString(InstallFile("Lang.ini"), words.section, "IDS_DRIVER_TIPS", wxString(), 2000);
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

}  // namespace
