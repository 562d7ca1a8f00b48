// User input through the display server, as a person's pointer and keyboard
// make it: every step first waits for the state the X server reports (the
// window mapped, the pointer over it, the keyboard's input going to it), with
// the shared patience, so that a loaded machine only makes a test slower.
#pragma once

#include <chrono>
#include <cstdint>
#include <vector>

#include <wx/gdicmn.h>
#include <wx/string.h>

class wxChoice;
class wxFileDialog;
class wxWindow;

namespace testsupport {

// The X server shows window's top-level window (mapped and viewable).
bool WaitUntilMapped(wxWindow* window);
// Window is where it shows: the X server has its top-level window mapped at the place and of the
// size the toolkit gave it, and the toolkit has laid window (and the windows it lies in) out at
// its size. A test reads a window's place on the screen, or that of a scroll bar of its own, only
// after this; pumping events alone does not wait for the display.
bool WaitUntilPlaced(wxWindow* window);
// Window's rectangle on the screen once it is placed; empty (after a test failure) when it never is.
wxRect PlacedScreenRect(wxWindow* window);
// Keys typed now reach window's top-level window (its input focus, or the
// pointer over it while the focus follows the pointer).
bool WaitUntilKeyboardReaches(wxWindow* window);
// Where the toolkit's keyboard focus of window's top-level window stands,
// when it stands inside window on a widget that is shown (a control, or a
// part of one such as a choice's button): a value that tells one such widget
// from another; 0 when the focus is elsewhere or nowhere.
std::uintptr_t FocusInside(wxWindow* window);
// Makes window's top-level window the active one, as a window manager does
// when the user picks it (the test's display has none): once it is mapped the
// keyboard's input goes to it, and returns when the X server sends it there
// and the toolkit has taken it in. A window that becomes active gives the
// focus back to the child that held it last, so a test that moves the focus
// itself first waits for this.
bool Activate(wxWindow* window);

// Gives window's top-level window the size, as a user dragging its frame
// does, and returns once the X server has the window at that size and the
// toolkit has laid it out. False (after a test failure) when it never got there.
bool RealResize(wxWindow* window, const wxSize& size);

// A left click at point (client coordinates of window): once window is
// mapped, the pointer moves there and the click is made when the X server
// has the pointer over window's top-level window. False (after a test
// failure) when the server never got there.
bool RealClick(wxWindow* window, const wxPoint& point);
// The centre of window.
bool RealClick(wxWindow* window);
// A right click at point (client coordinates of window), as RealClick.
bool RealRightClick(wxWindow* window, const wxPoint& point);

// Moves the pointer, no button pressed, to point (client coordinates of
// window) and returns when the X server has it there.
bool RealHover(wxWindow* window, const wxPoint& point);
// Turns the mouse wheel by notches at point (client coordinates of window),
// once the pointer is there: positive notches away from the user (up),
// negative towards the user (down). Needs the X server's test extension.
bool RealWheel(wxWindow* window, const wxPoint& point, int notches);
// A left-button drag with the pointer: pressed at from, moved to to in a few
// steps, released there (client coordinates of window); each step once the X
// server has the pointer at its point. False (after a test failure) when the
// server never got there.
bool RealDrag(wxWindow* window, const wxPoint& from, const wxPoint& to);

// Opens choice's list with a click, as a user does, and picks entry index in
// it with Home, the arrow keys and Return, whether or not the list has a
// selection: each step once the X server shows the list (its popup mapped),
// the list has the keyboard on the entry the key moves to, or the server has
// taken the list down again. False (after a test failure) when the list never
// opened or closed, a key never moved, or another entry was picked.
bool RealChoose(wxChoice* choice, int index);
// The same steps for a list whose page may put it back on another entry
// (a change it asks about first): false only when a step failed.
bool RealPickEntry(wxChoice* choice, int index);
// Whether the X server shows choice's list (its popup mapped).
bool ChoiceListOnScreen(wxChoice* choice);

// Where the toolkit shows window's own scroll bar of an orientation
// (wxVERTICAL, wxHORIZONTAL), in screen coordinates, once window is placed
// (WaitUntilPlaced); empty when it shows none.
wxRect ScrollBarOnScreen(wxWindow* window, int orientation);
// The same bar once the pointer is on it and the toolkit shows it at its full
// thickness, as a user reaches for it: a bar laid over the content widens
// first. Empty when it shows none.
wxRect ScrollBarAtHand(wxWindow* window, int orientation);

// Types text into focused, once focused holds the toolkit's focus and the X
// server sends the keyboard's input to its top-level window.
bool RealType(wxWindow* focused, const wxString& text);
// One key (WXK_ code or character) with modifiers (wxMOD_ flags).
bool RealKey(wxWindow* focused, int key, int modifiers = 0);
// One key held down for held before it is let go, as a loaded machine may
// hold a key RealKey presses; handed over once the X server has both.
bool RealKeyHeld(wxWindow* focused, int key, std::chrono::milliseconds held);

// The labels of the buttons of the program's message box that is up, left to
// right as they stand; empty when no box is up.
std::vector<wxString> MessageBoxButtons();

// The toolkit's own dialogs (a file dialog, the program's message box) run a
// modal loop of their own, beneath which the call that opened them waits: a
// test answers them from a callback that runs inside that loop (a
// wxModalDialogHook's Enter, then CallAfter).

// Saves in dialog, a file dialog that is up, as a user does: once it is
// mapped it gets the keyboard (as a window manager gives it to a new dialog;
// the test's display has none), path is typed into its name field and, once
// the field holds it, the accepting button is clicked. When a step never
// comes, the dialog is cancelled, so that the test goes on to fail.
bool RealSaveAs(wxFileDialog* dialog, const wxString& path);
// Opens path in dialog, a file dialog of the open kind that is up, as a user
// does: once it is mapped it gets the keyboard, path is typed (into the
// location field that typing a path brings up) and, once the dialog takes
// it, the accepting button is clicked. When a step never comes, the dialog
// is cancelled, so that the test goes on to fail.
bool RealOpen(wxFileDialog* dialog, const wxString& path);
// The buttons of the program's message box.
enum class BoxButton { kOk, kCancel, kYes, kNo };
// Clicks the button in the program's own message box that is up (a native
// modal box), with the pointer only, once the box is mapped: the keyboard's
// input stays where the program put it. When the box never comes up or has
// no such button, it is answered Cancel (if up) and the test fails.
bool RealClickMessageBoxButton(BoxButton button);
inline bool RealClickMessageBoxOk() { return RealClickMessageBoxButton(BoxButton::kOk); }

}  // namespace testsupport
