#include "game/threats/Girl.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/scene/ReferenceList.h"
#include "engine/scene/SceneObject.h"
#include "game/hud/GameUI.h"
#include "game/threats/KillSequence.h"

namespace game {

void Girl::DeclareReferences(engine::ReferenceList& references) const {
  references.Required("target", target);
  references.Required("gameUI", gameUI);
}

void Girl::Start() {
  killCamera = KillSequence::ChildCamera(*this, Object());
  navmesh = RequireComponent<engine::NavMeshAgent>();
  enemyAnim = RequireComponent<engine::Animator>();
  if (!killCamera || !navmesh || !enemyAnim || !KillSequence::ChildCamera(*this, *target)) SetEnabled(false);
}

void Girl::Update() {
  if (killedPlayer) return;
  if (gameUI->playerKilled) {
    navmesh->isStopped = true;
    return;
  }
  navmesh->SetDestination(target->Position());
}

void Girl::OnTriggerEnter(engine::Collider& /*other*/) {
  if (gameUI->playerKilled) return;
  KillSequence::SwitchCameras(*target->Find("MainCamera"), *killCamera);
  enemyAnim->Play("GirlKillPlayer");
  if (auto* voice = GetComponent<engine::AudioSource>()) voice->Play();
  navmesh->speed = 0;
  navmesh->updateRotation = false;
  killedPlayer = true;
  KillSequence::ShowGameOver(*gameUI, *this);
}

}  // namespace game
