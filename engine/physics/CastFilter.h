#pragma once

#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "engine/scene/SceneObject.h"

namespace engine {

// Which colliders a ray or sphere cast may report.
struct CastFilter {
  int layerMask = LayerMask::DefaultRaycastLayers;
  bool hitTriggers = true;

  bool Accepts(const Collider& collider) const {
    return LayerMask::Contains(layerMask, collider.Object().Layer()) && (hitTriggers || !collider.isTrigger);
  }
};

}  // namespace engine
