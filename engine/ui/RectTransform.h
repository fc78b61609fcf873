#pragma once

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {

struct UIRect {
  Vec2 min{0};
  Vec2 max{0};
  Vec2 Size() const { return max - min; }
  Vec2 Center() const { return (min + max) * 0.5f; }
  bool Contains(Vec2 point) const {
    return point.x >= min.x && point.x <= max.x && point.y >= min.y && point.y <= max.y;
  }
};

// Lays a UI object out inside its parent's rectangle. The object's local position (x, y) is its
// anchored position: the offset of its pivot from the anchor reference point, in canvas units.
class RectTransform : public Component {
 public:
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 sizeDelta{100, 100};
  // Laid out on the whole screen, its cut-outs included, instead of in the parent: a fade, a backdrop,
  // a full-screen picture, which must leave no strip of the scene uncovered at the edges.
  bool fillsScreen = false;

  // Convenience for builders.
  RectTransform& Anchor(Vec2 min, Vec2 max) {
    anchorMin = min;
    anchorMax = max;
    return *this;
  }
  RectTransform& Stretch() { return Anchor({0, 0}, {1, 1}).Size({0, 0}); }
  RectTransform& FillScreen() {
    fillsScreen = true;
    return Stretch();
  }
  RectTransform& Pivot(Vec2 p) {
    pivot = p;
    return *this;
  }
  RectTransform& Size(Vec2 size) {
    sizeDelta = size;
    return *this;
  }
  RectTransform& At(Vec2 anchoredPosition);

  Vec2 AnchoredPosition() const;
  void SetAnchoredPosition(Vec2 position);

  // The rectangle in canvas units (origin bottom left of the screen), its own and its ancestors' scale
  // included. A canvas' own rectangle is the screen's safe area.
  UIRect CanvasRect() const;
  // The rectangle's size in canvas units, without the object's scale.
  Vec2 RectSize() const;
  // The pivot in screen pixels (origin bottom left), like a screen-space overlay's world position.
  Vec2 ScreenPosition() const;
  UIRect ScreenRect() const;
  float CanvasScale() const;
};

}  // namespace engine
