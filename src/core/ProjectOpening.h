// Opening a project file as the program does, without a window: what refuses
// the file before any of it is taken, and the document loaded from it.
#pragma once

#include <wx/string.h>

#include <vector>

class CChipInfo;
class CDocManage;
class CProjectFile;

// A refusal of the file: the language text key and the text's arguments, the
// file's path first; or, told, a fault the user was told of already in a box
// of its own (an install file's, core/InstallFault.h). Neither: no refusal.
struct stOpenRefusal {
  wxString key;
  std::vector<wxString> args;
  bool told = false;
  bool IsRefusal() const { return !key.empty() || told; }
  bool operator==(const stOpenRefusal& other) const {
    return key == other.key && args == other.args && told == other.told;
  }
};
// In this order: a text that cannot be read or a file far larger than a
// project, a file of the other brand's type, a file without [Project], a
// file cut short inside its [Project] values (core/ProjectCut.h), a
// [Project] naming no MCU, an MCU not among the brand's chips or not
// installed for the project's kind. A file that is not there is no refusal
// here (the opening reports it).
stOpenRefusal RefusalBeforeOpening(const wxString& path);
// Tells the user the refusal in a notice box (nothing for one told already).
void ShowRefusal(const stOpenRefusal& refusal);

// What refuses the project's chip, the file's [Project] section naming an
// installed chip of a kind the program knows: a [Project] naming no package
// ("IDS_PROJECT_NO_PACKAGE"), a chip file that cannot be read (its fault
// told), a package the chip does not come in ("IDS_PROJECT_UNKNOWN_PACKAGE",
// naming each stored package). Checked before anything of the project open
// before is dropped; the chip read stays cached.
stOpenRefusal RefusalOfChip(const wxString& path);

// A page that refuses the project while the flow loads it notes why, naming
// the file and the value; the opening then tells that in place of
// "IDS_LOAD_FILE_FAILED". A later note replaces an earlier one.
void NoteLoadRefusal(const stOpenRefusal& refusal);
// The refusal noted since the last call (none when none), then forgotten.
stOpenRefusal TakeLoadRefusal();

// The project's values into the document, the chip and protocol folders of
// its remote type made the program's, its chip loaded with the package it
// comes in: [KeyConfig] Package where the chip has it, else [Project]'s; a
// stored package the chip lacks is noted as cut (core/ReadLimits.h). False
// when any of it fails ("IDS_LOAD_FILE_FAILED"; a remote type the program
// does not know fails).
bool LoadProjectDocument(CDocManage& doc, const wxString& path);
