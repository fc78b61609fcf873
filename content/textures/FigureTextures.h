#pragma once

#include "engine/render/Texture.h"

namespace content {

// The pictures on the threats' bodies, painted in code. The faces wrap once round a head with its front
// at the middle of the picture's width.
class FigureTextures {
 public:
  // A worn, dark wool coat with folds running down it.
  static engine::TextureRef CoatCloth();
  // The strange man's face: grey-white skin, sunken shadowed eyes with a pinpoint of light, a thin mouth,
  // dark cropped hair over the crown and the back.
  static engine::TextureRef PaleFace();
  // A girl's face, bloodless and blue-white, with wide black eyes.
  static engine::TextureRef GirlFace();
  // Grey skin with hollows where a face should be, and nothing in them.
  static engine::TextureRef BlankFace();
  // Grey, mottled skin for long bare limbs.
  static engine::TextureRef GreySkin();
  // The same skin stretched over a starved chest, wrapped once round it: ribs in front, the knobs of the
  // spine behind, the belly fallen in.
  static engine::TextureRef StarvedTorso();
  // Long black hair: strands running down with a faint sheen.
  static engine::TextureRef Hair();
  // A white dress gone grey with grime, stained toward the hem.
  static engine::TextureRef DressCloth();
  // Twisted hemp rope.
  static engine::TextureRef Rope();
};

}  // namespace content
