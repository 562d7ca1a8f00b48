// A project file cut short (a copy broken off, a disk that filled, a program
// killed while it wrote): the file ends inside a record, or lacks records
// that every save of its kind writes. Such a file is named as it opens; the
// user opens it with the program's defaults in place of what is missing, or
// not at all, and its first save keeps it beside it as it stood.
#pragma once

#include <wx/string.h>

#include <vector>

namespace projectcut {

struct stCutProject {
  // The record the file ends inside as it stands ("[Standard] Protocol=NE");
  // empty when the file ends at the end of a record.
  wxString endsInside;
  // The records its kind needs that it lacks: sections ("[KeyConfig]") and
  // keys ("[Project] ProtocolType", "[KeyConfig] Item1").
  std::vector<wxString> lacks;
  // Whether what it lacks includes a [Project] value the opening needs (the
  // MCU, the package, the remote or protocol type): no default stands in for it.
  bool lacksProjectValues = false;

  bool IsCut() const { return !endsInside.empty() || !lacks.empty(); }
};

// What is cut of the project file at path; nothing for a whole file, and for
// one that cannot be read, is not there or has no [Project] section.
stCutProject FindCut(const wxString& path);

// What is cut, in the user's language: "it ends inside ...; it lacks ...".
wxString DescribeCut(const stCutProject& cut);

}  // namespace projectcut
