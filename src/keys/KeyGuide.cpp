/*
 * Decides whether the key page's guide is shown and which pictures it uses. KeyPageGuideWanted
 * reads one prompt key, and SuppressKeyPageGuide sets that same key to "1". Both derive the key
 * from remoteType and codeMode, so they must be given the same values. Picture names come from
 * [PreviewImages] in the file that GuideListFile picks.
 */
#include "keys/KeyGuide.h"

#include "core/ChipRules.h"
#include "core/ProjectKinds.h"
#include "keys/PinRules.h"
#include "platform/Paths.h"
#include "platform/Profile.h"

wxString GuidePromptKey(int remoteType, int codeMode) {
  if (!IsGeneralRemote(remoteType)) return "Prompt_UserDef_Air";
  return IsStandardCodeMode(codeMode) ? "Prompt_Standard" : "Prompt_UserDef";
}

bool KeyPageGuideWanted(const wxString& userIni, int remoteType, int codeMode) {
  if (userIni.empty()) return false;
  // A missing key defaults to "0" and counts as wanted; any value other than "0" suppresses the
  // guide.
  return platform::ReadProfileString(userIni, "Olvanta", GuidePromptKey(remoteType, codeMode), "0") == "0";
}

void SuppressKeyPageGuide(const wxString& userIni, int remoteType, int codeMode) {
  platform::WriteProfileString(userIni, "Olvanta", GuidePromptKey(remoteType, codeMode), "1");
}

wxString GuideListFile(const wxString& protocolFolder, int remoteType, int codeMode) {
  if (!IsGeneralRemote(remoteType))
    return platform::JoinPath(platform::JoinPath(protocolFolder, "Custom"), "KeyConfig.ini");
  const wxString folder = IsStandardCodeMode(codeMode) ? "Standard" : "Custom";
  return platform::JoinPath(platform::JoinPath(protocolFolder, folder), "Setting.ini");
}

std::vector<wxString> CollectGuidePictures(const wxString& listFile, const wxString& mcu) {
  std::vector<wxString> pictures;
  const wxString file = platform::FindPathNoCase(listFile);
  const stChipRules rules = ReadChipRules(mcu);
  // A touch chip starts at "1", and oneGuidePicture stops the loop on reaching index 1.
  for (int index = rules.touch ? 1 : 0;; ++index) {
    if (index == 1 && rules.oneGuidePicture) break;
    const wxString key = wxString::Format("%d", index);
    // The first missing index ends the list, so a gap hides every later picture.
    if (!platform::ProfileKeyExists(file, "PreviewImages", key)) break;
    pictures.push_back(platform::ReadProfileString(file, "PreviewImages", key, ""));
  }
  return pictures;
}
