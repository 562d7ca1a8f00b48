// Chips for the simulator's tests: the stand-in description of the source
// tree, and a description with every peripheral (two RAM banks, crystal, time
// base, LCD, touch keys, LVD, A/D) written to a temporary folder.
#pragma once

#include "ChipModel.h"
#include "Simulator.h"
#include "WordEncoder.h"

#include <string>
#include <utility>
#include <vector>

namespace fwtest {

fw::CChipModel PlainChip();  // QK21A0510: 1K words, 1 bank, ports A and B, timer, carrier, watchdog
fw::CChipModel FullChip();   // "QKTEST": 2K words, every peripheral

// The description text of FullChip.
std::string FullChipDescription();
// The chip a description text gives.
fw::CChipModel ChipFrom(const std::string& description);
// The text with each `from` (which it must hold) replaced by its `to`, once.
std::string Replaced(std::string text, const std::vector<std::pair<std::string, std::string>>& changes);

// Register addresses the tests write.
namespace reg {
constexpr int IAR0 = 0x00, MP0 = 0x01, IAR1 = 0x02, MP1 = 0x03, BP = 0x04, ACC = 0x05, PCL = 0x06,
              TBLP = 0x07, TBLH = 0x08, TBHP = 0x09, STATUS = 0x0A, INTC0 = 0x0B, SMOD = 0x0C, WDTC = 0x0D,
              LVDC = 0x0E, PA = 0x10, PAC = 0x11, PAPU = 0x12, PAWU = 0x13, PB = 0x14, PBC = 0x15,
              PBPU = 0x16, PBWU = 0x17, PC = 0x18, PCC = 0x19, TMR0 = 0x24, TMR0C = 0x25, REMC = 0x26,
              REMPL = 0x27, REMPH = 0x28, REMDL = 0x29, REMDH = 0x2A, TBC = 0x2B, LCDC0 = 0x2C, LCDC1 = 0x2D,
              LCDCOMEN = 0x2E, LCDSEGEN0 = 0x2F, TKC = 0x33, TKEN = 0x34, TKCNT1 = 0x35, ADCR = 0x3D,
              ADRL = 0x3E, ADRH = 0x3F;
}

// Words that set a register: MOV A,value; MOV [r],A.
inline std::vector<std::uint16_t> Load(int r, int value) { return {enc::MovAx(value), enc::MovMa(r)}; }

}  // namespace fwtest
