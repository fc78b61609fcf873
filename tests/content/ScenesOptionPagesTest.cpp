/*
 * Builds the options pages into a small Game scene and works them by simulated drags and taps. The
 * slider acts on the light at once, but the progress store takes the new values when the page is
 * closed, and leaving for the title writes nothing. SetUp loads the scene, opens the options page
 * and steps one frame, so a test starts with the page in place.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "content/ui/OptionPages.h"
#include "content/ui/Palette.h"
#include "content/ui/Widgets.h"
#include "engine/core/Log.h"
#include "engine/render/Light.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/Image.h"
#include "game/hud/GameUI.h"
#include "game/progress/CrossScenesInformation.h"
#include "game/screens/FpsSetting.h"
#include "game/screens/Option.h"
#include "tests/support/FreshProgress.h"
#include "tests/support/NightHud.h"
#include "tests/support/TouchInjector.h"

namespace {

using Store = game::CrossScenesInformation;

// The options pages as the shared builder makes them, over a small HUD, worked only by the finger.
class ScenesOptionPagesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetMuted(true);
    // Runs while LoadSceneNow builds the scene and sets option and light, which are null before
    // that. They point into this scene, so a test that goes on to Title must not use them
    // afterwards.
    runtime.Scenes().Register("Game", [this](engine::Scene& scene) {
      const engine::Scene::BuildScope scope(scene);
      engine::SceneObject& canvas = content::ui::MakeCanvas(scene);
      engine::SceneObject& owner = scene.CreateObject("director");
      // Comes before the counter is wired, because hud.fps is the object the counter shows its
      // figure in.
      const testsupport::NightHud hud = testsupport::BuildNightHud(scene, owner);
      option = &owner.AddComponent<game::Option>();
      auto& counter = owner.AddComponent<game::FpsSetting>();
      counter.fpsCounter = hud.fps;
      light = &scene.CreateObject("light").AddComponent<engine::Light>();
      content::ui::BuildOptionPages(canvas, *option, light, &counter);
    });
    runtime.Scenes().Register("Title", [](engine::Scene&) {});
    runtime.LoadSceneNow("Game");
    option->ShowOptionPage(game::Option::kOptions);
    runtime.Step(1.0f / 60.0f);
  }
  void TearDown() override { engine::Log::SetMuted(false); }

  // False for a missing object as well as for an inactive one, so a mistyped path reads as a
  // hidden page.
  bool Shown(std::string_view path) const {
    const engine::SceneObject* object = runtime.ActiveScene()->Find(path);
    return object && object->ActiveSelf();
  }

  testsupport::FreshProgress progress;
  engine::Runtime runtime;
  testsupport::TouchInjector touch{runtime};
  game::Option* option = nullptr;
  engine::Light* light = nullptr;
};

TEST_F(ScenesOptionPagesTest, DraggingTappingAndClosingWorkTheSettingsAndSaveThem) {
  // Dragging to the right end gives the top value, 3.0. The light and the label with its one
  // decimal must follow before the page is closed.
  ASSERT_TRUE(touch.Drag(*runtime.ActiveScene()->Find("Canvas/option/contrastSlider"), {0.1f, 0.5f}, {1.0f, 0.5f}));
  EXPECT_EQ(light->intensity, 3.0f);
  EXPECT_EQ(option->contrastValue->text, "3.0");
  ASSERT_TRUE(touch.Tap("Canvas/option/showFPS"));
  EXPECT_TRUE(option->showFPS->IsOn());
  // The toggle is already on, but the store keeps its old value until close is tapped below.
  EXPECT_FALSE(Store::showFPS);
  ASSERT_TRUE(touch.Tap("Canvas/option/close"));
  EXPECT_FALSE(Shown("Canvas/option"));
  EXPECT_EQ(Store::contrast, 3.0f);
  EXPECT_TRUE(Store::showFPS);
  // Looks in the saved text itself and not in the store's fields. The search matches a prefix, so
  // 3 and 3.0 would both be found.
  EXPECT_NE(progress.SavedText().find("\"contrast\":3"), std::string::npos) << progress.SavedText();
}

// Compares the two answers by palette colour: yes, which leaves the night, has the danger colour,
// and no has the ordinary one.
TEST_F(ScenesOptionPagesTest, LeavingTheNightIsSetApartFromStaying) {
  const auto face = [this](const char* path) {
    return runtime.ActiveScene()->Find(path)->GetComponent<engine::Image>()->color;
  };
  EXPECT_EQ(face("Canvas/goTotitle/yes"), content::Palette::kDangerButton);
  EXPECT_EQ(face("Canvas/goTotitle/no"), content::Palette::kButton);
}

TEST_F(ScenesOptionPagesTest, TheQualityListAndTheWayBackToTheTitleAnswerTaps) {
  ASSERT_TRUE(touch.Tap("Canvas/option/qualityDropdown"));
  // Entries of the open list are named by index and label, so index 2 is the third choice. The
  // label is read from the dropdown, which keeps the path right if the wording changes.
  ASSERT_TRUE(touch.Tap("Canvas/Dropdown List/Item 2: " + option->qualityDropdown->options[2]));
  EXPECT_TRUE(engine::Log::Contains("switched medium"));
  ASSERT_TRUE(touch.Tap("Canvas/option/toTitle"));
  EXPECT_TRUE(Shown("Canvas/goTotitle"));
  ASSERT_TRUE(touch.Tap("Canvas/goTotitle/no"));
  EXPECT_TRUE(Shown("Canvas/option")) << "no leads back to the options";
  ASSERT_TRUE(touch.Tap("Canvas/option/toTitle"));
  ASSERT_TRUE(touch.Tap("Canvas/goTotitle/yes"));
  EXPECT_EQ(runtime.ActiveScene()->Name(), "Title");
  // Fresh progress begins with no saved text, so empty text here means that neither choosing a
  // quality nor leaving wrote a record.
  EXPECT_TRUE(progress.SavedText().empty()) << "leaving saves nothing";
}

}  // namespace
