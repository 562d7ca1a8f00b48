/*
 * Opens a path through a replaceable launcher: when one is set, its result is returned; otherwise
 * the desktop's default application is started.
 */
#include "platform/SystemViewer.h"

#include <wx/utils.h>

namespace platform {
namespace {
// A function-local static, created on first use.
std::function<bool(const wxString&)>& Launcher() {
  static std::function<bool(const wxString&)> launcher;
  return launcher;
}
}  // namespace

bool OpenWithSystemViewer(const wxString& path) {
  if (Launcher()) return Launcher()(path);
  return wxLaunchDefaultApplication(path);
}

void SetSystemViewerLauncher(std::function<bool(const wxString&)> launcher) {
  Launcher() = std::move(launcher);
}

std::function<bool(const wxString&)> GetSystemViewerLauncher() { return Launcher(); }

}  // namespace platform
