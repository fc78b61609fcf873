/*
 * Runs the real scenes over a preference store whose file calls can be made to fail at a chosen
 * step, and checks the message that tells the player of a lost save. A failed save goes from the
 * store to the notice service, which shows its text in the active scene at the next step and hides
 * it after kShownSeconds. The first test leaves file creation failing from the start; the second
 * switches the failure on and off around single saves.
 */
#include <gtest/gtest.h>

#include <string>

#include "content/Scenes.h"
#include "content/ui/SaveFailureNotice.h"
#include "engine/core/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/runtime/AppFolders.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "game/progress/CrossScenesInformation.h"
#include "game/screens/Title.h"
#include "tests/support/FaultyFileSystemCalls.h"
#include "tests/support/FreshProgress.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/TouchInjector.h"

namespace {

using content::ui::SaveFailureNotice;
using engine::Log;
using Step = testsupport::FaultyFileSystemCalls::Step;
using Store = game::CrossScenesInformation;
constexpr float kFrame = 1.0f / 60.0f;

// The real scenes over a save folder whose disk refuses every new file, as a read-only folder does.
class SaveFailureNoticeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::SetMuted(true);
    Log::ClearRecent();
    // The store is opened before the failure is armed at the end of the setup, so that opening
    // succeeds and the saves made afterwards are the ones refused.
    ASSERT_TRUE(preferences.Open(saveFolder.Path()));
    Store::UsePreferences(preferences);
    runtime.Service<engine::AppFolders>().saveFolder = saveFolder.Path();
    content::RegisterScenes(runtime.Scenes());
    runtime.SetService<SaveFailureNotice>(std::make_unique<SaveFailureNotice>(preferences));
    calls.FailAt(Step::Create, EROFS);
  }
  void TearDown() override { Log::SetMuted(false); }

  const engine::SceneObject* Notice() const { return runtime.ActiveScene()->Find(SaveFailureNotice::kObjectName); }
  bool Showing() const { return Notice() && Notice()->ActiveInHierarchy(); }

  testsupport::FreshProgress fresh;
  testsupport::TempDir saveFolder;
  // Declared before the store that is built on it, since members are made in this order and
  // destroyed in reverse; the store then never outlives its file calls or its folder.
  testsupport::FaultyFileSystemCalls calls;
  engine::PreferenceStore preferences{calls};
  engine::Runtime runtime;
  testsupport::TouchInjector touch{runtime};
};

TEST_F(SaveFailureNoticeTest, AFailedSaveIsToldOnScreenForAFewSecondsWithoutTakingTouches) {
  ASSERT_TRUE(runtime.LoadSceneNow("Title"));  // the first start's record cannot be written
  runtime.Step(kFrame);
  ASSERT_TRUE(Showing());
  const auto* text = Notice()->GetComponentInChildren<engine::Text>();
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->text, "進行状況を保存できませんでした");
  for (const auto* graphic : Notice()->GetComponentsInChildren<engine::Graphic>()) {
    EXPECT_FALSE(graphic->raycastTarget) << "play goes on under the notice";
  }
  EXPECT_TRUE(Log::Contains("Read-only file system")) << "the reason is in the log";

  // The extra tenth of a second carries the run past the end of the notice, so that rounding in
  // the summed frames cannot leave it up.
  runtime.RunFor(SaveFailureNotice::kShownSeconds + 0.1f, kFrame);
  EXPECT_FALSE(Showing());
  // The first start's brightness check took the touch through the notice; the menu follows it.
  EXPECT_TRUE(touch.Tap("Canvas/brightnessCheck/done")) << "the title went on meanwhile";
  runtime.RunFor(game::Title::kMenuAt + 0.1f, kFrame);
  EXPECT_TRUE(touch.Tap("Canvas/buttons/newGame"));
}

TEST_F(SaveFailureNoticeTest, ANoticeStillDueCarriesIntoTheNextSceneAndASaveThatSticksShowsNone) {
  calls.FailAt(Step::None);
  ASSERT_TRUE(runtime.LoadSceneNow("Title"));
  runtime.Step(kFrame);
  EXPECT_FALSE(Showing()) << "the first record was written";

  // Fails at a later step than the other test does: the new file can be created, but syncing it
  // reports an I/O error, which must count as a failed save too.
  calls.FailAt(Step::FileSync, EIO);
  Store::Save();  // as a checkpoint would, in the frame the scene changes
  runtime.Scenes().LoadScene("NightStart");
  // No frame has run since the failed save, so the old scene never had the chance to show the
  // notice and it must appear in the new one.
  runtime.Step(kFrame);
  ASSERT_EQ(runtime.ActiveScene()->Name(), "NightStart");
  EXPECT_TRUE(Showing());
  runtime.RunFor(SaveFailureNotice::kShownSeconds + 0.1f, kFrame);
  EXPECT_FALSE(Showing());

  calls.FailAt(Step::None);
  Store::Save();
  runtime.Step(kFrame);
  EXPECT_FALSE(Showing());
  // A save that succeeds also clears the store's record of the earlier failure.
  EXPECT_FALSE(preferences.LastSaveFailed());
}

}  // namespace
