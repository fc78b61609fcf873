#pragma once

#include <memory>

#include "engine/tween/Tweener.h"

namespace engine {

// A reference to a tween or sequence that may be kept across frames: once the Tweens system has let the tweener go
// (finished, killed, or its scene unloaded) the handle reads as inactive and Kill does nothing.
class TweenHandle {
 public:
  TweenHandle() = default;
  TweenHandle(Tweener& tweener) : tweener_(tweener.weak_from_this()) {}  // NOLINT: implicit, to keep what To returns

  bool IsActive() const {
    const auto tweener = tweener_.lock();
    return tweener && tweener->IsActive();
  }
  bool IsPlaying() const {
    const auto tweener = tweener_.lock();
    return tweener && tweener->IsPlaying();
  }
  void Kill(bool complete = false) {
    if (const auto tweener = tweener_.lock()) tweener->Kill(complete);
  }

 private:
  std::weak_ptr<Tweener> tweener_;
};

}  // namespace engine
