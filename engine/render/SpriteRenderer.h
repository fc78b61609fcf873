#pragma once

#include "engine/core/Color.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"

namespace engine {

// Draws a sprite as a quad in the object's local x-y plane, facing the object's -z like a decal
// stuck on a wall (seen by a viewer in front of it), sized by the sprite's pixels per unit.
class SpriteRenderer : public Component {
 public:
  SpriteRef sprite;
  Color color = Color::White();
  bool lit = true;         // lit by the scene's lights like a surface, or drawn at full colour
  bool billboard = false;  // always faces the camera
};

}  // namespace engine
