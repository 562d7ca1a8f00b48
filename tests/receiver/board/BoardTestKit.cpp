/*
 * Test doubles and a fixture for the board worker thread. CTestClock stands in for real time:
 * sleeping and waiting only advance a simulated millisecond count, and each wait is counted.
 * CRecordingWindows takes every window message the thread sends and stores it, stamped with that
 * simulated time. Status texts and wave records are copied in as well, and on a parse message it
 * can optionally run the analyser over the records received so far. stThreadFixture resets the
 * board simulator, wires the thread to the simulator API, the recorder and the clock, and starts
 * it. Connect and Decode post requests and block until the recorded messages show the outcome;
 * every append notifies the condition variable so these waits wake.
 */
#include "BoardTestKit.h"

#include "receiver/IrAnalyser.h"

namespace boardtest {

// No real sleep happens, so the tests can compare clockMs differences exactly, for example the
// 3000 ms pause before the bootloader.
void CTestClock::Sleep(int ms) { m_elapsedMs += ms; }

// The whole timeout is added before blocking on the queue, and the wait is counted.
// WaitForServiceLoopWait uses that count to tell when the service loop has reached its idle wait.
void CTestClock::WaitForMessage(board::CWorkQueue& queue, int ms) {
  m_elapsedMs += ms;
  ++m_waits;
  queue.Wait();
}

// Builds the record first, outside the lock, stamped with the simulated time at the moment of
// sending; the text and record fields start empty.
long CRecordingWindows::Send(std::intptr_t window, int message, std::intptr_t wParam, std::intptr_t lParam) {
  stSent sent{window, message, wParam, lParam, {}, {}, m_clock.ElapsedMs()};
  if (message == board::WM_BOARD_STATUS_TEXT) {
    // Narrows each wide character to char by a plain cast and stops at the terminator. A null text
    // pointer leaves the text empty.
    for (const wchar_t* key = board::StatusTextOf(lParam); key && *key; ++key) {
      sent.text.push_back(static_cast<char>(*key));
    }
  }
  if (message == board::WM_DECODE_WAVE_BLOCK) {
    const board::stWaveBlock block = board::WaveBlockOf(wParam, lParam);
    // Keeps its own copy of the bytes instead of the pointer; a zero-length block leaves record
    // empty.
    if (block.length) sent.record.assign(block.bytes, block.bytes + block.length);
  }
  long result = 0;
  // The parse reply is parseResult. With analyse set, every wave block recorded so far is fed to
  // the analyser by its id, and ids other than 0x31 and 0x32 are ignored. The parse message itself
  // is not yet in the list, which is fine because the records always precede it.
  if (message == board::WM_DECODE_PARSE) {
    result = parseResult;
    if (analyse) {
      std::vector<stSent> records = OfKind(board::WM_DECODE_WAVE_BLOCK);
      for (const stSent& record : records) {
        const std::uint8_t id = board::WaveBlockOf(record.wParam, record.lParam).id;
        if (id == 0x31) LoadCarrierRecord(record.record.data(), record.record.size());
        if (id == 0x32) LoadWaveRecord(record.record.data(), record.record.size());
      }
      DecodeByCarrierBand();
    }
  }
  if (message == board::WM_DECODE_DONE) result = doneResult;
  // The callback runs on the sending thread and outside the lock. A message it posts to the
  // worker, such as stop or quit, is therefore queued before any waiter can react.
  if (onSend) onSend(sent);  // before the test can see the message
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_sent.push_back(sent);
  }
  // Notifying after the lock is released wakes every WaitUntil so it re-checks its predicate
  // against the grown list.
  m_changed.notify_all();
  return result;
}

// Returns a copy taken under the lock, so callers can iterate it while the thread keeps appending.
std::vector<stSent> CRecordingWindows::Sent() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_sent;
}

std::vector<std::string> CRecordingWindows::Texts() const {
  std::vector<std::string> texts;
  for (const stSent& sent : Sent()) {
    if (sent.message == board::WM_BOARD_STATUS_TEXT) texts.push_back(sent.text);
  }
  return texts;
}

std::vector<stSent> CRecordingWindows::OfKind(int message) const {
  std::vector<stSent> found;
  for (const stSent& sent : Sent()) {
    if (sent.message == message) found.push_back(sent);
  }
  return found;
}

// The predicate is checked under the lock against the live list, once at the start and again on
// every notify. The result is false if the timeout passes while the predicate still fails.
bool CRecordingWindows::WaitUntil(const std::function<bool(const std::vector<stSent>&)>& pred,
                                  std::chrono::milliseconds timeout) const {
  std::unique_lock<std::mutex> lock(m_mutex);
  return m_changed.wait_for(lock, timeout, [&] { return pred(m_sent); });
}

