// What the toolkit's file dialog shows the user, read from the toolkit (GTK),
// not from the wx object that asked for it: its title, the offered name, its
// folder and its filter.
#pragma once

#include <wx/string.h>

class wxFileDialog;

namespace testsupport {

struct stShownFileDialog {
  bool shown = false;
  wxString title, name, folder, filter;
};

stShownFileDialog ReadShownFileDialog(wxFileDialog* dialog);

}  // namespace testsupport
