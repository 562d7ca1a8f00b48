// A project file that a save replaces but whose bytes the user has not seen
// written back yet is kept beside it as it stood first: 8-bit text an older
// program wrote (LegacyProjectText.h) and a file cut short
// (ProjectCut.h), each opened as the program reads it.
#pragma once

#include <wx/string.h>

#include <string>

namespace keptoriginal {

// Where a save keeps the file's bytes before it replaces them: "<file>.bak",
// else "<file>.bak2", "<file>.bak3", ...: the first name that is free,
// already holds these bytes, or holds nothing (a copy a killed save had only
// begun).
wxString KeptOriginalPath(const wxString& path, const std::string& bytes);

// Before the project file at path is replaced: when it is such a file, its
// bytes are kept at KeptOriginalPath, which keptAs receives, whole and on the
// disk before this returns. False when they could not be kept (the file must
// then not be replaced).
bool KeepOriginal(const wxString& path, wxString& keptAs);

}  // namespace keptoriginal
