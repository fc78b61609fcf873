#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/SceneSystem.h"
#include "engine/tween/Routine.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"

namespace engine {

class Trackable;

// The scene's tweens, sequences, delayed calls and routines, reached as scene.System<Tweens>(). Everything here
// advances once a frame after every component's Update, by the frame's deltaTime, and its callbacks run then.
//
// A tweener made during a frame takes its first step in the next tween update: one made in Update of frame N steps
// in frame N's update, by frame N's deltaTime (its start value is read then and OnStart runs then); one made after
// that update began (in a tween callback, or in LateUpdate) waits for frame N+1's update.
//
// What To and CreateSequence return stays valid until the end of the tween update in which it finishes; keep a
// TweenHandle to refer to it later. The system owns everything: unloading the scene discards it all.
class Tweens final : public SceneSystem {
 public:
  explicit Tweens(Scene& scene);
  ~Tweens() override;

  // From the value get() reads when the tween begins to end, through set, over duration seconds.
  Tween& To(std::function<float()> get, std::function<void(float)> set, float end, float duration);
  Tween& To(std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 end, float duration);
  Sequence& CreateSequence();
  // A sequence holding only callback, at seconds.
  Sequence& DelayedCall(float seconds, std::function<void()> callback);
  // Kills every tween and sequence linked to target, also inside sequences; returns how many.
  int KillAll(const Trackable& target, bool complete = false);
  // Tweens and sequences not finished yet, those waiting for their first step included (not those inside sequences).
  int ActiveCount() const;

  // Runs the routine up to its first co_await and then resumes it here; it ends with its owner (an object or
  // component) or the scene. A wait begun during a frame counts from the next frame's deltaTime.
  RoutineId StartRoutine(Routine routine, const Trackable& owner);
  // A stopped routine is never resumed again; one stopping itself runs on to its next co_await.
  void StopRoutine(RoutineId id);
  void StopAll(const Trackable& owner);
  int RoutineCount() const;

  void PostUpdate(Scene& scene, float dt) override;

 private:
  struct Running {
    RoutineId id;
    Routine routine;
    const Trackable* owner;
    std::weak_ptr<const void> ownerToken;
    double waited;
    double seconds;
    long waitFrame;  // the frame the wait began in; that frame's time does not count
    bool stopped = false;
  };

  template <class T>
  Tween& MakeTween(std::function<T()> get, std::function<void(T)> set, T end, float duration);
  void StepTweeners(float dt);
  void StepRoutines(float dt);
  static void MarkStopped(std::vector<Running>& routines, const std::function<bool(const Running&)>& which);

  std::vector<std::shared_ptr<Tweener>> active_;
  std::vector<std::shared_ptr<Tweener>> pending_;
  std::vector<Running> routines_;
  std::vector<Running> pendingRoutines_;
  RoutineId nextRoutineId_ = 1;
};

}  // namespace engine
