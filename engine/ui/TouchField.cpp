#include "engine/ui/TouchField.h"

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
    touchDist_ = Vec2(0);
    return;
  }
  touchDist_ = *pointerPosition - last_;
  last_ = *pointerPosition;
}

}  // namespace engine
