#pragma once

#include "engine/core/Color.h"
#include "engine/scene/Component.h"

namespace engine {

enum class LightType { Spot, Point, Directional };

// A light; spot lights shine along their object's forward.
class Light : public Component {
 public:
  LightType type = LightType::Spot;
  Color color = Color::White();
  float intensity = 1;
  float range = 18;
  float spotAngle = 60;  // full cone angle, degrees
};

}  // namespace engine
