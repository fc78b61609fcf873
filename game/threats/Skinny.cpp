/*
 * Waits for a collision, then plays the kill voice and runs the shared kill; there is no Update,
 * since the figure never moves by itself.
 */
#include "game/threats/Skinny.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/ReferenceList.h"
#include "engine/scene/SceneObject.h"
#include "game/hud/GameUI.h"
#include "game/threats/KillSequence.h"

namespace game {

void Skinny::DeclareReferences(engine::ReferenceList& references) const {
  references.Required("player", player);
  references.Required("gameUI", gameUI);
  references.Required("killVoice", killVoice);
}

void Skinny::Start() {
  animator = RequireComponent<engine::Animator>();
  const bool camerasThere = kill.FindCameras(*this, *player);
  // The audio source is only checked for here, not kept; OnCollisionEnter fetches it again and
  // relies on this test.
  if (!animator || !RequireComponent<engine::AudioSource>() || !camerasThere) SetEnabled(false);
}

void Skinny::OnCollisionEnter(const engine::Collision& /*collision*/) {
  if (gameUI->ThreatsRest()) return;
  auto& voice = *GetComponent<engine::AudioSource>();
  voice.clip = killVoice;
  voice.loop = false;
  voice.Play();
  killedPlayer = true;
  // With no agent to stop, the sequence gets null.
  kill.Run(*this, *gameUI, *animator, "SkinnyKillPlayer", nullptr);
}

}  // namespace game
