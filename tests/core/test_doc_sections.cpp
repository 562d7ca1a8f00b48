#include "core/DocManage.h"
#include "core/DocSections.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

// Every parameter its page owns has a field of its own; no other has one.
template <typename Section>
void ExpectHoldsExactly(ParamOwner owner) {
  std::vector<wxString Section::*> fields;
  for (const stDocParamInfo& info : DocParamTable()) {
    wxString Section::*field = SectionField<Section>(info.param);
    if (info.owner != owner) {
      EXPECT_EQ(field, nullptr) << DocParamSlot(info.param);
      continue;
    }
    ASSERT_NE(field, nullptr) << DocParamSlot(info.param);
    EXPECT_EQ(std::find(fields.begin(), fields.end(), field), fields.end())
        << "field shared by slot " << DocParamSlot(info.param);
    fields.push_back(field);
  }
  EXPECT_EQ(SectionField<Section>(DocParam::kNone), nullptr);
}

TEST(DocSections, EachSectionHoldsExactlyItsPagesParameters) {
  ExpectHoldsExactly<ModulationSection>(ParamOwner::kModulation);
  ExpectHoldsExactly<KeysSection>(ParamOwner::kKeys);
  ExpectHoldsExactly<StandardSection>(ParamOwner::kStandardProtocol);
}

TEST(DocSections, AModulationSectionIsWrittenAndReadByName) {
  CDocManage doc;
  doc.SetParam(DocParam::kAddress, "0x1F");
  doc.SetParam(DocParam::kCommandBits, "8");
  doc.SetParam(DocParam::kBootContent, "1010");

  ModulationSection section;
  section.frequency = "38";
  section.duty = "1/3";
  section.bootMark = "9000";
  section.bootSpace = "4500";
  section.bit0Mark = "560";
  section.bit0Space = "565";
  section.bit1Mark = "560";
  section.bit1Space = "1690";
  section.halfBitMark = "889";
  section.halfBitSpace = "889";
  section.repeatPeriod = "108";
  section.repeatMark = "9000";
  section.repeatSpace = "2250";
  WriteSection(doc, section);

  EXPECT_EQ(doc.GetParam(DocParam::kFrequency), "38");
  EXPECT_EQ(doc.GetParam(DocParam::kBit1Space), "1690");
  EXPECT_EQ(doc.GetParam(DocParam::kRepeatSpace), "2250");
  // The numeric forms follow the texts, as a single write does.
  EXPECT_EQ(doc.Carrier, 38u);
  EXPECT_EQ(doc.Bit1Space(), 1690u);
  // An empty field empties its parameter; other pages' parameters stay.
  EXPECT_EQ(doc.GetParam(DocParam::kBootContent), "");
  EXPECT_EQ(doc.GetParam(DocParam::kAddress), "0x1F");
  EXPECT_EQ(doc.GetParam(DocParam::kCommandBits), "8");

  const auto read = ReadSection<ModulationSection>(doc);
  EXPECT_EQ(read.duty, "1/3");
  EXPECT_EQ(read.bootMark, "9000");
  EXPECT_EQ(read.bit0Space, "565");
  EXPECT_EQ(read.halfBitSpace, "889");
  EXPECT_EQ(read.repeatPeriod, "108");
  EXPECT_EQ(read.bootContent, "");
}

TEST(DocSections, AKeysSectionLeavesTheProtocolAlone) {
  CDocManage doc;
  doc.SetParam(DocParam::kFrequency, "38");
  WriteSection(doc, KeysSection{"P10,P11", "P12"});
  EXPECT_EQ(doc.GetParam(DocParam::kKeyPins), "P10,P11");
  EXPECT_EQ(doc.GetParam(DocParam::kLedPin), "P12");
  EXPECT_EQ(doc.GetParam(DocParam::kFrequency), "38");
  EXPECT_EQ(ReadSection<KeysSection>(doc).ledPin, "P12");
}

TEST(DocSections, AStandardSectionKeepsSendOrderAndModeApart) {
  CDocManage doc;
  doc.SetParam(DocParam::kDuty, "1/3");
  WriteSection(doc, StandardSection{"ADDL,ADDH,CMD,~CMD", "LSB"});
  EXPECT_EQ(doc.GetParam(DocParam::kSendOrder), "ADDL,ADDH,CMD,~CMD");
  EXPECT_EQ(doc.GetParam(DocParam::kSendMode), "LSB");
  EXPECT_EQ(doc.GetParam(DocParam::kDuty), "1/3");
  const auto read = ReadSection<StandardSection>(doc);
  EXPECT_EQ(read.sendOrder, "ADDL,ADDH,CMD,~CMD");
  EXPECT_EQ(read.sendMode, "LSB");
}

}  // namespace
