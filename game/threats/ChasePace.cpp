#include "game/threats/ChasePace.h"

#include <algorithm>
#include <cmath>

#include "engine/nav/NavMeshAgent.h"
#include "engine/scene/ReferenceList.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "game/player/PlayerController.h"
#include "game/threats/Girl.h"
#include "game/threats/StrangeGuy.h"

namespace game {

void ChasePace::DeclareReferences(engine::ReferenceList& references) const { references.Required("player", player); }

void ChasePace::Start() {
  guy_ = GetComponent<StrangeGuy>();
  girl_ = GetComponent<Girl>();
  agent_ = RequireComponent<engine::NavMeshAgent>();
  if (!guy_ && !girl_) ReportContentFault("needs a pursuer beside it");
  if ((!guy_ && !girl_) || !agent_) SetEnabled(false);
}

void ChasePace::Update() {
  if ((guy_ && guy_->killedPlayer) || (girl_ && girl_->killedPlayer)) return;
  const float ratio = player->isWaterWalk ? wadingRunRatio : runRatio;
  float run = std::min(runSpeed, ratio * player->movementSettings.ForwardSpeed);
  const engine::Vec3 v = agent_->Velocity();
  if (std::abs(v.y) > stairSlope * std::hypot(v.x, v.z)) run *= stairRatio;
  // The girl never walks: once out she only hunts.
  const bool running = girl_ || guy_->chasing;
  agent_->speed = running ? run : std::min(walkSpeed, run);
}

}  // namespace game
