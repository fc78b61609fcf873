/*
 * Holds an on/off state; SetIsOn and clicks notify listeners only when it changes, and LateUpdate
 * shows or hides the check mark to match.
 */
#include "engine/ui/Toggle.h"

#include "engine/scene/SceneObject.h"

namespace engine {

void Toggle::SetIsOn(bool on) {
  if (on == isOn_) return;
  isOn_ = on;
  onValueChanged.Invoke(isOn_);
}

void Toggle::SetIsOnWithoutNotify(bool on) { isOn_ = on; }

void Toggle::LateUpdate() {
  Selectable::LateUpdate();
  if (SceneObject* mark = checkmark.Get()) mark->SetActive(isOn_);
}

void Toggle::OnPointerClick(const PointerEvent&) {
  if (interactable && IsActiveAndEnabled()) SetIsOn(!isOn_);
}

}  // namespace engine
