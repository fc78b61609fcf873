#pragma once

#include "engine/scene/Handle.h"

namespace engine {
class Animator;
class Component;
class NavMeshAgent;
class SceneObject;
}  // namespace engine

namespace game {

class GameUI;

// The steps every kill shares: the view passes to the killer's own camera, the killer plays its kill and its agent
// stops where it is, the controls and the eye go, blood covers the screen and, 0.74 s later, the game-over panel
// comes up. The first kill marks the player killed on the overlay; every threat then rests, and a later contact
// with any of them kills no more. A killer holds one, with both cameras found when it starts.
class KillSequence {
 public:
  static constexpr float kGameOverDelay = 0.74f;

  // The child "MainCamera" of an object (a killer's own view, or the player's eyes); a content fault when it has none.
  static engine::SceneObject* ChildCamera(const engine::Component& owner, const engine::SceneObject& of);

  // Finds the killer's camera and the player's; false, after a content fault, when either is missing.
  bool FindCameras(const engine::Component& killer, const engine::SceneObject& player);
  engine::SceneObject* KillerCamera() const { return killerCamera_.Get(); }
  engine::SceneObject* PlayerCamera() const { return playerCamera_.Get(); }
  // The kill itself. The agent, when the killer has one, stops and no longer turns.
  void Run(const engine::Component& killer, GameUI& gameUI, engine::Animator& animator, const char* killState,
           engine::NavMeshAgent* agent) const;

 private:
  engine::Handle<engine::SceneObject> killerCamera_;
  engine::Handle<engine::SceneObject> playerCamera_;
};

}  // namespace game
