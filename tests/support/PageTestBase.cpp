/*
 * Helpers for tests that run the program's main window. They start the program with a chosen brand
 * and chosen pages, and run a test body inside the main window's modal loop. They imitate input by
 * sending wx command events or typing real keys, each followed by PumpEvents. Creating a project
 * queues the filling of the modal new-project dialog with CallAfter before the click that opens
 * it. A screenshot with a message box installs the wx message-box service and a timer that
 * captures the box and then cancels it; on GTK the native box is found through GTK functions
 * looked up at run time.
 */
#include "PageTestBase.h"

#include "BuildFolders.h"
#include "core/DocManage.h"
#include "core/ExprEngine.h"
#include "core/UserIni.h"
#include "platform/MessageBox.h"
#include "platform/Paths.h"
#include "platform/Profile.h"
#include "platform/TextFile.h"
#include "platform/gui/WxMessageBoxService.h"
#include "ui/LUEdit.h"
#include "ui/MaskWndDlg.h"
#include "ui/pages/ExamplePage.h"
#include "ui/pages/HomePage.h"
#include "ui/pages/NewPrjPage.h"
#include "ui/shell/OlvantaDlg.h"
#include "RealInput.h"
#include "UiEvents.h"

#include <wx/app.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>
#include <wx/timer.h>

#include <filesystem>
#include <memory>

#ifdef __WXGTK__
#include <dlfcn.h>
#endif

