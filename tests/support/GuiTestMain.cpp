// main() of the GUI tests: starts wxWidgets on the display (Xvfb under
// scripts/test) and runs the tests inside the application.
#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/image.h>
#include <wx/init.h>
#include <wx/log.h>

#ifdef OLV_TEST_X11
#include <glib.h>

#include <cstring>
#endif

namespace {

// A failed wx assertion fails the running test instead of opening a modal box.
void FailOnAssert(const wxString& file, int line, const wxString& func, const wxString& cond,
                  const wxString& msg) {
  ADD_FAILURE_AT(file.utf8_str().data(), line) << "wx assertion failed in " << func.utf8_str().data() << ": "
                                               << cond.utf8_str().data() << " " << msg.utf8_str().data();
}

#ifdef OLV_TEST_X11
// GTK refuses a negative size with a critical message and keeps the old one:
// a control given a negative size (a layout resolved for a window too small
// for it) fails the running test.
void FailOnNegativeSize(const gchar* domain, GLogLevelFlags level, const gchar* message, gpointer) {
  if (message && std::strstr(message, "gtk_widget_set_size_request"))
    ADD_FAILURE() << "a control was given a negative size: " << message;
  g_log_default_handler(domain, level, message, nullptr);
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
#endif
  wxApp::SetInstance(new wxApp());
  wxEntryStart(argc, argv);
  wxTheApp->CallOnInit();
  // As in the program: the toolkit's own diagnostics go to standard error, never into modal boxes.
  delete wxLog::SetActiveTarget(new wxLogStderr);
  wxInitAllImageHandlers();
#ifdef OLV_TEST_X11
  g_log_set_handler("Gtk", G_LOG_LEVEL_CRITICAL, FailOnNegativeSize, nullptr);
#endif
  int result = RUN_ALL_TESTS();
  wxTheApp->OnExit();
  wxEntryCleanup();
  return result;
}
