/*
 * Works out rectangles in canvas units on demand, with no stored layout. CanvasRect asks
 * ParentRect for the surrounding area, which calls CanvasRect on the parent, and so on up to a
 * canvas or an object without a RectTransform. ScreenRect and ScreenPosition turn the result into
 * pixels.
 */
#include "engine/ui/RectTransform.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"

namespace engine {

namespace {
const Canvas* FindCanvas(const SceneObject& object) {
  for (const SceneObject* at = &object; at; at = at->Parent()) {
    if (const auto* canvas = at->GetComponent<Canvas>()) return canvas;
  }
  return nullptr;
}

// The scale the object's ancestors below the canvas put on it: a scaled panel scales what it holds.
Vec2 InheritedScale(const SceneObject& object) {
  Vec2 scale(1);
  // The object's own scale is left out because CanvasRect applies it separately.
  for (const SceneObject* at = object.Parent(); at && !at->GetComponent<Canvas>(); at = at->Parent()) {
    scale *= Vec2(at->LocalScale());
  }
  return scale;
}

UIRect ParentRect(const SceneObject& object, bool fillsScreen) {
  if (fillsScreen) {
    if (const Canvas* canvas = FindCanvas(object)) return {Vec2(0), canvas->Size()};
  }
  const SceneObject* parent = object.Parent();
  // Only the direct parent is asked: if it has no RectTransform, the canvas's safe area is used,
  // even when a grandparent has one.
  if (parent) {
    if (const auto* rect = parent->GetComponent<RectTransform>()) return rect->CanvasRect();
  }
  if (const Canvas* canvas = FindCanvas(object)) return canvas->SafeRect();
  return {Vec2(0), Vec2(1280, 720)};
}
}  // namespace

RectTransform& RectTransform::At(Vec2 anchoredPosition) {
  SetAnchoredPosition(anchoredPosition);
  return *this;
}

Vec2 RectTransform::AnchoredPosition() const {
  const Vec3 local = Object().LocalPosition();
  return {local.x, local.y};
}

void RectTransform::SetAnchoredPosition(Vec2 position) {
  const Vec3 local = Object().LocalPosition();
  Object().SetLocalPosition({position.x, position.y, local.z});
}

Vec2 RectTransform::RectSize() const {
  const UIRect parent = ParentRect(Object(), fillsScreen);
  // Equal anchors make sizeDelta the size itself; anchors 0 to 1 in a parent 400 wide with a
  // sizeDelta of -20 give 380.
  return parent.Size() * (anchorMax - anchorMin) + sizeDelta;
}

UIRect RectTransform::CanvasRect() const {
  if (const Canvas* canvas = Object().GetComponent<Canvas>()) return canvas->SafeRect();
  const UIRect parent = ParentRect(Object(), fillsScreen);
  const Vec2 anchorLow = parent.min + parent.Size() * anchorMin;
  const Vec2 anchorHigh = parent.min + parent.Size() * anchorMax;
  const Vec2 inherited = InheritedScale(Object());
  const Vec3 scale = Object().LocalScale();
  // The anchor span comes from the parent's rectangle, which already carries the inherited scale,
  // so only sizeDelta is multiplied by it. With a parent from 0 to 400, anchors and pivot at 0.5,
  // sizeDelta 100, position 10 and an inherited scale of 2, the size is 200, the pivot lands at
  // 220 and the rectangle runs from 120 to 320.
  const Vec2 size = ((anchorHigh - anchorLow) + sizeDelta * inherited) * Vec2(scale.x, scale.y);
  const Vec2 reference = anchorLow + (anchorHigh - anchorLow) * pivot;
  const Vec2 pivotAt = reference + AnchoredPosition() * inherited;
  const Vec2 min = pivotAt - size * pivot;
  return {min, min + size};
}

float RectTransform::CanvasScale() const {
  const Canvas* canvas = FindCanvas(Object());
  return canvas ? canvas->ScaleFactor() : 1.0f;
}

UIRect RectTransform::ScreenRect() const {
  const UIRect rect = CanvasRect();
  const float scale = CanvasScale();
  // Canvas units start at the screen's bottom left corner, so scaling is enough and no inset is
  // added.
  return {rect.min * scale, rect.max * scale};
}

Vec2 RectTransform::ScreenPosition() const {
  const UIRect rect = CanvasRect();
  return (rect.min + rect.Size() * pivot) * CanvasScale();
}

}  // namespace engine
