/*
 * Tints the target graphic from the interactable and pressed state in each LateUpdate; the pointer
 * handlers only record the press.
 */
#include "engine/ui/Selectable.h"

#include "engine/scene/SceneObject.h"

namespace engine {

void Selectable::Awake() {
  if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

void Selectable::LateUpdate() {
  if (Graphic* graphic = targetGraphic.Get()) {
    // Disabled wins over pressed.
    graphic->tint = !interactable ? disabledTint : pressed_ ? pressedTint : Color::White();
  }
}

void Selectable::OnPointerDown(const PointerEvent&) { pressed_ = true; }

void Selectable::OnPointerUp(const PointerEvent&) { pressed_ = false; }

}  // namespace engine
