/*
 * Builds a small Game scene with the options' pages, a stick, a camera and a light, then works the
 * comfort page by taps and drags. The first test follows a control from the finger to the live
 * settings, the objects they govern and the stored preferences. Two tests cover the save buttons,
 * with and without a service that hands files to the player, and the last measures the layout of
 * the notes. Loading the scene runs the builder again, which refreshes the fixture's pointers;
 * they must not be used across a load in any other way.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "content/ui/ComfortPage.h"
#include "content/ui/OptionPages.h"
#include "content/ui/Widgets.h"
#include "engine/core/Log.h"
#include "engine/files/PlayerFiles.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/QualitySettings.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/hud/MirroredHud.h"
#include "game/progress/CrossScenesInformation.h"
#include "game/progress/SaveTransfer.h"
#include "game/screens/ComfortOptions.h"
#include "game/screens/FpsSetting.h"
#include "game/screens/Option.h"
#include "game/screens/SaveFileOptions.h"
#include "tests/support/FreshProgress.h"
#include "tests/support/NightHud.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/TouchInjector.h"

namespace {

using Store = game::CrossScenesInformation;

// The options' second page as the game builds it, over a HUD of one stick, worked by the finger.
class ScenesComfortPageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetMuted(true);
    // The builder runs at each load of Game, not here, and captures the fixture so that it can
    // hand out the objects it makes.
    runtime.Scenes().Register("Game", [this](engine::Scene& scene) {
      const engine::Scene::BuildScope scope(scene);
      engine::SceneObject& canvas = content::ui::MakeCanvas(scene);
      // Starts at the lower left, 30 units in from the edge, with anchor and pivot at 0. Mirrored,
      // it should have anchor and pivot at 1 and stand at -30, the same margin from the right
      // edge.
      stick = &content::ui::MakePanel(canvas, "joystick", {{340, 340}, {30, 20}, {0, 0}}, engine::Color::Clear())
                   .Object()
                   .GetComponent<engine::RectTransform>()
                   ->Pivot({0, 0});
      auto& mirror = canvas.AddComponent<game::MirroredHud>();
      mirror.mirrored.emplace_back(stick);
      engine::SceneObject& owner = scene.CreateObject("director");
      const testsupport::NightHud hud = testsupport::BuildNightHud(scene, owner);
      auto& option = owner.AddComponent<game::Option>();
      auto& counter = owner.AddComponent<game::FpsSetting>();
      counter.fpsCounter = hud.fps;
      camera = &scene.CreateObject("MainCamera").AddComponent<engine::Camera>();
      content::ui::BuildOptionPages(canvas, option, &scene.CreateObject("light").AddComponent<engine::Light>(),
                                    &counter);
      content::ui::BuildComfortPage(canvas, owner.AddComponent<game::ComfortOptions>(), option, camera, &mirror);
      options = &option;
    });
    // An empty scene is enough for the import to have somewhere to go: the test looks only at the
    // name of the active scene.
    runtime.Scenes().Register("Title", [](engine::Scene&) {});
    runtime.LoadSceneNow("Game");
    options->ShowOptionPage(game::Option::kOptions);
    runtime.Step(1.0f / 60.0f);
  }
  void TearDown() override { engine::Log::SetMuted(false); }

  testsupport::FreshProgress progress;
  engine::Runtime runtime;
  testsupport::TouchInjector touch{runtime};
  game::Option* options = nullptr;
  engine::Camera* camera = nullptr;
  engine::RectTransform* stick = nullptr;
};

TEST_F(ScenesComfortPageTest, EachControlTakesEffectAtOnceAndIsKeptBesideTheRecord) {
  // Taken before any control is touched, to show at the end that settings are stored apart from
  // the progress record.
  const std::string record = progress.SavedText();
  ASSERT_TRUE(touch.Tap("Canvas/option/more"));
  EXPECT_TRUE(runtime.ActiveScene()->Find("Canvas/comfort")->ActiveSelf());
  EXPECT_FALSE(runtime.ActiveScene()->Find("Canvas/option")->ActiveSelf());

  for (const char* toggle : {"captions", "handToggle", "leftHanded", "invertLook", "frameCap", "softScares"}) {
    ASSERT_TRUE(touch.Tap(std::string("Canvas/comfort/") + toggle)) << toggle;
  }
  // A reference to the live settings, not a copy, so the field of view read after the drag below
  // is the new one.
  const game::PlayerSettings& s = Store::settings;
  EXPECT_TRUE(s.captions && s.handToggle && s.leftHanded && s.invertLook && s.softScares);
  EXPECT_EQ(s.frameCap, 30);
  EXPECT_EQ(runtime.Service<engine::QualitySettings>().TargetFrameRate(), 30);
  // The stick went to the lower right corner.
  EXPECT_EQ(stick->anchorMin.x, 1);
  EXPECT_EQ(stick->pivot.x, 1);
  EXPECT_EQ(stick->AnchoredPosition().x, -30);

  // The drag begins a tenth of the way along the slider and ends at its right edge, which must
  // give the highest value, 90.
  ASSERT_TRUE(touch.Drag(*runtime.ActiveScene()->Find("Canvas/comfort/fieldOfView"), {0.1f, 0.5f}, {1.0f, 0.5f}));
  EXPECT_EQ(s.fieldOfView, 90);
  EXPECT_EQ(camera->fieldOfView, 90);

  // Parses the stored text afresh, so the check proves that the settings were written and not
  // merely changed in memory.
  const game::PlayerSettings kept = game::PlayerSettings::Read(progress.Preferences().GetString(Store::settingsName));
  EXPECT_TRUE(kept.captions && kept.leftHanded);
  EXPECT_EQ(kept.fieldOfView, 90);
  EXPECT_EQ(progress.SavedText(), record) << "the saved record is not touched";

  ASSERT_TRUE(touch.Tap("Canvas/comfort/back"));
  EXPECT_TRUE(runtime.ActiveScene()->Find("Canvas/option")->ActiveSelf());
  ASSERT_TRUE(touch.Tap("Canvas/option/more"));
  // A second tap on the same toggle must undo the first. The stick's offset goes from -30 back to
  // 30, which would fail if mirroring were applied twice instead of reversed.
  ASSERT_TRUE(touch.Tap("Canvas/comfort/leftHanded"));
  EXPECT_EQ(stick->anchorMin.x, 0) << "back to the right-handed place";
  EXPECT_EQ(stick->AnchoredPosition().x, 30);
}

// A browser's download and file picker, as the page's buttons reach them.
class HandedFiles : public engine::PlayerFiles {
 public:
  void Offer(const std::string& fileName, const std::string& text) override { offered.push_back({fileName, text}); }
  void Pick(std::function<void(const std::string&)> picked) override { picker = std::move(picked); }
  std::vector<std::pair<std::string, std::string>> offered;
  std::function<void(const std::string&)> picker;
};

TEST_F(ScenesComfortPageTest, WithoutFilesForThePlayerTheSaveButtonsStayHidden) {
  ASSERT_TRUE(touch.Tap("Canvas/option/more"));
  // The frame gives the page the chance to settle which of its buttons to show before they are
  // looked at.
  runtime.Step(1.0f / 60.0f);
  EXPECT_FALSE(runtime.ActiveScene()->Find("Canvas/comfort/exportSave")->ActiveSelf());
  EXPECT_FALSE(runtime.ActiveScene()->Find("Canvas/comfort/importSave")->ActiveSelf());
}

TEST_F(ScenesComfortPageTest, TheSaveGoesOutAsAFileAndAFileComesBackInOnlyWhenItIsAWholeSave) {
  // The folder is declared before the store kept in it, so it is removed only after the store has
  // been destroyed.
  testsupport::TempDir folder;
  engine::PreferenceStore store;
  ASSERT_TRUE(store.Open(folder.Path()));
  Store::UsePreferences(store);
  Store::InitGame();
  auto owned = std::make_unique<HandedFiles>();
  // Taken before ownership moves to the runtime. Moving the pointer does not move the object, so
  // the reference stays good while the runtime keeps the service.
  HandedFiles& files = *owned;
  runtime.SetService<engine::PlayerFiles>(std::move(owned));
  // The setup loaded Game before the file service existed. Loading it again builds the page with
  // the service in place and points options at the new scene's component.
  runtime.LoadSceneNow("Game");
  options->ShowOptionPage(game::Option::kOptions);
  runtime.Step(1.0f / 60.0f);
  ASSERT_TRUE(touch.Tap("Canvas/option/more"));
  runtime.Step(1.0f / 60.0f);
  const engine::Scene& page = *runtime.ActiveScene();
  const auto* message = page.Find("Canvas/comfort/saveMessage")->GetComponent<engine::Text>();

  ASSERT_TRUE(touch.Tap("Canvas/comfort/exportSave"));
  ASSERT_EQ(files.offered.size(), 1u);
  EXPECT_EQ(files.offered[0].first, "yoake-save.json");
  // Nothing has changed the progress since the tap, so a fresh export must match the offered text
  // exactly.
  EXPECT_EQ(files.offered[0].second, game::SaveTransfer::Export());
  EXPECT_TRUE(message->Object().ActiveSelf());
  EXPECT_EQ(message->text, "セーブデータを書き出しました");
  // The message takes the place of the heading, so one is hidden while the other shows.
  EXPECT_FALSE(page.Find("Canvas/comfort/Heading")->ActiveSelf());
  runtime.RunFor(game::SaveFileOptions::kMessageSeconds + 0.1f, 1.0f / 60.0f);
  EXPECT_FALSE(message->Object().ActiveSelf()) << "the message goes, though the night is paused";
  EXPECT_TRUE(page.Find("Canvas/comfort/Heading")->ActiveSelf());

  // A third night's save from another device.
  Store::nightIndex = 2;
  Store::Save();
  const std::string thirdNight = game::SaveTransfer::Export();
  // Starts the progress over once the text is taken, so that finding index 2 again later can only
  // come from the import.
  Store::InitGame();
  const std::string before = store.Contents();

  ASSERT_TRUE(touch.Tap("Canvas/comfort/importSave"));
  ASSERT_TRUE(files.picker);
  // The first half of a real save: it begins properly but breaks off, as a damaged or partly
  // copied file would.
  files.picker(thirdNight.substr(0, thirdNight.size() / 2));
  runtime.Step(1.0f / 60.0f);
  EXPECT_EQ(message->text, "読み込めませんでした：セーブデータではないか、壊れています");
  // A refused file must leave the whole stored text as it was, not just the night index.
  EXPECT_EQ(store.Contents(), before);
  EXPECT_EQ(runtime.ActiveScene()->Name(), "Game");

  // The callback kept from the one tap is called again, this time with the whole text.
  files.picker(thirdNight);
  runtime.Step(1.0f / 60.0f);
  EXPECT_EQ(Store::nightIndex, 2);
  EXPECT_EQ(runtime.ActiveScene()->Name(), "Title") << "the game starts again on the imported save";
  // The store is local to this test, so progress must stop using it before it is destroyed.
  Store::UseMemoryPreferences();
}

// Each control with the note that says what it does: the note is nearer its own control than any other, in the same
// column, and as large as the controls' labels; the options' button to the page bears the page's name.
TEST_F(ScenesComfortPageTest, EachNoteSitsWithItsOwnControlAsLargeAsTheLabelsAndTheButtonBearsThePagesName) {
  engine::Scene& scene = *runtime.ActiveScene();
  const std::string heading = scene.Find("Canvas/comfort/Heading")->GetComponent<engine::Text>()->text;
  EXPECT_EQ(scene.Find("Canvas/option/more/Text")->GetComponent<engine::Text>()->text, heading);

  // The two lists run in parallel: notes[i] belongs to controls[i]. The notes for the field of
  // view and the brightness lie beside their controls in the hierarchy, while the others are
  // children of theirs.
  const char* controls[] = {"captions",    "handToggle", "leftHanded", "invertLook",
                            "fieldOfView", "frameCap",   "softScares", "brightness"};
  const char* notes[] = {"captions/Note",   "handToggle/Note", "leftHanded/Note", "invertLook/Note",
                         "fieldOfViewNote", "frameCap/Note",   "softScares/Note", "brightnessNote"};
  // Rectangles are compared in canvas coordinates, since positions relative to different parents
  // could not be measured against each other.
  auto rect = [&](const std::string& path) {
    return scene.Find("Canvas/comfort/" + path)->GetComponent<engine::RectTransform>()->CanvasRect();
  };
  const float labelSize = scene.Find("Canvas/comfort/captions/Label")->GetComponent<engine::Text>()->fontSize;
  for (std::size_t i = 0; i < std::size(notes); ++i) {
    SCOPED_TRACE(notes[i]);
    const auto* note = scene.Find(std::string("Canvas/comfort/") + notes[i])->GetComponent<engine::Text>();
    ASSERT_NE(note, nullptr);
    EXPECT_GE(note->fontSize, labelSize);
    const engine::UIRect at = rect(notes[i]);
    // The gap between the note and a control: 0 when they touch or overlap.
    auto gap = [&](const engine::UIRect& control) {
      // A control that does not overlap the note sideways gets a huge distance, so it can never
      // count as nearer.
      if (control.max.x < at.min.x || control.min.x > at.max.x) return 1e9f;  // another column
      // At most one of the two differences is positive. For a note from 100 to 130 high and a
      // control from 140 to 200, they are 10 and -100, and the gap is 10.
      return std::max({0.0f, control.min.y - at.max.y, at.min.y - control.max.y});
    };
    const float own = gap(rect(controls[i]));
    for (std::size_t j = 0; j < std::size(controls); ++j) {
      if (j != i) {
        // Strictly less, so a note that touches both its own control and a neighbour fails, as
        // both gaps are then 0.
        EXPECT_LT(own, gap(rect(controls[j]))) << "nearer " << controls[j];
      }
    }
    // Heights grow upwards on the canvas, so the control's centre must have the larger y.
    EXPECT_GT(rect(controls[i]).Center().y, at.Center().y) << "under its control";
  }
}

}  // namespace
