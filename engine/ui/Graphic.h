#pragma once

#include "engine/core/Color.h"
#include "engine/scene/Component.h"

namespace engine {

// Anything drawn on a canvas. The tint is the controls' own press feedback, kept apart from the
// colour so that fades of the colour's alpha and a pressed look never fight.
class Graphic : public Component {
 public:
  Color color = Color::White();
  Color tint = Color::White();
  bool raycastTarget = true;

  Color DrawColor() const { return {color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a}; }
};

}  // namespace engine
