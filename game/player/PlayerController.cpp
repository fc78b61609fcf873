/*
 * Moves the player in two rhythms. Each frame Update turns the view, latches a jump press and
 * refreshes the wading state; each physics step FixedUpdate turns that state and the stick or axes
 * into forces on the rigid body. The ground test has to come first in a step, because the push,
 * the drag, the jump and the stick-to-ground step all read its result. Input is read next, since
 * reading it also picks the speed the push aims for.
 */
#include "game/player/PlayerController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/ReferenceList.h"
#include "engine/scene/Scene.h"
#include "game/progress/CrossScenesInformation.h"

namespace game {

using engine::Vec2;
using engine::Vec3;

// Later lines win, so on a diagonal forward or backward overrides strafing: (1, 1) ends at
// ForwardSpeed, (1, -1) at BackwardSpeed. Input near zero keeps the last speed.
void PlayerController::MovementSettings::UpdateDesiredTargetSpeed(Vec2 input) {
  if (glm::dot(input, input) < 1e-10f) return;
  if (input.x != 0) CurrentTargetSpeed = StrafeSpeed;
  if (input.y < 0) CurrentTargetSpeed = BackwardSpeed;
  if (input.y > 0) CurrentTargetSpeed = ForwardSpeed;
}

void PlayerController::DeclareReferences(engine::ReferenceList& references) const {
  references.Required("variableJoystick", variableJoystick);
  references.Required("default1", default1);
  references.Required("default2", default2);
  references.Required("waterWalk1", waterWalk1);
  references.Required("waterWalk2", waterWalk2);
  references.Required("cam", cam);
}

Vec3 PlayerController::Velocity() const {
  const engine::Rigidbody* body = m_RigidBody.Get();
  return body ? body->Velocity() : Vec3(0);
}

void PlayerController::Start() {
  m_RigidBody = GetComponent<engine::Rigidbody>();
  m_Capsule = GetComponent<engine::CapsuleCollider>();
  engine::SceneObject* steps = Object().Find("playerFootStep");
  // The source on the object named playerFootStep replaces whatever the handle held before.
  footstep = steps ? steps->GetComponent<engine::AudioSource>() : nullptr;
  if (PCmove) {
    auto& input = GetRuntime().Service<engine::Input>();
    input.SetLockState(engine::CursorLockMode::Locked);
    input.SetCursorVisible(false);
  }
  if (!footstep) ReportContentFault("足音を付けよう");
}

void PlayerController::Update() {
  const auto& input = GetRuntime().Service<engine::Input>();
  // While the night is paused the mouse turns nothing.
  if (PCmove && engine::Time::timeScale() > 0) {
    // The look sensitivity scales the mouse as it does the finger; its default keeps the axes' own turn.
    const float turn = CrossScenesInformation::sensi / kDefaultSensi;
    // Yaw turns the whole body, pitch only the camera, so the body stays upright. A sensitivity of
    // 20 gives a factor of 2, and 0 stops the mouse look.
    Object().Rotate({0, input.GetAxis("Mouse X") * turn, 0});
    const float pitchSign = CrossScenesInformation::settings.invertLook ? -1.0f : 1.0f;
    if (engine::SceneObject* camera = cam.Get()) {
      camera->Rotate({-input.GetAxis("Mouse Y") * turn * pitchSign, 0, 0});
    }
  }
  // A press is seen in one frame only, and that frame may have no physics step, so it is held
  // until FixedUpdate consumes it.
  if (input.GetButtonDown("Jump") && !m_Jump) m_Jump = true;
  if (isWaterInStage) {
    // With seaLevel at 0.5 the player wades while the object's height is below 1.4. On a water
    // stage this overwrites ForwardSpeed every frame; the strafe and backward speeds stay as
    // configured.
    isWaterWalk = Object().Position().y - 0.9f < seaLevel;
    movementSettings.ForwardSpeed = isWaterWalk ? 3.5f : 5.0f;
  }
}

// On a miss, normal and distance are left untouched, so they may be read only after a true result.
bool PlayerController::CastDown(float reach, Vec3& normal, float& distance) const {
  const engine::CapsuleCollider* capsule = m_Capsule.Get();
  if (!capsule) return false;
  const float radius = capsule->radius * (1.0f - advancedSettings.shellOffset);
  auto sweep = [&](float sphere, engine::RaycastHit& hit) {
    // A smaller sphere reaches the same floor after going further down by what it lacks.
    const float lack = radius - sphere;
    if (!engine::Physics::SphereCast(GetScene(), Object().Position(), sphere, Vec3(0, -1, 0), hit, reach + lack,
                                     engine::LayerMask::AllLayers, engine::QueryTriggerInteraction::Ignore)) {
      return false;
    }
    // Distances are given as if the full-width sphere had travelled: on flat floor, a sphere 0.05
    // narrower that stops after 1.05 reports 1.0.
    hit.distance -= lack;
    return true;
  };
  engine::RaycastHit hit;
  bool found = sweep(radius, hit);
  // A sphere as wide as the body grazes a desk's or a door jamb's side the body leans on, and that side, taken
  // for the ground, would tilt every push into the wall and hold the player fast: the floor is looked for
  // again by a sphere a little narrower than what the body touches.
  if (found && engine::Angle(hit.normal, Vec3(0, 1, 0)) > kSteepestGround) {
    engine::RaycastHit floor;
    // If the narrower sphere finds nothing, the steep first hit stands.
    if (sweep(std::max(radius - kWallSkin, 0.0f), floor)) hit = floor;
  }
  if (found) {
    normal = hit.normal;
    distance = hit.distance;
  }
  return found;
}

void PlayerController::GroundCheck() {
  // Must be taken before m_IsGrounded changes: landing and leaving the ground are both recognised
  // by comparing the two.
  m_PreviouslyGrounded = m_IsGrounded;
  const engine::CapsuleCollider* capsule = m_Capsule.Get();
  // The sweep starts at the object's position, so its reach includes the way down to the lower
  // sphere's centre. A capsule 2 high with radius 0.5 has a lift of 1, which makes the default
  // reaches 1.01 and 1.5.
  const float lift = capsule ? capsule->height / 2 - capsule->radius : 0;
  const float groundReach = lift + advancedSettings.groundCheckDistance;
  const float stickReach = lift + advancedSettings.stickToGroundHelperDistance;
  // The nearest ground within the longer reach is the nearest within the shorter one too: one sweep serves both.
  m_GroundBelow = capsule && CastDown(std::max(groundReach, stickReach), m_GroundBelowNormal, m_GroundBelowDistance);
  if (m_GroundBelow && m_GroundBelowDistance <= groundReach) {
    m_IsGrounded = true;
    m_GroundContactNormal = m_GroundBelowNormal;
  } else {
    m_IsGrounded = false;
    // An upright normal in the air keeps any push horizontal and the slope angle at 0.
    m_GroundContactNormal = Vec3(0, 1, 0);
  }
  // Only a landing ends a jump. The step after take-off may still find ground in reach, but then
  // the previous step was grounded too and the jump goes on.
  if (!m_PreviouslyGrounded && m_IsGrounded && m_Jumping) m_Jumping = false;
}

Vec2 PlayerController::GetInput() {
  Vec2 input{0};
  if (PCmove) {
    const auto& devices = GetRuntime().Service<engine::Input>();
    input = {devices.GetAxis("Horizontal"), devices.GetAxis("Vertical")};
  } else if (const engine::Joystick* stick = variableJoystick.Get(); stick && stick->Object().ActiveInHierarchy()) {
    input = {stick->Horizontal(), stick->Vertical()};
  }
  movementSettings.UpdateDesiredTargetSpeed(input);
  return input;
}

float PlayerController::SlopeMultiplier() const {
  const float angle = engine::Angle(m_GroundContactNormal, Vec3(0, 1, 0));
  return movementSettings.SlopeCurveModifier.Evaluate(angle);
}

// Takes away the velocity along the ground's normal, so a body walking over an edge or down a
// slope follows the surface instead of flying off. It relies on this step's GroundCheck.
void PlayerController::StickToGroundHelper() {
  const engine::CapsuleCollider* capsule = m_Capsule.Get();
  engine::Rigidbody* body = m_RigidBody.Get();
  if (!capsule || !body || !m_GroundBelow) return;
  // Checked again because the shared sweep goes as far as the longer of the two reaches, which may
  // be the ground check's.
  const float reach = capsule->height / 2 - capsule->radius + advancedSettings.stickToGroundHelperDistance;
  if (m_GroundBelowDistance <= reach && std::abs(engine::Angle(m_GroundBelowNormal, Vec3(0, 1, 0))) < 85.0f) {
    body->SetVelocity(engine::ProjectOnPlane(body->Velocity(), m_GroundBelowNormal));
  }
}

void PlayerController::PlayFootstep() {
  engine::AudioSource* source = footstep.Get();
  // A playing clip is never cut short, so the clips' length sets the pace of the steps, and a
  // change between dry and wet waits for the current one to end.
  if (!source || source->IsPlaying()) return;
  if (isWaterWalk) {
    source->clip = source->clip == waterWalk1 ? waterWalk2 : waterWalk1;
  } else {
    source->clip = source->clip == default1 ? default2 : default1;
  }
  source->Play();
}

void PlayerController::FixedUpdate() {
  engine::Rigidbody* body = m_RigidBody.Get();
  if (!body) return;
  GroundCheck();
  const Vec2 input = GetInput();
  // kEpsilon is the smallest positive float, so there is practically no dead zone here.
  const bool hasInput = std::abs(input.x) > kEpsilon || std::abs(input.y) > kEpsilon;
  if (hasInput && (advancedSettings.airControl || m_IsGrounded)) {
    const engine::SceneObject* camera = cam.Get();
    const Vec3 forward = camera ? camera->Forward() : Object().Forward();
    const Vec3 right = camera ? camera->Right() : Object().Right();
    Vec3 desired = forward * input.y + right * input.x;
    // Normalizing drops both the stick's tilt and the camera's pitch: a half-pushed stick aims for
    // the same speed as a full one.
    desired = engine::SafeNormalize(engine::ProjectOnPlane(desired, m_GroundContactNormal));
    desired *= movementSettings.CurrentTargetSpeed;
    const Vec3 velocity = body->Velocity();
    const float target = movementSettings.CurrentTargetSpeed;
    // The speed cap works by withholding pushes. Vertical speed counts too, and comparing squares
    // saves a root.
    if (glm::dot(velocity, velocity) < target * target) {
      body->AddForce(desired * SlopeMultiplier(), engine::ForceMode::Impulse);
    }
    PlayFootstep();
  }
  if (m_IsGrounded) {
    body->drag = 5;
    if (m_Jump) {
      body->drag = 0;
      const Vec3 velocity = body->Velocity();
      // Clearing the vertical speed first gives each jump the same take-off, whether the body was
      // moving up or down a slope.
      body->SetVelocity({velocity.x, 0, velocity.z});
      body->AddForce({0, movementSettings.JumpForce, 0}, engine::ForceMode::Impulse);
      m_Jumping = true;
    } else if (!m_Jumping && std::abs(input.x) < kEpsilon && std::abs(input.y) < kEpsilon &&
               glm::length(body->Velocity()) < 1) {
      // Without input a slow body is put to sleep, so it does not creep down a slope.
      body->Sleep();
    }
  } else {
    body->drag = 0;
    // Holds only in the first step off the ground; a jump is left out, as sticking would cancel
    // its rise.
    if (m_PreviouslyGrounded && !m_Jumping) StickToGroundHelper();
  }
  // Cleared even when unused, so a press in mid-air does not turn into a jump on landing.
  m_Jump = false;
}

}  // namespace game
