/*
 * Plays the ending scene in fixed frame steps and samples it just before and just after each timed
 * change. The fixture registers a builder for "Ending", which creates the component, its two texts
 * and two sounds, and an empty "Title" for the scene change to land on. The builder runs on load,
 * so a test must set the story before loading. The pointer to the component is replaced by each
 * load and is read only while that scene is the active one.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/Text.h"
#include "game/progress/CrossScenesInformation.h"
#include "game/screens/Ending.h"
#include "tests/support/FreshProgress.h"

namespace {

using engine::Log;
// The checks sit 0.05 s either side of a change, which is three of these frames.
constexpr float kFrame = 1.0f / 60.0f;

engine::AudioClipRef Silence() {
  auto clip = std::make_shared<engine::AudioClip>();
  clip->samples.assign(44100, 0.0f);
  return clip;
}

class EndingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Muting is static state that outlives the test, so TearDown switches it back. Muted lines
    // still reach the recent list that the tests search.
    Log::SetMuted(true);
    Log::ClearRecent();
    runtime.Scenes().Register("Ending", [this](engine::Scene& scene) {
      auto sound = [&scene](const char* name) -> engine::AudioSource& {
        auto& source = scene.CreateObject(name).AddComponent<engine::AudioSource>();
        source.clip = Silence();
        return source;
      };
      sound("crack");
      // Starts low so that the rise to full volume can be measured.
      sound("BGM").volume = 0.2f;
      ending = &scene.CreateObject("Ending").AddComponent<game::Ending>();
      ending->dialog = story;
      ending->endingDialog = &scene.CreateObject("endingDialog").AddComponent<engine::Text>();
      ending->endingDialog2 = &scene.CreateObject("endingDialog2").AddComponent<engine::Text>();
      ending->endingDialog2->Object().SetActive(false);
    });
    runtime.Scenes().Register("Title", [](engine::Scene&) {});
  }
  void TearDown() override { Log::SetMuted(false); }

  void Run(float seconds) { runtime.RunFor(seconds, kFrame); }
  engine::AudioSource& Sound(const char* name) const {
    return *runtime.ActiveScene()->Find(name)->GetComponent<engine::AudioSource>();
  }
  std::string Shown() const { return ending->endingDialog->text; }

  testsupport::FreshProgress progress;
  // Four sentences, the line breaks their own; the fourth is never shown.
  std::string story = "a＠b＠c＠d＠e＠First.\n^Second.\n^Third.^Fourth.";
  // Declared after the progress and the story, so it is built after them and destroyed before
  // them.
  engine::Runtime runtime;
  game::Ending* ending = nullptr;
};

TEST_F(EndingTest, TheSentencesBuildUpThenTheSecondTextTheCrackTheMusicAndTheTitle) {
  runtime.LoadSceneNow("Ending");
  EXPECT_TRUE(Log::Contains("First.\n^Second.\n^Third.^Fourth."));
  // Five separators cut the story into six pieces. The sixth is then cut at each ^ into the four
  // sentences below, which keep their own line breaks.
  EXPECT_EQ(ending->dailyDialog.size(), 6u);
  EXPECT_EQ(ending->sentences, (std::vector<std::string>{"First.\n", "Second.\n", "Third.", "Fourth."}));
  EXPECT_EQ(Shown(), "First.\n");
  // 6.95 s and then 7.05 s: the second sentence is added at about 7 s, the third at about 14 s.
  Run(6.95f);
  EXPECT_EQ(Shown(), "First.\n");
  Run(0.1f);
  EXPECT_EQ(Shown(), "First.\nSecond.\n");
  Run(7.0f);  // 14.05 s
  EXPECT_EQ(Shown(), "First.\nSecond.\nThird.");
  Run(6.9f);  // 20.95 s
  EXPECT_EQ(Shown(), "First.\nSecond.\nThird.") << "sentences after the third never show";
  EXPECT_FALSE(ending->endingDialog2->Object().ActiveSelf());
  Run(0.1f);  // 21.05 s
  EXPECT_FALSE(ending->endingDialog->Object().ActiveSelf());
  EXPECT_TRUE(ending->endingDialog2->Object().ActiveSelf());
  Run(1.9f);  // 22.95 s
  EXPECT_FALSE(Sound("crack").IsPlaying());
  EXPECT_FALSE(Sound("BGM").IsPlaying());
  Run(0.1f);  // 23.05 s
  EXPECT_TRUE(Sound("crack").IsPlaying());
  EXPECT_TRUE(Sound("BGM").IsPlaying());
  // Sampled within 0.1 s of the music's start, while the volume is still between its initial 0.2
  // and 1.
  EXPECT_GT(Sound("BGM").volume, 0.2f);
  EXPECT_LT(Sound("BGM").volume, 1.0f);
  Run(3.0f);  // 26.05 s
  EXPECT_EQ(Sound("BGM").volume, 1.0f);
  Run(1.9f);  // 27.95 s
  EXPECT_EQ(runtime.ActiveScene()->Name(), "Ending");
  Run(0.1f);
  EXPECT_EQ(runtime.ActiveScene()->Name(), "Title");
}

TEST_F(EndingTest, TheEndingChangesNothingInTheStore) {
  game::CrossScenesInformation::cleared = true;
  game::CrossScenesInformation::nightIndex = 4;
  game::CrossScenesInformation::Save();
  const std::string saved = progress.SavedText();
  runtime.LoadSceneNow("Ending");
  // Just past the 28 s at which the title loads, so the whole ending has run before the record is
  // compared.
  Run(28.1f);
  EXPECT_EQ(runtime.ActiveScene()->Name(), "Title");
  EXPECT_EQ(progress.SavedText(), saved);
  EXPECT_TRUE(game::CrossScenesInformation::cleared);
}

TEST_F(EndingTest, ShortContentShowsWhatThereIsAndStillEndsAtTheTitle) {
  // The first text has three pieces and so no sixth one to show; the second has a sixth piece
  // holding one sentence.
  for (const char* text : {"a＠b＠c", "a＠b＠c＠d＠e＠Only."}) {
    SCOPED_TRACE(text);
    story = text;
    runtime.LoadSceneNow("Ending");
    // Past the change to the second text at 21 s but before the title loads, so the component can
    // still be read.
    Run(21.5f);
    EXPECT_EQ(ending->endingDialog->text, std::string(text).ends_with("Only.") ? "Only." : "");
    Run(7.0f);
    EXPECT_EQ(runtime.ActiveScene()->Name(), "Title");
  }
}

}  // namespace
