/*
 * Turns one finger's drag into a per-frame movement in TouchDist. While no finger is held, Update
 * looks for a touch beginning inside the rectangle; from the next frame it follows that touch's
 * index and stores the change from oldPos. TouchDist returns to zero when the touch ends or its
 * index leaves the list.
 */
#include "game/player/MyTouchField.h"

#include "engine/input/Input.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneObject.h"

namespace game {

void MyTouchField::Start() { thisRect = GetComponent<engine::RectTransform>(); }

void MyTouchField::Update() {
  const engine::Input& input = GetRuntime().Service<engine::Input>();
  const int count = input.TouchCount();
  if (count == 0) return;
  if (!pressed) {
    const engine::RectTransform* rect = thisRect.Get();
    if (!rect) return;
    const engine::Vec2 centre = rect->ScreenPosition();
    const engine::Vec2 size = rect->RectSize();
    for (int i = 0; i < count; ++i) {
      const engine::Touch& touch = input.GetTouch(i);
      if (touch.phase != engine::TouchPhase::Began) continue;
      const engine::Vec2 p = touch.position;
      const bool inside = centre.y - size.y * 0.5f <= p.y && p.y <= centre.y + size.y * 0.5f &&
                          centre.x - size.x * 0.5f <= p.x && p.x <= centre.x + size.x * 0.5f;
      if (!inside) continue;
      // The loop runs on, so of two fingers beginning inside in one frame the later index is kept.
      pressingFinger = i;
      pressed = true;
      oldPos = p;
    }
    return;
  }
  // Other fingers lifting can shorten the list under the tracked index; a finger no longer in the
  // list has ended as far as this field can tell.
  if (pressingFinger < 0 || pressingFinger >= count) {
    pressed = false;
    TouchDist = engine::Vec2(0);
    return;
  }
  const engine::Touch& touch = input.GetTouch(pressingFinger);
  // oldPos was set on adoption, so the first movement is measured from where the finger landed.
  TouchDist = touch.position - oldPos;
  oldPos = touch.position;
  if (touch.phase == engine::TouchPhase::Ended) {
    pressed = false;
    TouchDist = engine::Vec2(0);
  }
}

}  // namespace game
