/*
 * Passes pointer presses and releases on after Selectable handles them; onClick, from pointer or
 * Press, also needs the button interactable, active and enabled.
 */
#include "engine/ui/Button.h"

namespace engine {

void Button::OnPointerDown(const PointerEvent& event) {
  Selectable::OnPointerDown(event);
  onPress.Invoke();
}

void Button::OnPointerUp(const PointerEvent& event) {
  Selectable::OnPointerUp(event);
  onRelease.Invoke();
}

void Button::OnPointerClick(const PointerEvent&) {
  if (interactable && IsActiveAndEnabled()) onClick.Invoke();
}

void Button::Press() {
  if (interactable && IsActiveAndEnabled()) onClick.Invoke();
}

}  // namespace engine
