/*
 * Turns finger drag on the touch field into pitch and yaw of its own object, once per update and
 * only while the field is active in the hierarchy.
 */
#include "game/player/cameraMove.h"

#include "engine/input/Input.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/ReferenceList.h"
#include "engine/scene/SceneObject.h"
#include "game/progress/CrossScenesInformation.h"

namespace game {

void cameraMove::DeclareReferences(engine::ReferenceList& references) const {
  references.Required("touchField", touchField);
}

float cameraMove::DegreesPerPixel(float sensi, int screenHeight) {
  // A height of zero or less falls back to the reference height, which avoids dividing by zero.
  // With a sensitivity of 12, a 720-pixel screen gives 12 / 60 = 0.2 degrees per pixel and a
  // 1440-pixel one 0.1.
  const float height = screenHeight > 0 ? static_cast<float>(screenHeight) : kReferenceHeight;
  return sensi * kReferenceFrameTime * kReferenceHeight / height;
}

void cameraMove::Update() {
  engine::TouchField* field = touchField.Get();
  if (!field || !field->Object().ActiveInHierarchy()) return;
  const engine::Vec2 drag = field->TouchDist();
  const float perPixel =
      DegreesPerPixel(CrossScenesInformation::sensi, GetRuntime().Service<engine::Input>().ScreenHeight());
  // An inverted look tilts the view down as the finger goes up.
  const float pitchSign = CrossScenesInformation::settings.invertLook ? -1.0f : 1.0f;
  engine::SceneObject& self = Object();
  engine::Vec3 euler = self.LocalEulerAngles();
  self.SetLocalEulerAngles({euler.x - drag.y * perPixel * pitchSign, euler.y, euler.z});
  euler = self.LocalEulerAngles();
  self.SetLocalEulerAngles({euler.x, euler.y + drag.x * perPixel, euler.z});
}

}  // namespace game
