/*
 * Checks a trap from its start to the player's release. The fixture adds to the shared hall a
 * field, a goal object and the trap script, which sits on the overlay's object and is given the
 * player and the light. Trapping moves the player to the field; each contact with the goal goes
 * through the goal's script to the trap, which starts another run or, after the last, restores
 * place, view and light. One test drives the timer that springs traps by itself.
 */
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/render/Light.h"
#include "game/threats/Trapper.h"
#include "game/threats/trapGoal.h"
#include "tests/game/ThreatFixture.h"

namespace {

using game::Trapper;
using threattest::SceneObject;
using threattest::Vec3;

// The field lies far outside the hall, which ends at 30, so a move there cannot be mistaken for
// standing in the hall.
constexpr Vec3 kFieldStart{200, 40, 0};
constexpr Vec3 kBefore{3, 0.8f, 4};

class TrapperTest : public threattest::ThreatFixture {
 protected:
  void SetUp() override {
    ThreatFixture::SetUp();
    Load([this](engine::Scene& scene) {
      light = &eye->AddComponent<engine::Light>();
      light->intensity = 2.5f;
      SceneObject& field = scene.CreateObject("trapfield");
      field.SetPosition(kFieldStart);
      SceneObject& goalObject = scene.CreateObject("trapGoal");
      goalObject.SetPosition(kFieldStart + Vec3(10, 0, 0));
      goalObject.AddComponent<engine::BoxCollider>().size = {1, 2, 1};
      trapper = &hud.ui->Object().AddComponent<Trapper>();
      trapper->player = player;
      trapper->trapfield = &field;
      trapper->playerLight = light;
      goal = &goalObject.AddComponent<game::trapGoal>();
      goal->trapScript = trapper;
    });
    // Place and view differ from the fixture's defaults, and 10° and 30° are no quarter turns, so
    // a later match proves they were restored.
    player->SetPosition(kBefore);
    eye->SetLocalEulerAngles({10, 30, 0});
    Ui().map->SetActive(true);
    Run(0.05f);
  }

  // The trap with its number of runs fixed, through its flicker.
  void Spring(int runs) {
    // The limit is overwritten after the call because Trap() draws its own, from 1 to 4.
    trapper->Trap();
    trapper->trapPhaseLimit_thisTime = runs;
    Run(1.5f);
  }
  // Calls the handler directly with an empty collision, so no physics contact or frame is needed.
  void TouchGoal() { goal->OnCollisionEnter({}); }
  Vec3 Facing() const { return eye->LocalEulerAngles(); }

  engine::Light* light = nullptr;
  Trapper* trapper = nullptr;
  game::trapGoal* goal = nullptr;
};

TEST_F(TrapperTest, ATrapDimsTheLightClosesTheMapAndPutsThePlayerAtTheFieldsStartFacingOneOfFourWays) {
  trapper->Trap();
  EXPECT_TRUE(trapper->isTrapping);
  EXPECT_GE(trapper->trapPhaseLimit_thisTime, 1);
  EXPECT_LE(trapper->trapPhaseLimit_thisTime, 4);
  EXPECT_FALSE(Shown(Ui().map.Get()));
  EXPECT_FALSE(Shown(Ui().mapButton.Get()));
  EXPECT_TRUE(Shown(Ui().eye.Get()));
  Run(0.1f);
  EXPECT_FALSE(light->Object().ActiveSelf()) << "the flicker";
  Run(0.2f);
  EXPECT_TRUE(light->Object().ActiveSelf());
  Run(1.2f);
  EXPECT_EQ(light->intensity, 0);
  EXPECT_EQ(trapper->currentPhase, 1);
  EXPECT_EQ(player->Position(), kFieldStart + Vec3(0, 1, 0));
  const Vec3 facing = Facing();
  EXPECT_EQ(facing.x, 0);
  // Adding 360 brings a negative yaw into the positive range: -90 becomes 270, whose remainder by
  // 90 is 0.
  EXPECT_NEAR(std::fmod(facing.y + 360.0f, 90.0f), 0, 1e-3f);
}

TEST_F(TrapperTest, EachGoalContactStartsAnotherRunAndTheLastReleasesThePlayerAsTheTrapFoundThem) {
  for (const int runs : {1, 4}) {
    SCOPED_TRACE(runs);
    player->SetPosition(kBefore);
    eye->SetLocalEulerAngles({10, 30, 0});
    light->intensity = 2.5f;
    Spring(runs);
    // With 4 runs, three contacts start runs 2 to 4 and the contact after the loop releases; with
    // 1 run the loop is skipped and the first contact releases.
    for (int run = 1; run < runs; ++run) {
      // Moved 9 units along, still short of the goal's box, so that the return to the start shows.
      player->SetPosition(kFieldStart + Vec3(9, 1, 0));
      TouchGoal();
      EXPECT_EQ(trapper->currentPhase, run + 1);
      EXPECT_EQ(player->Position(), kFieldStart + Vec3(0, 1, 0)) << "back at the start";
      EXPECT_TRUE(trapper->isTrapping);
    }
    TouchGoal();
    EXPECT_FALSE(trapper->isTrapping);
    EXPECT_EQ(player->Position(), kBefore);
    EXPECT_FALSE(Shown(Ui().eye.Get()));
    EXPECT_TRUE(Shown(Ui().mapButton.Get()));
    EXPECT_FALSE(Shown(Ui().map.Get())) << "the map stays closed until opened";
    EXPECT_EQ(trapper->trapGenerateTime, 0);
    EXPECT_GE(trapper->trapInterval, Trapper::minTrapInterval);
    EXPECT_LE(trapper->trapInterval, Trapper::maxTrapInterval);
    Run(0.5f);
    EXPECT_NEAR(Facing().x, 10, 1e-3f);
    EXPECT_NEAR(Facing().y, 30, 1e-3f);
    EXPECT_EQ(light->intensity, 2.5f);
    EXPECT_TRUE(light->Object().ActiveSelf()) << "the release's flicker ends with the light on";
  }
}

TEST_F(TrapperTest, TheTimerTrapsOnlyPastItsIntervalAndPausesWhileTrapsAreOff) {
  trapper->trapInterval = 1;
  trapper->trapGenerateTime = 0;
  Run(2);
  EXPECT_FALSE(trapper->isTrapping) << "switched off: nothing counts";
  EXPECT_EQ(trapper->trapGenerateTime, 0);
  trapper->trapEnabled = true;
  // One frame brings the count to exactly 1, which must not trap; the next takes it past the
  // interval.
  trapper->trapGenerateTime = 1 - threattest::kFrame;
  Run(threattest::kFrame);
  EXPECT_FALSE(trapper->isTrapping) << "a count equal to the interval does not trap";
  Run(threattest::kFrame);
  EXPECT_TRUE(trapper->isTrapping);
  const float held = trapper->trapGenerateTime;
  Run(1);
  EXPECT_EQ(trapper->trapGenerateTime, held) << "the count rests during a trap";
}

}  // namespace
