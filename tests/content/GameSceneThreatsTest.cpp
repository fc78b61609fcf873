#include <gtest/gtest.h>

#include "content/Scenes.h"
#include "content/prefabs/ThreatObjects.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/runtime/Runtime.h"
#include "game/GameLayers.h"
#include "game/player/PlayerController.h"
#include "game/progress/CrossScenesInformation.h"
#include "game/threats/StrangeGuy.h"
#include "game/threats/Trapper.h"
#include "game/threats/hang.h"
#include "game/threats/trapGoal.h"
#include "tests/support/FreshProgress.h"

namespace {

using content::ThreatObjects;
using Store = game::CrossScenesInformation;

class GameSceneThreatsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetMuted(true);
    content::RegisterScenes(runtime.Scenes());
  }
  void TearDown() override {
    Store::isS3Game = false;
    engine::Log::SetMuted(false);
  }
  engine::Scene& Load(int nightIndex, bool challenge = false) {
    Store::nightIndex = nightIndex;
    Store::isS3Game = challenge;
    Store::cleared = challenge;
    Store::Save();
    EXPECT_TRUE(runtime.LoadSceneNow("Game"));
    return *runtime.ActiveScene();
  }

  testsupport::FreshProgress progress;
  engine::Runtime runtime;
};

TEST_F(GameSceneThreatsTest, ThePursuersAreReadyFiguresThatMeetOnlyThePlayerAndWalkSlowerThanTheyRun) {
  engine::Scene& scene = Load(0);
  for (const char* name : {"strangeGuy", "strangeGuy2", "strangeGuy3"}) {
    SCOPED_TRACE(name);
    engine::SceneObject* guy = scene.Find(name);
    ASSERT_NE(guy, nullptr);
    EXPECT_FALSE(guy->ActiveSelf()) << "the director brings them in";
    EXPECT_EQ(guy->Layer(), game::GameLayers::kThreat);
    for (const char* state : {"HumanoidWalk", "HumanoidRun", "killPlayer", "turnSlow"}) {
      EXPECT_TRUE(guy->GetComponent<engine::Animator>()->HasState(state)) << state;
    }
    ASSERT_NE(guy->Find("MainCamera"), nullptr);
    EXPECT_FALSE(guy->Find("MainCamera")->ActiveSelf());
    EXPECT_EQ(guy->GetComponent<engine::AudioSource>()->spatialBlend, 1) << "heard from where it is";
  }
  EXPECT_LT(ThreatObjects::kPatrolSpeed, game::PlayerController::MovementSettings{}.BackwardSpeed);
  EXPECT_LT(ThreatObjects::kChaseSpeed, game::PlayerController::MovementSettings{}.ForwardSpeed);
  EXPECT_GT(ThreatObjects::kChaseSpeed, game::PlayerController::MovementSettings{}.ForwardSpeed * 0.7f);
  auto& physics = scene.System<engine::PhysicsWorld>();
  EXPECT_FALSE(physics.GetIgnoreLayerCollision(game::GameLayers::kThreat, game::GameLayers::kDefault))
      << "the player's layer";
  for (const int other : {game::GameLayers::kTask, game::GameLayers::kThreat}) {
    EXPECT_TRUE(physics.GetIgnoreLayerCollision(game::GameLayers::kThreat, other)) << "litter and one another";
  }
}

TEST_F(GameSceneThreatsTest, TheTrapAndTheHangedFigureSitBesideTheDirectorAndTheSkinnyStandsFromTheFourthNight) {
  for (const int night : {2, 3}) {
    SCOPED_TRACE(night);
    engine::Scene& scene = Load(night);
    engine::SceneObject& director = *scene.Find("LevelManager");
    const auto* trapper = director.GetComponent<game::Trapper>();
    ASSERT_NE(trapper, nullptr);
    const auto* goal = scene.FindComponent<game::trapGoal>(true);
    ASSERT_NE(goal, nullptr);
    EXPECT_EQ(goal->trapScript.Get(), trapper);
    ASSERT_NE(director.GetComponent<game::hang>(), nullptr);
    EXPECT_EQ(scene.Find("skinny")->ActiveSelf(), night >= ThreatObjects::kSkinnyFromNight);
  }
  engine::Scene& challenge = Load(4, true);
  EXPECT_FALSE(challenge.Find("skinny")->ActiveSelf()) << "the challenge is the pursuers' alone";
  runtime.Step(1.0f / 60);
  for (const char* name : {"strangeGuy", "strangeGuy2", "strangeGuy3"}) {
    const engine::SceneObject* guy = challenge.Find(name);
    EXPECT_TRUE(guy->ActiveSelf()) << name;
    EXPECT_TRUE(guy->GetComponent<engine::NavMeshAgent>()->Enabled()) << name;
    EXPECT_TRUE(guy->GetComponent<engine::AudioSource>()->Enabled()) << name;
  }
}

}  // namespace
