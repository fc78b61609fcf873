/*
 * Checks the night HUD's component: hiding and showing the widgets, setting their transparency,
 * and fading them while the player walks. The fixture builds the HUD, adds a scripted input and
 * applies a known transparency of 0.6. Tests call the component directly or hold a walking key,
 * run frames and read the alphas back. The options live in static storage, so SetUp sets them and
 * TearDown puts neutral values back for the tests that follow.
 */
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/runtime/Runtime.h"
#include "game/progress/CrossScenesInformation.h"
#include "tests/support/NightHud.h"
#include "tests/support/ScriptedInput.h"

namespace {

using Store = game::CrossScenesInformation;
constexpr float kFrame = 1.0f / 60.0f;

class GameUITest : public ::testing::Test {
 protected:
  void SetUp() override {
    Store::UIfade = false;
    Store::showFPS = false;
    Store::UItransparency = 0.6f;
    runtime.Scenes().Register("Game", [this](engine::Scene& scene) {
      engine::SceneObject& director = scene.CreateObject("LevelManager");
      hud = testsupport::BuildNightHud(scene, director);
      // The content may leave the controls switched off; waking turns them on.
      hud.joystick->SetActive(false);
      hud.touchfield->SetActive(false);
    });
    runtime.LoadSceneNow("Game");
    runtime.Service<engine::Input>().AddSource(&input);
    // Gives all faded widgets the same starting alpha; the checks against All(0.6f) compare
    // exactly and rely on it.
    ui().ChangeTransparency(Store::UItransparency);
  }
  void TearDown() override {
    Store::UIfade = false;
    Store::showFPS = false;
    Store::UItransparency = 1;
  }
  game::GameUI& ui() { return *hud.ui; }
  void Run(float seconds) { runtime.RunFor(seconds, kFrame); }
  // The key stays in the scripted state until it is erased, so one call covers all the frames that
  // follow.
  void Walk(bool walking) {
    if (walking)
      input.next.keys.insert(engine::KeyCode::W);
    else
      input.next.keys.erase(engine::KeyCode::W);
  }
  // The alphas of the six faded widgets, in their order.
  std::vector<float> FadedAlphas() const {
    std::vector<float> alphas;
    for (const engine::Image* image : hud.fadedImages) alphas.push_back(image->color.a);
    alphas.push_back(hud.taskNumber->color.a);
    return alphas;
  }
  // Six entries: the faded images plus the task number, matching FadedAlphas in length so that the
  // vectors can be compared whole.
  static std::vector<float> All(float a) { return std::vector<float>(6, a); }
  void ExpectAllBelow(float limit) {
    for (const float a : FadedAlphas()) EXPECT_LT(a, limit);
  }

  engine::Runtime runtime;
  testsupport::ScriptedInput input;
  testsupport::NightHud hud;
};

TEST_F(GameUITest, WakingSwitchesTheControlsOnAndFindsTheJoystick) {
  EXPECT_TRUE(hud.joystick->ActiveSelf());
  EXPECT_TRUE(hud.touchfield->ActiveSelf());
  EXPECT_EQ(ui().variableJoystick.Get(), hud.stick);
  EXPECT_FALSE(ui().dynamicUIisMoving);
}

TEST_F(GameUITest, HidingClosesTheMapAndShowingLeavesItClosedWithTheFrameRateAsAskedFor) {
  for (const bool showFPS : {false, true}) {
    SCOPED_TRACE(showFPS ? "frame rate shown" : "frame rate hidden");
    Store::showFPS = showFPS;
    // Opened again on each pass, so that the check sees HideUIs close it and not a map left closed
    // by the pass before.
    hud.map->SetActive(true);
    ui().HideUIs(true);
    for (const engine::SceneObject* hidden : {hud.joystick, &hud.optionButton->Object(), hud.touchfield,
                                              &hud.taskNumber->Object(), &hud.fps->Object(), hud.mapButton, hud.map}) {
      EXPECT_FALSE(hidden->ActiveSelf()) << hidden->Name();
    }
    ui().HideUIs(false);
    // The map is left out because showing must not reopen it, and the frame rate because it
    // follows Store::showFPS.
    for (const engine::SceneObject* shown :
         {hud.joystick, &hud.optionButton->Object(), hud.touchfield, &hud.taskNumber->Object(), hud.mapButton}) {
      EXPECT_TRUE(shown->ActiveSelf()) << shown->Name();
    }
    EXPECT_FALSE(hud.map->ActiveSelf());
    EXPECT_EQ(hud.fps->Object().ActiveSelf(), showFPS);
  }
}

TEST_F(GameUITest, ShowingDoesNotTouchAnOpenMap) {
  hud.map->SetActive(true);
  // Only hiding closes the map. Showing without hiding first must leave an open map alone.
  ui().HideUIs(false);
  EXPECT_TRUE(hud.map->ActiveSelf());
}

TEST_F(GameUITest, TransparencyReachesTheSixFadedWidgetsOnly) {
  const float fpsAlpha = hud.fps->color.a;
  const float fieldAlpha = hud.touchfield->GetComponent<engine::Image>()->color.a;
  ui().ChangeTransparency(0.25f);
  EXPECT_EQ(FadedAlphas(), All(0.25f));
  EXPECT_EQ(hud.fps->color.a, fpsAlpha);
  EXPECT_EQ(hud.touchfield->GetComponent<engine::Image>()->color.a, fieldAlpha);
}

TEST_F(GameUITest, WalkingFadesTheControlsOutAndStoppingBringsThemBackToTheStoredTransparency) {
  Store::UIfade = true;
  const float fpsAlpha = hud.fps->color.a;
  Walk(true);
  // The first fade completes after 0.1 s; the requests repeated until then finish a few frames later.
  Run(0.1f);
  // The flag turns true when a fade out completes, not when it starts.
  EXPECT_TRUE(ui().dynamicUIisMoving);
  ExpectAllBelow(0.05f);
  Run(0.1f);
  EXPECT_EQ(FadedAlphas(), All(0));
  EXPECT_EQ(hud.fps->color.a, fpsAlpha);
  // Fading changes only the alpha. The objects stay active, so invisible controls can still be
  // touched.
  for (const engine::Image* image : hud.fadedImages) EXPECT_TRUE(image->Object().ActiveInHierarchy());
  EXPECT_TRUE(hud.optionButton->HandlesPointer()) << "a faded control still takes taps";

  Walk(false);
  // Fading back takes 0.5 s, slower than the 0.1 s fade out. Requests repeated during it finish
  // later, so the alphas are only near 0.6 at first and reach it exactly after another 0.5 s.
  Run(0.5f);
  EXPECT_FALSE(ui().dynamicUIisMoving);
  for (const float a : FadedAlphas()) EXPECT_GT(a, 0.55f);
  Run(0.5f);
  EXPECT_EQ(FadedAlphas(), All(0.6f));
}

TEST_F(GameUITest, WithTheOptionOffWalkingChangesNothing) {
  Walk(true);
  Run(0.5f);
  EXPECT_FALSE(ui().dynamicUIisMoving);
  EXPECT_EQ(FadedAlphas(), All(0.6f));
}

TEST_F(GameUITest, TheFlagKeepsTheValueOfTheLastFadeToComplete) {
  // The fade back (0.5 s) completes after the later fade out (0.1 s); neither cancels the other.
  ui().Fade(false);
  ui().Fade(true);
  Run(0.2f);
  EXPECT_TRUE(ui().dynamicUIisMoving);
  Run(0.4f);
  EXPECT_FALSE(ui().dynamicUIisMoving);
}

}  // namespace
