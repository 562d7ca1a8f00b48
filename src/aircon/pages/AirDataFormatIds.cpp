#include "aircon/pages/AirDataFormatIds.h"

#include <iterator>
#include <utility>

namespace aircon {

namespace {

const std::pair<int, int> kFieldControls[] = {
    {airfield::kMsbFirst, airformat_id::kMsbFirst},
    {airfield::kLsbFirst, airformat_id::kLsbFirst},
    {airfield::kInterval, airformat_id::kInterval},
    {airfield::kBytes, airformat_id::kBytes},
    {airfield::kBytes2, airformat_id::kBytes2},
    {airfield::kGroup1Check, airformat_id::kGroup1Check},
    {airfield::kGroup2Check, airformat_id::kGroup2Check},
};

}  // namespace

int AirFieldOf(int controlId) {
  for (const auto& [field, control] : kFieldControls) {
    if (control == controlId) return field;
  }
  return 0;
}

int AirControlOf(int field) {
  for (const auto& [known, control] : kFieldControls) {
    if (known == field) return control;
  }
  return 0;
}

}  // namespace aircon
