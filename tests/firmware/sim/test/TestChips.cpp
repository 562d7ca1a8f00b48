/*
 * Builds the chips the simulator's tests run on: one library chip by name, and one from a
 * description text that is written to a temporary file and loaded back through CChipModel::Load.
 * Replaced edits that text, so a test can derive a variant of the full chip from it.
 */
#include "TestChips.h"

#include "TempDir.h"

#include <fstream>

namespace fwtest {

fw::CChipModel PlainChip() { return fw::CChipModel::ByName("QK21A0510"); }

std::string FullChipDescription() {
  // In [Registers] the second field is the reset value, "-" where none is given. Only four touch
  // keys (PA4..PA7, TKCNT1..4) and two LCDSEGEN registers are described.
  return R"([Chip]
Name=QKTEST
RomWords=2048
StackDepth=8
SystemClockHz=8000000
SubClockHz=32000
CrystalHz=32768
RamBanks=2
Bank0=40H,FFH
Bank1=40H,EBH
RemPin=PB2
Peripherals=ports,timer0,carrier,watchdog,timebase,lcd,touch,lvd,adc

[Registers]
IAR0=00H,-
MP0=01H,-
IAR1=02H,-
MP1=03H,-
BP=04H,00H
ACC=05H,-
PCL=06H,00H
TBLP=07H,-
TBLH=08H,-
TBHP=09H,-
STATUS=0AH,00H
INTC0=0BH,00H
SMOD=0CH,00H
WDTC=0DH,83H
LVDC=0EH,00H
PA=10H,-
PAC=11H,FFH
PAPU=12H,00H
PAWU=13H,00H
PB=14H,-
PBC=15H,FFH
PBPU=16H,00H
PBWU=17H,00H
PC=18H,-
PCC=19H,FFH
PCPU=1AH,00H
PD=1BH,-
PDC=1CH,FFH
PDPU=1DH,00H
TMR0=24H,00H
TMR0C=25H,00H
REMC=26H,00H
REMPL=27H,00H
REMPH=28H,00H
REMDL=29H,00H
REMDH=2AH,00H
TBC=2BH,00H
LCDC0=2CH,00H
LCDC1=2DH,00H
LCDCOMEN=2EH,00H
LCDSEGEN0=2FH,00H
LCDSEGEN1=30H,00H
TKC=33H,00H
TKEN=34H,00H
TKCNT1=35H,00H
TKCNT2=36H,00H
TKCNT3=37H,00H
TKCNT4=38H,00H
ADCR=3DH,00H
ADRL=3EH,-
ADRH=3FH,-

[Bits]
BP1=BP.1
BP0=BP.0
TO=STATUS.5
PDF=STATUS.4
OV=STATUS.3
Z=STATUS.2
AC=STATUS.1
C=STATUS.0
TBF=INTC0.6
T0F=INTC0.5
INT0F=INTC0.4
TBE=INTC0.3
T0E=INTC0.2
INT0E=INTC0.1
EMI=INTC0.0
LXTEN=SMOD.1
FSUBS=SMOD.0
WDTEN=WDTC.7
WS2=WDTC.2
WS1=WDTC.1
WS0=WDTC.0
LVDO=LVDC.7
LVS1=LVDC.2
LVS0=LVDC.1
LVDEN=LVDC.0
T0ON=TMR0C.4
T0PSC2=TMR0C.2
T0PSC1=TMR0C.1
T0PSC0=TMR0C.0
REMPOL=REMC.2
REMDRV=REMC.1
REMEN=REMC.0
TBON=TBC.7
TBS1=TBC.1
TBS0=TBC.0
LCDEN=LCDC0.7
LCDQD=LCDC0.5
LCDB3=LCDC0.3
LCDFS=LCDC0.0
LCDRT=LCDC1.2
LCDFR1=LCDC1.1
LCDFR0=LCDC1.0
COMEN3=LCDCOMEN.3
COMEN2=LCDCOMEN.2
COMEN1=LCDCOMEN.1
COMEN0=LCDCOMEN.0
TKRCOV=TKC.7
TKST=TKC.6
TKFS1=TKC.3
TKFS0=TKC.2
TKHS=TKC.1
TKON=TKC.0
TKEN8=TKEN.7
TKEN7=TKEN.6
TKEN6=TKEN.5
TKEN5=TKEN.4
TKEN4=TKEN.3
TKEN3=TKEN.2
TKEN2=TKEN.1
TKEN1=TKEN.0
ADSTART=ADCR.7
ADBUSY=ADCR.6

[Ports]
A=8
B=8
C=8
D=8
WakeUp=A,B

[Touch]
Key1=PA4
Key2=PA5
Key3=PA6
Key4=PA7

[LCD]
Com0=PC0
Com1=PC1
Com2=PC2
Com3=PC3
Seg0=PC4
Seg1=PC5
Seg2=PC6
Seg3=PC7
Seg4=PD0
Seg5=PD1
Ram=1ECH,1FFH
Control=A9H,07H
RType=A9H,04H
CType=A9H,00H

[Package.24SSOP]
Pins=VDD,PA0,PA1,PA2,PA3,PA4,PA5,PA6,PA7,PB0,PB1,PB2,PC0,PC1,PC2,PC3,PC4,PC5,PC6,PC7,PD0,PD1,NC,VSS
)";
}

fw::CChipModel ChipFrom(const std::string& description) {
  testsupport::TempDir folder;
  const std::string path = folder.File("QKTEST.ini").ToStdString();
  // The temporary stream is flushed and closed at the end of this statement, so Load reads the
  // whole text. The file lasts only until folder goes out of scope, after Load has returned.
  std::ofstream(path) << description;
  return fw::CChipModel::Load(path);
}

fw::CChipModel FullChip() { return ChipFrom(FullChipDescription()); }

// Changes apply in order, each to the first match only, so a later change sees the earlier ones'
// results. For example, {"RomWords=2048", "RomWords=1024"} halves the ROM. A `from` not found
// throws, rather than leaving the text unchanged.
std::string Replaced(std::string text, const std::vector<std::pair<std::string, std::string>>& changes) {
  for (const auto& [from, to] : changes) {
    const auto at = text.find(from);
    if (at == std::string::npos) throw std::invalid_argument("no " + from + " in the description");
    text.replace(at, from.size(), to);
  }
  return text;
}

}  // namespace fwtest
