#include "RealInput.h"

#include <algorithm>

#include "Patience.h"
#include "UiEvents.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <utility>

#include <wx/choice.h>
#include <wx/filedlg.h>
#include <wx/settings.h>
#include <wx/toplevel.h>
#include <wx/uiaction.h>
#include <wx/window.h>

#ifdef OLV_TEST_X11
#include <X11/Xlib.h>
#ifdef OLV_TEST_XTEST
#include <X11/extensions/XTest.h>
#endif
#include <gdk/gdkx.h>
#include <gtk/gtk.h>
#endif

namespace testsupport {
namespace {

#ifdef OLV_TEST_X11
// A connection of our own: what GTK's connection has queued does not answer
// for the server.
Display* Server() {
  static Display* display = XOpenDisplay(nullptr);
  return display;
}

::Window TopLevelXid(wxWindow* window) {
  wxWindow* top = wxGetTopLevelParent(window);
  if (!top || !top->m_widget) return 0;
  GdkWindow* gdk = gtk_widget_get_window(top->m_widget);
  return gdk && GDK_IS_X11_WINDOW(gdk) ? gdk_x11_window_get_xid(gdk) : 0;
}

bool Viewable(::Window xid) {
  XWindowAttributes attributes;
  return xid && XGetWindowAttributes(Server(), xid, &attributes) && attributes.map_state == IsViewable;
}

// The top-level window under the pointer (a child of the root), and where the pointer is.
::Window WindowUnderPointer(wxPoint* at = nullptr) {
  Display* display = Server();
  ::Window root = 0, child = 0;
  int rootX = 0, rootY = 0, x = 0, y = 0;
  unsigned mask = 0;
  if (!XQueryPointer(display, DefaultRootWindow(display), &root, &child, &rootX, &rootY, &x, &y, &mask))
    return 0;
  if (at) *at = wxPoint(rootX, rootY);
  return child;
}

// xid or one of the windows it holds.
bool Within(::Window candidate, ::Window xid) {
  Display* display = Server();
  while (candidate && candidate != xid) {
    ::Window root = 0, parent = 0, *children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(display, candidate, &root, &parent, &children, &count)) return false;
    if (children) XFree(children);
    if (parent == root) return false;
    candidate = parent;
  }
  return candidate == xid;
}

// The keyboard's input goes to the focus window, or to the window under the pointer where that lies
// in the focus window: with the focus on the root window (where it reverts to when the window that
// had it goes), or following the pointer, to the window under the pointer.
bool KeyboardGoesTo(::Window xid) {
  ::Window focus = 0;
  int revert = 0;
  XGetInputFocus(Server(), &focus, &revert);
  if (focus == PointerRoot || focus == DefaultRootWindow(Server()) || Within(WindowUnderPointer(), focus))
    return Within(WindowUnderPointer(), xid);
  return Within(focus, xid);
}

// Whether the X server has the left button down.
bool LeftButtonDown() {
  Display* display = Server();
  ::Window root = 0, child = 0;
  int rootX = 0, rootY = 0, x = 0, y = 0;
  unsigned mask = 0;
  XQueryPointer(display, DefaultRootWindow(display), &root, &child, &rootX, &rootY, &x, &y, &mask);
  return (mask & Button1Mask) != 0;
}

bool PointerAt(::Window xid, const wxPoint& screenPoint) {
  wxPoint at;
  const ::Window under = WindowUnderPointer(&at);
  return at == screenPoint && Within(under, xid);
}
#endif

bool Holds(bool reached, const char* what, wxWindow* window) {
  if (!reached) {
    ADD_FAILURE() << "the X server never reported " << what << " for the window \""
                  << wxGetTopLevelParent(window)->GetLabel().utf8_str().data() << "\"";
  }
  return reached;
}

// Once the server has made an input event, a round trip on the toolkit's
// own connection brings it there, and pumping hands it to its window.
void HandOver() {
#ifdef OLV_TEST_X11
  XSync(Server(), False);
  GdkDisplay* display = gdk_display_get_default();
  if (display && GDK_IS_X11_DISPLAY(display)) XSync(GDK_DISPLAY_XDISPLAY(display), False);
#endif
  PumpEvents();
}

// The left button pressed (down) or released, and handed over once the X
// server reports it so.
bool PressLeft(wxUIActionSimulator& simulator, bool down, wxWindow* window) {
  if (down)
    simulator.MouseDown();
  else
    simulator.MouseUp();
#ifdef OLV_TEST_X11
  if (!Holds(PumpUntil([&] { return LeftButtonDown() == down; }),
             down ? "the left button pressed" : "the left button released", window))
    return false;
#else
  (void)window;
#endif
  HandOver();
  return true;
}

}  // namespace

