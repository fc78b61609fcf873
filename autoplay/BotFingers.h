#pragma once

#include <optional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Handle.h"

namespace engine {
class Joystick;
class Scene;
class SceneObject;
class TouchField;
struct InputState;
}  // namespace engine

namespace autoplay {

// The bot's fingers on the screen. Each frame the bot says what they do (a tap, a held button, the stick,
// a drag on the look field) and Apply writes them into the frame's input, leaving every other finger alone.
// A finger only goes down where the widget really is the topmost thing under it, as a person would see it.
class BotFingers {
 public:
  // The widget under the point takes it: it or one of its children is the topmost hit there.
  static bool Reaches(const engine::Scene& scene, const engine::SceneObject& widget, engine::Vec2 point);
  // The widget is shown and a finger on its centre would reach it.
  static bool CanTap(const engine::Scene& scene, const engine::SceneObject& widget);

  // A finger down on the widget's centre this frame, lifted the next. False, doing nothing, when it cannot be tapped.
  bool Tap(const engine::Scene& scene, const engine::SceneObject& widget);
  bool Tapping() const { return !taps_.empty(); }

  // A finger put on the widget's centre and kept there until Release.
  bool Hold(const engine::Scene& scene, const engine::SceneObject& widget);
  void Release();
  bool Holding() const { return hold_.has_value(); }

  // The stick pushed toward direction (x right, y ahead, length up to 1); a zero direction lets go. The
  // finger lands on the pad's centre first and slides out the next frame, as a thumb does.
  void Stick(const engine::Scene& scene, const engine::Joystick& stick, engine::Vec2 direction);

  // The look field dragged by pixels this frame. A finger must rest on the field a frame before its moves
  // count, and it is lifted and put back when it wanders far: false in the frames that turn nothing.
  bool Look(const engine::Scene& scene, const engine::TouchField& field, engine::Vec2 pixels);
  void LiftLook();

  // Everything the night does with its fingers let go (taps run out on their own).
  void LiftControls();
  void LiftAll();

  void Apply(engine::InputState& next);

  // Far enough from the look finger's home to pick it up and put it back.
  static constexpr float kLookWander = 260;
  static constexpr int kFirstFingerId = 1000;

 private:
  struct Finger {
    int id = 0;
    engine::Vec2 position{0};
  };
  struct LookFinger {
    Finger finger;
    engine::Vec2 home{0};
  };
  struct StickFinger {
    Finger finger;
    engine::Vec2 centre{0};
  };
  Finger NewFinger(engine::Vec2 position) { return {nextId_++, position}; }
  static std::optional<engine::Vec2> LookHome(const engine::Scene& scene, const engine::TouchField& field);

  std::vector<Finger> taps_;  // down for the next frame only
  std::optional<Finger> hold_;
  std::optional<StickFinger> stick_;
  std::optional<LookFinger> look_;
  std::vector<int> written_;  // the ids Apply put down last time
  int nextId_ = kFirstFingerId;
};

}  // namespace autoplay
