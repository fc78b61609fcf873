#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/tween/Tween.h"
#include "engine/tween/Tweener.h"

namespace engine {

// A timeline of tweens, pauses and callbacks, played as one. Made by Tweens::CreateSequence.
// Times are seconds from the sequence's beginning. A callback at t fires in the step that reaches t; callbacks at the
// same time fire in the order they were added. A tween inside reads its start value when the sequence reaches it.
// The sequence lasts until its latest end, and within one long step its contents still run in time order.
class Sequence final : public Tweener {
 public:
  explicit Sequence(Key) {}

  // At the current end of the sequence.
  Sequence& Append(Tween& tween);
  // Together with the tween added last (by Append, Join or Insert).
  Sequence& Join(Tween& tween);
  Sequence& Insert(float atTime, Tween& tween);
  Sequence& AppendInterval(float seconds);
  Sequence& AppendCallback(std::function<void()> callback);
  Sequence& InsertCallback(float atTime, std::function<void()> callback);

  Sequence& SetDelay(float seconds) {
    SetDelayBase(seconds);
    return *this;
  }
  Sequence& OnStart(std::function<void()> callback) {
    OnStartBase(std::move(callback));
    return *this;
  }
  Sequence& OnComplete(std::function<void()> callback) {
    OnCompleteBase(std::move(callback));
    return *this;
  }
  // Links the sequence to a scene object or component: once that is destroyed it is killed without callbacks.
  Sequence& SetTarget(const Trackable& target) {
    SetTargetBase(target);
    return *this;
  }

  int KillNested(const Trackable& target, bool complete) override;

 private:
  struct Item {
    double at;
    std::shared_ptr<Tweener> tween;  // or else a callback
    std::function<void()> callback;
    bool fired = false;
  };

  void Add(double at, Tween& tween);
  static double End(const Item& item);
  double Length() const override;
  void Render(double position) override;
  void RenderAt(double position);

  std::vector<Item> items_;
  double intervalEnd_ = 0;
  double lastTweenAt_ = 0;
  double rendered_ = 0;
};

}  // namespace engine
