/*
 * Checks the bot's aiming arithmetic on plain numbers, without a scene. Directions become yaw and
 * pitch, the difference of two yaws becomes the shorter turn, a wanted turn becomes a finger drag,
 * and a way over the ground becomes a stick position. Angles are in degrees throughout.
 */
#include <gtest/gtest.h>

#include "autoplay/BotAim.h"

namespace {

using autoplay::AnglesOf;
using autoplay::DeltaAngle;
using autoplay::DragFor;
using autoplay::StickFor;
using autoplay::ViewAngles;
using engine::Vec2;
using engine::Vec3;

TEST(BotAim, AnglesOfADirectionAreItsYawFromZAndItsPitchDownward) {
  struct Case {
    Vec3 direction;
    float yaw;
    float pitch;
  };
  // Yaw grows from +z towards +x, and looking down is positive: {0, -1, 1} drops 1 over a flat
  // distance of 1, so its pitch is 45.
  const Case cases[] = {
      {{0, 0, 1}, 0, 0}, {{1, 0, 0}, 90, 0}, {{-1, 0, 0}, -90, 0}, {{0, -1, 1}, 0, 45}, {{0, 2, -2}, 180, -45},
  };
  for (const Case& c : cases) {
    const ViewAngles angles = AnglesOf(c.direction);
    EXPECT_NEAR(angles.yaw, c.yaw, 1e-4f) << c.direction.x << "," << c.direction.y << "," << c.direction.z;
    EXPECT_NEAR(angles.pitch, c.pitch, 1e-4f) << c.direction.x << "," << c.direction.y << "," << c.direction.z;
  }
}

TEST(BotAim, TheTurnBetweenTwoAnglesIsTheShortWayRound) {
  struct Case {
    float from;
    float to;
    float turn;
  };
  // From 170 to -170 the plain difference is -340, and a full turn added makes it 20. An exact
  // half turn is expected as +180, also when the target is 540.
  const Case cases[] = {{170, -170, 20}, {-170, 170, -20}, {350, 10, 20}, {10, 10, 0}, {0, 180, 180}, {0, 540, 180}};
  for (const Case& c : cases) EXPECT_NEAR(DeltaAngle(c.from, c.to), c.turn, 1e-4f) << c.from << " to " << c.to;
}

// The look turns by drag x degrees per pixel: right turns right, up looks up.
ViewAngles Turned(ViewAngles view, Vec2 drag, float perPixel) {
  return {view.yaw + drag.x * perPixel, view.pitch - drag.y * perPixel};
}

TEST(BotAim, ADragTurnsTheViewByTheWantedAnglesHeldToTheStep) {
  struct Case {
    ViewAngles turn;
    float maxDegrees;
    ViewAngles done;
  };
  // The limit holds each axis by itself: {30, -20} at 5 degrees becomes {5, -5}, not a shorter
  // turn in the same direction.
  const Case cases[] = {
      {{3, 0}, 5, {3, 0}},     {{0, 4}, 5, {0, 4}},     {{-2, -1}, 5, {-2, -1}},
      {{30, -20}, 5, {5, -5}}, {{-90, 90}, 4, {-4, 4}},
  };
  // This is a sixth of a degree per pixel, so a turn held to 5 degrees takes a drag of 30 pixels.
  constexpr float kPerPixel = 10.0f / 60.0f;
  for (const Case& c : cases) {
    const ViewAngles after = Turned({0, 0}, DragFor(c.turn, kPerPixel, c.maxDegrees), kPerPixel);
    EXPECT_NEAR(after.yaw, c.done.yaw, 1e-3f);
    EXPECT_NEAR(after.pitch, c.done.pitch, 1e-3f);
  }
  // Turning degrees into pixels would divide by zero here, so the answer has to be no drag at all.
  EXPECT_EQ(DragFor({10, 10}, 0, 5), Vec2(0)) << "nothing turns the view at sensitivity 0";
}

TEST(BotAim, TheStickPointsWhereTheWayGoesSeenFromTheView) {
  struct Case {
    Vec3 way;
    float viewYaw;
    Vec2 stick;
  };
  // At yaw 90 the view faces +x and its right is -z, so the way {0, 0, -1} is stick {1, 0}. Height
  // is dropped and the rest scaled to length 1: {1, 7, 1} seen from yaw 45 is straight ahead.
  const Case cases[] = {
      {{0, 0, 5}, 0, {0, 1}},   {{3, 0, 0}, 0, {1, 0}},    {{1, 0, 0}, 90, {0, 1}},
      {{0, 0, -1}, 90, {1, 0}}, {{-1, 0, 0}, 90, {0, -1}}, {{1, 7, 1}, 45, {0, 1}},
  };
  for (const Case& c : cases) {
    const Vec2 stick = StickFor(c.way, c.viewYaw);
    EXPECT_NEAR(stick.x, c.stick.x, 1e-4f) << "view yaw " << c.viewYaw;
    EXPECT_NEAR(stick.y, c.stick.y, 1e-4f) << "view yaw " << c.viewYaw;
  }
  EXPECT_EQ(StickFor({0, 3, 0}, 0), Vec2(0)) << "straight up is no way on the ground";
}

}  // namespace
