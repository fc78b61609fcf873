#include <gtest/gtest.h>

#include "content/meshes/MeshBuilder.h"
#include "engine/audio/AudioSource.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectTransform.h"
#include "game/player/PlayerController.h"
#include "game/progress/CrossScenesInformation.h"
#include "tests/support/ScriptedInput.h"

namespace {

using engine::Vec2;
using engine::Vec3;

// The samples are silence; what counts is their number, seconds × sample rate, which gives the
// clip its length, and the name, by which the footstep test tells the clips apart.
std::shared_ptr<engine::AudioClip> Clip(const char* name, float seconds) {
  auto clip = std::make_shared<engine::AudioClip>();
  clip->name = name;
  clip->samples.assign(static_cast<std::size_t>(seconds * clip->sampleRate), 0.0f);
  return clip;
}

// A player of mass 10 with a 1.8-unit capsule, on a large box floor or a 45° ramp; the stick is
// driven by the keyboard, which pushes the on-screen joystick when no finger holds it.
class PlayerControllerTest : public ::testing::Test {
 protected:
  void Build(bool ramp, Vec3 start) {
    // ramp and start are captured by value because the builder is handed to the runtime and must
    // not depend on Build's parameters. The fixture is captured by pointer, so each load
    // overwrites player, body and controller.
    runtime.Scenes().Register("Walk", [=, this](engine::Scene& scene) {
      auto& floor = scene.CreateObject("floor");
      floor.AddComponent<engine::BoxCollider>().size = {200, 1, 200};
      // The box is 1 thick, so a centre at -0.5 puts its top at y = 0. Half the capsule's 1.8 is
      // 0.9, so a start at 0.95 leaves a gap of 0.05.
      floor.SetPosition({0, -0.5f, 0});
      if (ramp) {
        floor.SetEulerAngles({-45, 0, 0});  // rises toward +z
      }
      auto& canvas = scene.CreateObject("Canvas");
      canvas.AddComponent<engine::Canvas>();
      canvas.AddComponent<engine::RectTransform>().Stretch();
      auto& stickObject = scene.CreateObject("joystick", &canvas);
      stickObject.AddComponent<engine::RectTransform>().Size({300, 300});
      stickObject.AddComponent<engine::Image>();
      auto& stick = stickObject.AddComponent<engine::Joystick>();

      player = &scene.CreateObject("player");
      player->SetPosition(start);
      body = &player->AddComponent<engine::Rigidbody>();
      body->mass = 10;
      body->freezeRotation = true;
      auto& capsule = player->AddComponent<engine::CapsuleCollider>();
      capsule.radius = 0.4f;
      capsule.height = 1.8f;
      auto& camera = scene.CreateObject("MainCamera", player);
      camera.SetLocalPosition({0, 0.7f, 0});
      auto& steps = scene.CreateObject("playerFootStep", player);
      steps.AddComponent<engine::AudioSource>();
      controller = &player->AddComponent<game::PlayerController>();
      controller->variableJoystick = &stick;
      controller->cam = &camera;
      controller->default1 = Clip("step1", 0.3f);
      controller->default2 = Clip("step2", 0.3f);
      controller->waterWalk1 = Clip("wade1", 0.5f);
      controller->waterWalk2 = Clip("wade2", 0.5f);
    });
    runtime.LoadSceneNow("Walk");
    runtime.Service<engine::Input>().AddSource(&source);
  }
  void Hold(std::set<engine::KeyCode> keys) { source.next.keys = std::move(keys); }
  void Run(float seconds) { runtime.RunFor(seconds, 0.02f); }

