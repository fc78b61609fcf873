/*
 * Checks the brightness page of the title scene: when it opens, what its slider changes, and how
 * Done and Skip end it. Open builds the scene and wires the slider to the page as the content
 * would, so SetValue travels through OnSlider to the stored contrast, the light and the symbol.
 * The stored settings are static and outlive a scene load, which lets a second Open stand for a
 * later start.
 */
#include <gtest/gtest.h>

#include "engine/render/Light.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/progress/CrossScenesInformation.h"
#include "game/screens/BrightnessCheck.h"
#include "tests/support/FreshProgress.h"

namespace {

using Store = game::CrossScenesInformation;

class BrightnessCheckTest : public ::testing::Test {
 protected:
  // Each call loads a new title scene and points check at its new component, so a pointer taken
  // before a second call must not be used after it.
  void Open(bool firstStart) {
    runtime.Scenes().Register("Title", [this, firstStart](engine::Scene& scene) {
      check = &scene.CreateObject("Title").AddComponent<game::BrightnessCheck>();
      check->atFirstStart = firstStart;
      check->page = &scene.CreateObject("brightnessCheck");
      check->slider = &scene.CreateObject("slider", check->page.Get()).AddComponent<engine::Slider>();
      check->slider->onValueChanged.AddListener([this](float) { check->OnSlider(); });
      check->symbol = &scene.CreateObject("symbol", check->page.Get()).AddComponent<engine::Text>();
      check->playersLight = &scene.CreateObject("light").AddComponent<engine::Light>();
    });
    runtime.LoadSceneNow("Title");
  }
  bool Shown() const { return check->page->ActiveSelf(); }

  // Declared before the runtime, so it is constructed first and destroyed last, and outlives every
  // scene object.
  testsupport::FreshProgress progress;
  engine::Runtime runtime;
  game::BrightnessCheck* check = nullptr;
};

TEST_F(BrightnessCheckTest, TheFirstStartOpensItAndItsSliderSetsTheOptionsBrightness) {
  Store::InitGame();
  Open(true);
  ASSERT_TRUE(Shown());
  check->slider->SetValue(1);
  EXPECT_EQ(Store::contrast, 3.0f);
  EXPECT_EQ(check->playersLight->intensity, 3.0f);
  EXPECT_NEAR(check->symbol->color.r, game::BrightnessCheck::SymbolGrey(3), 1e-6f);
  check->Done();
  EXPECT_FALSE(Shown());
  EXPECT_TRUE(Store::settings.brightnessChecked);
  // Reads the preferences back instead of the static settings, which shows that Done saved the
  // flag as well as setting it.
  EXPECT_TRUE(game::PlayerSettings::Read(progress.Preferences().GetString(Store::settingsName)).brightnessChecked);
  EXPECT_NE(progress.SavedText().find("\"contrast\":3"), std::string::npos) << "kept as the options keep it";
}

TEST_F(BrightnessCheckTest, SkippingKeepsTheBrightnessAndALaterStartDoesNotAskAgain) {
  Store::InitGame();
  Store::contrast = 1.5f;
  Open(true);
  // Moves the brightness away from 1.5 first, so that Skip has something to undo; the slider's top
  // end stands for 3.
  check->slider->SetValue(1);
  check->Skip();
  EXPECT_EQ(Store::contrast, 1.5f);
  EXPECT_EQ(check->playersLight->intensity, 1.5f);
  EXPECT_TRUE(Store::settings.brightnessChecked);
  Open(true);
  EXPECT_FALSE(Shown()) << "once done or skipped, only the options open it";
  check->Open();
  EXPECT_TRUE(Shown());
}

}  // namespace
