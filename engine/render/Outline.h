#pragma once

#include "engine/core/Color.h"
#include "engine/scene/Component.h"

namespace engine {

// Draws a highlight around its object (and the object's children) while enabled.
// The front colour is drawn where the object is visible, the back colour where something hides it.
class Outline : public Component {
 public:
  Color frontColor{1.0f, 0.85f, 0.35f, 1.0f};
  Color backColor{1.0f, 0.85f, 0.35f, 0.0f};
  float width = 3.0f;  // in pixels at 720 lines
};

}  // namespace engine
