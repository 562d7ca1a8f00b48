/*
 * Connects the board's worker thread to wx windows. CReceiverLink creates a CWindowDispatch, gives
 * it to the worker as its window interface and starts the thread. Windows are registered under
 * handles that the worker later passes to Send. A Send from the worker queues the delivery on the
 * UI thread with CallAfter and blocks until that delivery answers or the dispatch closes.
 * BoundLibrariesSetup fills the worker's function table from the runtime libraries and wraps the
 * device-opening calls in the hidapi lock.
 */
#include "receiver/link/ReceiverLink.h"

#include "core/AppContext.h"
#include "core/RuntimeLibraries.h"
#include "ui/shell/ShellMessages.h"

#include <wx/app.h>
#include <wx/thread.h>
#include <wx/weakref.h>
#include <wx/window.h>

#include <condition_variable>
#include <map>
#include <mutex>

namespace {

wxEventType EventTypeOf(int message) {
  switch (message) {
    case board::WM_BOARD_STATE: return WM_BOARD_STATE;
    case board::WM_BOARD_STATUS_TEXT: return WM_BOARD_STATUS_TEXT;
    case board::WM_BOARD_UPDATE_PROGRESS: return WM_BOARD_UPDATE_PROGRESS;
    case board::WM_BOARD_BUTTON_STATE: return WM_BOARD_BUTTON_STATE;
    case board::WM_DECODE_WAVE_BLOCK: return WM_DECODE_WAVE_BLOCK;
    case board::WM_DECODE_PARSE: return WM_DECODE_PARSE;
    case board::WM_DECODE_DONE: return WM_DECODE_DONE;
    case board::WM_DECODE_RESET: return WM_DECODE_RESET;
    // An unknown message maps to wxEVT_NULL, which Deliver drops with a result of 0.
    default: return wxEVT_NULL;
  }
}

// The pointer value is the handle, so registering the same window twice gives the same handle.
std::intptr_t HandleOf(wxWindow* window) { return reinterpret_cast<std::intptr_t>(window); }

stWaveBlockMessage WaveBlockMessageOf(const board::stWaveBlock& block) {
  stWaveBlockMessage message;
  message.id = block.id;
  message.length = block.length;
  message.bytes = block.bytes;
  return message;
}

}  // namespace

// Carries the worker's messages to the UI thread. Windows are known by the
// handles the link gave the worker; a window destroyed meanwhile takes nothing.
// A payload that holds a pointer is read as the worker packed it and packed
// again as the window reads it.
class CWindowDispatch : public board::IBoardWindows, public std::enable_shared_from_this<CWindowDispatch> {
 public:
  // UI thread: the handle under which the worker names the window.
  std::intptr_t Register(wxWindow* window) {
    if (!window) return 0;
    // A weak reference, so a window destroyed later is found as null and receives nothing.
    m_windows[HandleOf(window)] = window;
    return HandleOf(window);
  }

  long Send(std::intptr_t window, int message, std::intptr_t wParam, std::intptr_t lParam) override {
    if (!window) return 0;
    // On the UI thread the call is delivered directly; waiting there would block the very thread
    // that runs CallAfter.
    if (wxThread::IsMain()) return Deliver(window, message, wParam, lParam);
    auto call = std::make_shared<stCall>();
    {
      std::lock_guard<std::mutex> lock(m_mutex);
      if (m_closed) return 0;
    }
    // The shared pointer keeps the dispatch alive until the queued call runs, even after the link
    // is gone.
    std::shared_ptr<CWindowDispatch> self = shared_from_this();
    wxTheApp->CallAfter([self, call, window, message, wParam, lParam] {
      // A dispatch closed before the queued call runs delivers nothing and answers 0.
      const long result = self->IsClosed() ? 0 : self->Deliver(window, message, wParam, lParam);
      {
        std::lock_guard<std::mutex> lock(self->m_mutex);
        call->result = result;
        call->done = true;
      }
      self->m_answered.notify_all();
    });
    std::unique_lock<std::mutex> lock(m_mutex);
    // The wait ends when the UI thread answers or when Close wakes it; in the second case the
    // worker gets 0.
    m_answered.wait(lock, [&] { return call->done || m_closed; });
    return call->done ? call->result : 0;
  }

  // UI thread: no more deliveries; a worker waiting for one goes on with 0.
  void Close() {
    {
      std::lock_guard<std::mutex> lock(m_mutex);
      m_closed = true;
    }
    m_answered.notify_all();
  }

 private:
  struct stCall {
    bool done = false;
    long result = 0;
  };

  bool IsClosed() {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_closed;
  }

