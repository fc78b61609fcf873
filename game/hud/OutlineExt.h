#pragma once

#include "engine/render/Outline.h"

namespace game {

// Sets the opacity of a visual without touching its colour.
class OutlineExt {
 public:
  // Alpha of the front colour (drawn where the object is visible) becomes the given value, unclamped;
  // red, green and blue stay, and so does the back colour.
  static void SetOpacity(engine::Outline& outline, float alpha);
};

}  // namespace game
