#include "content/prefabs/ThreatMotions.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace content {

namespace {

using engine::Vec3;

constexpr float kTau = 2 * std::numbers::pi_v<float>;

// 0 to 1 over [from, to], easing out: fast at first, as a pounce is.
float Pounce(float t, float from, float to) {
  const float k = std::clamp((t - from) / (to - from), 0.0f, 1.0f);
  return 1 - (1 - k) * (1 - k) * (1 - k);
}

float Ease(float t, float from, float to) {
  const float k = std::clamp((t - from) / (to - from), 0.0f, 1.0f);
  return k * k * (3 - 2 * k);
}

// A fast shiver that grows with `amount`.
float Tremble(float t, float amount) { return amount * (std::sin(t * 53) + 0.6f * std::sin(t * 31 + 1)); }

}  // namespace

FigurePose ThreatMotions::ManWalk(float t) {
  FigurePose p = HumanoidFigure::Stride(
      t / kWalkCycle,
      {.legSwing = 22, .kneeFold = 30, .armSwing = 11, .elbowFold = 8, .lean = 9, .bob = 0.04f, .twist = 5});
  p.neck = {14, 0, 0};
  p.head += Vec3(4, 0, 11);  // hung to one side
  return p;
}

FigurePose ThreatMotions::ManRun(float t) {
  FigurePose p = HumanoidFigure::Stride(
      t / kRunCycle,
      {.legSwing = 42, .kneeFold = 85, .armSwing = 48, .elbowFold = 65, .lean = 20, .bob = 0.07f, .twist = 8});
  p.body.y += 0.03f;
  p.neck = {-6, 0, 0};  // the head up, eyes on the prey
  p.head += Vec3(-4, 0, 6);
  p.mouth = 0.25f;
  return p;
}

FigurePose ThreatMotions::ManKill(float t) {
  const float e = Pounce(t, 0, 0.35f);
  FigurePose p;
  p.body = {0, -0.06f * e, 0.5f * e};
  p.spine = {20 * e, 0, 0};
  p.neck = {-8 * e, 0, 0};
  p.head = {-16 * e, Tremble(t, 2 * e), 10 * (1 - e) + Tremble(t + 2, 2.5f * e)};
  for (const float side : {-1.0f, 1.0f}) {
    (side < 0 ? p.shoulderL : p.shoulderR) = {-105 * e + Tremble(t + side, 2 * e), 0, side * (5 + 22 * e)};
    (side < 0 ? p.elbowL : p.elbowR) = {-10 - 20 * e, 0, 0};
  }
  p.hipL = {-38 * e, 0, 0};
  p.kneeL = {6 + 40 * e, 0, 0};
  p.hipR = {22 * e, 0, 0};
  p.kneeR = {6 + 12 * e, 0, 0};
  p.mouth = e;
  return p;
}

FigurePose ThreatMotions::ManTurn(float t) {
  // The head goes first and looks; the body follows, without a step, as if it were carried round.
  const float head = Ease(t, 0, 1.2f);
  const float turn = Ease(t, 0.5f, kTurnLength);
  FigurePose p;
  p.bodyTurn = {0, 90 * turn, 0};
  p.neck = {10, 0, 0};
  p.head = {4, 60 * head - 60 * turn * 0.95f, 11 - 14 * head};
  p.spine = {9, 20 * head - 20 * turn, 0};
  p.shoulderL = {0, 0, -5};
  p.shoulderR = {0, 0, 5};
  p.elbowL = p.elbowR = {-8, 0, 0};
  p.kneeL = p.kneeR = {6, 0, 0};
  return p;
}

FigurePose ThreatMotions::GirlRun(float t) {
  FigurePose p = HumanoidFigure::Stride(
      t / kGirlRunCycle,
      {.legSwing = 40, .kneeFold = 80, .armSwing = 8, .elbowFold = 10, .lean = 14, .bob = 0.06f, .twist = 6});
  // She runs with her arms hanging, not pumping: a doll pulled along, the head lolling.
  const float a = kTau * t / kGirlRunCycle;
  p.shoulderL = {-20 + 8 * std::sin(a), 0, -8};
  p.shoulderR = {-20 - 8 * std::sin(a), 0, 8};
  p.head = {-12, 0, 16 + 6 * std::sin(a * 0.5f)};
  return p;
}

