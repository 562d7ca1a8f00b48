/*
 * Defines the shell's message event types, their pack and unpack helpers, and the two ways to
 * deliver them. A message is sent by running the target's event handler at once, which returns the
 * result the handler stored, or it is posted by queuing a heap copy for the target's event loop.
 * Pointer payloads travel as integers in lParam and are cast back by the reading function of the
 * same pair. None of these functions keeps a copy of the pointed-to data.
 */
#include "ui/shell/ShellMessages.h"

#include <wx/window.h>

wxDEFINE_EVENT(WM_SAVE_PROJECT, CShellMessageEvent);
wxDEFINE_EVENT(WM_AIR_FORMAT_TYPE, CShellMessageEvent);
wxDEFINE_EVENT(WM_PAGE_RELAYOUT, CShellMessageEvent);
wxDEFINE_EVENT(WM_SHOW_FIRST_PAGE, CShellMessageEvent);
wxDEFINE_EVENT(WM_BUILD_DONE, CShellMessageEvent);
wxDEFINE_EVENT(WM_GLOBAL_SEL_CHANGED, CShellMessageEvent);
wxDEFINE_EVENT(WM_GLOBAL_SEL_TEXT, CShellMessageEvent);
wxDEFINE_EVENT(WM_SHOW_PROTOCOL_PAGE, CShellMessageEvent);
wxDEFINE_EVENT(WM_REMOTE_TYPE_CHANGED, CShellMessageEvent);
wxDEFINE_EVENT(WM_CLOSE_MODE_PAGES, CShellMessageEvent);
wxDEFINE_EVENT(WM_AIR_RESET_VIEW, CShellMessageEvent);
wxDEFINE_EVENT(WM_BOARD_STATE, CShellMessageEvent);
wxDEFINE_EVENT(WM_BOARD_BUTTON_STATE, CShellMessageEvent);
wxDEFINE_EVENT(WM_BOARD_STATUS_TEXT, CShellMessageEvent);
wxDEFINE_EVENT(WM_BOARD_UPDATE_PROGRESS, CShellMessageEvent);
wxDEFINE_EVENT(WM_DECODE_WAVE_BLOCK, CShellMessageEvent);
wxDEFINE_EVENT(WM_DECODE_PARSE, CShellMessageEvent);
wxDEFINE_EVENT(WM_DECODE_DONE, CShellMessageEvent);
wxDEFINE_EVENT(WM_DECODE_RESET, CShellMessageEvent);

CShellMessageEvent BoardStatusTextMessage(const wchar_t* key) {
  // Only the pointer travels, so the key's text must outlive any posted copy of the message.
  return CShellMessageEvent(WM_BOARD_STATUS_TEXT, 0, PointerParam(key));
}

const wchar_t* BoardStatusTextOf(const CShellMessageEvent& event) {
  return ParamPointer<const wchar_t>(event.LParam());
}

CShellMessageEvent DecodeWaveBlockMessage(const stWaveBlockMessage& block) {
  // Widened before the shift so the length lands in bits 16 and up, with the id in the low bits;
  // for example, length 300 and id 5 give 0x012C0005.
  const wxIntPtr idAndLength = (static_cast<wxIntPtr>(block.length) << 16) | block.id;
  return CShellMessageEvent(WM_DECODE_WAVE_BLOCK, idAndLength, PointerParam(block.bytes));
}

stWaveBlockMessage DecodeWaveBlockOf(const CShellMessageEvent& event) {
  // Unpacking 0x012C0005 gives 0x05 & 0xFF = 5 for the id and 0x012C = 300 for the length; bits 8
  // to 15 are not read.
  const auto idAndLength = static_cast<std::uintptr_t>(event.WParam());
  stWaveBlockMessage block;
  block.id = static_cast<std::uint8_t>(idAndLength & 0xFF);
  block.length = static_cast<std::uint16_t>((idAndLength >> 16) & 0xFFFF);
  block.bytes = ParamPointer<const std::uint8_t>(event.LParam());
  return block;
}

long SendShellMessage(wxWindow* target, wxEventType type, wxIntPtr wParam, wxIntPtr lParam) {
  return SendShellMessage(target, CShellMessageEvent(type, wParam, lParam));
}

long SendShellMessage(wxWindow* target, CShellMessageEvent message) {
  // A null target gets 0, the same answer as an unhandled message.
  if (!target) return 0;
  message.SetEventObject(target);
  // An unhandled message and a handler that stored 0 both give 0, so the caller cannot tell them
  // apart.
  if (!target->GetEventHandler()->ProcessEvent(message)) return 0;
  return message.GetResult();
}

void PostShellMessage(wxWindow* target, wxEventType type, wxIntPtr wParam, wxIntPtr lParam) {
  PostShellMessage(target, CShellMessageEvent(type, wParam, lParam));
}

void PostShellMessage(wxWindow* target, const CShellMessageEvent& message) {
  if (!target) return;
  // wxQueueEvent takes ownership of a heap event, so a clone is queued and the caller's message is
  // left untouched.
  auto* event = static_cast<CShellMessageEvent*>(message.Clone());
  event->SetEventObject(target);
  wxQueueEvent(target->GetEventHandler(), event);
}
