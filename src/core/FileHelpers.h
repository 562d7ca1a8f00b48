// File, folder and brand helpers.
#pragma once

#include "platform/Paths.h"

#include <wx/string.h>

#include <cstdint>
#include <vector>

// The path exists, as a file or a folder.
bool FileExists(const wxString& path);

// Creates the missing folders of path, looking for separators from start on.
// The result is that of creating the path itself, so an existing path gives
// false and changes nothing.
bool CreateFolderPath(const wxString& path, int start = 0);

// The user's local application-data folder; empty when it cannot be named.
wxString GetLocalAppDataPath();
// "OVK_Project" in the user's documents folder; empty when it cannot be named.
wxString GetDefaultProjectRoot();

// The two characters after the last "." are "ov" (maker) or "lm" (partner).
bool IsProjectFileOfBrand(const wxString& fileName);

// The chips the program offers under the current brand: the partner brand
// offers only its own chip (by the chips' rules of
// core/ChipRules.h), the maker brand every other chip.
bool IsMcuOfferedUnderBrand(const wxString& mcu);

// The project's [Project] MCU is one of the current brand's chip lists: one
// the brand offers (IsMcuOfferedUnderBrand) that is installed for a remote
// kind. A project of the other brand's chip, or of a chip the install does not
// have, is not opened.
bool IsProjectChipOfBrand(const wxString& projectFile);

// A chip name as a project may give it: a file title of its own, with no
// separator ("/", "\\", ":") and no "..", so that it names a file of the chip
// folder and nothing beside it.
bool IsBareChipName(const wxString& mcu);
// A chip of the install's own list for a framework kind: a bare name whose
// definition ("<mcu>.afg", found in any case) the kind's chip folder holds.
bool IsInstalledChip(int frameworkKind, const wxString& mcu);
// The project's [Project] MCU is a chip of the install for its RemoteType; an
// empty MCU or an unknown RemoteType passes (the opening reports it).
bool IsProjectChipInstalled(const wxString& projectFile);

// A folder's entries: the platform's listing.
using platform::ReadFolderEntries;
using platform::stFolderEntry;

// foldersOnly: the names of folder's immediate sub-folders. Else every file's
// full path (or title without extension), descending into sub-folders. Hidden
// sub-folders are skipped in both modes.
void ListFilesRecursive(std::vector<wxString>& out, const wxString& folder, bool foldersOnly,
                        bool titlesOnly);

// The newest receiver firmware file: its version and its path as the folder
// names it (the folder and the file are found in any case).
struct stReceiverFirmware {
  std::uint16_t version = 0;
  wxString path;
};

// The greatest version among "FW/IRRC_Receiver_????.bin" of the install
// folder (a later file wins a tie); false when none is found.
bool FindReceiverFirmware(stReceiverFirmware& found);
bool FindReceiverFirmware(std::uint16_t& version);

// The version in a firmware file title ("IRRC_Receiver_01A3" gives 0x01A3); 0
// when the title does not have that form.
std::uint16_t ParseReceiverFirmwareTitle(const wxString& title);
