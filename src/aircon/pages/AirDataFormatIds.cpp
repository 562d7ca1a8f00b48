/*
 * Maps the page's control ids to the model's data-format fields through one table. AirFieldOf
 * looks up by control and gives kNone for an unlisted control. AirControlOf looks up by field.
 */
#include "aircon/pages/AirDataFormatIds.h"

#include "ui/FieldControls.h"

namespace aircon {

namespace {

using Field = olv::protocol::DataFormatField;

// Each field appears once and each control once, so the lookup gives the same pair in both
// directions.
const stFieldControl<Field> kFieldControls[] = {
    {Field::kMsbFirst, airformat_id::kMsbFirst},       {Field::kLsbFirst, airformat_id::kLsbFirst},
    {Field::kInterval, airformat_id::kInterval},       {Field::kBytes, airformat_id::kBytes},
    {Field::kBytes2, airformat_id::kBytes2},           {Field::kGroup1Check, airformat_id::kGroup1Check},
    {Field::kGroup2Check, airformat_id::kGroup2Check},
};

}  // namespace

Field AirFieldOf(int controlId) { return FieldOfControl(kFieldControls, controlId, Field::kNone); }

int AirControlOf(Field field) { return ControlOfField(kFieldControls, field); }

}  // namespace aircon
