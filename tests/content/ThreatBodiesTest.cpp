/*
 * Builds the threats' figures in an otherwise empty scene and measures them: where their meshes
 * lie, how far head and hand travel while the runtime is stepped, and which way the head looks. A
 * table of expectations drives the tests shared by the three standing bodies, while the hanged
 * one, whose root is a pivot overhead and not the floor under its feet, has tests of its own. The
 * fixture supplies a fresh runtime and scene for each test. Motion is advanced in steps of 1/60 s,
 * and the gait functions are also sampled directly, without any scene.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "content/prefabs/ThreatBodies.h"
#include "content/prefabs/ThreatMotions.h"
#include "content/textures/TextureBank.h"
#include "engine/anim/Animator.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Scene.h"
#include "game/GameLayers.h"

namespace {

using content::ThreatBodies;
using engine::SceneObject;
using engine::Vec3;

using Builder = void (*)(SceneObject&, content::TextureBank&);

struct Body {
  const char* name;
  Builder build;
  std::vector<std::string> states;  // the first is the one it starts in
  // It also has to appear in states, because the lunge is checked while that list is walked.
  const char* kill;                 // the state that lunges at the camera, if any
  float height;
};

const std::vector<Body>& Bodies() {
  static const std::vector<Body> bodies{
      {"StrangeGuy",
       &ThreatBodies::StrangeGuy,
       {"HumanoidWalk", "HumanoidRun", "killPlayer", "turnSlow"},
       "killPlayer",
       1.9f},
      {"Girl", &ThreatBodies::Girl, {"HumanoidRun", "GirlKillPlayer"}, "GirlKillPlayer", 1.45f},
      {"Skinny", &ThreatBodies::Skinny, {"SkinnyIdle", "SkinnyKillPlayer"}, "SkinnyKillPlayer", 2.6f},
  };
  return bodies;
}

// Starts inside out, so that the first point visited replaces both corners. If no mesh is visited
// it stays that way, with min far above max.
struct Bounds {
  Vec3 min{std::numeric_limits<float>::max()};
  // lowest() is the most negative float; min() would be the smallest positive one and would give a
  // wrong corner for points below zero.
  Vec3 max{std::numeric_limits<float>::lowest()};
};

// Where the meshes under the object lie in the world, leaving out those under the named children.
Bounds MeshBounds(const SceneObject& root, const std::vector<std::string>& leaveOut = {}) {
  Bounds b;
  // A std::function, since a plain lambda has no name by which to call itself. Capturing by
  // reference is fine because the walk ends before this function returns.
  std::function<void(const SceneObject&)> visit = [&](const SceneObject& object) {
    // Returning here drops the object's whole branch, not just its own mesh. The root's name is
    // tested as well.
    if (std::find(leaveOut.begin(), leaveOut.end(), object.Name()) != leaveOut.end()) return;
    if (auto* renderer = object.GetComponent<engine::MeshRenderer>()) {
      // Each vertex is transformed on its own, so the bounds stay tight for turned limbs, which
      // transformed box corners would not ensure.
      for (const Vec3& p : renderer->mesh->positions) {
        const Vec3 w = object.TransformPoint(p);
        b.min = glm::min(b.min, w);
        b.max = glm::max(b.max, w);
      }
    }
    // Nothing here asks whether a child is active, so a hidden branch has to be left out by name.
    for (const SceneObject* child : object.Children()) visit(*child);
  };
  visit(root);
  return b;
}

class ThreatBodiesTest : public testing::Test {
 protected:
  // The place is set before the builder runs, so a builder that reads the root's position sees the
  // final one. Objects built in one test stay together in its scene.
  SceneObject& Build(const char* name, Builder build, Vec3 at = Vec3(0)) {
    SceneObject& root = scene.CreateObject(name);
    root.SetPosition(at);
    build(root, runtime.Service<content::TextureBank>());
    return root;
  }

  // Has to be declared before scene, whose initialiser uses it: members are initialised in the
  // order of their declaration.
  engine::Runtime runtime;
  // The lambda runs at once. The registered scene builder is empty, so tests start without other
  // objects, and the load has to come before ActiveScene is asked for.
  engine::Scene& scene = *[this] {
    runtime.Scenes().Register("Fixture", [](engine::Scene&) {});
    runtime.LoadSceneNow("Fixture");
    return runtime.ActiveScene();
  }();
};

TEST_F(ThreatBodiesTest, EachBodyStandsOnItsFeetAtItsHeightWithItsStatesAndAHiddenKillCamera) {
  for (const Body& body : Bodies()) {
    SCOPED_TRACE(body.name);
    // Bodies from earlier passes remain at the same spot with the same child names. Lookups
    // therefore start from this root and not from the scene.
    SceneObject& root = Build(body.name, body.build);
    auto* animator = root.GetComponent<engine::Animator>();
    ASSERT_NE(animator, nullptr);
    for (const std::string& state : body.states) EXPECT_TRUE(animator->HasState(state)) << state;
    EXPECT_EQ(animator->CurrentState(), body.states.front());

    const Bounds b = MeshBounds(root, {"MainCamera"});
    EXPECT_NEAR(b.min.y, 0, 0.04f) << "feet on the root's origin";
    // The tolerance grows with the figure: for a height of 1.9 the top may lie between 1.805 and
    // 1.995.
    EXPECT_NEAR(b.max.y, body.height, body.height * 0.05f);

    SceneObject* eye = root.Find("MainCamera");
    ASSERT_NE(eye, nullptr);
    // Hidden until it is needed, because its depth, checked below, would put its picture above the
    // player's.
    EXPECT_FALSE(eye->ActiveSelf());
    auto* camera = eye->GetComponent<engine::Camera>();
    ASSERT_NE(camera, nullptr);
    EXPECT_GT(camera->depth, 0) << "above the player's camera";
    // It stands in front of the figure and looks back at its face.
    SceneObject* head = root.Find("Body/Hips/Spine/Neck/Head");
    ASSERT_NE(head, nullptr);
    // The joint's origin is not the face, so the target is a point 0.12 higher in the head's own
    // space.
    const Vec3 face = head->TransformPoint({0, 0.12f, 0});
    EXPECT_GT(eye->Position().z, 0.5f);
    // The limit is loose: at a distance of 1 m, 20 degrees lets the face lie about 0.36 m off the
    // camera's axis.
    EXPECT_LT(engine::Angle(eye->Forward(), face - eye->Position()), 20.0f);
  }
}

TEST_F(ThreatBodiesTest, EveryStateMovesTheFigureAndEachKillBringsTheFaceAtTheCamera) {
  for (const Body& body : Bodies()) {
    SCOPED_TRACE(body.name);
    SceneObject& root = Build(body.name, body.build);
    auto& animator = *root.GetComponent<engine::Animator>();
    SceneObject& head = *root.Find("Body/Hips/Spine/Neck/Head");
    SceneObject& hand = *root.Find("Body/Hips/Spine/ShoulderL/ElbowL/HandL");
    const Vec3 eye = root.Find("MainCamera")->Position();
    for (const std::string& state : body.states) {
      SCOPED_TRACE(state);
      animator.Play(state);
      // One step puts the figure into the new state before the reference positions are taken.
      // Without it, the jump from the previous state's pose would count as movement.
      runtime.Step(1.0f / 60);
      const Vec3 headBefore = head.Position(), handBefore = hand.Position();
      float moved = 0;
      for (int i = 0; i < 30; ++i) {
        runtime.Step(1.0f / 60);
        // The peak over half a second is kept, not the final distance, since a motion that had
        // just come back to its start would otherwise look still. Adding head and hand lets either
        // one show it.
        moved = std::max(moved, glm::length(head.Position() - headBefore) + glm::length(hand.Position() - handBefore));
      }
      EXPECT_GT(moved, 0.02f);
      if (state == body.kill) {
        const float from = glm::length(headBefore - eye);
        // With the steps above this makes 71, about 1.18 s into the kill.
        for (int i = 0; i < 40; ++i) runtime.Step(1.0f / 60);
        // For a head that began 1 m from the camera, these two checks ask for a final distance
        // between 0.2 and 0.75.
        EXPECT_LT(glm::length(head.Position() - eye), from - 0.25f);
        EXPECT_GT(glm::length(head.Position() - eye), 0.2f) << "not through the lens";
      }
    }
  }
}

TEST_F(ThreatBodiesTest, GaitsAndTheHangEndWhereTheyBegin) {
  using M = content::ThreatMotions;
  const struct {
    const char* name;
    content::FigurePose (*pose)(float);
    float cycle;
  } loops[] = {{"walk", &M::ManWalk, M::kWalkCycle},
               {"run", &M::ManRun, M::kRunCycle},
               {"girl", &M::GirlRun, M::kGirlRunCycle},
               {"skinny", &M::SkinnyIdle, M::kSkinnyIdleLength}};
  const auto close = [](const content::FigurePose& a, const content::FigurePose& b) {
    // One side of each pair of limbs is enough here. The loop's count of 7 has to match both
    // arrays.
    const Vec3 pa[] = {a.body, a.spine, a.head, a.hipL, a.kneeR, a.shoulderL, a.elbowR};
    const Vec3 pb[] = {b.body, b.spine, b.head, b.hipL, b.kneeR, b.shoulderL, b.elbowR};
    float worst = 0;
    // The largest difference is kept, not an average, so one joint that jumps at the seam is not
    // hidden by six that fit.
    for (int i = 0; i < 7; ++i) worst = std::max(worst, glm::length(pa[i] - pb[i]));
    return worst;
  };
  for (const auto& loop : loops) {
    SCOPED_TRACE(loop.name);
    // Sampled just before the end: at exactly one cycle, a function that wraps its time would
    // return the starting pose and the check would prove nothing.
    EXPECT_LT(close(loop.pose(0), loop.pose(loop.cycle - 1e-4f)), 0.3f);
    // A quarter of the cycle is used because a motion that repeats twice per cycle would be back
    // at its first pose halfway through.
    EXPECT_GT(close(loop.pose(0), loop.pose(loop.cycle * 0.25f)), 5.0f) << "and move in between";
  }
  Vec3 start(0), end(0);
  // This one writes into its second argument instead of returning a pose, hence the two vectors
  // prepared above.
  M::HangLimp(0, start);
  M::HangLimp(M::kHangLength - 1e-3f, end);
  EXPECT_LT(glm::length(start - end), 0.1f);
}

TEST_F(ThreatBodiesTest, TheHangedBodyHangsWellBelowItsPivotAndSwaysThere) {
  // The root is placed at the pivot, so the heights below are distances down from 5.3.
  SceneObject& root = Build("hanged", &ThreatBodies::Hanged, {0, 5.3f, 0});
  auto* animator = root.GetComponent<engine::Animator>();
  ASSERT_NE(animator, nullptr);
  EXPECT_EQ(animator->CurrentState(), "hang");
  // The rope reaches up to the pivot and would hide where the body itself ends.
  const Bounds body = MeshBounds(root, {"Rope"});
  EXPECT_LT(body.max.y, 5.3f - 1.5f);
  const Bounds rope = MeshBounds(*root.Find("Swing/Rope"));
  EXPECT_GT(rope.max.y, 5.3f - 0.05f) << "the rope runs from the pivot";
  EXPECT_LT(rope.min.y, body.max.y) << "down to her";
  SceneObject& head = *root.Find("Swing/Figure/Body/Hips/Spine/Neck/Head");
  // Together these put the head between 2.5 and 3.1 above the floor.
  EXPECT_GT(5.3f - head.Position().y, 2.2f);
  EXPECT_LT(5.3f - head.Position().y, 2.8f);
  EXPECT_GT(body.min.y, 1.4f) << "above the eye of a player on the floor";

  const Vec3 before = head.Position();
  for (int i = 0; i < 60; ++i) runtime.Step(1.0f / 60);
  // Only the start and the end of this second are compared, so a sway that was back at its start
  // by then would fail.
  EXPECT_GT(glm::length(head.Position() - before), 0.01f);
}

TEST_F(ThreatBodiesTest, TheHangedGirlTurnsToFaceWhoeverLooksWhicheverWayHerRootIsTurned) {
  SceneObject& eye = scene.CreateObject("eye");
  // The figure is never handed this object; a camera in the scene is all it gets to find the
  // viewer by.
  eye.AddComponent<engine::Camera>();
  SceneObject& root = Build("hanged", &ThreatBodies::Hanged, {0, 5.3f, 0});
  SceneObject& head = *root.Find("Swing/Figure/Body/Hips/Spine/Neck/Head");
  for (const float yaw : {0.0f, 70.0f, 200.0f}) {
    for (const float bearing : {0.0f, 120.0f, 250.0f}) {
      SCOPED_TRACE(std::to_string(yaw) + " " + std::to_string(bearing));
      root.SetEulerAngles({0, yaw, 0});
      const float a = glm::radians(bearing);
      // Bearing 0 lies along +z and grows toward +x: 120 degrees gives about (2.6, 1.4, -1.5),
      // always 3 from the axis.
      eye.SetPosition({std::sin(a) * 3, 1.4f, std::cos(a) * 3});
      // Nothing is reset between the nine combinations, so this single step has to bring her round
      // from wherever the previous one left her.
      runtime.Step(1.0f / 60);
      Vec3 facing = head.Forward(), toEye = eye.Position() - head.Position();
      // The head hangs more than a metre above the eye, so only the horizontal heading is
      // compared.
      facing.y = toEye.y = 0;
      EXPECT_LT(engine::Angle(facing, toEye), 35.0f) << "within the twist and the broken neck's tilt";
    }
  }
}

// Views from an eye 1.4 above the floor, 3.9 below the pivot, under a 3.8 m ceiling: the ray toward the
// pivot meets the figure's own collider before the ceiling, whichever way the figure is turned.
TEST_F(ThreatBodiesTest, TheRayTowardTheHangedPivotMeetsItsOwnColliderBeforeTheCeiling) {
  SceneObject& ceiling = scene.CreateObject("ceiling");
  ceiling.SetPosition({0, 3.9f, 0});
  auto& slab = ceiling.AddComponent<engine::BoxCollider>();
  // Centred at 3.9 and 0.2 thick, the slab fills 3.8 to 4.0. The pivot at 5.3 lies above it, so a
  // ray toward the pivot meets the ceiling unless something stops it first.
  slab.size = {40, 0.2f, 40};
  const Vec3 pivot(0, 5.3f, 0);
  SceneObject& root = Build("hanged", &ThreatBodies::Hanged, pivot);
  auto* box = root.GetComponent<engine::BoxCollider>();
  ASSERT_NE(box, nullptr);
  EXPECT_TRUE(box->isTrigger);
  EXPECT_EQ(root.Layer(), game::GameLayers::kHanged);
  // The raycast below passes no mask, so the figure's layer has to be in the default one.
  EXPECT_TRUE(engine::LayerMask::Contains(engine::LayerMask::DefaultRaycastLayers, root.Layer()));
  const Bounds body = MeshBounds(root, {"Rope"});
  const Vec3 half = box->size * 0.5f;
  // The collider's centre is relative to the root while the mesh bounds are in world space, so the
  // pivot's height is subtracted. Comparing y this way holds because the root has not been turned
  // yet.
  EXPECT_LE(box->center.y - half.y, body.min.y - pivot.y) << "the collider holds the whole body";

  for (const float yaw : {0.0f, 30.0f, 90.0f, 135.0f, 250.0f}) {
    root.SetEulerAngles({0, yaw, 0});
    runtime.Step(1.0f / 60);
    for (const float bearing : {0.0f, 45.0f, 160.0f, 290.0f}) {
      for (const float away : {2.7f, 3.0f}) {
        SCOPED_TRACE(std::to_string(yaw) + " " + std::to_string(bearing) + " " + std::to_string(away));
        const float a = glm::radians(bearing);
        // From 2.7 away the ray reaches the ceiling's underside after 2.4 of its 3.9 rise, still
        // about 1.04 from the axis; from 3.0 away it is about 1.15. The collider has to be entered
        // before that point at each tested yaw.
        const Vec3 eye = pivot + Vec3(std::sin(a) * away, -3.9f, std::cos(a) * away);
        engine::RaycastHit hit;
        ASSERT_TRUE(engine::Physics::Raycast(scene, eye, glm::normalize(pivot - eye), hit, 50));
        EXPECT_EQ(hit.object, &root);
      }
    }
  }
}

}  // namespace
