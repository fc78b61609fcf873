#pragma once

namespace engine {
class SceneObject;
}  // namespace engine

namespace game {

// Whether one object can see another: a horizontal view cone from the looker's forward direction, then a line of
// sight from pivot to pivot that must meet the target's own collider first. The threats ask it of the player, and
// ask it the other way round (does the player's camera face this threat?).
class EnemyScript {
 public:
  static constexpr float kDegreesPerRadian = 57.29578f;

  // The target within enemyAngle degrees of the looker's horizontal line of view, then SearchPlayer.
  static bool IsInSight(const engine::SceneObject& to, const engine::SceneObject& from, float enemyAngle,
                        float enemySightDistance, bool debug);
  // A free line from the looker's pivot to the target's, in any direction, no longer than enemySightDistance.
  static bool SearchPlayer(const engine::SceneObject& to, const engine::SceneObject& from, float enemySightDistance,
                           bool debug);
  // The unsigned angle in degrees between the two directions' horizontal parts; 0 when either has none.
  static float HorizontalAngle(float fx, float fz, float dx, float dz);
};

}  // namespace game
