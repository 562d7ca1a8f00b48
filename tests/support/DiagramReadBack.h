// The circuit-diagram PDF read back as it is drawn (rendered pixels and the
// words' boxes, PdfReadBack.h), never from the drawing code, and checked:
// every text and stroke inside the page, no stroke or text across the lines
// that divide page 1 into its blocks, no two texts on top of each other, and
// the chip as the project wires it: a lead on every pin, the pin's symbol at
// the lead's end (a connector, the "unused" cross, the supply bar or the
// ground sign), its name inside the body and its number outside level with
// the lead, and each label beside the connector it belongs to.
#pragma once

#include "PdfReadBack.h"

#include <map>
#include <string>
#include <vector>

class CPackage;

namespace testsupport {

enum class PinSymbol { kUnused, kConnector, kSupply, kGround, kUnknown };
const char* SymbolName(PinSymbol symbol);

// What the project puts at one pin of the chip.
struct stPinExpectation {
  std::string name;  // NameOutKey, UTF-8
  PinSymbol symbol = PinSymbol::kUnused;
  std::string ownLabel;     // beside its connector
  std::string linkedLabel;  // beside its second connector
};

struct stChipExpectation {
  int left = 0, top = 0;  // pins on the left (and right) side, on the top (and bottom)
  std::string caption;    // "<MCU>/<package>"
  std::vector<stPinExpectation> pins;
  // The labels the wiring puts on pins that no pin of the package carries
  // (the crystal's XT1 and XT2 when the crystal is on).
  std::vector<std::string> unplaced;
};

// The project's wiring of the chip, as the key page and the document hold it.
struct stChipWiring {
  int lcdMode = 0;  // 0 General, 1 LCD_Simple, 2 LCD_Standard
  std::string mcu, package;
  bool remdrv = true;
  // Key lines: touch keys by name, or a matrix's columns and rows (a row
  // "VSS" takes no pin), or a step keypad's lines.
  bool touch = false, matrix = false;
  std::vector<std::string> ports;
  int columns = 0, rows = 0, directLines = 0;
  bool led = false;
  std::string ledPin;
  // LCD: "COM%d"/"SEG%d" to the pin wired to the line.
  std::map<std::string, std::string> lcdPins;
  int comCount = 0, segCount = 0;
  std::string irOutputPin;
  bool lcdRType = false, crystal = false;
};

// What the design draws at each pin for that wiring: the supply, ground,
// programming and driver pins' symbols, connectors on the key and function
// pins with their labels (a pin's first connector carries the label of the
// first role that marks it, its second one the labels of the later ones).
stChipExpectation ExpectedChip(const CPackage& package, const stChipWiring& wiring);

// Everything found wrong with the PDF (empty when nothing is): poppler's
// warnings, page 1's layout and its chip (a pin without a name, a label no
// pin carries), the texts of every page and, on page 1, strokes that touch a
// text outside the chip's block.
std::vector<std::string> DiagramProblems(const std::string& pdf, const stChipExpectation& chip);

}  // namespace testsupport
