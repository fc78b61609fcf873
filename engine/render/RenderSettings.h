#pragma once

#include "engine/core/Color.h"
#include "engine/scene/SceneSystem.h"

namespace engine {

// The scene's lighting environment.
class RenderSettings : public SceneSystem {
 public:
  explicit RenderSettings(Scene&) {}
  Color ambientLight = Color::Black();
  Color fogColor = Color::Black();
  float fogDensity = 0.06f;  // exponential-squared fog into darkness
};

}  // namespace engine
