#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandler.h"

namespace engine {

// A control that can be switched off and darkens its target graphic while held.
class Selectable : public Component, public PointerHandler {
 public:
  bool interactable = true;
  Handle<Graphic> targetGraphic;
  Color pressedTint{0.75f, 0.75f, 0.75f, 1.0f};
  Color disabledTint{0.6f, 0.6f, 0.6f, 0.6f};

  bool HandlesPointer() const override { return interactable && IsActiveAndEnabled(); }
  bool IsPressed() const { return pressed_; }
  void Awake() override;
  void LateUpdate() override;
  void OnDisable() override { pressed_ = false; }
  void OnPointerDown(const PointerEvent& event) override;
  void OnPointerUp(const PointerEvent& event) override;

 private:
  bool pressed_ = false;
};

}  // namespace engine
