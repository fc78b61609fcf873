/*
 * Turns fractions of a widget's rectangle into screen points and plays them as finger input,
 * stepping the runtime after each change. The source is registered by address, so the runtime must
 * outlive the injector.
 */
#include "tests/support/TouchInjector.h"

#include "engine/input/Input.h"
#include "engine/ui/RectTransform.h"

namespace testsupport {

TouchInjector::TouchInjector(engine::Runtime& runtime, float frameTime) : runtime_(runtime), frameTime_(frameTime) {
  runtime_.Service<engine::Input>().AddSource(&source_);
}

TouchInjector::~TouchInjector() { runtime_.Service<engine::Input>().RemoveSource(&source_); }

std::optional<engine::Vec2> TouchInjector::ScreenPoint(const engine::SceneObject& widget, engine::Vec2 fraction) {
  const auto* rect = widget.GetComponent<engine::RectTransform>();
  if (!rect) return std::nullopt;
  const engine::UIRect area = rect->ScreenRect();
  // Scales per axis: an area from (100, 200) to (300, 240) gives (200, 220) at (0.5, 0.5).
  return area.min + area.Size() * fraction;
}

bool TouchInjector::Tap(const engine::SceneObject& widget) {
  const auto point = ScreenPoint(widget, {0.5f, 0.5f});
  if (!point || !widget.ActiveInHierarchy()) return false;
  const int finger = nextFinger_++;
  source_.Press(finger, *point);
  // Without this step, Release would erase the finger before a poll could see it.
  Step();
  source_.Release(finger);
  Step();
  return true;
}

bool TouchInjector::Tap(std::string_view path) {
  engine::Scene* scene = runtime_.ActiveScene();
  engine::SceneObject* widget = scene ? scene->Find(path) : nullptr;
  return widget && Tap(*widget);
}

bool TouchInjector::Drag(const engine::SceneObject& widget, engine::Vec2 from, engine::Vec2 to, int frames) {
  const auto start = ScreenPoint(widget, from);
  const auto end = ScreenPoint(widget, to);
  if (!start || !end || !widget.ActiveInHierarchy()) return false;
  const int finger = nextFinger_++;
  source_.Press(finger, *start);
  Step();
  for (int i = 1; i <= frames; ++i) {
    // Press replaces the finger's earlier entry, so it moves. Four frames give 1/4, 1/2, 3/4 and
    // 1; zero frames lift it at the start.
    source_.Press(finger, *start + (*end - *start) * (static_cast<float>(i) / static_cast<float>(frames)));
    Step();
  }
  source_.Release(finger);
  Step();
  return true;
}

}  // namespace testsupport
