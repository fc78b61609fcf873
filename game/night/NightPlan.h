#pragma once

#include <cstdint>
#include <vector>

#include "game/tasks/TaskPlacer.h"

namespace game {

// What one story night brings: the kinds its tasks are drawn from and the threats that take part. The night
// director, the task placer and the game scene's content all read it, so a night is described here alone.
struct NightPlan {
  std::vector<TaskPlacer::TaskKind> taskPool;  // tonight's pool of kinds, in pool order
  bool strangeGuy = false;                     // the strange guy walks tonight,
  bool strangeGuyFromSpots = false;            // starting at one of the school's strange-guy spots
  bool trapper = false, hanged = false;
  bool skinny = false;  // stands in the store room upstairs
  bool flood = false;   // the blood flood covers the ground floor, and the player wades through it

  static constexpr std::int32_t kNights = 5;
  // The plan of nights 0 to 4; an empty plan for any other index.
  static const NightPlan& Of(std::int32_t nightIndex);
};

}  // namespace game
