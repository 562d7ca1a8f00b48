/*
 * Reads what a file dialog shows the user. Under GTK it reads the title, name, folder and filter
 * from the GTK file chooser widget behind the dialog. On other toolkits it takes the wx dialog's
 * own message, file name, directory and first wildcard description.
 */
#include "ShownFileDialog.h"

#include <wx/filedlg.h>

#ifdef __WXGTK__
#include <gtk/gtk.h>
#endif

namespace testsupport {

#ifdef __WXGTK__
namespace {

// Takes ownership of a string GTK allocated, converts it from UTF-8 and frees it; a null string
// gives an empty wxString.
wxString TakeGtkText(gchar* text) {
  const wxString taken = text ? wxString::FromUTF8(text) : wxString();
  g_free(text);
  return taken;
}

}  // namespace

stShownFileDialog ReadShownFileDialog(wxFileDialog* dialog) {
  stShownFileDialog shown;
  shown.shown = true;
  GtkWidget* widget = dialog->m_widget;
  shown.title = wxString::FromUTF8(gtk_window_get_title(GTK_WINDOW(widget)));
  GtkFileChooser* chooser = GTK_FILE_CHOOSER(widget);
  shown.name = TakeGtkText(gtk_file_chooser_get_current_name(chooser));
  shown.folder = TakeGtkText(gtk_file_chooser_get_current_folder(chooser));
  if (GtkFileFilter* filter = gtk_file_chooser_get_filter(chooser))
    shown.filter = wxString::FromUTF8(gtk_file_filter_get_name(filter));
  return shown;
}
#else
stShownFileDialog ReadShownFileDialog(wxFileDialog* dialog) {
  // BeforeFirst('|') keeps the description of the first wildcard pair, so "Text
  // (*.txt)|*.txt|All|*" gives "Text (*.txt)".
  const wxString filter = dialog->GetWildcard().BeforeFirst('|');
  return {true, dialog->GetMessage(), dialog->GetFilename(), dialog->GetDirectory(), filter};
}
#endif

}  // namespace testsupport
