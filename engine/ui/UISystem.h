#pragma once

#include <map>
#include <optional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Handle.h"
#include "engine/scene/SceneSystem.h"

namespace engine {

class Component;
class Graphic;
class Scene;
class SceneObject;
class PointerHandler;
class KeyShortcut;
class TouchField;
template <class T>
class LiveComponents;

// Routes pointers to the topmost widget under them, before any component's Update. Every finger is
// its own pointer; the free mouse (cursor not locked) is one more.
class UISystem : public SceneSystem {
 public:
  static constexpr int kMousePointerId = -1;
  // Key shortcuts press their widgets as pointers numbered below this one.
  static constexpr int kShortcutPointerId = -1000;
  static constexpr float kDragThreshold = 8;  // pixels before a press becomes a drag

  explicit UISystem(Scene& scene);
  int Priority() const override { return -50; }
  void PreUpdate(Scene& scene, float dt) override;

  // The graphics that take pointers, in draw order (last is topmost); touch-only widgets are left
  // out under PC controls.
  static std::vector<Graphic*> DrawOrder(const Scene& scene);
  // The same into a buffer the caller keeps, so that a renderer allocates nothing per frame.
  static void DrawOrder(const Scene& scene, std::vector<Graphic*>& graphics);
  // The topmost raycast-target graphic under a screen point, or none.
  static Graphic* HitTest(const Scene& scene, Vec2 screenPoint);
  // True while some pointer is held on a widget (the mouse look leaves such a pointer alone).
  bool AnyPointerOnWidget() const { return !pointers_.empty(); }

 private:
  struct PointerState {
    Handle<Component> pressed;  // the handler that took the down event
    Handle<Component> dragged;
    Vec2 pressPosition{0};
    Vec2 lastPosition{0};
    bool dragging = false;
  };
  struct PointerFrame {
    int id;
    Vec2 position;
    bool down;
    bool up;
  };

  // This frame's pointers into frames_.
  void CollectPointers(const Scene& scene);
  void Route(Scene& scene, const PointerFrame& pointer);
  void RouteShortcuts(Scene& scene);

  std::map<int, PointerState> pointers_;
  std::vector<PointerFrame> frames_;
  LiveComponents<KeyShortcut>& shortcuts_;
  LiveComponents<TouchField>& touchFields_;
};

}  // namespace engine
