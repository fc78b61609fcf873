#pragma once

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace game {

// Slides its object to endPos over duration seconds when the scene starts.
class LinearMove : public engine::Component {
 public:
  engine::Vec3 endPos{0};
  float duration = 1;

  void Start() override;
};

}  // namespace game
