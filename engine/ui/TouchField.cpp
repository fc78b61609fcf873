#include "engine/ui/TouchField.h"

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/runtime/Runtime.h"

namespace engine {

void TouchField::OnPointerDown(const PointerEvent& event) {
  if (pointerId_) return;
  pointerId_ = event.pointerId;
  last_ = event.position;
}

void TouchField::OnPointerUp(const PointerEvent& event) {
  if (pointerId_ == event.pointerId) pointerId_.reset();
}

void TouchField::OnDisable() {
  pointerId_.reset();
  touchDist_ = Vec2(0);
}

void TouchField::Track(const std::optional<Vec2>& pointerPosition) {
  if (!pointerId_ || !pointerPosition) {
    // With no finger on it, a gamepad's right stick drags it at a steady speed.
    touchDist_ = GetRuntime().Service<Input>().State().rightStick * kStickPixelsPerSecond * Time::deltaTime();
    return;
  }
  touchDist_ = *pointerPosition - last_;
  last_ = *pointerPosition;
}

}  // namespace engine
