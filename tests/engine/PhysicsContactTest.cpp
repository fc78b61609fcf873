/*
 * Checks which contact hooks the physics world calls, on whom, how often and with what data. The
 * tests place colliders through the fixture, attach listeners that append to one shared list of
 * lines, advance a number of fixed steps and compare the list. Listeners are attached before the
 * first step so that no enter event is missed. The list belongs to the test and outlives a
 * reloaded scene, so a test that loads a second scene has to clear it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/Collision.h"
#include "tests/engine/PhysicsFixture.h"

namespace physicstest {
namespace {

// Writes "<own object> trigger|collision <other object>" for every event it hears.
struct ContactLog : Component {
  // The log holds a reference to the test's list, so listeners on different objects write into one
  // sequence and the expected vectors also pin the order in which the objects are told.
  explicit ContactLog(std::vector<std::string>& lines) : lines(lines) {}
  void OnTriggerEnter(Collider& other) override {
    lines.push_back(Object().Name() + " trigger " + other.Object().Name());
  }
  void OnCollisionEnter(const Collision& collision) override {
    lines.push_back(Object().Name() + " collision " + collision.object->Name());
    // Kept whole so that a test can look at normal, point and velocity after the steps have run.
    // It stays default constructed until a first collision arrives.
    last = collision;
  }
  std::vector<std::string>& lines;
  Collision last;
};

class PhysicsContactTest : public PhysicsFixture {
 protected:
  ContactLog& Listen(SceneObject& object) { return object.AddComponent<ContactLog>(lines); }
  std::vector<std::string> lines;
};

// Two static colliders never report, whether or not one is a trigger. A kinematic body reports
// against static ones only if either side is a trigger, while a dynamic body collides with both
// static and kinematic ones.
TEST_F(PhysicsContactTest, WhoHearsWhat) {
  enum Kind { Static, StaticTrigger, Kinematic, KinematicTrigger, Dynamic };
  struct Case {
    const char* name;
    Kind a;
    Kind b;
    std::vector<std::string> expected;
  };
  const std::vector<Case> cases = {
      {"two static colliders", Static, Static, {}},
      {"static trigger on static ground", StaticTrigger, Static, {}},
      {"kinematic body on static ground", Kinematic, Static, {}},
      {"kinematic body in a static trigger", Kinematic, StaticTrigger, {"a trigger b", "b trigger a"}},
      {"kinematic trigger on static ground", KinematicTrigger, Static, {"a trigger b", "b trigger a"}},
      {"dynamic body on static ground", Dynamic, Static, {"a collision b", "b collision a"}},
      {"dynamic body and kinematic body", Dynamic, Kinematic, {"a collision b", "b collision a"}},
  };
  for (const Case& c : cases) {
    runtime.LoadSceneNow("Physics");
    // Box() creates objects through the fixture's scene pointer, so it must be pointed at the
    // newly loaded scene before make runs.
    scene = runtime.ActiveScene();
    lines.clear();
    const auto make = [this](const std::string& name, Kind kind, const Vec3& position) {
      BoxCollider& box = Box(name, position, Vec3(1));
      box.isTrigger = kind == StaticTrigger || kind == KinematicTrigger;
      if (kind == Kinematic || kind == KinematicTrigger || kind == Dynamic) {
        Rigidbody& body = box.Object().AddComponent<Rigidbody>();
        // Every kind that gets a body here is kinematic except Dynamic. Gravity is off for all of
        // them, so the starting overlap alone causes the events.
        body.isKinematic = kind != Dynamic;
        body.useGravity = false;
      }
      Listen(box.Object());
    };
    make("a", c.a, Vec3(0, 0.9f, 0));  // overlapping by a tenth
    make("b", c.b, Vec3(0));
    // Ten steps rather than one, because the exact comparison then also fails if an enter event
    // repeats while the pair stays in contact.
    Steps(10);
    EXPECT_EQ(lines, c.expected) << c.name;
  }
}

TEST_F(PhysicsContactTest, TriggerEnterFiresOncePerVisit) {
  // The gate is 2 deep around z 5, so it spans z 4 to 6.
  Box("gate", Vec3(0, 0, 5), Vec3(2)).isTrigger = true;
  Listen(*scene->Find("gate"));
  Rigidbody& ball = CapsuleBody("ball", Vec3(0));
  ball.useGravity = false;
  Listen(ball.Object());
  ball.SetVelocity(Vec3(0, 0, 5));
  Steps(100);  // through the gate and 5 m past it
  EXPECT_EQ(lines, (std::vector<std::string>{"gate trigger ball", "ball trigger gate"}));
  ball.SetVelocity(Vec3(0, 0, -5));
  // The ball turns round near z 10 and crosses the gate again on its way back. Leaving must have
  // ended the first visit for this pass to add two more lines.
  Steps(100);
  EXPECT_EQ(lines.size(), 4u);
}

TEST_F(PhysicsContactTest, LandingRaisesOneCollisionWithTheGroundsNormal) {
  Floor("floor", Vec3(0));
  Listen(*scene->Find("floor"));
  Rigidbody& player = CapsuleBody("player", Vec3(0, 2, 0));
  ContactLog& heard = Listen(player.Object());
  Steps(100);  // lands and rests
  // Exactly two lines: the steps spent resting on the floor raise no further enter events.
  EXPECT_EQ(lines, (std::vector<std::string>{"floor collision player", "player collision floor"}));
  // The record is told from the listener's side. The collider is the other object's, the normal
  // points from the floor towards the player, and the velocity is the floor's relative to the
  // player, hence positive y.
  EXPECT_EQ(heard.last.collider, scene->Find("floor")->GetComponent<Collider>());
  EXPECT_NEAR(heard.last.normal.y, 1.0f, 1e-3f);
  EXPECT_NEAR(heard.last.point.y, 0.0f, 0.05f);
  EXPECT_GT(heard.last.relativeVelocity.y, 1.0f);  // the ground came up at the falling player
}

TEST_F(PhysicsContactTest, AMovingTriggerCatchesASleepingBody) {
  Floor("floor", Vec3(0));
  Rigidbody& player = CapsuleBody("player", Vec3(0, 1, 0));
  SceneObject& guy = Object("guy", Vec3(5, 1, 0));
  // This trigger has no body and is moved through its object alone, so the contact has to be found
  // although the only body in the pair is asleep.
  guy.AddComponent<CapsuleCollider>().isTrigger = true;
  Listen(guy);
  Steps(10);
  player.Sleep();
  for (int step = 0; step < 50; ++step) {
    // Fifty moves of 0.1 carry it from x 5 to x 0, onto the player. A step after each move lets
    // the world see every position in between.
    guy.Translate(Vec3(-0.1f, 0, 0));
    Steps(1);
  }
  EXPECT_EQ(lines, (std::vector<std::string>{"guy trigger player"}));
}

TEST_F(PhysicsContactTest, AHookThatSwitchesObjectsOffMidDispatchIsSafe) {
  // Two traps entered in the same step; the first one takes the player out of the world.
  struct Trap : Component {
    void OnTriggerEnter(Collider& other) override {
      ++fired;
      other.Object().SetActive(false);
    }
    int fired = 0;
  };
  std::vector<Trap*> traps;
  // The traps span z -1.1 to -0.1 and 0.1 to 1.1. The capsule at the origin reaches 0.5 each way,
  // so it overlaps both from the first step.
  for (const float z : {-0.6f, 0.6f}) {
    BoxCollider& trap = Box("trap", Vec3(0, 0, z), Vec3(1));
    trap.isTrigger = true;
    traps.push_back(&trap.Object().AddComponent<Trap>());
  }
  Rigidbody& player = CapsuleBody("player", Vec3(0));
  player.useGravity = false;
  Steps(3);
  // The sum is compared because either trap may come first. Once one hook has deactivated the
  // player, the other pair's pending event must be dropped.
  EXPECT_EQ(traps[0]->fired + traps[1]->fired, 1);
  EXPECT_FALSE(player.Object().ActiveSelf());
  RaycastHit hit;
  // The ray runs down through the player's former place, so a capsule left behind in the world
  // would be hit. Triggers are ignored to keep the traps out of the answer.
  EXPECT_FALSE(Ray(Vec3(0, 5, 0), Vec3(0, -1, 0), hit, 10, LayerMask::AllLayers, QueryTriggerInteraction::Ignore));
}

TEST_F(PhysicsContactTest, IgnoredLayerPairsPassThroughSilently) {
  Floor("floor", Vec3(0)).Object().SetLayer(9);
  Listen(*scene->Find("floor"));
  Rigidbody& ghost = CapsuleBody("ghost", Vec3(0, 1.5f, 0));
  ghost.Object().SetLayer(8);
  World().IgnoreLayerCollision(8, 9);
  // Asked in the opposite order from the call above: the setting belongs to the pair, not to a
  // direction.
  EXPECT_TRUE(World().GetIgnoreLayerCollision(9, 8));
  Steps(50);
  // One second of falling from 1.5 must carry the ghost well below the floor at 0, which a body
  // that had landed could not reach.
  EXPECT_LT(ghost.Object().Position().y, -1.0f);
  EXPECT_TRUE(lines.empty());
}

TEST_F(PhysicsContactTest, DebugLinesLastTheirDuration) {
  Physics::DrawRay(*scene, Vec3(1, 2, 3), Vec3(0, 0, 10), Color{1, 0, 0, 1}, 1, false);
  Physics::DrawLine(*scene, Vec3(0), Vec3(1), Color::White());
  ASSERT_EQ(World().DebugLines().size(), 2u);
  const DebugLine& ray = World().DebugLines()[0];
  // DrawRay takes a direction, not an end point: (1, 2, 3) plus (0, 0, 10) gives (1, 2, 13). The
  // reference is read before any step, since stepping removes lines from the list.
  EXPECT_EQ(ray.to, Vec3(1, 2, 13));
  EXPECT_FALSE(ray.depthTest);
  Steps(1);  // the one-frame line is gone
  EXPECT_EQ(World().DebugLines().size(), 1u);
  Steps(47);  // 0.96 s
  EXPECT_EQ(World().DebugLines().size(), 1u);
  // 52 steps of 0.02 s make 1.04 s, past the ray's duration of 1. Checking at 0.96 and 1.04 avoids
  // depending on rounding at exactly 1 s.
  Steps(4);
  EXPECT_TRUE(World().DebugLines().empty());
}

}  // namespace
}  // namespace physicstest
