#pragma once

#include "engine/render/Texture.h"

namespace content {

// The overlay's pictures, painted in code. Icons are white on a clear ground so that an image's colour
// tints them; the blood, the scare and the map markers carry their own colours.
class HudTextures {
 public:
  // The outline around the progress ring, cut into one, two or three arcs: how many steps the task has.
  static engine::TextureRef RingOutline(int steps);
  // The progress ring itself, filled round as the task is worked.
  static engine::TextureRef ProgressRing();
  // An open palm: the hand button.
  static engine::TextureRef Hand();
  // The joystick's round pad with its four marks, and its knob.
  static engine::TextureRef JoystickPad();
  static engine::TextureRef JoystickKnob();
  // A round button face, and the cog drawn on the options button.
  static engine::TextureRef RoundButton();
  static engine::TextureRef Cog();
  // The map button: a folded map while the map is closed, a cross to put it away while it is open.
  static engine::TextureRef MapClosed();
  static engine::TextureRef MapOpen();
  // On the map: the player's arrow, the red pencil ring around the task's guessed place, the true place.
  static engine::TextureRef PlayerArrow();
  static engine::TextureRef TaskRing();
  static engine::TextureRef TruthMark();
  // An open, watching eye: the player is hunted.
  static engine::TextureRef Eye();
  // Blood thrown over the edges of the screen and running down.
  static engine::TextureRef Blood();
  // A pale face with black hollows for eyes, screaming: the scare picture.
  static engine::TextureRef Scare();
};

}  // namespace content
