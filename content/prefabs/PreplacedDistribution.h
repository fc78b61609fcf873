#pragma once

#include <string>

#include "engine/core/Math.h"
#include "engine/scene/Scene.h"

namespace content {

class TextureBank;

// A distribution task standing ready in the school: a "distribution" root, inactive until the placer
// picks it, with the task object "handouts" (a stack of printed sheets on a low cabinet) and its child
// "spark", a glint that goes out when the sheets have been handed out.
class PreplacedDistribution {
 public:
  static engine::SceneObject& Build(engine::Scene& scene, engine::SceneObject* parent, engine::Vec3 position, float yaw,
                                    TextureBank& textures);
};

}  // namespace content
