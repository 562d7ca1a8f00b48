// Window messages between the pages and the main dialog, and from the
// receiver thread to the windows it reports to. Each message is an event
// type named after it; the event carries wParam and lParam (wide enough for
// a pointer) and the handler's answer (the message result). Messages between
// pages are in PageMessages.h.
// A message whose parameters hold a pointer or several packed values has a
// function that makes it and one that reads it; sender and receiver use that
// pair, so that a changed payload fails to build.
#pragma once

#include <wx/event.h>

#include <cstdint>

class CShellMessageEvent : public wxCommandEvent {
 public:
  CShellMessageEvent(wxEventType type = wxEVT_NULL, wxIntPtr wParam = 0, wxIntPtr lParam = 0)
      : wxCommandEvent(type), m_wParam(wParam), m_lParam(lParam) {
    SetInt(static_cast<int>(wParam));
  }
  wxIntPtr WParam() const { return m_wParam; }
  wxIntPtr LParam() const { return m_lParam; }
  long GetResult() const { return m_result; }
  void SetResult(long result) { m_result = result; }
  wxEvent* Clone() const override { return new CShellMessageEvent(*this); }

 private:
  wxIntPtr m_wParam;
  wxIntPtr m_lParam;
  long m_result = 0;
};

// A pointer in a message parameter; only the pack and unpack pairs use these.
template <class T>
wxIntPtr PointerParam(T* pointer) {
  return reinterpret_cast<wxIntPtr>(pointer);
}
template <class T>
T* ParamPointer(wxIntPtr param) {
  return reinterpret_cast<T*>(param);
}

// To the main dialog.
wxDECLARE_EVENT(WM_SAVE_PROJECT, CShellMessageEvent);
wxDECLARE_EVENT(WM_AIR_FORMAT_TYPE, CShellMessageEvent);
// The key page lays itself out again for the LCD mode.
wxDECLARE_EVENT(WM_PAGE_RELAYOUT, CShellMessageEvent);
wxDECLARE_EVENT(WM_SHOW_FIRST_PAGE, CShellMessageEvent);
// An output was built: the main dialog shows the notices it holds
// (IShellWindow::ReportBuildDone).
wxDECLARE_EVENT(WM_BUILD_DONE, CShellMessageEvent);
wxDECLARE_EVENT(WM_GLOBAL_SEL_CHANGED, CShellMessageEvent);
// A package offered to the key and LCD pages before it is taken: the name in the
// event's string; a zero answer refuses it.
wxDECLARE_EVENT(WM_GLOBAL_SEL_TEXT, CShellMessageEvent);
wxDECLARE_EVENT(WM_SHOW_PROTOCOL_PAGE, CShellMessageEvent);
wxDECLARE_EVENT(WM_REMOTE_TYPE_CHANGED, CShellMessageEvent);
wxDECLARE_EVENT(WM_CLOSE_MODE_PAGES, CShellMessageEvent);
wxDECLARE_EVENT(WM_AIR_RESET_VIEW, CShellMessageEvent);

// From the receiver thread: to the main window, which forwards them to the decode page.
wxDECLARE_EVENT(WM_BOARD_STATE, CShellMessageEvent);
wxDECLARE_EVENT(WM_BOARD_BUTTON_STATE, CShellMessageEvent);
// From the receiver thread to the window it reports to (the decode page).
// lParam a constant language key.
wxDECLARE_EVENT(WM_BOARD_STATUS_TEXT, CShellMessageEvent);
CShellMessageEvent BoardStatusTextMessage(const wchar_t* key);
const wchar_t* BoardStatusTextOf(const CShellMessageEvent& event);
wxDECLARE_EVENT(WM_BOARD_UPDATE_PROGRESS, CShellMessageEvent);  // wParam a percentage
// A capture record, its bytes valid during the call: wParam (length << 16) |
// record id, lParam the bytes.
wxDECLARE_EVENT(WM_DECODE_WAVE_BLOCK, CShellMessageEvent);
struct stWaveBlockMessage {
  std::uint8_t id = 0;
  std::uint16_t length = 0;
  const std::uint8_t* bytes = nullptr;
};
CShellMessageEvent DecodeWaveBlockMessage(const stWaveBlockMessage& block);
stWaveBlockMessage DecodeWaveBlockOf(const CShellMessageEvent& event);
wxDECLARE_EVENT(WM_DECODE_PARSE, CShellMessageEvent);
wxDECLARE_EVENT(WM_DECODE_DONE, CShellMessageEvent);
wxDECLARE_EVENT(WM_DECODE_RESET, CShellMessageEvent);

// Sends a message synchronously; its result (0 when nobody handled it).
long SendShellMessage(wxWindow* target, wxEventType type, wxIntPtr wParam = 0, wxIntPtr lParam = 0);
// The same for a message made by its pack function.
long SendShellMessage(wxWindow* target, CShellMessageEvent message);
// Queues a message for target's next event loop pass.
void PostShellMessage(wxWindow* target, wxEventType type, wxIntPtr wParam = 0, wxIntPtr lParam = 0);
// The same for a message made by its pack function.
void PostShellMessage(wxWindow* target, const CShellMessageEvent& message);
