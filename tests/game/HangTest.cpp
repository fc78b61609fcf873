/*
 * Follows a figure that waits, appears hanging before the player's camera, gathers hatred while it
 * is watched and, past a limit, gives way to a girl who chases and kills. The fixture adds the
 * figure, the girl and the scare picture to the base fixture's player, camera and HUD, and wires
 * them to the component under test. Tests save time by writing generateTime and hatred directly,
 * then step single frames to see what the next update makes of them. Facing matters throughout: an
 * appearance is set up looking ahead, and turning the camera round ends it.
 */
#include "content/hud/HudLabels.h"
#include "engine/anim/Animator.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/progress/GameEvents.h"
#include "game/threats/Girl.h"
#include "game/threats/hang.h"
#include "tests/game/ThreatFixture.h"

namespace {

using game::hang;
using threattest::SceneObject;
using threattest::Vec3;

class HangTest : public threattest::ThreatFixture {
 protected:
  void SetUp() override {
    ThreatFixture::SetUp();
    Load([this](engine::Scene& scene) {
      hanged = &scene.CreateObject("hanged");
      // The figure's own collider hangs below its pivot, as the body does.
      auto& body = hanged->AddComponent<engine::BoxCollider>();
      body.isTrigger = true;
      // With a height of 4 centred 2 below the pivot, the box runs from the pivot down to 4 below
      // it. Hung 3.9 above the eyes, its lower edge therefore ends 0.1 below eye level.
      body.center = {0, -2, 0};
      body.size = {2.8f, 4, 2.8f};
      hanged->AddComponent<engine::AudioSource>().clip = threattest::Clip();
      girlObject = &scene.CreateObject("girl");
      auto& animator = girlObject->AddComponent<engine::Animator>();
      animator.AddState("HumanoidRun");
      animator.AddState("GirlKillPlayer");
      girlObject->AddComponent<engine::NavMeshAgent>().speed = 3;
      girlObject->AddComponent<engine::AudioSource>().clip = threattest::Clip();
      auto& trigger = girlObject->AddComponent<engine::CapsuleCollider>();
      trigger.isTrigger = true;
      // Centred at half its height of 1.4, the capsule stands on the object's pivot, so the girl's
      // position is that of her feet.
      trigger.center = {0, 0.7f, 0};
      trigger.height = 1.4f;
      // Starts off so that the player's camera is the one in use; the kill switches the player's
      // off and the killer's on.
      scene.CreateObject("MainCamera", girlObject).SetActive(false);
      girl = &girlObject->AddComponent<game::Girl>();
      girl->target = player;
      girl->gameUI = hud.ui;
      scare = testsupport::NightHud::Widget(scene, "scare", *hud.canvas).GetComponent<engine::Image>();
      figure = &hud.ui->Object().AddComponent<hang>();
      figure->foundMessage = content::HudLabels::Get("hanged.found");
      figure->playerCamera = eye;
      figure->hanged = hanged;
      figure->girl = girlObject;
      figure->scare = scare;
      figure->girlWarning = threattest::Clip();
      figure->girlWarningCaption = "笑い声";
    });
    // The count is still 0 after these first frames and is enabled only afterwards; the last test
    // relies on that when it expects exactly 0.
    Run(0.05f);
    figure->hangedEnabled = true;
  }

  // Makes the figure appear now and waits until it watches.
  void Appear() {
    // One past the interval, since a count that merely equals it does not yet trigger the
    // appearance. Watching starts half a second after the figure shows, which the 0.6 s limit just
    // covers. The camera must face ahead, or the figure would vanish instead of starting to watch.
    figure->generateTime = figure->generateInterval + 1;
    ASSERT_TRUE(RunUntil([this] { return figure->startHating; }, 0.6f));
    ASSERT_TRUE(hanged->ActiveSelf());
  }
  void LookAway() { eye->SetLocalEulerAngles({0, 180, 0}); }
  void LookAhead() { eye->SetLocalEulerAngles({0, 0, 0}); }

