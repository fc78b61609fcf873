/*
 * Keeps a value within its range and maps pointer positions to it. Presses and drags go through
 * SetFromPointer to SetValue, while LateUpdate moves the fill and handle anchors to the value, so
 * changes made without notifying show as well.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

float Slider::Clamp(float value) const {
  value = std::clamp(value, minValue, maxValue);
  return wholeNumbers ? std::round(value) : value;
}

void Slider::SetValue(float value) {
  const float clamped = Clamp(value);
  // Compared after clamping and rounding, so with whole numbers a move from 3.2 to 3.4 notifies
  // nobody.
  if (clamped == value_) return;
  value_ = clamped;
  onValueChanged.Invoke(value_);
}

void Slider::SetValueWithoutNotify(float value) { value_ = Clamp(value); }

float Slider::NormalizedValue() const {
  return maxValue > minValue ? (value_ - minValue) / (maxValue - minValue) : 0.0f;
}

void Slider::LateUpdate() {
  Selectable::LateUpdate();
  const float t = NormalizedValue();
  if (SceneObject* fill = fillRect.Get()) {
    if (auto* rect = fill->GetComponent<RectTransform>()) rect->anchorMax.x = t;
  }
  if (SceneObject* handle = handleRect.Get()) {
    if (auto* rect = handle->GetComponent<RectTransform>()) {
      rect->anchorMin.x = t;
      rect->anchorMax.x = t;
    }
  }
}

void Slider::SetFromPointer(Vec2 screenPosition) {
  const auto* rect = GetComponent<RectTransform>();
  if (!rect) return;
  const UIRect area = rect->ScreenRect();
  if (area.Size().x <= 0) return;
  // On a slider from 0 to 10 that spans pixels 100 to 300, x = 150 gives t = 0.25 and the value
  // 2.5.
  const float t = std::clamp((screenPosition.x - area.min.x) / area.Size().x, 0.0f, 1.0f);
  SetValue(minValue + (maxValue - minValue) * t);
}

void Slider::OnPointerDown(const PointerEvent& event) {
  Selectable::OnPointerDown(event);
  if (interactable) SetFromPointer(event.position);
}

void Slider::OnDrag(const PointerEvent& event) {
  if (interactable) SetFromPointer(event.position);
}

}  // namespace engine