bool WaitUntilMapped(wxWindow* window) {
#ifdef OLV_TEST_X11
  return Holds(PumpUntil([&] { return window->IsShownOnScreen() && Viewable(TopLevelXid(window)); }),
               "the window mapped", window);
#else
  return Holds(PumpUntil([&] { return window->IsShownOnScreen(); }), "the window mapped", window);
#endif
}

namespace {

#ifdef OLV_TEST_X11
// The X server shows window's top-level window mapped, at the place and of the size the toolkit
// gave it.
bool TopLevelPlaced(wxWindow* window) {
  wxWindow* top = wxGetTopLevelParent(window);
  const ::Window xid = TopLevelXid(window);
  XWindowAttributes attributes;
  if (!top || !xid || !XGetWindowAttributes(Server(), xid, &attributes) || attributes.map_state != IsViewable)
    return false;
  int x = 0, y = 0;
  ::Window child = 0;
  if (!XTranslateCoordinates(Server(), xid, DefaultRootWindow(Server()), 0, 0, &x, &y, &child)) return false;
  GtkAllocation allocation;
  gtk_widget_get_allocation(top->m_widget, &allocation);
  return wxPoint(x, y) == top->GetPosition() && allocation.width == attributes.width &&
         allocation.height == attributes.height;
}

// The first of window and the windows it lies in that the toolkit has not laid out at the size it
// was given, with its allocation; empty when it has laid them all out. Until then a window's own
// widgets (its scroll bars) have no place yet.
std::string NotLaidOut(wxWindow* window) {
  for (wxWindow* part = window; part && !part->IsTopLevel(); part = part->GetParent()) {
    GtkAllocation allocation;
    gtk_widget_get_allocation(part->m_widget, &allocation);
    if (wxSize(allocation.width, allocation.height) != part->GetSize())
      return wxString(part->GetClassInfo()->GetClassName()).utf8_string() + " " +
             std::to_string(part->GetId()) + " of " + std::to_string(part->GetSize().x) + "x" +
             std::to_string(part->GetSize().y) + " laid out at " + std::to_string(allocation.width) + "x" +
             std::to_string(allocation.height);
  }
  return {};
}
#endif

}  // namespace

bool WaitUntilPlaced(wxWindow* window) {
#ifdef OLV_TEST_X11
  if (PumpUntil(
          [&] { return window->IsShownOnScreen() && TopLevelPlaced(window) && NotLaidOut(window).empty(); }))
    return true;
  ADD_FAILURE() << "the X server never reported the window placed for the window \""
                << wxGetTopLevelParent(window)->GetLabel().utf8_str().data() << "\" (shown "
                << window->IsShownOnScreen() << ", its top-level window placed " << TopLevelPlaced(window)
                << ") " << NotLaidOut(window);
  return false;
#else
  return WaitUntilMapped(window);
#endif
}

wxRect PlacedScreenRect(wxWindow* window) {
  return WaitUntilPlaced(window) ? window->GetScreenRect() : wxRect();
}

bool WaitUntilKeyboardReaches(wxWindow* window) {
#ifdef OLV_TEST_X11
  return Holds(PumpUntil([&] { return KeyboardGoesTo(TopLevelXid(window)); }), "the keyboard's input",
               window);
#else
  (void)window;
  return true;
#endif
}

