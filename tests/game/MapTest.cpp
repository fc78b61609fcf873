/*
 * Checks the night map by itself: how a world position becomes a map point, how three rings narrow
 * in on a task, and how the player marker copies the camera. The fixture builds a small scene with
 * the HUD, the map and a camera parented to the player. Tests place a task with ShowTaskInMap,
 * toggle the panel with ShowMap and let time pass with Wait, then read the rings and the marker.
 * Elapsed time and the open or closed panel together decide which ring is visible, so the order of
 * Wait and ShowMap calls matters.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <utility>

#include "engine/core/Random.h"
#include "engine/runtime/Runtime.h"
#include "game/progress/CrossScenesInformation.h"
#include "tests/support/NightHud.h"

namespace {

using engine::Vec2;
using engine::Vec3;

// The overlay with its map on the director's object, and the player's camera the marker follows.
class MapTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A value other than 1 lets the closing test tell the faded counter from the opaque one. The
    // setting is static and outlives the fixture, which is why TearDown puts 1 back.
    game::CrossScenesInformation::UItransparency = 0.4f;
    runtime.Scenes().Register("Game", [this](engine::Scene& scene) {
      engine::SceneObject& director = scene.CreateObject("LevelManager");
      hud = testsupport::BuildNightHud(scene, director);
      engine::SceneObject& player = scene.CreateObject("player");
      camera = &scene.CreateObject("MainCamera", &player);
      built = testsupport::BuildNightMap(scene, director, hud, *camera);
      hud.map->SetActive(true);  // the scene start closes it
    });
    // The registered builder runs during this load, so hud, built and camera must not be used
    // before it.
    runtime.LoadSceneNow("Game");
  }
  void TearDown() override { game::CrossScenesInformation::UItransparency = 1; }
  game::Map& map() { return *built.map; }
  // Long waits in coarse frames; the ring changes only look at the elapsed time.
  void Wait(float seconds) { runtime.RunFor(seconds, 0.1f); }
  Vec2 RingAt(int index) const { return Vec2(built.rings[index]->LocalPosition()); }
  float RingAlpha(int index) const { return built.Ring(index).color.a; }
  // A seed whose two offset draws in [-range, range) satisfy the test.
  template <class Wanted>
  static std::pair<int, int> SeedFor(int range, Wanted wanted, std::uint32_t& seed) {
    // Tries seeds from 1 upward and leaves the matching one in `seed`. The draws made here have
    // already advanced the generator, so the caller must seed again before the code under test
    // draws. The order also counts: a is the x offset and b the y offset. A condition that no pair
    // can meet would loop forever; with range 1, for instance, the draws are -1 or 0.
    for (seed = 1;; ++seed) {
      engine::Random::Seed(seed);
      const int a = engine::Random::Range(-range, range);
      const int b = engine::Random::Range(-range, range);
      if (wanted(a, b)) return {a, b};
    }
  }

  engine::Runtime runtime;
  testsupport::NightHud hud;
  testsupport::NightMap built;
  engine::SceneObject* camera = nullptr;
};

// The map point is ((x + 35) * 6.188 - 238, 34 + (z + 19) * 6.25). For (10, 4, -30) this gives x =
// 45 * 6.188 - 238 = 40.46 and y = 34 - 11 * 6.25 = -34.75. The first two cases differ in height
// alone and expect the same point.
TEST(MapPointTest, WorldXAndZBecomeMapCoordinatesAndHeightIsIgnored) {
  const struct {
    Vec3 world;
    Vec2 expected;
  } cases[] = {
      {{-35, 0, -19}, {-238, 34}},
      {{-35, 8, -19}, {-238, 34}},
      {{0, 0, 0}, {35 * 6.188f - 238, 34 + 19 * 6.25f}},
      {{10, 4, -30}, {45 * 6.188f - 238, 34 - 11 * 6.25f}},
  };
  for (const auto& c : cases) {
    const Vec2 point = game::Map::CalcMapPoint(c.world);
    EXPECT_FLOAT_EQ(point.x, c.expected.x);
    EXPECT_FLOAT_EQ(point.y, c.expected.y);
  }
}

// SetUp switched the panel on while building, so finding it off proves that the scene start closed
// it.
TEST_F(MapTest, TheSceneStartClosesThePanelAndFindsThePlayerMarker) {
  EXPECT_FALSE(hud.map->ActiveSelf());
  EXPECT_EQ(map().playerInMap.Get(), built.playerMarker);
  EXPECT_EQ(map().gameUI.Get(), hud.ui);
}

// Integer division in C++ drops the fraction toward zero. An offset of -7 gives -3 for the second
// ring and -2 for the third, where flooring would give -4 and -3.
TEST_F(MapTest, TheLaterRingsTakeAHalfAndAThirdOfTheOffsetTruncatedTowardZero) {
  const Vec3 task{-35, 0, -19};
  const Vec2 truth{-238, 34};
  std::uint32_t seed = 0;
  // Odd negative and non-multiple offsets, where flooring and truncating differ.
  const struct {
    int range;
    bool (*wanted)(int, int);
  } cases[] = {
      {100, [](int a, int b) { return a < 0 && a % 2 != 0 && a % 3 != 0 && b > 0 && b % 2 != 0 && b % 3 != 0; }},
      {1, [](int a, int b) { return a == -1 && b == -1; }},
  };
  // The case with range 1 must stay last, because the checks after the loop read the rings it
  // leaves behind. Its offsets of -1 become 0 when divided by 2 or by 3.
  for (const auto& c : cases) {
    const auto [a, b] = SeedFor(c.range, c.wanted, seed);
    SCOPED_TRACE("offsets " + std::to_string(a) + ", " + std::to_string(b));
    // Seeding again makes ShowTaskInMap draw the same pair that SeedFor found.
    engine::Random::Seed(seed);
    map().ShowTaskInMap(task, c.range, false);
    EXPECT_EQ(RingAt(0), truth + Vec2(a, b));
    EXPECT_EQ(RingAt(1), truth + Vec2(a / 2, b / 2));
    EXPECT_EQ(RingAt(2), truth + Vec2(a / 3, b / 3));
    for (const auto* ring : built.rings) EXPECT_EQ(ring->LocalPosition().z, 0);
  }
  // With offsets of -1 the later rings sit on the true place.
  EXPECT_EQ(RingAt(1), truth);
  EXPECT_EQ(RingAt(2), truth);
}

TEST_F(MapTest, ShowingATaskResetsTheRingsAndShowsTheTruthOnlyOnRequest) {
  // Leftovers of an earlier task that had reached its last ring; showing a new task has to clear
  // both.
  map().taskTookTime = 70;
  map().ringPhase = 3;
  map().ShowTaskInMap({10, 4, 5}, 100, false);
  EXPECT_EQ(map().taskTookTime, 0);
  EXPECT_EQ(map().ringPhase, 1);
  EXPECT_EQ(RingAlpha(0), 0.5f);
  EXPECT_EQ(RingAlpha(1), 0);
  EXPECT_EQ(RingAlpha(2), 0);
  EXPECT_FALSE(built.truth->ActiveSelf());

  map().ShowTaskInMap({10, 4, 5}, 100, true);
  EXPECT_TRUE(built.truth->ActiveSelf());
  EXPECT_EQ(Vec2(built.truth->LocalPosition()), game::Map::CalcMapPoint({10, 4, 5}));
  // The third call checks that the true place is switched off again after it has been shown, not
  // just left off as in the first call.
  map().ShowTaskInMap({10, 4, 5}, 100, false);
  EXPECT_FALSE(built.truth->ActiveSelf());
}

TEST_F(MapTest, AnOpenMapNarrowsTheRingAfterFiftyAndAHundredSeconds) {
  // The task's clock starts here. The waits then add up to 49 s, 49.5 s, 50.1 s, 51.1 s and 101.1
  // s, so the checks fall on both sides of the 50 s change and after each fade of one second has
  // ended.
  map().ShowTaskInMap({0, 0, 0}, 100, false);
  Wait(49);
  map().ShowMap();
  Wait(0.5f);
  EXPECT_EQ(map().ringPhase, 1);
  EXPECT_EQ(RingAlpha(0), 0.5f);
  Wait(0.6f);  // past 50 s: ring 2 fades in over one second while ring 1 fades out
  EXPECT_EQ(map().ringPhase, 2);
  EXPECT_GT(RingAlpha(1), 0);
  EXPECT_LT(RingAlpha(1), 0.5f);
  Wait(1);
  EXPECT_EQ(RingAlpha(0), 0);
  EXPECT_EQ(RingAlpha(1), 0.5f);
  EXPECT_EQ(RingAlpha(2), 0);
  // This reaches 101.1 s: the change at 100 s has happened and its fade has had more than a second
  // to finish.
  Wait(50);
  EXPECT_EQ(map().ringPhase, 3);
  EXPECT_EQ(RingAlpha(0), 0);
  EXPECT_EQ(RingAlpha(1), 0);
  EXPECT_EQ(RingAlpha(2), 0.5f);
}

TEST_F(MapTest, AClosedMapKeepsTheFirstRingUntilItIsOpened) {
  map().ShowTaskInMap({0, 0, 0}, 100, false);
  Wait(120);
  EXPECT_EQ(map().ringPhase, 1);
  EXPECT_EQ(RingAlpha(0), 0.5f);
  // The tolerance allows for rounding in the sum of 1200 frames of 0.1 s.
  EXPECT_NEAR(map().taskTookTime, 120, 0.01f) << "the time runs while the map is closed";
  map().ShowMap();
  // The phase moves on only while the map is open, and it is chosen from the total time. At 120 s
  // both limits are passed, so one frame takes it from 1 to 3.
  Wait(0.1f);
  EXPECT_EQ(map().ringPhase, 3) << "straight from the first ring to the third";
  Wait(1);
  EXPECT_EQ(RingAlpha(0), 0);
  EXPECT_EQ(RingAlpha(1), 0);
  EXPECT_EQ(RingAlpha(2), 0.5f);
}

TEST_F(MapTest, OpeningAndClosingSwitchTheLookFieldTheButtonPictureTheSoundAndTheCounter) {
  engine::Image& button = *hud.mapButton->GetComponent<engine::Image>();
  // ShowMap is a toggle: this call opens the panel and the second one closes it.
  map().ShowMap();
  EXPECT_TRUE(hud.map->ActiveSelf());
  EXPECT_FALSE(hud.touchfield->ActiveSelf());
  EXPECT_EQ(button.sprite, built.mapOpen);
  EXPECT_TRUE(built.pageMekuri->IsPlaying());
  EXPECT_EQ(hud.taskNumber->color.a, 1);

  // Stopped by hand, so that a sound playing after the next call could only have been started by
  // closing.
  built.pageMekuri->Stop();
  map().ShowMap();
  EXPECT_FALSE(hud.map->ActiveSelf());
  EXPECT_TRUE(hud.touchfield->ActiveSelf());
  EXPECT_EQ(button.sprite, built.mapClose);
  EXPECT_FALSE(built.pageMekuri->IsPlaying()) << "closing turns no page";
  // The counter is opaque while the map is open and goes back to UItransparency, set to 0.4 in
  // SetUp, when it closes.
  EXPECT_EQ(hud.taskNumber->color.a, 0.4f);
}

TEST_F(MapTest, ThePlayerMarkerFollowsTheCameraOnlyWhileTheMapIsOpen) {
  const Vec3 before = built.playerMarker->LocalPosition();
  camera->SetPosition({5, 4, -10});
  camera->SetLocalEulerAngles({10, 30, 0});
  // A frame has to pass before the marker could move; without it the check on the closed map would
  // prove nothing.
  Wait(0.1f);
  EXPECT_EQ(built.playerMarker->LocalPosition(), before);

  map().ShowMap();
  Wait(0.1f);
  EXPECT_EQ(built.playerMarker->LocalPosition(), Vec3(game::Map::CalcMapPoint({5, 4, -10}), 0));
  // Only the yaw of the view reaches the marker. The pitch of 10 drops out, and the yaw of 30
  // becomes a z angle of 360 - 30 = 330.
  const Vec3 turned = built.playerMarker->EulerAngles();
  EXPECT_NEAR(turned.x, 0, 1e-3f);
  EXPECT_NEAR(turned.y, 0, 1e-3f);
  EXPECT_NEAR(turned.z, 330, 1e-3f) << "a view turned right turns the marker clockwise";
}

TEST_F(MapTest, ThePlayerMarkerPointsWhereTheViewLooksWhicheverWayTheBodyIsTurned) {
  // The map's up is world +z; an arrow at rotation 0 points up.
  const struct {
    // markerZ is the negated sum of the two yaws, taken modulo 360, whatever the pitch. Body 180
    // and camera 90 make 270, which gives 90; body -90 and camera 30 make -60, which gives 60. The
    // half turns matter because one rotation can be read back as different sets of Euler angles
    // there, so a yaw taken straight from the angles could be wrong.
    float bodyYaw, cameraPitch, cameraYaw, markerZ;
  } cases[] = {{0, 0, 0, 0},    {180, 0, 0, 180},  {180, 25, 0, 180},     {180, -40, 90, 90},
               {90, 0, 0, 270}, {-90, 10, 30, 60}, {179.9f, 0, 0, 180.1f}};
  engine::SceneObject& body = *camera->Parent();
  map().ShowMap();
  for (const auto& c : cases) {
    // As the physics hands the body's turn back: a rotation, not angles.
    body.SetRotation(glm::angleAxis(glm::radians(c.bodyYaw), Vec3(0, 1, 0)));
    camera->SetLocalEulerAngles({c.cameraPitch, c.cameraYaw, 0});
    Wait(0.1f);
    const float z = built.playerMarker->EulerAngles().z;
    // The remainder folds the difference into -180 to 180, so that 359.999 and 0 count as equal
    // angles.
    EXPECT_NEAR(std::remainder(z - c.markerZ, 360.0f), 0, 1e-2f) << c.bodyYaw << " + " << c.cameraYaw;
  }
}

TEST_F(MapTest, HiddenRingsStayHiddenWhenTheNextTaskIsShown) {
  map().ShowTaskInMap({0, 0, 0}, 100, true);
  // Hiding switches off the ring objects themselves, which is separate from their alpha.
  map().HideTaskFromMap();
  for (const auto* ring : built.rings) EXPECT_FALSE(ring->ActiveSelf());
  EXPECT_FALSE(built.truth->ActiveSelf());
  map().taskTookTime = 30;
  const Vec2 old = RingAt(0);
  // The rings still move and the clock still restarts while hidden, but showing a task does not
  // switch the ring objects on again.
  map().ShowTaskInMap({20, 0, 10}, 100, false);
  EXPECT_NE(RingAt(0), old);
  EXPECT_EQ(map().taskTookTime, 0);
  for (const auto* ring : built.rings) EXPECT_FALSE(ring->ActiveSelf());
}

}  // namespace
