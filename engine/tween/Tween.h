#pragma once

#include <functional>

#include "engine/tween/Ease.h"
#include "engine/tween/Tweener.h"

namespace engine {

// A timed change of one value from where it is when the tween begins to an end value. Made by Tweens::To.
class Tween final : public Tweener {
 public:
  // Reads the start value when the tween begins and returns the setter for an eased fraction of the way (0 to 1).
  using Starter = std::function<std::function<void(float)>()>;

  Tween(Key, Starter starter, float duration) : starter_(std::move(starter)), duration_(duration) {}

  Tween& SetEase(Ease ease) {
    ease_ = ease;
    return *this;
  }
  Tween& SetDelay(float seconds) {
    SetDelayBase(seconds);
    return *this;
  }
  // Runs when the tween begins (after its delay), before the start value is read.
  Tween& OnStart(std::function<void()> callback) {
    OnStartBase(std::move(callback));
    return *this;
  }
  Tween& OnComplete(std::function<void()> callback) {
    OnCompleteBase(std::move(callback));
    return *this;
  }
  // Links the tween to a scene object or component: once that is destroyed the tween is killed without callbacks.
  Tween& SetTarget(const Trackable& target) {
    SetTargetBase(target);
    return *this;
  }

 private:
  double Length() const override { return duration_; }
  void Render(double position) override;

  Starter starter_;
  std::function<void(float)> apply_;
  float duration_;
  Ease ease_ = Ease::OutQuad;
};

}  // namespace engine
