/*
 * Under GTK asks the top-level GTK window for its focus widget; elsewhere asks wxWidgets for the
 * focused window.
 */
#include "platform/gui/KeyboardFocus.h"

#include <wx/toplevel.h>
#include <wx/window.h>

#ifdef __WXGTK__
#include <gtk/gtk.h>
#endif

namespace platform {

bool HasKeyboardFocusWithin(wxWindow* window) {
  if (!window) return false;
#ifdef __WXGTK__
  wxWindow* top = wxGetTopLevelParent(window);
  // A window whose GTK widget does not exist yet holds no focus.
  if (!top || !top->m_widget || !window->m_widget) return false;
  GtkWidget* focus = gtk_window_get_focus(GTK_WINDOW(top->m_widget));
  return focus && gtk_widget_is_drawable(focus) && gtk_widget_is_ancestor(focus, window->m_widget);
#else
  wxWindow* focus = wxWindow::FindFocus();
  return focus && focus->IsShownOnScreen() && window->IsDescendant(focus);
#endif
}

}  // namespace platform