namespace {

// Sends the keyboard's input to window's top-level window as a window manager
// does, and waits until the X server sends it there.
bool GiveKeyboard(wxWindow* window) {
  if (!WaitUntilMapped(window)) return false;
#ifdef OLV_TEST_X11
  // Back to the pointer's window when this one goes, as before.
  XSetInputFocus(Server(), TopLevelXid(window), RevertToPointerRoot, CurrentTime);
  XFlush(Server());
#else
  wxGetTopLevelParent(window)->Raise();
#endif
  return WaitUntilKeyboardReaches(window);
}

}  // namespace

std::uintptr_t FocusInside(wxWindow* window) {
#ifdef OLV_TEST_X11
  GtkWidget* focus = gtk_window_get_focus(GTK_WINDOW(wxGetTopLevelParent(window)->m_widget));
  if (!focus || !gtk_widget_is_drawable(focus) || !gtk_widget_is_ancestor(focus, window->m_widget)) return 0;
  return reinterpret_cast<std::uintptr_t>(focus);
#else
  wxWindow* focus = wxWindow::FindFocus();
  return focus && focus->IsShownOnScreen() && window->IsDescendant(focus)
             ? reinterpret_cast<std::uintptr_t>(focus)
             : 0;
#endif
}

bool Activate(wxWindow* window) {
  auto* top = dynamic_cast<wxTopLevelWindow*>(wxGetTopLevelParent(window));
  if (!top || !GiveKeyboard(window)) return false;
  return Holds(PumpUntil([&] { return top->IsActive(); }), "the window active", window);
}

#ifdef OLV_TEST_X11
namespace {

wxSize ServerSize(::Window xid) {
  XWindowAttributes attributes;
  if (!xid || !XGetWindowAttributes(Server(), xid, &attributes)) return wxSize();
  return wxSize(attributes.width, attributes.height);
}

}  // namespace
#endif

bool RealResize(wxWindow* window, const wxSize& size) {
  wxWindow* top = wxGetTopLevelParent(window);
  if (!top || !WaitUntilMapped(top)) return false;
  top->SetSize(size);
#ifdef OLV_TEST_X11
  const ::Window xid = TopLevelXid(top);
  if (!Holds(PumpUntil([&] { return ServerSize(xid) == size; }), "the window's new size", top)) return false;
#endif
  HandOver();
  return Holds(PumpUntil([&] { return top->GetSize() == size; }), "the window's new size", top);
}

namespace {

bool ClickWith(wxWindow* window, const wxPoint& point, int button) {
  if (!WaitUntilPlaced(window)) return false;
  const wxPoint screenPoint = window->ClientToScreen(point);
  wxUIActionSimulator simulator;
  simulator.MouseMove(screenPoint);
#ifdef OLV_TEST_X11
  const ::Window xid = TopLevelXid(window);
  if (!Holds(PumpUntil([&] { return PointerAt(xid, screenPoint); }), "the pointer over the window", window))
    return false;
#endif
  HandOver();
  simulator.MouseClick(button);
  HandOver();
  return true;
}

}  // namespace

bool RealClick(wxWindow* window, const wxPoint& point) { return ClickWith(window, point, wxMOUSE_BTN_LEFT); }

bool RealRightClick(wxWindow* window, const wxPoint& point) {
  return ClickWith(window, point, wxMOUSE_BTN_RIGHT);
}

bool RealWheel(wxWindow* window, const wxPoint& point, int notches) {
  if (!WaitUntilPlaced(window)) return false;
  const wxPoint screenPoint = window->ClientToScreen(point);
  wxUIActionSimulator simulator;
  simulator.MouseMove(screenPoint);
#if defined(OLV_TEST_X11) && defined(OLV_TEST_XTEST)
  const ::Window xid = TopLevelXid(window);
  if (!Holds(PumpUntil([&] { return PointerAt(xid, screenPoint); }), "the pointer over the window", window))
    return false;
  PumpEvents();
  // The core protocol's wheel: button 4 turns it up, button 5 down; each
  // notch handed over before the next.
  const unsigned button = notches > 0 ? 4 : 5;
  for (int i = 0; i < (notches > 0 ? notches : -notches); ++i) {
    XTestFakeButtonEvent(Server(), button, True, CurrentTime);
    XTestFakeButtonEvent(Server(), button, False, CurrentTime);
    HandOver();
  }
  return true;
#else
  (void)notches;
  ADD_FAILURE() << "no wheel without the X server's test extension";
  return false;
#endif
}

