/*
 * Exercises the options pages of a game scene together with the settings they store and the
 * frame-rate counter. A test puts any special values into the static store first and then calls
 * Open, which runs the registered builder and fills the fixture's pointers. It then moves controls
 * or switches pages and compares three places: the live scene, the values in the store and the
 * saved text. Slider moves reach the scene through listeners at once, while the store is expected
 * to change when the pages close. Time-dependent behaviour is checked by running the runtime for
 * chosen spans of simulated time.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/render/Light.h"
#include "engine/render/QualitySettings.h"
#include "engine/runtime/Runtime.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/hud/GameUI.h"
#include "game/progress/CrossScenesInformation.h"
#include "game/screens/FpsSetting.h"
#include "game/screens/Option.h"
#include "tests/support/FreshProgress.h"

namespace {

using engine::Log;
using Store = game::CrossScenesInformation;
constexpr float kFrame = 1.0f / 60.0f;

// A game scene cut down to what the options touch: the HUD's controls and frame-rate text on the
// director's object "ui" (GameUI, Option and FpsSetting side by side), the two pages with their controls
// wired as the content wires them, and the player's camera with its light.
class OptionTest : public ::testing::Test {
 protected:
  // Registers builders without loading a scene, so a test can still change the store before Open.
  // "Title" stays empty because the tests look at nothing but its name.
  void SetUp() override {
    Log::SetMuted(true);
    Log::ClearRecent();
    runtime.Scenes().Register("Game", [this](engine::Scene& scene) { Build(scene); });
    runtime.Scenes().Register("Title", [](engine::Scene&) {});
  }
  // Muting is a static switch on Log, so it is undone here to keep it from reaching later tests in
  // the same process.
  void TearDown() override { Log::SetMuted(false); }

  // Runs again on each load of "Game" and overwrites the fixture's pointers, which therefore refer
  // to the scene loaded last.
  void Build(engine::Scene& scene) {
    auto object = [&scene](const char* name, engine::SceneObject* parent = nullptr) -> engine::SceneObject& {
      return scene.CreateObject(name, parent);
    };
    engine::SceneObject& owner = object("ui");
    hud = &owner.AddComponent<game::GameUI>();
    hud->joystick = &object("joystick");
    // The picture sits on a child of the joystick. Its alpha is what the opacity tests read.
    stickImage = &object("Background", hud->joystick.Get()).AddComponent<engine::Image>();
    hud->touchfield = &object("touchfield");
    hud->optionButton = &object("optionButton").AddComponent<engine::Button>();
    hud->optionButton->Object().AddComponent<engine::Image>();
    hud->taskNumber = &object("taskNumber").AddComponent<engine::Text>();
    hud->fps = &object("fps").AddComponent<engine::Text>();
    hud->mapButton = &object("mapButton");
    hud->map = &object("map");
    hud->blood = &object("blood").AddComponent<engine::Image>();
    hud->gameOver = &object("gameOver");
    hud->eye = &object("eye");
    hud->middleText = &object("middleText").AddComponent<engine::Text>();

    option = &owner.AddComponent<game::Option>();
    counter = &owner.AddComponent<game::FpsSetting>();
    // The counter and the HUD share one text, so the tests read the counter's output through
    // hud->fps.
    counter->fpsCounter = hud->fps;
    counter->targetFPS = 30;
    option->fps = counter;
    option->option = &object("option");
    option->goTotitle = &object("goTotitle");
    // Takes the option's handles by reference and fills them in. The listener drops the value it
    // is given and calls UpdateOption, so one method serves all three sliders. It looks up the
    // option when it fires, not when it is added.
    auto slider = [&](const char* name, engine::Handle<engine::Slider>& control, engine::Handle<engine::Text>& value) {
      control = &object(name, option->option.Get()).AddComponent<engine::Slider>();
      control->onValueChanged.AddListener([this](float) { option->UpdateOption(); });
      value = &object((std::string(name) + "Value").c_str(), option->option.Get()).AddComponent<engine::Text>();
    };
    slider("contrastSlider", option->contrastSlider, option->contrastValue);
    slider("sensiSlider", option->sensiSlider, option->sensiValue);
    slider("transparencySlider", option->transparencySlider, option->transparencyValue);
    // Unlike the sliders, the two toggles get no listener, so flipping one changes nothing until
    // the page is closed.
    option->showFPS = &object("showFPS", option->option.Get()).AddComponent<engine::Toggle>();
    option->UIfade = &object("UIfade", option->option.Get()).AddComponent<engine::Toggle>();
    option->qualityDropdown = &object("quality", option->option.Get()).AddComponent<engine::Dropdown>();
    // The order matters, since the position is the index that picks the level: 0 gives level 5, 1
    // gives 3, 2 gives 2 and 3 gives 0.
    option->qualityDropdown->options = {"ultra", "high", "medium", "low"};
    option->qualityDropdown->onValueChanged.AddListener([this](int) { option->ChangeQuality(); });
    auto& click = object("optionClick").AddComponent<engine::AudioSource>();
    auto clip = std::make_shared<engine::AudioClip>();
    // A clip of silence with real length, so the source can be asked whether it is playing.
    clip->samples.assign(22050, 0.0f);
    click.clip = clip;
    option->optionClick = &click;

    // The camera starts tilted, because a reset tested on a camera already at zero would pass
    // without doing anything.
    engine::SceneObject& camera = object("MainCamera", &object("player"));
    camera.SetLocalEulerAngles({20, 35, 0});
    option->playersLight = &camera.AddComponent<engine::Light>();
  }

  void Open() { runtime.LoadSceneNow("Game"); }
  void Run(float seconds, float frame = kFrame) { runtime.RunFor(seconds, frame); }
  // The path must name an object in the active scene, as the result of Find is used without a null
  // check.
  bool Shown(const char* path) const { return runtime.ActiveScene()->Find(path)->ActiveSelf(); }
  std::vector<std::string> Labels() const {
    return {option->contrastValue->text, option->sensiValue->text, option->transparencyValue->text};
  }

  // Declared before the runtime, so it is constructed first and destroyed last.
  testsupport::FreshProgress progress;
  engine::Runtime runtime;
  // Null until Open has run the builder.
  game::GameUI* hud = nullptr;
  game::Option* option = nullptr;
  game::FpsSetting* counter = nullptr;
  engine::Image* stickImage = nullptr;
};

// The pairs lie on contrast = 1 + 2 * slider and sensi = 20 * slider, so 0.25 gives 1.5 and 5.
// Both directions have to agree, or a stored setting would reopen with its slider in another
// place.
TEST_F(OptionTest, TheMappingsBetweenSlidersAndStoredValuesGoBothWays) {
  struct Case {
    float slider, contrast, sensi;
  };
  for (const Case c : {Case{0, 1, 0}, Case{0.5f, 2, 10}, Case{1, 3, 20}, Case{0.25f, 1.5f, 5}}) {
    SCOPED_TRACE(c.slider);
    EXPECT_FLOAT_EQ(game::Option::ContrastFromSlider(c.slider), c.contrast);
    EXPECT_FLOAT_EQ(game::Option::SliderFromContrast(c.contrast), c.slider);
    EXPECT_FLOAT_EQ(game::Option::SensiFromSlider(c.slider), c.sensi);
    EXPECT_FLOAT_EQ(game::Option::SliderFromSensi(c.sensi), c.slider);
  }
}

TEST_F(OptionTest, TheStoredDefaultsSetTheSlidersTheLabelsAndTheLight) {
  Open();
  // The stored contrast 1 becomes (1 - 1) / 2 = 0 and the stored sensi 10 becomes 10 / 20 = 0.5,
  // while the opacity is used as it is.
  EXPECT_EQ(option->contrastSlider->Value(), 0.0f);
  EXPECT_EQ(option->sensiSlider->Value(), 0.5f);
  EXPECT_EQ(option->transparencySlider->Value(), 1.0f);
  EXPECT_EQ(Labels(), (std::vector<std::string>{"1.0", "10.0", "1.0"}));
  EXPECT_EQ(option->playersLight->intensity, 1.0f);
  EXPECT_FALSE(Shown("option"));
  EXPECT_FALSE(Shown("goTotitle"));
  EXPECT_TRUE(Shown("joystick"));
  EXPECT_FALSE(Shown("fps")) << "the counter is off";
  // The target rate comes from the counter's targetFPS of 30 and is set even though the counter
  // itself is not shown.
  EXPECT_EQ(runtime.Service<engine::QualitySettings>().TargetFrameRate(), 30);
}

TEST_F(OptionTest, StoredSettingsOpenTheControlsWhereTheyWereLeft) {
  Store::contrast = 2.2f;
  Store::sensi = 4;
  Store::UItransparency = 0.4f;
  Store::showFPS = true;
  Store::UIfade = true;
  Open();
  // (2.2 - 1) / 2 = 0.6 and 4 / 20 = 0.2. The results are compared with a float tolerance because
  // the division need not come out exact.
  EXPECT_FLOAT_EQ(option->contrastSlider->Value(), 0.6f);
  EXPECT_FLOAT_EQ(option->sensiSlider->Value(), 0.2f);
  EXPECT_FLOAT_EQ(option->transparencySlider->Value(), 0.4f);
  EXPECT_TRUE(option->showFPS->IsOn());
  EXPECT_TRUE(option->UIfade->IsOn());
  EXPECT_EQ(Labels(), (std::vector<std::string>{"2.2", "4.0", "0.4"}));
  EXPECT_FLOAT_EQ(option->playersLight->intensity, 2.2f);
  // The stored opacity has to reach the HUD on opening, before any slider has been touched.
  EXPECT_FLOAT_EQ(stickImage->color.a, 0.4f);
  EXPECT_TRUE(Shown("fps"));
}

TEST_F(OptionTest, BrightnessAndOpacityApplyWhileTheSlidersMoveButNothingIsStoredUntilThePagesClose) {
  Open();
  // Taken after Open, so that anything written while opening is not mistaken for a save made by
  // the page.
  const std::string saved = progress.SavedText();
  option->ShowOptionPage(game::Option::kOptions);
  EXPECT_TRUE(Shown("option"));
  EXPECT_FALSE(Shown("joystick")) << "the controls hide while a page is open";
  EXPECT_TRUE(option->optionClick->IsPlaying());

  option->contrastSlider->SetValue(1);
  // The listener works inside SetValue, so the light and the label are right without running a
  // frame: 1 + 2 * 1 = 3.
  EXPECT_EQ(option->playersLight->intensity, 3.0f);
  EXPECT_EQ(option->contrastValue->text, "3.0");
  option->sensiSlider->SetValue(0.9f);
  EXPECT_EQ(option->sensiValue->text, "18.0");
  option->transparencySlider->SetValue(0.3f);
  EXPECT_FLOAT_EQ(stickImage->color.a, 0.3f);
  EXPECT_FLOAT_EQ(hud->taskNumber->color.a, 0.3f);
  option->showFPS->SetIsOn(true);
  option->UIfade->SetIsOn(true);
  // The store still holds its defaults although the controls now stand for 3, 18 and 0.3.
  EXPECT_EQ(Store::contrast, 1.0f);
  EXPECT_EQ(Store::sensi, 10.0f);
  EXPECT_EQ(Store::UItransparency, 1.0f);
  EXPECT_FALSE(Store::showFPS);
  EXPECT_EQ(progress.SavedText(), saved);

  // Opening the page started this sound. Without the stop, the check after closing could see that
  // first click still playing.
  option->optionClick->Stop();
  option->ShowOptionPage(game::Option::kClosed);
  EXPECT_FALSE(option->optionClick->IsPlaying()) << "closing makes no sound";
  EXPECT_FALSE(Shown("option"));
  EXPECT_TRUE(Shown("joystick"));
  // Closing is the moment when the controls are copied into the store and the record is saved.
  EXPECT_EQ(Store::contrast, 3.0f);
  EXPECT_FLOAT_EQ(Store::sensi, 18.0f);
  EXPECT_FLOAT_EQ(Store::UItransparency, 0.3f);
  EXPECT_TRUE(Store::showFPS);
  EXPECT_TRUE(Store::UIfade);
  EXPECT_TRUE(Shown("fps"));
  EXPECT_NE(progress.SavedText(), saved);
  EXPECT_NE(progress.SavedText().find("\"showFPS\":true"), std::string::npos);
}

TEST_F(OptionTest, LeavingForTheTitleSavesNothing) {
  Open();
  const std::string saved = progress.SavedText();
  option->ShowOptionPage(game::Option::kOptions);
  option->contrastSlider->SetValue(0.8f);
  option->UIfade->SetIsOn(true);
  // This page replaces the options without counting as a close, so the contrast of 2.6 set by the
  // slider (1 + 2 * 0.8) never gets to the store.
  option->ShowOptionPage(game::Option::kBackToTitle);
  EXPECT_FALSE(Shown("option"));
  EXPECT_TRUE(Shown("goTotitle"));
  option->BackToTitle();
  // Gives the scene change a frame to take effect. The fixture's pointers belong to the scene
  // being left, so the checks below use the runtime and the store instead.
  runtime.Step(kFrame);
  EXPECT_EQ(runtime.ActiveScene()->Name(), "Title");
  EXPECT_EQ(Store::contrast, 1.0f);
  EXPECT_FALSE(Store::UIfade);
  EXPECT_EQ(progress.SavedText(), saved);
}

TEST_F(OptionTest, EachQualityEntrySetsItsLevelAndLogsItsIndexAndName) {
  struct Case {
    int index, level;
    const char* message;
  };
  Open();
  // A marker value: it must still be there after all four picks, which shows that a pick does not
  // write to this field.
  Store::graphicSetting = "Ultra";
  auto& quality = runtime.Service<engine::QualitySettings>();
  // Each index differs from the one before it, so every step in the list is a real change. Levels
  // 1 and 4 have no entry of their own.
  for (const Case c : {Case{2, 2, "switched medium"}, Case{3, 0, "switched low"}, Case{1, 3, "switched high"},
                       Case{0, 5, "switched ultra"}}) {
    SCOPED_TRACE(c.index);
    Log::ClearRecent();
    option->qualityDropdown->SetValue(c.index);
    EXPECT_EQ(quality.Level(), c.level);
    // The whole log is compared, index first and message second, so it must be cleared in each
    // round and an extra line would fail.
    EXPECT_EQ(Log::Recent(), (std::vector<std::string>{std::to_string(c.index), c.message}));
  }
  EXPECT_EQ(Store::graphicSetting, "Ultra");
  // The valid indices are 0 to 3, and the first value beyond either end gives -1.
  EXPECT_EQ(engine::QualitySettings::ChoiceLevel(4), -1);
  EXPECT_EQ(engine::QualitySettings::ChoiceLevel(-1), -1);
}

TEST_F(OptionTest, TheDropdownShowsTheLevelInEffectAndAPickLastsInTheSettingsBesideTheRecord) {
  // The machine started lower than the dropdown's first entry, as on software GL.
  runtime.Service<engine::QualitySettings>().SetLevel(2);
  // Puts a record in place before the scene opens, to compare with after the pick.
  Store::Save();
  const std::string record = progress.SavedText();
  Open();
  EXPECT_EQ(option->qualityDropdown->Value(), 2) << "medium is in effect";

  option->qualityDropdown->Choose(0);
  EXPECT_EQ(runtime.Service<engine::QualitySettings>().Level(), 5);
  // What is kept is the level, 5, and not the dropdown index 0 that was picked.
  EXPECT_EQ(Store::settings.quality, 5);
  // Parsing the stored text again shows that the pick was written out and not merely changed in
  // memory.
  EXPECT_EQ(game::PlayerSettings::Read(progress.Preferences().GetString(Store::settingsName)).quality, 5);
  EXPECT_EQ(progress.SavedText(), record) << "the saved record keeps its text";
}

TEST_F(OptionTest, ThePlayersFrameCapHoldsUnderTheScenesTargetRate) {
  Open();
  struct Case {
    int target, cap, rate;
  };
  // The lower of the two numbers wins: 60 under a cap of 30 gives 30, and a cap of 60 does not
  // lift a target of 30.
  for (const Case c : {Case{60, 30, 30}, Case{60, 60, 60}, Case{30, 60, 30}}) {
    Store::settings.frameCap = c.cap;
    counter->targetFPS = c.target;
    // Called by hand because Start is where the target and the cap are turned into a rate.
    counter->Start();
    EXPECT_EQ(runtime.Service<engine::QualitySettings>().TargetFrameRate(), c.rate) << c.target << " " << c.cap;
  }
}

// Levels 1 and 4 fall between entries and take the lower one: 1 shows "low" (level 0) and 4 shows
// "high" (level 3). The function is static, so no scene is needed.
TEST(OptionQualityTest, EveryLevelShowsItsOwnEntryOrTheNearestBelow) {
  const int expected[] = {3, 3, 2, 1, 1, 0};  // levels 0 to 5
  for (int level = 0; level < 6; ++level)
    EXPECT_EQ(engine::QualitySettings::ChoiceIndex(level), expected[level]) << level;
}

TEST_F(OptionTest, ResetCameraLooksStraightAheadAgain) {
  Open();
  option->ResetCamera();
  // These are local angles, so straight ahead is measured against the player, the camera's parent.
  const engine::Vec3 angles = runtime.ActiveScene()->Find("player/MainCamera")->LocalEulerAngles();
  EXPECT_NEAR(angles.x, 0, 1e-4);
  EXPECT_NEAR(angles.y, 0, 1e-4);
  EXPECT_NEAR(angles.z, 0, 1e-4);
}

TEST_F(OptionTest, TheCounterCutsTheRateTowardZero) {
  struct Case {
    float frame;
    int shown;
  };
  // 45.9 must show as 45, where rounding would give 46. A frame of length zero has to give 0
  // instead of a division by zero.
  for (const Case c : {Case{1 / 45.9f, 45}, Case{0.5f, 2}, Case{1 / 30.5f, 30}, Case{0, 0}}) {
    SCOPED_TRACE(c.frame);
    EXPECT_EQ(game::FpsSetting::FramesPerSecond(c.frame), c.shown);
  }
}

TEST_F(OptionTest, TheCounterShowsTheLastFramesRateTwiceASecondWhileItIsOn) {
  Store::showFPS = true;
  Open();
  EXPECT_TRUE(Shown("fps"));
  // The running total is 0.6 s here, then 0.7 s and 1.2 s. At 0.7 s the last frame already ran at
  // 10 per second, but the text keeps 45 until the next refresh.
  Run(0.6f, 1 / 45.9f);
  EXPECT_EQ(hud->fps->text, "45");
  Run(0.1f, 0.1f);  // the next refresh is due only half a second after the last one
  EXPECT_EQ(hud->fps->text, "45");
  Run(0.5f, 0.1f);
  EXPECT_EQ(hud->fps->text, "10");
}

TEST_F(OptionTest, ClosingWithTheCounterOffHidesItAndItsRoutineEndsAfterItsWait) {
  Store::showFPS = true;
  Open();
  auto& tweens = runtime.ActiveScene()->System<engine::Tweens>();
  // Leaves the counter's routine partway through its half-second wait when the page is closed.
  Run(0.2f);
  option->ShowOptionPage(game::Option::kOptions);
  option->showFPS->SetIsOn(false);
  option->ShowOptionPage(game::Option::kClosed);
  EXPECT_FALSE(Shown("fps"));
  Run(0.5f);
  // The text is hidden at once, but the routine notices the change when its wait is over, so this
  // is checked 0.5 s later.
  EXPECT_FALSE(counter->CounterRunning());
  EXPECT_EQ(tweens.RoutineCount(), 0);
  // A marker: a routine still alive would overwrite it during the following second.
  hud->fps->text = "stopped";
  Run(1.0f);
  EXPECT_EQ(hud->fps->text, "stopped");
}

TEST_F(OptionTest, ClosingThePagesAgainAndAgainKeepsOneCounterRunning) {
  Store::showFPS = true;
  Open();
  auto& tweens = runtime.ActiveScene()->System<engine::Tweens>();
  // The closes are 0.2 s apart, shorter than the counter's wait, so starting a new routine on each
  // close would push the count above one.
  for (int i = 0; i < 3; ++i) {
    option->ShowOptionPage(game::Option::kOptions);
    option->ShowOptionPage(game::Option::kClosed);
    Run(0.2f);
  }
  EXPECT_EQ(tweens.RoutineCount(), 1);

  // Off and on again within one wait: the running counter simply goes on.
  option->showFPS->SetIsOn(false);
  // No time passes between this close and the next, so the waiting routine never sees the counter
  // switched off.
  option->ShowOptionPage(game::Option::kClosed);
  option->showFPS->SetIsOn(true);
  option->ShowOptionPage(game::Option::kClosed);
  Run(1.0f);
  EXPECT_EQ(tweens.RoutineCount(), 1);
  EXPECT_TRUE(counter->CounterRunning());
}

}  // namespace
