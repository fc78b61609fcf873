#pragma once

#include "engine/scene/Component.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/UIEvent.h"

namespace engine {

// Forwards raw pointer down and up on its object to listeners (a hold button, say).
class EventTrigger : public Component, public PointerHandler {
 public:
  UIEvent<> onPointerDown;
  UIEvent<> onPointerUp;

  bool HandlesPointer() const override { return IsActiveAndEnabled(); }
  void OnPointerDown(const PointerEvent&) override { onPointerDown.Invoke(); }
  void OnPointerUp(const PointerEvent&) override { onPointerUp.Invoke(); }
};

}  // namespace engine
