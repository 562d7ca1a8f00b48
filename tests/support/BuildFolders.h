// The build folders of the brand a test program is built for. Each test program links the
// definitions of its brand (tests/CMakeLists.txt), so that both brands' tests of one build
// keep their own program folder and artifacts.
#pragma once

#include <wx/string.h>

namespace testsupport {

// The built program's folder: the build's dist/ (or <build>/<other brand>/dist).
wxString BuiltProgramFolder();

// The folder screenshots and rendered pages go to, made when missing.
wxString ArtifactsFolder();

}  // namespace testsupport
