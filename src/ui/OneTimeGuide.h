// The one-time guide a page offers the first time the user reaches it: the
// guide overlay (CMaskWndDlg) run modally over the page. One guide is up at a
// time across the program; a page that asks while another is up gets none.
#pragma once

#include <wx/string.h>

#include <functional>
#include <vector>

class wxWindow;

// Runs the guide with the pictures over owner, unless a guide is already up
// or there are no pictures. notAgain runs when the user asked not to be shown
// the guide again.
void RunOneTimeGuide(wxWindow* owner, const std::vector<wxString>& pictures,
                     const std::function<void()>& notAgain);
