#include "platform/ResolutionScaler.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {
// Drawing may take this share of the frame; the rest is room for the game and for a busy machine.
constexpr float kBudgetShare = 0.85f;
// Below this share of the budget for kCalmFrames measured frames, the scale grows toward this share,
// by at most kMaxGrowStep at a time.
constexpr float kRoomShare = 0.7f;
constexpr float kGrowTargetShare = 0.75f;
constexpr int kCalmFrames = 30;
constexpr float kMaxGrowStep = 1.15f;
// One long frame alone is a hitch (a shader compiled, a texture uploaded), not a heavier scene.
constexpr int kOverFramesToShrink = 2;
// Timings arrive a few frames late; the ones drawn before a change say nothing about it.
constexpr int kSettleFrames = 5;
}  // namespace

void ResolutionScaler::Reset(float maxScale) {
  max_ = std::max(kMinScale, maxScale);
  scale_ = max_;
  calmFrames_ = 0;
  overFrames_ = 0;
  settleFrames_ = kSettleFrames;
}

void ResolutionScaler::Change(float scale) {
  scale_ = std::clamp(scale, std::min(kMinScale, max_), max_);
  calmFrames_ = 0;
  settleFrames_ = kSettleFrames;
}

void ResolutionScaler::Measure(float drawMilliseconds, float frameMilliseconds) {
  if (settleFrames_ > 0) {
    --settleFrames_;
    return;
  }
  if (drawMilliseconds <= 0 || frameMilliseconds <= 0) return;
  const float budget = frameMilliseconds * kBudgetShare;
  if (drawMilliseconds > budget) {
    calmFrames_ = 0;
    if (++overFrames_ < kOverFramesToShrink) return;
    overFrames_ = 0;
    // The pixels drawn go with the square of the scale; a little below the estimate leaves room.
    const float shrink = std::clamp(std::sqrt(budget / drawMilliseconds) * 0.97f, 0.7f, 0.97f);
    if (scale_ > kMinScale) Change(scale_ * shrink);
    return;
  }
  overFrames_ = 0;
  if (scale_ >= max_ || drawMilliseconds > budget * kRoomShare) {
    calmFrames_ = 0;
    return;
  }
  if (++calmFrames_ >= kCalmFrames) {
    Change(scale_ * std::min(kMaxGrowStep, std::sqrt(budget * kGrowTargetShare / drawMilliseconds)));
  }
}

}  // namespace platform
