/*
 * Cuts the true list of threats down to what the bot has noticed. Sense first passes the figures
 * to Notice, which updates a memory kept by name when one is seen or heard, then rebuilds the two
 * lists from those memories, applying reaction time and forgetting. Sight is tested by range, view
 * angle and light before the ray is cast. Times are compared across calls, so now must come from
 * one running clock.
 */
#include "autoplay/BotSenses.h"

#include <cmath>

#include "autoplay/BotView.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

namespace autoplay {

namespace {

constexpr float kChestHeight = 1.3f;

float DegreesBetween(const engine::Vec3& a, const engine::Vec3& b) {
  const float la = glm::length(a);
  const float lb = glm::length(b);
  if (la < 1e-4f || lb < 1e-4f) return 0;
  // Rounding can push the cosine just past 1, where acos would give NaN.
  return glm::degrees(std::acos(std::clamp(glm::dot(a, b) / (la * lb), -1.0f, 1.0f)));
}

// The ray may strike a collider on a child of the figure, so the search climbs the parents; a null
// hit is no part of it.
bool PartOf(const engine::SceneObject* hit, const engine::SceneObject* figure) {
  for (const engine::SceneObject* o = hit; o; o = o->Parent()) {
    if (o == figure) return true;
  }
  return false;
}

}  // namespace

bool BotSenses::Sees(const BotView& view, const BotThreats::Figure& figure) const {
  return SeesPoint(view, figure.position + engine::Vec3(0, kChestHeight, 0), figure.object);
}

bool BotSenses::SeesPoint(const BotView& view, const engine::Vec3& point, const engine::SceneObject* thing) const {
  const engine::Vec3 way = point - view.eye;
  const float distance = glm::length(way);
  // Also keeps the division by distance below from dividing by zero.
  if (distance < 1e-3f) return true;
  if (distance > kFarthestSight) return false;
  const float off = DegreesBetween(view.camera->Forward(), way);
  if (off > kViewAngle) return false;
  // At the player level, something 5 m off shows anywhere in view, but at 10 m it must be within
  // kTorchAngle of the middle.
  const bool lit = distance < skill_.darkSightDistance || (off < kTorchAngle && distance < kTorchReach);
  if (!lit) return false;
  auto* physics = view.scene->FindSystem<engine::PhysicsWorld>();
  if (!physics) return false;
  engine::RaycastHit hit;
  // The ray ends at the point, so no hit means a clear way, even to a thing without a collider.
  if (!physics->Raycast(view.eye, way / distance, hit, distance, engine::LayerMask::DefaultRaycastLayers,
                        engine::QueryTriggerInteraction::Ignore)) {
    return true;
  }
  return PartOf(hit.object, thing);
}

void BotSenses::Notice(const BotView& view, const BotThreats::Figure& figure, bool chasing, double now) {
  const bool seen = Sees(view, figure);
  const engine::Vec3 way = figure.position - view.feet;
  const float distance = glm::length(way);
  // Running steps carry much farther than walking ones.
  const float hearing = chasing ? skill_.hearingDistance * kRunningLoudness : skill_.hearingDistance;
  // Hearing has no wall test: an audible figure in range is noticed through walls.
  if (!seen && !(figure.audible && distance < hearing)) return;
  Memory& memory = memory_[figure.name];
  // A gap longer than the memory starts the reaction time afresh; after a shorter one the threat
  // is known at once if that time has already run.
  if (memory.lastNoticed < 0 || now - memory.lastNoticed > skill_.memorySeconds) memory.firstNoticed = now;
  memory.lastNoticed = now;
  memory.chasing = chasing;
  memory.figure = figure;
  if (!seen && distance > 1e-3f) {
    // Heard: which way, and about how far.
    const float guess = std::max(kHeardDistanceStep, std::round(distance / kHeardDistanceStep) * kHeardDistanceStep);
    memory.figure.position = view.feet + way / distance * guess;
    // Its real heading cannot be heard, so it is taken to face the player.
    memory.figure.forward = -way / distance;
  }
}

BotThreats BotSenses::Sense(const BotView& view, const BotThreats& truth, double now) {
  for (const BotThreats::Figure& figure : truth.chasing) Notice(view, figure, true, now);
  for (const BotThreats::Figure& figure : truth.patrolling) Notice(view, figure, false, now);
  // The copy carries over whatever else truth holds; just the two lists are rebuilt.
  BotThreats known = truth;
  known.chasing.clear();
  known.patrolling.clear();
  for (auto& [name, memory] : memory_) {
    // Captured under a name of its own: clang 14 (the browser build's) cannot capture a structured binding.
    const auto isIt = [&threat = name](const BotThreats::Figure& f) { return f.name == threat; };
    const bool present = std::any_of(truth.chasing.begin(), truth.chasing.end(), isIt) ||
                         std::any_of(truth.patrolling.begin(), truth.patrolling.end(), isIt);
    // Gone from the night (caught the player, put away): nothing to fear from it.
    if (!present || memory.lastNoticed < 0) continue;
    // While the HUD's eye says the chase is on, a pursuer once noticed is not forgotten, only unplaced.
    const bool chaseShown = memory.chasing && view.chaseEye && view.chaseEye->ActiveInHierarchy();
    // Counted from the first notice, even if the threat was glimpsed once: a novice who notices
    // one at 10.0 s knows of it from 10.9 to 11.5, unless the chase eye keeps it longer.
    if (now - memory.firstNoticed < skill_.reactionSeconds) continue;
    if (!chaseShown && now - memory.lastNoticed > skill_.memorySeconds) continue;
    BotThreats::Figure figure = memory.figure;
    // Exact equality works because Notice stored this same now earlier in the call.
    figure.current = memory.lastNoticed == now;
    (memory.chasing ? known.chasing : known.patrolling).push_back(figure);
  }
  return known;
}

}  // namespace autoplay
