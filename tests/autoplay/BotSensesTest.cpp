/*
 * Checks what a bot perceives of a threat by sight and by hearing, and how long it keeps it in
 * mind. The fixture loads a small scene with a wall, a camera and one figure, and fills a view
 * from it; each test then places the figure and asks the senses about it. Sight is asked directly,
 * while hearing goes through repeated calls with a rising clock, as reaction and memory are
 * measured between calls. The figure's true state is handed in, and what comes back is only what
 * the bot knows.
 */
#include <gtest/gtest.h>

#include <string>

#include "autoplay/BotSenses.h"
#include "autoplay/BotView.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Scene.h"

namespace {

using autoplay::BotSenses;
using autoplay::BotSkill;
using autoplay::BotThreats;
using engine::SceneObject;
using engine::Vec3;

// The player's eyes at the origin looking north (+z) down a dark corridor; a wall stands across the way
// west of it, so that a figure behind the wall is out of sight however near.
class BotSensesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Runs during the load below, so camera and guy are null until the scene has been loaded.
    runtime.Scenes().Register("corridor", [this](engine::Scene& scene) {
      SceneObject& wall = scene.CreateObject("wall");
      wall.SetPosition({-3, 1.5f, 4});
      auto& box = wall.AddComponent<engine::BoxCollider>();
      // The wall covers z 0 to 8 at x -3: the line from the eye to a figure at (-5, 0, 4) crosses
      // it at z 2.4.
      box.size = {0.2f, 3, 8};
      box.isStatic = true;
      camera = &scene.CreateObject("camera");
      camera->SetPosition({0, 1.6f, 0});
      guy = &scene.CreateObject("strangeGuy");
      auto& body = guy->AddComponent<engine::CapsuleCollider>();
      body.radius = 0.35f;
      body.height = 1.8f;
      // Half the height, so that the object's position is at the figure's feet.
      body.center = {0, 0.9f, 0};
    });
    ASSERT_TRUE(runtime.LoadSceneNow("corridor"));
    view.scene = runtime.ActiveScene();
    view.camera = camera;
    view.eye = camera->Position();
    view.feet = {0, 0, 0};
  }

  // Moves the scene's single figure and returns a record with the same position, so a later call
  // also moves the object an earlier record points to.
  BotThreats::Figure At(Vec3 position, bool audible = false) {
    guy->SetPosition(position);
    return {guy, "strangeGuy", position, {0, 0, -1}, audible};
  }

  engine::Runtime runtime;
  SceneObject* camera = nullptr;
  SceneObject* guy = nullptr;
  autoplay::BotView view;
};

TEST_F(BotSensesTest, SeesOnlyWhatIsInViewLitOrNearAndNotBehindAWall) {
  const BotSenses senses(BotSkill::Of(BotSkill::Level::player));
  const struct {
    Vec3 where;
    bool seen;
    const char* why;
  } cases[] = {
      {{0, 0, 15}, true, "straight ahead in the torch's beam"},
      {{0, 0, 35}, false, "ahead but past the torch's reach"},
      {{3, 0, 4}, true, "to one side, near enough to be seen without the torch"},
      {{12, 0, 10}, false, "to one side in the dark, out of the beam"},
      {{0, 0, -5}, false, "behind the player"},
      {{-5, 0, 4}, false, "near, but behind the wall"},
  };
  for (const auto& c : cases) EXPECT_EQ(senses.Sees(view, At(c.where)), c.seen) << c.why;
}

TEST_F(BotSensesTest, AHeardThreatIsADirectionAndARoughDistanceActedOnAfterTheReactionAndForgottenLater) {
  const BotSkill skill = BotSkill::Of(BotSkill::Level::player);
  BotSenses senses(skill);
  // Behind the player, out of sight, walking his round with his footsteps playing.
  BotThreats truth;
  // The distance is the root of 4 + 121, about 11.2, which rounds to the 10 expected below; the
  // feet are at the origin, so the heard position is also the offset from the player.
  truth.patrolling.push_back(At({-2, 0, -11}, true));
  // This first call starts the reaction time, so it has to come before the one at the noticed
  // time.
  EXPECT_TRUE(senses.Sense(view, truth, 10).patrolling.empty()) << "not acted on at once";
  const double noticed = 10 + skill.reactionSeconds + 0.01;
  const BotThreats known = senses.Sense(view, truth, noticed);
  ASSERT_EQ(known.patrolling.size(), 1u);
  const Vec3 heard = known.patrolling.front().position;
  EXPECT_NEAR(glm::length(heard), 10, 0.01f) << "the distance only to the nearest five metres";
  EXPECT_NEAR(glm::dot(glm::normalize(heard), glm::normalize(Vec3(-2, 0, -11))), 1, 1e-4f) << "the right way";
  // Silent now: still fled from for the memory's length, where last heard, then gone.
  truth.patrolling.front().audible = false;
  // Memory runs from the last call that heard him: this is 0.1 seconds before it ends, and the
  // last call of the test 0.1 seconds after.
  const double later = noticed + skill.memorySeconds - 0.1;
  const BotThreats remembered = senses.Sense(view, truth, later);
  ASSERT_EQ(remembered.patrolling.size(), 1u);
  EXPECT_FALSE(remembered.patrolling.front().current);
  EXPECT_EQ(remembered.patrolling.front().position, heard);
  EXPECT_TRUE(senses.Sense(view, truth, later + 0.2).patrolling.empty());
}

TEST_F(BotSensesTest, ASilentThreatOutOfSightIsNotKnownAtAllAndSkillsDifferInHowFarTheyHear) {
  BotThreats truth;
  truth.patrolling.push_back(At({0, 0, -14}, true));
  const struct {
    BotSkill::Level level;
    bool heard;
  } cases[] = {{BotSkill::Level::novice, false}, {BotSkill::Level::player, true}, {BotSkill::Level::expert, true}};
  for (const auto& c : cases) {
    // Fresh senses for each level, so that nothing remembered from one case answers for the next.
    BotSenses senses(BotSkill::Of(c.level));
    // The result is dropped: the call only lets the threat be noticed, so that the reaction is
    // over by the call at 2.
    senses.Sense(view, truth, 0);
    EXPECT_EQ(senses.Sense(view, truth, 2).patrolling.size(), c.heard ? 1u : 0u) << static_cast<int>(c.level);
  }
  // The expert hears this same spot in the cases above, so an empty answer here comes from the
  // silence and not from the distance.
  BotSenses deaf(BotSkill::Of(BotSkill::Level::expert));
  truth.patrolling.front().audible = false;
  deaf.Sense(view, truth, 0);
  EXPECT_TRUE(deaf.Sense(view, truth, 2).patrolling.empty());
}

}  // namespace
