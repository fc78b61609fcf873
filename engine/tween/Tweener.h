#pragma once

#include <functional>
#include <memory>

#include "engine/scene/Handle.h"

namespace engine {

// What tweens and sequences share: a clock that starts after an optional delay, start and completion callbacks, a
// kill switch and an optional target whose destruction kills it silently. The scene's Tweens system owns them all.
class Tweener : public std::enable_shared_from_this<Tweener> {
 public:
  // Only the Tweens system can make tweeners, so each one is owned by a scene.
  class Key {
    friend class Tweens;
    Key() = default;
  };

  virtual ~Tweener() = default;
  Tweener(const Tweener&) = delete;
  Tweener& operator=(const Tweener&) = delete;

  // False once it has completed or been killed; it is never stepped again.
  bool IsActive() const { return !finished_; }
  // Active and begun: its delay has passed and OnStart has run.
  bool IsPlaying() const { return !finished_ && begun_; }
  // Seconds from its beginning to its end, without the delay.
  float Duration() const { return static_cast<float>(Length()); }
  float Delay() const { return delay_; }
  // Stops it for good. With complete set it first jumps to its end: values land and the callbacks still due run.
  void Kill(bool complete = false);
  bool HasTarget(const Trackable& target) const { return target_ == &target && !TargetLost(); }
  // Kills the tweens inside it that belong to target (a sequence's children).
  virtual int KillNested(const Trackable& /*target*/, bool /*complete*/) { return 0; }

 protected:
  Tweener() = default;
  void SetDelayBase(float seconds) { delay_ = seconds; }
  void OnStartBase(std::function<void()> callback) { onStart_ = std::move(callback); }
  void OnCompleteBase(std::function<void()> callback) { onComplete_ = std::move(callback); }
  void SetTargetBase(const Trackable& target);
  // True once it has taken a step, joined a sequence or finished; then it cannot join a sequence any more.
  bool Claimed() const { return stepped_ || nested_ || finished_; }
  void MarkNested() { nested_ = true; }
  // Moves the clock to `elapsed` seconds after its first step, the delay included.
  void Seek(double elapsed);

  virtual double Length() const = 0;
  // Shows the state `position` seconds after its beginning (0 to Length()); first called right after OnStart.
  virtual void Render(double position) = 0;

 private:
  friend class Tweens;
  friend class Sequence;
  void Advance(double dt) { Seek(elapsed_ + dt); }
  void GoTo(double position);
  bool TargetLost() const { return target_ && targetToken_.expired(); }

  float delay_ = 0;
  double elapsed_ = 0;
  bool stepped_ = false;
  bool begun_ = false;
  bool finished_ = false;
  bool nested_ = false;
  std::function<void()> onStart_;
  std::function<void()> onComplete_;
  const Trackable* target_ = nullptr;
  std::weak_ptr<const void> targetToken_;
};

}  // namespace engine
