/*
 * Sets the pursuer's agent speed each frame from the player's current forward speed, so the gap in
 * pace holds however the player is slowed.
 */
#include "game/threats/ChasePace.h"

#include <algorithm>
#include <cmath>

#include "engine/nav/NavMeshAgent.h"
#include "engine/scene/ReferenceList.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "game/player/PlayerController.h"
#include "game/threats/Threat.h"

namespace game {

void ChasePace::DeclareReferences(engine::ReferenceList& references) const { references.Required("player", player); }

void ChasePace::Start() {
  pursuer_ = GetComponent<Threat>();
  agent_ = RequireComponent<engine::NavMeshAgent>();
  if (!pursuer_) ReportContentFault("needs a pursuer beside it");
  // Update uses both handles unchecked, so the component must be off when either is missing.
  if (!pursuer_ || !agent_) SetEnabled(false);
}

void ChasePace::Update() {
  if (pursuer_->HasKilled()) return;
  const float ratio = player->isWaterWalk ? wadingRunRatio : runRatio;
  float run = std::min(runSpeed, ratio * player->movementSettings.ForwardSpeed);
  const engine::Vec3 v = agent_->Velocity();
  // Descents count too, through the absolute rise: at 2 flat and 0.8 down, 0.8 exceeds 0.6, and a
  // run of 4 becomes 2.4.
  if (std::abs(v.y) > stairSlope * std::hypot(v.x, v.z)) run *= stairRatio;
  agent_->speed = pursuer_->Pursuing() ? run : std::min(walkSpeed, run);
}

}  // namespace game
