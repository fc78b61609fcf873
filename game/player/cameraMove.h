#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/TouchField.h"

namespace game {

// Turns the player's camera by the finger drag on the look field, scaled by the sensitivity.
// Nothing limits the pitch; the turn grows with the frame time, as players of the phone game know it.
class cameraMove : public engine::Component {
 public:
  engine::Handle<engine::TouchField> touchField;

  void Update() override;
};

}  // namespace game