namespace testsupport {

namespace {

#ifdef __WXGTK__
// The native box is no wx window and runs its own loop (gtk_dialog_run): it is
// found among GTK's windows as the visible modal message dialog (the main
// window beneath it is modal too), and only a response ends it. GTK comes with
// wx; its functions are looked up, not declared from headers.
template <typename Function>
Function Gtk(const char* name) {
  // With RTLD_DEFAULT, dlsym searches the libraries already loaded, and it answers null for a name
  // it cannot find.
  return reinterpret_cast<Function>(dlsym(RTLD_DEFAULT, name));
}

bool CancelNativeBox() {
  // Mirrors GLib's GList layout (data, next, prev), so the list from gtk_window_list_toplevels can
  // be walked.
  struct List {
    void* data;
    List* next;
    List* prev;
  };
  const auto toplevels = Gtk<List* (*)()>("gtk_window_list_toplevels");
  const auto isModal = Gtk<int (*)(void*)>("gtk_window_get_modal");
  const auto isVisible = Gtk<int (*)(void*)>("gtk_widget_get_visible");
  const auto respond = Gtk<void (*)(void*, int)>("gtk_dialog_response");
  const auto freeList = Gtk<void (*)(List*)>("g_list_free");
  const auto messageDialogType = Gtk<unsigned long (*)()>("gtk_message_dialog_get_type");
  const auto isA = Gtk<int (*)(void*, unsigned long)>("g_type_check_instance_is_a");
  // If any function is missing, no box can be cancelled, and the screenshot helper reports that no
  // box was up.
  if (!toplevels || !isModal || !isVisible || !respond || !freeList || !messageDialogType || !isA)
    return false;
  // GTK's value for GTK_RESPONSE_CANCEL.
  constexpr int kGtkResponseCancel = -6;
  List* windows = toplevels();
  bool found = false;
  // Only the first matching dialog is answered; the loop stops once one is found.
  for (List* item = windows; item && !found; item = item->next) {
    // All three tests must hold: the main window is modal too, but it is not a message dialog.
    if (!isA(item->data, messageDialogType()) || !isModal(item->data) || !isVisible(item->data)) continue;
    respond(item->data, kGtkResponseCancel);
    found = true;
  }
  // Only the list is freed; the windows in it belong to GTK.
  freeList(windows);
  return found;
}
#else
// Outside GTK no native box is ever found, so ScreenshotWithMessageBox's check fails.
bool CancelNativeBox() { return false; }
#endif

}  // namespace

// The named example folder from the source tree is copied recursively into folder;
// std::filesystem::copy throws when the copy fails.
void PageTestBase::CopyGeneralRemoteExample(const wxString& name, const wxString& folder) {
  const wxString examples =
      platform::JoinPath(OLV_SOURCE_DIR, "install/Example/General type remote controller");
  std::filesystem::copy(platform::ToFsPath(platform::JoinPath(examples, name)), platform::ToFsPath(folder),
                        std::filesystem::copy_options::recursive);
}

void RunProgramMainWindow(const std::function<void(COlvantaDlg&)>& body) {
  bool ran = false;
  // The body runs only once the window is placed. If the window is still modal afterwards, it is
  // ended with cancel so that RunAsMainWindow returns.
  const int result = COlvantaDlg::RunAsMainWindow(wxString(), [&](COlvantaDlg& window) {
    ran = true;
    if (WaitUntilPlaced(&window)) body(window);
    if (window.IsModal()) window.EndModal(wxID_CANCEL);
  });
  PumpEvents();
  EXPECT_EQ(result, 0) << "the main window's set-up failed";
  // A result of 0 without the callback having run means the modal loop was never entered.
  EXPECT_TRUE(ran || result != 0) << "the main window never ran its modal loop";
}

void PageTestBase::RunMainWindow(const std::function<void()>& body, ExpressionLibrary library) {
  RunProgramMainWindow([&](COlvantaDlg& window) {
    // dialog points at the window only while the body runs and is reset to nullptr afterwards.
    dialog = &window;
    if (library == ExpressionLibrary::kBuilt) {
      // The expression library is loaded from the built program's folder only when the test asks
      // for the built one.
      EXPECT_TRUE(g_ExprEngine.Load(BuiltProgramFolder()));
    }
    body();
  });
  dialog = nullptr;
}

void PageTestBase::CreateProjectWithNewProjectDialog(const wxString& name, const wxString& folder,
                                                     int modeIndex, const char* mcu) {
  ASSERT_TRUE(dialog);
  // The start page's Next button leads to the examples page, where the new-project button is.
  Press(dialog->FindPage(CHomePage::kTemplateId)->FindWindow(CHomePage::kNextId));
  wxWindow* examples = dialog->FindPage(CExamplePage::kTemplateId);
  ASSERT_TRUE(examples);
  bool finished = false;
  // The dialog runs modally; the user fills it in once it is up.
  wxTheApp->CallAfter([&] { finished = FillNewProjectDialog({name, folder, modeIndex, mcu}); });
  Click(examples->FindWindow(CExamplePage::kNewProjectId), wxPoint(20, 20));
  PumpEvents();
  ASSERT_TRUE(finished);
}

bool PageTestBase::FillNewProjectDialog(const stNewProjectEntry& entry) {
  CNewPrjPage* page = nullptr;
  // If more than one top-level new-project page exists, the last one found is used.
  for (wxWindow* window : wxTopLevelWindows) {
    if (auto* found = dynamic_cast<CNewPrjPage*>(window)) page = found;
  }
  if (!page) {
    ADD_FAILURE() << "no new-project dialog is up";
    return false;
  }
  TypeText(page->GetNameEdit(), entry.name);
  // The location is selected first, so the typed folder replaces it.
  page->GetLocationEdit()->SelectAll();
  TypeText(page->GetLocationEdit(), entry.folder);
  // A negative mode leaves the dialog's own choice in the list.
  if (entry.mode >= 0) Pick(page->GetModeList(), entry.mode);
  if (entry.mcu) {
    const int mcu = page->GetMcuList()->FindString(entry.mcu);
    if (mcu == wxNOT_FOUND) {
      ADD_FAILURE() << "no MCU " << entry.mcu;
      // Cancelling ends the dialog's modal loop, so the blocked click returns and the test can
      // report the failure.
      page->EndModal(wxID_CANCEL);
      return false;
    }
    Pick(page->GetMcuList(), mcu);
  }
  Press(page->GetClientWindow()->FindWindow(CNewPrjPage::kFinishId));
  return true;
}

wxString PageTestBase::ScreenshotWithMessageBox(const wxString& name, const std::function<void()>& action,
                                                std::vector<wxString>* buttons, wxWindow* window) {
  platform::IMessageBoxService* before = platform::GetMessageBoxService();
  platform::CWxMessageBoxService boxes;
  platform::InstallMessageBoxService(&boxes);
  wxString saved;
  bool closed = false;
  int ticks = 0;
  wxTimer timer;
  timer.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
    // With the 200 ms interval, the capture comes on the third tick, about 600 ms after the timer
    // starts.
    if (++ticks < 3) return;  // the box is up and drawn
    timer.Stop();
    saved = SaveWindowScreenshot(window ? window : dialog, name);
    if (buttons) *buttons = MessageBoxButtons();
    // The screenshot and the button list are taken while the box is still up; only then is it
    // cancelled.
    closed = CancelNativeBox();
  });
  timer.Start(200);
  // The action blocks while the box is up, and the timer fires inside the box's own loop.
  action();
  timer.Stop();
  platform::InstallMessageBoxService(before);
  EXPECT_TRUE(closed) << "no message box was up";
  // An empty text is returned when no box was closed, even if a screenshot was saved.
  return closed ? saved : wxString();
}

void PageTestBase::StartInstalledProgram(int brand, std::initializer_list<void (*)()> registerPages) {
  ResetToInstalledProgram();
  StartWithPages(brand, registerPages);
}

