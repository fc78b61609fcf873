#include "game/player/cameraMove.h"

#include "engine/core/Time.h"
#include "engine/scene/ReferenceList.h"
#include "engine/scene/SceneObject.h"
#include "game/progress/CrossScenesInformation.h"

namespace game {

void cameraMove::DeclareReferences(engine::ReferenceList& references) const {
  references.Required("touchField", touchField);
}

void cameraMove::Update() {
  engine::TouchField* field = touchField.Get();
  if (!field || !field->Object().ActiveInHierarchy()) return;
  const engine::Vec2 drag = field->TouchDist();
  const float s = CrossScenesInformation::sensi;
  const float t = engine::Time::deltaTime();
  engine::SceneObject& self = Object();
  engine::Vec3 euler = self.LocalEulerAngles();
  self.SetLocalEulerAngles({euler.x - drag.y * s * t, euler.y, euler.z});
  euler = self.LocalEulerAngles();
  self.SetLocalEulerAngles({euler.x, euler.y + drag.x * s * t, euler.z});
}

}  // namespace game
