#include "game/threats/ChasePace.h"

#include "engine/nav/NavMeshAgent.h"
#include "engine/scene/SceneObject.h"
#include "game/threats/StrangeGuy.h"

namespace game {

void ChasePace::Start() {
  guy_ = RequireComponent<StrangeGuy>();
  agent_ = RequireComponent<engine::NavMeshAgent>();
  if (!guy_ || !agent_) SetEnabled(false);
}

void ChasePace::Update() {
  if (guy_->killedPlayer) return;
  agent_->speed = guy_->chasing ? runSpeed : walkSpeed;
}

}  // namespace game
