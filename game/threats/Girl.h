#pragma once

#include "engine/scene/Handle.h"
#include "game/threats/KillSequence.h"
#include "game/threats/Threat.h"

namespace engine {
class Animator;
class NavMeshAgent;
class ReferenceList;
class SceneObject;
}  // namespace engine

namespace game {

class GameUI;

// The girl the hanged figure turns into: she runs at the player wherever the player is, and kills on contact.
// Her object carries a NavMeshAgent, an Animator ("GirlKillPlayer" among its states), an AudioSource with her
// voice, a trigger collider only the player can reach and an inactive child "MainCamera".
class Girl : public Threat {
 public:
  // Set by the scene's content.
  engine::Handle<engine::SceneObject> target;
  engine::Handle<GameUI> gameUI;

  // Found when she starts.
  KillSequence kill;
  engine::Handle<engine::NavMeshAgent> navmesh;
  engine::Handle<engine::Animator> enemyAnim;
  bool killedPlayer = false;

  void DeclareReferences(engine::ReferenceList& references) const override;
  void Start() override;
  void Update() override;
  void OnTriggerEnter(engine::Collider& other) override;

  // Once out she only hunts.
  bool Pursuing() const override { return true; }
  // Her release is told aloud.
  bool Heard() const override { return true; }
  bool HasKilled() const override { return killedPlayer; }
  State DescribeState() const override { return {{"killedPlayer", killedPlayer}}; }
};

}  // namespace game
