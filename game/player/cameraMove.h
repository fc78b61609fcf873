#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/TouchField.h"

namespace engine {
class ReferenceList;
}  // namespace engine

namespace game {

// Turns the player's camera by the finger drag on the look field, scaled by the sensitivity.
// Nothing limits the pitch; the turn grows with the frame time, as players of the phone game know it.
class cameraMove : public engine::Component {
 public:
  void DeclareReferences(engine::ReferenceList& references) const override;
  engine::Handle<engine::TouchField> touchField;

  void Update() override;
};

}  // namespace game