// Counts every recorded message of the kind, including ones from before the request, so callers
// must pass a running total; Connect passes before + 1.
bool CRecordingWindows::WaitForCount(int message, std::size_t count) const {
  return WaitUntil([&](const std::vector<stSent>& sent) {
    std::size_t seen = 0;
    for (const stSent& one : sent) seen += one.message == message;
    return seen >= count;
  });
}

bool CRecordingWindows::WaitForText(const std::string& key) const {
  return WaitUntil([&](const std::vector<stSent>& sent) {
    for (const stSent& one : sent) {
      if (one.message == board::WM_BOARD_STATUS_TEXT && one.text == key) return true;
    }
    return false;
  });
}

// Only the message list is dropped; the clock keeps running, so clockMs values stay comparable
// across a Clear.
void CRecordingWindows::Clear() {
  std::lock_guard<std::mutex> lock(m_mutex);
  m_sent.clear();
}

board::stConduvixApi SimulatorApi() {
  board::stConduvixApi api;
  api.OpenDevice = &CV_OpenDeviceI;
  api.CloseDevice = &CV_CloseDevice;
  api.SetUSBCmd = &CV_SetUSBCmd;
  api.GetUSBAck = &CV_GetUSBAck;
  api.ReadUSB = &CV_ReadUSB;
  return api;
}

// The simulator is reset before the thread is built, and the setup is complete before
// construction. The main window is set before Start, so the first messages already have their
// destination.
stThreadFixture::stThreadFixture(bool makerBrand, board::stNexbootApi bootloader,
                                 RJDecryptFileFn decryptFile) {
  boardsim::Reset();
  board::stWorkThreadSetup setup;
  setup.hid = SimulatorApi();
  setup.bootloader = bootloader;
  setup.decryptFile = decryptFile;
  setup.windows = &windows;
  setup.clock = &clock;
  setup.makerBrand = makerBrand;
  thread = std::make_unique<board::CWorkThread>(setup);
  thread->SetMainWindow(kMainWindow);
  thread->Start();
}

// Destroys the thread explicitly first, because it holds pointers to the windows and clock
// members, and resetting it joins the thread before those members go away.
stThreadFixture::~stThreadFixture() { thread.reset(); }

// Returns the last reported board state, or -1 if either wait times out. The button-state wait
// looks at the whole record, not only messages sent after this call.
int stThreadFixture::Connect() {
  const std::size_t before = windows.OfKind(board::WM_BOARD_STATE).size();
  const int waitsBefore = clock.Waits();
  thread->PostThreadMessage(board::WM_WT_CONNECT);
  if (!windows.WaitForCount(board::WM_BOARD_BUTTON_STATE, 1) ||
      !windows.WaitForCount(board::WM_BOARD_STATE, before + 1)) {
    return -1;
  }
  const int state = static_cast<int>(windows.OfKind(board::WM_BOARD_STATE).back().wParam);
  // For a connected board, also waits until the clock's wait count has grown, meaning the service
  // loop has entered its wait before the test moves on.
  if (state == board::kBoardConnected && !WaitForServiceLoopWait(waitsBefore)) return -1;
  return state;
}

bool stThreadFixture::WaitForServiceLoopWait(int waitsBefore) const {
  return testsupport::WaitUntil([&] { return clock.Waits() > waitsBefore; }, std::chrono::milliseconds(1));
}

// Only a button state seen after a reset newer than the ones counted here ends the run, because
// each later reset clears ended. Example: with resets = 1 and the record RESET, BUTTON, RESET, …,
// BUTTON, seenResets reaches 2 only at the second reset, so just the final button state counts.
// The thread must also report decode as no longer running.
bool stThreadFixture::Decode() {
  const std::size_t resets = windows.OfKind(board::WM_DECODE_RESET).size();
  thread->PostThreadMessage(board::WM_WT_START_DECODE, kDecodePage);
  // The run ends with decode running cleared and a button state after the reset.
  return windows.WaitUntil([&](const std::vector<stSent>& sent) {
    std::size_t seenResets = 0;
    bool ended = false;
    for (const stSent& one : sent) {
      if (one.message == board::WM_DECODE_RESET) {
        ++seenResets;
        ended = false;
      }
      if (seenResets > resets && one.message == board::WM_BOARD_BUTTON_STATE) ended = true;
    }
    return ended && !thread->IsDecodeRunning();
  });
}

// The tests use it to wake the thread so its service loop runs another pass.
void stThreadFixture::Nudge() { thread->PostThreadMessage(0); }  // a message the thread ignores

}  // namespace boardtest
