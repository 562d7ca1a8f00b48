// olvanta_check_install <install folder>: the install data checked through
// the program's own models; one line per problem, exit 1 when there is one.
#include "InstallCheck.h"

#include <wx/dir.h>
#include <wx/init.h>

#include <iostream>

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: olvanta_check_install <install folder>\n";
    return 2;
  }
  wxInitializer initializer;
  if (!initializer.IsOk()) return 2;
  const wxString root = wxString::FromUTF8(argv[1]);
  if (!wxDirExists(root)) {
    std::cerr << argv[1] << ": no such folder\n";
    return 2;
  }
  installcheck::UseInstall(root);
  installcheck::CProblemLog log(root, std::cout);
  installcheck::CheckProtocolFolders(log);
  installcheck::CheckExamples(root, log);
  if (log.Count() == 0) return 0;
  std::cout << log.Count() << " problem(s) in " << argv[1] << "\n";
  return 1;
}
