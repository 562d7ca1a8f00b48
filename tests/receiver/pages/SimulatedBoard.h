// The receiver board the decode page tests talk to: the worker thread over
// the simulated board's exports, on a clock ten times as fast, and the
// board's records of a synthesized capture.
#pragma once

#include "CaptureSynth.h"
#include "boardsim.h"
#include "cryptora/cryptora.h"
#include "receiver/link/ReceiverLink.h"
#include "core/AppContext.h"

#include <algorithm>
#include <chrono>
#include <memory>
#include <thread>

namespace decodetest {

// Pauses a tenth as long as asked, so that a decode run takes a fraction of a second.
class CFastClock : public board::IWorkClock {
 public:
  void Sleep(int ms) override { std::this_thread::sleep_for(std::chrono::microseconds(ms * 100)); }
  void WaitForMessage(board::CWorkQueue& queue, int ms) override {
    queue.WaitFor(std::chrono::milliseconds(std::max(1, ms / 10)));
  }
};

inline std::unique_ptr<IReceiverLink> SimulatedLink() {
  static CFastClock clock;
  board::stWorkThreadSetup setup;
  setup.hid.OpenDevice = CV_OpenDeviceI;
  setup.hid.CloseDevice = CV_CloseDevice;
  setup.hid.SetUSBCmd = CV_SetUSBCmd;
  setup.hid.GetUSBAck = CV_GetUSBAck;
  setup.hid.ReadUSB = CV_ReadUSB;
  setup.bootloader.NameDevice = &SetBootloaderDevice;
  setup.bootloader.DisConnectBootloader = &DisConnectBootloader;
  setup.bootloader.ConnectToBootloader = &ConnectToBootloader;
  setup.bootloader.GetMCUInfo = &GetMCUInfo;
  setup.bootloader.LoadFileEx = &LoadFileEx;
  setup.bootloader.EraseByPage = &EraseByPage;
  setup.bootloader.Program = &Program;
  setup.bootloader.VerifyByPage = &VerifyByPage;
  setup.bootloader.ExecuteProgramFrom = &ExecuteProgramFrom;
  setup.bootloader.SwitchToUserProgram = &SwitchToUserProgram;
  setup.decryptFile = &RJDecryptFile;
  setup.clock = &clock;
  setup.makerBrand = g_BrandFlag != 0;
  return std::make_unique<CReceiverLink>(setup);
}

inline boardsim::stCapture BoardCapture(const capturesynth::stSignal& signal) {
  const capturesynth::stCapture capture = capturesynth::Synthesize(signal, capturesynth::stDistortion{});
  return {capture.carrierRecord, capture.waveRecord};
}

}  // namespace decodetest
