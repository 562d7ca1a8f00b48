#include "platform/gui/WxMessageBoxService.h"

#include <wx/app.h>
#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/msgdlg.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/window.h>

#include <vector>

#ifdef __WXGTK__
#include <gtk/gtk.h>
#endif

namespace platform {
namespace {

long StyleFor(unsigned type) {
  long style = wxCENTRE;
  switch (type & kMbButtonMask) {
    case kMbOkCancel: style |= wxOK | wxCANCEL; break;
    case kMbYesNoCancel: style |= wxYES_NO | wxCANCEL; break;
    case kMbYesNo: style |= wxYES_NO; break;
    default: style |= wxOK; break;
  }
  switch (type & kMbIconMask) {
    case kMbIconError: style |= wxICON_ERROR; break;
    case kMbIconQuestion: style |= wxICON_QUESTION; break;
    case kMbIconWarning: style |= wxICON_WARNING; break;
    case kMbIconInformation: style |= wxICON_INFORMATION; break;
    default: break;
  }
  return style;
}

wxMessageDialog::ButtonLabel LabelOr(const wxString& label, int stockId) {
  if (label.empty()) return wxMessageDialog::ButtonLabel(stockId);
  return wxMessageDialog::ButtonLabel(label);
}

int AnswerFor(int result) {
  switch (result) {
    case wxID_YES: return kIdYes;
    case wxID_NO: return kIdNo;
    case wxID_CANCEL: return kIdCancel;
    default: return kIdOk;
  }
}

wxWindow* g_boxOwner = nullptr;  // set by CScopedBoxOwner

// The box stands over the window the user works in: the one named for it, or
// the active one (the main window or a modeless window beside it), else the
// program's top window.
wxWindow* BoxOwner() {
  if (g_boxOwner) return g_boxOwner;
  if (wxWindow* active = wxGetActiveWindow()) return active;
  return wxTheApp ? wxTheApp->GetTopWindow() : nullptr;
}

#ifdef __WXGTK__
// GTK lays a question's buttons out in an order of its own (No, Cancel, Yes);
// the program's questions read as its OK/Cancel ones do, the answer that goes
// on first: Yes, No, Cancel. The box is GTK's own dialog, made inside
// ShowModal: its buttons are put in order as it is shown, before it is drawn.
gboolean OrderQuestionButtons(GSignalInvocationHint*, guint, const GValue* values, gpointer) {
  GtkWidget* widget = GTK_WIDGET(g_value_get_object(&values[0]));
  if (!GTK_IS_MESSAGE_DIALOG(widget)) return TRUE;
  GtkDialog* dialog = GTK_DIALOG(widget);
  int position = 0;
  for (int response : {GTK_RESPONSE_YES, GTK_RESPONSE_NO, GTK_RESPONSE_CANCEL}) {
    GtkWidget* button = gtk_dialog_get_widget_for_response(dialog, response);
    GtkWidget* row = button ? gtk_widget_get_parent(button) : nullptr;
    if (!row || !GTK_IS_BOX(row)) continue;
    // The row packs its buttons from the end.
    gtk_box_set_child_packing(GTK_BOX(row), button, TRUE, TRUE, 0, GTK_PACK_START);
    gtk_box_reorder_child(GTK_BOX(row), button, position++);
  }
  return TRUE;
}

// While it lives (and is on), message boxes shown put their question buttons in order.
class CQuestionOrder {
 public:
  explicit CQuestionOrder(bool on)
      : m_signal(g_signal_lookup("show", GTK_TYPE_WIDGET)),
        m_hook(on ? g_signal_add_emission_hook(m_signal, 0, OrderQuestionButtons, nullptr, nullptr) : 0) {}
  ~CQuestionOrder() {
    if (m_hook != 0) g_signal_remove_emission_hook(m_signal, m_hook);
  }
  CQuestionOrder(const CQuestionOrder&) = delete;
  CQuestionOrder& operator=(const CQuestionOrder&) = delete;

 private:
  guint m_signal;
  gulong m_hook;
};
#endif

void Relabel(wxDialog& dialog, int id, const wxString& label) {
  if (label.empty()) return;
  if (wxWindow* button = dialog.FindWindow(id)) button->SetLabel(label);
}

}  // namespace

CScopedBoxOwner::CScopedBoxOwner(wxWindow* window) : m_previous(g_boxOwner) { g_boxOwner = window; }

CScopedBoxOwner::~CScopedBoxOwner() { g_boxOwner = m_previous; }

int CWxMessageBoxService::Show(const stMessageBoxRequest& request) {
  wxWindow* owner = BoxOwner();
  wxMessageDialog dialog(owner, request.text, request.caption, StyleFor(request.type));
  dialog.SetYesNoCancelLabels(LabelOr(request.yesLabel, wxID_YES), LabelOr(request.noLabel, wxID_NO),
                              LabelOr(request.cancelLabel, wxID_CANCEL));
  dialog.SetOKCancelLabels(LabelOr(request.okLabel, wxID_OK), LabelOr(request.cancelLabel, wxID_CANCEL));
#ifdef __WXGTK__
  const CQuestionOrder order((request.type & kMbButtonMask) == kMbYesNoCancel);
#endif
  return AnswerFor(dialog.ShowModal());
}

int CWxMessageBoxService::Choose(const stChoiceRequest& request) {
  wxDialog dialog(BoxOwner(), wxID_ANY, request.caption);
  const int border = dialog.FromDIP(10);
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  auto* text = new wxStaticText(&dialog, wxID_ANY, wxControl::EscapeMnemonics(request.text));
  text->Wrap(dialog.FromDIP(520));
  sizer->Add(text, 0, wxALL, border);
  // A few choices, each a radio button of its own: every one in view at
  // once, with no list to scroll.
  std::vector<wxRadioButton*> buttons;
  for (const wxString& choice : request.choices) {
    buttons.push_back(new wxRadioButton(&dialog, wxID_ANY, wxControl::EscapeMnemonics(choice),
                                        wxDefaultPosition, wxDefaultSize, buttons.empty() ? wxRB_GROUP : 0));
    sizer->Add(buttons.back(), 0, wxLEFT | wxRIGHT | wxTOP, border);
  }
  const bool selected = request.selected >= 0 && request.selected < static_cast<int>(buttons.size());
  if (selected) buttons[static_cast<std::size_t>(request.selected)]->SetValue(true);
  sizer->Add(dialog.CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, border);
  Relabel(dialog, wxID_OK, request.okLabel);
  Relabel(dialog, wxID_CANCEL, request.cancelLabel);
  dialog.SetSizerAndFit(sizer);
  dialog.CentreOnParent();
  if (!buttons.empty()) buttons[selected ? static_cast<std::size_t>(request.selected) : 0]->SetFocus();
  if (dialog.ShowModal() != wxID_OK) return -1;
  for (std::size_t i = 0; i < buttons.size(); ++i)
    if (buttons[i]->GetValue()) return static_cast<int>(i);
  return -1;
}

}  // namespace platform
