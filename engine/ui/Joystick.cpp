/*
 * Turns a held finger, or the input axes while no finger holds it, into one stick vector of length
 * at most 1, and moves the handle to match. OnPointerDown claims a pointer id, and the drag and up
 * handlers ignore events from other ids. Both sources write input_, which Horizontal and Vertical
 * read, snapping only on the way out. Release runs on pointer up and on disable.
 */
#include "engine/ui/Joystick.h"

#include <cmath>

#include "engine/input/Input.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

// Remembers the resting place of the background, so that Release can put it back after it has
// followed a finger.
void Joystick::Awake() {
  if (SceneObject* bg = background.Get()) {
    if (auto* rect = bg->GetComponent<RectTransform>()) backgroundHome_ = rect->AnchoredPosition();
  }
}

// With both axes in use, an axis reads 0 when the stick lies within 22.5 degrees of the other one.
// Input (0.9, 0.2) is at about 12.5 degrees, so horizontal snaps to 1 and vertical to 0; (0.5,
// 0.5) is at 45 degrees and both snap to 1.
float Joystick::Snap(float value, bool horizontalAxis) const {
  if (value == 0) return 0;
  if (axisOptions == AxisOptions::Both) {
    const float angle = glm::degrees(std::atan2(input_.y, input_.x));
    const float fromHorizontal = std::abs(std::fmod(std::abs(angle), 180.0f));
    const bool nearHorizontal = fromHorizontal < 22.5f || fromHorizontal > 157.5f;
    const bool nearVertical = std::abs(fromHorizontal - 90.0f) < 22.5f;
    if (horizontalAxis && nearVertical) return 0;
    if (!horizontalAxis && nearHorizontal) return 0;
  }
  return value > 0 ? 1.0f : -1.0f;
}

float Joystick::Horizontal() const { return snapX ? Snap(input_.x, true) : input_.x; }

float Joystick::Vertical() const { return snapY ? Snap(input_.y, false) : input_.y; }

void Joystick::Update() {
  if (pointerId_ || !acceptKeyboard) return;
  const Input& in = GetRuntime().Service<Input>();
  Vec2 keys{in.GetAxis("Horizontal"), in.GetAxis("Vertical")};
  if (axisOptions == AxisOptions::Horizontal) keys.y = 0;
  if (axisOptions == AxisOptions::Vertical) keys.x = 0;
  // Only longer vectors are shortened: a diagonal (1, 1) becomes about (0.71, 0.71), while a
  // half-pushed stick keeps its strength.
  if (glm::length(keys) > 1) keys = glm::normalize(keys);
  input_ = keys;
  if (SceneObject* h = handle.Get()) {
    if (auto* rect = h->GetComponent<RectTransform>(); rect && background) {
      const auto* bgRect = background->GetComponent<RectTransform>();
      const Vec2 radius = bgRect ? bgRect->RectSize() * 0.5f : Vec2(0);
      rect->SetAnchoredPosition(input_ * radius * handleRange);
    }
  }
}

void Joystick::OnDisable() { Release(); }

void Joystick::OnPointerDown(const PointerEvent& event) {
  pointerId_ = event.pointerId;
  if (joystickType != Type::Fixed) {
    if (SceneObject* bg = background.Get()) {
      if (auto* bgRect = bg->GetComponent<RectTransform>()) {
        // Centre the stick under the finger.
        const Vec2 offset = (event.position - bgRect->ScreenPosition()) / bgRect->CanvasScale();
        bgRect->SetAnchoredPosition(bgRect->AnchoredPosition() + offset);
      }
    }
  }
  // Must follow the move above, because it measures from the background's current position.
  SetFromPointer(event.position);
}

void Joystick::OnDrag(const PointerEvent& event) {
  if (pointerId_ != event.pointerId) return;
  SetFromPointer(event.position);
}

void Joystick::OnPointerUp(const PointerEvent& event) {
  if (pointerId_ != event.pointerId) return;
  Release();
}

void Joystick::Release() {
  pointerId_.reset();
  input_ = Vec2(0);
  if (SceneObject* h = handle.Get()) {
    if (auto* rect = h->GetComponent<RectTransform>()) rect->SetAnchoredPosition(Vec2(0));
  }
  if (joystickType != Type::Fixed) {
    if (SceneObject* bg = background.Get()) {
      if (auto* rect = bg->GetComponent<RectTransform>()) rect->SetAnchoredPosition(backgroundHome_);
    }
  }
}

void Joystick::SetFromPointer(Vec2 screenPosition) {
  SceneObject* bg = background.Get();
  const auto* bgRect = bg ? bg->GetComponent<RectTransform>() : nullptr;
  if (!bgRect) return;
  const float scale = bgRect->CanvasScale();
  const Vec2 radius = bgRect->RectSize() * 0.5f;
  if (radius.x <= 0 || radius.y <= 0) return;
  // The offset is in pixels and the radius in canvas units, hence the scale: with a background 200
  // wide at scale 2, a touch 50 pixels right of the centre gives 50 / (100 * 2) = 0.25.
  Vec2 value = (screenPosition - bgRect->ScreenPosition()) / (radius * scale);
  if (axisOptions == AxisOptions::Horizontal) value.y = 0;
  if (axisOptions == AxisOptions::Vertical) value.x = 0;
  const float magnitude = glm::length(value);
  if (magnitude > 1) value /= magnitude;
  if (magnitude < deadZone) value = Vec2(0);
  input_ = value;
  if (SceneObject* h = handle.Get()) {
    if (auto* rect = h->GetComponent<RectTransform>()) rect->SetAnchoredPosition(input_ * radius * handleRange);
  }
}

}  // namespace engine
