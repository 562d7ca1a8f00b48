/*
 * Decodes simulated IR pulses with the program's own analyser. The pulses become a synthesised
 * carrier record and wave record that are loaded into g_IrCapture, and DecodeByCarrierBand runs on
 * them. Its result is copied into stAnalysed before g_IrCapture is restored.
 */
#include "SignalAnalysis.h"

#include "CaptureSynth.h"
#include "receiver/IrAnalyser.h"
#include "receiver/IrCapture.h"

#include <algorithm>

namespace fw {

namespace {

// Carrier periods are in these clocks; a period of 211 gives 8e6/211, about 37.9 kHz.
constexpr double kSystemClockHz = 8e6;

// Bit 0 sits in the lowest bit of the last word, and the loop goes from the highest index down.
// For example, i = 33 reads bit 1 of word kBitRegisterWords-2.
std::vector<bool> GenericBits(const stGenericResult& generic) {
  std::vector<bool> bits;
  const int count = std::min<int>(generic.bitCount, kBitRegisterBits);
  for (int i = count - 1; i >= 0; --i) {
    const std::uint32_t word = generic.bitRegister.words[kBitRegisterWords - 1 - i / 32];
    bits.push_back(((word >> (i % 32)) & 1u) != 0);
  }
  return bits;
}

}  // namespace

stAnalysed Analyse(const std::vector<stIrPulse>& pulses, std::size_t first, std::size_t count) {
  stAnalysed out;
  // A start past the end gives noFrame without touching the analyser.
  if (first >= pulses.size()) {
    out.noFrame = true;
    return out;
  }
  const std::size_t end =
      std::min({pulses.size(), first + std::min<std::size_t>(count, capturesynth::kMaxRecordPulses)});
  std::vector<capturesynth::stPulse> wave;
  for (std::size_t i = first; i < end; ++i)
    wave.push_back({pulses[i].markUs, i + 1 < end ? pulses[i].spaceUs : 0.0});
  const stIrPulse& carrier = pulses[first];
  const double carrierHz = carrier.carrierPeriod > 0 ? kSystemClockHz / carrier.carrierPeriod : 0;
  const double duty = carrier.carrierPeriod > 0 ? double(carrier.carrierActive) / carrier.carrierPeriod : 0;
  const stIrCapture kept = g_IrCapture;  // the program's analyser block is put back
  capturesynth::stCapture capture;
  capture.carrierRecord = capturesynth::BuildCarrierRecord(carrierHz, duty, 0x1234);
  capture.waveRecord = capturesynth::BuildWaveRecord(wave);
  capturesynth::LoadIntoAnalyser(capture);
  DecodeByCarrierBand();

  const stIrResult& result = g_IrCapture.result;
  out.codeMode = result.codeMode;
  out.address = result.address;
  out.command = result.command;
  out.toggle = result.toggle;
  out.extraField = result.extraField;
  out.carrierHz = result.carrierFrequency;
  out.noFrame = result.noFrame != 0;
  out.bits = GenericBits(result.generic);
  out.style = result.generic.style;
  out.leader = result.generic.leaderFlag != 0;
  out.stopBit = result.generic.stopBit != 0;
  out.repeat = result.generic.repeatFlag != 0;
  out.nextFrameCode = result.generic.nextFrameCode;
  // The result is read through g_IrCapture itself, so every field must be copied before this
  // restore.
  g_IrCapture = kept;
  return out;
}

}  // namespace fw
