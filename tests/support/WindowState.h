// The windows' hooks as parts of ProgramState.
#pragma once

namespace testsupport {

// Adds to every ProgramState made afterwards: the folder chooser, the system
// viewer's launcher, the function buttons' services, the shell's pages, main
// window, new-project dialog, decode page and receiver link, and the start
// page's folder opener. The GUI test main calls it once before the tests.
void AddWindowStateParts();

}  // namespace testsupport
