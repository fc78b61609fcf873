#pragma once

#include "engine/core/Math.h"
#include "engine/scene/Scene.h"

namespace game {
class PlayerController;
class cameraMove;
}  // namespace game

namespace engine {
class Camera;
class Light;
}  // namespace engine

namespace content {

class SoundBank;
class TextureBank;

// The player, "player": a body (rigid body of mass 10 that never tips over, a capsule), an audio source and
// PlayerController, with the children
//   "MainCamera": the eyes: camera, audio listener, cameraMove and the carried light, a spot light whose
//                 intensity is the brightness setting;
//   "playerFootStep": the footsteps' source;
//   "task", "task5": the chimes after a task and after the fifth;
//   "player3rdView": the player's own body, seen only in the cut-scenes, inactive.
// The joystick and the touch field come from the overlay and are set afterwards.
struct PlayerObjects {
  engine::SceneObject* player = nullptr;
  engine::Camera* camera = nullptr;
  engine::Light* light = nullptr;
  game::PlayerController* controller = nullptr;
  game::cameraMove* look = nullptr;
};

class PlayerObject {
 public:
  static constexpr float kMass = 10;
  static constexpr float kHeight = 1.6f;
  static constexpr float kRadius = 0.35f;
  // Eye height above the body's centre, which stands kHeight / 2 above the floor.
  static constexpr float kEye = 0.6f;

  // The player standing on `floor`, facing `yaw` degrees.
  static PlayerObjects Build(engine::Scene& scene, engine::Vec3 floor, float yaw, SoundBank& sounds,
                             TextureBank& textures);
};

}  // namespace content
