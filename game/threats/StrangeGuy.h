#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/scene/Handle.h"
#include "game/threats/KillSequence.h"
#include "game/threats/Threat.h"

namespace engine {
class Animator;
class AudioSource;
class NavMeshAgent;
class ReferenceList;
class SceneObject;
}  // namespace engine

namespace game {

class GameUI;
class StrangeGuyChase;

// The humanoid pursuer: patrols between random navigation keys, runs at the player once it sees the player in
// front of it, re-aims while the line of sight holds, gives up where it last saw the player, and kills on contact.
// All strange guys of a scene share the chase count and the chase music's flag (StrangeGuyChase).
//
// Its object carries a NavMeshAgent, an Animator ("HumanoidWalk", "HumanoidRun", "killPlayer"), an AudioSource
// for its footsteps and the kill, a trigger collider only the player can reach, and an inactive child
// "MainCamera" framing the kill. The player object (`target`) carries the AudioSource of the chase music.
class StrangeGuy : public Threat {
 public:
  // Set by the scene's content.
  engine::Handle<engine::SceneObject> target;
  engine::Handle<engine::SceneObject> nav_keys;
  engine::Handle<GameUI> gameUI;
  engine::AudioClipRef killPlayer;
  engine::AudioClipRef walkSound;
  engine::AudioClipRef runSound;
  engine::AudioClipRef chaseBGM;
  // What the captions say while the chase music plays on the player's source.
  std::string chaseBGMCaption;

  // Found when the scene starts.
  KillSequence kill;
  std::vector<engine::Handle<engine::SceneObject>> keys;
  engine::Handle<engine::NavMeshAgent> navmesh;
  bool chasing = false;
  engine::Handle<engine::Animator> enemyAnim;
  bool killedPlayer = false;
  engine::Handle<engine::AudioSource> chaseAudio;
  engine::Handle<engine::SceneObject> playerCamera;

  void DeclareReferences(engine::ReferenceList& references) const override;
  void Start() override;
  void Update() override;
  void OnTriggerEnter(engine::Collider& other) override;

  // Running or walking only while his agent moves him, and no more once he has killed.
  bool Pursuing() const override;
  bool Patrolling() const override;
  // A running pursuer is loud; one walking his round is heard only while his footsteps play.
  bool Heard() const override;
  bool HasKilled() const override { return killedPlayer; }
  State DescribeState() const override { return {{"chasing", chasing}, {"killedPlayer", killedPlayer}}; }

  // Sends it to a random patrol point (the one it stands at may come again); nothing while it knows none.
  void DirectNextKey();

 private:
  void StartChase();
  void LosePlayer();
  void PlayFootsteps(const engine::AudioClipRef& clip);
  StrangeGuyChase& Chase() const;
};

}  // namespace game
