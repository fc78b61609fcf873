/*
 * Runs StrangeGuy pursuers in a loaded scene and checks their patrol, chase, loss of sight, music,
 * kill and speed. A test calls Build first, which loads a scene, fills guys and lets 0.1 seconds
 * pass, so the pursuers have already looked for the player when the first check runs. After that
 * the test moves the player, lets time pass with Run or RunUntil, and reads the pursuers' fields
 * and components. The count of finders and the music flag live in one StrangeGuyChase per scene,
 * so checks on them cover the pursuers together.
 */
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/tween/Tweens.h"
#include "game/player/PlayerController.h"
#include "game/threats/ChasePace.h"
#include "game/threats/StrangeGuy.h"
#include "game/threats/StrangeGuyChase.h"
#include "tests/game/ThreatFixture.h"

namespace {

using game::StrangeGuy;
using threattest::SceneObject;
using threattest::Vec3;

class StrangeGuyTest : public threattest::ThreatFixture {
 protected:
  // Strange guys at the given places, turned to yaw, walking; patrol keys at the hall's far corners.
  void Build(const std::vector<Vec3>& places, float yaw = 0) {
    // Captures by copy, because places is a reference to the caller's temporary list; the copies
    // keep the callback valid however long the scene loader holds it.
    Load([=, this](engine::Scene& scene) {
      SceneObject& keys = scene.CreateObject("nav_keys");
      for (const Vec3 key : {Vec3(-25, 0, -25), Vec3(25, 0, -25)}) scene.CreateObject("key", &keys).SetPosition(key);
      for (const Vec3 place : places) {
        SceneObject& root = scene.CreateObject("strangeGuy");
        root.SetPosition(place);
        root.SetEulerAngles({0, yaw, 0});
        auto& animator = root.AddComponent<engine::Animator>();
        for (const char* state : {"HumanoidWalk", "HumanoidRun", "killPlayer"}) animator.AddState(state);
        root.AddComponent<engine::NavMeshAgent>().speed = 2;
        root.AddComponent<engine::AudioSource>();
        auto& trigger = root.AddComponent<engine::CapsuleCollider>();
        trigger.isTrigger = true;
        // With the centre at 0.95 and a height of 1.9, the capsule reaches from the root's own
        // height, 0, up to 1.9.
        trigger.center = {0, 0.95f, 0};
        trigger.height = 1.9f;
        trigger.radius = 0.4f;
        // The camera starts switched off, so the kill test can tell that the contact switched it
        // on.
        scene.CreateObject("MainCamera", &root).SetActive(false);
        auto& guy = root.AddComponent<StrangeGuy>();
        guy.target = player;
        guy.nav_keys = &keys;
        guy.gameUI = hud.ui;
        guy.killPlayer = threattest::Clip();
        guy.walkSound = threattest::Clip();
        guy.runSound = threattest::Clip();
        guy.chaseBGM = threattest::Clip();
        guy.chaseBGMCaption = "音楽";
        guys.push_back(&guy);
      }
    });
    Run(0.1f);
  }
  // What the scene's strange guys share.
  game::StrangeGuyChase& Chase() { return runtime.ActiveScene()->System<game::StrangeGuyChase>(); }
  std::string State(const StrangeGuy& guy) const { return guy.GetComponent<engine::Animator>()->CurrentState(); }
  bool EyeShown() const { return Shown(Ui().eye.Get()); }
  // Out of every line of sight: far above the hall.
  void Vanish() { player->SetPosition({0, 80, 0}); }