  engine::Runtime runtime;
  testsupport::ScriptedInput source;
  engine::SceneObject* player = nullptr;
  engine::Rigidbody* body = nullptr;
  game::PlayerController* controller = nullptr;
};

TEST_F(PlayerControllerTest, StandingStillOnFlatGroundTheBodySleepsInsteadOfSliding) {
  Build(false, {0, 0.95f, 0});
  Run(1.0f);
  EXPECT_TRUE(controller->Grounded());
  EXPECT_TRUE(body->IsSleeping());
  EXPECT_EQ(body->drag, 5.0f);
  // Taken after a second of settling, so the small drop from the start height does not count as
  // sliding.
  const Vec3 at = player->Position();
  Run(1.0f);
  EXPECT_NEAR(glm::length(player->Position() - at), 0.0f, 1e-3f);
}

TEST_F(PlayerControllerTest, UnderPcControlsTheSensitivityScalesTheMouseTurn) {
  Build(false, {0, 0.95f, 0});
  controller->PCmove = true;
  for (const float sensi : {10.0f, 20.0f, 5.0f}) {
    SCOPED_TRACE(sensi);
    game::CrossScenesInformation::sensi = sensi;
    player->SetEulerAngles({0, 0, 0});
    source.next.mousePresent = true;
    source.next.mouseDelta = {30, 0};
    runtime.Step(1.0f / 60);
    // The mouse moves for one frame only; the step after it, with the delta back at zero, must add
    // no turn. At a sensitivity of 20 the result is 30 × 0.1 × 20 / 10 = 6 degrees.
    source.next.mouseDelta = {0, 0};
    runtime.Step(1.0f / 60);
    // 30 px × 0.1 of the axis per pixel at the default sensitivity of 10.
    EXPECT_NEAR(player->EulerAngles().y, 3.0f * sensi / 10, 1e-3f);
  }
  // sensi is static and outlives the fixture, so the default is put back for the tests that run
  // later.
  game::CrossScenesInformation::sensi = 10;
}

TEST_F(PlayerControllerTest, TargetSpeedFollowsTheStickDirectionAndStaysOnRelease) {
  Build(false, {0, 0.95f, 0});
  Run(0.2f);
  struct Case {
    std::set<engine::KeyCode> keys;
    float target;
  };
  using engine::KeyCode;
  // The cases share one controller and run in order: the last, without keys, expects the 8 that W
  // set just before it.
  const std::vector<Case> cases{
      {{KeyCode::W, KeyCode::D}, 8},  // forward wins over sideways
      {{KeyCode::A}, 4},
      {{KeyCode::S, KeyCode::A}, 4},
      {{KeyCode::W}, 8},
      {{}, 8},  // released: kept
  };
  for (const auto& c : cases) {
    Hold(c.keys);
    Run(0.1f);
    EXPECT_EQ(controller->movementSettings.CurrentTargetSpeed, c.target);
  }
  // Backward and sideways speed are both 4 until here, so S with A could not show which one was
  // used. With 3 for backward, the result proves that backward wins.
  controller->movementSettings.BackwardSpeed = 3;
  Hold({KeyCode::S, KeyCode::A});
  Run(0.1f);
  EXPECT_EQ(controller->movementSettings.CurrentTargetSpeed, 3.0f);
}

TEST_F(PlayerControllerTest, WalkingForwardReachesButDoesNotExceedTheTargetSpeedByMuch) {
  Build(false, {0, 0.95f, 0});
  Run(0.2f);
  Hold({engine::KeyCode::W});
  Run(2.0f);
  const Vec3 velocity = body->Velocity();
  const float speed = glm::length(Vec2(velocity.x, velocity.z));
  // Impulses of 0.8 per step stop once the speed reaches 8; drag 5 takes a little back each step.
  EXPECT_GT(speed, 6.0f);
  // The limit is 8 plus one impulse of 0.8, since a push given just below the target may carry the
  // speed past it once.
  EXPECT_LT(speed, 8.8f);
  EXPECT_GT(player->Position().z, 8.0f);
  EXPECT_NEAR(velocity.x, 0.0f, 0.05f);
}

TEST_F(PlayerControllerTest, OnAFortyFiveDegreeSlopeEachImpulseIsHalfAsStrong) {
  struct Case {
    bool ramp;
    Vec3 start;
    Vec3 along;  // the ground's uphill forward direction
  };
  // The ramp turns about the box's centre at y = -0.5, so its surface above the origin is at -0.5
  // + 0.5 / cos 45°, about 0.21. The capsule therefore starts higher there, at 1.4, and has half a
  // second to settle.
  const std::vector<Case> cases{{false, {0, 0.95f, 0}, {0, 0, 1}}, {true, {0, 1.4f, 0}, glm::normalize(Vec3(0, 1, 1))}};
  std::vector<float> gains;
  for (const Case& c : cases) {
    Build(c.ramp, c.start);
    Run(0.5f);
    ASSERT_TRUE(controller->Grounded());
    Hold({engine::KeyCode::W});
    runtime.Step(0.02f);       // the stick takes the keys in this frame's Update, after its physics step
    body->useGravity = false;  // measure the push alone
    const Vec3 before = body->Velocity();
    runtime.Step(0.02f);
    // Projected on the uphill direction, so the gain on the ramp is measured along its surface and
    // compares directly with the flat one.
    gains.push_back(glm::dot(body->Velocity() - before, c.along));
    Hold({});
  }
  // An impulse of 8 on mass 10 is 0.8, less one step of drag 5: 0.8 / 1.1 on flat ground.
  EXPECT_NEAR(gains[0], 0.8f / 1.1f, 0.05f);
  // The 1.1 above is 1 + 5 × 0.02, the drag over one step. Dividing the gains cancels it and
  // leaves the slope's factor: about 0.36 against 0.73.
  EXPECT_NEAR(gains[1] / gains[0], 0.5f, 0.08f);
}

TEST_F(PlayerControllerTest, FootstepsAlternateAndWadingChangesClipsAndForwardSpeed) {
  struct Case {
    float height;
    bool wading;
    float forwardSpeed;
  };
  // The two heights lie on either side of the wading limit. With water in the stage the dry
  // forward speed is 5, not the 8 seen in the earlier tests, and wading lowers it to 3.5.
  for (const Case c : {Case{1.5f, false, 5}, Case{1.3f, true, 3.5f}}) {
    Build(false, {0, c.height, 0});
    engine::AudioSource* steps = player->Find("playerFootStep")->GetComponent<engine::AudioSource>();
    controller->isWaterInStage = true;
    body->useGravity = false;
    runtime.Step(0.02f);
    EXPECT_EQ(controller->isWaterWalk, c.wading);
    EXPECT_EQ(controller->movementSettings.ForwardSpeed, c.forwardSpeed);
    EXPECT_EQ(controller->movementSettings.BackwardSpeed, 4.0f);
    controller->advancedSettings.airControl = true;  // float in place so the height stays
    Hold({engine::KeyCode::D});
    std::vector<std::string> played;
    for (int i = 0; i < 150; ++i) {
      // Put back before every step, because the sideways push and any drift would otherwise carry
      // the player away from the height under test.
      player->SetPosition({0, c.height, 0});
      runtime.Step(0.02f);
      // A name is added only when it differs from the last one, so 150 steps, or 3 seconds, shrink
      // to the list of clip changes.
      if (steps->IsPlaying() && (played.empty() || played.back() != steps->clip->name)) {
        played.push_back(steps->clip->name);
      }
    }
    ASSERT_GE(played.size(), 4u);
    const std::string first = c.wading ? "wade1" : "step1";
    const std::string second = c.wading ? "wade2" : "step2";
    for (std::size_t i = 0; i < played.size(); ++i) EXPECT_EQ(played[i], i % 2 == 0 ? first : second);
    Hold({});
  }
}

TEST_F(PlayerControllerTest, WalkingOffASmallStepBendsTheVelocityDownInsteadOfFlying) {
  Build(false, {0, 0.95f, 0});
  // A lower floor 0.3 below, beyond z = 3.
  auto& scene = *runtime.ActiveScene();
  auto& upper = *scene.Find("floor");
  // 6 deep and centred on z = 0, the upper floor now ends at z = 3.
  upper.GetComponent<engine::BoxCollider>()->size = {200, 1, 6};
  auto& lower = scene.CreateObject("lower");
  lower.AddComponent<engine::BoxCollider>().size = {200, 1, 200};
  // The lower box reaches from 103 - 100 = 3 onwards, so it meets the upper floor's edge, and its
  // top is at -0.8 + 0.5 = -0.3.
  lower.SetPosition({0, -0.8f, 103});
  Run(0.2f);
  Hold({engine::KeyCode::W});
  float highest = 0;
  for (int i = 0; i < 100; ++i) {
    runtime.Step(0.02f);
    // Heights count only past the edge. If the player never got there, highest would stay 0 and
    // pass, which is why the distance is checked as well.
    if (player->Position().z > 3.2f) highest = std::max(highest, player->Position().y);
  }
  EXPECT_GT(player->Position().z, 5.0f);
  EXPECT_LT(highest, 0.96f);
  // The old standing height of 0.95 less the drop of 0.3.
  EXPECT_NEAR(player->Position().y, 0.65f, 0.1f);
}

// A desk's side as the school's colliders are made: a static triangle mesh of quads facing out, the box without
// its bottom, its long sides leaning `lean` degrees (positive: the tops toward +x, so that the near side's foot
// juts out toward a body on its -x side).
engine::MeshRef SideMesh(float nearX, float farX, float height, float length, float lean) {
  auto mesh = std::make_shared<engine::Mesh>();
  content::MeshBuilder quads(*mesh);
  const float shift = height * std::tan(glm::radians(lean));
  auto at = [&](float x, float y, float z) { return Vec3(x + shift * y / height, y, z); };
  const float z0 = -length / 2, z1 = length / 2;
  quads.Quad({at(nearX, height, z0), at(nearX, height, z1), at(farX, height, z1), at(farX, height, z0)}, {0, 1, 0});
  quads.Quad({at(nearX, 0, z0), at(nearX, height, z0), at(farX, height, z0), at(farX, 0, z0)}, {0, 0, -1});
  quads.Quad({at(nearX, 0, z1), at(nearX, height, z1), at(farX, height, z1), at(farX, 0, z1)}, {0, 0, 1});
  quads.Quad({at(nearX, 0, z0), at(nearX, height, z0), at(nearX, height, z1), at(nearX, 0, z1)}, {-1, 0, 0});
  quads.Quad({at(farX, 0, z0), at(farX, height, z0), at(farX, height, z1), at(farX, 0, z1)}, {1, 0, 0});
  return mesh;
}

TEST_F(PlayerControllerTest, AgainstASideLeaningOutAtItsFootTheBodyStillWalksAlongIt) {
  // A desk's or a door jamb's side beside the body, upright or leaning out at its foot: pressed against it, the
  // ground test's sphere, as wide as the body, grazes the side's triangles on the way down before it reaches the
  // floor, and the side taken for the ground would tilt every step into it and hold the body fast.
  for (const float lean : {0.0f, 6.0f}) {
    SCOPED_TRACE(lean);
    Build(false, {0, 0.95f, 0});
    auto& side = runtime.ActiveScene()->CreateObject("side").AddComponent<engine::MeshCollider>();
    side.sharedMesh = SideMesh(0.41f, 1.4f, 1, 20, lean);
    side.isStatic = true;
    Run(0.3f);
    ASSERT_TRUE(controller->Grounded());
    // Along the side and into it, as a player keeps to a wall: some 3 units in the second at this slant.
    Hold({engine::KeyCode::W, engine::KeyCode::D});
    Run(1.0f);
    EXPECT_GT(player->Position().z, 2.5f);
    Hold({});
  }
}

}  // namespace
