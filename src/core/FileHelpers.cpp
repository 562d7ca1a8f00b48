/*
 * Answers file-system and brand questions for the rest of the program through the platform layer
 * and wxWidgets. It builds folder chains, names default folders, lists folder trees, decides
 * whether a project file or chip belongs to the current brand and install, and finds the newest
 * receiver firmware. The brand tests read g_BrandFlag and the chip tests read g_App's chip
 * folders, so each answer holds for the brand and install as they are at the moment of the call.
 * The project tests read the project's MCU through CProjectFile and pass it to IsInstalledChip,
 * which first requires IsBareChipName. The firmware search lists the install's FW folder, parses
 * each matching title with ParseReceiverFirmwareTitle and keeps the greatest version.
 */
#include "core/FileHelpers.h"

#include "core/AppContext.h"
#include "core/ChipRules.h"
#include "core/ProjectFile.h"
#include "core/ProjectKinds.h"
#include "platform/Paths.h"
#include "platform/TextFile.h"

#include <wx/dir.h>
#include <wx/filefn.h>
#include <wx/filename.h>

#include <algorithm>
#include <filesystem>
#include <regex>

bool FileExists(const wxString& path) { return platform::PathExists(path); }

namespace {
bool IsSeparator(wxChar c) { return c == '/' || c == '\\'; }

// Both slash kinds count as separators, so paths written with either one split the same way;
// returns npos when no separator remains at or after from.
std::size_t FindSeparator(const wxString& path, std::size_t from) {
  for (std::size_t i = from; i < path.length(); ++i) {
    if (IsSeparator(path[i])) return i;
  }
  return wxString::npos;
}

bool MakeFolder(const wxString& path) { return wxMkdir(path, wxS_DIR_DEFAULT); }
}  // namespace

bool CreateFolderPath(const wxString& path, int start) {
  // Each separator marks a prefix folder: for "root/a/b" the folders "root" and "root/a" are
  // created in turn, and "root/a/b" itself is made after the loop. A negative start is read as 0.
  std::size_t pos = FindSeparator(path, static_cast<std::size_t>(std::max(start, 0)));
  while (pos != wxString::npos) {
    // Once the whole path exists no prefix needs creating, and the check after the loop then
    // returns false.
    if (wxDirExists(path)) break;
    wxString part = path.Left(pos);
    // An empty prefix, as before a leading separator, is skipped; a prefix that cannot be created
    // ends the call with false.
    if (!part.empty() && !wxDirExists(part) && !MakeFolder(part)) return false;
    pos = FindSeparator(path, pos + 1);
  }
  // An existing file of that name also blocks creation.
  if (wxDirExists(path) || wxFileExists(path)) return false;
  return MakeFolder(path);
}

wxString GetLocalAppDataPath() { return platform::GetLocalAppDataFolder(); }

wxString GetDefaultProjectRoot() {
  wxString documents = platform::GetDocumentsFolder();
  // With no documents folder the result is empty, not a bare relative "OVK_Project".
  if (documents.empty()) return wxString();
  return platform::JoinPath(documents, "OVK_Project");
}

bool IsProjectFileOfBrand(const wxString& fileName) {
  int dot = fileName.Find('.', true);
  if (dot == wxNOT_FOUND) return false;
  // Only the two characters after the last dot are compared, ignoring case: "Remote.v2.OVp"
  // compares "OV". A name without a dot never matches.
  wxString tag = fileName.Mid(dot + 1, 2);
  // The extension's first two letters tell the brand.
  return tag.CmpNoCase(projectfile::FileExtension(g_BrandFlag != 0).Left(2)) == 0;
}

bool IsMcuOfferedUnderBrand(const wxString& mcu) {
  const bool partnerChip = ReadChipRules(mcu).partnerChip;
  // A nonzero g_BrandFlag offers the chips whose rules are not marked partnerChip; zero offers
  // only the marked ones.
  return g_BrandFlag != 0 ? !partnerChip : partnerChip;
}

bool IsProjectChipOfBrand(const wxString& projectFile) {
  // The brand's chips are those its chip lists offer: installed for a remote
  // kind, and the brand's by the install's chip rules.
  const wxString mcu = CProjectFile(projectFile).ReadProject().mcu;
  // The brand test runs before any folder lookup; after it, the chip need only be installed for
  // one of the three framework kinds.
  if (!IsMcuOfferedUnderBrand(mcu)) return false;
  for (const int kind : {kFrameworkGeneral, kFrameworkLcdSimple, kFrameworkLcdStandard})
    if (IsInstalledChip(kind, mcu)) return true;
  return false;
}

bool IsBareChipName(const wxString& mcu) {
  // Comparing with the trimmed copy rejects surrounding white space, so " ABC" fails even though
  // it holds no separator.
  const wxString trimmed = wxString(mcu).Strip(wxString::both);
  return !trimmed.empty() && trimmed == mcu && mcu.find_first_of("/\\:") == wxString::npos &&
         !mcu.Contains("..");
}

