// The editors of the flow pages opened as a user opens them, with the pointer
// through the X server: the air data-format page's block editors, the LCD
// page's element tabs and function buttons, the key page's code editor and
// the functions on its keys.
#pragma once

#include <functional>

class CAirDataFormat;
class CKeyConfigDlg;
class CLCDConfigDlg;
class wxWindow;

namespace testsupport {

// What runs after each editor opens, with the window that shows it.
using EditorShown = std::function<void(wxWindow* editor)>;

// A block of each kind, from the send orders first and then, for kinds they
// lack, from the views of the grid, opens its editor; the last stays open.
void OpenAirEditors(CAirDataFormat* page, const EditorShown& shown = {});

// The element panel's other tab (the chip's and the LED digit's in turn), and
// a base and a user-defined function button taken up and put down where they
// were.
void OpenLcdEditors(CLCDConfigDlg* page, const EditorShown& shown = {});

// An LCD remote's free function dragged onto its first key; a general
// remote's first key code opened in the code editor, which shows the key's
// frame in the send preview, and left open.
void OpenKeyEditors(CKeyConfigDlg* page, const EditorShown& shown = {});

// The editors of page, whichever of the three it is; none for another page.
void OpenEditorsOf(wxWindow* page, const EditorShown& shown = {});

}  // namespace testsupport
