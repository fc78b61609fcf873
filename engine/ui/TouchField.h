#pragma once

#include <optional>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/ui/PointerHandler.h"

namespace engine {

// A look area: a finger that went down on it reports how far it moved this frame, in screen
// pixels (x right, y up); while no finger holds it, a gamepad's right stick moves it.
class TouchField : public Component, public PointerHandler {
 public:
  // How far a fully pushed right stick drags the field in a second.
  static constexpr float kStickPixelsPerSecond = 900;

  Vec2 TouchDist() const { return touchDist_; }
  bool Pressed() const { return pointerId_.has_value(); }

  bool HandlesPointer() const override { return IsActiveAndEnabled(); }
  void OnPointerDown(const PointerEvent& event) override;
  void OnPointerUp(const PointerEvent& event) override;
  void OnDisable() override;
  // The router's per-frame call after it has routed this frame's pointers.
  void Track(const std::optional<Vec2>& pointerPosition);
  std::optional<int> PointerId() const { return pointerId_; }

 private:
  std::optional<int> pointerId_;
  Vec2 last_{0};
  Vec2 touchDist_{0};
};

}  // namespace engine
