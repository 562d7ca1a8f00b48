// main() of the GUI tests: starts wxWidgets on the display (Xvfb under
// scripts/test) and runs the tests inside the application, then checks that
// they left the program-wide state, the windows' hooks with it, as they found it.
#include "ProgramStateCheck.h"
#include "TempDir.h"
#include "WindowState.h"

#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/image.h>
#include <wx/init.h>
#include <wx/log.h>

#ifdef OLV_TEST_X11
#include <X11/Xlib.h>
#include <gdk/gdkx.h>
#include <glib.h>
#include <gtk/gtk.h>

#include <cstring>
#include <string>
#endif

namespace {

// A failed wx assertion fails the running test instead of opening a modal box.
void FailOnAssert(const wxString& file, int line, const wxString& func, const wxString& cond,
                  const wxString& msg) {
  ADD_FAILURE_AT(file.utf8_str().data(), line) << "wx assertion failed in " << func.utf8_str().data() << ": "
                                               << cond.utf8_str().data() << " " << msg.utf8_str().data();
}

#ifdef OLV_TEST_X11
// A GTK critical (a failed precondition: a control given a negative size, or
// less room than it needs) or warning fails the running test, whatever
// library of the toolkit logs it. Every message reaches the log writer, the
// structured ones (GTK's own criticals) and the plain ones alike.
GLogWriterOutput FailOnToolkitDiagnostic(GLogLevelFlags level, const GLogField* fields, gsize count,
                                         gpointer data) {
  if (level & (G_LOG_LEVEL_CRITICAL | G_LOG_LEVEL_WARNING)) {
    std::string domain = "(no domain)", message;
    for (gsize i = 0; i < count; ++i) {
      const GLogField& field = fields[i];
      if (!field.key || !field.value) continue;
      const std::string value = field.length < 0 ? static_cast<const char*>(field.value)
                                                 : std::string(static_cast<const char*>(field.value),
                                                               static_cast<std::size_t>(field.length));
      if (std::strcmp(field.key, "GLIB_DOMAIN") == 0) domain = value;
      if (std::strcmp(field.key, "MESSAGE") == 0) message = value;
    }
    ADD_FAILURE() << domain << ((level & G_LOG_LEVEL_CRITICAL) ? " critical: " : " warning: ") << message;
  }
  return g_log_writer_default(level, fields, count, data);
}

// The tests press a key and release it at once; on a loaded machine the
// release may reach the display later than its repeat delay, and the key
// repeats. The display the tests run on repeats no key (a setting of the
// display, kept after this program ends).
void KeepKeysFromRepeating() {
  GdkDisplay* display = gdk_display_get_default();
  if (!display || !GDK_IS_X11_DISPLAY(display)) return;
  Display* server = GDK_DISPLAY_XDISPLAY(display);
  XAutoRepeatOff(server);
  XSync(server, False);
}

// A blinking caret has its window drawn again and again; on a loaded display
// the drawing takes longer than the blink, and a yield (every simulated key
// and click makes one) finds events waiting for as long as it runs. The
// tests' caret stays lit.
void KeepTheCaretLit() {
  if (GtkSettings* settings = gtk_settings_get_default())
    g_object_set(settings, "gtk-cursor-blink", FALSE, nullptr);
}
#endif

}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  wxSetAssertHandler(FailOnAssert);
#ifdef OLV_TEST_X11
  // The toolkit's settings (a file dialog's folder and size) stay in the test
  // program: never the user's, and no settings service is needed.
  g_setenv("GSETTINGS_BACKEND", "memory", TRUE);
  // GLib takes the user folders once, when first asked, and GTK writes there for the
  // program's life (the recent-files list after a file dialog): they are a folder of
  // the program's own, made before the toolkit starts, never that of a test suite,
  // which goes with its suite. The tests still point the environment where they like.
  testsupport::TempDir toolkitHome;
  {
    testsupport::ScopedUserFolders toolkitFolders(toolkitHome);
    g_get_home_dir();
    g_get_user_config_dir();
    g_get_user_data_dir();
    g_get_user_cache_dir();
  }
#endif
  wxApp::SetInstance(new wxApp());
  wxEntryStart(argc, argv);
  wxTheApp->CallOnInit();
  // As in the program: the toolkit's own diagnostics go to standard error, never into modal boxes.
  delete wxLog::SetActiveTarget(new wxLogStderr);
  wxInitAllImageHandlers();
#ifdef OLV_TEST_X11
  g_log_set_writer_func(FailOnToolkitDiagnostic, nullptr, nullptr);
  KeepKeysFromRepeating();
  KeepTheCaretLit();
#endif
  testsupport::AddWindowStateParts();
  ::testing::AddGlobalTestEnvironment(new testsupport::ProgramStateCheck);
  int result = RUN_ALL_TESTS();
  wxTheApp->OnExit();
  wxEntryCleanup();
  return result;
}
