/*
 * Exercises the threats of the game scene: the pursuers, the skinny, the trap, the hanged figure
 * and the girl. The first tests check how they are set up for a given night, and the later ones
 * force them to act by calling their trigger methods or moving their timers on, then run the scene
 * for a while. Much of what is checked is that nothing happens: after a kill, once the night is
 * cleared, or while the player is in the trap field. Each test has its own runtime, but progress
 * and settings are static, so what a test changes there has to be put back.
 */
#include <gtest/gtest.h>

#include "content/Scenes.h"
#include "content/prefabs/ThreatObjects.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/GameLayers.h"
#include "game/hud/GameUI.h"
#include "game/night/LevelManager.h"
#include "game/player/PlayerController.h"
#include "game/progress/CrossScenesInformation.h"
#include "game/threats/Girl.h"
#include "game/threats/Skinny.h"
#include "game/threats/StrangeGuy.h"
#include "game/threats/Trapper.h"
#include "game/threats/hang.h"
#include "game/threats/trapGoal.h"
#include "tests/support/FreshProgress.h"

namespace {

using content::ThreatObjects;
using Store = game::CrossScenesInformation;

// The progress member is declared before the runtime, so it is set up first and torn down last,
// and the runtime never outlives it.
class GameSceneThreatsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetMuted(true);
    content::RegisterScenes(runtime.Scenes());
  }
  void TearDown() override {
    // The challenge flag is static and would otherwise carry over into the next test.
    Store::isS3Game = false;
    engine::Log::SetMuted(false);
  }
  // A challenge also marks the game as cleared. All the flags are saved before the load so that
  // the scene is built from them. A second call within a test replaces the active scene, so
  // objects must be looked up again afterwards.
  engine::Scene& Load(int nightIndex, bool challenge = false) {
    Store::nightIndex = nightIndex;
    Store::isS3Game = challenge;
    Store::cleared = challenge;
    Store::Save();
    EXPECT_TRUE(runtime.LoadSceneNow("Game"));
    return *runtime.ActiveScene();
  }

  void Run(float seconds) { runtime.RunFor(seconds, 1.0f / 60); }
  // The player put in the main corridor, facing along it, with nothing ahead for a long way.
  engine::SceneObject& PlayerInTheCorridor(engine::Scene& scene) {
    engine::SceneObject& player = *scene.Find("player");
    player.SetPosition({10, 1, 0});
    player.SetEulerAngles({0, 90, 0});
    // The camera's own turn is cleared, so the view follows the body's yaw of 90 degrees.
    player.Find("MainCamera")->SetLocalEulerAngles({0, 0, 0});
    // Twelve frames for the body to settle after being moved.
    Run(0.2f);
    return player;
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
  // The limits come from default-constructed movement settings. A patrol is slower than the player
  // backing away, and a chase lies between 70 % and 100 % of the forward speed: with a forward
  // speed of 10 it would have to be above 7 and below 10, so running gets away, but only slowly.
  EXPECT_LT(ThreatObjects::kPatrolSpeed, game::PlayerController::MovementSettings{}.BackwardSpeed);
  EXPECT_LT(ThreatObjects::kChaseSpeed, game::PlayerController::MovementSettings{}.ForwardSpeed);
  EXPECT_GT(ThreatObjects::kChaseSpeed, game::PlayerController::MovementSettings{}.ForwardSpeed * 0.7f);
  auto& physics = scene.System<engine::PhysicsWorld>();
  // The flag means that a pair of layers is ignored, so false is the pair that does collide.
  EXPECT_FALSE(physics.GetIgnoreLayerCollision(game::GameLayers::kThreat, game::GameLayers::kDefault))
      << "the player's layer";
  for (const int other : {game::GameLayers::kTask, game::GameLayers::kThreat}) {
    EXPECT_TRUE(physics.GetIgnoreLayerCollision(game::GameLayers::kThreat, other)) << "litter and one another";
  }
}

TEST_F(GameSceneThreatsTest, TheTrapAndTheHangedFigureSitBesideTheDirectorAndTheSkinnyStandsFromTheFourthNight) {
  // The night index starts at 0, so 2 is the third night, without the skinny, and 3 the fourth,
  // with it.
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
    EXPECT_EQ(scene.Find("skinny")->ActiveSelf(), night >= 3);
  }
  // Index 4 would bring the skinny in on an ordinary night, so its absence here comes from the
  // challenge.
  engine::Scene& challenge = Load(4, true);
  EXPECT_FALSE(challenge.Find("skinny")->ActiveSelf()) << "the challenge is the pursuers' alone";
  // The pursuers are switched on when the scene runs, not when it loads, so one frame passes
  // before they are looked at.
  runtime.Step(1.0f / 60);
  for (const char* name : {"strangeGuy", "strangeGuy2", "strangeGuy3"}) {
    const engine::SceneObject* guy = challenge.Find(name);
    EXPECT_TRUE(guy->ActiveSelf()) << name;
    EXPECT_TRUE(guy->GetComponent<engine::NavMeshAgent>()->Enabled()) << name;
    EXPECT_TRUE(guy->GetComponent<engine::AudioSource>()->Enabled()) << name;
  }
}

