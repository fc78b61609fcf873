#pragma once

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/scene/Component.h"

namespace engine {

// An animation controller without skeletal data: named states, one of them current, whose optional motion moves the
// figure procedurally (a sway, a walk cycle, a lunge) every frame.
class Animator : public Component {
 public:
  // Poses the object for a time into its state: for a state with a length, wrapped by it when looping and held at it
  // when not; otherwise the plain time in the state.
  using Motion = std::function<void(SceneObject& object, float clipTime)>;

  // Adds or replaces a state. The first state added is the current one until Play picks another.
  Animator& AddState(std::string name, bool looping = true, float length = 0, Motion motion = {});
  bool HasState(const std::string& name) const { return Find(name) != nullptr; }
  // Switches to the state at once, from its beginning. Playing the current state again changes nothing, so callers
  // may repeat it every frame. An unknown name is logged (once per name) and changes nothing.
  void Play(const std::string& name);
  // Empty while no state exists.
  const std::string& CurrentState() const;
  // Seconds in the current state, scaled by speed.
  float TimeInState() const { return timeInState_; }
  // The time in the state over its length (0 without a length); past 1 a non-looping state has finished.
  float NormalizedTime() const;

  // Playback rate: 1 is normal, 0 holds the pose.
  float speed = 1;

  void Update() override;

 private:
  struct State {
    std::string name;
    bool looping;
    float length;
    // Shared, so that Update can hold it without a copy while the motion adds or replaces states.
    std::shared_ptr<const Motion> motion;
  };

  const State* Find(const std::string& name) const;
  float ClipTime(const State& state) const;

  std::vector<State> states_;
  std::size_t current_ = 0;
  float timeInState_ = 0;
  std::set<std::string> reportedUnknown_;
};

}  // namespace engine
