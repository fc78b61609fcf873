/*
 * Finds which parts of a task are still open and where on the navigation mesh the bot can stand to
 * work them. OpenParts walks the task's tree and gives each open part a centre to look at and a
 * front. StandPoints takes such a part, finds the floor under it and tries spots around it,
 * returning them in order of preference.
 */
#include "autoplay/BotTargets.h"

#include <array>
#include <cctype>
#include <cmath>

#include "engine/nav/NavMeshWorld.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/scene/SceneObject.h"
#include "game/GameLayers.h"

namespace autoplay {

namespace {

engine::Vec3 Flat(engine::Vec3 v) { return {v.x, 0, v.z}; }
float FlatDistance(engine::Vec3 a, engine::Vec3 b) { return glm::length(Flat(a - b)); }

void Collect(engine::SceneObject& object, std::vector<TaskPart>& parts) {
  // A hidden object hides its whole subtree; one that is shown but not open still has its children
  // searched.
  if (!object.ActiveInHierarchy()) return;
  if (BotTargets::IsOpen(object)) {
    TaskPart part;
    part.object = &object;
    part.centre = object.Position();
    // The box's centre is in local space. Other colliders fall back on the object's own position.
    if (const auto* box = object.GetComponent<engine::BoxCollider>()) part.centre = object.TransformPoint(box->center);
    const engine::Vec3 facing = Flat(-object.Forward());
    // A part facing straight up or down has no direction on the ground and keeps the default
    // front.
    if (glm::length(facing) > 1e-3f) part.front = glm::normalize(facing);
    parts.push_back(part);
  }
  for (engine::SceneObject* child : object.Children()) Collect(*child, parts);
}

}  // namespace

bool BotTargets::IsOpen(const engine::SceneObject& part) {
  if (!part.ActiveInHierarchy() || part.Layer() != game::GameLayers::kTask) return false;
  const auto* collider = part.GetComponent<engine::Collider>();
  // The hand's reach sees trigger colliders too (litter is walked over, not climbed).
  return collider && collider->Enabled();
}

std::vector<TaskPart> BotTargets::OpenParts(engine::SceneObject& root) {
  std::vector<TaskPart> parts;
  Collect(root, parts);
  return parts;
}

bool BotTargets::FloorUnder(const engine::NavMeshWorld& nav, const engine::Vec3& point, engine::Vec3& floor) {
  // From a little below the point, so that a thing on a wall finds its own storey and not the one above.
  engine::NavMeshHit hit;
  if (!nav.SamplePosition(point - engine::Vec3(0, 1, 0), 2.5f, hit)) return false;
  floor = hit.position;
  return true;
}

std::vector<engine::Vec3> BotTargets::StandPoints(const engine::NavMeshWorld& nav, const TaskPart& part,
                                                  float eyeHeight, const std::vector<TaskPart>& others) {
  engine::Vec3 floor;
  if (!FloorUnder(nav, part.centre, floor)) return {};
  // The order is the preference: straight ahead first, then alternating sides, and behind last.
  static constexpr std::array<float, 10> kAngles{0, 30, -30, 60, -60, 90, -90, 135, -135, 180};
  static constexpr std::array<float, 3> kDistances{1.1f, 1.4f, 0.8f};
  std::vector<engine::Vec3> clear;
  std::vector<engine::Vec3> walled;
  auto crowds = [&](const engine::Vec3& p) {
    for (const TaskPart& other : others) {
      // The part itself is skipped, so others may be the full list from OpenParts.
      if (other.object != part.object && FlatDistance(p, other.centre) < kClearOfOthers) return true;
    }
    return false;
  };
  auto known = [&](const engine::Vec3& p) {
    for (const auto* list : {&clear, &walled}) {
      for (const engine::Vec3& q : *list) {
        if (glm::distance(p, q) < 0.3f) return true;
      }
    }
    return false;
  };
  for (const float angle : kAngles) {
    const float a = glm::radians(angle);
    // Turns front about the vertical axis: front (0, 0, -1) at 90 degrees gives (-1, 0, 0).
    const engine::Vec3 dir{part.front.x * std::cos(a) + part.front.z * std::sin(a), 0,
                           -part.front.x * std::sin(a) + part.front.z * std::cos(a)};
    for (const float distance : kDistances) {
      const engine::Vec3 wanted{part.centre.x + dir.x * distance, floor.y, part.centre.z + dir.z * distance};
      engine::NavMeshHit hit;
      if (!nav.SamplePosition(wanted + engine::Vec3(0, 0.3f, 0), 0.6f, hit)) continue;
      const engine::Vec3 stand = hit.position;
      // A spot the mesh shifted too far aside or onto another level no longer has the angle and
      // distance asked for.
      if (FlatDistance(stand, wanted) > 0.3f || std::abs(stand.y - floor.y) > 0.6f) continue;
      const float flat = FlatDistance(stand, part.centre);
      const float look = glm::distance(stand + engine::Vec3(0, eyeHeight, 0), part.centre);
      // With the eye at 1.6 m and a part on the floor, standing 1.1 m off means looking 1.94 m,
      // too far, while 0.8 m off gives 1.79 m and passes.
      if (flat < kNearest || look > kFarthestLook || known(stand)) continue;
      // Walking the mesh toward the part: an edge well before it is a wall between.
      engine::NavMeshHit edge;
      // The mesh may end around the part itself, so an edge in the last 0.7 m is no wall: from 1.1
      // m away, it must lie within 0.4 m of the stand to count as one.
      const bool cut = nav.Raycast(stand, {part.centre.x, stand.y, part.centre.z}, edge) && edge.distance < flat - 0.7f;
      (cut || crowds(stand) ? walled : clear).push_back(stand);
    }
  }
  // Doubtful spots are kept as a last resort, and both groups hold their order of preference.
  clear.insert(clear.end(), walled.begin(), walled.end());
  return clear;
}

}  // namespace autoplay
