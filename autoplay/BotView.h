#pragma once

#include <optional>

#include "autoplay/BotAim.h"
#include "engine/core/Math.h"

namespace engine {
class Joystick;
class NavMeshWorld;
class Scene;
class SceneObject;
class TouchField;
}  // namespace engine

namespace game {
class LevelManager;
}  // namespace game

namespace autoplay {

// What the bot sees of a running night in one frame: the night's state it reads, where the player stands and
// looks, and the controls on screen. Everything here is read; the bot acts only through its fingers.
struct BotView {
  const engine::Scene* scene = nullptr;
  game::LevelManager* director = nullptr;
  const engine::SceneObject* camera = nullptr;
  const engine::NavMeshWorld* nav = nullptr;
  const engine::Joystick* stick = nullptr;
  const engine::TouchField* look = nullptr;
  const engine::SceneObject* hand = nullptr;
  const engine::SceneObject* workRing = nullptr;  // the progress ring: shown while the hand is being worked
  const engine::SceneObject* map = nullptr;
  const engine::SceneObject* mapButton = nullptr;
  const engine::SceneObject* chaseEye = nullptr;  // the HUD's eye: shown while something is after the player
  engine::Vec3 feet{0};                           // the floor under the player
  engine::Vec3 eye{0};
  ViewAngles view;
  float lookDegreesPerPixel = 0;  // how far the look field turns the view per pixel dragged

  // Nothing while the scene has no night director, player camera or navigation mesh.
  static std::optional<BotView> Of(const engine::Scene& scene);
  bool HandShown() const;
  bool Working() const;
  bool MapOpen() const;
  bool GoalOpen() const;
  float EyeHeight() const { return eye.y - feet.y; }
};

}  // namespace autoplay
