#pragma once

#include "engine/ui/Image.h"

namespace game {

// Sets the opacity of a visual without touching its colour.
class ImageExt {
 public:
  // Alpha of the image colour becomes the given value, unclamped; red, green and blue stay.
  static void SetOpacity(engine::Image& image, float alpha);
};

}  // namespace game
