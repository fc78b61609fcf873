#pragma once

#include <optional>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/PointerHandler.h"

namespace engine {

class SceneObject;

// The on-screen stick: a finger held in its area pushes the handle away from the background's
// centre; Horizontal and Vertical read -1..1. With no finger on it, the keyboard's WASD and arrows
// and a gamepad's left stick push it instead.
class Joystick : public Component, public PointerHandler {
 public:
  enum class Type { Fixed, Floating, Dynamic };
  enum class AxisOptions { Both, Horizontal, Vertical };

  Type joystickType = Type::Fixed;
  AxisOptions axisOptions = AxisOptions::Both;
  float handleRange = 1;
  float deadZone = 0;
  bool snapX = false;
  bool snapY = false;
  bool acceptKeyboard = true;
  Handle<SceneObject> background;
  Handle<SceneObject> handle;

  float Horizontal() const;
  float Vertical() const;
  Vec2 Direction() const { return {Horizontal(), Vertical()}; }
  bool Held() const { return pointerId_.has_value(); }

  void Awake() override;
  void Update() override;
  void OnDisable() override;
  bool HandlesPointer() const override { return IsActiveAndEnabled(); }
  void OnPointerDown(const PointerEvent& event) override;
  void OnDrag(const PointerEvent& event) override;
  void OnPointerUp(const PointerEvent& event) override;

 private:
  void SetFromPointer(Vec2 screenPosition);
  void Release();
  float Snap(float value, bool horizontalAxis) const;

  Vec2 input_{0};
  std::optional<int> pointerId_;
  Vec2 backgroundHome_{0};
};

}  // namespace engine
