#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/scene/Handle.h"
#include "game/threats/KillSequence.h"
#include "game/threats/Threat.h"

namespace engine {
class Animator;
class ReferenceList;
class SceneObject;
}  // namespace engine

namespace game {

class GameUI;

// The tall thin figure that stands where the scene puts it and kills whoever runs into it. Its object carries a
// solid collider only the player can touch, an Animator ("SkinnyKillPlayer" among its states), an AudioSource
// and an inactive child "MainCamera".
class Skinny : public Threat {
 public:
  // Set by the scene's content.
  engine::Handle<engine::SceneObject> player;
  engine::Handle<GameUI> gameUI;
  engine::AudioClipRef killVoice;

  engine::Handle<engine::Animator> animator;
  KillSequence kill;
  bool killedPlayer = false;

  void DeclareReferences(engine::ReferenceList& references) const override;
  void Start() override;
  void OnCollisionEnter(const engine::Collision& collision) override;

  bool HasKilled() const override { return killedPlayer; }
};

}  // namespace game
