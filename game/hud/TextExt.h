#pragma once

#include "engine/ui/Text.h"

namespace game {

// Sets the opacity of a visual without touching its colour.
class TextExt {
 public:
  // Alpha of the text colour becomes the given value, unclamped; red, green and blue stay.
  static void SetOpacity(engine::Text& text, float alpha);
};

}  // namespace game
