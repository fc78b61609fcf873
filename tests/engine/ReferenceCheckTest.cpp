/*
 * Checks how a scene treats component references that are declared required but never set. Run
 * builds a small scene through a real Runtime and steps it once, leaving pointers to the two
 * components for the test body to inspect. With faults logged, the component must stay off while
 * the rest of the scene runs; with faults set to stop, the process must die with the same message.
 * Fault mode and log muting are static state that outlives a test, so the fixture puts both back
 * afterwards.
 */
#include <gtest/gtest.h>

#include "engine/core/ContentFault.h"
#include "engine/core/Log.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/ReferenceCheck.h"
#include "engine/scene/ReferenceList.h"

namespace {

using engine::ContentFault;
using engine::Handle;
using engine::SceneObject;

namespace fixture {
// Stands for a director: one reference the scene must set, one it may leave out.
struct Director : engine::Component {
  Handle<SceneObject> hand;
  Handle<SceneObject> hint;
  int starts = 0;
  int updates = 0;
  void DeclareReferences(engine::ReferenceList& references) const override {
    references.Required("hand", hand);
    references.Optional("hint", hint);
  }
  void Start() override { ++starts; }
  void Update() override { ++updates; }
};
struct Bystander : engine::Component {
  int updates = 0;
  void Update() override { ++updates; }
};
}  // namespace fixture

class ReferenceCheckTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::ClearRecent();
    engine::Log::SetMuted(true);
  }
  void TearDown() override {
    engine::Log::SetMuted(false);
    ContentFault::SetMode(previousMode);
  }

  // A scene "Game" with the director on "Manager" and a bystander beside it; the hand is set when asked.
  void Run(bool setHand, bool setHint) {
    runtime.Scenes().Register("Game", [&, setHand, setHint](engine::Scene& scene) {
      const engine::Scene::BuildScope scope(scene);
      SceneObject& manager = scene.CreateObject("Manager");
      director = &manager.AddComponent<fixture::Director>();
      if (setHand) director->hand = &scene.CreateObject("hand");
      if (setHint) director->hint = &scene.CreateObject("hint");
      bystander = &scene.CreateObject("other").AddComponent<fixture::Bystander>();
    });
    runtime.LoadSceneNow("Game");
    runtime.Step(0.02f);
  }

  // Read while the fixture is constructed, before a test body picks its own mode, so TearDown has
  // the earlier value to put back.
  ContentFault::Mode previousMode = ContentFault::GetMode();
  engine::Runtime runtime;
  fixture::Director* director = nullptr;
  fixture::Bystander* bystander = nullptr;
};

TEST_F(ReferenceCheckTest, AnUnsetRequiredReferenceInAReleaseRunIsLoggedOnceAndItsComponentStaysOff) {
  ContentFault::SetMode(ContentFault::Mode::Log);
  // The counter is compared with its earlier value, since other tests in the same process may
  // already have raised it.
  const int faults = ContentFault::Count();
  Run(false, true);
  // This is the second frame after the one in Run. It shows that the fault is not reported again,
  // and it brings the bystander to two updates.
  runtime.Step(0.02f);
  EXPECT_EQ(ContentFault::Count(), faults + 1);
  EXPECT_EQ(director->starts, 0);
  EXPECT_EQ(director->updates, 0);
  EXPECT_FALSE(director->Enabled());
  EXPECT_EQ(bystander->updates, 2) << "the rest of the scene runs";
  ASSERT_EQ(engine::Log::Recent().size(), 1u);
  EXPECT_EQ(engine::Log::Recent()[0], "Game/Manager Director: hand is unset");
}

TEST_F(ReferenceCheckTest, AnUnsetOptionalReferenceStartsAndRuns) {
  ContentFault::SetMode(ContentFault::Mode::Log);
  Run(true, false);
  EXPECT_EQ(director->starts, 1);
  EXPECT_EQ(director->updates, 1);
  EXPECT_TRUE(engine::Log::Recent().empty());
  EXPECT_TRUE(engine::ReferenceCheck::Unset(*runtime.ActiveScene()).empty());
}

TEST_F(ReferenceCheckTest, TheSceneListsItsUnsetRequiredReferencesOnInactiveObjectsToo) {
  ContentFault::SetMode(ContentFault::Mode::Log);
  Run(true, true);
  SceneObject& late = runtime.ActiveScene()->CreateObject("late");
  late.SetActive(false);
  late.AddComponent<fixture::Director>();
  const auto unset = engine::ReferenceCheck::Unset(*runtime.ActiveScene());
  // The director on "Manager" has both references set, and the missing hint on "late" is optional,
  // so a single entry remains.
  ASSERT_EQ(unset.size(), 1u);
  EXPECT_EQ(unset[0].object, "Game/late");
  EXPECT_EQ(unset[0].component, "Director");
  EXPECT_EQ(unset[0].field, "hand");
}

using ReferenceCheckDeathTest = ReferenceCheckTest;

TEST_F(ReferenceCheckDeathTest, AnUnsetRequiredReferenceInADebugRunStopsAtOnceWithTheMessage) {
  // The threadsafe style starts the test binary again and reruns this test in the child, so Run
  // builds its scene there and the parent's director stays null.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  ContentFault::SetMode(ContentFault::Mode::Stop);
  EXPECT_DEATH(Run(false, true), "Game/Manager Director: hand is unset");
}

}  // namespace
