// Opening a project file as the program does, without a window: what refuses
// the file before any of it is taken, and the document loaded from it.
#pragma once

#include <wx/string.h>

class CProjectFile;

// A refusal of the file: the language text key (empty when the file is not
// refused) and whether the text takes the file's path.
struct stOpenRefusal {
  wxString key;
  bool namesFile = false;
};
// A text that cannot be read or a file far larger than a project, a file of
// the other brand, a chip not of the brand or not installed.
stOpenRefusal RefusalBeforeOpening(const wxString& path);
// Tells the user the refusal in a notice box.
void ShowRefusal(const stOpenRefusal& refusal, const wxString& path);

// Whether the [Project] section names a package, as the opening needs.
bool NamesPackage(const CProjectFile& file);

// The project's values into the document, the chip and protocol folders of
// its remote type made the program's, its chip loaded; false when any of it
// fails ("IDS_LOAD_FILE_FAILED"; a remote type the program does not know
// fails).
bool LoadProjectDocument(const wxString& path);
