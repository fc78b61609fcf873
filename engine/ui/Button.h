#pragma once

#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine {

// Calls onClick when a pointer goes down and comes up on it; onPress and onRelease follow the pointer.
class Button : public Selectable {
 public:
  UIEvent<> onClick;
  UIEvent<> onPress;
  UIEvent<> onRelease;

  void OnPointerDown(const PointerEvent& event) override;
  void OnPointerUp(const PointerEvent& event) override;
  void OnPointerClick(const PointerEvent& event) override;
  // What a tap does, for keyboard or gamepad activation.
  void Press();
};

}  // namespace engine