TEST_F(GameSceneThreatsTest, AfterAKillNoThreatActsUntilTheSceneIsLoadedAgain) {
  engine::Scene& scene = Load(3);
  engine::SceneObject& player = PlayerInTheCorridor(scene);
  engine::SceneObject& director = *scene.Find("LevelManager");
  auto& ui = *director.GetComponent<game::GameUI>();
  auto& trapper = *director.GetComponent<game::Trapper>();
  auto& figure = *director.GetComponent<game::hang>();
  auto& guy = *scene.Find("strangeGuy")->GetComponent<game::StrangeGuy>();
  // Switched on by hand so that there is something for the kill to switch off.
  ui.eye->SetActive(true);
  // The kill is set off by passing the player's collider straight to the trigger method, which
  // spares the test a chase.
  guy.OnTriggerEnter(*player.GetComponent<engine::Collider>());
  Run(1);
  ASSERT_TRUE(ui.gameOver->ActiveSelf());
  EXPECT_FALSE(ui.eye->ActiveSelf()) << "the eye goes with the controls";
  const engine::Vec3 fell = player.Position();

  // The trap, forced as the story forces it; the figure, due at once; the girl, out and beside the body.
  trapper.Trap();
  // With no hatred, a due appearance would be the hanged figure; above hatredLimit it would be the
  // girl instead. Setting the timer one past its interval makes the appearance due at once.
  figure.hatred = 0;
  figure.generateTime = figure.generateInterval + 1;
  engine::SceneObject& girlObject = *figure.girl;
  girlObject.SetActive(true);
  girlObject.SetPosition(fell + engine::Vec3(1.5f, -1, 0));
  // Three seconds give each forced threat time to act if it still could.
  Run(3);
  EXPECT_FALSE(trapper.isTrapping);
  EXPECT_LT(glm::distance(player.Position(), fell), 0.05f) << "the body stays where it fell";
  EXPECT_FALSE(figure.hanged->ActiveSelf());
  auto& girl = *girlObject.GetComponent<game::Girl>();
  EXPECT_FALSE(girl.killedPlayer) << "she kills no more";
  EXPECT_FALSE(girl.kill.KillerCamera()->ActiveSelf());
  // Two killer cameras exist by now, and only the first one's may be on, or the view would jump to
  // the girl.
  EXPECT_TRUE(guy.kill.KillerCamera()->ActiveSelf()) << "the first killer's view stays";
  EXPECT_FALSE(ui.eye->ActiveSelf());

  // Nor do captions cover the panel: the chase music plays on, uncaptioned.
  Store::settings.captions = true;
  auto& music = *player.GetComponent<engine::AudioSource>();
  music.caption = "迫ってくる音楽";
  music.Play();
  Run(0.1f);
  for (const char* slot : {"left", "right", "ahead", "behind", "around"}) {
    EXPECT_EQ(scene.Find(std::string("Canvas/captions/") + slot)->GetComponent<engine::Text>()->text, "") << slot;
  }
  // The settings are static as well, so captions are switched off again for the tests that follow.
  Store::settings.captions = false;
}

TEST_F(GameSceneThreatsTest, OnceTheNightIsClearedNoThreatKillsTrapsOrAppearsWhileTheScreenFades) {
  engine::Scene& scene = Load(3);
  engine::SceneObject& director = *scene.Find("LevelManager");
  auto& night = *director.GetComponent<game::LevelManager>();
  auto& ui = *director.GetComponent<game::GameUI>();
  auto& trapper = *director.GetComponent<game::Trapper>();
  auto& figure = *director.GetComponent<game::hang>();
  engine::SceneObject& player = *scene.Find("player");
  // Five tasks done and the goal reached, from inside the school: the clear sequence starts, and the player
  // stands there for 5 s.
  night.taskNumber = game::LevelManager::kTasksPerNight;
  player.SetPosition(night.goal->Object().Position() + engine::Vec3(3, 1, 0));
  Run(0.1f);
  // The count drops from five to -1 when the clear sequence starts. Without this check the rest
  // could pass for the wrong reason, with the night still running.
  ASSERT_EQ(night.taskNumber, -1) << "the clear sequence has begun";
  const engine::Vec3 cleared = player.Position();

  engine::Collider& body = *player.GetComponent<engine::Collider>();
  auto& guy = *scene.Find("strangeGuy")->GetComponent<game::StrangeGuy>();
  // Each threat is set off through its own way in: the pursuer and the girl by a trigger, the
  // skinny by a collision, the trap by a direct call and the figure by its timer.
  guy.OnTriggerEnter(body);
  scene.Find("skinny")->GetComponent<game::Skinny>()->OnCollisionEnter(
      engine::Collision{.collider = &body, .object = &player});
  trapper.Trap();
  figure.generateTime = figure.generateInterval + 1;
  engine::SceneObject& girlObject = *figure.girl;
  girlObject.SetActive(true);
  girlObject.SetPosition(cleared + engine::Vec3(1.5f, -1, 0));
  girlObject.GetComponent<game::Girl>()->OnTriggerEnter(body);
  Run(2);
  EXPECT_FALSE(guy.killedPlayer);
  EXPECT_FALSE(girlObject.GetComponent<game::Girl>()->killedPlayer);
  EXPECT_FALSE(scene.Find("skinny")->GetComponent<game::Skinny>()->killedPlayer);
  EXPECT_FALSE(ui.gameOver->ActiveSelf());
  EXPECT_FALSE(ui.blood->Object().ActiveSelf());
  EXPECT_FALSE(trapper.isTrapping);
  EXPECT_LT(glm::distance(player.Position(), cleared), 0.5f) << "not pulled into the trap field";
  EXPECT_FALSE(figure.hanged->ActiveSelf());
  // With the 0.1 s and 2 s already run, this makes 6.1 s, past the 5 s during which the player
  // stands there, so the result must be showing.
  Run(4);
  EXPECT_TRUE(night.result->Object().ActiveSelf()) << "the clear sequence plays on to its end";
  EXPECT_FALSE(ui.gameOver->ActiveSelf());
}

