#include "TestChips.h"

#include "TempDir.h"

#include <fstream>

namespace fwtest {

fw::CChipModel PlainChip() { return fw::CChipModel::ByName("QK21A0510"); }

std::string FullChipDescription() {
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

fw::CChipModel FullChip() {
  testsupport::TempDir folder;
  const std::string path = folder.File("QKTEST.ini").ToStdString();
  std::ofstream(path) << FullChipDescription();
  return fw::CChipModel::Load(path);
}

}  // namespace fwtest
