#pragma once

#include "engine/scene/Handle.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class SceneObject;

// A horizontal slider: dragging along its rectangle sets the value; the fill and handle follow it.
class Slider : public Selectable {
 public:
  float minValue = 0;
  float maxValue = 1;
  bool wholeNumbers = false;
  UIEvent<float> onValueChanged;
  Handle<SceneObject> fillRect;    // stretched from the left to the value
  Handle<SceneObject> handleRect;  // placed at the value

  float Value() const { return value_; }
  void SetValue(float value);
  void SetValueWithoutNotify(float value);
  float NormalizedValue() const;

  void LateUpdate() override;
  void OnPointerDown(const PointerEvent& event) override;
  void OnDrag(const PointerEvent& event) override;

 private:
  float Clamp(float value) const;
  void SetFromPointer(Vec2 screenPosition);
  float value_ = 0;
};

}  // namespace engine
