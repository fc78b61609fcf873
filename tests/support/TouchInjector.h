#pragma once

#include <optional>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "tests/support/ScriptedInput.h"

namespace testsupport {

// Presses on-screen widgets the way a finger does, through the runtime's input and the UI router: it
// joins the runtime's input as a source for as long as it lives. Each gesture steps the frames it needs.
class TouchInjector {
 public:
  explicit TouchInjector(engine::Runtime& runtime, float frameTime = 1.0f / 60.0f);
  ~TouchInjector();
  TouchInjector(const TouchInjector&) = delete;
  TouchInjector& operator=(const TouchInjector&) = delete;

  // A finger down at the centre of the widget's screen rectangle for one frame, lifted the next. False,
  // with no frame stepped, when the widget has no rectangle or is not shown; a widget covered by another
  // is still tapped where it lies, and the cover takes the tap, as it would on a phone.
  bool Tap(const engine::SceneObject& widget);
  // The widget at a path of the active scene, e.g. "Canvas/buttons/newGame".
  bool Tap(std::string_view path);
  // A finger put down on the widget at `from` and moved to `to` over `frames` frames, then lifted; both
  // points are fractions of the widget's rectangle (0 to 1 across, 0 to 1 up). For sliders.
  bool Drag(const engine::SceneObject& widget, engine::Vec2 from, engine::Vec2 to, int frames = 4);

  // The screen point at a fraction of a widget's rectangle; nothing when it has no rectangle.
  static std::optional<engine::Vec2> ScreenPoint(const engine::SceneObject& widget, engine::Vec2 fraction);
  ScriptedInput& Source() { return source_; }

 private:
  void Step() { runtime_.Step(frameTime_); }

  engine::Runtime& runtime_;
  float frameTime_;
  ScriptedInput source_;
  int nextFinger_ = 1;
};

}  // namespace testsupport
