#pragma once

#include <cstdint>

#include "engine/scene/SceneSystem.h"

namespace game {

// The chase every strange guy of a scene shares: how many of them chase the player right now, in both game modes,
// and whether the chase music has been started and not yet stopped. It lives with the scene, so every night and
// every retry starts with none.
class StrangeGuyChase : public engine::SceneSystem {
 public:
  explicit StrangeGuyChase(engine::Scene& /*scene*/) {}

  std::int32_t s3_foundCount = 0;
  bool chasingBGMon = false;
};

}  // namespace game
