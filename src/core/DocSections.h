// A page's part of the project document as a typed section with named
// fields. Each section's fields are listed once against their parameters;
// reading and writing walk the parameter table for the parameters the
// section's page owns, so a section holds exactly its page's parameters.
#pragma once

#include "core/DocParams.h"

#include <wx/string.h>

class CDocManage;

// The carrier and bit-timing page's parameters.
struct ModulationSection {
  wxString frequency;  // kHz
  wxString duty;       // the duty entry's label
  wxString bootMark;
  wxString bootSpace;
  wxString bootContent;  // boot code as Manchester data
  wxString bit0Mark;
  wxString bit0Space;
  wxString bit1Mark;
  wxString bit1Space;
  wxString halfBitMark;  // Manchester unit time
  wxString halfBitSpace;
  wxString repeatPeriod;
  wxString repeatMark;
  wxString repeatSpace;
};

// The key page's parameters.
struct KeysSection {
  wxString keyPins;  // the key-pin list
  wxString ledPin;
};

// The standard protocol page's parameters: what its chosen protocol sends.
struct StandardSection {
  wxString sendOrder;  // the frame's blocks in the order they are sent
  wxString sendMode;   // "LSB" or "MSB" first
};

// The general data-format page's parameters.
struct DataFormatSection {
  wxString address;      // hexadecimal digits
  wxString addressBits;  // always read as hexadecimal
  wxString commandBits;
  wxString sendData;    // first frame's blocks, each followed by ","
  wxString constBits1;  // constant codes 1..4: bit count and value
  wxString constBits2;
  wxString constBits3;
  wxString constBits4;
  wxString constValue1;
  wxString constValue2;
  wxString constValue3;
  wxString constValue4;
};

// The air-conditioner data-format page's parameters.
struct AirDataFormatSection {
  wxString sendDataEx;  // second frame's blocks
  wxString interval;    // time between the two groups
};

// The field of a section that holds a parameter; nullptr for a parameter
// the section's page does not own.
template <typename Section>
wxString Section::*SectionField(DocParam param);

template <typename Section>
Section ReadSection(const CDocManage& doc);
// Writes every field of the section, an empty one as empty.
template <typename Section>
void WriteSection(CDocManage& doc, const Section& section);

// Writes one field of a section into its parameter, the numeric form
// following the text even where the text is unchanged; the other parameters
// stay as they are (a page that keeps a number of its own beside a field's
// text, as the address's page does, writes that field alone).
template <typename Section>
void WriteSectionField(CDocManage& doc, wxString Section::*field, const wxString& text);

// The text of one parameter of the section; empty for a parameter the
// section's page does not own.
template <typename Section>
wxString ReadSectionParam(const CDocManage& doc, DocParam param) {
  wxString Section::*field = SectionField<Section>(param);
  return field ? ReadSection<Section>(doc).*field : wxString();
}

// WriteSectionField of the field that holds the parameter; nothing for a
// parameter the section's page does not own.
template <typename Section>
void WriteSectionParam(CDocManage& doc, DocParam param, const wxString& text) {
  if (wxString Section::*field = SectionField<Section>(param)) WriteSectionField(doc, field, text);
}
