/*
 * Lets the bot play through the menu scenes by itself and judges it by the lines it logs, the
 * scene it reaches and the stored progress. Each test prepares the progress first, then loads a
 * scene and steps the runtime frame by frame, which is when the bot acts as an input source. Log,
 * clock and progress are shared by the whole process, so the fixture has to put them in order
 * around each test.
 */
#include <gtest/gtest.h>

#include <string>

#include "autoplay/Bot.h"
#include "content/Scenes.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Scene.h"
#include "game/progress/CrossScenesInformation.h"
#include "tests/support/FreshProgress.h"

namespace {

using engine::Log;
using Store = game::CrossScenesInformation;
constexpr float kFrame = 1.0f / 60.0f;

// Compares whole lines and adds one for each match, so a button tapped twice shows up as 2, where
// a plain search would only tell that it was tapped.
int CountOf(const std::string& line) {
  int count = 0;
  for (const std::string& logged : Log::Recent()) count += logged == line;
  return count;
}

// The real title and briefing, with the bot as the only input; the game and the ending are empty stand-ins.
class BotScreensTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::SetMuted(true);
    // The counts must cover this test alone. Muting does not stop the recording: the tests read
    // the bot's lines while the log is muted.
    Log::ClearRecent();
    content::RegisterScenes(runtime.Scenes());
    // Comes after RegisterScenes, which brings its own "Game", so that the empty scene is the one
    // loaded under that name.
    runtime.Scenes().Register("Game", [](engine::Scene& scene) { scene.CreateObject("stand-in"); });
    runtime.Scenes().Register("Ending", [](engine::Scene& scene) { scene.CreateObject("stand-in"); });
    runtime.Service<engine::Input>().AddSource(&bot);
  }
  void TearDown() override {
    // The input service holds a plain pointer to the bot, and the bot is destroyed before the
    // runtime because it is declared later. The pointer has to go first.
    runtime.Service<engine::Input>().RemoveSource(&bot);
    Log::SetMuted(false);
    // Tests after this one expect a clock that starts at 0, as in a fresh run.
    engine::Time::Reset();
  }
  std::string SceneName() const { return runtime.ActiveScene()->Name(); }
  // Gives up quietly once the time is used, so callers must assert the scene name afterwards. A
  // limit of 12 seconds is about 720 frames; when the scene is already active no frame runs.
  void RunUntilScene(const std::string& name, float seconds) {
    for (float t = 0; t < seconds && SceneName() != name; t += kFrame) runtime.Step(kFrame);
  }

  // Declared first, so it is set up before the runtime and the bot exist and torn down after both
  // are gone.
  testsupport::FreshProgress fresh;
  engine::Runtime runtime;
  autoplay::Bot bot{runtime};
};

TEST_F(BotScreensTest, AFirstStartTapsNewGameThenTurnsTheThreeInstructionPagesAndStarts) {
  ASSERT_TRUE(runtime.LoadSceneNow("Title"));
  RunUntilScene("NightStart", 12);
  ASSERT_EQ(SceneName(), "NightStart");
  EXPECT_EQ(CountOf("bot: tap はじめから"), 1) << "one tap, then the fade";
  EXPECT_EQ(CountOf("bot: tap つづきから"), 0);
  RunUntilScene("Game", 15);
  ASSERT_EQ(SceneName(), "Game");
  EXPECT_EQ(CountOf("bot: the briefing of 1日目"), 1);
  EXPECT_EQ(CountOf("bot: tap つぎへ　＞"), 3);
  EXPECT_EQ(CountOf("bot: tap はじめる"), 1);
  // The index counts from 0, so the first day's briefing belongs to index 0.
  EXPECT_EQ(Store::nightIndex, 0);
}

TEST_F(BotScreensTest, WithASavedCheckpointItContinuesAndTheLaterBriefingStartsAtOnce) {
  Store::InitGame();
  // The fields are set between InitGame and Save, so that the stored checkpoint carries them by
  // the time the title loads.
  Store::nightIndex = 2;
  Store::metStrangeGuy = true;
  Store::Save();
  ASSERT_TRUE(runtime.LoadSceneNow("Title"));
  RunUntilScene("Game", 20);
  ASSERT_EQ(SceneName(), "Game");
  EXPECT_EQ(CountOf("bot: tap つづきから"), 1);
  EXPECT_EQ(CountOf("bot: tap はじめから"), 0) << "a new game would have thrown the progress away";
  EXPECT_EQ(CountOf("bot: tap つぎへ　＞"), 0);
  EXPECT_EQ(CountOf("bot: tap はじめる"), 1);
  EXPECT_EQ(Store::nightIndex, 2);
}

TEST_F(BotScreensTest, BackAtTheTitleAfterTheEndingItTapsNothingAndAsksToStop) {
  game::CrossScenesInformation::settings.brightnessChecked = true;  // long since done
  ASSERT_TRUE(runtime.LoadSceneNow("Ending"));
  // One frame in the ending lets the bot be polled there. Going straight on to the title would
  // give it no chance to notice that the ending was reached.
  runtime.Step(kFrame);
  ASSERT_TRUE(runtime.LoadSceneNow("Title"));
  const engine::Input& input = runtime.Service<engine::Input>();
  // The time limit turns a bot that does not ask to quit into a failed expectation instead of an
  // endless loop.
  for (float t = 0; t < 8 && !input.QuitRequested(); t += kFrame) runtime.Step(kFrame);
  EXPECT_TRUE(input.QuitRequested());
  EXPECT_TRUE(bot.Finished());
  EXPECT_TRUE(Log::Contains("bot: back at the title after the ending; the menu offers "));
  // Contains is given only the start of the tap line here, so a tap on whichever button would be
  // caught.
  EXPECT_FALSE(Log::Contains("bot: tap")) << "the menu is shown but left alone";
}

TEST_F(BotScreensTest, WithTheStoryFinishedItTakesTheChallengeInsteadOfContinuing) {
  Store::InitGame();
  Store::nightIndex = 4;
  Store::cleared = true;
  Store::Save();
  ASSERT_TRUE(runtime.LoadSceneNow("Title"));
  RunUntilScene("Game", 6);
  ASSERT_EQ(SceneName(), "Game");
  EXPECT_EQ(CountOf("bot: tap チャレンジ"), 1);
  EXPECT_EQ(CountOf("bot: tap つづきから"), 0) << "the story is over; the challenge is what is left";
  EXPECT_TRUE(Store::isS3Game);
}

}  // namespace
