/*
 * Lets the player run into a standing threat and checks the kill that follows: the view passes
 * from the player's eye to the threat's own camera, the animation and the voice start, the blood
 * shows, and the game-over screen comes a little later. SetUp builds the threat on top of the
 * shared threat fixture and hands it the player and the HUD.
 */
#include "engine/anim/Animator.h"
#include "engine/physics/Rigidbody.h"
#include "game/threats/Skinny.h"
#include "tests/game/ThreatFixture.h"

namespace {

using threattest::SceneObject;
using threattest::Vec3;

class SkinnyTest : public threattest::ThreatFixture {
 protected:
  void SetUp() override {
    ThreatFixture::SetUp();
    walkingPlayer = true;
    Load([this](engine::Scene& scene) {
      SceneObject& root = scene.CreateObject("skinny");
      root.SetPosition({0, 0, 3});
      root.AddComponent<engine::Animator>().AddState("SkinnyKillPlayer");
      root.AddComponent<engine::AudioSource>();
      auto& body = root.AddComponent<engine::CapsuleCollider>();
      body.center = {0, 1.3f, 0};
      body.height = 2.6f;
      body.radius = 0.35f;
      // Inactive at first, so finding it active later shows that the kill switched the view.
      scene.CreateObject("MainCamera", &root).SetActive(false);
      skinny = &root.AddComponent<game::Skinny>();
      skinny->player = player;
      skinny->gameUI = hud.ui;
      skinny->killVoice = threattest::Clip();
    });
    Run(0.2f);
  }
  // Pushed forward every frame, as the controller does, until the blood shows.
  void WalkInto() {
    // Stops at the first frame with blood, so the checks see the moment of the kill. The limit of
    // 90 frames ends the loop if no kill comes.
    for (int frame = 0; frame < 90 && !Shown(&Ui().blood->Object()); ++frame) {
      // Set again before each frame, so contact with the threat's collider cannot bring the player
      // to a lasting stop.
      player->GetComponent<engine::Rigidbody>()->SetVelocity({0, 0, 4});
      Run(threattest::kFrame);
    }
  }

  game::Skinny* skinny = nullptr;
};

TEST_F(SkinnyTest, RunningIntoItKillsThroughItsOwnCamera) {
  // A second without moving, to show that being near does not kill; contact does.
  Run(1);
  EXPECT_FALSE(Shown(&Ui().blood->Object())) << "standing near it is safe";
  WalkInto();
  EXPECT_FALSE(eye->ActiveSelf());
  EXPECT_TRUE(skinny->Object().Find("MainCamera")->ActiveSelf());
  EXPECT_EQ(skinny->animator->CurrentState(), "SkinnyKillPlayer");
  auto* voice = skinny->GetComponent<engine::AudioSource>();
  EXPECT_EQ(voice->clip, skinny->killVoice);
  EXPECT_FALSE(voice->loop);
  EXPECT_TRUE(voice->IsPlaying());
  EXPECT_TRUE(Shown(&Ui().blood->Object()));
  EXPECT_FALSE(Shown(Ui().gameOver.Get()));
  // Game over was still hidden when the blood appeared and must follow within 0.8 s.
  EXPECT_TRUE(RunUntil([this] { return Shown(Ui().gameOver.Get()); }, 0.8f));
}

}  // namespace
