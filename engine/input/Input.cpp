/*
 * Builds one InputState per frame by passing a copy of the last one through the sources in order,
 * so later sources see and may overwrite what earlier ones set. The state before it is kept, and
 * the Down and Up queries compare the two; touches come from the fingers and the previous touch
 * list. BeginFrame must run once per frame, since each call moves these comparisons on.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"

namespace engine {

void Input::AddSource(InputSource* source) {
  if (std::find(sources_.begin(), sources_.end(), source) == sources_.end()) sources_.push_back(source);
}

void Input::AddDeviceSource(InputSource* source) {
  if (std::find(sources_.begin(), sources_.end(), source) != sources_.end()) return;
  // Device sources form the front of sources_, so the new one goes before the first that is not a
  // device: device, script becomes device, new device, script.
  const auto firstOther = std::find_if(sources_.begin(), sources_.end(), [this](InputSource* s) {
    return std::find(deviceSources_.begin(), deviceSources_.end(), s) == deviceSources_.end();
  });
  sources_.insert(firstOther, source);
  deviceSources_.push_back(source);
}

void Input::RemoveSource(InputSource* source) {
  std::erase(sources_, source);
  std::erase(deviceSources_, source);
}

void Input::BeginFrame(Runtime&) {
  previous_ = state_;
  InputState next = state_;
  // Motion and quit requests belong to one frame; carried over, they would repeat whenever no
  // source writes them again.
  next.mouseDelta = Vec2(0);
  next.quitRequested = false;
  for (InputSource* source : sources_) source->Poll(next);
  state_ = std::move(next);
  DeriveTouches();
  if (observer_) observer_(state_);
}

void Input::DeriveTouches() {
  std::vector<Touch> touches;
  // Fingers still down keep their order; lifted ones report Ended once, in their old place.
  for (const Touch& old : touches_) {
    // An Ended touch was already reported last frame and is dropped here, so the same id coming
    // down now starts afresh with Began.
    if (old.phase == TouchPhase::Ended || old.phase == TouchPhase::Canceled) continue;
    const auto it = std::find_if(state_.fingers.begin(), state_.fingers.end(),
                                 [&](const InputState::Finger& f) { return f.id == old.fingerId; });
    Touch touch = old;
    if (it == state_.fingers.end()) {
      touch.deltaPosition = Vec2(0);
      touch.phase = TouchPhase::Ended;
    } else {
      touch.deltaPosition = it->position - old.position;
      touch.position = it->position;
      touch.phase = touch.deltaPosition == Vec2(0) ? TouchPhase::Stationary : TouchPhase::Moved;
    }
    touches.push_back(touch);
  }
  for (const InputState::Finger& finger : state_.fingers) {
    const bool known = std::any_of(touches.begin(), touches.end(), [&](const Touch& t) {
      return t.fingerId == finger.id && t.phase != TouchPhase::Ended;
    });
    if (!known) touches.push_back({finger.id, finger.position, Vec2(0), TouchPhase::Began});
  }
  touches_ = std::move(touches);
}

bool Input::GetMouseButtonDown(int button) const {
  return state_.mouseButtons.contains(button) && !previous_.mouseButtons.contains(button);
}

bool Input::GetMouseButtonUp(int button) const {
  return !state_.mouseButtons.contains(button) && previous_.mouseButtons.contains(button);
}

bool Input::GetKeyDown(KeyCode key) const { return state_.keys.contains(key) && !previous_.keys.contains(key); }

bool Input::GetKeyUp(KeyCode key) const { return !state_.keys.contains(key) && previous_.keys.contains(key); }

float Input::GetAxis(std::string_view name) const {
  auto keyAxis = [this](KeyCode negA, KeyCode negB, KeyCode posA, KeyCode posB) {
    float value = 0;
    if (GetKey(negA) || GetKey(negB)) value -= 1;
    if (GetKey(posA) || GetKey(posB)) value += 1;
    return value;
  };
  // The stronger of keys and stick wins, and a tie goes to the keys: keys 0 with stick 0.4 gives
  // 0.4, keys 1 with stick -0.4 gives 1.
  auto combine = [](float keys, float stick) {
    return std::clamp(std::abs(stick) > std::abs(keys) ? stick : keys, -1.0f, 1.0f);
  };
  if (name == "Horizontal") {
    return combine(keyAxis(KeyCode::A, KeyCode::LeftArrow, KeyCode::D, KeyCode::RightArrow), state_.leftStick.x);
  }
  if (name == "Vertical") {
    return combine(keyAxis(KeyCode::S, KeyCode::DownArrow, KeyCode::W, KeyCode::UpArrow), state_.leftStick.y);
  }
  if (name == "Mouse X") {
    // Mouse motion is already a distance per frame, while the stick is a rate and needs the frame
    // time: 20 pixels give 2, a full stick over 0.02 s gives 0.24.
    return state_.mouseDelta.x * kMouseAxisPerPixel + state_.rightStick.x * kStickLookPerSecond * Time::deltaTime();
  }
  if (name == "Mouse Y") {
    return state_.mouseDelta.y * kMouseAxisPerPixel + state_.rightStick.y * kStickLookPerSecond * Time::deltaTime();
  }
  return 0;
}

bool Input::GetButtonDown(std::string_view name) const {
  if (name == "Jump") return GetKeyDown(KeyCode::Space);
  return false;
}

}  // namespace engine
