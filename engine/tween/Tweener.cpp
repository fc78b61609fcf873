#include "engine/tween/Tweener.h"

#include <algorithm>

#include "engine/tween/TweenTime.h"

namespace engine {

void Tweener::Kill(bool complete) {
  if (finished_) return;
  if (complete && !TargetLost()) GoTo(Length());
  finished_ = true;
}

void Tweener::SetTargetBase(const Trackable& target) {
  target_ = &target;
  targetToken_ = target.Token();
}

void Tweener::Seek(double elapsed) {
  if (finished_) return;
  // The target is gone: its setters would reach a destroyed object, so the tweener ends without a word.
  if (TargetLost()) {
    finished_ = true;
    return;
  }
  stepped_ = true;
  elapsed_ = elapsed;
  if (!TweenTime::Reached(elapsed_, delay_)) return;
  GoTo(std::max(0.0, std::min(elapsed_ - delay_, Length())));
}

void Tweener::GoTo(double position) {
  if (!begun_) {
    begun_ = true;
    if (onStart_) onStart_();
    if (finished_) return;
  }
  const double length = Length();
  const bool atEnd = TweenTime::Reached(position, length);
  Render(atEnd ? length : position);
  if (finished_ || !atEnd) return;
  finished_ = true;
  if (onComplete_) onComplete_();
}

}  // namespace engine
