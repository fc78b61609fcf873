/*
 * Plays through the real scenes by taps and simulated time: a first start up to the game, a
 * continued story, and the ending's return to the title. The fixture opens a preference store in a
 * temporary folder and hands it to the progress class before a scene is loaded, so saves land in a
 * real file. Time passes through Run at 60 frames a second, and some waits stop just short of a
 * change and then just past it, to pin down when it happens.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "content/Scenes.h"
#include "content/TextAssets.h"
#include "engine/core/Log.h"
#include "engine/core/Text.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/runtime/AppFolders.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/progress/CrossScenesInformation.h"
#include "tests/support/FreshProgress.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/TouchInjector.h"

namespace {

using engine::Log;
constexpr float kFrame = 1.0f / 60.0f;

// The real scenes, a real save folder, and nothing but taps on the screen.
class ScenesFlowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::SetMuted(true);
    Log::ClearRecent();
    ASSERT_TRUE(preferences.Open(saveFolder.Path()));
    // Has to come before the title loads, because the first start saves its record at once and the
    // test looks for that file at this store's path.
    game::CrossScenesInformation::UsePreferences(preferences);
    runtime.Service<engine::AppFolders>().saveFolder = saveFolder.Path();
    content::RegisterScenes(runtime.Scenes());
  }
  void TearDown() override { Log::SetMuted(false); }

  std::string SceneName() const { return runtime.ActiveScene()->Name(); }
  // The path must name an existing object with a Text, as neither lookup is checked. The reference
  // belongs to the active scene and must not be kept across a scene change.
  const engine::Text& TextAt(const char* path) const {
    return *runtime.ActiveScene()->Find(path)->GetComponent<engine::Text>();
  }
  void Run(float seconds) { runtime.RunFor(seconds, kFrame); }

  testsupport::FreshProgress fresh;  // the store as a just-started app holds it
  testsupport::TempDir saveFolder;
  engine::PreferenceStore preferences;
  engine::Runtime runtime;
  testsupport::TouchInjector touch{runtime};
};

TEST_F(ScenesFlowTest, AFirstStartReachesTheFirstBriefingAndTheGameByTappingTheButtons) {
  ASSERT_TRUE(runtime.LoadSceneNow("Title"));
  EXPECT_TRUE(std::filesystem::exists(preferences.FilePath())) << "the first start saves its record";
  // Before anything else, once: the brightness check.
  ASSERT_TRUE(runtime.ActiveScene()->Find("Canvas/brightnessCheck")->ActiveSelf());
  ASSERT_TRUE(touch.Tap("Canvas/brightnessCheck/done"));
  EXPECT_TRUE(game::CrossScenesInformation::settings.brightnessChecked);
  EXPECT_FALSE(touch.Tap("Canvas/buttons/newGame")) << "the menu waits for the sound notice";
  // Long enough for the sound notice to finish and the menu to take taps.
  Run(4.2f);
  EXPECT_FALSE(runtime.ActiveScene()->Find("Canvas/buttons/continue")->ActiveSelf());
  ASSERT_TRUE(touch.Tap("Canvas/buttons/newGame"));
  EXPECT_FALSE(runtime.ActiveScene()->Find("Canvas/continueWarining")->ActiveSelf()) << "nothing to lose yet";
  // Tap reports that something took the touch, not that this button did. The credit page staying
  // hidden on the next line shows that the cover caught it.
  EXPECT_TRUE(touch.Tap("Canvas/buttons/credit")) << "the cover takes taps during the fade";
  EXPECT_FALSE(runtime.ActiveScene()->Find("Canvas/credit")->ActiveSelf());
  Run(4.0f);
  ASSERT_EQ(SceneName(), "NightStart");

  EXPECT_EQ(TextAt("Canvas/nightIndex").text, "1日目");
  // Night index 0 shows as 1日目 and uses the first piece of the story.
  EXPECT_EQ(TextAt("Canvas/dialog").text, engine::Split(content::TextAsset("Story"), "＠").front());
  Run(2.1f);  // the briefing fades in
  // Three taps lead to the last page, where the button for turning on disappears.
  for (int page = 1; page <= 3; ++page) ASSERT_TRUE(touch.Tap("Canvas/right")) << "page " << page;
  EXPECT_FALSE(runtime.ActiveScene()->Find("Canvas/right")->ActiveSelf());
  ASSERT_TRUE(touch.Tap("Canvas/start"));
  EXPECT_TRUE(Log::Contains("おしたよ"));
  // The game opens about four seconds after the tap: 3.8 seconds is still too early, and 3.8 + 0.3
  // = 4.1 is enough.
  Run(3.8f);
  EXPECT_EQ(SceneName(), "NightStart");
  Run(0.3f);
  EXPECT_EQ(SceneName(), "Game");
  EXPECT_FALSE(game::CrossScenesInformation::isS3Game);
}

TEST_F(ScenesFlowTest, ContinuingAfterTheFirstCheckpointAsksNothingAndOpensThatNightsBriefing) {
  game::CrossScenesInformation::InitGame();
  game::CrossScenesInformation::nightIndex = 2;
  game::CrossScenesInformation::metStrangeGuy = true;
  game::CrossScenesInformation::Save();
  game::CrossScenesInformation::nightIndex = 0;                     // what the record says counts
  game::CrossScenesInformation::settings.brightnessChecked = true;  // done on the first start
  ASSERT_TRUE(runtime.LoadSceneNow("Title"));
  Run(4.2f);
  ASSERT_TRUE(touch.Tap("Canvas/buttons/newGame"));
  // Unlike on the first start, there is now a record to lose, so a new game asks first.
  EXPECT_TRUE(runtime.ActiveScene()->Find("Canvas/continueWarining")->ActiveSelf());
  ASSERT_TRUE(touch.Tap("Canvas/continueWarining/no"));
  EXPECT_FALSE(runtime.ActiveScene()->Find("Canvas/continueWarining")->ActiveSelf());
  ASSERT_TRUE(touch.Tap("Canvas/buttons/continue"));
  Run(4.1f);
  ASSERT_EQ(SceneName(), "NightStart");
  // The saved index 2 shows as 3日目. Had the 0 left in memory been used, it would read 1日目.
  EXPECT_EQ(TextAt("Canvas/nightIndex").text, "3日目");
  EXPECT_TRUE(runtime.ActiveScene()->Find("Canvas/start")->ActiveSelf());
}

TEST_F(ScenesFlowTest, TheEndingReturnsToTheTitleAfter28Seconds) {
  game::CrossScenesInformation::InitGame();
  game::CrossScenesInformation::cleared = true;
  game::CrossScenesInformation::Save();
  ASSERT_TRUE(runtime.LoadSceneNow("Ending"));
  // Stops a tenth of a second short of 28 seconds; the 0.2 added next goes a tenth past it.
  Run(27.9f);
  EXPECT_EQ(SceneName(), "Ending");
  Run(0.2f);
  ASSERT_EQ(SceneName(), "Title");
  Run(4.2f);
  EXPECT_TRUE(runtime.ActiveScene()->Find("Canvas/buttons/strangeGuy3")->ActiveSelf()) << "the finished story unlocks";
}

}  // namespace
