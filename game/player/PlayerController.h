#pragma once

#include <limits>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/AnimationCurve.h"
#include "engine/core/Math.h"
#include "engine/input/KeyCode.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Joystick.h"

namespace engine {
class ReferenceList;
}  // namespace engine

namespace game {

// First-person movement: impulses along the ground under the body from the stick (touch) or the
// keyboard axes (PC), a sphere-cast ground test, a slope factor, a stick-to-ground step, a jump,
// and footsteps that alternate between two clips, wading ones on a flooded night.
class PlayerController : public engine::Component {
 public:
  void DeclareReferences(engine::ReferenceList& references) const override;
  struct MovementSettings {
    float ForwardSpeed = 8;
    float BackwardSpeed = 4;
    float StrafeSpeed = 4;
    float RunMultiplier = 2;
    engine::KeyCode RunKey = engine::KeyCode::LeftShift;
    float JumpForce = 30;
    engine::AnimationCurve SlopeCurveModifier{{-90, 1}, {0, 1}, {90, 0}};
    float CurrentTargetSpeed = 8;

    void UpdateDesiredTargetSpeed(engine::Vec2 input);
  };

  struct AdvancedSettings {
    float groundCheckDistance = 0.01f;
    float stickToGroundHelperDistance = 0.5f;
    float slowDownRate = 20;
    bool airControl = false;
    float shellOffset = 0;
  };

  bool PCmove = false;
  engine::Handle<engine::Joystick> variableJoystick;
  engine::Handle<engine::AudioSource> footstep;
  engine::AudioClipRef default1;
  engine::AudioClipRef default2;
  engine::AudioClipRef waterWalk1;
  engine::AudioClipRef waterWalk2;
  bool isWaterWalk = false;
  float seaLevel = 0.5f;
  bool isWaterInStage = false;
  engine::Handle<engine::SceneObject> cam;
  MovementSettings movementSettings;
  AdvancedSettings advancedSettings;

  engine::Vec3 Velocity() const;
  bool Grounded() const { return m_IsGrounded; }
  bool Jumping() const { return m_Jumping; }
  bool Running() const { return false; }

  void Start() override;
  void Update() override;
  void FixedUpdate() override;

 private:
  static constexpr float kEpsilon = std::numeric_limits<float>::denorm_min();
  static constexpr float kDefaultSensi = 10;

  void GroundCheck();
  engine::Vec2 GetInput();
  float SlopeMultiplier() const;
  void StickToGroundHelper();
  // Steeper than this, what the ground test finds first is a wall's side rather than the ground.
  static constexpr float kSteepestGround = 60;
  // How much narrower the second look for the floor is than the body.
  static constexpr float kWallSkin = 0.05f;
  // The ground under the capsule within reach below its lower sphere's centre.
  bool CastDown(float reach, engine::Vec3& normal, float& distance) const;
  void PlayFootstep();

  engine::Handle<engine::Rigidbody> m_RigidBody;
  engine::Handle<engine::CapsuleCollider> m_Capsule;
  engine::Vec3 m_GroundContactNormal{0, 1, 0};
  // This fixed step's one sweep down, as far as both the ground check and the stick-to-ground helper look.
  bool m_GroundBelow = false;
  float m_GroundBelowDistance = 0;
  engine::Vec3 m_GroundBelowNormal{0, 1, 0};
  bool m_Jump = false;
  bool m_PreviouslyGrounded = false;
  bool m_Jumping = false;
  bool m_IsGrounded = false;
};

}  // namespace game
