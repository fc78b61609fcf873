#pragma once

namespace engine {
class Component;
class SceneObject;
}  // namespace engine

namespace game {

class GameUI;

// The steps every kill shares: the view passes to the killer's own camera, the controls and the eye go, blood
// covers the screen and, 0.74 s later, the game-over panel comes up. The first kill marks the player killed on the
// overlay; every threat then rests, and a later contact with any of them kills no more.
class KillSequence {
 public:
  static constexpr float kGameOverDelay = 0.74f;

  // The child "MainCamera" of an object (a killer's own view, or the player's eyes); a content fault when it has none.
  static engine::SceneObject* ChildCamera(const engine::Component& owner, const engine::SceneObject& of);
  static void SwitchCameras(engine::SceneObject& playerCamera, engine::SceneObject& killerCamera);
  // Controls hidden, blood shown, and the panel after the delay, with the cursor freed for it.
  static void ShowGameOver(GameUI& gameUI, const engine::Component& killer);
};

}  // namespace game
