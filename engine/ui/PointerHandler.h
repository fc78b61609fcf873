#pragma once

#include "engine/core/Math.h"

namespace engine {

class SceneObject;

// A pointer is one finger (or the free mouse). Positions in screen pixels, origin bottom left.
struct PointerEvent {
  int pointerId = 0;
  Vec2 position{0};
  Vec2 pressPosition{0};
  Vec2 delta{0};
  SceneObject* pressed = nullptr;
};

// Mixed into components that take pointer events; the router sends each event to the first
// handler found from the object hit upwards through its parents.
class PointerHandler {
 public:
  virtual ~PointerHandler() = default;
  virtual bool HandlesPointer() const { return true; }
  virtual void OnPointerDown(const PointerEvent& /*event*/) {}
  virtual void OnPointerUp(const PointerEvent& /*event*/) {}
  virtual void OnPointerClick(const PointerEvent& /*event*/) {}
  virtual void OnBeginDrag(const PointerEvent& /*event*/) {}
  virtual void OnDrag(const PointerEvent& /*event*/) {}
  virtual void OnEndDrag(const PointerEvent& /*event*/) {}
};

}  // namespace engine
