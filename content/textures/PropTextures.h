#pragma once

#include "engine/render/Texture.h"

namespace content {

// The pictures of the story props and the small things around the tasks, painted in code.
class PropTextures {
 public:
  // Old window glass: a faint green tint, dust and smears; mostly see-through.
  static engine::TextureRef Glass();
  // Cracks running out from a blow, on a clear ground, to lie over a pane.
  static engine::TextureRef Crack();
  // Cardboard taped over a broken window.
  static engine::TextureRef WindowCover();
  // The top sheet of a stack of printed handouts.
  static engine::TextureRef Handouts();
  // A soft four-pointed glint, to mark something to pick up.
  static engine::TextureRef Spark();
  // Dark school-uniform cloth, for the player's own body in the cut-scenes.
  static engine::TextureRef Uniform();
  // The exit's steel door with its wired glass and the green exit sign.
  static engine::TextureRef ExitDoor();
};

}  // namespace content
