/*
 * Walks a NavMeshAgent over a small map with several storeys and checks paths, arrival, turning,
 * braking, stopping and recovery. Time moves only through runtime.Step, mostly by way of RunUntil,
 * whose condition doubles as a per-frame probe for worst values. A destination set by a test stays
 * pending until the next step plans it, so distances are read only after a step. Expected lengths
 * come from the world's own path query.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <vector>

#include "engine/core/Log.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshBuilder.h"
#include "engine/nav/NavMeshWorld.h"
#include "engine/runtime/Runtime.h"
#include "tests/engine/NavTestMap.h"

namespace {

using engine::Component;
using engine::NavMeshAgent;
using engine::NavMeshHit;
using engine::NavMeshWorld;
using engine::Scene;
using engine::Vec2;
using engine::Vec3;

constexpr float kFrame = 1.0f / 60.0f;

class NavMeshAgentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    runtime.Scenes().Register("Nav", [this](Scene& scene) {
      // The mesh and the object's position are in place before the agent is added, so it starts
      // out standing on the ground floor.
      scene.System<NavMeshWorld>().SetNavMesh(navtest::StoreyNavMesh());
      auto& object = scene.CreateObject("guy");
      object.SetPosition(navtest::kGroundStart);
      agent = &object.AddComponent<NavMeshAgent>();
    });
    runtime.LoadSceneNow("Nav");
    world = &runtime.ActiveScene()->System<NavMeshWorld>();
  }

  Vec3 Position() const { return agent->Object().Position(); }
  // Frames until done() holds; the seconds it took, or infinity when maxSeconds ran out first.
  float RunUntil(const std::function<bool()>& done, float maxSeconds = 60) {
    // Steps before it asks, so even a condition that already holds costs one frame. A condition
    // that is never true turns this into a plain wait of maxSeconds, and the infinity it then
    // returns fails any upper bound on the time.
    for (float seconds = 0; seconds < maxSeconds; seconds += kFrame) {
      runtime.Step(kFrame);
      if (done()) return seconds + kFrame;
    }
    return std::numeric_limits<float>::infinity();
  }
  // The distance is also 0 when there is no path, so a request still waiting to be planned must
  // not pass for an arrival.
  bool Arrived() const { return !agent->PathPending() && agent->RemainingDistance() == 0; }
  // Like RemainingDistance, on the floor plan.
  float FlatPathLength(const Vec3& from, const Vec3& to) {
    std::vector<Vec3> corners;
    EXPECT_TRUE(world->CalculatePath(from, to, corners));
    float length = 0;
    // Height is left out, so a ramp counts by its length on the plan. Fewer than two corners give
    // 0.
    for (std::size_t i = 1; i < corners.size(); ++i) {
      length += glm::length(Vec2(corners[i].x - corners[i - 1].x, corners[i].z - corners[i - 1].z));
    }
    return length;
  }
  static float Yaw(const engine::SceneObject& object) {
    const Vec3 forward = object.Forward();
    // 0 degrees faces +z and 90 faces +x.
    return glm::degrees(std::atan2(forward.x, forward.z));
  }

  engine::Runtime runtime;
  NavMeshWorld* world = nullptr;
  NavMeshAgent* agent = nullptr;
};

TEST_F(NavMeshAgentTest, WalksFromTheGroundUpBothRampsAndArrives) {
  const float length = FlatPathLength(navtest::kGroundStart, navtest::kTopGoal);
  ASSERT_TRUE(agent->SetDestination(navtest::kTopGoal));
  float previous = std::numeric_limits<float>::infinity();
  bool stayedOnSurface = true;
  bool neverGrew = true;
  const float seconds = RunUntil([&] {
    NavMeshHit hit;
    // Any frame spent more than 0.05 from the mesh clears the flag for good, which catches cutting
    // through the air or the floor on the ramps.
    stayedOnSurface = stayedOnSurface && world->SamplePosition(Position(), 0.05f, hit);
    neverGrew = neverGrew && agent->RemainingDistance() <= previous + 1e-3f;
    previous = agent->RemainingDistance();
    return Arrived();
  });
  EXPECT_TRUE(stayedOnSurface);
  EXPECT_TRUE(neverGrew);
  EXPECT_NEAR(glm::distance(Position(), navtest::kTopGoal), 0, 0.15f);
  // Arriving does not drop the path; only the remaining distance and the velocity go to zero.
  EXPECT_TRUE(agent->HasPath());
  EXPECT_EQ(glm::length(agent->Velocity()), 0);
  // Cruising at 3.5 with half a second lost speeding up and braking.
  EXPECT_GT(seconds, length / 3.5f);
  EXPECT_LT(seconds, length / 3.5f + 1.0f);
}

TEST_F(NavMeshAgentTest, PathIsPendingFromSetDestinationUntilTheNavigationPhase) {
  // Records whether the path is pending at two points of the frame, to place the planning between
  // Update and LateUpdate.
  struct Probe : Component {
    NavMeshAgent* agent = nullptr;
    std::vector<bool> inUpdate, inLateUpdate;
    void Update() override { inUpdate.push_back(agent->PathPending()); }
    void LateUpdate() override { inLateUpdate.push_back(agent->PathPending()); }
  };
  auto& probe = agent->Object().AddComponent<Probe>();
  probe.agent = agent;
  EXPECT_FALSE(agent->HasPath());
  EXPECT_EQ(agent->RemainingDistance(), 0);

  ASSERT_TRUE(agent->SetDestination(navtest::kTopGoal));
  EXPECT_TRUE(agent->PathPending());
  EXPECT_FALSE(agent->HasPath());
  runtime.Step(kFrame);
  // One step gives one entry in each list: still pending in Update, planned by LateUpdate.
  EXPECT_EQ(probe.inUpdate, std::vector<bool>{true});
  EXPECT_EQ(probe.inLateUpdate, std::vector<bool>{false});
  EXPECT_TRUE(agent->HasPath());
  EXPECT_NEAR(agent->RemainingDistance(), FlatPathLength(Position(), navtest::kTopGoal), 0.05f);

  // Far off the mesh, so the call is refused and nothing is left pending.
  EXPECT_FALSE(agent->SetDestination({200, 0, 200}));
  EXPECT_FALSE(agent->PathPending());
  agent->SetEnabled(false);
  EXPECT_FALSE(agent->SetDestination(navtest::kTopGoal));
}

TEST_F(NavMeshAgentTest, FollowsADestinationMovedEveryFrameAndOneThatJumpsStoreys) {
  ASSERT_TRUE(agent->Warp({28, 0, 2}));
  // The chased point walks at 2 units a second round the wall's end and back toward the start.
  const std::vector<Vec3> route{{15, 0, 2}, {15, 0, 8.5f}, {5, 0, 8.5f}, {5, 0, 2}};
  Vec3 target = route[0];
  std::size_t next = 1;
  float worstDetour = 0;
  // The route is 6.5 + 10 + 6.5 = 23 units, about 11.5 seconds at 2 units a second. The agent
  // cruises at 3.5, so it can catch up and then has to keep following at the slower pace.
  while (next < route.size()) {
    const Vec3 toNext = route[next] - target;
    const float step = 2 * kFrame;
    // Snapping to the corner within one step avoids overshooting it, and keeps a zero vector out
    // of normalize.
    if (glm::length(toNext) <= step) {
      target = route[next++];
    } else {
      target += glm::normalize(toNext) * step;
    }
    ASSERT_TRUE(agent->SetDestination(target));
    runtime.Step(kFrame);
    // Compares the path in use with one planned afresh from the same spot, so a stale path shows
    // up as extra length. The last half unit is skipped.
    if (agent->RemainingDistance() > 0.5f) {
      worstDetour = std::max(worstDetour, agent->RemainingDistance() - FlatPathLength(Position(), target));
    }
  }
  EXPECT_LT(worstDetour, 0.3f);
  EXPECT_LT(RunUntil([&] { return Arrived(); }, 10), 10);
  EXPECT_NEAR(glm::distance(Position(), route.back()), 0, 0.2f);

  ASSERT_TRUE(agent->SetDestination(navtest::kTopGoal));
  EXPECT_LT(RunUntil([&] { return Arrived(); }), 60);
  EXPECT_NEAR(glm::distance(Position(), navtest::kTopGoal), 0, 0.15f);
}

TEST_F(NavMeshAgentTest, SettingTheObjectPositionWarpsTheAgentThere) {
  ASSERT_TRUE(agent->SetDestination(navtest::kTopGoal));
  RunUntil([] { return false; }, 1);
  // Puts the object on the floor at height 4 in mid-walk without telling the agent, which has to
  // notice during the next step.
  agent->Object().SetPosition({15, 4, 8});
  runtime.Step(kFrame);
  EXPECT_NEAR(Position().x, 15, 0.2f);
  EXPECT_NEAR(Position().y, 4, 0.15f);
  EXPECT_NEAR(Position().z, 8, 0.2f);

  // Follows the lowest height on the way, since a return to the ground floor would still end at
  // the goal.
  float lowest = Position().y;
  EXPECT_LT(RunUntil([&] {
              lowest = std::min(lowest, Position().y);
              return Arrived();
            }),
            60);
  EXPECT_NEAR(glm::distance(Position(), navtest::kTopGoal), 0, 0.15f);
  EXPECT_GT(lowest, 3.9f);  // planned again from the first floor, not from where it was
}

TEST_F(NavMeshAgentTest, DisablingStopsItAndEnablingPutsItOnTheMeshAtItsObject) {
  ASSERT_TRUE(agent->SetDestination(navtest::kTopGoal));
  RunUntil([] { return false; }, 1);
  agent->SetEnabled(false);
  const Vec3 stoppedAt = Position();
  RunUntil([] { return false; }, 0.5f);
  // Exact equality over half a second: a disabled agent does not glide to a halt.
  EXPECT_EQ(Position(), stoppedAt);
  EXPECT_FALSE(agent->HasPath());

  // One unit above the floor, so enabling has to lower it to 4 while keeping x.
  agent->Object().SetPosition({5, 5, 8});
  agent->SetEnabled(true);
  EXPECT_TRUE(agent->IsOnNavMesh());
  EXPECT_NEAR(Position().y, 4, 0.15f);
  EXPECT_NEAR(Position().x, 5, 1e-3f);
  // The destination from before the disabling is not taken up again.
  EXPECT_FALSE(agent->PathPending());
  EXPECT_TRUE(agent->SetDestination({25, 0, 2}));
}

struct TurnCase {
  const char* name;
  bool updateRotation;
  float finalYaw;
};

TEST_F(NavMeshAgentTest, TurnsTowardItsMotionAtTheAngularSpeed) {
  const TurnCase cases[] = {{"turning", true, 90}, {"rotation left alone", false, 0}};
  for (const TurnCase& c : cases) {
    // The cases share one agent, so its path, rotation and place are reset before each.
    agent->ResetPath();
    agent->Object().SetEulerAngles({0, 0, 0});
    ASSERT_TRUE(agent->Warp({2, 0, 2}));
    agent->updateRotation = c.updateRotation;
    // Straight along +x, so an agent that turns ends at 90 degrees.
    ASSERT_TRUE(agent->SetDestination({8, 0, 2}));
    float previous = Yaw(agent->Object());
    float fastestTurn = 0;
    RunUntil([&] {
      // The yaw runs from 0 to 90 and never crosses 180, so a plain difference is enough.
      fastestTurn = std::max(fastestTurn, std::abs(Yaw(agent->Object()) - previous));
      previous = Yaw(agent->Object());
      return Arrived();
    });
    EXPECT_NEAR(Yaw(agent->Object()), c.finalYaw, 0.5f) << c.name;
    // 120 degrees a second is 2 degrees in a frame of 1/60, with a little room for rounding.
    EXPECT_LE(fastestTurn, 120 * kFrame + 0.01f) << c.name;
    EXPECT_NEAR(agent->Object().EulerAngles().x, 0, 1e-3f) << c.name;
  }
}

struct BrakeCase {
  const char* name;
  bool autoBraking;
  float stoppingDistance;
  bool slowsDown;
};

TEST_F(NavMeshAgentTest, BrakingAndStoppingDistanceDecideWhereAndHowItStops) {
  const BrakeCase cases[] = {
      {"auto braking", true, 0, true},
      {"no braking", false, 0, false},
      {"stopping distance", true, 2, true},
  };
  for (const BrakeCase& c : cases) {
    agent->ResetPath();
    ASSERT_TRUE(agent->Warp({2, 0, 2}));
    agent->autoBraking = c.autoBraking;
    agent->stoppingDistance = c.stoppingDistance;
    ASSERT_TRUE(agent->SetDestination({8, 0, 2}));
    float fastestNearTheEnd = 0;  // over the last tenth of a unit before the stop
    float stoppedFor = 0;
    RunUntil([&] {
      const float speed = glm::length(agent->Velocity());
      // Measured to the intended stop and not to the destination: with a stopping distance of 2
      // that is x = 6, not 8.
      const float toGo = agent->RemainingDistance() - c.stoppingDistance;
      // At 3.5 a frame covers about 0.058, less than the 0.1 window, so even the run without
      // braking leaves at least one sample in it.
      if (toGo > 0 && toGo < 0.1f) fastestNearTheEnd = std::max(fastestNearTheEnd, speed);
      // Any movement resets the count, and more than half a second of rest is needed, so a slow
      // first frame does not end the run.
      stoppedFor = speed > 0 ? 0 : stoppedFor + kFrame;
      return stoppedFor > 0.5f;
    });
    EXPECT_NEAR(agent->RemainingDistance(), c.stoppingDistance, 0.02f) << c.name;
    EXPECT_NEAR(Position().x, 8 - c.stoppingDistance, 0.02f) << c.name;
    if (c.slowsDown) {
      // Braking at 8, the speed with 0.1 to go is at most the root of 2 * 8 * 0.1, about 1.26.
      EXPECT_LT(fastestNearTheEnd, 1.5f) << c.name;
    } else {
      EXPECT_NEAR(fastestNearTheEnd, 3.5f, 0.01f) << c.name;
    }
  }
}

TEST_F(NavMeshAgentTest, IsStoppedHoldsThePathAndResetPathForgetsIt) {
  ASSERT_TRUE(agent->SetDestination(navtest::kTopGoal));
  RunUntil([] { return false; }, 1);
  agent->isStopped = true;
  RunUntil([] { return false; }, 0.5f);  // braking from 3.5 at 8 takes under half a second
  const Vec3 heldAt = Position();
  RunUntil([] { return false; }, 0.5f);
  EXPECT_EQ(Position(), heldAt);
  EXPECT_TRUE(agent->HasPath());
  // The goal is still far off, so the path was held and not finished.
  EXPECT_GT(agent->RemainingDistance(), 10);

  agent->isStopped = false;
  RunUntil([] { return false; }, 0.5f);
  // Walks on with no new SetDestination.
  EXPECT_GT(glm::distance(Position(), heldAt), 0.5f);

  agent->ResetPath();
  // Taken right after the reset and compared half a second later, so ResetPath halts at once,
  // while isStopped brakes first.
  const Vec3 resetAt = Position();
  RunUntil([] { return false; }, 0.5f);
  EXPECT_EQ(Position(), resetAt);
  EXPECT_FALSE(agent->HasPath());
  EXPECT_EQ(agent->RemainingDistance(), 0);
  EXPECT_EQ(agent->Velocity(), Vec3(0));
}

TEST_F(NavMeshAgentTest, AnAgentAwayFromTheMeshWaitsWhereItIsUntilMovedOntoIt) {
  engine::Log::SetMuted(true);
  engine::Log::ClearRecent();
  // Switching off, moving and switching on makes the agent look for the mesh at the new place,
  // where there is none.
  agent->SetEnabled(false);
  agent->Object().SetPosition({100, 0, 100});
  agent->SetEnabled(true);
  RunUntil([] { return false; }, 0.2f);
  EXPECT_FALSE(agent->IsOnNavMesh());
  EXPECT_EQ(Position(), Vec3(100, 0, 100));
  EXPECT_FALSE(agent->SetDestination(navtest::kTopGoal));
  // One message in all, despite about a dozen frames off the mesh and a refused destination.
  EXPECT_EQ(engine::Log::Recent().size(), 1u);
  EXPECT_TRUE(engine::Log::Contains("no navigation mesh near"));
  engine::Log::SetMuted(false);

  agent->Object().SetPosition(navtest::kGroundStart);
  // Moving the object and one step are enough; the agent need not be switched off and on.
  runtime.Step(kFrame);
  EXPECT_TRUE(agent->IsOnNavMesh());
  EXPECT_TRUE(agent->SetDestination(navtest::kTopGoal));
}

TEST_F(NavMeshAgentTest, ANewMeshIsPickedUpMidWalk) {
  ASSERT_TRUE(agent->SetDestination(navtest::kTopGoal));
  RunUntil([] { return false; }, 2);
  // Replaces the mesh under a walking agent, which must still reach the goal although
  // SetDestination is not called again.
  world->SetNavMesh(engine::NavMeshBuilder::Build(navtest::StoreyMap()));
  EXPECT_LT(RunUntil([&] { return Arrived(); }), 60);
  EXPECT_NEAR(glm::distance(Position(), navtest::kTopGoal), 0, 0.15f);
}

}  // namespace
