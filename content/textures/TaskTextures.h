#pragma once

#include "engine/render/Texture.h"

namespace content {

// The pictures of the night's tasks, painted in code. Decals (graffiti, dirt, charms, the doll) are drawn on
// a clear ground; the locker and the trash pictures wrap their meshes.
class TaskTextures {
 public:
  // Spray-painted tags with drips and overspray, on a clear ground.
  static engine::TextureRef Grafiti();
  // A grimy print of a face pressed against the wall, smeared downward.
  static engine::TextureRef FaceDirt();
  // Dirty hand prints dragged down the wall.
  static engine::TextureRef HandDirt();
  // A paper charm: a strip of rough paper, brush-written kanji in black, a red seal. Variants 0 to
  // kHudaVariants - 1 differ in their writing.
  static constexpr int kHudaVariants = 4;
  static engine::TextureRef Huda(int variant);
  // The story's special charm: older paper, red writing, torn edges.
  static engine::TextureRef CursedHuda();
  // A straw doll nailed through its chest, bound with red thread.
  static engine::TextureRef StrawDoll();
  // A steel locker's door (vents, handle, name slot, dents and rust) and its plain painted sides.
  static engine::TextureRef LockerDoor();
  static engine::TextureRef LockerSteel();
  // Crumpled paper, a drink can's wrap, a snack bag's foil and the bin's perforated steel.
  static engine::TextureRef CrumpledPaper();
  static engine::TextureRef CanWrap();
  static engine::TextureRef SnackBag();
  static engine::TextureRef BinSteel();
};

}  // namespace content
