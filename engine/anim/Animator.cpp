/*
 * Keeps a list of named states and an index to the current one. Play moves the index and restarts
 * the clock; Update advances the clock and lets the state's motion pose the object. States are
 * replaced in place and never removed, so the index stays valid once a state exists.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/scene/SceneObject.h"

namespace engine {

namespace {
// CurrentState returns a reference, so the empty name needs an object that lasts.
const std::string kNoState;
}

Animator& Animator::AddState(std::string name, bool looping, float length, Motion motion) {
  // An empty motion becomes a null pointer, which Update tests before calling.
  auto shared = motion ? std::make_shared<const Motion>(std::move(motion)) : nullptr;
  for (State& state : states_) {
    if (state.name == name) {
      // Replacing the current state keeps it current, and its time runs on.
      state = {std::move(name), looping, length, std::move(shared)};
      return *this;
    }
  }
  states_.push_back({std::move(name), looping, length, std::move(shared)});
  return *this;
}

const Animator::State* Animator::Find(const std::string& name) const {
  const auto it = std::find_if(states_.begin(), states_.end(), [&](const State& state) { return state.name == name; });
  return it == states_.end() ? nullptr : &*it;
}

void Animator::Play(const std::string& name) {
  const State* state = Find(name);
  if (!state) {
    if (reportedUnknown_.insert(name).second) {
      ReportContentFault("no state \"" + name + "\"");
    }
    return;
  }
  const auto index = static_cast<std::size_t>(state - states_.data());
  if (index == current_) return;
  current_ = index;
  timeInState_ = 0;
}

const std::string& Animator::CurrentState() const { return states_.empty() ? kNoState : states_[current_].name; }

float Animator::NormalizedTime() const {
  if (states_.empty() || states_[current_].length <= 0) return 0;
  return timeInState_ / states_[current_].length;
}

float Animator::ClipTime(const State& state) const {
  if (state.length <= 0) return timeInState_;
  // With length 2 and 5 seconds in the state, a looping one gives 1, the other stays at 2.
  return state.looping ? std::fmod(timeInState_, state.length) : std::min(timeInState_, state.length);
}

void Animator::Update() {
  if (states_.empty()) return;
  timeInState_ += Time::deltaTime() * speed;
  // Held by its own pointer: the motion may add states, moving the list.
  const std::shared_ptr<const Motion> motion = states_[current_].motion;
  if (motion) (*motion)(Object(), ClipTime(states_[current_]));
}

}  // namespace engine
