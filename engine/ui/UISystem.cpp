/*
 * Turns touches, the mouse and shortcut keys into pointer events for UI components, and lists the
 * graphics in the order they are drawn. PreUpdate runs the frame: it collects the pointers,
 * releases those that vanished, routes the rest, then handles shortcuts and touch fields. Route
 * finds its target through HitTest, which reads the draw order backwards, so what is seen on top
 * is hit first. Between frames, pointers_ remembers what each pointer pressed and where.
 */
#include "engine/ui/UISystem.h"

#include <algorithm>
#include <limits>

#include "engine/input/Input.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/KeyShortcut.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TouchField.h"
#include "engine/ui/TouchOnly.h"

namespace engine {

namespace {

// Parents come before their children, so children are drawn over them. An inactive object hides
// its whole subtree, while a disabled graphic leaves out only itself.
void CollectGraphics(const SceneObject& object, bool skipTouchOnly, std::vector<Graphic*>& out) {
  if (!object.ActiveInHierarchy()) return;
  if (skipTouchOnly && object.GetComponent<TouchOnly>()) return;
  if (auto* graphic = object.GetComponent<Graphic>(); graphic && graphic->Enabled()) out.push_back(graphic);
  for (const SceneObject* child : object.Children()) CollectGraphics(*child, skipTouchOnly, out);
}

// The first component from the object upwards that takes pointers, with the handler view of it.
std::pair<Component*, PointerHandler*> FindHandler(SceneObject* object) {
  for (SceneObject* at = object; at; at = at->Parent()) {
    for (const auto& component : at->Components()) {
      auto* handler = dynamic_cast<PointerHandler*>(component.get());
      // A component that declines, such as a Selectable that is not interactable, lets the search
      // go on to the parents.
      if (handler && handler->HandlesPointer()) return {component.get(), handler};
    }
    // Tested after the canvas's own components, so these can still take the event, but nothing
    // above the canvas can.
    if (at->GetComponent<Canvas>()) break;
  }
  return {nullptr, nullptr};
}

// Does not ask HandlesPointer again, so a component disabled during a press still gets its drag
// and up events.
PointerHandler* AsHandler(const Handle<Component>& handle) {
  return handle ? dynamic_cast<PointerHandler*>(handle.Get()) : nullptr;
}

}  // namespace

UISystem::UISystem(Scene& scene) : shortcuts_(scene.Live<KeyShortcut>()), touchFields_(scene.Live<TouchField>()) {}

std::vector<Graphic*> UISystem::DrawOrder(const Scene& scene) {
  std::vector<Graphic*> graphics;
  DrawOrder(scene, graphics);
  return graphics;
}

void UISystem::DrawOrder(const Scene& scene, std::vector<Graphic*>& graphics) {
  graphics.clear();
  const bool pcControls = scene.GetRuntime().Service<Input>().ControlScheme() == ControlScheme::Pc;
  LiveComponents<Canvas>& canvases = scene.Live<Canvas>();
  // Root canvases by sorting order, those of one order in creation order. A scene has a handful of canvases, so
  // a pass per order spares a sorted copy each frame.
  for (int order = std::numeric_limits<int>::min();;) {
    // Each pass draws the canvases of one order and looks for the next higher one. With orders 5,
    // 0 and 0, the first pass only finds 0, the second draws both zeros and finds 5, and the third
    // draws 5 and ends the loop.
    bool later = false;
    int next = order;
    canvases.ForEach([&](const Canvas& canvas) {
      // Must come before the returns below, or canvases of other orders would not be seen. The
      // later flag lets the first higher order replace next, which starts out equal to order.
      if (canvas.sortingOrder > order && (!later || canvas.sortingOrder < next)) {
        later = true;
        next = canvas.sortingOrder;
      }
      if (canvas.sortingOrder != order) return;
      // Nested canvases are drawn as part of their root canvas.
      for (const SceneObject* up = canvas.Object().Parent(); up; up = up->Parent()) {
        if (up->GetComponent<Canvas>()) return;
      }
      CollectGraphics(canvas.Object(), pcControls, graphics);
    });
    if (!later) break;
    order = next;
  }
}

Graphic* UISystem::HitTest(const Scene& scene, Vec2 screenPoint) {
  const auto graphics = DrawOrder(scene);
  for (auto it = graphics.rbegin(); it != graphics.rend(); ++it) {
    Graphic* graphic = *it;
    if (!graphic->raycastTarget) continue;
    const auto* rect = graphic->GetComponent<RectTransform>();
    if (rect && rect->ScreenRect().Contains(screenPoint)) return graphic;
  }
  return nullptr;
}

void UISystem::CollectPointers(const Scene& scene) {
  const Input& input = scene.GetRuntime().Service<Input>();
  frames_.clear();
  for (const Touch& touch : input.Touches()) {
    const bool ended = touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled;
    frames_.push_back({touch.fingerId, touch.position, touch.phase == TouchPhase::Began, ended});
  }
  // A locked cursor gives no mouse frame, so PreUpdate releases a mouse press that was under way.
  if (input.MousePresent() && input.LockState() != CursorLockMode::Locked) {
    const bool held = input.GetMouseButton(0);
    const bool down = input.GetMouseButtonDown(0);
    const bool up = input.GetMouseButtonUp(0);
    // The up frame has to be included although the button is no longer held, since Route ends the
    // press on it.
    if (held || down || up) frames_.push_back({kMousePointerId, input.MousePosition(), down, up});
  }
}

void UISystem::Route(Scene& scene, const PointerFrame& pointer) {
  if (pointer.down) {
    Graphic* hit = HitTest(scene, pointer.position);
    auto [component, handler] = FindHandler(hit ? &hit->Object() : nullptr);
    PointerState state;
    state.pressed = component;
    state.pressPosition = pointer.position;
    state.lastPosition = pointer.position;
    // Stored even when nothing was hit, so the pointer is tracked until it goes up but reaches no
    // handler, wherever it moves.
    pointers_[pointer.id] = state;
    if (handler) {
      PointerEvent event{pointer.id, pointer.position, pointer.position, Vec2(0), hit ? &hit->Object() : nullptr};
      handler->OnPointerDown(event);
    }
  }
  const auto it = pointers_.find(pointer.id);
  if (it == pointers_.end()) return;
  PointerState& state = it->second;
  PointerEvent event{pointer.id, pointer.position, state.pressPosition, pointer.position - state.lastPosition,
                     state.pressed ? &state.pressed->Object() : nullptr};
  if (!state.dragging && glm::length(pointer.position - state.pressPosition) >= kDragThreshold) {
    state.dragging = true;
    // The drag belongs to the component that was pressed, even once the pointer has left its
    // rectangle.
    state.dragged = state.pressed;
    if (PointerHandler* handler = AsHandler(state.dragged)) handler->OnBeginDrag(event);
  }
  // The frame that crosses the threshold can send both the begin and the first drag; a pointer at
  // rest sends no drags.
  if (state.dragging && event.delta != Vec2(0)) {
    if (PointerHandler* handler = AsHandler(state.dragged)) handler->OnDrag(event);
  }
  state.lastPosition = pointer.position;
  if (pointer.up) {
    // Copied out because erasing the entry ends the life of state, and it is erased before the
    // handlers run.
    const Handle<Component> pressed = state.pressed;
    const Handle<Component> dragged = state.dragged;
    const bool wasDragging = state.dragging;
    pointers_.erase(it);
    if (PointerHandler* handler = AsHandler(pressed)) {
      handler->OnPointerUp(event);
      Graphic* hit = HitTest(scene, pointer.position);
      auto [over, overHandler] = FindHandler(hit ? &hit->Object() : nullptr);
      // A click needs the release to land on the component that was pressed; having dragged in
      // between does not prevent it. The handle is tested again because OnPointerUp ran in the
      // meantime.
      if (pressed && over == pressed.Get()) handler->OnPointerClick(event);
    }
    if (wasDragging) {
      if (PointerHandler* handler = AsHandler(dragged)) handler->OnEndDrag(event);
    }
  }
}

void UISystem::RouteShortcuts(Scene& scene) {
  const Input& input = scene.GetRuntime().Service<Input>();
  shortcuts_.ForEach([&](KeyShortcut& shortcut) {
    const bool down = input.GetKeyDown(shortcut.key);
    const bool up = input.GetKeyUp(shortcut.key);
    if (!down && !up) return;
    // Starts at the shortcut's own object without a hit test, so the key works even when another
    // graphic covers the widget.
    auto [component, handler] = FindHandler(&shortcut.Object());
    if (!handler) return;
    const auto* rect = shortcut.GetComponent<RectTransform>();
    const Vec2 at = rect ? rect->ScreenPosition() : Vec2(0);
    // Subtracting the key code gives each key a pointer id of its own, and the event is placed at
    // the widget's pivot.
    const PointerEvent event{kShortcutPointerId - static_cast<int>(shortcut.key), at, at, Vec2(0), &shortcut.Object()};
    if (down) {
      handler->OnPointerDown(event);
    } else {
      handler->OnPointerUp(event);
      handler->OnPointerClick(event);
    }
  });
}

void UISystem::PreUpdate(Scene& scene, float) {
  CollectPointers(scene);
  // Pointers that vanished without an up (a device reset) are released.
  for (auto it = pointers_.begin(); it != pointers_.end();) {
    const bool present =
        std::any_of(frames_.begin(), frames_.end(), [&](const PointerFrame& f) { return f.id == it->first; });
    if (present) {
      ++it;
      continue;
    }
    if (PointerHandler* handler = AsHandler(it->second.pressed)) {
      // A vanished pointer gets an up at its last known position but no click.
      handler->OnPointerUp({it->first, it->second.lastPosition, it->second.pressPosition, Vec2(0), nullptr});
    }
    it = pointers_.erase(it);
  }
  for (const PointerFrame& pointer : frames_) Route(scene, pointer);

  RouteShortcuts(scene);

  // Runs after routing, so a field pressed in this frame already has its pointer id and starting
  // position. A field whose pointer is not among the frames is passed an empty position.
  touchFields_.ForEach([&](TouchField& field) {
    std::optional<Vec2> position;
    if (const auto id = field.PointerId()) {
      for (const PointerFrame& pointer : frames_) {
        if (pointer.id == *id) position = pointer.position;
      }
    }
    field.Track(position);
  });
}

}  // namespace engine
