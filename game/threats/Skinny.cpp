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
  const bool camerasThere = KillSequence::ChildCamera(*this, Object()) && KillSequence::ChildCamera(*this, *player);
  if (!animator || !RequireComponent<engine::AudioSource>() || !camerasThere) SetEnabled(false);
}

void Skinny::OnCollisionEnter(const engine::Collision& /*collision*/) {
  if (gameUI->playerKilled) return;
  KillSequence::SwitchCameras(*player->Find("MainCamera"), *Object().Find("MainCamera"));
  animator->Play("SkinnyKillPlayer");
  auto& voice = *GetComponent<engine::AudioSource>();
  voice.clip = killVoice;
  voice.loop = false;
  voice.Play();
  KillSequence::ShowGameOver(*gameUI, *this);
}

}  // namespace game
