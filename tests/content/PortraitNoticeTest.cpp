/*
 * Loads the real scenes into a runtime whose screen size comes from an injected touch source, and
 * checks the notice that covers the game while the screen is taller than wide. A test changes the
 * reported size through Hold, then steps the runtime, and looks the notice up again in whichever
 * scene is active. The first test follows one turn upright and back, counting the taps that reach
 * a title button underneath. The second changes scene while the screen is still upright.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "content/Scenes.h"
#include "content/ui/PortraitNotice.h"
#include "engine/core/Log.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/progress/CrossScenesInformation.h"
#include "tests/support/FreshProgress.h"
#include "tests/support/TouchInjector.h"

namespace {

using content::ui::PortraitNotice;
constexpr float kFrame = 1.0f / 60.0f;

// The real scenes on a phone that the player turns.
class PortraitNoticeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetMuted(true);
    game::CrossScenesInformation::settings.brightnessChecked = true;  // straight to the title's buttons
    content::RegisterScenes(runtime.Scenes());
    runtime.SetService<PortraitNotice>(std::make_unique<PortraitNotice>());
    Hold(false);
  }
  void TearDown() override { engine::Log::SetMuted(false); }

  // Writes only the size that the source will report next, so a test must step the runtime before
  // the notice can answer the turn.
  void Hold(bool upright) {
    touch.Source().next.screenWidth = upright ? 1080 : 2340;
    touch.Source().next.screenHeight = upright ? 2340 : 1080;
  }
  const engine::SceneObject* Notice() const { return runtime.ActiveScene()->Find(PortraitNotice::kObjectName); }
  // An absent notice counts as not showing, the same as one that is present but inactive.
  bool Showing() const { return Notice() && Notice()->ActiveInHierarchy(); }

  testsupport::FreshProgress fresh;
  engine::Runtime runtime;
  testsupport::TouchInjector touch{runtime};
};

TEST_F(PortraitNoticeTest, AnUprightScreenIsCoveredByTheNoticeWhichTakesEveryTouchUntilItIsTurned) {
  ASSERT_TRUE(runtime.LoadSceneNow("Title"));
  runtime.RunFor(4.5f, kFrame);  // the title's opening, after which its buttons take taps
  EXPECT_FALSE(Showing());
  int presses = 0;
  engine::SceneObject* newGame = runtime.ActiveScene()->Find("Canvas/buttons/newGame");
  ASSERT_NE(newGame, nullptr);
  newGame->GetComponent<engine::Button>()->onClick.AddListener([&] { ++presses; });

  Hold(true);
  runtime.Step(kFrame);
  ASSERT_TRUE(Showing());
  const auto* text = Notice()->GetComponentInChildren<engine::Text>();
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->text, "横向きにしてください");
  const engine::SceneObject* phone = Notice()->Find("Phone");
  ASSERT_NE(phone, nullptr);
  EXPECT_TRUE(phone->GetComponent<engine::Image>()->sprite) << "the picture of the phone";
  touch.Tap(*newGame);
  EXPECT_EQ(presses, 0) << "the notice takes the tap";

  // The phone in the picture turns from upright to sideways, over and over.
  float leastTurn = 0, mostTurn = 0;
  for (float t = 0; t < PortraitNotice::kTurnSeconds; t += 0.1f) {
    runtime.Step(0.1f);
    // Folds the angle into -180 to 180, so a phone turned to 270 degrees reads as -90 and the
    // smallest and largest turns can be compared.
    const float turn = std::remainder(phone->LocalEulerAngles().z, 360.0f);
    leastTurn = std::min(leastTurn, turn);
    mostTurn = std::max(mostTurn, turn);
  }
  EXPECT_NEAR(leastTurn, -90, 1) << "a quarter turn clockwise";
  EXPECT_NEAR(mostTurn, 0, 1);

  Hold(false);
  runtime.Step(kFrame);
  EXPECT_FALSE(Showing());
  touch.Tap(*newGame);
  // One press, not two: the tap made under the notice was dropped, not held back until the notice
  // went.
  EXPECT_EQ(presses, 1);
}

TEST_F(PortraitNoticeTest, ASceneLoadedWhileUprightStartsCovered) {
  ASSERT_TRUE(runtime.LoadSceneNow("Title"));
  Hold(true);
  runtime.Step(kFrame);
  runtime.Scenes().LoadScene("NightStart");
  // The requested scene takes over within this step, and the notice must be up by the end of the
  // same frame.
  runtime.Step(kFrame);
  ASSERT_EQ(runtime.ActiveScene()->Name(), "NightStart");
  EXPECT_TRUE(Showing());
}

}  // namespace
