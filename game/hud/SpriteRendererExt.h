#pragma once

#include "engine/render/SpriteRenderer.h"

namespace game {

// Sets the opacity of a visual without touching its colour.
class SpriteRendererExt {
 public:
  // Alpha of the sprite colour becomes the given value, unclamped; red, green and blue stay.
  static void SetOpacity(engine::SpriteRenderer& renderer, float alpha);
};

}  // namespace game
