#include "aircon/pages/AirDataFormatIds.h"

#include <iterator>
#include <utility>

namespace aircon {

namespace {

using Field = olv::protocol::DataFormatField;

const std::pair<Field, int> kFieldControls[] = {
    {Field::kMsbFirst, airformat_id::kMsbFirst},       {Field::kLsbFirst, airformat_id::kLsbFirst},
    {Field::kInterval, airformat_id::kInterval},       {Field::kBytes, airformat_id::kBytes},
    {Field::kBytes2, airformat_id::kBytes2},           {Field::kGroup1Check, airformat_id::kGroup1Check},
    {Field::kGroup2Check, airformat_id::kGroup2Check},
};

}  // namespace

Field AirFieldOf(int controlId) {
  for (const auto& [field, control] : kFieldControls) {
    if (control == controlId) return field;
  }
  return Field::kNone;
}

int AirControlOf(Field field) {
  for (const auto& [known, control] : kFieldControls) {
    if (known == field) return control;
  }
  return 0;
}

}  // namespace aircon