namespace {

// Moves the pointer to point of window and waits until the X server has it there.
bool MovePointer(wxWindow* window, wxUIActionSimulator& simulator, const wxPoint& point) {
  const wxPoint screenPoint = window->ClientToScreen(point);
  simulator.MouseMove(screenPoint);
#ifdef OLV_TEST_X11
  const ::Window xid = TopLevelXid(window);
  if (!Holds(PumpUntil([&] { return PointerAt(xid, screenPoint); }), "the pointer over the window", window))
    return false;
#endif
  HandOver();
  return true;
}

}  // namespace

bool RealHover(wxWindow* window, const wxPoint& point) {
  if (!WaitUntilPlaced(window)) return false;
  wxUIActionSimulator simulator;
  return MovePointer(window, simulator, point);
}

bool RealDrag(wxWindow* window, const wxPoint& from, const wxPoint& to) {
  if (!WaitUntilPlaced(window)) return false;
  wxUIActionSimulator simulator;
  if (!MovePointer(window, simulator, from)) return false;
  if (!PressLeft(simulator, true, window)) {
    simulator.MouseUp();
    PumpEvents();
    return false;
  }
  constexpr int kSteps = 4;
  for (int step = 1; step <= kSteps; ++step) {
    const wxPoint at(from.x + (to.x - from.x) * step / kSteps, from.y + (to.y - from.y) * step / kSteps);
    if (!MovePointer(window, simulator, at)) {
      simulator.MouseUp();
      PumpEvents();
      return false;
    }
  }
  return PressLeft(simulator, false, window);
}

wxRect ScrollBarOnScreen(wxWindow* window, int orientation) {
#ifdef OLV_TEST_X11
  if (!WaitUntilPlaced(window)) return wxRect();
  GtkWidget* widget = window->m_widget;
  if (!widget || !GTK_IS_SCROLLED_WINDOW(widget)) return wxRect();
  GtkScrolledWindow* scrolled = GTK_SCROLLED_WINDOW(widget);
  GtkWidget* bar = orientation == wxVERTICAL ? gtk_scrolled_window_get_vscrollbar(scrolled)
                                             : gtk_scrolled_window_get_hscrollbar(scrolled);
  if (!bar || !gtk_widget_get_mapped(bar)) return wxRect();
  GtkWidget* top = gtk_widget_get_toplevel(bar);
  int x = 0, y = 0, originX = 0, originY = 0;
  if (!gtk_widget_translate_coordinates(bar, top, 0, 0, &x, &y)) return wxRect();
  gdk_window_get_origin(gtk_widget_get_window(top), &originX, &originY);
  GtkAllocation allocation;
  gtk_widget_get_allocation(bar, &allocation);
  return wxRect(originX + x, originY + y, allocation.width, allocation.height);
#else
  (void)window;
  (void)orientation;
  return wxRect();
#endif
}

wxRect ScrollBarAtHand(wxWindow* window, int orientation) {
  wxRect bar = ScrollBarOnScreen(window, orientation);
  if (bar.IsEmpty()) return bar;
  const bool vertical = orientation == wxVERTICAL;
  const int full = wxSystemSettings::GetMetric(vertical ? wxSYS_VSCROLL_X : wxSYS_HSCROLL_Y, window);
  if (!RealHover(window, window->ScreenToClient(bar.GetPosition() + bar.GetSize() / 2))) return wxRect();
  const bool widened = PumpUntil([&] {
    bar = ScrollBarOnScreen(window, orientation);
    return (vertical ? bar.width : bar.height) >= full;
  });
  return Holds(widened, "the scroll bar at its full thickness", window) ? bar : wxRect();
}

bool RealClick(wxWindow* window) {
  const wxSize size = window->GetClientSize();
  return RealClick(window, wxPoint(size.x / 2, size.y / 2));
}

