// The editors of a flow's page opened as a user opens them, one kind after
// another: the air data-format page's block editors, the LCD page's element
// tabs and function buttons, the key page's function buttons and code editor
// with its send preview.
#pragma once

#include <functional>

class wxWindow;

namespace testsupport {

// Opens each kind of editor of page (of the main window, shown) with the
// pointer; after each, opened runs with the window that holds what opened
// (the editor, the element tabs, the key panel). The last stays open. A page
// without editors opens nothing.
void OpenEachEditor(wxWindow* page, const std::function<void(wxWindow* shown)>& opened = {});

}  // namespace testsupport
