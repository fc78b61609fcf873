/*
 * Turns a planned route into stick and look-field input, one frame at a time. Observe must run
 * first each frame, because Walk judges arrival and braking by the speed it measures. PlanTo sets
 * the route, Walk follows it and reports how it goes, and after a stall StartBackingUp sets two
 * deadlines that BackingUp plays out. Backing up drops the route, so a new PlanTo has to come
 * before walking on.
 */
#include "autoplay/BotWalker.h"

#include <cmath>

#include "autoplay/BotFingers.h"
#include "autoplay/BotView.h"
#include "engine/nav/NavMeshWorld.h"

namespace autoplay {

namespace {

float FlatDistance(const engine::Vec3& a, const engine::Vec3& b) { return std::hypot(a.x - b.x, a.z - b.z); }

// The view while walking: level, a touch down to see the floor ahead.
constexpr float kWalkPitch = 5;

}  // namespace

void BotWalker::Observe(const BotView& view, double now) {
  constexpr double kSpan = 0.1;
  // The front ends up as the newest sample at least 0.1 s old. With samples at 0, 0.04, 0.08, 0.12
  // and now 0.16, only the first is dropped and speed is taken over 0.12 s. The very first call
  // has no span and gives speed 0.
  trail_.emplace_back(now, view.feet);
  while (trail_.size() > 2 && now - trail_[1].first >= kSpan) trail_.pop_front();
  const double span = now - trail_.front().first;
  speed_ = span > 0 ? static_cast<float>(FlatDistance(view.feet, trail_.front().second) / span) : 0;
}

bool BotWalker::PlanTo(const BotView& view, const engine::Vec3& destination, double now) {
  destination_ = destination;
  return route_.Plan(*view.nav, view.feet, destination, now);
}

void BotWalker::TurnToward(const BotView& view, BotFingers& fingers, float yaw, float pitch, float dt) {
  // Yaw goes the short way round the circle, while pitch is a plain difference. At 60 frames a
  // second the limit comes to 5 degrees a frame, or 12 in a hurry.
  const ViewAngles turn{DeltaAngle(view.view.yaw, yaw), pitch - view.view.pitch};
  if (!view.look) return;
  fingers.Look(*view.scene, *view.look,
               DragFor(turn, view.lookDegreesPerPixel, (hurry_ ? kHurriedTurnPerSecond : kTurnPerSecond) * dt));
}

BotWalker::Step BotWalker::Walk(const BotView& view, BotFingers& fingers, double now, float dt) {
  const std::optional<engine::Vec3> corner = route_.Steer(view.feet);
  const bool near = FlatDistance(view.feet, destination_) < kArrived;
  // Being near is not enough at speed: a player still moving at 1.5 or more would slide past, so
  // the walk goes on and coasts first.
  if (!corner || (route_.AtLastCorner() && near && speed_ < 1.5f)) {
    if (view.stick) fingers.Stick(*view.scene, *view.stick, engine::Vec2(0));
    return Step::Arrived;
  }
  // Held up right by the end (by the very thing to be worked, often): near enough to try from here.
  if (route_.Stalled(view.feet, now)) return route_.Remaining(view.feet) < kCloseEnough ? Step::Arrived : Step::Stalled;
  const engine::Vec3 toward = *corner - view.feet;
  // At speed 4 the player coasts 0.8, so on the last leg the stick is let go with less than 0.9
  // remaining.
  const float coast = speed_ / kCoastRate;
  // Let the ground's drag stop the player at the end, and slow it before a sharp turn.
  bool coasting = route_.AtLastCorner() && route_.Remaining(view.feet) < coast + 0.1f;
  if (const auto after = route_.AfterNext(); after && !coasting) {
    const engine::Vec3 out = *after - *corner;
    // The angle between the leg being walked and the one after it. At speed 5 the coast is 1, so a
    // sharp turn releases the stick within 0.6 of the corner.
    const float turn = std::abs(DeltaAngle(AnglesOf(toward).yaw, AnglesOf(out).yaw));
    // In a hurry only a turn back on itself is worth the time lost.
    coasting = turn > (hurry_ ? 120 : 60) && FlatDistance(view.feet, *corner) < coast * 0.6f && speed_ > 3;
  }
  if (view.stick) {
    fingers.Stick(*view.scene, *view.stick, coasting ? engine::Vec2(0) : StickFor(toward, view.view.yaw));
  }
  TurnToward(view, fingers, AnglesOf(toward).yaw, kWalkPitch, dt);
  return Step::Going;
}

void BotWalker::Head(const BotView& view, BotFingers& fingers, const engine::Vec3& point, float dt) {
  const engine::Vec3 toward = point - view.feet;
  if (view.stick) fingers.Stick(*view.scene, *view.stick, StickFor(toward, view.view.yaw));
  TurnToward(view, fingers, AnglesOf(toward).yaw, kWalkPitch, dt);
}

bool BotWalker::Face(const BotView& view, BotFingers& fingers, const engine::Vec3& point, float dt, float tolerance) {
  if (view.stick) fingers.Stick(*view.scene, *view.stick, engine::Vec2(0));
  const ViewAngles wanted = AnglesOf(point - view.eye);
  // Judged on the view as it was before this frame's turn, so the answer lags the drag by a frame.
  const bool facing = std::abs(DeltaAngle(view.view.yaw, wanted.yaw)) < tolerance &&
                      std::abs(wanted.pitch - view.view.pitch) < tolerance;
  TurnToward(view, fingers, wanted.yaw, wanted.pitch, dt);
  return facing;
}

void BotWalker::StartBackingUp(const BotView& view, double now) {
  const float yaw = glm::radians(view.view.yaw);
  const engine::Vec3 right{std::cos(yaw), 0, -std::sin(yaw)};
  // Free distance along the mesh in one direction, capped at 2 when no edge is met.
  auto room = [&](const engine::Vec3& direction) {
    engine::NavMeshHit edge;
    return view.nav->Raycast(view.feet, view.feet + direction * 2.0f, edge) ? edge.distance : 2.0f;
  };
  const float toRight = room(right);
  const float toLeft = room(-right);
  if (std::abs(toRight - toLeft) > 0.3f) {
    side_ = toRight > toLeft ? 1.0f : -1.0f;
  } else {
    // With sides this even a coin toss decides, so repeated stalls at one spot do not always try
    // the same way.
    side_ = std::bernoulli_distribution(0.5)(random_) ? 1.0f : -1.0f;
  }
  backUntil_ = now + kBackUpSeconds;
  // Started at 10.0, the step back lasts until 10.3 and the sidestep until 10.9.
  sideUntil_ = backUntil_ + kSidestepSeconds;
  route_.Clear();
}

bool BotWalker::BackingUp(const BotView& view, BotFingers& fingers, double now) {
  engine::Vec2 stick{0};
  if (now < backUntil_) {
    stick = {0, -1};
  } else if (now < sideUntil_) {
    stick = {side_, 0};
  }
  // The call that returns false also centres the stick, so keep calling until then or the sidestep
  // stays held.
  if (view.stick) fingers.Stick(*view.scene, *view.stick, stick);
  return now < sideUntil_;
}

}  // namespace autoplay