namespace {

bool WaitForTyping(wxWindow* focused) {
  if (!WaitUntilMapped(focused)) return false;
  if (!Holds(PumpUntil([&] { return wxWindow::FindFocus() == focused; }), "the focus in the control",
             focused))
    return false;
  return WaitUntilKeyboardReaches(focused);
}

}  // namespace

bool RealType(wxWindow* focused, const wxString& text) {
  if (!WaitForTyping(focused)) return false;
  wxUIActionSimulator simulator;
  simulator.Text(text.utf8_str());
  PumpEvents();
  return true;
}

bool RealKey(wxWindow* focused, int key, int modifiers) {
  if (!WaitForTyping(focused)) return false;
  wxUIActionSimulator simulator;
  simulator.Char(key, modifiers);
  PumpEvents();
  return true;
}

bool RealKeyHeld(wxWindow* focused, int key, std::chrono::milliseconds held) {
  if (!WaitForTyping(focused)) return false;
  wxUIActionSimulator simulator;
  simulator.KeyDown(key);
  std::this_thread::sleep_for(held);
  simulator.KeyUp(key);
  HandOver();
  return true;
}

#ifdef OLV_TEST_X11
namespace {

::Window ToolkitXid(GtkWidget* top) {
  GdkWindow* gdk = gtk_widget_get_window(top);
  return gdk && GDK_IS_X11_WINDOW(gdk) ? gdk_x11_window_get_xid(gdk) : 0;
}

// Clicks the middle of button, a widget of the toolkit's top-level window top,
// once the X server has the pointer there. No events are run after the click:
// it ends the dialog's modal loop, which the caller runs in.
bool ClickToolkitButton(GtkWidget* top, GtkWidget* button, const char* what) {
  GtkAllocation size;
  gtk_widget_get_allocation(button, &size);
  int x = 0, y = 0, originX = 0, originY = 0;
  GdkWindow* topWindow = gtk_widget_get_window(top);
  if (!topWindow || !gtk_widget_translate_coordinates(button, top, size.width / 2, size.height / 2, &x, &y)) {
    ADD_FAILURE() << "the " << what << " is not on the screen";
    return false;
  }
  gdk_window_get_origin(topWindow, &originX, &originY);
  const wxPoint at(originX + x, originY + y);
  wxUIActionSimulator simulator;
  simulator.MouseMove(at);
  const ::Window xid = ToolkitXid(top);
  if (!PumpUntil([&] { return PointerAt(xid, at); })) {
    ADD_FAILURE() << "the X server never reported the pointer over the " << what;
    return false;
  }
  PumpEvents();
  simulator.MouseClick();
  return true;
}

// The program's own message box that is up: GTK's visible modal message dialog.
GtkWidget* ShownMessageBox() {
  GList* windows = gtk_window_list_toplevels();
  GtkWidget* box = nullptr;
  for (GList* item = windows; item && !box; item = item->next) {
    GtkWidget* window = GTK_WIDGET(item->data);
    if (GTK_IS_MESSAGE_DIALOG(window) && gtk_window_get_modal(GTK_WINDOW(window)) &&
        gtk_widget_get_visible(window))
      box = window;
  }
  g_list_free(windows);
  return box;
}

bool FileDialogHoldsName(GtkWidget* chooser, const wxString& name) {
  gchar* current = gtk_file_chooser_get_current_name(GTK_FILE_CHOOSER(chooser));
  const bool holds = current && wxString::FromUTF8(current) == name;
  g_free(current);
  return holds;
}

// The file an open dialog would open now: while its location field has the
// keyboard, what is typed there.
bool FileDialogOpens(GtkWidget* chooser, const wxString& path) {
  gchar* file = gtk_file_chooser_get_filename(GTK_FILE_CHOOSER(chooser));
  const bool opens = file && wxString::FromUTF8(file) == path;
  g_free(file);
  return opens;
}

// path typed into the file dialog, which takes it (as the file to open, or
// the name to save under), then its accepting button clicked.
bool TypeAndAccept(wxFileDialog* dialog, const wxString& path, bool opening) {
  GtkWidget* chooser = dialog->m_widget;
  if (!GiveKeyboard(dialog) || !Holds(PumpUntil([&] { return gtk_window_is_active(GTK_WINDOW(chooser)); }),
                                      "the file dialog active", dialog))
    return false;
  wxUIActionSimulator simulator;
  simulator.Text(path.utf8_str());
  const auto typed = [&] {
    return opening ? FileDialogOpens(chooser, path) : FileDialogHoldsName(chooser, path);
  };
  if (!Holds(PumpUntil(typed), "the typed path in the file dialog", dialog)) return false;
  // The dialog looks at the name's folder before it takes the name.
  GtkWidget* accept = gtk_dialog_get_widget_for_response(GTK_DIALOG(chooser), GTK_RESPONSE_ACCEPT);
  return accept &&
         Holds(PumpUntil([&] { return gtk_widget_is_sensitive(accept); }),
               "the file dialog's accepting button enabled", dialog) &&
         ClickToolkitButton(chooser, accept, "file dialog's accepting button");
}

}  // namespace
#endif

