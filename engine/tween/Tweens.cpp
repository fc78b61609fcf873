/*
 * Makes tweeners and steps them and the routines once a frame. New entries wait in the pending
 * lists and join the main ones when a step begins, so callbacks can add more while a loop runs.
 * Tweeners step before routines, so a resumed routine finds this frame's tweened values in place.
 * Entries that end are marked or finish during the loop and are erased after it.
 */
#include "engine/tween/Tweens.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/scene/Handle.h"
#include "engine/tween/TweenTime.h"

namespace engine {

Tweens::Tweens(Scene& /*scene*/) {}

Tweens::~Tweens() = default;

template <class T>
Tween& Tweens::MakeTween(std::function<T()> get, std::function<void(T)> set, T end, float duration) {
  // Runs at the tween's first render, not here, so get reads the value of that moment. From 10 to
  // 20, a fraction of 0.25 sets 12.5.
  Tween::Starter starter = [get = std::move(get), set = std::move(set), end]() -> std::function<void(float)> {
    const T from = get();
    // The last step sets the end value itself, not a sum that may miss it by a rounding error.
    return [set, from, end](float fraction) { set(fraction >= 1 ? end : from + (end - from) * fraction); };
  };
  auto tween = std::make_shared<Tween>(Tweener::Key(), std::move(starter), duration);
  pending_.push_back(tween);
  return *tween;
}

Tween& Tweens::To(std::function<float()> get, std::function<void(float)> set, float end, float duration) {
  return MakeTween<float>(std::move(get), std::move(set), end, duration);
}

Tween& Tweens::To(std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 end, float duration) {
  return MakeTween<Vec3>(std::move(get), std::move(set), end, duration);
}

Sequence& Tweens::CreateSequence() {
  auto sequence = std::make_shared<Sequence>(Tweener::Key());
  pending_.push_back(sequence);
  return *sequence;
}

Sequence& Tweens::DelayedCall(float seconds, std::function<void()> callback) {
  return CreateSequence().InsertCallback(seconds, std::move(callback));
}

int Tweens::KillAll(const Trackable& target, bool complete) {
  // A copy: completing runs callbacks, which may make new tweeners.
  std::vector<std::shared_ptr<Tweener>> all = active_;
  all.insert(all.end(), pending_.begin(), pending_.end());
  int killed = 0;
  for (const auto& tweener : all) {
    // A nested tween can still be listed here until the next step drops it. It is reached through
    // its sequence instead, so it is not counted twice.
    if (tweener->nested_ || !tweener->IsActive()) continue;
    // A linked sequence counts as one and its children are not searched; in an unlinked one, each
    // linked child counts.
    if (tweener->HasTarget(target)) {
      tweener->Kill(complete);
      ++killed;
    } else {
      killed += tweener->KillNested(target, complete);
    }
  }
  return killed;
}

int Tweens::ActiveCount() const {
  const auto counts = [](const std::shared_ptr<Tweener>& tweener) { return !tweener->nested_ && tweener->IsActive(); };
  return static_cast<int>(std::count_if(active_.begin(), active_.end(), counts) +
                          std::count_if(pending_.begin(), pending_.end(), counts));
}

RoutineId Tweens::StartRoutine(Routine routine, const Trackable& owner) {
  const RoutineId id = nextRoutineId_++;
  // A body that ends without waiting is not kept, and its id then matches nothing in StopRoutine.
  if (!routine.Resume()) return id;
  const double seconds = routine.WaitSeconds();
  pendingRoutines_.push_back({id, std::move(routine), &owner, owner.Token(), 0, seconds, Time::frameCount()});
  return id;
}

// Marks and does not erase, because a routine may stop itself or others while StepRoutines is
// looping; erasing would shift the vector and destroy a coroutine that is still running.
void Tweens::MarkStopped(std::vector<Running>& routines, const std::function<bool(const Running&)>& which) {
  for (Running& running : routines) {
    if (which(running)) running.stopped = true;
  }
}

void Tweens::StopRoutine(RoutineId id) {
  const auto which = [id](const Running& running) { return running.id == id; };
  MarkStopped(routines_, which);
  MarkStopped(pendingRoutines_, which);
}

void Tweens::StopAll(const Trackable& owner) {
  const auto which = [&owner](const Running& running) { return running.owner == &owner; };
  MarkStopped(routines_, which);
  MarkStopped(pendingRoutines_, which);
}

int Tweens::RoutineCount() const {
  const auto counts = [](const Running& running) { return !running.stopped && !running.ownerToken.expired(); };
  return static_cast<int>(std::count_if(routines_.begin(), routines_.end(), counts) +
                          std::count_if(pendingRoutines_.begin(), pendingRoutines_.end(), counts));
}

void Tweens::PostUpdate(Scene& /*scene*/, float dt) {
  StepTweeners(dt);
  StepRoutines(dt);
}

void Tweens::StepTweeners(float dt) {
  // Those made since the last update join now; those the callbacks below make land in pending_ and wait.
  for (auto& tweener : pending_) active_.push_back(std::move(tweener));
  pending_.clear();
  for (const auto& tweener : active_) {
    // Checked at each turn, as an earlier callback in this loop may have put a later tween into a
    // sequence, which then drives it.
    if (!tweener->nested_) tweener->Advance(dt);
  }
  // Dropping a nested tween only releases this reference; its sequence holds another.
  std::erase_if(active_, [](const auto& tweener) { return tweener->nested_ || !tweener->IsActive(); });
}

void Tweens::StepRoutines(float dt) {
  for (auto& running : pendingRoutines_) routines_.push_back(std::move(running));
  pendingRoutines_.clear();
  // routines_ does not change below: routines started by a resumed routine land in pendingRoutines_.
  for (Running& running : routines_) {
    if (running.stopped) continue;
    if (running.ownerToken.expired()) {
      running.stopped = true;
      continue;
    }
    // A routine started earlier this frame, even by a tween callback moments ago, is already in
    // this list. Without the check its wait would count time from before it began.
    if (running.waitFrame == Time::frameCount()) continue;
    running.waited += dt;
    // A wait of 0.05 s at 0.02 s a frame resumes on the third frame, at 0.06. NextFrame waits 0 s,
    // so it resumes on the first frame that counts.
    if (!TweenTime::Reached(running.waited, running.seconds)) continue;
    if (!running.routine.Resume()) {
      running.stopped = true;
      continue;
    }
    // The overshoot is dropped: the 0.01 s left over in that example does not shorten the next
    // wait.
    running.waited = 0;
    running.seconds = running.routine.WaitSeconds();
    running.waitFrame = Time::frameCount();
  }
  std::erase_if(routines_, [](const Running& running) { return running.stopped; });
}

}  // namespace engine