  // UI thread.
  long Deliver(std::intptr_t window, int message, std::intptr_t wParam, std::intptr_t lParam) {
    auto found = m_windows.find(window);
    if (found == m_windows.end() || !found->second) return 0;
    const wxEventType type = EventTypeOf(message);
    if (type == wxEVT_NULL) return 0;
    wxWindow* target = found->second.get();
    // Status texts and wave blocks are unpacked from the worker's parameters and repacked as shell
    // messages; all other messages go through with their raw parameters.
    if (message == board::WM_BOARD_STATUS_TEXT)
      return SendShellMessage(target, BoardStatusTextMessage(board::StatusTextOf(lParam)));
    if (message == board::WM_DECODE_WAVE_BLOCK)
      return SendShellMessage(target,
                              DecodeWaveBlockMessage(WaveBlockMessageOf(board::WaveBlockOf(wParam, lParam))));
    return SendShellMessage(target, type, wParam, lParam);
  }

  // Touched only by Register and Deliver on the UI thread, so the mutex does not guard it.
  std::map<std::intptr_t, wxWeakRef<wxWindow>> m_windows;  // UI thread only
  std::mutex m_mutex;
  std::condition_variable m_answered;
  bool m_closed = false;
};

CReceiverLink::CReceiverLink(board::stWorkThreadSetup setup)
    : m_dispatch(std::make_shared<CWindowDispatch>()) {
  // The worker gets a raw pointer; the link's shared pointer keeps the dispatch alive.
  setup.windows = m_dispatch.get();
  m_thread = std::make_unique<board::CWorkThread>(setup);
  m_thread->Start();
}

CReceiverLink::~CReceiverLink() {
  // Closed before the thread object is destroyed, so a worker blocked in Send is released first.
  m_dispatch->Close();
  m_thread.reset();
}

void CReceiverLink::SetNotifyWindow(wxWindow* window) {
  m_thread->SetMainWindow(m_dispatch->Register(window));
}

void CReceiverLink::PostConnect() { m_thread->PostThreadMessage(board::WM_WT_CONNECT); }

void CReceiverLink::PostStartDecode(wxWindow* page) {
  m_thread->PostThreadMessage(board::WM_WT_START_DECODE, m_dispatch->Register(page));
}

void CReceiverLink::PostUpdateFirmware(wxWindow* page, const wxString& path) {
  m_thread->PostUpdateFirmware(m_dispatch->Register(page), path);
}

bool CReceiverLink::IsDecodeRunning() const { return m_thread->IsDecodeRunning(); }

bool CReceiverLink::IsUpdateRunning() const { return m_thread->IsUpdateRunning(); }

namespace {

// Opening the board or its bootloader lists the devices through hidapi, which
// the main window's arrival poll does as well.
int OpenDeviceLocked(int vendorId, int productId) {
  // Shares the lock with the main window's arrival poll, since both list devices through hidapi.
  std::lock_guard<std::mutex> lock(HidApiLock());
  return Conduvix::CV_OpenDeviceI(vendorId, productId);
}

int ConnectToBootloaderLocked() {
  std::lock_guard<std::mutex> lock(HidApiLock());
  return Nexboot::ConnectToBootloader();
}

}  // namespace

board::stWorkThreadSetup BoundLibrariesSetup() {
  board::stWorkThreadSetup setup;
  // The locked wrappers are installed only when the library function is present; otherwise the
  // entry stays null.
  setup.hid.OpenDevice = Conduvix::CV_OpenDeviceI ? &OpenDeviceLocked : nullptr;
  setup.hid.CloseDevice = Conduvix::CV_CloseDevice;
  setup.hid.SetUSBCmd = Conduvix::CV_SetUSBCmd;
  setup.hid.GetUSBAck = Conduvix::CV_GetUSBAck;
  setup.hid.ReadUSB = Conduvix::CV_ReadUSB;
  setup.bootloader.NameDevice = Nexboot::SetBootloaderDevice;
  setup.bootloader.DisConnectBootloader = Nexboot::DisConnectBootloader;
  setup.bootloader.ConnectToBootloader = Nexboot::ConnectToBootloader ? &ConnectToBootloaderLocked : nullptr;
  setup.bootloader.GetMCUInfo = Nexboot::GetMCUInfo;
  setup.bootloader.LoadFileEx = Nexboot::LoadFileEx;
  setup.bootloader.EraseByPage = Nexboot::EraseByPage;
  setup.bootloader.Program = Nexboot::Program;
  setup.bootloader.VerifyByPage = Nexboot::VerifyByPage;
  setup.bootloader.ExecuteProgramFrom = Nexboot::ExecuteProgramFrom;
  setup.bootloader.SwitchToUserProgram = Nexboot::SwitchToUserProgram;
  setup.decryptFile = Cryptora::RJDecryptFile;
  setup.makerBrand = g_BrandFlag != 0;
  return setup;
}

std::unique_ptr<IReceiverLink> CreateReceiverLink() {
  return std::make_unique<CReceiverLink>(BoundLibrariesSetup());
}

void RegisterReceiverThread() { RegisterReceiverLink(&CreateReceiverLink); }