  // Not owned: these point at components of the loaded scene, in the order of the places given to
  // Build. Build only appends, so a test that loads a second scene must clear the list first, or
  // index 0 would still mean a pursuer of the old scene.
  std::vector<StrangeGuy*> guys;
};

TEST_F(StrangeGuyTest, WithThePlayerOutOfSightItPatrolsFromKeyToKey) {
  Build({{0, 0, -8}}, 180);
  Vanish();
  std::vector<Vec3> destinations;
  ASSERT_TRUE(RunUntil(
      [&] {
        const Vec3 d = guys[0]->navmesh->Destination();
        // A destination is recorded only when it lies more than 1 unit from the last one, so small
        // shifts around the same key do not count. Three entries therefore mean that the goal
        // changed twice.
        if (destinations.empty() || glm::distance(destinations.back(), d) > 1) destinations.push_back(d);
        return destinations.size() >= 3;
      },
      90));
  // The two keys stand at x -25 and x 25, so the absolute value accepts either one.
  for (const Vec3 d : destinations) EXPECT_NEAR(std::abs(d.x), 25, 0.5f);
  EXPECT_FALSE(guys[0]->chasing);
  EXPECT_EQ(Chase().s3_foundCount, 0);
}

TEST_F(StrangeGuyTest, SeeingThePlayerInFrontStartsTheChaseAndItFollowsThePlayerBehindItsBack) {
  Build({{0, 0, -12}});
  EXPECT_TRUE(guys[0]->chasing);
  EXPECT_EQ(Chase().s3_foundCount, 1);
  EXPECT_EQ(State(*guys[0]), "HumanoidRun");
  EXPECT_TRUE(EyeShown());
  EXPECT_EQ(guys[0]->chaseAudio->clip, guys[0]->runSound);
  // The player slips round behind it: the line of sight holds, so it re-aims.
  player->SetPosition({6, 0.8f, -20});
  Run(0.2f);
  EXPECT_TRUE(guys[0]->chasing);
  // Only x and z are compared, because the player's position is 0.8 above the floor. The new place
  // is 8 units behind the pursuer's starting point.
  EXPECT_NEAR(guys[0]->navmesh->Destination().x, 6, 0.3f);
  EXPECT_NEAR(guys[0]->navmesh->Destination().z, -20, 0.3f);
}

TEST_F(StrangeGuyTest, OutOfSightItGoesToWhereItLastSawThePlayerThenGivesUp) {
  Build({{0, 0, -12}});
  ASSERT_TRUE(guys[0]->chasing);
  // Copied before Vanish moves the player, since this is the place the pursuer should still walk
  // to.
  const Vec3 lastSeen = player->Position();
  Vanish();
  ASSERT_TRUE(RunUntil([&] { return !guys[0]->chasing; }, 20));
  // The height is set to 0 so that the player's own height does not add to the distance.
  EXPECT_LT(glm::distance(Vec3(lastSeen.x, 0, lastSeen.z), guys[0]->Object().Position()), 1.0f);
  EXPECT_TRUE(engine::Log::Contains("見失った"));
  EXPECT_EQ(Chase().s3_foundCount, 0);
  EXPECT_FALSE(EyeShown());
  EXPECT_EQ(State(*guys[0]), "HumanoidWalk");
  EXPECT_EQ(guys[0]->chaseAudio->clip, guys[0]->walkSound);
}

TEST_F(StrangeGuyTest, TheMusicStartsWhenThePlayerFacesAChasingOneAndFadesOnlyWhenTheLastGivesUp) {
  // Two pursuers in front of the player, the second beyond the music's 20 units.
  Build({{0, 0, 12}, {3, 0, 28}}, 180);
  ASSERT_TRUE(guys[0]->chasing && guys[1]->chasing);
  EXPECT_EQ(Chase().s3_foundCount, 2);
  EXPECT_TRUE(Chase().chasingBGMon);
  EXPECT_TRUE(music->IsPlaying());
  EXPECT_EQ(music->volume, 1);
  EXPECT_EQ(music->caption, "音楽");
  EXPECT_TRUE(engine::Log::Contains("BGM設定"));

  // The first loses the player: the eye and the music stay while the second chases.
  Vanish();
  // Either pursuer may give up first. The wait ends as soon as one does, so the checks below run
  // while the other is still chasing.
  ASSERT_TRUE(RunUntil([&] { return !guys[0]->chasing || !guys[1]->chasing; }, 30));
  EXPECT_EQ(Chase().s3_foundCount, 1);
  EXPECT_TRUE(EyeShown());
  EXPECT_EQ(music->volume, 1);
  ASSERT_TRUE(RunUntil([&] { return !guys[0]->chasing && !guys[1]->chasing; }, 30));
  EXPECT_EQ(Chase().s3_foundCount, 0);
  EXPECT_FALSE(EyeShown());
  EXPECT_TRUE(Chase().chasingBGMon) << "cleared only when the fade completes";
  // The fade must be over within these 1.6 seconds; only then do the flag, the playback and the
  // volume reach their final state.
  Run(1.6f);
  EXPECT_FALSE(Chase().chasingBGMon);
  EXPECT_FALSE(music->IsPlaying());
  EXPECT_EQ(music->volume, 0);
}

TEST_F(StrangeGuyTest, TheSharedChaseGoesWithTheSceneSoTheNextStartsWithNone) {
  Build({{0, 0, 12}, {3, 0, 14}}, 180);
  ASSERT_EQ(Chase().s3_foundCount, 2);
  ASSERT_TRUE(Chase().chasingBGMon);
  // A retry loads the scene again in the middle of the chase.
  guys.clear();
  Build({{0, 0, -40}}, 180);
  // From z -40, turned by 180 degrees, the new pursuer does not see the player, so a count or flag
  // still set here could only come from the earlier scene.
  EXPECT_FALSE(guys[0]->chasing);
  EXPECT_EQ(Chase().s3_foundCount, 0);
  EXPECT_FALSE(Chase().chasingBGMon);
}

TEST_F(StrangeGuyTest, SeenAgainDuringTheFadeTheMusicWaitsForTheFadeThenStartsAtFullVolume) {
  Build({{0, 0, 8}}, 180);
  ASSERT_TRUE(Chase().chasingBGMon);
  // Lost: the fade begins.
  Vanish();
  ASSERT_TRUE(RunUntil([&] { return !guys[0]->chasing; }, 20));
  // Found again at once, in front of the player.
  player->SetPosition(guys[0]->Object().Position() + Vec3(0, 0.8f, -6));
  // The player was put 6 units towards negative z, and a yaw of 180 faces that way, so the pursuer
  // sees the player again straight away.
  guys[0]->Object().SetEulerAngles({0, 180, 0});
  Run(0.3f);
  ASSERT_TRUE(guys[0]->chasing);
  EXPECT_LT(music->volume, 1) << "the fade goes on; the music is not restarted yet";
  // Two waits are needed. The flag stays on during the fade, so waiting for true alone would
  // succeed at once; it has to drop first, which marks the end of the fade, and then rise again.
  ASSERT_TRUE(RunUntil([this] { return !Chase().chasingBGMon; }, 2));
  ASSERT_TRUE(RunUntil([this] { return Chase().chasingBGMon; }, 1));
  EXPECT_EQ(music->volume, 1);
  EXPECT_TRUE(music->IsPlaying());
}

TEST_F(StrangeGuyTest, ContactKillsOnceAndStopsItAndEachContactRepeatsTheKill) {
  Build({{0, 0, 1.0f}});
  ASSERT_TRUE(RunUntil([&] { return guys[0]->killedPlayer; }, 3));
  StrangeGuy& guy = *guys[0];
  EXPECT_FALSE(eye->ActiveSelf());
  EXPECT_TRUE(guy.kill.KillerCamera()->ActiveSelf());
  EXPECT_EQ(State(guy), "killPlayer");
  EXPECT_EQ(guy.navmesh->speed, 0);
  EXPECT_FALSE(guy.navmesh->updateRotation);
  EXPECT_EQ(guy.chaseAudio->clip, guy.killPlayer);
  EXPECT_FALSE(guy.chaseAudio->loop);
  EXPECT_TRUE(Shown(&Ui().blood->Object()));
  EXPECT_FALSE(Shown(Ui().joystick.Get())) << "the controls are hidden";
  // The panel comes later than the kill: still hidden here, it must be up 0.8 seconds on.
  EXPECT_FALSE(Shown(Ui().gameOver.Get()));
  Run(0.8f);
  EXPECT_TRUE(Shown(Ui().gameOver.Get()));
  const Vec3 stopped = guy.Object().Position();
  Run(1);
  EXPECT_LT(glm::distance(stopped, guy.Object().Position()), 0.05f) << "nothing more runs after the kill";
  // A second contact repeats the kill; the panel, already up, stays.
  player->SetPosition({5, 0.8f, 5});
  // A short time apart ends the first contact, so that the return below counts as a new one.
  Run(0.1f);
  player->SetPosition(guy.Object().Position() + Vec3(0, 0.8f, 0));
  Run(0.9f);
  EXPECT_TRUE(Shown(Ui().gameOver.Get()));
}

TEST_F(StrangeGuyTest, ItWalksItsPatrolAndRunsALittleSlowerThanThePlayerCanGoForward) {
  Build({{0, 0, -12}});
  ASSERT_TRUE(guys[0]->chasing);
  auto& controller = player->AddComponent<game::PlayerController>();
  // Disabled, the controller serves just as a source of ForwardSpeed and isWaterWalk, which the
  // loop below sets by hand.
  controller.SetEnabled(false);
  auto& pace = guys[0]->Object().AddComponent<game::ChasePace>();
  pace.walkSpeed = 2;
  pace.runSpeed = 6.5f;
  pace.player = &controller;
  Vanish();
  // Wading, the player makes less of the target speed than on a dry floor: the pursuer keeps a smaller share.
  const struct {
    float playerForward;
    bool wading;
    bool chasing;
    float speed;
  } cases[] = {{8, false, true, 6.4f},    {5, false, true, 4},  {3.5f, true, true, 2.45f},
               {3.5f, false, true, 2.8f}, {8, false, false, 2}, {2, false, false, 1.6f}};
  // The expected speeds are a share of the player's forward speed, 0.8 on a dry floor and 0.7 when
  // wading, held under walkSpeed or runSpeed. Chasing at 8 gives 6.4, just under the 6.5 limit;
  // wading at 3.5 gives 2.45. On patrol 8 would give 6.4 and is cut to 2, while 2 gives 1.6 and
  // stays.
  for (const auto& c : cases) {
    controller.movementSettings.ForwardSpeed = c.playerForward;
    controller.isWaterWalk = c.wading;
    guys[0]->chasing = c.chasing;
    Run(threattest::kFrame);
    EXPECT_NEAR(guys[0]->navmesh->speed, c.speed, 1e-4f)
        << c.playerForward << (c.wading ? " wading" : "") << (c.chasing ? " chasing" : "");
  }
}

}  // namespace