TEST_F(GameSceneThreatsTest, NoFigureHangsInTheTrapFieldAndAfterTheReleaseTheGirlComesOutOnTheNavigationMesh) {
  engine::Scene& scene = Load(3);
  // The night's other threats kept out of it, so that nothing else catches the player meanwhile.
  for (const char* other : {"strangeGuy", "skinny"}) scene.Find(other)->SetActive(false);
  PlayerInTheCorridor(scene);
  engine::SceneObject& director = *scene.Find("LevelManager");
  auto& trapper = *director.GetComponent<game::Trapper>();
  auto& figure = *director.GetComponent<game::hang>();
  ASSERT_TRUE(figure.hangedEnabled);
  // Looked at long enough: the next appearance lets the girl out.
  figure.hatred = game::hang::hatredLimit + 1;
  trapper.Trap();
  // Set after Trap(), so that nothing Trap() does to it can replace the value.
  trapper.trapPhaseLimit_thisTime = 1;
  Run(1.5f);
  ASSERT_TRUE(trapper.isTrapping);
  // Each way the player may face in the field, some with room ahead for the figure.
  engine::SceneObject& eye = *scene.Find("player/MainCamera");
  int roomy = 0;
  for (const float yaw : {0.0f, 45.0f, 90.0f, 135.0f, 180.0f, 225.0f, 270.0f, 315.0f}) {
    SCOPED_TRACE(yaw);
    eye.SetLocalEulerAngles({0, yaw, 0});
    Run(1.0f / 60);
    engine::RaycastHit hit;
    // Counts the directions with nothing within kClearance. If there were none, the figure would
    // stay away merely for lack of room, and its absence would say nothing about the trap.
    roomy += !engine::Physics::Raycast(scene, eye.Position(), eye.Forward(), hit, game::hang::kClearance);
    // Made due again for each direction. Hatred is still above the limit, so the girl is the one
    // who would come out, and both she and the figure are checked.
    figure.generateTime = figure.generateInterval + 1;
    Run(1);
    EXPECT_FALSE(figure.hanged->ActiveSelf());
    EXPECT_FALSE(figure.girl->ActiveSelf());
  }
  ASSERT_GT(roomy, 0);
  // Ends the trapping, which the next line confirms before the same appearance is made due once
  // more. This time it must succeed, which shows that the field alone was holding it back.
  trapper.SetPlayerInTrap();
  ASSERT_FALSE(trapper.isTrapping);
  Run(0.5f);
  figure.generateTime = figure.generateInterval + 1;
  Run(1);
  ASSERT_TRUE(figure.girl->ActiveSelf());
  // An agent off the mesh could not find a path to the player, so being active is not enough.
  EXPECT_TRUE(figure.girl->GetComponent<engine::NavMeshAgent>()->IsOnNavMesh());
}

TEST_F(GameSceneThreatsTest, APursuersFootstepsPlayFromTheMomentItIsSwitchedOnBeforeAnyChase) {
  struct Case {
    int night;
    bool challenge;
    std::vector<const char*> guys;
  };
  // An ordinary night has one pursuer and the challenge has all three, here even at night index 0.
  const Case cases[] = {
      {1, false, {"strangeGuy"}},
      {3, false, {"strangeGuy"}},
      {0, true, {"strangeGuy", "strangeGuy2", "strangeGuy3"}},
  };
  for (const Case& c : cases) {
    engine::Scene& scene = Load(c.night, c.challenge);
    Run(0.1f);
    for (const char* name : c.guys) {
      SCOPED_TRACE(std::to_string(c.night) + " " + name);
      const engine::SceneObject& guy = *scene.Find(name);
      ASSERT_TRUE(guy.ActiveSelf());
      // Rules out a chase as the reason for the sound, so the steps heard belong to the patrol.
      EXPECT_FALSE(guy.GetComponent<game::StrangeGuy>()->chasing);
      const auto& steps = *guy.GetComponent<engine::AudioSource>();
      EXPECT_TRUE(steps.IsPlaying());
      EXPECT_TRUE(steps.loop);
      EXPECT_EQ(steps.caption, "足音") << "the captions tell them too";
    }
  }
}

}  // namespace
