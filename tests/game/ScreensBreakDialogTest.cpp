/*
 * Runs the briefing screen in a small scene built by hand and checks its pages, sounds, fades and
 * the change to "Game". A test picks the night, loads the scene and then advances time in fixed
 * frames, so timed effects can be checked at known moments. Build creates the objects and hands
 * them to the dialog, and the helpers find them again by path.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "content/ui/Labels.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/progress/CrossScenesInformation.h"
#include "game/screens/BreakDialog.h"
#include "tests/support/FreshProgress.h"

namespace {

using engine::Log;
using Store = game::CrossScenesInformation;
constexpr float kFrame = 1.0f / 60.0f;

// The clip has samples, all zero, so a source can be playing without making a sound.
engine::AudioClipRef Silence() {
  auto clip = std::make_shared<engine::AudioClip>();
  clip->samples.assign(44100, 0.0f);
  return clip;
}

// A briefing scene with the story pages "zero" to "four", the three instruction pages and the two
// sounds; "Game" is where it leads.
class BreakDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::SetMuted(true);
    Log::ClearRecent();
    runtime.Scenes().Register("NightStart", [this](engine::Scene& scene) { Build(scene); });
    runtime.Scenes().Register("Game", [this](engine::Scene&) { ++gameLoads; });
  }
  void TearDown() override { Log::SetMuted(false); }

  // Runs on each load of the scene, so dialog then points at a new component. Two objects are
  // called "start": the sound under "Sounds" and the button at the root, which is why tests ask
  // for "Sounds/start".
  void Build(engine::Scene& scene) {
    auto sound = [&scene](const char* name, engine::SceneObject* parent) -> engine::AudioSource& {
      auto& source = scene.CreateObject(name, parent).AddComponent<engine::AudioSource>();
      source.clip = Silence();
      return source;
    };
    sound("pageMekuri", nullptr);
    sound("start", &scene.CreateObject("Sounds"));
    dialog = &scene.CreateObject("BreakDialog").AddComponent<game::BreakDialog>();
    dialog->dayHeading = content::Labels::Get("briefing.day");
    // Copied while the scene is built, so a test that wants other story text has to change intro
    // before Open.
    dialog->nightIntro = intro;
    dialog->dialogUGUI = &scene.CreateObject("dialog").AddComponent<engine::Text>();
    dialog->nightIndexUGUI = &scene.CreateObject("nightIndex").AddComponent<engine::Text>();
    engine::SceneObject& start = scene.CreateObject("start");
    dialog->startButton = &start.AddComponent<engine::Button>();
    dialog->startButtonTextUGUI = &scene.CreateObject("Text", &start).AddComponent<engine::Text>();
    dialog->dialogRightUGUI = &scene.CreateObject("right");
    dialog->dialogLeftUGUI = &scene.CreateObject("left");
    for (const char* page : {"tutorial1", "tutorial2", "tutorial3"})
      dialog->tutorials.push_back(&scene.CreateObject(page));
    auto& lamp = scene.CreateObject("lamp").AddComponent<engine::Animator>();
    lamp.AddState("Idle");
    lamp.AddState("StartNightmare");
    dialog->lightAnim = &lamp;
    dialog->fade = &scene.CreateObject("fade").AddComponent<engine::Image>();
    // The cover starts opaque, which gives the opening fade something to clear.
    dialog->fade->color = engine::Color::Black();
  }

  // The night is set before the load because the dialog has its heading and story in place as soon
  // as the scene is up.
  void Open(int night) {
    Store::nightIndex = night;
    runtime.LoadSceneNow("NightStart");
  }
  void Run(float seconds) { runtime.RunFor(seconds, kFrame); }
  bool Shown(const char* path) const { return runtime.ActiveScene()->Find(path)->ActiveSelf(); }
  engine::AudioSource& Sound(const char* path) const {
    return *runtime.ActiveScene()->Find(path)->GetComponent<engine::AudioSource>();
  }
  // Which of the story page and the instruction pages show, and which controls.
  std::string Visible() const {
    // Names are joined in a fixed order, so one string comparison also catches something that
    // shows but should not.
    std::string shown;
    for (const char* path : {"dialog", "tutorial1", "tutorial2", "tutorial3", "left", "right", "start"}) {
      if (Shown(path)) shown += std::string(shown.empty() ? "" : " ") + path;
    }
    return shown;
  }

  testsupport::FreshProgress progress;
  std::string intro = "zero＠one＠two＠three＠four";
  engine::Runtime runtime;
  game::BreakDialog* dialog = nullptr;
  int gameLoads = 0;
};

TEST_F(BreakDialogTest, BeforeTheFirstNightTheArrowsLeadThroughTheInstructionsToTheStartButton) {
  Open(0);
  EXPECT_EQ(dialog->nightIndexUGUI->text, "1日目");
  EXPECT_EQ(dialog->dialogUGUI->text, "zero");
  EXPECT_EQ(Visible(), "dialog right");
  EXPECT_TRUE(Sound("pageMekuri").IsPlaying()) << "the page turns once as the screen opens";

  const char* pages[] = {"tutorial1 left right", "tutorial2 left right", "tutorial3 left start"};
  for (const char* expected : pages) {
    // The play id tells a restarted sound from one still running; IsPlaying would be true for
    // both.
    const auto before = Sound("pageMekuri").PlayId();
    dialog->ShowPage(1);
    EXPECT_EQ(Visible(), expected);
    EXPECT_NE(Sound("pageMekuri").PlayId(), before) << "each turn plays the sound";
  }
  EXPECT_EQ(dialog->pageNum, 3);
  dialog->ShowPage(-1);
  EXPECT_EQ(Visible(), "tutorial2 left right");
}

TEST_F(BreakDialogTest, LaterNightsShowTheirStoryWithTheStartButtonAndNoArrows) {
  // The night counts from zero: 3 is headed as day 4 and picks the piece at index 3, "three".
  Open(3);
  EXPECT_EQ(dialog->nightIndexUGUI->text, "4日目");
  EXPECT_EQ(dialog->dialogUGUI->text, "three");
  EXPECT_EQ(Visible(), "dialog start");
}

TEST_F(BreakDialogTest, TheStoryPieceCountsEmptyPiecesAndAMissingPieceLeavesThePageEmpty) {
  struct Case {
    const char* text;
    int night;
    const char* shown;
  };
  // "a＠＠c＠d" splits into a, an empty piece, c and d. Night 2 shows c; if empty pieces were dropped
  // it would show d. "a＠b" has nothing at index 4, so the page stays empty.
  for (const Case c : {Case{"a＠＠c＠d", 2, "c"}, Case{"a＠＠c＠d", 1, ""}, Case{"＠b", 0, ""}, Case{"a＠b", 4, ""}}) {
    SCOPED_TRACE(std::string(c.text) + " night " + std::to_string(c.night));
    intro = c.text;
    Open(c.night);
    EXPECT_EQ(dialog->dialogUGUI->text, c.shown);
  }
}

TEST_F(BreakDialogTest, TheCoverFadesOutOverTwoSecondsAndGoesAway) {
  Open(1);
  EXPECT_TRUE(Shown("fade"));
  Run(1.0f);
  EXPECT_GT(dialog->fade->color.a, 0.0f);
  EXPECT_LT(dialog->fade->color.a, 1.0f);
  // The extra 0.05 s takes the total past two seconds by a few frames, so the check does not hang
  // on the exact last frame.
  Run(1.05f);
  EXPECT_EQ(dialog->fade->color.a, 0.0f);
  EXPECT_FALSE(Shown("fade"));
}

TEST_F(BreakDialogTest, TheStartButtonActsOnceAndLeadsToTheGameFourSecondsLater) {
  Open(2);
  // Lets the opening fade finish, so the cover is gone before the button is pressed.
  Run(2.1f);
  Log::ClearRecent();
  dialog->OnClickStart();
  const auto startPlay = Sound("Sounds/start").PlayId();
  EXPECT_TRUE(Sound("Sounds/start").IsPlaying());
  EXPECT_TRUE(dialog->isSceneChanging);
  Run(0.5f);
  // At 0.5 s the start is under way. An unchanged play id below shows that this press did not
  // start the sound again.
  dialog->OnClickStart();  // pressed again while the screen goes dark
  EXPECT_EQ(Sound("Sounds/start").PlayId(), startPlay);

  Run(0.55f);  // 1.05 s after the press
  EXPECT_EQ(dialog->startButtonTextUGUI->color.a, 0.0f);
  EXPECT_EQ(dialog->lightAnim->CurrentState(), "StartNightmare");
  EXPECT_TRUE(Shown("fade"));
  // The cover is active again but still clear; it darkens in the next stretch.
  EXPECT_EQ(dialog->fade->color.a, 0.0f);
  Run(1.0f);  // 2.05 s: the cover darkens
  EXPECT_GT(dialog->fade->color.a, 0.0f);
  // The runs since the press add up to 0.5 + 0.55 + 1.0 + 1.85 = 3.9 s, just short of the change.
  // The next 0.15 s crosses four seconds.
  Run(1.85f);  // 3.9 s
  EXPECT_EQ(runtime.ActiveScene()->Name(), "NightStart");
  Run(0.15f);
  EXPECT_EQ(runtime.ActiveScene()->Name(), "Game");
  EXPECT_EQ(gameLoads, 1);
  int pressed = 0;
  // The comparison adds 1 for each matching line. The log was cleared before the first press, so a
  // total of 1 means the second press logged nothing.
  for (const std::string& line : Log::Recent()) pressed += line == "おしたよ";
  EXPECT_EQ(pressed, 1);
}

}  // namespace
