/*
 * Each frame, Poll turns a timed list of script actions into fingers and keys in the engine's
 * input state. It first moves or ends the running gestures, then has Begin start the actions whose
 * time has come, and last has Apply write the outcome. Begin changes only the player's own
 * fingers, keys, gestures and quit flag, except for a Place action, which moves the player object
 * at once. Lifted fingers and released keys are remembered for one Apply and then forgotten.
 */
#include "autoplay/ScriptPlayer.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/InputState.h"
#include "engine/physics/Rigidbody.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TouchField.h"

namespace autoplay {

namespace {
std::optional<engine::Vec2> CentreOf(const engine::SceneObject& object) {
  const auto* rect = object.GetComponent<engine::RectTransform>();
  if (!rect) return std::nullopt;
  return rect->ScreenRect().Center();
}
}  // namespace

ScriptPlayer::ScriptPlayer(engine::Runtime& runtime, std::vector<ScriptAction> actions)
    : runtime_(runtime), actions_(std::move(actions)) {}

std::optional<engine::Vec2> ScriptPlayer::ScreenCentre(const std::string& path) const {
  const engine::Scene* scene = runtime_.ActiveScene();
  const engine::SceneObject* object = scene ? scene->Find(path) : nullptr;
  if (!object) return std::nullopt;
  return CentreOf(*object);
}

void ScriptPlayer::Begin(const ScriptAction& action, double now) {
  using Kind = ScriptAction::Kind;
  // A failed action is logged with its script line and skipped: Poll moves on to the next one
  // either way.
  auto complain = [&](const std::string& what) {
    engine::Log::Write("script line " + std::to_string(action.line) + ": " + what);
  };
  switch (action.kind) {
    case Kind::Tap:
    case Kind::Press: {
      const auto centre = ScreenCentre(action.path);
      if (!centre) return complain("no on-screen object at '" + action.path + "'");
      const int finger = nextFinger_++;
      fingers_[finger] = *centre;
      if (action.kind == Kind::Tap) {
        // A tap stays at one point. Poll lifts it in the first later frame whose clock has moved
        // on, so at least one Apply reports it as down.
        gestures_.push_back({finger, *centre, *centre, now, 0, true, true});
      } else {
        heldByPath_[action.path] = finger;
      }
      return;
    }
    case Kind::Release: {
      const auto it = heldByPath_.find(action.path);
      if (it == heldByPath_.end()) return complain("'" + action.path + "' is not pressed");
      Lift(it->second);
      heldByPath_.erase(it);
      return;
    }
    case Kind::Drag:
    case Kind::Stick: {
      const engine::Scene* scene = runtime_.ActiveScene();
      if (!scene) return;
      std::optional<engine::Vec2> from;
      engine::Vec2 to{0};
      if (action.kind == Kind::Drag) {
        if (const auto* field = scene->FindComponent<engine::TouchField>()) from = CentreOf(field->Object());
        if (from) to = *from + action.amount;
      } else if (const auto* stick = scene->FindComponent<engine::Joystick>(); stick && stick->background) {
        const auto* rect = stick->background->GetComponent<engine::RectTransform>();
        if (rect) {
          from = rect->ScreenRect().Center();
          const engine::Vec2 radius = rect->ScreenRect().Size() * 0.5f;
          // Each axis is clamped by itself, then scaled by half the background's size. With a 200
          // by 100 background, an amount of (2, -0.5) becomes (1, -0.5) and ends (100, -25) from
          // the centre.
          to = *from + glm::clamp(action.amount, engine::Vec2(-1), engine::Vec2(1)) * radius;
        }
      }
      if (!from) return complain(action.kind == Kind::Drag ? "no look field on screen" : "no stick on screen");
      const int finger = nextFinger_++;
      fingers_[finger] = *from;
      gestures_.push_back({finger, *from, to, now, action.duration, true, false});
      return;
    }
    case Kind::KeyDown:
      keys_.insert(action.key);
      return;
    case Kind::KeyUp:
      keys_.erase(action.key);
      releasedKeys_.insert(action.key);
      return;
    case Kind::Place: {
      const engine::Scene* scene = runtime_.ActiveScene();
      engine::SceneObject* player = scene ? scene->Find("player") : nullptr;
      if (!player) return complain("no player in this scene");
      player->SetPosition(action.position);
      player->SetEulerAngles({0, action.yaw, 0});
      // Speed from before the move would otherwise carry the player away from the new place.
      if (auto* body = player->GetComponent<engine::Rigidbody>()) body->SetVelocity(engine::Vec3(0));
      if (engine::SceneObject* eye = player->Find("MainCamera")) eye->SetLocalEulerAngles(engine::Vec3(0));
      return;
    }
    case Kind::Quit:
      quit_ = true;
      return;
  }
}

void ScriptPlayer::Lift(int finger) {
  fingers_.erase(finger);
  lifted_.insert(finger);
}

void ScriptPlayer::Apply(engine::InputState& next) {
  // Dropping this script's own ids before adding them again keeps one entry per finger, and takes
  // out a lifted finger that next still carries.
  std::erase_if(next.fingers, [this](const engine::InputState::Finger& f) {
    return fingers_.contains(f.id) || lifted_.contains(f.id);
  });
  for (const auto& [id, position] : fingers_) next.fingers.push_back({id, position});
  // Releases go first, so a key released and pressed again within one frame ends up held.
  for (engine::KeyCode key : releasedKeys_) next.keys.erase(key);
  next.keys.insert(keys_.begin(), keys_.end());
  next.quitRequested = next.quitRequested || quit_;
  lifted_.clear();
  releasedKeys_.clear();
}

void ScriptPlayer::Poll(engine::InputState& next) {
  // The run's own clock: a script goes on while the game is paused, so that it can go on with it.
  if (!startTime_) startTime_ = engine::Time::unscaledTime();
  const double now = engine::Time::unscaledTime() - *startTime_;
  // Gestures first, so that a finger put down this frame stays down for the whole frame.
  for (auto it = gestures_.begin(); it != gestures_.end();) {
    const double elapsed = now - it->start;
    if (it->tap) {
      if (elapsed > 0) {
        Lift(it->finger);
        it = gestures_.erase(it);
      } else {
        ++it;
      }
      continue;
    }
    // A duration of 0 would divide by zero, so it counts as complete. A drag of 0.5 s begun at 1.0
    // is halfway at 1.25.
    const double t = it->duration > 0 ? std::clamp(elapsed / it->duration, 0.0, 1.0) : 1.0;
    fingers_[it->finger] = it->from + (it->to - it->from) * static_cast<float>(t);
    if (elapsed > it->duration) {
      Lift(it->finger);
      it = gestures_.erase(it);
    } else {
      ++it;
    }
  }
  // Frame times are floats: a time reached within a tenth of a millisecond counts as reached.
  while (nextAction_ < actions_.size() && actions_[nextAction_].time <= now + 1e-4) {
    Begin(actions_[nextAction_], now);
    ++nextAction_;
  }
  Apply(next);
}

}  // namespace autoplay
