/*
 * Runs the guide overlay modally with the given pictures and passes a "do not show again" answer
 * to the callback. A file-level flag keeps a second guide from opening while one is up.
 */
#include "OneTimeGuide.h"

#include "MaskWndDlg.h"

namespace {

bool g_guideUp = false;  // UI thread only

}  // namespace

void RunOneTimeGuide(wxWindow* owner, const std::vector<wxString>& pictures,
                     const std::function<void()>& notAgain) {
  if (g_guideUp || pictures.empty()) return;
  g_guideUp = true;
  CMaskWndDlg overlay(owner);
  for (const wxString& picture : pictures) overlay.GetSteps().Add(picture);
  const bool askedNotAgain = overlay.ShowModal() == wxID_OK;
  // The flag is cleared before notAgain runs, so the callback itself may start another guide.
  g_guideUp = false;
  if (askedNotAgain) notAgain();
}
