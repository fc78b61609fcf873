/*
 * Aims the agent at the player's current position every frame until contact or a rest, then leaves
 * the kill to the shared sequence.
 */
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
  navmesh = RequireComponent<engine::NavMeshAgent>();
  enemyAnim = RequireComponent<engine::Animator>();
  // Run uses the cameras unchecked, so a failed search has to switch her off. It comes before the
  // test so that its faults are reported even when a component is missing.
  const bool camerasThere = kill.FindCameras(*this, *target);
  if (!camerasThere || !navmesh || !enemyAnim) SetEnabled(false);
}

void Girl::Update() {
  if (killedPlayer) return;
  if (gameUI->ThreatsRest()) {
    navmesh->isStopped = true;
    return;
  }
  navmesh->SetDestination(target->Position());
}

void Girl::OnTriggerEnter(engine::Collider& /*other*/) {
  // A contact after another threat's kill must not start a second sequence.
  if (gameUI->ThreatsRest()) return;
  if (auto* voice = GetComponent<engine::AudioSource>()) voice->Play();
  killedPlayer = true;
  kill.Run(*this, *gameUI, *enemyAnim, "GirlKillPlayer", navmesh.Get());
}

}  // namespace game
