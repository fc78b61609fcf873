#pragma once

#include "engine/render/Sprite.h"

namespace content {

// Small pictures drawn in code: white shapes on a clear ground, tinted by the image colour.
class Icons {
 public:
  // A pair of headphones, for the title's sound notice.
  static engine::SpriteRef Headphones();
  // An upright phone, and the arrow that goes round it a quarter turn clockwise, from upright to
  // sideways: the notice that asks for the screen to be held sideways turns the one inside the other.
  static engine::SpriteRef Phone();
  static engine::SpriteRef TurnArrow();
  // A round glow, full in the middle and gone at the rim: a lamp's light when stretched over a page.
  static engine::SpriteRef Glow();
};

}  // namespace content