namespace {

// path typed into the file dialog and accepted (to open a file, or save
// one); without X, or when that fails, the dialog is cancelled: the test goes
// on (and fails) rather than waiting under a dialog that stays.
bool TypeIntoFileDialog(wxFileDialog* dialog, const wxString& path, bool opening) {
#ifdef OLV_TEST_X11
  if (TypeAndAccept(dialog, path, opening)) return true;
#else
  (void)opening;
  ADD_FAILURE() << "no file dialog to type into without X";
#endif
  dialog->EndModal(wxID_CANCEL);
  return false;
}

}  // namespace

bool RealOpen(wxFileDialog* dialog, const wxString& path) { return TypeIntoFileDialog(dialog, path, true); }

bool RealSaveAs(wxFileDialog* dialog, const wxString& path) {
  return TypeIntoFileDialog(dialog, path, false);
}

std::vector<wxString> MessageBoxButtons() {
  std::vector<std::pair<int, wxString>> placed;
#ifdef OLV_TEST_X11
  if (GtkWidget* box = ShownMessageBox()) {
    for (int response : {GTK_RESPONSE_OK, GTK_RESPONSE_CANCEL, GTK_RESPONSE_YES, GTK_RESPONSE_NO}) {
      GtkWidget* button = gtk_dialog_get_widget_for_response(GTK_DIALOG(box), response);
      if (!button || !gtk_widget_get_visible(button)) continue;
      GtkAllocation at;
      gtk_widget_get_allocation(button, &at);
      const gchar* label = GTK_IS_BUTTON(button) ? gtk_button_get_label(GTK_BUTTON(button)) : nullptr;
      placed.emplace_back(at.x, label ? wxString::FromUTF8(label) : wxString());
    }
  }
#endif
  std::sort(placed.begin(), placed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<wxString> labels;
  for (const auto& [x, label] : placed) labels.push_back(label);
  return labels;
}

bool RealClickMessageBoxButton(BoxButton button) {
#ifdef OLV_TEST_X11
  const std::pair<int, const char*> responses[] = {{GTK_RESPONSE_OK, "message box's OK button"},
                                                   {GTK_RESPONSE_CANCEL, "message box's Cancel button"},
                                                   {GTK_RESPONSE_YES, "message box's Yes button"},
                                                   {GTK_RESPONSE_NO, "message box's No button"}};
  const auto [response, what] = responses[static_cast<int>(button)];
  GtkWidget* box = nullptr;
  if (!PumpUntil([&] { return (box = ShownMessageBox()) && Viewable(ToolkitXid(box)); })) {
    ADD_FAILURE() << "the X server never reported the message box mapped";
  } else if (GtkWidget* clicked = gtk_dialog_get_widget_for_response(GTK_DIALOG(box), response)) {
    if (ClickToolkitButton(box, clicked, what)) return true;
  } else {
    ADD_FAILURE() << "the message box has no " << what;
  }
  // The test goes on (and fails) rather than waiting under a box that stays.
  if (box) gtk_dialog_response(GTK_DIALOG(box), GTK_RESPONSE_CANCEL);
#else
  (void)button;
  ADD_FAILURE() << "no message box to click without X";
#endif
  return false;
}

namespace {

#ifdef OLV_TEST_X11
// The choice's list as the X server shows it: GTK's combo box has its popup
// shown and the popup's window is viewable.
bool ListOnScreen(wxChoice* choice) {
  GtkComboBox* combo = GTK_COMBO_BOX(choice->m_widget);
  gboolean shown = FALSE;
  g_object_get(G_OBJECT(combo), "popup-shown", &shown, nullptr);
  if (!shown) return false;
  AtkObject* accessible = gtk_combo_box_get_popup_accessible(combo);
  GtkWidget* popup = accessible ? gtk_accessible_get_widget(GTK_ACCESSIBLE(accessible)) : nullptr;
  GdkWindow* window = popup ? gtk_widget_get_window(gtk_widget_get_toplevel(popup)) : nullptr;
  return window && GDK_IS_X11_WINDOW(window) && Viewable(gdk_x11_window_get_xid(window));
}

// The entry of choice's open list the keyboard is on (GTK shows the list as a
// menu): -1 for none.
int EntryUnderKeys(wxChoice* choice) {
  AtkObject* accessible = gtk_combo_box_get_popup_accessible(GTK_COMBO_BOX(choice->m_widget));
  GtkWidget* popup = accessible ? gtk_accessible_get_widget(GTK_ACCESSIBLE(accessible)) : nullptr;
  if (!popup || !GTK_IS_MENU_SHELL(popup)) return -1;
  GtkWidget* item = gtk_menu_shell_get_selected_item(GTK_MENU_SHELL(popup));
  if (!item) return -1;
  GList* items = gtk_container_get_children(GTK_CONTAINER(popup));
  const int entry = g_list_index(items, item);
  g_list_free(items);
  return entry;
}

// Puts the keyboard on entry index of choice's open list: Home to the first
// entry (an open list without a selection has the keys nowhere, or on the
// entry under the pointer), then down one entry at a time, each step once the
// list shows it.
bool KeysOnEntry(wxChoice* choice, int index) {
  wxUIActionSimulator simulator;
  simulator.Char(WXK_HOME);
  if (!Holds(PumpUntil([&] { return EntryUnderKeys(choice) == 0; }), "the list's first entry under the keys",
             choice))
    return false;
  for (int entry = 1; entry <= index; ++entry) {
    simulator.Char(WXK_DOWN);
    if (!Holds(PumpUntil([&] { return EntryUnderKeys(choice) == entry; }),
               "the list's next entry under the keys", choice))
      return false;
  }
  return true;
}
#endif

}  // namespace

bool ChoiceListOnScreen(wxChoice* choice) {
#ifdef OLV_TEST_X11
  return ListOnScreen(choice);
#else
  (void)choice;
  return false;
#endif
}

bool RealChoose(wxChoice* choice, int index) {
  if (!RealPickEntry(choice, index)) return false;
  if (choice->GetSelection() != index) {
    ADD_FAILURE() << "the list picked entry " << choice->GetSelection() << ", not " << index;
    return false;
  }
  return true;
}

bool RealPickEntry(wxChoice* choice, int index) {
#ifdef OLV_TEST_X11
  if (!RealClick(choice)) return false;
  if (!Holds(PumpUntil([&] { return ListOnScreen(choice); }), "the list open", choice)) return false;
  if (!KeysOnEntry(choice, index)) {
    // The test goes on (and fails) rather than under a list that stays open.
    gtk_combo_box_popdown(GTK_COMBO_BOX(choice->m_widget));
    return false;
  }
  wxUIActionSimulator simulator;
  simulator.Char(WXK_RETURN);
  if (!Holds(PumpUntil([&] { return !ListOnScreen(choice); }), "the list closed", choice)) return false;
  PumpEvents();
  return true;
#else
  (void)index;
  return RealClick(choice);
#endif
}

}  // namespace testsupport
