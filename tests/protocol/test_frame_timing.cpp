// The user-defined frames' timing, as the firmware sends them: whether a held
// key's frames follow one another a period apart, and the notice when they
// cannot.
#include "protocol/FrameTiming.h"

#include "core/AppContext.h"

#include "ProgramState.h"

#include <gtest/gtest.h>

namespace olv::protocol {
namespace {

// The user-defined example's carrier page: NEC-like pulse distance, a burst boot code and repeat.
CStringMap BurstProtocol(int periodMs) {
  return {{"IR_Manchester", "0"},     {"IR_Bit0Mark", "560"},
          {"IR_Bit0Space", "560"},    {"IR_Bit1Mark", "560"},
          {"IR_Bit1Space", "1690"},   {"IR_BootCode", "1"},
          {"IR_BootManchester", "0"}, {"IR_BootMark", "9000"},
          {"IR_BootSpace", "4500"},   {"IR_RepeatCode", "1"},
          {"IR_RepeatAGC", "1"},      {"IR_RepeatMark", "9000"},
          {"IR_RepeatSpace", "2250"}, {"IR_RepeatPeriod", wxString::Format("%d", periodMs)}};
}

wxString Bits(int ones, int zeros) { return wxString('1', ones) + wxString('0', zeros); }

TEST(FrameTiming, PulseDistanceFramesAndTheBurstRepeat) {
  // 16 ones and 16 zeros: 13.5 ms of boot code, 16 x 2.25 + 16 x 1.12 ms, the closing mark.
  const stFrameTiming fits = UserFrameTiming(BurstProtocol(108), Bits(16, 16));
  EXPECT_DOUBLE_EQ(fits.frameUs, 13500 + 16 * 2250 + 16 * 1120 + 560);
  EXPECT_DOUBLE_EQ(fits.repeatUs, 9000 + 2250 + 560);
  EXPECT_DOUBLE_EQ(fits.gapUs, 10000) << "twice the boot space is under 10 ms";
  EXPECT_FALSE(fits.PeriodTooShort());
  // At 10 ms the burst repeat alone (11.8 ms) is longer than the period.
  const stFrameTiming burst10 = UserFrameTiming(BurstProtocol(10), Bits(16, 16));
  EXPECT_TRUE(burst10.PeriodTooShort());
  // Three 16-bit constant codes and the command at 108 ms: up to 141 ms.
  EXPECT_TRUE(UserFrameTiming(BurstProtocol(108), Bits(40, 16)).PeriodTooShort());
  // No repeat code: nothing follows a frame.
  CStringMap once = BurstProtocol(10);
  once["IR_RepeatCode"] = "0";
  EXPECT_FALSE(UserFrameTiming(once, Bits(40, 16)).PeriodTooShort());
}

// The pulse-width project: leader 2400/600, bits 600/600 and 1200/600, the whole frame again.
TEST(FrameTiming, PulseWidthFrameLongerThanItsPeriod) {
  CStringMap macros = {{"IR_Manchester", "0"},  {"IR_Bit0Mark", "600"},  {"IR_Bit0Space", "600"},
                       {"IR_Bit1Mark", "1200"}, {"IR_Bit1Space", "600"}, {"IR_BootCode", "1"},
                       {"IR_BootMark", "2400"}, {"IR_BootSpace", "600"}, {"IR_RepeatCode", "1"},
                       {"IR_RepeatAGC", "0"},   {"IR_RepeatWhole", "1"}, {"IR_RepeatPeriod", "45"}};
  const stFrameTiming timing = UserFrameTiming(macros, Bits(14, 18));
  EXPECT_DOUBLE_EQ(timing.frameUs, 49800) << "no closing mark: the last bit's space ends it";
  EXPECT_DOUBLE_EQ(timing.repeatUs, 49800);
  EXPECT_TRUE(timing.PeriodTooShort());
  // At 52 ms the frame fits, not the gap after it; at 60 ms both do.
  macros["IR_RepeatPeriod"] = "52";
  EXPECT_TRUE(UserFrameTiming(macros, Bits(14, 18)).PeriodTooShort());
  macros["IR_RepeatPeriod"] = "60";
  EXPECT_FALSE(UserFrameTiming(macros, Bits(14, 18)).PeriodTooShort());

  testsupport::ProgramState state;
  state.App().langFile = wxString(OLV_SOURCE_DIR) + "/install/Lang.ini";
  state.App().currentLangSection = "1252";
  const wxString notice = PeriodNotice(timing, "IDS_PERIOD_SHORT_PREVIEW");
  for (const char* part : {"45 ms", "49.8 ms", "10 ms"}) EXPECT_TRUE(notice.Contains(part)) << notice;
}

// Manchester: each bit two halves; boot data, the start and toggle bits, the data again.
TEST(FrameTiming, ManchesterFrameAndItsDataRepeat) {
  const CStringMap macros = {{"IR_Manchester", "1"},     {"IR_ManchesterTime", "450"}, {"IR_BootCode", "1"},
                             {"IR_BootManchester", "1"}, {"IR_BootDataBits", "3"},     {"START_BIT", "1"},
                             {"TOGGLE_BIT", "1"},        {"IR_RepeatCode", "1"},       {"IR_RepeatData", "1"},
                             {"IR_RepeatPeriod", "30"}};
  const stFrameTiming timing = UserFrameTiming(macros, Bits(10, 10));
  EXPECT_DOUBLE_EQ(timing.frameUs, (3 + 2 + 20) * 900);
  EXPECT_DOUBLE_EQ(timing.repeatUs, (2 + 20) * 900);
  EXPECT_TRUE(timing.PeriodTooShort()) << "22.5 ms and 10 ms of gap do not fit 30 ms";
}

}  // namespace
}  // namespace olv::protocol
