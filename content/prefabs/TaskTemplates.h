#pragma once

#include <vector>

#include "engine/render/Sprite.h"
#include "engine/scene/Prefab.h"

namespace game {
class TaskPlacer;
}  // namespace game

namespace content {

class TextureBank;

// The templates the task placer copies, each a whole task object below a root named after its kind (a copy
// is "grafiti(Clone)", whose kind reads grafiti). Wall tasks face -z from their origin on the wall's face,
// floor tasks stand on their origin with their front to -z; the placer turns them for x lines.
//   grafiti:   "paint", a sprayed tag
//   rocker:    "messy", a locker left open with its things spilled; "normal", the tidied locker, inactive
//   trash:     pieces "1", "2", "3" on the floor, a "bin", and "1_in", "2_in", "3_in" in the bin, inactive
//   faceDirt:  "print", a face pressed into the wall's grime
//   handDirt:  "print", hand prints
//   huda:      "image", a paper charm whose picture the placer may swap for one of hudaVariation
//   strawDoll: "doll", a straw doll nailed up
class TaskTemplates {
 public:
  explicit TaskTemplates(TextureBank& textures);

  engine::Prefab grafiti;
  engine::Prefab rocker;
  engine::Prefab trash;
  engine::Prefab face;
  engine::Prefab hand;
  engine::Prefab huda;
  engine::Prefab strawDoll;
  // The charm pictures the placer draws from, the template's own among them.
  std::vector<engine::SpriteRef> hudaVariation;

  void SetOn(game::TaskPlacer& placer) const;

  // Sizes of the pictures in world units, for the builders and the tests that look for them.
  static constexpr float kGrafitiPixelsPerUnit = 280;
  static constexpr float kDirtPixelsPerUnit = 400;
  static constexpr float kHudaPixelsPerUnit = 512;
  static constexpr float kDollPixelsPerUnit = 420;
  // How far in front of the wall a decal hangs, so that it never flickers into the wall.
  static constexpr float kDecalLift = 0.015f;
};

}  // namespace content