void PageTestBase::StartBuiltProgram(int brand, std::initializer_list<void (*)()> registerPages) {
  ResetToBuiltProgram();
  StartWithPages(brand, registerPages);
}

void PageTestBase::StartWithPages(int brand, std::initializer_list<void (*)()> registerPages) {
  state.BrandFlag() = brand;
  state.Doc().Modified = 0;
  // The register functions run in the order given.
  for (void (*registerSome)() : registerPages) registerSome();
  // All five guide prompts are marked as shown, so no guide interrupts the test.
  for (const char* prompt : {"Prompt_Standard", "Prompt_UserDef", "Prompt_AirDataFormat",
                             "Prompt_UserDef_Air", "Prompt_LCDConfig"})
    platform::WriteProfileString(GetUserIniPath(), "Olvanta", prompt, "1");
  DisarmKeyPageGuide();
}

void PageTestBase::MenuCommand(int id) {
  ASSERT_TRUE(dialog);
  wxCommandEvent event(wxEVT_MENU, id);
  event.SetEventObject(dialog);
  // The event goes straight to the window's handlers; no menu is opened.
  dialog->ProcessWindowEvent(event);
  PumpEvents();
}

void PageTestBase::Press(wxWindow* button) {
  ASSERT_TRUE(button);
  wxCommandEvent event(wxEVT_BUTTON, button->GetId());
  event.SetEventObject(button);
  button->ProcessWindowEvent(event);
  PumpEvents();
}

void PageTestBase::Pick(wxChoice* choice, int index) {
  ASSERT_TRUE(choice);
  ASSERT_LT(index, static_cast<int>(choice->GetCount()));
  // The selection is set before the event, so handlers that read the choice see the new item; the
  // event also carries the index and the text.
  choice->SetSelection(index);
  wxCommandEvent event(wxEVT_CHOICE, choice->GetId());
  event.SetEventObject(choice);
  event.SetInt(index);
  event.SetString(choice->GetString(index));
  choice->ProcessWindowEvent(event);
  PumpEvents();
}

void PageTestBase::Choose(wxRadioButton* radio) {
  ASSERT_TRUE(radio);
  // The value is set before the event is sent, so handlers see the button as chosen.
  radio->SetValue(true);
  wxCommandEvent event(wxEVT_RADIOBUTTON, radio->GetId());
  event.SetEventObject(radio);
  event.SetInt(1);
  radio->ProcessWindowEvent(event);
  PumpEvents();
}

void PageTestBase::Tick(wxCheckBox* box, bool on) {
  ASSERT_TRUE(box);
  box->SetValue(on);
  wxCommandEvent event(wxEVT_CHECKBOX, box->GetId());
  event.SetEventObject(box);
  event.SetInt(on ? 1 : 0);
  box->ProcessWindowEvent(event);
  PumpEvents();
}

void PageTestBase::TypeInto(CLUEdit* input, wxWindow* away, const wxString& text) {
  ASSERT_TRUE(input);
  wxTextCtrl* entry = input->GetEdit()->GetTextCtrl();
  // The real keyboard focus goes to the input first and is waited for: a
  // focus change the display still owes lands now, not after a later
  // refusal has put the focus on its input and cleared its marks.
  entry->SetFocus();
  ASSERT_TRUE(PumpUntil([&] { return wxWindow::FindFocus() == entry; }));
  MoveFocus(away, entry);
  entry->SetInsertionPointEnd();
  // One backspace per character, typed from the end, empties the text; the next line checks that
  // it did.
  for (std::size_t n = entry->GetValue().length(); n > 0; --n) TypeKey(entry, WXK_BACK);
  ASSERT_EQ(entry->GetValue(), "");
  TypeText(entry, text);
  MoveFocus(entry, away);
}

PageTestBase::stClosedGuides PageTestBase::CloseGuidesAsTheyComeUp() {
  // The counts are shared, so the queued call holds its own reference to them.
  auto closed = std::make_shared<stClosedGuides>();
  wxTheApp->CallAfter([closed] {
    for (wxWindow* window : wxTopLevelWindows) {
      // Each modal guide counts once and is closed with OK; steps keeps the last guide's steps.
      if (auto* guide = dynamic_cast<CMaskWndDlg*>(window); guide && guide->IsModal()) {
        ++closed->shown;
        closed->steps = guide->GetSteps();
        guide->EndModal(wxID_OK);
      }
    }
  });
  PumpEvents();
  // The queued call runs once, during PumpEvents, so only guides that are modal at that moment are
  // closed and counted.
  return *closed;
}

}  // namespace testsupport
