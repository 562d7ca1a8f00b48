/*
 * Checks how CDocManage stores raw capture records and hands them to the global g_IrCapture
 * analyser, decodes them into document parameters, and copies those parameters to another
 * document. Signals are built with the CaptureSynth helpers and stored through the fixture's
 * Store, always carrier record first and wave record second, before ApplyDecodedTiming is called.
 * Failures are seen as message boxes collected by CMessageRecorder.
 */
#include "core/AppContext.h"
#include "core/DocCapture.h"
#include "core/DocManage.h"
#include "core/DocSections.h"
#include "platform/Paths.h"
#include "receiver/IrCapture.h"
#include "DocParamAccess.h"
#include "CaptureSynth.h"
#include "MessageRecorder.h"
#include "ProgramState.h"

#include <gtest/gtest.h>

namespace {

using namespace capturesynth;

class DocCaptureTest : public ::testing::Test {
 protected:
  testsupport::ProgramState state;

  void SetUp() override {
    state.App().langFile = platform::JoinPath(platform::JoinPath(OLV_SOURCE_DIR, "install"), "Lang.ini");
    state.App().currentLangSection = "1252";
  }

  // Record '1' is the carrier and '2' the wave; both lengths are cast to 16 bits, so a record must
  // stay under 65536 bytes.
  void Store(CDocManage& doc, const stCapture& capture) {
    doc.StoreCaptureRecord('1', capture.carrierRecord.data(),
                           static_cast<std::uint16_t>(capture.carrierRecord.size()));
    doc.StoreCaptureRecord('2', capture.waveRecord.data(),
                           static_cast<std::uint16_t>(capture.waveRecord.size()));
  }

