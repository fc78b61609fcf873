#pragma once

#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {
class Scene;
class SceneObject;
}  // namespace engine

namespace game {
class LevelManager;
class Trapper;
}  // namespace game

namespace autoplay {

// What the bot knows of the night's threats in one frame, as a player would hear and see them: who is after
// the player, who walks about, the hanged figure hanging ahead, the skinny standing in its corner, and the trap.
struct BotThreats {
  struct Figure {
    const engine::SceneObject* object = nullptr;
    std::string name;
    engine::Vec3 position{0};
    engine::Vec3 forward{0, 0, 1};
    // Its footsteps (or, for the girl, her coming) can be heard.
    bool audible = false;
    // Seen or heard this very frame, not only remembered.
    bool current = true;
  };
  std::vector<Figure> chasing;                  // strange guys running at the player, and the girl
  std::vector<Figure> patrolling;               // strange guys walking their round
  const engine::SceneObject* hanged = nullptr;  // shown
  const engine::SceneObject* skinny = nullptr;  // standing
  const game::Trapper* trapper = nullptr;
  const engine::SceneObject* trapGoal = nullptr;
  static BotThreats Of(const engine::Scene& scene, const game::LevelManager& director);
  // Where the strange guys walk: places spread over every storey, to run to. They stay put all night.
  static std::vector<engine::Vec3> PatrolPoints(const game::LevelManager& director);
  bool Trapping() const;
  bool Chased() const { return !chasing.empty(); }
};

}  // namespace autoplay