bool IsInstalledChip(int frameworkKind, const wxString& mcu) {
  if (!IsBareChipName(mcu)) return false;
  const wxString folder = g_App.GetIcFolder(frameworkKind);
  // A kind without a chip folder has no installed chips.
  if (folder.empty()) return false;
  // The name plus ".afg" is joined to the kind's chip folder and matched in any case, so "abc" can
  // find "ABC.AFG".
  return wxFileName::FileExists(platform::FindPathNoCase(platform::JoinPath(folder, mcu + ".afg")));
}

bool IsProjectChipInstalled(const wxString& projectFile) {
  const projectfile::stProjectSection project = CProjectFile(projectFile).ReadProject();
  // An unknown remote type has no chip folder: the opening refuses the type itself.
  return project.mcu.empty() || !IsKnownRemote(project.remoteType) ||
         IsInstalledChip(FrameworkKindOf(project.remoteType), project.mcu);
}

namespace {

bool IsHiddenName(const wxString& name) { return name.StartsWith("."); }

// Adds the folder's files first, then recurses into each sub-folder whose name does not start with
// "."; hidden files are still listed. A folder that cannot be opened adds nothing.
void ListInto(std::vector<wxString>& out, const wxString& folder, bool titlesOnly) {
  wxDir dir(folder);
  if (!dir.IsOpened()) return;
  wxString name;
  for (bool more = dir.GetFirst(&name, wxEmptyString, wxDIR_FILES); more; more = dir.GetNext(&name)) {
    // titlesOnly drops the folder and the extension: "b.txt" gives "b".
    out.push_back(titlesOnly ? wxFileName(name).GetName() : platform::JoinPath(folder, name));
  }
  for (bool more = dir.GetFirst(&name, wxEmptyString, wxDIR_DIRS); more; more = dir.GetNext(&name)) {
    if (!IsHiddenName(name)) ListInto(out, platform::JoinPath(folder, name), titlesOnly);
  }
}

}  // namespace

void ListFilesRecursive(std::vector<wxString>& out, const wxString& folder, bool foldersOnly,
                        bool titlesOnly) {
  if (!foldersOnly) {
    ListInto(out, folder, titlesOnly);
    return;
  }
  wxDir dir(folder);
  if (!dir.IsOpened()) return;
  wxString name;
  for (bool more = dir.GetFirst(&name, wxEmptyString, wxDIR_DIRS); more; more = dir.GetNext(&name)) {
    // Plain names, not joined to folder, and only one level deep.
    if (!IsHiddenName(name)) out.push_back(name);
  }
}

std::uint16_t ParseReceiverFirmwareTitle(const wxString& title) {
  // The upper-cased title must match as a whole, because regex_match is used rather than a search.
  // "IRRC_Receiver_01a3" becomes "IRRC_RECEIVER_01A3" and gives 0x01A3.
  static const std::regex pattern("IRRC_RECEIVER_([0-9A-Fa-f]+)", std::regex::ECMAScript);
  std::string upper(title.Upper().utf8_str());
  std::smatch match;
  // 0 stands for "no match", so a version of all zeros cannot be told apart from a bad title.
  if (!std::regex_match(upper, match, pattern)) return 0;
  return static_cast<std::uint16_t>(std::strtoul(match[1].str().c_str(), nullptr, 16));
}

bool FindReceiverFirmware(stReceiverFirmware& found) {
  // Reset first, so a failed search leaves version 0 and an empty path instead of the caller's old
  // values.
  found = stReceiverFirmware();
  wxString folder = platform::FindPathNoCase(platform::JoinPath(g_App.installFolder, "FW"));
  wxDir dir(folder);
  if (!dir.IsOpened()) return false;
  std::vector<wxString> names;
  wxString name;
  for (bool more = dir.GetFirst(&name, "*", wxDIR_FILES); more; more = dir.GetNext(&name)) {
    // "IRRC_Receiver_????.bin": four characters after the prefix, any case on disk.
    if (name.length() == 22 && name.Upper().StartsWith("IRRC_RECEIVER_") && name.Upper().EndsWith(".BIN")) {
      names.push_back(name);
    }
  }
  // Sorting keeps the result independent of the directory's listing order. With >= below, the file
  // that sorts last wins among files of the same version.
  std::sort(names.begin(), names.end());
  for (const wxString& file : names) {
    const std::uint16_t v = ParseReceiverFirmwareTitle(wxFileName(file).GetName());
    // Titles that parse to 0 are never chosen.
    if (v != 0 && v >= found.version) {
      found.version = v;
      found.path = platform::JoinPath(folder, file);
    }
  }
  return found.version != 0;
}

// Keeps only the version from the search above; it is 0 when nothing was found.
bool FindReceiverFirmware(std::uint16_t& version) {
  stReceiverFirmware found;
  const bool any = FindReceiverFirmware(found);
  version = found.version;
  return any;
}