FigurePose ThreatMotions::GirlKill(float t) {
  const float e = Pounce(t, 0, 0.3f);
  FigurePose p;
  p.body = {0, 0.12f * e, 0.45f * e};
  p.spine = {12 * e, 0, 0};
  p.head = {-18 * e, Tremble(t, 2 * e), 16 + 14 * e};
  for (const float side : {-1.0f, 1.0f}) {
    (side < 0 ? p.shoulderL : p.shoulderR) = {-100 * e, 0, side * 12 * e};
    (side < 0 ? p.elbowL : p.elbowR) = {-15 * e, 0, 0};
  }
  p.hipL = {-45 * e, 0, 0};
  p.kneeL = {10 + 75 * e, 0, 0};
  p.hipR = {15 * e, 0, 0};
  p.kneeR = {10 + 20 * e, 0, 0};
  p.footL = p.footR = {30 * e, 0, 0};
  p.mouth = e * 1.2f;
  return p;
}

FigurePose ThreatMotions::HangLimp(float t, Vec3& swing) {
  const float sway = std::sin(kTau * t / 4);
  const float twist = std::sin(kTau * t / 7);
  swing = {2.5f * sway, 14 * twist, 1.5f * std::sin(kTau * t / 4 + 1.2f)};
  FigurePose p;
  // The neck broken to one side, the head bowed; everything else hangs, a little behind the swing.
  p.neck = {12, 0, 0};
  p.head = {38, 0, 24};
  for (const float side : {-1.0f, 1.0f}) {
    (side < 0 ? p.shoulderL : p.shoulderR) = {3 - 2 * sway, 0, side * 2};
    (side < 0 ? p.elbowL : p.elbowR) = {-6, 0, 0};
  }
  p.hipL = {-4 + 1.5f * sway, 0, 0};
  p.hipR = {3 + 1.5f * sway, 0, 0};
  p.kneeL = {8, 0, 0};
  p.kneeR = {15, 0, 0};
  p.footL = {48, 0, 0};  // toes pointing at the floor
  p.footR = {42, 0, 0};
  return p;
}

FigurePose ThreatMotions::SkinnyIdle(float t) {
  // Barely moving: a long slow sway, the head turning a little now and then as if listening.
  const float sway = std::sin(kTau * t / kSkinnyIdleLength * 2);
  const float listen = std::sin(kTau * t / kSkinnyIdleLength * 3);
  FigurePose p;
  p.hips = {0, 0, 1.5f * sway};
  p.spine = {8, 3 * listen, -2 * sway};
  p.neck = {22, 0, 0};
  p.head = {-6, 10 * listen, 9 - 3 * sway};
  for (const float side : {-1.0f, 1.0f}) {
    (side < 0 ? p.shoulderL : p.shoulderR) = {-4 + 2 * sway * side, 0, side * 3};
    (side < 0 ? p.elbowL : p.elbowR) = {-10, 0, 0};
  }
  p.kneeL = p.kneeR = {5, 0, 0};
  return p;
}

FigurePose ThreatMotions::SkinnyKill(float t) {
  // It folds down over the victim, arms opening wide to take it in, and the face splits open.
  const float e = Pounce(t, 0, 0.55f);
  FigurePose p;
  p.body = {0, -0.1f * e, 0.1f * e};
  p.spine = {8 + 40 * e, 0, 0};
  p.neck = {22 + 8 * e, 0, 0};
  p.head = {-6 - 48 * e, Tremble(t, 3 * e), 9 * (1 - e) + Tremble(t + 1, 3 * e)};
  for (const float side : {-1.0f, 1.0f}) {
    (side < 0 ? p.shoulderL : p.shoulderR) = {-4 - 100 * e, 0, side * (3 + 28 * e)};
    (side < 0 ? p.elbowL : p.elbowR) = {-10 - 25 * e, 0, 0};
  }
  p.kneeL = p.kneeR = {5 + 20 * e, 0, 0};
  p.hipL = p.hipR = {-12 * e, 0, 0};
  p.mouth = 1.3f * e;
  return p;
}

}  // namespace content
