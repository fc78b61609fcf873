#pragma once

#include "engine/scene/Handle.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class SceneObject;

// A check box: a click flips it; the check mark shows while it is on.
class Toggle : public Selectable {
 public:
  UIEvent<bool> onValueChanged;
  Handle<SceneObject> checkmark;

  bool IsOn() const { return isOn_; }
  void SetIsOn(bool on);
  void SetIsOnWithoutNotify(bool on);
  void LateUpdate() override;
  void OnPointerClick(const PointerEvent& event) override;

 private:
  bool isOn_ = false;
};

}  // namespace engine
