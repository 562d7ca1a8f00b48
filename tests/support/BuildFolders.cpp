/*
 * Gives a test program its brand's built program folder and an artifacts folder under the build
 * tree, which it makes when missing.
 */
#include "BuildFolders.h"

#include <wx/filename.h>

namespace testsupport {

wxString BuiltProgramFolder() { return OLV_DIST_DIR; }

wxString ArtifactsFolder() {
  const wxString folder = wxString(OLV_BINARY_DIR) + wxFILE_SEP_PATH + "artifacts";
  wxFileName::Mkdir(folder, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
  return folder;
}

}  // namespace testsupport
