#pragma once

#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Handle.h"

namespace engine {
class NavMeshWorld;
class SceneObject;
}  // namespace engine

namespace autoplay {

// A part of a task that is still to be done, as the player can see it: a shown object on the task layer
// with a live collider, the only things the night's reach test sees.
struct TaskPart {
  engine::Handle<engine::SceneObject> object;
  engine::Vec3 centre{0};        // the middle of its collider, where to look
  engine::Vec3 front{0, 0, -1};  // on the ground, the way its face turns
};

// What the bot may know of a task: where its parts are and where one can stand to work them, not how
// they work.
class BotTargets {
 public:
  // Stand no nearer than this to the middle of a part, and look at it from no farther than this.
  static constexpr float kNearest = 0.55f;
  static constexpr float kFarthestLook = 1.85f;

  // The parts at or below the task's root still to do, in tree order.
  static std::vector<TaskPart> OpenParts(engine::SceneObject& root);
  static bool IsOpen(const engine::SceneObject& part);
  // The floor under a part, on the navigation mesh.
  static bool FloorUnder(const engine::NavMeshWorld& nav, const engine::Vec3& point, engine::Vec3& floor);
  // Places on the mesh to stand and work the part from, with the eye this high above the floor: in front of
  // it first, then round its sides. Places whose way to the part a wall seems to cut, or that crowd one of
  // the other parts (whose colliders a body snags on), come last.
  static std::vector<engine::Vec3> StandPoints(const engine::NavMeshWorld& nav, const TaskPart& part, float eyeHeight,
                                               const std::vector<TaskPart>& others = {});
  // Keep this far, on the ground, from the middle of another part.
  static constexpr float kClearOfOthers = 0.9f;
};

}  // namespace autoplay
