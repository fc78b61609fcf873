#pragma once

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/RectTransform.h"

namespace game {

// The game's own multi-touch drag field: adopts a finger that begins inside its rectangle and
// follows it by its index in the touch list until it lifts.
class MyTouchField : public engine::Component {
 public:
  engine::Handle<engine::RectTransform> thisRect;
  engine::Vec2 TouchDist{0};
  engine::Vec2 oldPos{0};
  bool pressed = false;
  int pressingFinger = -1;

  void Start() override;
  void Update() override;
};

}  // namespace game
