#include <gtest/gtest.h>

#include <string>

#include "content/Scenes.h"
#include "engine/core/ContentFault.h"
#include "engine/core/Log.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/ReferenceCheck.h"
#include "game/progress/CrossScenesInformation.h"
#include "tests/support/FreshProgress.h"

namespace {

using Store = game::CrossScenesInformation;

// Every scene the game builds, on every night it is built for, leaves no required reference unset and, built and
// started, raises no content fault (a sound, picture, text, label or state asked for by a name nothing holds): a
// component added to any of them is covered the day it is added.
TEST(SceneReferencesTest, EveryBuiltSceneSetsEveryRequiredReferenceAndRaisesNoContentFault) {
  engine::Log::SetMuted(true);
  // Listed here rather than stopped at the first, so that one run names every fault.
  const engine::ContentFault::Mode mode = engine::ContentFault::GetMode();
  engine::ContentFault::SetMode(engine::ContentFault::Mode::Log);
  testsupport::FreshProgress progress;
  engine::Runtime runtime;
  content::RegisterScenes(runtime.Scenes());
  struct Case {
    const char* scene;
    int nightIndex;
    bool challenge;
  };
  const Case cases[] = {{"Title", 0, false},      {"NightStart", 0, false}, {"NightStart", 1, false},
                        {"NightStart", 2, false}, {"NightStart", 3, false}, {"NightStart", 4, false},
                        {"Game", 0, false},       {"Game", 1, false},       {"Game", 2, false},
                        {"Game", 3, false},       {"Game", 4, false},       {"Game", 4, true},
                        {"Ending", 4, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.scene) + " night " + std::to_string(c.nightIndex) + (c.challenge ? " challenge" : ""));
    Store::nightIndex = c.nightIndex;
    Store::cleared = c.challenge;
    Store::isS3Game = c.challenge;
    Store::Save();
    const int faults = engine::ContentFault::Count();
    engine::Log::ClearRecent();
    ASSERT_TRUE(runtime.LoadSceneNow(c.scene));
    for (const engine::UnsetReference& unset : engine::ReferenceCheck::Unset(*runtime.ActiveScene())) {
      ADD_FAILURE() << unset.Message();
    }
    runtime.RunFor(0.5f);
    EXPECT_EQ(engine::ContentFault::Count(), faults) << testing::PrintToString(engine::Log::Recent());
  }
  Store::isS3Game = false;
  engine::ContentFault::SetMode(mode);
  engine::Log::SetMuted(false);
}

}  // namespace
