// Folders made whole under a hidden name beside their place, then renamed to
// it: a folder under its own name is always a finished one. The hidden name,
// "<prefix><process id>-<random>", tells a later run whether the run that made
// it still goes on; what a killed run left is removed by the next one.
#pragma once

#include <wx/string.h>

namespace staging {

// The prefixes of the program's staging folders: the output folder's and the
// copy of a shipped example.
inline constexpr char kOutputPrefix[] = ".olvanta-output-";
inline constexpr char kCopyPrefix[] = ".olvanta-copy-";

// The process id in a name "<prefix><process id>-<rest>"; 0 when the name
// does not have that form.
long OwnerInName(const wxString& name, const char* prefix);

// A new, empty staging folder in parent, with a new folder's usual
// permissions; empty when none can be made.
wxString MakeFolder(const wxString& parent, const char* prefix);

// Removes the staging folders of that prefix in parent that runs of this user
// left when they were killed part-way: those whose process no longer runs (an
// id equal to this process's was left by an earlier run whose id came round
// again).
void RemoveAbandoned(const wxString& parent, const char* prefix);

}  // namespace staging
