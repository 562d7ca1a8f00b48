// Starts wxWidgets once for a benchmark program that draws or opens windows
// (a display is needed; Xvfb will do), with the image handlers.
#pragma once

#include <wx/app.h>
#include <wx/image.h>
#include <wx/init.h>

#include <mutex>

namespace benchwx {

inline void StartWx() {
  static std::once_flag started;
  std::call_once(started, [] {
    int argc = 1;
    char name[] = "bench";
    char* argv[] = {name, nullptr};
    wxApp::SetInstance(new wxApp());
    wxEntryStart(argc, argv);
    wxTheApp->CallOnInit();
    wxInitAllImageHandlers();
  });
}

}  // namespace benchwx
