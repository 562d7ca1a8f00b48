// Opening a project file as the program does, without a window: what refuses
// the file before any of it is taken, and the document loaded from it.
#pragma once

#include <wx/string.h>

#include <vector>

class CDocManage;
class CProjectFile;

// A refusal of the file: the language text key (empty when the file is not
// refused) and the text's arguments, the file's path first.
struct stOpenRefusal {
  wxString key;
  std::vector<wxString> args;
  bool operator==(const stOpenRefusal& other) const { return key == other.key && args == other.args; }
};
// In this order: a text that cannot be read or a file far larger than a
// project, a file of the other brand's type, a file without [Project], a
// [Project] naming no MCU, an MCU not among the brand's chips or not
// installed for the project's kind. A file that is not there is no refusal
// here (the opening reports it).
stOpenRefusal RefusalBeforeOpening(const wxString& path);
// Tells the user the refusal in a notice box.
void ShowRefusal(const stOpenRefusal& refusal);

// A page that refuses the project while the flow loads it notes why, naming
// the file and the value; the opening then tells that in place of
// "IDS_LOAD_FILE_FAILED". A later note replaces an earlier one.
void NoteLoadRefusal(const stOpenRefusal& refusal);
// The refusal noted since the last call (key empty when none), then forgotten.
stOpenRefusal TakeLoadRefusal();

// Whether the [Project] section names a package, as the opening needs.
bool NamesPackage(const CProjectFile& file);

// The project's values into the document, the chip and protocol folders of
// its remote type made the program's, its chip loaded; false when any of it
// fails ("IDS_LOAD_FILE_FAILED"; a remote type the program does not know
// fails).
bool LoadProjectDocument(CDocManage& doc, const wxString& path);