  testsupport::CMessageRecorder boxes;
};

TEST_F(DocCaptureTest, RecordsAreKeptAndSwappedIntoTheAnalyser) {
  CDocManage doc;
  // Bytes 0..599 wrapped to 8 bits, so byte 256 is 0 again.
  std::vector<std::uint8_t> wave(600);
  for (std::size_t i = 0; i < wave.size(); ++i) wave[i] = static_cast<std::uint8_t>(i);
  doc.StoreCaptureRecord('2', wave.data(), 600);
  EXPECT_EQ(doc.WaveRecord, wave);
  // Wave bytes are paired big-endian into 16-bit words: bytes 0 and 1 make 0x0001.
  EXPECT_EQ(g_IrCapture.wave[0], 0x0001);
  // Bytes 598 and 599 become 0x56 and 0x57, so word 299 is 0x5657.
  EXPECT_EQ(g_IrCapture.wave[299], (598 << 8 | 599) & 0xFFFF);
  // 600 bytes fill exactly 300 words, and the word after them is zero.
  EXPECT_EQ(g_IrCapture.wave[300], 0);
  const auto times = doc.GetWaveEdgeTimes();
  ASSERT_EQ(times.size(), 300u);
  // Each edge time is its word times 4: word 1 is 0x0203, giving 2060.
  EXPECT_EQ(times[1], 0x0203u * 4);

  // An id other than '1' or '2' is ignored, leaving the stored wave unchanged.
  doc.StoreCaptureRecord('3', wave.data(), 4);  // not a capture record
  EXPECT_EQ(doc.WaveRecord.size(), 600u);
  CDocManage empty;
  EXPECT_TRUE(empty.GetWaveEdgeTimes().empty());
}

TEST(DecodedText, BinaryHelpers) {
  EXPECT_EQ(BinaryTextToValue("101"), 5u);
  // Any character other than '0' counts as a 1, so "1x1" gives 7.
  EXPECT_EQ(BinaryTextToValue("1x1"), 7u);
  EXPECT_EQ(BinaryTextToValue(""), 0u);
  EXPECT_EQ(FormatBinary(0), "");
  EXPECT_EQ(FormatBinary(5), "101");
  EXPECT_EQ(ByteToBinaryText(0x05), "00000101");

  CDocManage doc;
  WriteSectionField(doc, &DataFormatSection::commandBits, "8");
  std::uint16_t code = 0x1FF;
  // With 8 command bits, 0x1FF is cut to 0xFF and true reports the change; a value that already
  // fits returns false.
  EXPECT_TRUE(doc.FitToCommandBits(code));
  EXPECT_EQ(code, 0xFF);
  EXPECT_FALSE(doc.FitToCommandBits(code));
  EXPECT_EQ(code, 0xFF);

  // Twelve bits: the last four digits of the second byte, then the first byte.
  doc.DecodedData[0] = 0xA5;
  doc.DecodedData[1] = 0x3C;
  // 12 bits: the low four bits of 0x3C ("1100") come first, then all eight of 0xA5.
  EXPECT_EQ(doc.GetDecodedDataBits(12),
            "1100"
            "10100101");
  EXPECT_EQ(doc.GetDecodedDataBits(0), "");
  EXPECT_EQ(doc.GetDecodedDataBits(200).length(), 48u);  // six bytes for a general remote
}

TEST_F(DocCaptureTest, GeneralRemoteDecodeFillsTheParameters) {
  CDocManage decoded;
  decoded.RemoteType = 0;
  // RemoteType 0 is the general remote; an NEC frame with address 0x12 and command 0x45 must
  // decode to either standard NEC mode.
  Store(decoded, Synthesize(NecFrame(0x12, 0xED, 0x45), {3, 0.05, 60}));
  ASSERT_TRUE(decoded.ApplyDecodedTiming());
  EXPECT_TRUE(boxes.boxes.empty());
  EXPECT_TRUE(decoded.CodeMode == CodeModeOf(kStdNec) || decoded.CodeMode == CodeModeOf(kStdNecExt))
      << int(decoded.CodeMode);
  EXPECT_EQ(decoded.Address & 0xFF, 0x12);
  EXPECT_EQ(decoded.Command, 0x45);
  EXPECT_EQ(decoded.ApplyDecodedCarrier().Left(2), "38");
  EXPECT_EQ(ReadSection<ModulationSection>(decoded).frequency, "38");

  CDocManage project;
  // Each timing and bit-count parameter, the command, the code mode and the first 16 decoded bytes
  // must come through the copy unchanged.
  project.CopyParamsFrom(decoded);
  using P = DocParam;
  for (P param :
       {P::kFrequency, P::kAddress, P::kBootMark, P::kBootSpace, P::kBit0Mark, P::kBit0Space, P::kBit1Mark,
        P::kBit1Space, P::kRepeatPeriod, P::kRepeatMark, P::kRepeatSpace, P::kAddressBits, P::kCommandBits}) {
    EXPECT_EQ(testsupport::ParamText(project, param), testsupport::ParamText(decoded, param))
        << "P" << DocParamSlot(param);
  }
  EXPECT_EQ(project.Command, 0x45);
  EXPECT_EQ(project.CodeMode, decoded.CodeMode);
  EXPECT_EQ(std::vector<std::uint8_t>(project.DecodedData, project.DecodedData + 16),
            std::vector<std::uint8_t>(decoded.DecodedData, decoded.DecodedData + 16));
}

// The repeat-code flag follows a frame that comes after the first, not the
// closing mark of a single frame.
TEST_F(DocCaptureTest, RepeatCodeFlagMeansAFollowingFrame) {
  const std::vector<bool> bits = MsbFirst(0xA55A, 16);
  for (bool withRepeat : {false, true}) {
    CDocManage decoded;
    decoded.RemoteType = 0;
    // Without the following frame RepeatCodeOn must be 0, so a single frame's closing mark is not
    // taken for a repeat.
    Store(decoded, Synthesize(PulseDistanceFrame(bits, withRepeat), {3, 0.05, 60}));
    ASSERT_TRUE(decoded.ApplyDecodedTiming()) << withRepeat;
    EXPECT_EQ(decoded.CodeMode, kUserDefinedCodeMode) << withRepeat;
    EXPECT_EQ(decoded.RepeatCodeOn, withRepeat ? 1 : 0);
    CDocManage project;
    project.CopyParamsFrom(decoded);
    EXPECT_EQ(project.RepeatCodeOn, decoded.RepeatCodeOn);
    EXPECT_EQ(project.RepeatKind, decoded.RepeatKind);
  }
}

TEST_F(DocCaptureTest, AirConditionerDecodeUsesTheGenericDecoder) {
  CDocManage decoded;
  decoded.RemoteType = 1;
  // The preset repeat mark must survive decoding, as the check below shows.
  WriteSectionField(decoded, &ModulationSection::repeatMark, "keep13");
  const std::vector<bool> a(32, true), b(16, false), c = MsbFirst(0xA5, 8), d = MsbFirst(0x3C, 8);
  // Two fields, each with its own connect flag; the first field's flag is what sets RepeatCodeOn.
  Store(decoded, Synthesize(AirConditionerSignal({{a, b}, {c, d}}, false), {2, 0.05, 60}));
  ASSERT_TRUE(decoded.ApplyDecodedTiming());
  EXPECT_EQ(decoded.CodeMode, kUserDefinedCodeMode);
  EXPECT_EQ(decoded.ProtocolMode, 2);
  EXPECT_EQ(ReadSection<ModulationSection>(decoded).repeatPeriod,
            "20");  // the 20 ms connect code in whole milliseconds
  EXPECT_EQ(ReadSection<ModulationSection>(decoded).repeatMark, "keep13");
  EXPECT_EQ(decoded.RepeatCodeOn, 1);  // the first field's connect flag
  const wxString text = decoded.GetDecodedFrameText();
  EXPECT_TRUE(text.Contains("C")) << text;
  EXPECT_TRUE(text.Contains("IL")) << text;
  EXPECT_TRUE(text.StartsWith(wxString('1', 32))) << text;
}

TEST_F(DocCaptureTest, UnusableCapturesAskForAnotherCapture) {
  CDocManage doc;
  stCapture noise;
  noise.carrierRecord = BuildCarrierRecord(38000, 0.33, 100);
  // A carrier with a wave too short to decode must fail and raise exactly one box asking for a new
  // capture.
  noise.waveRecord = BuildWaveRecordUnits({100, 0});
  Store(doc, noise);
  EXPECT_FALSE(doc.ApplyDecodedTiming());
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_EQ(boxes.boxes[0].text, "The signal could not be decoded. Please capture the key again.");

  stCapture silent;  // no carrier at all: no message
  // An all-zero carrier also fails, but the box count stays at one: no further message is raised.
  silent.carrierRecord.assign(16, 0);
  silent.waveRecord = noise.waveRecord;
  Store(doc, silent);
  EXPECT_FALSE(doc.ApplyDecodedTiming());
  EXPECT_EQ(boxes.boxes.size(), 1u);
}

}  // namespace
