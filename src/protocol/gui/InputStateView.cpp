#include "protocol/gui/InputStateView.h"

#include "ui/LUEdit.h"
#include "ui/LUMaskEdit.h"

namespace olv::protocol {

void ShowInputState(CLUEdit& input, const stInputState& state) {
  CLUMaskEdit* edit = input.GetEdit();
  if (!edit) return;
  if (edit->GetMaskFormat() != state.maskFormat || edit->GetMaskTemplate() != state.maskTemplate)
    input.SetMask(state.maskFormat, state.maskTemplate);
  double minimum = 0.0;
  double maximum = 0.0;
  input.GetRange(&minimum, &maximum);
  if (minimum != state.minimum || maximum != state.maximum) input.SetRange(state.minimum, state.maximum);
  if (edit->IsValueCheckOn() != state.valueCheck) input.EnableValueCheck(state.valueCheck);
  input.SetTipText(state.tipText);
  input.EnableTip(state.tipEnabled);
  if (input.GetWindowText() != state.text && !input.SetText(state.text)) {
    // A stored text the mask does not take is shown as it stands.
    edit->SetWindowText(state.text);
    edit->CheckRange();
  }
  input.SetUnitText(state.unitText, true);
  if (state.refused && !edit->ShowsError()) {
    edit->MarkRefused();
  } else if (!state.refused && edit->ShowsError()) {
    edit->CheckRange();  // a refusal the model has let go of; out of range stays red
  }
  input.EnableWindow(state.enabled);
  input.ShowWindow(state.visible);
}

}  // namespace olv::protocol
