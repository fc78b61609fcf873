#include "game/threats/ChasePace.h"

#include <algorithm>

#include "engine/nav/NavMeshAgent.h"
#include "engine/scene/ReferenceList.h"
#include "engine/scene/SceneObject.h"
#include "game/player/PlayerController.h"
#include "game/threats/StrangeGuy.h"

namespace game {

void ChasePace::DeclareReferences(engine::ReferenceList& references) const { references.Required("player", player); }

void ChasePace::Start() {
  guy_ = RequireComponent<StrangeGuy>();
  agent_ = RequireComponent<engine::NavMeshAgent>();
  if (!guy_ || !agent_) SetEnabled(false);
}

void ChasePace::Update() {
  if (guy_->killedPlayer) return;
  const float run = std::min(runSpeed, runRatio * player->movementSettings.ForwardSpeed);
  agent_->speed = guy_->chasing ? run : std::min(walkSpeed, run);
}

}  // namespace game