  SceneObject* hanged = nullptr;
  SceneObject* girlObject = nullptr;
  game::Girl* girl = nullptr;
  engine::Image* scare = nullptr;
  hang* figure = nullptr;
};

TEST_F(HangTest, ItHangsThreeAheadAndHighAboveTheEyesAfterItsWaitAndWatchesHalfASecondLater) {
  // The interval can fall anywhere between the two bounds, so the tests read it back and set the
  // count relative to it.
  const float interval = figure->generateInterval;
  EXPECT_GE(interval, hang::minHangedInterval);
  EXPECT_LE(interval, hang::maxHangedInterval);
  figure->generateTime = interval;
  Run(threattest::kFrame);
  EXPECT_FALSE(hanged->ActiveSelf()) << "a count equal to the interval waits one more frame";
  Run(threattest::kFrame);
  ASSERT_TRUE(hanged->ActiveSelf());
  const Vec3 p = eye->Position();
  EXPECT_NEAR(hanged->Position().x, p.x, 1e-3f);
  EXPECT_NEAR(hanged->Position().y, p.y + 3.9f, 1e-3f);
  EXPECT_NEAR(hanged->Position().z, p.z + 3, 1e-3f);
  EXPECT_NEAR(hanged->LocalEulerAngles().y, 270, 1e-3f) << "the camera's yaw less 90";
  EXPECT_FALSE(figure->startHating);
  Run(0.5f);
  EXPECT_TRUE(figure->startHating);
  EXPECT_TRUE(hanged->GetComponent<engine::AudioSource>()->IsPlaying());
}

TEST_F(HangTest, SomethingWithinSixUnitsAheadKeepsItAwayAndTheWaitStartsAgain) {
  Wall(*runtime.ActiveScene(), {0, 1.4f, 5.5f}, {4, 4, 0.2f});
  const float interval = figure->generateInterval;
  figure->generateTime = interval + 1;
  // A blocked attempt costs a whole interval: the count is back at exactly 0 after this frame,
  // with nothing of the frame's time added.
  Run(threattest::kFrame);
  EXPECT_FALSE(hanged->ActiveSelf());
  EXPECT_EQ(figure->generateTime, 0);
  EXPECT_EQ(figure->generateInterval, interval) << "the same interval again";
}

TEST_F(HangTest, HatredAddsUpOverAppearancesAndLookingAwayMakesItVanishWithANewWait) {
  Appear();
  // Hatred grows by one for each second of watching, so three seconds give about 3, and the
  // picture's opacity is the share of the limit reached so far.
  Run(3);
  EXPECT_NEAR(figure->hatred, 3, 0.05f);
  EXPECT_NEAR(scare->color.a, figure->hatred / hang::hatredLimit, 1e-3f);
  EXPECT_TRUE(scare->Object().ActiveSelf());
  LookAway();
  Run(threattest::kFrame);
  EXPECT_FALSE(hanged->ActiveSelf());
  EXPECT_FALSE(figure->startHating);
  Run(1.1f);
  EXPECT_FALSE(scare->Object().ActiveSelf()) << "the picture fades and goes";
  const float before = figure->hatred;
  // Only one frame and 1.1 s have passed since the figure vanished. A count that had gone on
  // through the three seconds of watching would be well over 1.2.
  EXPECT_LT(figure->generateTime, 1.2f) << "the wait counts from the moment it vanished";

  LookAhead();
  Appear();
  // Can be compared exactly because Appear returns on the frame in which watching begins, before
  // any new hatred is added.
  EXPECT_EQ(figure->hatred, before) << "hatred is never lowered";
  // About 3 from the first appearance and 1.9 now make some 4.9, still under the limit; the half
  // second allowed next carries it over.
  Run(1.9f);
  EXPECT_LT(figure->hatred, hang::hatredLimit);
  EXPECT_FALSE(girlObject->ActiveSelf());
  ASSERT_TRUE(RunUntil([&] { return girlObject->ActiveSelf(); }, 0.5f)) << "a little over two more seconds";
  EXPECT_GT(figure->hatred, hang::hatredLimit);
}

TEST_F(HangTest, TheEventsTellWhenItHangsAndWhenItGoesOrTheGirlTakesItsPlace) {
  struct Names : game::GameEvents::Listener {
    void Heard(const engine::Scene&, std::string_view name, game::GameEvents::Fields) override {
      // Copies the name into a string, so the list stays valid whatever becomes of the storage
      // behind the view.
      told.emplace_back(name);
    }
    std::vector<std::string> told;
  } heard;
  runtime.Service<game::GameEvents>().Listen(&heard);
  Appear();
  LookAway();
  Run(threattest::kFrame);
  EXPECT_EQ(heard.told, (std::vector<std::string>{"hangedShown", "hangedVanished"}));
  heard.told.clear();
  LookAhead();
  Appear();
  // Set just over the limit to skip the seconds of watching, so that the next frame releases the
  // girl.
  figure->hatred = hang::hatredLimit + 0.01f;
  Run(threattest::kFrame);
  EXPECT_EQ(heard.told, (std::vector<std::string>{"hangedShown", "hatredReached", "girlReleased"}))
      << "it goes with the girl's coming out, not on its own";
  // The listener is a local of this test while the runtime belongs to the fixture and outlives it,
  // so it must be taken out before it is destroyed.
  runtime.Service<game::GameEvents>().Listen(nullptr);
}

TEST_F(HangTest, PastTheLimitTheGirlComesOutWhereItHungWithTheWarningAtFullVolume) {
  music->volume = 0;  // as a faded chase leaves the player's source
  Appear();
  figure->hatred = hang::hatredLimit + 0.01f;
  LookAway();
  Run(threattest::kFrame);
  ASSERT_TRUE(girlObject->ActiveSelf()) << "even when the player looks away on that frame";
  // The figure is already switched off by now, but an inactive object keeps its position, so it
  // still marks the place where it hung.
  EXPECT_NEAR(girlObject->Position().x, hanged->Position().x, 1e-3f);
  EXPECT_NEAR(girlObject->Position().z, hanged->Position().z, 1e-3f);
  EXPECT_NEAR(girlObject->Position().y, 0, 0.15f) << "on the floor below the figure";
  EXPECT_FALSE(hanged->ActiveSelf());
  EXPECT_TRUE(engine::Log::Contains("怒ったよ"));
  EXPECT_TRUE(Ui().middleText->Object().ActiveSelf());
  EXPECT_EQ(Ui().middleText->text, "恐ろしい何かに見つかってしまった");
  EXPECT_EQ(music->clip, figure->girlWarning);
  EXPECT_EQ(music->caption, "笑い声");
  EXPECT_EQ(music->volume, 1);
  EXPECT_TRUE(music->IsPlaying());
  Run(3.1f);
  EXPECT_FALSE(Ui().middleText->Object().ActiveSelf());
  EXPECT_FALSE(hanged->ActiveSelf()) << "with the girl out the figure never comes back";
}

TEST_F(HangTest, TheGirlRunsAtThePlayerAndKillsOnContact) {
  Appear();
  figure->hatred = hang::hatredLimit + 0.01f;
  Run(threattest::kFrame);
  ASSERT_TRUE(girlObject->ActiveSelf());
  player->SetPosition({0, 0.8f, 0});
  // At speed 3 the girl can cover up to 30 units in the ten seconds allowed, far more than the few
  // between her and the player.
  ASSERT_TRUE(RunUntil([&] { return girl->killedPlayer; }, 10));
  EXPECT_FALSE(eye->ActiveSelf());
  EXPECT_TRUE(girl->kill.KillerCamera()->ActiveSelf());
  EXPECT_EQ(girlObject->GetComponent<engine::Animator>()->CurrentState(), "GirlKillPlayer");
  EXPECT_TRUE(girlObject->GetComponent<engine::AudioSource>()->IsPlaying());
  EXPECT_EQ(girl->navmesh->speed, 0);
  EXPECT_TRUE(Ui().blood->Object().ActiveSelf());
  Run(0.8f);
  EXPECT_TRUE(Shown(Ui().gameOver.Get()));
}

TEST_F(HangTest, SwitchedOffNothingCounts) {
  figure->hangedEnabled = false;
  Run(2);
  EXPECT_EQ(figure->generateTime, 0);
}

}  // namespace
